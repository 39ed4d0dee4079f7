// IDispatch: an automation object called by dispatch id, and COleDispatchDriver, the caller's
// side that walks a path of property gets down to a sub-object and then puts a property or calls
// a method there.
//
// Arguments travel in call order (the first argument first). A callee checks the count and the
// type of each argument and answers DISP_E_BADPARAMCOUNT, DISP_E_TYPEMISMATCH or
// DISP_E_MEMBERNOTFOUND (an id it does not know for that kind of call) without changing
// anything; a call never throws out of Invoke. One thread: an object is called on the thread
// that owns it (for controls, the window's thread).
#pragma once

#include <initializer_list>
#include <memory>
#include <span>

#include "platform/ole_variant.h"

constexpr WORD DISPATCH_METHOD = 1;
constexpr WORD DISPATCH_PROPERTYGET = 2;
constexpr WORD DISPATCH_PROPERTYPUT = 4;

class IDispatch {
public:
    virtual ~IDispatch() = default;
    // Calls member `id` as `flags` says with `args`; a result (when `result` is not null) for
    // gets and methods. S_OK or an automation error code.
    virtual HRESULT Invoke(DISPID id, WORD flags, std::span<const COleVariant> args,
                           COleVariant* result) = 0;
};

class COleDispatchDriver {
public:
    COleDispatchDriver() = default;
    explicit COleDispatchDriver(std::shared_ptr<IDispatch> object)
        : m_lpDispatch(std::move(object)) {}

    bool IsAttached() const { return m_lpDispatch != nullptr; }
    // The first error met on the way to this object (S_OK when it was reached); calls on a
    // driver that holds no object answer it (AUTOMATION_E_POINTER for a never-attached one).
    HRESULT PathResult() const { return pathResult_; }

    // The sub-object in property `id`: an empty driver carrying the error when the get fails or
    // gives no object, so a path of gets can be written as one chain and checked at its end.
    COleDispatchDriver Get(DISPID id) const;
    HRESULT GetProperty(DISPID id, COleVariant* out) const;
    HRESULT SetProperty(DISPID id, const COleVariant& value) const;
    HRESULT InvokeMethod(DISPID id, std::initializer_list<COleVariant> args,
                         COleVariant* result = nullptr) const;
    HRESULT InvokeMethod(DISPID id, std::span<const COleVariant> args,
                         COleVariant* result = nullptr) const;

    std::shared_ptr<IDispatch> m_lpDispatch;

private:
    HRESULT Failed() const;
    HRESULT pathResult_ = S_OK;
};
