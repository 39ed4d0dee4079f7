#include "console/core/login_command_line.h"

#include <strings.h>

#include <cstring>
#include <map>
#include <optional>

#include "console/core/user.h"
#include "console/core/user_check.h"
#include "datalane/datalane.h"
#include "hubclient/hubclient.h"

namespace {

constexpr const char* kOptions[] = {"-a",  "-u", "-sc",  "-pw",    "-pc",
                                    "-pt", "-c", "-syn", "-single"};

bool IsOption(const char* token) {
    for (const char* option : kOptions)
        if (std::strcmp(token, option) == 0) return true;
    return false;
}

// A port: a decimal number from 1 to 65535, nothing else.
std::optional<int> ReadPort(const std::string& text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    return value;
}

}  // namespace

void ScrubArgument(char* argument) {
    if (argument != nullptr) explicit_bzero(argument, std::strlen(argument));
}

CommandLineLogin ParseLoginCommandLine(const std::vector<char*>& args, CLoginSettings& settings,
                                       CUser& user) {
    CommandLineLogin login;
    bool any = false;
    for (const char* arg : args)
        if (arg != nullptr && *arg != '\0') any = true;
    if (!any) return login;
    login.given = true;

    // Options by token; an option's value is the next argument and is never read as an option.
    std::map<std::string, std::string> values;
    for (std::size_t i = 0; i < args.size(); ++i) {
        char* token = args[i];
        if (token == nullptr || !IsOption(token)) continue;
        char* value = i + 1 < args.size() ? args[i + 1] : nullptr;
        const bool first = values.count(token) == 0;
        if (first) values[token] = value != nullptr ? value : "";
        if (std::strcmp(token, "-sc") == 0) ScrubArgument(value);
        if (value != nullptr) ++i;
    }
    const bool hasPassword = values.count("-sc") != 0;
    std::string password;
    if (hasPassword) {
        password.swap(values["-sc"]);
        values.erase("-sc");
    }
    if (!values.count("-a") || !values.count("-u") || !hasPassword) {
        login.result = kUserCheckRejected;
        return login;
    }
    std::optional<int> webPort, hquPort = 8122, dataPort = 8123;
    if (auto it = values.find("-pw"); it != values.end() && !(webPort = ReadPort(it->second))) {
        login.result = kUserCheckRejected;
        return login;
    }
    if (auto it = values.find("-pc"); it != values.end()) hquPort = ReadPort(it->second);
    if (auto it = values.find("-pt"); it != values.end()) dataPort = ReadPort(it->second);
    if (!hquPort || !dataPort) {
        login.result = kUserCheckRejected;
        return login;
    }
    if (auto it = values.find("-syn"); it != values.end())
        settings.synchronization = it->second == "1" ? 1 : 0;
    if (auto it = values.find("-single"); it != values.end())
        settings.singleServer = it->second == "1" ? 1 : 0;
    if (webPort) settings.webPort = *webPort;
    if (auto it = values.find("-c"); it != values.end())
        settings.useCache = it->second == "1" ? 1 : 0;
    settings.hquPort = static_cast<unsigned short>(*hquPort);
    settings.dataPort = static_cast<unsigned short>(*dataPort);
    SetHqUPortAndTimeout(settings.hquPort, 0);
    SetServerPort(settings.dataPort);

    settings.serverAddress = values["-a"];
    login.result = CheckUserOnServer(user, values["-u"], password, settings.serverAddress,
                                     settings.webPort, 0);
    explicit_bzero(password.data(), password.size());
    settings.refreshInterval = 120;
    return login;
}
