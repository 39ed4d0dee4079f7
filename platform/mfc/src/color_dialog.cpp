#include "platform/color_dialog.h"

#include <string>

#include "mfc_internal.h"
#include "platform/codepage.h"
#include "platform/common_color_dialog.h"
#include "platform/common_file_dialogs.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/edit.h"
#include "platform/threads.h"

namespace {

namespace cc = tarvex::color_choice;

std::string ColourText(const char* utf8) { return tarvex::from_utf8(utf8); }

struct ColorDialogWords {
    const char* title;
    const char* basic;
    const char* custom;
    const char* define;
    const char* colour;
    const char* red;
    const char* green;
    const char* blue;
    const char* add;
    const char* ok;
    const char* cancel;
};

const ColorDialogWords& ColourWords() {
    static const ColorDialogWords english{
        "Colour", "&Basic colours:", "&Custom colours:", "&Define Custom Colours >>", "Colour",
        "&Red:",  "&Green:",         "Bl&ue:",           "&Add to Custom Colours",    "OK",
        "Cancel"};
    static const ColorDialogWords chinese{
        "颜色",    "基本颜色(&B):", "自定义颜色(&C):", "规定自定义颜色(&D) >>", "颜色",
        "红(&R):", "绿(&G):",       "蓝(&U):",         "添加到自定义颜色(&A)",  "确定",
        "取消"};
    return GetThreadLocale() == 2052 ? chinese : english;
}

// Layout in dialog units: the palettes on the left, the colour and its fields on the right.
constexpr short kLeft = 7;
constexpr short kCompactWidth = 142;
constexpr short kFullWidth = 284;
constexpr short kRight = 148;
constexpr short kBasicTop = 17;
constexpr short kCustomTop = 104;
constexpr short kCellWidth = 12, kCellHeight = 9;
constexpr short kPitchWidth = 16, kPitchHeight = 12;
constexpr RECT kPreviewUnits{kRight, 17, kRight + 60, 57};

tarvex::res::DialogItem ColourItem(const char* cls, int id, const std::string& text, DWORD style,
                                   short x, short y, short cx, short cy) {
    tarvex::res::DialogItem item;
    item.class_name = cls;
    item.id = id;
    item.text = text;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

tarvex::res::DialogTemplate ColorDialogTemplate() {
    const ColorDialogWords& w = ColourWords();
    tarvex::res::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
    t.cx = kFullWidth;
    t.cy = 173;
    t.caption = ColourText(w.title);
    t.has_font = true;
    t.point_size = 9;
    t.face = "Tahoma";
    const DWORD edit = ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP;
    t.items = {
        ColourItem("Static", CColorDialog::kBasicLabel, ColourText(w.basic), SS_LEFT, kLeft, 6, 128,
                   9),
        ColourItem("Static", CColorDialog::kCustomLabel, ColourText(w.custom), SS_LEFT, kLeft, 93,
                   128, 9),
        ColourItem("Button", CColorDialog::kDefineButton, ColourText(w.define),
                   BS_PUSHBUTTON | WS_TABSTOP, kLeft, 133, 128, 14),
        ColourItem("Button", IDOK, ColourText(w.ok), BS_DEFPUSHBUTTON | WS_TABSTOP, kLeft, 152, 60,
                   14),
        ColourItem("Button", IDCANCEL, ColourText(w.cancel), BS_PUSHBUTTON | WS_TABSTOP, 75, 152,
                   60, 14),
        ColourItem("Static", CColorDialog::kColourLabel, ColourText(w.colour), SS_LEFT, kRight, 6,
                   60, 9),
        ColourItem("Static", CColorDialog::kRedLabel, ColourText(w.red), SS_LEFT, 214, 19, 32, 9),
        ColourItem("Edit", CColorDialog::kRedEdit, "", edit, 248, 17, 28, 12),
        ColourItem("Static", CColorDialog::kGreenLabel, ColourText(w.green), SS_LEFT, 214, 35, 32,
                   9),
        ColourItem("Edit", CColorDialog::kGreenEdit, "", edit, 248, 33, 28, 12),
        ColourItem("Static", CColorDialog::kBlueLabel, ColourText(w.blue), SS_LEFT, 214, 51, 32, 9),
        ColourItem("Edit", CColorDialog::kBlueEdit, "", edit, 248, 49, 28, 12),
        ColourItem("Button", CColorDialog::kAddButton, ColourText(w.add),
                   BS_PUSHBUTTON | WS_TABSTOP, kRight, 133, 128, 14),
    };
    return t;
}

constexpr int kRightPart[] = {CColorDialog::kColourLabel, CColorDialog::kRedLabel,
                              CColorDialog::kRedEdit,     CColorDialog::kGreenLabel,
                              CColorDialog::kGreenEdit,   CColorDialog::kBlueLabel,
                              CColorDialog::kBlueEdit,    CColorDialog::kAddButton};

void PaintSwatch(HDC dc, RECT rect, COLORREF colour, bool selected) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
    RECT edge = rect;
    ::InflateRect(&edge, 2, 2);
    ::DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    if (selected) {
        RECT mark = rect;
        ::InflateRect(&mark, 4, 4);
        HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
        ::FrameRect(dc, &mark, black);
        ::InflateRect(&mark, -1, -1);
        ::FrameRect(dc, &mark, black);
    }
}

}  // namespace

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

BEGIN_MESSAGE_MAP(CColorDialog, CDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_BN_CLICKED(kDefineButton, OnDefineCustom)
ON_BN_CLICKED(kAddButton, OnAddCustom)
ON_EN_CHANGE(kRedEdit, OnChannelChange)
ON_EN_CHANGE(kGreenEdit, OnChannelChange)
ON_EN_CHANGE(kBlueEdit, OnChannelChange)
END_MESSAGE_MAP()

COLORREF* CColorDialog::GetSavedCustomColors() {
    static COLORREF saved[cc::kCustomColours] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return saved;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) {
    m_pParentWnd = pParentWnd;
    m_cc.rgbResult = clrInit;
    m_cc.Flags = dwFlags | CC_RGBINIT;
    m_cc.lpCustColors = GetSavedCustomColors();
}

INT_PTR CColorDialog::DoModal() {
    if (m_cc.lpCustColors == nullptr) return -1;
    return tarvex::mfc::run_code_template_dialog(*this, m_cc.hwndOwner, ColorDialogTemplate());
}

RECT CColorDialog::Swatch(POINT origin, int index) const {
    const LONG column = index % cc::kBasicColumns;
    const LONG row = index / cc::kBasicColumns;
    RECT r;
    r.left = origin.x + column * m_pitch.cx;
    r.top = origin.y + row * m_pitch.cy;
    r.right = r.left + m_cell.cx;
    r.bottom = r.top + m_cell.cy;
    return r;
}

RECT CColorDialog::BasicSwatchRect(int index) const {
    RECT r = Swatch(m_basicOrigin, index);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

RECT CColorDialog::CustomSwatchRect(int index) const {
    RECT r = Swatch(m_customOrigin, index);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

BOOL CColorDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    RECT units{kLeft, kBasicTop, kLeft + kCellWidth, kBasicTop + kCellHeight};
    ::MapDialogRect(m_hWnd, &units);
    m_basicOrigin = {units.left, units.top};
    m_cell = {units.right - units.left, units.bottom - units.top};
    RECT pitch{0, kCustomTop, kPitchWidth, kCustomTop + kPitchHeight};
    ::MapDialogRect(m_hWnd, &pitch);
    m_pitch = {pitch.right, pitch.bottom - pitch.top};
    m_customOrigin = {m_basicOrigin.x, pitch.top};
    m_preview = kPreviewUnits;
    ::MapDialogRect(m_hWnd, &m_preview);
    for (int id : {kRedEdit, kGreenEdit, kBlueEdit})
        ::SendMessage(::GetDlgItem(m_hWnd, id), EM_LIMITTEXT, 3, 0);

    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    m_fullWidth = window.right - window.left;
    m_full = true;
    if ((m_cc.Flags & CC_FULLOPEN) == 0) {
        // Only the palettes: the window ends after them until the operator opens the rest.
        m_full = false;
        RECT compact{0, 0, kCompactWidth, 0};
        ::MapDialogRect(m_hWnd, &compact);
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        const int frame = m_fullWidth - (client.right - client.left);
        for (int id : kRightPart) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, compact.right + frame, window.bottom - window.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::EnableWindow(::GetDlgItem(m_hWnd, kDefineButton), (m_cc.Flags & CC_PREVENTFULLOPEN) == 0);
    } else {
        ::EnableWindow(::GetDlgItem(m_hWnd, kDefineButton), FALSE);
    }

    const COLORREF initial = (m_cc.Flags & CC_RGBINIT) != 0 ? m_cc.rgbResult & 0xFFFFFF : 0;
    m_basic = cc::IndexOf(cc::BasicColours(), initial);
    if (m_basic < 0) {
        m_custom =
            cc::IndexOf(std::span<const COLORREF>(m_cc.lpCustColors, cc::kCustomColours), initial);
        if (m_custom >= 0) m_nextSlot = m_custom;
    }
    ShowColour(initial, true);
    return TRUE;
}

void CColorDialog::OpenFull() {
    if (m_full) return;
    m_full = true;
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, m_fullWidth, window.bottom - window.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int id : kRightPart) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_SHOW);
    ::EnableWindow(::GetDlgItem(m_hWnd, kDefineButton), FALSE);
    GotoDlgCtrl(GetDlgItem(kRedEdit));
    Repaint();
}

void CColorDialog::OnDefineCustom() { OpenFull(); }

void CColorDialog::ShowColour(COLORREF colour, bool fields) {
    m_current = colour & 0xFFFFFF;
    if (fields) {
        m_filling = true;
        SetDlgItemInt(kRedEdit, GetRValue(m_current), FALSE);
        SetDlgItemInt(kGreenEdit, GetGValue(m_current), FALSE);
        SetDlgItemInt(kBlueEdit, GetBValue(m_current), FALSE);
        m_filling = false;
    }
    Repaint();
}

void CColorDialog::SetCurrentColor(COLORREF colour) {
    if (m_hWnd == nullptr) {
        m_cc.rgbResult = colour;
        return;
    }
    m_basic = cc::IndexOf(cc::BasicColours(), colour & 0xFFFFFF);
    m_custom = -1;
    ShowColour(colour, true);
}

void CColorDialog::OnChannelChange() {
    if (m_filling) return;
    CString red, green, blue;
    GetDlgItemText(kRedEdit, red);
    GetDlgItemText(kGreenEdit, green);
    GetDlgItemText(kBlueEdit, blue);
    const COLORREF colour =
        RGB(cc::ChannelFromText(red.GetString()), cc::ChannelFromText(green.GetString()),
            cc::ChannelFromText(blue.GetString()));
    m_basic = cc::IndexOf(cc::BasicColours(), colour);
    if (m_custom >= 0 && m_cc.lpCustColors[m_custom] != colour) m_custom = -1;
    ShowColour(colour, false);
}

void CColorDialog::OnLButtonDown(UINT flags, CPoint point) {
    const SIZE cell = m_cell;
    const int basic =
        cc::SwatchAt(m_basicOrigin, cc::kBasicColumns, cc::kBasicRows, cell, m_pitch, point);
    if (basic >= 0) {
        m_basic = basic;
        m_custom = -1;
        ShowColour(cc::BasicColours()[static_cast<std::size_t>(basic)], true);
        return;
    }
    const int custom = cc::SwatchAt(m_customOrigin, cc::kBasicColumns,
                                    cc::kCustomColours / cc::kBasicColumns, cell, m_pitch, point);
    if (custom >= 0) {
        m_custom = custom;
        m_nextSlot = custom;
        m_basic = -1;
        ShowColour(m_cc.lpCustColors[custom], true);
        return;
    }
    CDialog::OnLButtonDown(flags, point);
}

void CColorDialog::OnAddCustom() {
    m_cc.lpCustColors[m_nextSlot] = m_current;
    m_custom = m_nextSlot;
    m_nextSlot = cc::NextCustomSlot(m_nextSlot);
    Repaint();
}

void CColorDialog::Repaint() {
    if (m_hWnd != nullptr) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CColorDialog::OnPaint() {
    CPaintDC paint(this);
    HDC dc = paint.m_hDC;
    for (int i = 0; i < cc::kBasicColumns * cc::kBasicRows; ++i)
        PaintSwatch(dc, Swatch(m_basicOrigin, i), cc::BasicColours()[static_cast<std::size_t>(i)],
                    i == m_basic);
    for (int i = 0; i < cc::kCustomColours; ++i)
        PaintSwatch(dc, Swatch(m_customOrigin, i), m_cc.lpCustColors[i], i == m_custom);
    if (m_full) PaintSwatch(dc, m_preview, m_current, false);
}

void CColorDialog::OnOK() {
    // The fields hold the colour shown; what is typed there counts even before it was seen.
    if (m_full) OnChannelChange();
    m_cc.rgbResult = m_current;
    EndDialog(IDOK);
}

BOOL ChooseColorA(LPCHOOSECOLORA record) {
    tarvex::mfc::set_common_dialog_error(0);
    if (record == nullptr || record->lStructSize != sizeof(CHOOSECOLORA)) {
        tarvex::mfc::set_common_dialog_error(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (record->lpCustColors == nullptr) {
        tarvex::mfc::set_common_dialog_error(CDERR_INITIALIZATION);
        return FALSE;
    }
    CColorDialog dialog;
    dialog.m_cc = *record;
    const INT_PTR result = dialog.DoModal();
    if (result == -1) tarvex::mfc::set_common_dialog_error(CDERR_INITIALIZATION);
    if (result != IDOK) return FALSE;
    record->rgbResult = dialog.m_cc.rgbResult;
    return TRUE;
}
