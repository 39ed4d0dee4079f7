#include "platform/color_dialog.h"

#include <string>

#include "colour_swatch_grid.h"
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

void PaintPreview(HDC dc, RECT rect, COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
    RECT edge = rect;
    ::InflateRect(&edge, 2, 2);
    ::DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
}

}  // namespace

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

BEGIN_MESSAGE_MAP(CColorDialog, CDialog)
ON_WM_PAINT()
ON_CONTROL(CColourSwatchGrid::kSwatchPicked, kBasicGrid, OnBasicPicked)
ON_CONTROL(CColourSwatchGrid::kSwatchPicked, kCustomGrid, OnCustomPicked)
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

CColorDialog::~CColorDialog() = default;

INT_PTR CColorDialog::DoModal() {
    if (m_cc.lpCustColors == nullptr) return -1;
    return tarvex::mfc::run_code_template_dialog(*this, m_cc.hwndOwner, ColorDialogTemplate());
}

int CColorDialog::SelectedBasic() const { return m_basicGrid ? m_basicGrid->Selected() : -1; }

int CColorDialog::SelectedCustom() const { return m_customGrid ? m_customGrid->Selected() : -1; }

RECT CColorDialog::BasicSwatchRect(int index) const {
    RECT r = m_basicGrid->SwatchRect(index);
    ::MapWindowPoints(m_basicGrid->m_hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

RECT CColorDialog::CustomSwatchRect(int index) const {
    RECT r = m_customGrid->SwatchRect(index);
    ::MapWindowPoints(m_customGrid->m_hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

BOOL CColorDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    RECT units{kLeft, kBasicTop, kLeft + kCellWidth, kBasicTop + kCellHeight};
    ::MapDialogRect(m_hWnd, &units);
    const SIZE cell{units.right - units.left, units.bottom - units.top};
    RECT pitchUnits{0, kCustomTop, kPitchWidth, kCustomTop + kPitchHeight};
    ::MapDialogRect(m_hWnd, &pitchUnits);
    const SIZE pitch{pitchUnits.right, pitchUnits.bottom - pitchUnits.top};
    // Each grid has room around its swatches for their edges and the selection mark, and
    // follows its label in the tab order (the label's mnemonic reaches it).
    const auto makeGrid = [&](std::unique_ptr<CColourSwatchGrid>& grid, int id, int label,
                              POINT origin, const COLORREF* colours, int count) {
        const int rows = count / cc::kBasicColumns;
        RECT rect{origin.x - 4, origin.y - 4,
                  origin.x + (cc::kBasicColumns - 1) * pitch.cx + cell.cx + 4,
                  origin.y + (rows - 1) * pitch.cy + cell.cy + 4};
        grid = std::make_unique<CColourSwatchGrid>();
        grid->CreateGrid(this, static_cast<UINT>(id), rect, colours, count, cc::kBasicColumns, cell,
                         pitch);
        ::SetWindowPos(grid->m_hWnd, ::GetDlgItem(m_hWnd, label), 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    };
    makeGrid(m_basicGrid, kBasicGrid, kBasicLabel, {units.left, units.top},
             cc::BasicColours().data(), cc::kBasicColumns * cc::kBasicRows);
    makeGrid(m_customGrid, kCustomGrid, kCustomLabel, {units.left, pitchUnits.top},
             m_cc.lpCustColors, cc::kCustomColours);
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
    const int basic = cc::IndexOf(cc::BasicColours(), initial);
    const int custom =
        basic >= 0 ? -1
                   : cc::IndexOf(std::span<const COLORREF>(m_cc.lpCustColors, cc::kCustomColours),
                                 initial);
    if (custom >= 0) m_nextSlot = custom;
    SelectSwatches(basic, custom);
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
    SelectSwatches(cc::IndexOf(cc::BasicColours(), colour & 0xFFFFFF), -1);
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
    const int custom = SelectedCustom();
    SelectSwatches(cc::IndexOf(cc::BasicColours(), colour),
                   custom >= 0 && m_cc.lpCustColors[custom] == colour ? custom : -1);
    ShowColour(colour, false);
}

void CColorDialog::SelectSwatches(int basic, int custom) {
    if (m_basicGrid) m_basicGrid->Select(basic);
    if (m_customGrid) m_customGrid->Select(custom);
}

void CColorDialog::OnBasicPicked() {
    const int basic = m_basicGrid->Selected();
    if (basic < 0) return;
    m_customGrid->Select(-1);
    ShowColour(cc::BasicColours()[static_cast<std::size_t>(basic)], true);
}

void CColorDialog::OnCustomPicked() {
    const int custom = m_customGrid->Selected();
    if (custom < 0) return;
    m_nextSlot = custom;
    m_basicGrid->Select(-1);
    ShowColour(m_cc.lpCustColors[custom], true);
}

void CColorDialog::OnAddCustom() {
    m_cc.lpCustColors[m_nextSlot] = m_current;
    m_customGrid->Select(m_nextSlot);
    m_nextSlot = cc::NextCustomSlot(m_nextSlot);
    Repaint();
}

void CColorDialog::Repaint() {
    if (m_hWnd == nullptr) return;
    RECT area = m_preview;
    ::InflateRect(&area, 2, 2);
    ::InvalidateRect(m_hWnd, &area, FALSE);
}

void CColorDialog::OnPaint() {
    CPaintDC paint(this);
    if (m_full) PaintPreview(paint.m_hDC, m_preview, m_current);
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
