#include "console/mapeditors/gis_dot_set_dlg.h"

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/center_page_table.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_main_frame.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topo_map_store.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"
#include "platform/win_app.h"

namespace {

void AddGisChildMaps(CTopoTree* node, const std::string& parentText,
                     std::vector<CGisDotSetDlg::MapEntry>& entries) {
    for (const auto& child : node->m_children) {
        if (!child->m_pMap) continue;
        const std::string text = parentText + "\\" + child->m_pMap->m_strLabel;
        entries.push_back({text, child->m_pMap.get()});
        AddGisChildMaps(child.get(), text, entries);
    }
}

// The topology editor page when the centre view has made it.
CTopoFormView* GisShownTopoEditor() {
    auto* frame = dynamic_cast<CHqMainFrame*>(AfxGetMainWnd());
    CHqCenterView* center = frame != nullptr ? frame->GetCenterView() : nullptr;
    const int row = FindCenterPageRow(CTopoFormView::kPageCode);
    if (center == nullptr || row < 0) return nullptr;
    return dynamic_cast<CTopoFormView*>(center->GetPage(row));
}

}  // namespace

BEGIN_MESSAGE_MAP(CGisDotSetDlg, CDSDialog)
ON_CBN_SELCHANGE(CGisDotSetDlg::kMapCombo, OnMapSelChange)
ON_BN_CLICKED(CGisDotSetDlg::kCheckButton, OnCheckState)
ON_MESSAGE(CGisDotSetDlg::kRefreshMessage, OnRefreshData)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CGisDotSetDlg::CGisDotSetDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

CGisDotSetDlg::~CGisDotSetDlg() { StopWorker(); }

std::vector<CGisDotSetDlg::MapEntry> CGisDotSetDlg::MapEntries(CTopoTree* root) {
    std::vector<MapEntry> entries;
    if (root == nullptr) return entries;
    for (const auto& top : root->m_children) {
        if (!top->m_pMap) continue;
        entries.push_back({top->m_pMap->m_strLabel, top->m_pMap.get()});
        AddGisChildMaps(top.get(), top->m_pMap->m_strId, entries);
    }
    return entries;
}

int CGisDotSetDlg::StateTextId(int state) {
    switch (state) {
        case 0:
            return kTextStateNone;
        case 1:
            return kTextStateGreen;
        case 2:
            return kTextStateYellow;
        case 3:
            return kTextStateRed;
        case 5:
            return kTextStateGray;
        default:
            return 0;
    }
}

std::string CGisDotSetDlg::StateText(int state) {
    CDataHost& host = GetDataHost();
    switch (StateTextId(state)) {
        case kTextStateNone:
            return host.LoadText(kTextStateNone);
        case kTextStateGreen:
            return host.LoadText(kTextStateGreen);
        case kTextStateYellow:
            return host.LoadText(kTextStateYellow);
        case kTextStateRed:
            return host.LoadText(kTextStateRed);
        case kTextStateGray:
            return host.LoadText(kTextStateGray);
        default:
            return std::string();
    }
}

int CGisDotSetDlg::DocumentMapState(CTopoly& map, std::stop_token stop) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return map.m_nState;
    CHqDataDocoment& document = app->GetDataDocument();
    const std::string server = GetDataHost().GetServerAddress();
    if (!map.m_bLoaded) {
        CTopoTree* node = CTopoTree::FindNode(GetDocumentTopoTree(document), map.m_strId);
        CKeyHandleLease lease;
        if (node != nullptr && AcquireKeyHandle(&lease, "NNM", server) == 1) {
            CServerMapKeys keys(lease.Key());
            CTopoTree::LoadWithCache(keys, node, document);
        }
    }
    if (stop.stop_requested()) return map.m_nState;
    if (CTopoFormView* editor = GisShownTopoEditor()) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "NNM", server) == 1) {
            CServerMapKeys keys(lease.Key());
            map.m_nState = editor->ComputeMapState(map, keys);
        }
    }
    return map.m_nState;
}

void CGisDotSetDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kMapCombo, m_cbMaps);
    DDX_Text(pDX, kStatusText, m_strStatus);
}

BOOL CGisDotSetDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    int at = 0;
    for (const MapEntry& entry : MapEntries(m_pTree)) {
        m_cbMaps.InsertString(at, entry.text.c_str());
        m_cbMaps.SetItemData(at, reinterpret_cast<DWORD_PTR>(entry.map));
        ++at;
    }
    return TRUE;
}

void CGisDotSetDlg::OnMapSelChange() {
    const int at = m_cbMaps.GetCurSel();
    m_pChosen = at >= 0 ? reinterpret_cast<CTopoly*>(m_cbMaps.GetItemData(at)) : nullptr;
}

void CGisDotSetDlg::OnCheckState() {
    m_nState = 0;
    m_strStatus = GetDataHost().LoadText(kTextChecking).c_str();
    UpdateData(FALSE);
    // A check asked for again replaces the running one; the earlier result is dropped.
    StopWorker();
    const int at = m_cbMaps.GetCurSel();
    CTopoly* map = at >= 0 ? reinterpret_cast<CTopoly*>(m_cbMaps.GetItemData(at)) : nullptr;
    if (map == nullptr) return;
    const int check = ++m_nCheck;
    const HWND window = m_hWnd;
    m_worker = std::jthread([work = m_workOutState, map, window, check](std::stop_token stop) {
        const int state = work ? work(*map, stop) : map->m_nState;
        if (!stop.stop_requested())
            ::PostMessage(window, kRefreshMessage, static_cast<WPARAM>(state), check);
    });
}

LRESULT CGisDotSetDlg::OnRefreshData(WPARAM wParam, LPARAM lParam) {
    if (static_cast<int>(lParam) != m_nCheck) return 0;
    if (m_worker.joinable()) m_worker.join();
    const int state = static_cast<int>(wParam);
    m_nState = state;
    const int at = m_cbMaps.GetCurSel();
    auto* map = at >= 0 ? reinterpret_cast<CTopoly*>(m_cbMaps.GetItemData(at)) : nullptr;
    if (StateTextId(state) != 0 && map != nullptr)
        m_strStatus =
            (GetDataHost().LoadText(kTextStateOf) + map->m_strLabel + StateText(state)).c_str();
    UpdateData(FALSE);
    return 0;
}

void CGisDotSetDlg::OnOK() {
    if (m_pChosen == nullptr) {
        ShowNoticeBox(GetDataHost().LoadText(kTextNoMap), std::string(), 0);
        return;
    }
    StopWorker();
    CDSDialog::OnOK();
}

void CGisDotSetDlg::OnDestroy() {
    StopWorker();
    CDSDialog::OnDestroy();
}

void CGisDotSetDlg::StopWorker() {
    if (!m_worker.joinable()) return;
    m_worker.request_stop();
    m_worker.join();
}
