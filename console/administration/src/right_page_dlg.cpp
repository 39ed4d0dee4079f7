#include "console/administration/right_page_dlg.h"

#include "console/core/notice_box.h"
#include "console/core/user_group.h"

CRightPageDlg::CRightPageDlg(UINT templateId, int tabText)
    : CDSDialog(templateId, nullptr), m_nPageTemplate(templateId), m_nTabText(tabText) {}

CRightPageDlg::~CRightPageDlg() = default;

bool CRightPageDlg::ParentIsAdministrators() const {
    return m_pParentGroup != nullptr && m_pParentGroup->m_strKey == kAdministrators;
}

const RightListMap* CRightPageDlg::ParentMap(std::string_view prefix) const {
    return m_pParentGroup != nullptr ? m_pParentGroup->RightsOf(prefix) : nullptr;
}

bool CRightPageDlg::IsApplyEnabled() const {
    const HWND apply = ::GetDlgItem(m_hWnd, static_cast<int>(kApplyId));
    return apply != nullptr && ::IsWindowEnabled(apply);
}

BOOL CRightPageDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, kPageWidth, kPageHeight, SWP_NOMOVE | SWP_NOZORDER);
    PlaceChild(kObjectLabelId, kObjectLabelRect);
    PlaceChild(kRightLabelId, kRightLabelRect);
    PlaceChild(kApplyId, kApplyRect);
    EnableApply(false);
    LoadPage();
    return TRUE;
}

void CRightPageDlg::PlaceChild(UINT id, const RECT& rect) {
    if (HWND child = ::GetDlgItem(m_hWnd, static_cast<int>(id)))
        ::MoveWindow(child, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     TRUE);
}

void CRightPageDlg::CreateTree(CDSTreeCtrl& tree, UINT id, const RECT& rect) {
    tree.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP | kRightTreeStyle,
                rect, this, id);
}

void CRightPageDlg::EnableApply(bool enable) {
    if (HWND apply = ::GetDlgItem(m_hWnd, static_cast<int>(kApplyId)))
        ::EnableWindow(apply, enable ? TRUE : FALSE);
}

void CRightPageDlg::Notice(const std::string& text) {
    if (m_notice)
        m_notice(text);
    else
        ShowNoticeBox(text);
}

CommonRight* CRightPageDlg::NewRecord(const std::string& key, std::int32_t kind) {
    m_records.push_back(std::make_unique<CommonRight>(key, kind));
    return m_records.back().get();
}

RightNode* CRightPageDlg::AddObjectNode(CDSTreeCtrl& tree, RightNode* parent, RightNode* previous,
                                        const std::string& text, const char* icon,
                                        CommonRight* record) {
    const DWORD show =
        icon != nullptr && *icon != '\0' ? kRightItemShow : (kRightItemShow & ~DSTIS_SHOW_IMAGE);
    return tree.InsertItem(text.c_str(), parent, previous, show, 0, text.c_str(),
                           icon != nullptr ? icon : "", 0, 0, record);
}

void CRightPageDlg::TickAll(CDSTreeCtrl& tree) { tree.SetCheck(nullptr, TRUE); }

BOOL CRightPageDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && (header->code == DSTN_SELCHANGED || header->code == DSTN_CHECKCLICK)) {
        const UINT id = static_cast<UINT>(header->idFrom);
        if (id == kObjectTreeId)
            OnObjectTreeChanged(id);
        else
            OnRightTreeChanged(id);
    }
    return CDSDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CRightPageDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && OnApplyCommand(LOWORD(wParam))) return TRUE;
    return CDSDialog::OnCommand(wParam, lParam);
}

void CRightPageDlg::OnObjectTreeChanged(UINT) {}
void CRightPageDlg::OnRightTreeChanged(UINT) {}

bool CRightPageDlg::OnApplyCommand(UINT id) {
    if (id != kApplyId) return false;
    EnableApply(false);
    return true;
}
