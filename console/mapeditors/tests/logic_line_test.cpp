// The logic map's line object on a real flow-chart control (arrows made, styled, reversed,
// labelled and deleted; the traffic label of interface monitors) and the line dialog driven by
// scripted input over the sample's devices, with its pictures in English and Chinese
// (<build>/artefacts/console/mapeditors/).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/logic_line_request.h"
#include "console/core/base_app_helpers.h"
#include "console/mapeditors/logic_line_chart.h"
#include "console/mapeditors/logic_line_conf.h"
#include "console/mapeditors/logic_topo_line.h"
#include "console/mapeditors/register.h"
#include "console/maps/logic_dev_obj.h"
#include "console/maps/logic_line.h"
#include "console/maps/logic_map.h"
#include "console/maps/monitor_quota.h"
#include "testing/dialog_script_owner.h"
#include "topo_editor_fixture.h"

namespace logic_line_test {

using topo_editor_test::TopoEditorFixture;

// Test fixture that is also the chart the line dialog works on: tests set the dialog's m_pEditor
// to this object, and the dialog reaches the boxes and their nodes through Chart() and
// FindNodeByBoxId(). The node helpers put a box on the real control and register a node under the
// same number, which ties the two together. Tests then either call CLogicTopoLine directly on the
// chart, or hand Run() a list of steps that act on the open dialog.
class LogicLineTest : public TopoEditorFixture, public CLogicLineChart {
protected:
    // The base class must be named here: a plain Chart() would call this override again without
    // end.
    const COleDispatchDriver& Chart() override { return TopoEditorFixture::Chart(); }
    // Null means the box has no node. That is a normal answer, since tests also put boxes on the
    // chart that nothing is registered for.
    CLogicDevObj* FindNodeByBoxId(int boxId) override {
        const auto found = nodesByBox_.find(boxId);
        return found != nodesByBox_.end() ? found->second : nullptr;
    }
    // The nodes hold plain pointers to devices of the document, so they are dropped while the base
    // fixture is still up. The map is emptied along with its owner because its pointers dangle
    // once lineNodes_ is cleared.
    void TearDown() override {
        lineNodes_.clear();
        nodesByBox_.clear();
        TopoEditorFixture::TearDown();
    }

    // A node for a device of the document with its box on the chart.
    CLogicDevObj* DeviceNode(const std::string& id, int boxId, int x, int y) {
        auto node = std::make_unique<CLogicDevObj>();
        CCommObj* device = nullptr;
        // FindCommObj answers 0 when the id is found. The check is an EXPECT because ASSERT cannot
        // be used in a function that returns a value, so after a failed lookup the node is still
        // made and the test goes on.
        EXPECT_EQ(app_->GetDataDocument().FindCommObj(id, device), 0) << id;
        node->m_pDevice = device;
        node->m_nBoxId = boxId;
        AddBox(boxId, id, x, y);
        return Keep(std::move(node));
    }
    CLogicDevObj* QuotaNode(CMonitorQuota& quota, int boxId, int x, int y) {
        auto node = std::make_unique<CLogicDevObj>();
        node->m_pQuota = &quota;
        node->m_nBoxId = boxId;
        AddBox(boxId, quota.m_strKey, x, y);
        return Keep(std::move(node));
    }
    // Takes over the node and files it under its box number, so m_nBoxId must be set before the
    // call. A second node with the same number replaces the first in the map, but the first object
    // lives on until TearDown, so pointers already handed out stay valid.
    CLogicDevObj* Keep(std::unique_ptr<CLogicDevObj> node) {
        CLogicDevObj* kept = node.get();
        nodesByBox_[kept->m_nBoxId] = kept;
        lineNodes_.push_back(std::move(node));
        return kept;
    }
    // Looks the arrow up again on each call, so a test sees the chart's present state. The result
    // is unattached once the arrow has been deleted.
    COleDispatchDriver ArrowOf(CLogicTopoLine& line) { return line.FindArrow(Chart()); }

    // An interface monitor of a device with its latest values (in the plug-in's output order).
    CCommObj* Interface(const std::string& device, int index, int state,
                        const std::vector<std::string>& values) {
        // The plug-in name is set here because the traffic label goes by that property. The values
        // are appended in the given order, and the label reads them by position: {"0", "1500",
        // "2500"} means 1500 received and 2500 sent.
        CCommObj* monitor = InterfaceMonitor(device, index, state);
        monitor->m_props["zqpluginname"] = PropertyValue("networkinterface");
        for (const std::string& v : values)
            monitor->Parts().m_values.push_back(vorn::VariableData(v.c_str()));
        return monitor;
    }
    CCommObj* Find(const std::string& id) {
        CCommObj* object = nullptr;
        return app_->GetDataDocument().FindCommObj(id, object) == 0 ? object : nullptr;
    }

    // ---- The dialog. ----
    using Step = std::function<void(CLogicLineConf&)>;
    // Runs the dialog modally and feeds it the steps in order. Each step is wrapped so that it
    // posts an empty message afterwards, which gives the dialog's message loop something to turn
    // on before the next step. The window is checked first because a step such as Ok() or End()
    // may have closed it.
    INT_PTR Run(CLogicLineConf& dialog, std::vector<Step> steps) {
        for (auto& step : steps)
            step = [step = std::move(step)](CLogicLineConf& d) {
                step(d);
                if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
            };
        // The owner window exists only inside this callback, so the parent is set here, right
        // before DoModal. The dialog is taken by reference, which lets the test read its members
        // after it has closed.
        return RunDialogScriptWith<CLogicLineConf>(std::move(steps), [&dialog](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // Clicks the middle of the control in screen coordinates, as mouse input to the display and
    // not as a message to the dialog. Read what the click did in a later step, not in the same
    // one.
    Step Click(int id) {
        return [this, id](CLogicLineConf& d) {
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            display_->Click(r.CenterPoint().x, r.CenterPoint().y);
        };
    }
    // The message is sent, not posted, so the dialog's OK handling has run by the time the step
    // returns. If OK is refused the window is still there for further steps.
    static Step Ok() {
        return [](CLogicLineConf& d) { d.SendMessage(WM_COMMAND, IDOK, 0); };
    }
    // Ends the dialog with the given result directly, without going through its OK or Cancel
    // handling.
    static Step End(int result) {
        return [result](CLogicLineConf& d) { ::EndDialog(d.m_hWnd, result); };
    }
    static std::vector<std::string> ComboTexts(CDSComboBox& combo) {
        std::vector<std::string> out;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            out.push_back(text.str());
        }
        return out;
    }
    static std::vector<std::string> ListRows(CDSListCtrl& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetItemCount(); ++i)
            out.push_back(list.GetItemText(i, 0).str() + "|" + list.GetItemText(i, 1).str());
        return out;
    }

    std::map<int, CLogicDevObj*> nodesByBox_;
    // Owns the nodes. Growing the vector moves only the owning pointers, so the addresses kept in
    // nodesByBox_ and in the lines under test do not change.
    std::vector<std::unique_ptr<CLogicDevObj>> lineNodes_;
};

TEST_F(LogicLineTest, ColoursAndSegmentStylesOfTheLine) {
    const struct {
        int value;
        COLORREF colour;
        int segment;
    } cases[] = {
        {0, RGB(21, 109, 151), 0}, {1, RGB(70, 176, 53), 1},  {2, RGB(242, 206, 61), 5},
        {3, RGB(215, 45, 41), 0},  {4, RGB(21, 109, 151), 0}, {-1, RGB(21, 109, 151), 0},
    };
    // One number is tried in two independent tables, once as a state and once as a line style. For
    // example, 2 gives the colour 242, 206, 61 as a state and segment 5 as a style. Values outside
    // the tables, here 4 and -1, give the same results as 0.
    for (const auto& c : cases) {
        EXPECT_EQ(CLogicTopoLine::ColourOfState(c.value), c.colour) << c.value;
        EXPECT_EQ(CLogicTopoLine::SegmentStyleOf(c.value), c.segment) << c.value;
    }
}

TEST_F(LogicLineTest, BindMakesTheArrowBetweenTheBoxesNumberedAfterTheLast) {
    CLogicDevObj* a = DeviceNode("1.SD.1", 1, 100, 100);
    CLogicDevObj* b = DeviceNode("1.SD.2", 2, 300, 100);
    CLogicDevObj* c = DeviceNode("1.SD.4", 3, 200, 300);
    // An arrow numbered 5 is placed first so that the numbering can be seen: the new arrow must
    // get 5 + 1 = 6. Its two boxes have no nodes and play no other part.
    AddArrow(AddBox(9, "x", 500, 500), AddBox(10, "y", 600, 500), "", 5);
    const long before = Arrows();

    CLogicLine model;
    CLogicTopoLine line;
    line.m_nState = 3;
    line.m_nStyle = 2;
    COleDispatchDriver arrow = line.Bind(a, b, &model, Chart(), true);
    ASSERT_TRUE(arrow.IsAttached());
    EXPECT_EQ(Arrows(), before + 1);
    EXPECT_EQ(line.m_nArrowId, 6);
    EXPECT_EQ(line.m_pSource, a);
    EXPECT_EQ(line.m_pDestination, b);
    EXPECT_EQ(line.m_colour, RGB(215, 45, 41));
    // The numbers are the control's property ids, and they depend on the object asked. On the
    // arrow, 8 is its number, 2 its colour, 10 its width and 11 its head. Properties 3 and 4 give
    // the boxes at its start and end, and on a box 11 is the box number.
    EXPECT_EQ(ChartLong(arrow, 8), 6);
    EXPECT_EQ(ChartLong(arrow, 1), 2);
    EXPECT_EQ(ChartLong(arrow, 11), 2);
    EXPECT_EQ(ChartLong(arrow, 2), static_cast<long>(RGB(215, 45, 41)));
    EXPECT_EQ(ChartLong(arrow, 10), 2);
    EXPECT_EQ(ChartLong(arrow.Get(3), 11), 1);
    EXPECT_EQ(ChartLong(arrow.Get(4), 11), 2);

    // Without a model line the number stays; without a head when ShowLineOrg is clear.
    CLogicTopoLine loose;
    // The highest arrow number is now 6, so numbering would give 7. The 42 must survive, which
    // shows that a caller binding without a model line has to set the number beforehand.
    loose.m_nArrowId = 42;
    arrow = loose.Bind(b, c, nullptr, Chart(), false);
    ASSERT_TRUE(arrow.IsAttached());
    EXPECT_EQ(loose.m_nArrowId, 42);
    EXPECT_EQ(ChartLong(arrow, 8), 42);
    EXPECT_EQ(ChartLong(arrow, 11), 0);

    // An end without a node or without a box gives no arrow.
    CLogicDevObj boxless;
    boxless.m_nBoxId = 77;
    const long now = Arrows();
    // Each bad end is tried as source and as destination. The cast gives both list elements the
    // same type, without which the list would not compile.
    for (CLogicDevObj* end : {static_cast<CLogicDevObj*>(nullptr), &boxless}) {
        CLogicTopoLine none;
        EXPECT_FALSE(none.Bind(a, end, &model, Chart(), true).IsAttached());
        EXPECT_FALSE(none.Bind(end, a, &model, Chart(), true).IsAttached());
    }
    // A refused Bind must not leave a half-made arrow behind on the chart.
    EXPECT_EQ(Arrows(), now);
}

TEST_F(LogicLineTest, ApplyReverseTextAndDeleteActOnTheLinesOwnArrow) {
    CLogicDevObj* a = DeviceNode("1.SD.1", 1, 100, 100);
    CLogicDevObj* b = DeviceNode("1.SD.2", 2, 300, 100);
    CLogicLine model;
    model.m_nLineWidth = 5;
    model.m_nLineStyle = 1;
    CLogicTopoLine line;
    ASSERT_TRUE(line.Bind(a, b, &model, Chart(), true).IsAttached());
    CLogicLine otherModel;
    // The second arrow joins the same two boxes the other way round. It has to stay untouched by
    // everything done to the first, so a lookup that mixes up the two arrows shows at once.
    CLogicTopoLine other;
    ASSERT_TRUE(other.Bind(b, a, &otherModel, Chart(), true).IsAttached());

    line.m_nState = 1;
    line.m_nWidth = 3;
    line.ApplyToArrow(Chart(), false);
    COleDispatchDriver arrow = ArrowOf(line);
    EXPECT_EQ(line.m_colour, RGB(70, 176, 53));
    EXPECT_EQ(ChartLong(arrow, 2), static_cast<long>(RGB(70, 176, 53)));
    // The model line asks for 5 and the drawn line for 3, so the 5 shows which one is used.
    EXPECT_EQ(ChartLong(arrow, 10), 5) << "the model line's width wins";
    EXPECT_EQ(ChartLong(arrow, 11), 0);
    EXPECT_NE(ChartLong(ArrowOf(other), 2), static_cast<long>(RGB(70, 176, 53)));

    // Reversed: the arrow itself runs the other way, and a later apply keeps it so.
    ASSERT_TRUE(line.ReverseArrow(Chart()));
    line.ApplyToArrow(Chart(), true);
    arrow = ArrowOf(line);
    EXPECT_EQ(ChartLong(arrow.Get(3), 11), 2);
    EXPECT_EQ(ChartLong(arrow.Get(4), 11), 1);

    line.SetText(Chart(), "in:1Kb/s out:2Kb/s");
    EXPECT_EQ(ChartText(ArrowOf(line), 6), "in:1Kb/s out:2Kb/s");
    EXPECT_EQ(ChartText(ArrowOf(other), 6), "");

    // Delete: the model is marked, only this arrow goes; a second delete finds nothing, and
    // apply and reverse on the gone arrow change nothing.
    const long before = Arrows();
    EXPECT_TRUE(line.DeleteArrow(Chart()));
    // Deleting only marks the model line and does not free it. Here it is a local object, so its
    // lifetime stays with the caller.
    EXPECT_EQ(model.m_nEditState, kMapItemDeleted);
    EXPECT_EQ(Arrows(), before - 1);
    EXPECT_TRUE(ArrowOf(other).IsAttached());
    EXPECT_FALSE(line.DeleteArrow(Chart()));
    line.ApplyToArrow(Chart(), true);
    EXPECT_FALSE(line.ReverseArrow(Chart()));
    EXPECT_EQ(Arrows(), before - 1);
    // This line carries the number of an existing arrow but has no model line. The number alone is
    // not enough for a delete, so the call must fail and leave the arrow in place.
    CLogicTopoLine modelless;
    modelless.m_nArrowId = other.m_nArrowId;
    EXPECT_FALSE(modelless.DeleteArrow(Chart()));
    EXPECT_TRUE(ArrowOf(other).IsAttached());
}

// TrafficLabel goes through the line's dependencies in order and passes over unknown ids, monitors
// of other plug-ins and monitors in state 4. The first one left decides alone. In the case {if22,
// if12} the first has a rate of -1, so the label is empty although the next monitor has good
// values.
TEST_F(LogicLineTest, TrafficLabelComesFromTheFirstLiveInterfaceMonitor) {
    // Default positions: receive at 1, send at 2.
    Interface("1.SD.1", 1, 4, {"0", "100", "200"});
    Interface("1.SD.1", 2, 1, {"0", "1500", "2500"});
    Interface("1.SD.2", 1, 2, {"0", "3", "4"});
    Interface("1.SD.2", 2, 1, {"0", "-1", "7"});
    // The id looks like an interface monitor's, but the plug-in name is changed to Ping. The cases
    // expect it to be passed over, so the id must not be what decides.
    CCommObj* ping = InterfaceMonitor("1.SD.4", 9, 1);
    ping->m_props["zqpluginname"] = PropertyValue("Ping");
    ping->Parts().m_values.push_back(vorn::VariableData("5"));
    const std::string if11 = "1.SD.1.SubMonitor.networkinterface_1";
    const std::string if12 = "1.SD.1.SubMonitor.networkinterface_2";
    const std::string if21 = "1.SD.2.SubMonitor.networkinterface_1";
    const std::string if22 = "1.SD.2.SubMonitor.networkinterface_2";
    const std::string other = "1.SD.4.SubMonitor.networkinterface_9";
    // The expected texts are built with the formatter itself, so the test does not fix how units
    // are written. Slot 0 is the incoming rate and slot 1 the outgoing one. Format() has to be
    // called again after the slots change, and the first text is copied out before that.
    BandwidthText expected;
    expected.m_values[0] = 1500;
    expected.m_values[1] = 2500;
    expected.Format();
    const std::string first = "in:" + expected.m_strIn + " out:" + expected.m_strOut;
    expected.m_values[0] = 3;
    expected.m_values[1] = 4;
    expected.Format();
    const std::string second = "in:" + expected.m_strIn + " out:" + expected.m_strOut;
    const struct {
        const char* name;
        std::list<std::string> depends;
        std::string label;
    } cases[] = {
        {"state 4 skipped, the next one read", {if11, if12, if21}, first},
        {"the first of two live ones", {if21, if12}, second},
        {"only state 4", {if11}, ""},
        {"a negative in-rate", {if22, if12}, ""},
        {"not an interface monitor, unknown ids", {other, "9.SD.9", if12}, first},
        {"no dependencies", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLogicLine model;
        model.m_dependencies = c.depends;
        CLogicTopoLine line;
        line.m_pLine = &model;
        EXPECT_EQ(line.TrafficLabel([this](const std::string& id) { return Find(id); },
                                    TrafficPositions(), TrafficFetch()),
                  c.label);
    }
    // A line without a model line has no dependencies to read and must give an empty label.
    CLogicTopoLine bare;
    EXPECT_EQ(bare.TrafficLabel([this](const std::string& id) { return Find(id); },
                                TrafficPositions(), TrafficFetch()),
              "");

    // The label goes onto the arrow.
    CLogicDevObj* a = DeviceNode("1.SD.1", 1, 100, 100);
    CLogicDevObj* b = DeviceNode("1.SD.2", 2, 300, 100);
    CLogicLine model;
    model.m_dependencies = {if12};
    CLogicTopoLine line;
    ASSERT_TRUE(line.Bind(a, b, &model, Chart(), true).IsAttached());
    // The arrow to label is found through the line, so Bind has to come first.
    line.UpdateTrafficLabel(
        Chart(), [this](const std::string& id) { return Find(id); }, TrafficPositions(),
        TrafficFetch());
    EXPECT_EQ(ChartText(ArrowOf(line), 6), first);
}

TEST_F(LogicLineTest, OfferedMonitorsAndRefusalsByEnds) {
    // These nodes have no boxes on the chart: both rules look only at what a node stands for and
    // at which node it is.
    CLogicDevObj device1, device2, quota;
    CCommObj* d1 = Find("1.SD.1");
    CCommObj* d2 = Find("1.SD.2");
    device1.m_pDevice = d1;
    device2.m_pDevice = d2;
    CMonitorQuota record;
    quota.m_pQuota = &record;
    using Offer = CLogicLineConf::MonitorOffer;
    const struct {
        bool join;
        CLogicDevObj* source;
        CLogicDevObj* destination;
        bool editor;
        Offer offer;
        int refusal;
    } cases[] = {
        {true, &device1, &device2, true, Offer::kEndDevices, 0},
        {true, &device1, &quota, true, Offer::kWholeTree, 0},
        {true, &quota, &device2, false, Offer::kWholeTree, 0},
        {true, &device1, &device1, true, Offer::kEndDevices, 34380},
        {true, nullptr, &device2, true, Offer::kStop, 32958},
        {true, &device1, nullptr, true, Offer::kStop, 32958},
        {false, nullptr, nullptr, true, Offer::kWholeTree, 0},
        {false, &device1, &device1, false, Offer::kNothing, 0},
    };
    // For a joining line, a missing end stops the offer, two devices offer their own monitors, and
    // an end that is a value box opens the whole tree. For a line that does not join, only the
    // editor flag counts. OK compares the nodes themselves: device1 at both ends is refused with
    // 34380 although its monitors are offered, while the same pair without joining passes with 0.
    for (const auto& c : cases) {
        EXPECT_EQ(CLogicLineConf::OfferFor(c.join, c.source, c.destination, c.editor), c.offer);
        EXPECT_EQ(CLogicLineConf::RefusalOnOk(c.join, c.source, c.destination), c.refusal);
    }

    // Rows of the ticked monitors: each new one on top, ids without object or device left out.
    InterfaceMonitor("1.SD.1", 1, 1);
    InterfaceMonitor("1.SD.2", 1, 1);
    const auto find = [this](const std::string& id) {
        return app_->GetDataDocument().LookupTreeData(id.c_str());
    };
    using Rows = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(CLogicLineConf::DependencyRows(
                  {"1.SD.1.SubMonitor.networkinterface_1", "9.SD.9.SubMonitor.x_1",
                   "1.SD.2.SubMonitor.networkinterface_1"},
                  find),
              (Rows{{"1.SD.2", "1.SD.2.SubMonitor.networkinterface_1"},
                    {"1.SD.1", "1.SD.1.SubMonitor.networkinterface_1"}}));
    EXPECT_EQ(CLogicLineConf::DependencyRows({}, find), Rows{});
}

TEST_F(LogicLineTest, NewLineTakesTheChosenEndsFromTheChartsBoxes) {
    CLogicDevObj* a = DeviceNode("1.SD.1", 1, 100, 100);
    CLogicDevObj* b = DeviceNode("1.SD.2", 2, 300, 100);
    DeviceNode("1.SD.4", 3, 200, 300);
    AddBox(4, "unbound", 400, 300);  // no node: not offered
    AddBox(-1, "1.SD.1", 500, 300);  // a negative number: not offered

    CLogicLineConf dialog;
    dialog.m_pEditor = this;
    dialog.m_pSource = b;
    std::vector<std::string> sources, destinations;
    BOOL joinEnabled = FALSE;
    const INT_PTR result =
        Run(dialog, {[&](CLogicLineConf& d) {
                         sources = ComboTexts(d.m_cbSource);
                         destinations = ComboTexts(d.m_cbDestination);
                         joinEnabled = d.GetDlgItem(CLogicLineConf::kJoinCheck)->IsWindowEnabled();
                         EXPECT_EQ(d.m_cbSource.GetCurSel(), 1);  // the preset source
                         EXPECT_EQ(d.m_cbDestination.GetCurSel(), 0);
                         EXPECT_TRUE(::IsWindow(d.m_lcMonitors.m_hWnd));
                     },
                     Ok()});
    EXPECT_EQ(result, IDOK);
    // The combos list the boxes from the last to the first, so 3, 2, 1 gives 1.SD.4, 1.SD.2,
    // 1.SD.1. The preset source b is therefore at index 1. No destination was preset, so index 0
    // is selected and OK returns the node of box 3.
    EXPECT_EQ(sources, (std::vector<std::string>{"1.SD.4", "1.SD.2", "1.SD.1"}));
    EXPECT_EQ(destinations, sources);
    EXPECT_TRUE(joinEnabled);
    EXPECT_EQ(dialog.m_pSource, b);
    EXPECT_EQ(dialog.m_pDestination, nodesByBox_[3]);
    (void)a;
}

TEST_F(LogicLineTest, OkRefusesMissingOrEqualEndsAndStaysOpen) {
    // No boxes: empty combos, OK refused.
    {
        CLogicLineConf dialog;
        dialog.m_pEditor = this;
        // The refusal message is looked for in the error output, so capturing must start before
        // the dialog runs. Reading the captured text also ends the capture, which is why each
        // block starts its own.
        testing::internal::CaptureStderr();
        // An accepted OK would return IDOK. IDABORT shows that the dialog was still open when the
        // steps ran out.
        EXPECT_EQ(Run(dialog, {Ok()}), IDABORT);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(host_.LoadText(32958)),
                  std::string::npos);
        EXPECT_EQ(dialog.m_pSource, nullptr);
    }
    // The same node at both ends.
    DeviceNode("1.SD.1", 1, 100, 100);
    DeviceNode("1.SD.2", 2, 300, 100);
    {
        CLogicLineConf dialog;
        dialog.m_pEditor = this;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Run(dialog, {[](CLogicLineConf& d) {
                                   // SetCurSel sends no change notice, so OK has to read the
                                   // selections from the combos itself. With two boxes, index 1 is
                                   // box 1 in both lists.
                                   d.m_cbSource.SetCurSel(1);
                                   d.m_cbDestination.SetCurSel(1);
                               },
                               Ok()}),
                  IDABORT);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(host_.LoadText(34380)),
                  std::string::npos);
        // A refused OK must not write a chosen end back to the dialog's members.
        EXPECT_EQ(dialog.m_pDestination, nullptr);
    }
    // The check cleared: the ends are left alone and OK closes.
    {
        CLogicLineConf dialog;
        dialog.m_pEditor = this;
        BOOL sourceEnabled = TRUE;
        EXPECT_EQ(Run(dialog, {Click(CLogicLineConf::kJoinCheck),
                               [&](CLogicLineConf& d) {
                                   sourceEnabled = d.m_cbSource.IsWindowEnabled();
                                   // Valid and equal ends are selected in both combos on purpose.
                                   // With the check cleared, OK must neither refuse them nor store
                                   // them.
                                   d.m_cbDestination.SetCurSel(1);
                                   d.m_cbSource.SetCurSel(1);
                               },
                               Ok()}),
                  IDOK);
        EXPECT_FALSE(sourceEnabled);
        EXPECT_EQ(dialog.m_bJoin, 0);
        EXPECT_EQ(dialog.m_pSource, nullptr);
        EXPECT_EQ(dialog.m_pDestination, nullptr);
    }
}

TEST_F(LogicLineTest, ChosenMonitorsListAndSurviveAnEndChange) {
    CLogicDevObj* a = DeviceNode("1.SD.1", 1, 100, 100);
    CLogicDevObj* b = DeviceNode("1.SD.2", 2, 300, 100);
    InterfaceMonitor("1.SD.1", 1, 1);
    InterfaceMonitor("1.SD.2", 1, 1);
    const std::string m1 = "1.SD.1.SubMonitor.networkinterface_1";
    const std::string m2 = "1.SD.2.SubMonitor.networkinterface_1";
    CLogicLineConf dialog;
    dialog.m_pEditor = this;
    std::vector<std::string> chosenRows, afterChange;
    std::list<std::string> chosen, kept;
    EXPECT_EQ(Run(dialog,
                  {[&](CLogicLineConf& d) {
                       d.m_cbMonitors.m_listMonitorIds = {CString(m1.c_str()), CString(m2.c_str())};
                       // The ids are put straight into the combo and its notice is sent by hand,
                       // so the test covers the dialog's handling without opening the tree. The
                       // handler answers 1.
                       EXPECT_EQ(d.SendMessage(CMonitorComboEx::kAppliedMessage, 0, 0), 1);
                       chosenRows = ListRows(d.m_lcMonitors);
                       chosen = d.m_dependencies;
                   },
                   [&](CLogicLineConf& d) {
                       d.m_cbDestination.SetCurSel(1);
                       // SetCurSel does not notify the dialog, so the selection change is sent by
                       // hand with the combo's id and notification code.
                       d.SendMessage(WM_COMMAND,
                                     MAKEWPARAM(CLogicLineConf::kDestinationCombo, CBN_SELCHANGE),
                                     reinterpret_cast<LPARAM>(d.m_cbDestination.m_hWnd));
                       afterChange = ListRows(d.m_lcMonitors);
                       kept = d.m_dependencies;
                   },
                   Ok()}),
              IDOK);
    // The list shows the last ticked monitor on top, m2 before m1, while m_dependencies keeps the
    // order of ticking, m1 before m2.
    EXPECT_EQ(chosenRows, (std::vector<std::string>{"1.SD.2|" + m2, "1.SD.1|" + m1}));
    EXPECT_EQ(chosen, (std::list<std::string>{m1, m2}));
    // Changing an end empties only the visible rows. The ids in m_dependencies stay, and OK
    // returns them even though the list is blank.
    EXPECT_TRUE(afterChange.empty());
    EXPECT_EQ(kept, chosen);
    EXPECT_EQ(dialog.m_dependencies, chosen);
    (void)a;
    (void)b;
}

TEST_F(LogicLineTest, ExistingLineKeepsItsEndsAndListsItsMonitors) {
    CLogicDevObj* a = DeviceNode("1.SD.1", 1, 100, 100);
    CLogicDevObj* b = DeviceNode("1.SD.2", 2, 300, 100);
    DeviceNode("1.SD.4", 3, 200, 300);
    InterfaceMonitor("1.SD.1", 1, 1);
    CLogicLine model;
    model.m_dependencies = {"1.SD.1.SubMonitor.networkinterface_1", "9.SD.9.SubMonitor.gone_1"};
    CLogicTopoLine line;
    // The ends are set on the line only, not on the dialog and without an arrow on the chart. The
    // dialog has to take them from the line.
    line.m_pSource = a;
    line.m_pDestination = b;
    line.m_pLine = &model;
    CLogicLineConf dialog;
    dialog.m_pEditor = this;
    dialog.m_pLine = &line;
    std::vector<std::string> rows;
    // The starting values are the opposite of what is expected, so the checks fail if the step
    // never runs.
    BOOL enabled[3] = {TRUE, TRUE, TRUE};
    int selected[2] = {-1, -1};
    EXPECT_EQ(Run(dialog, {[&](CLogicLineConf& d) {
                               enabled[0] = d.m_cbSource.IsWindowEnabled();
                               enabled[1] = d.m_cbDestination.IsWindowEnabled();
                               enabled[2] =
                                   d.GetDlgItem(CLogicLineConf::kJoinCheck)->IsWindowEnabled();
                               selected[0] = d.m_cbSource.GetCurSel();
                               selected[1] = d.m_cbDestination.GetCurSel();
                               rows = ListRows(d.m_lcMonitors);
                           },
                           Ok()}),
              IDOK);
    for (BOOL e : enabled) EXPECT_FALSE(e);
    EXPECT_EQ(selected[0], 2);  // 1.SD.1: boxes listed from the last
    EXPECT_EQ(selected[1], 1);
    // The ticked monitor of the line, by device and monitor (the combo applies its ticks when its
    // tree gives up the focus as the dialog opens); the gone one is left out.
    EXPECT_EQ(rows, (std::vector<std::string>{"1.SD.1|1.SD.1.SubMonitor.networkinterface_1"}));
    // The missing monitor is dropped from the ids the dialog returns as well, not just from the
    // rows.
    EXPECT_EQ(dialog.m_dependencies,
              (std::list<std::string>{"1.SD.1.SubMonitor.networkinterface_1"}));
    EXPECT_EQ(dialog.m_pSource, a);
    EXPECT_EQ(dialog.m_pDestination, b);
}

TEST_F(LogicLineTest, RequestCarriesTheEndsOnlyForAJoiningLine) {
    RegisterMapEditors();
    ASSERT_TRUE(HasDialog<LogicLineRequest>());
    CLogicDevObj* a = DeviceNode("1.SD.1", 1, 100, 100);
    CLogicDevObj* b = DeviceNode("1.SD.2", 2, 300, 100);
    // The destination is not preset in any case. Plain OK takes index 0, the last box, which is b.
    // With the check cleared, OK also empties the source that the request came in with.
    const struct {
        bool clearJoin;
        INT_PTR result;
        CLogicDevObj* source;
        CLogicDevObj* destination;
        bool joins;
    } cases[] = {
        {false, IDOK, a, b, true},
        {true, IDOK, nullptr, nullptr, false},
        {false, IDCANCEL, a, nullptr, true},  // Cancel: the request as it was
    };
    for (const auto& c : cases) {
        LogicLineRequest request;
        request.editor = this;
        request.source = a;
        std::vector<Step> steps;
        if (c.clearJoin) steps.push_back(Click(CLogicLineConf::kJoinCheck));
        steps.push_back(c.result == IDOK ? Ok() : End(IDCANCEL));
        // Run() cannot be used here, because the dialog object is made inside RunDialog and the
        // test has no access to it. It is reached only through the registration made above.
        EXPECT_EQ(RunDialogScriptWith<CLogicLineConf>(
                      std::move(steps),
                      [&request](CWnd& owner) { return RunDialog(owner.m_hWnd, request); }),
                  c.result);
        EXPECT_EQ(request.source, c.source);
        EXPECT_EQ(request.destination, c.destination);
        EXPECT_EQ(request.joins, c.joins);
    }
    // The registration outlasts the request objects, so it is taken back for the tests that
    // follow.
    ClearRequestRegistrations();
}

TEST_F(LogicLineTest, PicturesInEnglishAndChinese) {
    CLogicDevObj* a = DeviceNode("1.SD.1", 1, 100, 100);
    DeviceNode("1.SD.2", 2, 300, 100);
    InterfaceMonitor("1.SD.1", 1, 1);
    InterfaceMonitor("1.SD.2", 1, 1);
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        // The language is switched before the dialog is made, so that its texts are loaded in that
        // language.
        UseLanguage(locale);
        CLogicLineConf dialog;
        dialog.m_pEditor = this;
        dialog.m_pSource = a;
        std::vector<std::string> rows;
        Run(dialog, {[&rows](CLogicLineConf& d) {
                         // Two monitors ticked in the drop-down tree of the two devices.
                         d.m_cbMonitors.CheckItemById("1.SD.1.SubMonitor.networkinterface_1", TRUE);
                         d.m_cbMonitors.CheckItemById("1.SD.2.SubMonitor.networkinterface_1", TRUE);
                         // Ticking alone does not fill the list; applying the selection does.
                         d.m_cbMonitors.ApplySelection();
                         rows = ListRows(d.m_lcMonitors);
                     },
                     [this, locale, &rows](CLogicLineConf& d) {
                         // The picture is taken in a separate step, after the dialog has had a
                         // chance to handle its messages. The rows are compared again to show that
                         // nothing was added or lost in between.
                         Shot(locale == 1033 ? "logic_line_en" : "logic_line_zh");
                         EXPECT_EQ(ListRows(d.m_lcMonitors), rows);
                     },
                     End(IDCANCEL)});
        EXPECT_EQ(rows.size(), 2u);
        // The ids are stored when the selection is applied, not on OK, so they are there even
        // after IDCANCEL. A caller has to check the result before using them.
        EXPECT_EQ(dialog.m_dependencies.size(), 2u);
    }
}

}  // namespace logic_line_test
