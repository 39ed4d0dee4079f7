// tarvex::Image, and PNG snapshots of bitmaps and device contexts.
#include <cstring>

#include "gdi_internal.h"
#include "platform/gdi_surface.h"
#include "platform/image_codecs.h"

namespace tarvex {

using gfx::BitmapObject;
using gfx::Kind;
using gfx::LookupAs;
using gfx::Surface;
using gfx::SurfaceOf;

Image::~Image() { Destroy(); }

// A negative height asks for top-down rows: -48 gives height_ 48 and bottomUp_ false. Destroy runs
// before the checks, so the object is empty after a failed call.
BOOL Image::Create(int width, int height, int bpp, DWORD flags) {
    Destroy();
    if (bpp != 32 || width <= 0 || height == 0) return FALSE;
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP b = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!b) return FALSE;
    bitmap_ = b;
    width_ = width;
    height_ = height < 0 ? -height : height;
    bottomUp_ = height > 0;
    alpha_ = (flags & createAlphaChannel) != 0;
    return TRUE;
}

// The DC is released first so that the bitmap is no longer selected when it is deleted;
// outstanding GetDC references are dropped along with it.
void Image::Destroy() {
    while (dcRefs_ > 0) ReleaseDC();
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    width_ = height_ = 0;
    bottomUp_ = alpha_ = false;
}

// Takes over the handle, which Destroy later deletes. alpha_ stays false, so Draw copies an
// attached bitmap without blending.
void Image::Attach(HBITMAP bitmap) {
    Destroy();
    auto* b = LookupAs<BitmapObject>(bitmap, Kind::Bitmap);
    if (!b) return;
    bitmap_ = bitmap;
    width_ = b->width;
    height_ = b->height;
    bottomUp_ = b->bottomUp;
}

// Passes the bitmap to the caller, who must delete it; releasing the DC first leaves it free to be
// selected elsewhere.
HBITMAP Image::Detach() {
    while (dcRefs_ > 0) ReleaseDC();
    HBITMAP b = bitmap_;
    bitmap_ = nullptr;
    width_ = height_ = 0;
    bottomUp_ = alpha_ = false;
    return b;
}

// Bytes from one row to the next one down, negative for bottom-up storage: 10 pixels wide gives
// -40. GetBits returns the top row in both cases, so adding y times the pitch reaches row y.
int Image::GetPitch() const {
    if (!bitmap_) return 0;
    return bottomUp_ ? -width_ * 4 : width_ * 4;
}

void* Image::GetBits() const {
    auto* b = LookupAs<BitmapObject>(bitmap_, Kind::Bitmap);
    if (!b) return nullptr;
    return SurfaceOf(b).Row(0);
}

COLORREF Image::GetPixel(int x, int y) const {
    auto* b = LookupAs<BitmapObject>(bitmap_, Kind::Bitmap);
    if (!b || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    return gfx::ColourOf(SurfaceOf(b).Row(y)[x]);
}

void Image::SetPixel(int x, int y, COLORREF c) {
    auto* b = LookupAs<BitmapObject>(bitmap_, Kind::Bitmap);
    if (!b || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint32_t& p = SurfaceOf(b).Row(y)[x];
    // PixelOf leaves the top byte 0, so the old alpha is merged back: 0x80112233 set to pure red
    // becomes 0x80FF0000.
    p = (p & 0xFF000000u) | gfx::PixelOf(c);
}

// Calls share one memory DC, created on the first and counted in dcRefs_, because a bitmap can be
// selected into one DC at a time. Each successful GetDC needs a ReleaseDC.
HDC Image::GetDC() const {
    if (!bitmap_) return nullptr;
    if (dcRefs_++ == 0) {
        dc_ = CreateCompatibleDC(nullptr);
        oldBitmap_ = SelectObject(dc_, bitmap_);
    }
    return dc_;
}

void Image::ReleaseDC() const {
    if (dcRefs_ <= 0) return;
    if (--dcRefs_ == 0) {
        // The original bitmap goes back in before the DC is deleted, which takes bitmap_ out of
        // it.
        SelectObject(dc_, oldBitmap_);
        DeleteDC(dc_);
        dc_ = nullptr;
    }
}

BOOL Image::Draw(HDC dc, const RECT& dst, const RECT& src) const {
    if (!bitmap_) return FALSE;
    HDC mine = GetDC();
    BOOL ok;
    int cx = dst.right - dst.left, cy = dst.bottom - dst.top, scx = src.right - src.left,
        scy = src.bottom - src.top;
    // Constant alpha 0xFF leaves the per-pixel alpha as the sole factor. Images without alpha are
    // copied, because drawing leaves the alpha byte 0 and blending would treat those pixels as
    // transparent.
    if (alpha_) {
        BLENDFUNCTION bf{AC_SRC_OVER, 0, 0xFF, AC_SRC_ALPHA};
        ok = ::AlphaBlend(dc, dst.left, dst.top, cx, cy, mine, src.left, src.top, scx, scy, bf);
    } else {
        ok =
            ::StretchBlt(dc, dst.left, dst.top, cx, cy, mine, src.left, src.top, scx, scy, SRCCOPY);
    }
    ReleaseDC();
    return ok;
}

BOOL Image::Draw(HDC dc, const RECT& dst) const {
    return Draw(dc, dst, RECT{0, 0, width_, height_});
}
BOOL Image::Draw(HDC dc, int x, int y) const {
    return Draw(dc, RECT{x, y, x + width_, y + height_});
}
BOOL Image::Draw(HDC dc, int x, int y, int cx, int cy) const {
    return Draw(dc, RECT{x, y, x + cx, y + cy});
}

BOOL Image::BitBlt(HDC dc, int x, int y, DWORD rop) const {
    if (!bitmap_) return FALSE;
    HDC mine = GetDC();
    BOOL ok = ::BitBlt(dc, x, y, width_, height_, mine, 0, 0, rop);
    ReleaseDC();
    return ok;
}

BOOL Image::StretchBlt(HDC dc, int x, int y, int cx, int cy, DWORD rop) const {
    if (!bitmap_) return FALSE;
    HDC mine = GetDC();
    BOOL ok = ::StretchBlt(dc, x, y, cx, cy, mine, 0, 0, width_, height_, rop);
    ReleaseDC();
    return ok;
}

BOOL Image::AlphaBlend(HDC dc, int x, int y, BYTE constantAlpha, BYTE op) const {
    if (!bitmap_) return FALSE;
    HDC mine = GetDC();
    // Per-pixel alpha takes part only when the image has it; constantAlpha applies either way.
    BLENDFUNCTION bf{op, 0, constantAlpha, static_cast<BYTE>(alpha_ ? AC_SRC_ALPHA : 0)};
    BOOL ok = ::AlphaBlend(dc, x, y, width_, height_, mine, 0, 0, width_, height_, bf);
    ReleaseDC();
    return ok;
}

BOOL Image::TransparentBlt(HDC dc, int x, int y, int cx, int cy, UINT transparent) const {
    if (!bitmap_) return FALSE;
    HDC mine = GetDC();
    BOOL ok = ::TransparentBlt(dc, x, y, cx, cy, mine, 0, 0, width_, height_, transparent);
    ReleaseDC();
    return ok;
}

DecodedImage Image::ToDecoded() const {
    DecodedImage d;
    auto* b = LookupAs<BitmapObject>(bitmap_, Kind::Bitmap);
    if (!b) return d;
    // Row addresses the top row first whatever the storage order, so the decoded pixels come out
    // top-down and without gaps.
    Surface s = SurfaceOf(b);
    d.width = s.width;
    d.height = s.height;
    d.pixels.resize(static_cast<std::size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; ++y)
        std::memcpy(&d.pixels[static_cast<std::size_t>(y) * s.width], s.Row(y), s.width * 4);
    d.hasAlpha = alpha_;
    return d;
}

// A size that does not match the pixel count is rejected before the current image is touched; once
// Create runs, the old picture is gone.
bool Image::FromDecoded(const DecodedImage& img) {
    if (img.width <= 0 || img.height <= 0 ||
        img.pixels.size() != static_cast<std::size_t>(img.width) * img.height)
        return false;
    // Bottom-up, as pictures loaded by the platform's image class are.
    if (!Create(img.width, img.height, 32, img.hasAlpha ? createAlphaChannel : 0)) return false;
    Surface s = SurfaceOf(LookupAs<BitmapObject>(bitmap_, Kind::Bitmap));
    for (int y = 0; y < s.height; ++y)
        std::memcpy(s.Row(y), &img.pixels[static_cast<std::size_t>(y) * img.width], img.width * 4);
    return true;
}

HRESULT Image::Load(const char* path) {
    if (!path) {
        error_ = ImageError::FileNotFound;
        return E_FAIL;
    }
    DecodedImage d;
    // Decoding goes into a local image, so a file that fails to load leaves the current picture in
    // place.
    error_ = LoadImageFile(path, &d);
    if (error_ != ImageError::None) return E_FAIL;
    if (!FromDecoded(d)) {
        error_ = ImageError::TooLarge;
        return E_FAIL;
    }
    return S_OK;
}

HRESULT Image::Save(const char* path, ImageFormat format) const {
    if (!path) {
        error_ = ImageError::WriteFailed;
        return E_FAIL;
    }
    if (!bitmap_) {
        error_ = ImageError::Empty;
        return E_FAIL;
    }
    DecodedImage d = ToDecoded();
    // Drawing writes alpha 0, so an image without an alpha channel is made opaque in the decoded
    // copy; the bitmap itself is not changed.
    if (!alpha_)
        for (std::uint32_t& p : d.pixels) p |= 0xFF000000u;
    d.hasAlpha = alpha_;
    error_ = SaveImageFile(path, d, format);
    return error_ == ImageError::None ? S_OK : E_FAIL;
}

}  // namespace tarvex

namespace tarvex::gfx {

// With keepAlpha false each pixel is forced opaque, 0x00336699 becoming 0xFF336699, so drawn
// content does not come out transparent.
bool SaveBitmapPng(HBITMAP bitmap, const std::string& path, bool keepAlpha) {
    auto* b = LookupAs<BitmapObject>(bitmap, Kind::Bitmap);
    if (!b) return false;
    Surface s = SurfaceOf(b);
    DecodedImage d;
    d.width = s.width;
    d.height = s.height;
    d.pixels.resize(static_cast<std::size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; ++y)
        std::memcpy(&d.pixels[static_cast<std::size_t>(y) * s.width], s.Row(y), s.width * 4);
    if (!keepAlpha)
        for (std::uint32_t& p : d.pixels) p |= 0xFF000000u;
    d.hasAlpha = keepAlpha;
    return SaveImageFile(path, d, ImageFormat::Png) == ImageError::None;
}

// Writes the whole bitmap behind the DC; its origin and clip do not crop the picture.
bool SaveDCPng(HDC dc, const std::string& path, bool keepAlpha) {
    return SaveBitmapPng(GetSurfaceBitmap(dc), path, keepAlpha);
}

}  // namespace tarvex::gfx
