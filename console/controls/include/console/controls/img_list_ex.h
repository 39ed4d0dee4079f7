// CImgListEx: the toolkit's thumbnail list (CDSImgListCtrl) with its columns centred in the
// client area, the image and caption areas scaled with the item height, and DrawList, which
// renders every item into a picture for saving (the VLAN report saves it as a JPEG).
//
// Model. The usable width is the client less the visible bar and 10 pixels; it holds as many
// columns of item width + 5 as fit (at least one) and the remainder is split on both sides.
// With the caption option (m_bImageInset) the image area ends two fifths of the item height
// above the item's bottom and the caption starts 3 pixels below it. DrawList draws every row
// from the top whatever the list's scroll position, into a picture as high as all rows (or the
// client). Messages 2078 (back to page 1, paged mode off) and 2101 (wParam the page) are
// accepted; paged mode stays off. User-interface thread only.
#pragma once

#include "skin/controls/ds_img_list_ctrl.h"

class CDSBufferDC;
class CImage;

class CImgListEx : public CDSImgListCtrl {
public:
    static constexpr UINT kMsgFirstPage = 2078;
    static constexpr UINT kMsgShowPage = 2101;

    CImgListEx();
    ~CImgListEx() override;

    // Columns, remainder, rows and the bar for the present client size and items.
    void Relayout() override;
    // FALSE for an index outside the items.
    BOOL GetItemRect(int n, RECT& rect) const override;
    void Paint(CDC* dc) override;
    // Every item, scrolled or not, into `picture` (made here: client width x the larger of the
    // client height and all rows, 32 bits). False when nothing could be made.
    bool DrawList(CImage& picture);

    // The item size (74 x 87 unless changed); lays out again.
    void SetItemSize(int width, int height);
    // The image area of an item's rectangle: the whole item, or with the caption option the
    // item inset by 2 ending `bottomInset` above its bottom (two fifths of the item height on
    // the screen, 35 in DrawList's picture).
    RECT ImageArea(const RECT& item, int bottomInset) const;

    int GetRemainder() const { return m_nRemainder; }
    int GetCurrentPage() const { return m_nCurPage; }
    bool IsPaged() const { return m_bPaged; }

protected:
    LRESULT OnFirstPage(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowPage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The items whose rectangles at vertical offset `offset` reach into 0..height, drawn into
    // `buffer`; captions only when asked.
    void DrawItems(CDSBufferDC& buffer, int width, int height, int offset, bool captions,
                   int imageBottomInset) const;
    RECT ItemRectAt(int n, int offset) const;

    int m_nRemainder = 0;
    int m_nCurPage = 1;
    bool m_bPaged = false;
};
