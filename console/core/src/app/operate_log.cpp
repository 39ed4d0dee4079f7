#include "console/core/operate_log.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "console/core/user.h"
#include "console/data/data_host.h"
#include "datalane/datalane.h"

namespace {

constexpr int kConnectionLost = 107;
constexpr int kNoSuchTable = 202;
constexpr int kTableExists = 201;
constexpr int kValuesDoNotFit = 207;

constexpr std::pair<int, int> kTypeTexts[] = {
    {2, 33043},   {11, 34525},  {12, 34252},  {13, 33705},  {14, 33529},  {15, 34569},
    {21, 33685},  {22, 33937},  {23, 33578},  {24, 32905},  {25, 33936},  {26, 165},
    {31, 33515},  {32, 34205},  {33, 33452},  {34, 34203},  {35, 34202},  {36, 166},
    {41, 34451},  {42, 34703},  {43, 34328},  {51, 33411},  {52, 34204},  {53, 33410},
    {61, 33042},  {62, 33409},  {63, 32908},  {71, 32926},  {72, 33290},  {73, 32792},
    {81, 32907},  {82, 33179},  {83, 32791},  {91, 34687},  {92, 32790},  {93, 34570},
    {101, 33289}, {102, 33658}, {103, 33178}, {111, 33177}, {112, 33408}, {113, 34327},
    {121, 34675}, {122, 34913}, {123, 34453}, {131, 32906}, {132, 34810},
};

// The console's zqdb handle: UI thread only.
void* g_database = nullptr;
bool g_databaseOpen = false;

bool OpenDatabase(const std::string& server) {
    g_database = nullptr;
    g_databaseOpen = OpenDB(server, "zqdb", "", "", g_database, 1) == 1;
    return g_databaseOpen;
}

int CreateOperateLogTable(const OperateLogContext& context) {
    std::list<std::pair<std::string, unsigned char>> fields = {
        {"CreatTime", 9},   {"UserId", 3},      {"UserName", 1},  {"OperateType", 3},
        {"Description", 1}, {"LoginPCName", 1}, {"LoginPCIp", 1}, {"Remark", 1},
    };
    int result = CreateTable(g_database, "OperateLog", fields, 2, 0);
    if (result != 1 && result != kTableExists && context.showText)
        context.showText(kTextOperateLogTableFailed);
    return result;
}

int Append(const COperateAction& action) {
    std::list<vorn::VariableData> values = action.MakeValues(false);
    int result = AppendRecord(g_database, "OperateLog", values);
    if (result == kValuesDoNotFit) {
        // A table declared by an older console with UserId as text.
        values = action.MakeValues(true);
        result = AppendRecord(g_database, "OperateLog", values);
    }
    return result;
}

}  // namespace

int GetOperateTypeTextId(int code) {
    for (const auto& [c, id] : kTypeTexts)
        if (c == code) return id;
    return 0;
}

std::vector<int> GetOperateTypeCodes() {
    std::vector<int> codes;
    for (const auto& [code, id] : kTypeTexts) codes.push_back(code);
    return codes;
}

std::string GetOperateTypeText(int code) {
    const int id = GetOperateTypeTextId(code);
    if (id == 0) return std::string();
    // The ids come from the table above; a test checks that Textpack holds each in both
    // languages.
    std::string (CDataHost::*load)(int) = &CDataHost::LoadText;
    return (GetDataHost().*load)(id);
}

void CloseOperateLogHandle() {
    if (g_databaseOpen) CloseDBHandle(g_database);
    g_database = nullptr;
    g_databaseOpen = false;
}

void FillOperateAction(COperateAction& action, const OperateLogContext& context) {
    vorn::TimeFace time;
    if (GetServerTime(context.serverAddress, time) != 1) time = vorn::TimeFace::GetNowTime();
    action.m_time = time;
    if (context.user != nullptr) {
        action.m_nUserId = context.user->m_nId;
        action.m_strUserName = context.user->m_strLoginName;
    }
    action.m_strDescription =
        GetOperateTypeText(action.m_nOperateType) + ":" + action.m_strCallerDescription;
    action.m_strPcName = context.pcName;
    action.m_strPcAddress = context.pcAddress;
}

int WriteOperateRecord(const COperateAction& action, const OperateLogContext& context) {
    if (!g_databaseOpen && !OpenDatabase(context.serverAddress)) return 0;
    int result = Append(action);
    if (result == kConnectionLost) {
        CloseOperateLogHandle();
        if (!OpenDatabase(context.serverAddress)) return kConnectionLost;
        result = Append(action);
    }
    if (result == kNoSuchTable) {
        int created = CreateOperateLogTable(context);
        if (created != 1 && created != kTableExists) return result;
        result = Append(action);
    }
    return result;
}

void WriteOperateLog(int type, const std::string& description, const OperateLogContext& context) {
    if (context.user == nullptr) return;
    COperateAction action;
    action.m_nOperateType = type;
    action.m_strCallerDescription = description;
    FillOperateAction(action, context);
    WriteOperateRecord(action, context);
}

void LookupLoginPc(std::string& name, std::string& address) {
    name.clear();
    address.clear();
    char host[129] = {};
    if (gethostname(host, 128) != 0) return;
    name = host;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &list) != 0) return;
    for (addrinfo* a = list; a != nullptr; a = a->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr) address = text;
    }
    freeaddrinfo(list);
}
