// The login's update check: the web service's offer of a newer client
// (get_client_update_info.cud), compared with the installed version (GGVersion of config.ini),
// and the updater started for a newer one.
//
// The offer's texts never reach a command interpreter: the version and the size must be digits
// and dots, the name a plain file name, or the offer is no update. The updater is the program
// folder's own, started with one argument per value.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ClientUpdateOffer {
    std::string version = "0";
    std::string name;
    std::string size = "0";
};

// True when `offered` is newer than `installed`: dot-separated numbers compared from the left
// (an empty rest counts 0, a part that is not a number counts its leading digits).
bool IsNewerVersion(const std::string& offered, const std::string& installed);

// Reads the offer from the reply body: the last child of "ver_item" under the root "root"
// gives version, name and size. False when the body is not such XML.
bool ParseClientUpdateOffer(const char* body, std::size_t length, ClientUpdateOffer& offer);

// True when the offer's texts may be handed to the updater (see above).
bool IsAcceptableOffer(const ClientUpdateOffer& offer);

// The updater's arguments: program file name, version, download URL, size, "Force".
std::vector<std::string> MakeUpdaterArguments(const std::string& programName,
                                              const ClientUpdateOffer& offer,
                                              const std::string& server,
                                              const std::string& webPortText);

// Starts a program with arguments (argv[0] is the program's path); true when it started.
using ProgramStarter = std::function<bool(const std::vector<std::string>& argv)>;
// Starts <program folder>/update without a shell.
bool StartProgramFolderUpdater(const std::vector<std::string>& arguments);

struct UpdateCheckResult {
    bool offerRead = false;
    bool newer = false;
    bool refused = false;  // a newer offer whose texts were not acceptable
    bool updaterStarted = false;
};

// The whole check: GET the offer, compare it with `installedVersion`, and when it is newer and
// acceptable call `showNotice` (text 61306) and start the updater through `start`.
UpdateCheckResult RunClientUpdateCheck(const std::string& server, const std::string& webPortText,
                                       const std::string& installedVersion,
                                       const std::string& programName,
                                       const std::function<void()>& showNotice,
                                       const ProgramStarter& start);
