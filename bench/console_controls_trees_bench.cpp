// The object tree (CObjTree), the device state pop-up (CDevicePopWnd), the combo tree
// (CMonitorComboEx) and a template-driven property form (CControlWnd) on a 1920 x 1080 headless
// desktop, against Qt 5's QTreeView over a QStandardItemModel of the same rows on the offscreen
// platform (console_controls_trees_peer):
//   objtree expand   a device of 10k monitors opened by a click on its expand button: the
//                    placeholder gone, the 10k items inserted in their preset states, the tree
//                    laid out and painted; goal: within 50 ms, and no slower than Qt
//   devicepop 1k     the pop-up for 1k monitors of one device: ordered by state, 1k rows with
//                    their placeholders, the window sized and painted
//   combotree 10k,   CreateCheckDropTree over groups of devices of monitors (10k and 100k
//   combotree 100k   monitors, 100 of them preset) and the pop-up shown: within 1 s; then
//                    frames of a page scrolled down, a group expanded, a group checked with
//                    its descendants (and its ancestors' states): each within 16 ms; against Qt
//   apply 100k       ApplySelection over 100k ticked items (every object collected, the owner
//                    told, the face's text set): within 100 ms (no peer: Qt has no such step)
//   form 60 rows     a form of 60 rows (every plain row type in turn) made on its host, each
//                    field showing its default, to the first full frame: within 100 ms for the
//                    first form of the process (cold), 30 ms for later ones (warm); no peer
// Five turns, the side that starts a turn changing from turn to turn; times, so the ratios are
// ours / Qt's with goals "<=". Wall time: the work is the user-interface thread's alone. Run
// one part with its name as the first argument ("form", "objtree", "devicepop", "combotree",
// "apply"); the form runs first, so that its cold figure is the process's first form.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "arborstore/arborstore.h"
#include "bench_compare.h"
#include "console/controls/control_wnd.h"
#include "console/controls/device_pop_wnd.h"
#include "console/controls/drop_data.h"
#include "console/controls/monitor_combo_ex.h"
#include "console/controls/monitor_tree_ex.h"
#include "console/controls/obj_tree.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console_controls_trees_peer.h"
#include "platform/list_controls.h"
#include "skin/controls/ds_paint_target.h"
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

// The combo tree's objects without a document: a top group "1" over groups of devices of
// monitors, and a Source over them.
class ComboObjects {
public:
    explicit ComboObjects(const controls_trees_peer::Shape& shape) {
        root_.SetId("1");
        root_.m_nType = TreeData::kKindTopGroup;
        root_.SetName(std::string("Root"));
        byId_["1"] = &root_;
        for (int g = 0; g < shape.groups; ++g) {
            const std::string group = "1.SG." + std::to_string(g);
            TreeData* groupNode =
                Add(&root_, group, "Group " + std::to_string(g), TreeData::kKindGroup);
            for (int d = 0; d < shape.devices; ++d) {
                const std::string device = group + ".SD." + std::to_string(d);
                TreeData* deviceNode =
                    Add(groupNode, device, "Device " + std::to_string(g) + "." + std::to_string(d),
                        TreeData::kKindDevice);
                for (int m = 0; m < shape.monitors; ++m) {
                    const std::string id = device + ".SubMonitor.Cpu_" + std::to_string(m);
                    Add(deviceNode, id,
                        "Monitor " + std::to_string(g) + "." + std::to_string(d) + "." +
                            std::to_string(m),
                        TreeData::kKindMonitor);
                    if (m == 0 && presets_.size() < 100) presets_.push_back(id);
                }
            }
        }
    }
    CMonitorComboEx::Source Source() {
        CMonitorComboEx::Source source;
        source.root = [this] { return &root_; };
        source.findNode = [this](const std::string& id) -> TreeData* {
            auto it = byId_.find(id);
            return it == byId_.end() ? nullptr : it->second;
        };
        source.findObject = [](const std::string&) -> CCommObj* { return nullptr; };
        source.iconKey = [](TreeData* node) {
            return std::string(node->m_nType == TreeData::kKindMonitor ? "COMMON_S_GREEN"
                                                                       : "COMMON_S_WHITE");
        };
        return source;
    }
    const std::vector<std::string>& presets() const { return presets_; }

private:
    TreeData* Add(TreeData* parent, const std::string& id, const std::string& name, int kind) {
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetId(id.c_str());
        node->SetName(name);
        node->m_nType = kind;
        node->m_pParent = parent;
        TreeData::AddChild(node, parent);
        byId_[id] = node;
        return node;
    }
    TreeData root_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
    std::map<std::string, TreeData*> byId_;
    std::vector<std::string> presets_;
};

struct ComboFigures {
    controls_trees_peer::TreeFrames frames;
    std::vector<double> apply;  // ApplySelection over every item ticked
};

template <class Work>
double MedianOfFive(Work work) {
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) ms.push_back(work(i));
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

ComboFigures OursComboTree(tarvex_bench::SkinSession& session, CWnd& host, ComboObjects& objects,
                           const controls_trees_peer::Shape& shape, bool apply) {
    ComboFigures out;
    CMonitorComboEx combo(objects.Source());
    combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_HASSTRINGS | CBS_DROPDOWNLIST,
                 CRect(20, 20, 20 + shape.width, 44), &host, 501);
    combo.m_listPresetIds = objects.presets();
    combo.m_pNotifyWnd = &host;
    session.Pump();
    const auto start = Clock::now();
    if (!combo.CreateCheckDropTree(1, TreeData::kKindMonitor, 7)) return out;
    combo.ShowDropDown();
    session.Pump();
    out.frames.fill = MillisecondsSince(start);
    CMonitorTreeEx* tree = combo.GetTree();
    CDSTreeCtrl::Node* rootItem = tree->GetRootItem();
    CDSTreeCtrl::Node* top = rootItem != nullptr ? rootItem->pChild : nullptr;
    std::vector<CDSTreeCtrl::Node*> groups;
    for (CDSTreeCtrl::Node* g = top != nullptr ? top->pChild : nullptr; g != nullptr; g = g->pNext)
        groups.push_back(g);
    if (groups.empty()) return out;
    out.frames.scroll = MedianOfFive([&](int) {
        const auto at = Clock::now();
        tree->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        session.Pump();
        return MillisecondsSince(at);
    });
    out.frames.expand = MedianOfFive([&](int i) {
        const auto at = Clock::now();
        tree->Expand(groups[static_cast<std::size_t>(i) % groups.size()], 2);
        session.Pump();
        return MillisecondsSince(at);
    });
    out.frames.check = MedianOfFive([&](int i) {
        const auto at = Clock::now();
        tree->SetCheck(groups[static_cast<std::size_t>(i) % groups.size()], TRUE);
        skin::DrawControlNow(tree);
        session.Pump();
        return MillisecondsSince(at);
    });
    if (apply) {
        tree->SetCheck(rootItem, TRUE);
        for (int turn = 0; turn < 5; ++turn) {
            const auto at = Clock::now();
            combo.ApplySelection();
            session.Pump();
            out.apply.push_back(MillisecondsSince(at));
        }
        if (combo.m_listMonitorIds.size() !=
            static_cast<std::size_t>(shape.groups * shape.devices * shape.monitors))
            std::fprintf(stderr, "apply: %zu monitors collected\n", combo.m_listMonitorIds.size());
    }
    combo.DestroyWindow();
    session.Pump();
    return out;
}

// One field of the 60-row form: the row types in turn, each with a label and a default.
std::unique_ptr<CControlWnd> FormField(int row) {
    static const char* const kTypes[] = {"textbox",  "passwordtextbox", "checkbox",
                                         "combobox", "dropbox",         "textboxproperty",
                                         "dayctrl",  "timectrl",        "daytimectrl"};
    auto field = std::make_unique<CControlWnd>();
    const std::string type = kTypes[row % (sizeof kTypes / sizeof kTypes[0])];
    field->m_strControlType = type;
    field->m_strName = "field_" + std::to_string(row);
    field->m_strLabel = "Field " + std::to_string(row);
    field->m_bMust = row % 4 == 0 ? 1 : 0;
    if (type == "combobox" || type == "dropbox") {
        for (int c = 0; c < 8; ++c)
            field->m_listChoices.push_back(
                new CDropData{std::to_string(c), "Choice " + std::to_string(c), ""});
        field->m_strDefault = "Choice 3";
    } else if (type == "checkbox") {
        field->m_strDefault = "1";
    } else if (type == "dayctrl" || type == "daytimectrl") {
        field->m_strDefault = "2026-12-19 08:30:00";
    } else if (type == "timectrl") {
        field->m_strDefault = "08:30:00";
    } else {
        field->m_strDefault = "value " + std::to_string(row);
    }
    return field;
}

double OursForm(tarvex_bench::SkinSession& session) {
    constexpr int kRows = 60;
    std::vector<std::unique_ptr<CControlWnd>> fields;
    for (int row = 0; row < kRows; ++row) fields.push_back(FormField(row));
    CWnd host;
    const auto start = Clock::now();
    host.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 620, kHeight, nullptr, nullptr);
    int counter = 15000;
    int y = 20;
    for (auto& field : fields) {
        y = field->CreateControl(&host, y, counter);
        field->SetValue(field->m_strDefault.c_str());
    }
    session.Pump();
    const double ms = MillisecondsSince(start);
    host.DestroyWindow();
    fields.clear();
    session.Pump();
    return ms;
}

void Budget(const std::string& name, const std::vector<double>& ours, double goalMs) {
    tarvex_bench::SetGoal(name, "goal", 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "goal",
                                  std::vector<double>(ours.size(), goalMs), "ms");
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
        if (part.empty() || part == "form") {
            std::vector<double> cold{OursForm(session)};
            std::vector<double> warm;
            for (int turn = 0; turn < kTurns; ++turn) warm.push_back(OursForm(session));
            Budget("form 60 rows cold", cold, 100);
            Budget("form 60 rows warm", warm, 30);
        }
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
        const struct {
            const char* name;
            controls_trees_peer::Shape shape;
        } combos[] = {{"combotree 10k", {10, 20, 50, 400, 420}},
                      {"combotree 100k", {20, 100, 50, 400, 420}}};
        for (const auto& c : combos) {
            const bool big = c.shape.groups * c.shape.devices * c.shape.monitors >= 100000;
            if (!part.empty() && part != "combotree" && !(big && part == "apply")) continue;
            ComboObjects objects(c.shape);
            std::vector<double> fill, scroll, expand, check, apply;
            std::vector<double> qtFill, qtScroll, qtExpand, qtCheck;
            auto ours = [&] {
                ComboFigures f = OursComboTree(session, host, objects, c.shape, big);
                fill.push_back(f.frames.fill);
                scroll.push_back(f.frames.scroll);
                expand.push_back(f.frames.expand);
                check.push_back(f.frames.check);
                apply.insert(apply.end(), f.apply.begin(), f.apply.end());
            };
            for (int turn = 0; turn < kTurns; ++turn) {
                if (turn % 2 == 0) ours();
                if (part != "apply") {
                    const controls_trees_peer::TreeFrames q =
                        controls_trees_peer::ComboTree(c.shape);
                    qtFill.push_back(q.fill);
                    qtScroll.push_back(q.scroll);
                    qtExpand.push_back(q.expand);
                    qtCheck.push_back(q.check);
                }
                if (turn % 2 == 1) ours();
            }
            const std::string name = c.name;
            if (part != "apply") {
                Compare(name + " fill", fill, qtFill, 1000);
                Compare(name + " scroll frame", scroll, qtScroll, 16);
                Compare(name + " expand frame", expand, qtExpand, 16);
                Compare(name + " check frame", check, qtCheck, 16);
            }
            if (big) Budget("apply 100k", apply, 100);
        }
        host.DestroyWindow();
        session.Pump();
    }
    controls_trees_peer::Stop();
    return tarvex_bench::CheckStatus(check);
}
