// A map member made on its first insert: the holder is one pointer while the map is empty,
// where an empty std::map costs 48 bytes. For the property maps that most of the console's
// per-object data (stream records, monitored objects) keeps empty for its whole life.
//
// Contract. The members below behave as std::map's of the same name, with these differences:
// - Only inserting members (`operator[]`, `emplace`, `try_emplace`, `insert`,
//   `insert_or_assign`, `Get()`) make the map. Reading members, const or not (`find`, `count`,
//   `contains`, `at`, `begin`, `end`, `size`, `empty`, range-for), never do: an unmade map reads
//   as empty, its iterators are those of one shared empty map, so `find(k) == end()` holds.
//   `at` throws std::out_of_range as std::map's does.
// - `clear()` gives the map's memory back; erasing the last entry keeps it (an erase never
//   invalidates more than the erased entry's iterators, as in std::map).
// - An iterator taken while the map is unmade is an end iterator of the shared empty map: it
//   is not this holder's end() once an insert has made the map. Take iterators after writing.
// - The holder converts to the `const std::map&` that code reading a map takes (`View()`);
//   `Get()` makes the map and is the one to hand to code that fills a `std::map&`.
// Copies copy the entries (a copy of an unmade map is unmade); a moved-from holder is unmade.
//
// Threads. As for a std::map member: the owner's locks guard it (making it is a write). The
// shared empty map is never written, so readers on any thread may walk it at once.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

template <class K, class V, class Compare = std::less<K>>
class OnDemandMap {
public:
    using Map = std::map<K, V, Compare>;
    using key_type = K;
    using mapped_type = V;
    using value_type = typename Map::value_type;
    using size_type = typename Map::size_type;
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;

    OnDemandMap() = default;
    OnDemandMap(const OnDemandMap& other)
        : m_map(other.m_map && !other.m_map->empty() ? std::make_unique<Map>(*other.m_map)
                                                     : nullptr) {}
    OnDemandMap(OnDemandMap&&) noexcept = default;
    OnDemandMap(const Map& map) { *this = map; }  // NOLINT: a filled map stands in
    OnDemandMap& operator=(const OnDemandMap& other) {
        if (this != &other) *this = other.View();
        return *this;
    }
    OnDemandMap& operator=(OnDemandMap&&) noexcept = default;
    OnDemandMap& operator=(const Map& map) {
        if (map.empty())
            clear();
        else if (&map != m_map.get())
            Get() = map;
        return *this;
    }
    OnDemandMap& operator=(Map&& map) {
        if (map.empty())
            clear();
        else if (&map != m_map.get())
            Get() = std::move(map);
        return *this;
    }

    Map& Get() {
        if (!m_map) m_map = std::make_unique<Map>();
        return *m_map;
    }
    const Map& View() const { return m_map ? *m_map : Empty(); }
    operator const Map&() const { return View(); }  // NOLINT: reads as the map it holds
    bool Made() const { return m_map != nullptr; }

    iterator begin() { return Walk().begin(); }
    iterator end() { return Walk().end(); }
    const_iterator begin() const { return View().begin(); }
    const_iterator end() const { return View().end(); }
    const_iterator cbegin() const { return View().begin(); }
    const_iterator cend() const { return View().end(); }
    size_type size() const { return m_map ? m_map->size() : 0; }
    bool empty() const { return !m_map || m_map->empty(); }

    iterator find(const K& key) { return Walk().find(key); }
    const_iterator find(const K& key) const { return View().find(key); }
    size_type count(const K& key) const { return m_map ? m_map->count(key) : 0; }
    bool contains(const K& key) const { return m_map && m_map->find(key) != m_map->end(); }
    V& at(const K& key) {
        if (!m_map) throw std::out_of_range("OnDemandMap::at");
        return m_map->at(key);
    }
    const V& at(const K& key) const { return View().at(key); }

    V& operator[](const K& key) { return Get()[key]; }
    V& operator[](K&& key) { return Get()[std::move(key)]; }
    template <class... Args>
    std::pair<iterator, bool> emplace(Args&&... args) {
        return Get().emplace(std::forward<Args>(args)...);
    }
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        return Get().try_emplace(key, std::forward<Args>(args)...);
    }
    template <class M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        return Get().insert_or_assign(key, std::forward<M>(value));
    }
    std::pair<iterator, bool> insert(const value_type& value) { return Get().insert(value); }
    std::pair<iterator, bool> insert(value_type&& value) { return Get().insert(std::move(value)); }
    template <class It>
    void insert(It first, It last) {
        if (first != last) Get().insert(first, last);
    }

    size_type erase(const K& key) { return m_map ? m_map->erase(key) : 0; }
    // `position` must be a valid entry of this map, as for std::map.
    iterator erase(iterator position) { return m_map->erase(position); }
    iterator erase(const_iterator position) { return m_map->erase(position); }
    iterator erase(const_iterator first, const_iterator last) {
        if (!m_map) return Walk().end();  // only the empty range of an unmade map
        return m_map->erase(first, last);
    }
    void clear() { m_map.reset(); }
    void swap(OnDemandMap& other) noexcept { m_map.swap(other.m_map); }

    friend bool operator==(const OnDemandMap& a, const OnDemandMap& b) {
        return a.View() == b.View();
    }
    friend bool operator==(const OnDemandMap& a, const Map& b) { return a.View() == b; }

private:
    static Map& Shared() {
        static Map empty;  // never written: every writer goes through Get()
        return empty;
    }
    static const Map& Empty() { return Shared(); }
    Map& Walk() { return m_map ? *m_map : Shared(); }

    std::unique_ptr<Map> m_map;
};
