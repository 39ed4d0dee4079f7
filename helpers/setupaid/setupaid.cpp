// The installer helper's three exports over Datalane and the platform's ini files.
#include "setupaid.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <list>
#include <string>

#include "datalane/datalane.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "setup_settings.h"

namespace {

constexpr const char* kServer = "127.0.0.1";
constexpr unsigned int kOpenMode = 8;
constexpr unsigned int kReopenMode = 40;

void print_line(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

// A key handle that is closed on every way out.
class KeyHandle {
public:
    KeyHandle() = default;
    ~KeyHandle() { CloseCTHandle(handle_); }
    KeyHandle(const KeyHandle&) = delete;
    KeyHandle& operator=(const KeyHandle&) = delete;
    int Open(const char* tree, const char* path) {
        return OpenKey(kServer, tree, path, handle_, kOpenMode);
    }
    void*& get() { return handle_; }

private:
    void* handle_ = reinterpret_cast<void*>(-1);
};

int edit_text(KeyHandle& key, const char* name, const char* text) {
    vorn::VariableData value;
    value.SetString(text);
    return EditProperty(key.get(), name, value);
}

int write_admin_ini(const char* email) {
    if (email == nullptr) {
        setupaid::AppendInstallLog("WriteAdminIni: no e-mail address given\r\n");
        return 0;
    }
    bool ok = true;
    const std::string install = setupaid::ReadInstallPath();
    if (install.empty()) {
        // Without an install folder there is no place for the ini file: never the root's bin.
        setupaid::AppendInstallLog(
            "WriteAdminIni: install folder unknown, adminconfig.ini not written\r\n");
        ok = false;
    } else {
        const std::string ini = tarvex::native_path(install + "\\bin\\adminconfig.ini");
        if (!WritePrivateProfileString("admin", "email", email, ini.c_str())) {
            setupaid::AppendInstallLog("WriteAdminIni: cannot write " + ini + "\r\n");
            ok = false;
        }
    }

    KeyHandle key;
    if (key.Open("ZQ_INI", "tongxun\\email") != 1) {
        setupaid::AppendInstallLog("WriteAdminIni: cannot open ZQ_INI\\tongxun\\email\r\n");
        return 0;
    }
    vorn::VariableData value;
    value.SetString(email);
    if (AppendProperty(key.get(), "adminemail", value) != 1 &&
        EditProperty(key.get(), "adminemail", value) != 1) {
        setupaid::AppendInstallLog("WriteAdminIni: cannot set adminemail\r\n");
        return 0;
    }
    return ok ? 1 : 0;
}

int change_login_info() {
    KeyHandle key;
    if (key.Open("ZQ_INI", "usermanager\\user_5") != 1) {
        print_line("OpenKey fail");
        return 0;
    }
    if (edit_text(key, "LoginName", "system") != 1) {
        print_line("change loginname fail");
        return 0;
    }
    const std::string password = setupaid::DefaultPasswordText();
    if (edit_text(key, "Pwd", password.c_str()) != 1) {
        print_line("change password fail");
        return 0;
    }
    return 1;
}

int write_device_server(const char* port, const char* address, const char* agent_port) {
    if (port == nullptr || address == nullptr || agent_port == nullptr) return 0;
    // The leading digits of the text; 0 when there are none.
    unsigned long number = 0;
    for (const char* p = port; *p >= '0' && *p <= '9'; ++p) number = number * 10 + (*p - '0');
    SetServerPort(static_cast<unsigned short>(number & 0xFFFF));

    KeyHandle key;
    // A tree that cannot be opened or read is a failure; an empty one leaves nothing to change.
    if (key.Open("ZQSE", "1") != 1) return 0;
    std::list<std::string> names;
    if (SelectSubKeys(key.get(), names) != 1) return 0;
    if (names.empty()) return 1;
    if (ReopenSubKey(key.get(), names.front(), kReopenMode) != 1) return 0;
    if (edit_text(key, "_agent_port", agent_port) != 1) {
        print_line("change port fail");
        return 0;
    }
    if (edit_text(key, "_target_ip", address) != 1) {
        print_line("change ip fail");
        return 0;
    }
    return 1;
}

template <typename Call>
int guarded(Call call) {
    try {
        return call();
    } catch (...) {
        return 0;
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int WriteAdminIni(const char* email) {
    return guarded([&] { return write_admin_ini(email); });
}

extern "C" __attribute__((visibility("default"))) int ChangeLoginInfo() {
    return guarded([] { return change_login_info(); });
}

extern "C" __attribute__((visibility("default"))) int WriteDeviceServer(const char* port,
                                                                        const char* address,
                                                                        const char* agentPort) {
    return guarded([&] { return write_device_server(port, address, agentPort); });
}
