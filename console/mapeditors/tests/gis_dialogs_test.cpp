// The GIS page's point and link dialogs on the headless screen over the sample's maps and
// devices (the switch's interfaces read from the stand-in web service): the map list, the state
// check on its worker (and closing while it runs), the device and interface lists, the end point
// changes, the missing-choice texts, edit mode and the requests; pictures in English and Chinese
// (<build>/artefacts/console/mapeditors/gis_{point,link}_{en,zh}.png).
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "console/common/request_dialogs.h"
#include "console/data/entity_tree_node.h"
#include "console/mapeditors/gis_dot_set_dlg.h"
#include "console/mapeditors/gis_line_set_dlg.h"
#include "console/maps/d_gis_item.h"
#include "console/maps/gis_dot_set_request.h"
#include "console/maps/gis_line_set_request.h"
#include "standins/web_service.h"
#include "testing/dialog_script_owner.h"
#include "topo_editor_fixture.h"

namespace topo_editor_test {
namespace {

// One action of a dialog script, called with the dialog while it is open.
template <class Dialog>
using Step = std::function<void(Dialog&)>;

// Adds to the base fixture what these dialogs need: a switch whose interfaces can be read, three
// points and one finished link between the first two. The dialogs get raw pointers to the points
// and the link, so the fixture has to outlive every dialog it feeds.
class GisDialogsTest : public TopoEditorFixture {
protected:
    void SetUp() override {
        TopoEditorFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this test the
        // code would go on with a server that may not exist.
        if (HasFatalFailure()) return;
        standins::WebServiceOptions web;
        web.data_port = server_->port();
        web_ = std::make_unique<standins::WebService>(web);
        std::string error;
        // The service must be running before its port is asked for below.
        ASSERT_TRUE(web_->Start(&error)) << error;
        // The switch's object reads its device data (the interfaces) from the web service.
        objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", web_->port(), "guid"));
        objects_.back()->m_strId = "1.SD.4";
        objects_.back()->m_nType = TreeData::kKindDevice;
        // The document is given a raw pointer; objects_ keeps the ownership.
        app_->GetDataDocument().SetCommObj("1.SD.4", objects_.back().get());
        // This name is what the device combos are expected to show. A device without a name of its
        // own appears by its id, as "1.SD.1" does in the tests below.
        app_->GetDataDocument().LookupTreeData("1.SD.4")->SetName(CountedText("core-sw01"));
        for (int i = 0; i < 3; ++i) {
            auto point = std::make_unique<CDGisItem>();
            point->m_nId = i;
            point->m_strLabel = i == 0 ? "Beijing" : i == 1 ? "Shanghai" : "Guangzhou";
            // Shanghai lies on the child map and the other two on the main map, so choosing
            // another end point also changes which map's devices are offered.
            point->m_strTopId = i == 1 ? "Topo.1.ST.1" : "Topo.1";
            points_.push_back(std::move(point));
        }
        // The link runs from Beijing (point 0), switch 1.SD.4, interface 2, to Shanghai (point 1),
        // device 1.SD.2. The end position 0 stands for no interface. The edit mode and request
        // tests expect exactly these values back.
        link_.m_nType = CDGisItem::kLink;
        link_.m_nId = 3;
        link_.m_strTopId = "Topo.1";
        link_.m_strEndTopId = "Topo.1.ST.1";
        link_.m_strDeviceId = "1.SD.4";
        link_.m_strEndDeviceId = "1.SD.2";
        link_.m_nBGisId = 0;
        link_.m_nEGisId = 1;
        link_.m_nBPos = 2;
        link_.m_nEPos = 0;
    }
    void TearDown() override {
        // Stopped before the base fixture, whose server port it was started with.
        web_.reset();
        TopoEditorFixture::TearDown();
    }
    // Each step ends with a message to the dialog, so its modal loop goes idle again.
    template <class Dialog>
    static std::vector<Step<Dialog>> Script(std::vector<Step<Dialog>> steps) {
        for (auto& step : steps)
            step = [step = std::move(step)](Dialog& d) {
                step(d);
                // The step may have closed the dialog, so the handle is tested before anything is
                // posted to it.
                if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
            };
        return steps;
    }
    template <class Dialog>
    INT_PTR Run(Dialog& dialog, std::vector<Step<Dialog>> steps) {
        // The dialog is made modal over the script's owner window, and the value returned is the
        // one DoModal gives. The tests expect IDABORT where the steps leave the dialog open.
        return RunDialogScriptWith<Dialog>(Script(std::move(steps)), [&dialog](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    template <class Dialog>
    Step<Dialog> Click(int id) {
        // The position is read when the step runs, because no window exists yet when the script is
        // put together. The click goes through the display at the control's centre, so it takes
        // the path of a real mouse click.
        return [this, id](Dialog& d) {
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            display_->Click(r.CenterPoint().x, r.CenterPoint().y);
        };
    }
    // Chooses entry `at` of a combo as the operator does: the selection, then its notice.
    template <class Dialog>
    static Step<Dialog> Choose(CDSComboBox Dialog::*combo, int id, int at) {
        // Setting the selection from code sends no CBN_SELCHANGE, so the step sends it; otherwise
        // the lists that depend on this combo would not be refilled.
        return [combo, id, at](Dialog& d) {
            (d.*combo).SetCurSel(at);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>((d.*combo).m_hWnd));
        };
    }
    template <class Dialog>
    static Step<Dialog> End(int result) {
        // Ends the dialog directly, without going through the OK button and its checks for missing
        // choices.
        return [result](Dialog& d) { ::EndDialog(d.m_hWnd, result); };
    }
    static std::vector<std::string> Texts(const CDSComboBox& combo) {
        std::vector<std::string> out;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            out.push_back(text.GetString());
        }
        return out;
    }
    std::string Text(int id) { return host_.LoadText(id); }
    // Waits (bounded) until the worker's result is in the dialog's queue.
    static void WaitForResult(CGisDotSetDlg& d, std::future<void>& worked) {
        // The future alone is not enough: the work function sets it before returning, so the
        // result message may not be posted yet. The loop below therefore looks for the message
        // itself.
        worked.wait_for(std::chrono::seconds(10));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        MSG msg{};
        // PM_NOREMOVE leaves the message in the queue, so the dialog's own loop can still handle
        // it after this step. On a timeout the function just returns, and the caller's comparison
        // of the status shows the failure.
        while (!::PeekMessage(&msg, d.m_hWnd, CGisDotSetDlg::kRefreshMessage,
                              CGisDotSetDlg::kRefreshMessage, PM_NOREMOVE) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::vector<const CDGisItem*> Points() const {
        std::vector<const CDGisItem*> out;
        for (const auto& point : points_) out.push_back(point.get());
        return out;
    }
    void PrepareLink(CGisLineSetDlg& dialog, bool edit) {
        dialog.m_pDocument = &app_->GetDataDocument();
        dialog.m_pTree = &tree_;
        dialog.m_pBeginMap = &MainMap();
        dialog.m_points = Points();
        dialog.m_bEdit = edit;
        // The item has two roles: in edit mode it is the link being changed, in add mode the point
        // from which the new link starts.
        dialog.m_pItem = edit ? &link_ : points_[0].get();
    }

    std::unique_ptr<standins::WebService> web_;
    std::vector<std::unique_ptr<CDGisItem>> points_;
    CDGisItem link_;
};

TEST_F(GisDialogsTest, TheMapListNamesChildMapsByTheirOwnersIdThenTheirLabels) {
    auto room = std::make_unique<CTopoTree>();
    room->m_pMap = std::make_unique<CTopoly>();
    room->m_pMap->m_strLabel = "Room 2";
    room->m_pMap->m_strId = "Topo.1.ST.1.ST.1";
    // Places Room 2 two levels below the root. Its expected text starts with the root's id,
    // Topo.1, and not with the root's label, Head office, followed by the labels Floor 1 and Room
    // 2.
    tree_.m_children.front()->m_children.front()->m_children.push_back(std::move(room));
    auto branch = std::make_unique<CTopoTree>();
    branch->m_pMap = std::make_unique<CTopoly>();
    branch->m_pMap->m_strLabel = "Branch";
    branch->m_pMap->m_strId = "Topo.2";
    tree_.m_children.push_back(std::make_unique<CTopoTree>());  // no map: left out
    tree_.m_children.push_back(std::move(branch));
    std::vector<std::string> texts;
    for (const auto& entry : CGisDotSetDlg::MapEntries(&tree_)) texts.push_back(entry.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Head office", "Topo.1\\Floor 1",
                                               "Topo.1\\Floor 1\\Room 2", "Branch"}));
    EXPECT_TRUE(CGisDotSetDlg::MapEntries(nullptr).empty());
    // States 4 and -1 have no text of their own and give 0, which is why the check test below
    // expects a 4 to leave the wait text standing.
    const std::pair<int, int> states[] = {{0, 32961}, {1, 33584}, {2, 33094}, {3, 34264},
                                          {5, 33336}, {4, 0},     {-1, 0}};
    for (const auto& [state, text] : states) EXPECT_EQ(CGisDotSetDlg::StateTextId(state), text);
}

TEST_F(GisDialogsTest, OkWantsAMapAndGivesStateZeroWithoutACheck) {
    CGisDotSetDlg dialog;
    dialog.m_pTree = &tree_;
    testing::internal::CaptureStderr();
    // With no map chosen, OK shows a notice and the dialog stays open. Notices are looked for on
    // stderr, hence the capture around the run.
    EXPECT_EQ(Run<CGisDotSetDlg>(dialog, {Click<CGisDotSetDlg>(IDOK)}), IDABORT);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(Text(CGisDotSetDlg::kTextNoMap)),
              std::string::npos);
    CGisDotSetDlg chosen;
    chosen.m_pTree = &tree_;
    std::vector<std::string> entries;
    EXPECT_EQ(
        Run<CGisDotSetDlg>(chosen, {[&](CGisDotSetDlg& d) { entries = Texts(d.m_cbMaps); },
                                    Choose(&CGisDotSetDlg::m_cbMaps, CGisDotSetDlg::kMapCombo, 1),
                                    Click<CGisDotSetDlg>(IDOK)}),
        IDOK);
    EXPECT_EQ(entries, (std::vector<std::string>{"Head office", "Topo.1\\Floor 1"}));
    EXPECT_EQ(chosen.m_pChosen, &ChildMap());
    // Nobody pressed the check button, so the state keeps its starting value.
    EXPECT_EQ(chosen.m_nState, 0);
}

TEST_F(GisDialogsTest, TheCheckShowsTheWorkedOutStateAndAFourLeavesTheWaitText) {
    // The expected status is a lead text, the map's label and the state's text, except for 4. The
    // list has 0 as well, to show that a checked zero gets a status line of its own.
    const struct {
        int state;
        std::string status;
    } cases[] = {{2, Text(34622) + "Head office" + Text(33094)},
                 {4, Text(CGisDotSetDlg::kTextChecking)},
                 {0, Text(34622) + "Head office" + Text(32961)}};
    for (const auto& c : cases) {
        CGisDotSetDlg dialog;
        dialog.m_pTree = &tree_;
        // Two signals in opposite directions: release lets the worker go on, and worked tells the
        // test that it is about to return.
        std::promise<void> worked, release;
        std::future<void> done = worked.get_future();
        std::shared_future<void> released = release.get_future().share();
        std::thread::id workerThread;
        dialog.m_workOutState = [&, released](CTopoly& map, std::stop_token) {
            workerThread = std::this_thread::get_id();
            EXPECT_EQ(&map, &MainMap());
            // Holds the worker back until the test has read the wait text; without it a fast check
            // could replace that text first. The wait is bounded, so a failed step cannot hang the
            // run.
            released.wait_for(std::chrono::seconds(10));
            worked.set_value();
            return c.state;
        };
        std::string waiting, status;
        EXPECT_EQ(Run<CGisDotSetDlg>(dialog,
                                     {Choose(&CGisDotSetDlg::m_cbMaps, CGisDotSetDlg::kMapCombo, 0),
                                      Click<CGisDotSetDlg>(CGisDotSetDlg::kCheckButton),
                                      [&](CGisDotSetDlg& d) {
                                          // Copies the control's text into m_strStatus, which is
                                          // read on the next line.
                                          d.UpdateData(TRUE);
                                          waiting = d.m_strStatus.GetString();
                                          // Must follow the reading of the wait text, since the
                                          // result can arrive at any time from here on.
                                          release.set_value();
                                          WaitForResult(d, done);
                                      },
                                      [&](CGisDotSetDlg& d) {
                                          // A separate step, so that the dialog's loop gets its
                                          // turn to handle the result message left in the queue.
                                          d.UpdateData(TRUE);
                                          status = d.m_strStatus.GetString();
                                      },
                                      Click<CGisDotSetDlg>(IDOK)}),
                  IDOK)
            << c.state;
        EXPECT_EQ(waiting, Text(CGisDotSetDlg::kTextChecking));
        EXPECT_EQ(status, c.status) << c.state;
        EXPECT_EQ(dialog.m_nState, c.state);
        // The work must not run on the dialog's own thread, which would freeze the window during a
        // slow check.
        EXPECT_NE(workerThread, std::this_thread::get_id());
    }
}

TEST_F(GisDialogsTest, ClosingWhileTheWorkerRunsStopsAndJoinsItAndDropsItsResult) {
    // Fixed rounds under a deadline: each closes the dialog at a different moment of a slow
    // check; the worker always sees the stop, nothing reaches a closed dialog.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::atomic<int> stopped{0};
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds && std::chrono::steady_clock::now() < deadline; ++round) {
        CGisDotSetDlg dialog;
        dialog.m_pTree = &tree_;
        dialog.m_workOutState = [&, round](CTopoly&, std::stop_token stop) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            // Polls for the stop at intervals of 100 to 400 microseconds depending on the round,
            // so closing meets the worker at different points. The five second limit ends the loop
            // if no stop ever comes, and such a run is not counted.
            for (int spin = 0; !stop.stop_requested() && std::chrono::steady_clock::now() < until;
                 ++spin)
                std::this_thread::sleep_for(std::chrono::microseconds(100 * (round % 4 + 1)));
            if (stop.stop_requested()) ++stopped;
            return 3;
        };
        std::vector<Step<CGisDotSetDlg>> steps = {
            Choose(&CGisDotSetDlg::m_cbMaps, CGisDotSetDlg::kMapCombo, round % 2),
            Click<CGisDotSetDlg>(CGisDotSetDlg::kCheckButton)};
        // Rounds 1, 4, 7 and 10 press the button again while a check may still be running.
        if (round % 3 == 1) steps.push_back(Click<CGisDotSetDlg>(CGisDotSetDlg::kCheckButton));
        steps.push_back(End<CGisDotSetDlg>(IDCANCEL));
        EXPECT_EQ(Run<CGisDotSetDlg>(dialog, steps), IDCANCEL);
        EXPECT_FALSE(dialog.CheckRunning());
        // The work function returns 3, so any other value than 0 here would mean that a result got
        // through after the close.
        EXPECT_EQ(dialog.m_nState, 0) << "the result was dropped";
        // Delivers what is still queued while the dialog object exists but its window is gone, so
        // a stray result would show up in this round.
        display_->PumpUntilIdle();
    }
    // At least, not exactly, because a round with two clicks may count twice. It also fails when
    // the deadline cuts the rounds short.
    EXPECT_GE(stopped.load(), kRounds);
}

TEST_F(GisDialogsTest, InterfaceListsEndWithTheNoInterfaceEntry) {
    const auto entries = [](const std::vector<CGisLineSetDlg::InterfaceEntry>& list) {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& e : list) out.emplace_back(e.text, e.number);
        return out;
    };
    using Entries = std::vector<std::pair<std::string, int>>;
    // Without device data the list still has its closing entry, with number 0.
    EXPECT_EQ(entries(CGisLineSetDlg::InterfaceEntries(nullptr)), (Entries{{Text(33998), 0}}));
    CCommObj* sw = nullptr;
    // An ASSERT, because the pointer is used right after it.
    ASSERT_EQ(app_->GetDataDocument().FindCommObj("1.SD.4", sw), 0);
    // Reads the device's data first; the interface list below is made from it. Interfaces are
    // numbered from 1, which leaves 0 free for the closing entry.
    sw->GetDeviceProperty();
    EXPECT_EQ(entries(CGisLineSetDlg::InterfaceEntries(&sw->Parts().m_deviceData.Get())),
              (Entries{{"GigabitEthernet1/0/1", 1},
                       {"GigabitEthernet1/0/2", 2},
                       {"GigabitEthernet1/0/3", 3},
                       {Text(33998), 0}}));
}

TEST_F(GisDialogsTest, AddModeListsDevicesAndAnotherEndPointEmptiesBothEndCombos) {
    CGisLineSetDlg dialog;
    PrepareLink(dialog, false);
    std::vector<std::string> begin, points, beginIfs, endDevices, endIfs, afterChange;
    // Starts at -1 so that a step that never ran cannot pass for an empty list.
    int endIfCountAfterChange = -1;
    EXPECT_EQ(
        Run<CGisLineSetDlg>(
            dialog, {[&](CGisLineSetDlg& d) {
                         begin = Texts(d.m_cbBeginDevice);
                         points = Texts(d.m_cbEndPoint);
                     },
                     Choose(&CGisLineSetDlg::m_cbBeginDevice, CGisLineSetDlg::kBeginDeviceCombo, 1),
                     Choose(&CGisLineSetDlg::m_cbEndPoint, CGisLineSetDlg::kEndPointCombo, 1),
                     Choose(&CGisLineSetDlg::m_cbEndDevice, CGisLineSetDlg::kEndDeviceCombo, 0),
                     [&](CGisLineSetDlg& d) {
                         beginIfs = Texts(d.m_cbBeginInterface);
                         endDevices = Texts(d.m_cbEndDevice);
                         endIfs = Texts(d.m_cbEndInterface);
                         // Picks an end interface on purpose, so that the change of end point has
                         // a selection to clear.
                         d.m_cbEndInterface.SetCurSel(0);
                     },
                     // Back to Beijing: the end interface and device lists start again.
                     Choose(&CGisLineSetDlg::m_cbEndPoint, CGisLineSetDlg::kEndPointCombo, 0),
                     [&](CGisLineSetDlg& d) {
                         afterChange = Texts(d.m_cbEndDevice);
                         // Read before an end device is chosen again: the list is expected to be
                         // quite empty, without even the no-interface entry.
                         endIfCountAfterChange = d.m_cbEndInterface.GetCount();
                     },
                     Choose(&CGisLineSetDlg::m_cbEndDevice, CGisLineSetDlg::kEndDeviceCombo, 0),
                     [](CGisLineSetDlg& d) {
                         d.m_cbBeginInterface.SetCurSel(0);
                         d.m_cbEndInterface.SetCurSel(0);
                     },
                     Click<CGisLineSetDlg>(IDOK)}),
        IDOK);
    EXPECT_EQ(begin, (std::vector<std::string>{"core-sw01", "1.SD.1"}))
        << "the map's objects that have a node, in box order";
    EXPECT_EQ(points, (std::vector<std::string>{"Beijing", "Shanghai", "Guangzhou"}));
    EXPECT_EQ(beginIfs, (std::vector<std::string>{Text(33998)})) << "1.SD.1 has none";
    EXPECT_EQ(endDevices, (std::vector<std::string>{"1.SD.2"}));
    EXPECT_EQ(endIfs, (std::vector<std::string>{Text(33998)}));
    // Beijing lies on the main map, so its devices replace the child map's single 1.SD.2.
    EXPECT_EQ(afterChange, (std::vector<std::string>{"core-sw01", "1.SD.1"}));
    EXPECT_EQ(endIfCountAfterChange, 0);
    EXPECT_EQ(dialog.m_pEndPoint, points_[0].get());
    ASSERT_NE(dialog.m_pBeginDevice, nullptr);
    EXPECT_EQ(std::string(dialog.m_pBeginDevice->GetId().GetString()), "1.SD.1");
    ASSERT_NE(dialog.m_pEndDevice, nullptr);
    EXPECT_EQ(std::string(dialog.m_pEndDevice->GetId().GetString()), "1.SD.4");
    EXPECT_EQ(dialog.m_nBeginInterface, 0) << "the no-interface entry gives 0";
    // The same list index 0 was chosen at both ends. For the switch it is GigabitEthernet1/0/1
    // with number 1, while for 1.SD.1 it is the no-interface entry.
    EXPECT_EQ(dialog.m_nEndInterface, 1);
}

// The order is end point, end device, begin device, end interface, begin interface. The table
// tests the rule by itself, and the script then fills in one choice after another and presses OK
// in between.
TEST_F(GisDialogsTest, OkNamesTheFirstMissingChoiceInItsOrder) {
    const struct {
        bool endPoint, endDevice, beginDevice, endIf, beginIf;
        int text;
    } cases[] = {
        {false, false, false, false, false, 33092}, {true, false, false, false, false, 33095},
        {true, true, false, false, false, 33093},   {true, true, true, false, false, 33222},
        {true, true, true, true, false, 33997},     {true, true, true, true, true, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CGisLineSetDlg::MissingChoiceText(c.endPoint, c.endDevice, c.beginDevice, c.endIf,
                                                    c.beginIf),
                  c.text);
    // Through the window: each OK says the next missing choice, the check button the device.
    CGisLineSetDlg dialog;
    PrepareLink(dialog, false);
    testing::internal::CaptureStderr();
    // The begin interface is never chosen, so even the last OK is refused and the dialog stays
    // open. Text 33095 is expected twice, once from OK and once from the check button, both
    // pressed before an end device is chosen.
    EXPECT_EQ(Run<CGisLineSetDlg>(
                  dialog,
                  {Click<CGisLineSetDlg>(IDOK),
                   Choose(&CGisLineSetDlg::m_cbEndPoint, CGisLineSetDlg::kEndPointCombo, 1),
                   Click<CGisLineSetDlg>(IDOK), Click<CGisLineSetDlg>(CGisLineSetDlg::kCheckButton),
                   Choose(&CGisLineSetDlg::m_cbEndDevice, CGisLineSetDlg::kEndDeviceCombo, 0),
                   Click<CGisLineSetDlg>(IDOK),
                   Choose(&CGisLineSetDlg::m_cbBeginDevice, CGisLineSetDlg::kBeginDeviceCombo, 1),
                   Click<CGisLineSetDlg>(IDOK),
                   [](CGisLineSetDlg& d) { d.m_cbEndInterface.SetCurSel(0); },
                   Click<CGisLineSetDlg>(IDOK)}),
              IDABORT);
    const std::string notices = testing::internal::GetCapturedStderr();
    std::size_t at = 0;
    for (int text : {33092, 33095, 33095, 33093, 33222, 33997}) {
        at = notices.find(Text(text), at);
        ASSERT_NE(at, std::string::npos) << text << "\n" << notices;
        // Moves past the hit, so the repeated 33095 must be found a second time, and each text
        // must come after the one before it.
        ++at;
    }
}

TEST_F(GisDialogsTest, EditModePreselectsTheLinksChoices) {
    CGisLineSetDlg dialog;
    PrepareLink(dialog, true);
    int point = -1, beginDevice = -1, beginIf = -1, endDevice = -1, endIf = -1;
    EXPECT_EQ(Run<CGisLineSetDlg>(dialog, {[&](CGisLineSetDlg& d) {
                                               point = d.m_cbEndPoint.GetCurSel();
                                               beginDevice = d.m_cbBeginDevice.GetCurSel();
                                               beginIf = d.m_cbBeginInterface.GetCurSel();
                                               endDevice = d.m_cbEndDevice.GetCurSel();
                                               endIf = d.m_cbEndInterface.GetCurSel();
                                           },
                                           Click<CGisLineSetDlg>(IDOK)}),
              IDOK);
    EXPECT_EQ(point, 1);
    EXPECT_EQ(beginDevice, 0);
    // List index 1 is interface number 2, the link's begin position, because the list starts with
    // number 1.
    EXPECT_EQ(beginIf, 1);
    EXPECT_EQ(endDevice, 0);
    EXPECT_EQ(endIf, 0) << "index 0: the no-interface entry";
    // OK without any change gives back the link's own interface numbers, not the list indexes.
    EXPECT_EQ(dialog.m_nBeginInterface, 2);
    EXPECT_EQ(dialog.m_nEndInterface, 0);
    EXPECT_EQ(dialog.m_pEndPoint, points_[1].get());
}

TEST_F(GisDialogsTest, TheRequestsReachTheDialogsOnceRegistered) {
    // Must come before RunDialog, which is handed just a request and not the dialog class.
    RegisterMapEditors();
    GisDotSetRequest dot;
    dot.tree = &tree_;
    EXPECT_EQ(
        RunDialogScriptWith<CGisDotSetDlg>(
            Script<CGisDotSetDlg>({Choose(&CGisDotSetDlg::m_cbMaps, CGisDotSetDlg::kMapCombo, 1),
                                   Click<CGisDotSetDlg>(IDOK)}),
            [&](CWnd& owner) { return RunDialog(owner.m_hWnd, dot); }),
        IDOK);
    // The answers come back in the request itself, since the caller never sees the dialog object.
    EXPECT_EQ(dot.mapId, "Topo.1.ST.1");
    EXPECT_EQ(dot.mapLabel, "Floor 1");
    EXPECT_EQ(dot.state, 0);
    GisLineSetRequest line;
    line.edit = true;
    line.item = &link_;
    line.beginMap = &MainMap();
    line.tree = &tree_;
    line.points = Points();
    // Calls the script runner directly instead of the fixture's Run, because here the request
    // creates the dialog. OK is pressed on the preselected choices, so the link's own values are
    // expected back.
    EXPECT_EQ(RunDialogScriptWith<CGisLineSetDlg>(
                  Script<CGisLineSetDlg>({Click<CGisLineSetDlg>(IDOK)}),
                  [&](CWnd& owner) { return RunDialog(owner.m_hWnd, line); }),
              IDOK);
    EXPECT_EQ(line.endPoint, points_[1].get());
    EXPECT_EQ(line.beginDeviceId, "1.SD.4");
    EXPECT_EQ(line.endDeviceId, "1.SD.2");
    EXPECT_EQ(line.beginInterface, 2);
    EXPECT_EQ(line.endInterface, 0);
}

TEST_F(GisDialogsTest, PicturesInEnglishAndChinese) {
    // 1033 is English (United States) and 2052 is Simplified Chinese. The language is set before
    // the dialogs are made.
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        const std::string lang = locale == 1033 ? "en" : "zh";
        CGisDotSetDlg dot;
        dot.m_pTree = &tree_;
        std::promise<void> worked, release;
        std::future<void> done = worked.get_future();
        std::shared_future<void> released = release.get_future().share();
        dot.m_workOutState = [&, released](CTopoly&, std::stop_token) {
            released.wait_for(std::chrono::seconds(10));
            worked.set_value();
            return 2;
        };
        Run<CGisDotSetDlg>(dot, {Choose(&CGisDotSetDlg::m_cbMaps, CGisDotSetDlg::kMapCombo, 0),
                                 Click<CGisDotSetDlg>(CGisDotSetDlg::kCheckButton),
                                 [&](CGisDotSetDlg& d) {
                                     // The check has been started by the click before this step;
                                     // waiting for its message lets the next step take the picture
                                     // with the result for state 2 instead of the wait text.
                                     release.set_value();
                                     WaitForResult(d, done);
                                 },
                                 [this, lang](CGisDotSetDlg&) { Shot("gis_point_" + lang); },
                                 End<CGisDotSetDlg>(IDCANCEL)});
        CGisLineSetDlg line;
        // Edit mode fills the combos from the link, so the picture shows a complete dialog without
        // any steps to choose entries.
        PrepareLink(line, true);
        Run<CGisLineSetDlg>(line, {[this, lang](CGisLineSetDlg&) { Shot("gis_link_" + lang); },
                                   End<CGisLineSetDlg>(IDCANCEL)});
    }
}

}  // namespace
}  // namespace topo_editor_test
