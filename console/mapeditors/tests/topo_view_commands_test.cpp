// The topology editor's commands on the whole chart, on the sample main map: the picture export's
// file name, zoom steps keeping the scroll position, the layouts and the spread after them, label
// modes, direction heads, full screen through the frame's switch, Escape and Shift+arrow keys,
// and the chart command bar's item states.
#include <random>

#include "console/frame/command_bar_registry.h"
#include "console/frame/full_screen_switch.h"
#include "console/mapeditors/logic_line_set_dlg.h"
#include "console/mapeditors/topo_set_line_width.h"
#include "console/pages/view/hq_mini_center_view.h"
#include "platform/font_dialog.h"
#include "skin/controls/ds_menu_item.h"
#include "topo_editor_fixture.h"

namespace topo_view_commands_test {

using topo_editor_test::TopoEditorFixture;

// Each row is one label and the file name made of it, compared byte for byte. The Chinese label
// shows that multi-byte characters pass through whole: only the slash between the two words
// becomes a dash.
TEST(TopoPictureNameTest, EveryCharacterAFileNameCannotHoldBecomesADash) {
    const struct {
        const char* label;
        const char* name;
    } cases[] = {
        {"a/b:c", "a-b-c"},
        {"Head office", "Head office"},
        {"say \"hi\" it's", "say -hi- it-s"},
        {"\\/:*?\"'<>|", "----------"},
        {"", ""},
        {"总部/一楼", "总部-一楼"},
        // Dots alone would name the folder or the one above it.
        {".", "-"},
        {"..", "--"},
        {"...", "---"},
        {"../x", "..-x"},
        {"v1.2", "v1.2"},
    };
    for (const auto& c : cases) EXPECT_EQ(CTopoFormView::CleanPictureName(c.label), c.name);
    // The dialog reads the name up to a NUL: dots before one are dashes too.
    EXPECT_EQ(CTopoFormView::CleanPictureName(std::string("..\0x", 4)), std::string("--\0x", 4));
}

// The table above checks chosen labels; this one checks the rule on 500 random byte strings: same
// length, no banned character left, and every byte that is not banned kept at its own position.
TEST(TopoPictureNameTest, OnlyTheTenCharactersChangeInAnyLabel) {
    const std::string banned = "\\/:*?\"'<>|";
    // The fixed seed makes each run draw the same labels, so a failing round can be repeated.
    std::mt19937 random(20261230);
    for (int round = 0; round < 500; ++round) {
        // Lengths run from 0 to 39, so empty labels can be drawn too.
        std::string label(random() % 40, '\0');
        // The full byte range includes NUL and bytes above 127, so a cleaner that stops at a NUL
        // or misreads a negative char would be caught.
        for (char& c : label) c = static_cast<char>(random() % 256);
        const std::string name = CTopoFormView::CleanPictureName(label);
        // This has to be an ASSERT: the loop below indexes the name with the label's positions and
        // would read past the end of a shorter name.
        ASSERT_EQ(name.size(), label.size());
        for (std::size_t i = 0; i < label.size(); ++i) {
            EXPECT_EQ(banned.find(name[i]), std::string::npos);
            if (banned.find(label[i]) == std::string::npos)
                EXPECT_EQ(name[i], label[i]);
            else
                EXPECT_EQ(name[i], '-');
        }
    }
}

// Takes the place of the frame's switch and only records what it is asked. Entering and leaving go
// into one list, so a test can check their order as well as their number.
class RecordingSwitch : public CFullScreenSwitch {
public:
    void EnterFullScreen(int mode, CWnd* window) override { calls.push_back({mode, window}); }
    // Leaving has no mode or window of its own; -1 with a null window marks it among the entries.
    void LeaveFullScreen() override { calls.push_back({-1, nullptr}); }
    std::vector<std::pair<int, CWnd*>> calls;
};

// The compact frame's window above its centre pane: keeps the commands posted to it.
class CompactFrameWindow : public CWnd {
public:
    // Message 2045 is noted first and then still handed to the base class, so the window behaves
    // as it would without the recording.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == 2045) posted.emplace_back(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<WPARAM, LPARAM>> posted;
};

// Adds the registered command bars to the editor fixture and gives the tests short ways from a map
// key or line number to the chart model's box or arrow.
class TopoViewCommandsTest : public TopoEditorFixture {
protected:
    void SetUp() override {
        TopoEditorFixture::SetUp();
        // BarItem looks its items up in the registered bars, so they have to exist before a test
        // body runs.
        ASSERT_EQ(RegisterCommandBars(), 1);
    }
    // The switch a test sets is a local of its body and is already gone here, so the pointer is
    // cleared before anything else is torn down.
    void TearDown() override {
        SetFullScreenSwitch(nullptr);
        ReleaseCommandBars();
        TopoEditorFixture::TearDown();
    }
    // SendMessage returns only after the command was handled, so a test can check the effects on
    // its next line without pumping messages.
    void Command(UINT id) { view_->SendMessage(WM_COMMAND, id, 0); }
    // An item of the chart bar, or of its sub-menu `parent`.
    DSMenuItem* BarItem(int command, int parent = 0) {
        DSMenuItem* bar = FindCommandBar(CTopoFormView::kChartBar);
        if (parent != 0) bar = FindDSMenuSubItem(bar, parent);
        DSMenuItem* item = FindDSMenuSubItem(bar, command);
        EXPECT_NE(item, nullptr) << command;
        // A missing item fails the test above, but the caller still gets a zeroed item instead of
        // null and can dereference the result, so the remaining checks run.
        static DSMenuItem none{};
        return item != nullptr ? item : &none;
    }
    // Finds the link that stands for the whole IP line: links that carry a sub-line are passed
    // over even when their IP line has the wanted number. Null when there is none.
    CTopoLine* IpLineLink(int number) {
        for (CTopoLine* line : view_->ChartLines())
            if (line->m_pIpLine != nullptr && line->m_pIpLine->m_nId == number &&
                line->m_pSubLine == nullptr)
                return line;
        return nullptr;
    }
    // An arrow carries the address of its line in userData, so the match is by identity: two links
    // between the same boxes still give two different arrows. Null when no arrow belongs to the
    // line.
    flowchart::Arrow* ArrowOf(const CTopoLine* line) {
        for (const auto& arrow : Model()->Arrows())
            if (arrow->userData == reinterpret_cast<std::intptr_t>(line)) return arrow.get();
        return nullptr;
    }
    // Goes from the map key to the view's node, and by the node's box id to the model's box. The
    // key must be on the shown map, since the node is used without a null check. The result is the
    // live box, so its fields change as commands run.
    flowchart::Box* BoxOf(const std::string& key) {
        return Model()->FindBox(view_->FindNodeByKey(key)->m_nBoxId);
    }
};

// The file dialog is replaced by a hook that records its arguments and answers with whatever
// `chosen` holds at that moment.
TEST_F(TopoViewCommandsTest, ThePictureExportProposesTheCleanedLabelAndWritesThePicture) {
    view_->ShowTopology(&MainMap());
    MainMap().m_strLabel = "a/b:c";
    std::vector<std::tuple<bool, std::string, std::string, unsigned>> asked;
    std::string chosen;
    view_->m_chooseFile = [&](bool open, const char* extension, const std::string& name,
                              unsigned filter, std::string& path) {
        asked.emplace_back(open, extension, name, filter);
        // An empty `chosen` counts as a cancelled dialog, so the first export below only shows
        // which name is proposed and the second one writes the file.
        path = chosen;
        return !chosen.empty();
    };
    Command(435);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_tuple(false, std::string("jpg"), std::string("a-b-c"), 33036u));
    chosen = (dir_ / "a-b-c.jpg").string();
    // The export under its second command id. It asks again, which is why the background dialog
    // further down is the third entry.
    Command(575);
    EXPECT_TRUE(std::filesystem::exists(chosen));
    EXPECT_GT(std::filesystem::file_size(chosen), 0u);
    // The background picture: an open dialog for a file that must exist, stretched, modified.
    view_->m_bModified = 0;
    chosen = (dir_ / "back.png").string();
    Command(416);
    ASSERT_EQ(asked.size(), 3u);
    // Unlike the export, this dialog opens a file and proposes no name.
    EXPECT_EQ(asked[2], std::make_tuple(true, std::string("gif"), std::string(), 33989u));
    EXPECT_EQ(ChartLong(Chart(), 13), 4098);
    EXPECT_TRUE(view_->m_bModified);
}

TEST_F(TopoViewCommandsTest, ZoomStepsKeepTheScrollPosition) {
    view_->ShowTopology(&MainMap());
    // A document larger than the view, scrolled into its middle.
    ChartCall(Chart(), 47, {COleVariant(0), COleVariant(0), COleVariant(6000), COleVariant(4000)});
    // Properties 27 and 28 hold the two scroll offsets. Unequal values that are not zero show up
    // both a reset to the origin and a swap of the two.
    ChartPut(Chart(), 27, COleVariant(700));
    ChartPut(Chart(), 28, COleVariant(300));
    const struct {
        UINT command;
        long zoom;
    } cases[] = {{438, 110}, {576, 120}, {439, 110}, {577, 100}};
    // The steps build on each other: 110, 120, then back to 110 and 100. A row moved or left out
    // changes the zoom the next ones expect.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Cleared before each step, so that every command has to set the flag itself.
        view_->m_bModified = 0;
        Command(c.command);
        EXPECT_EQ(ChartLong(Chart(), 30), c.zoom);
        EXPECT_EQ(ChartLong(Chart(), 27), 700);
        EXPECT_EQ(ChartLong(Chart(), 28), 300);
        EXPECT_TRUE(view_->m_bModified);
    }
}

TEST_F(TopoViewCommandsTest, ALayoutMovesTheBoxesThenSpreadsTheLastLinksPair) {
    view_->ShowTopology(&MainMap());
    // A second line between the switch and the database server: the chart's last link.
    view_->IpLines().m_lines.push_back(std::make_unique<CIpLine>());
    // The list owns the line through a unique_ptr, so this reference stays good even if the vector
    // grows.
    CIpLine& added = *view_->IpLines().m_lines.back();
    added.m_strSrcId = "1.SD.4";
    added.m_nSrcIf = 5;
    added.m_strDestId = "1.SD.2";
    added.m_nDestIf = 5;
    // The number must differ from those of the sample's lines, because IpLineLink finds a link by
    // it.
    added.m_nId = 9;
    CTopoLine* last = view_->AddLineArrow(&added, nullptr);
    ASSERT_NE(last, nullptr);
    // The second layout starts from the result of the first, so the box has to move again for it
    // to pass.
    for (UINT command : {441u, 440u}) {
        SCOPED_TRACE(command);
        // A copy of the rectangle, taken before the command; a reference into the live box would
        // show the new place.
        const RECT before = BoxOf("1.SD.2")->bounds;
        view_->m_bModified = 0;
        Command(command);
        EXPECT_TRUE(view_->m_bModified);
        const RECT after = BoxOf("1.SD.2")->bounds;
        EXPECT_TRUE(after.left != before.left || after.top != before.top);
        // The layout routed every link straight; the last link's pair is bent apart again.
        EXPECT_EQ(ArrowOf(last)->points.size(), 4u);
        EXPECT_EQ(ArrowOf(IpLineLink(3))->points.size(), 4u);
        EXPECT_EQ(ArrowOf(IpLineLink(1))->points.size(), 2u);
    }
}

TEST_F(TopoViewCommandsTest, LabelModesStoreTheirModeAndRelabelOnlyDevices) {
    view_->ShowTopology(&MainMap());
    // Two sets of command ids store the same five modes. In the first set the order is not that of
    // the ids: 426 stores 3 and 425 stores 6.
    const struct {
        UINT command;
        int mode;
    } cases[] = {{422, 0}, {423, 1}, {424, 2}, {426, 3}, {425, 6},
                 {563, 0}, {564, 1}, {565, 2}, {566, 3}, {567, 6}};
    // Hub1 is not a device, so its text must stay the same through all ten commands.
    const std::string hubText = BoxOf("Hub1")->text;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        view_->m_bModified = 0;
        Command(c.command);
        EXPECT_EQ(MainMap().m_nShowDeviceType, c.mode);
        EXPECT_TRUE(view_->m_bModified);
        EXPECT_EQ(BoxOf("Hub1")->text, hubText);
    }
    // Mode 0 shows the device's address, mode 1 its name in the tree.
    Command(422);
    EXPECT_EQ(BoxOf("1.SD.1")->text, "10.0.0.1");
    Command(423);
    EXPECT_EQ(BoxOf("1.SD.1")->text, "1.SD.1");
}

TEST_F(TopoViewCommandsTest, DirectionHeadsFollowShowLineOrgOnEveryLink) {
    view_->ShowTopology(&MainMap());
    // The map has to start without direction heads, or the first pass below would not show a
    // change.
    ASSERT_EQ(MainMap().m_bShowLineOrg, 0);
    // An arrow of no line of the view: only its head changes.
    const COleDispatchDriver loose =
        AddArrow(ChartItem(Chart(), 15, 0), ChartItem(Chart(), 15, 1), "x", 77);
    for (int on : {1, 0}) {
        SCOPED_TRACE(on);
        view_->m_bModified = 0;
        // 428 takes the setting from 0 to 1, and 569 then takes it back to 0.
        Command(on ? 428 : 569);
        EXPECT_EQ(MainMap().m_bShowLineOrg, on);
        EXPECT_TRUE(view_->m_bModified);
        EXPECT_EQ(ChartLong(loose, 11), on ? 2 : 0);
        // The same head value is read from the model here and through the chart's property 11
        // above: 2 with directions shown, 0 without.
        EXPECT_EQ(ArrowOf(IpLineLink(1))->head, on ? 2 : 0);
        // The menu item's caption follows the setting, so its text has to differ between the two
        // passes.
        EXPECT_EQ(std::string(BarItem(428, 427)->szCaption), host_.LoadText(on ? 34496 : 33719));
    }
}

TEST_F(TopoViewCommandsTest, FullScreenGoesThroughTheSwitchAndEscapeLeavesIt) {
    RecordingSwitch frame;
    SetFullScreenSwitch(&frame);
    view_->ShowTopology(&MainMap());
    Command(412);
    ASSERT_EQ(frame.calls.size(), 1u);
    // The view hands itself over as the window to enlarge, not the chart inside it.
    EXPECT_EQ(frame.calls[0], std::make_pair(1, static_cast<CWnd*>(view_.get())));
    EXPECT_EQ(std::string(BarItem(412)->szCaption), host_.LoadText(34625));
    // Escape in the chart leaves it.
    ::SetFocus(view_->ChartWindow());
    // The key goes to the window with the focus, hence the SetFocus before it; the view acts on it
    // only once the queue is pumped.
    display_->PressKey(VK_ESCAPE);
    display_->PumpUntilIdle();
    ASSERT_EQ(frame.calls.size(), 2u);
    EXPECT_EQ(frame.calls[1].first, -1);
    EXPECT_EQ(std::string(BarItem(412)->szCaption), host_.LoadText(32894));
    // Again through the command: entering keeps the zoom, the frame's end message restores it.
    ChartPut(Chart(), 30, COleVariant(100));
    Command(546);
    // Stands for a zoom changed during full screen. The value kept on entering is 100, and leaving
    // by the command does not finish the matter: message 2078 brings the 100 back.
    ChartPut(Chart(), 30, COleVariant(40));
    Command(546);
    ASSERT_EQ(frame.calls.size(), 4u);
    EXPECT_EQ(frame.calls[2].first, 1);
    EXPECT_EQ(frame.calls[3].first, -1);
    EXPECT_EQ(view_->SendMessage(2078, 0, 0), 1);
    EXPECT_EQ(ChartLong(Chart(), 30), 100);
    // Ended by the frame: the next command enters again.
    Command(412);
    ChartPut(Chart(), 30, COleVariant(40));
    // Here no command left full screen first; the message alone has to reset the view's state and
    // the bar's caption.
    EXPECT_EQ(view_->SendMessage(2078, 0, 0), 1);
    EXPECT_EQ(std::string(BarItem(412)->szCaption), host_.LoadText(32894));
    Command(412);
    // Had the view still believed itself in full screen, this command would have recorded a leave,
    // -1, instead of an entry.
    EXPECT_EQ(frame.calls.back().first, 1);
}

TEST_F(TopoViewCommandsTest, InTheCompactFrameFullScreenIsAskedOfItsWindow) {
    RecordingSwitch frame;
    SetFullScreenSwitch(&frame);
    CompactFrameWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "compact", WS_POPUP | WS_VISIBLE,
                                CRect(0, 0, 1200, 800), nullptr, 0));
    HqMiniCenterView compact;
    // The windows nest as frame window, compact pane, editor view; the view's parents are what
    // differ from the fixture's own view.
    ASSERT_TRUE(compact.CreatePane(&window, 3));
    compact.ShowWindow(SW_SHOW);
    auto inner = std::make_unique<CTopoFormView>();
    // A hand-made view needs its own hooks; it shares the fixture's topology tree.
    inner->m_topoTree = [this] { return &tree_; };
    inner->m_ask = [](const std::string&, int) { return 7u; };
    ASSERT_TRUE(
        inner->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), &compact, 35));
    inner->ShowTopology(&MainMap());
    inner->SendMessage(WM_COMMAND, CTopoFormView::kCmdFullScreen, 0);
    // The request reaches the frame window through the message queue, so it is recorded only after
    // pumping.
    display_->PumpUntilIdle();
    ASSERT_EQ(window.posted.size(), 1u);
    EXPECT_EQ(window.posted[0], std::make_pair(WPARAM{333}, LPARAM{0}));
    // The registered switch is left alone, and the view does not count itself as full screen.
    EXPECT_TRUE(frame.calls.empty());
    EXPECT_EQ(inner->m_bFullScreen, 0);
    inner->m_bModified = 0;
    // Destroyed from the inside out: a parent's destruction would take its child windows with it
    // before their own calls here.
    inner->DestroyWindow();
    compact.DestroyWindow();
    window.DestroyWindow();
}

TEST_F(TopoViewCommandsTest, ShiftArrowsResizeEverySelectedBoxAndAnyKeyMarksTheMap) {
    view_->ShowTopology(&MainMap());
    flowchart::Box* a = BoxOf("1.SD.1");
    flowchart::Box* b = BoxOf("1.SD.4");
    Model()->ClearSelection();
    Model()->Select({a, nullptr});
    Model()->Select({b, nullptr});
    ::SetFocus(view_->ChartWindow());
    const struct {
        int key;
        long dw, dh;
    } cases[] = {{VK_DOWN, 0, 1}, {VK_UP, 0, -1}, {VK_LEFT, -1, 0}, {VK_RIGHT, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Sizes are read anew for each key, because the changes add up: Down and Up cancel out, as
        // do Left and Right.
        const long aw = a->Width(), ah = a->Height(), bw = b->Width(), bh = b->Height();
        // Shift has to be held while the arrow is pressed and let go afterwards, or the later
        // plain key presses would count as shifted.
        display_->KeyDown(VK_SHIFT);
        display_->PressKey(c.key);
        display_->KeyUp(VK_SHIFT);
        display_->PumpUntilIdle();
        EXPECT_EQ(a->Width(), aw + c.dw);
        EXPECT_EQ(a->Height(), ah + c.dh);
        EXPECT_EQ(b->Width(), bw + c.dw);
        EXPECT_EQ(b->Height(), bh + c.dh);
    }
    // Without Shift an arrow key changes no size, yet the map is marked.
    const long width = a->Width();
    view_->m_bModified = 0;
    display_->PressKey(VK_RIGHT);
    display_->PumpUntilIdle();
    EXPECT_EQ(a->Width(), width);
    EXPECT_TRUE(view_->m_bModified);
    // No selection: nothing marked.
    Model()->ClearSelection();
    view_->m_bModified = 0;
    // The mark depends on the selection, not on the key alone: the same key that marked the map
    // above leaves it unmarked now.
    display_->PressKey(VK_RIGHT);
    display_->PumpUntilIdle();
    EXPECT_FALSE(view_->m_bModified);
}

TEST_F(TopoViewCommandsTest, SavingSaysSoAndTheLineInfoSwitchFlipsTheWidthMode) {
    view_->ShowTopology(&MainMap());
    // Drops questions recorded earlier, so that the single entry expected below is the one from
    // saving.
    questions_.clear();
    Command(434);
    EXPECT_FALSE(view_->HasUnsavedChanges());
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].first, host_.LoadText(CTopoFormView::kTextSavedNotice));
    EXPECT_EQ(questions_[0].first, "Saved successfully.");
    // 570 on fixed widths turns widths by traffic on (430), and then off again (431).
    int ruleDialogs = 0, widthDialogs = 0;
    // Both dialogs answer Cancel, yet the mode flips all the same: the checks below find
    // m_bLinePerChange changed after each one.
    view_->m_runWidthRuleDialog = [&](CTopoSetLineWidth&) {
        ++ruleDialogs;
        return static_cast<INT_PTR>(IDCANCEL);
    };
    view_->m_runWidthDialog = [&](CLogicLineSetDlg&) {
        ++widthDialogs;
        return static_cast<INT_PTR>(IDCANCEL);
    };
    Command(570);
    EXPECT_EQ(MainMap().m_bLinePerChange, 1);
    EXPECT_EQ(ruleDialogs, 1);
    // 0x10 is the state of a marked item. The two width items exclude each other, so each flip has
    // to clear one and mark the other.
    EXPECT_EQ(BarItem(430, 427)->nState, 0x10);
    EXPECT_EQ(BarItem(431, 427)->nState, 0);
    Command(570);
    EXPECT_EQ(MainMap().m_bLinePerChange, 0);
    EXPECT_EQ(widthDialogs, 1);
    EXPECT_EQ(BarItem(430, 427)->nState, 0);
    EXPECT_EQ(BarItem(431, 427)->nState, 0x10);
}

TEST_F(TopoViewCommandsTest, TheChartBarFollowsTheMapsSettings) {
    view_->ShowTopology(&MainMap());
    MainMap().m_nShowStyle = 1;
    MainMap().m_nShowLineType = 4;
    MainMap().m_bBackScaleByBox = 1;
    // The bar does not watch the map: changed settings show only after this call.
    view_->UpdateChartMenu(CTopoFormView::kChartBar);
    EXPECT_EQ(BarItem(481, 427)->nState, 0x10);
    EXPECT_EQ(BarItem(482, 427)->nState, 0x10);
    EXPECT_EQ(BarItem(479, 427)->nState, 0);
    EXPECT_EQ(BarItem(480, 427)->nState, 0);
    EXPECT_EQ(std::string(BarItem(417, 415)->szCaption), host_.LoadText(34261));
    EXPECT_EQ(std::string(BarItem(417, 415)->szTip), host_.LoadText(34261));
    // Another bar's name changes nothing.
    MainMap().m_nShowLineType = 5;
    view_->UpdateChartMenu("TOPO_RIGHT_POP");
    // The line type is already 5, but the bar still shows the mark for 4, since the call above
    // named another bar.
    EXPECT_EQ(BarItem(481, 427)->nState, 0x10);
    view_->UpdateChartMenu(CTopoFormView::kChartBar);
    EXPECT_EQ(BarItem(481, 427)->nState, 0);
    EXPECT_EQ(BarItem(479, 427)->nState, 0x10);
    // Style 2: the sub-menus are marked, their captions stay.
    MainMap().m_nShowStyle = 2;
    MainMap().m_bBackScaleByBox = 0;
    view_->UpdateChartMenu(CTopoFormView::kChartBar);
    // (455 sits in a sub-menu of this bar: not an item of its top level.)
    for (int command : {256, 415, 427, 441, 440})
        EXPECT_EQ(BarItem(command)->nState, 0x10) << command;
    // The background setting was cleared above, yet the caption is still the one written while it
    // was 1.
    EXPECT_EQ(std::string(BarItem(417, 415)->szCaption), host_.LoadText(34261));
}

// The conversion is four pixels to three points with the fraction cut off. 9 points give 12 pixels
// and come back whole; 6.5 points give 8.67, cut to 8, which comes back as 6 points, or 60000.
TEST(TopoChartFontSizeTest, PointsInCurrencyAndPixelHeightsConvertBothWays) {
    const struct {
        long long size;  // 1/10000 point
        LONG height;     // pixels
        long long back;
    } cases[] = {{90000, 12, 90000}, {65000, 8, 60000}, {120000, 16, 120000}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(CTopoFormView::FontHeightOfSize(c.size), c.height);
        EXPECT_EQ(CTopoFormView::FontSizeOfHeight(c.height), c.back);
        // A font height may be negative in a LOGFONT; the sign must not affect the size.
        EXPECT_EQ(CTopoFormView::FontSizeOfHeight(-c.height), c.back);
    }
    // Only the size's low 32 bits count.
    EXPECT_EQ(CTopoFormView::FontHeightOfSize((1LL << 32) + 90000), 12);
}

TEST_F(TopoViewCommandsTest, TheChartFontComesFromTheFontDialogAndAFailingFontChangesNothing) {
    view_->ShowTopology(&MainMap());
    const COLORREF before = static_cast<COLORREF>(ChartLong(Chart(), 16));
    LOGFONT offered{};
    COLORREF offeredColour = 0;
    LONG height = -12;
    // Keeps what the dialog was offered before overwriting it with the choice. `height` is
    // captured by reference, so changing it later changes the answer of this same hook.
    view_->m_runFontDialog = [&](CFontDialog& dialog) {
        offered = dialog.m_lf;
        offeredColour = dialog.m_cf.rgbColors;
        std::snprintf(dialog.m_lf.lfFaceName, sizeof dialog.m_lf.lfFaceName, "%s", "Verdana");
        dialog.m_lf.lfHeight = height;
        dialog.m_lf.lfWeight = 700;
        dialog.m_lf.lfItalic = 1;
        dialog.m_cf.rgbColors = RGB(200, 0, 0);
        return static_cast<INT_PTR>(IDOK);
    };
    view_->m_bModified = 0;
    Command(453);
    // The chart's Tahoma 6.5 points is offered as 8 pixels, with the chart's text colour.
    EXPECT_STREQ(offered.lfFaceName, "Tahoma");
    EXPECT_EQ(offered.lfHeight, 8);
    EXPECT_EQ(offered.lfWeight, 400);
    EXPECT_EQ(offeredColour, before);
    const COleDispatchDriver font = Chart().Get(-512);
    EXPECT_EQ(ChartText(font, 0), "Verdana");
    COleVariant size;
    long long currency = 0;
    // An ASSERT, because the number read from the variant means nothing if the property could not
    // be fetched.
    ASSERT_EQ(font.GetProperty(2, &size), S_OK);
    ASSERT_TRUE(size.ToInt64(&currency));
    // The chosen height of -12 pixels arrives as 9 points, in units of 1/10000 point.
    EXPECT_EQ(currency, 90000);
    EXPECT_EQ(ChartLong(font, 7), 700);
    // Compared with zero only, since an automation true may be read as -1.
    EXPECT_NE(ChartLong(font, 4), 0);
    EXPECT_EQ(ChartLong(Chart(), 16), static_cast<long>(RGB(200, 0, 0)));
    // Boxes already on the chart are recoloured too, not just those added later.
    for (const auto& box : Model()->Boxes()) EXPECT_EQ(box->textColour, RGB(200, 0, 0));
    EXPECT_EQ(MainMap().m_font.height, 90000);
    EXPECT_TRUE(view_->m_bModified);
    // A height of 0 makes no font: the chart keeps its font, colours and flag; the map's font
    // description holds the choice.
    height = 0;
    view_->m_bModified = 0;
    Command(580);
    EXPECT_EQ(ChartText(Chart().Get(-512), 0), "Verdana");
    EXPECT_FALSE(view_->m_bModified);
    EXPECT_EQ(MainMap().m_font.height, 0);
    // Cancelled: nothing at all.
    view_->m_runFontDialog = [](CFontDialog&) { return static_cast<INT_PTR>(IDCANCEL); };
    // A marker that neither earlier choice would have stored, so any write after Cancel would
    // show.
    MainMap().m_font.height = 777;
    Command(453);
    EXPECT_EQ(MainMap().m_font.height, 777);
}

}  // namespace topo_view_commands_test
