// The monitor statistics page (36) on the headless desktop over a small tree with a nested
// group: the interval cell's units, the type worker (distinct plug-ins, bounded label lookups,
// stopped and joined with the page while it still waits for the loader), the 904 notice before
// the types are in, the search by type and scope at any depth, the exports' refusal, and pictures.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/common/requests/monitor_stat_request.h"
#include "console/core/text_format.h"
#include "console/frame/center_page_table.h"
#include "console/pages/register.h"
#include "console/pages/view/hq_monitor_statis_view.h"
#include "node_pages_fixture.h"

namespace monitor_statis_test {
namespace {

using Clock = std::chrono::steady_clock;

class MonitorStatisViewTest : public node_pages_test::NodePagesTest {
protected:
    void SetUp() override {
        NodePagesTest::SetUp();
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        objects_->Fill({{"1.SG.1", 3, "Branch office", 1},
                        {"1.SG.1.SD.1", 2, "core-router", 1},
                        {"1.SG.1.SD.1.SubMonitor.1", 1, "ping router", 1},
                        {"1.SG.1.SD.1.SubMonitor.2", 1, "cpu router", 1},
                        {"1.SG.1.SG.2", 3, "Floor 2", 1},
                        {"1.SG.1.SG.2.SD.3", 2, "mail-server", 1},
                        {"1.SG.1.SG.2.SD.3.SubMonitor.1", 1, "ping mail", 1},
                        {"1.SG.4", 3, "Head office", 1},
                        {"1.SG.4.SD.5", 2, "web-app", 1},
                        {"1.SG.4.SD.5.SubMonitor.1", 1, "ping web", 1}});
        Monitor("1.SG.1.SD.1.SubMonitor.1", "Ping", "3", "hour");
        Monitor("1.SG.1.SD.1.SubMonitor.2", "Cpu", "10", "minute");
        Monitor("1.SG.1.SG.2.SD.3.SubMonitor.1", "Ping", "3", "second");
        Monitor("1.SG.4.SD.5.SubMonitor.1", "Ping", "", "");
    }
    void Monitor(const char* id, const char* plugin, const char* interval, const char* unit) {
        CCommObj* object = Object(id);
        ASSERT_NE(object, nullptr) << id;
        object->SetProp("", "zqpluginname", false, PropertyValue(plugin));
        if (*interval != 0) object->SetProp("", "_distancetime", false, PropertyValue(interval));
        if (*unit != 0) object->SetProp("", "_distancetime_unit", false, PropertyValue(unit));
    }

    std::unique_ptr<CHqMonitorStatisView> MakeStatisPage() {
        auto page = MakePage<CHqMonitorStatisView>();
        MonitorStatisHooks& hooks = page->Hooks();
        hooks.choose = [this](MonitorStatRequest& request) {
            modes.push_back(request.mode);
            offered = request.monitorTypes;
            request.deviceIds = scope;
            request.pluginName = plugin;
            return static_cast<INT_PTR>(IDOK);
        };
        hooks.notice = [this](const std::string& text) {
            notices.push_back(text);
            return 1u;
        };
        hooks.load = [this](CCommObj&, const std::string& id) { loads.push_back(id); };
        hooks.pluginsReadable = [this] { return readable; };
        hooks.objectTexts = [](CCommObj& object) {
            std::string name;
            object.GetPluginName(name);
            return std::vector<std::string>{name + " label", "warn " + name, "error " + name};
        };
        hooks.types.waitLoaded = [](std::stop_token) { return true; };
        hooks.types.retryDelay = std::chrono::milliseconds(1);
        hooks.types.retries = 3;
        hooks.types.label = [this](const std::string& name) -> std::optional<std::string> {
            std::lock_guard<std::mutex> guard(lookupsLock);
            ++lookups[name];
            // Two plug-ins of the same label; a third whose record never comes.
            if (name == "Cpu" || name == "Ping") return std::string("Probe");
            return std::nullopt;
        };
        return page;
    }
    // Sends the reports tree's 2123 and waits until the worker's own 2123 marked it done.
    bool StartAndCollect(CHqMonitorStatisView& page) {
        page.SendMessage(CHqMonitorStatisView::kStartMessage, 0, 0);
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!page.CollectDone() && Clock::now() < deadline) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return page.CollectDone();
    }
    static std::vector<std::string> Column(CDSListCtrl& list, int column) {
        std::vector<std::string> out;
        for (int row = 0; row < list.GetItemCount(); ++row)
            out.push_back(list.GetItemText(row, column).GetString());
        return out;
    }

    std::vector<int> modes;
    std::vector<std::pair<std::string, std::string>> offered;
    std::vector<std::string> scope{"1.SG.1"};
    std::string plugin = "Ping";
    std::vector<std::string> loads;
    bool readable = true;
    std::vector<std::string> notices;
    std::mutex lookupsLock;
    std::map<std::string, int> lookups;
};

TEST_F(MonitorStatisViewTest, IntervalCellsByUnit) {
    struct Case {
        const char* value;
        const char* unit;
        std::string out;
    };
    // Latin units stand apart from the number, Chinese ones follow it directly.
    UseLanguage(2052);
    EXPECT_EQ(StatisIntervalText("3", "hour"), "3小时");
    EXPECT_EQ(StatisIntervalText("10", "minute"), "10分钟");
    UseLanguage(1033);
    for (const Case& c :
         std::vector<Case>{{"3", "hour", "3 hours"},
                           {"10", "minute", "10 minutes"},
                           {"3", "second", FormatText(Text(34850), {std::int64_t{15}})},
                           {"3", "day", FormatText(Text(34850), {std::int64_t{15}})},
                           {"x", "second", FormatText(Text(34850), {std::int64_t{0}})},
                           {"", "hour", ""},
                           {"3", "", ""}})
        EXPECT_EQ(StatisIntervalText(c.value, c.unit), c.out) << c.value << " " << c.unit;
}

TEST_F(MonitorStatisViewTest, TypesAreCollectedOnceWithBoundedLookups) {
    Monitor("1.SG.4.SD.5.SubMonitor.1", "Gone", "", "");
    auto page = MakeStatisPage();
    EXPECT_EQ(page->CollectState(), CMonitorTypeCollector::kNotStarted);
    // Before the first 2123 the types are not in: 904 says so.
    page->SendMessage(WM_COMMAND, CHqMonitorStatisView::kTypesCommand, 0);
    EXPECT_EQ(notices, (std::vector<std::string>{Text(33044)}));
    ASSERT_TRUE(StartAndCollect(*page));
    // Distinct plug-ins in the tree's order; the same label twice stays two types; a plug-in
    // whose record never comes is asked a bounded number of times and shows its name.
    const std::vector<MonitorInfo> types = page->MonitorTypes();
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0].pluginName, "Ping");
    EXPECT_EQ(types[0].label, "Probe");
    EXPECT_EQ(types[1].pluginName, "Cpu");
    EXPECT_EQ(types[1].label, "Probe");
    EXPECT_EQ(types[2].pluginName, "Gone");
    EXPECT_EQ(types[2].label, "Gone");
    {
        std::lock_guard<std::mutex> guard(lookupsLock);
        EXPECT_EQ(lookups, (std::map<std::string, int>{{"Cpu", 1}, {"Gone", 3}, {"Ping", 1}}));
    }
    // Further 2123s start nothing; 904 is quiet once done.
    page->SendMessage(CHqMonitorStatisView::kStartMessage, 0, 0);
    Pump();
    page->SendMessage(WM_COMMAND, CHqMonitorStatisView::kTypesCommand, 0);
    EXPECT_EQ(notices.size(), 1u);
    {
        std::lock_guard<std::mutex> guard(lookupsLock);
        EXPECT_EQ(lookups["Ping"], 1);
    }
    // The chooser is offered what was collected.
    page->SendMessage(WM_COMMAND, CHqMonitorStatisView::kSearchCommand, 0);
    EXPECT_EQ(modes, (std::vector<int>{CHqMonitorStatisView::kChooserMode}));
    EXPECT_EQ(offered, (std::vector<std::pair<std::string, std::string>>{
                           {"Ping", "Probe"}, {"Cpu", "Probe"}, {"Gone", "Gone"}}));
}

TEST_F(MonitorStatisViewTest, APageGoesWhileItsWorkerWaitsForTheLoader) {
    auto page = MakeStatisPage();
    std::atomic<bool> waiting{false}, stopped{false};
    page->Hooks().types.waitLoaded = [&](std::stop_token stop) {
        waiting = true;
        // The document's loader never finishes here: only a stop ends the wait.
        while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        stopped = true;
        return false;
    };
    page->SendMessage(CHqMonitorStatisView::kStartMessage, 0, 0);
    EXPECT_EQ(page->CollectState(), CMonitorTypeCollector::kCollecting);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!waiting && Clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(waiting.load());
    // Destroying the page stops and joins the worker before the window goes.
    page->DestroyWindow();
    EXPECT_TRUE(stopped.load());
    EXPECT_TRUE(page->MonitorTypes().empty());
    EXPECT_FALSE(page->CollectDone());
    page.reset();
    Pump();
}

TEST_F(MonitorStatisViewTest, ASearchListsTheTypeUnderTheScopeAtAnyDepth) {
    auto page = MakeStatisPage();
    CDSListCtrl& list = page->List();
    ASSERT_EQ(list.GetColumnCount(), 6);
    LVCOLUMNA column{};
    char title[128] = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = title;
    column.cchTextMax = sizeof title;
    ASSERT_TRUE(list.GetColumn(5, column));
    EXPECT_EQ(std::string(title), Text(33369));
    EXPECT_EQ(column.cx, 150);
    struct Case {
        std::vector<std::string> scope;
        std::string plugin;
        std::vector<std::string> monitors;
    };
    const std::vector<Case> cases{
        // A group lists its type's monitors at every depth below it, in the tree's order (the
        // sample tree keeps children by name: "Floor 2" before "core-router").
        {{"1.SG.1"}, "Ping", {"ping mail", "ping router"}},
        {{"1.SG.1"}, "Cpu", {"cpu router"}},
        // No type chosen: every type.
        {{"1.SG.1"}, "", {"ping mail", "cpu router", "ping router"}},
        {{"1.SG.1.SG.2", "1.SG.4"}, "Ping", {"ping mail", "ping web"}},
        {{"1.SG.1.SD.1"}, "Ping", {"ping router"}},
        // Exact names only; an id that is only a prefix of another is no parent.
        {{"1.SG.1"}, "ping", {}},
        {{"1.SG.1.S"}, "Ping", {}},
    };
    for (const Case& c : cases) {
        scope = c.scope;
        plugin = c.plugin;
        page->SendMessage(WM_COMMAND, CHqMonitorStatisView::kSearchCommand, 0);
        EXPECT_EQ(Column(list, 1), c.monitors) << c.plugin << " " << c.scope.front();
        EXPECT_EQ(page->Scope(), std::list<std::string>(c.scope.begin(), c.scope.end()));
    }
    // The cells of one search.
    scope = {"1"};
    plugin = "Ping";
    loads.clear();
    page->SendMessage(WM_COMMAND, CHqMonitorStatisView::kSearchCommand, 0);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"mail-server", "core-router", "web-app"}));
    EXPECT_EQ(Column(list, 2),
              (std::vector<std::string>{"Ping label", "Ping label", "Ping label"}));
    EXPECT_EQ(Column(list, 3), (std::vector<std::string>{
                                   FormatText(Text(34850), {std::int64_t{15}}), "3 hours", ""}));
    EXPECT_EQ(Column(list, 4)[0], "warn Ping");
    EXPECT_EQ(Column(list, 5)[0], "error Ping");
    EXPECT_EQ(reinterpret_cast<CCommObj*>(list.GetItemData(0)),
              Object("1.SG.1.SG.2.SD.3.SubMonitor.1"));
    // Only the monitor without an interval is asked from the server.
    EXPECT_EQ(loads, (std::vector<std::string>{"1.SG.4.SD.5.SubMonitor.1"}));
    // Plug-in records that cannot be read list nothing; the Excel export then refuses.
    readable = false;
    page->SendMessage(WM_COMMAND, CHqMonitorStatisView::kSearchCommand, 0);
    EXPECT_EQ(list.GetItemCount(), 0);
    page->SendMessage(WM_COMMAND, CHqMonitorStatisView::kExcelExportCommand, 0);
    EXPECT_EQ(notices, (std::vector<std::string>{Text(34557)}));
    std::vector<std::string> exported;
    page->Hooks().text = [&](const std::string& title, CDSListCtrl& l) {
        exported.push_back(title + " " + std::to_string(l.GetItemCount()));
    };
    page->SendMessage(WM_COMMAND, CHqMonitorStatisView::kTextExportCommand, 0);
    EXPECT_EQ(exported, (std::vector<std::string>{Text(33814) + " 0"}));
}

TEST_F(MonitorStatisViewTest, ThePageIsCentrePage36AndItsTextsAreInBothLanguages) {
    ClearCenterPageRegistry();
    RegisterPages();
    CenterPageConstructor make = GetCenterPageConstructor(36);
    ASSERT_NE(make, nullptr);
    EXPECT_NE(dynamic_cast<CHqMonitorStatisView*>(make().get()), nullptr);
    EXPECT_TRUE(CenterPagesRegisteredTwice().empty());
    ClearCenterPageRegistry();
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        for (int id : {33841, 34353, 33692, 33834, 33616, 33369, 33814, 33044, 33563, 33327, 34850})
            EXPECT_FALSE(Text(id).empty()) << id << " in " << locale;
    }
}

TEST_F(MonitorStatisViewTest, TheListMenuStaysOpenAfterARightClick) {
    auto page = MakeStatisPage();
    NMITEMACTIVATE record{};
    record.hdr.hwndFrom = page->List().m_hWnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(page->List().GetDlgCtrlID());
    record.hdr.code = NM_RCLICK;
    record.iItem = -1;
    page->SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
    Pump();
    const HWND menu = ::FindWindow("CustomMenu", nullptr);
    EXPECT_TRUE(menu != nullptr && ::IsWindowVisible(menu));
    display->PressKey(VK_ESCAPE);
    Pump();
    EXPECT_EQ(::FindWindow("CustomMenu", nullptr), nullptr);
}

TEST_F(MonitorStatisViewTest, PicturesAfterASearch) {
    scope = {"1"};
    plugin.clear();
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        auto page = MakeStatisPage();
        page->Hooks().objectTexts = [this](CCommObj& object) {
            std::string name;
            object.GetPluginName(name);
            return std::vector<std::string>{name, "> 80", "> 95"};
        };
        ASSERT_TRUE(StartAndCollect(*page));
        page->SetTitleText(Text(34111).c_str());
        page->SendMessage(WM_COMMAND, CHqMonitorStatisView::kSearchCommand, 0);
        EXPECT_EQ(page->List().GetItemCount(), 4);
        page->Invalidate();
        PageShot(std::string("monitor_statis_") + (locale == 1033 ? "en" : "zh"));
        page->DestroyWindow();
    }
}

}  // namespace
}  // namespace monitor_statis_test
