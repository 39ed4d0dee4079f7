// The alert definition sheet on a 1920 x 1080 headless desktop over documents of 10,000 and
// 100,000 generated objects (groups of devices of monitors of 20 monitor types), against the
// goals an operator notices (there is no peer: no toolkit has this sheet):
//   open         the sheet made and its first page painted, within 100 ms
//   types tab    the monitor type page's first showing: one walk of the whole object tree, each
//                type once, and the tree painted, within 100 ms
//   scope tab    the scope page's first showing: the root and its children, and the tree
//                painted, within 100 ms
//   tree frame   either tree painted again where it is, within the 16 ms frame budget
// Each figure is taken in five turns (a new sheet for each); the line prints the median, the
// spread and the ratio to the goal. Wall time: the work is the user-interface thread's alone,
// and what a user waits for.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/alerts/alert_set_dlg.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "skin_session.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kTurns = 5;
constexpr int kTypes = 20;

// The application's document with `objects` objects: groups of 50 devices of 9 monitors.
std::vector<std::unique_ptr<CCommObj>> Generate(int objects) {
    CHqBaseApp::DeleteInstance();
    CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
    document.GetLoadContext().administrator = true;
    TreeData* root = document.GetRootNode();
    root->SetId("1");
    root->m_nType = TreeData::kKindTopGroup;
    root->SetName(CString("Headquarters"));
    document.SetTreeData("1", root);
    std::vector<std::unique_ptr<CCommObj>> made;
    const auto add = [&](const std::string& id, int kind, const std::string& name,
                         const std::string& plugin) {
        made.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
        CCommObj& object = *made.back();
        object.m_strId = id;
        object.m_strName = name;
        object.m_nType = kind;
        if (!plugin.empty()) object.SetProp("", "zqpluginname", false, PropertyValue(plugin));
        document.SetCommObj(id, &object);
    };
    for (int group = 1; static_cast<int>(made.size()) < objects; ++group) {
        const std::string g = "1.SG." + std::to_string(group);
        add(g, 3, "Group " + std::to_string(group), "");
        for (int device = 1; device <= 50 && static_cast<int>(made.size()) < objects; ++device) {
            const std::string d = g + ".SD." + std::to_string(device);
            add(d, 2, "Device " + std::to_string(device), "");
            for (int m = 1; m <= 9 && static_cast<int>(made.size()) < objects; ++m) {
                const int type = (group * 50 + device * 9 + m) % kTypes;
                add(d + ".SubMonitor.Type" + std::to_string(type) + "_" + std::to_string(m), 1,
                    "Monitor " + std::to_string(m), "Type" + std::to_string(type));
            }
        }
    }
    document.BuildObjectTree();
    return made;
}

void PrintAgainstGoal(const std::string& name, const std::vector<double>& ms, double goalMs) {
    tarvex_bench::SetGoal(name, "goal", 1.0, true);
    tarvex_bench::PrintComparison(name, ms, "ms", "goal", std::vector<double>(ms.size(), goalMs),
                                  "ms");
}

struct Figures {
    std::vector<double> open, types, scope, typesFrame, scopeFrame;
};

bool MeasureTurn(tarvex_bench::SkinSession& session, CWnd& owner, Figures& figures) {
    alerts::CAlertSetDlg sheet(&owner);
    sheet.m_bEditMode = TRUE;
    sheet.m_canOperate = [](int) { return true; };
    sheet.m_actions.m_canOperate = sheet.m_canOperate;
    sheet.m_scope.m_scope = {"1.SG.1.SD.1"};
    sheet.m_types.m_nCondition = 1;
    sheet.m_types.m_types = {"Type3"};
    auto start = tarvex_bench::SkinClock::now();
    if (!sheet.Create(alerts::CAlertSetDlg::kTemplate, &owner)) {
        std::fprintf(stderr, "console_alerts_sheet_bench: the sheet was not made\n");
        return false;
    }
    sheet.ShowWindow(SW_SHOW);
    session.Pump();
    figures.open.push_back(tarvex_bench::MillisecondsSince(start));
    start = tarvex_bench::SkinClock::now();
    sheet.Sheet().SetActivePage(&sheet.m_types);
    session.Pump();
    figures.types.push_back(tarvex_bench::MillisecondsSince(start));
    figures.typesFrame.push_back(tarvex_bench::MedianMs(5, [&] {
        sheet.m_types.Tree().Invalidate();
        session.Pump();
    }));
    start = tarvex_bench::SkinClock::now();
    sheet.Sheet().SetActivePage(&sheet.m_scope);
    session.Pump();
    figures.scope.push_back(tarvex_bench::MillisecondsSince(start));
    figures.scopeFrame.push_back(tarvex_bench::MedianMs(5, [&] {
        sheet.m_scope.Tree().Invalidate();
        session.Pump();
    }));
    const bool filled = sheet.m_types.m_bLoaded && sheet.m_scope.m_bInit &&
                        sheet.m_types.Tree().GetRootItem() != nullptr;
    if (!filled)
        std::fprintf(stderr, "console_alerts_sheet_bench: types %d scope %d items %d\n",
                     sheet.m_types.m_bLoaded ? 1 : 0, sheet.m_scope.m_bInit ? 1 : 0,
                     sheet.m_types.Tree().GetRootItem() != nullptr ? 1 : 0);
    sheet.DestroyWindow();
    session.Pump();
    return filled;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    tarvex_bench::SkinSession session("console_alerts_sheet_bench", kWidth, kHeight);
    HMODULE texts = LoadLibraryA("Textpack.dll");
    if (texts == nullptr) {
        std::fprintf(stderr, "console_alerts_sheet_bench: Textpack did not load\n");
        return 2;
    }
    AfxSetResourceHandle(texts);
    SetThreadLocale(1033);
    CWnd owner;
    owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                   nullptr);
    for (int objects : {10000, 100000}) {
        const auto made = Generate(objects);
        Figures figures;
        for (int turn = 0; turn < kTurns; ++turn)
            if (!MeasureTurn(session, owner, figures)) {
                std::fprintf(stderr,
                             "console_alerts_sheet_bench: the sheet or a tree was not made\n");
                return 2;
            }
        const std::string base = "sheet_" + std::to_string(objects / 1000) + "k_";
        PrintAgainstGoal(base + "open", figures.open, 100.0);
        PrintAgainstGoal(base + "types_tab", figures.types, 100.0);
        PrintAgainstGoal(base + "scope_tab", figures.scope, 100.0);
        PrintAgainstGoal(base + "types_frame", figures.typesFrame, 16.0);
        PrintAgainstGoal(base + "scope_frame", figures.scopeFrame, 16.0);
        CHqBaseApp::DeleteInstance();
    }
    owner.DestroyWindow();
    session.Pump();
    AfxSetResourceHandle(nullptr);
    FreeLibrary(texts);
    return tarvex_bench::CheckStatus(check);
}
