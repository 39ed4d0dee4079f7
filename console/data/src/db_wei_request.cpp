#include "console/data/db_wei_request.h"

#include <atomic>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <memory>

#include <json/json.h>

#include "console/data/data_host.h"
#include "console/data/json_text.h"
#include "foundation/http/http_client.h"

namespace {

std::atomic<int> g_timeoutSeconds{60};
const char* const kError = "error";

// Every byte as %XX, letters and digits included: the service decodes the value whole.
std::string EncodeEveryByte(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        out += '%';
        out += digits[c >> 4];
        out += digits[c & 0x0F];
    }
    return out;
}

// One operation: true with the reply's payload when its status is above 0.
bool RunOperation(DBWeiRequest& request, int operation, std::string& payload) {
    std::string url;
    MakeDBWeiUrl(url, operation);
    url += request.ToJson();
    std::string body;
    int length = 0;
    if (!SendDBWeiRequest(url, body, length)) return false;
    int status = 0;
    ParseDBWeiReply(body, status, payload);
    return status > 0;
}

}  // namespace

std::string DBWeiRequest::ToJsonText() {
    std::lock_guard<std::mutex> hold(m_lock);
    Json::Value root(Json::objectValue);
    root["MainKey"] = MainKey;
    root["SubKey"] = SubKey;
    root["KeyName"] = KeyName;
    root["Data_Name"] = Data_Name;
    root["Data_Type"] = Data_Type;
    root["Data_Value"] = Data_Value;
    root["ExtInt"] = ExtInt;
    root["ExtBool"] = ExtBool;
    root["ExtString"] = ExtString;
    return WriteJsonCompact(root);
}

std::string DBWeiRequest::ToJson() { return EncodeEveryByte(ToJsonText()); }

void MakeDBWeiUrl(std::string& out, int operation) {
    CDataHost& host = GetDataHost();
    out = "http://" + host.GetServerAddress() + ":" + std::to_string(host.GetWebPort()) +
          "/getDBWei.json?opt=" + std::to_string(operation) + "&json=";
}

bool SendDBWeiRequest(const std::string& url, std::string& body, int& length) {
    auto client = std::make_unique<vorn::HttpClient>();
    client->m_nTimeout = g_timeoutSeconds.load();
    if (client->Get(url.c_str()) != 1) return false;
    if (client->ReadResponse() != 1) return false;
    if (client->ReadBody() != 1) return false;
    int size = 0;
    const char* data = client->GetBody(&size);
    if (!data || size <= 0) return false;
    std::string text(data, static_cast<std::size_t>(size));
    std::size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    length = static_cast<int>(text.size()) + 1;
    body = std::move(text);
    return true;
}

void ParseDBWeiReply(const std::string& body, int& status, std::string& payload) {
    // atoi's reading, without its overflow: blanks, a sign, digits; saturated to int.
    long value = std::strtol(body.c_str(), nullptr, 10);
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    status = static_cast<int>(value);
    payload = body.size() > 4 ? body.substr(4) : std::string();
}

std::string QueryDBWeiText(const std::string& mainKey, const std::string& subKey) {
    DBWeiRequest request;
    request.MainKey = mainKey;
    request.SubKey = subKey;
    std::string payload;
    return RunOperation(request, kDBWeiListSubKeys, payload) ? payload : kError;
}

bool ExecDBWeiRequest(const std::string& mainKey, const std::string& subKey,
                      const std::string& keyName, const std::string& name, const std::string& value,
                      std::int32_t type) {
    DBWeiRequest request;
    request.MainKey = mainKey;
    request.SubKey = subKey;
    request.KeyName = keyName;
    request.Data_Name = name;
    request.Data_Value = value;
    request.Data_Type = type;
    std::string payload;
    return RunOperation(request, kDBWeiWriteProperty, payload);
}

std::string QueryDBWeiValue(const std::string& mainKey, const std::string& subKey,
                            const std::string& keyName, const std::string& name,
                            std::int32_t type) {
    DBWeiRequest request;
    request.MainKey = mainKey;
    request.SubKey = subKey;
    request.KeyName = keyName;
    request.Data_Name = name;
    request.Data_Type = type;
    std::string payload;
    return RunOperation(request, kDBWeiReadProperty, payload) ? payload : kError;
}

void SetDBWeiTimeout(int seconds) { g_timeoutSeconds.store(seconds); }

int GetDBWeiTimeout() { return g_timeoutSeconds.load(); }
