#include "console/frame/configured_menus.h"

#include <list>
#include <memory>

#include "console/core/notice_box.h"
#include "console/data/console_utilities.h"
#include "console/data/value_conversion.h"
#include "console/frame/main_menu_tree.h"
#include "console/frame/server_menu_key_tree.h"
#include "platform/codepage.h"
#include "platform/handles.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "skin/controls/ds_menu_item.h"

namespace {

constexpr int kKindPopup = 1;
constexpr int kKindCommand = 16;
constexpr char kMainMenuKey[] = "MainMenu";
constexpr char kNoProgramNotice[] = "没有可执行的文件";

struct ConfiguredItemDeleter {
    void operator()(DSMenuItem* item) const { FreeDSMenuItem(item); }
};
using ConfiguredItemPtr = std::unique_ptr<DSMenuItem, ConfiguredItemDeleter>;

// A property as text; missing counts as empty.
std::string TextOf(CMenuKeyTree& tree, const char* name, bool* present = nullptr) {
    vorn::VariableData value;
    const bool found = tree.Property(name, value);
    if (present != nullptr) *present = found;
    return found ? VariableDataToString(value) : std::string();
}

int IntOf(CMenuKeyTree& tree, const char* name) {
    vorn::VariableData value;
    return tree.Property(name, value) ? VariableDataToInt(value) : 0;
}

// A command item for the key at `path` (the cursor points at it), entered in the map.
bool AppendCommand(DSMenuItem* parent, ConfiguredMenuMap& entries, const std::string& path,
                   const std::string& label, const std::string& icon) {
    const int command = kFirstConfiguredCommand + static_cast<int>(entries.size());
    ConfiguredItemPtr item(
        CreateDSMenuItem(command, kKindCommand, 0, label.c_str(), label.c_str(), icon.c_str()));
    if (!item || AppendDSMenuSubItem(parent, item.get()) < 0) return false;
    item.release();
    entries[command] = path;
    return true;
}

// One entry of MainMenu: a command item, or a pop-up of its sub-keys' items.
void LoadEntry(DSMenuItem* root, ConfiguredMenuMap& entries, CMenuKeyTree& tree,
               const std::string& name) {
    const std::string path = std::string(kMainMenuKey) + "\\" + name;
    if (!tree.Open(path)) return;
    const int index = IntOf(tree, "Index");
    if (index < 0 || index >= kMainMenuCount) return;
    DSMenuItem* menu = GetDSMenuSubItem(root, index);
    if (menu == nullptr) return;
    bool labelled = false;
    const std::string label = TextOf(tree, "Label", &labelled);
    if (!labelled) return;
    const std::string icon = TextOf(tree, "Icon");
    std::list<std::string> items;
    if (!tree.SubKeys(items) || items.empty()) {
        AppendCommand(menu, entries, path, label, icon);
        return;
    }
    ConfiguredItemPtr popup(
        CreateDSMenuItem(0, kKindPopup, 0, label.c_str(), label.c_str(), icon.c_str()));
    if (!popup || AppendDSMenuSubItem(menu, popup.get()) < 0) return;
    DSMenuItem* parent = popup.release();
    for (const std::string& item : items) {
        const std::string itemPath = path + "\\" + item;
        if (!tree.Open(itemPath)) continue;
        bool itemLabelled = false;
        const std::string itemLabel = TextOf(tree, "Label", &itemLabelled);
        if (!itemLabelled) continue;
        AppendCommand(parent, entries, itemPath, itemLabel, TextOf(tree, "Icon"));
    }
}

}  // namespace

int LoadConfiguredMenus(DSMenuItem* root, ConfiguredMenuMap& entries, CMenuKeyTree& tree) {
    entries.clear();
    std::list<std::string> names;
    if (!tree.Open(kMainMenuKey) || !tree.SubKeys(names)) return 0;
    for (const std::string& name : names) LoadEntry(root, entries, tree, name);
    return 1;
}

int LoadConfiguredMenus(DSMenuItem* root, ConfiguredMenuMap& entries) {
    entries.clear();
    CServerMenuKeyTree tree;
    if (!tree.Leased()) return 0;
    return LoadConfiguredMenus(root, entries, tree);
}

bool ReadConfiguredProgram(const ConfiguredMenuMap& entries, int commandId, CMenuKeyTree& tree,
                           ConfiguredProgram& program) {
    const auto it = entries.find(commandId);
    if (it == entries.end() || !tree.Open(it->second)) return false;
    program.file = TextOf(tree, "File");
    program.path = TextOf(tree, "Path");
    program.parameter = TextOf(tree, "Parameter");
    program.hide = IntOf(tree, "Hide");
    return true;
}

ConfiguredRun StartConfiguredProgram(const ConfiguredProgram& program) {
    if (program.file.empty()) {
        ShowNoticeBox(tarvex::from_utf8(kNoProgramNotice), {}, 0);
        return ConfiguredRun::NoFile;
    }
    const std::string folder = program.path.empty() ? GetModuleFolder() : program.path;
    // The program is named apart; the line's first word only stands in for it, so blanks or
    // quotes in `File` cannot spill into the arguments.
    std::string line = "program";
    if (!program.parameter.empty()) line += " " + program.parameter;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(program.hide != 0 ? SW_HIDE : SW_SHOW);
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(program.file.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &started))
        return ConfiguredRun::StartFailed;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return ConfiguredRun::Started;
}

ConfiguredRun RunConfiguredEntry(const ConfiguredMenuMap& entries, int commandId,
                                 CMenuKeyTree& tree) {
    if (entries.find(commandId) == entries.end()) return ConfiguredRun::NoEntry;
    ConfiguredProgram program;
    if (!ReadConfiguredProgram(entries, commandId, tree, program)) return ConfiguredRun::KeyGone;
    return StartConfiguredProgram(program);
}

ConfiguredRun RunConfiguredEntry(const ConfiguredMenuMap& entries, int commandId) {
    if (entries.find(commandId) == entries.end()) return ConfiguredRun::NoEntry;
    CServerMenuKeyTree tree;
    if (!tree.Leased()) return ConfiguredRun::KeyGone;
    return RunConfiguredEntry(entries, commandId, tree);
}
