/*
 * Turns a quadrilateral with perspective into horizontal pixel spans and samples a texture along
 * them. SetupQuadSpans projects the corners, crosses the edges with the row centres and stores an
 * address, a length, start attributes and a per-pixel step for a row. From these,
 * SetupPerspectiveSamples derives four texel indices and blend weights per pixel, which
 * SampleBilinearOpaqueFirst turns into colours. The interpolated values are 1/w, u/w and v/w,
 * because these vary linearly on screen while u and v do not.
 */
#include "skin/engine/texture_quad.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace skin::engine {

namespace {

// Texture corners in ring order: (0,0), (1,0), (1,1), (0,1). The corners passed in must follow the
// same order.
constexpr float kU[4] = {0.0f, 1.0f, 1.0f, 0.0f};
constexpr float kV[4] = {0.0f, 0.0f, 1.0f, 1.0f};
constexpr float kCoordinateLimit = 1073741824.0f;  // 2^30: beyond any image, still an int

// A w of 0 makes 1/w infinite and is caught here. The coordinate limit keeps the later conversions
// to int defined.
bool Finite(const PreparedCorner& c) {
    return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.a.invW) &&
           std::isfinite(c.a.uOverW) && std::isfinite(c.a.vOverW) &&
           std::fabs(c.x) < kCoordinateLimit && std::fabs(c.y) < kCoordinateLimit;
}

QuadAttributes Lerp(const QuadAttributes& p, const QuadAttributes& q, float t) {
    return {p.invW + (q.invW - p.invW) * t, p.uOverW + (q.uOverW - p.uOverW) * t,
            p.vOverW + (q.vOverW - p.vOverW) * t, 0.0f};
}

// a + (b - a) x scale, per attribute.
QuadAttributes Along(const QuadAttributes& a, const QuadAttributes& b, float scale) {
    return {a.invW + (b.invW - a.invW) * scale, a.uOverW + (b.uOverW - a.uOverW) * scale,
            a.vOverW + (b.vOverW - a.vOverW) * scale, 0.0f};
}

struct Crossing {
    float x;
    QuadAttributes a;
};

// Where the edge from p (the upper end) to q crosses the scanline centre yc.
Crossing Cross(const PreparedCorner& p, const PreparedCorner& q, float yc) {
    const float dy = yc - p.y;
    const float x = p.x + dy * (q.x - p.x) / (q.y - p.y);
    const float ex = q.x - p.x, ey = q.y - p.y;
    const float dx = x - p.x;
    // The share of the edge length covered so far, which equals dy / ey: from (0,0) to (3,4) with
    // yc = 2, x is 1.5 and t is sqrt(6.25 / 25) = 0.5.
    const float t = std::sqrt((dy * dy + dx * dx) / (ey * ey + ex * ex));
    return {x, Lerp(p.a, q.a, t)};
}

int Truncated(float v) {
    return static_cast<int>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

}  // namespace

void PrepareQuadCorners(const QuadCorner corners[4], int ox, int oy, PreparedCorner out[4]) {
    for (int i = 0; i < 4; ++i) {
        const float r = 1.0f / corners[i].w;
        out[i].a = {r, kU[i] * r, kV[i] * r, 0.0f};
        // The origin is taken off after the division, so ox and oy are in destination pixels: x =
        // 200, w = 2 and ox = 10 give 90.
        out[i].x = corners[i].x * r - static_cast<float>(ox);
        out[i].y = corners[i].y * r - static_cast<float>(oy);
    }
}

// Returns 0 for a null pointer and 1 otherwise, even when nothing is visible. The output arrays
// are indexed by destination row, and rows not visited keep their old contents. If a corner fails
// Finite, no entry is written and *maxLength is 0, so callers must check that before reading
// spans.
int SetupQuadSpans(const PixelImage* dst, int ox, int oy, const QuadCorner corners[4],
                   QuadAttributes* start, QuadAttributes* step, std::uint32_t** spanAddress,
                   int* spanLength, int* maxLength) {
    if (!dst || !dst->pixels || !corners || !start || !step || !spanAddress || !spanLength ||
        !maxLength)
        return 0;
    *maxLength = 0;
    PreparedCorner c[4];
    PrepareQuadCorners(corners, ox, oy, c);
    for (const PreparedCorner& corner : c)
        if (!Finite(corner)) return 1;

    // Corner indices ordered by their integer rows (stable).
    int order[4] = {0, 1, 2, 3};
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < 3 - pass; ++i)
            if (Truncated(c[order[i]].y) > Truncated(c[order[i + 1]].y))
                std::swap(order[i], order[i + 1]);
    const int firstRow = std::max(Truncated(c[order[0]].y), dst->y);
    const int lastRow = std::min(Truncated(c[order[3]].y), dst->height - 1);
    const int clipLeft = dst->x, clipRight = dst->width;

    for (int r = firstRow; r <= lastRow; ++r) {
        spanLength[r] = 0;
        spanAddress[r] = nullptr;
        const float yc = static_cast<float>(r) + 0.5f;
        // The edges of the ring 0-1-2-3 that the scanline centre crosses (upper end included).
        Crossing found[4];
        int crossings = 0;
        for (int i = 0; i < 4; ++i) {
            const PreparedCorner* p = &c[i];
            const PreparedCorner* q = &c[(i + 1) & 3];
            if (p->y > q->y) std::swap(p, q);
            // The half-open test counts a corner lying exactly on the row centre once where the
            // outline passes through it, and skips horizontal edges, so Cross never divides by
            // zero. A bottom corner at 10.3 makes row 10 the last one, but its centre 10.5 has no
            // crossing and the length stays 0.
            if (p->y <= yc && yc < q->y) found[crossings++] = Cross(*p, *q, yc);
        }
        if (crossings < 2) continue;
        const Crossing* left = &found[0];
        const Crossing* right = &found[0];
        // A concave or self-crossing quad can give four crossings; the span then runs between the
        // outermost two.
        for (int i = 1; i < crossings; ++i) {
            if (found[i].x < left->x) left = &found[i];
            if (found[i].x > right->x) right = &found[i];
        }
        int xl = Truncated(left->x + 0.5f), xr = Truncated(right->x + 0.5f);
        if (xr < clipLeft || xl >= clipRight) continue;
        xl = std::max(xl, clipLeft);
        xr = std::min(xr, clipRight - 1);
        if (xr < xl) continue;

        const float widthX = right->x - left->x;
        QuadAttributes first = left->a, last = right->a;
        if (widthX > 0.0f) {
            // Move both ends to the centres of the first and the last pixel.
            first = Along(left->a, right->a, (static_cast<float>(xl) - left->x + 0.5f) / widthX);
            // Positive when the last pixel's centre lies beyond the right edge: with the edge at
            // 9.3, xr is 9 and its centre 9.5, so the attributes are extended by 0.2 / widthX.
            // After clipping it is usually negative and moves them back inside.
            const float back = (static_cast<float>(xr) - right->x + 0.5f) / widthX;
            last = {right->a.invW + (right->a.invW - left->a.invW) * back,
                    right->a.uOverW + (right->a.uOverW - left->a.uOverW) * back,
                    right->a.vOverW + (right->a.vOverW - left->a.vOverW) * back, 0.0f};
        }
        // The small addend avoids a division by zero for a span of one pixel.
        const float pixels = static_cast<float>(xr - xl) + 0.000001f;
        start[r] = first;
        step[r] = {(last.invW - first.invW) / pixels, (last.uOverW - first.uOverW) / pixels,
                   (last.vOverW - first.vOverW) / pixels, 0.0f};
        // Rows are dst->width pixels apart. Widening r first keeps the product from overflowing
        // int.
        spanAddress[r] = dst->pixels + xl + static_cast<std::ptrdiff_t>(r) * dst->width;
        spanLength[r] = xr - xl + 1;
        *maxLength = std::max(*maxLength, spanLength[r]);
    }
    return 1;
}

namespace {

struct Texel {
    std::uint32_t value;
    bool opaque;
};

}  // namespace

namespace portable {

void SetupPerspectiveSamples(const QuadAttributes& start, const QuadAttributes& step, int count,
                             int textureWidth, int textureHeight, int pitch, std::int32_t* indices,
                             float* fx, float* fy, float* fxy) {
    const float a = static_cast<float>(textureWidth - 1), b = static_cast<float>(textureHeight - 1);
    const int lastColumn = textureWidth - 1, lastRow = textureHeight - 1;
    float g = a * start.uOverW, h = b * start.vOverW, z = start.invW;
    const float dg = a * step.uOverW, dh = b * step.vOverW, dz = step.invW;
    for (int i = 0; i < count; ++i, g += dg, h += dh, z += dz) {
        const float w = 1.0f / z;
        float u = g * w, v = h * w;
        // Keep the positions where an index can be formed (not-a-number goes to 0).
        u = u >= -1.0f ? std::min(u, a + 1.0f) : (u < -1.0f ? -1.0f : 0.0f);
        v = v >= -1.0f ? std::min(v, b + 1.0f) : (v < -1.0f ? -1.0f : 0.0f);
        int iu = static_cast<int>(u), iv = static_cast<int>(v);
        // fx is the weight of the left column: u = 2.25 gives 0.75. Between -1 and 0 truncation
        // yields column 0 and a weight above 1, for example 1.25 at u = -0.25, so Interpolate has
        // to limit its result.
        fx[i] = static_cast<float>(iu) + 1.0f - u;
        fy[i] = static_cast<float>(iv) + 1.0f - v;
        fxy[i] = fx[i] * fy[i];
        iu = std::clamp(iu, 0, lastColumn);
        iv = std::clamp(iv, 0, lastRow);
        std::int32_t* q = indices + 4 * i;
        q[0] = iu + pitch * iv;
        // Order is the texel itself, right, below, diagonal. In the last column or row the
        // neighbour repeats the texel, so no index leaves the texture.
        q[1] = q[0] + (iu == lastColumn ? 0 : 1);
        q[2] = q[0] + (iv == lastRow ? 0 : pitch);
        q[3] = q[1] + (iv == lastRow ? 0 : pitch);
    }
}

namespace {

int Channel(std::uint32_t v, int shift) { return static_cast<int>(v >> shift & 0xFF); }

// d + (a + d - b - c) fxy + (c - d) fx + (b - d) fy, negative to 0, at most 255.
std::uint32_t Interpolate(int a, int b, int c, int d, float fx, float fy, float fxy) {
    // Weights of 1 and 1 give a, and 0 and 0 give d. With a = 100, the others 0, fx = 0.5 and fy =
    // 0.25, the result 12.5 is truncated to 12.
    float v = static_cast<float>(d);
    v = v + static_cast<float>(a + d - b - c) * fxy;
    v = v + static_cast<float>(c - d) * fx;
    v = v + static_cast<float>(b - d) * fy;
    if (!(v > 0.0f)) return 0;
    return static_cast<std::uint32_t>(std::min(v, 255.0f));
}

}  // namespace

void SampleBilinearOpaqueFirst(std::uint32_t* out, int count, const std::uint32_t* texture,
                               const std::int32_t* indices, const float* fx, const float* fy,
                               const float* fxy) {
    for (int i = 0; i < count; ++i) {
        const std::int32_t* q = indices + 4 * i;
        const std::uint32_t raw[4] = {texture[q[0]], texture[q[1]], texture[q[2]], texture[q[3]]};
        // Alpha blends the raw texels, so edges still fade out, while the colours below use
        // replacements that keep the hidden colour of transparent texels from bleeding in.
        const std::uint32_t alpha =
            Interpolate(Channel(raw[0], 24), Channel(raw[1], 24), Channel(raw[2], 24),
                        Channel(raw[3], 24), fx[i], fy[i], fxy[i]);
        std::uint32_t colours[4];
        OpaqueFirstTexels(raw, colours);
        std::uint32_t pixel = alpha << 24;
        for (int shift = 0; shift < 24; shift += 8)
            pixel |= Interpolate(Channel(colours[0], shift), Channel(colours[1], shift),
                                 Channel(colours[2], shift), Channel(colours[3], shift), fx[i],
                                 fy[i], fxy[i])
                     << shift;
        out[i] = pixel;
    }
}

}  // namespace portable

void OpaqueFirstTexels(const std::uint32_t raw[4], std::uint32_t colours[4]) {
    Texel a{raw[0], (raw[0] >> 24) != 0}, b{raw[1], (raw[1] >> 24) != 0};
    Texel c{raw[2], (raw[2] >> 24) != 0}, d{raw[3], (raw[3] >> 24) != 0};
    // Opaque here means an alpha above 0. A fully transparent row is first replaced by the other
    // row, then gaps are filled within a row. If a alone is opaque, all four colours become a; if
    // none is, all four become raw[3].
    if (!a.opaque && !b.opaque) {
        a = c;
        b = d;
    } else if (!c.opaque && !d.opaque) {
        c = a;
        d = b;
    }
    if (!a.opaque) a = b;
    if (!c.opaque) c = d;
    if (!d.opaque) d = c;
    colours[0] = a.value;
    colours[1] = b.opaque ? b.value : a.value;
    colours[2] = c.value;
    colours[3] = d.value;
}

void SetupPerspectiveSamples(const QuadAttributes& start, const QuadAttributes& step, int count,
                             int textureWidth, int textureHeight, int pitch, std::int32_t* indices,
                             float* fx, float* fy, float* fxy) {
    quad_active::SetupPerspectiveSamples(start, step, count, textureWidth, textureHeight, pitch,
                                         indices, fx, fy, fxy);
}

void SampleBilinearOpaqueFirst(std::uint32_t* out, int count, const std::uint32_t* texture,
                               const std::int32_t* indices, const float* fx, const float* fy,
                               const float* fxy) {
    quad_active::SampleBilinearOpaqueFirst(out, count, texture, indices, fx, fy, fxy);
}

}  // namespace skin::engine
