// A list member made on its first use: the holder is one pointer until something is put in,
// where an empty std::list costs 24 bytes. For the lists most monitored objects never fill
// (parameter groups, latest values, value lines, secret names): a loaded console keeps one
// CCommObj per monitored entity.
//
// Contract. The members below behave as std::list's of the same name. Writers (`push_back`,
// `emplace_back`, `assign`, `=`, `Get()`) and the non-const `begin()`/`end()` make the list;
// `View()`, the const members, `size()` and `empty()` never do (an unmade list reads as empty).
// `clear()` gives the list's memory back. Walks that only read should go through `View()` (or
// a const holder), so that reading leaves an untouched object as small as it was.
//
// Threads. As for a std::list member: the owner's locks guard it (making it is a write).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <list>
#include <memory>
#include <utility>

template <class T>
class OnDemandList {
public:
    using List = std::list<T>;
    using value_type = T;
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;

    OnDemandList() = default;
    OnDemandList(const OnDemandList&) = delete;
    OnDemandList& operator=(const OnDemandList&) = delete;
    OnDemandList& operator=(std::initializer_list<T> values) {
        assign(values);
        return *this;
    }

    List& Get() {
        if (!m_list) m_list = std::make_unique<List>();
        return *m_list;
    }
    const List& View() const { return m_list ? *m_list : Empty(); }
    bool Made() const { return m_list != nullptr; }

    iterator begin() { return Get().begin(); }
    iterator end() { return Get().end(); }
    const_iterator begin() const { return View().begin(); }
    const_iterator end() const { return View().end(); }
    std::size_t size() const { return View().size(); }
    bool empty() const { return View().empty(); }
    T& front() { return Get().front(); }
    T& back() { return Get().back(); }
    const T& front() const { return View().front(); }
    const T& back() const { return View().back(); }

    void push_back(const T& value) { Get().push_back(value); }
    void push_back(T&& value) { Get().push_back(std::move(value)); }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        return Get().emplace_back(std::forward<Args>(args)...);
    }
    template <class It>
    void assign(It first, It last) {
        Get().assign(first, last);
    }
    void assign(std::initializer_list<T> values) { Get().assign(values); }
    void clear() { m_list.reset(); }

private:
    static const List& Empty() {
        static const List empty;
        return empty;
    }
    std::unique_ptr<List> m_list;
};
