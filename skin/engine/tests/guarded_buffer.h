// A byte buffer with canary bytes on both sides, for proving that a kernel writes exactly the
// span it was given.
#pragma once

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace skin::engine::test_support {

class GuardedBuffer {
public:
    static constexpr std::size_t kGuard = 32;
    static constexpr std::uint8_t kCanary = 0xA5;

    explicit GuardedBuffer(std::size_t bytes, std::uint8_t fill = kCanary)
        : bytes_(bytes), store_(bytes + 2 * kGuard, kCanary) {
        std::memset(data(), fill, bytes);
    }

    std::uint8_t* data() { return store_.data() + kGuard; }
    const std::uint8_t* data() const { return store_.data() + kGuard; }
    std::size_t size() const { return bytes_; }

    void Randomise(std::mt19937& rng) {
        for (std::size_t i = 0; i < bytes_; ++i) data()[i] = static_cast<std::uint8_t>(rng());
    }

    bool GuardsIntact() const {
        for (std::size_t i = 0; i < kGuard; ++i)
            if (store_[i] != kCanary || store_[kGuard + bytes_ + i] != kCanary) return false;
        return true;
    }

    // The payload only.
    std::vector<std::uint8_t> Bytes() const { return {data(), data() + bytes_}; }

private:
    std::size_t bytes_;
    std::vector<std::uint8_t> store_;
};

}  // namespace skin::engine::test_support
