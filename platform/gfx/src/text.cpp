// Text: font objects, metrics, extents, TextOut/ExtTextOut and the DrawText layout.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "font.h"
#include "gdi_internal.h"
#include "platform/codepage.h"

namespace tarvex::gfx {

namespace {

// text and byteEnd run in parallel, one entry per character. GetTextExtentExPoint needs the
// offsets to report its results in bytes; the drawing calls keep only the text.
struct Decoded {
    std::u32string text;
    std::vector<int> byteEnd;  // per character: offset just past its bytes
};

// Joins surrogate pairs into one character and gives every character of the call the same end
// offset. D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its
// partner is passed on unchanged.
void AppendUtf16(const std::u16string& u, Decoded* d, int end) {
    for (size_t i = 0; i < u.size(); ++i) {
        char32_t c = u[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < u.size() && u[i + 1] >= 0xDC00 &&
            u[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
            ++i;
        }
        d->text.push_back(c);
        d->byteEnd.push_back(end);
    }
}

// Turns bytes in the current ANSI code page into characters. A negative length means the text is
// NUL-terminated, and null gives an empty result whatever the length. UTF-8 is decoded right here;
// other code pages go character by character through to_utf16.
Decoded Decode(const char* text, int length) {
    Decoded d;
    if (!text) return d;
    size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    std::string_view sv(text, n);
    if (ansi_code_page() == 65001) {
        size_t i = 0;
        while (i < n) {
            unsigned char b = static_cast<unsigned char>(sv[i]);
            // The high bits of the first byte give the sequence length. Zero stands for a byte
            // that cannot start a sequence, such as a stray continuation byte.
            int len = b < 0x80         ? 1
                      : (b >> 5) == 6  ? 2
                      : (b >> 4) == 14 ? 3
                      : (b >> 3) == 30 ? 4
                                       : 0;
            // Stays the result for a bad first byte and for a sequence cut off by the end of the
            // text. Every failure consumes just one byte, so decoding resumes at the next: E2 28
            // 41 gives U+FFFD, then '(' and 'A'.
            char32_t c = 0xFFFD;
            if (len == 1) {
                c = b;
            } else if (len > 1 && i + len <= n) {
                // The mask keeps the payload bits of the first byte: 0x1F, 0x0F or 0x07 for
                // lengths 2, 3 and 4. E2 82 AC starts with 2, grows to 0x82 and ends as 0x20AC.
                c = b & (0xFF >> (len + 1));
                bool ok = true;
                for (int k = 1; k < len; ++k) {
                    unsigned char cb = static_cast<unsigned char>(sv[i + k]);
                    if ((cb & 0xC0) != 0x80) {
                        ok = false;
                        break;
                    }
                    c = (c << 6) | (cb & 0x3F);
                }
                if (!ok) {
                    c = 0xFFFD;
                    len = 1;
                }
            } else {
                len = 1;
            }
            i += len;
            d.text.push_back(c);
            d.byteEnd.push_back(static_cast<int>(i));
        }
        return d;
    }
    size_t i = 0;
    while (i < n) {
        // At least one byte is taken, so the loop always moves on, and at most what is left, so a
        // lead byte at the very end does not reach past the text.
        size_t len = std::min<size_t>(std::max(1, ansi_char_length(sv, i)), n - i);
        // One code page character can produce several UTF-16 units, so the offset marks the end of
        // the whole character for all of them.
        AppendUtf16(to_utf16(sv.substr(i, len)), &d, static_cast<int>(i + len));
        i += len;
    }
    return d;
}

}  // namespace

std::u32string DecodeText(const char* text, int length) { return Decode(text, length).text; }

// The wide counterpart of DecodeText: a negative length means up to the terminating NUL, and null
// gives an empty string before the length is looked at.
std::u32string DecodeWide(const WCHAR* text, int length) {
    Decoded d;
    if (!text) return {};
    size_t n = 0;
    if (length < 0)
        while (text[n]) ++n;
    else
        n = static_cast<size_t>(length);
    // The byte offsets are thrown away here, so the end value has no effect.
    AppendUtf16(std::u16string(text, n), &d, 0);
    return d.text;
}

namespace {

// Callers hold the returned pointer for the whole operation, because the drawing and layout code
// below works with the raw FontInstance pointer taken from it.
std::shared_ptr<FontInstance> FontOf(DCObject* dc) { return ResolveFont(dc->s.font); }

// Blends one run of text into the DC's surface. (ox, oy): surface position of the run's
// top-left reference point; the run turns about it by the font's escapement.
struct RunStyle {
    // The pointers in this struct are borrowed and must stay valid until RenderRun returns.
    const std::vector<std::uint8_t>* underlined = nullptr;  // per character (mnemonics)
    // One advance per character, used exactly as given. When null, the font's advance plus the
    // DC's charExtra is used instead.
    const INT* dx = nullptr;
    // Intersected with the DC's own clip, so it can only narrow the drawing area.
    const Region* extraClip = nullptr;
    bool fillCell = false;
};

// Fills the area for backgrounds, underlines and strike-outs. Upright and quarter-turned shapes
// become a rounded rectangle, other angles a polygon. RenderRun has already checked that the
// surface has pixels before it calls this.
void FillQuad(DCObject* dc, const Region& clip, double x0, double y0, double ux, double uy,
              double vx, double vy, std::uint32_t pixel) {
    // Parallelogram with corner (x0, y0) and sides u and v.
    Region area;
    // The tolerance is needed because the cosine of a right angle comes out near 6e-17 rather than
    // 0. The min and max below handle sides that point left or up, as they do for text turned by
    // 180 degrees.
    if (std::abs(uy) < 1e-9 && std::abs(vx) < 1e-9) {
        double l = std::min(x0, x0 + ux), r = std::max(x0, x0 + ux), t = std::min(y0, y0 + vy),
               b = std::max(y0, y0 + vy);
        area = Region(RECT{static_cast<LONG>(std::lround(l)), static_cast<LONG>(std::lround(t)),
                           static_cast<LONG>(std::lround(r)), static_cast<LONG>(std::lround(b))});
    } else if (std::abs(ux) < 1e-9 && std::abs(vy) < 1e-9) {
        double l = std::min(x0, x0 + vx), r = std::max(x0, x0 + vx), t = std::min(y0, y0 + uy),
               b = std::max(y0, y0 + uy);
        area = Region(RECT{static_cast<LONG>(std::lround(l)), static_cast<LONG>(std::lround(t)),
                           static_cast<LONG>(std::lround(r)), static_cast<LONG>(std::lround(b))});
    } else {
        // The corners go round the outline in order; listing them crosswise would make a bow tie
        // instead of a parallelogram.
        std::vector<std::pair<double, double>> pts{
            {x0, y0}, {x0 + ux, y0 + uy}, {x0 + ux + vx, y0 + uy + vy}, {x0 + vx, y0 + vy}};
        RECT cb = clip.Box();
        area = PolygonRegion(pts, {4}, WINDING, cb.top, cb.bottom);
    }
    Surface sf = SurfaceOf(dc->Target());
    Region r = Region::Combine(area, clip, RGN_AND);
    for (const Band& b : r.Bands())
        for (int y = b.top; y < b.bottom; ++y)
            for (const Span& s : b.spans) FillPixels(sf.Row(y) + s.x0, s.x1 - s.x0, pixel);
}

// The sum must follow the same rule as the advances in RenderRun, since alignment, background and
// underline all rely on this width ending where the last character ends. charExtra is not added to
// caller-supplied advances.
int RunWidth(DCObject* dc, FontInstance* fi, const char32_t* s, size_t n, const INT* dx) {
    int w = 0;
    for (size_t i = 0; i < n; ++i) w += dx ? dx[i] : fi->Advance(s[i]) + dc->s.charExtra;
    return w;
}

// Paints back to front: cell background, then glyphs with their mnemonic underlines, then the
// font's own underline and strike-out. (ox, oy) is the top-left of the cell, not the baseline, so
// callers must apply the alignment first.
void RenderRun(DCObject* dc, FontInstance* fi, double ox, double oy, const char32_t* s, size_t n,
               const RunStyle& style) {
    Surface sf = SurfaceOf(dc->Target());
    if (!sf.base) return;
    Region clip =
        style.extraClip ? Region::Combine(dc->Clip(), *style.extraClip, RGN_AND) : dc->Clip();
    if (clip.Empty()) return;
    // Surface y grows downwards, hence the minus sign for a counter-clockwise angle. At 90 degrees
    // (cosine 0, sine 1) the text runs along (0, -1), straight up, and the cell's downward
    // direction is (1, 0), to the right.
    double dxv = fi->cosA, dyv = -fi->sinA;  // along the text
    double nxv = fi->sinA, nyv = fi->cosA;   // from the top of the cell down
    int width = RunWidth(dc, fi, s, n, style.dx);
    const TEXTMETRIC& tm = fi->tm;
    std::uint32_t textPx = PixelOf(dc->s.textColour);
    // The background has to come first, because partly covered glyph pixels are blended with
    // whatever is already on the surface.
    if (style.fillCell)
        FillQuad(dc, clip, ox, oy, dxv * width, dyv * width, nxv * tm.tmHeight, nyv * tm.tmHeight,
                 PixelOf(dc->s.bkColour));
    double bx = ox + nxv * tm.tmAscent, by = oy + nyv * tm.tmAscent;  // baseline start
    double pen = 0;
    RECT cb = clip.Box();
    std::uint32_t tr = (textPx >> 16) & 0xFF, tg = (textPx >> 8) & 0xFF, tb = textPx & 0xFF;
    for (size_t i = 0; i < n; ++i) {
        const Glyph& g = fi->GlyphOf(s[i]);
        int adv = style.dx ? style.dx[i] : g.advance + dc->s.charExtra;
        // Each position is computed from the start of the run and then rounded, so rounding errors
        // do not add up along turned text.
        long px = std::lround(bx + dxv * pen), py = std::lround(by + dyv * pen);
        // left and top are applied along the surface axes whatever the angle; top counts upwards
        // from the baseline.
        int gx = static_cast<int>(px) + g.left, gy = static_cast<int>(py) - g.top;
        // Skips glyphs without pixels, such as blanks, and those wholly outside the clip's
        // bounding box. The pen still advances for them below.
        if (g.width > 0 && gx < cb.right && gy < cb.bottom && gx + g.width > cb.left &&
            gy + g.height > cb.top) {
            for (int yy = 0; yy < g.height; ++yy) {
                int y = gy + yy;
                int band = clip.BandAt(y);
                if (band < 0) continue;
                std::uint32_t* row = sf.Row(y);
                // Coverage is one byte per pixel with rows packed at g.width bytes, no padding.
                const std::uint8_t* cov = &g.coverage[static_cast<size_t>(yy) * g.width];
                for (const Span& sp : clip.Bands()[band].spans) {
                    // Both ranges exclude their right end. When the span and the glyph do not
                    // meet, x0 is not below x1 and the inner loop does nothing.
                    int x0 = std::max(sp.x0, gx), x1 = std::min(sp.x1, gx + g.width);
                    for (int x = x0; x < x1; ++x) {
                        std::uint32_t a = cov[x - gx];
                        if (!a) continue;
                        std::uint32_t d = row[x];
                        if (a == 255) {
                            row[x] = textPx;
                            continue;
                        }
                        auto mix = [a](std::uint32_t dc, std::uint32_t tc) {
                            // Adding 127 rounds to nearest: text 255 over 0 with coverage 128
                            // gives (32640 + 127) / 255 = 128. The weights sum to 255, so a
                            // channel never spills into the next one. The parameter dc hides the
                            // device context inside this lambda.
                            return (dc * (255 - a) + tc * a + 127) / 255;
                        };
                        row[x] = (mix((d >> 16) & 0xFF, tr) << 16) |
                                 (mix((d >> 8) & 0xFF, tg) << 8) | mix(d & 0xFF, tb);
                    }
                }
            }
        }
        // Underlines one character over its own advance. The size check lets the flag list be
        // shorter than the run.
        if (style.underlined && i < style.underlined->size() && (*style.underlined)[i]) {
            double ux = bx + dxv * pen + nxv * fi->underlinePos,
                   uy = by + dyv * pen + nyv * fi->underlinePos;
            FillQuad(dc, clip, ux, uy, dxv * adv, dyv * adv, nxv * fi->underlineThickness,
                     nyv * fi->underlineThickness, textPx);
        }
        pen += adv;
    }
    // The position counts from the baseline towards the bottom of the cell here, while strikePos
    // below counts towards the top, hence the opposite signs.
    if (fi->lf.lfUnderline)
        FillQuad(dc, clip, bx + nxv * fi->underlinePos, by + nyv * fi->underlinePos, dxv * width,
                 dyv * width, nxv * fi->underlineThickness, nyv * fi->underlineThickness, textPx);
    if (fi->lf.lfStrikeOut)
        FillQuad(dc, clip, bx - nxv * fi->strikePos, by - nyv * fi->strikePos, dxv * width,
                 dyv * width, nxv * fi->strikeThickness, nyv * fi->strikeThickness, textPx);
}

// Text output at a logical reference point with the DC's alignment.
BOOL OutputText(DCObject* dc, int x, int y, UINT options, const RECT* rect,
                const std::u32string& text, const INT* dx) {
    // Reduces every alignment to the top-left corner of the cell that RenderRun expects: choose
    // the reference point, move back along the text, then move up across it. Without a font
    // nothing is drawn, not even the opaque rectangle.
    auto fi = FontOf(dc);
    if (!fi) return FALSE;
    Region rectClip;
    bool hasRect = rect && (options & (ETO_OPAQUE | ETO_CLIPPED));
    if (hasRect) {
        RECT d{dc->DX(rect->left), dc->DY(rect->top), dc->DX(rect->right), dc->DY(rect->bottom)};
        rectClip = Region(d);
        // Filled before the text and independently of it, so a call with empty text and ETO_OPAQUE
        // still paints the rectangle.
        if (options & ETO_OPAQUE) {
            Surface sf = SurfaceOf(dc->Target());
            Region r = Region::Combine(rectClip, dc->Clip(), RGN_AND);
            std::uint32_t bk = PixelOf(dc->s.bkColour);
            for (const Band& b : r.Bands())
                for (int yy = b.top; yy < b.bottom; ++yy)
                    for (const Span& s : b.spans)
                        std::fill(sf.Row(yy) + s.x0, sf.Row(yy) + s.x1, bk);
        }
    }
    UINT align = dc->s.textAlign;
    // The current position replaces the caller's x and y entirely in this mode.
    if (align & TA_UPDATECP) {
        x = dc->s.pos.x;
        y = dc->s.pos.y;
    }
    int width = RunWidth(dc, fi.get(), text.data(), text.size(), dx);
    double ox = dc->DX(x), oy = dc->DY(y);
    double dxv = fi->cosA, dyv = -fi->sinA, nxv = fi->sinA, nyv = fi->cosA;
    // The bits of TA_CENTER include that of TA_RIGHT, so the masked value has to be compared as a
    // whole. For a run 100 wide, centring moves an unturned start 50 to the left; at 90 degrees it
    // moves 50 down, since the text runs upwards.
    switch (align & TA_CENTER) {
        case TA_CENTER:
            ox -= dxv * width / 2.0, oy -= dyv * width / 2.0;
            break;
        case TA_RIGHT:
            ox -= dxv * width, oy -= dyv * width;
            break;
        default:
            break;
    }
    // TA_BASELINE also contains the TA_BOTTOM bit, so it must be tested for all its bits and
    // before TA_BOTTOM.
    if ((align & TA_BASELINE) == TA_BASELINE)
        ox -= nxv * fi->tm.tmAscent, oy -= nyv * fi->tm.tmAscent;
    else if (align & TA_BOTTOM)
        ox -= nxv * fi->tm.tmHeight, oy -= nyv * fi->tm.tmHeight;
    RunStyle style;
    style.dx = dx;
    // Points at a local region, which lives until RenderRun has returned.
    style.extraClip = (hasRect && (options & ETO_CLIPPED)) ? &rectClip : nullptr;
    // ETO_OPAQUE switches the cell fill off, as that option brings its own background.
    style.fillCell = dc->s.bkMode == OPAQUE && !(options & ETO_OPAQUE);
    // floor(v + 0.5) sends halves the same way on both sides of zero: 2.5 becomes 3 and -2.5
    // becomes -2, where lround would give -3. Half pixels arise when an odd width is centred.
    RenderRun(dc, fi.get(), std::floor(ox + 0.5), std::floor(oy + 0.5), text.data(), text.size(),
              style);
    // The position moves to the far end of the text so the next call continues there. Centred text
    // leaves it alone, and y never changes.
    if (align & TA_UPDATECP) {
        if ((align & TA_CENTER) == TA_LEFT)
            dc->s.pos.x += width;
        else if ((align & TA_CENTER) == TA_RIGHT)
            dc->s.pos.x -= width;
    }
    return TRUE;
}

// ---- DrawText layout ----------------------------------------------------------------------

struct Line {
    std::u32string text;
    // One flag per character. Every edit of text must be made here too, because lines are cut and
    // joined with the same offsets in both.
    std::vector<std::uint8_t> underlined;
    // Set at the end of Build and again by Ellipsize; lines inside Wrap do not have it yet.
    int width = 0;
};

// Blocks of East Asian scripts and full-width forms, where a line may break next to a character
// without a blank. It has no influence on measured widths.
bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Splits text into measured lines for DrawTextCore: Build first, then Ellipsize on the finished
// lines. DrawLine uses the same Advance, which keeps drawn positions equal to measured ones. The
// DC and font are borrowed and must outlive the object.
class Layout {
public:
    Layout(DCObject* dc, FontInstance* fi, UINT fmt, int tabChars) : dc_(dc), fi_(fi), fmt_(fmt) {
        // A tab length of 0 is raised to 1, because Advance divides by tab_.
        tab_ = std::max(1, tabChars) * fi->tm.tmAveCharWidth;
    }

    // The pen position after drawing c at position w of a line.
    int Advance(int w, char32_t c) const {
        // Goes to the next multiple of tab_ strictly past w: with stops every 64, a tab at 70
        // leads to 128, and so does one at exactly 64. Without DT_EXPANDTABS a tab is measured
        // like an ordinary character.
        if (c == U'\t' && (fmt_ & DT_EXPANDTABS)) return (w / tab_ + 1) * tab_;
        return w + fi_->Advance(c) + dc_->s.charExtra;
    }

    // Width of s[0, n) drawn from the start of a line.
    int Width(const char32_t* s, size_t n) const {
        // Adds up from position 0 because a tab's width depends on where it stands. With tabs, the
        // widths of two pieces need not sum to the width of the whole.
        int w = 0;
        for (size_t i = 0; i < n; ++i) w = Advance(w, s[i]);
        return w;
    }
    int Width(const Line& l) const { return Width(l.text.data(), l.text.size()); }

    // Works in stages: remove mnemonic prefixes, split into paragraphs, wrap if asked, then
    // measure. Prefixes go first so that the '&' signs do not count towards the width when lines
    // are broken.
    std::vector<Line> Build(const std::u32string& text, int maxWidth) {
        // Mnemonic prefixes: "&x" underlines x, "&&" is a literal '&'.
        Line all;
        for (size_t i = 0; i < text.size(); ++i) {
            char32_t c = text[i];
            if (c == U'&' && !(fmt_ & DT_NOPREFIX)) {
                // A lone '&' at the very end is dropped.
                if (i + 1 >= text.size()) break;
                c = text[++i];
                // DT_HIDEPREFIX still removes the '&' and only suppresses the mark. "A&&B &C"
                // becomes "A&B C" with just the C marked.
                bool mark = c != U'&' && !(fmt_ & DT_HIDEPREFIX);
                all.text.push_back(c);
                all.underlined.push_back(mark);
                continue;
            }
            all.text.push_back(c);
            all.underlined.push_back(0);
        }
        std::vector<Line> paragraphs;
        if (fmt_ & DT_SINGLELINE) {
            Line l;
            for (size_t i = 0; i < all.text.size(); ++i) {
                // Line ends vanish without a blank in their place, so "a", CR, LF, "b" is shown as
                // "ab".
                if (all.text[i] == U'\r' || all.text[i] == U'\n') continue;
                l.text.push_back(all.text[i]);
                l.underlined.push_back(all.underlined[i]);
            }
            paragraphs.push_back(std::move(l));
        } else {
            Line cur;
            for (size_t i = 0; i < all.text.size(); ++i) {
                char32_t c = all.text[i];
                if (c == U'\r' || c == U'\n') {
                    // CR LF counts as one line end; a CR or LF by itself also ends a line.
                    if (c == U'\r' && i + 1 < all.text.size() && all.text[i + 1] == U'\n') ++i;
                    paragraphs.push_back(std::move(cur));
                    // A moved-from Line has unspecified contents, so it is replaced before being
                    // filled again.
                    cur = Line();
                    continue;
                }
                cur.text.push_back(c);
                cur.underlined.push_back(all.underlined[i]);
            }
            // Added even when empty: text that ends in a line end gets a blank last line, and
            // empty text still yields one line.
            paragraphs.push_back(std::move(cur));
        }
        std::vector<Line> lines;
        for (Line& p : paragraphs) {
            if ((fmt_ & DT_WORDBREAK) && !(fmt_ & DT_SINGLELINE))
                Wrap(p, maxWidth, &lines);
            else
                lines.push_back(std::move(p));
        }
        for (Line& l : lines) l.width = Width(l);
        return lines;
    }

    // Shortens a line wider than maxWidth, preferring to cut the middle of a path. At 10 pixels
    // per character and a limit of 130, C:\temp\file.txt has the tail \file.txt (90) and the dots
    // (30), which leaves 10, so the result is C...\file.txt.
    void Ellipsize(Line* l, int maxWidth) const {
        if (l->width <= maxWidth) return;
        static const std::u32string dots = U"...";
        int dotsW = Width(dots.data(), dots.size());
        // With the prefix widths at hand each shorter cut is a lookup instead of a new
        // measurement; pre[0] is 0 for an empty prefix.
        std::vector<int> pre(l->text.size() + 1, 0);  // width of every prefix
        for (size_t i = 0; i < l->text.size(); ++i) pre[i + 1] = Advance(pre[i], l->text[i]);
        if (fmt_ & DT_PATH_ELLIPSIS) {
            size_t sep = l->text.find_last_of(U"\\/");
            // A separator at position 0 leaves nothing in front of it to cut, so such text falls
            // through to the ending form.
            if (sep != std::u32string::npos && sep > 0) {
                std::u32string tail = l->text.substr(sep);
                std::vector<std::uint8_t> tailUl(l->underlined.begin() + sep, l->underlined.end());
                int tailW = Width(tail.data(), tail.size());
                size_t keep = sep;
                while (keep > 0 && pre[keep] + dotsW + tailW > maxWidth) --keep;
                // keep can reach 0 without the tail fitting. The line is then cut at its end
                // instead.
                if (pre[keep] + dotsW + tailW <= maxWidth) {
                    l->text = l->text.substr(0, keep) + dots + tail;
                    std::vector<std::uint8_t> ul(l->underlined.begin(),
                                                 l->underlined.begin() + keep);
                    // The three dots get flags of their own so that the tail's flags stay lined up
                    // with its characters.
                    ul.insert(ul.end(), 3, 0);
                    ul.insert(ul.end(), tailUl.begin(), tailUl.end());
                    l->underlined = ul;
                    // Measured afresh rather than summed, since a tab in the moved tail may reach
                    // a different stop.
                    l->width = Width(*l);
                    return;
                }
            }
        }
        if (!(fmt_ & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))) return;
        // When not even the dots fit, the loop stops at 0 and the line becomes the dots alone,
        // wider than maxWidth.
        size_t keep = l->text.size();
        while (keep > 0 && pre[keep] + dotsW > maxWidth) --keep;
        l->text = l->text.substr(0, keep) + dots;
        l->underlined.resize(keep);
        l->underlined.insert(l->underlined.end(), 3, 0);
        l->width = Width(*l);
    }

private:
    // Takes one line per round of the outer loop. At 10 pixels per character and a limit of 50,
    // "hello world" overflows at 'w' (70) with the last break at 6; the cut is 6, the blank is
    // trimmed to leave "hello", and the next round takes "world".
    void Wrap(Line& p, int maxWidth, std::vector<Line>* out) const {
        const std::u32string& s = p.text;
        size_t start = 0;
        if (s.empty()) {
            // A blank paragraph still takes up one line, which keeps consecutive line ends
            // visible.
            out->push_back(Line());
            return;
        }
        while (start < s.size()) {
            // Longest prefix from `start` that fits, ending at a break opportunity.
            size_t end = start, lastBreak = std::u32string::npos;
            // Starts from 0 on every line, so tab stops are counted from that line's own
            // beginning.
            int w = 0;
            for (size_t i = start; i < s.size(); ++i) {
                int nw = Advance(w, s[i]);
                bool space = s[i] == U' ' || s[i] == U'\t';
                // Blanks may hang over the edge without forcing a break. The first character is
                // accepted however wide it is, otherwise a very narrow rectangle would never use
                // up any text.
                if (nw > maxWidth && !space && i > start) {
                    end = i;
                    break;
                }
                w = nw;
                end = i + 1;
                // A break position is the index after the current character: past a blank, or on
                // either side of a wide character.
                if (space)
                    lastBreak = i + 1;
                else if (IsWide(s[i]) || (i + 1 < s.size() && IsWide(s[i + 1])))
                    lastBreak = i + 1;
            }
            size_t cut = end;
            if (end < s.size()) {
                // Reached only when text remains. The last break wins; with none on the line,
                // DT_EDITCONTROL leaves the cut at the first character that did not fit and so
                // splits the word.
                if (lastBreak != std::u32string::npos && lastBreak > start) {
                    cut = lastBreak;
                } else if (!(fmt_ & DT_EDITCONTROL)) {
                    // A word longer than the line stays whole and runs past the edge.
                    size_t j = end;
                    while (j < s.size() && s[j] != U' ' && s[j] != U'\t') ++j;
                    cut = j;
                }
            }
            if (cut <= start) cut = start + 1;
            size_t lineEnd = cut;
            // Only spaces are trimmed; a tab at the end of a line stays and counts towards its
            // width.
            while (lineEnd > start && (s[lineEnd - 1] == U' '))
                --lineEnd;  // trailing blanks do not count
            Line l;
            l.text = s.substr(start, lineEnd - start);
            l.underlined.assign(p.underlined.begin() + start, p.underlined.begin() + lineEnd);
            out->push_back(std::move(l));
            // Spaces after the cut are skipped so the next line does not begin with them. Spaces
            // at the start of the paragraph are kept, as this runs only after a line was taken.
            start = cut;
            while (start < s.size() && s[start] == U' ') ++start;
        }
    }

    DCObject* dc_;
    FontInstance* fi_;
    UINT fmt_;
    int tab_ = 64;
};

// The characters of a line with tabs turned into positions for drawing.
void DrawLine(DCObject* dc, FontInstance* fi, const Layout& lay, const Line& l, double ox,
              double oy, UINT fmt, const Region* clip) {
    // Turns line positions into one advance per character: with stops every 64 and an 'a' 10 wide,
    // "a", tab, "b" gets 10, then 54, then the width of 'b'.
    std::vector<INT> dx(l.text.size());
    // A copy is changed because Advance must still see the tab in l.text. The blank drawn in its
    // place leaves no pixels of a tab glyph, and its advance spans the gap.
    std::u32string shown = l.text;
    int at = 0;
    for (size_t i = 0; i < l.text.size(); ++i) {
        int next = lay.Advance(at, l.text[i]);
        dx[i] = next - at;
        at = next;
        if (shown[i] == U'\t') shown[i] = U' ';
    }
    (void)fmt;
    RunStyle style;
    style.dx = dx.data();
    style.underlined = &l.underlined;
    style.extraClip = clip;
    style.fillCell = dc->s.bkMode == OPAQUE;
    RenderRun(dc, fi, ox, oy, shown.data(), shown.size(), style);
}

// Lays out, optionally only measures, and then draws; the result is the text height, or 0 without
// a rectangle or font. rect itself is written only for DT_CALCRECT; margins are applied to the
// copy r.
int DrawTextCore(DCObject* dc, const std::u32string& text, LPRECT rect, UINT fmt,
                 DRAWTEXTPARAMS* params) {
    if (!rect) return 0;
    auto fi = FontOf(dc);
    if (!fi) return 0;
    int tabChars = 8;
    if (fmt & DT_TABSTOP) tabChars = (fmt >> 8) & 0xFF;
    // A positive iTabLength wins over the tab length packed into the format bits.
    if (params && params->iTabLength > 0) tabChars = params->iTabLength;
    RECT r = *rect;
    if (params) {
        r.left += params->iLeftMargin;
        r.right -= params->iRightMargin;
    }
    Layout lay(dc, fi.get(), fmt, tabChars);
    int maxWidth = r.right - r.left;
    std::vector<Line> lines = lay.Build(text, maxWidth);
    // The external leading is part of every line's height, including the last one.
    int lineHeight = fi->tm.tmHeight + ((fmt & DT_EXTERNALLEADING) ? fi->tm.tmExternalLeading : 0);
    if (fmt & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
        for (Line& l : lines) lay.Ellipsize(&l, maxWidth);
    if (params) params->uiLengthDrawn = static_cast<UINT>(text.size());
    bool empty = text.empty();
    // Build returns one line even for empty text, so its height has to be forced to 0 here.
    int total = empty ? 0 : lineHeight * static_cast<int>(lines.size());
    int maxLine = 0;
    // Runs after the ellipsis step, so DT_CALCRECT reports the shortened widths.
    for (const Line& l : lines) maxLine = std::max(maxLine, l.width);
    if (fmt & DT_CALCRECT) {
        rect->right =
            rect->left + maxLine + (params ? params->iLeftMargin + params->iRightMargin : 0);
        rect->bottom = rect->top + total;
        return total;
    }
    int y = r.top;
    // Vertical placement applies to single-line text only. A height of 20 in a rectangle from 0 to
    // 100 is centred at y = 40, and the return value at the end is then 40 + 20 = 60, the distance
    // from the top to the text's lower edge.
    bool single = (fmt & DT_SINGLELINE) != 0;
    if (single && (fmt & DT_VCENTER))
        y = r.top + (r.bottom - r.top - total) / 2;
    else if (single && (fmt & DT_BOTTOM))
        y = r.bottom - total;
    if (empty) return 0;
    Region clip;
    // Turned text would leave the rectangle and be cut off, so it is drawn without this clip; the
    // DC's own clip still applies.
    bool clipped = !(fmt & DT_NOCLIP) && !fi->rotated;
    if (clipped) {
        clip = Region(RECT{dc->DX(r.left), dc->DY(r.top), dc->DX(r.right), dc->DY(r.bottom)});
        // Nothing can show, yet the caller gets the same height as after drawing.
        if (clip.Empty())
            return (single && (fmt & (DT_VCENTER | DT_BOTTOM))) ? y - r.top + total : total;
    }
    // Each line goes at its unrotated position and turns about its own top-left point.
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        int x = r.left;
        // Centring wins if both flags are set. A line wider than the rectangle gives a negative
        // offset and sticks out on both sides evenly.
        if (fmt & DT_CENTER)
            x = r.left + (maxWidth - l.width) / 2;
        else if (fmt & DT_RIGHT)
            x = r.right - l.width;
        int ly = y + lineHeight * static_cast<int>(i);
        DrawLine(dc, fi.get(), lay, l, dc->DX(x), dc->DY(ly), fmt, clipped ? &clip : nullptr);
    }
    if (single && (fmt & (DT_VCENTER | DT_BOTTOM))) return y - r.top + total;
    return total;
}

}  // namespace

}  // namespace tarvex::gfx

using namespace tarvex::gfx;

// Copies the description, so the caller may change or free its own afterwards.
HFONT CreateFontIndirect(const LOGFONT* lf) {
    if (!lf) return nullptr;
    auto* f = new FontObject;
    f->lf = *lf;
    // Cuts off a face name that fills the whole array, so later string reads find an end.
    f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    Register(f);
    // The handle carries the address of the GdiObject base, which need not equal that of the
    // FontObject. Code turning the handle back must go through the same base type.
    return reinterpret_cast<HFONT>(static_cast<void*>(static_cast<GdiObject*>(f)));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
    // Starts zeroed, and the name copy below stops one short of the array, so the terminator is
    // there even for a name that is too long.
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfUnderline = underline ? 1 : 0;
    lf.lfStrikeOut = strikeOut ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL GetTextMetrics(HDC h, LPTEXTMETRIC tm) {
    DCObject* dc = LookupDC(h);
    if (!dc || !tm) return FALSE;
    auto fi = ResolveFont(dc->s.font);
    if (!fi) return FALSE;
    *tm = fi->tm;
    return TRUE;
}

// Returns the size including the terminator. With a null buffer that is the room needed; otherwise
// the name is cut to fit, so "Arial" with size 4 stores "Ari" and returns 4.
int GetTextFace(HDC h, int size, LPSTR out) {
    DCObject* dc = LookupDC(h);
    if (!dc) return 0;
    auto fi = ResolveFont(dc->s.font);
    if (!fi) return 0;
    std::string name = tarvex::from_utf8(fi->familyName);
    if (!out) return static_cast<int>(name.size()) + 1;
    if (size <= 0) return 0;
    size_t n = std::min<size_t>(name.size(), size - 1);
    std::memcpy(out, name.data(), n);
    out[n] = 0;
    return static_cast<int>(n) + 1;
}

namespace {

// Measures the text as one unturned line: line ends, tabs and '&' get no special treatment, unlike
// in DrawText. Empty text has width 0 but still the full cell height.
BOOL Extent(HDC h, const std::u32string& text, LPSIZE size) {
    DCObject* dc = LookupDC(h);
    if (!dc || !size) return FALSE;
    auto fi = ResolveFont(dc->s.font);
    if (!fi) return FALSE;
    size->cx = RunWidth(dc, fi.get(), text.data(), text.size(), nullptr);
    size->cy = fi->tm.tmHeight;
    return TRUE;
}

}  // namespace

BOOL GetTextExtentPoint32(HDC h, LPCSTR text, int length, LPSIZE size) {
    if (!text && length > 0) return FALSE;
    // The clamp makes a negative length mean no text. Passed on as it is, it would make the
    // decoder search for a terminator.
    return Extent(h, DecodeText(text, std::max(0, length)), size);
}

BOOL GetTextExtentPoint(HDC h, LPCSTR text, int length, LPSIZE size) {
    return GetTextExtentPoint32(h, text, length, size);
}

BOOL GetTextExtentPoint32W(HDC h, LPCWSTR text, int length, LPSIZE size) {
    if (!text && length > 0) return FALSE;
    return Extent(h, DecodeWide(text, std::max(0, length)), size);
}

// Uses Decode directly because fit and dx are counted in bytes while widths come per character. In
// UTF-8, a two-byte character 10 wide followed by one 8 wide gives dx = 10, 10, 18, and maxExtent
// 15 gives fit = 2. size covers the whole text, not only the part that fits.
BOOL GetTextExtentExPoint(HDC h, LPCSTR text, int length, int maxExtent, LPINT fit, LPINT dx,
                          LPSIZE size) {
    DCObject* dc = LookupDC(h);
    if (!dc || !size || (!text && length > 0) || length < 0) return FALSE;
    auto fi = ResolveFont(dc->s.font);
    if (!fi) return FALSE;
    Decoded d = Decode(text, length);
    int w = 0, fitBytes = 0, prevEnd = 0;
    bool fitting = true;
    for (size_t i = 0; i < d.text.size(); ++i) {
        w += fi->Advance(d.text[i]) + dc->s.charExtra;
        // Once a character goes past the limit, fitting stays false, so a later negative advance
        // cannot bring the count back up.
        if (fitting && w <= maxExtent)
            fitBytes = d.byteEnd[i];
        else
            fitting = false;
        if (dx)
            for (int b = prevEnd; b < d.byteEnd[i]; ++b) dx[b] = w;
        prevEnd = d.byteEnd[i];
    }
    if (fit) *fit = fitBytes;
    size->cx = w;
    size->cy = fi->tm.tmHeight;
    return TRUE;
}

BOOL GetCharWidth32(HDC h, UINT first, UINT last, LPINT widths) {
    DCObject* dc = LookupDC(h);
    if (!dc || !widths || last < first) return FALSE;
    auto fi = ResolveFont(dc->s.font);
    if (!fi) return FALSE;
    // Widths are stored from index 0, so the array needs last - first + 1 entries. The DC's
    // charExtra is not included, unlike in the extent calls.
    for (UINT c = first; c <= last; ++c) widths[c - first] = fi->Advance(c);
    return TRUE;
}

BOOL TextOut(HDC h, int x, int y, LPCSTR text, int length) {
    DCObject* dc = LookupDC(h);
    if (!dc || (!text && length > 0)) return FALSE;
    // No options and no rectangle: the background, if any, is the cell fill chosen by the DC's
    // background mode.
    return OutputText(dc, x, y, 0, nullptr, DecodeText(text, std::max(0, length)), nullptr);
}

BOOL TextOutW(HDC h, int x, int y, LPCWSTR text, int length) {
    DCObject* dc = LookupDC(h);
    if (!dc || (!text && length > 0)) return FALSE;
    return OutputText(dc, x, y, 0, nullptr, DecodeWide(text, std::max(0, length)), nullptr);
}

BOOL ExtTextOut(HDC h, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                const INT* dx) {
    DCObject* dc = LookupDC(h);
    // Null text with length 0 is accepted, which lets a caller fill a rectangle without drawing
    // text.
    if (!dc || (!text && length > 0)) return FALSE;
    std::u32string s = DecodeText(text, static_cast<int>(length));
    std::vector<INT> adv;
    if (dx) adv.assign(dx, dx + s.size());
    // The caller's null must stay null, since that is what selects the font's own advances.
    return OutputText(dc, x, y, options, rect, s, dx ? adv.data() : nullptr);
}

BOOL ExtTextOutW(HDC h, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length,
                 const INT* dx) {
    DCObject* dc = LookupDC(h);
    if (!dc || (!text && length > 0)) return FALSE;
    std::u32string s = DecodeWide(text, static_cast<int>(length));
    std::vector<INT> adv;
    if (dx) adv.assign(dx, dx + s.size());
    return OutputText(dc, x, y, options, rect, s, dx ? adv.data() : nullptr);
}

int DrawText(HDC h, LPCSTR text, int length, LPRECT rect, UINT format) {
    DCObject* dc = LookupDC(h);
    // Any non-zero length needs text, negative ones included, because here a negative length asks
    // for NUL-terminated text. This differs from TextOut, where it counts as 0.
    if (!dc || (!text && length != 0)) return 0;
    return DrawTextCore(dc, DecodeText(text, length), rect, format, nullptr);
}

int DrawTextW(HDC h, LPCWSTR text, int length, LPRECT rect, UINT format) {
    DCObject* dc = LookupDC(h);
    if (!dc || (!text && length != 0)) return 0;
    return DrawTextCore(dc, DecodeWide(text, length), rect, format, nullptr);
}

int DrawTextEx(HDC h, LPSTR text, int length, LPRECT rect, UINT format, DRAWTEXTPARAMS* params) {
    DCObject* dc = LookupDC(h);
    if (!dc || (!text && length != 0)) return 0;
    // Null params is accepted and gives the same result as DrawText; the text itself is only read.
    return DrawTextCore(dc, DecodeText(text, length), rect, format, params);
}
