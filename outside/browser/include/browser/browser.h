// The browser control: a child window that shows an HTML page, drawn by litehtml through the
// platform's fonts, text, image codecs and rectangles. It shows local pages only: "about:blank",
// a file path (or "file://" address) of this machine, or a document handed over from memory.
// Nothing is fetched from the network and no script runs; images and style sheets load only
// from local files beside the page.
//
// Texts handed over (addresses, documents from memory) are in the process code page and are
// converted to UTF-8 for the page. A click on a link first asks the parent (WM_NOTIFY, code
// kBrowserBeforeNavigate, an NMBROWSERNAVIGATE with the address as the page gives it); the
// parent may cancel. An address that is not cancelled is navigated to when it is local, and
// ignored otherwise. Scroll bars, the mouse wheel and the arrow, page, Home and End keys scroll.
#pragma once

#include <string>
#include <vector>

#include "platform/notify_codes.h"
#include "platform/win_types.h"

constexpr const char* kBrowserWindowClass = "TarvexBrowser";

// The notification a link click sends to the parent before anything happens.
constexpr UINT kBrowserBeforeNavigate = 0xB101;
struct NMBROWSERNAVIGATE {
    NMHDR hdr;
    const char* url;  // the link's address as given, in the process code page
    BOOL cancel;      // set by the parent to stop the navigation
};

// Registers the window class (once per process); true when it is registered.
bool RegisterBrowserWindowClass();

// Shows `address`: "about:blank", or a local file by path or "file://" address. False (the page
// stays) for a network address, another "about:" page, or a file that cannot be read.
bool BrowserNavigate(HWND browser, const std::string& address);
// Shows `html` (process code page) as a new document; images resolve against `baseFolder`.
bool BrowserLoadDocument(HWND browser, const std::string& html,
                         const std::string& baseFolder = std::string());
// The address shown ("about:blank" for a document from memory), and the page's height and the
// vertical scroll position in pixels.
std::string BrowserAddress(HWND browser);
int BrowserContentHeight(HWND browser);
int BrowserScrollY(HWND browser);
// Where the link with this exact address sits, in client coordinates of the page as scrolled
// now; false when the page has no such link. For tests and scripted input.
bool BrowserFindLink(HWND browser, const std::string& address, RECT& where);
// Where every element matching the CSS `selector` (a type, class, id or attribute selector, as a
// style sheet writes it) sits, in client coordinates of the page as scrolled now, in page order;
// elements laid out without a box (nothing shown) are left out. For tests and scripted input.
std::vector<RECT> BrowserFindElements(HWND browser, const std::string& selector);
