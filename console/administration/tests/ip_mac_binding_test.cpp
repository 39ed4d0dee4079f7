// The IP-MAC binding page: the alarm rules and watched ranges (tables), the loader over the data
// stand-in with the sample's observations and bindings (one lookup per switch, unknown switches,
// a switch without _target_ip, refused keys, each failure), and the page itself: its rows, two
// loads in a row, an empty table, the missing binding table, a box closed mid-load with the next
// load joining the abandoned worker, and pages destroyed mid-load. Pictures
// <build>/artefacts/console/administration/ip_mac_page_en|zh.png.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/administration/ip_mac_binding_view.h"
#include "console/administration/ip_mac_checks.h"
#include "console/administration/ip_mac_loader.h"
#include "console/controls/wait_dialog.h"
#include "console/data/ip_mac.h"
#include "console/data/ip_mac_event_config.h"
#include "data_server_fixture.h"
#include "datalane/datalane.h"
#include "platform/debug_output.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "text_pack_host.h"

namespace ip_mac_binding_test {

using Outcome = CIpMacLoader::Outcome;

// ---- The rules --------------------------------------------------------------------------------

TEST(IpMacChecksTest, RangeTextsAndMembership) {
    const std::uint32_t a1 = ParseIpv4("10.0.0.1");
    const std::uint32_t a9 = ParseIpv4("10.0.0.9");
    const std::uint32_t b1 = ParseIpv4("192.168.0.1");
    const struct {
        const char* text;
        std::vector<IpAlertRange> ranges;
    } cases[] = {
        {"", {}},
        {"10.0.0.1-10.0.0.9", {{a1, a9}}},
        {";10.0.0.1-10.0.0.9;;192.168.0.1-192.168.0.1;", {{a1, a9}, {b1, b1}}},
        {"-10.0.0.1;10.0.0.1", {}},           // no "-" after the first character
        {"10.0.0.9-10.0.0.1", {{a9, a1}}},    // reversed: kept, holds nothing
        {"host-10.0.0.9", {{0, a9}}},         // an unreadable bound is 0
        {"10.0.0.1-10.0.0.9-x", {{a1, a9}}},  // what follows the fourth number is not read
    };
    for (const auto& c : cases) EXPECT_EQ(ParseIpAlertRanges(c.text), c.ranges) << c.text;

    const std::vector<IpAlertRange> ranges =
        ParseIpAlertRanges("10.0.0.1-10.0.0.9;10.0.0.30-10.0.0.20;200.1.1.1-200.1.1.1");
    const struct {
        const char* ip;
        bool in;
    } ips[] = {{"10.0.0.1", true},   {"10.0.0.9", true},   {"10.0.0.5", true},
               {"10.0.0.10", false}, {"10.0.0.0", false},  {"10.0.0.25", false},
               {"200.1.1.1", true},  {"200.1.1.2", false}, {"", false}};
    for (const auto& ip : ips) EXPECT_EQ(IsInIpAlertRanges(ip.ip, ranges), ip.in) << ip.ip;
}

TEST(IpMacChecksTest, AlarmRulesFollowTheSettingsInOrder) {
    struct Case {
        const char* what;
        bool bound;
        const char* boundIp;
        int boundPort;
        const char* boundDevice;
        int diffIp, different, haveNew, haveThese;
        const char* ip;
        int port;
        const char* switchAddr;
        int code;
    };
    const Case cases[] = {
        {"unbound, new MACs not watched", false, "", 0, "", 0, 0, 0, 0, "10.1.1.1", 1, "s", 0},
        {"unbound, new MACs watched", false, "", 0, "", 0, 0, 1, 0, "10.1.1.1", 1, "s", 804},
        {"bound as seen", true, "10.1.1.1", 1, "s", 1, 1, 1, 0, "10.1.1.1", 1, "s", 0},
        {"IP compared: differs", true, "10.1.1.2", 1, "s", 1, 0, 0, 0, "10.1.1.1", 1, "s", 803},
        {"IP compared: port alone differs", true, "10.1.1.1", 2, "t", 1, 1, 0, 0, "10.1.1.1", 1,
         "s", 0},
        {"all compared: port differs", true, "10.1.1.1", 2, "s", 0, 1, 0, 0, "10.1.1.1", 1, "s",
         803},
        {"all compared: switch differs", true, "10.1.1.1", 1, "t", 0, 1, 0, 0, "10.1.1.1", 1, "s",
         803},
        {"all compared: IP differs", true, "10.1.1.9", 1, "s", 0, 1, 0, 0, "10.1.1.1", 1, "s", 803},
        {"all compared: same", true, "10.1.1.1", 1, "s", 0, 1, 0, 0, "10.1.1.1", 1, "s", 0},
        {"nothing compared", true, "10.9.9.9", 7, "t", 0, 0, 1, 0, "10.1.1.1", 1, "s", 0},
        {"watched IP replaces a new MAC", false, "", 0, "", 0, 0, 1, 1, "10.20.0.5", 1, "s", 805},
        {"watched IP replaces a change", true, "10.1.1.1", 1, "s", 1, 0, 0, 1, "10.20.0.5", 1, "s",
         805},
        {"watched IP on a quiet binding", true, "10.20.0.5", 1, "s", 1, 0, 0, 1, "10.20.0.5", 1,
         "s", 805},
        {"ranges off", false, "", 0, "", 0, 0, 1, 0, "10.20.0.5", 1, "s", 804},
        {"outside the ranges", false, "", 0, "", 0, 0, 1, 1, "10.30.0.5", 1, "s", 804},
        {"no IP: no range check", false, "", 0, "", 0, 0, 1, 1, "", 1, "s", 804},
    };
    const std::vector<IpAlertRange> ranges = ParseIpAlertRanges("10.20.0.0-10.20.0.255");
    const vorn::TimeFace now(2026, 12, 31, 12, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CIpMacEventConfig config;
        config.m_nDiffIp = c.diffIp;
        config.m_nDifferent = c.different;
        config.m_nHaveNewIp = c.haveNew;
        config.m_nHaveTheseIp = c.haveThese;
        CIpMac binding;
        binding.m_strIp = c.boundIp;
        binding.m_nPort = c.boundPort;
        binding.m_strSwitchAddr = c.boundDevice;
        CIpMac record;
        record.m_strIp = c.ip;
        record.m_nPort = c.port;
        record.m_strSwitchAddr = c.switchAddr;
        record.m_updateTime = now;
        EvaluateIpMac(record, c.bound ? &binding : nullptr, config, ranges, now);
        EXPECT_EQ(record.m_nPageValue1, c.bound ? 1 : 0);
        EXPECT_EQ(record.m_nPageValue4, c.code);
        EXPECT_EQ(record.m_nPageValue2, c.code != 0 ? 1 : 0);
        EXPECT_EQ(record.m_nPageValue3, 0);
    }
}

TEST(IpMacChecksTest, OutdatedAfterTheSettingsDays) {
    const vorn::TimeFace now(2026, 12, 31, 12, 0, 0);
    const std::int64_t day = 86400;
    const struct {
        int days;
        std::int64_t age;
        int outdated;
    } cases[] = {{30, 30 * day, 0}, {30, 30 * day + 1, 1}, {30, 0, 0}, {30, -day, 0}, {0, 1, 1},
                 {0, 0, 0},         {7, 8 * day, 1},       {-1, 0, 1}};
    for (const auto& c : cases) {
        CIpMacEventConfig config;
        config.m_nDays = c.days;
        CIpMac record;
        record.m_updateTime = vorn::TimeFace(now.GetTime() - c.age);
        EvaluateIpMac(record, nullptr, config, {}, now);
        EXPECT_EQ(record.m_nPageValue3, c.outdated) << c.days << " days, age " << c.age;
    }
}

TEST(IpMacChecksTest, OnlyDottedEntityIdsAreSwitchKeys) {
    const struct {
        const char* text;
        bool key;
    } cases[] = {{"1.SD.4", true},      {"1", true},         {"", false},
                 {"1..SD", false},      {".1.SD", false},    {"1.SD.", false},
                 {"1\\SD\\4", false},   {"1.SD\t4", false},  {"1.SD.4\n", false},
                 {"2.SD.17.Sub", true}, {"1.SD.\x7f", false}};
    for (const auto& c : cases) EXPECT_EQ(CIpMacLoader::IsSwitchKey(c.text), c.key) << c.text;
}

// ---- Over the data stand-in ---------------------------------------------------------------------

// What a row of the sample is expected to give.
struct ExpectedRow {
    const char* mac;
    const char* ip;
    const char* pc;
    const char* switchName;
    const char* switchAddr;
    int bound;
    int code;
    int outdated;
};

// The sample: zq_diffip 1 (the IP alone compared), new MACs watched, 10.20.0.0/24 watched.
// The server gives them by record time: the old one first.
const std::vector<ExpectedRow> kSampleRows = {
    {"00:1a:2b:3c:4d:51", "10.10.1.51", "old-host", "core-sw01", "10.10.1.2", 1, 0, 1},
    {"00:1a:2b:3c:4d:11", "10.10.1.11", "app-host", "core-sw01", "10.10.1.2", 1, 0, 0},
    {"00:1a:2b:3c:4d:99", "10.20.0.1", "", "core-sw01", "10.10.1.2", 0, 805, 0},
    {"00:1a:2b:3c:4d:21", "10.10.1.21", "db-host", "", "", 1, 0, 0},
    {"00:1a:2b:3c:4d:31", "10.10.1.31", "print-host", "core-sw01", "10.10.1.2", 1, 803, 0},
    {"00:1a:2b:3c:4d:32", "10.10.1.32", "", "core-sw01", "10.10.1.2", 0, 804, 0},
    {"00:1a:2b:3c:4d:41", "", "", "core-sw01", "10.10.1.2", 0, 804, 0},
};

// The sample's rows by MAC (the server's order is checked on its own).
const ExpectedRow* FindSampleRow(const std::string& mac) {
    for (const ExpectedRow& row : kSampleRows)
        if (mac == row.mac) return &row;
    return nullptr;
}

void ExpectRecord(const CIpMac& record, const ExpectedRow& row) {
    SCOPED_TRACE(row.mac);
    EXPECT_EQ(std::string(record.m_strMac.GetString()), row.mac);
    EXPECT_EQ(std::string(record.m_strIp.GetString()), row.ip);
    EXPECT_EQ(std::string(record.m_strPCName.GetString()), row.pc);
    EXPECT_EQ(std::string(record.m_strSwitchName.GetString()), row.switchName);
    EXPECT_EQ(std::string(record.m_strSwitchAddr.GetString()), row.switchAddr);
    EXPECT_EQ(record.m_nPageValue1, row.bound);
    EXPECT_EQ(record.m_nPageValue4, row.code);
    EXPECT_EQ(record.m_nPageValue3, row.outdated);
}

// Test-side access to zqdb and the ZQSE tree of the stand-in.
class IpMacStore {
public:
    explicit IpMacStore(const std::string& server) : m_server(server) {}
    bool Append(const std::string& table, std::list<std::string> fields,
                std::list<vorn::VariableData> values) {
        void* db = nullptr;
        bool ok = OpenDB(m_server, "zqdb", "", "", db, 2) == 1 &&
                  AppendRecord(db, table, fields, values) == 1;
        CloseDBHandle(db);
        return ok;
    }
    bool AppendObservation(const char* mac, const char* ip, const char* switchKey,
                           const char* switchIp) {
        return Append("IpMac", {"Mac", "Ip", "Switch", "SwitchIp"},
                      {vorn::VariableData(mac), vorn::VariableData(ip),
                       vorn::VariableData(switchKey), vorn::VariableData(switchIp)});
    }
    bool Drop(const std::string& table) {
        void* db = nullptr;
        bool ok = OpenDB(m_server, "zqdb", "", "", db, 2) == 1 && DeleteTable(db, table) == 1;
        CloseDBHandle(db);
        return ok;
    }
    // The observation table made anew without records.
    bool Empty() {
        std::list<std::pair<std::string, unsigned char>> fields = {
            {"Mac", 1},  {"Ip", 1},   {"PCName", 1}, {"Switch", 1},    {"SwitchIp", 1},
            {"Port", 3}, {"Vlan", 1}, {"Remark", 1}, {"UpdateTime", 9}};
        void* db = nullptr;
        bool ok = OpenDB(m_server, "zqdb", "", "", db, 2) == 1 && DeleteTable(db, "IpMac") == 1 &&
                  CreateTable(db, "IpMac", fields, 2, 0) == 1;
        CloseDBHandle(db);
        return ok;
    }
    bool DropProperty(const std::string& entity, const std::string& name) {
        void* key = reinterpret_cast<void*>(-1);
        bool ok = OpenKey(m_server, "ZQSE", "1", key, 8) == 1 &&
                  ReopenSubKey(key, entity, 40) == 1 && DeleteProperty(key, name) == 1;
        CloseCTHandle(key);
        return ok;
    }
    bool DropKey(const std::string& main, const std::string& path) {
        void* key = reinterpret_cast<void*>(-1);
        bool ok = OpenKey(m_server, main, path, key, 8) == 1 && DeleteKey(key) == 1;
        CloseCTHandle(key);
        return ok;
    }

private:
    std::string m_server;
};

class IpMacLoaderTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        loader_.m_strServer = server;
        // The real lookup, counted by switch key.
        loader_.m_lookup = [this](void*& key, const std::string& path, std::string& name,
                                  std::string& address) {
            looked_.push_back(path);
            return GetTargetIpOfKey(key, CString(path.c_str()), name, address);
        };
    }
    void ExpectHandlesClosed() {
        EXPECT_TRUE(server_->listener().WaitFor(
            [](const standins::ListenerStats& stats) { return stats.open == 0; }));
    }
    void FailOpens(int status) {
        standins::Fault fault;
        fault.kind = standins::FaultKind::ForceStatus;
        fault.service = 1;
        fault.command = 1;
        fault.status = status;
        server_->InjectFault(fault);
    }

    CIpMacLoader loader_;
    std::vector<std::string> looked_;
    IpMacStore store_{server};
};

TEST_F(IpMacLoaderTest, TheSampleGivesEveryKindOfRowWithOneLookupPerSwitch) {
    ASSERT_EQ(loader_.Run(), Outcome::kDone);
    ASSERT_EQ(loader_.m_records.size(), kSampleRows.size());
    // The server's order.
    for (std::size_t i = 0; i < kSampleRows.size(); ++i)
        ExpectRecord(*loader_.m_records[i], kSampleRows[i]);
    EXPECT_EQ(looked_, std::vector<std::string>{"1.SD.4"}) << "six rows name one switch";
    EXPECT_EQ(loader_.m_nLookups, 1);
    EXPECT_EQ(loader_.m_bindings.size(), 4u);
    const CIpMac& printer = *loader_.m_bindings.at("00:1a:2b:3c:4d:31");
    EXPECT_EQ(std::string(printer.m_strIp.GetString()), "10.10.1.30");
    EXPECT_EQ(std::string(printer.m_strSwitchAddr.GetString()), "10.10.1.2") << "DeviceIp";
    EXPECT_EQ(printer.m_nPort, 3);
    EXPECT_EQ(loader_.m_records[2]->m_nPort, 24);
    EXPECT_EQ(std::string(loader_.m_records[2]->m_strVlan.GetString()), "20");
    EXPECT_EQ(std::string(loader_.m_records[2]->m_strRemark.GetString()), "uplink");
    EXPECT_GT(loader_.m_records[0]->m_nRecordId, 0);
    ExpectHandlesClosed();
}

TEST_F(IpMacLoaderTest, SwitchesThatDoNotOpenOrHaveNoAddress) {
    ASSERT_TRUE(store_.AppendObservation("aa:00:00:00:00:01", "10.10.3.1", "1.SD.99", "10.3.3.3"));
    ASSERT_TRUE(store_.AppendObservation("aa:00:00:00:00:02", "10.10.3.2", "1.SD.99", "10.3.3.3"));
    ASSERT_TRUE(store_.AppendObservation("aa:00:00:00:00:03", "10.10.3.3", "1\\SD\\4", "10.3.3.4"));
    ASSERT_TRUE(store_.AppendObservation("aa:00:00:00:00:04", "10.10.3.4", "1.SD.4\r", "10.3.3.5"));
    ASSERT_TRUE(store_.DropProperty("1.SD.4", "_target_ip"));
    // A later binding of a MAC replaces the earlier one.
    ASSERT_TRUE(
        store_.Append("RightIpMac", {"Mac", "Ip", "DeviceIp", "Port"},
                      {vorn::VariableData("00:1a:2b:3c:4d:31"), vorn::VariableData("10.10.1.31"),
                       vorn::VariableData("10.10.1.2"), vorn::VariableData(3)}));
    ASSERT_EQ(loader_.Run(), Outcome::kDone);
    ASSERT_EQ(loader_.m_records.size(), kSampleRows.size() + 4);
    EXPECT_EQ(looked_, (std::vector<std::string>{"1.SD.4", "1.SD.99"}))
        << "each switch once; refused keys never asked for";
    const CIpMac& seen = *loader_.m_records[0];
    EXPECT_EQ(std::string(seen.m_strSwitchName.GetString()), "core-sw01");
    EXPECT_EQ(std::string(seen.m_strSwitchAddr.GetString()), "10.10.1.2") << "the observed IP";
    EXPECT_EQ(loader_.m_records[4]->m_nPageValue4, 0) << "the later binding holds";
    for (std::size_t i = kSampleRows.size(); i < loader_.m_records.size(); ++i) {
        const CIpMac& record = *loader_.m_records[i];
        SCOPED_TRACE(record.m_strMac.GetString());
        EXPECT_TRUE(record.m_strSwitchName.IsEmpty());
        EXPECT_TRUE(record.m_strSwitchAddr.IsEmpty());
        EXPECT_EQ(record.m_nPort, -1) << "a missing field keeps the default";
        EXPECT_EQ(record.m_updateTime, vorn::TimeFace(1990, 1, 1, 1, 1, 1));
    }
    ExpectHandlesClosed();
}

TEST_F(IpMacLoaderTest, EachFailureEndsTheLoadWithoutRows) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        Outcome outcome;
        bool bindings;
    };
    const Case cases[] = {
        {"no database", [this] { FailOpens(205); }, Outcome::kNoDatabase, false},
        {"no settings", [this] { ASSERT_TRUE(store_.DropKey("NNM", "IpMacEvent")); },
         Outcome::kNoSettings, false},
        {"no binding table", [this] { ASSERT_TRUE(store_.Drop("RightIpMac")); },
         Outcome::kNoBindingTable, false},
        {"no observation table", [this] { ASSERT_TRUE(store_.Drop("IpMac")); },
         Outcome::kNoObservations, true},
        {"an empty observation table", [this] { ASSERT_TRUE(store_.Empty()); }, Outcome::kDone,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.reset();
        std::filesystem::remove_all(dir_ / "data");
        Start(true);
        c.arrange();
        loader_.m_records.push_back(std::make_unique<CIpMac>());  // a load starts afresh
        EXPECT_EQ(loader_.Run(), c.outcome);
        EXPECT_TRUE(loader_.m_records.empty());
        EXPECT_EQ(loader_.m_bindings.empty(), !c.bindings);
        if (c.outcome == Outcome::kNoObservations) {
            EXPECT_NE(loader_.m_nFailCode, 0);
        }
        server_->ClearFaults();
        ExpectHandlesClosed();
    }
}

TEST_F(IpMacLoaderTest, AStopEndsTheReadingAtTheNextRecord) {
    int asked = 0;
    loader_.m_stop = [&asked] { return ++asked > 3; };
    EXPECT_EQ(loader_.Run(), Outcome::kStopped);
    EXPECT_LT(loader_.m_records.size(), kSampleRows.size());
    ExpectHandlesClosed();
}

// ---- The page -----------------------------------------------------------------------------------

using IpMacTextHost = TextPackHost<TestDataHost>;

class IpMacBindingViewTest : public SkinDialogFixture<DataServerFixture> {
protected:
    IpMacBindingViewTest() : SkinDialogFixture(1200, 320, "artefacts/console/administration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
    }
    void TearDown() override {
        page_.reset();
        SkinDialogFixture::TearDown();
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        text_.texts.UseTextModule(textModule_);
        text_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    std::unique_ptr<CIpMacBindingView> MakePage() {
        auto page = std::make_unique<CIpMacBindingView>();
        page->m_strServer = server;
        page->m_notice = [this](const std::string& text) { notices_.push_back(text); };
        EXPECT_TRUE(page->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1200, 320),
                                   nullptr, 0));
        page->SendMessage(WM_SIZE, 0, MAKELPARAM(1200, 320));
        return page;
    }
    CIpMacBindingView& Page() {
        page_ = MakePage();
        return *page_;
    }
    static void Load(CIpMacBindingView& page) {
        page.SendMessage(CIpMacBindingView::kLoadMessage, 0, 0);
    }
    std::vector<std::string> RowCells(CIpMacBindingView& page, int row) {
        std::vector<std::string> cells;
        for (int column = 0; column < CIpMacBindingView::kColumnCount; ++column)
            cells.push_back(page.List().GetItemText(row, column).GetString());
        return cells;
    }
    std::string Text(int id) { return text_.LoadText(id); }
    // A lookup that holds the worker inside the first switch until the load is asked to stop.
    void HoldInsideTheSwitch(CIpMacBindingView& page) {
        inside_ = false;
        page.m_prepare = [this](CIpMacLoader& loader) {
            auto stop = loader.m_stop;
            loader.m_lookup = [this, stop](void*&, const std::string&, std::string&, std::string&) {
                inside_ = true;
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (!stop() && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return false;
            };
        };
        // The operator closes the box once the worker is inside.
        page.m_wait = [this](CWaitDialog&) -> INT_PTR {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!inside_ && std::chrono::steady_clock::now() < deadline) {
                MSG message;
                while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
                    ::DispatchMessage(&message);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_TRUE(inside_.load());
            return IDCANCEL;
        };
    }

    IpMacTextHost text_;
    std::unique_ptr<CIpMacBindingView> page_;
    std::vector<std::string> notices_;
    std::atomic<bool> inside_{false};
    IpMacStore store_{server};
};

TEST_F(IpMacBindingViewTest, TheSampleRowsInBothLanguages) {
    CIpMacBindingView& page = Page();
    Load(page);
    EXPECT_EQ(page.LastOutcome(), Outcome::kDone);
    ASSERT_EQ(page.List().GetItemCount(), static_cast<int>(kSampleRows.size()));
    ASSERT_EQ(page.Records().size(), kSampleRows.size());
    EXPECT_EQ(page.Bindings().size(), 4u);
    EXPECT_EQ(page.List().GetColumnCount(), CIpMacBindingView::kColumnCount);
    const std::string yes = Text(33225), no = Text(34126);
    for (int row = 0; row < page.List().GetItemCount(); ++row) {
        const auto* record = reinterpret_cast<const CIpMac*>(page.List().GetItemData(row));
        ASSERT_EQ(record, page.Records()[row].get()) << "row data is the row's record";
        const ExpectedRow* expected = FindSampleRow(record->m_strMac.GetString());
        ASSERT_NE(expected, nullptr);
        ExpectRecord(*record, *expected);
        EXPECT_EQ(RowCells(page, row),
                  (std::vector<std::string>{
                      std::to_string(row + 1), expected->mac, expected->ip, expected->pc,
                      expected->switchName, expected->switchAddr, expected->bound ? yes : no,
                      CIpMacBindingView::AlarmText(expected->code), record->m_strRemark.GetString(),
                      expected->outdated ? yes : no}));
    }
    EXPECT_EQ(CIpMacBindingView::AlarmText(803), Text(34751));
    EXPECT_EQ(CIpMacBindingView::AlarmText(804), Text(34752));
    EXPECT_EQ(CIpMacBindingView::AlarmText(805), Text(34758));
    EXPECT_EQ(CIpMacBindingView::AlarmText(0), "");
    EXPECT_TRUE(notices_.empty());
    Shot("ip_mac_page_en");
    UseLanguage(2052);
    CIpMacBindingView& zh = Page();
    Load(zh);
    EXPECT_EQ(zh.List().GetItemCount(), static_cast<int>(kSampleRows.size()));
    Shot("ip_mac_page_zh");
}

TEST_F(IpMacBindingViewTest, LoadingAgainReplacesTheRows) {
    CIpMacBindingView& page = Page();
    Load(page);
    ASSERT_TRUE(store_.AppendObservation("aa:00:00:00:00:01", "10.10.3.1", "1.SD.99", ""));
    Load(page);
    ASSERT_EQ(page.List().GetItemCount(), static_cast<int>(kSampleRows.size()) + 1);
    for (int row = 0; row < page.List().GetItemCount(); ++row)
        EXPECT_EQ(RowCells(page, row)[0], std::to_string(row + 1));
    EXPECT_EQ(RowCells(page, page.List().GetItemCount() - 1)[1], "aa:00:00:00:00:01");
}

TEST_F(IpMacBindingViewTest, EmptyOrMissingTables) {
    CIpMacBindingView& page = Page();
    Load(page);
    ASSERT_TRUE(store_.Empty());
    Load(page);
    EXPECT_EQ(page.LastOutcome(), Outcome::kDone) << "the box closed by itself";
    EXPECT_EQ(page.List().GetItemCount(), 0);
    EXPECT_TRUE(notices_.empty());
    ASSERT_TRUE(store_.AppendObservation("aa:00:00:00:00:01", "10.10.3.1", "", ""));
    Load(page);
    EXPECT_EQ(page.List().GetItemCount(), 1);
    // Without the observations only the debug output hears of it; the rows of before are gone.
    ASSERT_TRUE(store_.Drop("IpMac"));
    std::string debug;
    tarvex::set_debug_output_sink([&debug](std::string_view text) { debug += text; });
    Load(page);
    tarvex::set_debug_output_sink({});
    EXPECT_EQ(page.LastOutcome(), Outcome::kNoObservations);
    EXPECT_EQ(page.List().GetItemCount(), 0);
    EXPECT_TRUE(notices_.empty());
    EXPECT_EQ(debug.rfind(Text(32838), 0), 0u) << debug;
    // Without the binding table the operator is told.
    ASSERT_TRUE(store_.Drop("RightIpMac"));
    Load(page);
    EXPECT_EQ(page.LastOutcome(), Outcome::kNoBindingTable);
    EXPECT_EQ(page.List().GetItemCount(), 0);
    EXPECT_EQ(notices_, std::vector<std::string>{Text(32839)});
}

TEST_F(IpMacBindingViewTest, AnEndReportedBeforeTheBoxIsUpStillClosesIt) {
    CIpMacBindingView& page = Page();
    INT_PTR answer = 0;
    page.m_wait = [&](CWaitDialog& box) -> INT_PTR {
        // The worker's end is answered before the box is made.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (page.LoadRunning() && std::chrono::steady_clock::now() < deadline) {
            MSG message;
            while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&message);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(page.LoadRunning());
        // A box that stayed up would hang the test: a watchdog cancels it after a while.
        std::mutex lock;
        std::condition_variable wake;
        bool over = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> guard(lock);
            if (!wake.wait_for(guard, std::chrono::seconds(10), [&] { return over; }) &&
                ::IsWindow(box.m_hWnd))
                ::PostMessage(box.m_hWnd, WM_COMMAND, CWaitDialog::kCancelButton, 0);
        });
        answer = box.DoModal();
        {
            std::lock_guard<std::mutex> guard(lock);
            over = true;
        }
        wake.notify_all();
        watchdog.join();
        return answer;
    };
    Load(page);
    EXPECT_EQ(answer, IDOK) << "the box ended by itself";
    EXPECT_EQ(page.LastOutcome(), Outcome::kDone);
    EXPECT_EQ(page.List().GetItemCount(), static_cast<int>(kSampleRows.size()));
}

TEST_F(IpMacBindingViewTest, ABoxClosedMidLoadAndTheNextLoadJoiningIt) {
    CIpMacBindingView& page = Page();
    HoldInsideTheSwitch(page);
    Load(page);
    EXPECT_EQ(page.LastOutcome(), Outcome::kStopped);
    EXPECT_EQ(page.List().GetItemCount(), 0) << "what the abandoned load had is dropped";
    // The next load joins the abandoned worker: its rows never arrive beside the new ones.
    page.m_prepare = nullptr;
    page.m_wait = [](CWaitDialog& box) { return box.DoModal(); };
    Load(page);
    EXPECT_EQ(page.LastOutcome(), Outcome::kDone);
    EXPECT_EQ(page.List().GetItemCount(), static_cast<int>(kSampleRows.size()));
    EXPECT_FALSE(page.LoadRunning());
}

TEST_F(IpMacBindingViewTest, PagesDestroyedMidLoad) {
    // Fixed rounds, each page going while its worker is inside a lookup or still reading; a
    // worker left behind or a message reaching a page that is gone fails under the sanitizers.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<CIpMacBindingView> page = MakePage();
        if (round % 2 == 0) {
            HoldInsideTheSwitch(*page);
        } else {
            page->m_wait = [](CWaitDialog&) -> INT_PTR { return IDCANCEL; };
        }
        Load(*page);
        EXPECT_EQ(page->LastOutcome(), Outcome::kStopped);
        const auto started = std::chrono::steady_clock::now();
        page.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        display_->PumpUntilIdle();
    }
}

}  // namespace ip_mac_binding_test
