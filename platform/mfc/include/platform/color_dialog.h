// CColorDialog: the framework's colour dialog (common_color_dialog.h tells what the window does).
// The caller gives the initial colour and the flags, may change m_cc before DoModal (the custom
// colours, the flags), and reads the answer with GetColor after IDOK.
#pragma once

#include <memory>

#include "platform/color_choice.h"
#include "platform/common_color_dialog.h"
#include "platform/dialog.h"

class CColourSwatchGrid;

class CColorDialog : public CDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    // Ids of the window's controls.
    static constexpr int kBasicLabel = 1088;
    static constexpr int kCustomLabel = 1089;
    static constexpr int kDefineButton = 1090;
    static constexpr int kRedLabel = 1091;
    static constexpr int kGreenLabel = 1092;
    static constexpr int kBlueLabel = 1093;
    static constexpr int kRedEdit = 1094;
    static constexpr int kGreenEdit = 1095;
    static constexpr int kBlueEdit = 1096;
    static constexpr int kAddButton = 1097;
    static constexpr int kColourLabel = 1098;
    // The swatch grids: tab stops, picked by a click or the arrow keys.
    static constexpr int kBasicGrid = 1099;
    static constexpr int kCustomGrid = 1100;

    // The initial colour is clrInit (CC_RGBINIT is set); the custom colours are the process's
    // saved ones (GetSavedCustomColors) unless m_cc.lpCustColors is changed.
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    ~CColorDialog() override;

    // IDOK with the colour in m_cc.rgbResult, IDCANCEL, or -1 when the window could not be made
    // or the record cannot be run with (no custom colours).
    INT_PTR DoModal() override;

    COLORREF GetColor() const { return m_cc.rgbResult; }
    // While the dialog is open: makes `colour` the current one (fields, swatch, selection).
    void SetCurrentColor(COLORREF colour);
    // The 16 custom colours shared by every colour dialog of the process that keeps them.
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLORA m_cc;

    // The colour shown now; whether the part with the fields is open; the selected swatch
    // (-1 none) of each grid; the custom slot the next "Add" writes into.
    COLORREF CurrentColour() const { return m_current; }
    bool IsFullOpen() const { return m_full; }
    int SelectedBasic() const;
    int SelectedCustom() const;
    // Screen rectangle of basic swatch `index` or of custom swatch `index` (for clicks).
    RECT BasicSwatchRect(int index) const;
    RECT CustomSwatchRect(int index) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPaint();
    void OnBasicPicked();
    void OnCustomPicked();
    void OnDefineCustom();
    void OnAddCustom();
    void OnChannelChange();
    DECLARE_MESSAGE_MAP()

private:
    void OpenFull();
    void ShowColour(COLORREF colour, bool fields);
    void SelectSwatches(int basic, int custom);
    void Repaint();

    COLORREF m_current = 0;
    bool m_full = false;
    bool m_filling = false;
    int m_nextSlot = 0;
    std::unique_ptr<CColourSwatchGrid> m_basicGrid;
    std::unique_ptr<CColourSwatchGrid> m_customGrid;
    // The current colour's swatch, from the template's dialog units at initialisation.
    RECT m_preview{};
    int m_fullWidth = 0;
};
