// The OLE font object made by OleCreateFontIndirect.
#include "platform/ole_font.h"

#include <cmath>

#include "platform/codepage.h"

namespace {

// The size is in units of 1/10000 point, as in FONTDESC: 82500 is 8.25 points.
struct FontFields {
    std::string name;  // process code page
    std::int64_t size = 0;
    LONG weight = 400;
    LONG charset = 1;
    bool italic = false, underline = false, strikethrough = false;
};

// ToBool takes VT_BOOL and VT_I4; ToLong then adds VT_I8 and whole VT_R8 values, with nonzero
// meaning true. A fraction such as 0.5, or text, fails.
bool ReadFlag(const COleVariant& v, bool* out) {
    LONG n = 0;
    if (v.ToBool(out)) return true;
    if (!v.ToLong(&n)) return false;
    *out = n != 0;
    return true;
}

// Exposes one FontFields as properties chosen by dispatch id. A put is checked in full before it
// changes the font.
class OleFont : public IDispatch {
public:
    explicit OleFont(FontFields f) : f_(std::move(f)) {}
    HRESULT Invoke(DISPID id, WORD flags, std::span<const COleVariant> args,
                   COleVariant* result) override {
        // The flags are compared whole, so a call that combines get with another flag is answered
        // DISP_E_MEMBERNOTFOUND below.
        if (flags == DISPATCH_PROPERTYGET) {
            if (!args.empty()) return DISP_E_BADPARAMCOUNT;
            COleVariant v;
            switch (id) {
                case 0:
                    v = COleVariant(f_.name);
                    break;
                case 2:
                    // Handed out as raw VT_I8 units, the same form the put takes unscaled, so a
                    // size read and put back is unchanged.
                    v = COleVariant::Int64(f_.size);
                    break;
                case 3:
                    // Bold is not stored but derived from the weight: 600 reads as false, 700 as
                    // true.
                    v = COleVariant::Bool(f_.weight >= FW_BOLD);
                    break;
                case 4:
                    v = COleVariant::Bool(f_.italic);
                    break;
                case 5:
                    v = COleVariant::Bool(f_.underline);
                    break;
                case 6:
                    v = COleVariant::Bool(f_.strikethrough);
                    break;
                case 7:
                    v = COleVariant(static_cast<int>(f_.weight));
                    break;
                case 8:
                    v = COleVariant(static_cast<int>(f_.charset));
                    break;
                default:
                    return DISP_E_MEMBERNOTFOUND;
            }
            if (result != nullptr) *result = v;
            return S_OK;
        }
        if (flags != DISPATCH_PROPERTYPUT) return DISP_E_MEMBERNOTFOUND;
        if (args.size() != 1) return DISP_E_BADPARAMCOUNT;
        const COleVariant& v = args[0];
        // Conversions write into this copy, so a refused value leaves f_ as it was.
        FontFields f = f_;
        switch (id) {
            case 0:
                if (!v.ToText(&f.name) || f.name.empty()) return DISP_E_TYPEMISMATCH;
                break;
            case 2: {
                long long raw = 0;
                double points = 0;
                // VT_I8 is taken as raw units and other numbers as points: a VT_I4 of 12 becomes
                // 120000.
                if (v.vt() == VT_I8 && v.ToInt64(&raw)) {
                    f.size = raw;
                } else if (v.ToDouble(&points) && std::isfinite(points)) {
                    f.size = std::llround(points * 10000);
                } else {
                    return DISP_E_TYPEMISMATCH;
                }
                // The limit is 10000 points. The lower test also catches values that round to
                // nothing, such as 0.00004 points.
                if (f.size <= 0 || f.size > 10000LL * 10000) return DISP_E_TYPEMISMATCH;
                break;
            }
            case 3: {
                bool bold = false;
                if (!ReadFlag(v, &bold)) return DISP_E_TYPEMISMATCH;
                // Replaces the exact weight: putting true on a font of weight 900 leaves it at
                // 700.
                f.weight = bold ? FW_BOLD : 400;
                break;
            }
            case 4:
                if (!ReadFlag(v, &f.italic)) return DISP_E_TYPEMISMATCH;
                break;
            case 5:
                if (!ReadFlag(v, &f.underline)) return DISP_E_TYPEMISMATCH;
                break;
            case 6:
                if (!ReadFlag(v, &f.strikethrough)) return DISP_E_TYPEMISMATCH;
                break;
            case 7:
                if (!v.ToLong(&f.weight) || f.weight < 0 || f.weight > 1000)
                    return DISP_E_TYPEMISMATCH;
                break;
            case 8:
                if (!v.ToLong(&f.charset) || f.charset < 0 || f.charset > 255)
                    return DISP_E_TYPEMISMATCH;
                break;
            default:
                return DISP_E_MEMBERNOTFOUND;
        }
        f_ = std::move(f);
        return S_OK;
    }

private:
    FontFields f_;
};

}  // namespace

HRESULT OleCreateFontIndirect(const FONTDESC* desc, std::shared_ptr<IDispatch>* out) {
    if (desc == nullptr || out == nullptr) return E_POINTER;
    if (desc->cbSizeofstruct != sizeof(FONTDESC) || desc->lpstrName == nullptr) return E_INVALIDARG;
    size_t units = 0;
    while (desc->lpstrName[units] != 0) {
        // An unterminated name is read for at most kMaxFontNameUnits + 1 units before it is
        // refused.
        if (++units > kMaxFontNameUnits) return E_INVALIDARG;
    }
    if (units == 0) return E_INVALIDARG;
    const std::int64_t size = desc->cySize.int64;
    // These are the ranges Invoke enforces on a put, so a font keeps to them from creation on.
    if (size <= 0 || size > 10000LL * 10000 || desc->sWeight < 0 || desc->sWeight > 1000 ||
        desc->sCharset < 0 || desc->sCharset > 255)
        return E_INVALIDARG;
    FontFields f;
    f.name = tarvex::from_utf16(std::u16string_view(desc->lpstrName, units));
    f.size = size;
    f.weight = desc->sWeight;
    f.charset = desc->sCharset;
    f.italic = desc->fItalic != FALSE;
    f.underline = desc->fUnderline != FALSE;
    f.strikethrough = desc->fStrikethrough != FALSE;
    *out = std::make_shared<OleFont>(std::move(f));
    return S_OK;
}

// Pixels at 96 per inch; 720000 is 72 points times 10000. 82500 gives 11, and 80000 gives 10
// because the 10.67 is truncated.
LONG FontHeightFromSize(std::int64_t size) { return static_cast<LONG>(size * 96 / 720000); }

// The sign is dropped, so -11 and 11 both give 82500, which converts back to 11. Widening before
// abs keeps the smallest LONG from overflowing.
std::int64_t FontSizeFromHeight(LONG height) {
    return static_cast<std::int64_t>(std::abs(static_cast<long long>(height))) * 720000 / 96;
}
