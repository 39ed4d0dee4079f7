// A grid of colour swatches inside the colour dialog: painted by itself, a tab stop, picked by a
// click or moved over by the arrow keys (Home and End: the first and the last swatch). Each
// pick is told to the parent as WM_COMMAND with kSwatchPicked and the grid's id.
#pragma once

#include "platform/wnd.h"

class CColourSwatchGrid : public CWnd {
public:
    static constexpr WORD kSwatchPicked = 1;

    // A child of `parent` at `rect` (client coordinates of the parent) with `count` swatches
    // of `colours` in `columns` columns, each `cell` large, `pitch` apart. The grid reads the
    // colours when it paints: the caller keeps them alive and repaints after a change.
    BOOL CreateGrid(CWnd* parent, UINT id, const RECT& rect, const COLORREF* colours, int count,
                    int columns, SIZE cell, SIZE pitch);

    int Selected() const { return m_selected; }
    // Marks swatch `index` (-1: none) without telling the parent.
    void Select(int index);
    // The swatch's rectangle in the grid's client coordinates.
    RECT SwatchRect(int index) const;

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    UINT OnGetDlgCode();
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);
    DECLARE_MESSAGE_MAP()

private:
    void Pick(int index);

    const COLORREF* m_colours = nullptr;
    int m_count = 0;
    int m_columns = 1;
    SIZE m_cell{};
    SIZE m_pitch{};
    int m_selected = -1;
};
