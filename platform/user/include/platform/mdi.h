// The multiple-document interface: the "MDIClient" window class, which keeps a frame's child
// windows (activation, maximised state, arrangement), and the default procedures of MDI frames
// and MDI children.
//
// A frame creates one MDIClient child, passing a CLIENTCREATESTRUCT as the creation parameter,
// and sends it WM_MDICREATE to make children. Children are windows of the client with
// WS_CHILD | WS_CLIPSIBLINGS and WS_EX_MDICHILD; unless the client has MDIS_ALLCHILDSTYLES they
// also get the overlapped-window look (caption, system menu, sizing frame, minimise and maximise
// boxes). Their control ids are idFirstChild, idFirstChild + 1 ... in creation order, renumbered
// when a child goes. A frame passes what it does not handle to DefFrameProc, a child to
// DefMDIChildProc.
//
// One child is active at a time: it gets WM_NCACTIVATE (TRUE) and WM_MDIACTIVATE, the child it
// replaces WM_NCACTIVATE (FALSE) and WM_MDIACTIVATE first. While a child is maximised it covers
// the client's whole client area with its frame and caption outside it; activating another child
// restores the maximised one and maximises the new one.
#pragma once

#include "platform/window.h"

constexpr UINT WM_MDICREATE = 0x0220;
constexpr UINT WM_MDIDESTROY = 0x0221;
constexpr UINT WM_MDIACTIVATE = 0x0222;
constexpr UINT WM_MDIRESTORE = 0x0223;
constexpr UINT WM_MDINEXT = 0x0224;
constexpr UINT WM_MDIMAXIMIZE = 0x0225;
constexpr UINT WM_MDITILE = 0x0226;
constexpr UINT WM_MDICASCADE = 0x0227;
constexpr UINT WM_MDIICONARRANGE = 0x0228;
constexpr UINT WM_MDIGETACTIVE = 0x0229;
constexpr UINT WM_MDISETMENU = 0x0230;
constexpr UINT WM_MDIREFRESHMENU = 0x0234;

// Client style: children keep exactly the styles they are created with.
constexpr DWORD MDIS_ALLCHILDSTYLES = 0x0001;

// WM_MDITILE / WM_MDICASCADE flags.
constexpr UINT MDITILE_VERTICAL = 0x0000;
constexpr UINT MDITILE_HORIZONTAL = 0x0001;
constexpr UINT MDITILE_SKIPDISABLED = 0x0002;
constexpr UINT MDITILE_ZORDER = 0x0004;

// The creation parameter of an MDIClient window (CREATESTRUCT::lpCreateParams).
struct CLIENTCREATESTRUCT {
    HANDLE hWindowMenu;  // the frame's window menu (kept for the menu code; may be null)
    UINT idFirstChild;   // control id of the first child
};
using LPCLIENTCREATESTRUCT = CLIENTCREATESTRUCT*;

// WM_MDICREATE's lParam. The new child gets a pointer to it as its CREATESTRUCT::lpCreateParams.
struct MDICREATESTRUCT {
    LPCSTR szClass;
    LPCSTR szTitle;
    HANDLE hOwner;  // the module of the class (HINSTANCE)
    int x;          // CW_USEDEFAULT: the next cascade position
    int y;
    int cx;  // CW_USEDEFAULT: three quarters of the client area
    int cy;
    DWORD style;    // WS_MAXIMIZE / WS_MINIMIZE / WS_VISIBLE are honoured
    LPARAM lParam;  // the caller's value
};
using LPMDICREATESTRUCT = MDICREATESTRUCT*;

// Messages to the client (wParam, lParam -> result):
//   WM_MDICREATE     0, MDICREATESTRUCT*              -> the new child, null on failure
//   WM_MDIDESTROY    child, 0                         -> 0 (the child is destroyed)
//   WM_MDIACTIVATE   child, 0                         -> 0
//   WM_MDIGETACTIVE  0, BOOL* maximised (or null)     -> the active child or null
//   WM_MDIMAXIMIZE   child, 0 / WM_MDIRESTORE child, 0 -> 0
//   WM_MDINEXT       child (null: the active one), previous -> 0; next moves `child` to the
//                    bottom and activates the one below it, previous activates the bottom one
//   WM_MDITILE       MDITILE_* flags                  -> TRUE when something was arranged
//   WM_MDICASCADE    MDITILE_SKIPDISABLED or 0        -> TRUE when something was arranged
//   WM_MDIICONARRANGE, WM_MDISETMENU, WM_MDIREFRESHMENU -> 0 (no iconic arrangement, no menus)
// Children that are not the client's are refused (result 0).

// The frame's default procedure. WM_SIZE fills the frame's client area with the client;
// WM_COMMAND with a child's control id (from a window menu) activates that child through the
// client; WM_SETFOCUS gives the focus to the client (which passes it to the active child);
// everything else goes to DefWindowProc.
LRESULT DefFrameProc(HWND hwnd, HWND hwndMDIClient, UINT msg, WPARAM wParam, LPARAM lParam);

// A child's default procedure. WM_CHILDACTIVATE, WM_SETFOCUS and WM_MOUSEACTIVATE activate the
// child; WM_GETMINMAXINFO makes the maximised size the client's client area plus the child's
// frame; WM_SIZE keeps the client's maximised state; WM_CLOSE asks the client to destroy the
// child (WM_MDIDESTROY); SC_NEXTWINDOW / SC_PREVWINDOW go to the client as WM_MDINEXT; the
// rest goes to DefWindowProc.
LRESULT DefMDIChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Creates a child through WM_MDICREATE.
HWND CreateMDIWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND hwndParent, HINSTANCE instance, LPARAM lParam);

namespace tarvex::user {

// Registers the "MDIClient" class (a global class of this library) when it is not registered
// yet; true when it is.
bool EnsureMDIClientRegistered();

}  // namespace tarvex::user
