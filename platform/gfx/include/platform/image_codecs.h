// Image files: PNG, JPEG, BMP, GIF (all frames) and ICO decoding, PNG, JPEG, BMP and GIF (also
// animated) encoding, and `tarvex::Image`, the picture class the product uses (load and save by
// file extension, a 32-bit DIB section behind it, drawing onto device contexts).
//
// Decoded pixels are 32-bit values 0xAARRGGBB (bytes B, G, R, A), top row first, with straight
// (not premultiplied) alpha. Every decoder checks every length and size against the input and
// answers a clear error for malformed data; nothing is read past the end of the input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi.h"

using HRESULT = LONG;
#ifndef S_OK
#define S_OK (static_cast<HRESULT>(0))
#endif
#ifndef E_FAIL
#define E_FAIL (static_cast<HRESULT>(0x80004005))
#endif

namespace tarvex {

enum class ImageFormat { Unknown, Png, Jpeg, Bmp, Gif, Ico };

enum class ImageError {
    None = 0,
    FileNotFound,   // the file cannot be opened
    ReadFailed,     // the file cannot be read
    UnknownFormat,  // neither the content nor the extension names a format we read or write
    Malformed,      // the data is cut short or inconsistent
    TooLarge,       // dimensions beyond 32768 pixels a side or 2^26 pixels in all
    Unsupported,    // a valid file using a variant we do not read (compression, depth)
    WriteFailed,    // the encoder or the file write failed
    Empty,          // no image to save
};
const char* ImageErrorText(ImageError e);

struct DecodedImage {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;  // some pixel is not opaque
    std::vector<std::uint32_t> pixels;
    int delayMs = 0;  // GIF frames: how long the frame shows
};

ImageFormat DetectImageFormat(const std::uint8_t* data, std::size_t size);
ImageFormat ImageFormatFromPath(std::string_view path);  // by extension, case-insensitive

// The first (or only) image of any supported format.
ImageError DecodeImage(const std::uint8_t* data, std::size_t size, DecodedImage* out);
ImageError DecodePng(const std::uint8_t* data, std::size_t size, DecodedImage* out);
ImageError DecodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage* out);
ImageError DecodeBmp(const std::uint8_t* data, std::size_t size, DecodedImage* out);
// Every frame of a GIF, composed as a viewer shows it (each frame is the whole canvas).
ImageError DecodeGif(const std::uint8_t* data, std::size_t size, std::vector<DecodedImage>* frames);
// Every image of an icon file, in file order (PNG-compressed and DIB entries).
ImageError DecodeIco(const std::uint8_t* data, std::size_t size, std::vector<DecodedImage>* images);

// Encoders. JPEG and BMP drop alpha (BMP keeps it as a 32-bit file when the image has alpha);
// GIF keeps up to 256 colours exactly, quantises otherwise, and makes alpha below 128 transparent.
ImageError EncodeImage(const DecodedImage& image, ImageFormat format,
                       std::vector<std::uint8_t>* out, int jpegQuality = 90);

// An animated GIF (GIF89a): every frame the whole canvas, all of one size, each shown for its
// `delayMs` (kept in hundredths of a second, rounded; at most 655350 ms), each with its own
// colour table (colours as `EncodeImage` keeps them). A file of more than one frame repeats
// `loopCount` times, 0 for ever. `Empty` when there is no frame or the frames differ in size;
// `DecodeGif` gives the frames back with their delays.
ImageError EncodeGifFrames(const std::vector<DecodedImage>& frames, std::vector<std::uint8_t>* out,
                           int loopCount = 0);

ImageError LoadImageFile(const std::string& path, DecodedImage* out);
ImageError SaveImageFile(const std::string& path, const DecodedImage& image,
                         ImageFormat format = ImageFormat::Unknown);
// `EncodeGifFrames` into a file, replaced only once the new one is complete.
ImageError SaveGifFrames(const std::string& path, const std::vector<DecodedImage>& frames,
                         int loopCount = 0);

// A picture held in a 32-bit DIB section, as the platform's image class offers it.
class Image {
public:
    static constexpr DWORD createAlphaChannel = 0x01;

    Image() = default;
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // A new picture; a positive height gives bottom-up rows (GetPitch negative), a negative one
    // top-down rows. Only 32 bits per pixel are made.
    BOOL Create(int width, int height, int bpp, DWORD flags = 0);
    // Loads by content (any supported format); S_OK or E_FAIL with LastError() telling why.
    HRESULT Load(const char* path);
    HRESULT Load(const std::string& path) { return Load(path.c_str()); }
    // Saves by the file's extension (or `format`); alpha is written only for pictures created
    // or loaded with an alpha channel.
    HRESULT Save(const char* path, ImageFormat format = ImageFormat::Unknown) const;
    void Destroy();
    bool IsNull() const { return bitmap_ == nullptr; }
    ImageError LastError() const { return error_; }

    void Attach(HBITMAP bitmap);  // takes ownership of a bitmap made by this library
    HBITMAP Detach();
    operator HBITMAP() const { return bitmap_; }

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetBPP() const { return bitmap_ ? 32 : 0; }
    int GetPitch() const;   // bytes from one row to the next, top row to bottom
    void* GetBits() const;  // the top row
    bool HasAlphaChannel() const { return alpha_; }
    void SetHasAlphaChannel(bool on) { alpha_ = on; }
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF colour);

    // A memory DC with the picture selected; nested calls share it.
    HDC GetDC() const;
    void ReleaseDC() const;

    // Pictures with an alpha channel are blended (premultiplied alpha), others copied.
    BOOL Draw(HDC dc, int x, int y) const;
    BOOL Draw(HDC dc, int x, int y, int cx, int cy) const;
    BOOL Draw(HDC dc, const RECT& dst) const;
    BOOL Draw(HDC dc, const RECT& dst, const RECT& src) const;
    BOOL BitBlt(HDC dc, int x, int y, DWORD rop = SRCCOPY) const;
    BOOL StretchBlt(HDC dc, int x, int y, int cx, int cy, DWORD rop = SRCCOPY) const;
    BOOL AlphaBlend(HDC dc, int x, int y, BYTE constantAlpha = 0xFF, BYTE op = AC_SRC_OVER) const;
    BOOL TransparentBlt(HDC dc, int x, int y, int cx, int cy, UINT transparent) const;

    // The pixels top-down as a decoded image (for encoders and tests).
    DecodedImage ToDecoded() const;
    bool FromDecoded(const DecodedImage& image);

private:
    HBITMAP bitmap_ = nullptr;
    int width_ = 0, height_ = 0;
    bool bottomUp_ = false;
    bool alpha_ = false;
    mutable HDC dc_ = nullptr;
    mutable HGDIOBJ oldBitmap_ = nullptr;
    mutable int dcRefs_ = 0;
    mutable ImageError error_ = ImageError::None;
};

}  // namespace tarvex
