/*
 * Stores one tagged value and converts it on request. The tag vt_ selects which member is
 * meaningful: long_ serves VT_I4, VT_BOOL and VT_ERROR, while the other types have members of
 * their own. The To methods return false for a type or value they cannot represent and then leave
 * the output untouched, so callers can try one after another.
 */
#include "platform/ole_variant.h"

#include <cmath>

#include "platform/dispatch.h"

// The tag is worked out before the move empties object, which relies on vt_ being declared ahead
// of object_. A null pointer gives an empty variant.
COleVariant::COleVariant(std::shared_ptr<IDispatch> object)
    : vt_(object ? VT_DISPATCH : VT_EMPTY), object_(std::move(object)) {}

COleVariant COleVariant::Bool(bool value) {
    COleVariant v;
    v.vt_ = VT_BOOL;
    v.long_ = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

// Marks an argument the caller left out; none of the To methods accepts VT_ERROR.
COleVariant COleVariant::Omitted() {
    COleVariant v;
    v.vt_ = VT_ERROR;
    v.long_ = DISP_E_PARAMNOTFOUND;
    return v;
}

COleVariant COleVariant::Int64(long long value) {
    COleVariant v;
    v.vt_ = VT_I8;
    v.int64_ = value;
    return v;
}

bool COleVariant::ToInt64(long long* out) const {
    switch (vt_) {
        case VT_I4:
        case VT_BOOL:
            *out = long_;
            return true;
        case VT_I8:
            *out = int64_;
            return true;
        case VT_R8:
            // The upper bound is exclusive because 2^63 is an exact double but one more than a
            // long long can hold.
            if (!std::isfinite(double_) || double_ != std::trunc(double_) ||
                double_ < -9223372036854775808.0 || double_ >= 9223372036854775808.0)
                return false;
            *out = static_cast<long long>(double_);
            return true;
        default:
            return false;
    }
}

// VT_I8 and VT_R8 are refused here even when they hold 0 or 1.
bool COleVariant::ToBool(bool* out) const {
    if (vt_ != VT_BOOL && vt_ != VT_I4) return false;
    *out = long_ != 0;
    return true;
}

bool COleVariant::ToLong(LONG* out) const {
    switch (vt_) {
        case VT_I4:
        case VT_BOOL:
            *out = long_;
            return true;
        case VT_I8:
            if (int64_ < -2147483648LL || int64_ > 2147483647LL) return false;
            *out = static_cast<LONG>(int64_);
            return true;
        case VT_R8:
            // Only whole numbers a 32-bit integer holds: a fraction or NaN is the caller's
            // mistake, never silently truncated.
            if (!std::isfinite(double_) || double_ != std::trunc(double_) ||
                double_ < -2147483648.0 || double_ > 2147483647.0)
                return false;
            *out = static_cast<LONG>(double_);
            return true;
        default:
            return false;
    }
}

bool COleVariant::ToDouble(double* out) const {
    switch (vt_) {
        case VT_R8:
            *out = double_;
            return true;
        case VT_I4:
        case VT_BOOL:
            *out = static_cast<double>(long_);
            return true;
        // Integers beyond 2^53 may be rounded to the nearest double.
        case VT_I8:
            *out = static_cast<double>(int64_);
            return true;
        default:
            return false;
    }
}

bool COleVariant::ToText(std::string* out) const {
    if (vt_ != VT_BSTR) return false;
    *out = text_;
    return true;
}

bool COleVariant::ToDispatch(std::shared_ptr<IDispatch>* out) const {
    if (vt_ != VT_DISPATCH) return false;
    *out = object_;
    return true;
}
