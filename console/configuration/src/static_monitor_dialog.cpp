#include "console/configuration/static_monitor_dialog.h"

#include <utility>

#include "console/core/entity_base.h"
#include "console/core/hq_base_app.h"
#include "console/data/data_host.h"

namespace {
// The lists sit at fixed places of the client area.
constexpr RECT kDeviceListRect{38, 39, 451, 202};
constexpr RECT kMonitorListRect{38, 234, 451, 421};
constexpr int kNameWidth = 200;
constexpr int kCountWidth = 190;
}  // namespace

CStaticMonitorDialog::CStaticMonitorDialog() : CStaticMonitorDialog(DocumentSource()) {}

CStaticMonitorDialog::CStaticMonitorDialog(Source source)
    : CDSDialog(kTemplate, nullptr), m_source(std::move(source)) {}

CStaticMonitorDialog::Source CStaticMonitorDialog::DocumentSource() {
    Source source;
    source.objects = [](std::unordered_map<std::string, CCommObj*>& out) {
        if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) app->GetDataDocument().CopyCommObjs(out);
    };
    source.labelOf = [](const std::string& type, std::string& label) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        if (app == nullptr) return false;
        const CEntityBase* entity = app->GetDataDocument().GetEntityTemplate(type);
        if (entity == nullptr) return false;
        label = entity->m_strLabel.GetString();
        return true;
    };
    return source;
}

void CStaticMonitorDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kDeviceTotal, m_stDeviceTotal);
    DDX_Control(pDX, kMonitorTotal, m_stMonitorTotal);
}

std::string CStaticMonitorDialog::FormatTotal(const std::string& text, int total) {
    std::string out = text;
    const std::size_t at = out.find("%d");
    if (at == std::string::npos) return out + " " + std::to_string(total);
    return out.replace(at, 2, std::to_string(total));
}

bool CStaticMonitorDialog::MakeList(CDSListCtrl& list, int id, const RECT& rect,
                                    const std::string& heading) {
    const DWORD style =
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
    if (!list.Create(style, rect, this, id)) return false;
    CDataHost& host = GetDataHost();
    list.InsertColumn(0, heading.c_str(), LVCFMT_LEFT, kNameWidth);
    list.InsertColumn(1, host.LoadText(kTextStatCount).c_str(), LVCFMT_RIGHT, kCountWidth);
    return true;
}

void CStaticMonitorDialog::FillList(CDSListCtrl& list, const CTplCountMap& counts) {
    if (list.m_hWnd == nullptr) return;
    for (const CTplCount& group : counts.Groups()) {
        const int row = list.InsertItem(list.GetItemCount(), group.m_strText.c_str());
        if (row < 0) continue;
        list.SetItemText(row, 1, std::to_string(group.m_nCount).c_str());
        list.SetItemData(row, 0);
    }
}

BOOL CStaticMonitorDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CDataHost& host = GetDataHost();
    MakeList(m_listDevice, kDeviceList, kDeviceListRect, host.LoadText(kTextStatDeviceType));
    MakeList(m_listMonitor, kMonitorList, kMonitorListRect, host.LoadText(kTextStatMonitorType));
    if (m_listDevice.m_hWnd) m_listDevice.DeleteAllItems();
    if (m_listMonitor.m_hWnd) m_listMonitor.DeleteAllItems();

    std::unordered_map<std::string, CCommObj*> objects;
    if (m_source.objects) m_source.objects(objects);
    m_monitorCounts = CTplCountMap();
    m_deviceCounts = CTplCountMap();
    CountObjectStatistics(objects, m_source.labelOf, m_monitorCounts, m_deviceCounts);

    FillList(m_listMonitor, m_monitorCounts);
    m_stMonitorTotal.SetWindowText(
        FormatTotal(host.LoadText(kTextStatMonitorTotal), m_monitorCounts.Total()).c_str());
    FillList(m_listDevice, m_deviceCounts);
    m_stDeviceTotal.SetWindowText(
        FormatTotal(host.LoadText(kTextStatDeviceTotal), m_deviceCounts.Total()).c_str());
    for (CDSListCtrl* list : {&m_listDevice, &m_listMonitor})
        if (list->m_hWnd) {
            list->Relayout();
            list->Redraw();
        }
    return TRUE;
}
