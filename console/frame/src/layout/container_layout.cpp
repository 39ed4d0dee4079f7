#include "console/frame/container_layout.h"

#include <algorithm>

namespace {

// Reads int32 fields in sequence from a span that holds at least what is asked of it.
class LayoutCursor {
public:
    explicit LayoutCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Left() const { return bytes_.size() - pos_; }
    std::uint8_t Byte() { return bytes_[pos_++]; }
    int Int32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return static_cast<int>(v);
    }
    RECT Rect() {
        RECT r;
        r.left = ClampLayoutCoordinate(Int32());
        r.top = ClampLayoutCoordinate(Int32());
        r.right = ClampLayoutCoordinate(Int32());
        r.bottom = ClampLayoutCoordinate(Int32());
        return r;
    }
    LayoutViewRecord View() {
        LayoutViewRecord view;
        view.viewId = Int32();
        view.unused = Int32();
        view.active = Int32();
        view.rect = Rect();
        return view;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

int ClampLayoutCoordinate(int value) { return std::clamp(value, 0, kLayoutCoordinateMax); }

bool HasLayoutMarker(std::span<const std::uint8_t> bytes) {
    return !bytes.empty() && bytes.back() == kLayoutMarker;
}

ContainerLayout ReadContainerLayout(std::span<const std::uint8_t> bytes) {
    ContainerLayout layout;
    // The records lie before the marker; the marker itself is never read as data.
    const std::span<const std::uint8_t> body =
        bytes.empty() ? bytes : bytes.first(bytes.size() - 1);
    LayoutCursor in(body);
    if (in.Left() < kLayoutHeadSize) {
        layout.truncated = true;
        return layout;
    }
    layout.header = in.Byte();
    layout.declaredCount = in.Int32();
    const std::size_t wanted =
        layout.declaredCount > 0 ? static_cast<std::size_t>(layout.declaredCount) : 0;
    // Every container takes at least kLayoutContainerMinSize bytes: more than fit cannot be.
    const std::size_t fit = in.Left() / kLayoutContainerMinSize;
    if (wanted > fit) layout.truncated = true;
    const std::size_t count = std::min(wanted, fit);
    layout.containers.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (in.Left() < kLayoutContainerMinSize) {
            layout.truncated = true;
            break;
        }
        LayoutContainerRecord container;
        container.viewCount = in.Int32();
        container.rect = in.Rect();
        container.unused[0] = in.Int32();
        container.unused[1] = in.Int32();
        container.floating = in.Int32();
        container.views.push_back(in.View());
        std::size_t further =
            container.viewCount > 1 ? static_cast<std::size_t>(container.viewCount) - 1 : 0;
        if (further > in.Left() / kLayoutViewSize) {
            layout.truncated = true;
            further = in.Left() / kLayoutViewSize;
        }
        for (std::size_t v = 0; v < further; ++v) container.views.push_back(in.View());
        layout.containers.push_back(std::move(container));
    }
    return layout;
}
