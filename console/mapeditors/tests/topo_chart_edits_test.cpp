// The chart editing commands of the topology editor on the sample main map: static devices,
// containers taking and releasing items, map lines each with its own arrow, box and line fonts,
// the background colour, picture sets, the map style and the way to the parent map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "console/mapeditors/select_dev_img_dialog.h"
#include "console/mapeditors/static_dev_dialog.h"
#include "console/mapeditors/topo_logic_line_dialog.h"
#include "console/maps/dev_img.h"
#include "console/maps/logic_line.h"
#include "console/maps/static_dev.h"
#include "platform/color_dialog.h"
#include "platform/font_dialog.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "testing/dialog_script_owner.h"
#include "topo_editor_fixture.h"

namespace topo_chart_edits_test {

using topo_editor_test::TopoEditorFixture;

// The views tree's window at slot 7: keeps the maps it is asked to select.
class SelectedMapsWindow : public CWnd {
public:
    // Keeps lParam as a bare pointer without taking ownership, and passes the message on to CWnd,
    // so the window behaves like a plain one apart from the record.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CTopoFormView::kSelectMapMessage)
            selected.push_back(reinterpret_cast<CTopoTree*>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<CTopoTree*> selected;
};

// Helpers that drive the editor as a user would: select boxes on the chart, send a menu command,
// then read the result back from the chart. Objects are reached by key through the view's nodes,
// and the chart's members by dispatch id.
class TopoChartEditsTest : public TopoEditorFixture {
protected:
    // SendMessage returns only after the view has handled the command, so a test may check the map
    // and the chart on the next line without pumping messages.
    void Command(UINT id) { view_->SendMessage(WM_COMMAND, id, 0); }
    // Goes from key to node to box id to the chart's box. An unknown key gives a driver with
    // nothing attached, which callers check with IsAttached.
    COleDispatchDriver BoxOfKey(const std::string& key) {
        CTopoDevObj* node = view_->FindNodeByKey(key);
        return node != nullptr ? ChartObject(Chart(), 24, {COleVariant(node->m_nBoxId)})
                               : COleDispatchDriver();
    }
    // Replaces the chart's selection: 56 clears it, then 54 adds each box. An empty list therefore
    // leaves nothing selected.
    void Select(const std::vector<COleDispatchDriver>& boxes) {
        ChartCall(Chart(), 56, {});
        for (const COleDispatchDriver& box : boxes) {
            // A failed ASSERT leaves only this helper, not the calling test, which then carries on
            // with the boxes selected so far.
            ASSERT_TRUE(box.IsAttached());
            ChartCall(Chart(), 54, {COleVariant(box.m_lpDispatch)});
        }
    }
    void SelectKeys(const std::vector<std::string>& keys) {
        std::vector<COleDispatchDriver> boxes;
        for (const std::string& key : keys) boxes.push_back(BoxOfKey(key));
        Select(boxes);
    }
    // The ids of the boxes the container's group holds, sorted.
    std::vector<long> HeldBy(int containerId) {
        // A container's group is looked up by the id of the container's own box. No group gives
        // {-1}, which keeps "the group is gone" apart from "the group is there but holds nothing",
        // the state expected after a release.
        const COleDispatchDriver group = ChartObject(Chart(), 135, {COleVariant(containerId)});
        std::vector<long> ids;
        if (!group.IsAttached()) return {-1};
        const COleDispatchDriver attached = group.Get(8);
        for (long i = 0; i < ChartLong(attached, 1); ++i)
            ids.push_back(
                ChartLong(ChartObject(attached, 0, {COleVariant(static_cast<int>(i))}), 11));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    long IdOf(const std::string& key) { return ChartLong(BoxOfKey(key), 11); }
    // The font's size is a currency value, an integer in units of 1/10000, so 12 points read as
    // 120000. A size that cannot be read gives 0, which matches none of the sizes expected of a
    // font that was set.
    static long long FontSize(const COleDispatchDriver& font) {
        COleVariant size;
        long long currency = 0;
        if (font.GetProperty(2, &size) == S_OK) size.ToInt64(&currency);
        return currency;
    }
};

// The dialog is replaced by a callback that fills in its fields and gives the answer, so the test
// covers what the command does before and after it. haveImage is the expected picture flag, with
// -1 marking the case in which nothing may be added.
TEST_F(TopoChartEditsTest, AStaticDeviceComesFromItsDialogAtThePlacementCursor) {
    const struct {
        const char* name;
        INT_PTR answer;
        const char* picture;
        int haveImage;
    } cases[] = {
        {"with a picture", IDOK, "/pictures/rack.png", 1},
        {"without one", IDOK, "", 0},
        {"cancelled", IDCANCEL, "/pictures/x.png", -1},
    };
    view_->ShowTopology(&MainMap());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at -1, a value the check below rejects, so finding 0 also proves that the dialog
        // was run.
        int captionFlag = -1;
        // The fields are filled in even when the answer is IDCANCEL: the command has to go by the
        // answer and not by what the dialog was left holding.
        view_->m_runStaticDialog = [&](CStaticDevDialog& dialog) {
            captionFlag = dialog.m_nCaptionFlag;
            dialog.m_strName = "Patch B";
            dialog.m_strPicture = c.picture;
            return c.answer;
        };
        view_->m_bModified = 0;
        // Set again for each case, so the expected corner of 400, 300 does not depend on what an
        // earlier placement did to the cursor.
        view_->m_nPlaceX = 400;
        view_->m_nPlaceY = 300;
        const std::size_t devices = MainMap().m_staticDevs.size();
        const long boxes = Boxes();
        Command(CTopoFormView::kCmdAddStaticDevice);
        EXPECT_EQ(captionFlag, 0);
        if (c.haveImage < 0) {
            EXPECT_EQ(MainMap().m_staticDevs.size(), devices);
            EXPECT_EQ(Boxes(), boxes);
            EXPECT_FALSE(view_->m_bModified);
            continue;
        }
        ASSERT_EQ(MainMap().m_staticDevs.size(), devices + 1);
        const CStaticDev& made = *MainMap().m_staticDevs.back();
        EXPECT_EQ(made.m_nEditState, 2);
        EXPECT_EQ(made.m_strText, "Patch B");
        EXPECT_EQ(made.m_strImgFile, c.picture);
        // The flag follows from the path alone: "/pictures/rack.png" gives 1 and an empty path
        // gives 0. The file itself plays no part in these cases.
        EXPECT_EQ(made.m_bHaveImg, c.haveImage);
        EXPECT_FALSE(made.m_strUpdateTime.empty());
        EXPECT_EQ(Boxes(), boxes + 1);
        EXPECT_TRUE(view_->m_bModified);
        // Its box: 30 x 30 at the cursor, bound to a node for the device.
        const COleDispatchDriver box = ChartItem(Chart(), 15, Boxes() - 1);
        // A new box is the last in the chart's list, hence the index Boxes() - 1. Its right edge
        // at 430 less its left edge at 400 gives the width of 30.
        const RECT r = ChartBounds(box, 26);
        EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right - r.left, r.bottom - r.top}),
                  std::vector<LONG>({400, 300, 30, 30}));
        CTopoDevObj* node = view_->FindNodeByBoxId(static_cast<int>(ChartLong(box, 11)));
        ASSERT_NE(node, nullptr);
        // Compares addresses: the node has to point at the map's own record, not at a copy of it.
        EXPECT_EQ(node->m_pStaticDev, &made);
    }
    // Cleared so that the fixture tears down a view that is not marked as changed.
    view_->m_bModified = 0;
}

// Follows one container through its life. The steps build on each other: each starts from the
// group the step before it left.
TEST_F(TopoChartEditsTest, AContainerTakesTheSelectionReleasesItAndGoes) {
    view_->ShowTopology(&MainMap());
    // A container goes where the popup menu was opened, unlike a static device, which goes to the
    // placement cursor.
    view_->m_ptPopup = {500, 400};
    const long boxes = Boxes();
    Command(CTopoFormView::kCmdAddContainer);
    ASSERT_EQ(Boxes(), boxes + 1);
    // Sent to the back: the first box of the chart.
    const COleDispatchDriver container = ChartItem(Chart(), 15, 0);
    EXPECT_EQ(ChartText(container, 61), "contain");
    const RECT r = ChartBounds(container, 26);
    EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right - r.left, r.bottom - r.top}),
              std::vector<LONG>({500, 400, 100, 100}));
    EXPECT_EQ(ChartLong(container, 4), 0xFFFFFF);
    const int id = static_cast<int>(ChartLong(container, 11));
    for (const auto& box : Model()->Boxes())
        if (box->id != id) {
            EXPECT_NE(box->id, id) << "the container's id is taken";
        }
    // The group has the same id as the container's box, and that box is its master. This is why
    // the clicked box's id is enough for the later commands to find the group.
    const COleDispatchDriver group = ChartObject(Chart(), 135, {COleVariant(id)});
    ASSERT_TRUE(group.IsAttached());
    EXPECT_EQ(ChartLong(group, 10), id);
    EXPECT_EQ(ChartLong(group.Get(1), 11), id);

    // held is the group's content after the step. Taking replaces what was held: with 1.SD.1 and
    // Hub1 inside, taking 1.SD.4 leaves 1.SD.4 alone. The third step expects the second one's
    // result unchanged, and the release empties the group although the selected 1.SD.1 is not in
    // it.
    const struct {
        const char* name;
        UINT command;
        int clicked;  // 0: the container
        std::vector<std::string> selection;
        bool containerSelected;
        std::vector<std::string> held;
    } steps[] = {
        {"take: the container among the selection stays master",
         CTopoFormView::kCmdContainerTake,
         0,
         {"1.SD.1", "Hub1"},
         true,
         {"1.SD.1", "Hub1"}},
        {"take again: exactly the new selection",
         CTopoFormView::kCmdContainerTake,
         0,
         {"1.SD.4"},
         false,
         {"1.SD.4"}},
        {"another box clicked: nothing",
         CTopoFormView::kCmdContainerTake,
         1,
         {"1.SD.1"},
         false,
         {"1.SD.4"}},
        {"release", CTopoFormView::kCmdContainerRelease, 0, {"1.SD.1"}, false, {}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        std::vector<COleDispatchDriver> boxesToSelect;
        // With the container itself selected, the expected list still has only the two items, so a
        // container must not be attached to its own group.
        if (s.containerSelected) boxesToSelect.push_back(container);
        for (const std::string& key : s.selection) boxesToSelect.push_back(BoxOfKey(key));
        Select(boxesToSelect);
        // The clicked id, not the selection, decides which container a command works on.
        view_->m_nClickedId = s.clicked == 0 ? id : static_cast<int>(IdOf("1.SD.1"));
        Command(s.command);
        // Sorted like the result of HeldBy, because the order in which the group lists its items
        // is not what is tested.
        std::vector<long> expected;
        for (const std::string& key : s.held) expected.push_back(IdOf(key));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(HeldBy(id), expected);
    }
    // Deleted with its items held: the container and its group go, the items stay.
    SelectKeys({"1.SD.1"});
    view_->m_nClickedId = id;
    // The release left the group empty, so an item is taken again to have the container deleted
    // while it holds something. The clicked id stays the container's for both commands.
    Command(CTopoFormView::kCmdContainerTake);
    Command(CTopoFormView::kCmdDeleteContainer);
    EXPECT_FALSE(ChartObject(Chart(), 24, {COleVariant(id)}).IsAttached());
    EXPECT_FALSE(ChartObject(Chart(), 135, {COleVariant(id)}).IsAttached());
    EXPECT_TRUE(BoxOfKey("1.SD.1").IsAttached());
    // Back to the count from before the container was added: exactly one box went.
    EXPECT_EQ(Boxes(), boxes);
    view_->m_bModified = 0;
}

// Adds three lines one after another and then checks that each ended up with an arrow of its own.
// The third runs from 1.SD.4 to 1.SD.1 like the sample's own map line, so the end boxes alone
// cannot tell those two arrows apart.
TEST_F(TopoChartEditsTest, EveryNewMapLineTakesTheArrowItDraws) {
    view_->ShowTopology(&MainMap());
    const struct {
        const char* from;
        const char* to;
        std::vector<std::string> monitors;
    } lines[] = {
        {"1.SD.1", "Hub1", {"1.SD.1.SubMonitor.Ping_1"}},
        {"Hub1", "1.SD.4", {}},
        {"1.SD.4", "1.SD.1", {"1.SD.4.SubMonitor.Ping_1", "1.SD.4.SubMonitor.Cpu_1"}},
    };
    // Plain pointers stay usable while more lines are added, because the map's list holds owning
    // pointers and the line objects themselves do not move.
    std::vector<CLogicLine*> made;
    for (const auto& l : lines) {
        SCOPED_TRACE(std::string(l.from) + " - " + l.to);
        // The clicked box becomes the source. The dialog is handed that node and has only the
        // other end and the monitors to supply.
        view_->m_nClickedId = static_cast<int>(IdOf(l.from));
        CTopoDevObj* offered = nullptr;
        view_->m_runMapLineDialog = [&](CTopoLogicLineDialog& dialog) {
            offered = dialog.m_pSource;
            dialog.m_pDestination = view_->FindNodeByKey(l.to);
            dialog.m_monitors.assign(l.monitors.begin(), l.monitors.end());
            return static_cast<INT_PTR>(IDOK);
        };
        view_->m_bModified = 0;
        const std::size_t before = MainMap().m_lines.size();
        const long arrows = Arrows();
        Command(CTopoFormView::kCmdAddLogicLine);
        EXPECT_EQ(offered, view_->FindNodeByKey(l.from));
        ASSERT_EQ(MainMap().m_lines.size(), before + 1);
        CLogicLine* line = MainMap().m_lines.back().get();
        EXPECT_EQ(line->m_strSrcId, l.from);
        EXPECT_EQ(line->m_strDesId, l.to);
        EXPECT_EQ(
            std::vector<std::string>(line->m_dependencies.begin(), line->m_dependencies.end()),
            l.monitors);
        EXPECT_EQ(Arrows(), arrows + 1);
        EXPECT_TRUE(view_->m_bModified);
        made.push_back(line);
    }
    // Each arrow of a new line carries that line and no other: the three are distinct arrows.
    std::set<CLogicLine*> carried;
    // Walks every arrow and skips those that carry no map line, as well as those of map lines that
    // were there before the test.
    for (long i = 0; i < Arrows(); ++i)
        if (CTopoLine* line = view_->LineOfArrow(ChartItem(Chart(), 14, i)))
            if (line->m_pLogicLine != nullptr &&
                std::find(made.begin(), made.end(), line->m_pLogicLine) != made.end()) {
                // insert reports false when the line is in the set already, which would mean that
                // two arrows carry the same line.
                EXPECT_TRUE(carried.insert(line->m_pLogicLine).second);
                const COleDispatchDriver arrow = ChartItem(Chart(), 14, i);
                // Member 3 of the arrow is the box it starts from, so the arrow has to run from
                // the line's source and not the other way round.
                EXPECT_EQ(view_->FindNodeByBoxId(int(ChartLong(arrow.Get(3), 11)))->GetKey(),
                          line->m_pLogicLine->m_strSrcId);
            }
    // No line was counted twice, so equal sizes mean that each new line has exactly one arrow.
    EXPECT_EQ(carried.size(), made.size());
    // Cancelled, or no second end: no line.
    view_->m_runMapLineDialog = [](CTopoLogicLineDialog&) { return static_cast<INT_PTR>(IDOK); };
    // The dialog now answers OK without choosing a destination. The clicked box is still 1.SD.4,
    // so a missing source is not the reason why no line appears.
    const std::size_t before = MainMap().m_lines.size();
    Command(CTopoFormView::kCmdAddLogicLine);
    EXPECT_EQ(MainMap().m_lines.size(), before);
    view_->m_bModified = 0;
}

// Follows font sizes through three units: pixels in LOGFONT, points, and currency values in the
// chart and the map. At 96 pixels per inch, points are pixels * 72 / 96.
TEST_F(TopoChartEditsTest, BoxAndLineFontsComeFromTheFontDialog) {
    view_->ShowTopology(&MainMap());
    LOGFONT offered{};
    COLORREF offeredColour = 0;
    // Captured by reference, so later steps change the height the dialog returns without replacing
    // the callback.
    LONG height = -16;
    // What the command offers is copied out first, because the lines after it overwrite the same
    // fields with the user's choice. A negative lfHeight is a character height in pixels, so -16
    // asks for 16 pixels.
    view_->m_runFontDialog = [&](CFontDialog& dialog) {
        offered = dialog.m_lf;
        offeredColour = dialog.m_cf.rgbColors;
        std::snprintf(dialog.m_lf.lfFaceName, sizeof dialog.m_lf.lfFaceName, "%s", "Verdana");
        dialog.m_lf.lfHeight = height;
        dialog.m_lf.lfWeight = 700;
        dialog.m_cf.rgbColors = RGB(0, 120, 0);
        return static_cast<INT_PTR>(IDOK);
    };
    // The box: offered its own font (Tahoma 6.5 points, 8 pixels), given the choice.
    const COleDispatchDriver box = BoxOfKey("1.SD.1");
    view_->m_nClickedId = static_cast<int>(IdOf("1.SD.1"));
    view_->m_bModified = 0;
    Command(CTopoFormView::kCmdBoxFont);
    EXPECT_STREQ(offered.lfFaceName, "Tahoma");
    // 6.5 points * 96 / 72 = 8.67 pixels, cut to 8. The offered height is positive, while the
    // dialog's answer is negative; both signs have to be handled.
    EXPECT_EQ(offered.lfHeight, 8);
    EXPECT_EQ(offeredColour, static_cast<COLORREF>(ChartLong(Chart(), 16)));
    // -512 is the standard dispatch id of an object's font; in the font, 0 is the name, 2 the size
    // and 7 the weight.
    EXPECT_EQ(ChartText(box.Get(-512), 0), "Verdana");
    EXPECT_EQ(FontSize(box.Get(-512)), 120000);  // 16 pixels = 12 points
    EXPECT_EQ(ChartLong(box.Get(-512), 7), 700);
    EXPECT_EQ(ChartLong(box, 8), static_cast<long>(RGB(0, 120, 0)));
    EXPECT_TRUE(view_->m_bModified);
    EXPECT_NE(ChartText(BoxOfKey("1.SD.4").Get(-512), 0), "Verdana");
    // No clicked node: no dialog.
    offered = LOGFONT{};
    view_->m_nClickedId = -1;
    Command(CTopoFormView::kCmdBoxFont);
    // offered was cleared before the command, and the callback would have filled it again, so an
    // empty name shows that no dialog was run.
    EXPECT_STREQ(offered.lfFaceName, "");

    // The lines: from the chart's font the first time, then from the map's line font.
    ASSERT_GT(Arrows(), 0);
    // With the flag at 0 the map has no line font of its own, so the command has to start from the
    // chart's font.
    MainMap().m_bSetLineFont = 0;
    view_->m_bModified = 0;
    height = -12;
    Command(CTopoFormView::kCmdLineFont);
    EXPECT_STREQ(offered.lfFaceName, "Tahoma");
    // The line font has no single target: one command sets the font and the colour of each arrow
    // on the chart.
    for (long i = 0; i < Arrows(); ++i) {
        const COleDispatchDriver arrow = ChartItem(Chart(), 14, i);
        EXPECT_EQ(ChartText(arrow.Get(-512), 0), "Verdana");
        EXPECT_EQ(FontSize(arrow.Get(-512)), 90000);
        EXPECT_EQ(ChartLong(arrow, 7), static_cast<long>(RGB(0, 120, 0)));
    }
    // The choice is also kept in the map, with its height in currency units: 12 pixels = 9 points
    // = 90000. The next run turns that back into the 12 pixels it offers.
    EXPECT_EQ(MainMap().m_bSetLineFont, 1);
    EXPECT_EQ(MainMap().m_lineFont.face, "Verdana");
    EXPECT_EQ(MainMap().m_lineFont.height, 90000);
    EXPECT_TRUE(view_->m_bModified);
    Command(CTopoFormView::kCmdLineFont);
    EXPECT_STREQ(offered.lfFaceName, "Verdana");
    EXPECT_EQ(offered.lfHeight, 12);
    // A height of 0 makes no font: the links and the flag stay, the map keeps the choice.
    height = 0;
    view_->m_bModified = 0;
    Command(CTopoFormView::kCmdLineFont);
    EXPECT_FALSE(view_->m_bModified);
    EXPECT_EQ(FontSize(ChartItem(Chart(), 14, 0).Get(-512)), 90000);
    EXPECT_EQ(MainMap().m_lineFont.height, 0);
    // The zero height goes through the box command as well, on a box whose font has not been
    // changed so far.
    view_->m_nClickedId = static_cast<int>(IdOf("1.SD.4"));
    Command(CTopoFormView::kCmdBoxFont);
    EXPECT_FALSE(view_->m_bModified);
    EXPECT_NE(ChartText(BoxOfKey("1.SD.4").Get(-512), 0), "Verdana");
    // Cancelled: nothing.
    view_->m_runFontDialog = [](CFontDialog&) { return static_cast<INT_PTR>(IDCANCEL); };
    // 777 is only a marker: a cancelled dialog that still stored its font would overwrite it.
    MainMap().m_lineFont.height = 777;
    Command(CTopoFormView::kCmdLineFont);
    EXPECT_EQ(MainMap().m_lineFont.height, 777);
    view_->m_bModified = 0;
}

// The cancelled case has to come first, because it expects the colour the chart started with; the
// two after it change that colour.
TEST_F(TopoChartEditsTest, TheBackgroundColourComesFromTheColourDialog) {
    view_->ShowTopology(&MainMap());
    const long start = ChartLong(Chart(), 9);
    const struct {
        INT_PTR answer;
        COLORREF picked;
        long expected;
        bool modified;
    } cases[] = {
        {IDCANCEL, RGB(1, 2, 3), start, false},
        {IDOK, RGB(10, 20, 30), static_cast<long>(RGB(10, 20, 30)), true},
        {IDOK, RGB(250, 240, 230), static_cast<long>(RGB(250, 240, 230)), true},
    };
    for (const auto& c : cases) {
        COLORREF offered = 0;
        DWORD flags = 0;
        view_->m_runColourDialog = [&](CColorDialog& dialog) {
            // rgbResult works both ways: it holds the colour offered when the dialog opens and the
            // colour picked when it closes. It is overwritten on cancel too, to show that the
            // command then ignores it.
            offered = dialog.m_cc.rgbResult;
            flags = dialog.m_cc.Flags;
            dialog.m_cc.rgbResult = c.picked;
            return c.answer;
        };
        // Read anew in each case: the last one must be offered RGB(10, 20, 30), the colour picked
        // just before.
        const long before = ChartLong(Chart(), 9);
        view_->m_bModified = 0;
        Command(CTopoFormView::kCmdBackgroundColour);
        EXPECT_EQ(static_cast<long>(offered), before);
        EXPECT_EQ(flags & (CC_FULLOPEN | CC_ANYCOLOR), DWORD(CC_FULLOPEN | CC_ANYCOLOR));
        EXPECT_EQ(ChartLong(Chart(), 9), c.expected);
        EXPECT_EQ(view_->m_bModified != 0, c.modified);
    }
    view_->m_bModified = 0;
}

// The dialog is told only the objects that can be named, while the records are made for the whole
// selection. Hub1 shows the difference: it is missing from the dialog's list but gets a record.
TEST_F(TopoChartEditsTest, APictureSetForTheSelectedObjectsAndItsReset) {
    view_->ShowTopology(&MainMap());
    std::vector<std::vector<std::string>> asked;
    std::string setName;
    view_->m_runPictureSetDialog = [&](CSelectDevImgDialog& dialog) {
        asked.push_back(dialog.m_kindNames);
        setName = dialog.m_strSetName.GetString();
        dialog.m_strExtension = "gif";
        return static_cast<INT_PTR>(IDOK);
    };
    // No selected object: the map is marked, but no dialog.
    ChartCall(Chart(), 56, {});
    // A box is clicked but none is selected, which shows that this command goes by the selection.
    view_->m_nClickedId = static_cast<int>(IdOf("1.SD.1"));
    view_->m_bModified = 0;
    Command(CTopoFormView::kCmdSelectDeviceImages);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(view_->m_bModified);
    // Only the hub: it names no object for the dialog, so none is shown.
    SelectKeys({"Hub1"});
    Command(CTopoFormView::kCmdSelectDeviceImages);
    EXPECT_TRUE(asked.empty());

    SelectKeys({"1.SD.1", "Hub1", "Topo.1.ST.1"});
    Command(CTopoFormView::kCmdSelectDeviceImages);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (std::vector<std::string>{"1.SD.1", "Topo.1.ST.1"}));
    EXPECT_EQ(setName, "Topo.1");
    for (const char* key : {"1.SD.1", "Hub1", "Topo.1.ST.1"}) {
        SCOPED_TRACE(key);
        // Checked before the lookup below, because operator[] would insert an empty entry for a
        // missing key and the dereference would then fail.
        ASSERT_EQ(MainMap().m_devImgs.count(key), 1u);
        const CDevImg& record = *MainMap().m_devImgs[key];
        EXPECT_EQ(record.m_nEditState, 2);
        EXPECT_EQ(record.m_strId, key);
        EXPECT_EQ(record.m_strFormat, "gif");
        char stamp[64]{};
        // The same time stamp has to be in the set's folder and in the record. A missing file or
        // entry reads as an empty string, which the two checks below do not accept.
        GetPrivateProfileString(
            "main", "updatetime", "", stamp, sizeof stamp,
            tarvex::join_path(record.SetFolder("Topo.1"), "update.ini").c_str());
        EXPECT_EQ(stamp, record.m_strUpdateTime);
        EXPECT_FALSE(record.m_strUpdateTime.empty());
    }
    // Reset: the selected records marked for deletion, the others kept.
    MainMap().m_devImgs["1.SD.4"] = std::make_unique<CDevImg>(3, "1.SD.4", "png", "stamp");
    // One of these records was made by the command above and the other was put in directly; the
    // reset has to mark both.
    SelectKeys({"1.SD.1", "1.SD.4"});
    view_->m_bModified = 0;
    Command(CTopoFormView::kCmdResetDeviceImages);
    // State 1 marks a record for deletion. The record itself stays in the map's table, so the mark
    // can still be read there.
    EXPECT_EQ(MainMap().m_devImgs["1.SD.1"]->m_nEditState, 1);
    EXPECT_EQ(MainMap().m_devImgs["1.SD.4"]->m_nEditState, 1);
    EXPECT_EQ(MainMap().m_devImgs["Topo.1.ST.1"]->m_nEditState, 2);
    EXPECT_TRUE(view_->m_bModified);
    // Nothing with a set selected: nothing marked.
    SelectKeys({"1.SD.2"});
    view_->m_bModified = 0;
    Command(CTopoFormView::kCmdResetDeviceImages);
    EXPECT_FALSE(view_->m_bModified);
    view_->m_bModified = 0;
}

// Covers both commands from the same style and from the other one: choosing the style already in
// use must not mark the map as changed.
TEST_F(TopoChartEditsTest, TheMapStyleChangesOnlyWhenItDiffers) {
    view_->ShowTopology(&MainMap());
    const struct {
        int start;
        UINT command;
        int style;
        bool modified;
    } cases[] = {
        {1, CTopoFormView::kCmdShowStyle1, 1, false},
        {1, CTopoFormView::kCmdShowStyle2, 2, true},
        {2, CTopoFormView::kCmdShowStyle2, 2, false},
        {2, CTopoFormView::kCmdShowStyle1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Written straight into the map, so each case has its own starting style whatever the case
        // before it left.
        MainMap().m_nShowStyle = c.start;
        view_->m_bModified = 0;
        Command(c.command);
        EXPECT_EQ(MainMap().m_nShowStyle, c.style);
        EXPECT_EQ(view_->m_bModified != 0, c.modified);
    }
    MainMap().m_nShowStyle = 1;
    view_->m_bModified = 0;
}

// A window of the test's own takes the place of the views tree, and the selection message it
// receives is checked together with the map the editor shows.
TEST_F(TopoChartEditsTest, TheParentMapIsSelectedAndShown) {
    SelectedMapsWindow tree;
    ASSERT_TRUE(tree.CreateEx(0, nullptr, "tree", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // The view finds the tree through this registration, so it has to be in place before the
    // command is sent.
    RegisterViewWindow(CTopoFormView::kViewTreeCode, tree.m_hWnd);
    view_->ShowTopology(&ChildMap());
    view_->m_bModified = 0;
    Command(CTopoFormView::kCmdParentMap);
    EXPECT_EQ(view_->CurrentMap(), &MainMap());
    ASSERT_EQ(tree.selected.size(), 1u);
    EXPECT_EQ(tree.selected[0]->m_pMap.get(), &MainMap());
    // A top map's parent is "Topo", no map: it stays.
    view_->m_bModified = 0;
    Command(CTopoFormView::kCmdParentMap);
    EXPECT_EQ(view_->CurrentMap(), &MainMap());
    // Still the one message from the first command: without a parent map the tree is not told
    // anything.
    EXPECT_EQ(tree.selected.size(), 1u);
    view_->m_bModified = 0;
    // Unregistered before the window is destroyed, so the registry does not keep the handle of a
    // window that no longer exists.
    RegisterViewWindow(CTopoFormView::kViewTreeCode, nullptr);
    tree.DestroyWindow();
}

}  // namespace topo_chart_edits_test

namespace topo_chart_edits_test {

// Runs the real static device dialog in English (1033) and Simplified Chinese (2052), and keeps
// pictures of it and of a container holding two boxes.
TEST_F(TopoChartEditsTest, TheNewStaticDevicesDialogAddsAndAContainerHoldsItsBoxes) {
    for (LCID locale : {LCID(1033), LCID(2052)}) {
        UseLanguage(locale);
        const std::string lang = locale == 1033 ? "en" : "zh";
        view_->ShowTopology(&MainMap());
        view_->m_bModified = 0;
        std::string okCaption;
        view_->m_runStaticDialog = [&](CStaticDevDialog& dialog) {
            // The steps run while the dialog is open: the first reads the button and takes the
            // picture, the second closes the dialog. WM_NULL does nothing itself; posting it only
            // gives the message loop another turn.
            std::vector<std::function<void(CStaticDevDialog&)>> steps{
                [&](CStaticDevDialog& d) {
                    CString text;
                    d.GetDlgItem(IDOK)->GetWindowText(text);
                    okCaption = text.str();
                    Shot("topo_add_static_device_" + lang);
                    ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
                },
                [](CStaticDevDialog& d) { ::EndDialog(d.m_hWnd, IDCANCEL); }};
            // Runs the dialog object the command prepared and returns its answer to the command.
            // The script ends with IDCANCEL, so no box may be added.
            return RunDialogScriptWith<CStaticDevDialog>(std::move(steps), [&](CWnd& owner) {
                dialog.m_pParentWnd = &owner;
                return dialog.DoModal();
            });
        };
        const long boxes = Boxes();
        Command(CTopoFormView::kCmdAddStaticDevice);
        EXPECT_EQ(okCaption, host_.LoadText(CStaticDevDialog::kTextAddCaption));
        EXPECT_EQ(Boxes(), boxes);
        // A container behind the server and the hub, holding them.
        const RECT server = ChartBounds(BoxOfKey("1.SD.1"), 26);
        // Starts 20 units to the left of and above the server's box, so the server lies inside the
        // container's corner.
        view_->m_ptPopup = {server.left - 20, server.top - 20};
        Command(CTopoFormView::kCmdAddContainer);
        const COleDispatchDriver container = ChartItem(Chart(), 15, 0);
        ChartCall(container, 63, {COleVariant(180), COleVariant(80)});
        view_->m_nClickedId = static_cast<int>(ChartLong(container, 11));
        SelectKeys({"1.SD.1", "1.SD.2"});
        Command(CTopoFormView::kCmdContainerTake);
        // A missing group would give the single entry -1, so a size of 2 also shows that the group
        // exists.
        EXPECT_EQ(HeldBy(view_->m_nClickedId).size(), 2u);
        // The container draws no fill and no frame: selected, its handles show where it is.
        Select({container});
        Keep("topo_container_" + lang);
        view_->m_bModified = 0;
    }
    // The loop ends in Chinese, so the language is set back to English here.
    UseLanguage(1033);
}

}  // namespace topo_chart_edits_test
