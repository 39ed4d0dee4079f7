#include "console/configuration/monitor_config_dlg.h"

#include "console/configuration/scale_child_rect.h"
#include "console/data/data_host.h"
#include "console/data/prop_group.h"
#include "skin/controls/ds_property_sheet.h"

BEGIN_MESSAGE_MAP(CMonitorConfigDlg, CDSDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

namespace {

MonitorConfigChoice ChoiceOf(const CMonitorProperty& entry) {
    MonitorConfigChoice choice;
    choice.type = entry.m_strName;
    choice.label = entry.m_strLabel;
    choice.keyText = entry.m_strKeyText;
    if (entry.m_pGroup)
        for (const CZqProp* item : entry.m_pGroup->m_items)
            choice.values.emplace_back(item->m_strName.GetString(), item->m_strValue.GetString());
    return choice;
}

}  // namespace

CMonitorConfigDlg::CMonitorConfigDlg() : CDSDialog(kTemplate) {}

CMonitorConfigDlg::CMonitorConfigDlg(MonitorConfigRequest& request)
    : CMonitorConfigDlg(request, CMonitorConfigBaseDlg::ServerSource()) {}

CMonitorConfigDlg::CMonitorConfigDlg(MonitorConfigRequest& request,
                                     CMonitorConfigBaseDlg::Source source)
    : CDSDialog(kTemplate), m_pRequest(&request), m_base(std::move(source)) {
    m_pDevice = request.device;
    m_strDeviceId = request.deviceId;
    m_strDeviceType = request.deviceType;
    m_nHealthMode = request.healthMode;
    m_bOtherTypesOnly = request.otherTypesOnly;
}

CMonitorConfigDlg::~CMonitorConfigDlg() {
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CMonitorConfigDlg::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style = (cs.style | DS_MODALFRAME) & ~WS_THICKFRAME;
    cs.dwExStyle |= WS_EX_DLGMODALFRAME;
    return CDSDialog::PreCreateWindow(cs);
}

BOOL CMonitorConfigDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetWindowPos(nullptr, 0, 0, 600, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    if (!m_bOtherTypesOnly) {
        m_base.m_pDevice = m_pDevice;
        m_base.m_strDeviceId = m_strDeviceId;
        m_base.m_strDeviceType = m_strDeviceType;
        m_base.m_nHealthMode = m_nHealthMode;
        m_base.m_pOwner = this;
        m_base.CreatePage(this);
    }
    m_adv.m_pDevice = m_pDevice;
    m_adv.m_strDeviceType = m_strDeviceType;
    m_adv.m_pOwner = this;
    const bool others = m_adv.LoadTypeList();
    m_adv.CreatePage(this);
    m_pSheet = std::make_unique<CDSPropertySheet>();
    m_pSheet->Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 585, 560), this, kSheetId);
    CDataHost& host = GetDataHost();
    if (m_bOtherTypesOnly) {
        m_pSheet->AddPage(&m_adv, host.LoadText(kTextOtherTypesOnly).c_str());
    } else {
        m_pSheet->AddPage(&m_base, host.LoadText(kTextDeviceMonitors).c_str());
        if (others)
            m_pSheet->AddPage(&m_adv, host.LoadText(kTextOtherTypes).c_str());
        else
            m_adv.ShowWindow(SW_HIDE);
    }
    m_pSheet->SetActivePage(0);
    CenterWindow();
    GetClientRect(&m_rcCompact);
    m_bReady = 1;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    return TRUE;
}

void CMonitorConfigDlg::OnSize(UINT type, int cx, int cy) {
    CDSDialog::OnSize(type, cx, cy);
    if (!m_bReady || cx <= 0 || cy <= 0) return;
    ReLayChild(*this, kSheetId, m_rcCompact, cx, cy, kScaleStretch);
    m_rcCompact = CRect(0, 0, cx, cy);
}

void CMonitorConfigDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = kMinWidth;
    info->ptMinTrackSize.y = kMinHeight;
}

void CMonitorConfigDlg::WriteOutcome() {
    if (m_pRequest == nullptr) return;
    m_pRequest->multiMode = m_nMultiMode;
    m_pRequest->chosenType = m_strChosenType;
    m_pRequest->passiveGroup = m_bPassiveGroup;
    m_pRequest->toAdd.clear();
    m_pRequest->toRemove.clear();
    for (const CMonitorProperty* entry : m_toAdd) m_pRequest->toAdd.push_back(ChoiceOf(*entry));
    for (const CMonitorProperty* entry : m_toRemove)
        m_pRequest->toRemove.push_back(ChoiceOf(*entry));
}

void CMonitorConfigDlg::EndWith(INT_PTR result) {
    if (result == IDOK) WriteOutcome();
    EndDialog(static_cast<int>(result));
}
