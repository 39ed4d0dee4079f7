#include "console/administration/system_setting_values.h"

#include <cstdlib>

#include "console/data/data_host.h"
#include "console/data/db_wei_request.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "platform/profile.h"

namespace {

const char* const kSettingsMainKey = "ZQ_INI";

bool PositiveSeconds(const std::string& text) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return std::atoi(text.c_str()) > 0;
}

}  // namespace

ConfigValueRead ReadConfigValue(const std::string& subKey, const std::string& keyName,
                                const std::string& name, int type) {
    DBWeiRequest request;
    request.MainKey = kSettingsMainKey;
    request.SubKey = subKey;
    request.KeyName = keyName;
    request.Data_Name = name;
    request.Data_Type = type;
    std::string url;
    MakeDBWeiUrl(url, kDBWeiReadProperty);
    url += request.ToJson();
    std::string body;
    int length = 0;
    ConfigValueRead read;
    if (!SendDBWeiRequest(url, body, length)) return read;
    int status = 0;
    std::string payload;
    ParseDBWeiReply(body, status, payload);
    if (status <= 0) return read;
    read.ok = true;
    read.value = std::move(payload);
    return read;
}

bool WriteConfigValue(const std::string& subKey, const std::string& name, const std::string& value,
                      int type) {
    return ExecDBWeiRequest(kSettingsMainKey, subKey, "", name, value, type);
}

int ConfigValueInt(const ConfigValueRead& read, int fallback) {
    return read.ok ? std::atoi(read.value.c_str()) : fallback;
}

std::vector<std::string> SplitSubKeyNames(const std::string& reply) {
    std::vector<std::string> names;
    if (!reply.empty() && reply[0] == ';') return names;
    std::size_t at = 0;
    for (std::size_t end = reply.find(';'); end != std::string::npos;
         at = end + 1, end = reply.find(';', at))
        names.push_back(reply.substr(at, end - at));
    return names;
}

int ReadRefreshInterval(const std::string& iniFile) {
    return static_cast<int>(
        GetPrivateProfileIntA("ShowSetting", "UpdateTimer", 120, iniFile.c_str()));
}

bool WriteRefreshInterval(const std::string& iniFile, const std::string& value) {
    return WritePrivateProfileStringA("ShowSetting", "UpdateTimer", value.c_str(),
                                      iniFile.c_str()) != FALSE;
}

std::string RefreshValueToStore(int chosenIndex, const std::string& chosenText,
                                const std::string& shownText) {
    if (chosenIndex >= 0) return chosenText;
    return PositiveSeconds(shownText) ? shownText : std::string("120");
}

int PushDashboardMessage(const std::string& label, int value) {
    void* queue = reinterpret_cast<void*>(-1);
    if (OpenMQ(GetDataHost().GetServerAddress(), "alertmq", "", queue, 1, 4) != 1) {
        CloseZQHandle(queue);
        return 0;
    }
    vorn::VariableData body;
    body.SetInt(value);
    const int pushed = PushMQMessage(queue, body, label, 1);
    CloseZQHandle(queue);
    return pushed == 1 ? 1 : -1;
}
