#include "platform/image.h"

#include "platform/gdi.h"
#include "platform/resources.h"

HRESULT CImage::Load(const void* data, std::size_t size) {
    Destroy();
    if (data == nullptr || size == 0) return E_FAIL;
    tarvex::DecodedImage decoded;
    tarvex::ImageError error =
        tarvex::DecodeImage(static_cast<const std::uint8_t*>(data), size, &decoded);
    if (error != tarvex::ImageError::None || !FromDecoded(decoded)) {
        Destroy();
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CImage::LoadFromResource(HINSTANCE hInstance, LPCSTR pszResourceName, LPCSTR pszType) {
    Destroy();
    if (pszResourceName == nullptr || pszType == nullptr) return E_FAIL;
    HRSRC found = FindResource(reinterpret_cast<HMODULE>(hInstance), pszResourceName, pszType);
    if (found == nullptr) return E_FAIL;
    HGLOBAL loaded = LoadResource(reinterpret_cast<HMODULE>(hInstance), found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    DWORD size = SizeofResource(reinterpret_cast<HMODULE>(hInstance), found);
    if (bytes == nullptr || size == 0) return E_FAIL;
    return Load(bytes, size);
}

HRESULT CImage::LoadFromResource(HINSTANCE hInstance, LPCSTR pszResourceName) {
    return LoadFromResource(hInstance, pszResourceName, RT_BITMAP);
}

HRESULT CImage::LoadFromResource(HINSTANCE hInstance, UINT nIDResource) {
    return LoadFromResource(hInstance, MAKEINTRESOURCE(nIDResource), RT_BITMAP);
}

namespace {

// Runs `blit` with the picture selected into its memory DC; FALSE without a picture.
template <typename Blit>
BOOL with_dc(const tarvex::Image& image, HDC dest, Blit blit) {
    if (image.IsNull() || dest == nullptr) return FALSE;
    HDC source = image.GetDC();
    BOOL done = blit(source);
    image.ReleaseDC();
    return done;
}

}  // namespace

BOOL CImage::Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc,
                  int ySrc, int nSrcWidth, int nSrcHeight) const {
    RECT dst{xDest, yDest, xDest + nDestWidth, yDest + nDestHeight};
    RECT src{xSrc, ySrc, xSrc + nSrcWidth, ySrc + nSrcHeight};
    return Draw(hDestDC, dst, src);
}

BOOL CImage::BitBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc,
                    int ySrc, DWORD dwROP) const {
    return with_dc(*this, hDestDC, [&](HDC source) {
        return ::BitBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, source, xSrc, ySrc, dwROP);
    });
}

BOOL CImage::StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                        int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, DWORD dwROP) const {
    return with_dc(*this, hDestDC, [&](HDC source) {
        return ::StretchBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, source, xSrc, ySrc,
                            nSrcWidth, nSrcHeight, dwROP);
    });
}

BOOL CImage::AlphaBlend(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                        int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, BYTE bSrcAlpha,
                        BYTE bBlendOp) const {
    BLENDFUNCTION blend{bBlendOp, 0, bSrcAlpha,
                        static_cast<BYTE>(HasAlphaChannel() ? AC_SRC_ALPHA : 0)};
    return with_dc(*this, hDestDC, [&](HDC source) {
        return ::AlphaBlend(hDestDC, xDest, yDest, nDestWidth, nDestHeight, source, xSrc, ySrc,
                            nSrcWidth, nSrcHeight, blend);
    });
}

BOOL CImage::TransparentBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                            int xSrc, int ySrc, int nSrcWidth, int nSrcHeight,
                            UINT crTransparent) const {
    return with_dc(*this, hDestDC, [&](HDC source) {
        return ::TransparentBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, source, xSrc, ySrc,
                                nSrcWidth, nSrcHeight, crTransparent);
    });
}
