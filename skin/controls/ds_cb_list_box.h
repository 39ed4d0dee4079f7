// CDSCBListBox: the item list inside a combo box's drop-down. Every string a page puts into a
// skinned combo box lives here. Items are measured when they are added (width and height at
// once) and rendered into one 32-bit picture the first time they are shown (the normal and the
// selected look are the same picture), so painting and scrolling only copy pixels. The highlight
// follows the mouse (code 6 to the parent), a click or a key chooses (LBN_SELCHANGE), Enter
// chooses and ends (1, then LBN_SELCANCEL), Escape ends (LBN_SELCANCEL).
//
// Items are shared records: the combo's filter keeps a master list of the same records and
// appends the matching ones again, so a record lives as long as either list holds it.
// Selection (which is also the highlight), its copy and the caret follow their items through
// insertions and deletions (a deleted one becomes -1). The font pickers' captions "最近使用字体"
// and "所有字体" (compared in the process code page) are bands that are never hot nor chosen by the
// mouse.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skin/controls/ds_control.h"
#include "skin/controls/ds_scroll_bar.h"

class CString;

class CDSCBListBox : public CDSControl {
    DECLARE_DYNAMIC(CDSCBListBox)
public:
    static constexpr int kItemHeight = 23;
    static constexpr int kUnrenderedHeight = 19;
    static constexpr UINT kVertBarId = 333;
    // Item flags.
    static constexpr int kTextItem = 1;
    static constexpr int kOwnFace = 2;
    static constexpr int kWithIcon = 4;
    // Notification codes besides LBN_SELCHANGE and LBN_SELCANCEL.
    static constexpr WORD kHighlightChanged = 6;

    struct Item {
        int flags = 0;
        std::string text;
        std::string dataText;
        std::string iconKey;
        std::string faceName;
        int height = kUnrenderedHeight;
        int width = 0;
        int iconWidth = 0;
        int mark = 0;
        bool caption = false;
        DWORD_PTR data = 0;
        // Drawn on first show: width x height pixels, empty until then.
        std::vector<std::uint32_t> picture;
    };
    using ItemPtr = std::shared_ptr<Item>;
    // What the adding services take.
    struct ItemDesc {
        int flags = kTextItem;
        const char* text = nullptr;
        const char* dataText = nullptr;
        const char* iconKey = nullptr;
        const char* faceName = nullptr;
    };

    CDSCBListBox() = default;
    ~CDSCBListBox() override;

    // A window of class "ClassDSCBListBox", style unchanged.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AttachControl(CWnd* source, int ownerValue) override;
    void AdaptStyles() override;
    int InitControl() override;
    // Lays the scroll bar out for the items.
    void OnImagesChanged() override;

    // Appends a text item; its index.
    int AddString(const char* text);
    // -1 appends (the new index); 0 .. count inserts (0); else -1.
    int InsertString(int index, const char* text);
    int InsertStringWithIcon(int index, const char* text, const char* iconKey);
    // The general form of the two above.
    int InsertItem(int index, const ItemDesc& desc);
    // Appends a record some other list holds too (not copied); its index, -1 for null.
    int AppendItem(ItemPtr item);
    // Appends many shared records with one layout and one repaint; the new count.
    int AppendItems(const std::vector<ItemPtr>& items);
    // The new count, or -1 for a bad index.
    int DeleteString(int index);
    // Empties the list. Records held elsewhere too stay alive either way; `freeItems` also drops
    // their pictures' memory when this list was their only holder.
    void ResetContent(BOOL freeItems);

    // 0 and the text in `out`, or -1 for a bad index (out unchanged).
    int GetText(int index, CString& out) const;
    // Copies the text with its terminator into `buffer` of `size` bytes, cut at a whole character
    // of the process code page when it does not fit; -1 for a bad index, a null buffer or a size
    // below 1, else 0.
    int GetTextBuffer(int index, char* buffer, int size) const;
    // The text's length, -1 for a bad index.
    int GetTextLength(int index) const;
    const char* GetTextPtr(int index) const;

    // Below the count (-1 included): selection, its copy and the caret become `index`; 0. Else -1.
    // No repaint.
    int SetCurSel(int index);
    int SetTopIndex(int index);
    // The first item at or after max(start, 0) whose text equals `text` byte for byte; -1.
    int FindStringExact(int start, const char* text) const;
    // The same, and marks the found item.
    int FindAndMark(int start, const char* text);
    // Whole items that fit from the top index.
    int GetVisibleCount() const;
    int SetItemHeight(int index, int height);
    int GetItemHeight(int index) const;
    // The sum of the item heights, kept as items come and go.
    int GetTotalHeight() const { return static_cast<int>(m_nTotalHeight); }

    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetCurSel() const { return m_nCurSel; }
    int GetSelCopy() const { return m_nSelCopy; }
    int GetCaretIndex() const { return m_nCaret; }
    int GetTopIndex() const { return m_nTopIndex; }
    const Item* GetItem(int index) const {
        return BadIndex(index) ? nullptr : m_items[index].get();
    }
    Item* GetItem(int index) { return BadIndex(index) ? nullptr : m_items[index].get(); }
    const std::vector<ItemPtr>& Items() const { return m_items; }
    CDSScrollBar& VertBar() { return m_vertBar; }
    // The item with its picture drawn (null for a bad index).
    const Item* ShownItem(int index);
    // Items whose picture has been drawn (they were shown).
    int RenderedCount() const;
    // Paints at once through a window device context (nothing while hidden).
    void RepaintNow();
    void SetWheel(short delta) { OnMouseWheel(0, delta, CPoint(0, 0)); }

    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool BadIndex(int index) const { return index < 0 || index >= GetCount(); }
    ItemPtr MakeItem(const ItemDesc& desc);
    void Measure(Item& item);
    void Render(Item& item);
    HFONT ItemFont(const Item& item, bool* owned);
    // The item under `point` with rectangles stacked from `top` and narrowed by `inset` at both
    // sides; -1 when none.
    int HitTest(CPoint point, int top, int inset) const;
    void Notify(WORD code);
    bool Alive(HWND self) const;
    bool DrawClient(CDSBufferDC& buffer, int w, int h) override;

    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    void OnMouseLeave();
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    std::vector<ItemPtr> m_items;
    long long m_nTotalHeight = 0;
    int m_nTopIndex = 0;
    int m_nCurSel = -1;
    int m_nSelCopy = -1;
    int m_nCaret = -1;
    int m_bPressed = 0;
    CDSScrollBar m_vertBar;
    // A memory device context the items are measured in, made on first use.
    HDC m_hMeasureDC = nullptr;
};
