// CFODropColorButton: a drop-down colour button. It takes over a button of a dialog
// (SubclassDlgItem; in a skinned dialog a user button, style 8, which the skin leaves alone) and
// paints a swatch of its colour with a drop arrow beside it; a click, or the space bar or the down
// arrow, drops the palette (CFOColorPaletteWnd) under it. A colour chosen there, or in the colour
// dialog behind the palette's "more colours" row, becomes the button's, and the parent hears of it
// as WM_COMMAND (the button's id, kColourChosen) with the button's window in lParam. Without a
// colour dialog (`m_moreColours` unset) the palette has no such row.
//
// Owns its palette; user-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "colorpicker/color_palette_wnd.h"
#include "platform/wnd.h"

class CFODropColorButton : public CWnd {
public:
    // The notification code of a chosen colour.
    static constexpr WORD kColourChosen = 0x0C01;

    CFODropColorButton();
    ~CFODropColorButton() override;

    // The colour shown (Windows RGB); setting it repaints.
    void SetColour(COLORREF colour);
    COLORREF GetColour() const { return m_colour; }

    // Drops the palette under the button.
    void DropPalette();
    CFOColorPaletteWnd& Palette() { return *m_pPalette; }

    // The colour dialog behind "more colours": opened on the colour shown, true and the choice
    // on OK.
    std::function<bool(COLORREF& colour)> m_moreColours;
    // The caption of the "more colours" row.
    std::string m_strMoreText = "More colours...";

protected:
    void PreSubclassWindow() override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnEnable(BOOL enable);
    DECLARE_MESSAGE_MAP()

private:
    void OnPaletteClosed(CFOColorPaletteWnd::Outcome outcome, COLORREF colour);
    void Choose(COLORREF colour);

    COLORREF m_colour = RGB(255, 255, 255);
    bool m_bPressed = false;
    std::unique_ptr<CFOColorPaletteWnd> m_pPalette;
};
