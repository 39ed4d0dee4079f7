// Painting: background (colour and picture), arrows (segments or curve, pen, head, label),
// boxes (fill with opacity, frame, picture, text), selection handles.
#include "flowchart/flow_chart_paint.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "flowchart/lane_table.h"
#include "platform/gdi_surface.h"

namespace flowchart {

namespace {

// Draws a chart into a device context, for the screen and for exported pictures alike. PaintChart
// builds one Painter per call and runs it from back to front: background, lane tables, boxes, then
// arrows. Map and Scale turn document units into client pixels with the view's scroll and zoom,
// and the drawing methods take their fonts, pens and brushes from caches that live as long as the
// Painter. ExportChartRegion uses the same path on an off-screen bitmap at 100% zoom, with the
// scroll set to the region's corner and the handles turned off.
struct Painter {
    const FlowChart& chart;
    HDC dc;
    ChartView view;
    // Keyed by the address of the ChartFont, not by its contents. That holds because the chart is
    // const and the Painter lasts for one paint; a cache that lived longer could meet a reused
    // address.
    std::map<std::pair<const ChartFont*, int>, HFONT> fonts;
    // Pens and brushes of one paint, made once each.
    std::map<std::tuple<int, int, COLORREF>, HPEN> pens;
    std::map<COLORREF, HBRUSH> brushes;

    // GDI does not delete an object that is still selected into a DC, so every drawing method must
    // select the old object back before it returns.
    ~Painter() {
        for (auto& [key, f] : fonts) DeleteObject(f);
        for (auto& [key, p] : pens) DeleteObject(p);
        for (auto& [key, b] : brushes) DeleteObject(b);
    }
    // The width is in client pixels, so callers scale it first; two document widths that round to
    // the same pixel width share a pen.
    HPEN PenOf(int style, int width, COLORREF colour) {
        auto key = std::make_tuple(style, width, colour);
        if (auto it = pens.find(key); it != pens.end()) return it->second;
        return pens[key] = CreatePen(style, width, colour);
    }
    HBRUSH BrushOf(COLORREF colour) {
        if (auto it = brushes.find(colour); it != brushes.end()) return it->second;
        return brushes[colour] = CreateSolidBrush(colour);
    }
    // Subtracts the scroll before scaling, so the scroll is in document units. With scrollX 20 and
    // zoom 150, x 101 becomes 81 * 1.5 = 121.5, which rounds to 122.
    POINT Map(POINT p) const {
        return POINT{static_cast<LONG>(std::lround((p.x - view.scrollX) * view.zoom / 100.0)),
                     static_cast<LONG>(std::lround((p.y - view.scrollY) * view.zoom / 100.0))};
    }
    // Maps both corners rather than scaling the width and height. Two boxes that share an edge in
    // the document therefore still share it after rounding.
    RECT Map(const RECT& r) const {
        const POINT a = Map(POINT{r.left, r.top}), b = Map(POINT{r.right, r.bottom});
        return RECT{a.x, a.y, b.x, b.y};
    }
    // Never gives less than one pixel, so pens and arrow heads do not vanish at low zoom: Scale(4)
    // at 10% is 0.4, which rounds to 0 and is raised to 1.
    int Scale(int v) const {
        return std::max(1, static_cast<int>(std::lround(v * view.zoom / 100.0)));
    }
    HFONT FontFor(const ChartFont& f) {
        auto key = std::make_pair(&f, view.zoom);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        LOGFONT lf{};
        // Points to pixels at 96 dpi, then zoomed: 9 points give 12 pixels at 100% and 6 at 50%.
        // The minus sign asks for character height instead of cell height, and the minimum of 1
        // keeps out 0, which would mean the default size.
        lf.lfHeight = -std::max(1L, std::lround(f.size * 96.0 / 72.0 * view.zoom / 100.0));
        lf.lfWeight = f.weight;
        lf.lfItalic = f.italic;
        lf.lfUnderline = f.underline;
        lf.lfStrikeOut = f.strikethrough;
        lf.lfCharSet = static_cast<BYTE>(f.charset);
        // One byte less than the buffer is copied, and the structure starts zeroed, so a long face
        // name is cut but still terminated.
        std::strncpy(lf.lfFaceName, f.name.c_str(), LF_FACESIZE - 1);
        HFONT font = CreateFontIndirect(&lf);
        fonts[key] = font;
        return font;
    }

    void Background(const RECT& update) {
        HBRUSH back = CreateSolidBrush(chart.backColour);
        FillRect(dc, &update, back);
        DeleteObject(back);
        const auto& image = chart.backgroundImage;
        if (!image || image->IsNull()) return;
        const RECT doc = Map(chart.DocExtents());
        const int w = image->GetWidth(), h = image->GetHeight();
        switch (chart.backgroundMode) {
            // The step is the picture's own pixel size, so zoom changes how many tiles there are,
            // not how large they are. Tiles outside the update area are skipped, which keeps small
            // repaints cheap.
            case 1:  // tiled over the document area
                for (LONG y = doc.top; y < doc.bottom; y += h)
                    for (LONG x = doc.left; x < doc.right; x += w) {
                        RECT tile{x, y, x + w, y + h}, meet{};
                        if (IntersectRect(&meet, &tile, &update)) image->Draw(dc, x, y);
                    }
                break;
            // Stretched over the whole document area, so this mode follows the zoom.
            case 2:
                image->Draw(dc, doc);
                break;
            // Natural size at the document's top-left corner.
            case 3:
                image->Draw(dc, doc.left, doc.top);
                break;
            // Any other mode centres the picture at its natural size. A 200 pixel wide picture in
            // a document area from 0 to 800 starts at 300; a picture larger than the area
            // overhangs it equally on both sides.
            default: {
                const LONG x = (doc.left + doc.right - w) / 2, y = (doc.top + doc.bottom - h) / 2;
                image->Draw(dc, x, y);
            }
        }
    }

    // Fills a triangle with its tip on the end point and its base across the line's direction.
    // Both points must already be mapped. From (0,0) to (100,0) at 100% zoom the corners are
    // (100,0), (91,4) and (91,-4).
    void Head(POINT from, POINT to, COLORREF colour) {
        const double dx = to.x - from.x, dy = to.y - from.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        // Points that coincide have no direction, and the division below would be by zero.
        if (length < 1) return;
        const double ux = dx / length, uy = dy / length;
        const double size = Scale(9), half = Scale(4);
        POINT tri[3] = {to,
                        {static_cast<LONG>(std::lround(to.x - ux * size - uy * half)),
                         static_cast<LONG>(std::lround(to.y - uy * size + ux * half))},
                        {static_cast<LONG>(std::lround(to.x - ux * size + uy * half)),
                         static_cast<LONG>(std::lround(to.y - uy * size - ux * half))}};
        // The outline pen has the fill's colour, so the head gets no border of another colour.
        HGDIOBJ oldBrush = SelectObject(dc, BrushOf(colour)),
                oldPen = SelectObject(dc, PenOf(PS_SOLID, 1, colour));
        Polygon(dc, tri, 3);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
    }

    // A cubic curve through the arrow's points taken as end, control, control, end.
    static std::vector<POINT> CurvePoints(const std::vector<POINT>& p) {
        std::vector<POINT> out;
        out.push_back(p[0]);
        // Neighbouring pieces share an end point, so the index moves by three and the start of a
        // piece is not added again. Four points give 1 + 16 = 17 output points, seven give 33.
        for (size_t i = 0; i + 3 < p.size(); i += 3)
            for (int s = 1; s <= 16; ++s) {
                const double t = s / 16.0, u = 1 - t;
                const double x = u * u * u * p[i].x + 3 * u * u * t * p[i + 1].x +
                                 3 * u * t * t * p[i + 2].x + t * t * t * p[i + 3].x;
                const double y = u * u * u * p[i].y + 3 * u * u * t * p[i + 1].y +
                                 3 * u * t * t * p[i + 2].y + t * t * t * p[i + 3].y;
                out.push_back(
                    POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))});
            }
        return out;
    }

    // Draws the line, then the head, the label and the handles over it. Fewer than two points make
    // no line, and the head and label code relies on having at least two.
    void DrawArrow(const Arrow& a, bool selected) {
        if (a.points.size() < 2) return;
        std::vector<POINT> pts;
        pts.reserve(a.points.size());
        for (const POINT& p : a.points) pts.push_back(Map(p));
        // Cubic pieces need 4, 7, 10 and so on points. A curve with any other count is drawn as
        // straight segments through its points.
        if (a.style == kArrowStyleCurve && pts.size() >= 4 && (pts.size() - 1) % 3 == 0)
            pts = CurvePoints(pts);
        // Only the five simple pen styles 0 to 4 pass; anything else is drawn solid.
        const int style = a.penStyle >= 0 && a.penStyle <= 4 ? a.penStyle : PS_SOLID;
        HGDIOBJ old = SelectObject(dc, PenOf(style, Scale(std::max(a.penWidth, 1)), a.colour));
        Polyline(dc, pts.data(), static_cast<int>(pts.size()));
        SelectObject(dc, old);
        // For a curve these are the last two points of the flattened line, so the head follows the
        // direction in which the curve arrives, not its last control point.
        if (a.head == kArrowHeadTriangle) Head(pts[pts.size() - 2], pts.back(), a.colour);
        if (!a.text.empty()) {
            // The middle segment carries the label. Two points give mid 0 and a flattened curve of
            // 17 gives mid 8, so mid + 1 is always a valid index.
            const size_t mid = (pts.size() - 1) / 2;
            const POINT c{(pts[mid].x + pts[mid + 1].x) / 2, (pts[mid].y + pts[mid + 1].y) / 2};
            HGDIOBJ oldFont = SelectObject(dc, FontFor(a.ownFont ? a.font : chart.font));
            SetTextColor(dc, a.textColour);
            SetBkMode(dc, TRANSPARENT);
            // The rectangle ends at the line's height and the text is aligned to its bottom, so
            // the label stands on the line. The 300 pixels to each side only give the centring
            // room and do not follow the zoom.
            RECT r{c.x - 300, c.y - Scale(16), c.x + 300, c.y};
            DrawText(dc, a.text.c_str(), static_cast<int>(a.text.size()), &r,
                     DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
            SelectObject(dc, oldFont);
        }
        // Uses the arrow's own points and not pts, so a curve shows handles on its ends and
        // control points instead of on all its samples.
        if (selected)
            for (const POINT& p : a.points) HandleAt(Map(p));
    }

    // The square keeps its pixel size at every zoom. FillRect leaves out the right and bottom
    // edge, so the extra 1 is what centres the square on the point.
    void HandleAt(POINT p) {
        RECT r{p.x - kHandleHalf, p.y - kHandleHalf, p.x + kHandleHalf + 1, p.y + kHandleHalf + 1};
        FillRect(dc, &r, BrushOf(RGB(0, 0, 0)));
    }

    // Opacity runs from 0, which draws nothing, to 255, which takes the plain fill without
    // blending.
    void Fill(const RECT& r, COLORREF colour, int opacity) {
        if (opacity <= 0) return;
        if (opacity >= 255) {
            FillRect(dc, &r, BrushOf(colour));
            return;
        }
        // A single pixel of the colour is stretched over the rectangle, with the opacity as
        // constant alpha. The pixel is packed with red in the high colour byte, the reverse of
        // COLORREF, so the channels are taken apart and put together again. If the bitmap can't be
        // made, the box simply gets no fill.
        std::uint32_t* bits = nullptr;
        HBITMAP one = tarvex::gfx::CreateDib32(1, 1, &bits);
        if (one == nullptr) return;
        *bits =
            0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        HDC src = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(src, one);
        AlphaBlend(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, src, 0, 0, 1, 1,
                   BLENDFUNCTION{AC_SRC_OVER, 0, static_cast<BYTE>(opacity), 0});
        // The bitmap must leave the DC before either is deleted.
        SelectObject(src, old);
        DeleteDC(src);
        DeleteObject(one);
    }

    // Draws fill, picture, frame, text and handles in that order, each over the one before.
    // Whether a picture is really shown decides the fallback opacity, the fallback frame and the
    // place of the text.
    void DrawBox(const Box& b, bool selected) {
        const RECT r = Map(b.bounds);
        const bool picture = b.picture && !b.picture->IsNull() && b.PictureShown() && !b.TextOnly();
        // A picture box falls back to no fill, so transparent parts of the picture show what lies
        // behind; other boxes fall back to a solid fill.
        const int opacity = std::clamp<int>(b.settings.Long(85, 0, picture ? 0 : 255), 0, 255);
        Fill(r, b.fillColour, opacity);
        if (picture) b.picture->Draw(dc, r);
        // Setting 5: 0 no frame, 1 a black one, any other value the frame's colour.
        if (const LONG frame = b.settings.Long(5, 0, picture ? 0 : 1); frame != 0) {
            // The mask keeps the 24 colour bits, so a setting of -1 gives white. Since 0 and 1 are
            // taken, black is asked for with 1.
            const COLORREF pen =
                frame == 1 ? RGB(0, 0, 0) : static_cast<COLORREF>(frame) & 0xFFFFFF;
            // Rectangle also fills its inside with the current brush; the null brush keeps the
            // fill and picture drawn before.
            HGDIOBJ oldPen = SelectObject(dc, PenOf(PS_SOLID, 1, pen)),
                    oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
            Rectangle(dc, r.left, r.top, r.right, r.bottom);
            SelectObject(dc, oldPen);
            SelectObject(dc, oldBrush);
        }
        if (!b.text.empty()) {
            HGDIOBJ oldFont = SelectObject(dc, FontFor(b.ownFont ? b.font : chart.font));
            SetTextColor(dc, b.textColour);
            SetBkMode(dc, TRANSPARENT);
            if (picture) {
                // The label below the picture, centred and allowed wider than the box.
                RECT t{r.left - Scale(60), r.bottom + 1, r.right + Scale(60), r.bottom + Scale(40)};
                DrawText(dc, b.text.c_str(), static_cast<int>(b.text.size()), &t,
                         DT_CENTER | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
            } else {
                RECT t = r;
                DrawText(dc, b.text.c_str(), static_cast<int>(b.text.size()), &t,
                         DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            }
            SelectObject(dc, oldFont);
        }
        if (selected) {
            const LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
            // Clockwise from the top-left, at the same places the window's own HandleAt tests for
            // a press. The two must change together.
            const POINT handles[8] = {{r.left, r.top},    {cx, r.top},         {r.right, r.top},
                                      {r.right, cy},      {r.right, r.bottom}, {cx, r.bottom},
                                      {r.left, r.bottom}, {r.left, cy}};
            for (const POINT& p : handles) HandleAt(p);
        }
    }
};

}  // namespace

void PaintChart(const FlowChart& chart, HDC dc, const ChartView& view, const RECT& update,
                bool handles) {
    Painter painter{chart, dc, view, {}, {}, {}};
    painter.Background(update);
    PaintLaneTables(chart, dc, view, update);
    // The update area in document units, widened by a handle and a pen.
    const double scale = 100.0 / view.zoom;
    // The reverse of Map, rounded outwards so that an item touching the edge is not missed. At
    // zoom 200 with scrollX 30, a left of 5 becomes 2.5, floors to 2, and ends as 2 + 30 - 8 = 24.
    const RECT doc{static_cast<LONG>(std::floor(update.left * scale)) + view.scrollX - 8,
                   static_cast<LONG>(std::floor(update.top * scale)) + view.scrollY - 8,
                   static_cast<LONG>(std::ceil(update.right * scale)) + view.scrollX + 8,
                   static_cast<LONG>(std::ceil(update.bottom * scale)) + view.scrollY + 8};
    std::vector<Arrow*> arrows;
    std::vector<Box*> boxes;
    chart.ItemsIn(doc, &arrows, &boxes);
    // Boxes first (containers sent to the back stay behind everything), arrows over them.
    for (const Box* b : boxes)
        painter.DrawBox(*b, handles && chart.IsSelected(ItemRef{const_cast<Box*>(b), nullptr}));
    // ItemRef holds plain pointers, hence the cast; the item is only looked up, not changed.
    for (const Arrow* a : arrows)
        painter.DrawArrow(*a, handles && chart.IsSelected(ItemRef{nullptr, const_cast<Arrow*>(a)}));
}

// Accepts corners in any order. Only the left and top are held to the document's extents; the
// right and bottom are limited by size alone. A region wholly left of the extents comes out with a
// negative width, which ExportChartRegion turns down.
RECT ExportRegionFor(const FlowChart& chart, RECT doc) {
    const RECT ext = chart.DocExtents();
    if (doc.right < doc.left) std::swap(doc.left, doc.right);
    if (doc.bottom < doc.top) std::swap(doc.top, doc.bottom);
    doc.left = std::max(doc.left, ext.left);
    doc.top = std::max(doc.top, ext.top);
    // Pictures stay within what the encoders take.
    constexpr LONG kMaxSide = 16384;
    // Measured from the left already clamped: with a left of 100 the right is at most 16484.
    doc.right = std::min(doc.right, doc.left + kMaxSide);
    doc.bottom = std::min(doc.bottom, doc.top + kMaxSide);
    return doc;
}

// Returns false for an empty region, a path whose format is not PNG, JPEG or BMP, a bitmap that
// can't be made, or a failed save. The first two are checked before any pixel memory is taken.
bool ExportChartRegion(const FlowChart& chart, const std::string& path, RECT doc) {
    doc = ExportRegionFor(chart, doc);
    const int w = doc.right - doc.left, h = doc.bottom - doc.top;
    if (w <= 0 || h <= 0) return false;
    const tarvex::ImageFormat format = tarvex::ImageFormatFromPath(path);
    if (format != tarvex::ImageFormat::Png && format != tarvex::ImageFormat::Jpeg &&
        format != tarvex::ImageFormat::Bmp)
        return false;
    std::uint32_t* bits = nullptr;
    HBITMAP surface = tarvex::gfx::CreateDib32(w, h, &bits);
    if (surface == nullptr) return false;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, surface);
    // Scrolling to the region's corner at 100% puts document point (left, top) on pixel (0,0), one
    // unit to a pixel.
    PaintChart(chart, dc, ChartView{100, doc.left, doc.top}, RECT{0, 0, w, h}, false);
    SelectObject(dc, old);
    DeleteDC(dc);
    tarvex::DecodedImage image;
    image.width = w;
    image.height = h;
    // The bits belong to the bitmap, so they are copied before it is deleted.
    image.pixels.assign(bits, bits + static_cast<size_t>(w) * h);
    // GDI drawing does not keep the alpha byte, so each pixel is made opaque; otherwise a format
    // with alpha could save the chart as transparent.
    for (auto& p : image.pixels) p |= 0xFF000000u;
    DeleteObject(surface);
    return tarvex::SaveImageFile(path, image, format) == tarvex::ImageError::None;
}

}  // namespace flowchart
