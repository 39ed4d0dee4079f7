// Feeds arbitrary bytes to the docking layout file's reader. Whatever the counts claim, the
// records kept fit in the bytes there are, every rectangle is on screen, every container has its
// first view; a file read whole writes back to bytes that read the same.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "console/frame/container_layout.h"
#include "container_layout_writer.h"

namespace {

// Both ends are allowed: 0 and kLayoutCoordinateMax pass, -1 fails. The order of the edges is not
// looked at, so a rectangle with left beyond right still counts as on screen.
bool OnScreen(const RECT& r) {
    for (LONG v : {r.left, r.top, r.right, r.bottom})
        if (v < 0 || v > kLayoutCoordinateMax) return false;
    return true;
}

// Compares field by field, the declared counts as well as the records kept. The sizes are compared
// before each loop because the loops index b with a's positions. The truncated flag is left out;
// the caller tests it separately.
bool Same(const ContainerLayout& a, const ContainerLayout& b) {
    if (a.header != b.header || a.declaredCount != b.declaredCount ||
        a.containers.size() != b.containers.size())
        return false;
    for (std::size_t i = 0; i < a.containers.size(); ++i) {
        const auto& x = a.containers[i];
        const auto& y = b.containers[i];
        if (x.viewCount != y.viewCount || x.floating != y.floating || x.unused[0] != y.unused[0] ||
            x.unused[1] != y.unused[1] || x.views.size() != y.views.size() ||
            x.rect.left != y.rect.left || x.rect.top != y.rect.top ||
            x.rect.right != y.rect.right || x.rect.bottom != y.rect.bottom)
            return false;
        for (std::size_t v = 0; v < x.views.size(); ++v) {
            const auto& p = x.views[v];
            const auto& q = y.views[v];
            if (p.viewId != q.viewId || p.unused != q.unused || p.active != q.active ||
                p.rect.left != q.rect.left || p.rect.top != q.rect.top ||
                p.rect.right != q.rect.right || p.rect.bottom != q.rect.bottom)
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const bool marked = HasLayoutMarker(bytes);
    // size > 0 comes first: for empty input size - 1 would wrap round, and the marker must then be
    // reported absent.
    if (marked != (size > 0 && data[size - 1] == kLayoutMarker)) std::abort();
    const ContainerLayout layout = ReadContainerLayout(bytes);

    std::size_t used = size > kLayoutHeadSize ? kLayoutHeadSize : 0;
    for (const LayoutContainerRecord& c : layout.containers) {
        if (c.views.empty() || !OnScreen(c.rect)) std::abort();
        for (const LayoutViewRecord& v : c.views)
            if (!OnScreen(v.rect)) std::abort();
        used += 4 + kLayoutPlacementSize + kLayoutViewSize * c.views.size();
        // A viewCount of 1, 0 or less asks for no further view, as the first is there regardless.
        // With viewCount 3, further is 2: three views pass, two pass only if truncated is set,
        // four abort.
        const std::size_t further = c.viewCount > 1 ? static_cast<std::size_t>(c.viewCount) - 1 : 0;
        if (c.views.size() - 1 > further) std::abort();
        if (c.views.size() - 1 < further && !layout.truncated) std::abort();
    }
    // The records lie before the marker byte.
    if (size > 0 && used > size - 1) std::abort();
    // A negative count asks for no containers; cast directly, it would become a huge number.
    const std::size_t wanted =
        layout.declaredCount > 0 ? static_cast<std::size_t>(layout.declaredCount) : 0;
    if (layout.containers.size() > wanted) std::abort();
    if (layout.containers.size() < wanted && !layout.truncated) std::abort();

    // Only a whole reading has to survive the round trip; a truncated one may declare more records
    // than it kept.
    if (!layout.truncated) {
        const std::string again = layout_test::WriteLayout(layout);
        // The span below only points into this string, so it needs a name that outlives the
        // reading.
        const ContainerLayout back = ReadContainerLayout(
            {reinterpret_cast<const std::uint8_t*>(again.data()), again.size()});
        if (back.truncated || !Same(layout, back)) std::abort();
    }
    return 0;
}
