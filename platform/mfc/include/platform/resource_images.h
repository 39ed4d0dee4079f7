// Pictures from resources and files: icons and cursors (icon-file resources), bitmaps (.bmp
// resources) and pictures of custom resource types ("IMAGE", "PNG": the file's bytes).
//
// Icon resources hold a whole icon file (several images). A load picks the image closest to
// the wanted size (the system icon size, 32 x 32, unless asked otherwise), preferring the larger
// of two equally close sizes and then the deeper colour, and makes the icon at the wanted size.
//
// A null instance with a standard id (IDI_APPLICATION ...) gives built-in icons, made once and
// shared for the life of the process (DestroyIcon refuses them); a null instance with another
// name means the program's own resources. Cursors from LoadImage with a null instance are the
// window manager's standard cursors (LoadCursor).
#pragma once

#include <cstddef>

#include "platform/common_controls.h"  // IMAGE_BITMAP, IMAGE_ICON, IMAGE_CURSOR
#include "platform/gdi.h"
#include "platform/icons.h"
#include "platform/resources.h"

// Standard icons.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_WINLOGO MAKEINTRESOURCE(32517)
#define IDI_SHIELD MAKEINTRESOURCE(32518)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

// The icon at the system icon size; null when the module has no such icon resource or its
// bytes are damaged. Icons of resources are not shared: the caller may destroy them.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);

// IMAGE_BITMAP, IMAGE_ICON or IMAGE_CURSOR. `cx`/`cy` 0: the picture's own size
// (LR_DEFAULTSIZE: the system size for icons and cursors); other sizes stretch it.
// LR_LOADFROMFILE: `name` is a file path. LR_SHARED: one handle per module, name, type and
// size, kept for the life of the process. Bitmaps are always 32-bit DIB sections.
HANDLE LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);

// A bitmap resource (RT_BITMAP: the bytes of a .bmp file) as a 32-bit DIB section.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

namespace tarvex::mfc {

// A picture resource of any type whose bytes are an image file (PNG, BMP, JPEG or GIF) as a
// 32-bit top-down DIB section with its alpha channel: straight alpha, or multiplied
// into the colours when `premultiplied` (what AlphaBlend with AC_SRC_ALPHA expects). Pictures
// without alpha come out opaque (alpha 255). Null when absent or not decodable.
HBITMAP LoadImageResource(HMODULE module, LPCSTR name, LPCSTR type, bool premultiplied = false);

// The best image of an icon or cursor file for a cx x cy icon (see above) as an icon of that
// size (0: the chosen image's own size); null for damaged bytes.
HICON IconFromIconFile(const BYTE* data, std::size_t size, int cx, int cy);

}  // namespace tarvex::mfc
