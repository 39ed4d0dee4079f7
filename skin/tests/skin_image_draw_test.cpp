/*
 * Checks how DrawSkinImage cuts a skin image into pieces for a target rectangle, without drawing
 * any pixels. A recording sink takes the place of a real one and keeps the rectangles of each
 * call. The table then compares them with the expected list, where the order counts as well, since
 * later pieces may cover earlier ones.
 */
#include "skin/render/skin_image_draw.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The first four numbers are the target rectangle and the last four the part of the image it is
// filled from.
struct Piece {
    int x, y, w, h, sx, sy, sw, sh;
    bool operator==(const Piece&) const = default;
};

// Lets a failed EXPECT_EQ print the pieces in readable form.
std::ostream& operator<<(std::ostream& out, const Piece& p) {
    return out << "(" << p.x << "," << p.y << " " << p.w << "x" << p.h << " <- " << p.sx << ","
               << p.sy << " " << p.sw << "x" << p.sh << ")";
}

class Recorder : public skin::ImagePieceSink {
public:
    std::vector<Piece> pieces;
    int DrawImageAt(int x, int y, int w, int h, const std::uint32_t*, int sx, int sy, int sw,
                    int sh, int, int) override {
        // The pixel pointer and the last two arguments are ignored, so the single-pixel array in
        // the test is enough for an image of any stated size.
        pieces.push_back({x, y, w, h, sx, sy, sw, sh});
        return 1;
    }
};

TEST(SkinImageDrawTest, LayoutModesCutTheImageIntoTheirPieces) {
    const std::uint32_t px[1] = {0};
    // The image starts with width, height and layout mode, then the sizes of its fixed edges.
    // Three across at width 100 leaves 100 - 4 - 4 = 92 for the middle; a tiled middle 16 high
    // with a period of 8 - 2 - 2 = 4 takes four tiles.
    struct Case {
        const char* name;
        skin::DSSkinImage img;
        RECT r;
        std::vector<Piece> want;
    } cases[] = {
        {"natural, smaller rectangle", {20, 10, 0}, {5, 5, 15, 13}, {{5, 5, 10, 8, 0, 0, 10, 8}}},
        {"natural, larger rectangle", {20, 10, 0}, {0, 0, 50, 50}, {{0, 0, 20, 10, 0, 0, 20, 10}}},
        {"stretched", {20, 10, 1}, {0, 0, 50, 50}, {{0, 0, 50, 50, 0, 0, 20, 10}}},
        {"three across",
         {12, 20, 2, 4, 4},
         {0, 0, 100, 20},
         {{0, 0, 4, 20, 0, 0, 4, 20}, {4, 0, 92, 20, 4, 0, 4, 20}, {96, 0, 4, 20, 8, 0, 4, 20}}},
        {"three across, narrower than the cap",
         {12, 20, 2, 4, 4},
         {0, 0, 3, 20},
         {{0, 0, 3, 20, 0, 0, 3, 20}, {0, 0, 3, 20, 8, 0, 3, 20}}},
        {"three down",
         {20, 12, 3, 4, 4},
         {0, 0, 20, 50},
         {{0, 0, 20, 4, 0, 0, 20, 4}, {0, 4, 20, 42, 0, 4, 20, 4}, {0, 46, 20, 4, 0, 8, 20, 4}}},
        {"tiled",
         {10, 10, 4},
         {0, 0, 25, 15},
         {{0, 0, 10, 10, 0, 0, 10, 10},
          {10, 0, 10, 10, 0, 0, 10, 10},
          {20, 0, 5, 10, 0, 0, 5, 10},
          {0, 10, 10, 5, 0, 0, 10, 5},
          {10, 10, 10, 5, 0, 0, 10, 5},
          {20, 10, 5, 5, 0, 0, 5, 5}}},
        {"three down, tiled middle",
         {6, 8, 6, 2, 2},
         {0, 0, 6, 20},
         {{0, 0, 6, 2, 0, 0, 6, 2},
          {0, 2, 6, 4, 0, 2, 6, 4},
          {0, 6, 6, 4, 0, 2, 6, 4},
          {0, 10, 6, 4, 0, 2, 6, 4},
          {0, 14, 6, 4, 0, 2, 6, 4},
          {0, 18, 6, 2, 0, 6, 6, 2}}},
        {"three across, tiled middle with no period",
         {8, 4, 5, 4, 4},
         {0, 0, 20, 4},
         {{0, 0, 4, 4, 0, 0, 4, 4}, {16, 0, 4, 4, 4, 0, 4, 4}}},
        {"nine-grid",
         {10, 10, 7, 3, 3, 3, 3},
         {0, 0, 40, 30},
         {{3, 3, 34, 24, 3, 3, 4, 4},
          {0, 3, 3, 24, 0, 3, 3, 4},
          {3, 0, 34, 3, 3, 0, 4, 3},
          {37, 3, 3, 24, 7, 3, 3, 4},
          {3, 27, 34, 3, 3, 7, 4, 3},
          {0, 0, 3, 3, 0, 0, 3, 3},
          {0, 27, 3, 3, 0, 7, 3, 3},
          {37, 0, 3, 3, 7, 0, 3, 3},
          {37, 27, 3, 3, 7, 7, 3, 3}}},
        {"unknown mode", {10, 10, 9}, {0, 0, 40, 30}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder rec;
        // The target is passed as edges, while the sink receives widths and heights.
        skin::DrawSkinImage(&rec, px, &c.img, c.r.left, c.r.top, c.r.right, c.r.bottom);
        EXPECT_EQ(rec.pieces, c.want);
    }
}

}  // namespace
