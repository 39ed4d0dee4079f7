// COleVariant: the value that travels through automation calls. It holds one of: nothing
// (VT_EMPTY), a boolean (VT_BOOL), a 32-bit integer (VT_I4), a double (VT_R8; OLE dates are
// doubles too), a text in the process code page (VT_BSTR: bytes, never UTF-16 here), another
// automation object (VT_DISPATCH, shared ownership) or an omitted argument (VT_ERROR with
// DISP_E_PARAMNOTFOUND, what a caller passes for an optional argument it leaves out) or a 64-bit
// integer (VT_I8: pointer-sized values such as module handles and user data).
//
// The To* conversions are what a callee accepts for a parameter: numbers widen (a boolean or an
// integer reads as a double, an integral double as an integer), texts and objects never come
// from numbers. A value is copied freely; copies of an object value share the object.
#pragma once

#include <memory>
#include <string>

#include "platform/win_types.h"

#ifndef S_OK
#define S_OK (static_cast<HRESULT>(0))
#endif

using VARTYPE = unsigned short;
using DISPID = LONG;
using DATE = double;
using VARIANT_BOOL = short;

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_DISPATCH = 9;
constexpr VARTYPE VT_ERROR = 10;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_I8 = 20;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Automation result codes.
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = static_cast<HRESULT>(0x80020001);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003);
constexpr HRESULT DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005);
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009);
constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000B);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000E);
constexpr HRESULT AUTOMATION_E_POINTER = static_cast<HRESULT>(0x80004003);

inline bool AutomationSucceeded(HRESULT hr) { return hr >= 0; }

class IDispatch;

class COleVariant {
public:
    COleVariant() = default;
    COleVariant(int value) : vt_(VT_I4), long_(value) {}
    COleVariant(double value) : vt_(VT_R8), double_(value) {}
    COleVariant(const char* text) : vt_(VT_BSTR), text_(text != nullptr ? text : "") {}
    COleVariant(std::string text) : vt_(VT_BSTR), text_(std::move(text)) {}
    COleVariant(std::shared_ptr<IDispatch> object);
    // Booleans are spelled out: a bare bool would silently pick the integer constructor.
    static COleVariant Bool(bool value);
    // An optional argument left out.
    static COleVariant Omitted();
    // A 64-bit integer (VT_I8), spelled out for the same reason.
    static COleVariant Int64(long long value);

    VARTYPE vt() const { return vt_; }
    bool IsEmpty() const { return vt_ == VT_EMPTY; }
    bool IsOmitted() const { return vt_ == VT_ERROR && long_ == DISP_E_PARAMNOTFOUND; }

    // The stored value as the type named; false (the output untouched) when it does not convert.
    bool ToBool(bool* out) const;
    bool ToLong(LONG* out) const;
    bool ToDouble(double* out) const;
    bool ToText(std::string* out) const;
    bool ToDispatch(std::shared_ptr<IDispatch>* out) const;
    // Any integer kind (VT_I4, VT_BOOL, VT_I8) or an integral double within 64 bits.
    bool ToInt64(long long* out) const;

private:
    VARTYPE vt_ = VT_EMPTY;
    LONG long_ = 0;  // VT_I4, VT_BOOL (VARIANT_TRUE/FALSE), VT_ERROR (the code)
    double double_ = 0.0;
    long long int64_ = 0;  // VT_I8
    std::string text_;
    std::shared_ptr<IDispatch> object_;
};
