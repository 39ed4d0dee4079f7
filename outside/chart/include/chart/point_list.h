// PointList: the points of a series in order, in one block of memory. Points taken from the
// front leave their places at the block's start (emptied) instead of moving every later point
// down: a chart sliding over time drops its oldest points at every tick, and the day behind them
// stays where it is. The places are taken back when the block is full: the kept points move to
// its start when at least as many places lie free before them, else to a block twice their
// number, so that adding and dropping stay cheap on average. Iterators, references and `data`
// stay valid as for a vector: until the next addition, or a removal at or before them.
// Contiguous: `Span` (and the conversion) gives the points as one range. One thread, as the
// model that holds it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

namespace chart {

template <typename T>
class PointList {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    PointList() = default;
    PointList(std::initializer_list<T> items) : items_(items) {}
    // From a vector of points (a derived series' points worked out): takes them as they are.
    PointList(std::vector<T> items) : items_(std::move(items)) {}
    template <typename It>
    PointList(It first, It last) : items_(first, last) {}

    size_type size() const { return items_.size() - head_; }
    bool empty() const { return size() == 0; }
    T& operator[](size_type i) { return items_[head_ + i]; }
    const T& operator[](size_type i) const { return items_[head_ + i]; }
    T& front() { return items_[head_]; }
    const T& front() const { return items_[head_]; }
    T& back() { return items_.back(); }
    const T& back() const { return items_.back(); }
    T* data() { return items_.data() + head_; }
    const T* data() const { return items_.data() + head_; }
    iterator begin() { return items_.begin() + Offset(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin() + Offset(); }
    const_iterator end() const { return items_.end(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    std::span<const T> Span() const { return {data(), size()}; }
    operator std::span<const T>() const { return Span(); }

    void push_back(const T& item) {
        MakeRoom();
        items_.push_back(item);
    }
    void push_back(T&& item) {
        MakeRoom();
        items_.push_back(std::move(item));
    }
    template <typename... Args>
    T& emplace_back(Args&&... args) {
        MakeRoom();
        return items_.emplace_back(std::forward<Args>(args)...);
    }
    // Room for `n` points in all without a new block.
    void reserve(size_type n) {
        if (head_ > 0) Compact(std::max(n, size()));
        items_.reserve(n);
    }
    void clear() {
        items_.clear();
        head_ = 0;
    }
    // Removes [first, last). From the front the places are emptied and left; elsewhere the later
    // points move down, as in a vector. Returns the position after the removed points.
    iterator erase(const_iterator first, const_iterator last) {
        const auto from = static_cast<size_type>(first - cbegin());
        const auto count = static_cast<size_type>(last - first);
        if (count == 0) return begin() + static_cast<difference_type>(from);
        if (from != 0) return items_.erase(first, last);
        if (count == size()) {
            clear();
            return end();
        }
        // The emptied places keep nothing alive (a label's memory goes with it).
        for (size_type i = head_; i < head_ + count; ++i) items_[i] = T{};
        head_ += count;
        return begin();
    }
    iterator erase(const_iterator at) { return erase(at, at + 1); }

    friend bool operator==(const PointList& a, const PointList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    difference_type Offset() const { return static_cast<difference_type>(head_); }
    // Before an addition to a full block: the free places at its start taken back.
    void MakeRoom() {
        if (head_ == 0 || items_.size() < items_.capacity()) return;
        Compact(head_ >= size() ? items_.capacity() : 2 * size());
    }
    // The kept points moved to the start of a block of at least `capacity` places.
    void Compact(size_type capacity) {
        if (capacity <= items_.capacity()) {
            items_.erase(items_.begin(), items_.begin() + Offset());
        } else {
            std::vector<T> fresh;
            fresh.reserve(capacity);
            std::move(items_.begin() + Offset(), items_.end(), std::back_inserter(fresh));
            items_.swap(fresh);
        }
        head_ = 0;
    }

    std::vector<T> items_;
    size_type head_ = 0;  // the places before the first point
};

}  // namespace chart
