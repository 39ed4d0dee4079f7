#include "console/mapeditors/topo_logic_line_dialog.h"

#include <optional>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/mapeditors/topo_lin_conf_dialog.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/logic_line.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topo_line.h"
#include "console/maps/topoly.h"
#include "line_monitor_list.h"

namespace {

CHqDataDocoment* MapLineDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

CCommObj* MapLineObject(const std::string& id) {
    CHqDataDocoment* document = MapLineDocument();
    CCommObj* object = nullptr;
    if (document == nullptr || document->FindCommObj(id, object) != 0) return nullptr;
    return object;
}

CTopoDevObj* ComboNode(const CDSComboBox& combo) {
    const int at = combo.GetCurSel();
    return at < 0 ? nullptr : reinterpret_cast<CTopoDevObj*>(combo.GetItemData(at));
}

}  // namespace

BEGIN_MESSAGE_MAP(CTopoLogicLineDialog, CDSDialog)
ON_CBN_SELCHANGE(CTopoLogicLineDialog::kSourceCombo, OnEndChanged)
ON_CBN_SELCHANGE(CTopoLogicLineDialog::kDestinationCombo, OnEndChanged)
ON_MESSAGE(CMonitorComboEx::kAppliedMessage, OnMonitorsChanged)
END_MESSAGE_MAP()

CTopoLogicLineDialog::CTopoLogicLineDialog(CWnd* parent) : CDSDialog(kTemplate, parent) {}

CTopoLogicLineDialog::~CTopoLogicLineDialog() = default;

void CTopoLogicLineDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kSourceCombo, m_cbSource);
    DDX_Control(pDX, kDestinationCombo, m_cbDestination);
    DDX_Control(pDX, kMonitorCombo, m_cbMonitors);
}

BOOL CTopoLogicLineDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (m_pEditor != nullptr) {
        const COleDispatchDriver& chart = m_pEditor->Chart();
        const int mode =
            m_pEditor->CurrentMap() != nullptr ? m_pEditor->CurrentMap()->m_nShowDeviceType : 1;
        for (long i = ChartCount(chart, 15) - 1; i >= 0; --i) {
            const int id = static_cast<int>(ChartLong(ChartItem(chart, 15, i), 11));
            CTopoDevObj* node = m_pEditor->FindNodeByBoxId(id);
            if (node == nullptr) continue;
            const std::string label = node->MakeLabel(mode);
            for (CDSComboBox* combo : {&m_cbSource, &m_cbDestination})
                combo->SetItemData(combo->AddString(label.c_str()),
                                   reinterpret_cast<DWORD_PTR>(node));
        }
    }
    const auto selectKey = [](CDSComboBox& combo, const std::string& key) {
        for (int i = 0; i < combo.GetCount(); ++i) {
            auto* node = reinterpret_cast<CTopoDevObj*>(combo.GetItemData(i));
            if (node != nullptr && node->GetKey() == key) {
                combo.SetCurSel(i);
                return;
            }
        }
    };
    const CLogicLine* mapLine = m_pLine != nullptr ? m_pLine->m_pLogicLine : nullptr;
    if (mapLine != nullptr) {
        selectKey(m_cbSource, mapLine->m_strSrcId);
        selectKey(m_cbDestination, mapLine->m_strDesId);
        m_cbSource.EnableWindow(FALSE);
        m_cbDestination.EnableWindow(FALSE);
        m_cbSource.Invalidate();
        m_cbDestination.Invalidate();
    } else {
        for (int i = 0; i < m_cbSource.GetCount(); ++i)
            if (reinterpret_cast<CTopoDevObj*>(m_cbSource.GetItemData(i)) == m_pSource)
                m_cbSource.SetCurSel(i);
        for (CDSComboBox* combo : {&m_cbSource, &m_cbDestination})
            if (combo->GetCurSel() < 0 && combo->GetCount() > 0) combo->SetCurSel(0);
    }
    CRect rect;
    m_cbMonitors.GetWindowRect(&rect);
    ScreenToClient(&rect);
    // Below the monitor combo as in the IP line dialog (the combo's face is short here, so an
    // offset of its height less 50 would lay the list over the ends).
    rect.OffsetRect(0, rect.Height() + 5);
    rect.bottom += 100;
    rect.right -= 2;
    CreateLineMonitorList(m_lcMonitors, this, rect, kMonitorList);
    m_cbMonitors.m_pNotifyWnd = this;
    m_cbMonitors.CreateLineDropTree();
    RefreshMonitorTree();
    if (mapLine != nullptr) {
        const auto nameOf = [](const std::string& id) -> std::optional<std::string> {
            CCommObj* object = MapLineObject(id);
            if (object == nullptr) return std::nullopt;
            return object->m_strName.ToCString().str();
        };
        ShowLineMonitors(m_lcMonitors, m_cbMonitors, mapLine->m_dependencies, nameOf, m_monitors);
    }
    CenterWindow(GetParent());
    UpdateData(FALSE);
    return TRUE;
}

void CTopoLogicLineDialog::RefreshMonitorTree() {
    m_cbMonitors.ResetDropTree();
    for (CDSComboBox* combo : {&m_cbSource, &m_cbDestination}) {
        CTopoDevObj* node = ComboNode(*combo);
        CHqDataDocoment* document = MapLineDocument();
        TreeData* tree = nullptr;
        if (node != nullptr && document != nullptr &&
            document->FindTreeData(node->GetKey(), tree) == 0 && tree != nullptr)
            m_cbMonitors.InsertObjectItem(tree);
    }
    const std::string root = GetDataHost().LoadText(kTextChooseMonitors);
    m_cbMonitors.InsertString(0, root.c_str());
    m_cbMonitors.SetWindowText(root.c_str());
    if (::IsWindow(m_lcMonitors.m_hWnd)) m_lcMonitors.DeleteAllItems();
}

void CTopoLogicLineDialog::OnEndChanged() { RefreshMonitorTree(); }

LRESULT CTopoLogicLineDialog::OnMonitorsChanged(WPARAM, LPARAM) {
    m_lcMonitors.DeleteAllItems();
    m_monitors.clear();
    for (const CString& id : m_cbMonitors.m_listMonitorIds) {
        const std::string text = id.str();
        m_monitors.push_back(text);
        CCommObj* object = MapLineObject(text);
        CCommObj* parent = MapLineObject(GetParentId(text));
        if (object == nullptr || parent == nullptr) continue;
        m_lcMonitors.InsertItem(0, parent->m_strName.ToCString().str().c_str());
        m_lcMonitors.SetItemText(0, 1, object->m_strName.ToCString().str().c_str());
    }
    return 0;
}

void CTopoLogicLineDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_cbSource.GetCurSel() < 0 || m_cbDestination.GetCurSel() < 0) {
        ShowNoticeBox(GetDataHost().LoadText(kTextNoEnd), std::string(), 0);
        return;
    }
    m_pSource = ComboNode(m_cbSource);
    m_pDestination = ComboNode(m_cbDestination);
    if (m_pSource == m_pDestination)
        ShowNoticeBox(GetDataHost().LoadText(kTextSameNode), std::string(), 0);
    CDSDialog::OnOK();
}
