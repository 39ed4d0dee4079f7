#include "platform/dispatch.h"

HRESULT COleDispatchDriver::Failed() const {
    return AutomationSucceeded(pathResult_) ? AUTOMATION_E_POINTER : pathResult_;
}

COleDispatchDriver COleDispatchDriver::Get(DISPID id) const {
    COleDispatchDriver next;
    if (!m_lpDispatch) {
        next.pathResult_ = Failed();
        return next;
    }
    COleVariant value;
    HRESULT hr = m_lpDispatch->Invoke(id, DISPATCH_PROPERTYGET, {}, &value);
    if (AutomationSucceeded(hr) && !value.ToDispatch(&next.m_lpDispatch)) hr = DISP_E_TYPEMISMATCH;
    if (!AutomationSucceeded(hr)) {
        next.m_lpDispatch.reset();
        next.pathResult_ = hr;
    }
    return next;
}

HRESULT COleDispatchDriver::GetProperty(DISPID id, COleVariant* out) const {
    if (!m_lpDispatch) return Failed();
    return m_lpDispatch->Invoke(id, DISPATCH_PROPERTYGET, {}, out);
}

HRESULT COleDispatchDriver::SetProperty(DISPID id, const COleVariant& value) const {
    if (!m_lpDispatch) return Failed();
    return m_lpDispatch->Invoke(id, DISPATCH_PROPERTYPUT, std::span<const COleVariant>(&value, 1),
                                nullptr);
}

HRESULT COleDispatchDriver::InvokeMethod(DISPID id, std::initializer_list<COleVariant> args,
                                         COleVariant* result) const {
    return InvokeMethod(id, std::span<const COleVariant>(args.begin(), args.size()), result);
}

HRESULT COleDispatchDriver::InvokeMethod(DISPID id, std::span<const COleVariant> args,
                                         COleVariant* result) const {
    if (!m_lpDispatch) return Failed();
    return m_lpDispatch->Invoke(id, DISPATCH_METHOD, args, result);
}
