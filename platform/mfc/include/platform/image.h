// CImage: the framework's picture class over the graphics library's 32-bit DIB-section picture
// (tarvex::Image): loading by file, from bytes in memory or from a resource, saving by the
// file name's extension, and the blits onto a device context with a source rectangle.
#pragma once

#include <cstddef>

#include "platform/image_codecs.h"
#include "platform/win_types.h"

class CImage : public tarvex::Image {
public:
    CImage() = default;

    using tarvex::Image::AlphaBlend;
    using tarvex::Image::BitBlt;
    using tarvex::Image::Draw;
    using tarvex::Image::Load;
    using tarvex::Image::StretchBlt;
    using tarvex::Image::TransparentBlt;

    // Any supported format, from bytes in memory; E_FAIL for empty, damaged or unknown data.
    // The picture held before is gone either way.
    HRESULT Load(const void* data, std::size_t size);
    // A bitmap resource (RT_BITMAP, the .bmp file's bytes) of the module (null: the resource
    // search order); E_FAIL when there is none or it cannot be read.
    HRESULT LoadFromResource(HINSTANCE hInstance, LPCSTR pszResourceName);
    HRESULT LoadFromResource(HINSTANCE hInstance, UINT nIDResource);
    // A picture in a resource of any type ("IMAGE", "PNG", RT_RCDATA ...).
    HRESULT LoadFromResource(HINSTANCE hInstance, LPCSTR pszResourceName, LPCSTR pszType);

    // Pictures here are always 32-bit DIB sections.
    BOOL IsDIBSection() const { return !IsNull(); }
    bool IsIndexed() const { return false; }
    int GetMaxColorTableEntries() const { return 0; }
    static BOOL IsTransparencySupported() { return TRUE; }

    // A source rectangle onto a destination rectangle (stretched when the sizes differ);
    // pictures with an alpha channel are blended.
    BOOL Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc,
              int ySrc, int nSrcWidth, int nSrcHeight) const;
    BOOL Draw(HDC hDestDC, POINT pointDest) const {
        return Draw(hDestDC, pointDest.x, pointDest.y);
    }
    BOOL BitBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc,
                int ySrc, DWORD dwROP = SRCCOPY) const;
    BOOL StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc,
                    int ySrc, int nSrcWidth, int nSrcHeight, DWORD dwROP = SRCCOPY) const;
    BOOL AlphaBlend(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc,
                    int ySrc, int nSrcWidth, int nSrcHeight, BYTE bSrcAlpha = 0xFF,
                    BYTE bBlendOp = AC_SRC_OVER) const;
    BOOL TransparentBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                        int xSrc, int ySrc, int nSrcWidth, int nSrcHeight,
                        UINT crTransparent) const;
};
