/*
 * Builds a modal message box around a text of any length and turns the way it is closed into a
 * number. The caller sets text, caption and type before DoModal; OnInitDialog then measures the
 * text, stretches the box, moves the buttons, shows those the type asks for and calls Place.
 * OnSingle, OnOK and OnCancel all close through the base OnOK, so the answer is read from
 * m_nResult and not from DoModal.
 */
#include "hq_msg_box.h"

#include <algorithm>

#include "noticebox_ids.h"
#include "platform/threads.h"

// IDOK and IDCANCEL need no entry, since the dialog base passes them to the virtual OnOK and
// OnCancel.
BEGIN_MESSAGE_MAP(HqMsgBox, CDSDialog)
ON_COMMAND(IDC_NOTICE_SINGLE, OnSingle)
END_MESSAGE_MAP()

namespace {

// Both tables are read by position (2 is OK, 4 and 5 are default captions), so their order must
// stay the same.
const char* const kEnglish[6] = {"Yes", "No", "OK", "Cancel", "Information", "Please select"};
const char* const kChinese[6] = {"\xe6\x98\xaf",
                                 "\xe5\x90\xa6",
                                 "\xe7\xa1\xae\xe5\xae\x9a",
                                 "\xe5\x8f\x96\xe6\xb6\x88",
                                 "\xe6\x8f\x90\xe7\xa4\xba",
                                 "\xe8\xaf\xb7\xe9\x80\x89\xe6\x8b\xa9"};

constexpr int kBoxWidth = 284;
constexpr int kBoxHeight = 160;
// The text's place in a box of the least height; a longer text makes the box taller by what it
// needs beyond it, and the buttons move down with it.
constexpr RECT kTextPlace{80, 20, 259, 80};
// Measuring uses these flags too; if they differ from how the text is drawn, the lines wrap
// elsewhere and the height comes out wrong.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_LEFT;

}  // namespace

const char* const* HqMsgBox::Texts() { return GetThreadLocale() == 1033 ? kEnglish : kChinese; }

HqMsgBox::HqMsgBox(CWnd* owner) : CDSDialog(IDD_NOTICE_BOX, owner), m_pOwner(owner) {}

void HqMsgBox::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NOTICE_ICON, m_btnIcon);
}

BOOL HqMsgBox::OnInitDialog() {
    CDSDialog::OnInitDialog();
    m_text.Create(m_pszText, WS_CHILD | WS_VISIBLE | 4, CRect(kTextPlace), this, 0xFFFF);
    m_text.SetWindowText(m_pszText);
    // Needs m_text to exist already, as its skin font decides where the lines break.
    m_nExtraHeight = ExtraHeight(m_text.GetSkinFont(), m_pszText);
    if (m_nExtraHeight > 0) {
        m_text.SetWindowPos(nullptr, 0, 0, kTextPlace.right - kTextPlace.left,
                            kTextPlace.bottom - kTextPlace.top + m_nExtraHeight,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        for (int id : {IDOK, IDCANCEL, IDC_NOTICE_SINGLE})
            if (CWnd* button = GetDlgItem(id)) {
                CRect r;
                button->GetWindowRect(&r);
                // GetWindowRect answers in screen coordinates, but a child window is placed in its
                // parent's client coordinates.
                ScreenToClient(&r);
                button->SetWindowPos(nullptr, r.left, r.top + m_nExtraHeight, 0, 0,
                                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
    }
    SetTitleText(m_pszCaption);
    SetWindowText(m_pszCaption);
    const char* const* texts = Texts();
    // Stays in use for type 0 and for other types without an icon bit tested below.
    const char* icon = "ICON_MSGBOX_E";
    auto show = [&](int id, const char* text) {
        if (CWnd* button = GetDlgItem(id)) {
            button->SetWindowText(text);
            button->ShowWindow(SW_SHOW);
        }
    };
    auto hide = [&](int id) {
        if (CWnd* button = GetDlgItem(id)) button->ShowWindow(SW_HIDE);
    };
    if (m_nType == 0) {
        show(IDC_NOTICE_SINGLE, texts[2]);
    } else if (m_nType & 4) {
        icon = "ICON_MSGBOX_Q";
        hide(IDC_NOTICE_SINGLE);
        show(IDOK, texts[0]);
        show(IDCANCEL, texts[1]);
    } else if (m_nType & 1) {
        icon = "ICON_MSGBOX_Q";
        hide(IDC_NOTICE_SINGLE);
        show(IDOK, texts[2]);
        show(IDCANCEL, texts[3]);
    } else {
        // A type that selects no button still gets a way to answer: the single OK button. A
        // message that reports success (MB_ICONINFORMATION) carries the information icon.
        if (m_nType & 0x30)
            icon = "ICON_MSGBOX_A";
        else if (m_nType & 0x40)
            icon = "ICON_MSGBOX_I";
        show(IDC_NOTICE_SINGLE, texts[2]);
    }
    const char* keys[4] = {icon, icon, icon, icon};
    m_btnIcon.SetImageKeys(keys, 4, TRUE);
    m_btnIcon.m_bDrawText = 0;
    // Comes last because the box's height depends on m_nExtraHeight.
    Place();
    return TRUE;
}

int HqMsgBox::TextHeight(HFONT font, const char* text) {
    // An empty text, or a failed device context below, counts as height 0 and so leaves the box at
    // its least height.
    if (text == nullptr || *text == 0) return 0;
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (dc == nullptr) return 0;
    HGDIOBJ old = ::SelectObject(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    // The width is fixed at 259 - 80 = 179; DT_CALCRECT draws nothing and moves the bottom to fit
    // the wrapped lines.
    RECT r{0, 0, kTextPlace.right - kTextPlace.left, 0};
    ::DrawText(dc, text, -1, &r, kTextFormat | DT_CALCRECT);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return r.bottom - r.top;
}

int HqMsgBox::ExtraHeight(HFONT font, const char* text) {
    const int room = kTextPlace.bottom - kTextPlace.top;
    // Never taller than the screen.
    const int most = std::max(0, ::GetSystemMetrics(SM_CYSCREEN) - kBoxHeight);
    // With 60 of room, a text 100 high gives 40 and a box of 200, while one 16 high gives -44,
    // raised to 0. On a screen 768 high the growth stops at 608.
    return std::clamp(TextHeight(font, text) - room, 0, most);
}

void HqMsgBox::Place() {
    HWND owner = m_pOwner ? m_pOwner->m_hWnd : nullptr;
    if (owner == nullptr) {
        // The top-level window at the top of the z-order, other than this box.
        for (HWND w = ::GetTopWindow(nullptr); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT))
            if (w != m_hWnd && ::IsWindowVisible(w)) {
                owner = w;
                break;
            }
    }
    const int height = kBoxHeight + m_nExtraHeight;
    if (owner == nullptr) {
        // With no window to centre on, the box goes to the screen's top left corner.
        SetWindowPos(nullptr, 0, 0, kBoxWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    RECT r;
    ::GetWindowRect(owner, &r);
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    // Half of the grown height is taken off, so a taller box extends equally up and down from the
    // owner's centre.
    SetWindowPos(nullptr, cx - kBoxWidth / 2, cy - height / 2, kBoxWidth, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void HqMsgBox::OnSingle() {
    m_nResult = 1;
    CDSDialog::OnOK();
}

void HqMsgBox::OnOK() {
    // Types other than 1 and 4 keep the initial m_nResult of 1, so Enter or Escape on a single OK
    // box also answers 1.
    if (m_nType == 1)
        m_nResult = 1;
    else if (m_nType == 4)
        m_nResult = 6;
    CDSDialog::OnOK();
}

void HqMsgBox::OnCancel() {
    if (m_nType == 1)
        m_nResult = 2;
    else if (m_nType == 4)
        m_nResult = 7;
    // Every answer closes through the dialog's OK path.
    CDSDialog::OnOK();
}
