// CFontDialog: the framework's font dialog (common_font_dialog.h tells what the window does).
// The caller gives the initial font and the flags, may change m_cf before DoModal (the colour,
// the size limits), and reads the answer with the getters (or m_lf and m_cf) after IDOK.
#pragma once

#include <string>
#include <vector>

#include "platform/common_font_dialog.h"
#include "platform/dialog.h"

class CDC;

class CFontDialog : public CDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    // Ids of the window's controls.
    static constexpr int kFaceLabel = 1088;
    static constexpr int kFaceEdit = 1089;
    static constexpr int kFaceList = 1090;
    static constexpr int kStyleLabel = 1091;
    static constexpr int kStyleList = 1092;
    static constexpr int kSizeLabel = 1093;
    static constexpr int kSizeEdit = 1094;
    static constexpr int kSizeList = 1095;
    static constexpr int kEffectsLabel = 1096;
    static constexpr int kStrikeOutCheck = 1097;
    static constexpr int kUnderlineCheck = 1098;
    static constexpr int kColourLabel = 1099;
    static constexpr int kColourCombo = 1100;
    static constexpr int kSampleLabel = 1101;

    // With an initial font, m_lf is a copy of it and CF_INITTOLOGFONTSTRUCT is set. The printer
    // DC is not used (every face is a screen face).
    explicit CFontDialog(const LOGFONT* lplfInitial = nullptr,
                         DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS, CDC* pdcPrinter = nullptr,
                         CWnd* pParentWnd = nullptr);

    // IDOK with the answer in m_lf and m_cf, IDCANCEL, or -1 when the window could not be made
    // or the record cannot be run with (no LOGFONT).
    INT_PTR DoModal() override;

    // While the dialog is open: the font shown now; after it: the answer.
    void GetCurrentFont(LPLOGFONT font) const;
    CString GetFaceName() const;
    CString GetStyleName() const;
    // In tenths of a point.
    int GetSize() const { return m_cf.iPointSize; }
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return static_cast<int>(m_cf.lpLogFont->lfWeight); }
    BOOL IsStrikeOut() const { return m_cf.lpLogFont->lfStrikeOut != 0 ? TRUE : FALSE; }
    BOOL IsUnderline() const { return m_cf.lpLogFont->lfUnderline != 0 ? TRUE : FALSE; }
    BOOL IsBold() const { return GetWeight() >= FW_SEMIBOLD ? TRUE : FALSE; }
    BOOL IsItalic() const { return m_cf.lpLogFont->lfItalic != 0 ? TRUE : FALSE; }

    CHOOSEFONTA m_cf;
    LOGFONT m_lf{};

    // The faces listed, and the sample's rectangle in client coordinates.
    const std::vector<std::string>& ListedFaces() const { return m_faces; }
    RECT SampleRect() const { return m_sample; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPaint();
    void OnFaceListChange();
    void OnFaceEditChange();
    void OnStyleChange();
    void OnSizeListChange();
    void OnSizeEditChange();
    void OnEffectChange();
    void OnColourChange();
    DECLARE_MESSAGE_MAP()

private:
    LOGFONT Shown() const;
    bool Refuse(const char* words, int control);
    void Repaint();

    std::vector<std::string> m_faces;
    std::string m_face;
    int m_style = 0;
    int m_initialStyle = 0;
    int m_tenths = 100;
    bool m_strikeOut = false;
    bool m_underline = false;
    COLORREF m_colour = 0;
    bool m_filling = false;
    RECT m_sample{};
};
