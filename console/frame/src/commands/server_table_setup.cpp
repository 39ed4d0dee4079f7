#include "console/frame/server_table_setup.h"

#include <list>
#include <utility>

#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/console_helpers.h"
#include "datalane/datalane.h"
#include "platform/message_box.h"
#include "platform/wnd.h"

namespace {

constexpr unsigned kTextQuestion = 33972;
constexpr unsigned kTextNoDatabase = 32881;
constexpr unsigned kTextAddressTableFailed = 34358;
constexpr unsigned kTextOperateLogFailed = 33970;
constexpr unsigned kTextDone = 33971;

constexpr char kDatabase[] = "zqdb";
constexpr unsigned kOpenFirst = 1;
constexpr unsigned kOpenSecond = 2;
// The further arguments of every table made here, as the server expects them.
constexpr unsigned kTableFlags = 2;
constexpr int kTableParameter = 0;
constexpr int kTableExists = 201;

// Value types of the data server.
constexpr unsigned char kText = 1;
constexpr unsigned char kInt = 3;
constexpr unsigned char kTime = 9;
constexpr unsigned char kBinary = 8;

using FieldList = std::list<std::pair<std::string, unsigned char>>;

FieldList AddressTableFields() {
    return {{"Mac", kText}, {"Ip", kText}, {"DeviceIp", kText}, {"Port", kInt}};
}

FieldList OperateLogFields() {
    return {{"CreatTime", kTime},  {"UserId", kText},      {"UserName", kText},
            {"OperateType", kInt}, {"Description", kText}, {"LoginPCName", kText},
            {"LoginPCIp", kText},  {"Remark", kText}};
}

FieldList ConfigChangeLogFields() {
    // Config holds the task servers' backups as they write them, a ZIP archive of the running
    // configuration, which the configuration pages unpack: a binary field, so that no backup is
    // refused or cut at its first zero byte.
    return {{"CurState", kText}, {"MonitorId", kText}, {"CreateTime", kTime}, {"Config", kBinary}};
}

int Create(void*& db, const char* table, FieldList fields) {
    return CreateTable(db, table, fields, kTableFlags, kTableParameter);
}

}  // namespace

CServerTableSetup::CServerTableSetup(Notice notice) : m_notice(std::move(notice)) {
    if (!m_notice)
        m_notice = [](const std::string& text, int type) { return ShowNoticeBox(text, "", type); };
}

unsigned CServerTableSetup::Show(unsigned textId, int type) {
    return m_notice(LoadText(textId), type);
}

int CServerTableSetup::OpenDatabase(const std::string& server, void*& db) {
    void* handle = nullptr;
    int result = OpenDB(server, kDatabase, "", "", handle, kOpenFirst);
    if (result != 1) {
        CloseDBHandle(handle);
        handle = nullptr;
        result = OpenDB(server, kDatabase, "", "", handle, kOpenSecond);
    }
    if (result != 1) {
        CloseDBHandle(handle);
        return result;
    }
    db = handle;
    return 1;
}

int CServerTableSetup::CreateAddressTable(const std::string& server) {
    void* db = nullptr;
    int result = OpenDatabase(server, db);
    if (result == 1) {
        result = Create(db, "RightIpMac", AddressTableFields());
        if (result == kTableExists) {
            // An existing table is made anew (its bindings go, as the question warned).
            DeleteTable(db, "RightIpMac");
            result = Create(db, "RightIpMac", AddressTableFields());
        }
        CloseDBHandle(db);
    }
    if (result != 1) LogDatalaneError(static_cast<unsigned>(result));
    return result;
}

CServerTableSetup::Outcome CServerTableSetup::Run(const std::string& server) {
    m_nAddressResult = 0;
    m_nOperateLogResult = 0;
    if (Show(kTextQuestion, static_cast<int>(MB_YESNO)) != static_cast<unsigned>(IDYES))
        return Outcome::kDeclined;
    CWaitCursor wait;
    void* db = nullptr;
    if (OpenDatabase(server, db) != 1) {
        Show(kTextNoDatabase, static_cast<int>(MB_OK));
        return Outcome::kNoDatabase;
    }
    m_nAddressResult = CreateAddressTable(server);
    if (m_nAddressResult != 1) {
        CloseDBHandle(db);
        Show(kTextAddressTableFailed, static_cast<int>(MB_OK));
        return Outcome::kAddressTableFailed;
    }
    m_nOperateLogResult = Create(db, "OperateLog", OperateLogFields());
    if (m_nOperateLogResult != 1 && m_nOperateLogResult != kTableExists)
        Show(kTextOperateLogFailed, static_cast<int>(MB_OK));
    Create(db, "NetDevConfMgrLog", ConfigChangeLogFields());
    CloseDBHandle(db);
    Show(kTextDone, static_cast<int>(MB_ICONINFORMATION));
    return Outcome::kDone;
}
