// Icon objects: a colour image and a mask kept as pixel arrays, drawn through the blits of
// this library (AlphaBlend for images with alpha, AND/XOR blits for masked ones), so clipping,
// viewport origins and stretching behave as for any other drawing.
#include "platform/icons.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/gdi_surface.h"
#include "platform/image_codecs.h"

namespace tarvex::gfx {
namespace {

// Limit for either side, applied by SizeOk. At 1024 x 1024 the colour image takes 4 MiB, and the
// int products of the sides stay small.
constexpr int kMaxIconSide = 1024;

// Both arrays hold width * height entries in the same order, one colour and one mask value for
// each pixel. The colours are not premultiplied; DrawDirect does that when it needs it.
struct IconObject {
    int width = 0, height = 0;
    bool isIcon = true;
    // Reported for cursors only; for icons GetIconInfo gives the centre.
    POINT hotspot{0, 0};
    bool alpha = false;       // the colour image carries per-pixel alpha (straight)
    bool monochrome = false;  // made from a double-height mask without a colour bitmap
    // Makes DestroyIcon refuse. It is written and tested under the registry lock.
    bool shared = false;
    std::vector<std::uint32_t> colour;  // 0xAARRGGBB, top row first
    std::vector<std::uint8_t> mask;     // 1: the destination shows through
};

// Owns the icons. The key is the address of the object, which also serves as the handle.
struct Registry {
    std::mutex lock;
    std::unordered_map<const void*, std::shared_ptr<IconObject>> icons;
};
Registry& Icons() {
    static Registry* r =
        new Registry();  // lives to the end of the process: icons may outlive statics
    return *r;
}

HICON Add(std::shared_ptr<IconObject> icon) {
    // Taken before the pointer is given away below. In the emplace call std::move is only a cast,
    // so icon.get() is still valid whichever argument is evaluated first.
    auto h = reinterpret_cast<HICON>(icon.get());
    Registry& r = Icons();
    std::lock_guard<std::mutex> g(r.lock);
    r.icons.emplace(icon.get(), std::move(icon));
    return h;
}

// Returns a shared reference, not a bare pointer. A caller can go on drawing while another thread
// destroys the icon; the pixels go with the last reference. Unknown handles are only compared, not
// read.
std::shared_ptr<IconObject> Find(HICON icon) {
    if (!icon) return nullptr;
    Registry& r = Icons();
    std::lock_guard<std::mutex> g(r.lock);
    auto it = r.icons.find(icon);
    return it == r.icons.end() ? nullptr : it->second;
}

bool SizeOk(int w, int h) { return w > 0 && h > 0 && w <= kMaxIconSide && h <= kMaxIconSide; }

// A mask pixel is set when it is closer to white than to black, as a colour-to-monochrome
// conversion against a white background gives.
bool MaskBit(std::uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) >= 384; }

// A 32-bit top-down DIB section holding `pixels`.
HBITMAP MakeDib(int w, int h, const std::uint32_t* pixels) {
    std::uint32_t* bits = nullptr;
    HBITMAP b = CreateDib32(w, h, &bits);
    // One copy is enough because a 32-bit section has no padding between rows and this one is
    // stored top-down.
    if (b && bits && pixels) std::memcpy(bits, pixels, static_cast<size_t>(w) * h * 4);
    return b;
}

// A monochrome bitmap from bits (1 = white), rows padded to 16 bits.
HBITMAP MakeMonochrome(int w, int h, const std::vector<std::uint8_t>& bits) {
    // The same row size that CreateBitmap reads: a width of 17 needs 4 bytes.
    size_t stride = ((static_cast<size_t>(w) + 15) / 16) * 2;
    std::vector<std::uint8_t> rows(stride * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (bits[static_cast<size_t>(y) * w + x])
                rows[stride * y + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    return CreateBitmap(w, h, 1, 1, rows.data());
}

// Resamples straight-alpha pixels: each target pixel averages (premultiplied) the source
// pixels its area covers, or takes the nearest one when enlarging.
std::vector<std::uint32_t> Resample(const std::uint32_t* src, int sw, int sh, int dw, int dh) {
    std::vector<std::uint32_t> out(static_cast<size_t>(dw) * dh);
    for (int y = 0; y < dh; ++y) {
        // The source rows for this target row. Shrinking 48 to 32, target 1 covers rows 1 and 2,
        // since 48 / 32 is 1 and 96 / 32 is 3. Enlarging 2 to 4, target 1 would get an empty
        // range, and the max widens it to one row. So n is at least 1 in the division below.
        int y0 = static_cast<int>(static_cast<long long>(y) * sh / dh);
        int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * sh / dh));
        for (int x = 0; x < dw; ++x) {
            int x0 = static_cast<int>(static_cast<long long>(x) * sw / dw);
            int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * sw / dw));
            std::uint64_t a = 0, r = 0, g = 0, b = 0, n = 0;
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx) {
                    std::uint32_t p = src[static_cast<size_t>(yy) * sw + xx];
                    std::uint32_t pa = p >> 24;
                    a += pa;
                    // Weighted by alpha so that transparent pixels do not tint the result. An
                    // opaque red and a fully transparent green pixel average to 0x80FF0000: half
                    // alpha, but pure red.
                    r += ((p >> 16) & 0xFF) * pa;
                    g += ((p >> 8) & 0xFF) * pa;
                    b += (p & 0xFF) * pa;
                    ++n;
                }
            std::uint32_t v = 0;
            // With no alpha at all there is no colour to recover, and the divisions by a would be
            // by zero.
            if (a) {
                std::uint32_t oa = static_cast<std::uint32_t>((a + n / 2) / n);
                v = (oa << 24) | (static_cast<std::uint32_t>((r + a / 2) / a) << 16) |
                    (static_cast<std::uint32_t>((g + a / 2) / a) << 8) |
                    static_cast<std::uint32_t>((b + a / 2) / a);
                // A little alpha spread over many pixels can round to nothing: a single alpha of 1
                // among four gives (1 + 2) / 4 = 0. The colour is then cleared too.
                if (oa == 0) v = 0;
            }
            out[static_cast<size_t>(y) * dw + x] = v;
        }
    }
    return out;
}

// Derives the mask from alpha: only fully transparent pixels let the destination through. One
// pixel with any alpha is enough to make it an alpha icon, so a fully opaque picture counts as one
// here, unlike in CreateIconIndirect.
std::shared_ptr<IconObject> FromPixels(int w, int h, const std::uint32_t* pixels) {
    auto icon = std::make_shared<IconObject>();
    icon->width = w;
    icon->height = h;
    size_t n = static_cast<size_t>(w) * h;
    icon->colour.assign(pixels, pixels + n);
    icon->mask.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if ((icon->colour[i] >> 24) == 0) {
            icon->mask[i] = 1;
            icon->colour[i] = 0;  // nothing to XOR where the destination shows through
        } else {
            icon->alpha = true;
        }
    }
    return icon;
}

// Blits a w x h pixel block onto `dc` through a temporary memory DC.
template <class Fn>
BOOL WithBlock(int w, int h, const std::uint32_t* pixels, Fn&& blit) {
    HBITMAP b = MakeDib(w, h, pixels);
    if (!b) return FALSE;
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, b);
    BOOL ok = blit(mem);
    // The old bitmap goes back in before the clean-up. While b is selected it is in use, and
    // deleting it would only be put off.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(b);
    return ok;
}

BOOL DrawDirect(HDC dc, int x, int y, const IconObject& ic, int cx, int cy, UINT flags) {
    int w = ic.width, h = ic.height;
    size_t n = static_cast<size_t>(w) * h;
    // Alpha drawing needs both the image and the mask flag. If only one is given, the passes below
    // show that part by itself.
    if (ic.alpha && (flags & DI_NORMAL) == DI_NORMAL) {
        std::vector<std::uint32_t> pre(n);
        for (size_t i = 0; i < n; ++i) {
            std::uint32_t p = ic.colour[i], a = p >> 24;
            // AlphaBlend expects colours already multiplied by alpha. The 127 rounds to nearest:
            // 200 at alpha 128 gives 25727 / 255 = 100.
            auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            pre[i] = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) |
                     mul(p & 0xFF);
        }
        BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        return WithBlock(w, h, pre.data(), [&](HDC mem) {
            return AlphaBlend(dc, x, y, cx, cy, mem, 0, 0, w, h, bf);
        });
    }
    // Masks must not be interpolated.
    int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    BOOL ok = TRUE;
    // The AND pass must come first. It blackens the pixels the icon covers and keeps the others;
    // the XOR pass then puts the colours on black. Where the mask is 1, a black colour leaves the
    // destination alone and a white one inverts it.
    if (flags & DI_MASK) {
        bool both = (flags & DI_IMAGE) != 0;
        // For the AND pass a set bit keeps all 32 bits of the destination; shown on its own the
        // mask is plain white and black.
        std::uint32_t set = both ? 0xFFFFFFFFu : 0x00FFFFFFu;
        std::vector<std::uint32_t> m(n);
        for (size_t i = 0; i < n; ++i) m[i] = ic.mask[i] ? set : 0;
        ok = WithBlock(w, h, m.data(), [&](HDC mem) {
            return StretchBlt(dc, x, y, cx, cy, mem, 0, 0, w, h, both ? SRCAND : SRCCOPY);
        });
    }
    // Left out if the mask pass failed, since XOR over an unprepared destination would mix the
    // colours.
    if (ok && (flags & DI_IMAGE)) {
        bool both = (flags & DI_MASK) != 0;
        ok = WithBlock(w, h, ic.colour.data(), [&](HDC mem) {
            return StretchBlt(dc, x, y, cx, cy, mem, 0, 0, w, h, both ? SRCINVERT : SRCCOPY);
        });
    }
    // Reached on success and failure alike, so the caller's stretch mode is unchanged afterwards.
    SetStretchBltMode(dc, oldMode);
    return ok;
}

}  // namespace

bool IsIcon(HICON icon) { return Find(icon) != nullptr; }

bool GetIconSize(HICON icon, SIZE* size) {
    auto ic = Find(icon);
    if (!ic || !size) return false;
    *size = SIZE{ic->width, ic->height};
    return true;
}

// Copies width * height straight-alpha pixels, top row first; the caller keeps its array.
HICON CreateIconFromPixels(int width, int height, const std::uint32_t* pixels, BOOL isIcon,
                           POINT hotspot) {
    if (!pixels || !SizeOk(width, height)) return nullptr;
    auto icon = FromPixels(width, height, pixels);
    icon->isIcon = isIcon != FALSE;
    icon->hotspot = hotspot;
    return Add(std::move(icon));
}

bool MarkIconShared(HICON icon) {
    // Find takes and releases the registry lock itself. The mutex is not recursive, so this call
    // has to finish before the lock is taken below.
    auto ic = Find(icon);
    if (!ic) return false;
    Registry& r = Icons();
    std::lock_guard<std::mutex> g(r.lock);
    ic->shared = true;
    return true;
}

}  // namespace tarvex::gfx

using namespace tarvex::gfx;

// Builds an icon from the caller's bitmaps by copying their pixels, so the caller still owns both.
// The mask is required; without a colour bitmap it has to hold two pictures, one above the other.
HICON CreateIconIndirect(const ICONINFO* info) {
    if (!info || !info->hbmMask) return nullptr;
    PixelView m = LockBitmapPixels(info->hbmMask);
    if (!m.pixels) return nullptr;
    auto icon = std::make_shared<IconObject>();
    icon->isIcon = info->fIcon != FALSE;
    icon->hotspot = POINT{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
    int w = m.width, h = m.height;
    auto maskAt = [&](int x, int y) {
        // The stride is in bytes and the pixels are 32-bit, hence the division by 4.
        return m.pixels[static_cast<size_t>(y) * (m.stride / 4) + x];
    };
    if (info->hbmColor) {
        PixelView c = LockBitmapPixels(info->hbmColor);
        // Both bitmaps must have the same size, because colour and mask are later indexed
        // together.
        if (!c.pixels || c.width != w || c.height != h || !SizeOk(w, h)) return nullptr;
        icon->colour.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            std::memcpy(&icon->colour[static_cast<size_t>(y) * w],
                        c.pixels + static_cast<size_t>(y) * (c.stride / 4),
                        static_cast<size_t>(w) * 4);
        // Alpha counts when it says something: a bitmap whose pixels are all opaque (a 24-bit
        // picture loaded with alpha 255) is drawn through its mask like one without alpha.
        bool anyAlpha = std::any_of(icon->colour.begin(), icon->colour.end(),
                                    [](std::uint32_t p) { return (p >> 24) != 0; });
        bool allOpaque = std::all_of(icon->colour.begin(), icon->colour.end(),
                                     [](std::uint32_t p) { return (p >> 24) == 0xFF; });
        icon->alpha = anyAlpha && !allOpaque;
        // Clears the top byte, so the XOR pass leaves the top byte of the destination alone.
        if (!icon->alpha)
            for (std::uint32_t& p : icon->colour) p &= 0x00FFFFFF;
    } else {
        // AND half over XOR half.
        if (h % 2 || !SizeOk(w, h / 2)) return nullptr;
        // A 32 x 64 mask makes a 32 x 32 icon: rows 0 to 31 are the AND mask and rows 32 to 63 the
        // XOR picture. From here on h is the icon's height, and y + h reaches the lower half.
        h /= 2;
        icon->monochrome = true;
        icon->colour.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                icon->colour[static_cast<size_t>(y) * w + x] =
                    MaskBit(maskAt(x, y + h)) ? 0x00FFFFFFu : 0;
    }
    icon->width = w;
    icon->height = h;
    icon->mask.resize(static_cast<size_t>(w) * h);
    // MaskBit adds the three channels: grey 128 gives 384 and is set, grey 127 gives 381 and is
    // not.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            icon->mask[static_cast<size_t>(y) * w + x] = MaskBit(maskAt(x, y)) ? 1 : 0;
    return Add(std::move(icon));
}

// Returns new bitmaps that belong to the caller, who has to delete them. On failure, whatever was
// already made is deleted and *info is not touched.
BOOL GetIconInfo(HICON icon, PICONINFO info) {
    auto ic = Find(icon);
    if (!ic || !info) return FALSE;
    ICONINFO out{};
    out.fIcon = ic->isIcon ? TRUE : FALSE;
    out.xHotspot = static_cast<DWORD>(ic->isIcon ? ic->width / 2 : ic->hotspot.x);
    out.yHotspot = static_cast<DWORD>(ic->isIcon ? ic->height / 2 : ic->hotspot.y);
    if (ic->monochrome) {
        // Puts the two halves back into one double-height mask, AND rows first, as
        // CreateIconIndirect takes them. The colour bitmap stays null, which tells the caller that
        // the icon is monochrome.
        std::vector<std::uint8_t> bits(ic->mask);
        for (std::uint32_t p : ic->colour) bits.push_back(MaskBit(p) ? 1 : 0);
        out.hbmMask = MakeMonochrome(ic->width, ic->height * 2, bits);
    } else {
        out.hbmMask = MakeMonochrome(ic->width, ic->height, ic->mask);
        out.hbmColor = MakeDib(ic->width, ic->height, ic->colour.data());
        if (!out.hbmColor) {
            DeleteObject(out.hbmMask);
            return FALSE;
        }
    }
    if (!out.hbmMask) {
        if (out.hbmColor) DeleteObject(out.hbmColor);
        return FALSE;
    }
    *info = out;
    return TRUE;
}

HICON CopyIcon(HICON icon) {
    auto ic = Find(icon);
    if (!ic) return nullptr;
    // Copies the pixel arrays as well, so the two icons are independent. The shared mark is
    // dropped so that the copy can be destroyed.
    auto copy = std::make_shared<IconObject>(*ic);
    copy->shared = false;
    return Add(std::move(copy));
}

BOOL DestroyIcon(HICON icon) {
    Registry& r = Icons();
    // Must be declared before the guard: locals are destroyed in reverse order, so the mutex is
    // unlocked first and the pixels are freed after that.
    std::shared_ptr<IconObject> dying;  // released outside the lock
    std::lock_guard<std::mutex> g(r.lock);
    auto it = r.icons.find(icon);
    // An unknown, null or already destroyed handle fails here, as does a shared icon.
    if (it == r.icons.end() || it->second->shared) return FALSE;
    dying = std::move(it->second);
    r.icons.erase(it);
    return TRUE;
}

BOOL DestroyCursor(HICON cursor) { return DestroyIcon(cursor); }

// Decodes one icon or cursor image as stored in a resource, brings it to the wanted size and
// registers it. Any failure on the way gives null.
HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL isIcon, DWORD, int cx, int cy,
                               UINT flags) {
    if (!bits) return nullptr;
    POINT hotspot{0, 0};
    if (!isIcon) {
        if (size < 4) return nullptr;
        // Cursor data starts with the hotspot as two little-endian 16-bit numbers: bytes 5, 0, 7,
        // 0 mean x = 5 and y = 7. The image follows directly.
        hotspot = POINT{bits[0] | (bits[1] << 8), bits[2] | (bits[3] << 8)};
        bits += 4;
        size -= 4;
    }
    // The upper limit also keeps the size of the buffer below well within range.
    if (size < 12 || size > (1u << 28)) return nullptr;
    // The image bytes as the only entry of an icon file, for the file decoder.
    std::vector<std::uint8_t> file(22 + static_cast<size_t>(size), 0);
    // Type 1 marks an icon file, and the next field gives the number of entries. Cursor images are
    // wrapped as icons too, since their hotspot has already been taken off.
    file[2] = 1;
    file[4] = 1;
    file[6 + 4] = 1;   // planes
    file[6 + 6] = 32;  // bit count (informative)
    // Writes the length and the position of the image, low byte first. The position is 22: a
    // 6-byte file header and one 16-byte entry.
    for (int i = 0; i < 4; ++i) {
        file[6 + 8 + i] = static_cast<std::uint8_t>(size >> (8 * i));
        file[6 + 12 + i] = static_cast<std::uint8_t>(22u >> (8 * i));
    }
    std::memcpy(file.data() + 22, bits, size);
    std::vector<tarvex::DecodedImage> images;
    if (tarvex::DecodeIco(file.data(), file.size(), &images) != tarvex::ImageError::None ||
        images.size() != 1)
        return nullptr;
    tarvex::DecodedImage& img = images[0];
    if (!SizeOk(img.width, img.height)) return nullptr;
    // A given size wins, then the system size if the flag asks for it, then the image's own size.
    // Each side is chosen separately.
    int w = cx > 0 ? cx : ((flags & LR_DEFAULTSIZE) ? kSystemIconSize : img.width);
    int h = cy > 0 ? cy : ((flags & LR_DEFAULTSIZE) ? kSystemIconSize : img.height);
    if (!SizeOk(w, h)) return nullptr;
    std::vector<std::uint32_t> pixels =
        (w == img.width && h == img.height)
            ? img.pixels
            : Resample(img.pixels.data(), img.width, img.height, w, h);
    // Visible pixels become black or white and keep their alpha; fully transparent ones are left
    // as they are.
    if (flags & LR_MONOCHROME)
        for (std::uint32_t& p : pixels)
            if (p >> 24) p = (p & 0xFF000000u) | (MaskBit(p) ? 0xFFFFFFu : 0);
    // Moves the hotspot with the picture: x = 10 in a 32-pixel image becomes 15 at 48 pixels. The
    // products are formed in 64 bits.
    if (!isIcon && (w != img.width || h != img.height))
        hotspot = POINT{static_cast<LONG>(static_cast<long long>(hotspot.x) * w / img.width),
                        static_cast<LONG>(static_cast<long long>(hotspot.y) * h / img.height)};
    return CreateIconFromPixels(w, h, pixels.data(), isIcon, hotspot);
}

HICON CreateIconFromResource(const BYTE* bits, DWORD size, BOOL isIcon, DWORD version) {
    return CreateIconFromResourceEx(bits, size, isIcon, version, 0, 0, LR_DEFAULTCOLOR);
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH flickerFreeBrush,
                UINT flags) {
    auto ic = Find(icon);
    // At least one of the mask and image flags is required. Zero sizes are allowed and mean a
    // default.
    if (!ic || !(flags & DI_NORMAL) || cx < 0 || cy < 0) return FALSE;
    // Drawing needs a live DC; for a deleted or unknown handle GetObjectType gives 0 and the call
    // fails here.
    if (GetObjectType(dc) != OBJ_DC && GetObjectType(dc) != OBJ_MEMDC) return FALSE;
    int w = cx ? cx : ((flags & DI_DEFAULTSIZE) ? kSystemIconSize : ic->width);
    int h = cy ? cy : ((flags & DI_DEFAULTSIZE) ? kSystemIconSize : ic->height);
    // Without a brush the icon is blended straight onto what the target already shows.
    if (!flickerFreeBrush) return DrawDirect(dc, x, y, *ic, w, h, flags);
    // The off-screen block is as large as the drawn icon: refuse sizes no screen shows.
    if (static_cast<long long>(w) * h > (1LL << 26)) return FALSE;
    // Composed off screen over the brush, then copied in one blit.
    std::vector<std::uint32_t> none(static_cast<size_t>(w) * h, 0);
    // The brush covers the whole block before the icon is drawn, so the target's old contents do
    // not show through transparent parts. The icon is drawn at 0, 0 of the block, and only the
    // final copy uses x and y. If a step fails, the target is left as it was.
    return WithBlock(w, h, none.data(), [&](HDC mem) {
        RECT r{0, 0, w, h};
        if (!FillRect(mem, &r, flickerFreeBrush)) return FALSE;
        if (!DrawDirect(mem, 0, 0, *ic, w, h, flags)) return FALSE;
        return BitBlt(dc, x, y, w, h, mem, 0, 0, SRCCOPY);
    });
}
