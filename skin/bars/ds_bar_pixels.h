// The pixel block a skinned bar paints into and keeps between paints: made again (and cleared)
// only when the size it must hold changes, freed with its owner. A block that held a larger
// size is reused for a smaller one (cleared, not allocated again), so a bar resized step by
// step does not allocate per step. A bar of no size allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace skin::bars {

class BarPixels {
public:
    // A block of exactly w x h; false (and nothing held) for an empty size.
    bool Exact(int w, int h);
    // A block of at least w x h, grown (not cleared) when the size needed is larger; the kept
    // size becomes w x h then.
    bool AtLeast(int w, int h);
    std::uint32_t* Data() const { return m_pixels.get(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void Free();

private:
    std::unique_ptr<std::uint32_t[]> m_pixels;
    int m_width = 0, m_height = 0;
    std::size_t m_capacity = 0;  // pixels the block can hold
};

}  // namespace skin::bars
