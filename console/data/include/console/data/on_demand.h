// A member made on its first use: the holder is one pointer until someone asks for the value,
// then the value is made (default-constructed) and kept until the holder goes. Objects that
// hold many such parts (a loaded console keeps one CCommObj per monitored entity, and most
// never see their device tables, file exchange or dependency entries) pay for the parts they
// use only.
//
// Access. `Get()`, `*` and `->` make the value when it is missing; `Peek()` never makes it (null
// while missing) and `View()` answers a shared empty value instead, for readers that must not
// grow an untouched object. A const holder never makes its value: its `*` and `->` are `View()`.
//
// Threads. Making is race-free: two threads asking at once get the same value (the loser's copy
// is dropped). Access to the value itself is guarded as the owner's members always were.
#pragma once

#include <atomic>
#include <memory>

template <class T>
class OnDemand {
public:
    OnDemand() = default;
    ~OnDemand() { delete m_value.load(std::memory_order_acquire); }
    OnDemand(const OnDemand&) = delete;
    OnDemand& operator=(const OnDemand&) = delete;

    T& Get() {
        T* value = m_value.load(std::memory_order_acquire);
        if (value != nullptr) return *value;
        auto made = std::make_unique<T>();
        if (m_value.compare_exchange_strong(value, made.get(), std::memory_order_acq_rel))
            return *made.release();
        return *value;  // made by another thread meanwhile
    }
    T* Peek() { return m_value.load(std::memory_order_acquire); }
    const T* Peek() const { return m_value.load(std::memory_order_acquire); }
    const T& View() const {
        const T* value = Peek();
        return value != nullptr ? *value : Empty();
    }
    bool Made() const { return Peek() != nullptr; }

    T& operator*() { return Get(); }
    T* operator->() { return &Get(); }
    const T& operator*() const { return View(); }
    const T* operator->() const { return &View(); }

private:
    static const T& Empty() {
        static const T empty{};
        return empty;
    }
    std::atomic<T*> m_value{nullptr};
};
