#include "outside_wmic/wmic_run.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

namespace {

struct Instance {
    std::string alias;
    std::vector<std::pair<std::string, std::string>> properties;
};

struct NodeFixture {
    std::string user;
    std::string password;
    std::vector<Instance> instances;
};

std::string Lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool StartsWithSwitch(const std::string& word, const char* name, std::string& value) {
    const std::string prefix = name;
    if (word.size() < prefix.size() || Lowered(word.substr(0, prefix.size())) != Lowered(prefix))
        return false;
    value = word.substr(prefix.size());
    return true;
}

// A node name becomes a file name: letters, digits, '.', '-' and '_' only.
bool IsNodeName(const std::string& node) {
    if (node.empty() || node.size() > 255 || node[0] == '.') return false;
    return std::all_of(node.begin(), node.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == '_';
    });
}

bool ReadFixture(const std::string& path, NodeFixture& node) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            node.instances.push_back({Lowered(line.substr(1, line.size() - 2)), {}});
        } else if (!node.instances.empty() && line.find('=') != std::string::npos) {
            const std::size_t equals = line.find('=');
            node.instances.back().properties.emplace_back(line.substr(0, equals),
                                                          line.substr(equals + 1));
        } else if (line.rfind("user ", 0) == 0) {
            node.user = line.substr(5);
        } else if (line.rfind("password ", 0) == 0) {
            node.password = line.substr(9);
        }
    }
    return true;
}

WmicResult Failure(const std::string& text) { return {1, text + "\r\n"}; }

std::vector<std::string> SplitNames(const std::vector<std::string>& words, std::size_t from) {
    std::vector<std::string> names;
    for (std::size_t i = from; i < words.size(); ++i) {
        std::stringstream parts(words[i]);
        std::string part;
        while (std::getline(parts, part, ','))
            if (!part.empty()) names.push_back(part);
    }
    return names;
}

std::string Table(const std::vector<std::string>& header,
                  const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths(header.size());
    for (std::size_t c = 0; c < header.size(); ++c) {
        widths[c] = header[c].size();
        for (const auto& row : rows) widths[c] = std::max(widths[c], row[c].size());
    }
    auto line = [&](const std::vector<std::string>& cells) {
        std::string out;
        for (std::size_t c = 0; c < cells.size(); ++c)
            out += cells[c] + std::string(widths[c] + 2 - cells[c].size(), ' ');
        return out + "\r\n";
    };
    std::string out = line(header);
    for (const auto& row : rows) out += line(row);
    return out + "\r\n";
}

}  // namespace

WmicResult RunWmic(const std::vector<std::string>& arguments, const std::string& input,
                   const std::string& defaultFixtures) {
    std::string fixtures = defaultFixtures, user, password, node;
    bool passwordGiven = false;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        std::string value;
        if (a == "--fixtures" && i + 1 < arguments.size())
            fixtures = arguments[++i];
        else if (words.empty() && StartsWithSwitch(a, "/USER:", value))
            user = value;
        else if (words.empty() && StartsWithSwitch(a, "/PASSWORD:", value)) {
            password = value;
            passwordGiven = true;
        } else if (words.empty() && StartsWithSwitch(a, "/NODE:", value))
            node = value;
        else if (words.empty() && !a.empty() && a[0] == '/')
            return Failure("Invalid Global Switch.");
        else
            words.push_back(a);
    }
    if (passwordGiven && password == "-") {
        password = input.substr(0, input.find('\n'));
        if (!password.empty() && password.back() == '\r') password.pop_back();
    }
    if (words.empty()) return Failure("ERROR:\r\nDescription = No command was given.");
    NodeFixture fixture;
    if (fixtures.empty() || !IsNodeName(node) ||
        !ReadFixture(fixtures + "/" + node + ".txt", fixture))
        return Failure("ERROR:\r\nDescription = The RPC server is unavailable.");
    if (user != fixture.user || password != fixture.password)
        return Failure("ERROR:\r\nDescription = Access is denied.");

    static const char* const kAliases[] = {"os", "cpu", "logicaldisk", "process", "service"};
    const std::string alias = Lowered(words[0]);
    if (std::find(std::begin(kAliases), std::end(kAliases), alias) == std::end(kAliases))
        return Failure(words[0] + " - Alias not found.");
    std::vector<const Instance*> instances;
    for (const Instance& instance : fixture.instances)
        if (instance.alias == alias) instances.push_back(&instance);

    std::vector<std::string> names;
    const std::string verb = words.size() > 1 ? Lowered(words[1]) : "";
    if (verb == "get" && words.size() > 2) {
        names = SplitNames(words, 2);
    } else if (verb == "list" && words.size() == 3 && Lowered(words[2]) == "brief") {
        if (!instances.empty())
            for (const auto& [name, value] : instances.front()->properties) names.push_back(name);
    } else {
        return Failure("Invalid Verb Switch.");
    }
    if (instances.empty()) return {0, "No Instance(s) Available.\r\n"};
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header;
    for (const std::string& wanted : names) {
        bool known = false;
        for (const auto& [name, value] : instances.front()->properties)
            if (Lowered(name) == Lowered(wanted)) {
                header.push_back(name);
                known = true;
                break;
            }
        if (!known) return Failure("Node - " + node + "\r\nERROR:\r\nDescription = Invalid query");
    }
    for (const Instance* instance : instances) {
        std::vector<std::string> row;
        for (const std::string& name : header) {
            std::string cell;
            for (const auto& [n, v] : instance->properties)
                if (n == name) cell = v;
            row.push_back(cell);
        }
        rows.push_back(row);
    }
    return {0, Table(header, rows)};
}
