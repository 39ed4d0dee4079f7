#include "device_verbs.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "datalane/datalane.h"
#include "object_tree.h"
#include "object_verbs.h"
#include "sub_tree_image.h"
#include "verb_support.h"

namespace standins::web {

namespace {

const char* const kKindProperty = "zqproptype";

struct TreeNode {
    int number = 0;
    int kind = 0;
    std::string path;
    std::map<std::string, std::string> props;
    std::vector<std::size_t> children;  // indexes into the node list
    std::string key;
};

// Smallest node record: three integers of five bytes, two empty texts of two, a count of five.
constexpr int kLeastNodeBytes = 24;

bool ReadTreeImage(ValueCursor& in, std::vector<TreeNode>& nodes) {
    int count = 0;
    if (!in.Count(count, kLeastNodeBytes) || count < 1) return false;
    nodes.resize(static_cast<std::size_t>(count));
    std::unordered_map<int, std::size_t> byNumber;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        TreeNode& node = nodes[i];
        int parent = 0, props = 0;
        std::string text;
        if (!in.Int(node.number) || !in.Int(parent) || !in.Int(node.kind) || !in.Text(node.path) ||
            !in.Text(text) || !in.Count(props, 4))
            return false;
        for (int p = 0; p < props; ++p) {
            std::string name, value;
            if (!in.Text(name) || !in.Text(value)) return false;
            node.props[name] = value;
        }
        if (!byNumber.emplace(node.number, i).second) return false;
        if (i == 0) continue;
        // Pre-order puts every parent before its children.
        auto found = byNumber.find(parent);
        if (found == byNumber.end() || found->second == i) return false;
        nodes[found->second].children.push_back(i);
    }
    return in.AtEnd();
}

bool IsKeyComponent(const std::string& part) {
    if (part.empty()) return false;
    for (unsigned char c : part)
        if (c < 0x20 || c == 0x7f || c == '.' || c == '\\') return false;
    return true;
}

// Gives every node its key; false when a path cannot become one (a row that does not share its
// table's path, a child path outside its parent's, an empty component or one with a full stop,
// two nodes on one key, a reserved or empty property name, a key of 256 bytes or more).
bool AssignKeys(std::vector<TreeNode>& nodes, const std::string& rootKey) {
    std::set<std::string> used;
    nodes[0].key = rootKey;
    std::vector<std::size_t> stack{0};
    while (!stack.empty()) {
        const std::size_t at = stack.back();
        stack.pop_back();
        const TreeNode& node = nodes[at];
        if (!IsAcceptableObjectId(node.key) || !used.insert(node.key).second) return false;
        for (const auto& [name, value] : node.props)
            if (name.empty() || name == kKindProperty) return false;
        int row = 0;
        for (std::size_t child : node.children) {
            TreeNode& c = nodes[child];
            if (node.kind == 1) {
                if (c.path != node.path) return false;
                c.key = node.key + "." + std::to_string(++row);
            } else {
                const std::string prefix = node.path.empty() ? "" : node.path + "\\";
                if (c.path.size() <= prefix.size() || c.path.compare(0, prefix.size(), prefix) != 0)
                    return false;
                c.key = node.key;
                std::size_t start = prefix.size();
                for (;;) {
                    const std::size_t slash = c.path.find('\\', start);
                    const std::string part = c.path.substr(start, slash - start);
                    if (!IsKeyComponent(part)) return false;
                    c.key += "." + part;
                    if (slash == std::string::npos) break;
                    start = slash + 1;
                }
            }
            if (c.key.size() >= 256) return false;
            stack.push_back(child);
        }
    }
    return true;
}

Properties NodeProperties(const TreeNode& node) {
    Properties props;
    if (node.kind != 0)
        props.emplace_back(kKindProperty, vorn::VariableData(std::to_string(node.kind).c_str()));
    for (const auto& [name, value] : node.props)
        props.emplace_back(name, vorn::VariableData(value.c_str()));
    return props;
}

// The device id before the first zero byte of a body; 400 or 14 when it names no device.
int CheckDeviceId(const std::string& id) {
    if (!IsAcceptableObjectId(id) || ObjectKindOf(id) != kDevice) return kVerbBadId;
    return 0;
}

int ReadSaveBody(const std::string& data, std::string& id, std::vector<TreeNode>& nodes) {
    const std::size_t zero = data.find('\0');
    if (zero == std::string::npos) return kVerbBadImage;
    id = data.substr(0, zero);
    if (int bad = CheckDeviceId(id)) return bad;
    const std::string image = data.substr(zero + 1);
    ValueCursor in(image);
    if (!ReadTreeImage(in, nodes)) return kVerbBadImage;
    return AssignKeys(nodes, id + ".Property") ? 0 : kVerbBadId;
}

std::string SaveDeviceProperty(const std::string& host, const std::string& data) {
    std::string id;
    std::vector<TreeNode> nodes;
    if (int bad = ReadSaveBody(data, id, nodes)) return VerbError(bad);
    if (!ObjectExists(host, id)) return VerbError(kVerbUnknownId);
    // The image read whole and every node has its key: only now is the old tree removed.
    {
        ZqseKey old;
        if (old.Open(host, id + ".Property") && DeleteKey(old.handle) != 1)
            return VerbError(kVerbWriteFailed);
    }
    if (!MakeLevels(host, nodes[0].key) ||
        !WriteProperties(host, nodes[0].key, NodeProperties(nodes[0]), false))
        return VerbError(kVerbWriteFailed);
    std::vector<std::size_t> stack(nodes[0].children.rbegin(), nodes[0].children.rend());
    std::vector<std::string> parentKeys(nodes.size());
    for (std::size_t child : nodes[0].children) parentKeys[child] = nodes[0].key;
    while (!stack.empty()) {
        const std::size_t at = stack.back();
        stack.pop_back();
        const TreeNode& node = nodes[at];
        if (!MakeKeyBelow(host, parentKeys[at], node.key) ||
            !WriteProperties(host, node.key, NodeProperties(node), false))
            return VerbError(kVerbWriteFailed);
        for (auto c = node.children.rbegin(); c != node.children.rend(); ++c) {
            parentKeys[*c] = node.key;
            stack.push_back(*c);
        }
    }
    return "ok..=";
}

struct ReadNode {
    int kind = 0;
    std::string path;
    std::map<std::string, std::string> props;
    std::vector<ReadNode> children;
};

// Reads the key and the keys below it. Sub-key names are longer than their key's, so the depth
// stays within the 256 bytes of a name.
bool ReadKeyTree(const std::string& host, const std::string& key, ReadNode& node) {
    ZqseKey handle;
    if (!handle.Open(host, key)) return false;
    Properties props;
    std::list<std::string> names;
    if (SelectKeyPropertys(handle.handle, props) != 1 || SelectSubKeys(handle.handle, names) != 1)
        return false;
    for (const auto& [name, value] : props) {
        if (name == kKindProperty)
            node.kind = std::atoi(ValueText(value).c_str());
        else
            node.props[name] = ValueText(value);
    }
    for (const std::string& name : names) {
        if (name.size() <= key.size() + 1 || name.compare(0, key.size(), key) != 0 ||
            name[key.size()] != '.')
            continue;
        ReadNode child;
        if (node.kind == 1) {
            child.path = node.path;
        } else {
            const std::string leaf = name.substr(key.size() + 1);
            child.path = node.path.empty() ? leaf : node.path + "\\" + leaf;
        }
        if (!ReadKeyTree(host, name, child)) continue;
        // A bare level of a path stands for no node: its nodes go right below this one.
        if (node.kind != 1 && child.kind == 0 && child.props.empty() && !child.children.empty()) {
            for (ReadNode& grandChild : child.children)
                node.children.push_back(std::move(grandChild));
            continue;
        }
        node.children.push_back(std::move(child));
    }
    return true;
}

// A scratch file of its own for each export (verbs may run side by side).
std::filesystem::path ImageFile() {
    static std::atomic<unsigned> counter{0};
    return std::filesystem::temp_directory_path() /
           ("tarvex-web-property-" + std::to_string(::getpid()) + "-" +
            std::to_string(counter.fetch_add(1)));
}

// Whether every key of the image is where a dotted open of its name finds it: right below its
// parent, one level longer. Only then does a walk of the image read what ReadKeyTree reads.
bool NestsAsDotted(const SubTreeImage& image) {
    const auto& keys = image.keys();
    for (const SubTreeImage::Key& key : keys)
        for (int child : key.children) {
            const std::string& name = keys[static_cast<std::size_t>(child)].name;
            if (name.size() <= key.name.size() + 1 ||
                name.compare(0, key.name.size(), key.name) != 0 || name[key.name.size()] != '.' ||
                name.find('.', key.name.size() + 1) != std::string::npos)
                return false;
        }
    return true;
}

// ReadKeyTree over key `at` of an image.
void ReadImageTree(const SubTreeImage& image, int at, ReadNode& node) {
    const SubTreeImage::Key& key = image.keys()[static_cast<std::size_t>(at)];
    for (const auto& [name, value] : key.props) {
        if (name == kKindProperty)
            node.kind = std::atoi(ValueText(value).c_str());
        else
            node.props[name] = ValueText(value);
    }
    for (int index : key.children) {
        const std::string& name = image.keys()[static_cast<std::size_t>(index)].name;
        ReadNode child;
        if (node.kind == 1) {
            child.path = node.path;
        } else {
            const std::string leaf = name.substr(key.name.size() + 1);
            child.path = node.path.empty() ? leaf : node.path + "\\" + leaf;
        }
        ReadImageTree(image, index, child);
        if (node.kind != 1 && child.kind == 0 && child.props.empty() && !child.children.empty()) {
            for (ReadNode& grandChild : child.children)
                node.children.push_back(std::move(grandChild));
            continue;
        }
        node.children.push_back(std::move(child));
    }
}

// ReadKeyTree from the key's sub-tree image, one request for a device's data of thousands of
// keys (its forwarding and ARP tables) instead of two a key. False when no usable image comes:
// the caller then reads key by key.
bool ReadKeyTreeImage(const std::string& host, const std::string& key, ReadNode& node) {
    ZqseKey handle;
    if (!handle.Open(host, key)) return false;
    const std::filesystem::path file = ImageFile();
    SubTreeImage image;
    const bool read =
        ExportSubTree(handle.handle, file.string(), true) == 1 && image.ReadFile(file.string());
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    if (!read || image.keys().empty() || image.keys().front().name != key || !NestsAsDotted(image))
        return false;
    ReadImageTree(image, 0, node);
    return true;
}

void PackNodes(const ReadNode& node, int parent, int& next, int& count, std::string& out) {
    const int number = next++;
    ++count;
    out += PackedInt(number) + PackedInt(parent) + PackedInt(node.kind) + PackedText(node.path) +
           PackedText("") + PackedInt(static_cast<std::int32_t>(node.props.size()));
    for (const auto& [name, value] : node.props) out += PackedText(name) + PackedText(value);
    for (const ReadNode& child : node.children) PackNodes(child, number, next, count, out);
}

std::string GetDeviceProperty(const std::string& host, const std::string& data) {
    const std::string id = data.substr(0, data.find('\0'));
    if (int bad = CheckDeviceId(id)) return VerbError(bad);
    if (!ObjectExists(host, id)) return VerbError(kVerbUnknownId);
    ReadNode root;
    if (ObjectExists(host, id + ".Property") && !ReadKeyTreeImage(host, id + ".Property", root)) {
        root = ReadNode{};
        ReadKeyTree(host, id + ".Property", root);
    }
    root.path.clear();
    std::string nodes;
    int next = 1, count = 0;
    PackNodes(root, 0, next, count, nodes);
    return "ok..=" + PackedInt(count) + nodes;
}

struct CommandBody {
    std::string id, timeout, unit;
    std::vector<std::string> lines;
};

int ReadCommandBody(const std::string& data, CommandBody& body) {
    ValueCursor in(data);
    int count = 0;
    if (!in.Count(count) || !in.Text(body.id) || !in.Text(body.timeout) || !in.Text(body.unit))
        return kVerbBadImage;
    for (int i = 0; i < count; ++i) {
        std::string line;
        if (!in.Text(line)) return kVerbBadImage;
        body.lines.push_back(std::move(line));
    }
    if (!in.AtEnd()) return kVerbBadImage;
    return CheckDeviceId(body.id);
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The device's command table: command line (trimmed) to output; the first entry of a line wins.
std::map<std::string, std::string> ReadCommandTable(const std::string& host,
                                                    const std::string& id) {
    std::map<std::string, std::string> table;
    ZqseKey key;
    std::list<std::string> names;
    if (!key.Open(host, id + ".CommandTable") || SelectSubKeys(key.handle, names) != 1)
        return table;
    for (const std::string& name : names) {
        ZqseKey entry;
        vorn::VariableData line, output;
        if (!entry.Open(host, name) || GetKeyProperty(entry.handle, "zqcmd", line) != 1) continue;
        if (GetKeyProperty(entry.handle, "zqoutput", output) != 1) output = vorn::VariableData("");
        table.emplace(Trimmed(ValueText(line)), ValueText(output));
    }
    return table;
}

std::string ExcuteCmd(const std::string& host, const std::string& data) {
    CommandBody body;
    if (int bad = ReadCommandBody(data, body)) return VerbError(bad);
    if (!ObjectExists(host, body.id)) return VerbError(kVerbUnknownId);
    const auto table = ReadCommandTable(host, body.id);
    std::string answer;
    for (const std::string& line : body.lines) {
        const std::string command = Trimmed(line);
        answer += line + "\r\n";
        if (!command.empty()) {
            auto found = table.find(command);
            answer += found != table.end() ? found->second : "% Unknown command.\r\n";
        }
        answer += "~~~";
    }
    return "ok..=" + PackedText(answer);
}

}  // namespace

int CheckDevicePropertyBody(const std::string& data) {
    std::string id;
    std::vector<TreeNode> nodes;
    return ReadSaveBody(data, id, nodes);
}

int CheckCommandBody(const std::string& data) {
    CommandBody body;
    return ReadCommandBody(data, body);
}

bool AnswerDeviceVerb(const std::string& dataHost, const std::string& verb, const std::string& data,
                      std::string& reply) {
    if (verb == "GetDeviceProperty")
        reply = GetDeviceProperty(dataHost, data);
    else if (verb == "SaveDeviceProperty")
        reply = SaveDeviceProperty(dataHost, data);
    else if (verb == "ExcuteCmd")
        reply = ExcuteCmd(dataHost, data);
    else
        return false;
    return true;
}

}  // namespace standins::web
