/*
 * Runs a self-drawn tree control on MFC. Nodes are linked records in an arena, and a flat list in
 * display order holds the rectangle of each shown node in content coordinates; adding m_ptOrigin
 * turns those into client coordinates. Insertion merely marks the list stale: painting, hit tests
 * and scrolling call EnsureLayout first, and a posted message catches up when nothing has read it.
 * Mouse handlers change the state, repaint and tell the owner by WM_NOTIFY. The owner may destroy
 * the tree while handling that, so code that goes on after a notification first checks that the
 * tree is still alive.
 */
#include "skin/controls/ds_tree_ctrl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "platform/common_controls.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

IMPLEMENT_DYNAMIC(CDSTreeCtrl, CWnd)

namespace {

using skin::SkinColour;

// Posted to itself when the layout goes stale: the queue reaches it once the current burst of
// edits is over. Registered, so that it never collides with an owner's WM_USER messages.
UINT TreeLayoutIdleMessage() {
    // Registering the same string again gives the same number within a session, so all trees share
    // one message; the static saves repeating the call.
    static const UINT message = ::RegisterWindowMessage("DSTreeCtrlLayoutIdle");
    return message;
}

}  // namespace

// The registered number, read by the message map at dispatch time.
static UINT CDSTreeCtrl_LayoutIdleMessage = TreeLayoutIdleMessage();

// The two scroll messages are mapped raw, so their handlers get wParam undecoded and read the
// thumb position from the bar object. That also lets OnKeyDown send WM_VSCROLL with a zero lParam
// for paging.
BEGIN_MESSAGE_MAP(CDSTreeCtrl, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_NCPAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_ENABLE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSEHOVER, OnMouseHover)
ON_WM_MOUSELEAVE()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(WM_VSCROLL, OnVScroll)
ON_MESSAGE(WM_HSCROLL, OnHScroll)
ON_WM_KEYDOWN()
ON_REGISTERED_MESSAGE(CDSTreeCtrl_LayoutIdleMessage, OnLayoutIdle)
END_MESSAGE_MAP()

namespace {

using Node = tag_DSTreeItem_Node;

// Two colour formats meet here: the buffer takes 32-bit values with FF in the top byte, while
// kBorder is a GDI COLORREF meant for CreateSolidBrush. They can't be exchanged.
constexpr std::uint32_t kDisabledText = 0xFFB4B4B4;
constexpr COLORREF kBorder = RGB(123, 158, 189);

// Copies `text` into a field of `size` bytes, zero-terminated; a text longer than `keep` bytes is
// cut at a whole character at or below `cut` bytes and followed by `tail`. Never splits a
// multibyte character. Only the text and its terminator are written: the bytes after it are
// never read.
void CopyCut(char* field, std::size_t size, const char* text, std::size_t keep, std::size_t cut,
             const char* tail) {
    if (text == nullptr) {
        field[0] = '\0';
        return;
    }
    const std::size_t length = std::strlen(text);
    if (length <= keep) {
        const std::size_t n = std::min(length, size - 1);
        std::memcpy(field, text, n);
        field[n] = '\0';
        return;
    }
    // From here the text is longer than `keep`. `end` moves on by whole characters, so a two-byte
    // character that starts at byte 119 with a cut of 120 is left out, and the text ends at 119.
    std::size_t end = 0;
    while (end < length) {
        const std::size_t next = end + tarvex::ansi_char_length(text + end);
        if (next > cut) break;
        end = next;
    }
    std::memcpy(field, text, end);
    // `cut` must not be more than size - 1, or this unsigned subtraction wraps round. For an item
    // text at least 128 - 1 - 120 = 7 bytes are left, so the four dots fit.
    const std::size_t more = std::min(std::strlen(tail), size - 1 - end);
    std::memcpy(field + end, tail, more);
    field[end + more] = '\0';
}

// A text of 126 bytes is kept whole; one of 127 bytes becomes at most 120 bytes and four dots.
void CopyItemText(char* field, const char* text) { CopyCut(field, 128, text, 126, 120, "...."); }

// An image key cut to the 63 bytes its field holds, at a whole character.
void CopyImageKey(char* field, const char* key) { CopyCut(field, 64, key, 63, 63, ""); }

// Holds pointers obtained from the skin store, and nothing in this code frees them. Without an
// info record the size counts as 0 by 0, so sums of widths such as those in DrawItem still work.
struct Image {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    int w() const { return info ? info->width : 0; }
    int h() const { return info ? info->height : 0; }
};

Image Lookup(const char* key) {
    Image image;
    skin::GetSkinImage(key, &image.pixels, &image.info);
    return image;
}

// The target rectangle has the image's own size, unlike the row backgrounds, which are given the
// rectangle of the row.
void DrawAt(CDSBufferDC* dc, const Image& image, int x, int y) {
    skin::DrawSkinImage(dc, image.pixels, image.info, x, y, x + image.w(), y + image.h());
}

bool HasChildren(const Node* node) { return node->pChild != nullptr; }

}  // namespace

CDSTreeCtrl::CDSTreeCtrl() {
    std::snprintf(m_szBackColorKey, sizeof m_szBackColorKey, "%s", "COLOR_VIEWWND_BACK");
    std::snprintf(m_szFontKey, sizeof m_szFontKey, "%s", "FONT_COMMOM");
    // A bold italic font 14 units high, which DrawItem selects for marked items. The tree owns it,
    // and the destructor deletes it.
    m_fontMarked = ::CreateFont(14, 0, 0, 0, 700, TRUE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0,
                                FF_SWISS, "宋体");
}

// The window goes first, because messages sent while it is being destroyed can still reach
// handlers that read the nodes and the records. For a tree deleted from PostNcDestroy the handle
// is already null and this step is skipped.
CDSTreeCtrl::~CDSTreeCtrl() {
    if (m_hWnd != nullptr) DestroyWindow();
    ClearLayout();
    m_listSelected.clear();
    FreeAllNodes();
    // The DC gets back the font it was created with before it is deleted, so the skin's font is
    // not left selected in it.
    if (m_hMeasureDC != nullptr) {
        ::SelectObject(m_hMeasureDC, m_hMeasureFont);
        ::DeleteDC(m_hMeasureDC);
    }
    if (m_fontMarked != nullptr) ::DeleteObject(m_fontMarked);
}

// ---- Window ---------------------------------------------------------------------------------

BOOL CDSTreeCtrl::RegisterDSTreeCtrlClass() {
    return skin::EnsureDSWindowClass(skin::kClassDSTreeCtrl) ? TRUE : FALSE;
}

// The class must be registered before the window can be made. WS_CLIPCHILDREN keeps the tree's
// painting off its two scroll bars, which are child windows.
BOOL CDSTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!RegisterDSTreeCtrlClass()) return FALSE;
    return CWnd::Create(skin::kClassDSTreeCtrl, "", style | WS_CLIPCHILDREN, rect, parent, id);
}

// Class name and instance are set as a pair, since Windows looks up a class by both; another
// module's instance might not find it.
BOOL CDSTreeCtrl::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CWnd::PreCreateWindow(cs)) return FALSE;
    cs.lpszClass = skin::kClassDSTreeCtrl;
    cs.hInstance = skin::DSWindowClassInstance();
    return TRUE;
}

// Gives a C++ object to a window that has none, such as one made by class name alone: on its first
// message a tree is created, attached and handed that same message. A window that already has a
// permanent object gets default handling, so no second tree is attached to it. If subclassing
// fails, the new object is deleted at once.
LRESULT CDSTreeCtrl::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (CWnd::FromHandlePermanent(hwnd) != nullptr)
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    auto* tree = new CDSTreeCtrl;
    tree->m_bAutoDelete = true;
    if (!tree->SubclassWindow(hwnd)) {
        delete tree;
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    // SubclassWindow has stored the procedure it replaced as the one for default handling. Putting
    // DefWindowProc there keeps default handling from coming back into this function when that
    // procedure was this one.
    tree->m_pfnSuper = &::DefWindowProc;
    return AfxWndProc(hwnd, message, wParam, lParam);
}

// Just the trees made by AdoptProc delete themselves; the others belong to whoever created them.
// MFC calls this last, after the handle is detached, and no member may be used after the delete.
void CDSTreeCtrl::PostNcDestroy() {
    CWnd::PostNcDestroy();
    if (m_bAutoDelete) delete this;
}

int CDSTreeCtrl::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    CRect client;
    GetClientRect(&client);
    // Both bars start without WS_VISIBLE; RecalcLayout places them and shows the ones that are
    // needed. std::max keeps their rectangles from turning inside out in a client area smaller
    // than a bar.
    m_vScroll.Create(WS_CHILD | SBS_VERT,
                     CRect(client.right - kBar, client.top, client.right,
                           std::max(client.top, client.bottom - kBar)),
                     this, kVertBarId);
    m_hScroll.Create(WS_CHILD,
                     CRect(client.left, client.bottom - kBar,
                           std::max(client.left, client.right - kBar), client.bottom),
                     this, kHorzBarId);
    // Comes after the bars exist, because it runs a layout, and the layout moves, shows and fills
    // them.
    ApplyStyle(cs->style);
    return 0;
}

DWORD CDSTreeCtrl::TreeStyle() const { return m_dwTreeStyle; }

// The low 16 bits of the window style hold the tree's own flags. They are cached because a layout
// asks for them per item; RecalcLayout and Paint read them anew, so a style changed from outside
// takes effect there.
void CDSTreeCtrl::ReadTreeStyle() { m_dwTreeStyle = m_hWnd ? (GetStyle() & 0xFFFF) : 0; }
DWORD CDSTreeCtrl::ViewType() const { return TreeStyle() & DSTS_VIEWTYPEMASK; }

// Replaces the low 16 bits and keeps the window's high ones: 0x50000001 with a new style of 3
// becomes 0x50000003. View types 1 to 3 also set the scroll steps, and other types leave the steps
// as they were. Returns the whole previous style, or 0 without a window.
DWORD CDSTreeCtrl::ApplyStyle(DWORD style) {
    if (m_hWnd == nullptr) return 0;
    const DWORD previous = GetStyle();
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE,
                       static_cast<LONG_PTR>((previous & 0xFFFF0000u) | (style & 0xFFFFu)));
    switch (style & DSTS_VIEWTYPEMASK) {
        case 1:
            m_cxLineStep = m_cyLineStep = 42;
            m_cxLineGap = m_cyLineGap = 3;
            break;
        case 2:
            m_cxLineStep = m_cyLineStep = 23;
            m_cxLineGap = m_cyLineGap = 1;
            break;
        case 3:
            m_cxLineStep = m_cyLineStep = 20;
            m_cxLineGap = m_cyLineGap = 1;
            break;
        default:
            break;
    }
    RecalcLayout();
    RepaintNow();
    return previous;
}

// Reads no member of `tree`, whose object may already be deleted: just the pointer's value is
// compared. `self` must therefore be saved before the notification. Looking in the permanent map
// also catches a handle that now belongs to a different object.
bool CDSTreeCtrl::Alive(HWND self, const CWnd* tree) {
    return ::IsWindow(self) && CWnd::FromHandlePermanent(self) == tree;
}

// ---- Items ----------------------------------------------------------------------------------

Node* CDSTreeCtrl::FindSibling(Node* first, Node* wanted) {
    // A fill inserts after the item it made last, or after an ancestor of it (the item whose
    // placeholder child it made last). Those are live nodes of the tree, so they are compared
    // without walking the list, and `wanted` itself is never read: the caller's pointer may be
    // to no node at all. A node is in the list that starts at `first` when it has its parent.
    for (Node* n = m_pLastAppended; n != nullptr; n = n->pParent)
        if (n == wanted) return n->pParent == first->pParent ? n : nullptr;
    // Reached when `wanted` is not on the path up from the last insertion; this walk costs one
    // step per sibling.
    for (Node* c = first; c != nullptr; c = c->pNext)
        if (c == wanted) return c;
    return nullptr;
}

// The shortcut holds only while the last inserted node has no next sibling: after an insertion at
// the front or in the middle the list has to be walked. `first` must not be null.
Node* CDSTreeCtrl::LastSibling(Node* parent, Node* first) {
    // Filling appends to one list item after item: the node inserted last is usually its end.
    if (m_pLastAppended != nullptr && m_pLastAppended->pParent == parent &&
        m_pLastAppended->pNext == nullptr)
        return m_pLastAppended;
    Node* last = first;
    while (last->pNext != nullptr) last = last->pNext;
    return last;
}

// `parent` picks the list: a node means its children, null the top level, DSTI_TOPFIRST the front
// of the top level, and DSTI_ROOTITEM the children of the first top-level item. An `insertAfter`
// that is null or not found in that list appends at the end. The state is stored as given, so a
// checked item inserted here does not change the check marks of its ancestors; SetCheck does that.
Node* CDSTreeCtrl::InsertItem(const char* text, Node* parent, Node* insertAfter, DWORD dwShow,
                              DWORD dwState, const char* tip, const char* imageKey, int user1,
                              int user2, void* data) {
    if (parent == DSTI_ROOTITEM) {
        // Under the root item: there is none in an empty tree.
        if (m_pRoot == nullptr) return nullptr;
        parent = m_pRoot;
    }
    Node* node = NewNode();
    CopyItemText(node->szText, text);
    CopyItemText(node->szTip, tip);
    CopyImageKey(node->szImageKey, imageKey);
    node->dwShow = dwShow;
    node->dwState = dwState;
    node->nUser1 = user1;
    node->nUser2 = user2;
    node->pData = data;
    if (parent != nullptr && parent != DSTI_TOPFIRST) {
        node->pParent = parent;
        Node* first = parent->pChild;
        if (first == nullptr) {
            parent->pChild = node;
        } else if (insertAfter == DSTI_FIRST) {
            node->pNext = first;
            first->pPrev = node;
            parent->pChild = node;
        } else {
            Node* after = insertAfter != nullptr ? FindSibling(first, insertAfter) : nullptr;
            if (after == nullptr) after = LastSibling(parent, first);
            // The order matters: after->pNext is read for the new node and for the old neighbour
            // before it is overwritten last. The other way round, the rest of the list would be
            // lost.
            node->pPrev = after;
            node->pNext = after->pNext;
            if (after->pNext) after->pNext->pPrev = node;
            after->pNext = node;
        }
    } else if (m_pRoot == nullptr) {
        m_pRoot = node;
    } else if (parent == DSTI_TOPFIRST) {
        node->pNext = m_pRoot;
        m_pRoot->pPrev = node;
        m_pRoot = node;
    } else {
        Node* after = insertAfter != nullptr ? FindSibling(m_pRoot, insertAfter) : nullptr;
        if (after == nullptr) after = LastSibling(nullptr, m_pRoot);
        node->pPrev = after;
        node->pNext = after->pNext;
        if (after->pNext) after->pNext->pPrev = node;
        after->pNext = node;
    }
    m_pLastAppended = node;
    // Every insertion only marks the layout: whatever reads it next brings it up to date once,
    // so filling a tree item by item costs one layout instead of one per item.
    MarkLayoutStale();
    return node;
}

// Inserts at the end of the list with text and image shown, and marks the item, so DrawItem uses
// the marked font and crMarked for it. Null comes back in the one case where InsertItem gives
// null.
Node* CDSTreeCtrl::AddItem(Node* parent, const char* text, const char* tip, const char* imageKey,
                           void* data) {
    Node* node = InsertItem(text, parent, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0, tip,
                            imageKey, 0, 0, data);
    if (node != nullptr) {
        node->bMarked = 1;
        node->crMarked = 0xFFFF0000;
    }
    return node;
}

// Clears the single pointers that may name a node about to be freed; a new member that remembers a
// node belongs in this list and in FreeAllNodes. The selection and the layout records are not
// covered, so DeleteItem cleans them before it frees.
void CDSTreeCtrl::Forget(Node* node) {
    for (Node** ref : {&m_pCurItem, &m_pClickItem, &m_pHotItem, &m_pHotButtonItem, &m_pRangeStart,
                       &m_pLastAppended})
        if (*ref == node) *ref = nullptr;
}

// Frees children before their parent and reads each next link before the child's record goes back
// to the arena. The recursion is as deep as the branch.
void CDSTreeCtrl::FreeSubtree(Node* node) {
    for (Node* child = node->pChild; child != nullptr;) {
        Node* next = child->pNext;
        FreeSubtree(child);
        child = next;
    }
    Forget(node);
    m_nodeArena.Deallocate(node, sizeof(Node));
}

Node* CDSTreeCtrl::NewNode() {
    // Every field set, the three texts as empty ones: the record is not zero-filled as a whole
    // (the texts' 320 bytes are written up to their terminators by whoever fills them).
    auto* node = static_cast<Node*>(m_nodeArena.Allocate(sizeof(Node)));
    // Arena memory arrives with unknown content, so a field added to the node type must be given
    // its start value here too.
    node->dwShow = 0;
    node->dwState = 0;
    node->szText[0] = '\0';
    node->szTip[0] = '\0';
    node->szImageKey[0] = '\0';
    node->nUser1 = node->nUser2 = 0;
    node->nReserved1 = node->nReserved2 = node->nReserved3 = node->nReserved4 = 0;
    node->bMarked = 0;
    node->crMarked = 0;
    node->nReserved5 = 0;
    node->pData = nullptr;
    node->pParent = node->pChild = node->pNext = node->pPrev = nullptr;
    return node;
}

void CDSTreeCtrl::FreeAllNodes() {
    // A node owns nothing beyond its record: all of them go with the arena's chunks at once,
    // without a walk that would touch every record of a big tree once more. What pointed into
    // them goes first.
    m_pRoot = m_pCurItem = m_pClickItem = m_pHotItem = m_pHotButtonItem = nullptr;
    m_pRangeStart = m_pLastAppended = nullptr;
    m_nodeArena.Release();
}

// Unlinks the item, removes its branch from the selection and the layout, and then frees it; each
// step drops pointers that the free would leave dangling. The item must be a live node of this
// tree; null and the special values are ignored. Afterwards there is no current item, even if the
// deleted one was a different node, and the owner is not notified.
void CDSTreeCtrl::DeleteItem(Node* item) {
    if (item == nullptr || item == DSTI_ROOTITEM || item == DSTI_FIRST || item == DSTI_TOPFIRST)
        return;
    // Unlink.
    if (item->pPrev != nullptr) item->pPrev->pNext = item->pNext;
    if (item->pNext != nullptr) item->pNext->pPrev = item->pPrev;
    if (Node* parent = item->pParent) {
        if (parent->pChild == item) parent->pChild = item->pNext;
        // A parent that lost its last child is folded, so children added to it later start out
        // hidden.
        if (parent->pChild == nullptr) parent->dwState &= ~DSTIS_EXPANDED;
    } else if (m_pRoot == item) {
        // The root is the first remaining top-level item.
        m_pRoot = item->pNext;
    }
    // The selection list loses the item and its descendants before they are freed.
    if (!m_listSelected.empty()) {
        // Walks up from each selected node. This works after the unlinking because the item's
        // sibling links were bypassed but the pParent links inside its branch are intact.
        auto inside = [item](const Node* n) {
            for (; n != nullptr; n = n->pParent)
                if (n == item) return true;
            return false;
        };
        m_listSelected.erase(std::remove_if(m_listSelected.begin(), m_listSelected.end(), inside),
                             m_listSelected.end());
    }
    // No record may keep a freed node: drop the records and lay out again while the window
    // exists (the origin follows the smaller content at once).
    ClearLayout();
    FreeSubtree(item);
    // The last node gone: so are the arena's chunks.
    if (m_pRoot == nullptr) m_nodeArena.Release();
    m_pCurItem = nullptr;
    if (m_hWnd != nullptr) {
        m_bLayoutStale = false;
        RecalcLayout();
    } else {
        // RecalcLayout does nothing without a window, so the flag stays set for the first layout
        // after one exists.
        m_bLayoutStale = true;
    }
}

// The records and the selection hold node pointers, so they are emptied before the arena gives up
// its memory. The new layout waits for the next reader or for the posted message.
void CDSTreeCtrl::DeleteAllItems() {
    ClearLayout();
    m_listSelected.clear();
    FreeAllNodes();
    m_pRoot = m_pCurItem = m_pClickItem = m_pHotItem = m_pHotButtonItem = nullptr;
    m_pRangeStart = nullptr;
    MarkLayoutStale();
}

Node* CDSTreeCtrl::GetChildItem(Node* item) {
    item = Resolve(item);
    return item != nullptr ? item->pChild : nullptr;
}

// A null text is ignored here, whereas InsertItem turns it into an empty one. In a full-row tree
// the record's width comes from the text, so the layout goes stale; otherwise the width is fixed,
// nothing is repainted here, and the caller has to see to that.
void CDSTreeCtrl::SetItemText(Node* item, const char* text) {
    item = Resolve(item);
    if (item == nullptr || text == nullptr) return;
    CopyItemText(item->szText, text);
    if (TreeStyle() & DSTS_FULLROW) MarkLayoutStale();
}

// Unlike the text setters, a null key is accepted and clears the image.
void CDSTreeCtrl::SetItemImageKey(Node* item, const char* key) {
    item = Resolve(item);
    if (item != nullptr) CopyImageKey(item->szImageKey, key);
}

void CDSTreeCtrl::SetItemTipText(Node* item, const char* text) {
    item = Resolve(item);
    if (item != nullptr && text != nullptr) CopyItemText(item->szTip, text);
}

void CDSTreeCtrl::SetItemData(Node* item, void* data) {
    item = Resolve(item);
    if (item != nullptr) item->pData = data;
}

// Overwrites the checked and indeterminate bits of the whole branch, including items with
// DSTIS_CHECKLOCKED, as that flag is tested only for mouse clicks. It stops above radio children,
// judged by the first child, because giving one state to a group of alternatives would check them
// all.
void CDSTreeCtrl::ApplyCheckDown(Node* item, BOOL check) {
    item->dwState =
        (item->dwState & ~(DSTIS_CHECKED | DSTIS_INDETERMINATE)) | (check ? DSTIS_CHECKED : 0u);
    if (item->pChild == nullptr || (item->pChild->dwShow & DSTIS_SHOW_RADIO)) return;
    for (Node* child = item->pChild; child != nullptr; child = child->pNext)
        ApplyCheckDown(child, check);
}

// Null means the whole tree, one top-level branch after another. A radio item leaves its ancestors
// as they are.
void CDSTreeCtrl::SetCheck(Node* item, BOOL check) {
    if (item == nullptr) {
        for (Node* top = m_pRoot; top != nullptr; top = top->pNext) SetCheck(top, check);
        return;
    }
    item = Resolve(item);
    if (item == nullptr) return;
    // Setting every descendant to the same state leaves each of their parents in that state, so
    // the ancestors are worked out once, from the item, rather than again from every child.
    ApplyCheckDown(item, check);
    if (!(item->dwShow & DSTIS_SHOW_RADIO)) UpdateParentChecks(item);
}

// Works out each ancestor from its direct children, nearest first, so a parent's new state already
// counts one level up. One checked and one unchecked child give any = true and all = false, so the
// parent becomes indeterminate; its own parent then sees `partly` and becomes indeterminate too,
// even if the other children there are unchecked.
void CDSTreeCtrl::UpdateParentChecks(Node* item) {
    if (item == nullptr) return;
    for (Node* parent = item->pParent; parent != nullptr; parent = parent->pParent) {
        if (parent->pChild == nullptr) continue;
        bool any = false, all = true, partly = false;
        for (Node* c = parent->pChild; c != nullptr; c = c->pNext) {
            if (c->dwState & DSTIS_INDETERMINATE) partly = true;
            if (c->dwState & DSTIS_CHECKED)
                any = true;
            else
                all = false;
        }
        parent->dwState &= ~(DSTIS_CHECKED | DSTIS_INDETERMINATE);
        if (partly || (any && !all))
            parent->dwState |= DSTIS_INDETERMINATE;
        else if (all)
            parent->dwState |= DSTIS_CHECKED;
    }
}

// Code 1 folds the item, 2 opens it, and 3 opens the whole branch, or the whole tree when the item
// is null. The layout is brought up to date first, because the scrolling below reads the item's
// record. If nothing changed, there is no new layout and no repaint.
void CDSTreeCtrl::Expand(Node* item, int code) {
    EnsureLayout();
    bool changed = false;
    if (code == 3) {
        // The lambda receives itself as an argument because it cannot name itself. It also goes
        // through branches that are already open, since folded ones may lie deeper.
        auto expandAll = [&](auto&& self, Node* n) -> void {
            if (n->pChild == nullptr) return;
            if (!(n->dwState & DSTIS_EXPANDED)) changed = true;
            n->dwState |= DSTIS_EXPANDED;
            for (Node* c = n->pChild; c != nullptr; c = c->pNext) self(self, c);
        };
        if (item == nullptr) {
            for (Node* top = m_pRoot; top != nullptr; top = top->pNext) expandAll(expandAll, top);
        } else {
            expandAll(expandAll, item);
        }
    } else if (item != nullptr && HasChildren(item)) {
        if (code == 1 && (item->dwState & DSTIS_EXPANDED)) {
            item->dwState &= ~DSTIS_EXPANDED;
            changed = true;
        } else if (code == 2 && !(item->dwState & DSTIS_EXPANDED)) {
            item->dwState |= DSTIS_EXPANDED;
            changed = true;
            // The records still show the state before the opening. That is enough, because opening
            // moves just what comes after the item, while GetContentHeight already counts the new
            // rows.
            const std::size_t found = RecordOf(item);
            if (found != kNoRecord) {
                // Scroll so that the opened branch shows: its end at the view's bottom, or the
                // item at the top when the branch is taller than the view.
                const RECT r = m_listItemRect[found].rc;
                RECT view;
                GetViewRect(&view);
                const int h = GetContentHeight(item);
                const int v = view.bottom - view.top;
                const int bottom = r.bottom + m_ptOrigin.y;
                // With a view from 0 to 200, a row ending at 180 and a branch of 60, the origin
                // moves by 200 - 180 - 60 = -40, and the branch then ends at the view's bottom.
                if (h < v) {
                    if (view.bottom < bottom + h) m_ptOrigin.y += view.bottom - bottom - h;
                } else {
                    // The old origin cancels out: the first record's top is 0, so the origin
                    // becomes -r.top and the item stands at the top.
                    m_ptOrigin.y += m_listItemRect.front().rc.top - (r.top + m_ptOrigin.y);
                }
            }
        }
    }
    if (!changed) return;
    RecalcLayout();
    skin::DrawControlNow(this);
}

// Makes an item current and returns the one before it, or null when clearing. It neither touches
// the selection list and its flags nor notifies the owner. An item hidden in a folded branch
// becomes current without scrolling.
Node* CDSTreeCtrl::SelectItem(Node* item) {
    Node* previous = m_pCurItem;
    if (item == nullptr) {
        m_pCurItem = nullptr;
        RepaintNow();
        return nullptr;
    }
    item = Resolve(item);
    EnsureLayout();
    m_pCurItem = item;
    const std::size_t found = RecordOf(item);
    if (found != kNoRecord) {
        RECT view;
        GetViewRect(&view);
        // Puts the item a third of the way down: with a view 300 high and a record top of 900 the
        // origin becomes 100 - 900 = -800, so the row shows at 100. The layout below pulls the
        // origin back if that passes an end of the content.
        m_ptOrigin.y = (view.bottom - view.top) / 3 - m_listItemRect[found].rc.top;
    }
    RecalcLayout();
    RepaintNow();
    return previous;
}

// Sorts one level: the sibling pointers go into a vector, are sorted, and all their links are
// written anew. Child branches move with their parents, and the current and selected items remain
// valid because no node changes its address. Equal items keep their order; `less` must be a strict
// ordering, as the standard sort requires.
template <typename Less>
void CDSTreeCtrl::SortSiblings(Node* parent, Less less) {
    Node* first = parent != nullptr ? parent->pChild : m_pRoot;
    if (first == nullptr) return;
    std::vector<Node*> items;
    for (Node* n = first; n != nullptr; n = n->pNext) items.push_back(n);
    std::stable_sort(items.begin(), items.end(), less);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->pPrev = i > 0 ? items[i - 1] : nullptr;
        items[i]->pNext = i + 1 < items.size() ? items[i + 1] : nullptr;
    }
    if (parent != nullptr)
        parent->pChild = items.front();
    else
        m_pRoot = items.front();
    MarkLayoutStale();
    RecalcLayout();
    RepaintNow();
}

// The callback receives the two nodes' pData, not the nodes, and a negative result puts the first
// one ahead. An item that resolves to null does nothing here, while in SortItems it sorts the top
// level.
void CDSTreeCtrl::SortChildItems(Node* item, int (*compare)(void*, void*)) {
    item = Resolve(item);
    if (item == nullptr || compare == nullptr) return;
    SortSiblings(item, [compare](Node* a, Node* b) { return compare(a->pData, b->pData) < 0; });
}

void CDSTreeCtrl::SortItems(Node* parent, int (*compare)(void*, void*, void*), void* user) {
    if (compare == nullptr) return;
    SortSiblings(Resolve(parent), [compare, user](Node* a, Node* b) {
        return compare(a->pData, b->pData, user) < 0;
    });
}

// The rectangle is in content coordinates, so the caller adds the scroll origin to get a client
// position. It fails for an item without a record, such as one under a folded parent.
BOOL CDSTreeCtrl::LookupItemRect(Node* item, RECT* out) {
    EnsureLayout();
    const std::size_t found = RecordOf(Resolve(item));
    if (found == kNoRecord) return FALSE;
    if (out != nullptr) *out = m_listItemRect[found].rc;
    return TRUE;
}

// This is the live list, not a snapshot: the next layout empties and refills it, so references
// into it must not be kept across an edit.
const std::vector<CDSTreeCtrl::ItemRect>& CDSTreeCtrl::GetLayoutRecords() {
    EnsureLayout();
    return m_listItemRect;
}

// The client area minus the bars that the last layout decided to show. It depends on the two
// flags, not on whether the bar windows are visible, and is empty without a window.
void CDSTreeCtrl::GetViewRect(RECT* out) const {
    CRect client(0, 0, 0, 0);
    if (m_hWnd != nullptr) GetClientRect(&client);
    if (m_bHScrollShown) client.bottom -= kBar;
    if (m_bVScrollShown) client.right -= kBar;
    *out = client;
}

// ---- Layout ---------------------------------------------------------------------------------

void CDSTreeCtrl::MarkLayoutStale() {
    m_bLayoutStale = true;
    // One message at most is waiting: filling in a thousand items posts once, and OnLayoutIdle
    // clears the flag when it arrives. Without a window nothing is posted, and the stale flag
    // alone remains.
    if (!m_bIdlePosted && m_hWnd != nullptr) {
        m_bIdlePosted = true;
        PostMessage(TreeLayoutIdleMessage(), 0, 0);
    }
}

void CDSTreeCtrl::EnsureLayout() {
    if (m_bLayoutStale) RecalcLayout();
}

// The pending flag is cleared first, so a later edit can post again. If a reader has already
// brought the layout up to date, there is nothing left to do.
LRESULT CDSTreeCtrl::OnLayoutIdle(WPARAM, LPARAM) {
    m_bIdlePosted = false;
    if (m_bLayoutStale) {
        RecalcLayout();
        Invalidate(FALSE);
    }
    return 0;
}

// The records and the index go together, because the index stores positions in the list. A width
// of -1 means unknown and makes GetContentWidth measure the items.
void CDSTreeCtrl::ClearLayout() {
    m_nLayoutRight = -1;
    m_listItemRect.clear();
    m_mapItemRect.clear();
    m_bRecordIndexBuilt = false;
}

int CDSTreeCtrl::TextWidth(const Node* item) {
    if (m_hWnd == nullptr) return 0;
    // A full-row layout measures every shown item, several times per layout: one memory DC of
    // the tree's own serves them all instead of a window DC per text.
    HFONT font = skin::GetSkinFontHandle("FONT_COMMOM");
    if (m_hMeasureDC == nullptr) {
        m_hMeasureDC = ::CreateCompatibleDC(nullptr);
        if (m_hMeasureDC == nullptr) return 0;
        // Saved on the first selection alone: this is the DC's original font, which the destructor
        // puts back. Later selections would return a skin font instead.
        m_hMeasureFont = ::SelectObject(m_hMeasureDC, font);
    } else {
        ::SelectObject(m_hMeasureDC, font);
    }
    // Texts are runs of advances without kerning, so a text of ASCII bytes (the same characters
    // in every code page the console runs under) is the sum of its characters' widths, read once
    // per layout and font. Other texts go through the full measure.
    if (font != m_hWidthFont) {
        // Cleared until the widths have been read, so a failed read sends the text to the full
        // measure below instead of to old numbers.
        m_hWidthFont = nullptr;
        if (::GetCharWidth32(m_hMeasureDC, 0, 127, m_asciiWidths) != FALSE) {
            const int extra = ::GetTextCharacterExtra(m_hMeasureDC);
            for (int& width : m_asciiWidths) width += extra;
            m_hWidthFont = font;
        }
    }
    // Adds up table widths until a byte of 0x80 or more: "ab" with widths 7 and 8 returns 15. If
    // such a byte turns up, the partial sum is dropped and the whole text is measured.
    if (m_hWidthFont != nullptr) {
        int width = 0;
        const char* c = item->szText;
        for (; *c != '\0' && static_cast<unsigned char>(*c) < 0x80; ++c)
            width += m_asciiWidths[static_cast<unsigned char>(*c)];
        if (*c == '\0') return width;
    }
    SIZE size{0, 0};
    ::GetTextExtentPoint32(m_hMeasureDC, item->szText, static_cast<int>(std::strlen(item->szText)),
                           &size);
    return size.cx;
}

// The index is built on the first lookup after a layout, so layouts that nobody searches don't pay
// for it. Callers bring the layout up to date first; an item that is not shown gives kNoRecord.
std::size_t CDSTreeCtrl::RecordOf(Node* item) {
    if (!m_bRecordIndexBuilt) {
        m_mapItemRect.reserve(m_listItemRect.size());
        for (std::size_t i = 0; i < m_listItemRect.size(); ++i)
            m_mapItemRect.emplace(m_listItemRect[i].pItem, i);
        m_bRecordIndexBuilt = true;
    }
    const auto found = m_mapItemRect.find(item);
    return found != m_mapItemRect.end() ? found->second : kNoRecord;
}

std::size_t CDSTreeCtrl::CountShownItems() const {
    std::size_t count = 0;
    // Iterative: a deep chain of expanded items must not run the stack out.
    const Node* node = m_pRoot;
    // Goes down into an open item, else to the next sibling, else up to the nearest ancestor that
    // has one. Climbing past the last top-level item gives null and ends the loop. The count has
    // to follow the same rule as LayoutItem for the reserved room to fit.
    while (node != nullptr) {
        ++count;
        if ((node->dwState & DSTIS_EXPANDED) && node->pChild != nullptr) {
            node = node->pChild;
            continue;
        }
        while (node != nullptr && node->pNext == nullptr) node = node->pParent;
        if (node != nullptr) node = node->pNext;
    }
    return count;
}

// `y` is this row's top on entry and the top of the branch's last row on return; the caller steps
// on from there. The record is added before the children's, which gives the list its display
// order. In a full-row tree a text 60 wide gives a record of 60 * 2 + 50 = 170.
void CDSTreeCtrl::LayoutItem(Node* item, int x, int& y) {
    const int w = (TreeStyle() & DSTS_FULLROW) ? TextWidth(item) * 2 + 50 : m_cxItem;
    m_listItemRect.push_back(ItemRect{item, RECT{x, y, x + w, y + m_cyItem}});
    if (item->dwState & DSTIS_EXPANDED) LayoutChildren(item, x, y);
}

// The first item stands at 0 and each later one a step below the last row of the branch before it.
// A leaf grid puts three more pixels between top-level branches.
void CDSTreeCtrl::LayoutItems(int& y) {
    if (m_pRoot == nullptr) return;
    LayoutItem(m_pRoot, 0, y);
    const int step = m_cyItem + ((TreeStyle() & DSTS_LEAFGRID) ? 3 : 0);
    for (Node* top = m_pRoot->pNext; top != nullptr; top = top->pNext) {
        y += step;
        LayoutItem(top, 0, y);
    }
}

// Without a grid each child gets a row of its own. With a grid and three columns, five leaves take
// two rows: indexes 0 and 3 open a row, H + 5 below the one before, and the others stay on it. One
// child that has children of its own turns the whole level into single rows.
void CDSTreeCtrl::LayoutChildren(Node* parent, int x, int& y) {
    const int H = m_cyItem, W = m_cxItem;
    const bool grid = (TreeStyle() & DSTS_LEAFGRID) != 0;
    const int columns = std::max(1, m_nColumns);
    bool anyGrandchild = false;
    if (grid)
        for (Node* c = parent->pChild; c != nullptr && !anyGrandchild; c = c->pNext)
            anyGrandchild = c->pChild != nullptr;
    int index = 0;
    for (Node* child = parent->pChild; child != nullptr; child = child->pNext, ++index) {
        int cx = x + m_nIndent;
        if (!grid) {
            y += H;
        } else if (anyGrandchild || index % columns == 0) {
            y += H + 5;
        } else {
            cx = x + (index % columns) * W;
        }
        LayoutItem(child, cx, y);
    }
}

// Rebuilds the records, decides which bars are needed, places them and pulls the origin back into
// range. The order counts, as each step reads what the one before has set. Without a window it
// returns at once and the layout stays stale.
void CDSTreeCtrl::RecalcLayout() {
    if (m_hWnd == nullptr) return;
    ReadTreeStyle();
    // Cleared before the measuring, because GetContentWidth uses the width taken from the records
    // only while the layout is not stale.
    m_bLayoutStale = false;
    // The character widths are read again for every layout: a skin's font may have been made
    // anew under the handle of the one it replaced.
    m_hWidthFont = nullptr;
    // When this flag is 0, one call keeps the old records and redoes just the bars. It goes back
    // to 1 below, so the exception lasts for a single layout.
    if (m_bRebuildLayout) {
        ClearLayout();
        // One record per shown item: room for all of them first, so a big tree's layout never
        // moves its records on the way.
        const std::size_t shown = CountShownItems();
        m_listItemRect.reserve(shown);
        int y = 0;
        LayoutItems(y);
        // A full-row tree without grid rows is as wide as its widest record (each starts at its
        // level's indentation and is as wide as its measured text): the width the scroll bars
        // ask for is read from the records instead of measuring every shown text again.
        if ((TreeStyle() & (DSTS_FULLROW | DSTS_LEAFGRID)) == DSTS_FULLROW) {
            int right = 0;
            for (const ItemRect& record : m_listItemRect)
                right = std::max(right, static_cast<int>(record.rc.right));
            m_nLayoutRight = right;
        }
    } else {
        // Records kept from before: the width is measured from the items again.
        m_nLayoutRight = -1;
    }
    m_bRebuildLayout = 1;
    CRect client;
    GetClientRect(&client);
    // The horizontal bar is decided first because it takes height from the view. With bars of 16,
    // a client of 300 by 200 and content of 310 by 190, it is needed for the width, and then 200 -
    // 16 = 184 is less than 190, so the vertical one is needed too.
    const bool horizontal = client.Width() < GetContentWidth(nullptr, 0);
    const bool vertical = client.Height() - (horizontal ? kBar : 0) < GetContentHeight(nullptr);
    if (m_hScroll.m_hWnd != nullptr) {
        m_hScroll.SetWindowPos(nullptr, client.left, client.bottom - kBar,
                               std::max(0, client.Width() - (vertical ? kBar : 0)), kBar,
                               SWP_NOZORDER | SWP_NOACTIVATE);
        // A bar that has just appeared is painted at once instead of waiting for its own paint
        // message; one that was visible already needs no such push.
        const bool wasShown = m_hScroll.IsWindowVisible() != FALSE;
        m_hScroll.ShowWindow(horizontal ? SW_SHOW : SW_HIDE);
        if (horizontal && !wasShown) m_hScroll.UpdateWindow();
    }
    if (m_vScroll.m_hWnd != nullptr) {
        m_vScroll.SetWindowPos(nullptr, client.right - kBar, client.top, kBar,
                               std::max(0, client.Height() - (horizontal ? kBar : 0)),
                               SWP_NOZORDER | SWP_NOACTIVATE);
        const bool wasShown = m_vScroll.IsWindowVisible() != FALSE;
        m_vScroll.ShowWindow(vertical ? SW_SHOW : SW_HIDE);
        if (vertical && !wasShown) m_vScroll.UpdateWindow();
    }
    // Must be set before UpdateScrollBars, which gets the view from GetViewRect, and that
    // subtracts the bars according to these flags.
    m_bHScrollShown = horizontal ? 1 : 0;
    m_bVScrollShown = vertical ? 1 : 0;
    UpdateScrollBars();
    // The width of the view is known only now, when the bars are settled.
    if (TreeStyle() & DSTS_FULLROW) {
        RECT view;
        GetViewRect(&view);
        m_cxItem = view.right - view.left;
    }
}

// For null this is the height of the whole tree; for an item it is the height of its children,
// without its own row. Open branches are added by recursion, and folded ones count just their own
// row.
int CDSTreeCtrl::GetContentHeight(Node* item) {
    Node* first;
    if (item == nullptr)
        first = m_pRoot;
    else if ((item = Resolve(item)) != nullptr)
        first = item->pChild;
    else
        return 0;
    const int H = m_cyItem;
    const int columns = std::max(1, m_nColumns);
    bool gridRows = (TreeStyle() & DSTS_LEAFGRID) != 0;
    if (gridRows)
        for (Node* c = first; c != nullptr && gridRows; c = c->pNext)
            if (c->pChild != nullptr) gridRows = false;
    int height = 0, index = 0;
    for (Node* c = first; c != nullptr; c = c->pNext, ++index) {
        // In a grid a row is counted at its last column or at the last child: five leaves in three
        // columns add H at indexes 2 and 4, so two rows.
        if (!gridRows || index % columns == columns - 1 || c->pNext == nullptr) height += H;
        if ((c->dwState & DSTIS_EXPANDED) && c->pChild != nullptr) height += GetContentHeight(c);
    }
    return height;
}

int CDSTreeCtrl::GetContentWidth(Node* item, int level) {
    // The whole tree's width is that of the widest record while the layout is fresh.
    if (item == nullptr && level == 0 && m_nLayoutRight >= 0 && !m_bLayoutStale)
        return m_nLayoutRight;
    Node* first;
    if (item == nullptr)
        first = m_pRoot;
    else if ((item = Resolve(item)) != nullptr)
        first = item->pChild;
    else
        return level * m_nIndent;
    const DWORD style = TreeStyle();
    int own = 0;
    if ((style & DSTS_FULLROW) && (style & DSTS_LEAFGRID)) {
        own = 0;  // leaves are counted but no text is measured
    } else if (style & DSTS_FULLROW) {
        for (Node* c = first; c != nullptr; c = c->pNext)
            own = std::max(own, TextWidth(c) * 2 + 50);
    } else if (style & DSTS_LEAFGRID) {
        // The longest run of neighbouring leaves sets the width: leaf, leaf, branch, leaf gives
        // runs of 2 and 1, so two item widths.
        int run = 0, longest = 0;
        for (Node* c = first; c != nullptr; c = c->pNext) {
            run = c->pChild == nullptr ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        own = m_cxItem * longest;
    } else {
        own = m_cxItem;
    }
    // The level's indentation is added to its own width, and open branches are asked one level
    // deeper. With an indentation of 20, level 2 and an own width of 170, this level needs 210.
    int width = level * m_nIndent + own;
    for (Node* c = first; c != nullptr; c = c->pNext)
        if ((c->dwState & DSTIS_EXPANDED) && c->pChild != nullptr)
            width = std::max(width, GetContentWidth(c, level + 1));
    return width;
}

// Finds a node's rectangle by walking the tree instead of reading the records. `y` goes in as the
// top of the first row and is moved on row by row through the recursion, so it must not be reset
// between levels.
BOOL CDSTreeCtrl::FindItemRect(Node* parent, Node* target, int* x, int* y, RECT* out) {
    Node* first =
        parent == nullptr ? m_pRoot : (Resolve(parent) ? Resolve(parent)->pChild : nullptr);
    const int H = m_cyItem, W = m_cxItem;
    const int columns = std::max(1, m_nColumns);
    bool grid = (TreeStyle() & DSTS_LEAFGRID) != 0;
    if (grid)
        for (Node* c = first; c != nullptr && grid; c = c->pNext)
            if (c->pChild != nullptr) grid = false;
    int index = 0;
    for (Node* c = first; c != nullptr; c = c->pNext, ++index) {
        if (c == target) {
            const int left = grid ? *x + (index % columns) * W : *x;
            const int width = (TreeStyle() & DSTS_FULLROW) ? TextWidth(c) * 2 + 50 : W;
            *out = RECT{left, *y, left + width, *y + H};
            *x += m_nIndent;
            *y += H;
            // `out` is filled even when this gives FALSE for a row that starts below the painted
            // area; an empty m_rcPaint sets no limit.
            return ::IsRectEmpty(&m_rcPaint) || out->top <= m_rcPaint.bottom;
        }
        if (!grid || index % columns == columns - 1 || c->pNext == nullptr) *y += H;
        if ((c->dwState & DSTIS_EXPANDED) && c->pChild != nullptr &&
            FindItemRect(c, target, x, y, out))
            return TRUE;
    }
    return FALSE;
}

// ---- Scrolling ------------------------------------------------------------------------------

void CDSTreeCtrl::UpdateScrollBars() {
    RECT view;
    GetViewRect(&view);
    const int vw = view.right - view.left, vh = view.bottom - view.top;
    const int cw = GetContentWidth(nullptr, 0), ch = GetContentHeight(nullptr);
    if (vw - m_ptOrigin.x > cw) m_ptOrigin.x = vw - cw;
    if (m_ptOrigin.x > 0) m_ptOrigin.x = 0;
    // The order of these two tests matters. Content of 50 in a view of 200 first gives 150, and
    // the second test brings that down to 5, so a short tree stands near the top.
    if (vh - m_ptOrigin.y > ch) m_ptOrigin.y = vh - ch;
    if (m_ptOrigin.y > 5) m_ptOrigin.y = 5;
    if (m_hScroll.m_hWnd != nullptr) {
        SCROLLINFO info{sizeof(SCROLLINFO),
                        SIF_RANGE | SIF_PAGE | SIF_POS,
                        0,
                        std::max(cw, vw),
                        static_cast<UINT>(std::max(0, vw)),
                        -m_ptOrigin.x,
                        0};
        m_hScroll.SetScrollInfo(info, TRUE);
    }
    if (m_vScroll.m_hWnd != nullptr) {
        // The range is never smaller than the page, and the position is the origin with its sign
        // turned.
        SCROLLINFO info{sizeof(SCROLLINFO),
                        SIF_RANGE | SIF_PAGE | SIF_POS,
                        0,
                        std::max(ch, vh),
                        static_cast<UINT>(std::max(0, vh)),
                        -m_ptOrigin.y,
                        0};
        m_vScroll.SetScrollInfo(info, TRUE);
    }
}

// Unless `bySize` is set, five pixels past the end are tolerated: with a view of 200 and content
// of 500, an origin of -305 stays and -306 goes back to -300.
void CDSTreeCtrl::ClampVertical(bool bySize) {
    RECT view;
    GetViewRect(&view);
    const int vh = view.bottom - view.top;
    const int ch = GetContentHeight(nullptr);
    if (vh - m_ptOrigin.y - (bySize ? 0 : 5) > ch) m_ptOrigin.y = vh - ch;
    if (m_ptOrigin.y > 5) m_ptOrigin.y = 5;
}

// Allows no slack at either end: a tree narrower than its view ends up at x = 0.
void CDSTreeCtrl::ClampHorizontal() {
    RECT view;
    GetViewRect(&view);
    const int vw = view.right - view.left;
    const int cw = GetContentWidth(nullptr, 0);
    if (vw - m_ptOrigin.x > cw) m_ptOrigin.x = vw - cw;
    if (m_ptOrigin.x > 0) m_ptOrigin.x = 0;
}

// Moving towards earlier rows raises the origin, hence the plus for up. In view type 3 a line is
// the step plus the gap, 20 + 1 = 21 with the values ApplyStyle sets; in the others it is one
// pixel. The case code may overshoot, because the clamp follows.
LRESULT CDSTreeCtrl::OnVScroll(WPARAM wParam, LPARAM) {
    EnsureLayout();
    RECT view;
    GetViewRect(&view);
    const int line = ViewType() == 3 ? m_cyLineStep + m_cyLineGap : 1;
    switch (LOWORD(wParam)) {
        case SB_LINEUP:
            m_ptOrigin.y += line;
            break;
        case SB_LINEDOWN:
            m_ptOrigin.y -= line;
            break;
        case SB_PAGEUP:
            m_ptOrigin.y += view.bottom - view.top;
            break;
        case SB_PAGEDOWN:
            m_ptOrigin.y -= view.bottom - view.top;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            m_ptOrigin.y = -m_vScroll.m_nPos;
            break;
        default:
            break;
    }
    ClampVertical(false);
    RepaintNow();
    return 0;
}

LRESULT CDSTreeCtrl::OnHScroll(WPARAM wParam, LPARAM) {
    EnsureLayout();
    RECT view;
    GetViewRect(&view);
    const int line = ViewType() == 3 ? m_cxLineStep + m_cxLineGap : 1;
    switch (LOWORD(wParam)) {
        case SB_LINEUP:
            m_ptOrigin.x += line;
            break;
        case SB_LINEDOWN:
            m_ptOrigin.x -= line;
            break;
        case SB_PAGEUP:
            m_ptOrigin.x += view.right - view.left;
            break;
        case SB_PAGEDOWN:
            m_ptOrigin.x -= view.right - view.left;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            // The bar's own field: the message word loses positions past 65,535 pixels.
            m_ptOrigin.x = -m_hScroll.m_nPos;
            break;
        default:
            break;
    }
    ClampHorizontal();
    // The bar gets the clamped position, so its thumb matches what is drawn even when the request
    // went past an end.
    if (m_hScroll.m_hWnd != nullptr) m_hScroll.SetScrollPos(-m_ptOrigin.x, TRUE);
    RepaintNow();
    return 0;
}

BOOL CDSTreeCtrl::OnMouseWheel(UINT, short delta, CPoint) {
    EnsureLayout();
    // One wheel notch is 120, and the integer division counts whole notches: -240 moves two steps
    // towards later rows. The clamp below handles both ends.
    m_ptOrigin.y += (delta / 120) * m_cyLineStep;
    ClampVertical(false);
    if (m_vScroll.m_hWnd != nullptr) m_vScroll.SetScrollPos(-m_ptOrigin.y, TRUE);
    RepaintNow();
    return TRUE;
}

// ---- Painting -------------------------------------------------------------------------------

void CDSTreeCtrl::RepaintNow() {
    if (m_hWnd != nullptr) skin::DrawControlNow(this);
}

// A binary search for the first record that ends below `top`, which is in content coordinates, so
// callers subtract the origin. Bottoms are exclusive: with rows of 20 and top = 40 it returns
// index 2, the row from 40 to 60. If there is none, the result is the list's size.
std::size_t CDSTreeCtrl::FirstRecordBelow(int top) const {
    // Layout order never moves up, so the rows' bottoms are sorted.
    auto it = std::partition_point(m_listItemRect.begin(), m_listItemRect.end(),
                                   [top](const ItemRect& r) { return r.rc.bottom <= top; });
    return static_cast<std::size_t>(it - m_listItemRect.begin());
}

// Called from each paint; once the tips are set up it returns at the first line. Without the
// tooltip style it stays open, so a style switched on later still takes effect.
void CDSTreeCtrl::SetUpTips() {
    if (m_bTipsSetUp) return;
    if (TreeStyle() & DSTS_TOOLTIPS) {
        m_bTipsSetUp = 1;
        EnableToolTips(TRUE);
        if (m_toolTip.m_hWnd == nullptr) m_toolTip.Create(this, 0x10);
        if (m_toolTip.m_hWnd != nullptr) {
            m_toolTip.AddTool(this, LPSTR_TEXTCALLBACK);
            // Setting a maximum width makes the tooltip wrap a long text onto several lines
            // instead of showing it as one.
            m_toolTip.SetMaxTipWidth(300);
        }
    }
    if (m_listItemRect.empty()) RecalcLayout();
}

void CDSTreeCtrl::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    SetUpTips();
    Paint(dc);
    ::EndPaint(m_hWnd, &ps);
}

// Draws the whole client area into the buffer: the background, then the visible rows, then the
// corner between the bars. The layout is made current first, since the rows are drawn straight
// from the records.
void CDSTreeCtrl::Paint(HDC dc) {
    if (m_hWnd == nullptr || dc == nullptr) return;
    EnsureLayout();
    ReadTreeStyle();
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    m_buffer.Paint(dc, w, h, [&](CDSBufferDC& buffer, int, int) {
        m_rcPaint = client;
        const std::uint32_t back =
            ViewType() == 3 ? 0xFFFFFFFFu : SkinColour("COLOR_FRAME_BACK_A", 0xFFE4E8E4);
        buffer.FillRect(RECT{0, 0, w, h}, back);
        buffer.m_clrBk = back;
        buffer.m_nBkMode = 1;
        buffer.SelectFont(skin::GetSkinFontHandle("FONT_COMMOM"));
        buffer.m_clrText = SkinColour("COLOR_MENU_TEXT", 0xFF181818);
        RECT view;
        GetViewRect(&view);
        const int dx = m_ptOrigin.x, dy = m_ptOrigin.y;
        // -dy is the content position at the top edge of the client area: with an origin of -100
        // and packed rows of 20, drawing starts at the row from 100 to 120. Leaving at the first
        // row below the view is right because the tops never decrease.
        for (std::size_t i = FirstRecordBelow(-dy); i < m_listItemRect.size(); ++i) {
            const ItemRect& rec = m_listItemRect[i];
            if (rec.rc.top + dy >= view.bottom) break;
            DrawItem(&buffer, rec.pItem, dx, dy, rec.rc.left + dx, rec.rc.top + dy,
                     rec.rc.right + dx, rec.rc.bottom + dy);
        }
        // Neither bar covers the square where they meet. It is filled after the rows, so that no
        // row shows through there.
        if (m_bHScrollShown || m_bVScrollShown)
            buffer.FillRect(RECT{w - kBar, h - kBar, w, h}, 0xFFFFFFFF);
    });
}

// The rectangle is already in client coordinates. Parts are drawn from back to front: background,
// radio button or check box, image, text, fold button.
void CDSTreeCtrl::DrawItem(CDSBufferDC* dc, Node* item, int, int, int left, int top, int right,
                           int bottom) {
    const int H = m_cyItem;
    const DWORD style = TreeStyle();
    RECT view;
    GetViewRect(&view);
    const Image check = Lookup("CHECKBOX_UNCHECKED_NOR");
    const bool showsImage = (item->dwShow & DSTIS_SHOW_IMAGE) && item->szImageKey[0] != 0;
    Image icon;
    if (showsImage) icon = Lookup(item->szImageKey);
    // `e` is the left edge of the background. In a full-row tree it spans the view; otherwise it
    // starts behind box and image: with a box 13 wide and an icon 16 wide that is left + 23 + 18 +
    // 25 - 2 = left + 64.
    int e = left + 23, highlightRight = right;
    if (style & DSTS_FULLROW) {
        e = view.left;
        highlightRight = view.right;
    } else {
        if (item->dwShow & DSTIS_SHOW_CHECK) e += check.w() + 5;
        if (item->dwShow & DSTIS_SHOW_IMAGE) e += icon.w() + 9;
        e -= 2;
    }
    auto back = [&](const char* key) {
        const Image image = Lookup(key);
        skin::DrawSkinImage(dc, image.pixels, image.info, e, top, highlightRight, bottom);
    };
    if (item == m_pCurItem)
        back("TOOLBARVIEW_ITEM_BACK_SEL");
    else if (item == m_pHotItem)
        back("TOOLBARVIEW_ITEM_BACK_OVER");
    // Drawn after the hover background, so a selected item under the mouse still looks selected.
    if (item->dwState & DSTIS_SELECTED) back("TOOLBARVIEW_ITEM_BACK_SEL");

    // `f` is the distance from the row's left edge to the next part, and it grows as parts are
    // drawn. The first 23 pixels are left for the fold button; a radio image 16 wide moves the
    // next part to 39.
    int f = 23;
    const bool checked = (item->dwState & DSTIS_CHECKED) != 0;
    if (item->dwShow & DSTIS_SHOW_RADIO) {
        const Image radio = Lookup(checked ? "RADIO_CHECKED_NOR" : "RADIO_UNCHECKED_NOR");
        DrawAt(dc, radio, left + 21, top + (H - radio.h()) / 2 + 1);
        f = radio.w() + 23;
    }
    if (item->dwShow & DSTIS_SHOW_CHECK) {
        const Image box =
            Lookup(checked                                 ? "CHECKBOX_CHECKED_NOR"
                   : (item->dwState & DSTIS_INDETERMINATE) ? "CHECKBOX_INDETERMINATE_NOR"
                                                           : "CHECKBOX_UNCHECKED_NOR");
        DrawAt(dc, box, left + f, top + (H - box.h()) / 2);
        f += box.w();
    }
    if (showsImage) {
        DrawAt(dc, icon, left + f, top + (H - icon.h()) / 2);
        f += icon.w();
    }
    if ((item->dwShow & DSTIS_SHOW_TEXT) && item->szText[0] != 0) {
        const std::uint32_t oldColour = dc->m_clrText;
        const int oldMode = dc->m_nBkMode;
        // Stays null unless the marked font was selected. Font, colour and mode are all put back
        // at the end, because the next row relies on what Paint has set.
        HFONT oldFont = nullptr;
        if (item->bMarked) {
            oldFont = dc->SelectFont(m_fontMarked);
            dc->m_clrText = item->crMarked;
        }
        // Tested after the mark, so a disabled tree shows marked items in grey too, though still
        // in their own font.
        if (m_nEnableState == 3) {
            dc->m_nBkMode = 1;
            dc->m_clrText = kDisabledText;
        }
        RECT text{left + f + 9, top + 5, right + 5, bottom};
        dc->DrawText(item->szText, static_cast<int>(std::strlen(item->szText)), &text,
                     DT_SINGLELINE | DT_VCENTER | DT_LEFT, FALSE);
        if (oldFont != nullptr) dc->SelectFont(oldFont);
        dc->m_clrText = oldColour;
        dc->m_nBkMode = oldMode;
    }
    if (HasChildren(item)) {
        const bool hot = item == m_pHotButtonItem;
        // The key names tell the state, not the action: an open item uses the EXPAND images and a
        // folded one the FOLD images.
        const char* key = (item->dwState & DSTIS_EXPANDED)
                              ? (hot ? "COMMON_EXPAND_OVER" : "COMMON_EXPAND_NOR")
                              : (hot ? "COMMON_FOLD_OVER" : "COMMON_FOLD_NOR");
        const Image button = Lookup(key);
        DrawAt(dc, button, left + 8, top + (H - 9) / 2);
    }
}

// Follows the nodes and looks up the record of each one, so the layout must be current before the
// call. Null starts at the top level. Unlike DrawItem it gives the current and the hot item the
// same hover background and looks at neither the selected flag nor the mark.
void CDSTreeCtrl::DrawSubtree(CDSBufferDC* dc, Node* item, int dx, int dy, int left, int top,
                              int right, int bottom) {
    RECT view;
    GetViewRect(&view);
    if (top >= view.bottom || bottom <= view.top) return;
    if (item == nullptr) {
        for (Node* n = m_pRoot; n != nullptr; n = n->pNext) {
            const std::size_t found = RecordOf(n);
            if (found == kNoRecord) continue;
            const RECT& r = m_listItemRect[found].rc;
            DrawSubtree(dc, n, dx, dy, r.left, r.top + dy, r.right, r.bottom + dy);
        }
        return;
    }
    const int H = m_cyItem;
    const Image check = Lookup("CHECKBOX_UNCHECKED_NOR");
    const bool showsImage = (item->dwShow & DSTIS_SHOW_IMAGE) && item->szImageKey[0] != 0;
    Image icon;
    if (showsImage) icon = Lookup(item->szImageKey);
    int e = left + 23, highlightRight = right;
    if (TreeStyle() & DSTS_FULLROW) {
        e = view.left;
        highlightRight = view.right;
    } else {
        if (item->dwShow & DSTIS_SHOW_CHECK) e += check.w() + 5;
        if (item->dwShow & DSTIS_SHOW_IMAGE) e += icon.w() + 9;
        e -= 2;
    }
    if (item == m_pCurItem || item == m_pHotItem) {
        const Image over = Lookup("TOOLBARVIEW_ITEM_BACK_OVER");
        skin::DrawSkinImage(dc, over.pixels, over.info, e, top, highlightRight, bottom);
    }
    int f = 23;
    const bool checked = (item->dwState & DSTIS_CHECKED) != 0;
    if (item->dwShow & DSTIS_SHOW_RADIO) {
        const Image radio = Lookup(checked ? "RADIO_CHECKED_NOR" : "RADIO_UNCHECKED_NOR");
        DrawAt(dc, radio, left + 21, top + (H - radio.h()) / 2 + 1);
        f = radio.w() + 23;
    }
    if (item->dwShow & DSTIS_SHOW_CHECK) {
        const Image box =
            Lookup(checked                                 ? "CHECKBOX_CHECKED_NOR"
                   : (item->dwState & DSTIS_INDETERMINATE) ? "CHECKBOX_INDETERMINATE_NOR"
                                                           : "CHECKBOX_UNCHECKED_NOR");
        DrawAt(dc, box, left + f, top + (H - box.h()) / 2);
        f += box.w();
    }
    if (showsImage) {
        DrawAt(dc, icon, left + f, top + (H - icon.h()) / 2);
        f += icon.w();
    }
    if ((item->dwShow & DSTIS_SHOW_TEXT) && item->szText[0] != 0) {
        const int length = static_cast<int>(std::strlen(item->szText));
        const int textHeight = dc->GetTextExtent(item->szText, length).cy;
        // The text is centred by its measured height: in a row 23 high at top 100 the middle is
        // 111, and a text 14 high runs from 104 to 118.
        const int middle = top + H / 2;
        RECT text{left + f + 9, middle - textHeight / 2, right + 5,
                  middle - textHeight / 2 + textHeight};
        dc->DrawText(item->szText, length, &text, DT_SINGLELINE | DT_LEFT, FALSE);
    }
    if (HasChildren(item)) {
        const bool hot = item == m_pHotButtonItem;
        const Image button = Lookup((item->dwState & DSTIS_EXPANDED)
                                        ? (hot ? "COMMON_EXPAND_OVER" : "COMMON_EXPAND_NOR")
                                        : (hot ? "COMMON_FOLD_OVER" : "COMMON_FOLD_NOR"));
        DrawAt(dc, button, left + 8, top + (H - 9) / 2);
        if (item->dwState & DSTIS_EXPANDED)
            for (Node* c = item->pChild; c != nullptr; c = c->pNext) {
                const std::size_t found = RecordOf(c);
                if (found == kNoRecord) continue;
                const RECT& r = m_listItemRect[found].rc;
                DrawSubtree(dc, c, dx, dy, r.left, r.top + dy, r.right, r.bottom + dy);
            }
    }
}

// Default handling draws the standard frame first, and the tree's colour then goes over its
// outermost pixel. A window DC starts at the window's corner, not the client's, which is why the
// frame begins at 0, 0.
void CDSTreeCtrl::OnNcPaint() {
    Default();
    if (!(GetStyle() & WS_BORDER)) return;
    HDC dc = ::GetWindowDC(m_hWnd);
    if (dc == nullptr) return;
    CRect window;
    GetWindowRect(&window);
    HBRUSH brush = ::CreateSolidBrush(kBorder);
    RECT frame{0, 0, window.Width(), window.Height()};
    ::FrameRect(dc, &frame, brush);
    ::DeleteObject(brush);
    ::ReleaseDC(m_hWnd, dc);
}

// Reports the background as done: Paint fills the whole client area from its buffer, and erasing
// first would just flicker.
BOOL CDSTreeCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

// The view's size decides which bars are shown and how far the tree can scroll, so a new layout is
// needed. This may arrive before the bars exist, which is why RecalcLayout checks their handles.
void CDSTreeCtrl::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
    RepaintNow();
}

void CDSTreeCtrl::OnEnable(BOOL enable) {
    // DrawItem tests for this 3 to draw the text in grey.
    m_nEnableState = enable ? 0 : 3;
    RepaintNow();
}

// ---- Hit test and mouse ---------------------------------------------------------------------

Node* CDSTreeCtrl::HitTest(int dx, int dy, int* part, int x, int y) {
    EnsureLayout();
    // `part` tells where the point lies: 0 is the row itself, 1 the fold button, 2 the check box
    // or radio button. It may be null if the caller wants just the item.
    if (part != nullptr) *part = 0;
    const int H = m_cyItem;
    RECT view;
    GetViewRect(&view);
    const bool fullRow = (TreeStyle() & DSTS_FULLROW) != 0;
    // Subtracting the origin turns the client position into a content position for the search.
    for (std::size_t i = FirstRecordBelow(y - dy); i < m_listItemRect.size(); ++i) {
        const ItemRect& rec = m_listItemRect[i];
        RECT r{rec.rc.left + dx, rec.rc.top + dy, rec.rc.right + dx, rec.rc.bottom + dy};
        if (r.top > y) break;
        RECT test = fullRow ? RECT{view.left, r.top, view.right, r.bottom} : r;
        // Going on instead of stopping is needed in a leaf grid, where several records lie side by
        // side at the same height.
        if (!(x >= test.left && x < test.right && y >= test.top && y < test.bottom)) continue;
        Node* item = rec.pItem;
        if (part != nullptr) {
            // The button's area is wider than its image: for H = 23 it runs from left - 10 to left
            // + 22, just short of the box at left + 23. It is tested first, so it wins where a
            // taller row makes the two overlap.
            if (HasChildren(item) && x >= r.left - 10 && x < r.left + H && y >= r.top &&
                y < r.top + H) {
                *part = 1;
            } else if (item->dwShow & (DSTIS_SHOW_CHECK | DSTIS_SHOW_RADIO)) {
                // The unchecked box's size serves for every state, and for radio buttons too.
                const Image box = Lookup("CHECKBOX_UNCHECKED_NOR");
                const int bx = r.left + 23, by = r.top + (H - box.h()) / 2;
                if (x >= bx && x < bx + box.w() && y >= by && y < by + box.h()) *part = 2;
            }
        }
        return item;
    }
    return nullptr;
}

// Sends the notification synchronously, with the record on the stack, so a handler must not keep
// its address. The position is converted to screen coordinates. The window's owner is preferred
// over its parent. On false the tree is gone, and the caller must return without using a member.
bool CDSTreeCtrl::NotifyParent(UINT code, int x, int y) {
    if (m_hWnd == nullptr) return false;
    HWND self = m_hWnd;
    NMDSTREE record{};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    record.hdr.code = code;
    record.pCurItem = m_pCurItem;
    record.selected = m_listSelected;
    record.pClickItem = m_pClickItem;
    record.pt = POINT{x, y};
    ::ClientToScreen(m_hWnd, &record.pt);
    HWND target = ::GetWindow(m_hWnd, GW_OWNER);
    if (target == nullptr) target = ::GetParent(m_hWnd);
    if (target != nullptr)
        ::SendMessage(target, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                      reinterpret_cast<LPARAM>(&record));
    // The owner may have destroyed the tree in its handler.
    return Alive(self, this);
}

// Makes `item` the one entry in the selection list. DSTN_SELCHANGED is sent only when the current
// item changes; DSTN_CLICK follows in both cases, unless the first handler destroyed the tree.
void CDSTreeCtrl::SelectAlone(Node* item, int x, int y) {
    if (m_pCurItem != nullptr && m_pCurItem != item) m_pCurItem->dwState &= ~DSTIS_SELECTED;
    for (Node* n : m_listSelected) n->dwState &= ~DSTIS_SELECTED;
    m_listSelected.assign(1, item);
    if (item != m_pCurItem) {
        item->dwState |= DSTIS_SELECTED;
        m_pCurItem = item;
        if (!NotifyParent(DSTN_SELCHANGED, x, y)) return;
    }
    NotifyParent(DSTN_CLICK, x, y);
}

// A plain click selects one item; in a multi-select tree Ctrl toggles an item and Shift selects a
// range. Both need an existing selection and a current item under the same parent. `sameParent` is
// false for top-level items, whose parent is null, so there a left click with either key selects
// the item alone.
void CDSTreeCtrl::ClickSelect(Node* item, int x, int y) {
    HWND self = m_hWnd;
    const bool sameParent =
        m_pCurItem != nullptr && item->pParent != nullptr && item->pParent == m_pCurItem->pParent;
    if (!m_bMultiSelect || (!m_bCtrlDown && !m_bShiftDown)) {
        // A right press on a selected item keeps the selection for its menu, when the current
        // item is part of it; a selection the program moved elsewhere (SelectItem) since the
        // last click is no selection to keep.
        const auto selected = [this](const Node* n) {
            return std::find(m_listSelected.begin(), m_listSelected.end(), n) !=
                   m_listSelected.end();
        };
        const bool keep = m_bRightButton && selected(item) && selected(m_pCurItem);
        if (keep)
            NotifyParent(DSTN_SELCHANGED, x, y);
        else
            SelectAlone(item, x, y);
    } else if (m_bCtrlDown) {
        if (m_bRightButton) {
            // A right click with Ctrl leaves the selection for the context menu.
        } else if (!m_listSelected.empty() && sameParent) {
            auto at = std::find(m_listSelected.begin(), m_listSelected.end(), item);
            if (at == m_listSelected.end()) {
                item->dwState |= DSTIS_SELECTED;
                m_pCurItem = item;
                m_listSelected.push_back(item);
            } else {
                // Taking an item out of the selection leaves the current item as it is.
                item->dwState &= ~DSTIS_SELECTED;
                m_listSelected.erase(at);
            }
            NotifyParent(DSTN_SELCHANGED, x, y);
        } else {
            SelectAlone(item, x, y);
        }
    } else {
        if (m_bRightButton || m_listSelected.empty() || !sameParent) {
            SelectAlone(item, x, y);
        } else {
            // The range runs in sibling order, whichever end was clicked. With siblings A to E, D
            // selected first and B clicked, `start` is B, and the loop takes B, C and D and stops.
            // B is then current and first in the list, so the next Shift click measures from B.
            Node* anchor = m_listSelected.front();
            for (Node* n : m_listSelected) n->dwState &= ~DSTIS_SELECTED;
            m_listSelected.clear();
            Node* start = nullptr;
            for (Node* n = item->pParent->pChild; n != nullptr; n = n->pNext) {
                if (start == nullptr && (n == anchor || n == item)) start = n;
                if (start == nullptr) continue;
                n->dwState |= DSTIS_SELECTED;
                m_listSelected.push_back(n);
                if (n != start && (n == anchor || n == item)) break;
                // A Shift click on the anchor itself selects that one item; without this test the
                // loop would run on to the last sibling.
                if (anchor == item) break;
            }
            if (start != nullptr) {
                m_pCurItem = start;
                m_pRangeStart = start;
            }
            NotifyParent(DSTN_SELCHANGED, x, y);
        }
    }
    if (Alive(self, this)) RepaintNow();
}

// Ctrl wins over Shift, and the key flags are stored first because ClickSelect reads them. A press
// on the fold button or on the box is handled on its own and returns early; a press on the fold
// button leaves the selection alone.
void CDSTreeCtrl::OnLButtonDown(UINT flags, CPoint point) {
    m_bCtrlDown = (flags & MK_CONTROL) ? 1 : 0;
    m_bShiftDown = (!m_bCtrlDown && (flags & MK_SHIFT)) ? 1 : 0;
    m_bRightButton = 0;
    SetFocus();
    int part = 0;
    Node* item = HitTest(m_ptOrigin.x, m_ptOrigin.y, &part, point.x, point.y);
    if (item != nullptr && part == 1) {
        Expand(item, (item->dwState & DSTIS_EXPANDED) ? 1 : 2);
        RecalcLayout();
        RepaintNow();
        // Set before the notification, because the record sent to the owner carries the clicked
        // item.
        m_pClickItem = item;
        NotifyParent(DSTN_EXPANDCLICK, point.x, point.y);
        return;
    }
    if (item != nullptr && part == 2) {
        // A locked box swallows the click: no selection change and no notification.
        if (item->dwState & DSTIS_CHECKLOCKED) return;
        SetCheck(item, (item->dwState & DSTIS_CHECKED) ? FALSE : TRUE);
        RepaintNow();
        // ClickSelect can run the owner's handlers, so the handle is saved first and checked
        // before the last notification. The new check state is already set when the first of those
        // handlers runs.
        HWND self = m_hWnd;
        ClickSelect(item, point.x, point.y);
        if (!Alive(self, this)) return;
        NotifyParent(DSTN_CHECKCLICK, point.x, point.y);
        return;
    }
    m_pClickItem = item;
    if (item != nullptr) ClickSelect(item, point.x, point.y);
}

// The old selection is dropped before the hit test, so a double-click on empty space leaves it
// empty. The owner is still told, with a null clicked item.
void CDSTreeCtrl::OnLButtonDblClk(UINT, CPoint point) {
    for (Node* n : m_listSelected) n->dwState &= ~DSTIS_SELECTED;
    m_listSelected.clear();
    Node* item = HitTest(m_ptOrigin.x, m_ptOrigin.y, nullptr, point.x, point.y);
    if (item != nullptr) m_listSelected.push_back(item);
    m_pClickItem = item;
    HWND self = m_hWnd;
    NotifyParent(DSTN_DBLCLK, point.x, point.y);
    if (Alive(self, this)) RepaintNow();
}

// The right-button flag must be set before ClickSelect, which uses it to keep an existing
// selection for a menu. A press on empty space just clears the clicked item.
void CDSTreeCtrl::OnRButtonDown(UINT flags, CPoint point) {
    m_bRightButton = 1;
    m_bCtrlDown = (flags & MK_CONTROL) ? 1 : 0;
    m_bShiftDown = (!m_bCtrlDown && (flags & MK_SHIFT)) ? 1 : 0;
    Node* item = HitTest(m_ptOrigin.x, m_ptOrigin.y, nullptr, point.x, point.y);
    m_pClickItem = item;
    if (item == nullptr) return;
    HWND self = m_hWnd;
    ClickSelect(item, point.x, point.y);
    if (!Alive(self, this)) return;
    NotifyParent(DSTN_RBUTTONDOWN, point.x, point.y);
}

// Sent on release, and only over an item, so by then the press has already settled the selection.
void CDSTreeCtrl::OnRButtonUp(UINT, CPoint point) {
    if (HitTest(m_ptOrigin.x, m_ptOrigin.y, nullptr, point.x, point.y) != nullptr)
        NotifyParent(DSTN_RCLICK, point.x, point.y);
}

// The hot button and the hot row are tracked apart: over a fold button the hot row stays as it
// was. Repaints and notifications happen only on a change, as this runs for each mouse move.
void CDSTreeCtrl::OnMouseMove(UINT, CPoint point) {
    int part = 0;
    Node* item = HitTest(m_ptOrigin.x, m_ptOrigin.y, &part, point.x, point.y);
    HWND self = m_hWnd;
    if (item != nullptr && part == 1) {
        if (m_pHotButtonItem != item) {
            m_pHotButtonItem = item;
            RepaintNow();
        }
    } else {
        const bool buttonCleared = m_pHotButtonItem != nullptr;
        m_pHotButtonItem = nullptr;
        if (item != m_pHotItem) {
            m_pHotItem = item;
            if (!NotifyParent(DSTN_HOTCHANGED, point.x, point.y)) return;
            RepaintNow();
        } else if (buttonCleared) {
            RepaintNow();
        }
    }
    if (!Alive(self, this)) return;
    // Asked for again on each move, because Windows ends hover tracking once it has sent
    // WM_MOUSEHOVER, and leave tracking once the mouse has left.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, HOVER_DEFAULT};
    m_bTrackingMouse = ::TrackMouseEvent(&track) ? 1 : 0;
}

// The tip text is set when the mouse rests, not while it moves; with no item under it the text is
// empty.
LRESULT CDSTreeCtrl::OnMouseHover(WPARAM, LPARAM) {
    if ((TreeStyle() & DSTS_TOOLTIPS) && m_toolTip.m_hWnd != nullptr)
        SetTipText(m_pHotItem != nullptr ? m_pHotItem->szTip : "");
    return 0;
}

// Both hot pointers are cleared before the owner is told and the tree repainted, so no row or
// button stays lit after the mouse has gone. No position is known here, so client 0, 0 is sent.
void CDSTreeCtrl::OnMouseLeave() {
    m_bTrackingMouse = 0;
    if (m_toolTip.m_hWnd != nullptr) SetTipText("");
    m_pHotItem = nullptr;
    m_pHotButtonItem = nullptr;
    HWND self = m_hWnd;
    NotifyParent(DSTN_HOTCHANGED, 0, 0);
    if (Alive(self, this)) RepaintNow();
}

void CDSTreeCtrl::SetTipText(const char* text) {
    std::string shown = text != nullptr ? text : "";
    // Up to 1023 bytes pass unchanged. A longer text is cut at a whole character at or below 1020
    // bytes, and with the three dots it is at most 1023, which leaves room for a terminator within
    // 1024.
    if (shown.size() >= 1024) {
        std::size_t end = 0;
        while (end < shown.size()) {
            const std::size_t next = end + tarvex::ansi_char_length(shown, end);
            if (next > 1020) break;
            end = next;
        }
        shown = shown.substr(0, end) + "...";
    }
    if (m_toolTip.m_hWnd != nullptr) m_toolTip.UpdateTipText(shown.c_str(), this);
}

// The tooltip gets to see each message before MFC handles it, since it learns about mouse movement
// from these relayed messages.
BOOL CDSTreeCtrl::PreTranslateMessage(MSG* msg) {
    if (m_toolTip.m_hWnd != nullptr) m_toolTip.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}

// ---- Keys -----------------------------------------------------------------------------------

void CDSTreeCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_PRIOR || key == VK_NEXT) {
        // Paging goes through OnVScroll and its clamp; it moves the view and leaves the current
        // item alone.
        SendMessage(WM_VSCROLL, key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0);
        return;
    }
    if (key != VK_UP && key != VK_DOWN) {
        CWnd::OnKeyDown(key, repeat, flags);
        return;
    }
    EnsureLayout();
    if (m_listItemRect.empty()) return;
    RECT view;
    GetViewRect(&view);
    const int H = m_cyItem;
    // The index in the records is also the display order, so the neighbours for Up and Down are
    // one position away, whatever their level in the tree.
    const std::size_t found = m_pCurItem ? RecordOf(m_pCurItem) : kNoRecord;
    const bool laidOut = found != kNoRecord;
    if (key == VK_UP) {
        if (!laidOut) {
            // With no visible current item, Up starts from the bottom of the list.
            m_pCurItem = m_listItemRect.back().pItem;
        } else if (found == 0) {
            SelectItem(m_pCurItem);
            return;
        } else {
            const ItemRect& rec = m_listItemRect[found - 1];
            m_pCurItem = rec.pItem;
            // Scrolls just far enough for a row above the view: with H = 20, a view top of 0, a
            // row from 80 to 100 and an origin of -100, the origin becomes -80 and the row stands
            // at 0.
            if (rec.rc.bottom + m_ptOrigin.y <= view.top)
                m_ptOrigin.y += H - (rec.rc.bottom - view.top + m_ptOrigin.y);
        }
    } else {
        if (!laidOut) {
            SelectItem(m_pCurItem);
            return;
        }
        // Stops at the last record instead of wrapping round to the first.
        const std::size_t next = std::min(found + 1, m_listItemRect.size() - 1);
        const ItemRect& rec = m_listItemRect[next];
        m_pCurItem = rec.pItem;
        // The mirror case: with H = 20, a view bottom of 200, a row top of 300 and an origin of
        // -100, the origin becomes -120 and the row fills 180 to 200.
        if (rec.rc.top + m_ptOrigin.y >= view.bottom)
            m_ptOrigin.y -= H + (rec.rc.top - view.bottom + m_ptOrigin.y);
    }
    // The layout also clamps the origin just changed and updates the bars. The keys move only the
    // current item; the selection list stays as it was.
    RecalcLayout();
    RepaintNow();
}
