#include <strings.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "console/core/core_data_host.h"
#include "console/core/hq_base_app.h"
#include "console/core/key_script.h"
#include "console/core/login_command_line.h"
#include "console/core/login_dialog.h"
#include "console/core/login_dialog_owner.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/user.h"
#include "console/core/user_check.h"
#include "console/data/console_utilities.h"
#include "platform/resources.h"
#include "platform/threads.h"

namespace {

// The program's own options that script the login dialog.
constexpr const char* kOptionType = "--type";
constexpr const char* kOptionScreenshot = "--screenshot";

void ApplyLogin(CHqBaseApp& app, const CLoginSettings& login) {
    // Task-server addresses learnt under the previous login may name other servers.
    CoreDataHost().ClearTaskServerAddresses();
    app.m_strServerAddr = login.serverAddress;
    app.m_nWebPort = login.webPort;
    app.m_bSynchronization = login.synchronization == 1 ? 1 : 0;
    app.m_bWan = login.wan;
    app.m_bSingleDataServer = login.singleServer;
    app.m_bUseCache = login.useCache;
    app.m_nRefreshInterval = static_cast<int>(login.refreshInterval);
}

// Overwrites the value of "--type=..." where `ps` reads the arguments and in the program's
// copy of its options: a script may hold a password.
void ScrubTypedKeys(ProgramArguments& arguments) {
    const std::size_t prefix = std::strlen(kOptionType) + 1;
    for (int i = 1; i < arguments.argc; ++i) {
        char* argument = arguments.argv != nullptr ? arguments.argv[i] : nullptr;
        if (argument != nullptr && std::strncmp(argument, "--type=", prefix) == 0)
            ScrubArgument(argument + prefix);
    }
    for (std::string& option : arguments.ownOptions)
        if (option.compare(0, prefix, "--type=") == 0)
            explicit_bzero(option.data() + prefix, option.size() - prefix);
}

// Boxes go to standard error when nobody sits at the screen (the headless display).
bool NobodyAtTheScreen() { return GetNoticeBoxMode() == NoticeBoxMode::kStandardError; }

}  // namespace

CUser* CHqBaseApp::GetCurrentUser() {
    if (!m_pCurrentUser) m_pCurrentUser = std::make_unique<CUser>();
    return m_pCurrentUser.get();
}

BOOL CHqBaseApp::Login() {
    CUser& user = *GetCurrentUser();
    CLoginSettings login;
    login.serverAddress = m_strServerAddr;
    login.webPort = m_nWebPort;
    login.synchronization = m_bSynchronization;
    login.singleServer = m_bSingleDataServer;
    login.useCache = m_bUseCache;

    // The login command line's arguments where the process keeps them, so the password can be
    // wiped in place.
    std::vector<char*> args;
    for (std::size_t i = 0; i < m_arguments.loginIndexes.size(); ++i) {
        const int index = m_arguments.loginIndexes[i];
        if (m_arguments.argv != nullptr && index > 0 && index < m_arguments.argc)
            args.push_back(m_arguments.argv[index]);
        else
            args.push_back(m_arguments.loginTokens[i].data());
    }
    const CommandLineLogin commandLine = ParseLoginCommandLine(args, login, user);
    // The copies of the arguments hold the password too.
    std::vector<std::string>& tokens = m_arguments.loginTokens;
    for (std::size_t i = 1; i < tokens.size(); ++i)
        if (tokens[i - 1] == "-sc") explicit_bzero(tokens[i].data(), tokens[i].size());
    if (commandLine.given) {
        switch (commandLine.result) {
            case kUserCheckPassed:
                ApplyLogin(*this, login);
                m_strUserId = std::to_string(user.m_nId);
                m_loggedIn = true;
                return TRUE;
            case kUserCheckNoConnection:
                return StopWithText(kTextNoConnection);
            case kUserCheckRejected:
                return StopWithText(kTextLoginRejected);
            case kUserCheckNoWebService:
                return StopWithText(kTextNoWebService);
            case kLoginBadPort: {
                std::string text = LoadText(static_cast<unsigned>(kTextBadPort));
                if (const std::size_t at = text.find("%s"); at != std::string::npos)
                    text.replace(at, 2, commandLine.badPort);
                ShowNoticeBox(text, "", 0);
                return FALSE;
            }
            default:
                return FALSE;
        }
    }

    CLoginDialogOwner owner;
    owner.m_strScreenshot = m_arguments.OwnOptionValue(kOptionScreenshot);
    owner.m_bScripted = m_arguments.HasOwnOption(kOptionType);
    if (owner.m_bScripted) {
        std::string error;
        std::string script = m_arguments.OwnOptionValue(kOptionType);
        const bool parsed = ParseKeyScript(script, owner.m_keys, error);
        explicit_bzero(script.data(), script.size());
        ScrubTypedKeys(m_arguments);
        if (!parsed) {
            std::fprintf(stderr, "TarvexEx: --type: %s\n", error.c_str());
            return FALSE;
        }
    }
    if (!owner.m_bScripted && NobodyAtTheScreen()) {
        std::fprintf(stderr,
                     "TarvexEx: nobody can answer the login dialog on the headless screen: log in "
                     "with -a SERVER -u USER -sc PASSWORD, type the keys with --type=KEYS, or run "
                     "on X11\n");
        return FALSE;
    }
    if (!owner.CreateOwner()) return StopWithText(kTextLoginDialogFailed);

    CLoginDialog dialog(user, GetModuleFolder() + "config.ini", &owner);
    // The first lookup gives this thread the text table's locale.
    LoadText(static_cast<unsigned>(kTextLoginTitle));
    const LANGID language = static_cast<LANGID>(GetThreadLocale());
    dialog.m_strBackImage =
        PRIMARYLANGID(language) == LANG_ENGLISH ? "LOGIN_BACK_EN" : "LOGIN_BACK";
    dialog.m_hooks.showText = [](int id) {
        ShowNoticeBox(LoadText(static_cast<unsigned>(id)), "", 0);
    };
    dialog.m_hooks.showPlainText = [](const std::string& text) { ShowNoticeBox(text, "", 0); };
    dialog.m_hooks.programName = "TarvexEx";

    const INT_PTR result = dialog.DoModal();
    owner.DestroyWindow();
    explicit_bzero(dialog.m_form.password.data(), dialog.m_form.password.size());
    if (result == -1) return StopWithText(kTextLoginDialogFailed);
    if (owner.m_bScriptLeftOpen)
        std::fprintf(stderr, "TarvexEx: the typed keys did not end the login dialog\n");
    if (result != IDOK || owner.m_bScreenshotFailed) return FALSE;
    ApplyLogin(*this, dialog.m_login);
    m_strUserId = std::to_string(user.m_nId);
    m_loggedIn = true;
    return TRUE;
}
