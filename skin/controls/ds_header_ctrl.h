// CDSHeaderCtrl: the column header of the report list. The platform header keeps the columns
// (width, caption, format, image, order), the divider drags and the click reports; this class
// only paints: the skin background, a separator per item, each caption fitted to its item, the
// sort marks and, with flag 0x4, a fold/expand box in the first item. Always 24 pixels high.
//
// Paints into its own pixel buffer, which grows with the client area and never shrinks.
#pragma once

#include <cstdint>
#include <string>

#include "platform/header_ctrl.h"
#include "skin/render/ds_back_buffer.h"

class CDC;
class CDSBufferDC;

class CDSHeaderCtrl : public CHeaderCtrl {
    DECLARE_DYNAMIC(CDSHeaderCtrl)
public:
    // The number of items, kept up to date from the header's own insert and delete messages so
    // that the list can read it on every cell lookup without a message.
    int KeptItemCount() const { return m_nKeptItemCount; }

    static constexpr int kHeight = 24;
    // Flags bit: the fold/expand box in the first item.
    static constexpr int kToggleBox = 0x4;
    // Room a sort mark takes right of the caption when the caption is fitted.
    static constexpr int kSortMarkRoom = 13;
    // How far inside the narrowed item rectangle a caption is drawn, at the left and the right.
    static constexpr int kCaptionInset = 5;

    CDSHeaderCtrl() = default;
    ~CDSHeaderCtrl() override;

    // Invalidates the whole header (with erase).
    virtual void Refresh();
    // Paints the whole header into `dc`.
    virtual void Paint(CDC* dc);

    // Column `column` shows mark 1 (HDF_SORTUP, drawn "SORTDOWN") or any other mark (HDF_SORTDOWN,
    // drawn "SORTUP"); every other item loses both bits. Invalidates that item.
    void SetSortMark(int column, int mark);
    // Whether the cursor lies in the toggle box of item 0 (whatever the flags).
    BOOL HitToggleBox();
    void SetToggleState(int state);
    int GetToggleState() const { return m_nToggleState; }

    // Fits `caption` to the item rectangle `rect` (narrowed by 5 at the sides and 1 at top and
    // bottom here) given the caption's measured width: a caption that does not fit the text area
    // (the narrowed rectangle less kCaptionInset at each side, where Paint draws it) loses
    // centring and is cut at a whole character and ends in "...". The DrawText flags back.
    static UINT FitCaption(std::string& caption, int format, RECT& rect, int textWidth);

    // The toggle box of an item rectangle.
    static RECT ToggleBoxRect(const RECT& item);

    int m_nFlags = 0;
    const CDSBackBuffer& GetBackBuffer() const { return m_buffer; }

protected:
    void PreSubclassWindow() override;

    LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteItem(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

    CDSBackBuffer m_buffer;
    int m_nToggleState = 0;
    int m_nKeptItemCount = 0;
};
