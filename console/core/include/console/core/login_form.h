// What the login dialog shows and does, apart from its windows: the values read from
// config.ini when it opens, and the sequence its OK button runs (reachability, the server's
// connection settings, the user check, the protocol version, the workstation's login settings,
// the update check and the server's initialisation test).
//
// Settings of the implementation (section Login of config.ini, all optional): DefaultUser (the
// default administrator's login name, "admin"), DefaultPassword, HiddenModeWord and
// ShowHideWord (empty: no default password, no hidden-mode words).
//
// Unlike the settings kept on the workstation, the advanced connection settings are written to
// the server's Config only after the user check passed; until then they only serve this login.
// The remembered password is written enciphered or not at all, and config.ini is then readable
// by its owner only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/core/client_update.h"
#include "console/core/login_settings.h"

class CUser;

constexpr int kTextLoginTitle = 128;
constexpr int kTextAdvancedLink = 33492;
constexpr int kTextLoginDialogFailed = 33715;
constexpr int kTextServerUnreachable = 33716;
constexpr int kTextUpdateFound = 61306;
constexpr int kTextServerNotInitialised = 61339;
// Shown as it stands when the server's protocol version is not the one this console speaks.
extern const char* const kTextVersionExpired;

struct LoginDialogSettings {
    std::string defaultUser = "admin";
    std::string defaultPassword;
    std::string hiddenModeWord;
    std::string showHideWord;
};
LoginDialogSettings ReadLoginDialogSettings(const std::string& iniFile);

struct LoginForm {
    std::string user;
    std::string password;
    std::string server;
    std::string dataPortText = "8123";
    std::vector<std::string> servers;
    int rememberPassword = 0;
    int useCache = 1;
    int webPort = 8121;
    unsigned short hquPort = 8122;
    int singleServer = 0;
    int wan = 0;
    int synchronization = 1;
    unsigned refreshInterval = 120;
    bool advancedChanged = false;
};

// The dialog's opening values from config.ini (Servers, Client, ShowSetting).
void LoadLoginForm(const std::string& iniFile, const LoginDialogSettings& settings,
                   LoginForm& form);

enum class LoginOutcome {
    kPassed,          // end the dialog with OK
    kStay,            // a message was shown; the dialog stays open
    kUpdaterStarted,  // end the dialog with Cancel: the updater restarts the console
};

struct LoginHooks {
    std::function<void(int textId)> showText;
    std::function<void(const std::string& text)> showPlainText;
    ProgramStarter startUpdater = StartProgramFolderUpdater;
    std::string programName = "TarvexEx";
    // The text id of the last message (0 when none), for the caller and the tests.
    int lastText = 0;
};

// The OK sequence. On kPassed `login` holds the server, its ports and switches, and `user` the
// logged-in user; the Hubclient and Datalane ports are set.
LoginOutcome RunLoginSequence(LoginForm& form, const std::string& iniFile,
                              const LoginDialogSettings& settings, CUser& user,
                              CLoginSettings& login, LoginHooks& hooks);

// Writes pckck and pckpwd: the enciphered password, or nothing when it cannot be enciphered.
void SaveRememberedPassword(const std::string& iniFile, bool remember, const std::string& password);
