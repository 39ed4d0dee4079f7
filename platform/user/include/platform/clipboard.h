// Movable memory blocks (HGLOBAL) and the clipboard.
//
// The clipboard is one per process: a thread opens it (OpenClipboard), the opener becomes its
// owner by emptying it, and data are memory blocks the clipboard owns once they are set. The
// three text formats convert into each other on request. A display may connect the clipboard
// to the desktop's shared clipboard (the X11 display does, through the CLIPBOARD selection).
#pragma once

#include <string>

#include "platform/messages.h"
#include "platform/win_types.h"

// ---- Memory blocks ------------------------------------------------------------------------
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// A GMEM_FIXED block's handle is its address; a GMEM_MOVEABLE block's handle is a number that
// GlobalLock turns into the address. Stale handles are refused (ERROR_INVALID_HANDLE).
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);   // TRUE while still locked; FALSE (last error 0) once unlocked
HGLOBAL GlobalFree(HGLOBAL mem);  // null on success, the handle when it failed
SIZE_T GlobalSize(HGLOBAL mem);   // the size asked for; 0 for a bad handle

// ---- Clipboard ----------------------------------------------------------------------------
constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_METAFILEPICT = 3;
constexpr UINT CF_SYLK = 4;
constexpr UINT CF_DIF = 5;
constexpr UINT CF_TIFF = 6;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_PALETTE = 9;
constexpr UINT CF_PENDATA = 10;
constexpr UINT CF_RIFF = 11;
constexpr UINT CF_WAVE = 12;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_ENHMETAFILE = 14;
constexpr UINT CF_HDROP = 15;
constexpr UINT CF_LOCALE = 16;
constexpr UINT CF_DIBV5 = 17;

constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_CLIPBOARD_NOT_OPEN = 1418;

// Opens the clipboard for the calling thread, `hwnd` (may be null) as its window. Fails with
// ERROR_ACCESS_DENIED while another thread has it open; the opening thread may open it again.
BOOL OpenClipboard(HWND hwnd);
BOOL CloseClipboard();
// Frees every block, makes the opener's window the owner; the previous owner (if another
// window) gets WM_DESTROYCLIPBOARD first.
BOOL EmptyClipboard();
// The clipboard owns `mem` afterwards (an earlier block of the format is freed). Returns `mem`.
// GDI formats (CF_BITMAP, CF_PALETTE, CF_ENHMETAFILE, CF_METAFILEPICT) and null blocks (delayed
// rendering) are not supported.
HANDLE SetClipboardData(UINT format, HANDLE mem);
// The block of the format, converted from another text format when needed (the clipboard keeps
// the converted block). Valid until the clipboard is emptied or closed.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
int CountClipboardFormats();
// The format after `format` (0: the first), in the order they were set, converted text formats
// last; 0 at the end (last error 0) or when the clipboard is not open.
UINT EnumClipboardFormats(UINT format);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
DWORD GetClipboardSequenceNumber();
// Formats by name (0xC000 to 0xFFFF); names compare without case.
UINT RegisterClipboardFormat(LPCSTR name);
int GetClipboardFormatName(UINT format, LPSTR out, int size);

// ---- Connection to a desktop clipboard (tarvex::user) ---------------------------------------
namespace tarvex::user {

// Installed by a display. Calls come with the clipboard unlocked, on the thread using the
// clipboard; the bridge may wait for its own thread.
class ClipboardBridge {
public:
    virtual ~ClipboardBridge() = default;
    // The process's clipboard now holds this text (UTF-8): offer it to other programs.
    virtual void Publish(const std::string& utf8) = 0;
    // The process's clipboard holds no text any more: stop offering it.
    virtual void Withdraw() = 0;
    // Whether another program offers text now.
    virtual bool ForeignTextAvailable() = 0;
    // The text another program offers; false when there is none or it did not come in time.
    virtual bool FetchForeignText(std::string* utf8) = 0;
};
void SetClipboardBridge(ClipboardBridge* bridge);  // null disconnects

// Told by a bridge when another program took the desktop clipboard over: the process's
// clipboard is emptied and its owner gets WM_DESTROYCLIPBOARD (posted, not sent).
void ClipboardTakenElsewhere();

}  // namespace tarvex::user
