// The logic map editor's commands through the page on the headless screen, over the stand-in
// data server with the sample map: containers, copy and paste, the collect into a child map and
// the moves between maps, lines and their display, the view commands and the object commands;
// pictures of the page and its dialogs under <build>/artefacts/console/mapeditors/
// logic_commands_*.png.
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/edit_device_request.h"
#include "console/common/requests/logic_line_request.h"
#include "console/common/requests/logic_map_name_request.h"
#include "console/common/requests/pick_objects_request.h"
#include "console/common/requests/visio_link_request.h"
#include "console/core/view_event_bus.h"
#include "console/frame/full_screen_switch.h"
#include "console/mapeditors/doc_size_dialog.h"
#include "console/mapeditors/logic_clipboard.h"
#include "console/mapeditors/logic_command_rules.h"
#include "console/mapeditors/logic_line_set_dlg.h"
#include "console/mapeditors/quota_add_dialog.h"
#include "console/mapeditors/select_dev_img_dialog.h"
#include "console/mapeditors/static_dev_dialog.h"
#include "console/maps/dev_img.h"
#include "console/maps/logic_line.h"
#include "console/maps/monitor_quota.h"
#include "console/maps/static_dev.h"
#include "console/maps/topo_file.h"
#include "console/maps/visio_collection.h"
#include "console/maps/visio_topo.h"
#include "logic_editor_fixture.h"
#include "platform/color_dialog.h"
#include "platform/file_dialog.h"
#include "platform/font_dialog.h"
#include "platform/paths.h"
#include "testing/dialog_script_owner.h"

namespace logic_commands_test {

// A window at a view code that writes down the map messages it is sent.
class ViewRecorder : public CWnd {
public:
    // The lParam is kept raw. Tests compare it with a pointer or cast it back, so it is good only
    // while the object it points to lives.
    struct Note {
        UINT message;
        LPARAM lParam;
    };
    std::vector<Note> notes;

protected:
    // Writes the message down and then passes it on as usual. In these tests 0x87D carries a new
    // map, 0x87B a tree node, and 2033 and 2034 a drawing.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == 0x87B || message == 0x87D || message == 2033 || message == 2034)
            notes.push_back({message, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The title is copied out of the event's data; the map pointer is kept only to be compared.
struct ShownEditorPage {
    int page;
    std::string title;
    void* map;
};
// The handler is a plain function and cannot reach a fixture, so the list is static. It lives as
// long as the process, which is why SetUp clears it.
std::vector<ShownEditorPage>& ShownEditorPages() {
    static std::vector<ShownEditorPage> pages;
    return pages;
}
// The data is read as ShowPageData only for the event that carries it. A null title becomes empty,
// because a std::string must not be built from null. The handler shows nothing itself, so a test
// that wants the other map on the page calls ShowMap.
int RecordEditorPage(HWND, int, int event, int, void* data) {
    if (event == kViewEventShowPage) {
        const auto* page = static_cast<const ShowPageData*>(data);
        ShownEditorPages().push_back(
            {page->pageCode, page->title != nullptr ? page->title : "", page->mapObject});
    }
    return 1;
}

// Sends the page the commands a menu would send, with the test's recorders in place of the views
// pane and the page switch. Most commands act on m_clickedId or on the chart's selection, so tests
// set these before each Command.
class LogicCommandsTest : public logic_editor_test::LogicEditorFixture {
protected:
    void SetUp() override {
        LogicEditorFixture::SetUp();
        if (HasFatalFailure()) return;
        InitViewEventBus();
        SetViewEventHandler(kViewEventShowPage, &RecordEditorPage);
        ShownEditorPages().clear();
        ASSERT_TRUE(pane_.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 4, 4), nullptr, 0));
        RegisterViewWindow(kViewCodeViewTree, pane_.m_hWnd);
        // The commands start from the business view built from its model: its devices and
        // child map placed, no line drawn yet.
        ForgetSavedChart();
        ShowMap(MainMap());
        // Tests check what one command does to m_modified and questions_, so whatever showing the
        // map left there is cleared.
        view_->m_modified = 0;
        questions_.clear();
    }
    // Shown without its refresh timer: no pass runs while a command's dialog waits.
    void ShowMap(CLogicMap& map) {
        view_->ShowLogicMap(&map);
        view_->KillTimer(CLogicFormView::kRefreshTimerId);
    }
    void TearDown() override {
        // The registration goes before the window does, so that nothing is sent to a dead handle.
        RegisterViewWindow(kViewCodeViewTree, nullptr);
        if (::IsWindow(pane_.m_hWnd)) pane_.DestroyWindow();
        // The registered dialogs are lambdas that may refer to locals of the test body, which has
        // ended by now.
        ClearRequestRegistrations();
        InitViewEventBus();
        LogicEditorFixture::TearDown();
    }

    // SendMessage returns once the handler is through, its modal dialogs included. The pump then
    // delivers what the handler posted, so the checks after it see the finished state.
    void Command(UINT id) {
        view_->SendMessage(WM_COMMAND, id, 0);
        display_->PumpUntilIdle();
    }
    // Gives -1 when no box has the id. Tests use the same value for nothing clicked, so a mistyped
    // id acts like a click on empty ground.
    int TagOf(const std::string& id) {
        const COleDispatchDriver box = BoxWithId(id);
        return box.IsAttached() ? static_cast<int>(ChartLong(box, 11)) : -1;
    }
    // The old selection is dropped first, so the chart ends up with exactly these items; an empty
    // list leaves nothing selected.
    void Select(const std::vector<COleDispatchDriver>& items) {
        ChartCall(Chart(), 56, {});
        for (const COleDispatchDriver& item : items)
            ChartCall(Chart(), 54, {COleVariant(item.m_lpDispatch)});
    }
    // Looks the arrow up afresh by its tag. After a delete the driver comes back unattached.
    COleDispatchDriver ArrowOf(int tag) { return ChartObject(Chart(), 25, {COleVariant(tag)}); }
    // A quota of the switch's Ping monitor put on the chart as the quota dialog's OK does.
    CLogicDevObj* AddQuota(const std::string& label) {
        // The dialog is never shown; it only carries the values. It is a local, which is sound
        // because SendMessage is finished with it before returning.
        CQuotaAddDialog dialog;
        dialog.m_strMonitorId = "1.SD.4.SubMonitor.Ping_1";
        dialog.m_strParam = "roundtrip";
        dialog.m_strLabel = label.c_str();
        dialog.m_bHaveK = 1;
        view_->m_placeX = 600;
        view_->m_placeY = 400;
        view_->SendMessage(CLogicFormView::kQuotaAddedMessage, 0,
                           reinterpret_cast<LPARAM>(&dialog));
        // The new box took the tag that was free before, so it is one below the next free one:
        // with 8 as the next tag, the quota has 7.
        return view_->FindNodeByBoxId(NextTag() - 1);
    }
    // The tag the next box will get. Read before a command it predicts the new box's tag; read
    // afterwards, less one, it finds the newest box.
    int NextTag() { return NextChartBoxId(Chart()); }
    // Answers the commands' modal dialogs: the step fills the dialog and says what it answers.
    template <class Dialog>
    void AnswerModal(std::function<INT_PTR(Dialog&)> step) {
        // The step stays in force until the next AnswerModal or PictureOfModal. A dialog of
        // another type is cancelled, so a command that opens the wrong one shows up as a change
        // that did not happen. Whatever the step captures by reference has to live as long as the
        // commands that use it.
        view_->m_runModal = [step](CDialog& dialog) -> INT_PTR {
            auto* typed = dynamic_cast<Dialog*>(&dialog);
            return typed != nullptr ? step(*typed) : IDCANCEL;
        };
    }
    // Shows the command's dialog for real, takes its picture and cancels it.
    template <class Dialog>
    void PictureOfModal(const std::string& name) {
        view_->m_runModal = [this, name](CDialog& dialog) -> INT_PTR {
            std::vector<std::function<void(Dialog&)>> steps = {[this, name](Dialog& d) {
                Shot(name);
                ::EndDialog(d.m_hWnd, IDCANCEL);
            }};
            // The script runs inside DoModal, so the picture is taken while the dialog is open.
            // The dialog gets the script's window as its parent first. Ending with IDCANCEL makes
            // the command see a cancelled dialog.
            return RunDialogScriptWith<Dialog>(std::move(steps), [&dialog](CWnd& owner) {
                dialog.m_pParentWnd = &owner;
                return dialog.DoModal();
            });
        };
    }
    std::vector<std::string> SortedBoxIds() {
        // Sorted, so that comparisons do not depend on the chart's order.
        std::vector<std::string> ids = BoxIds();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    ViewRecorder pane_;
};

// ---- Containers ------------------------------------------------------------------------------

TEST_F(LogicCommandsTest, AContainerGroupsTheSelectedBoxesAndGoesWithItsGroup) {
    // Read before the command, so the container has to take exactly this tag. Its group carries
    // the same one, and that is how the two are matched.
    const int tag = NextTag();
    // The container's upper left corner goes where the menu was opened, here (300, 260), and it is
    // 100 wide.
    view_->m_popupX = 300;
    view_->m_popupY = 260;
    Command(403);
    const COleDispatchDriver container = BoxWithId("contain");
    ASSERT_TRUE(container.IsAttached());
    EXPECT_EQ(ChartLong(container, 11), tag);
    EXPECT_EQ(ChartLong(container, 28), 300);
    EXPECT_EQ(ChartLong(container, 29), 260);
    EXPECT_EQ(ChartLong(container, 30) - ChartLong(container, 28), 100);
    EXPECT_EQ(ChartLong(container, 4), static_cast<long>(RGB(255, 255, 255)));
    EXPECT_EQ(view_->m_modified, 1);
    // Asks the chart each time, because the group is refilled and in the end deleted during the
    // test.
    auto group = [&] { return ChartObject(Chart(), 135, {COleVariant(tag)}); };
    ASSERT_TRUE(group().IsAttached());
    EXPECT_EQ(ChartLong(group(), 10), tag);
    auto members = [&] {
        std::set<std::string> ids;
        const COleDispatchDriver items = group().Get(8);
        for (long i = 0; i < ChartLong(items, 1); ++i) {
            const COleDispatchDriver item =
                ChartObject(items, 0, {COleVariant(static_cast<int>(i))});
            // The container's own box is left out by its tag, so the sets name only what it holds.
            if (ChartLong(item, 11) != tag) ids.insert(ChartText(item, 61));
        }
        return ids;
    };
    // Fill: the selected boxes but the container itself; a second fill replaces the first.
    view_->m_clickedId = tag;
    Select({BoxWithId("1.SD.1"), BoxWithId("1.SD.4"), container});
    Command(405);
    EXPECT_EQ(members(), (std::set<std::string>{"1.SD.1", "1.SD.4"}));
    Select({BoxWithId("Logic.SD.1.SD.1")});
    Command(405);
    EXPECT_EQ(members(), (std::set<std::string>{"Logic.SD.1.SD.1"}));
    // 406 empties the group but leaves the container, whose tag the later commands still use.
    Command(406);
    EXPECT_TRUE(members().empty());
    // A click on a box without a group does nothing.
    view_->m_clickedId = TagOf("1.SD.1");
    Select({BoxWithId("1.SD.4")});
    Command(405);
    view_->m_clickedId = tag;
    Command(404);
    EXPECT_FALSE(BoxWithId("contain").IsAttached());
    EXPECT_FALSE(group().IsAttached());
    // Deleting the container takes its box and its group away, not the boxes it has held.
    EXPECT_EQ(SortedBoxIds(), (std::vector<std::string>{"1.SD.1", "1.SD.4", "Logic.SD.1.SD.1"}));
}

// ---- Copy and paste --------------------------------------------------------------------------

TEST_F(LogicCommandsTest, CopyNeedsASavedMapAndPasteAddsQuotasTwiceButDevicesOnce) {
    CLogicDevObj* quota = AddQuota("Ping");
    ASSERT_NE(quota, nullptr);
    // Counted after the first quota is on the map, so each paste has to add exactly one to this.
    const std::size_t quotas = MainMap().m_quotas.size();
    // Unsaved: nothing is copied.
    ASSERT_EQ(view_->m_modified, 1);
    Select({BoxWithId("1.SD.1"), quota->FindBox(Chart())});
    Command(262);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].first, "请先保存业务图");
    EXPECT_TRUE(view_->m_copyObjects.empty());
    // The new quota left the map modified, and a copy is refused until it is saved.
    ASSERT_TRUE(view_->SaveCurrentMap()) << view_->LastSaveFailure();
    questions_.clear();
    // The device, the quota and the child map selected: the child map is not copied.
    Select({BoxWithId("1.SD.1"), quota->FindBox(Chart()), BoxWithId("Logic.SD.1.SD.1")});
    Command(262);
    ASSERT_EQ(view_->m_copyObjects.size(), 2u);
    // The same copy is pasted twice. Each round adds a quota, so the count is quotas + 1 and then
    // quotas + 2. The device is still on the chart, so it is left out and the user is told once
    // per paste.
    for (int paste = 1; paste <= 2; ++paste) {
        SCOPED_TRACE(paste);
        questions_.clear();
        Command(263);
        EXPECT_EQ(MainMap().m_quotas.size(), quotas + paste);
        const std::vector<std::string> ids = BoxIds();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), std::string("1.SD.1")), 1);
        ASSERT_EQ(questions_.size(), 1u);
        EXPECT_EQ(questions_[0].first, Text(61305));
        // The pasted quota is new: no key until the next save.
        EXPECT_TRUE(MainMap().m_quotas.back()->m_strKey.empty());
        EXPECT_EQ(MainMap().m_quotas.back()->m_strMonitorId, "1.SD.4.SubMonitor.Ping_1");
    }
    EXPECT_EQ(view_->m_modified, 1);
    // Stored as new keys beside the first.
    ASSERT_TRUE(view_->SaveCurrentMap()) << view_->LastSaveFailure();
    // A set drops duplicates, so a size of quotas + 2 means that every quota has a key of its own.
    std::set<std::string> keys;
    for (const auto& q : MainMap().m_quotas) keys.insert(q->m_strKey);
    EXPECT_EQ(keys.size(), quotas + 2);
    EXPECT_EQ(keys.count(""), 0u);
}

TEST_F(LogicCommandsTest, ADeletedDeviceBoxCanBePastedBack) {
    // Copying works only on a saved map, so the test starts with a save.
    ASSERT_TRUE(view_->SaveCurrentMap()) << view_->LastSaveFailure();
    Select({BoxWithId("1.SD.4")});
    Command(262);
    ASSERT_EQ(view_->m_copyObjects.size(), 1u);
    answer_ = 6;  // Yes
    Command(452);
    ASSERT_FALSE(BoxWithId("1.SD.4").IsAttached());
    // Its node stays until the next load, but stands for no box: the paste puts it back.
    EXPECT_NE(view_->FindNodeByLabel("1.SD.4"), nullptr);
    questions_.clear();
    Command(263);
    EXPECT_TRUE(BoxWithId("1.SD.4").IsAttached());
    // The message about devices already present stays away, since the only copied device had no
    // box.
    EXPECT_TRUE(questions_.empty());
}

TEST_F(LogicCommandsTest, ACopiedLineWithoutItsEndsIsKeptAsAModelLine) {
    ASSERT_TRUE(view_->SaveCurrentMap()) << view_->LastSaveFailure();
    // A quick line joins the two selected boxes. It modifies the map, so another save has to come
    // before the copy.
    view_->m_clickedId = TagOf("1.SD.1");
    Select({BoxWithId("1.SD.1"), BoxWithId("1.SD.4")});
    Command(449);
    ASSERT_EQ(view_->Lines().size(), 1u);
    const int arrowTag = view_->Lines().begin()->first;
    ASSERT_TRUE(view_->SaveCurrentMap()) << view_->LastSaveFailure();
    Select({ArrowOf(arrowTag)});
    ChartCall(Chart(), 56, {});
    ChartCall(Chart(), 54, {COleVariant(ArrowOf(arrowTag).m_lpDispatch)});
    Command(262);
    ASSERT_EQ(view_->m_copyLines.size(), 1u);
    // The copy stands for no arrow yet, hence -1, but it keeps its points so that a paste can draw
    // it.
    EXPECT_EQ(view_->m_copyLines.front()->m_pLine->m_nArrowId, -1);
    EXPECT_FALSE(view_->m_copyLines.front()->m_points.empty());
    const std::size_t lines = MainMap().m_lines.size();
    const long arrows = Arrows();
    // Both ends on the chart: a second arrow between them.
    Command(263);
    EXPECT_EQ(MainMap().m_lines.size(), lines + 1);
    EXPECT_EQ(Arrows(), arrows + 1);
    // Ends gone: the line is kept for the map, with no arrow.
    answer_ = 6;
    Select({BoxWithId("1.SD.1"), BoxWithId("1.SD.4")});
    Command(452);
    // Counted after the delete, because arrows may go together with their boxes; the paste must
    // not add to what is left.
    const long left = Arrows();
    Command(263);
    EXPECT_EQ(MainMap().m_lines.size(), lines + 2);
    EXPECT_EQ(Arrows(), left);
    // The line is marked as changed although the chart shows no arrow for it.
    EXPECT_EQ(MainMap().m_lines.back()->m_nEditState, kMapItemChanged);
}

// ---- Collecting into a child map ----------------------------------------------------------------

TEST_F(LogicCommandsTest, CollectMovesTheDevicesIntoANewChildMapOnTheServer) {
    CLogicDevObj* quota = AddQuota("Ping");
    ASSERT_NE(quota, nullptr);
    // The dialog is offered a name made from the clicked box's text and a fixed ending; the name
    // it hands back is the one that reaches the server.
    RegisterDialog<LogicMapNameRequest>([](HWND, LogicMapNameRequest& request) -> INT_PTR {
        EXPECT_EQ(request.name, "1.SD.1容器");
        request.name = "Web tier";
        return IDOK;
    });
    // The proposed name comes from this text, so it is set to a known value before the command.
    ChartPut(BoxWithId("1.SD.1"), 7, COleVariant("1.SD.1"));
    view_->m_clickedId = TagOf("1.SD.1");
    Select({BoxWithId("1.SD.1"), BoxWithId("1.SD.4"), quota->FindBox(Chart())});
    Command(445);
    // Told to the views pane, which passes it to the tree.
    ASSERT_EQ(pane_.notes.size(), 1u);
    EXPECT_EQ(pane_.notes[0].message, 0x87Du);
    auto* made = reinterpret_cast<CLogicMap*>(pane_.notes[0].lParam);
    ASSERT_NE(made, nullptr);
    // rfind with position 0 tests for a prefix: the new map is a child of Logic.SD.1, and its
    // number is left open.
    EXPECT_EQ(made->m_strId.rfind("Logic.SD.1.SD.", 0), 0u) << made->m_strId;
    EXPECT_EQ(ServerProp(made->m_strId, "zqlabel"), "Web tier");
    // The devices left for the new map's box table; the quota and the child map stayed.
    std::vector<std::string> ids = SortedBoxIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), std::string("1.SD.1")), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), std::string("1.SD.4")), 0);
    EXPECT_TRUE(quota->FindBox(Chart()).IsAttached());
    EXPECT_TRUE(BoxWithId("Logic.SD.1.SD.1").IsAttached());
    EXPECT_TRUE(BoxWithId(made->m_strId).IsAttached());
    ASSERT_EQ(made->m_charts.count(made->m_nCurrentChart), 1u);
    const CTopoFile& record = *made->m_charts.at(made->m_nCurrentChart);
    // The new map counts its tags from 1 again. The devices come in the reverse of the order in
    // which this test selected them.
    EXPECT_EQ(record.m_objects, (std::map<int, std::string>{{1, "1.SD.4"}, {2, "1.SD.1"}}));
    EXPECT_FALSE(record.m_strTopoFile.empty());
    EXPECT_EQ(view_->m_modified, 1);
}

TEST_F(LogicCommandsTest, ACollectTheServerRefusesKeepsTheBoxesAndTellsNobody) {
    RegisterDialog<LogicMapNameRequest>([](HWND, LogicMapNameRequest&) -> INT_PTR { return IDOK; });
    standins::Fault fault;
    fault.kind = standins::FaultKind::ForceStatus;
    fault.status = 5;
    fault.count = 0;
    fault.operation = 6;  // every append of a key
    server_->InjectFault(fault);
    // Kept for both halves of the test: neither the refusal nor the cancelled dialog may change
    // the set of boxes.
    const std::vector<std::string> before = SortedBoxIds();
    view_->m_clickedId = TagOf("1.SD.1");
    Select({BoxWithId("1.SD.1"), BoxWithId("1.SD.4")});
    Command(445);
    // The fault is lifted before the second half, so that part tests the cancelled dialog alone.
    server_->ClearFaults();
    EXPECT_EQ(SortedBoxIds(), before);
    EXPECT_TRUE(pane_.notes.empty());
    // A refused collect must not count as a change, or the user would be asked to save something
    // that never happened.
    EXPECT_EQ(view_->m_modified, 0);
    // Cancelled: nothing either.
    RegisterDialog<LogicMapNameRequest>(
        [](HWND, LogicMapNameRequest&) -> INT_PTR { return IDCANCEL; });
    Command(445);
    EXPECT_EQ(SortedBoxIds(), before);
    EXPECT_TRUE(pane_.notes.empty());
}

// ---- Moves between maps ----------------------------------------------------------------------

TEST_F(LogicCommandsTest, OpenChildGoUpAndTheTreesNewChildMaps) {
    // Opening a child map goes two ways at once: the bus is asked for page 111 with the map, and
    // the views pane gets the map's tree node.
    view_->m_clickedId = TagOf("Logic.SD.1.SD.1");
    Command(444);
    ASSERT_EQ(ShownEditorPages().size(), 1u);
    EXPECT_EQ(ShownEditorPages()[0].page, 111);
    EXPECT_EQ(ShownEditorPages()[0].title, "Database tier");
    EXPECT_EQ(ShownEditorPages()[0].map, &ChildMap());
    ASSERT_EQ(pane_.notes.size(), 1u);
    EXPECT_EQ(pane_.notes[0].message, 0x87Bu);
    EXPECT_EQ(pane_.notes[0].lParam,
              reinterpret_cast<LPARAM>(CLogicTopoTree::FindNode(&tree_, "Logic.SD.1.SD.1")));
    // The page itself shows the child map (the bus handler is the test's); then up again.
    ShowMap(ChildMap());
    // Emptied, so that the next count covers only the way up.
    pane_.notes.clear();
    Command(437);
    EXPECT_EQ(view_->CurrentMap(), &MainMap());
    ASSERT_EQ(pane_.notes.size(), 1u);
    EXPECT_EQ(pane_.notes[0].lParam,
              reinterpret_cast<LPARAM>(CLogicTopoTree::FindNode(&tree_, "Logic.SD.1")));
    // From a top-level map there is no way up.
    pane_.notes.clear();
    Command(437);
    EXPECT_EQ(view_->CurrentMap(), &MainMap());
    EXPECT_TRUE(pane_.notes.empty());

    // The tree made a child map: a child of the map shown gets a box, another map none.
    const struct {
        const char* id;
        bool added;
    } cases[] = {
        {"Logic.SD.1.SD.9", true}, {"Logic.SD.2.SD.1", false}, {"Logic.SD.1.SD.1.SD.4", false}};
    // Only a direct child of the map shown gets a box. Logic.SD.1.SD.1.SD.4 starts with the shown
    // map's id too, but is a grandchild. The message answers 1 in all three cases, so the answer
    // does not tell whether a box was added.
    for (const auto& c : cases) {
        CLogicMap* map = AddMap(c.id, c.id);
        EXPECT_EQ(view_->SendMessage(CLogicFormView::kMapCreatedMessage, 0,
                                     reinterpret_cast<LPARAM>(map)),
                  1);
        EXPECT_EQ(BoxWithId(c.id).IsAttached(), c.added) << c.id;
    }
}

// ---- Lines -----------------------------------------------------------------------------------

TEST_F(LogicCommandsTest, QuickLinesNeedTwoBoxesAndRunFromTheClickedOne) {
    // The clicked box is the same for all selections, so only the number of selected boxes
    // decides: one and three draw nothing, two draw a line.
    view_->m_clickedId = TagOf("1.SD.1");
    for (const std::vector<std::string>& ids :
         {std::vector<std::string>{"1.SD.1"},
          std::vector<std::string>{"1.SD.1", "1.SD.4", "Logic.SD.1.SD.1"}}) {
        std::vector<COleDispatchDriver> boxes;
        for (const std::string& id : ids) boxes.push_back(BoxWithId(id));
        Select(boxes);
        Command(449);
        EXPECT_TRUE(view_->Lines().empty()) << ids.size();
    }
    Select({BoxWithId("1.SD.1"), BoxWithId("1.SD.4")});
    Command(449);
    ASSERT_EQ(view_->Lines().size(), 1u);
    const CLogicTopoLine& line = *view_->Lines().begin()->second;
    ASSERT_NE(line.m_pLine, nullptr);
    // For a quick line the model names the clicked box as m_strDesId and the other as m_strSrcId,
    // while end 3 of the arrow is the clicked box and end 4 the other. Code that compares the
    // model with the chart has to allow for this.
    EXPECT_EQ(line.m_pLine->m_strDesId, "1.SD.1");
    EXPECT_EQ(line.m_pLine->m_strSrcId, "1.SD.4");
    const COleDispatchDriver arrow = ArrowOf(line.m_nArrowId);
    EXPECT_EQ(ChartLong(arrow.Get(3), 11), TagOf("1.SD.1"));
    EXPECT_EQ(ChartLong(arrow.Get(4), 11), TagOf("1.SD.4"));
}

TEST_F(LogicCommandsTest, AReversedLineStaysReversedAfterTheNextBind) {
    view_->m_clickedId = TagOf("1.SD.1");
    Select({BoxWithId("1.SD.1"), BoxWithId("1.SD.4")});
    Command(449);
    ASSERT_EQ(view_->Lines().size(), 1u);
    const int tag = view_->Lines().begin()->first;
    CLogicTopoLine& line = *view_->Lines().begin()->second;
    // Both marks are reset, so that the checks below see what the reversal itself sets.
    line.m_pLine->m_nEditState = kMapItemUnchanged;
    view_->m_modified = 0;
    // Commands on a line find it through m_clickedId as well, which then holds the arrow's tag.
    view_->m_clickedId = tag;
    Command(476);
    EXPECT_EQ(view_->m_modified, 1);
    EXPECT_EQ(ChartLong(ArrowOf(tag).Get(3), 11), TagOf("1.SD.4"));
    EXPECT_EQ(line.m_pLine->m_strSrcId, "1.SD.1");
    EXPECT_EQ(line.m_pLine->m_strDesId, "1.SD.4");
    EXPECT_EQ(line.m_pLine->m_nEditState, kMapItemChanged);
    // A refresh binds the line again from its arrow: the new direction holds.
    view_->BindLineObject(line, line.m_pLine);
    ASSERT_NE(line.m_pSource, nullptr);
    // The bound source follows end 3 of the arrow. The model's m_strSrcId was 1.SD.1 when the bind
    // started, so the two are opposite here too.
    EXPECT_EQ(line.m_pSource->GetKey(), "1.SD.4");
    EXPECT_EQ(line.m_pDestination->GetKey(), "1.SD.1");
    // The node's arrows of the control's incoming collection (460) turn it back.
    view_->m_clickedId = TagOf("1.SD.1");
    Command(460);
    // The line is back where it began: the arrow starts at 1.SD.1 again and the model names 1.SD.4
    // as its source.
    EXPECT_EQ(ChartLong(ArrowOf(tag).Get(3), 11), TagOf("1.SD.1"));
    EXPECT_EQ(line.m_pLine->m_strSrcId, "1.SD.4");
}

TEST_F(LogicCommandsTest, StyleOfSelectedLinesChangesStyleAndWidthOnly) {
    // Three lines from the first device to the others and back.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"1.SD.1", "1.SD.4"}, {"1.SD.4", "Logic.SD.1.SD.1"}, {"Logic.SD.1.SD.1", "1.SD.1"}};
    // Each round draws one quick line from the clicked box, so the three lines form a ring and
    // every box is once a start and once an end.
    for (const auto& [from, to] : pairs) {
        view_->m_clickedId = TagOf(from);
        Select({BoxWithId(from), BoxWithId(to)});
        Command(449);
    }
    ASSERT_EQ(view_->Lines().size(), 3u);
    // The ends are noted by tag before the dialog runs, to show afterwards that a change of style
    // leaves them alone.
    std::map<int, std::pair<std::string, std::string>> ends;
    std::vector<COleDispatchDriver> arrows;
    for (const auto& [tag, line] : view_->Lines()) {
        ends[tag] = {line->m_pSource->GetKey(), line->m_pDestination->GetKey()};
        arrows.push_back(ArrowOf(tag));
    }
    // The dialog hands the width over as text; "4" has to arrive in the model as the number 4.
    AnswerModal<CLogicLineSetDlg>([](CLogicLineSetDlg& dialog) {
        dialog.m_nStyleIndex = 2;
        dialog.m_strWidth = "4";
        return static_cast<INT_PTR>(IDOK);
    });
    // One line is clicked but all three are selected, and the style has to reach each of them.
    view_->m_clickedId = view_->Lines().begin()->first;
    Select(arrows);
    Command(387);
    for (const auto& [tag, line] : view_->Lines()) {
        EXPECT_EQ(line->m_pLine->m_nLineStyle, 2) << tag;
        EXPECT_EQ(line->m_pLine->m_nLineWidth, 4) << tag;
        EXPECT_EQ((std::pair{line->m_pSource->GetKey(), line->m_pDestination->GetKey()}),
                  ends[tag]);
        EXPECT_EQ(ChartLong(ArrowOf(tag).Get(3), 11), TagOf(ends[tag].first));
    }
    // Every line (388), the ends kept as well.
    AnswerModal<CLogicLineSetDlg>([](CLogicLineSetDlg& dialog) {
        dialog.m_nStyleIndex = 1;
        dialog.m_strWidth = "3";
        return static_cast<INT_PTR>(IDOK);
    });
    // Nothing is selected, since 388 finds the lines for itself.
    Select({});
    Command(388);
    for (const auto& [tag, line] : view_->Lines()) {
        EXPECT_EQ(line->m_pLine->m_nLineWidth, 3) << tag;
        EXPECT_EQ(ChartLong(ArrowOf(tag).Get(3), 11), TagOf(ends[tag].first));
    }
}

TEST_F(LogicCommandsTest, LineInformationModesAndTheirMenu) {
    view_->m_clickedId = TagOf("1.SD.1");
    Select({BoxWithId("1.SD.1"), BoxWithId("1.SD.4")});
    Command(449);
    const int tag = view_->Lines().begin()->first;
    // A made-up text is put on the arrow first. If it is empty afterwards, the command really
    // wrote it.
    ChartPut(ArrowOf(tag), 6, COleVariant("old"));
    // No interface monitor among its dependencies: traffic leaves the text empty.
    Command(479);
    EXPECT_EQ(view_->CurrentRecord()->m_nShowLineType, 4);
    EXPECT_EQ(ChartText(ArrowOf(tag), 6), "");
    ChartPut(ArrowOf(tag), 6, COleVariant("old"));
    Command(482);
    EXPECT_EQ(view_->CurrentRecord()->m_nShowLineType, 5);
    EXPECT_EQ(ChartText(ArrowOf(tag), 6), "");
    // The map and its child maps: the child map's record on the server follows.
    Command(480);
    EXPECT_EQ(ServerProp("Logic.SD.1.SD.1.prop.TopoFile.1", "ShowLineType"), "<no key>");
    // Modes: the same mode twice changes nothing the second time.
    view_->m_modified = 0;
    Command(478);
    EXPECT_EQ(view_->CurrentRecord()->m_nShowStyle, 2);
    EXPECT_EQ(view_->m_modified, 1);
    // Reset between two equal commands: the second finds style 2 already set and must leave the
    // map unmodified.
    view_->m_modified = 0;
    Command(478);
    EXPECT_EQ(view_->m_modified, 0);
    Command(477);
    EXPECT_EQ(view_->CurrentRecord()->m_nShowStyle, 1);
}

// ---- Chart settings --------------------------------------------------------------------------

TEST_F(LogicCommandsTest, DocumentSizeBackgroundColourAndThePicture) {
    // The dialog is filled with the current size before it opens, hence the check for a width
    // above 0.
    AnswerModal<CDocSizeDialog>([](CDocSizeDialog& dialog) {
        EXPECT_GT(dialog.m_nWidth, 0);
        dialog.m_nWidth = 800;
        dialog.m_nHeight = 600;
        return static_cast<INT_PTR>(IDOK);
    });
    Command(429);
    // The new size has to reach both places: the record, which keeps it with the map, and the
    // chart control, which shows it.
    EXPECT_EQ(view_->CurrentRecord()->m_nWidth, 800);
    EXPECT_EQ(view_->CurrentRecord()->m_nHeight, 600);
    EXPECT_EQ(ChartLong(Chart(), 207), 800);
    EXPECT_EQ(ChartLong(Chart(), 208), 600);
    AnswerModal<CColorDialog>([](CColorDialog& dialog) {
        dialog.m_cc.rgbResult = RGB(10, 20, 30);
        return static_cast<INT_PTR>(IDOK);
    });
    Command(419);
    EXPECT_EQ(ChartLong(Chart(), 9), static_cast<long>(RGB(10, 20, 30)));

    // The picture: the name without the characters a file name cannot hold; a new file.
    view_->m_mapName = "Core/Edge: view";
    const std::string path = (dir_ / "program" / "chart.jpg").string();
    std::string proposed;
    DWORD flags = 0;
    AnswerModal<CFileDialog>([&](CFileDialog& dialog) {
        // The proposed name is copied out before the step writes the chosen path into the same
        // buffer.
        proposed = dialog.m_ofn.lpstrFile;
        flags = dialog.m_ofn.Flags;
        // The buffer belongs to the command, so the write is bounded by nMaxFile.
        std::snprintf(dialog.m_ofn.lpstrFile, dialog.m_ofn.nMaxFile, "%s", path.c_str());
        return static_cast<INT_PTR>(IDOK);
    });
    Command(435);
    // The slash and the colon each become a hyphen; the space stays.
    EXPECT_EQ(proposed, "Core-Edge- view");
    // 0x1000 is OFN_FILEMUSTEXIST, which would refuse a new name and so has to be off. 0x0002 is
    // OFN_OVERWRITEPROMPT, which has to be on.
    EXPECT_EQ(flags & 0x1000u, 0u);
    EXPECT_NE(flags & 0x0002u, 0u);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(LogicCommandsTest, FindZoomAndLineHeads) {
    // Box texts as the search sees them.
    ChartPut(BoxWithId("1.SD.1"), 7, COleVariant("web-1"));
    ChartPut(BoxWithId("1.SD.4"), 7, COleVariant("web-2"));
    ChartPut(BoxWithId("Logic.SD.1.SD.1"), 7, COleVariant("db"));
    auto find = [&](const char* text) {
        view_->SendMessage(CLogicFormView::kFindTextMessage, 0, reinterpret_cast<LPARAM>(text));
        const COleDispatchDriver selected = Chart().Get(53);
        return ChartLong(selected, 1) == 1
                   ? ChartText(ChartObject(selected, 0, {COleVariant(0)}), 7)
                   : std::string("<none>");
    };
    Command(413);
    EXPECT_TRUE(::IsWindow(view_->FindDialogWindow()));
    // Opening the dialog puts the search before the first box. Each find then goes on from the
    // last match, so the same text gives web-1 and then web-2.
    EXPECT_EQ(view_->m_findIndex, -1);
    EXPECT_EQ(find("web"), "web-1");
    EXPECT_EQ(find("web"), "web-2");
    EXPECT_EQ(find("web"), "web-2");  // after the last match nothing changes
    ::DestroyWindow(view_->FindDialogWindow());

    // Zoom keeps the scroll position.
    view_->CurrentRecord()->m_nWidth = 4000;
    view_->CurrentRecord()->m_nHeight = 4000;
    // Hands the record's size on to the chart. At 4000 by 4000 there is room to scroll to 120 and
    // 80.
    view_->UpdateChartExtent();
    ChartPut(Chart(), 27, COleVariant(120));
    ChartPut(Chart(), 28, COleVariant(80));
    const long zoom = ChartLong(Chart(), 30);
    Command(438);
    EXPECT_GT(ChartLong(Chart(), 30), zoom);
    EXPECT_EQ(ChartLong(Chart(), 27), 120);
    EXPECT_EQ(ChartLong(Chart(), 28), 80);
    // One step back has to undo one step in exactly.
    Command(439);
    EXPECT_EQ(ChartLong(Chart(), 30), zoom);

    // Direction heads twice: as they were, and the chart modified.
    view_->m_clickedId = TagOf("1.SD.1");
    Select({BoxWithId("1.SD.1"), BoxWithId("1.SD.4")});
    Command(449);
    const int tag = view_->Lines().begin()->first;
    const long heads = ChartLong(ArrowOf(tag), 11);
    view_->m_modified = 0;
    Command(428);
    EXPECT_NE(ChartLong(ArrowOf(tag), 11), heads);
    Command(428);
    EXPECT_EQ(ChartLong(ArrowOf(tag), 11), heads);
    // The heads are as they were, but two changes still count as modified: the flag records that
    // something was done, not a difference.
    EXPECT_EQ(view_->m_modified, 1);
}

TEST_F(LogicCommandsTest, SavingWhenModifiedOnlyAndLabelModes) {
    view_->m_modified = 0;
    // The time stamp shows whether a save reached the server. With m_modified at 0 the command has
    // to leave it alone.
    const std::string stamp = ServerProp("Logic.SD.1", "zq_updatedatatime");
    Command(434);
    EXPECT_EQ(ServerProp("Logic.SD.1", "zq_updatedatatime"), stamp);
    // Commands and modes do not run in step: 426 gives mode 3, and 425 gives 6.
    const struct {
        UINT command;
        int mode;
    } modes[] = {{422, 0}, {423, 1}, {424, 2}, {426, 3}, {425, 6}};
    for (const auto& m : modes) {
        // Reset in each round, so that every command has to set it itself.
        view_->m_modified = 0;
        Command(m.command);
        EXPECT_EQ(view_->CurrentRecord()->m_nShowDeviceType, m.mode) << m.command;
        EXPECT_EQ(view_->m_modified, 1);
    }
    Command(434);
    EXPECT_EQ(view_->m_modified, 0);
    // The last row leaves mode 6, and the server keeps it as text.
    EXPECT_EQ(ServerProp("Logic.SD.1.prop.TopoFile.1", "ShowDeviceType"), "6");
}

// ---- Objects ---------------------------------------------------------------------------------

TEST_F(LogicCommandsTest, DeletingAQuotaAsksAndNoKeepsIt) {
    CLogicDevObj* quota = AddQuota("Ping");
    ASSERT_NE(quota, nullptr);
    // Taken before the delete, so the record can be checked afterwards. A deleted quota stays in
    // memory and is only marked.
    CMonitorQuota* record = quota->m_pQuota;
    Select({quota->FindBox(Chart())});
    answer_ = 7;  // No
    questions_.clear();
    Command(452);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].first, Text(32834));
    EXPECT_EQ(questions_[0].second, 4);
    EXPECT_TRUE(quota->FindBox(Chart()).IsAttached());
    EXPECT_EQ(record->m_bDeleted, 0);
    answer_ = 6;
    Command(452);
    EXPECT_FALSE(quota->FindBox(Chart()).IsAttached());
    EXPECT_EQ(record->m_bDeleted, 1);
    // Several boxes ask the one question of a selection; nothing selected asks nothing.
    questions_.clear();
    // Both boxes share one question, with a different text from the one for a single quota.
    Select({BoxWithId("1.SD.1"), BoxWithId("1.SD.4")});
    answer_ = 7;
    Command(452);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].first, Text(33846));
    Select({});
    Command(452);
    // Still the one question from before: with nothing selected, the command ends without asking.
    EXPECT_EQ(questions_.size(), 1u);
}

// The devices already on the chart are passed to the dialog as ids to leave out; the ids it picks
// then become boxes.
TEST_F(LogicCommandsTest, AddingDevicesOffersOnlyThoseNotOnTheChart) {
    // These devices exist in the document only and have no box yet.
    for (int i = 5; i <= 7; ++i) Device("1.SD." + std::to_string(i), 1);
    std::vector<std::string> excluded;
    RegisterDialog<PickObjectsRequest>([&](HWND, PickObjectsRequest& request) -> INT_PTR {
        excluded = request.excludedIds;
        EXPECT_EQ(request.kind, 2);
        // 1.SD.404 is not in the document. It gets no box, and 1.SD.7 behind it still has to be
        // added.
        request.pickedIds = {"1.SD.5", "1.SD.6", "1.SD.404", "1.SD.7"};
        return IDOK;
    });
    Command(391);
    std::sort(excluded.begin(), excluded.end());
    EXPECT_EQ(excluded, (std::vector<std::string>{"1.SD.1", "1.SD.4"}));
    for (const char* id : {"1.SD.5", "1.SD.6", "1.SD.7"})
        EXPECT_TRUE(BoxWithId(id).IsAttached()) << id;
    EXPECT_FALSE(BoxWithId("1.SD.404").IsAttached());
    EXPECT_EQ(view_->m_modified, 1);
    // No box covers another.
    std::set<std::pair<long, long>> corners;
    for (long i = 0; i < Boxes(); ++i) {
        const RECT r = ChartBounds(ChartItem(Chart(), 15, i), 26);
        corners.insert({r.left, r.top});
    }
    // The set drops equal corners, so as many corners as boxes means that no two boxes start at
    // the same point.
    EXPECT_EQ(static_cast<long>(corners.size()), Boxes());
}

TEST_F(LogicCommandsTest, EditingADeviceOpensItsDialogByType) {
    CCommObj* device = nullptr;
    ASSERT_EQ(app_->GetDataDocument().FindCommObj("1.SD.1", device), 0);
    std::vector<EditDeviceRequest> asked;
    // Read by reference when the dialog is answered. With IDCANCEL the test looks only at what the
    // command asks for.
    INT_PTR result = IDCANCEL;
    RegisterDialog<EditDeviceRequest>([&](HWND, EditDeviceRequest& request) -> INT_PTR {
        // The request is copied, since the command's own object need not outlive the dialog.
        asked.push_back(request);
        return result;
    });
    view_->m_clickedId = TagOf("1.SD.1");
    Command(450);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].object, device);
    EXPECT_EQ(asked[0].title, Text(32835));
    EXPECT_EQ(asked[0].entityKey, "1.SD.1");
    EXPECT_EQ(asked[0].firstFlag, 0);
    // The five Unix server types take the Unix dialog (the table is in the rules' tests).
    EXPECT_EQ(asked[0].unixServer, IsLogicUnixDeviceType(asked[0].templateName));
    EXPECT_TRUE(questions_.empty());
    // Nothing clicked: no dialog.
    view_->m_clickedId = -1;
    Command(450);
    EXPECT_EQ(asked.size(), 1u);
}

// ---- Picture sets and Visio drawings ---------------------------------------------------------

TEST_F(LogicCommandsTest, APictureSetForTheSelectedDevicesAndChildMaps) {
    std::vector<std::string> kinds;
    std::string setName;
    // The set name and the kinds are read as the command filled them in, before the step chooses
    // the format.
    AnswerModal<CSelectDevImgDialog>([&](CSelectDevImgDialog& dialog) {
        kinds = dialog.m_kindNames;
        setName = dialog.m_strSetName.GetString();
        dialog.m_strExtension = "png";
        return static_cast<INT_PTR>(IDOK);
    });
    // Nothing clicked: no dialog, but the chart counts as changed.
    view_->m_clickedId = -1;
    Command(408);
    EXPECT_TRUE(kinds.empty());
    EXPECT_EQ(view_->m_modified, 1);
    view_->m_clickedId = TagOf("1.SD.4");
    Select({BoxWithId("1.SD.4"), BoxWithId("Logic.SD.1.SD.1")});
    Command(408);
    // The set is named after the map's id, and the same id leads to the folder checked further
    // down.
    EXPECT_EQ(setName, "Logic.SD.1");
    EXPECT_EQ(kinds, (std::vector<std::string>{"1.SD.4", "Logic.SD.1.SD.1"}));
    for (const char* id : {"1.SD.4", "Logic.SD.1.SD.1"}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(MainMap().m_devImgs.count(id), 1u);
        const CDevImg& record = *MainMap().m_devImgs.at(id);
        EXPECT_EQ(record.m_nEditState, kMapItemChanged);
        EXPECT_EQ(record.m_strFormat, "png");
        EXPECT_FALSE(record.m_strUpdateTime.empty());
        // The record and the ini file in the set's folder carry the same time, so the two can be
        // compared later. Both have to be written together.
        const std::string ini = tarvex::join_path(record.SetFolder("Logic.SD.1"), "update.ini");
        EXPECT_EQ(ReadPictureStamp(ini, "main"), record.m_strUpdateTime);
    }
    // Dropped again: marked for the next save.
    Select({BoxWithId("1.SD.4")});
    view_->m_modified = 0;
    Command(409);
    // Dropping a picture set leaves the record in m_devImgs and marks it as deleted. The record of
    // the child map, which was not selected, keeps its state.
    EXPECT_EQ(MainMap().m_devImgs.at("1.SD.4")->m_nEditState, kMapItemDeleted);
    EXPECT_EQ(MainMap().m_devImgs.at("Logic.SD.1.SD.1")->m_nEditState, kMapItemChanged);
    EXPECT_EQ(view_->m_modified, 1);
}

TEST_F(LogicCommandsTest, GoingToAnUnlinkedDevicesDrawingChoosesItFirst) {
    CVisioCollection collection;
    auto topo = std::make_unique<CVisioTopo>();
    topo->m_strName = "floor.zip";
    topo->m_strLabel = "Floor";
    // The collection takes the drawing over, so only the raw pointer is used from here on.
    CVisioTopo* floor = collection.Add(std::move(topo));
    view_->m_pVisio = &collection;
    ViewRecorder visioPage;
    ASSERT_TRUE(visioPage.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 4, 4), nullptr, 0));
    // The recorder takes the place of the Visio page, code 58, and is withdrawn before its window
    // is destroyed at the end.
    RegisterViewWindow(58, visioPage.m_hWnd);
    std::vector<std::string> linked;
    // The registered dialog reads this by reference, so the test changes the choice between
    // commands. Null stands for the root.
    CVisioTopo* answer = nullptr;
    RegisterDialog<VisioLinkRequest>([&](HWND, VisioLinkRequest& request) -> INT_PTR {
        linked.push_back(request.linked);
        request.chosen = answer;
        return IDOK;
    });
    view_->m_clickedId = TagOf("1.SD.4");
    // The root chosen: no link, nothing opened.
    Command(411);
    EXPECT_EQ(linked, (std::vector<std::string>{""}));
    EXPECT_TRUE(ShownEditorPages().empty());
    EXPECT_EQ(view_->CurrentRecord()->m_visio.count("1.SD.4"), 0u);
    // A drawing chosen: linked, then opened at once.
    answer = floor;
    Command(411);
    // The link is kept under the device's id and holds the drawing's name, not its label Floor.
    EXPECT_EQ(view_->CurrentRecord()->m_visio.at("1.SD.4"), "floor.zip");
    EXPECT_EQ(view_->m_linkChosen, 1);
    EXPECT_EQ(view_->m_modified, 1);
    ASSERT_EQ(ShownEditorPages().size(), 1u);
    EXPECT_EQ(ShownEditorPages()[0].page, 58);
    EXPECT_EQ(ShownEditorPages()[0].title, "floor.zip");
    display_->PumpUntilIdle();
    // The drawing to the Visio page (2033) and the views pane (2034): posted.
    ASSERT_EQ(visioPage.notes.size(), 1u);
    EXPECT_EQ(visioPage.notes[0].message, 2033u);
    EXPECT_EQ(visioPage.notes[0].lParam, reinterpret_cast<LPARAM>(floor));
    ASSERT_EQ(pane_.notes.size(), 1u);
    EXPECT_EQ(pane_.notes[0].message, 2034u);
    EXPECT_EQ(linked.size(), 2u);
    // Linked: 411 opens it without asking.
    ShownEditorPages().clear();
    Command(411);
    // The dialog was not asked a third time, and the page opened all the same.
    EXPECT_EQ(linked.size(), 2u);
    EXPECT_EQ(ShownEditorPages().size(), 1u);
    // 410 shows the link so far.
    Command(410);
    EXPECT_EQ(linked.back(), "floor.zip");
    RegisterViewWindow(58, nullptr);
    visioPage.DestroyWindow();
}

// ---- Fonts, full screen, background, static devices and lines ----------------------------------

// Records what the page asks of the main frame's full screen.
class RecordingFullScreen : public CFullScreenSwitch {
public:
    std::vector<std::string> calls;
    void EnterFullScreen(int mode, CWnd*) override {
        // Calls are kept as texts in one list, so a single comparison covers their order and their
        // number.
        calls.push_back("enter " + std::to_string(mode));
    }
    void LeaveFullScreen() override { calls.push_back("leave"); }
};

TEST_F(LogicCommandsTest, FullScreenKeepsTheZoomAndGivesItBack) {
    RecordingFullScreen frame;
    // The page reaches the recorder through a process-wide pointer. The recorder is a local, so
    // the pointer is set back to null at the end.
    SetFullScreenSwitch(&frame);
    // Not the usual zoom, so that the value kept in m_savedZoom can be recognised.
    ChartPut(Chart(), 30, COleVariant(static_cast<short>(150)));
    Command(412);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"enter 1"}));
    EXPECT_EQ(view_->m_fullScreen, 1);
    EXPECT_EQ(view_->m_savedZoom, 150);
    // The frame says full screen ended: the kept zoom comes back.
    ChartPut(Chart(), 30, COleVariant(static_cast<short>(60)));
    EXPECT_EQ(view_->SendMessage(CLogicFormView::kRestoreZoomMessage, 0, 0), 1);
    EXPECT_EQ(ChartLong(Chart(), 30), 150);
    EXPECT_EQ(view_->m_fullScreen, 0);
    // Entered and left by the command: the frame is told both ways.
    Command(412);
    ChartPut(Chart(), 30, COleVariant(static_cast<short>(70)));
    Command(412);
    // The restore message added no call, as there it was the frame that ended full screen. Only
    // leaving by the command tells the frame.
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"enter 1", "enter 1", "leave"}));
    EXPECT_EQ(ChartLong(Chart(), 30), 150);
    SetFullScreenSwitch(nullptr);
}

TEST_F(LogicCommandsTest, ChartAndLineFontsGoToTheRecord) {
    view_->m_clickedId = TagOf("1.SD.1");
    Select({BoxWithId("1.SD.1"), BoxWithId("1.SD.4")});
    Command(449);
    const int tag = view_->Lines().begin()->first;
    AnswerModal<CFontDialog>([](CFontDialog& dialog) {
        // 16 pixels at 96 dots per inch are 16 * 72 / 96 = 12 points. OLE fonts keep the size as a
        // currency value with four decimals, so 12 is stored as 120000.
        dialog.m_lf.lfHeight = -16;
        dialog.m_lf.lfWeight = 700;
        std::snprintf(dialog.m_lf.lfFaceName, sizeof dialog.m_lf.lfFaceName, "%s", "Noto Sans");
        dialog.m_cf.rgbColors = RGB(200, 0, 0);
        return static_cast<INT_PTR>(IDOK);
    });
    Command(453);
    CTopoFile& record = *view_->CurrentRecord();
    EXPECT_EQ(record.m_font.height, 120000);
    EXPECT_EQ(record.m_font.weight, 700);
    EXPECT_EQ(record.m_font.face, "Noto Sans");
    EXPECT_EQ(ChartLong(Chart(), 16), static_cast<long>(RGB(200, 0, 0)));
    // The colour goes beyond the chart: a box already on it has to take the new colour too.
    EXPECT_EQ(ChartLong(BoxWithId("1.SD.4"), 8), static_cast<long>(RGB(200, 0, 0)));
    EXPECT_EQ(view_->m_modified, 1);
    // The line font: every arrow, and the record's line font set.
    ASSERT_EQ(record.m_bSetLineFont, 0);
    Command(455);
    EXPECT_EQ(record.m_bSetLineFont, 1);
    EXPECT_EQ(record.m_lineFont.height, 120000);
    // -512 is the standard OLE number of a control's font property, and member 0 of a font object
    // is its name.
    EXPECT_EQ(ChartText(ArrowOf(tag).Get(-512), 0), "Noto Sans");
    // Cancelled: nothing changes.
    AnswerModal<CFontDialog>([](CFontDialog&) { return static_cast<INT_PTR>(IDCANCEL); });
    // A height no dialog here would set; if the cancelled command wrote anything, it would be
    // gone.
    record.m_font.height = 1;
    Command(453);
    EXPECT_EQ(record.m_font.height, 1);
}

TEST_F(LogicCommandsTest, ABackgroundPictureFromAFileAndAwayAgain) {
    const std::string path = (dir_ / "program" / "back.gif").string();
    std::string extension;
    AnswerModal<CFileDialog>([&](CFileDialog& dialog) {
        // The default extension may be null, and a std::string must not be given null.
        extension = dialog.m_ofn.lpstrDefExt != nullptr ? dialog.m_ofn.lpstrDefExt : "";
        std::snprintf(dialog.m_ofn.lpstrFile, dialog.m_ofn.nMaxFile, "%s", path.c_str());
        return static_cast<INT_PTR>(IDOK);
    });
    Command(416);
    EXPECT_EQ(extension, "gif");
    EXPECT_EQ(ChartText(Chart(), 33), path);
    EXPECT_EQ(ChartLong(Chart(), 13), 4098);
    EXPECT_EQ(view_->m_modified, 1);
    // Removing the picture empties its name in the chart again.
    Command(418);
    EXPECT_EQ(ChartText(Chart(), 33), "");
    // Scaling by the boxes toggles and leaves the extent alone while set.
    const int scaled = view_->CurrentRecord()->m_nBackScaleByBox;
    Command(417);
    // Compared with the value found at the start, so the test holds whichever way the record
    // begins.
    EXPECT_NE(view_->CurrentRecord()->m_nBackScaleByBox, scaled);
    Command(417);
    EXPECT_EQ(view_->CurrentRecord()->m_nBackScaleByBox, scaled);
}

TEST_F(LogicCommandsTest, AStaticDeviceIsAddedEditedAndDeleted) {
    AnswerModal<CStaticDevDialog>([](CStaticDevDialog& dialog) {
        // The flag is 0 when a device is being added.
        EXPECT_EQ(dialog.m_nCaptionFlag, 0);
        dialog.m_strName = "UPS";
        return static_cast<INT_PTR>(IDOK);
    });
    const std::size_t before = MainMap().m_staticDevs.size();
    // The place for the new box, set as a click on the chart would leave it.
    view_->m_placeX = 500;
    view_->m_placeY = 300;
    Command(402);
    ASSERT_EQ(MainMap().m_staticDevs.size(), before + 1);
    CStaticDev& device = *MainMap().m_staticDevs.back();
    EXPECT_EQ(device.m_strText, "UPS");
    EXPECT_EQ(device.m_nEditState, kMapItemChanged);
    // No picture was chosen in the dialog, so the record has none, though it still gets a time.
    EXPECT_EQ(device.m_bHaveImg, 0);
    EXPECT_FALSE(device.m_strUpdateTime.empty());
    const int tag = NextTag() - 1;
    CLogicDevObj* node = view_->FindNodeByBoxId(tag);
    ASSERT_NE(node, nullptr);
    // The node and the map share one record, so an edit through the node also changes what the map
    // saves.
    EXPECT_EQ(node->m_pStaticDev, &device);
    // Edited: the dialog starts from its name.
    device.m_nEditState = kMapItemUnchanged;
    // Editing uses the same dialog class as adding, now filled with the present name.
    AnswerModal<CStaticDevDialog>([](CStaticDevDialog& dialog) {
        EXPECT_EQ(std::string(dialog.m_strName.GetString()), "UPS");
        dialog.m_strName = "Battery";
        return static_cast<INT_PTR>(IDOK);
    });
    view_->m_clickedId = tag;
    Command(450);
    EXPECT_EQ(device.m_strText, "Battery");
    EXPECT_EQ(device.m_nEditState, kMapItemChanged);
    // Deleted after its own question.
    Select({node->FindBox(Chart())});
    answer_ = 6;
    questions_.clear();
    Command(452);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].first, Text(33577));
    // The record stays in the map and is only marked, so the reference to it is still good here.
    EXPECT_EQ(device.m_nEditState, kMapItemDeleted);
}

TEST_F(LogicCommandsTest, LinesFromTheLineDialogEditedAndDeleted) {
    CLogicDevObj* from = view_->FindNodeByBoxId(TagOf("1.SD.1"));
    CLogicDevObj* to = view_->FindNodeByBoxId(TagOf("1.SD.4"));
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    CLogicDevObj* proposed = nullptr;
    // The request carries values both ways: the command proposes the clicked device as the source,
    // and the dialog answers with both ends and the monitors the line depends on.
    RegisterDialog<LogicLineRequest>([&](HWND, LogicLineRequest& request) -> INT_PTR {
        proposed = request.source;
        request.joins = true;
        request.source = from;
        request.destination = to;
        request.dependencies = {"1.SD.4.SubMonitor.Ping_1"};
        return IDOK;
    });
    view_->m_clickedId = TagOf("1.SD.1");
    const std::size_t lines = MainMap().m_lines.size();
    Command(392);
    EXPECT_EQ(proposed, from);
    ASSERT_EQ(MainMap().m_lines.size(), lines + 1);
    ASSERT_EQ(view_->Lines().size(), 1u);
    const int tag = view_->Lines().begin()->first;
    CLogicTopoLine& line = *view_->Lines().begin()->second;
    // Here the model takes the ends exactly as the request names them, unlike a quick line, where
    // the clicked box becomes the destination.
    EXPECT_EQ(line.m_pLine->m_strSrcId, "1.SD.1");
    EXPECT_EQ(line.m_pLine->m_strDesId, "1.SD.4");
    // The switch's Ping monitor is in state 2: the line is yellow.
    EXPECT_EQ(line.m_nState, 2);
    // Edited: the dependencies replaced, the model marked changed.
    RegisterDialog<LogicLineRequest>([&](HWND, LogicLineRequest& request) -> INT_PTR {
        EXPECT_EQ(request.line, &line);
        request.joins = true;
        request.source = from;
        request.destination = to;
        request.dependencies = {};
        return IDOK;
    });
    // Reset, so that the mark below can only come from the edit.
    line.m_pLine->m_nEditState = kMapItemUnchanged;
    view_->m_clickedId = tag;
    Command(471);
    EXPECT_TRUE(line.m_pLine->m_dependencies.empty());
    EXPECT_EQ(line.m_pLine->m_nEditState, kMapItemChanged);
    // Without dependencies nothing is left to give the line a state, so it falls from 2 back to 0.
    EXPECT_EQ(line.m_nState, 0);
    // Deleted only on OK.
    CLogicLine* model = line.m_pLine;
    // This question is answered with OK or Cancel, 1 or 2, and not with the 6 or 7 that the delete
    // command for boxes takes.
    answer_ = 2;
    Command(447);
    EXPECT_EQ(view_->Lines().size(), 1u);
    answer_ = 1;
    Command(447);
    EXPECT_TRUE(view_->Lines().empty());
    EXPECT_FALSE(ArrowOf(tag).IsAttached());
    // The model was taken from the line beforehand: the line is gone from Lines(), while its model
    // stays, marked for the next save.
    EXPECT_EQ(model->m_nEditState, kMapItemDeleted);
}

TEST_F(LogicCommandsTest, GoingToADeviceMakesItTheCurrentObject) {
    CHqDataDocoment& document = app_->GetDataDocument();
    // Starts from null, so that any change of the current object is seen.
    document.m_pCurrentNode = nullptr;
    // A child map's box is no device: nothing changes.
    view_->m_clickedId = TagOf("Logic.SD.1.SD.1");
    Command(448);
    EXPECT_EQ(document.m_pCurrentNode, nullptr);
    view_->m_clickedId = TagOf("1.SD.4");
    Command(448);
    EXPECT_EQ(document.m_pCurrentNode, NodeOf("1.SD.4"));
}

TEST_F(LogicCommandsTest, ABoxFontAndAStaticDevicesTextColour) {
    AnswerModal<CStaticDevDialog>([](CStaticDevDialog& dialog) {
        dialog.m_strName = "UPS";
        return static_cast<INT_PTR>(IDOK);
    });
    Command(402);
    const int staticTag = NextTag() - 1;
    AnswerModal<CFontDialog>([](CFontDialog& dialog) {
        dialog.m_lf.lfHeight = -12;
        dialog.m_lf.lfUnderline = 1;
        std::snprintf(dialog.m_lf.lfFaceName, sizeof dialog.m_lf.lfFaceName, "%s", "Noto Sans");
        dialog.m_cf.rgbColors = RGB(0, 128, 0);
        return static_cast<INT_PTR>(IDOK);
    });
    // The font goes to both kinds of box, but the colour only to the static device; the device's
    // box keeps its own.
    const struct {
        int tag;
        bool colour;
    } cases[] = {{TagOf("1.SD.1"), false}, {staticTag, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const COleDispatchDriver box = ChartObject(Chart(), 24, {COleVariant(c.tag)});
        // The colour from before the command, which a device's box has to show afterwards too.
        const long colour = ChartLong(box, 8);
        view_->m_modified = 0;
        view_->m_clickedId = c.tag;
        Command(456);
        const COleDispatchDriver font = box.Get(-512);
        EXPECT_EQ(ChartText(font, 0), "Noto Sans");
        EXPECT_EQ(ChartLong(font, 5), 0);  // no underline for a box
        EXPECT_EQ(ChartLong(box, 8), c.colour ? static_cast<long>(RGB(0, 128, 0)) : colour);
        EXPECT_EQ(view_->m_modified, 1);
    }
}

// ---- Pictures --------------------------------------------------------------------------------

TEST_F(LogicCommandsTest, PicturesOfThePageAndItsDialogs) {
    for (LCID locale : {1033u, 2052u}) {
        const std::string suffix = locale == 1033u ? "en" : "zh";
        // The language is switched before the map is shown and the dialogs are opened, so they
        // fetch their texts in it.
        UseLanguage(locale);
        ShowMap(MainMap());
        // A container round the two devices, a pasted quota and a quick line.
        view_->m_popupX = 40;
        view_->m_popupY = 30;
        Command(403);
        view_->m_clickedId = TagOf("contain");
        Select({BoxWithId("1.SD.1"), BoxWithId("1.SD.4")});
        Command(405);
        // The two devices are still selected from filling the container, so the quick line finds
        // its two boxes.
        view_->m_clickedId = TagOf("1.SD.1");
        Command(449);
        AddQuota("Ping");
        Keep("logic_commands_chart_" + suffix);
        PictureOfModal<CLogicLineSetDlg>("logic_commands_line_style_" + suffix);
        Select({});
        Command(388);
        PictureOfModal<CDocSizeDialog>("logic_commands_document_size_" + suffix);
        Command(429);
        // The find dialog is not modal and does not go through m_runModal, so it is pictured
        // directly and has to be destroyed by hand.
        Command(413);
        ASSERT_TRUE(::IsWindow(view_->FindDialogWindow()));
        Shot("logic_commands_find_" + suffix);
        ::DestroyWindow(view_->FindDialogWindow());
        display_->PumpUntilIdle();
        // Otherwise the next round would start with unsaved changes that the page could ask about.
        view_->m_modified = 0;
    }
}

}  // namespace logic_commands_test
