// The application's folder table: 113 owned folder texts indexed by kind; entry 0 is the
// program folder. Filled by RegisterAppFolders at start-up, emptied by FreeAppPathStrings.
#pragma once

namespace skin {

constexpr int kAppFolderKinds = 113;

// Folder kinds the toolkit and its hosts register.
enum AppFolderKind {
    kFolderProgram = 0,
    kFolderRes = 2,
    kFolderLog = 8,
    kFolderConf = 9,
    kFolderHelp = 14,
};

// Keeps `programFolder` (or, when null or empty and the table is empty, the folder of the running
// program) in entry 0 and registers the folders by kind below it: 2 "res", 8 "log", 9 "conf",
// 14 "help". A filled table is emptied first.
void RegisterAppFolders(const char* programFolder);
// Replaces the entry of one kind with an owned copy of `folder` (null clears it); kinds outside
// the table are ignored. Hosts whose kinds differ from the toolkit's fill the table this way.
void SetAppFolder(int kind, const char* folder);
// Frees every text of the table and clears it.
void FreeAppPathStrings();
// The folder of a kind, or null when none is registered.
const char* GetAppFolder(int kind);

}  // namespace skin
