// The drawing viewer: a child window that shows the web-page exports of drawings (HTML pages
// holding VML shapes) kept below the drawings folder its host names, hosted by the web browser
// control's class id (kWebBrowserClassId) so a page creating that control gets this window.
// No engine renders VML, so this one reads the pages itself; it runs no script and fetches
// nothing, and it reads only files of the export navigated to.
//
// Automation (AfxGetControlDispatch of the window):
//   Navigate (104, method): address, then up to four more arguments (flags, target frame, post
//     data, headers), which are ignored. The address is a path or "file:" address inside the
//     drawings folder; anything else fails (DISP_E_EXCEPTION) and the page stays.
//   Document (203, get): the shown document, empty before the first navigation. Its
//     parentWindow (1034, get) is the window whose execScript (1165, method: script, language)
//     runs exactly one statement form, window.parent.frames["NAME"].location.reload(); in
//     "JavaScript", re-reading that frame from disk; any other script or language fails.
// Events (AfxConnectControlSink): BeforeNavigate2 (250) for a click on a link: arguments the
//   control's object, the target as the page gives it (entities decoded, never %-escaped; in
//   the process code page), flags 0, the target frame's name, post data and headers (empty) and
//   the cancel flag (false); the sink answers the cancel flag as its result. A target not
//   cancelled is shown when it is a relative link to another page of the export; no other
//   target is followed.
#pragma once

#include <cstddef>
#include <string>

#include "platform/win_types.h"

constexpr const char* kVmlViewerClass = "TarvexVmlViewer";
// The web browser control's class id, which hosts create.
constexpr const char* kWebBrowserClassId = "{8856F961-340A-11D0-A96B-00C04FD705A2}";

constexpr LONG kVmlDispidNavigate = 104;
constexpr LONG kVmlDispidDocument = 203;
constexpr LONG kVmlDispidBeforeNavigate2 = 250;
constexpr LONG kVmlDispidParentWindow = 1034;
constexpr LONG kVmlDispidExecScript = 1165;

// Registers the window class and maps kWebBrowserClassId to it (once per process).
bool RegisterVmlViewerClass();

// The folder of drawing exports the viewers may read, below which every address and link must
// lie; none until the host sets one (every address then fails). A viewer takes the folder set
// when its window is made. Process-wide.
void SetVmlDrawingsFolder(const std::string& folder);

// The largest page file the viewer reads, in bytes (32 MiB unless set); bigger pages show
// nothing. Process-wide.
void SetVmlPageSizeLimit(std::size_t bytes);
std::size_t VmlPageSizeLimit();

// What the viewer shows, for hosts and tests: the shown page's file (empty when none), the
// number of pages in its strip and the selected one (from 0).
std::string VmlViewerShownFile(HWND viewer);
int VmlViewerPageCount(HWND viewer);
int VmlViewerCurrentPage(HWND viewer);
// Acts as a click on a link with `target` (process code page): raises BeforeNavigate2 and,
// unless the sink cancels, follows the target as a click would. True when a page was shown.
bool VmlViewerFollowLink(HWND viewer, const std::string& target);
// The shown page's display list as SVG text (empty when there is no viewer).
std::string VmlViewerSvg(HWND viewer);
// Where, in client coordinates as scrolled now, the topmost shape linking to `target` has its
// centre; false when no shape links there.
bool VmlViewerFindLink(HWND viewer, const std::string& target, POINT* where);
