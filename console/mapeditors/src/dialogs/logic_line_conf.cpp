#include "console/mapeditors/logic_line_conf.h"

#include <optional>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"
#include "console/mapeditors/logic_line_chart.h"
#include "console/mapeditors/logic_topo_line.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/logic_dev_obj.h"
#include "console/maps/logic_line.h"
#include "line_monitor_list.h"

namespace {

CHqDataDocoment* LogicLineDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

CLogicDevObj* LogicComboNode(const CDSComboBox& combo) {
    const int at = combo.GetCurSel();
    return at < 0 ? nullptr : reinterpret_cast<CLogicDevObj*>(combo.GetItemData(at));
}

void SelectLogicNode(CDSComboBox& combo, const CLogicDevObj* node) {
    if (node == nullptr) return;
    for (int i = 0; i < combo.GetCount(); ++i)
        if (reinterpret_cast<const CLogicDevObj*>(combo.GetItemData(i)) == node) {
            combo.SetCurSel(i);
            return;
        }
}

TreeData* LogicTreeNode(const std::string& id) {
    CHqDataDocoment* document = LogicLineDocument();
    TreeData* node = nullptr;
    if (document == nullptr || document->FindTreeData(id, node) != 0) return nullptr;
    return node;
}

std::string LogicNodeName(const TreeData* node) {
    return node != nullptr ? node->GetName().str() : std::string();
}

}  // namespace

BEGIN_MESSAGE_MAP(CLogicLineConf, CDSDialog)
ON_CBN_SELCHANGE(CLogicLineConf::kSourceCombo, OnEndChanged)
ON_CBN_SELCHANGE(CLogicLineConf::kDestinationCombo, OnEndChanged)
ON_BN_CLICKED(CLogicLineConf::kJoinCheck, OnJoinToggled)
ON_MESSAGE(CMonitorComboEx::kAppliedMessage, OnDependenciesChosen)
END_MESSAGE_MAP()

CLogicLineConf::CLogicLineConf(CWnd* parent) : CDSDialog(kTemplate, parent) {}

CLogicLineConf::~CLogicLineConf() = default;

CLogicLineConf::MonitorOffer CLogicLineConf::OfferFor(bool join, const CLogicDevObj* source,
                                                      const CLogicDevObj* destination,
                                                      bool hasEditor) {
    if (!join) return hasEditor ? MonitorOffer::kWholeTree : MonitorOffer::kNothing;
    if (source == nullptr || destination == nullptr) return MonitorOffer::kStop;
    if (source->m_pDevice != nullptr && destination->m_pDevice != nullptr)
        return MonitorOffer::kEndDevices;
    return MonitorOffer::kWholeTree;
}

int CLogicLineConf::RefusalOnOk(bool join, const CLogicDevObj* source,
                                const CLogicDevObj* destination) {
    if (!join) return 0;
    if (source == nullptr || destination == nullptr) return kTextNoEnd;
    if (source == destination) return kTextSameNode;
    return 0;
}

std::vector<std::pair<std::string, std::string>> CLogicLineConf::DependencyRows(
    const std::vector<std::string>& ids,
    const std::function<TreeData*(const std::string& id)>& find) {
    std::vector<std::pair<std::string, std::string>> rows;
    if (!find) return rows;
    for (const std::string& id : ids) {
        const TreeData* monitor = find(id);
        if (monitor == nullptr || monitor->m_pParent == nullptr) continue;
        rows.insert(rows.begin(), {LogicNodeName(monitor->m_pParent), LogicNodeName(monitor)});
    }
    return rows;
}

TreeData* CLogicLineConf::FindNode(const std::string& id) const {
    return m_findNode ? m_findNode(id) : LogicTreeNode(id);
}

void CLogicLineConf::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kSourceCombo, m_cbSource);
    DDX_Control(pDX, kDestinationCombo, m_cbDestination);
    DDX_Control(pDX, kMonitorCombo, m_cbMonitors);
    DDX_Check(pDX, kJoinCheck, m_bJoin);
}

BOOL CLogicLineConf::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (m_pEditor != nullptr) {
        const COleDispatchDriver& chart = m_pEditor->Chart();
        for (long i = ChartCount(chart, 15) - 1; i >= 0; --i) {
            const int id = static_cast<int>(ChartLong(ChartItem(chart, 15, i), 11));
            if (id < 0) continue;
            CLogicDevObj* node = m_pEditor->FindNodeByBoxId(id);
            if (node == nullptr) continue;
            const std::string name = node->GetDisplayName();
            for (CDSComboBox* combo : {&m_cbSource, &m_cbDestination})
                combo->SetItemData(combo->AddString(name.c_str()),
                                   reinterpret_cast<DWORD_PTR>(node));
        }
    }
    if (m_pLine != nullptr) {
        // An existing line keeps its ends.
        SelectLogicNode(m_cbSource, m_pLine->m_pSource);
        SelectLogicNode(m_cbDestination, m_pLine->m_pDestination);
        m_cbSource.EnableWindow(FALSE);
        m_cbDestination.EnableWindow(FALSE);
        if (CWnd* join = GetDlgItem(kJoinCheck)) join->EnableWindow(FALSE);
    } else {
        SelectLogicNode(m_cbSource, m_pSource);
        for (CDSComboBox* combo : {&m_cbSource, &m_cbDestination})
            if (combo->GetCurSel() < 0 && combo->GetCount() > 0) combo->SetCurSel(0);
    }
    UpdateData(FALSE);
    CRect rect;
    m_cbMonitors.GetWindowRect(&rect);
    ScreenToClient(&rect);
    rect.OffsetRect(0, 30);
    rect.bottom += 150;
    rect.right -= 2;
    CreateLineMonitorList(m_lcMonitors, this, rect, kMonitorList);
    m_cbMonitors.m_pNotifyWnd = this;
    m_cbMonitors.CreateLineDropTree();
    RefreshMonitorChoices();
    const CLogicLine* model = m_pLine != nullptr ? m_pLine->m_pLine : nullptr;
    if (model != nullptr) {
        const auto nameOf = [this](const std::string& id) -> std::optional<std::string> {
            const TreeData* monitor = FindNode(id);
            if (monitor == nullptr) return std::nullopt;
            return LogicNodeName(monitor);
        };
        ShowLineMonitors(m_lcMonitors, m_cbMonitors, model->m_dependencies, nameOf, m_dependencies);
    }
    CenterWindow(GetParent());
    UpdateData(FALSE);
    return TRUE;
}

void CLogicLineConf::RefreshMonitorChoices() {
    UpdateData(TRUE);
    m_cbMonitors.ResetDropTree();
    CLogicDevObj* source = LogicComboNode(m_cbSource);
    CLogicDevObj* destination = LogicComboNode(m_cbDestination);
    switch (OfferFor(m_bJoin != 0, source, destination, m_pEditor != nullptr)) {
        case MonitorOffer::kStop:
            return;
        case MonitorOffer::kEndDevices:
            for (const CLogicDevObj* end : {source, destination})
                if (TreeData* node = FindNode(end->GetKey())) m_cbMonitors.InsertObjectItem(node);
            break;
        case MonitorOffer::kWholeTree:
            m_cbMonitors.CreateCheckDropTree(1, 1, 7);
            break;
        case MonitorOffer::kNothing:
            break;
    }
    m_cbMonitors.InsertString(0, kNoDependency);
    m_cbMonitors.SetCurSel(0);
    // The chosen ids stay the result until new ones are confirmed in the tree.
    if (::IsWindow(m_lcMonitors.m_hWnd)) m_lcMonitors.DeleteAllItems();
}

void CLogicLineConf::OnEndChanged() { RefreshMonitorChoices(); }

void CLogicLineConf::OnJoinToggled() {
    UpdateData(TRUE);
    const BOOL enable = m_bJoin != 0 ? TRUE : FALSE;
    m_cbSource.EnableWindow(enable);
    m_cbDestination.EnableWindow(enable);
    m_cbDestination.Invalidate();
    RefreshMonitorChoices();
}

LRESULT CLogicLineConf::OnDependenciesChosen(WPARAM, LPARAM) {
    m_lcMonitors.DeleteAllItems();
    std::vector<std::string> ids;
    for (const CString& id : m_cbMonitors.m_listMonitorIds) ids.push_back(id.str());
    const auto find = [this](const std::string& id) { return FindNode(id); };
    for (const auto& [device, monitor] : DependencyRows(ids, find)) {
        const int row = m_lcMonitors.InsertItem(m_lcMonitors.GetItemCount(), device.c_str());
        m_lcMonitors.SetItemText(row, 1, monitor.c_str());
    }
    m_dependencies.assign(ids.begin(), ids.end());
    m_lcMonitors.Invalidate(FALSE);
    return 1;
}

void CLogicLineConf::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_bJoin != 0) {
        CLogicDevObj* source = LogicComboNode(m_cbSource);
        CLogicDevObj* destination = LogicComboNode(m_cbDestination);
        if (const int refusal = RefusalOnOk(true, source, destination); refusal != 0) {
            const std::string text = refusal == kTextNoEnd ? GetDataHost().LoadText(kTextNoEnd)
                                                           : GetDataHost().LoadText(kTextSameNode);
            ShowNoticeBox(text, std::string(), 0);
            return;
        }
        m_pSource = source;
        m_pDestination = destination;
    }
    CDSDialog::OnOK();
}
