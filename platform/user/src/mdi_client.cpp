// The MDIClient window class and the default procedures of MDI frames and children.
//
// Each client keeps its children in creation order (their control ids follow it), the active
// child and the maximised child. The state lives in a table keyed by the client's handle, so a
// procedure handed a window that is not an MDI client (a child created under another parent)
// finds nothing and falls back to the plain default handling.
#include "platform/mdi.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/last_error.h"

namespace {

constexpr char kClientClass[] = "MDIClient";

// The handlers below change this state while messages they send can run other window procedures,
// so the values may differ after any SendMessage, ShowWindow or SetWindowPos.
struct ClientState {
    HWND self = nullptr;
    HANDLE windowMenu = nullptr;
    UINT firstId = 0;
    std::vector<HWND> children;  // creation order: children[i] has id firstId + i
    // Null when no child is active. That can happen while children exist, for example when the
    // active one is destroyed and the rest are hidden.
    HWND active = nullptr;
    // Gets its value from the WM_SIZE a child hands to DefMDIChildProc, not from the code that
    // asks for maximising. A child procedure that keeps WM_SIZE to itself is therefore never
    // recorded here.
    HWND maximized = nullptr;
    // Number of default-position steps already used; create_child sets it back to 0 when the next
    // step would leave the client area.
    int cascadeNext = 0;
    bool destroying = false;
};

// The mutex guards the map and is released before any message is sent. It is not recursive, so
// holding it across a SendMessage would deadlock as soon as a nested procedure called find_client.
struct ClientTable {
    std::mutex mutex;
    std::unordered_map<HWND, std::shared_ptr<ClientState>> clients;
};

ClientTable& table() {
    static ClientTable* t = new ClientTable;  // windows may outlive static destruction
    return *t;
}

// The returned shared_ptr keeps the state alive for the caller even if the client is destroyed,
// and its entry erased, by a message sent in the meantime. Callers should hold on to it for as
// long as they use the state.
std::shared_ptr<ClientState> find_client(HWND client) {
    if (client == nullptr) return nullptr;
    ClientTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.clients.find(client);
    return it == t.clients.end() ? nullptr : it->second;
}

bool owns(const ClientState& s, HWND child) {
    return child != nullptr &&
           std::find(s.children.begin(), s.children.end(), child) != s.children.end();
}

// Drops children that went without telling the client.
void prune(ClientState& s) {
    // Indexes shift here without the ids being rewritten; renumber does that on the next creation
    // or removal.
    std::erase_if(s.children, [](HWND h) { return !IsWindow(h); });
    if (s.active && !owns(s, s.active)) s.active = nullptr;
    if (s.maximized && !owns(s, s.maximized)) s.maximized = nullptr;
}

// Visible children from the top of the z-order down, without `skip`.
std::vector<HWND> visible_in_z_order(const ClientState& s, HWND skip = nullptr) {
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it. The client may also have
    // direct children that were not created through WM_MDICREATE, and the owns test leaves those
    // out.
    std::vector<HWND> out;
    for (HWND h = GetWindow(s.self, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        if (h != skip && owns(s, h) && IsWindowVisible(h)) out.push_back(h);
    }
    return out;
}

// The rectangle a maximised child takes: the client area with the child's frame outside it.
RECT maximized_rect(HWND client, HWND child) {
    RECT rc{};
    GetClientRect(client, &rc);
    // The state bits are masked out so the frame is measured from the child's ordinary style. With
    // 4-pixel borders and a 20-pixel caption, an 800 by 600 client gives (-4, -24) to (804, 604),
    // which puts the frame just out of sight.
    DWORD style =
        static_cast<DWORD>(GetWindowLongPtr(child, GWL_STYLE)) & ~(WS_MAXIMIZE | WS_MINIMIZE);
    DWORD exStyle = static_cast<DWORD>(GetWindowLongPtr(child, GWL_EXSTYLE));
    AdjustWindowRectEx(&rc, style, FALSE, exStyle);
    return rc;
}

// Restores the rule that children[i] has id firstId + i, on which WM_COMMAND relies to turn an id
// into an index. With ids 100, 101 and 102, removing the middle child turns 102 into 101.
void renumber(const ClientState& s) {
    for (size_t i = 0; i < s.children.size(); ++i)
        SetWindowLongPtr(s.children[i], GWLP_ID, static_cast<LONG_PTR>(s.firstId + i));
}

// Makes `child` the active child. The maximised state moves with the activation.
void activate(const std::shared_ptr<ClientState>& sp, HWND child, bool maximize = false) {
    ClientState& s = *sp;
    prune(s);
    if (child != nullptr && !owns(s, child)) return;
    HWND old = s.active;
    // Must be worked out before the messages go out, because restoring the old child clears
    // s.maximized through its WM_SIZE.
    bool carryMax = old != nullptr && old != child && s.maximized == old;
    // This early return also ends recursion: raising or focusing the child can bring
    // WM_CHILDACTIVATE or WM_SETFOCUS back to DefMDIChildProc, which calls here again with the
    // child that is already active.
    if (child == old) {
        if (maximize && child && !IsZoomed(child)) ShowWindow(child, SW_SHOWMAXIMIZED);
        return;
    }
    // Set before any message is sent, so a handler that asks with WM_MDIGETACTIVE sees the new
    // child.
    s.active = child;
    if (old != nullptr && IsWindow(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        // Both children get the same pair: wParam is the window losing the activation and lParam
        // the one gaining it. A child learns which side it is on by comparing them with its own
        // handle.
        SendMessage(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old),
                    reinterpret_cast<LPARAM>(child));
        if (carryMax && child != nullptr) ShowWindow(old, SW_RESTORE);
    }
    // The old child's handlers may have activated another child or destroyed this one. In that
    // case the nested call has the last word and this one stops.
    if (child == nullptr || s.active != child || !IsWindow(child)) return;
    if ((carryMax || maximize) && !IsZoomed(child)) ShowWindow(child, SW_SHOWMAXIMIZED);
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessage(child, WM_NCACTIVATE, TRUE, 0);
    SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old),
                reinterpret_cast<LPARAM>(child));
    // The focus follows when the frame is the active window and it is not inside the child yet.
    HWND focus = GetFocus();
    // Without the IsChild test, activating a child whose edit control already has the focus would
    // pull the focus out of that control.
    if (GetActiveWindow() == GetAncestor(s.self, GA_ROOT) && focus != child &&
        !IsChild(child, focus))
        SetFocus(child);
}

// A child is going: forget it, renumber the others and activate the next one.
void child_gone(const std::shared_ptr<ClientState>& sp, HWND child) {
    ClientState& s = *sp;
    if (!owns(s, child)) return;
    bool wasActive = s.active == child;
    bool wasMax = s.maximized == child;
    std::erase(s.children, child);
    if (s.maximized == child) s.maximized = nullptr;
    // Cleared before activate runs, so the dying child is not sent deactivation messages. As
    // activate then sees no old child, it cannot carry the maximised state over by itself, hence
    // the wasMax argument below.
    if (wasActive) s.active = nullptr;
    // The client gets WM_DESTROY before its children do, so by now the flag is set if the whole
    // client is going. Activating siblings that are about to be destroyed would be pointless.
    if (s.destroying) return;
    renumber(s);
    if (!wasActive) return;
    std::vector<HWND> next = visible_in_z_order(s, child);
    if (!next.empty()) activate(sp, next.front(), wasMax);
}

// Creates the child hidden and in normal state, lists it, and only then shows, maximises or
// minimises it. Returns null with the last error set when the structure or its class name is
// missing.
HWND create_child(const std::shared_ptr<ClientState>& sp, const MDICREATESTRUCT* mcs) {
    ClientState& s = *sp;
    if (mcs == nullptr || mcs->szClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    prune(s);
    DWORD style = mcs->style;
    if (!(GetWindowLongPtr(s.self, GWL_STYLE) & MDIS_ALLCHILDSTYLES))
        style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    style = (style | WS_CHILD | WS_CLIPSIBLINGS) & ~WS_POPUP;
    bool visible = (style & WS_VISIBLE) != 0;
    // A new child opens maximised when it asks for it or when the active child is maximised at
    // this moment.
    bool wantMax =
        (style & WS_MAXIMIZE) != 0 || (s.maximized != nullptr && s.maximized == s.active);
    bool wantMin = (style & WS_MINIMIZE) != 0;
    // These states are applied after the child is in s.children. DefMDIChildProc ignores WM_SIZE
    // from a window it does not find there, so a child maximised during CreateWindowEx would not
    // be recorded.
    style &= ~(WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE);

    RECT area{};
    GetClientRect(s.self, &area);
    int x = mcs->x, y = mcs->y, cx = mcs->cx, cy = mcs->cy;
    // One default dimension replaces both, giving three quarters of the client area; an explicit
    // width next to a default height is dropped. The position below works the same way.
    if (cx == CW_USEDEFAULT || cy == CW_USEDEFAULT) {
        cx = std::max(1, static_cast<int>((area.right - area.left) * 3 / 4));
        cy = std::max(1, static_cast<int>((area.bottom - area.top) * 3 / 4));
    }
    if (x == CW_USEDEFAULT || y == CW_USEDEFAULT) {
        int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
        int offset = s.cascadeNext * step;
        // With a step of 24 and an 800 by 600 client, a default child is 600 by 450. Offsets run
        // 0, 24 and so on up to 144; the next, 168, would end at 618, below the client, so the
        // series starts again at 0.
        if (offset + cx > area.right || offset + cy > area.bottom) {
            s.cascadeNext = 0;
            offset = 0;
        }
        ++s.cascadeNext;
        x = offset;
        y = offset;
    }
    // Provisional, since the child's own WM_CREATE may add or remove siblings. The renumber after
    // push_back settles the final ids.
    UINT id = s.firstId + static_cast<UINT>(s.children.size());
    HWND child =
        CreateWindowEx(WS_EX_MDICHILD, mcs->szClass, mcs->szTitle, style, x, y, cx, cy, s.self,
                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                       static_cast<HINSTANCE>(mcs->hOwner), const_cast<MDICREATESTRUCT*>(mcs));
    if (child == nullptr) return nullptr;
    if (!IsWindow(child)) return nullptr;  // destroyed itself while being created
    s.children.push_back(child);
    renumber(s);
    // Minimising wins over maximising, and a child created minimised is not activated.
    if (wantMin) {
        ShowWindow(child, SW_SHOWMINNOACTIVE);
    } else if (visible || wantMax) {
        ShowWindow(child, SW_SHOWNOACTIVATE);
        activate(sp, child, wantMax);
    }
    // Showing or activating the child runs its handlers, which may have destroyed it.
    return IsWindow(child) ? child : nullptr;
}

// SW_RESTORE makes the child send itself WM_SIZE, and DefMDIChildProc then clears s.maximized.
// This runs before prune in both callers, which is why it tests IsWindow itself.
void restore_maximized(ClientState& s) {
    if (s.maximized && IsWindow(s.maximized)) ShowWindow(s.maximized, SW_RESTORE);
}

// Children a tile or cascade arranges: visible, not minimised (and enabled when asked), top first.
std::vector<HWND> arranged(ClientState& s, UINT flags) {
    prune(s);
    std::vector<HWND> list = visible_in_z_order(s);
    std::erase_if(list, [&](HWND h) {
        return IsIconic(h) || ((flags & MDITILE_SKIPDISABLED) && !IsWindowEnabled(h));
    });
    return list;
}

// Returns FALSE when there is nothing to arrange, although a maximised child has been restored by
// then.
BOOL cascade(ClientState& s, UINT flags) {
    restore_maximized(s);
    std::vector<HWND> list = arranged(s, flags);
    if (list.empty()) return FALSE;
    RECT area{};
    GetClientRect(s.self, &area);
    int n = static_cast<int>(list.size());
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    // Each window gives up one step per other window. Three windows with a step of 24 in an 800 by
    // 600 client are 752 by 552 at offsets 0, 24 and 48, so the last one ends exactly at the
    // client's corner.
    int cx = std::max(1, static_cast<int>(area.right - area.left) - (n - 1) * step);
    int cy = std::max(1, static_cast<int>(area.bottom - area.top) - (n - 1) * step);
    // With many windows the size above would shrink to nothing, so it stops at half the client
    // area; the last windows may then reach past the edge.
    cx = std::max(cx, static_cast<int>(area.right - area.left) / 2);
    cy = std::max(cy, static_cast<int>(area.bottom - area.top) / 2);
    // The bottom-most child goes first (top left), the top one last, so the z-order stays.
    for (int i = 0; i < n; ++i) {
        HWND h = list[static_cast<size_t>(n - 1 - i)];
        SetWindowPos(h, nullptr, i * step, i * step, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

BOOL tile(ClientState& s, UINT flags) {
    restore_maximized(s);
    std::vector<HWND> list = arranged(s, flags);
    if (list.empty()) return FALSE;
    RECT area{};
    GetClientRect(s.self, &area);
    int n = static_cast<int>(list.size());
    // A grid as square as the count allows: vertical tiling puts windows side by side
    // (columns first), horizontal tiling stacks them (rows first).
    int major = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    // Rounded up so that major times minor holds all n windows. Five windows give major 3 and
    // minor 2.
    int minor = (n + major - 1) / major;
    bool horizontal = (flags & MDITILE_HORIZONTAL) != 0;
    int cols = horizontal ? minor : major;
    int rows = horizontal ? major : minor;
    int width = area.right - area.left;
    int height = area.bottom - area.top;
    for (int i = 0; i < n; ++i) {
        // Vertical tiling fills column by column, horizontal tiling row by row. Five windows tiled
        // vertically use 3 columns of 2 rows and land in columns 0, 0, 1, 1 and 2.
        int col = horizontal ? i % cols : i / rows;
        int row = horizontal ? i / cols : i % rows;
        // The last column (row) takes the windows left over, so no gap remains.
        int colsHere = cols;
        int rowsHere = rows;
        if (horizontal && row == rows - 1) colsHere = n - row * cols;
        // In the five-window case the last column gets 5 - 2 * 2 = 1 window, which takes the full
        // height.
        if (!horizontal && col == cols - 1) rowsHere = n - col * rows;
        // Each edge is computed from the full width, so neighbours share the same value and
        // rounding leaves no gap. A width of 100 in 3 columns gives edges 0, 33, 66 and 100.
        int left = width * col / colsHere;
        int right = width * (col + 1) / colsHere;
        int top = height * row / rowsHere;
        int bottom = height * (row + 1) / rowsHere;
        SetWindowPos(list[static_cast<size_t>(i)], nullptr, left, top, right - left, bottom - top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

// Going forward turns the z-order like a wheel: from A B C, top first, B is activated and A goes
// to the bottom, giving B C A. Going back raises the bottom window, giving C A B, so the two
// directions undo each other.
void next_child(const std::shared_ptr<ClientState>& sp, HWND from, bool previous) {
    ClientState& s = *sp;
    prune(s);
    if (from == nullptr) from = s.active;
    if (from == nullptr || !owns(s, from)) return;
    std::vector<HWND> list = visible_in_z_order(s);
    if (list.size() < 2) return;
    if (previous) {
        activate(sp, list.back());
        return;
    }
    auto it = std::find(list.begin(), list.end(), from);
    // Wraps to the top window when `from` is the lowest, and also starts there when `from` is
    // hidden and so not in the list.
    HWND target = (it == list.end() || std::next(it) == list.end()) ? list.front() : *std::next(it);
    if (target == from) return;
    activate(sp, target);
    SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Messages that arrive before WM_CREATE has stored the state, or after WM_NCDESTROY has erased it,
// find no state and get the default handling.
LRESULT ClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        const auto* ccs = cs ? static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams) : nullptr;
        if (ccs == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            // Returning -1 from WM_CREATE makes the window creation fail, so no client exists
            // without an entry in the table.
            return -1;  // a client needs its CLIENTCREATESTRUCT
        }
        auto state = std::make_shared<ClientState>();
        state->self = hwnd;
        state->windowMenu = ccs->hWindowMenu;
        state->firstId = ccs->idFirstChild;
        ClientTable& t = table();
        std::lock_guard<std::mutex> lock(t.mutex);
        t.clients[hwnd] = std::move(state);
        return 0;
    }
    if (msg == WM_NCDESTROY) {
        ClientTable& t = table();
        std::lock_guard<std::mutex> lock(t.mutex);
        t.clients.erase(hwnd);
        return 0;
    }
    std::shared_ptr<ClientState> sp = find_client(hwnd);
    if (sp == nullptr) return DefWindowProc(hwnd, msg, wParam, lParam);
    ClientState& s = *sp;
    HWND child = reinterpret_cast<HWND>(wParam);
    switch (msg) {
        case WM_DESTROY:
            // Tells child_gone, which runs as each child is destroyed in turn, to skip renumbering
            // and activation.
            s.destroying = true;
            return 0;
        case WM_MDICREATE:
            return reinterpret_cast<LRESULT>(
                create_child(sp, reinterpret_cast<const MDICREATESTRUCT*>(lParam)));
        case WM_MDIDESTROY:
            prune(s);
            if (owns(s, child)) DestroyWindow(child);
            return 0;
        case WM_MDIACTIVATE:
            prune(s);
            if (owns(s, child)) activate(sp, child);
            return 0;
        case WM_MDIGETACTIVE:
            prune(s);
            // The BOOL that lParam points to is optional, and is set only when the active child is
            // the maximised one.
            if (lParam != 0)
                *reinterpret_cast<BOOL*>(lParam) = (s.active != nullptr && s.maximized == s.active);
            return reinterpret_cast<LRESULT>(s.active);
        case WM_MDIMAXIMIZE:
            prune(s);
            if (owns(s, child)) {
                activate(sp, child, true);
                // Covers the case where activate stopped early because a handler moved the
                // activation elsewhere.
                if (!IsZoomed(child)) ShowWindow(child, SW_SHOWMAXIMIZED);
            }
            return 0;
        case WM_MDIRESTORE:
            prune(s);
            if (owns(s, child) && (IsZoomed(child) || IsIconic(child)))
                ShowWindow(child, SW_RESTORE);
            return 0;
        case WM_MDINEXT:
            next_child(sp, child, lParam != 0);
            return 0;
        case WM_MDITILE:
            return tile(s, static_cast<UINT>(wParam));
        case WM_MDICASCADE:
            return cascade(s, static_cast<UINT>(wParam));
        case WM_MDIICONARRANGE:
        case WM_MDISETMENU:
        case WM_MDIREFRESHMENU:
            return 0;
        case WM_COMMAND: {
            prune(s);
            UINT id = LOWORD(wParam);
            // A zero lParam marks a menu or accelerator command rather than a control
            // notification. With firstId 100 and three children, ids 100 to 102 select children 0
            // to 2.
            if (lParam == 0 && id >= s.firstId && id < s.firstId + s.children.size()) {
                HWND target = s.children[id - s.firstId];
                if (IsIconic(target)) ShowWindow(target, SW_RESTORE);
                activate(sp, target);
                return 0;
            }
            return DefWindowProc(hwnd, msg, wParam, lParam);
        }
        case WM_SETFOCUS:
            prune(s);
            // Passes the focus down, so that focusing the client reaches the active child. A
            // minimised child is left without it.
            if (s.active != nullptr && !IsIconic(s.active)) SetFocus(s.active);
            return 0;
        case WM_SIZE:
            prune(s);
            // A maximised child does not follow its parent's size by itself, so it is fitted again
            // on every resize.
            if (s.maximized != nullptr) {
                RECT r = maximized_rect(hwnd, s.maximized);
                SetWindowPos(s.maximized, nullptr, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
            }
            return DefWindowProc(hwnd, msg, wParam, lParam);
        default:
            return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

bool register_client_class() {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = &ClientProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_APPWORKSPACE + 1));
    wc.lpszClassName = kClientClass;
    if (RegisterClass(&wc) != 0) return true;
    // Registration also fails when the class already exists, which counts as success here.
    WNDCLASS existing{};
    return GetClassInfo(nullptr, kClientClass, &existing) != FALSE;
}

// Runs during static initialisation, so the class is normally there before a program creates its
// first client.
[[maybe_unused]] const bool kRegistered = register_client_class();

}  // namespace

namespace tarvex::user {

bool EnsureMDIClientRegistered() {
    WNDCLASS existing{};
    if (GetClassInfo(nullptr, kClientClass, &existing)) return true;
    return register_client_class();
}

}  // namespace tarvex::user

LRESULT DefFrameProc(HWND hwnd, HWND hwndMDIClient, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_SIZE:
            // The client is stretched over the frame's whole client area. A frame that keeps room
            // for a toolbar has to place the client itself and not pass WM_SIZE on. Minimising is
            // skipped so the children are not squeezed to an empty area.
            if (hwndMDIClient != nullptr && IsWindow(hwndMDIClient) && wParam != SIZE_MINIMIZED) {
                RECT r{};
                GetClientRect(hwnd, &r);
                MoveWindow(hwndMDIClient, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
            }
            return 0;
        case WM_COMMAND:
            if (lParam == 0) {
                if (std::shared_ptr<ClientState> sp = find_client(hwndMDIClient)) {
                    prune(*sp);
                    UINT id = LOWORD(wParam);
                    // Ids in the child range go to the client, which activates that child. A
                    // frame's own command ids must therefore stay outside the range that starts at
                    // idFirstChild.
                    if (id >= sp->firstId && id < sp->firstId + sp->children.size())
                        return SendMessage(hwndMDIClient, WM_COMMAND, wParam, lParam);
                }
            }
            return DefWindowProc(hwnd, msg, wParam, lParam);
        case WM_SETFOCUS:
            if (hwndMDIClient != nullptr && IsWindow(hwndMDIClient)) SetFocus(hwndMDIClient);
            return 0;
        default:
            return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// Child windows pass on here what they do not handle. Activation, size changes and destruction
// must reach this procedure, or the client's state falls out of step with its windows.
LRESULT DefMDIChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND client = GetParent(hwnd);
    std::shared_ptr<ClientState> sp = find_client(client);
    if (sp == nullptr) return DefWindowProc(hwnd, msg, wParam, lParam);
    ClientState& s = *sp;
    switch (msg) {
        case WM_CHILDACTIVATE:
            if (owns(s, hwnd)) activate(sp, hwnd);
            return 0;
        case WM_SETFOCUS:
            if (owns(s, hwnd) && s.active != hwnd) activate(sp, hwnd);
            return DefWindowProc(hwnd, msg, wParam, lParam);
        case WM_MOUSEACTIVATE: {
            LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
            // Asks the default handling first and activates only if the answer allows it, so
            // MA_NOACTIVATE leaves the active child as it is.
            if ((r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) && owns(s, hwnd)) activate(sp, hwnd);
            return r;
        }
        case WM_GETMINMAXINFO: {
            DefWindowProc(hwnd, msg, wParam, lParam);
            auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
            if (mmi != nullptr) {
                // No owns test here: this message can arrive while CreateWindowEx is still
                // running, before the child is listed.
                RECT r = maximized_rect(client, hwnd);
                mmi->ptMaxSize = {r.right - r.left, r.bottom - r.top};
                mmi->ptMaxPosition = {r.left, r.top};
                // The tracking limit is raised where needed, since a smaller one would cut down
                // the maximised size, which is larger than the client area by the child's frame.
                mmi->ptMaxTrackSize.x = std::max(mmi->ptMaxTrackSize.x, mmi->ptMaxSize.x);
                mmi->ptMaxTrackSize.y = std::max(mmi->ptMaxTrackSize.y, mmi->ptMaxSize.y);
            }
            return 0;
        }
        case WM_SIZE:
            if (owns(s, hwnd)) {
                // Any other size, minimised included, ends the maximised state, but only if this
                // child holds it; another child's record is left alone.
                if (wParam == SIZE_MAXIMIZED) {
                    s.maximized = hwnd;
                } else if (s.maximized == hwnd) {
                    s.maximized = nullptr;
                }
            }
            return DefWindowProc(hwnd, msg, wParam, lParam);
        case WM_CLOSE:
            // Closing goes through the client, whose DestroyWindow brings WM_DESTROY back here and
            // so leads to child_gone.
            SendMessage(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0);
            return 0;
        case WM_SYSCOMMAND: {
            // The low four bits of wParam are used by the system and must be masked off before
            // comparing.
            UINT cmd = static_cast<UINT>(wParam & 0xFFF0);
            if (cmd == SC_NEXTWINDOW || cmd == SC_PREVWINDOW) {
                SendMessage(client, WM_MDINEXT, reinterpret_cast<WPARAM>(hwnd),
                            cmd == SC_PREVWINDOW ? 1 : 0);
                return 0;
            }
            if (cmd == SC_MAXIMIZE) {
                // Sent to the client rather than handled by default, so that the child is
                // activated as well as maximised.
                SendMessage(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hwnd), 0);
                return 0;
            }
            return DefWindowProc(hwnd, msg, wParam, lParam);
        }
        case WM_DESTROY:
            child_gone(sp, hwnd);
            return DefWindowProc(hwnd, msg, wParam, lParam);
        default:
            return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

HWND CreateMDIWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND hwndParent, HINSTANCE instance, LPARAM lParam) {
    if (find_client(hwndParent) == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The structure may live on the stack because SendMessage returns only after the child has
    // been created.
    MDICREATESTRUCT mcs{className, windowName, instance, x, y, width, height, style, lParam};
    return reinterpret_cast<HWND>(
        SendMessage(hwndParent, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
}
