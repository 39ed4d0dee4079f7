// The syslog device dialog on the headless screen, run by request with scripted ticks: the rule
// rows with their names, the device's monitors ticked, new monitors and removals on OK, nothing
// when no rule set could be read, sorting by the facility's number, and its picture in English
// and Chinese (<build>/artefacts/console/configuration/).
#include "console/configuration/config_syslog_dlg.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/common/request_dialogs.h"
#include "console/configuration/register.h"
#include "console/configuration/rule_store_slots.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/temp_folder.h"

namespace config_syslog_dlg_test {

// Gives the dialog its texts, the tree file of the test and a web port where reading the rules
// fails at once.
class SyslogHost : public CDataHost {
public:
    CResourceIni texts;
    void* treeFile = reinterpret_cast<void*>(-1);
    std::string LoadText(int id) override {
        // Negative ids are caught before the cast, which would turn -1 into a huge unsigned id.
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
    void*& GetLocalTreeFile() override { return treeFile; }
    // A loopback port nothing listens on: the rule read fails whatever else runs on this
    // machine (a console's stand-ins on the default ports).
    int GetWebPort() override { return closedPort; }
    // Found anew for every test, since each test has its own host.
    int closedPort = ClosedLoopbackPort();

    // Binds to port 0, which lets the system choose a free port, asks which one it was and closes
    // the socket without ever listening, so a connection to it is refused.
    static int ClosedLoopbackPort() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof at;
        int port = 9;  // discard: nothing answers there either
        // Each call depends on the one before it; if any fails, the fallback port stays.
        // getsockname overwrites the address, and the port in it is in network byte order.
        if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr*>(&at), &length) == 0)
            port = ntohs(at.sin_port);
        if (s >= 0) ::close(s);
        return port;
    }
};

using Step = std::function<void(CConfigSyslogDlg&)>;

SyslogRule Rule(int id, const char* name, int facility, int level, const char* key) {
    SyslogRule rule;
    rule.m_nId = id;
    rule.m_strName = name;
    rule.m_nFacility = facility;
    rule.m_nLevel = level;
    rule.m_strKey = key;
    return rule;
}

// Opens the dialog through its registered request, over a rule store filled with three rules and a
// tree file that starts empty. Tests that need the plug-in's pages call MakePluginData first.
class ConfigSyslogDlgTest : public SkinDialogFixture<::testing::Test> {
protected:
    ConfigSyslogDlgTest() : SkinDialogFixture(640, 480, "artefacts/console/configuration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        SetDataHost(&host_);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        ASSERT_EQ(ARB_OpenFile(folder_.File("template.arb").c_str(), host_.treeFile, 1), 1);
        // Registrations are shared by the whole process, so what an earlier test left is cleared
        // before this one registers.
        ClearRequestRegistrations();
        RegisterConfiguration();
        // The document's store, the one the rule pages fill.
        rules_ = ConsoleSyslogRules();
        ASSERT_NE(rules_, nullptr);
        // The ids 5, 7 and 12 are the keys of the map and become the last part of a monitor's id.
        // Their order differs from that of the facilities 4, 0 and 24, which the sorting test
        // relies on.
        for (const SyslogRule& rule :
             {Rule(5, "Login failures", 4, 3, "authentication failure"),
              Rule(7, "Disk errors", 0, 2, "I/O error"), Rule(12, "Everything", 24, 8, "")})
            rules_->m_rules[rule.m_nId] = std::make_unique<SyslogRule>(rule);
    }
    // rules_ is only borrowed, so it is dropped before the application object is deleted. The host
    // is unset last, which lets the steps before it still ask it.
    void TearDown() override {
        rules_ = nullptr;
        CHqBaseApp::DeleteInstance();
        ClearRequestRegistrations();
        ARB_CloseARBFHandle(host_.treeFile);
        SkinDialogFixture::TearDown();
        SetDataHost(nullptr);
    }
    // Sets the thread's locale and the text table together, so that the dialog and the texts it
    // loads agree. The text module comes first because the table is used right after it.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    // PluginData\SyslogPassive\Input with its two pages, as the template cache holds them.
    void MakePluginData() {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(ARB_OpenKey(host_.treeFile, key, "PluginData", "", 1), 1);
        ARB_CloseARBHandle(key);
        ASSERT_EQ(ARB_OpenKey(host_.treeFile, key, "PluginData", "", 8), 1);
        // Pairs of parent and new key, relative to PluginData. Parents stand before their
        // children, because each append reopens its parent and fails if that is not there yet.
        const std::vector<std::pair<std::string, std::string>> keys{
            {"", "SyslogPassive"},
            {"SyslogPassive", "Input"},
            {"SyslogPassive\\Input", "page1"},
            {"SyslogPassive\\Input", "page2"},
            {"SyslogPassive\\Input\\page1", "_syslogrule"},
            {"SyslogPassive\\Input\\page2", "_distancetime"},
        };
        for (auto [parent, name] : keys) {
            ASSERT_EQ(ARB_ReopenSubKey(key, parent, 8), 1) << parent;
            ASSERT_EQ(ARB_AppendSubKey(key, name), 1) << name;
        }
        ASSERT_EQ(ARB_ReopenSubKey(key, "SyslogPassive\\Input\\page2\\_distancetime", 8), 1);
        // The plug-in's default, chosen to differ from the 12 that a new monitor must carry.
        vorn::VariableData six("6");
        ASSERT_EQ(ARB_AppendProperty(key, "zqdefault", six), 1);
        ARB_CloseARBHandle(key);
    }
    // Goes through RunDialog instead of building the dialog itself, so each run also proves that
    // the request is registered.
    INT_PTR Run(ConfigSyslogRequest& request, std::vector<Step> steps) {
        return RunDialogScriptWith<CConfigSyslogDlg>(
            std::move(steps), [&](CWnd& owner) { return RunDialog(owner.m_hWnd, request); });
    }
    // Sets the ticks of the rows of these rules, clears the others.
    static Step Tick(std::vector<int> rules) {
        // The ids are captured by value, as the step runs long after Tick has returned. Rows are
        // matched by rule id, so the result does not depend on how the list is sorted, and an id
        // without a row is passed over.
        return [rules](CConfigSyslogDlg& d) {
            const std::vector<int> rows = d.RowRules();
            for (std::size_t row = 0; row < rows.size(); ++row) {
                const bool on = std::find(rules.begin(), rules.end(), rows[row]) != rules.end();
                d.m_list.SetCheck(static_cast<int>(row), 0, on ? 1 : 0);
            }
            d.PostMessage(WM_NULL, 0, 0);
        };
    }
    // Sends the message a click on the button would send and waits until it is handled, so the
    // next step sees its result.
    static Step Press(int id) {
        return [id](CConfigSyslogDlg& d) {
            d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
            d.PostMessage(WM_NULL, 0, 0);
        };
    }
    tarvex_test::TempFolder folder_{"tarvex-syslog-dialog"};
    SyslogHost host_;
    SyslogRuleStore* rules_ = nullptr;
};

TEST_F(ConfigSyslogDlgTest, OkMakesMonitorsForNewTicksAndListsTheOthersForRemoval) {
    MakePluginData();
    // The first two cases change the ticks. The last leaves them as opened: 5 stays ticked and is
    // neither made nor removed, but no rule 99 exists, so that monitor has no row to be ticked and
    // goes to the removals.
    const struct {
        const char* what;
        std::vector<std::string> monitors;
        std::vector<int> ticked;  // null step: leave the ticks as opened
        bool change;
        std::vector<std::string> made;
        std::vector<std::string> removals;
    } cases[] = {
        {"5 and 7 on a bare device",
         {},
         {5, 7},
         true,
         {"1.SD.4.SubMonitor.5", "1.SD.4.SubMonitor.7"},
         {}},
        {"5 unticked, 7 ticked",
         {"1.SD.4.SubMonitor.5"},
         {7},
         true,
         {"1.SD.4.SubMonitor.7"},
         {"1.SD.4.SubMonitor.5"}},
        {".99 unchanged",
         {"1.SD.4.SubMonitor.5", "1.SD.4.SubMonitor.99"},
         {},
         false,
         {},
         {"1.SD.4.SubMonitor.99"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigSyslogRequest request;
        request.deviceId = "1.SD.4";
        request.monitorIds = c.monitors;
        std::vector<int> tickedAtOpen;
        std::vector<Step> steps{[&](CConfigSyslogDlg& d) {
            tickedAtOpen = d.TickedRules();
            d.PostMessage(WM_NULL, 0, 0);
        }};
        if (c.change) steps.push_back(Tick(c.ticked));
        steps.push_back(Press(IDOK));
        EXPECT_EQ(Run(request, steps), IDOK);
        std::vector<int> expectedAtOpen;
        // Of the monitors used here only the one for rule 5 has a row at opening. The dot is part
        // of the comparison, so an id ending in .15 would not count, and the size check keeps the
        // subtraction from wrapping.
        for (const std::string& id : c.monitors)
            if (id.size() > 2 && id.substr(id.size() - 2) == ".5") expectedAtOpen.push_back(5);
        EXPECT_EQ(tickedAtOpen, expectedAtOpen);
        std::vector<std::string> made;
        for (const auto& monitor : request.newMonitors)
            made.push_back(std::string(monitor->m_strId.view()));
        // The order is checked too: new monitors come in row order, 5 before 7.
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(request.removals, c.removals);
        for (const auto& monitor : request.newMonitors) {
            CString section;
            PropertyValue value;
            // GetProp also fills in the section, which is the page the property was found under in
            // the plug-in's data.
            ASSERT_TRUE(monitor->GetProp("_distancetime", section, value));
            EXPECT_EQ(value.m_strValue, "12") << "the monitor's own value over the default";
            EXPECT_STREQ(section, "page2");
            ASSERT_TRUE(monitor->GetProp("_syslogrule", section, value));
            const std::string id(monitor->m_strId.view());
            // The rule's number is stored as text and equals the id's last part:
            // "1.SD.4.SubMonitor.7" carries "7".
            EXPECT_EQ(value.m_strValue, id.substr(id.rfind('.') + 1));
        }
    }
}

TEST_F(ConfigSyslogDlgTest, UnreadableRuleSetsRemoveNothing) {
    MakePluginData();
    // With no rules there are no rows and so no ticks. Taken at face value, that would put both
    // monitors on the removal list, which is why OK has to be refused here.
    ClearSyslogConfigs(*rules_);  // the read at opening finds no server either
    ConfigSyslogRequest request;
    request.deviceId = "1.SD.4";
    request.monitorIds = {"1.SD.4.SubMonitor.5", "1.SD.4.SubMonitor.7"};
    // Starts at -1, so the 0 checked below proves that the step ran and found an empty list.
    int rows = -1;
    EXPECT_EQ(Run(request, {[&](CConfigSyslogDlg& d) {
                                rows = d.m_list.GetItemCount();
                                d.PostMessage(WM_NULL, 0, 0);
                            },
                            Press(IDOK), Press(IDCANCEL)}),
              IDCANCEL)
        << "OK refused, the dialog stayed open";
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(request.removals.empty());
    EXPECT_TRUE(request.newMonitors.empty());
}

// Ticking rule 5 calls for a new monitor, but the tree file has no pages to build it from. OK then
// leaves the dialog open and the request empty, and the second press closes it.
TEST_F(ConfigSyslogDlgTest, WithoutPluginDataOkIsRefused) {
    ConfigSyslogRequest request;
    request.deviceId = "1.SD.4";
    EXPECT_EQ(Run(request, {Tick({5}), Press(IDOK), Press(IDCANCEL)}), IDCANCEL);
    EXPECT_TRUE(request.newMonitors.empty());
}

TEST_F(ConfigSyslogDlgTest, RowsShowNamesSortByFacilityNumberAndPicture) {
    const struct {
        LCID locale;
        const char* shot;
    } cases[] = {{1033, "syslog-rules-en"}, {2052, "syslog-rules-zh"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        // Set before the dialog is made, since its texts are loaded while it opens.
        UseLanguage(c.locale);
        ConfigSyslogRequest request;
        request.deviceId = "1.SD.4";
        request.monitorIds = {"1.SD.4.SubMonitor.7"};
        std::vector<int> byId, byFacility;
        std::string level12, facility5;
        Run(request, {[&](CConfigSyslogDlg& d) {
                // Taken before sorting: the list opens in order of rule id, so row 0 is rule 5 and
                // row 2 is rule 12 when their cells are read.
                byId = d.RowRules();
                facility5 = d.m_list.GetItemText(0, 1).GetString();
                level12 = d.m_list.GetItemText(2, 2).GetString();
                Shot(c.shot);
                d.m_list.SortByColumn(1, FALSE);
                byFacility = d.RowRules();
                d.EndDialog(IDCANCEL);
            }});
        EXPECT_EQ(byId, (std::vector<int>{5, 7, 12}));
        // Facility 4 and level 8 show the same names in both languages, so one expectation serves
        // both runs.
        EXPECT_EQ(facility5, "Auth");
        EXPECT_EQ(level12, "ALL");
        // Kernel (0), Auth (4), ALL (24): by number, not by name.
        EXPECT_EQ(byFacility, (std::vector<int>{7, 5, 12}));
    }
}

}  // namespace config_syslog_dlg_test
