// The maintenance (37) and attendant (38) pages on the headless desktop over the sample tree,
// with scripted template fields, device values and server time: the columns added once, the
// search scope, the maintenance states at the end of a day, the date option, dates written
// without leading zeros, a cancel in the middle of the walk (joined, no deadlock), the numeric
// order of the first column, the exports' refusals, and pictures after a search.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/common/requests/monitor_stat_request.h"
#include "console/controls/wait_dialog.h"
#include "console/pages/view/hq_accendant_view.h"
#include "console/pages/view/hq_maintain_view.h"
#include "foundation/values/time_face.h"
#include "node_pages_fixture.h"

namespace device_info_test {
namespace {

using Clock = std::chrono::steady_clock;

TEST(NormalizeDateTextTest, DatesLoseTheirLeadingZeros) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Text that is empty stays empty, but anything else is read as three numbers, and a part that
    // is missing or no number becomes 0: "2012-07" has no day and ends in -0.
    for (const Case& c : std::vector<Case>{{"2012-03-05", "2012-3-5"},
                                           {"2013-2-28", "2013-2-28"},
                                           {"", ""},
                                           {"soon", "0-0-0"},
                                           {"2012-07", "2012-7-0"}})
        EXPECT_EQ(NormalizeDateText(c.in), c.out) << c.in;
}

// Replaces what the pages ask of the outside world with hooks that read the fields below. A test
// builds a page, sets doneMessage to that page's message, sets scope, date or server time, and
// sends the search command, which returns once the wait hook has ended and the result is in the
// list.
class DeviceInfoPagesTest : public node_pages_test::NodePagesTest {
protected:
    void SetUp() override {
        NodePagesTest::SetUp();
        FillTree();
        // Keyed by device id, then by group and field. Device 1 has both dates, device 2 only an
        // end, device 3 an end that is empty, and the rest have no entry.
        values = {{"1.SG.1.SD.1",
                   {{"MaintenanceInfo\\begin_date", "2012-03-05"},
                    {"MaintenanceInfo\\end_date", "2013-2-28"},
                    {"ContactInfo\\person", "Wang"},
                    {"ContactInfo\\phone", "010-1234"}}},
                  {"1.SG.1.SD.2", {{"MaintenanceInfo\\end_date", "2013-03-01"}}},
                  {"1.SG.1.SD.3", {{"MaintenanceInfo\\end_date", ""}}}};
    }

    template <class Page>
    std::unique_ptr<Page> MakeInfoPage() {
        auto page = MakePage<Page>();
        DeviceInfoPageHooks& hooks = page->Hooks();
        // No pause in the walk, so the tests do not wait for it.
        hooks.delay = std::chrono::milliseconds(0);
        // Takes the place of the choice dialog: it notes the mode the page asked with, fills in
        // the fixture's scope and date, and answers OK.
        hooks.choose = [this](MonitorStatRequest& request) {
            modes.push_back(request.mode);
            request.deviceIds = scope;
            request.useStartTime = dateOption;
            request.startTime = chosenDate;
            return static_cast<INT_PTR>(IDOK);
        };
        hooks.notice = [this](const std::string& text) {
            notices.push_back(text);
            return 1u;
        };
        // These fields become the page's extra columns, headed by the second text of each pair.
        // Another group yields none.
        hooks.templateFields = [](const std::string& group) {
            std::vector<std::pair<std::string, std::string>> out;
            if (group == "MaintenanceInfo") out = {{"begin_date", "Begins"}, {"end_date", "Ends"}};
            if (group == "ContactInfo") out = {{"person", "Person"}, {"phone", "Phone"}};
            return out;
        };
        // Returns the raw type path instead of a label, which is why the type column is later
        // compared with a path.
        hooks.typeLabel = [](CCommObj& object) {
            return NodeObjectProperty(object, "zqdevicetype");
        };
        // A device or path without an entry reads as empty text. The lock is the one the load hook
        // uses.
        hooks.value = [this](CCommObj& object, const std::string& path) {
            std::lock_guard<std::mutex> guard(valuesLock);
            const auto device = values.find(std::string(object.m_strId.GetString()));
            if (device == values.end()) return std::string();
            const auto value = device->second.find(path);
            return value == device->second.end() ? std::string() : value->second;
        };
        // Notes the device and wakes whoever waits for the first load. With holdLoads set the
        // caller then stays here, but waiting on the condition gives the lock back, so the other
        // threads can still get in to look at loads or clear the flag.
        hooks.load = [this](CCommObj&, const std::string& id) {
            std::unique_lock<std::mutex> guard(valuesLock);
            loads.push_back(id);
            loaded.notify_all();
            if (holdLoads) loaded.wait(guard, [this] { return !holdLoads; });
        };
        hooks.serverTime = [this] { return now; };
        // Stands in for the modal wait box and has to end as the box would: IDOK when the done
        // message came, IDCANCEL when the operator gave up.
        hooks.wait = [this](CWaitDialog&) -> INT_PTR {
            if (cancel) {
                // The operator cancels while the worker is inside its first device.
                std::unique_lock<std::mutex> guard(valuesLock);
                loaded.wait_for(guard, std::chrono::seconds(10), [this] { return !loads.empty(); });
                return IDCANCEL;
            }
            // The worker's done message closes the box; here it ends the wait.
            const auto deadline = Clock::now() + std::chrono::seconds(20);
            // The limit turns a worker that never reports into a failed test instead of a hang.
            while (Clock::now() < deadline) {
                MSG message;
                while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
                    ::DispatchMessage(&message);
                    // Checked after the dispatch, so the page has already handled its own message
                    // when the wait ends.
                    if (message.message == doneMessage) return IDOK;
                }
                std::this_thread::yield();
            }
            return IDCANCEL;
        };
        // The first showing, as the page would get it on screen; the columns are there from here
        // on.
        page->SendMessage(CDeviceInfoListPage::kShownMessage, 0, 0);
        return page;
    }
    static std::vector<std::string> Column(CDSListCtrl& list, int column) {
        std::vector<std::string> out;
        for (int row = 0; row < list.GetItemCount(); ++row)
            out.push_back(list.GetItemText(row, column).GetString());
        return out;
    }
    // Minutes and seconds are zero, so At(2013, 3, 2, 0) is exactly midnight.
    static std::int64_t At(int y, int m, int d, int h) {
        return vorn::TimeFace(y, m, d, h, 0, 0).GetTime();
    }

    std::map<std::string, std::map<std::string, std::string>> values;
    // Held by the value and load hooks and by the threads that wait on loaded; it covers loads and
    // holdLoads as well as values.
    std::mutex valuesLock;
    std::condition_variable loaded;
    std::vector<std::string> loads;
    bool holdLoads = false;
    std::vector<int> modes;
    std::vector<std::string> scope{"1.SG.1"};
    bool dateOption = false;
    std::string chosenDate;
    std::int64_t now = 0;
    bool cancel = false;
    // Each test sets this before its first search, because the two page classes have different
    // done messages; with the wrong one the wait runs out and counts as a cancel.
    UINT doneMessage = 0;
    std::vector<std::string> notices;
};

TEST_F(DeviceInfoPagesTest, MaintenanceStatesTurnAtTheEndOfTheDay) {
    auto page = MakeInfoPage<CHqMaintainView>();
    doneMessage = CHqMaintainView::kDoneMessage;
    CDSListCtrl& list = page->List();
    // Re-showing adds nothing twice: number, type, name, address, Begins, Ends, status.
    page->SendMessage(CDeviceInfoListPage::kShownMessage, 0, 0);
    ASSERT_EQ(list.GetColumnCount(), 7);
    // The list has columns but no rows before the first search, so the cell reads as empty.
    EXPECT_EQ(std::string(list.GetItemText(0, 0)), "");
    struct Case {
        std::int64_t time;
        std::vector<std::string> states;
    };
    const std::string expired = Text(34722), valid = Text(33815), none = Text(33144);
    // An end date covers its whole day. Device 1, ending on 28 February, is valid at noon that day
    // and expired at noon on 1 March; device 2, ending on 1 March, is expired from midnight of 2
    // March on. An empty end date counts as none, just like a missing one.
    const std::vector<Case> cases{
        // Noon of 2013-02-28: device 1 ends that night, device 2 the next day.
        // Rows in the tree's order: core-router (1), esx-host (3), mail-server (2), ...
        {At(2013, 2, 28, 12), {valid, none, valid, none, none, none}},
        {At(2013, 3, 1, 12), {expired, none, valid, none, none, none}},
        {At(2013, 3, 2, 0), {expired, none, expired, none, none, none}},
    };
    for (const Case& c : cases) {
        now = c.time;
        page->SendMessage(WM_COMMAND, CDeviceInfoListPage::kSearchCommand, 0);
        // Still six on each pass: a search replaces the rows of the one before.
        ASSERT_EQ(list.GetItemCount(), 6);
        EXPECT_EQ(Column(list, 6), c.states);
    }
    EXPECT_EQ(modes, (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(Column(list, 2)[0], "core-router");
    EXPECT_EQ(Column(list, 4)[0], "2012-3-5");
    // Row 2 is device 2, whose stored 2013-03-01 is shown without its zeros.
    EXPECT_EQ(Column(list, 5)[2], "2013-3-1");
    // The server time unreadable: nothing is listed.
    now = 0;
    page->SendMessage(WM_COMMAND, CDeviceInfoListPage::kSearchCommand, 0);
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(DeviceInfoPagesTest, TheDateOptionListsOnlyWhatExpiredByThen) {
    auto page = MakeInfoPage<CHqMaintainView>();
    doneMessage = CHqMaintainView::kDoneMessage;
    dateOption = true;
    // The server time is still 0 here, which would leave the list empty without the option, so the
    // chosen date must be what the ends are compared with. At this midnight device 1 has just run
    // out and device 2 has a day left; devices without an end date are left out too.
    chosenDate = "2013-03-01 00:00:00";
    page->SendMessage(WM_COMMAND, CDeviceInfoListPage::kSearchCommand, 0);
    EXPECT_TRUE(page->DateOption());
    EXPECT_EQ(Column(page->List(), 2), (std::vector<std::string>{"core-router"}));
    // The scope: one device only.
    dateOption = false;
    // Without the date option the server time is needed again.
    now = At(2013, 1, 1, 0);
    scope = {"1.SG.1.SD.2"};
    page->SendMessage(WM_COMMAND, CDeviceInfoListPage::kSearchCommand, 0);
    EXPECT_EQ(Column(page->List(), 2), (std::vector<std::string>{"mail-server"}));
    // An empty choice is refused.
    scope.clear();
    page->SendMessage(WM_COMMAND, CDeviceInfoListPage::kSearchCommand, 0);
    // Exactly one notice, so the two searches before it raised none.
    EXPECT_EQ(notices, (std::vector<std::string>{Text(34490)}));
}

TEST_F(DeviceInfoPagesTest, ACancelInTheMiddleOfTheWalkJoinsTheWorker) {
    auto page = MakeInfoPage<CHqAccendantView>();
    doneMessage = CHqAccendantView::kDoneMessage;
    // Both flags are set before the search starts: the worker then stops inside its first load,
    // and the wait hook answers IDCANCEL as soon as that load is noted.
    holdLoads = true;
    cancel = true;
    // The box is cancelled while the worker waits inside its first device; the cancel lets it go
    // from another thread only once the page has asked the worker to stop.
    std::thread release([this] {
        std::unique_lock<std::mutex> guard(valuesLock);
        loaded.wait_for(guard, std::chrono::seconds(10), [this] { return !loads.empty(); });
        // The lock is given up during the pause, so the wait hook can take it, see the load and
        // cancel. The 50 ms leave the page time to ask the worker to stop before the load returns.
        guard.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        guard.lock();
        holdLoads = false;
        loaded.notify_all();
    });
    page->SendMessage(WM_COMMAND, CDeviceInfoListPage::kSearchCommand, 0);
    // Joined before loads is read below, so no other thread of the test is still running.
    release.join();
    EXPECT_FALSE(page->IsSearching());
    EXPECT_EQ(page->List().GetItemCount(), 0) << "what a cancelled walk found is dropped";
    EXPECT_EQ(loads.size(), 1u) << "the worker stopped before the next device";
    // Whatever is still queued for the page is handled while it exists.
    Pump();
}

TEST_F(DeviceInfoPagesTest, ContactColumnsComeOnceAndNumbersSortAsNumbers) {
    // Twelve devices, so that row 10 must come after row 9.
    objects_.reset();
    objects_ = std::make_unique<controls_test::ObjectDocument>();
    // Both vectors are complete before the sample takes pointers into them, since growing them
    // could move the strings. The names are padded (d09, d10) so that their order as text is also
    // their order by number.
    std::vector<std::string> ids, names;
    for (int i = 1; i <= 12; ++i) {
        ids.push_back("1.SG.1.SD." + std::to_string(i));
        names.push_back((i < 10 ? "d0" : "d") + std::to_string(i));
    }
    std::vector<controls_test::SampleObject> sample{{"1.SG.1", 3, "Branch office", 1}};
    for (int i = 0; i < 12; ++i) sample.push_back({ids[i].c_str(), 2, names[i].c_str(), 1});
    objects_->Fill(sample);
    SetDevice("1.SG.1.SD.1", "Network\\Router\\Cisco", "");
    auto page = MakeInfoPage<CHqAccendantView>();
    doneMessage = CHqAccendantView::kDoneMessage;
    page->SendMessage(CDeviceInfoListPage::kShownMessage, 0, 0);
    CDSListCtrl& list = page->List();
    // Number, type, name and address, then Person and Phone; the second showing has not added the
    // last two again.
    ASSERT_EQ(list.GetColumnCount(), 6);
    scope = {"1"};
    for (int round = 0; round < 2; ++round) {
        page->SendMessage(WM_COMMAND, CDeviceInfoListPage::kSearchCommand, 0);
        // Twelve after the second round too, not 24.
        ASSERT_EQ(list.GetItemCount(), 12);
    }
    EXPECT_EQ(modes, (std::vector<int>{3, 3}));
    EXPECT_EQ(Column(list, 4)[0], "Wang");
    EXPECT_EQ(Column(list, 5)[0], "010-1234");
    EXPECT_EQ(Column(list, 1)[0], "Network\\Router\\Cisco");
    // Row numbers sort numerically, both ways.
    list.SortByColumn(0, TRUE);
    // Only the order after this second sort is compared. Sorted as text, 10, 11 and 12 would stand
    // between 1 and 2.
    list.SortByColumn(0, FALSE);
    std::vector<std::string> numbers;
    for (int i = 1; i <= 12; ++i) numbers.push_back(std::to_string(i));
    EXPECT_EQ(Column(list, 0), numbers);
    // Exports: Excel of an empty list is refused; the text export gets the list and its title.
    std::vector<std::string> exported;
    // Records the title and row count instead of writing a file, which shows that the export is
    // handed the filled list.
    page->Hooks().text = [&](const std::string& title, CDSListCtrl& l) {
        exported.push_back(title + " " + std::to_string(l.GetItemCount()));
    };
    page->SendMessage(WM_COMMAND, CDeviceInfoListPage::kTextExportCommand, 0);
    EXPECT_EQ(exported, (std::vector<std::string>{Text(34853) + " 12"}));
    list.DeleteAllItems();
    page->SendMessage(WM_COMMAND, CDeviceInfoListPage::kExcelExportCommand, 0);
    EXPECT_EQ(notices, (std::vector<std::string>{Text(34557)}));
}

// A right click on the list shows the page's menu, which stays until the operator closes it.
TEST_F(DeviceInfoPagesTest, TheListMenuStaysOpenAfterARightClick) {
    // Sends the list's right-click notification with no row under it, then pumps: a menu that
    // closed by itself would be gone before the check. Escape has to close it, so none is left
    // over for the second page.
    const auto rightClick = [this](CDeviceInfoListPage& page) {
        NMITEMACTIVATE record{};
        record.hdr.hwndFrom = page.List().m_hWnd;
        record.hdr.idFrom = static_cast<UINT_PTR>(page.List().GetDlgCtrlID());
        record.hdr.code = NM_RCLICK;
        record.iItem = -1;
        page.SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
        Pump();
        const HWND menu = ::FindWindow("CustomMenu", nullptr);
        EXPECT_TRUE(menu != nullptr && ::IsWindowVisible(menu));
        display->PressKey(VK_ESCAPE);
        Pump();
        EXPECT_EQ(::FindWindow("CustomMenu", nullptr), nullptr);
    };
    auto maintenance = MakeInfoPage<CHqMaintainView>();
    rightClick(*maintenance);
    maintenance->DestroyWindow();
    auto attendant = MakeInfoPage<CHqAccendantView>();
    rightClick(*attendant);
}

TEST_F(DeviceInfoPagesTest, PicturesAfterASearch) {
    // At this noon device 1 has expired and device 2 is still valid, so the maintenance picture
    // shows the different states side by side.
    now = At(2013, 3, 1, 12);
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        {
            // The inner block ends this page's life before the attendant page is made, so only one
            // page is on the screen for each picture.
            auto page = MakeInfoPage<CHqMaintainView>();
            doneMessage = CHqMaintainView::kDoneMessage;
            page->SetTitleText(Text(33985).c_str());
            page->SendMessage(WM_COMMAND, CDeviceInfoListPage::kSearchCommand, 0);
            page->Invalidate();
            PageShot("maintenance_" + language);
            page->DestroyWindow();
        }
        auto page = MakeInfoPage<CHqAccendantView>();
        doneMessage = CHqAccendantView::kDoneMessage;
        page->SetTitleText(Text(33081).c_str());
        page->SendMessage(WM_COMMAND, CDeviceInfoListPage::kSearchCommand, 0);
        page->Invalidate();
        PageShot("attendant_" + language);
        page->DestroyWindow();
    }
}

}  // namespace
}  // namespace device_info_test
