// Feeds a tree of keys made from arbitrary text to the reader of the menu entries configured
// under ZQ_INI "MainMenu", and reads each entry's program back. One line per property:
// "<key path>|<name>|<value>" (a value "#<n>" is an integer); "!open|<path>" and "!list|<path>"
// make a key that cannot be opened or listed. The first byte chooses the user's rights.
// Whatever the tree, the fixed menus keep their items, the configured commands are 10000, 10001,
// ... without gaps, each once in the tree and once in the map, each naming a key of the tree
// under "MainMenu\", and each reads back. Nothing is started.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "console/frame/configured_menus.h"
#include "console/frame/main_menu_tree.h"
#include "fake_menu_key_tree.h"
#include "skin/controls/ds_menu_item.h"

namespace {

std::string Text(unsigned id) { return "T" + std::to_string(id); }

struct Deleter {
    void operator()(DSMenuItem* item) const { FreeDSMenuItem(item); }
};
using Tree = std::unique_ptr<DSMenuItem, Deleter>;

void ReadLine(FakeMenuKeyTree& keys, std::string_view line) {
    const std::size_t first = line.find('|');
    if (first == std::string_view::npos) return;
    const std::string head(line.substr(0, first));
    const std::string_view rest = line.substr(first + 1);
    if (head == "!open") {
        keys.unopenable.insert(std::string(rest));
        return;
    }
    if (head == "!list") {
        keys.unlistable.insert(std::string(rest));
        return;
    }
    const std::size_t second = rest.find('|');
    if (head.empty() || second == std::string_view::npos) {
        if (!head.empty()) keys.Add(head);
        return;
    }
    const std::string name(rest.substr(0, second));
    const std::string value(rest.substr(second + 1));
    if (!value.empty() && value[0] == '#')
        keys.Set(head, name, std::atoi(value.c_str() + 1));
    else
        keys.Set(head, name, value);
}

// Every command at or above 10000 in the tree (the fixed menus have some too), counted.
void Collect(const DSMenuItem* item, std::multiset<int>& out) {
    for (int i = 0; i < GetDSMenuSubItemCount(item); ++i) {
        const DSMenuItem* sub = GetDSMenuSubItem(item, i);
        if (sub->nCommandId >= kFirstConfiguredCommand) out.insert(sub->nCommandId);
        Collect(sub, out);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const MenuTreeRights rights{(data[0] & 1) != 0, (data[0] & 2) != 0, (data[0] & 4) != 0};
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    FakeMenuKeyTree keys;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        ReadLine(keys, text.substr(start, end - start));
        start = end + 1;
    }

    DSMenuItem* rawFixed = nullptr;
    DSMenuItem* help = nullptr;
    if (BuildMenuTree(rawFixed, help, rights, &Text) != 1) std::abort();
    Tree fixed(rawFixed);
    DSMenuItem* rawRoot = nullptr;
    if (BuildMenuTree(rawRoot, help, rights, &Text) != 1) std::abort();
    Tree root(rawRoot);

    ConfiguredMenuMap entries{{1, "stale"}};
    const int answer = LoadConfiguredMenus(root.get(), entries, keys);
    const bool readable = keys.keys.count("MainMenu") > 0 &&
                          keys.unopenable.count("MainMenu") == 0 &&
                          keys.unlistable.count("MainMenu") == 0;
    if (answer != (readable ? 1 : 0)) std::abort();
    if (!readable && !entries.empty()) std::abort();

    // The fixed items stay first, unchanged, in every menu.
    if (GetDSMenuSubItemCount(root.get()) != kMainMenuCount) std::abort();
    for (int m = 0; m < kMainMenuCount; ++m) {
        const DSMenuItem* a = GetDSMenuSubItem(fixed.get(), m);
        const DSMenuItem* b = GetDSMenuSubItem(root.get(), m);
        if (GetDSMenuSubItemCount(b) < GetDSMenuSubItemCount(a)) std::abort();
        for (int i = 0; i < GetDSMenuSubItemCount(a); ++i)
            if (GetDSMenuSubItem(a, i)->nCommandId != GetDSMenuSubItem(b, i)->nCommandId)
                std::abort();
    }

    // Commands without gaps, once in the map and once in the tree, naming keys under MainMenu.
    int expected = kFirstConfiguredCommand;
    for (const auto& [command, path] : entries) {
        if (command != expected++) std::abort();
        if (path.rfind("MainMenu\\", 0) != 0 || keys.keys.count(path) == 0) std::abort();
        ConfiguredProgram program;
        if (!ReadConfiguredProgram(entries, command, keys, program)) std::abort();
    }
    std::multiset<int> inTree, inFixed;
    Collect(root.get(), inTree);
    Collect(fixed.get(), inFixed);
    for (int command : inFixed) inTree.erase(inTree.find(command));
    if (inTree.size() != entries.size()) std::abort();
    for (const auto& [command, path] : entries)
        if (inTree.count(command) != 1) std::abort();
    ConfiguredProgram none;
    if (ReadConfiguredProgram(entries, expected, keys, none)) std::abort();
    return 0;
}
