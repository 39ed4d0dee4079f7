// The object tree (CObjTree) and the device state pop-up (CDevicePopWnd) on a 1920 x 1080
// headless desktop, against Qt 5's QTreeView over a QStandardItemModel of the same rows on the
// offscreen platform (console_controls_trees_peer):
//   objtree expand   a device of 10k monitors opened by a click on its expand button: the
//                    placeholder gone, the 10k items inserted in their preset states, the tree
//                    laid out and painted; goal: within 50 ms, and no slower than Qt
//   devicepop 1k     the pop-up for 1k monitors of one device: ordered by state, 1k rows with
//                    their placeholders, the window sized and painted
// Five turns, the side that starts a turn changing from turn to turn; times, so the ratios are
// ours / Qt's with goals "<=". Wall time: the work is the user-interface thread's alone.
#include <cstdio>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "arborstore/arborstore.h"
#include "bench_compare.h"
#include "console/controls/device_pop_wnd.h"
#include "console/controls/obj_tree.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console_controls_trees_peer.h"
#include "skin_session.h"

namespace {

using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kTurns = 5;
constexpr int kTreeChildren = 10000;
constexpr int kPopupRows = 1000;

// Root "1" with the device "1.SD.1" (device type Server\Windows) and its monitors, each with an
// object (states 0 to 5 in turn), in the application's document, whose local template file
// names the icons of those kinds, as a logged-in console's does.
class BenchDocument {
public:
    explicit BenchDocument(int monitors) {
        CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
        templates_ = (std::filesystem::temp_directory_path() /
                      ("controls-trees-bench-" + std::to_string(::getpid()) + ".arb"))
                         .string();
        std::filesystem::remove(templates_);
        if (ARB_OpenFile(templates_.c_str(), file_, 1) == 1) {
            for (const char* kind : {"Monitor", "CriticalMonitor", "Group", "Server\\Windows"})
                PutTemplate(kind, "COMMON");
            document.m_hTemplateCache = file_;
        }
        TreeData* root = document.GetRootNode();
        root->SetId("1");
        root->m_nType = TreeData::kKindTopGroup;
        document.SetTreeData("1", root);
        device_ = Add(root, "1.SD.1", TreeData::kKindDevice, "Windows server", 2);
        for (int i = 0; i < monitors; ++i) {
            const std::string id = "1.SD.1.SubMonitor.Cpu_" + std::to_string(i);
            ids_.push_back(id);
            Add(device_, id, TreeData::kKindMonitor, "Monitor " + std::to_string(i), i % 6);
        }
    }
    ~BenchDocument() {
        CHqBaseApp::GetInstance()->GetDataDocument().m_hTemplateCache = reinterpret_cast<void*>(-1);
        CHqBaseApp::DeleteInstance();
        nodes_.clear();
        objects_.clear();
        ARB_CloseARBFHandle(file_);
        std::filesystem::remove(templates_);
    }
    const std::list<std::string>& ids() const { return ids_; }

private:
    // EntityTemplate\<kind> with its icon.
    void PutTemplate(const std::string& kind, const char* icon) {
        void* key = reinterpret_cast<void*>(-1);
        if (ARB_OpenKey(file_, key, "EntityTemplate", "", 8) != 1) {
            ARB_CloseARBHandle(key);
            ARB_OpenKey(file_, key, "EntityTemplate", "", 1);
            ARB_CloseARBHandle(key);
            if (ARB_OpenKey(file_, key, "EntityTemplate", "", 8) != 1) return;
        }
        std::string path;
        std::string rest = kind;
        // Each level of a type path is a key of its own.
        for (std::size_t at = 0; at != std::string::npos;) {
            const std::size_t next = rest.find('\\', at);
            std::string part = rest.substr(at, next == std::string::npos ? next : next - at);
            if (ARB_ReopenSubKey(key, path.empty() ? part : path + "\\" + part, 8) != 1) {
                if (!path.empty()) ARB_ReopenSubKey(key, path, 8);
                ARB_AppendSubKey(key, part);
            }
            path = path.empty() ? part : path + "\\" + part;
            at = next == std::string::npos ? next : next + 1;
        }
        if (ARB_ReopenSubKey(key, path, 8) == 1) {
            vorn::VariableData value(icon);
            ARB_AppendProperty(key, "zqIcon", value);
        }
        ARB_CloseARBHandle(key);
    }
    TreeData* Add(TreeData* parent, const std::string& id, int kind, const std::string& name,
                  int state) {
        CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetId(id.c_str());
        node->SetName(name);
        node->m_nType = kind;
        node->m_nState = state;
        node->m_pParent = parent;
        TreeData::AddChild(node, parent);
        document.SetTreeData(id, node);
        objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
        objects_.back()->m_strId = id.c_str();
        objects_.back()->m_strName = name;
        objects_.back()->m_nType = kind;
        objects_.back()->m_nState = state;
        if (kind == TreeData::kKindDevice)
            objects_.back()->SetProp("", "zqdevicetype", false, PropertyValue("Server\\Windows"));
        document.SetCommObj(id, objects_.back().get());
        return node;
    }
    std::string templates_;
    void* file_ = reinterpret_cast<void*>(-1);
    TreeData* device_ = nullptr;
    std::list<std::string> ids_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
};

// A point of the item's expand button, in the tree's client coordinates.
bool ExpandPoint(CObjTree& tree, CDSTreeCtrl::Node* item, POINT& out) {
    RECT r{};
    if (!tree.LookupItemRect(item, &r)) return false;
    const POINT o = tree.GetOrigin();
    const int y = r.top + o.y + tree.m_cyItem / 2;
    for (int x = r.left + o.x - 10; x < r.right + o.x; ++x) {
        int part = -1;
        if (tree.HitTest(o.x, o.y, &part, x, y) == item && part == 1) {
            out = POINT{x, y};
            return true;
        }
    }
    return false;
}

double OursExpand(tarvex_bench::SkinSession& session, CWnd& host) {
    CObjTree tree;
    tree.m_presetIds = {"1.SD.1.SubMonitor.Cpu_7", "1.SD.1.SubMonitor.Cpu_4000"};
    tree.Create(CObjTree::kStyle, CRect(0, 0, kWidth, kHeight), &host, 301);
    tree.InsertChildren(CHqBaseApp::GetInstance()->GetDataDocument().GetRootNode(), "All objects",
                        1);
    tree.Expand(tree.GetRootItem(), 2);
    session.Pump();
    CDSTreeCtrl::Node* device = tree.GetRootItem()->pChild;
    POINT at{};
    if (!ExpandPoint(tree, device, at)) return -1;
    const auto start = Clock::now();
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    session.Pump();
    const double ms = MillisecondsSince(start);
    tree.DestroyWindow();
    session.Pump();
    return ms;
}

double OursPopup(tarvex_bench::SkinSession& session, CWnd& host,
                 const std::list<std::string>& ids) {
    CDevicePopWnd pop;
    pop.m_pOwnerView = &host;
    pop.UseRefresh([](const std::string&) {});
    const auto start = Clock::now();
    pop.ShowForObject(&host, ids, 600, 400);
    session.Pump();
    const double ms = MillisecondsSince(start);
    pop.Close();
    session.Pump();
    return ms;
}

void Compare(const std::string& name, std::vector<double>& ours, std::vector<double>& qt,
             double goalMs) {
    tarvex_bench::SetGoal(name, "qt", 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "qt", qt, "ms");
    const std::string budget = name + " budget";
    tarvex_bench::SetGoal(budget, "goal", 1.0, true);
    tarvex_bench::PrintComparison(budget, ours, "ms", "goal",
                                  std::vector<double>(ours.size(), goalMs), "ms");
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    const std::string part = argc > 1 ? argv[1] : "";
    if (!controls_trees_peer::Start()) {
        std::fprintf(stderr, "console_controls_trees_bench: Qt did not start\n");
        return 2;
    }
    {
        tarvex_bench::SkinSession session("console_controls_trees_bench", kWidth, kHeight);
        CWnd host;
        host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                      nullptr);
        if (part.empty() || part == "objtree") {
            BenchDocument document(kTreeChildren);
            std::vector<double> ours, qt;
            for (int turn = 0; turn < kTurns; ++turn) {
                if (turn % 2 == 0) ours.push_back(OursExpand(session, host));
                qt.push_back(controls_trees_peer::ExpandChildren(kTreeChildren, kWidth, kHeight));
                if (turn % 2 == 1) ours.push_back(OursExpand(session, host));
            }
            Compare("objtree expand 10k", ours, qt, 50);
        }
        if (part.empty() || part == "devicepop") {
            BenchDocument document(kPopupRows);
            std::vector<double> ours, qt;
            for (int turn = 0; turn < kTurns; ++turn) {
                if (turn % 2 == 0) ours.push_back(OursPopup(session, host, document.ids()));
                qt.push_back(controls_trees_peer::StateListing(kPopupRows));
                if (turn % 2 == 1) ours.push_back(OursPopup(session, host, document.ids()));
            }
            Compare("devicepop 1k", ours, qt, 16);
        }
        host.DestroyWindow();
        session.Pump();
    }
    controls_trees_peer::Stop();
    return tarvex_bench::CheckStatus(check);
}
