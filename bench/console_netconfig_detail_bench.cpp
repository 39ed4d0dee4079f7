// The detail list of the network-configuration group page (CNETDetailReportView, tab 130) over a
// generated group of 10k managed devices, on a 1920 x 1080 headless desktop, against the 16 ms
// frame budget and Qt 5:
//   fill     the group opened (2037: the rows rebuilt from the node document, each with its
//            state icon, name and type), a frame;
//   repaint  one more frame of the list (median of 20).
// Peer: Qt 5's QTreeView as a four-column list over a QStandardItemModel of the same rows on the
// offscreen platform (console_netconfig_detail_peer.cpp): the rows made, the model shown, a frame;
// then repaints. In turns, five turns; medians, spreads and the ratios of the times (ours/Qt,
// lower is better) are printed. Wall time throughout.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/netconfig/net_detail_report_view.h"
#include "console/netconfig/net_node.h"
#include "console/netconfig/node_document.h"
#include "console_netconfig_detail_peer.h"
#include "skin/controls/ds_paint_target.h"
#include "skin_session.h"

namespace {

using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kDevices = 10000;
constexpr double kFrameBudgetMs = 16.0;
constexpr int kViewWidth = 1640;
constexpr int kViewHeight = 1000;
constexpr int kTurns = 5;
constexpr int kRepaints = 20;
constexpr const char* kGroupId = "1.SG.1";

std::string DeviceId(int d) { return std::string(kGroupId) + ".SD." + std::to_string(d); }
std::string DeviceName(int d) { return "Switch " + std::to_string(d); }

CHqDataDocoment& Document() { return CHqBaseApp::GetInstance()->GetDataDocument(); }

CCommObj* AddObject(const std::string& id, int kind, const std::string& name, bool device) {
    auto made = std::make_unique<CCommObj>("127.0.0.1", 1, "{g}");
    made->m_strId = id.c_str();
    made->m_strName = name.c_str();
    made->m_nType = kind;
    made->m_nState = 1;
    made->SetProp("", "zq_NetConfig", false, PropertyValue("1"));
    if (device) {
        made->SetProp("", "_snmpdevicetype", false, PropertyValue("2"));
        made->SetProp("", "zqdevicetype", false, PropertyValue("Network\\Networkset\\Switch"));
    }
    CCommObj* object = Document().KeepCommObj(std::move(made));
    Document().SetCommObj(id, object);
    return object;
}

void Expect(bool done, const char* what) {
    if (done) return;
    std::fprintf(stderr, "console_netconfig_detail_bench: %s\n", what);
    tarvex_bench::Misses().push_back(what);
}

struct OurTimes {
    double fill = 0, repaint = 0;
};

OurTimes MeasureOurs(tarvex_bench::SkinSession& session, CNodeDocument& nodes) {
    OurTimes t;
    InitViewEventBus();
    CNETDetailReportView view;
    view.SetNodeDocument(&nodes);
    view.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, kViewWidth, kViewHeight, nullptr,
                  nullptr);
    session.Pump();
    CNetNode* group = nodes.FindNode(kGroupId);
    // As after the tree opened the group: every child known, no "Loading" row.
    if (group != nullptr) group->m_nChildState.store(CNetNode::kChildrenShown);
    nodes.SetCurrent(group);
    auto start = Clock::now();
    view.SendMessage(CNETDetailReportView::kMsgReload, 0, 0);
    skin::DrawControlNow(&view.List());
    t.fill = MillisecondsSince(start);
    session.Pump();
    Expect(view.List().GetItemCount() == kDevices, "the list shows the group's devices");

    std::vector<double> repaints;
    for (int i = 0; i < kRepaints; ++i) {
        start = Clock::now();
        skin::DrawControlNow(&view.List());
        repaints.push_back(MillisecondsSince(start));
    }
    t.repaint = tarvex_bench::SpreadOf(repaints).median;
    view.DestroyWindow();
    session.Pump();
    InitViewEventBus();
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    if (!netconfig_detail_peer::Start()) {
        std::fprintf(stderr, "console_netconfig_detail_bench: Qt did not start\n");
        return 2;
    }
    std::vector<OurTimes> ours;
    std::vector<netconfig_detail_peer::Times> qt;
    {
        tarvex_bench::SkinSession session("console_netconfig_detail_bench", 1920, 1080);
        std::vector<CCommObj*> objects;
        CCommObj* root = AddObject("1", 4, "Headquarters", false);
        objects.push_back(AddObject(kGroupId, 3, "Big group", false));
        std::vector<std::string> names, types, notes;
        for (int d = 1; d <= kDevices; ++d) {
            objects.push_back(AddObject(DeviceId(d), 2, DeviceName(d), true));
            names.push_back(DeviceName(d));
            types.push_back("Switch");
            notes.push_back("");
        }
        auto nodes = std::make_unique<CNodeDocument>();
        nodes->Attach(Document());
        nodes->AddRootNode(*root);
        for (CCommObj* object : objects) nodes->AddNode(*object, 1);
        const netconfig_detail_peer::Rows* rows =
            netconfig_detail_peer::MakeRows(names, types, notes);
        for (int turn = 0; turn < kTurns; ++turn) {
            if (turn % 2 == 0) ours.push_back(MeasureOurs(session, *nodes));
            qt.push_back(netconfig_detail_peer::Measure(*rows, kViewWidth, kViewHeight, kRepaints));
            if (turn % 2 == 1) ours.push_back(MeasureOurs(session, *nodes));
        }
        netconfig_detail_peer::FreeRows(rows);
        nodes.reset();
        for (CCommObj* object : objects) Document().RemoveCommObj(object->m_strId.str());
        Document().RemoveCommObj(std::string("1"));
    }
    auto pick = [](const auto& all, auto member) {
        std::vector<double> out;
        for (const auto& t : all) out.push_back(t.*member);
        return out;
    };
    tarvex_bench::PrintComparison("netconfig detail list fill, 10k rows",
                                  pick(ours, &OurTimes::fill), "ms", "Qt 5 QTreeView",
                                  pick(qt, &netconfig_detail_peer::Times::fill), "ms");
    tarvex_bench::PrintComparison("netconfig detail list repaint, 10k rows",
                                  pick(ours, &OurTimes::repaint), "ms", "Qt 5 QTreeView",
                                  pick(qt, &netconfig_detail_peer::Times::repaint), "ms");
    // A repaint of the filled list must fit the frame budget.
    const std::string repaint = "netconfig detail list repaint budget, 10k rows";
    tarvex_bench::SetGoal(repaint, "budget", 1.0, true);
    tarvex_bench::PrintComparison(repaint, pick(ours, &OurTimes::repaint), "ms", "budget",
                                  std::vector<double>(ours.size(), kFrameBudgetMs), "ms");
    netconfig_detail_peer::Stop();
    return tarvex_bench::CheckStatus(check);
}
