#include "console/mapeditors/quota_add_dialog.h"

#include <list>
#include <memory>
#include <mutex>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/record_reads.h"
#include "console/data/return.h"

namespace {

CCommObj* QuotaDocumentObject(const std::string& id) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* object = nullptr;
    if (app == nullptr || app->GetDataDocument().FindCommObj(id, object) != 0) return nullptr;
    return object;
}

}  // namespace

BEGIN_MESSAGE_MAP(CQuotaAddDialog, CDSDialog)
ON_MESSAGE(CMonitorComboEx::kChosenMessage, OnMonitorChosen)
END_MESSAGE_MAP()

CQuotaAddDialog::CQuotaAddDialog(CWnd* parent) : CDSDialog(kTemplate, parent) {}

CQuotaAddDialog::~CQuotaAddDialog() = default;

std::string CQuotaAddDialog::ParamText(const std::string& translated, const std::string& unit) {
    return unit.empty() ? translated : translated + "(" + unit + ")";
}

std::vector<CQuotaAddDialog::Param> CQuotaAddDialog::ReadMonitorParams(
    const std::string& monitorId) {
    std::vector<Param> params;
    CDataHost& host = GetDataHost();
    CCommObj* monitor = QuotaDocumentObject(monitorId);
    if (monitor == nullptr) return params;
    std::string plugin;
    monitor->GetPluginName(plugin);
    if (monitor->GetMonitorWayFromTree(host.GetLocalTreeFile()) == 1) {
        // The plug-in's outputs belong to the label cache.
        std::list<CReturn*> outputs;
        GetPluginReturnList(host.GetPluginLabelCache(), plugin.c_str(), outputs,
                            host.GetLocalTreeFile());
        for (const CReturn* output : outputs)
            if (output != nullptr)
                params.push_back({output->m_strName.GetString(), output->m_strUnit.GetString()});
        return params;
    }
    CCommObj* device = QuotaDocumentObject(GetParentId(monitorId));
    if (device == nullptr) return params;
    std::string logServer;
    {
        std::lock_guard<std::recursive_mutex> lock(host.GetDataLock());
        logServer = device
                        ->GetLogDBServer(host.GetServerAddress().c_str(), host.GetDataSource(),
                                         false, host.GetEntityRootKey())
                        .GetString();
    }
    if (logServer.empty()) return params;
    // The recent records' definitions are this call's own.
    std::list<CReturn*> recent;
    if (host.IsSingleServer())
        LoadRecentMonitorDataThHqU(host.GetServerAddress(), monitorId, &recent, host.GetWebPort());
    else
        LoadRecentMonitorData(logServer, monitorId, &recent);
    for (CReturn* definition : recent) {
        std::unique_ptr<CReturn> owned(definition);
        if (owned) params.push_back({owned->m_strName.GetString(), owned->m_strUnit.GetString()});
    }
    return params;
}

void CQuotaAddDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kMonitorCombo, m_cbMonitor);
    DDX_Control(pDX, kParamCombo, m_cbParam);
    DDX_Text(pDX, kLabelEdit, m_strLabel);
    DDX_Check(pDX, kHaveKCheck, m_bHaveK);
}

BOOL CQuotaAddDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    m_cbMonitor.m_pNotifyWnd = this;
    m_cbMonitor.CreateCheckDropTree(0, 1, 3);
    UpdateData(FALSE);
    return TRUE;
}

LRESULT CQuotaAddDialog::OnMonitorChosen(WPARAM, LPARAM lParam) {
    m_cbParam.ResetContent(FALSE);
    m_params.clear();
    const char* id = reinterpret_cast<const char*>(lParam);
    if (id == nullptr) return 0;
    m_params = m_readParams ? m_readParams(id) : ReadMonitorParams(id);
    CPluginLabelCache& cache = GetDataHost().GetPluginLabelCache();
    for (std::size_t i = 0; i < m_params.size(); ++i) {
        const std::string text =
            ParamText(CPluginLabelCache::TranslateName(cache, m_params[i].name), m_params[i].unit);
        m_cbParam.SetItemData(m_cbParam.AddString(text.c_str()), static_cast<DWORD_PTR>(i));
    }
    if (m_cbParam.GetCount() > 0) m_cbParam.SetCurSel(0);
    return 0;
}

void CQuotaAddDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    const int at = m_cbParam.GetCurSel();
    const std::size_t index =
        at < 0 ? m_params.size() : static_cast<std::size_t>(m_cbParam.GetItemData(at));
    if (index >= m_params.size()) {
        ShowNoticeBox(GetDataHost().LoadText(kTextNoParameter), std::string(), 0);
        return;
    }
    m_strParam = m_params[index].name;
    if (m_cbMonitor.m_pCurrentNode != nullptr)
        m_strMonitorId = m_cbMonitor.m_pCurrentNode->GetId().GetString();
    // Each OK adds one quota; the dialog stays open until Cancel.
    if (m_pOwner != nullptr && ::IsWindow(m_pOwner->m_hWnd))
        m_pOwner->SendMessage(kAddQuotaMessage, 0, reinterpret_cast<LPARAM>(this));
}
