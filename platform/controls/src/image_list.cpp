// Image lists: images kept as 32-bit pixel arrays with a mask each, drawn through AlphaBlend so
// that masks, alpha channels, background and blend colours all come down to one composition.
#include "platform/image_list.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gdi_surface.h"
#include "platform/window.h"

namespace {

constexpr int kMaxSide = 1024;
constexpr long long kMaxPixels = 1ll << 26;  // all images of one list together

struct Picture {
    std::vector<std::uint32_t> px;   // 0xAARRGGBB; the alpha byte counts only when `alpha`
    std::vector<std::uint8_t> mask;  // 1 = transparent; empty for lists without ILC_MASK
    bool alpha = false;
};

struct ImageList {
    int cx = 0, cy = 0;
    UINT flags = 0;
    int grow = 4;
    COLORREF bk = CLR_NONE;
    std::vector<Picture> images;
    HBITMAP infoImage = nullptr, infoMask = nullptr;  // built for ImageList_GetImageInfo
    bool infoDirty = true;

    bool Masked() const { return (flags & ILC_MASK) != 0; }
    size_t Pixels() const { return static_cast<size_t>(cx) * cy; }
    void Changed() { infoDirty = true; }
    ~ImageList() {
        if (infoImage) DeleteObject(infoImage);
        if (infoMask) DeleteObject(infoMask);
    }
};

struct Registry {
    std::mutex lock;  // guards the map and every list
    std::unordered_map<const void*, std::unique_ptr<ImageList>> lists;
};
Registry& Lists() {
    static Registry* r = new Registry();  // outlives any static that still holds a list
    return *r;
}

// The list behind a handle; the caller holds the registry lock.
ImageList* Find(HIMAGELIST h) {
    auto it = Lists().lists.find(h);
    return it == Lists().lists.end() ? nullptr : it->second.get();
}

HIMAGELIST Register(std::unique_ptr<ImageList> list) {
    auto h = reinterpret_cast<HIMAGELIST>(list.get());
    Lists().lists.emplace(list.get(), std::move(list));
    return h;
}

bool SizeOk(int cx, int cy) { return cx > 0 && cy > 0 && cx <= kMaxSide && cy <= kMaxSide; }

bool RoomFor(const ImageList& l, size_t more) {
    return static_cast<long long>(l.images.size() + more) * static_cast<long long>(l.Pixels()) <=
           kMaxPixels;
}

// Alpha counts when it says something: some pixel not fully transparent and not every pixel
// opaque (a 24-bit picture loaded with alpha 255 keeps its mask colour).
bool CarriesAlpha(const std::vector<std::uint32_t>& px) {
    bool any = false, allOpaque = true;
    for (std::uint32_t q : px) {
        any = any || (q >> 24) != 0;
        allOpaque = allOpaque && (q >> 24) == 0xFF;
    }
    return any && !allOpaque;
}

bool MaskBit(std::uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) >= 384; }

std::uint32_t PixelOf(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

HBITMAP MakeDib(int w, int h, std::uint32_t** bits) { return tarvex::gfx::CreateDib32(w, h, bits); }

// Cuts a bitmap into pictures of the list's size. `maskOf(x, y, pixel)` tells whether a pixel
// (bitmap coordinates) is transparent when the list keeps masks.
template <class MaskFn>
bool Slice(const ImageList& l, HBITMAP image, MaskFn&& maskOf, std::vector<Picture>* out) {
    tarvex::gfx::PixelView v = tarvex::gfx::LockBitmapPixels(image);
    if (!v.pixels || v.width < l.cx || v.height < l.cy) return false;
    int count = v.width / l.cx;
    bool colour32 = (l.flags & 0xFE) == ILC_COLOR32;
    for (int i = 0; i < count; ++i) {
        Picture p;
        p.px.resize(l.Pixels());
        for (int y = 0; y < l.cy; ++y)
            std::memcpy(&p.px[static_cast<size_t>(y) * l.cx],
                        v.pixels + static_cast<size_t>(y) * (v.stride / 4) + i * l.cx,
                        static_cast<size_t>(l.cx) * 4);
        p.alpha = colour32 && CarriesAlpha(p.px);
        if (!p.alpha)
            for (std::uint32_t& q : p.px) q &= 0x00FFFFFF;
        if (l.Masked()) {
            p.mask.resize(l.Pixels());
            for (int y = 0; y < l.cy; ++y)
                for (int x = 0; x < l.cx; ++x) {
                    size_t k = static_cast<size_t>(y) * l.cx + x;
                    p.mask[k] = p.alpha ? ((p.px[k] >> 24) == 0) : maskOf(i * l.cx + x, y, p.px[k]);
                    if (p.mask[k] && !p.alpha) p.px[k] = 0;  // a transparent pixel XORs nothing
                }
        }
        out->push_back(std::move(p));
    }
    return true;
}

// The mask test of an explicit mask bitmap (null: every pixel opaque); false when the mask is
// smaller than the image.
struct MaskBitmap {
    tarvex::gfx::PixelView v{};
    bool present = false;
    bool Open(HBITMAP mask, HBITMAP image) {
        if (!mask) return true;
        v = tarvex::gfx::LockBitmapPixels(mask);
        tarvex::gfx::PixelView iv = tarvex::gfx::LockBitmapPixels(image);
        present = true;
        return v.pixels && iv.pixels && v.width >= iv.width && v.height >= iv.height;
    }
    bool operator()(int x, int y, std::uint32_t) const {
        return present && MaskBit(v.pixels[static_cast<size_t>(y) * (v.stride / 4) + x]);
    }
};

Picture Blank(const ImageList& l) {
    Picture p;
    p.px.assign(l.Pixels(), 0);
    if (l.Masked()) p.mask.assign(l.Pixels(), 1);
    return p;
}

// The picture of an icon at the list's size: its image and its mask drawn (stretched) apart.
bool PictureOfIcon(const ImageList& l, HICON icon, Picture* out) {
    if (!tarvex::gfx::IsIcon(icon)) return false;
    std::uint32_t *img = nullptr, *msk = nullptr;
    HBITMAP bi = MakeDib(l.cx, l.cy, &img);
    HBITMAP bm = MakeDib(l.cx, l.cy, &msk);
    bool ok = false;
    if (bi && bm) {
        HDC mem = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(mem, bi);
        ok = DrawIconEx(mem, 0, 0, icon, l.cx, l.cy, 0, nullptr, DI_IMAGE) != FALSE;
        SelectObject(mem, bm);
        ok = ok && DrawIconEx(mem, 0, 0, icon, l.cx, l.cy, 0, nullptr, DI_MASK) != FALSE;
        SelectObject(mem, old);
        DeleteDC(mem);
    }
    if (ok) {
        Picture p;
        p.px.assign(img, img + l.Pixels());
        p.alpha = CarriesAlpha(p.px);
        if (!p.alpha)
            for (std::uint32_t& q : p.px) q &= 0x00FFFFFF;
        if (l.Masked()) {
            p.mask.resize(l.Pixels());
            for (size_t k = 0; k < l.Pixels(); ++k) {
                p.mask[k] = p.alpha ? ((p.px[k] >> 24) == 0) : MaskBit(msk[k]);
                if (p.mask[k] && !p.alpha) p.px[k] = 0;
            }
        }
        *out = std::move(p);
    }
    if (bi) DeleteObject(bi);
    if (bm) DeleteObject(bm);
    return ok;
}

// Straight-alpha pixels of a picture as it shows: masked pixels fully transparent.
std::vector<std::uint32_t> Straight(const ImageList& l, const Picture& p) {
    std::vector<std::uint32_t> out(p.px.size());
    for (size_t k = 0; k < p.px.size(); ++k) {
        std::uint32_t a = p.alpha ? (p.px[k] >> 24) : 0xFF;
        if (l.Masked() && !p.mask.empty() && p.mask[k]) a = 0;
        out[k] = a ? ((a << 24) | (p.px[k] & 0x00FFFFFF)) : 0;
    }
    return out;
}

BOOL DrawPicture(const ImageList& l, const Picture& p, HDC dc, int x, int y, int dx, int dy,
                 COLORREF bk, COLORREF fg, UINT style) {
    int w = dx > 0 ? std::min(dx, l.cx) : l.cx;
    int h = dy > 0 ? std::min(dy, l.cy) : l.cy;
    std::uint32_t* bits = nullptr;
    HBITMAP block = MakeDib(l.cx, l.cy, &bits);
    if (!block) return FALSE;
    const size_t n = l.Pixels();
    if (style & ILD_MASK) {
        // The mask itself: white where the image is transparent.
        for (size_t k = 0; k < n; ++k) {
            bool clear = l.Masked() ? p.mask[k] != 0 : (p.alpha && (p.px[k] >> 24) == 0);
            bits[k] = clear ? 0xFFFFFFFFu : 0xFF000000u;
        }
    } else {
        COLORREF back = (style & ILD_TRANSPARENT) ? CLR_NONE : (bk == CLR_DEFAULT ? l.bk : bk);
        bool ignoreMask = (style & ILD_IMAGE) != 0;
        int blend = (style & ILD_BLEND50) ? 128 : (style & ILD_BLEND25) ? 64 : 0;  // of 256
        COLORREF blendColour = fg == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : fg;
        std::uint32_t bkPixel = back == CLR_NONE ? 0 : PixelOf(back);
        std::uint32_t fgPixel = blendColour == CLR_NONE ? 0 : PixelOf(blendColour);
        for (size_t k = 0; k < n; ++k) {
            std::uint32_t c = p.px[k] & 0x00FFFFFF;
            std::uint32_t a = p.alpha ? (p.px[k] >> 24) : 0xFF;
            if (l.Masked() && !ignoreMask && p.mask[k]) a = 0;
            if (blend && a) {
                if (blendColour == CLR_NONE) {
                    a = a * static_cast<std::uint32_t>(256 - blend) / 256;  // partly see-through
                } else {
                    std::uint32_t mixed = 0;
                    for (int sh = 0; sh < 24; sh += 8) {
                        std::uint32_t ic = (c >> sh) & 0xFF, bc = (fgPixel >> sh) & 0xFF;
                        mixed |= ((ic * static_cast<std::uint32_t>(256 - blend) +
                                   bc * static_cast<std::uint32_t>(blend)) /
                                  256)
                                 << sh;
                    }
                    c = mixed;
                }
            }
            if (back != CLR_NONE && a < 255) {
                // Composed over the background colour: opaque.
                std::uint32_t mixed = 0;
                for (int sh = 0; sh < 24; sh += 8) {
                    std::uint32_t ic = (c >> sh) & 0xFF, bc = (bkPixel >> sh) & 0xFF;
                    mixed |= ((ic * a + bc * (255 - a) + 127) / 255) << sh;
                }
                c = mixed;
                a = 255;
            }
            auto mul = [a](std::uint32_t v) { return (v * a + 127) / 255; };
            bits[k] = (a << 24) | (mul((c >> 16) & 0xFF) << 16) | (mul((c >> 8) & 0xFF) << 8) |
                      mul(c & 0xFF);
        }
    }
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, block);
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    BOOL ok = AlphaBlend(dc, x, y, w, h, mem, 0, 0, w, h, bf);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(block);
    return ok;
}

// Runs `fn(list)` under the lock for a live handle; `fail` otherwise.
template <class R, class Fn>
R WithList(HIMAGELIST h, R fail, Fn&& fn) {
    std::lock_guard<std::mutex> g(Lists().lock);
    ImageList* l = Find(h);
    return l ? fn(*l) : fail;
}

int Append(ImageList& l, std::vector<Picture>&& pics) {
    if (pics.empty() || !RoomFor(l, pics.size())) return -1;
    int first = static_cast<int>(l.images.size());
    for (Picture& p : pics) l.images.push_back(std::move(p));
    l.Changed();
    return first;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow) {
    if (!SizeOk(cx, cy) || initial < 0 || grow < 0) return nullptr;
    auto l = std::make_unique<ImageList>();
    l->cx = cx;
    l->cy = cy;
    l->flags = flags;
    l->grow = std::max(grow, 1);
    // `initial` only reserves room: as much of it as a list may ever hold.
    l->images.reserve(static_cast<size_t>(
        std::min<long long>(initial, kMaxPixels / static_cast<long long>(l->Pixels()))));
    std::lock_guard<std::mutex> g(Lists().lock);
    return Register(std::move(l));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    std::unique_ptr<ImageList> dying;  // freed outside the lock
    std::lock_guard<std::mutex> g(Lists().lock);
    auto it = Lists().lists.find(list);
    if (it == Lists().lists.end()) return FALSE;
    dying = std::move(it->second);
    Lists().lists.erase(it);
    return TRUE;
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST list) {
    std::lock_guard<std::mutex> g(Lists().lock);
    ImageList* l = Find(list);
    if (!l) return nullptr;
    auto copy = std::make_unique<ImageList>();
    copy->cx = l->cx;
    copy->cy = l->cy;
    copy->flags = l->flags;
    copy->grow = l->grow;
    copy->bk = l->bk;
    copy->images = l->images;
    return Register(std::move(copy));
}

int ImageList_GetImageCount(HIMAGELIST list) {
    return WithList(list, 0, [](ImageList& l) { return static_cast<int>(l.images.size()); });
}

BOOL ImageList_SetImageCount(HIMAGELIST list, UINT count) {
    return WithList(list, FALSE, [count](ImageList& l) -> BOOL {
        if (count > l.images.size() && !RoomFor(l, count - l.images.size())) return FALSE;
        l.images.resize(count, Blank(l));
        l.Changed();
        return TRUE;
    });
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
    if (!cx || !cy) return FALSE;
    return WithList(list, FALSE, [&](ImageList& l) {
        *cx = l.cx;
        *cy = l.cy;
        return TRUE;
    });
}

BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy) {
    if (!SizeOk(cx, cy)) return FALSE;
    return WithList(list, FALSE, [&](ImageList& l) {
        l.cx = cx;
        l.cy = cy;
        l.images.clear();
        l.Changed();
        return TRUE;
    });
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
    return WithList(list, -1, [&](ImageList& l) {
        MaskBitmap m;
        std::vector<Picture> pics;
        if (!m.Open(mask, image) || !Slice(l, image, m, &pics)) return -1;
        return Append(l, std::move(pics));
    });
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour) {
    return WithList(list, -1, [&](ImageList& l) {
        std::uint32_t key = PixelOf(maskColour);
        std::vector<Picture> pics;
        auto byColour = [key](int, int, std::uint32_t p) { return (p & 0x00FFFFFF) == key; };
        if (!Slice(l, image, byColour, &pics)) return -1;
        return Append(l, std::move(pics));
    });
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
    return WithList(list, -1, [&](ImageList& l) {
        if (index < -1 || index >= static_cast<int>(l.images.size())) return -1;
        Picture p;
        if (!PictureOfIcon(l, icon, &p)) return -1;
        if (index == -1) {
            std::vector<Picture> one;
            one.push_back(std::move(p));
            return Append(l, std::move(one));
        }
        l.images[static_cast<size_t>(index)] = std::move(p);
        l.Changed();
        return index;
    });
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask) {
    return WithList(list, FALSE, [&](ImageList& l) -> BOOL {
        if (index < 0 || index >= static_cast<int>(l.images.size())) return FALSE;
        MaskBitmap m;
        std::vector<Picture> pics;
        if (!m.Open(mask, image) || !Slice(l, image, m, &pics) || pics.empty()) return FALSE;
        l.images[static_cast<size_t>(index)] = std::move(pics.front());
        l.Changed();
        return TRUE;
    });
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
    return WithList(list, FALSE, [&](ImageList& l) -> BOOL {
        if (index == -1) {
            l.images.clear();
        } else {
            if (index < 0 || index >= static_cast<int>(l.images.size())) return FALSE;
            l.images.erase(l.images.begin() + index);
        }
        l.Changed();
        return TRUE;
    });
}

BOOL ImageList_Copy(HIMAGELIST dst, int dstIndex, HIMAGELIST src, int srcIndex, UINT flags) {
    if (dst != src) return FALSE;  // copies work within one list
    return WithList(dst, FALSE, [&](ImageList& l) -> BOOL {
        int n = static_cast<int>(l.images.size());
        if (dstIndex < 0 || dstIndex >= n || srcIndex < 0 || srcIndex >= n) return FALSE;
        if (flags & ILCF_SWAP)
            std::swap(l.images[static_cast<size_t>(dstIndex)],
                      l.images[static_cast<size_t>(srcIndex)]);
        else
            l.images[static_cast<size_t>(dstIndex)] = l.images[static_cast<size_t>(srcIndex)];
        l.Changed();
        return TRUE;
    });
}

BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info) {
    if (!info) return FALSE;
    return WithList(list, FALSE, [&](ImageList& l) -> BOOL {
        int n = static_cast<int>(l.images.size());
        if (index < 0 || index >= n) return FALSE;
        if (l.infoDirty || !l.infoImage) {
            if (l.infoImage) DeleteObject(l.infoImage);
            if (l.infoMask) DeleteObject(l.infoMask);
            l.infoImage = l.infoMask = nullptr;
            std::uint32_t *img = nullptr, *msk = nullptr;
            l.infoImage = MakeDib(l.cx * n, l.cy, &img);
            if (l.Masked()) l.infoMask = MakeDib(l.cx * n, l.cy, &msk);
            if (!l.infoImage || (l.Masked() && !l.infoMask)) return FALSE;
            for (int i = 0; i < n; ++i)
                for (int y = 0; y < l.cy; ++y)
                    for (int x = 0; x < l.cx; ++x) {
                        size_t k = static_cast<size_t>(y) * l.cx + x;
                        size_t at =
                            static_cast<size_t>(y) * l.cx * n + static_cast<size_t>(i) * l.cx + x;
                        img[at] = l.images[static_cast<size_t>(i)].px[k];
                        if (msk)
                            msk[at] = l.images[static_cast<size_t>(i)].mask[k] ? 0x00FFFFFFu : 0;
                    }
            l.infoDirty = false;
        }
        *info = IMAGEINFO{l.infoImage, l.infoMask, 0, 0,
                          RECT{index * l.cx, 0, (index + 1) * l.cx, l.cy}};
        return TRUE;
    });
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT) {
    return WithList(list, static_cast<HICON>(nullptr), [&](ImageList& l) -> HICON {
        if (index < 0 || index >= static_cast<int>(l.images.size())) return nullptr;
        std::vector<std::uint32_t> px = Straight(l, l.images[static_cast<size_t>(index)]);
        return tarvex::gfx::CreateIconFromPixels(l.cx, l.cy, px.data());
    });
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour) {
    return WithList(list, CLR_NONE, [colour](ImageList& l) {
        COLORREF old = l.bk;
        l.bk = colour;
        return old;
    });
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) {
    return WithList(list, CLR_NONE, [](ImageList& l) { return l.bk; });
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
    return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF bk,
                      COLORREF fg, UINT style) {
    if (dx < 0 || dy < 0) return FALSE;
    return WithList(list, FALSE, [&](ImageList& l) -> BOOL {
        if (index < 0 || index >= static_cast<int>(l.images.size())) return FALSE;
        return DrawPicture(l, l.images[static_cast<size_t>(index)], dc, x, y, dx, dy, bk, fg,
                           style);
    });
}

// ---- Drag images -----------------------------------------------------------------------------

namespace {

constexpr const char* kDragClass = "TarvexDragImage";

struct Drag {
    HIMAGELIST image = nullptr;  // a one-image copy
    POINT hotspot{0, 0};
    HWND lock = nullptr;
    POINT position{0, 0};  // relative to the lock window's rectangle
    bool entered = false;
    bool shown = false;
    HWND window = nullptr;
};
Drag& TheDrag() {
    static Drag d;
    return d;
}

LRESULT DragImageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCHITTEST) return HTTRANSPARENT;  // the mouse goes to what lies below
    if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return DefWindowProc(hwnd, msg, wp, lp);
}

// Screen position of the drag window's top-left corner.
POINT DragWindowPlace(const Drag& d) {
    POINT at{d.position.x - d.hotspot.x, d.position.y - d.hotspot.y};
    RECT r{0, 0, 0, 0};
    if (d.lock && IsWindow(d.lock)) GetWindowRect(d.lock, &r);
    return POINT{at.x + r.left, at.y + r.top};
}

// Makes the drag window (once per drag) with the image as its per-pixel-alpha picture.
bool MakeDragWindow(Drag& d) {
    if (d.window && IsWindow(d.window)) return true;
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = DragImageProc;
        wc.lpszClassName = kDragClass;
        wc.style = CS_GLOBALCLASS;
        return RegisterClass(&wc) != 0;
    }();
    if (!registered) return false;
    int cx = 0, cy = 0;
    if (!ImageList_GetIconSize(d.image, &cx, &cy)) return false;
    POINT at = DragWindowPlace(d);
    d.window = CreateWindowEx(
        WS_EX_LAYERED | WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
        kDragClass, "", WS_POPUP, at.x, at.y, cx, cy, nullptr, nullptr, nullptr, nullptr);
    if (!d.window) return false;
    std::uint32_t* bits = nullptr;
    HBITMAP picture = MakeDib(cx, cy, &bits);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, picture);
    ImageList_Draw(d.image, 0, mem, 0, 0, ILD_TRANSPARENT);  // over nothing: alpha from the mask
    POINT origin{0, 0};
    SIZE size{cx, cy};
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    BOOL ok = UpdateLayeredWindow(d.window, nullptr, &at, &size, mem, &origin, 0, &bf, ULW_ALPHA);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(picture);
    if (!ok) {
        DestroyWindow(d.window);
        d.window = nullptr;
        return false;
    }
    return true;
}

void ShowDragWindow(Drag& d, bool show) {
    d.shown = show;
    if (!d.window) return;
    POINT at = DragWindowPlace(d);
    SetWindowPos(d.window, HWND_TOPMOST, at.x, at.y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

}  // namespace

BOOL ImageList_BeginDrag(HIMAGELIST list, int index, int dxHotspot, int dyHotspot) {
    ImageList_EndDrag();
    HIMAGELIST copy = nullptr;
    {
        std::lock_guard<std::mutex> g(Lists().lock);
        ImageList* l = Find(list);
        if (!l || index < 0 || index >= static_cast<int>(l->images.size())) return FALSE;
        auto one = std::make_unique<ImageList>();
        one->cx = l->cx;
        one->cy = l->cy;
        one->flags = l->flags;
        one->images.push_back(l->images[static_cast<size_t>(index)]);
        copy = Register(std::move(one));
    }
    Drag& d = TheDrag();
    d = Drag{};
    d.image = copy;
    d.hotspot = POINT{dxHotspot, dyHotspot};
    return TRUE;
}

BOOL ImageList_DragEnter(HWND lock, int x, int y) {
    Drag& d = TheDrag();
    if (!d.image || (lock && !IsWindow(lock))) return FALSE;
    d.lock = lock;
    d.position = POINT{x, y};
    d.entered = true;
    if (!MakeDragWindow(d)) return FALSE;
    ShowDragWindow(d, true);
    return TRUE;
}

BOOL ImageList_DragMove(int x, int y) {
    Drag& d = TheDrag();
    if (!d.image) return FALSE;
    d.position = POINT{x, y};
    if (d.window && d.shown) ShowDragWindow(d, true);
    return TRUE;
}

BOOL ImageList_DragLeave(HWND) {
    Drag& d = TheDrag();
    if (!d.image) return FALSE;
    d.entered = false;
    ShowDragWindow(d, false);
    return TRUE;
}

BOOL ImageList_DragShowNolock(BOOL show) {
    Drag& d = TheDrag();
    if (!d.image || !d.entered) return FALSE;
    ShowDragWindow(d, show != FALSE);
    return TRUE;
}

void ImageList_EndDrag() {
    Drag& d = TheDrag();
    if (d.window && IsWindow(d.window)) DestroyWindow(d.window);
    if (d.image) ImageList_Destroy(d.image);
    d = Drag{};
}

HIMAGELIST ImageList_GetDragImage(POINT* position, POINT* hotspot) {
    Drag& d = TheDrag();
    if (!d.image) return nullptr;
    if (position) *position = d.position;
    if (hotspot) *hotspot = d.hotspot;
    return d.image;
}
