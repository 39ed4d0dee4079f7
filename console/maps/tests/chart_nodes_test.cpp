// The map charts' node and link objects on a real flow-chart control (headless): box ids,
// boxes of hubs, hosts, child maps, statics and quotas, arrows of lines (ids, ends, styles,
// colours, removal by tag and id), and the picture export's region.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/dev_img.h"
#include "console/maps/ip_line.h"
#include "console/maps/logic_dev_obj.h"
#include "console/maps/logic_line.h"
#include "console/maps/logic_map.h"
#include "console/maps/map_font.h"
#include "console/maps/monitor_quota.h"
#include "console/maps/static_dev.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topo_line.h"
#include "console/maps/topoly.h"
#include "flowchart/flow_chart.h"
#include "flowchart/flow_chart_window.h"
#include "platform/control_factory.h"
#include "platform/display.h"
#include "platform/image_codecs.h"
#include "platform/modules.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace {

// Drives the chart helpers and the node and line objects against an in-process flow chart control.
// Calls go in through the dispatch driver chart_, and the results are read back through model_,
// the control's own object for the same window, so a check sees what reached the chart and not
// just what a node recorded about itself. Node objects remember a box id and lines an arrow id or
// tag, and later updates find their item again by these. The device tests add the application
// singleton, whose data document holds borrowed pointers to the test's objects and has to be
// emptied before they are freed.
class ChartNodesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The display is made before the window and, in TearDown, released after it, so the window
        // lives wholly within the display's lifetime.
        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(640, 480);
        // The control's classes are registered before the class id is used to create a window. A
        // failed ASSERT here skips the test body, but gtest still runs TearDown, which is why that
        // one checks window_ for null.
        ASSERT_TRUE(flowchart::RegisterFlowChartClasses());
        CLSID id{};
        ASSERT_TRUE(ClsidFromString(flowchart::kFlowChartClassId, &id));
        window_ = AfxCreateControlWindow(id, nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 600, 400},
                                         nullptr, 591);
        ASSERT_NE(window_, nullptr);
        chart_ = COleDispatchDriver(AfxGetControlDispatch(window_));
        model_ = flowchart::FlowChartOf(window_);
        ASSERT_NE(model_, nullptr);
    }
    void TearDown() override {
        // An empty driver replaces the one holding the control's dispatch pointer, so the
        // reference is let go while the window still exists. Destroying the window first would
        // leave the driver to release it afterwards.
        chart_ = COleDispatchDriver();
        if (window_ != nullptr) DestroyWindow(window_);
        display_.reset();
    }
    // Adds a 30 by 30 box through the dispatch interface. The creating call takes only position
    // and size, so the id is put on in a second step.
    COleDispatchDriver Box(int x, int y, int id) {
        COleDispatchDriver box = ChartObject(
            chart_, 22, {COleVariant(x), COleVariant(y), COleVariant(30), COleVariant(30)});
        ChartPut(box, 11, COleVariant(id));
        return box;
    }
    flowchart::Box* ModelBox(int id) { return model_->FindBox(id); }

    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    HWND window_ = nullptr;
    COleDispatchDriver chart_;
    flowchart::FlowChart* model_ = nullptr;
};

TEST_F(ChartNodesTest, NextIdsAreOneAboveTheLargest) {
    // On an empty chart the next id is 0, not 1; the rule of largest plus one starts only when an
    // item exists.
    EXPECT_EQ(NextChartBoxId(chart_), 0);
    EXPECT_EQ(NextChartArrowId(chart_), 0);
    COleDispatchDriver a = Box(0, 0, 3), b = Box(100, 0, 7);
    // With ids 3 and 7 the answer is 7 + 1 = 8: the gap at 4 to 6 is not filled.
    EXPECT_EQ(NextChartBoxId(chart_), 8);
    COleDispatchDriver arrow =
        ChartObject(chart_, 23, {COleVariant(a.m_lpDispatch), COleVariant(b.m_lpDispatch)});
    ChartPut(arrow, 8, COleVariant(4));
    // Arrows are counted apart from boxes: arrow 4 gives 5, although a box with id 7 is on the
    // same chart.
    EXPECT_EQ(NextChartArrowId(chart_), 5);
}

TEST_F(ChartNodesTest, HubHostAndChildMapBoxesTakeTheirPicturesKeysAndSizes) {
    CTopoDevObj hub;
    hub.BindHub(40, 50, "Hub3", chart_);
    EXPECT_EQ(hub.m_nKind, 0);
    EXPECT_EQ(hub.m_strPicture, "SWITCH_B_WHITE");
    // The id is given once the box is on the chart (with id 0): the first box gets 1.
    EXPECT_EQ(hub.m_nBoxId, 1);
    flowchart::Box* box = ModelBox(1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Width(), 30);
    EXPECT_EQ(box->Height(), 30);
    EXPECT_EQ(box->key, "Hub3");
    EXPECT_EQ(box->settings.Long(9, 0, 0), 1000);
    EXPECT_EQ(box->settings.Long(90, 1, 0), 34);
    EXPECT_EQ(box->settings.Long(90, 4, 0), 34);
    EXPECT_TRUE(model_->IsSelected(flowchart::ItemRef{box, nullptr}));

    CTopoDevObj host;
    host.BindHost("10.1.1.9", 100, 50, chart_);
    EXPECT_EQ(host.m_nKind, 1);
    EXPECT_EQ(host.m_strPicture, "PC_B_GREEN");
    // A host has no device object behind it here, so its address serves as key and as box text.
    EXPECT_EQ(host.GetKey(), "10.1.1.9");
    // The hub took id 1, so the largest id plus one makes the host box 2 and the child map's box 3
    // below.
    ASSERT_NE(ModelBox(2), nullptr);
    EXPECT_EQ(ModelBox(2)->text, "10.1.1.9");

    CTopoly child;
    child.m_strId = "Topo.4.ST.2";
    child.m_strLabel = "floor 2";
    child.m_nState = 3;
    CTopoDevObj node;
    // The node keeps hold of the child map and not a copy of its state. The child therefore has to
    // stay alive as long as the node may be asked to update.
    node.BindSubTopo(&child, 200, 50, chart_);
    EXPECT_EQ(node.m_strPicture, "REPOSITORY_RED");
    EXPECT_EQ(node.m_colour, RGB(246, 19, 8));
    EXPECT_EQ(ModelBox(3)->text, "floor 2");
    EXPECT_EQ(ModelBox(3)->key, "Topo.4.ST.2");
    child.m_nState = 2;
    // The update is given only the chart, yet it sees the child's new state 2 and turns the red
    // picture yellow. Changing m_nState alone shows nothing until this call.
    node.UpdateSubTopoState(chart_);
    EXPECT_EQ(node.m_strPicture, "REPOSITORY_YELLOW");
    // With the picture library the boxes show its pictures; without it their text alone.
    if (ChartPictureLibrary() == nullptr) {
        EXPECT_EQ(ModelBox(3)->picture, nullptr);
    } else {
        EXPECT_NE(ModelBox(1)->picture, nullptr);
        EXPECT_NE(ModelBox(2)->picture, nullptr);
        EXPECT_NE(ModelBox(3)->picture, nullptr);
        EXPECT_EQ(ModelBox(3)->pictureSource.name, "REPOSITORY_YELLOW");
    }
}

TEST_F(ChartNodesTest, AStaticBoxIsKeyedByTheStaticDevicesKeyNotItsText) {
    CStaticDev first, second;
    first.m_strKey = "Topo.4.prop.static.1";
    first.m_strText = "printer";
    second.m_strKey = "Topo.4.prop.static.2";
    // With equal texts, a key taken from the label would make the two nodes indistinguishable.
    second.m_strText = "printer";  // the same label on two statics
    CTopoDevObj a, b;
    a.CreateStaticBox(&first, 10, 10, chart_);
    b.CreateStaticBox(&second, 60, 10, chart_);
    EXPECT_EQ(a.GetKey(), "Topo.4.prop.static.1");
    EXPECT_EQ(b.GetKey(), "Topo.4.prop.static.2");
    EXPECT_NE(a.GetKey(), b.GetKey());
    EXPECT_EQ(a.MakeLabel(1), "printer");
    flowchart::Box* box = ModelBox(a.m_nBoxId);
    ASSERT_NE(box, nullptr);
    // The box on the chart carries the plain word "static" as its key, so a static can't be told
    // from another by box key. The node's GetKey and its box id do that.
    EXPECT_EQ(box->key, "static");
    EXPECT_EQ(box->text, "printer");
    EXPECT_EQ(box->settings.Long(9, 0, 0), 37);  // no picture file: text only
    EXPECT_EQ(b.m_nBoxId, a.m_nBoxId + 1);
}

TEST_F(ChartNodesTest, LinesTakeArrowIdsStylesAndColours) {
    COleDispatchDriver a = Box(0, 0, 1), b = Box(200, 0, 2);
    // The value put here comes back as the box's key in the checks on origin and destination
    // below. It is what the line's m_strSrcId, "dev.b", is matched with to find the source end.
    ChartPut(a, 61, COleVariant("dev.a"));
    ChartPut(b, 61, COleVariant("dev.b"));
    CIpLine ip;
    ip.m_nId = 12;
    ip.m_strSrcId = "dev.b";
    CTopoLine line;
    line.m_pIpLine = &ip;
    COleDispatchDriver arrow = line.CreateArrow(a, b, chart_, true);
    ASSERT_TRUE(arrow.IsAttached());
    EXPECT_EQ(line.m_nArrowId, 1);  // the next free id once the new arrow (id 0) is there
    // This plain pointer is used again after UpdateArrow, so the checks also rely on the update
    // changing the arrow in place and not replacing it with a new one.
    flowchart::Arrow* made = model_->Arrows().back().get();
    EXPECT_EQ(made->head, 2);
    EXPECT_EQ(made->style, 1);  // dash style 1
    EXPECT_EQ(made->penWidth, 2);
    EXPECT_EQ(made->colour, RGB(21, 109, 151));  // state 0
    std::string tag;
    // The tag ties the arrow to its IP line: id 12 is read back as the text "12".
    made->tag.ToText(&tag);
    EXPECT_EQ(tag, "12");
    // With a direction the arrow points from the line's source: the ends swap.
    line.m_nDashStyle = 2;
    line.UpdateArrow(chart_, true);
    // The arrow was made from a to b, but the line's source is "dev.b", the key of b. The directed
    // update therefore makes b the origin and a the destination.
    EXPECT_EQ(made->origin->key, "dev.b");
    EXPECT_EQ(made->destination->key, "dev.a");
    // The dash style is not passed on unchanged: 1 gave style 1 above, while 2 gives style 3
    // together with pen style 2.
    EXPECT_EQ(made->style, 3);
    EXPECT_EQ(made->penStyle, 2);
    // State colours.
    const struct {
        int state;
        COLORREF colour;
    } colours[] = {{0, RGB(21, 109, 151)},
                   {1, RGB(70, 176, 53)},
                   {2, RGB(242, 206, 61)},
                   {3, RGB(215, 45, 41)},
                   {7, RGB(21, 109, 151)}};
    // State 7 is outside 0 to 3 and falls back to the colour of state 0.
    for (const auto& c : colours) EXPECT_EQ(CTopoLine::ColourOfState(c.state), c.colour) << c.state;
    // A second IP line's arrow takes the next id.
    CIpLine ip2;
    ip2.m_nId = 13;
    CTopoLine line2;
    line2.m_pIpLine = &ip2;
    // Created without a direction, the arrow gets head 0 where the directed one above got 2. Its
    // id is 1 + 1 = 2.
    line2.CreateArrow(b, a, chart_, false);
    EXPECT_EQ(line2.m_nArrowId, 2);
    EXPECT_EQ(model_->Arrows().back()->head, 0);
}

TEST_F(ChartNodesTest, RemovingAMapLinesArrowLeavesOtherMapLinesArrows) {
    COleDispatchDriver a = Box(0, 0, 1), b = Box(200, 0, 2), c = Box(0, 200, 3);
    CLogicLine first, second;
    first.m_strKey = "Topo.4.line.1";
    second.m_strKey = "Topo.4.line.2";
    CTopoLine one, two;
    // Bound to a map line and not to an IP line, the arrow takes no id of its own. The map line's
    // key is what sets the two lines apart.
    one.m_pLogicLine = &first;
    two.m_pLogicLine = &second;
    one.CreateArrow(a, b, chart_, false);
    two.CreateArrow(a, c, chart_, false);
    // Both arrows keep id 0: only the tag tells them apart.
    EXPECT_EQ(one.m_nArrowId, 0);
    EXPECT_EQ(two.m_nArrowId, 0);
    // The arrow to box 3 has to go and the one to box 2 has to stay. A search by id 0 alone could
    // hit the wrong one, as both arrows have that id.
    ASSERT_TRUE(two.RemoveArrow(chart_));
    ASSERT_EQ(model_->Arrows().size(), 1u);
    EXPECT_EQ(model_->Arrows()[0]->destination, model_->FindBox(2));
    // A second removal finds no arrow with this line's tag and reports failure, even though an
    // arrow with the line's id 0 is still on the chart.
    EXPECT_FALSE(two.RemoveArrow(chart_));
    // Texts go to the line's own arrow.
    two.SetText(chart_, "lost");
    EXPECT_EQ(model_->Arrows()[0]->text, "");
    one.SetText(chart_, "10M");
    EXPECT_EQ(model_->Arrows()[0]->text, "10M");
    // An update of a line without an arrow changes nothing.
    two.UpdateArrow(chart_, true);
    EXPECT_EQ(model_->Arrows().size(), 1u);
}

TEST_F(ChartNodesTest, ALinesFontGoesToItsArrowAndAFontThatCannotBeMadeIsRefused) {
    COleDispatchDriver a = Box(0, 0, 1), b = Box(200, 0, 2);
    // Neither an IP line nor a map line stands behind this line, yet FindArrow still leads to its
    // arrow in the checks below.
    CTopoLine line;
    ASSERT_TRUE(line.CreateArrow(a, b, chart_, false).IsAttached());
    struct Case {
        const char* face;
        // The height is a currency value in its raw form, scaled by 10,000 as OLE fonts keep their
        // size: 65000 is 6.5 points and 120000 is 12 points.
        std::int64_t height;
        std::uint16_t weight, charset;
        std::uint32_t italic, underline, strikethrough;
        bool made;
    };
    const Case cases[] = {
        {"Tahoma", 65000, 400, 1, 0, 0, 0, true},  {"Verdana", 120000, 700, 134, 1, 1, 1, true},
        {"Arial", 0, 400, 1, 0, 0, 0, false},       // no size
        {"", 90000, 400, 1, 0, 0, 0, false},        // no face
        {"Arial", 90000, 1200, 1, 0, 0, 0, false},  // weight beyond 1000
    };
    for (const Case& c : cases) {
        CMapFont font;
        font.face = c.face;
        font.height = c.height;
        font.weight = c.weight;
        font.charset = c.charset;
        font.italic = c.italic;
        font.underline = c.underline;
        font.strikethrough = c.strikethrough;
        EXPECT_EQ(ChartFontOf(font) != nullptr, c.made) << c.face << " " << c.height;
        // Member -512 is the standard OLE font property, and member 0 of the font object is its
        // name. The name is read before the call so that a refused font can be shown to leave the
        // old one in place.
        const std::string before = ChartText(line.FindArrow(chart_).Get(-512), 0);
        ASSERT_EQ(line.SetFont(chart_, font), c.made) << c.face << " " << c.height;
        const COleDispatchDriver shown = line.FindArrow(chart_).Get(-512);
        // A refused font ends the case here: the arrow keeps its former face, and the remaining
        // values have nothing to be compared with.
        if (!c.made) {
            EXPECT_EQ(ChartText(shown, 0), before) << c.face;
            continue;
        }
        EXPECT_EQ(ChartText(shown, 0), c.face);
        COleVariant size;
        long long currency = 0;
        // The size is compared as the unscaled 64-bit number, so no rounding through floating
        // point can hide a difference from c.height.
        ASSERT_EQ(shown.GetProperty(2, &size), S_OK);
        ASSERT_TRUE(size.ToInt64(&currency));
        EXPECT_EQ(currency, c.height) << c.face;
        EXPECT_EQ(ChartLong(shown, 7), c.weight) << c.face;
        EXPECT_EQ(ChartLong(shown, 8), c.charset) << c.face;
        // The three flags are compared as true or false, because an OLE boolean reads as -1 when
        // set while the font record here holds 1.
        EXPECT_EQ(ChartLong(shown, 4) != 0, c.italic != 0) << c.face;
        EXPECT_EQ(ChartLong(shown, 5) != 0, c.underline != 0) << c.face;
        EXPECT_EQ(ChartLong(shown, 6) != 0, c.strikethrough != 0) << c.face;
    }
    // A line whose arrow is gone takes no font.
    ASSERT_TRUE(line.RemoveArrow(chart_));
    EXPECT_FALSE(line.SetFont(chart_, CMapFont::Tahoma()));
}

// Needs no chart, since the three colour functions depend on their arguments alone. They agree on
// states 1 to 3 but have different fallbacks for 0, 4 and -1: the line blue, the value 1 for
// quotas, and for ChartStateColour whatever the caller passed, here 7.
TEST(MapStateColoursTest, LinesAndQuotaBoxesShareTheStateColours) {
    const COLORREF green = RGB(70, 176, 53), yellow = RGB(242, 206, 61), red = RGB(215, 45, 41);
    const COLORREF none = RGB(21, 109, 151);
    const struct {
        int state;
        COLORREF line, quota, chart;
    } cases[] = {{1, green, green, green}, {2, yellow, yellow, yellow},
                 {3, red, red, red},       {0, none, 1, 7},
                 {4, none, 1, 7},          {-1, none, 1, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(CTopoLine::ColourOfState(c.state), c.line) << c.state;
        EXPECT_EQ(CLogicDevObj::QuotaColour(c.state), c.quota) << c.state;
        EXPECT_EQ(ChartStateColour(c.state, 7), c.chart) << c.state;
    }
}

TEST_F(ChartNodesTest, LineListsDropAndFreeByArrowId) {
    TopoLineList lines;
    for (int id : {4, 5, 4}) {
        auto* line = new CTopoLine;
        line->m_nArrowId = id;
        lines.push_back(line);
    }
    // The addresses are noted before the removal, because afterwards the list no longer leads to
    // these two objects and the test has to delete them itself.
    CTopoLine* kept4a = lines.front();
    CTopoLine* kept4b = lines.back();
    // Both entries with id 4 go, the first and the last, which leaves only the line with id 5.
    // Stopping at the first match would leave two.
    RemoveLinesByArrowId(lines, 4);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front()->m_nArrowId, 5);
    delete kept4a;  // taken out, not freed
    delete kept4b;
    // Deletes the line still in the list and then empties it. The two lines deleted above are no
    // longer in it, so none is freed twice.
    FreeTopoLineList(lines);
    EXPECT_TRUE(lines.empty());
}

TEST_F(ChartNodesTest, QuotaBoxesAreTallValueBoxesColouredByState) {
    CMonitorQuota quota;
    quota.m_strMonitorId = "1.2.3";
    quota.m_strKey = "Logic.SD.1.prop.quota.1";
    quota.m_strLabel = "CPU";
    quota.m_strText = "42%";
    quota.m_nState = 0;
    // This flag decides where the state colour goes: with 1 it fills the box, with 0 it colours
    // the text. Both ways are run below, first in state 0 and then in state 3.
    quota.m_bHaveK = 1;
    CLogicDevObj node;
    node.PlaceQuota(&quota, 30, 40, chart_);
    EXPECT_EQ(node.m_colour, COLORREF{1});  // state 0: almost black, not the line blue
    // The node and its box have different keys: the node takes the monitor's id, while the box
    // takes the quota's own key, checked below.
    EXPECT_EQ(node.m_strKey, "1.2.3");
    flowchart::Box* box = ModelBox(node.m_nBoxId);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Width(), 20);
    EXPECT_EQ(box->Height(), 50);
    EXPECT_EQ(box->text, "42%");
    EXPECT_EQ(box->key, "Logic.SD.1.prop.quota.1");
    EXPECT_EQ(box->settings.Long(9, 0, 0), 37);
    EXPECT_EQ(box->settings.Long(85, 0, 0), 100);
    EXPECT_EQ(box->settings.Long(99, 0, 0), 1);
    EXPECT_EQ(box->fillColour, COLORREF{1});
    // Re-bound in state 3 without filling: the text takes the colour.
    quota.m_nState = 3;
    quota.m_bHaveK = 0;
    quota.m_strText = "97%";
    // Binding again works on the box that PlaceQuota made, found by the node's box id. That is why
    // the box pointer taken earlier can still be read after it.
    node.BindQuota(&quota, chart_);
    EXPECT_EQ(box->text, "97%");
    EXPECT_EQ(box->textColour, RGB(215, 45, 41));
    // A copy names the same box and key.
    CLogicDevObj copy;
    // Copying adds nothing to the chart. Both nodes now name one box, so a change made through
    // either shows in the same place.
    copy.CopyFrom(node);
    EXPECT_EQ(copy.m_nBoxId, node.m_nBoxId);
    EXPECT_EQ(copy.m_strKey, node.m_strKey);
    EXPECT_EQ(copy.GetKey(), node.GetKey());
}

TEST_F(ChartNodesTest, ChildLogicMapsShowSublogicPicturesAndStaticsTheirKeys) {
    CLogicMap child;
    child.m_strId = "Logic.SD.9";
    child.m_strLabel = "billing";
    // For a child logic map the picture's colour comes from m_nEditorValue: 2 gives yellow, as
    // state 2 does for a child topology map.
    child.m_nEditorValue = 2;
    CLogicDevObj node;
    node.BindSubMap(&child, 10, 10, chart_);
    EXPECT_EQ(node.m_strPicture, "SUBLOGIC_YELLOW");
    EXPECT_EQ(node.GetKey(), "Logic.SD.9");
    EXPECT_EQ(ModelBox(node.m_nBoxId)->text, "billing");
    CStaticDev device;
    device.m_strKey = "Logic.SD.9.prop.static.3";
    device.m_strText = "rack";
    CLogicDevObj statics;
    statics.CreateStaticBox(&device, 80, 10, chart_);
    EXPECT_EQ(statics.GetKey(), "Logic.SD.9.prop.static.3");
    EXPECT_EQ(ModelBox(statics.m_nBoxId)->key, "static");
}

TEST_F(ChartNodesTest, ThePictureHoldsEveryItemWithMarginsFromTheCorner) {
    Box(15, 5, 1);
    Box(250, 150, 2);
    // The margins are 20 left, 10 above, 10 right and 40 below. The boxes span 15 to 280 across
    // and 5 to 180 down, which gives right 280 + 10 = 290 and bottom 180 + 40 = 220. Left 15 - 20
    // and top 5 - 10 would be negative and are held at 0.
    const RECT r = CalcChartExtent(chart_);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 290);
    EXPECT_EQ(r.bottom, 220);
    tarvex_test::TempFolder folder;
    ASSERT_TRUE(ExportChartPicture(chart_, folder.File("map.png")));
    tarvex::DecodedImage image;
    ASSERT_EQ(tarvex::LoadImageFile(folder.File("map.png"), &image), tarvex::ImageError::None);
    EXPECT_EQ(image.width, 290);
    EXPECT_EQ(image.height, 220);
    // Items further in keep their margins.
    ChartCall(chart_, 44, {});
    Box(100, 80, 1);
    // The single box covers 100 to 130 across and 80 to 110 down: 100 - 20 = 80, 80 - 10 = 70, 130
    // + 10 = 140 and 110 + 40 = 150.
    const RECT inner = CalcChartExtent(chart_);
    EXPECT_EQ(inner.left, 80);
    EXPECT_EQ(inner.top, 70);
    EXPECT_EQ(inner.right, 140);
    EXPECT_EQ(inner.bottom, 150);
    EXPECT_FALSE(ExportChartPicture(chart_, "/nonexistent/folder/map.png"));
}

// Device nodes read the application's data document: an object and its tree node.
class DeviceNodesTest : public ChartNodesTest {
protected:
    void SetUp() override {
        ChartNodesTest::SetUp();
        app_ = CHqBaseApp::GetInstance();
        ASSERT_NE(app_, nullptr);
    }
    void TearDown() override {
        // The document was handed plain pointers to objects owned by this fixture, so its entries
        // are set to null while those objects are still alive. If SetUp found no application the
        // list is empty, and app_ is not touched here.
        for (const auto& object : objects_) {
            app_->GetDataDocument().SetCommObj(std::string(object->m_strId.GetString()), nullptr);
            app_->GetDataDocument().SetTreeData(std::string(object->m_strId.GetString()), nullptr);
        }
        ChartNodesTest::TearDown();
        // The application goes last, after its document has been emptied, so that no entry carries
        // over into the next test.
        CHqBaseApp::DeleteInstance();
    }
    // Makes a device object, enters it in the data document under its id and, if inTree is set,
    // adds a tree node with the state and a name. The state lives only in the tree node, so with
    // inTree false the argument has no effect. The returned pointer belongs to objects_ and stays
    // good when that vector grows, because the vector holds pointers and not the objects.
    CCommObj* Device(const std::string& id, int state,
                     std::vector<std::pair<std::string, std::string>> props, bool inTree = true) {
        objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 0, ""));
        CCommObj* object = objects_.back().get();
        object->m_strId = id;
        object->m_nType = TreeData::kKindDevice;
        // Appended last, so the id also replaces a "zqname" the caller may have passed.
        props.emplace_back("zqname", id);
        for (auto& [name, value] : props) object->m_props[name] = PropertyValue(value);
        app_->GetDataDocument().SetCommObj(id, object);
        if (inTree) {
            nodes_.push_back(std::make_unique<TreeData>());
            TreeData* node = nodes_.back().get();
            node->SetId(id);
            node->m_nType = TreeData::kKindDevice;
            node->m_nState = state;
            node->SetName(CountedText(std::string("name of ") + id));
            app_->GetDataDocument().SetTreeData(id, node);
        }
        return object;
    }
    CHqBaseApp* app_ = nullptr;
    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
};

TEST_F(DeviceNodesTest, LabelsFollowTheLabelMode) {
    CCommObj* device = Device(
        "1.2", 1,
        {{"_target_ip", "10.1.2.3"}, {"zqdescription", "rack 4 core"}, {"_snmpdevicetype", "3"}});
    CTopoDevObj node;
    node.m_pDevice = device;
    const struct {
        int mode;
        std::string label;
    } cases[] = {{0, "10.1.2.3"}, {1, "name of 1.2"}, {6, "rack 4 core"},
                 {4, "10.1.2.3"}, {5, "10.1.2.3"},    {9, "10.1.2.3"}};
    // Mode 1 takes the name from the tree node and 6 the description. Modes 0, 4 and 5 give the
    // target address, and so does 9.
    for (const auto& c : cases) EXPECT_EQ(node.MakeLabel(c.mode), c.label) << c.mode;
    EXPECT_EQ(node.MakeLabel(3), device->GetSnmpDeviceTypeText().str());
    // Without this check, two empty texts would satisfy the comparison above.
    EXPECT_FALSE(node.MakeLabel(3).empty());
    // Without tree data the tree name is empty.
    CTopoDevObj lost;
    lost.m_pDevice = Device("1.3", 1, {{"_target_ip", "10.1.2.4"}}, false);
    EXPECT_EQ(lost.MakeLabel(1), "");
    // The key comes from the device object itself, so it survives the lack of a tree node.
    EXPECT_EQ(lost.GetKey(), "1.3");
}

// A device of no known type (no SNMP type, no template of its type) is labelled with the text
// pack's "unknown device" text in the console's language, on both kinds of map.
TEST_F(DeviceNodesTest, ADeviceOfNoKnownTypeIsLabelledUnknownInTheConsolesLanguage) {
    HMODULE pack = LoadLibraryA("Textpack.dll");
    ASSERT_NE(pack, nullptr);
    AfxSetResourceHandle(pack);
    // The thread's locale and the resource handle outlast the test, so both are put back at the
    // end; otherwise later tests would read their texts in the last language set here.
    const LCID saved = GetThreadLocale();
    CCommObj* device =
        Device("1.4", 1, {{"_target_ip", "10.1.2.5"}, {"zqdevicetype", "Nothing\\Known"}});
    CTopoDevObj topo;
    topo.m_pDevice = device;
    CLogicDevObj logic;
    logic.m_pDevice = device;
    const struct {
        LCID locale;
        const char* label;
    } cases[] = {{1033, "Unknown device"}, {2052, "未知设备"}};
    for (const auto& c : cases) {
        // 1033 is US English and 2052 simplified Chinese. The same two nodes are asked again after
        // the switch, so a label kept from the first round would show up as a failure.
        SetThreadLocale(c.locale);
        EXPECT_EQ(topo.MakeLabel(3), c.label) << c.locale;
        EXPECT_EQ(logic.MakeLabel(3), c.label) << c.locale;
    }
    SetThreadLocale(saved);
    AfxSetResourceHandle(nullptr);
}

TEST_F(DeviceNodesTest, PicturesComeFromTheMapsPictureSetElseTheIconAndColoursFromTheState) {
    CTopoly map;
    map.m_strId = "Topo.7";
    auto set = std::make_unique<CDevImg>();
    set->m_strId = "2.1";
    set->m_strFormat = "png";
    set->m_stateNames = {"red", "yellow", "green"};
    map.m_devImgs["2.1"] = std::move(set);
    const struct {
        int state;
        COLORREF colour;
    } states[] = {{2, RGB(240, 243, 9)}, {3, RGB(246, 19, 8)}, {1, 0}};
    for (const auto& c : states) {
        SCOPED_TRACE(c.state);
        CTopoDevObj node;
        // The ids come out as 2.12, 2.13 and 2.11. They all begin with the set's id "2.1" without
        // being equal to it, so matching by prefix would wrongly give them the set's pictures.
        node.m_pDevice = Device("2." + std::to_string(10 + c.state), c.state, {});
        const std::string icon = node.GetPictureName(&map);
        EXPECT_EQ(node.m_colour, c.colour);
        EXPECT_NE(icon.find("_B_"), std::string::npos) << icon;
    }
    CTopoDevObj withSet;
    withSet.m_pDevice = Device("2.1", 3, {});
    // The device's id equals the set's id, and its state 3 picks the name "red". The result is a
    // picture file and not the name of a built-in icon.
    const std::string file = withSet.GetPictureName(&map);
    EXPECT_TRUE(IsPictureFileName(file)) << file;
    EXPECT_NE(file.find("red"), std::string::npos) << file;
    // Without tree data: no picture, the colour kept.
    CTopoDevObj lost;
    // An unusual colour is set beforehand, so that a reset to 0 or to a state colour would be
    // noticed.
    lost.m_colour = RGB(1, 2, 3);
    lost.m_pDevice = Device("2.9", 3, {}, false);
    EXPECT_EQ(lost.GetPictureName(&map), "");
    EXPECT_EQ(lost.m_colour, RGB(1, 2, 3));
    // Bound to a chart: a 30 by 30 box keyed by the device's id.
    CTopoDevObj bound;
    // The first object made is the one from the loop's first round, with id 2.12 and state 2.
    bound.BindDevice(objects_[0].get(), 20, 30, 0, chart_, &map);
    flowchart::Box* box = ModelBox(bound.m_nBoxId);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Width(), 30);
    EXPECT_EQ(box->Height(), 30);
    EXPECT_EQ(box->key, std::string(objects_[0]->m_strId.GetString()));
}

TEST_F(ChartNodesTest, APictureOfAMapWithEveryKindOfNode) {
    ChartPut(chart_, 9, COleVariant(static_cast<int>(RGB(250, 250, 250))));
    std::vector<std::unique_ptr<CTopoDevObj>> nodes;
    // The nodes are held by pointer, so the address returned stays valid when a later call makes
    // the vector grow.
    auto node = [&] { return nodes.emplace_back(std::make_unique<CTopoDevObj>()).get(); };
    node()->BindHub(60, 40, "Hub1", chart_);
    CTopoly floors[3];
    for (int i = 0; i < 3; ++i) {
        floors[i].m_strId = "Topo.1.ST." + std::to_string(i);
        floors[i].m_strLabel = "floor " + std::to_string(i + 1);
        floors[i].m_nState = i + 1;
        node()->BindSubTopo(&floors[i], 200 + i * 110, 40, chart_);
    }
    for (int i = 0; i < 4; ++i)
        node()->BindHost("10.0.0." + std::to_string(i + 10), 60 + i * 110, 160, chart_);
    CStaticDev note;
    note.m_strKey = "Topo.1.prop.static.1";
    note.m_strText = "wiring closet";
    CTopoDevObj* statics = node();
    statics->CreateStaticBox(&note, 500, 260, chart_);
    ChartCall(statics->FindBox(chart_), 63, {COleVariant(90), COleVariant(28)});
    std::vector<std::unique_ptr<CTopoLine>> lines;
    // Index 0 is the hub, from which the lines start, and the last index is the static, which
    // stays unconnected. With 9 nodes, i runs from 1 to 7.
    for (size_t i = 1; i < nodes.size() - 1; ++i) {
        auto& line = lines.emplace_back(std::make_unique<CTopoLine>());
        line->m_nState = static_cast<int>(i % 4);
        line->m_nDashStyle = static_cast<int>(i % 3);
        line->m_colour = CTopoLine::ColourOfState(line->m_nState);
        line->CreateArrow(nodes[0]->FindBox(chart_), nodes[i]->FindBox(chart_), chart_, i % 2 == 0);
        line->SetText(chart_, i % 3 == 0 ? "100M" : "");
    }
    ChartCall(chart_, 56, {});
    // Pending window messages, painting among them, are worked off first, so that the capture
    // shows the finished chart.
    display_->PumpUntilIdle();
    // The picture goes to the build folder and not a temporary one, so it can be looked at after
    // the run. The test checks only that it was written, not how it looks.
    const std::string folder = tarvex_test::BuildPath("artefacts/console-maps");
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(display_->Capture(folder + "/chart_nodes.png"));
    // One hub, three floors, four hosts and one static make 9 boxes.
    EXPECT_EQ(model_->Boxes().size(), 9u);
    EXPECT_EQ(model_->Arrows().size(), 7u);
}

}  // namespace
