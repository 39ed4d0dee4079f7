#include "console/maps/select_net_panel_dialog.h"

#include <algorithm>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/maps/chart_helpers.h"
#include "platform/control_factory.h"
#include "platform/dialog_manager.h"

BEGIN_MESSAGE_MAP(CSelectNetPanelDialog, CDSDialog)
ON_WM_DESTROY()
ON_LBN_SELCHANGE(CSelectNetPanelDialog::kListId, OnSelChange)
ON_BN_CLICKED(CSelectNetPanelDialog::kZoomInId, OnZoomIn)
ON_BN_CLICKED(CSelectNetPanelDialog::kZoomOutId, OnZoomOut)
END_MESSAGE_MAP()

namespace {

constexpr char kPreviewChartClassId[] = "{F025BF4E-4081-4C02-86E6-6602AEE846F6}";
constexpr DISPID kPreviewLoad = 50, kPreviewZoomIn = 31, kPreviewZoomOut = 32,
                 kPreviewClientToDoc = 111, kPreviewExtents = 47, kPreviewFit = 170;
// Where the preview goes, in dialog units: right of the list, above the buttons.
constexpr RECT kPreviewArea{128, 7, 373, 180};

std::string SelectText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

}  // namespace

CSelectNetPanelDialog::CSelectNetPanelDialog(CWnd* parent) : CDSDialog(kTemplate, parent) {
    m_notice = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
}

CSelectNetPanelDialog::~CSelectNetPanelDialog() {
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) DestroyWindow();
}

void CSelectNetPanelDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kListId, m_list);
    DDX_Control(pDX, kZoomInId, m_btnZoomIn);
    DDX_Control(pDX, kZoomOutId, m_btnZoomOut);
    DDX_Control(pDX, IDOK, m_btnOk);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

BOOL CSelectNetPanelDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    RECT area = kPreviewArea;
    ::MapDialogRect(m_hWnd, &area);
    CLSID clsid{};
    if (ClsidFromString(kPreviewChartClassId, &clsid))
        m_preview.CreateControl(clsid, "FlowChart", WS_CHILD | WS_VISIBLE | WS_BORDER, area, this,
                                kPreviewId);
    if (::IsWindow(m_preview.m_hWnd))
        m_previewDispatch = COleDispatchDriver(AfxGetControlDispatch(m_preview.m_hWnd));
    if (m_pDevice != nullptr) {
        CNetPanel::LoadAll(m_panels);
        DWORD_PTR index = 0;
        for (const auto& panel : m_panels) {
            const int item = m_list.AddString(panel->m_strSysName.c_str());
            if (item >= 0) m_list.SetItemData(item, index);
            ++index;
        }
        std::string name;
        if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
            if (const TreeData* node =
                    app->GetDataDocument().LookupTreeData(m_pDevice->m_strId.GetString()))
                name = node->GetName().GetString();
        const std::string pattern = SelectText(kTextCaption);
        const std::size_t at = pattern.find("%s");
        const std::string caption = at == std::string::npos
                                        ? pattern + name
                                        : pattern.substr(0, at) + name + pattern.substr(at + 2);
        SetWindowText(caption.c_str());
        SetTitleText(caption.c_str());
        if (m_list.GetCount() > 0) {
            m_list.SetCurSel(0);
            PreviewPanel(0);
        }
    }
    CenterWindow();
    return TRUE;
}

const CNetPanel* CSelectNetPanelDialog::PanelAt(int index) const {
    if (index < 0 || index >= m_list.GetCount()) return nullptr;
    const DWORD_PTR data = m_list.GetItemData(index);
    if (data >= m_panels.size()) return nullptr;
    return std::next(m_panels.begin(), static_cast<long>(data))->get();
}

void CSelectNetPanelDialog::PreviewPanel(int index) {
    CNetPanel* panel = const_cast<CNetPanel*>(PanelAt(index));
    std::string path;
    if (panel == nullptr || !m_previewDispatch.IsAttached() || panel->ExtractChartFile(path) != 1)
        return;
    ChartCall(m_previewDispatch, kPreviewLoad, {COleVariant(path)});
    ChartCall(m_previewDispatch, kPreviewFit, {});
}

void CSelectNetPanelDialog::OnSelChange() {
    const int selected = m_list.GetCurSel();
    if (selected >= 0) PreviewPanel(selected);
}

void CSelectNetPanelDialog::OnZoomIn() {
    ChartCall(m_previewDispatch, kPreviewZoomIn, {});
    ChartCall(m_previewDispatch, kPreviewZoomIn, {});
    FitExtents();
}

void CSelectNetPanelDialog::OnZoomOut() {
    ChartCall(m_previewDispatch, kPreviewZoomOut, {});
    ChartCall(m_previewDispatch, kPreviewZoomOut, {});
    FitExtents();
}

void CSelectNetPanelDialog::FitExtents() {
    const COleDispatchDriver at = ChartObject(m_previewDispatch, kPreviewClientToDoc,
                                              {COleVariant(::GetSystemMetrics(SM_CXSCREEN)),
                                               COleVariant(::GetSystemMetrics(SM_CYSCREEN))});
    const int size = static_cast<int>(std::max(ChartLong(at, 1), ChartLong(at, 2)));
    ChartCall(m_previewDispatch, kPreviewExtents,
              {COleVariant(0), COleVariant(0), COleVariant(size), COleVariant(size)});
}

void CSelectNetPanelDialog::OnOK() {
    if (m_pDevice != nullptr) {
        const CNetPanel* panel = PanelAt(m_list.GetCurSel());
        if (panel == nullptr) {
            if (m_notice) m_notice(SelectText(kTextNoneChosen));
            return;
        }
        // Loaded first: a device still in record form would otherwise be saved with its head
        // alone.
        m_pDevice->SetProp("", "zq_relatepanel", true, PropertyValue(panel->m_strName));
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", GetDataHost().GetServerAddress()) == 1)
            m_pDevice->MakeTaskData("", "");
    }
    CDSDialog::OnOK();
}

void CSelectNetPanelDialog::OnDestroy() {
    m_previewDispatch = COleDispatchDriver();
    CDSDialog::OnDestroy();
}
