/*
 * Runs the font dialog, both as the CFontDialog class and behind the ChooseFontA call.
 * OnInitDialog loads the starting LOGFONT into members such as m_face, m_tenths and m_style, and
 * the change handlers keep those members and the controls in step. Shown builds a LOGFONT from
 * them, which OnPaint uses for the sample and OnOK stores as the answer. Until OnOK accepts, the
 * structure behind m_cf.lpLogFont keeps its starting values, and Shown relies on that.
 */
#include "platform/font_dialog.h"

#include <cstdio>
#include <cstring>

#include "mfc_internal.h"
#include "platform/codepage.h"
#include "platform/common_file_dialogs.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/edit.h"
#include "platform/font_choice.h"
#include "platform/list_controls.h"
#include "platform/message_box.h"
#include "platform/threads.h"

namespace {

namespace fc = tarvex::font_choice;

std::string FontText(const char* utf8) { return tarvex::from_utf8(utf8); }

bool FontDialogInChinese() { return GetThreadLocale() == 2052; }

// The strings are UTF-8 and pass through FontText before they are shown. An ampersand marks the
// access key of a label.
struct FontDialogWords {
    const char* title;
    const char* face;
    const char* style;
    const char* size;
    const char* effects;
    const char* strikeOut;
    const char* underline;
    const char* colour;
    const char* sample;
    const char* sampleText;
    const char* custom;
    const char* ok;
    const char* cancel;
    // The order must match the numbers from StyleOf, since the style serves both as list row and
    // as index here: 0 regular, 1 italic, 2 bold, 3 bold italic.
    const char* styles[4];
    const char* noFace;
    const char* unknownFace;
    const char* notANumber;
    // Both languages need two %d in this order, because OnOK uses the text as a printf format.
    const char* outOfRange;  // the smallest and the largest size
};

const FontDialogWords& FontWords() {
    static const FontDialogWords english{
        "Font",
        "&Font:",
        "Font st&yle:",
        "&Size:",
        "Effects",
        "Stri&keout",
        "&Underline",
        "&Colour:",
        "Sample",
        "AaBbYyZz",
        "Custom",
        "OK",
        "Cancel",
        {"Regular", "Italic", "Bold", "Bold Italic"},
        "Choose a font from the list of fonts.",
        "There is no font with that name.\nChoose a font from the list of fonts.",
        "Size must be a number.",
        "Size must be between %d and %d points."};
    static const FontDialogWords chinese{"字体",
                                         "字体(&F):",
                                         "字形(&Y):",
                                         "大小(&S):",
                                         "效果",
                                         "删除线(&K)",
                                         "下划线(&U)",
                                         "颜色(&C):",
                                         "示例",
                                         "AaBbYyZz 中文字体",
                                         "自定义",
                                         "确定",
                                         "取消",
                                         {"常规", "倾斜", "粗体", "粗偏斜体"},
                                         "请从字体列表中选择一种字体。",
                                         "没有该名称的字体。\n请从字体列表中选择一种字体。",
                                         "大小必须是数字。",
                                         "大小必须介于 %d 和 %d 磅之间。"};
    return FontDialogInChinese() ? chinese : english;
}

tarvex::res::DialogItem FontItem(const char* cls, int id, const std::string& text, DWORD style,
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

// The sample is no control but an area that OnPaint draws. These are dialog units given as left,
// top, right and bottom; OnInitDialog turns them into pixels in m_sample.
constexpr RECT kSampleUnits{112, 123, 274, 178};

// Each label comes directly before the control it names, because the access key of a static text
// moves the focus to the next control that can take it. Without effects the five lower left
// controls do not exist, so code that touches them tests CF_EFFECTS first or runs from their own
// notifications.
tarvex::res::DialogTemplate FontDialogTemplate(bool effects) {
    const FontDialogWords& w = FontWords();
    tarvex::res::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
    t.cx = 281;
    t.cy = 186;
    t.caption = FontText(w.title);
    t.has_font = true;
    t.point_size = 9;
    t.face = "Tahoma";
    const DWORD list = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    t.items = {
        FontItem("Static", CFontDialog::kFaceLabel, FontText(w.face), SS_LEFT, 7, 7, 98, 9),
        FontItem("Edit", CFontDialog::kFaceEdit, "", edit, 7, 17, 98, 12),
        FontItem("ListBox", CFontDialog::kFaceList, "", list, 7, 30, 98, 76),
        FontItem("Static", CFontDialog::kStyleLabel, FontText(w.style), SS_LEFT, 112, 7, 66, 9),
        FontItem("ListBox", CFontDialog::kStyleList, "", list, 112, 17, 66, 89),
        FontItem("Static", CFontDialog::kSizeLabel, FontText(w.size), SS_LEFT, 185, 7, 36, 9),
        FontItem("Edit", CFontDialog::kSizeEdit, "", edit, 185, 17, 36, 12),
        FontItem("ListBox", CFontDialog::kSizeList, "", list, 185, 30, 36, 76),
        FontItem("Button", IDOK, FontText(w.ok), BS_DEFPUSHBUTTON | WS_TABSTOP, 228, 17, 46, 14),
        FontItem("Button", IDCANCEL, FontText(w.cancel), BS_PUSHBUTTON | WS_TABSTOP, 228, 34, 46,
                 14),
        FontItem("Static", CFontDialog::kSampleLabel, FontText(w.sample), SS_LEFT, 112, 112, 160,
                 9),
    };
    if (effects) {
        t.items.push_back(FontItem("Static", CFontDialog::kEffectsLabel, FontText(w.effects),
                                   SS_LEFT, 7, 112, 98, 9));
        t.items.push_back(FontItem("Button", CFontDialog::kStrikeOutCheck, FontText(w.strikeOut),
                                   BS_AUTOCHECKBOX | WS_TABSTOP, 7, 123, 98, 10));
        t.items.push_back(FontItem("Button", CFontDialog::kUnderlineCheck, FontText(w.underline),
                                   BS_AUTOCHECKBOX | WS_TABSTOP, 7, 136, 98, 10));
        t.items.push_back(FontItem("Static", CFontDialog::kColourLabel, FontText(w.colour), SS_LEFT,
                                   7, 151, 98, 9));
        // For a drop-down combo box the height of 120 includes the opened list, not just the
        // closed field.
        t.items.push_back(FontItem("ComboBox", CFontDialog::kColourCombo, "",
                                   CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 161, 98, 120));
    }
    return t;
}

LRESULT FontItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(::GetDlgItem(dialog, id), message, wParam, lParam);
}

std::string Trimmed(const CString& text) {
    std::string s = text.GetString();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

IMPLEMENT_DYNAMIC(CFontDialog, CDialog)

BEGIN_MESSAGE_MAP(CFontDialog, CDialog)
ON_WM_PAINT()
ON_LBN_SELCHANGE(kFaceList, OnFaceListChange)
ON_EN_CHANGE(kFaceEdit, OnFaceEditChange)
ON_LBN_SELCHANGE(kStyleList, OnStyleChange)
ON_LBN_SELCHANGE(kSizeList, OnSizeListChange)
ON_EN_CHANGE(kSizeEdit, OnSizeEditChange)
ON_BN_CLICKED(kStrikeOutCheck, OnEffectChange)
ON_BN_CLICKED(kUnderlineCheck, OnEffectChange)
ON_CBN_SELCHANGE(kColourCombo, OnColourChange)
END_MESSAGE_MAP()

CFontDialog::CFontDialog(const LOGFONT* lplfInitial, DWORD dwFlags, CDC*, CWnd* pParentWnd) {
    // This constructor only records its arguments; the window comes into being in DoModal. A given
    // LOGFONT is copied whole, which also replaces the default character set.
    m_pParentWnd = pParentWnd;
    m_lf.lfCharSet = DEFAULT_CHARSET;
    m_cf.Flags = dwFlags;
    if (lplfInitial != nullptr) {
        m_lf = *lplfInitial;
        // This flag is what makes OnInitDialog load the face, size and style from the LOGFONT.
        // Without it the members keep their defaults.
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    // The answer is written through this pointer, so it lands in m_lf and the structure the caller
    // passed in is only read.
    m_cf.lpLogFont = &m_lf;
}

INT_PTR CFontDialog::DoModal() {
    // OnInitDialog, Shown and OnOK follow this pointer without a test, so a null one has to stop
    // here.
    if (m_cf.lpLogFont == nullptr) return -1;
    return tarvex::mfc::run_code_template_dialog(
        *this, m_cf.hwndOwner, FontDialogTemplate((m_cf.Flags & CF_EFFECTS) != 0));
}

BOOL CFontDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    const FontDialogWords& w = FontWords();
    const LOGFONT& initial = *m_cf.lpLogFont;
    if ((m_cf.Flags & CF_INITTOLOGFONTSTRUCT) != 0) {
        // The length is bounded because a name that fills the whole array has no terminator.
        m_face = std::string(initial.lfFaceName, strnlen(initial.lfFaceName, LF_FACESIZE));
        // A height of 0 asks for a default size and says nothing about points, so the size already
        // in m_tenths stays.
        if (initial.lfHeight != 0) m_tenths = fc::TenthsFromHeight(initial.lfHeight);
        m_style = fc::StyleOf(initial.lfWeight, initial.lfItalic != 0);
        m_strikeOut = initial.lfStrikeOut != 0;
        m_underline = initial.lfUnderline != 0;
    }
    // Shown compares against this to tell whether the user has moved away from the original style
    // and its exact weight.
    m_initialStyle = m_style;
    // Only the low 24 bits hold red, green and blue. Masking the rest lets the value match the
    // entries of the colour list.
    m_colour = m_cf.rgbColors & 0xFFFFFF;
    m_sample = kSampleUnits;
    ::MapDialogRect(m_hWnd, &m_sample);

    // Setting the text of an edit control sends EN_CHANGE just as typing does. While this flag is
    // up, the edit handlers return at once and do not process half-filled controls.
    m_filling = true;
    // The list box is filled from m_faces in order, so a row number is also an index into it;
    // OnFaceListChange depends on that.
    m_faces = fc::OfferedFaces(m_face);
    for (const std::string& face : m_faces)
        FontItemMessage(m_hWnd, kFaceList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
    ::SendMessage(::GetDlgItem(m_hWnd, kFaceEdit), EM_LIMITTEXT, LF_FACESIZE - 1, 0);
    SetDlgItemText(kFaceEdit, m_face.c_str());
    // The search starts at the top because of the -1. If no row matches, it returns -1 again, and
    // passing that to LB_SETCURSEL clears the selection.
    FontItemMessage(m_hWnd, kFaceList, LB_SETCURSEL,
                    static_cast<WPARAM>(FontItemMessage(m_hWnd, kFaceList, LB_FINDSTRINGEXACT,
                                                        static_cast<WPARAM>(-1),
                                                        reinterpret_cast<LPARAM>(m_face.c_str()))),
                    0);
    for (const char* style : w.styles) {
        const std::string shown = FontText(style);
        FontItemMessage(m_hWnd, kStyleList, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(shown.c_str()));
    }
    FontItemMessage(m_hWnd, kStyleList, LB_SETCURSEL, static_cast<WPARAM>(m_style), 0);
    for (int size : fc::OfferedSizes()) {
        const std::string shown = std::to_string(size);
        FontItemMessage(m_hWnd, kSizeList, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(shown.c_str()));
    }
    const std::string size = fc::PointSizeText(m_tenths);
    SetDlgItemText(kSizeEdit, size.c_str());
    // A size such as 10.5 has no row in the list, so the edit shows it and the list stays without
    // a selection.
    FontItemMessage(m_hWnd, kSizeList, LB_SETCURSEL,
                    static_cast<WPARAM>(FontItemMessage(m_hWnd, kSizeList, LB_FINDSTRINGEXACT,
                                                        static_cast<WPARAM>(-1),
                                                        reinterpret_cast<LPARAM>(size.c_str()))),
                    0);
    if ((m_cf.Flags & CF_EFFECTS) != 0) {
        ::CheckDlgButton(m_hWnd, kStrikeOutCheck, m_strikeOut ? BST_CHECKED : BST_UNCHECKED);
        ::CheckDlgButton(m_hWnd, kUnderlineCheck, m_underline ? BST_CHECKED : BST_UNCHECKED);
        int chosen = -1;
        for (const fc::EffectColour& entry : fc::EffectColours()) {
            const std::string name =
                FontText(FontDialogInChinese() ? entry.chinese : entry.english);
            const auto row = static_cast<int>(FontItemMessage(
                m_hWnd, kColourCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str())));
            // The colour is stored with the row itself, so OnColourChange can read it back without
            // knowing the table or its order.
            FontItemMessage(m_hWnd, kColourCombo, CB_SETITEMDATA, static_cast<WPARAM>(row),
                            static_cast<LPARAM>(entry.colour));
            if (entry.colour == m_colour && chosen < 0) chosen = row;
        }
        if (chosen < 0) {
            // A colour outside the list is kept as it came, under its own entry.
            const std::string name = FontText(w.custom);
            chosen = static_cast<int>(FontItemMessage(m_hWnd, kColourCombo, CB_ADDSTRING, 0,
                                                      reinterpret_cast<LPARAM>(name.c_str())));
            FontItemMessage(m_hWnd, kColourCombo, CB_SETITEMDATA, static_cast<WPARAM>(chosen),
                            static_cast<LPARAM>(m_colour));
        }
        FontItemMessage(m_hWnd, kColourCombo, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    }
    m_filling = false;
    GotoDlgCtrl(GetDlgItem(kFaceEdit));
    // FALSE tells the dialog manager that the focus has already been set; TRUE would let it move
    // the focus to its own first choice.
    return FALSE;
}

// Copies the selected face into the edit control. The flag around SetDlgItemText keeps
// OnFaceEditChange from answering a change that the user did not type.
void CFontDialog::OnFaceListChange() {
    const LRESULT row = FontItemMessage(m_hWnd, kFaceList, LB_GETCURSEL, 0, 0);
    if (row < 0 || static_cast<std::size_t>(row) >= m_faces.size()) return;
    m_face = m_faces[static_cast<std::size_t>(row)];
    m_filling = true;
    SetDlgItemText(kFaceEdit, m_face.c_str());
    m_filling = false;
    Repaint();
}

// The typed name is taken as it is, even if the list does not have it; the list then merely loses
// its selection. The edit text is not written back, so typing is not disturbed.
void CFontDialog::OnFaceEditChange() {
    if (m_filling) return;
    CString text;
    GetDlgItemText(kFaceEdit, text);
    m_face = Trimmed(text);
    FontItemMessage(m_hWnd, kFaceList, LB_SETCURSEL,
                    static_cast<WPARAM>(FontItemMessage(m_hWnd, kFaceList, LB_FINDSTRINGEXACT,
                                                        static_cast<WPARAM>(-1),
                                                        reinterpret_cast<LPARAM>(m_face.c_str()))),
                    0);
    Repaint();
}

void CFontDialog::OnStyleChange() {
    const LRESULT row = FontItemMessage(m_hWnd, kStyleList, LB_GETCURSEL, 0, 0);
    if (row >= 0 && row < 4) m_style = static_cast<int>(row);
    Repaint();
}

void CFontDialog::OnSizeListChange() {
    const LRESULT row = FontItemMessage(m_hWnd, kSizeList, LB_GETCURSEL, 0, 0);
    const auto sizes = fc::OfferedSizes();
    if (row < 0 || static_cast<std::size_t>(row) >= sizes.size()) return;
    // The list shows whole points and m_tenths holds tenths, so the row for 12 stores 120.
    m_tenths = sizes[static_cast<std::size_t>(row)] * 10;
    m_filling = true;
    SetDlgItemInt(kSizeEdit, static_cast<UINT>(sizes[static_cast<std::size_t>(row)]), FALSE);
    m_filling = false;
    Repaint();
}

void CFontDialog::OnSizeEditChange() {
    if (m_filling) return;
    CString text;
    GetDlgItemText(kSizeEdit, text);
    int tenths = 0;
    // Text that is not a size yet, such as an empty field, leaves the last good size and the
    // sample in place. OnOK is where such text gets refused.
    if (!fc::ParsePointSize(text.GetString(), tenths)) return;
    m_tenths = tenths;
    const std::string shown = fc::PointSizeText(tenths);
    FontItemMessage(m_hWnd, kSizeList, LB_SETCURSEL,
                    static_cast<WPARAM>(FontItemMessage(m_hWnd, kSizeList, LB_FINDSTRINGEXACT,
                                                        static_cast<WPARAM>(-1),
                                                        reinterpret_cast<LPARAM>(shown.c_str()))),
                    0);
    Repaint();
}

void CFontDialog::OnEffectChange() {
    m_strikeOut = ::IsDlgButtonChecked(m_hWnd, kStrikeOutCheck) == BST_CHECKED;
    m_underline = ::IsDlgButtonChecked(m_hWnd, kUnderlineCheck) == BST_CHECKED;
    Repaint();
}

void CFontDialog::OnColourChange() {
    const LRESULT row = FontItemMessage(m_hWnd, kColourCombo, CB_GETCURSEL, 0, 0);
    if (row < 0) return;
    m_colour = static_cast<COLORREF>(FontItemMessage(m_hWnd, kColourCombo, CB_GETITEMDATA,
                                                     static_cast<WPARAM>(row), 0)) &
               0xFFFFFF;
    Repaint();
}

// Starts from the original LOGFONT so that fields the dialog does not offer, such as the character
// set, pass through unchanged. Each call builds a fresh copy, and no member is changed.
LOGFONT CFontDialog::Shown() const {
    LOGFONT lf = *m_cf.lpLogFont;
    lf.lfHeight = fc::HeightFromTenths(m_tenths);
    // Zero lets the font mapper pick the natural width for the new height. A width carried over
    // from another size would stretch or squeeze the letters.
    lf.lfWidth = 0;
    // The initial weight stays while its style does (a semibold font is not made bold).
    if (m_style != m_initialStyle || (m_cf.Flags & CF_INITTOLOGFONTSTRUCT) == 0)
        lf.lfWeight = fc::WeightOfStyle(m_style);
    // Opening with weight 600 gives style 2. Left alone, it stays 600; going to bold italic makes
    // it 700, and coming back to bold restores 600, because the original structure has not been
    // touched.
    lf.lfItalic = fc::ItalicOfStyle(m_style) ? 1 : 0;
    // When the effects are not offered, strikeout and underline keep the values they came with.
    if ((m_cf.Flags & CF_EFFECTS) != 0) {
        lf.lfStrikeOut = m_strikeOut ? 1 : 0;
        lf.lfUnderline = m_underline ? 1 : 0;
    }
    const std::string face = fc::FitFaceName(m_face);
    // FitFaceName returns at most LF_FACESIZE - 1 bytes, so at least one of the zeros written here
    // remains as the terminator.
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::memcpy(lf.lfFaceName, face.data(), face.size());
    return lf;
}

// While the window exists this gives the current, unconfirmed selection; otherwise it gives the
// stored LOGFONT. The name getters below read only the stored one, so they do not follow changes
// made in an open dialog.
void CFontDialog::GetCurrentFont(LPLOGFONT font) const {
    if (font == nullptr) return;
    *font = m_hWnd != nullptr ? Shown() : *m_cf.lpLogFont;
}

CString CFontDialog::GetFaceName() const {
    const LOGFONT& lf = *m_cf.lpLogFont;
    return CString(std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)).c_str());
}

CString CFontDialog::GetStyleName() const {
    const LOGFONT& lf = *m_cf.lpLogFont;
    return CString(
        FontText(FontWords().styles[fc::StyleOf(lf.lfWeight, lf.lfItalic != 0)]).c_str());
}

// Marks just the sample as dirty. The background need not be erased, since OnPaint fills the whole
// rectangle itself, and skipping that avoids flicker.
void CFontDialog::Repaint() {
    if (m_hWnd != nullptr) ::InvalidateRect(m_hWnd, &m_sample, FALSE);
}

void CFontDialog::OnPaint() {
    CPaintDC paint(this);
    HDC dc = paint.m_hDC;
    RECT frame = m_sample;
    ::FillRect(dc, &frame, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    RECT inner = frame;
    ::InflateRect(&inner, -3, -3);
    const LOGFONT lf = Shown();
    HFONT font = ::CreateFontIndirect(&lf);
    // The saved state covers the clip region, font, text colour and background mode. Restoring it
    // also takes the new font out of the DC, which must happen before DeleteObject because a
    // selected font cannot be deleted.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    if (font != nullptr) ::SelectObject(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, (m_cf.Flags & CF_EFFECTS) != 0 ? m_colour : 0);
    const std::string text = FontText(FontWords().sampleText);
    ::DrawText(dc, text.c_str(), -1, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::RestoreDC(dc, saved);
    if (font != nullptr) ::DeleteObject(font);
}

// Shows the message and then puts the focus on the control at fault, while the dialog stays open.
// The words must already be in the program's code page; only the title is converted here.
bool CFontDialog::Refuse(const char* words, int control) {
    ::MessageBox(m_hWnd, words, FontText(FontWords().title).c_str(), MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(GetDlgItem(control));
    return false;
}

// Reads both edit controls again and does not rely on the members, because OnSizeEditChange skips
// text it cannot parse and m_tenths may still hold an older size. Nothing reaches the LOGFONT
// until every check has passed.
void CFontDialog::OnOK() {
    const FontDialogWords& w = FontWords();
    CString typedFace;
    GetDlgItemText(kFaceEdit, typedFace);
    m_face = Trimmed(typedFace);
    if (m_face.empty()) {
        Refuse(FontText(w.noFace).c_str(), kFaceEdit);
        return;
    }
    // Without CF_FORCEFONTEXIST any name that is not empty is accepted. The face the dialog opened
    // with is in the list, so it passes this check even if the built-in table lacks it.
    if ((m_cf.Flags & CF_FORCEFONTEXIST) != 0 &&
        FontItemMessage(m_hWnd, kFaceList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(m_face.c_str())) < 0) {
        Refuse(FontText(w.unknownFace).c_str(), kFaceEdit);
        return;
    }
    CString typedSize;
    GetDlgItemText(kSizeEdit, typedSize);
    int tenths = 0;
    if (!fc::ParsePointSize(typedSize.GetString(), tenths)) {
        Refuse(FontText(w.notANumber).c_str(), kSizeEdit);
        return;
    }
    // The limits are whole points and are scaled to tenths. With limits of 8 and 72 the range is
    // 80 to 720, so 72 passes and 72.5, being 725, is refused.
    if ((m_cf.Flags & CF_LIMITSIZE) != 0 &&
        (tenths < m_cf.nSizeMin * 10 || tenths > m_cf.nSizeMax * 10)) {
        char text[160];
        std::snprintf(text, sizeof text, FontText(w.outOfRange).c_str(), m_cf.nSizeMin,
                      m_cf.nSizeMax);
        Refuse(text, kSizeEdit);
        return;
    }
    // This has to come before the call to Shown, which takes the height from m_tenths.
    m_tenths = tenths;
    *m_cf.lpLogFont = Shown();
    m_cf.iPointSize = m_tenths;
    if ((m_cf.Flags & CF_EFFECTS) != 0) m_cf.rgbColors = m_colour;
    // Styles 2 and 3 are the bold ones, and italic is added on top, so bold italic carries both
    // the bold and the italic bit.
    m_cf.nFontType =
        static_cast<WORD>(SCREEN_FONTTYPE | (m_style >= 2 ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                          (fc::ItalicOfStyle(m_style) ? ITALIC_FONTTYPE : 0));
    EndDialog(IDOK);
}

// The error is cleared first, so after FALSE a caller can tell a cancel, which leaves it at 0,
// from a failure, which sets a code.
BOOL ChooseFontA(LPCHOOSEFONTA cf) {
    tarvex::mfc::set_common_dialog_error(0);
    if (cf == nullptr || cf->lStructSize != sizeof(CHOOSEFONTA)) {
        tarvex::mfc::set_common_dialog_error(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (cf->lpLogFont == nullptr) {
        tarvex::mfc::set_common_dialog_error(CDERR_INITIALIZATION);
        return FALSE;
    }
    CFontDialog dialog;
    dialog.m_cf = *cf;
    // The caller's LOGFONT is read at the start and written only by an answer.
    dialog.m_lf = *cf->lpLogFont;
    // The copy of the structure brought the caller's pointer along, so it has to be redirected
    // after that copy. From here on the dialog works on its own m_lf.
    dialog.m_cf.lpLogFont = &dialog.m_lf;
    const INT_PTR result = dialog.DoModal();
    if (result == -1) tarvex::mfc::set_common_dialog_error(CDERR_INITIALIZATION);
    // A cancelled or failed dialog leaves the caller's structure as it was. After OK just the
    // font, point size, colour and font type are copied back, so the flags that the dialog keeps
    // for itself do not leak out.
    if (result != IDOK) return FALSE;
    *cf->lpLogFont = dialog.m_lf;
    cf->iPointSize = dialog.m_cf.iPointSize;
    cf->rgbColors = dialog.m_cf.rgbColors;
    cf->nFontType = dialog.m_cf.nFontType;
    return TRUE;
}
