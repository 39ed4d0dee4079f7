#include "console/alerts/alert_set_dlg.h"

#include "console/alerts/alert_collection_access.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"

namespace alerts {

namespace {

CAlertMonitorType::TypeSource TypesOf(CHqDataDocoment* document) {
    if (document == nullptr) return {};
    return [document] { return DocumentMonitorTypes(*document); };
}

CHqDataDocoment* DocumentOrApplication(CHqDataDocoment* document) {
    if (document != nullptr) return document;
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CAlertSetDlg, CDSDialog)
ON_MESSAGE(CAlertSetDlg::kCloseMessage, OnCloseRequest)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAlertSetDlg::CAlertSetDlg(CWnd* parent, CHqDataDocoment* document, CAlertCollection* collection)
    : CDSDialog(kTemplate, parent),
      m_types(TypesOf(document)),
      m_scope(document),
      m_groups(collection),
      m_strTitle(GetDataHost().LoadText(kTextTitle)),
      m_canOperate(&CurrentUserCanOperateAlertGroup),
      m_refuse([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }),
      m_pDocument(document),
      m_pCollection(collection) {}

CAlertSetDlg::~CAlertSetDlg() = default;

BOOL CAlertSetDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CWaitCursor wait;
    CDataHost& host = GetDataHost();
    SetTitleText(m_strTitle.c_str());
    const std::string ok =
        m_bEditMode ? host.LoadText(kTextEditButton) : host.LoadText(kTextAddButton);
    SetDlgItemText(IDOK, ok.c_str());
    CRect client;
    GetClientRect(&client);
    m_sheet.Create(
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
        CRect(kMargin, kMargin, client.Width() - kMargin, client.Height() - kBottomMargin), this,
        kSheetId);
    AddPages();
    m_sheet.SetActivePage(0);
    m_sheet.GetTabCtrl().Invalidate();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    if (m_bEditMode && GetDlgItem(IDOK) != nullptr)
        GetDlgItem(IDOK)->EnableWindow(m_canOperate && m_canOperate(m_actions.m_nGroupId));
    return TRUE;
}

void CAlertSetDlg::AddPages() {
    CDataHost& host = GetDataHost();
    m_base.Create(CAlertBaseSet::kTemplate, this);
    m_types.Create(CAlertMonitorType::kTemplate, this);
    m_scope.Create(CAlertRangSet::kTemplate, this);
    m_actions.Create(CAlertActionList::kTemplate, this);
    m_sheet.AddPage(&m_base, host.LoadText(kTextBaseTab).c_str());
    if (m_bShowGroupChooser) {
        if (m_pCollection == nullptr)
            if (CHqDataDocoment* document = DocumentOrApplication(m_pDocument))
                m_pCollection = GetAlertCollection(*document);
        m_groups.UseCollection(m_pCollection);
        m_groups.Create(HqAlertGChooseDlg::kTemplate, this);
        m_sheet.AddPage(&m_groups, host.LoadText(kTextGroupTab).c_str());
    }
    m_sheet.AddPage(&m_scope, host.LoadText(kTextScopeTab).c_str());
    m_sheet.AddPage(&m_types, host.LoadText(kTextTypesTab).c_str());
    m_sheet.AddPage(&m_actions, host.LoadText(kTextActionsTab).c_str());
}

void CAlertSetDlg::PreparePage(CWnd* page) {
    if (page == &m_base) {
        m_base.ShowDisabledFlag();
    } else if (page == &m_scope) {
        m_scope.SetupOnce();
    } else if (page == &m_types) {
        m_types.FillOnce();
    } else if (page == &m_actions) {
        m_actions.LoadOnce();
    }
}

BOOL CAlertSetDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_sheet.m_hWnd && header->code == TCN_SELCHANGE &&
        m_bPreparing)
        PreparePage(m_sheet.GetPage(m_sheet.GetTabCtrl().m_nCurrent));
    return CDSDialog::OnNotify(wParam, lParam, pResult);
}

void CAlertSetDlg::Refuse(int tab, const std::string& text) {
    m_bPreparing = false;
    m_sheet.SetActivePage(tab);
    m_bPreparing = true;
    // An empty scope is refused on the scope page: it lists the objects to choose from even
    // when the operator never opened it (left unprepared, it showed an empty tree).
    if (m_sheet.GetPage(tab) == &m_scope) m_scope.SetupOnce();
    if (m_refuse) m_refuse(text);
}

void CAlertSetDlg::OnOK() {
    if (m_actions.m_bLoaded) m_actions.UpdateData(TRUE);
    m_base.TakeControls();
    m_types.TakeControls();
    m_scope.CollectScope();
    UpdateData(TRUE);
    CDataHost& host = GetDataHost();
    if (m_base.m_strName.empty()) {
        Refuse(0, host.LoadText(kTextNoName));
    } else if (m_scope.m_scope.empty()) {
        Refuse(ScopeTab(), host.LoadText(kTextNoScope));
    } else if (m_bShowGroupChooser && m_groups.m_pGroup == nullptr) {
        Refuse(1, host.LoadText(kTextNoGroup));
    } else {
        EndDialog(IDOK);
    }
}

LRESULT CAlertSetDlg::OnCloseRequest(WPARAM, LPARAM) {
    EndDialog(IDCANCEL);
    return 0;
}

void CAlertSetDlg::OnDestroy() {
    // The pages are ours: they go before the dialog's window.
    for (CWnd* page :
         {static_cast<CWnd*>(&m_base), static_cast<CWnd*>(&m_groups), static_cast<CWnd*>(&m_scope),
          static_cast<CWnd*>(&m_types), static_cast<CWnd*>(&m_actions)})
        if (page->m_hWnd != nullptr) page->DestroyWindow();
    CDSDialog::OnDestroy();
}

}  // namespace alerts
