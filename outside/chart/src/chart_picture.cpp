#include "chart_picture.h"

#include <cstring>
#include <string>

#include "chart/chart_renderer.h"
#include "platform/gdi_surface.h"

namespace chart {

namespace {

class PictureHash {
public:
    void Add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            value_ ^= (v >> (8 * i)) & 0xFF;
            value_ *= 1099511628211ull;
        }
    }
    void Add(double d) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        Add(bits);
    }
    void Add(const std::string& s) {
        Add(static_cast<std::uint64_t>(s.size()));
        for (unsigned char c : s) {
            value_ ^= c;
            value_ *= 1099511628211ull;
        }
    }
    void Add(const ChartFont& f) {
        Add(f.name);
        Add(static_cast<std::uint64_t>(f.size));
        Add(static_cast<std::uint64_t>(f.colour));
    }
    void Add(const ChartAxis& a) {
        Add(static_cast<std::uint64_t>(a.automatic | a.automaticMinimum << 1 |
                                       a.automaticMaximum << 2 | (a.titleAngle & 0xFFFF) << 3));
        Add(a.minimum);
        Add(a.maximum);
        Add(a.increment);
        Add(a.title);
        Add(a.labelFormat);
        Add(static_cast<std::uint64_t>(a.customLabels.size()));
    }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t DrawingFingerprint(const ChartModel& m) {
    PictureHash h;
    h.Add(static_cast<std::uint64_t>(m.revision));
    h.Add(m.header);
    h.Add(static_cast<std::uint64_t>(m.headerVisible | m.legendVisible << 1 | m.view3D << 2 |
                                     m.zoomed << 3 | m.footer.visible << 4));
    h.Add(m.headerFont);
    h.Add(m.footer.text);
    h.Add(m.footer.font);
    h.Add(static_cast<std::uint64_t>(m.legendPosition));
    for (const auto& [index, text] : m.legendTexts) {
        h.Add(static_cast<std::uint64_t>(index));
        h.Add(text);
    }
    const ChartPanel& p = m.panel;
    h.Add(static_cast<std::uint64_t>(p.colour) | std::uint64_t{p.gradientStart} << 32);
    h.Add(static_cast<std::uint64_t>(p.gradientEnd) | std::uint64_t{p.borderColour} << 32);
    h.Add(static_cast<std::uint64_t>(p.gradientVisible | p.borderVisible << 1 |
                                     (p.bevelOuter & 0xFF) << 2 | (p.bevelInner & 0xFF) << 10 |
                                     (p.rounding & 0xFFFF) << 18));
    h.Add(static_cast<std::uint64_t>(m.depth3D));
    h.Add(m.valueAxis);
    h.Add(m.timeAxis);
    for (const ChartSeries& s : m.Series()) {
        h.Add(static_cast<std::uint64_t>(s.kind) | std::uint64_t{s.colour} << 32);
        // A derived series' points follow its source's (worked out at each drawing).
        if (s.function == kFunctionNone) h.Add(static_cast<std::uint64_t>(s.points.size()));
        h.Add(s.title);
        h.Add(static_cast<std::uint64_t>(s.xDateTime | s.marksVisible << 1 | s.edgeVisible << 2 |
                                         (s.transparency & 0xFFFF) << 3 |
                                         std::uint64_t{s.edgeColour} << 24));
        h.Add(static_cast<std::uint64_t>(s.function));
        h.Add(s.source);
        if (IsGaugeKind(s.kind)) {
            h.Add(s.gauge.value);
            h.Add(s.gauge.maximum);
            h.Add(s.gauge.text);
        }
    }
    return h.Value();
}

const ChartPicture::Slot* ChartPicture::Find(int width, int height) const {
    for (const Slot& slot : slots_)
        if (slot.bitmap != nullptr && slot.width == width && slot.height == height) return &slot;
    return nullptr;
}

bool ChartPicture::Stale(const ChartModel& model, int width, int height) const {
    const Slot* slot = Find(width, height);
    return slot == nullptr || !slot->drawn || DrawingFingerprint(model) != slot->fingerprint;
}

bool ChartPicture::Paint(ChartModel& model, HDC dc, int width, int height) {
    if (width < 1 || height < 1) return false;
    const std::uint64_t fingerprint = DrawingFingerprint(model);
    Slot* slot = const_cast<Slot*>(Find(width, height));
    if (slot == nullptr) {
        slot = slots_[0].used <= slots_[1].used ? &slots_[0] : &slots_[1];
        Free(*slot);
        slot->bitmap = tarvex::gfx::CreateDib32(width, height, nullptr, true);
        if (slot->bitmap == nullptr) return false;
        slot->width = width;
        slot->height = height;
    }
    // A drawing of another size made before the model changed is of no further use.
    for (Slot& other : slots_)
        if (&other != slot && other.drawn && other.fingerprint != fingerprint) Free(other);
    HDC memory = CreateCompatibleDC(dc);
    if (memory == nullptr) return false;
    const HGDIOBJ old = SelectObject(memory, slot->bitmap);
    if (!slot->drawn || slot->fingerprint != fingerprint) {
        model.UpdateDerived();
        DrawChart(model, memory, RECT{0, 0, width, height});
        slot->fingerprint = fingerprint;
        slot->drawn = true;
        ++drawings_;
    }
    slot->used = ++clock_;
    const bool copied = BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY) != FALSE;
    SelectObject(memory, old);
    DeleteDC(memory);
    return copied;
}

void ChartPicture::Free(Slot& slot) {
    if (slot.bitmap != nullptr) DeleteObject(slot.bitmap);
    slot = Slot{};
}

void ChartPicture::Release() {
    for (Slot& slot : slots_) Free(slot);
}

}  // namespace chart
