// Scratch and table memory of the pixel engine: 16-byte aligned blocks from one allocator that
// tests may replace, so that every allocation failure path can be driven on purpose.
#pragma once

#include <cstddef>
#include <memory>

namespace skin::engine {

// Gives a 16-byte aligned block of `bytes` bytes, or null when there is none.
using EngineAllocate = void* (*)(std::size_t bytes);
using EngineRelease = void (*)(void* block);

// Replaces the allocator pair; two nulls restore the default (aligned_alloc and free). Not
// thread-safe: set it before the engine runs, as the start-up does.
void SetEngineMemory(EngineAllocate allocate, EngineRelease release);

// A 16-byte aligned block of at least `bytes` bytes (rounded up to 16), or null.
void* AllocateAligned(std::size_t bytes);
// Releases a block of AllocateAligned; null is ignored.
void ReleaseAligned(void* block);

// Gives a block of AllocateAligned back; for owners that outlive a call.
struct AlignedRelease {
    void operator()(void* block) const { ReleaseAligned(block); }
};
template <typename T>
using AlignedArray = std::unique_ptr<T[], AlignedRelease>;

// `count` elements of trivial type T from AllocateAligned (left uninitialised), or null.
template <typename T>
AlignedArray<T> AllocateArray(std::size_t count) {
    return AlignedArray<T>(
        static_cast<T*>(AllocateAligned(count * sizeof(T) + (count == 0 ? 16 : 0))));
}

// Owns one block of AllocateAligned for the length of a call.
template <typename T>
class ScratchArray {
public:
    explicit ScratchArray(std::size_t count)
        : m_data(static_cast<T*>(AllocateAligned(count * sizeof(T) + (count == 0 ? 16 : 0)))) {}
    ~ScratchArray() { ReleaseAligned(m_data); }
    ScratchArray(const ScratchArray&) = delete;
    ScratchArray& operator=(const ScratchArray&) = delete;

    T* get() const { return m_data; }
    explicit operator bool() const { return m_data != nullptr; }
    T& operator[](std::size_t i) const { return m_data[i]; }

private:
    T* m_data;
};

}  // namespace skin::engine
