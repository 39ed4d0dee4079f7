// Menu entries that an administrator configures on the server, each starting an outside
// program: under the ZQ_INI key "MainMenu", one sub-key per entry (any name) with `Index` (which
// top-level menu, 0 to 6), `Label` (text and tip) and `Icon` (icon key). An entry without
// sub-keys is a command item; one with sub-keys is a pop-up whose items are its sub-keys (each
// with `Label` and `Icon`). Every command item also holds `File` (the program), `Path` (its
// working folder), `Parameter` (its command-line parameters) and `Hide` (non-zero: start it
// hidden). A missing property counts as empty (`Hide`: 0).
//
// The frame keeps a map from the command id of each configured item to its key path below
// ZQ_INI; ids are 10000 + the number of entries in the map when the item is made, so 10000,
// 10001, ... in the order of reading. Entries are read once, while the frame is created.
//
// Starting a program is the purpose of an entry, so `File` and `Parameter` from the server do
// start a program; they never reach a shell: the parameters are split into arguments by the
// usual command-line rules and the program is spawned directly, with `Path` (or the program
// folder) given to the new process as its folder. The console's own current folder never
// changes, so its worker threads' relative paths keep their meaning.
//
// User-interface thread only; the tree's key handle is leased for one call and given back.
#pragma once

#include <map>
#include <string>

struct DSMenuItem;
class CMenuKeyTree;

// Command id -> key path below ZQ_INI ("MainMenu\<entry>" or "MainMenu\<entry>\<item>").
using ConfiguredMenuMap = std::map<int, std::string>;

constexpr int kFirstConfiguredCommand = 10000;

// Empties `entries`, then reads "MainMenu" of `tree` and appends its entries to the top-level
// menus of `root` (a tree of BuildMenuTree), after their fixed items, in the tree's order:
// entries with an index that is not a top-level menu, or without `Label`, are left out (so are
// such items of a pop-up entry; a pop-up whose items all lack `Label` stays empty). 1 when
// "MainMenu" was read, 0 when it cannot be opened or listed (nothing added).
int LoadConfiguredMenus(DSMenuItem* root, ConfiguredMenuMap& entries, CMenuKeyTree& tree);
// The same from ZQ_INI on the current server; 0 also when no key handle can be leased.
int LoadConfiguredMenus(DSMenuItem* root, ConfiguredMenuMap& entries);

// What a configured command item starts.
struct ConfiguredProgram {
    std::string file;
    std::string path;  // working folder; empty: the program folder
    std::string parameter;
    int hide = 0;
};

// Reads the program of configured command `commandId` from `tree`; false when the map has no
// such id or its key cannot be opened.
bool ReadConfiguredProgram(const ConfiguredMenuMap& entries, int commandId, CMenuKeyTree& tree,
                           ConfiguredProgram& program);

enum class ConfiguredRun {
    Started,
    NoEntry,      // the id is not a configured command
    KeyGone,      // its key cannot be read (server unreachable, entry removed)
    NoFile,       // `File` is empty: the operator is told so
    StartFailed,  // the program or its folder was not found, or it could not be spawned
};

// Starts `program`: `File` with `Parameter` split into arguments, hidden when `hide` is not 0,
// in `path` (the program folder when empty). An empty `File` shows the notice "没有可执行的文件"
// and starts nothing.
ConfiguredRun StartConfiguredProgram(const ConfiguredProgram& program);
// ReadConfiguredProgram then StartConfiguredProgram.
ConfiguredRun RunConfiguredEntry(const ConfiguredMenuMap& entries, int commandId,
                                 CMenuKeyTree& tree);
// The same from ZQ_INI on the current server.
ConfiguredRun RunConfiguredEntry(const ConfiguredMenuMap& entries, int commandId);
