/*
 * Paints a display list into one bitmap that cairo and GDI both write to, and finds the item under
 * a point. The RenderedPage constructor does all the painting: paths and pictures go to cairo,
 * text to GDI, with cairo flushed before each text item and told of the change after it, so
 * neither works on stale pixels. HitTest walks the same items backwards and reuses TracePath, so a
 * click meets the outline that painting used. Items are in page coordinates: cairo shifts them by
 * its matrix, while DrawRuns subtracts the offset itself.
 */
#include "vml_render.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "browser_text.h"
#include "vml_text_layout.h"

namespace {

// Replaces cairo's current path; the context's matrix does the placing. A line or curve with no
// current point starts at its own first point, so a path without a leading move still draws.
void TracePath(cairo_t* cr, const std::vector<vml::PathOp>& ops) {
    cairo_new_path(cr);
    for (const vml::PathOp& op : ops) {
        switch (op.kind) {
            case vml::PathOp::kMove:
                cairo_move_to(cr, op.p[0], op.p[1]);
                break;
            case vml::PathOp::kLine:
                if (!cairo_has_current_point(cr)) cairo_move_to(cr, op.p[0], op.p[1]);
                cairo_line_to(cr, op.p[0], op.p[1]);
                break;
            case vml::PathOp::kCurve:
                if (!cairo_has_current_point(cr)) cairo_move_to(cr, op.p[0], op.p[1]);
                cairo_curve_to(cr, op.p[0], op.p[1], op.p[2], op.p[3], op.p[4], op.p[5]);
                break;
            case vml::PathOp::kClose:
                cairo_close_path(cr);
                break;
        }
    }
}

void SetColour(cairo_t* cr, const vml::Rgb& c, double alpha) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

// Fills first, then strokes, so the outline lies over the fill's edge. The _preserve calls keep
// the one traced path for both, which is why it is cleared at the end.
void DrawShape(cairo_t* cr, const vml::DisplayItem& item) {
    TracePath(cr, item.path);
    if (item.filled) {
        SetColour(cr, item.fill, item.fillOpacity);
        cairo_fill_preserve(cr);
    }
    if (item.stroked) {
        SetColour(cr, item.stroke, item.strokeOpacity);
        cairo_set_line_width(cr, std::max(0.1, item.strokeWidth));
        // Set for each stroked shape because cairo keeps the dash between calls: a count of 0
        // turns off the pattern an earlier shape left.
        cairo_set_dash(cr, item.dash.empty() ? nullptr : item.dash.data(),
                       static_cast<int>(item.dash.size()), 0);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

// The caller must have checked that item.picture is set. Each way out has to destroy the surface
// that `image` holds at that point.
void DrawPicture(cairo_t* cr, const vml::DisplayItem& item) {
    const tarvex::DecodedImage& picture = *item.picture;
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return;
    }
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < picture.height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            // cairo's ARGB32 holds colours already multiplied by alpha, so a channel of 200 at
            // alpha 128 is stored as 200 * 128 / 255 = 100. A picture without alpha counts as
            // opaque, whatever its top byte holds.
            const std::uint32_t a = picture.hasAlpha ? p >> 24 : 0xFF;
            const std::uint32_t r = ((p >> 16) & 0xFF) * a / 255;
            const std::uint32_t g = ((p >> 8) & 0xFF) * a / 255;
            const std::uint32_t b = (p & 0xFF) * a / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(image);
    // Scaled first on a surface of its own at its place's size, then copied on whole pixels: a
    // picture drawn in a band of the window (after a scroll) then matches the one drawn with the
    // whole window, which scaling straight into the window does not (the sampling steps start
    // where the drawn part starts).
    const double left = std::round(item.x), top = std::round(item.y);
    // The far edges are rounded, not the size, so pictures that touch still touch: x 10.4 with
    // width 20.3 runs from 10 to 31 and is 21 wide. A tiny picture keeps at least one pixel.
    const int width = static_cast<int>(std::max(1.0, std::round(item.x + item.width) - left));
    const int height = static_cast<int>(std::max(1.0, std::round(item.y + item.height) - top));
    // Multiplied as long long so that a huge size can't overflow int; 2^24 pixels take 64 MiB at
    // four bytes each.
    if (static_cast<long long>(width) * height <= (1ll << 24)) {
        cairo_surface_t* scaled = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* into = cairo_create(scaled);
        cairo_scale(into, static_cast<double>(width) / picture.width,
                    static_cast<double>(height) / picture.height);
        cairo_set_source_surface(into, image, 0, 0);
        cairo_paint(into);
        cairo_destroy(into);
        cairo_surface_destroy(image);
        image = scaled;
    } else {
        // Too big to hold scaled: drawn scaled straight into the window.
        cairo_save(cr);
        cairo_rectangle(cr, left, top, width, height);
        cairo_clip(cr);
        cairo_translate(cr, left, top);
        cairo_scale(cr, static_cast<double>(width) / picture.width,
                    static_cast<double>(height) / picture.height);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(image);
        return;
    }
    cairo_save(cr);
    cairo_set_source_surface(cr, image, left, top);
    cairo_rectangle(cr, left, top, width, height);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

// The fonts of one painting, made once each.
class RunFonts {
public:
    explicit RunFonts(HDC dc) : m_dc(dc) {}
    // GDI can't delete a font that is still selected, so the original goes back first. The device
    // context must outlive this object, as it does for the local one in the RenderedPage
    // constructor.
    ~RunFonts() {
        if (m_original != nullptr) SelectObject(m_dc, m_original);
        for (auto& [key, font] : m_fonts) DeleteObject(font.font);
    }
    RunFonts(const RunFonts&) = delete;
    RunFonts& operator=(const RunFonts&) = delete;

    // Selects the run's font; its ascent in pixels.
    int Select(const vml::TextRun& run) {
        const auto key =
            std::make_tuple(run.face, run.pixelSize, run.bold, run.italic, run.underline);
        auto found = m_fonts.find(key);
        if (found == m_fonts.end()) {
            Font font{vml::CreateRunFont(run), 0};
            HGDIOBJ old = SelectObject(m_dc, font.font);
            if (m_original == nullptr) m_original = old;
            TEXTMETRIC metrics{};
            GetTextMetrics(m_dc, &metrics);
            font.ascent = metrics.tmAscent > 0 ? metrics.tmAscent : 0;
            found = m_fonts.emplace(key, font).first;
        }
        HGDIOBJ old = SelectObject(m_dc, found->second.font);
        if (m_original == nullptr) m_original = old;
        return found->second.ascent;
    }

private:
    struct Font {
        HFONT font;
        int ascent;
    };
    HDC m_dc;
    HGDIOBJ m_original = nullptr;
    std::map<std::tuple<std::string, int, bool, bool, bool>, Font> m_fonts;
};

// GDI knows nothing of cairo's translation, so (dx, dy) is taken off here. TextOutW is given the
// top of the text, not its baseline, hence the ascent: baseline 100, ascent 12 and dy 40 give y
// 48.
void DrawRuns(HDC dc, RunFonts& fonts, const vml::DisplayItem& item, double dx, double dy) {
    SetBkMode(dc, TRANSPARENT);
    for (const vml::TextRun& run : item.runs) {
        const int ascent = fonts.Select(run);
        SetTextColor(dc, RGB(run.colour.r, run.colour.g, run.colour.b));
        const std::u16string wide = browser::Utf8ToWide(run.text);
        TextOutW(dc, static_cast<int>(std::lround(run.x - dx)),
                 static_cast<int>(std::lround(run.baseline - ascent - dy)),
                 reinterpret_cast<LPCWSTR>(wide.c_str()), static_cast<int>(wide.size()));
    }
}

}  // namespace

namespace vml {

// When a GDI step fails, m_bits stays null, Ok() is false and nothing is drawn; the destructor
// still frees whatever was made.
RenderedPage::RenderedPage(const DisplayList& list, int width, int height, double dx, double dy)
    : m_width(std::max(1, width)), m_height(std::max(1, height)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = m_width;
    // A negative height puts the top row first in memory, the order that cairo uses and Pixel()
    // counts on.
    info.bmiHeader.biHeight = -m_height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_dc == nullptr || m_bitmap == nullptr || bits == nullptr) return;
    m_bits = static_cast<std::uint32_t*>(bits);
    m_old = SelectObject(m_dc, m_bitmap);
    std::fill(m_bits, m_bits + static_cast<std::size_t>(m_width) * m_height, 0xFFFFFFFFu);

    // RGB24 ignores the top byte, which GDI may clear as it draws text. Rows of 32-bit pixels need
    // no padding, so the stride is exactly width * 4.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(m_bits),
                                            CAIRO_FORMAT_RGB24, m_width, m_height, m_width * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, -dx, -dy);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RunFonts fonts(m_dc);
    for (const DisplayItem& item : list.items) {
        if (!item.visible) continue;
        // Only what meets the surface is drawn.
        if (item.boundRight < dx || item.boundBottom < dy || item.boundLeft > dx + m_width ||
            item.boundTop > dy + m_height)
            continue;
        if (item.kind == DisplayItem::kPath) {
            DrawShape(cr, item);
        } else if (item.kind == DisplayItem::kImage) {
            if (item.picture) DrawPicture(cr, item);
        } else {
            cairo_surface_flush(surface);
            DrawRuns(m_dc, fonts, item, dx, dy);
            cairo_surface_mark_dirty(surface);
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
}

// The bitmap must be out of the context before it is deleted, so the old one goes back first.
RenderedPage::~RenderedPage() {
    if (m_old != nullptr) SelectObject(m_dc, m_old);
    if (m_bitmap != nullptr) DeleteObject(m_bitmap);
    if (m_dc != nullptr) DeleteDC(m_dc);
}

// Gives 0 outside the surface or when creation failed, the same value as a black pixel.
std::uint32_t RenderedPage::Pixel(int x, int y) const {
    if (m_bits == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_bits[static_cast<std::size_t>(y) * m_width + x] & 0x00FFFFFFu;
}

}  // namespace vml

namespace vml {

// Returns the topmost item at page point (x, y), or nullptr. The pointer leads into `list`, so it
// lasts only while the items stay in place. Hidden items are not skipped and can be hit. Nothing
// is painted on the 1 x 1 surface: cairo's tests look at the path alone.
const DisplayItem* HitTest(const DisplayList& list, double x, double y) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    const DisplayItem* hit = nullptr;
    for (auto it = list.items.rbegin(); it != list.items.rend() && hit == nullptr; ++it) {
        const DisplayItem& item = *it;
        if (item.kind == DisplayItem::kImage) {
            if (x >= item.x && x < item.x + item.width && y >= item.y && y < item.y + item.height)
                hit = &item;
            continue;
        }
        // A run answers from the top of its line to 0.3 of its size below the baseline, which
        // takes in descending letters: size 20 and baseline 50 reach down to y 56.
        if (item.kind == DisplayItem::kText) {
            // The words themselves, not the box they were laid out in.
            for (const TextRun& run : item.runs)
                if (x >= run.x && x < run.x + run.width && y >= run.y &&
                    y < run.baseline + run.pixelSize * 0.3)
                    hit = &item;
            continue;
        }
        TracePath(cr, item.path);
        // Inside the outline counts whether it is filled or not: a recoloured shape keeps only
        // its outline and still answers a click inside it.
        bool inside = cairo_in_fill(cr, x, y);
        if (!inside && (item.stroked || !item.visible)) {
            // Thin outlines are widened to 4 units, so a click up to 2 units off the line still
            // hits. No dash is set, so gaps in a dashed line count too.
            cairo_set_line_width(cr, std::max(4.0, item.strokeWidth));
            inside = cairo_in_stroke(cr, x, y);
        }
        if (inside) hit = &item;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return hit;
}

}  // namespace vml
