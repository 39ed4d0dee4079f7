#include "console/core/login_form.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "console/core/login_command_line.h"
#include "console/core/user.h"
#include "console/core/user_check.h"
#include "console/data/command_senders.h"
#include "console/data/console_utilities.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/web_handle.h"
#include "console/data/web_handle_pool.h"
#include "datalane/datalane.h"
#include "hubclient/hubclient.h"
#include "platform/profile.h"

const char* const kTextVersionExpired = "版本过期，请升级到新版本！";

namespace {

std::string ReadText(const std::string& ini, const char* section, const char* key,
                     const std::string& fallback = {}) {
    std::vector<char> buffer(4096, '\0');
    GetPrivateProfileStringA(section, key, fallback.c_str(), buffer.data(),
                             static_cast<DWORD>(buffer.size()), ini.c_str());
    return std::string(buffer.data());
}

int ReadInt(const std::string& ini, const char* section, const char* key, int fallback) {
    return static_cast<int>(GetPrivateProfileIntA(section, key, fallback, ini.c_str()));
}

void WriteText(const std::string& ini, const char* section, const char* key,
               const std::string& value) {
    WritePrivateProfileStringA(section, key, value.c_str(), ini.c_str());
}

// A data-server port text: a decimal number from 1 to 65535.
int PortOf(const std::string& text) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    int value = std::atoi(text.c_str());
    return value <= 65535 ? value : 0;
}

void Show(LoginHooks& hooks, int id) {
    hooks.lastText = id;
    if (hooks.showText) hooks.showText(id);
}

// The server's connection settings under ZQ_INI\Config; false when the key cannot be opened.
bool ReadServerConfig(const std::string& server, LoginForm& form) {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", server) != 1) return false;
    if (ReopenSubKey(lease.Key(), "Config", 8) != 1) return false;
    if (!form.advancedChanged) form.webPort = GetKeyPropertyInt("WebPort", 8121, lease.Key());
    form.wan = GetKeyPropertyInt("WAN", 0, lease.Key()) == 1 ? 1 : 0;
    form.synchronization = GetKeyPropertyInt("synchronization", 1, lease.Key());
    return true;
}

bool WriteServerConfig(const std::string& server, const LoginForm& form) {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", server) != 1) return false;
    if (ReopenSubKey(lease.Key(), "Config", 8) != 1) return false;
    return PutKeyPropertyInt("WebPort", form.webPort, lease.Key()) &&
           PutKeyPropertyInt("WAN", form.wan != 0 ? 1 : 0, lease.Key()) &&
           PutKeyPropertyInt("SingleDataServer", form.singleServer != 0 ? 1 : 0, lease.Key()) &&
           PutKeyPropertyInt("synchronization", form.synchronization, lease.Key());
}

bool CheckProtocolVersion(const std::string& server, int webPort) {
    CWebHandle* handle = nullptr;
    if (!AcquireWebHandle(server, webPort, handle) || handle == nullptr) return false;
    std::string first, second;
    const bool ok =
        SendGetMiddleVersion(handle, first, second) == 1 && first == "1.5" && second == "1.1";
    ReturnWebHandle(handle);
    return ok;
}

bool CheckServerInitialised(const std::string& server, int webPort) {
    CWebHandle* handle = nullptr;
    if (!AcquireWebHandle(server, webPort, handle) || handle == nullptr) return false;
    const bool ok = SendGetInitStat(handle);
    ReturnWebHandle(handle);
    return ok;
}

}  // namespace

LoginDialogSettings ReadLoginDialogSettings(const std::string& iniFile) {
    LoginDialogSettings settings;
    settings.defaultUser = ReadText(iniFile, "Login", "DefaultUser", "admin");
    settings.defaultPassword = ReadText(iniFile, "Login", "DefaultPassword");
    settings.hiddenModeWord = ReadText(iniFile, "Login", "HiddenModeWord");
    settings.showHideWord = ReadText(iniFile, "Login", "ShowHideWord");
    return settings;
}

void LoadLoginForm(const std::string& iniFile, const LoginDialogSettings& settings,
                   LoginForm& form) {
    if (form.user.empty()) {
        form.user = ReadText(iniFile, "Servers", "User", settings.defaultUser);
        if (!settings.defaultPassword.empty() && form.user == settings.defaultUser)
            form.password = settings.defaultPassword;
        const int count = ReadInt(iniFile, "Servers", "Count", 0);
        form.servers.clear();
        if (count > 0) {
            std::string selected = ReadText(iniFile, "Servers", "SelServer");
            std::size_t colon = selected.find(':');
            if (colon != std::string::npos && colon > 0) {
                form.dataPortText = selected.substr(colon + 1);
                selected = selected.substr(0, colon);
            }
            for (int i = 0; i < count && i < 1000; ++i) {
                std::string entry = ReadText(iniFile, "Servers", std::to_string(i).c_str());
                if (!entry.empty()) form.servers.push_back(entry);
            }
            form.server = selected;
        } else {
            form.servers = {"localhost"};
            form.server = "localhost";
        }
    }
    if (ReadInt(iniFile, "Client", "pckck", 0) == 1) {
        form.rememberPassword = 1;
        const std::string stored = ReadText(iniFile, "Client", "pckpwd");
        std::string plain;
        if (!stored.empty() && DecryptText(plain, stored)) form.password = plain;
    }
    if (ReadInt(iniFile, "Client", "singleServer", 0) == 1) form.singleServer = 1;
    form.webPort = ReadInt(iniFile, "Client", "webPort", 8121);
    form.refreshInterval =
        static_cast<unsigned>(ReadInt(iniFile, "ShowSetting", "UpdateTimer", 120));
}

void SaveRememberedPassword(const std::string& iniFile, bool remember,
                            const std::string& password) {
    std::string stored;
    const bool enciphered = remember && EncryptText(stored, password) && stored.size() <= 999;
    WriteText(iniFile, "Client", "pckck", enciphered ? "1" : "0");
    WriteText(iniFile, "Client", "pckpwd", enciphered ? stored : "");
    ::chmod(iniFile.c_str(), S_IRUSR | S_IWUSR);
}

LoginOutcome RunLoginSequence(LoginForm& form, const std::string& iniFile,
                              const LoginDialogSettings& settings, CUser& user,
                              CLoginSettings& login, LoginHooks& hooks) {
    hooks.lastText = 0;
    const std::string server = form.server;
    login.serverAddress = server;
    SetHqUPortAndTimeout(form.hquPort, 0);
    const int dataPort = PortOf(form.dataPortText);
    if (dataPort == 0) {
        Show(hooks, kTextServerUnreachable);
        return LoginOutcome::kStay;
    }
    SetServerPort(static_cast<unsigned short>(dataPort));

    {
        CKeyHandleLease lease;
        if (server.empty() || AcquireKeyHandle(&lease, "ZQSE", server) != 1) {
            Show(hooks, kTextServerUnreachable);
            return LoginOutcome::kStay;
        }
    }
    ReadServerConfig(server, form);
    WriteText(iniFile, "Client", "singleServer", form.singleServer ? "1" : "0");
    WriteText(iniFile, "Client", "webPort", std::to_string(form.webPort));

    if (!settings.hiddenModeWord.empty() && form.password == settings.hiddenModeWord)
        WriteText(iniFile, "Client", "showhide", "2009");
    if (!settings.showHideWord.empty() && form.password == settings.showHideWord)
        WriteText(iniFile, "Client", "showhide", "1");

    const int check = CheckUserOnServer(user, form.user, form.password, server, form.webPort, 0);
    if (check == kUserCheckNoConnection) {
        Show(hooks, kTextNoConnection);
        return LoginOutcome::kStay;
    }
    if (check == kUserCheckNoWebService) {
        Show(hooks, kTextNoWebService);
        return LoginOutcome::kStay;
    }
    if (check != kUserCheckPassed) {
        Show(hooks, kTextLoginRejected);
        return LoginOutcome::kStay;
    }
    if (form.advancedChanged) WriteServerConfig(server, form);

    if (std::find(form.servers.begin(), form.servers.end(), server) == form.servers.end())
        form.servers.push_back(server);
    const bool versionOk = CheckProtocolVersion(server, form.webPort);

    SaveRememberedPassword(iniFile, form.rememberPassword != 0, form.password);
    WriteText(iniFile, "Servers", "SelServer", server + ":" + form.dataPortText);
    for (std::size_t i = 0; i < form.servers.size(); ++i)
        WriteText(iniFile, "Servers", std::to_string(i).c_str(), form.servers[i]);
    WriteText(iniFile, "Servers", "Count", std::to_string(form.servers.size()));
    WriteText(iniFile, "Servers", "User", form.user);

    const UpdateCheckResult update = RunClientUpdateCheck(
        server, std::to_string(form.webPort), ReadText(iniFile, "Client", "GGVersion"),
        hooks.programName, [&] { Show(hooks, kTextUpdateFound); }, hooks.startUpdater);
    if (update.updaterStarted) return LoginOutcome::kUpdaterStarted;

    if (!versionOk) {
        hooks.lastText = -1;
        if (hooks.showPlainText) hooks.showPlainText(kTextVersionExpired);
        return LoginOutcome::kStay;
    }
    if (!CheckServerInitialised(server, form.webPort)) {
        Show(hooks, kTextServerNotInitialised);
        return LoginOutcome::kStay;
    }
    login.webPort = form.webPort;
    login.hquPort = form.hquPort;
    login.dataPort = static_cast<unsigned short>(dataPort);
    login.useCache = form.useCache;
    login.synchronization = form.synchronization == 1 ? 1 : 0;
    login.singleServer = form.singleServer;
    login.wan = form.wan;
    login.refreshInterval = form.refreshInterval;
    return LoginOutcome::kPassed;
}
