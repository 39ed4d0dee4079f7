// CDSTreeCtrl: the owner-drawn tree of the toolkit (window class "DS_TREECTRL"), the base of the
// console's navigation, check-box, device and drop-down trees. It keeps its own item nodes
// (ds_tree_item.h), a current item, a selection list (single, Ctrl and Shift selection), a
// layout table mapping every visible item to a rectangle in content coordinates, two
// CDSScrollBar children, and reports user actions to its owner (else its parent) as WM_NOTIFY
// with an NMDSTREE record.
//
// Layout is deferred: edits mark it stale and it is rebuilt once, before anything reads it
// (painting, hit tests, keys, scrolling, LookupItemRect, Expand, SelectItem, RecalcLayout) or
// when the thread's queue reaches the posted idle message, so filling a tree costs one layout,
// not one per item. Deleting an item lays out at once, as the origin must follow the shrunken
// content before anything else moves it. Records are kept in layout order, whose tops never
// decrease: painting and hit tests find their rows by binary search; the index from an item to
// its record is made only when something asks for an item's row. Nodes are cut from an arena of
// the tree's own and all go back to it at once when the tree is emptied.
//
// References: no field of the tree ever points at a deleted node (current, click, hot,
// hot-button, range start, the selection list, the layout records). Owners may delete items,
// empty the tree or destroy it inside any notification handler; the tree looks its nodes up anew
// after every send and stops when its window is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/tool_tip_ctrl.h"
#include "platform/wnd.h"
#include "skin/controls/ds_list_cell_arena.h"
#include "skin/controls/ds_paint_target.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin/controls/ds_tree_item.h"
#include "skin/render/ds_back_buffer.h"

class CDSBufferDC;

class CDSTreeCtrl : public CWnd, public skin::DSPaintTarget {
    DECLARE_DYNAMIC(CDSTreeCtrl)
public:
    using Node = tag_DSTreeItem_Node;
    struct ItemRect {
        Node* pItem;
        RECT rc;
    };
    static constexpr UINT kVertBarId = 100;
    static constexpr UINT kHorzBarId = 101;
    static constexpr int kBar = 17;

    CDSTreeCtrl();
    ~CDSTreeCtrl() override;

    // Overridable operations of the trees built on this one, in this order.
    // The tool tip's text; 1024 characters or more become the first 1020 plus "...".
    virtual void SetTipText(const char* text);
    // Paints the whole client area.
    void Paint(HDC dc) override;
    // Height of the visible rows under `item` (null: the top level; DSTI_ROOTITEM: the root's
    // children).
    virtual int GetContentHeight(Node* item);
    // Width needed by the visible items under `item` at indentation `level`.
    virtual int GetContentWidth(Node* item, int level);
    // Walks the visible items under `parent` as the layout does and gives `target`'s rectangle;
    // TRUE when found and not below the painting's rectangle.
    virtual BOOL FindItemRect(Node* parent, Node* target, int* x, int* y, RECT* out);
    virtual void DrawSubtree(CDSBufferDC* dc, Node* item, int dx, int dy, int left, int top,
                             int right, int bottom);
    virtual void DrawItem(CDSBufferDC* dc, Node* item, int dx, int dy, int left, int top, int right,
                          int bottom);
    BOOL PreTranslateMessage(MSG* msg) override;

    // Registers the class and creates the window (WS_CLIPCHILDREN added, no title).
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    static BOOL RegisterDSTreeCtrlClass();
    static LRESULT AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Items. Node arguments take DSTI_ROOTITEM where noted in ds_tree_item.h.
    Node* InsertItem(const char* text, Node* parent, Node* insertAfter, DWORD dwShow, DWORD dwState,
                     const char* tip, const char* imageKey, int user1, int user2, void* data);
    Node* AddItem(Node* parent, const char* text, const char* tip, const char* imageKey,
                  void* data);
    void DeleteItem(Node* item);
    void DeleteAllItems();
    Node* GetChildItem(Node* item);
    Node* GetRootItem() const { return m_pRoot; }
    void SetItemText(Node* item, const char* text);
    void SetItemImageKey(Node* item, const char* key);
    void SetItemTipText(Node* item, const char* text);
    void SetItemData(Node* item, void* data);
    void SetCheck(Node* item, BOOL check);
    void UpdateParentChecks(Node* item);
    // 1 collapse, 2 expand (and scroll the branch into view), 3 expand the whole subtree.
    void Expand(Node* item, int code);
    Node* SelectItem(Node* item);
    Node* GetSelectedItem() const { return m_pCurItem; }
    void SortChildItems(Node* item, int (*compare)(void*, void*));
    void SortItems(Node* parent, int (*compare)(void*, void*, void*), void* user);
    BOOL LookupItemRect(Node* item, RECT* out);
    void GetViewRect(RECT* out) const;
    void RecalcLayout();
    DWORD ApplyStyle(DWORD style);
    // The item at a client point with the current origin, and the part hit (0 item, 1 expand
    // button, 2 check box or radio button).
    Node* HitTest(int dx, int dy, int* part, int x, int y);

    // Read-only views for owners and tests.
    const std::vector<ItemRect>& GetLayoutRecords();
    const std::vector<Node*>& GetSelectedList() const { return m_listSelected; }
    POINT GetOrigin() const { return m_ptOrigin; }
    bool IsLayoutStale() const { return m_bLayoutStale; }
    CDSScrollBar& VertBar() { return m_vScroll; }
    CDSScrollBar& HorzBar() { return m_hScroll; }
    Node* GetHotItem() const { return m_pHotItem; }
    Node* GetHotButtonItem() const { return m_pHotButtonItem; }
    Node* GetClickItem() const { return m_pClickItem; }
    Node* GetRangeStart() const { return m_pRangeStart; }

    int m_bCtrlDown = 0, m_bRightButton = 0, m_bShiftDown = 0;
    int m_bMultiSelect = 0;
    char m_szBackColorKey[64];
    char m_szFontKey[64];
    POINT m_ptOrigin{0, 5};
    int m_cxLineStep = 20, m_cyLineStep = 20;
    int m_cxItem = 20, m_cyItem = 20;
    int m_nColumns = 1;
    int m_nIndent = 20;
    int m_cxLineGap = 0, m_cyLineGap = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    Node* Resolve(Node* item) const { return item == DSTI_ROOTITEM ? m_pRoot : item; }
    DWORD ViewType() const;
    // The low 16 bits of the window style, read at the start of every layout and painting.
    DWORD TreeStyle() const;
    void ReadTreeStyle();
    Node* FindSibling(Node* first, Node* wanted);
    // The last node of the sibling list starting at `first` (children of `parent`).
    Node* LastSibling(Node* parent, Node* first);
    // The layout: every visible item from the root, into the records.
    void LayoutItem(Node* item, int x, int& y);
    // Lays out the top-level chain and everything shown below it into the records, which must
    // come in layout order (tops never decreasing); `y` starts at 0. Trees with rows or grids
    // of their own replace it (and then GetContentHeight and GetContentWidth with it).
    virtual void LayoutItems(int& y);
    // The index of `item`'s layout record, kNoRecord when it has none. The index from items to
    // records is made on the first lookup after a layout: filling and painting a tree never
    // need it, only selecting, expanding and keys do.
    static constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);
    std::size_t RecordOf(Node* item);
    // How many items the layout shows (every item whose ancestors are all expanded).
    std::size_t CountShownItems() const;
    void LayoutChildren(Node* parent, int x, int& y);
    int TextWidth(const Node* item);
    // Marks the layout stale and makes sure the idle message is on its way.
    void MarkLayoutStale();
    // Brings a stale layout up to date (RecalcLayout) before it is read.
    void EnsureLayout();
    void ClearLayout();
    void UpdateScrollBars();
    void ClampVertical(bool bySize);
    void ClampHorizontal();
    // Forgets every reference to `node` (which is about to be freed).
    void Forget(Node* node);
    void FreeSubtree(Node* node);
    // A node from the tree's arena with every field empty: numbers 0, pointers null, the three
    // texts empty (written up to their terminators only, not zero-filled as a whole).
    Node* NewNode();
    // Frees every node at once (the arena's chunks) and forgets every node pointer of the tree's
    // own fields; the caller has emptied the layout and the selection list first.
    void FreeAllNodes();
    void ApplyCheckDown(Node* item, BOOL check);
    void ClickSelect(Node* item, int x, int y);
    void SelectAlone(Node* item, int x, int y);
    // Sends the notification; false when the tree is gone. The owner may have deleted items in
    // its handler: callers read the tree's fields anew afterwards, never a node they held.
    bool NotifyParent(UINT code, int x, int y);
    // Whether `self` still is the window of `tree`. Static: after a handler deleted the tree, no
    // member of it may be called.
    static bool Alive(HWND self, const CWnd* tree);
    void RepaintNow();
    void SetUpTips();
    // Index of the first record whose row reaches below content y `top`.
    std::size_t FirstRecordBelow(int top) const;
    template <typename Less>
    void SortSiblings(Node* parent, Less less);

    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    void OnNcPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnEnable(BOOL enable);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    void OnMouseLeave();
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    LRESULT OnLayoutIdle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    Node* m_pRoot = nullptr;
    Node* m_pCurItem = nullptr;
    Node* m_pClickItem = nullptr;
    Node* m_pHotItem = nullptr;
    Node* m_pHotButtonItem = nullptr;
    CDSScrollBar m_hScroll;
    CDSScrollBar m_vScroll;
    int m_bHScrollShown = 0, m_bVScrollShown = 0;
    CToolTipCtrl m_toolTip;
    int m_bTipsSetUp = 0;
    int m_bTrackingMouse = 0;
    int m_nEnableState = 0;
    CDSBackBuffer m_buffer;
    int m_bRebuildLayout = 1;
    HFONT m_fontMarked = nullptr;
    // Where texts are measured (made on the first measurement) and the font it came with.
    HDC m_hMeasureDC = nullptr;
    HGDIOBJ m_hMeasureFont = nullptr;
    // The widths of the ASCII characters in the font they were read for (null: not read).
    HFONT m_hWidthFont = nullptr;
    int m_asciiWidths[128] = {};
    std::unordered_map<Node*, std::size_t> m_mapItemRect;
    std::vector<ItemRect> m_listItemRect;
    bool m_bRecordIndexBuilt = false;
    // The right edge of the widest record of a full-row tree without grid rows, as the last
    // layout found it; -1 when not known (another style, or no layout since the records went).
    // The tree's content width while the layout is fresh.
    int m_nLayoutRight = -1;
    std::vector<Node*> m_listSelected;
    RECT m_rcPaint{0, 0, 0, 0};
    Node* m_pRangeStart = nullptr;

    bool m_bLayoutStale = false;
    bool m_bIdlePosted = false;
    bool m_bAutoDelete = false;
    DWORD m_dwTreeStyle = 0;
    // The node inserted last (null once deleted): where the next append usually goes.
    Node* m_pLastAppended = nullptr;
    // Where the nodes live: a tree is filled node after node, often with tens of thousands of
    // them, so nodes are cut from large chunks instead of one heap block each; the chunks go
    // when the last node does.
    DSListCellArena m_nodeArena;
};
