// A page background kept between paints: every paint leaves exactly what filling the rectangle
// and drawing the skin image into it leaves (placed anywhere, cut by the block or the clip
// rectangle), and the picture is composed again after a change of size, colour or skin, and
// only then.
#include "console/frame/composed_background.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "centre_fixture.h"
#include "console/frame/frame_skin_drawing.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/resources/app_folders.h"
#include "skin/resources/skin_store.h"

namespace centre_test {
namespace {

constexpr std::uint32_t kUnderneath = 0xFF123456;

// A block of width x height pixels holding kUnderneath, drawn on through a renderer.
struct BackgroundBlock {
    BackgroundBlock(int width, int height)
        : pixels(static_cast<std::size_t>(width) * height, kUnderneath) {
        dc.AttachBuffer(height, width, pixels.data());
    }
    ~BackgroundBlock() { dc.Release(); }
    std::vector<std::uint32_t> pixels;
    CDSBufferDC dc;
};

class ComposedBackgroundTest : public CentreTest {
protected:
    void TearDown() override {
        // Steps that change the skin leave it as the console starts it.
        skin::SetSkinFolder(skin::GetAppFolder(skin::kFolderRes));
        CentreTest::TearDown();
    }

    // The block as the background leaves it, and as a fill and the image drawn into the whole
    // block leave it, cut to the clip rectangle (none: the whole block): the two must agree
    // pixel for pixel, and nothing outside the clip rectangle may change.
    void ExpectSameAsDrawnDirectly(ComposedBackground& background, int width, int height,
                                   const RECT& rect, const RECT* clip = nullptr) {
        BackgroundBlock kept(width, height), direct(width, height);
        kept.dc.SetClipRect(clip);
        background.Draw(kept.dc, rect);
        direct.dc.FillRect(rect, frame_skin::Colour("HOMEPAGE_BACK", 0xFFFFFFFF));
        frame_skin::DrawImage(direct.dc, "HOMEPAGE_BACK", rect);
        const RECT inside = clip != nullptr ? *clip : RECT{0, 0, width, height};
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width + x;
                const bool cut =
                    x < inside.left || x >= inside.right || y < inside.top || y >= inside.bottom;
                if (kept.pixels[i] != (cut ? kUnderneath : direct.pixels[i])) ++differing;
            }
        EXPECT_EQ(differing, 0);
        // The image is no plain fill at this size: a picture left unscaled would show.
        EXPECT_NE(direct.pixels, BackgroundBlock(width, height).pixels);
    }
};

TEST_F(ComposedBackgroundTest, LeavesWhatTheFillAndTheImageLeave) {
    const RECT clip{40, 30, 500, 300};
    struct Case {
        const char* what;
        int width, height;
        RECT rect;
        const RECT* clip;
    } const cases[] = {
        {"a guide page's body", 1000, 640, {1, 30, 999, 639}, nullptr},
        {"a rectangle in the middle", 700, 500, {35, 40, 600, 470}, nullptr},
        {"as tall as the banner only", 300, 200, {0, 0, 300, 140}, nullptr},
        {"cut by the block's right and bottom edges", 600, 400, {100, 80, 800, 520}, nullptr},
        {"cut by the clip rectangle", 600, 400, {10, 10, 590, 390}, &clip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComposedBackground background("HOMEPAGE_BACK", 0xFFFFFFFF, "HOMEPAGE_BACK");
        ExpectSameAsDrawnDirectly(background, c.width, c.height, c.rect, c.clip);
        // The kept picture, copied a second time, is still the same.
        ExpectSameAsDrawnDirectly(background, c.width, c.height, c.rect, c.clip);
        EXPECT_EQ(background.Compositions(), 1);
    }
}

TEST_F(ComposedBackgroundTest, AnEmptyRectangleLeavesTheBlockAlone) {
    ComposedBackground background("HOMEPAGE_BACK", 0xFFFFFFFF, "HOMEPAGE_BACK");
    for (const RECT rect : {RECT{50, 50, 50, 90}, RECT{50, 50, 90, 50}, RECT{90, 50, 50, 90}}) {
        BackgroundBlock block(200, 150);
        background.Draw(block.dc, rect);
        EXPECT_EQ(block.pixels, BackgroundBlock(200, 150).pixels);
    }
    EXPECT_EQ(background.Compositions(), 0);
}

TEST_F(ComposedBackgroundTest, IsComposedAgainAfterAChangeOfSizeColourOrSkinOnly) {
    const std::string folder = skin::GetAppFolder(skin::kFolderRes);
    struct Step {
        const char* what;
        std::function<void()> before;
        RECT rect;
        int compositions;
    } const steps[] = {
        {"first paint", [] {}, {1, 30, 801, 530}, 1},
        {"painted again", [] {}, {1, 30, 801, 530}, 1},
        {"moved, same size", [] {}, {11, 40, 811, 540}, 1},
        {"wider", [] {}, {1, 30, 901, 530}, 2},
        {"taller", [] {}, {1, 30, 901, 560}, 3},
        {"back to the first size", [] {}, {1, 30, 801, 530}, 4},
        {"the skin read again", [&] { skin::SetSkinFolder(folder.c_str()); }, {1, 30, 801, 530}, 5},
        {"painted after the skin change", [] {}, {1, 30, 801, 530}, 5},
        {"another background colour",
         [&] {
             skin::SetSkinFolder(folder.c_str());
             skin::AddSkinRawValue(skin::kColorConfig, "HOMEPAGE_BACK", "(255,10,20,30)");
         },
         {1, 30, 801, 530},
         6},
        {"painted in the new colour", [] {}, {1, 30, 801, 530}, 6},
    };
    ComposedBackground background("HOMEPAGE_BACK", 0xFFFFFFFF, "HOMEPAGE_BACK");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.before();
        ExpectSameAsDrawnDirectly(background, 1000, 640, step.rect);
        EXPECT_EQ(background.Compositions(), step.compositions);
    }
}

}  // namespace
}  // namespace centre_test
