#include "console/netconfig/net_config_edit_view.h"

#include <cstring>

#include "console/netconfig/rich_edit_ctrl_ex.h"
#include "platform/gdi.h"

CNetConfigEditView::~CNetConfigEditView() {
    if (::IsWindow(m_editor.m_hWnd)) m_editor.DestroyWindow();
    if (m_font != nullptr) DeleteObject(m_font);
}

bool CNetConfigEditView::CreateEditor(CWnd* parent, const RECT& rect) {
    if (!m_editor.Create(
            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_AUTOVSCROLL | ES_MULTILINE, rect,
            parent, kEditorId))
        return false;
    if (m_font == nullptr) {
        LOGFONT lf{};
        lf.lfHeight = kFontHeight;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = ANSI_CHARSET;
        lf.lfPitchAndFamily = FF_SWISS;
        lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
        lf.lfQuality = DEFAULT_QUALITY;
        std::strncpy(lf.lfFaceName, kFontFace, sizeof lf.lfFaceName - 1);
        m_font = CreateFontIndirect(&lf);
    }
    m_editor.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
    m_editor.SetReadOnly(TRUE);
    return true;
}

void CNetConfigEditView::SetEditorText(const std::string& text) {
    // The control's default limit (32,767 characters) would refuse every key in a configuration
    // longer than that, and most of them in one a little shorter: a loaded file takes typing
    // whatever its length.
    m_editor.LimitText(CRichEditCtrlEx::kNoTextLimit);
    m_editor.SetWindowText(text.c_str());
}

std::string CNetConfigEditView::GetEditorText() const {
    CString text;
    m_editor.GetWindowText(text);
    return text.GetString();
}

bool CNetConfigEditView::IsTextUnchanged() {
    m_strCurrentText = GetEditorText();
    return m_strCurrentText == m_strStartText;
}
