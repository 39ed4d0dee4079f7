#include "exported_states.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "datalane/datalane.h"
#include "sub_tree_image.h"

namespace standins::web {

namespace {

constexpr int kMaxLevelDepth = 32;

// A scratch file of its own for each export (several streams may run at once).
std::filesystem::path ScratchFile() {
    static std::atomic<unsigned> counter{0};
    return std::filesystem::temp_directory_path() /
           ("tarvex-web-stream-" + std::to_string(::getpid()) + "-" +
            std::to_string(counter.fetch_add(1)));
}

std::string LastLevel(const std::string& id) {
    auto dot = id.rfind('.');
    return dot == std::string::npos ? id : id.substr(dot + 1);
}

// A dotted open of `child` walks its prefixes from the main key; the image's key is that key
// only when its name is its parent's name and one more level.
bool IsDottedChild(const std::string& parent, const std::string& child) {
    return child.size() > parent.size() + 1 && child.compare(0, parent.size(), parent) == 0 &&
           child[parent.size()] == '.' && child.find('.', parent.size() + 1) == std::string::npos;
}

class ImageWalk {
public:
    explicit ImageWalk(const SubTreeImage& image) : image_(image) {}

    // The objects right below key `at`, through the levels SD, SG and SubMonitor (as ListLevel
    // reads them); false when a level is not where a dotted open would find it.
    bool ListLevel(int at, std::vector<int>& out, int depth) const {
        if (depth > kMaxLevelDepth) return true;
        const auto& keys = image_.keys();
        const std::string& parent = keys[static_cast<std::size_t>(at)].name;
        for (int child : keys[static_cast<std::size_t>(at)].children) {
            const std::string& name = keys[static_cast<std::size_t>(child)].name;
            if (!IsDottedChild(parent, name)) return false;
            if (ObjectKindOf(name) != kNotObject) {
                out.push_back(child);
                continue;
            }
            const std::string part = LastLevel(name);
            if ((part == "SD" || part == "SG" || part == "SubMonitor") &&
                !ListLevel(child, out, depth + 1))
                return false;
        }
        return true;
    }

    // The key `<name>.<level>...` below key `at`, one level at a time; -1 when missing.
    int Below(int at, std::initializer_list<const char*> levels) const {
        std::string name = image_.keys()[static_cast<std::size_t>(at)].name;
        for (const char* level : levels) {
            name = name + "." + level;
            at = image_.Child(at, name);
            if (at < 0) return -1;
        }
        return at;
    }

private:
    const SubTreeImage& image_;
};

}  // namespace

bool ExportedStateRecords(ObjectTreeReader& reader, const std::string& id,
                          std::vector<std::string>& records) {
    if (ObjectKindOf(id) == kNotObject || !reader.Move(id)) return true;
    // The states are listed on a connection of their own while the sub-tree is exported and
    // read: the two wait on different parts of the data server. Joined on every way out.
    std::unordered_map<std::string, unsigned char> states;
    bool listed = false;
    auto list = [&states, &listed, &id, host = reader.host()] {
        ObjectTreeReader lister(host);
        listed = lister.TableStates(id, states);
    };
    std::jthread listing;
    try {
        listing = std::jthread(list);
    } catch (const std::system_error&) {
        list();  // no thread to be had: listed here, before the export
    }
    const std::filesystem::path file = ScratchFile();
    SubTreeImage image;
    const bool exported = ExportSubTree(reader.Key(), file.string(), true) == 1;
    const bool read = exported && image.ReadFile(file.string());
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    if (!read || image.keys().front().name != id) return false;

    ImageWalk walk(image);
    std::vector<int> objects;
    std::vector<int> level{0};
    while (!level.empty()) {
        std::vector<int> next;
        for (int at : level) {
            objects.push_back(at);
            if (ObjectKindOf(image.keys()[static_cast<std::size_t>(at)].name) == kMonitor) continue;
            if (!walk.ListLevel(at, next, 0)) return false;
        }
        level.swap(next);
    }

    if (listing.joinable()) listing.join();
    std::vector<std::string> out;
    out.reserve(objects.size());
    for (int at : objects) {
        const SubTreeImage::Key& key = image.keys()[static_cast<std::size_t>(at)];
        WebObject object;
        object.id = key.name;
        object.kind = ObjectKindOf(key.name);
        object.props = image.TakeProperties(at);
        if (object.kind == kMonitor) {
            if (!listed) {
                object.state = reader.MonitorState(key.name);
            } else if (auto state = states.find(key.name); state != states.end()) {
                // The list clamps states to a byte: its ends may stand for other values.
                object.state = state->second == 0 || state->second == 255
                                   ? reader.MonitorState(key.name)
                                   : state->second;
            }
            const int error = walk.Below(at, {"Threshold", "Error"});
            const int warning = walk.Below(at, {"Threshold", "Warning"});
            if (error >= 0) object.error = ThresholdFrom(image.keys()[std::size_t(error)].props);
            if (warning >= 0)
                object.warning = ThresholdFrom(image.keys()[std::size_t(warning)].props);
        }
        out.push_back(PackStateRecord(object));
    }
    records.insert(records.end(), std::make_move_iterator(out.begin()),
                   std::make_move_iterator(out.end()));
    return true;
}

}  // namespace standins::web
