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

LoginOptions ReadLoginOptions(const std::vector<char*>& args) {
    LoginOptions options;
    // Options by token; an option's value is the next argument and is never read as an option.
    std::map<std::string, std::string> values;
    for (std::size_t i = 0; i < args.size(); ++i) {
        char* token = args[i];
        if (token == nullptr || !IsOption(token)) continue;
        char* value = i + 1 < args.size() ? args[i + 1] : nullptr;
        if (values.count(token) == 0) values[token] = value != nullptr ? value : "";
        if (std::strcmp(token, "-sc") == 0) ScrubArgument(value);
        if (value != nullptr) ++i;
    }
    auto take = [&](const char* name, std::string& out) {
        auto it = values.find(name);
        if (it == values.end()) return false;
        out.swap(it->second);
        return true;
    };
    const bool hasServer = take("-a", options.server);
    const bool hasUser = take("-u", options.user);
    const bool hasPassword = take("-sc", options.password);
    bool portsOk = true;
    std::string text;
    auto readPort = [&](const char* option, const std::string& value) {
        auto port = ReadPort(value);
        if (!port && portsOk) options.badPort = std::string(option) + " " + value;
        portsOk = portsOk && port.has_value();
        return port;
    };
    if (take("-pw", text)) options.webPort = readPort("-pw", text).value_or(0);
    if (take("-pc", text))
        options.hquPort = static_cast<unsigned short>(readPort("-pc", text).value_or(8122));
    if (take("-pt", text))
        options.dataPort = static_cast<unsigned short>(readPort("-pt", text).value_or(8123));
    if (take("-syn", text)) options.synchronization = text == "1" ? 1 : 0;
    if (take("-single", text)) options.singleServer = text == "1" ? 1 : 0;
    if (take("-c", text)) options.useCache = text == "1" ? 1 : 0;
    options.complete = hasServer && hasUser && hasPassword && portsOk;
    return options;
}

CommandLineLogin ParseLoginCommandLine(const std::vector<char*>& args, CLoginSettings& settings,
                                       CUser& user) {
    CommandLineLogin login;
    bool any = false;
    for (const char* arg : args)
        if (arg != nullptr && *arg != '\0') any = true;
    if (!any) return login;
    login.given = true;

    LoginOptions options = ReadLoginOptions(args);
    if (!options.complete) {
        explicit_bzero(options.password.data(), options.password.size());
        // A port that is not one is named as such; missing options stay a refused login.
        const bool named = !options.server.empty() && !options.user.empty();
        login.result = !options.badPort.empty() && named ? kLoginBadPort : kUserCheckRejected;
        login.badPort = options.badPort;
        return login;
    }
    if (options.synchronization >= 0) settings.synchronization = options.synchronization;
    if (options.singleServer >= 0) settings.singleServer = options.singleServer;
    if (options.webPort > 0) settings.webPort = options.webPort;
    if (options.useCache >= 0) settings.useCache = options.useCache;
    settings.hquPort = options.hquPort;
    settings.dataPort = options.dataPort;
    SetHqUPortAndTimeout(settings.hquPort, 0);
    SetServerPort(settings.dataPort);

    settings.serverAddress = options.server;
    login.result = CheckUserOnServer(user, options.user, options.password, settings.serverAddress,
                                     settings.webPort, 0);
    explicit_bzero(options.password.data(), options.password.size());
    settings.refreshInterval = 120;
    return login;
}
