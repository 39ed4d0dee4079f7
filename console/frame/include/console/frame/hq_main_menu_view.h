// CHqMainMenuView: the main-menu strip, the band of large buttons docked at the top of the main
// frame (tool window code 3, 43 pixels high). Each of its six fixed items stands for one area of
// the console: choosing one shows that area's pane through view event 10 ({3, the item's target
// code}); two items act instead: item 1 opens the web console of the login server in the
// browser, item 5 the help. Both keep the selection where it was and fire nothing. Items 6 and 7
// show the views pane and the user views pane, once those panes are registered
// (main_menu_items.h).
//
// Layout: the items sit right-aligned between y 12 and 42, each 34 pixels wider than its text in
// "FONT_COMMAND" (the last one 24, 10 pixels from the right edge), laid out anew on every paint,
// size change and mouse event.
//
// Mouse: an item acts when the left button goes down and comes up over the same item and that
// item is not the selected one; a release anywhere else only clears the pressed state.
//
// Painting goes through the frame's back buffer (one copy to the window). User-interface thread
// only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "skin/bars/ds_child_wnd.h"
#include "skin/render/ds_back_buffer.h"

class CDSBufferDC;

class CHqMainMenuView : public CDSChildWnd {
    DECLARE_DYNAMIC(CHqMainMenuView)
public:
    static constexpr int kStripHeight = 43;
    static constexpr int kItemTop = 12;
    static constexpr int kItemBottom = 42;
    static constexpr std::uint32_t kBackColour = 0xFFB0C2DA;

    struct Item {
        int nIndex = 0;
        int nTextId = 0;
        RECT rect{0, 0, 0, 0};
        int nTarget = 0;
        int nSpare = 0;
        // Where the item stands from the left among the items; -1: at its place in the list.
        int nPlace = -1;
    };

    CHqMainMenuView();
    ~CHqMainMenuView() override;

    // Fills the items from the strip's table: the six fixed ones, and the views and user views
    // items when their panes have registered constructors; the selection goes back to item 0.
    void InitItems();

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // Item `index` (0..count-1), with its rectangle of the last layout.
    const Item& GetItem(int index) const { return m_items.at(static_cast<size_t>(index)); }
    int GetSelectedIndex() const { return m_nSelected; }
    int GetHoverIndex() const { return m_nHover; }
    int GetPressedIndex() const { return m_nPressed; }
    bool IsPressed() const { return m_bPressed != 0; }
    bool IsTracking() const { return m_bTracking != 0; }

    // Makes `index` the selected item (an index outside the items becomes 0) and repaints.
    // Fires nothing.
    void SetSelectedIndex(int index);
    // The item whose rectangle holds the client point (the first one), -1 when none.
    int HitTest(POINT point) const;

    // Lays the items out for a client `width`, in the order of their places: from the last to
    // the first, each right edge at the left edge of the item after it (width - 10 for the last)
    // and each left edge `textWidth` + 34 pixels left of that reference (the client width for
    // the last item).
    static void LayoutItems(std::vector<Item>& items, int width,
                            const std::function<int(const Item&)>& textWidth);
    // The positions of `items` in the order they stand from the left (by place, then by list
    // position).
    static std::vector<size_t> DisplayOrder(const std::vector<Item>& items);
    // LayoutItems for the window's client width, with the texts measured in "FONT_COMMAND".
    void RecalcLayout();
    // The pixel width of `text` in "FONT_COMMAND".
    static int MeasureText(const std::string& text);
    // The text an item shows, in the thread's language.
    static std::string ItemText(const Item& item);

    // The web console's address: "http://<server>:<port>".
    static std::string WebConsoleAddress(const std::string& server, int port);

    // Composes the whole client area into the back buffer (what OnPaint copies to the window).
    void Render();
    const CDSBackBuffer& GetBackBuffer() const { return m_buffer; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Items, separators and their looks over the strip's background (width x height).
    void Draw(CDSBufferDC& buffer, int width, int height);
    // Item `index` chosen by the operator: the web console, the help or the item's pane.
    void ChooseItem(int index);
    void Repaint();

    CDSBackBuffer m_buffer;
    int m_nHover = -1;
    int m_nSelected = 0;
    int m_nPressed = -1;
    int m_bPressed = 0;
    int m_bTracking = 0;
    std::vector<Item> m_items;
};

// The strip registered under code 3 on the view bus, or null when there is none.
CHqMainMenuView* FindMainMenuView();
