// OLE font objects: FONTDESC, OleCreateFontIndirect and the font object it makes, an automation
// object with the standard font members by id: 0 Name (text), 2 Size (currency: a 64-bit
// VT_I8 of points x 10000; a put of a double or a 32-bit integer is in points), 3 Bold,
// 4 Italic, 5 Underline, 6 Strikethrough, 7 Weight, 8 Charset. Controls that take a font (member
// -512) read these members, so any object answering them will do.
//
// A LOGFONT is made from a font's Size as lfHeight = Size x 96 / 720000 (pixels at 96 dpi,
// truncated), and a Size from a height as |lfHeight| x 720000 / 96.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/dispatch.h"
#include "platform/gdi.h"

using LPOLESTR = WCHAR*;
using LPCOLESTR = const WCHAR*;

// A currency value: an integer count of ten-thousandths.
union CY {
    struct {
        std::uint32_t Lo;
        std::int32_t Hi;
    };
    std::int64_t int64;
};

struct FONTDESC {
    UINT cbSizeofstruct;  // sizeof(FONTDESC)
    LPOLESTR lpstrName;
    CY cySize;
    SHORT sWeight;
    SHORT sCharset;
    BOOL fItalic;
    BOOL fUnderline;
    BOOL fStrikethrough;
};

constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);

// The longest face name a font takes (in UTF-16 units), as LOGFONT holds it.
constexpr size_t kMaxFontNameUnits = LF_FACESIZE - 1;

// Makes a font object from a description: S_OK and the object in *out; E_POINTER for a null
// description or output, E_INVALIDARG for a wrong structure size, a missing or over-long name,
// a size that is not positive or above 10,000 points, a weight outside 0..1000 or a charset
// outside 0..255 (nothing is made then).
HRESULT OleCreateFontIndirect(const FONTDESC* desc, std::shared_ptr<IDispatch>* out);

// lfHeight from a currency size (truncated), and back.
LONG FontHeightFromSize(std::int64_t size);
std::int64_t FontSizeFromHeight(LONG height);
