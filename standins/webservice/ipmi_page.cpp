#include "ipmi_page.h"

#include <sstream>
#include <vector>

#include "datalane/datalane.h"
#include "object_tree.h"

namespace standins::web {
namespace {

constexpr const char* kInvalid = "Error: invalid command";
constexpr const char* kNoSession = "Error: Unable to establish IPMI v2 / RMCP+ session";

struct ChassisAction {
    const char* option;
    const char* power;  // the power state after the action; null: unchanged
    const char* answer;
};

constexpr ChassisAction kChassisActions[] = {
    {"-c", "on", "Chassis Power Control: Cycle"}, {"-d", "off", "Chassis Power Control: Down/Off"},
    {"-D", "off", "Chassis Power Control: Soft"}, {"-k", nullptr, "Sent cold reset command to MC"},
    {"-o", "on", "Chassis Power Control: Reset"}, {"-r", "on", "Chassis Power Control: Reset"},
    {"-u", "on", "Chassis Power Control: Up/On"},
};

bool PlainWord(const std::string& word) {
    if (word.empty() || word.size() > 255) return false;
    for (unsigned char c : word)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

class ControllerKey {
public:
    ~ControllerKey() { CloseCTHandle(handle); }
    void* handle = reinterpret_cast<void*>(-1);
};

std::string KeyText(void*& key, const char* name) {
    vorn::VariableData value;
    return GetKeyProperty(key, name, value) == 1 ? ValueText(value) : std::string();
}

}  // namespace

HttpReply IpmiControl(const std::string& body, const PageContext& context) {
    HttpReply reply;
    std::istringstream words(body);
    std::vector<std::string> parts;
    for (std::string word; words >> word;) parts.push_back(word);
    // " power <option> -N <address> -U <user> -P <password>"
    if (parts.size() != 8 || parts[0] != "power" || parts[2] != "-N" || parts[4] != "-U" ||
        parts[6] != "-P") {
        reply.body = kInvalid;
        return reply;
    }
    const ChassisAction* action = nullptr;
    for (const ChassisAction& a : kChassisActions)
        if (parts[1] == a.option) action = &a;
    for (std::size_t i : {3u, 5u, 7u})
        if (!PlainWord(parts[i])) action = nullptr;
    if (action == nullptr || parts[3].find('\\') != std::string::npos) {
        reply.body = kInvalid;
        return reply;
    }
    ControllerKey key;
    if (OpenKey(context.dataHost, "ZQ_INI", "_STANDIN\\ipmi\\" + parts[3], key.handle, 8) != 1 ||
        KeyText(key.handle, "user") != parts[5] || KeyText(key.handle, "password") != parts[7]) {
        reply.body = kNoSession;
        return reply;
    }
    if (action->power != nullptr) {
        vorn::VariableData power(action->power);
        if (EditProperty(key.handle, "power", power) != 1 &&
            AppendProperty(key.handle, "power", power) != 1) {
            reply.body = kNoSession;
            return reply;
        }
    }
    reply.body = action->answer;
    return reply;
}

}  // namespace standins::web
