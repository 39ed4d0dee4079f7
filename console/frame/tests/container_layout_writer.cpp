#include "container_layout_writer.h"

namespace layout_test {

namespace {

void PutInt(std::string& out, int value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutRect(std::string& out, const RECT& r) {
    PutInt(out, r.left);
    PutInt(out, r.top);
    PutInt(out, r.right);
    PutInt(out, r.bottom);
}

void PutContainer(std::string& out, const LayoutContainerRecord& c) {
    PutInt(out, c.viewCount);
    PutRect(out, c.rect);
    PutInt(out, c.unused[0]);
    PutInt(out, c.unused[1]);
    PutInt(out, c.floating);
    for (const LayoutViewRecord& v : c.views) {
        PutInt(out, v.viewId);
        PutInt(out, v.unused);
        PutInt(out, v.active);
        PutRect(out, v.rect);
    }
}

}  // namespace

LayoutViewRecord View(int code, RECT rect, int active) {
    LayoutViewRecord v;
    v.viewId = code;
    v.active = active;
    v.rect = rect;
    return v;
}

LayoutContainerRecord Container(std::vector<LayoutViewRecord> views, RECT rect, int floating) {
    LayoutContainerRecord c;
    c.viewCount = static_cast<int>(views.size());
    c.rect = rect;
    c.floating = floating;
    c.views = std::move(views);
    return c;
}

LayoutContainerRecord ContainerWithCount(int viewCount, std::vector<LayoutViewRecord> views) {
    LayoutContainerRecord c = Container(std::move(views));
    c.viewCount = viewCount;
    return c;
}

std::string WriteLayout(const LayoutFile& file) {
    std::string out;
    out.push_back(static_cast<char>(file.header));
    PutInt(out, file.countGiven ? file.declaredCount : static_cast<int>(file.containers.size()));
    for (const LayoutContainerRecord& c : file.containers) PutContainer(out, c);
    out.append(file.padding, '\x5A');
    if (file.withMarker) out.push_back(static_cast<char>(file.marker));
    return out;
}

std::string WriteLayout(const ContainerLayout& layout) {
    std::string out;
    out.push_back(static_cast<char>(layout.header));
    PutInt(out, layout.declaredCount);
    for (const LayoutContainerRecord& c : layout.containers) PutContainer(out, c);
    out.push_back(static_cast<char>(kLayoutMarker));
    return out;
}

}  // namespace layout_test
