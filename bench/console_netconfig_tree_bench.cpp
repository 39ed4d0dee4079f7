// The network-configuration tree over a generated set of 100k managed devices (1k groups of 100)
// and a group of 10k, on a 1920 x 1080 headless desktop, against the 16 ms frame budget and Qt 5:
//   add      every object filed in the node document (CNodeDocument::AddNode, 111k nodes);
//   build    the pane made: the root and its groups, each with its placeholder, a frame;
//   expand   the group of 10k devices opened (its children made items), a frame;
//   changes  100k state changes of the devices' configuration monitors as the state thread
//            applies them (the node's state, 2047 posted to the pane), the pane's handling of all
//            of them (the state carried up to the groups), a frame.
// Peer: Qt 5's QTreeView over a QStandardItemModel of the same nodes on the offscreen platform
// (console_netconfig_tree_peer.cpp): every node made and filed in the model, the model shown,
// the same group opened, every device's icon changed, each followed by a frame. Ours files the
// group's items when it opens, Qt's model holds them all from the start. In turns, five turns;
// medians, spreads and the ratios of the times are printed. Wall time throughout.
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
#include "console/frame/left_pane_table.h"
#include "console/netconfig/network_cfg_view.h"
#include "console/netconfig/node_document.h"
#include "console_netconfig_tree_peer.h"
#include "skin/controls/ds_paint_target.h"
#include "skin_session.h"

namespace {

using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kGroups = 1000;
constexpr int kDevicesPerGroup = 100;
constexpr int kBigGroupDevices = 10000;
constexpr double kFrameBudgetMs = 16.0;
constexpr int kPaneWidth = 250;
constexpr int kPaneHeight = 1000;
constexpr int kTurns = 5;

std::string GroupId(int g) { return "1.SG." + std::to_string(g); }
std::string DeviceId(int g, int d) { return GroupId(g) + ".SD." + std::to_string(d); }

CHqDataDocoment& Document() { return CHqBaseApp::GetInstance()->GetDataDocument(); }

// The objects of the set, filed in the application's data document once.
class BenchObjects {
public:
    BenchObjects() {
        root_ = Add("1", 4, "Headquarters", nullptr);
        for (int g = 1; g <= kGroups + 1; ++g) {
            const bool big = g == kGroups + 1;
            objects_.push_back(
                Add(GroupId(g), 3, big ? "Big group" : "Group " + std::to_string(g), nullptr));
            const int devices = big ? kBigGroupDevices : kDevicesPerGroup;
            for (int d = 1; d <= devices; ++d) {
                objects_.push_back(Add(DeviceId(g, d), 2, "Switch " + DeviceId(g, d), "2"));
                if (!big) monitors_.push_back(DeviceId(g, d) + CNodeDocument::kMonitorSuffix);
            }
        }
    }
    CCommObj& root() { return *root_; }
    const std::vector<CCommObj*>& objects() const { return objects_; }
    const std::vector<std::string>& monitors() const { return monitors_; }

private:
    static CCommObj* Add(const std::string& id, int kind, const std::string& name,
                         const char* snmpType) {
        auto made = std::make_unique<CCommObj>("127.0.0.1", 1, "{g}");
        made->m_strId = id.c_str();
        made->m_strName = name.c_str();
        made->m_nType = kind;
        made->m_nState = 1;
        made->SetProp("", "zq_NetConfig", false, PropertyValue("1"));
        if (snmpType != nullptr)
            made->SetProp("", "_snmpdevicetype", false, PropertyValue(snmpType));
        CCommObj* object = Document().KeepCommObj(std::move(made));
        Document().SetCommObj(id, object);
        return object;
    }
    CCommObj* root_ = nullptr;
    std::vector<CCommObj*> objects_;
    std::vector<std::string> monitors_;
};

// Counts the item's children in the tree control.
int ItemChildren(CDSTreeCtrl::Node* item) {
    int count = 0;
    for (CDSTreeCtrl::Node* child = item != nullptr ? item->pChild : nullptr; child != nullptr;
         child = child->pNext)
        ++count;
    return count;
}

// Notes a pass that did not do the work it is timed for.
void Expect(bool done, const char* what) {
    if (done) return;
    std::fprintf(stderr, "console_netconfig_tree_bench: %s\n", what);
    tarvex_bench::Misses().push_back(what);
}

struct OurTimes {
    double add = 0, build = 0, expand = 0, changes = 0, repaint = 0;
};

OurTimes MeasureOurs(tarvex_bench::SkinSession& session, BenchObjects& set) {
    OurTimes t;
    InitViewEventBus();
    auto nodes = std::make_unique<CNodeDocument>();
    nodes->Attach(Document());
    auto start = Clock::now();
    nodes->AddRootNode(set.root());
    for (CCommObj* object : set.objects()) nodes->AddNode(*object, 1);
    t.add = MillisecondsSince(start);

    CWnd host;
    host.CreateEx(0, nullptr, "Network", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kPaneWidth,
                  kPaneHeight, nullptr, nullptr);
    auto pane = std::make_unique<CNetworkCfgView>();
    CNetworkCfgView* view = pane.get();
    pane->GetTree().SetNodeDocument(nodes.get());
    pane->GetTree().SetChildCounter([&nodes](const std::string& id, int kind) {
        CNetNode* node = nodes->FindNode(id);
        return kind == 2 || node == nullptr ? 0 : static_cast<int>(node->ChildCount());
    });
    session.Pump();
    start = Clock::now();
    pane->Create(nullptr, "Network", WS_CHILD | WS_VISIBLE, CRect(0, 0, kPaneWidth, kPaneHeight),
                 &host, 2);
    RegisterViewWindow(kViewCodeNetworkConfig, pane->m_hWnd);
    skin::DrawControlNow(&pane->GetTree());
    t.build = MillisecondsSince(start);
    session.Pump();
    Expect(
        nodes->GetRoot() != nullptr && ItemChildren(nodes->GetRoot()->m_hTreeItem) == kGroups + 1,
        "the pane shows the groups");

    CNetNode* big = nodes->FindNode(GroupId(kGroups + 1));
    start = Clock::now();
    view->GetTree().ExpandNode(big);
    if (big != nullptr && big->m_hTreeItem != nullptr) {
        view->GetTree().Expand(big->m_hTreeItem, 2);
        view->GetTree().SelectItem(big->m_hTreeItem);
    }
    skin::DrawControlNow(&view->GetTree());
    t.expand = MillisecondsSince(start);
    session.Pump();
    Expect(big != nullptr && ItemChildren(big->m_hTreeItem) == kBigGroupDevices,
           "the big group shows its devices");

    start = Clock::now();
    int i = 0;
    for (const std::string& monitor : set.monitors())
        nodes->ApplyNetStateChange(monitor, ++i % 7 == 0 ? 3 : 1);
    session.Pump();
    skin::DrawControlNow(&view->GetTree());
    t.changes = MillisecondsSince(start);
    CNetNode* changed = nodes->FindNode(DeviceId(1, 7));
    CNetNode* group = nodes->FindNode(GroupId(1));
    Expect(changed != nullptr && group != nullptr && changed->m_nState.load() != 1 &&
               group->m_nState.load() == changed->m_nState.load(),
           "a state change reaches the device and its group");

    start = Clock::now();
    skin::DrawControlNow(&view->GetTree());
    t.repaint = MillisecondsSince(start);

    RegisterViewWindow(kViewCodeNetworkConfig, nullptr);
    pane->DestroyWindow();
    pane.reset();
    host.DestroyWindow();
    session.Pump();
    nodes.reset();
    InitViewEventBus();
    return t;
}

const netconfig_peer::Names* MakePeerNames() {
    std::vector<std::string> groups, groupDevices, bigDevices;
    for (int g = 1; g <= kGroups; ++g) {
        groups.push_back("Group " + std::to_string(g));
        for (int d = 1; d <= kDevicesPerGroup; ++d)
            groupDevices.push_back("Switch " + DeviceId(g, d));
    }
    groups.push_back("Big group");
    for (int d = 1; d <= kBigGroupDevices; ++d)
        bigDevices.push_back("Switch " + DeviceId(kGroups + 1, d));
    return netconfig_peer::MakeNames("Headquarters", groups, groupDevices, bigDevices);
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    if (!netconfig_peer::Start()) {
        std::fprintf(stderr, "console_netconfig_tree_bench: Qt did not start\n");
        return 2;
    }
    std::vector<OurTimes> ours;
    std::vector<netconfig_peer::Times> qt;
    {
        tarvex_bench::SkinSession session("console_netconfig_tree_bench", 1920, 1080);
        BenchObjects set;
        const netconfig_peer::Names* names = MakePeerNames();
        for (int turn = 0; turn < kTurns; ++turn) {
            if (turn % 2 == 0) ours.push_back(MeasureOurs(session, set));
            qt.push_back(netconfig_peer::Measure(*names, kPaneWidth, kPaneHeight));
            if (turn % 2 == 1) ours.push_back(MeasureOurs(session, set));
        }
        netconfig_peer::FreeNames(names);
        for (CCommObj* object : set.objects()) Document().RemoveCommObj(object->m_strId.str());
        Document().RemoveCommObj(std::string("1"));
    }
    auto pick = [](const auto& all, auto member) {
        std::vector<double> out;
        for (const auto& t : all) out.push_back(t.*member);
        return out;
    };
    const std::string size = "100k devices";
    const auto qtCase = [&](const std::string& name, std::vector<double> mine,
                            std::vector<double> theirs) {
        tarvex_bench::PrintComparison(name, mine, "ms", "Qt 5 QTreeView", theirs, "ms");
    };
    qtCase("netconfig tree nodes added, " + size, pick(ours, &OurTimes::add),
           pick(qt, &netconfig_peer::Times::add));
    qtCase("netconfig tree pane build, " + size, pick(ours, &OurTimes::build),
           pick(qt, &netconfig_peer::Times::fill));
    qtCase("netconfig tree group of 10k opened, " + size, pick(ours, &OurTimes::expand),
           pick(qt, &netconfig_peer::Times::expand));
    qtCase("netconfig tree 100k state changes, " + size, pick(ours, &OurTimes::changes),
           pick(qt, &netconfig_peer::Times::changes));
    // A repaint of the opened tree must fit the frame budget.
    const std::string repaint = "netconfig tree repaint, " + size;
    tarvex_bench::SetGoal(repaint, "budget", 1.0, true);
    tarvex_bench::PrintComparison(repaint, pick(ours, &OurTimes::repaint), "ms", "budget",
                                  std::vector<double>(ours.size(), kFrameBudgetMs), "ms");
    netconfig_peer::Stop();
    return tarvex_bench::CheckStatus(check);
}
