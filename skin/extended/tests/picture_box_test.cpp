// The picture box on the headless desktop: layouts checked pixel by pixel through the screen,
// the kept picture, and screenshots under <build>/artefacts/skin/.
#include "skin/extended/ds_picture_box.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "skin/image/image_files.h"
#include "skin/image/image_library.h"
#include "skin/tests/skin_window_fixture.h"

namespace picture_box_test {
namespace {

constexpr COLORREF kBack = RGB(250, 250, 250);  // LISTBOX_BACK_NOR
constexpr std::uint32_t kRed = 0xFFE02020, kGreen = 0xFF20A040, kBlue = 0xFF2040E0;

// Drops the alpha and reverses the channel order: the pixel 0xFF20A040 becomes the COLORREF
// 0x0040A020.
COLORREF Ref(std::uint32_t pixel) {
    return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
}

// Counts the calls of the image-file wait hook. The hook returns at once, so a missing file costs
// the tests no delay, and zero means that no try had to be repeated.
int g_waits = 0;
void CountWait(int) { ++g_waits; }

// A white top-level window under the boxes.
class Parent : public CWnd {
public:
    BOOL Make() {
        // WS_CLIPCHILDREN keeps the white fill of this window from painting over the boxes.
        return CreateEx(0, nullptr, "pictures", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20,
                        460, 240, nullptr, nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ERASEBKGND) {
            RECT r;
            ::GetClientRect(m_hWnd, &r);
            ::FillRect(reinterpret_cast<HDC>(wParam), &r,
                       static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            // A non-zero answer tells the system that the background is done.
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class PictureBoxTest : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        // The process id in the name keeps test runs going on at the same time out of each other's
        // files.
        folder_ = std::filesystem::temp_directory_path() / ("picbox_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        g_waits = 0;
        skin::SetImageFileWait(&CountWait);
        ASSERT_TRUE(parent_.Make());
    }
    // The window goes before the base fixture takes down what it stands on, and the hook is taken
    // out so that later tests do not count into g_waits. The error code overload keeps a failed
    // removal from throwing.
    void TearDown() override {
        parent_.DestroyWindow();
        skin::SetImageFileWait(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        SkinWindowTest::TearDown();
    }
    // A TGA file of w x h pixels coloured by `pixel`.
    std::string Picture(const std::string& name, int w, int h,
                        const std::function<std::uint32_t(int, int)>& pixel) {
        std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y) * w + x] = pixel(x, y);
        std::string path = (folder_ / name).string();
        skin::DSImageHandle out{};
        EXPECT_EQ(skin::OpenImageFile(&out, path.c_str(), skin::kImageWrite | skin::kCreateAlways),
                  skin::kImageOk);
        skin::DSImageWrite write{px.data(), w, h, 32, 0, 0, false};
        EXPECT_EQ(skin::EncodeImage(&out, &write), skin::kImageOk);
        // The file has to be closed before its path goes to a box, which opens it for itself.
        skin::CloseImage(&out);
        return path;
    }
    // Every pixel of the box's client: `inside` within `r`, the background elsewhere; channels
    // may differ by `tolerance` (bilinear scaling rounds).
    void ExpectPicture(CDSPictureBox& box, const RECT& r,
                       const std::function<COLORREF(int, int)>& inside, int tolerance = 0) {
        // Pending paints must reach the windows first, or the composed desktop would show an older
        // state.
        display->PumpUntilIdle();
        HBITMAP desktop = display->Compose();
        BITMAP bm{};
        ASSERT_NE(GetObject(desktop, sizeof bm, &bm), 0);
        std::vector<std::uint32_t> screen(static_cast<std::size_t>(bm.bmWidth) * bm.bmHeight);
        ASSERT_GT(GetBitmapBits(desktop, static_cast<LONG>(screen.size() * 4), screen.data()), 0);
        RECT client;
        ::GetClientRect(box.m_hWnd, &client);
        int wrong = 0;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x) {
                // The composed bitmap covers the whole desktop, so each client point is moved to
                // screen coordinates before it is looked up. The box must therefore lie wholly on
                // the desktop and be covered by nothing.
                POINT p = ScreenPoint(box.m_hWnd, x, y);
                // Right and bottom are exclusive: {10, 20, 90, 80} covers 80 by 60 pixels. An
                // empty rectangle holds no point, so the whole client must then show the
                // background.
                bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                COLORREF want = in ? inside(x, y) : kBack;
                std::uint32_t px = screen[static_cast<std::size_t>(p.y) * bm.bmWidth + p.x];
                COLORREF got = Ref(px);
                bool near = true;
                for (int shift : {0, 8, 16}) {
                    int d = static_cast<int>(got >> shift & 0xFF) -
                            static_cast<int>(want >> shift & 0xFF);
                    near = near && d <= tolerance && d >= -tolerance;
                }
                // Every wrong pixel is counted, but only the first five are printed, so a
                // misplaced picture does not flood the log.
                if (!near && ++wrong <= 5)
                    ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << got << " want "
                                  << want;
            }
        EXPECT_EQ(wrong, 0);
    }

    std::filesystem::path folder_;
    Parent parent_;
};

TEST_F(PictureBoxTest, LayoutFlagsSizeAndPlaceThePicture) {
    const std::string small = Picture("small.tga", 40, 30, [](int, int) { return kRed; });
    const std::string wide =
        Picture("wide.tga", 200, 50, [](int x, int) { return x < 100 ? kGreen : kBlue; });
    // The file is held by reference, so the two path strings above must outlive the table.
    struct Case {
        const char* name;
        const std::string& file;
        int flags;
        RECT drawn;
        COLORREF colour;
    };
    // Each box is 100 by 100. The 40 by 30 picture enlarges to 80 by 60, centred at (100 - 80) / 2
    // = 10 and (100 - 60) / 2 = 20. The 200 by 50 one is wider than the box: with 0x4 nothing is
    // drawn, and with 0x10 its left 100 columns show, so all of it is green, even though 0x2
    // centres it vertically. When 0x1 and 0x2 are both set, 0x1 wins; without a size flag the
    // natural size is used, and without a position flag the top left corner.
    const Case cases[] = {
        {"enlarged_centred", small, 0x4 | 0x2, {10, 20, 90, 80}, Ref(kRed)},
        {"too_large_to_enlarge", wide, 0x4, {0, 0, 0, 0}, kBack},
        {"natural_cut_centred", wide, 0x10 | 0x2, {0, 25, 100, 75}, Ref(kGreen)},
        {"stretched", small, 0x8, {0, 0, 100, 100}, Ref(kRed)},
        {"natural_top_left", small, 0x10 | 0x1 | 0x2, {0, 0, 40, 30}, Ref(kRed)},
        {"default_natural_centred", small, 0x12, {30, 35, 70, 65}, Ref(kRed)},
        {"no_size_flag", small, 0x2, {30, 35, 70, 65}, Ref(kRed)},
        {"no_position_flag", small, 0x10, {0, 0, 40, 30}, Ref(kRed)},
    };
    // All eight side by side, four to a row, for one screenshot.
    std::vector<std::unique_ptr<CDSPictureBox>> boxes;
    for (const Case& c : cases) {
        // Boxes stand 110 apart, which leaves a gap of 10: index 5 lands at (120, 120). The last
        // column ends at 440 and the second row at 220, inside the parent's 460 by 240.
        const int i = static_cast<int>(boxes.size()), x = 10 + 110 * (i % 4),
                  y = 10 + 110 * (i / 4);
        boxes.push_back(std::make_unique<CDSPictureBox>());
        ASSERT_TRUE(boxes.back()->Create(nullptr, "", WS_CHILD | WS_VISIBLE,
                                         CRect(x, y, x + 100, y + 100), &parent_, 100 + i));
        boxes.back()->SetImage(c.file.c_str(), c.flags);
        EXPECT_EQ(boxes.back()->GetLayout(), c.flags);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Scaled layouts go through the bilinear blit, which may round a channel down by one.
        const bool scaled = (c.flags & 0xC) != 0;
        ExpectPicture(
            *boxes[i], c.drawn, [&](int, int) { return c.colour; }, scaled ? 1 : 0);
    }
    Screenshot("picture_box_layouts");
    for (auto& box : boxes) box->DestroyWindow();
    EXPECT_EQ(g_waits, 0);
}

TEST_F(PictureBoxTest, AnUnchangedPictureIsNotReadAgainAndAResizeComposesItAnew) {
    const std::string path = Picture("kept.tga", 40, 30, [](int, int) { return kBlue; });
    CDSPictureBox box;
    ASSERT_TRUE(box.Create(path.c_str(), "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110),
                           &parent_, 101));
    display->PumpUntilIdle();
    // The box was created with a path but no flags, and the picture appears at natural size in the
    // centre: (100 - 40) / 2 = 30 and (100 - 30) / 2 = 35.
    EXPECT_EQ(box.GetComposeCount(), 1);
    ExpectPicture(box, RECT{30, 35, 70, 65}, [](int, int) { return Ref(kBlue); });

    std::filesystem::remove(path);  // only the kept picture can show it now
    box.Invalidate(TRUE);
    display->PumpUntilIdle();
    // The count stays at 1 because a repaint of the same size and layout draws the kept picture
    // without composing.
    EXPECT_EQ(box.GetComposeCount(), 1);
    ExpectPicture(box, RECT{30, 35, 70, 65}, [](int, int) { return Ref(kBlue); });
    // The same name with other flags changes nothing.
    EXPECT_EQ(box.SetImage(path.c_str(), 0x8), 1);
    display->PumpUntilIdle();
    EXPECT_EQ(box.GetLayout(), 0x12);
    EXPECT_EQ(box.GetComposeCount(), 1);
    EXPECT_EQ(g_waits, 0);
    Screenshot("picture_box_kept");

    // A new size composes again: the file is gone, so the background shows and each later
    // paint tries the file again.
    Picture("kept.tga", 40, 30, [](int, int) { return kBlue; });
    box.SetWindowPos(nullptr, 0, 0, 60, 50, SWP_NOMOVE | SWP_NOZORDER);
    parent_.Invalidate(TRUE);
    display->PumpUntilIdle();
    EXPECT_EQ(box.GetComposeCount(), 2);
    // In the 60 by 50 box the centred picture starts at (60 - 40) / 2 = 10 and (50 - 30) / 2 = 10.
    ExpectPicture(box, RECT{10, 10, 50, 40}, [](int, int) { return Ref(kBlue); });
    std::filesystem::remove(path);
    // Unlike SetImage with the same name, SetLayout with a new value discards the kept picture, so
    // the box has to go back to the file, which is now missing.
    box.SetLayout(0x11);
    display->PumpUntilIdle();
    EXPECT_EQ(box.GetComposeCount(), 3);
    EXPECT_EQ(g_waits, 3);  // three tries of the missing file
    ExpectPicture(box, RECT{0, 0, 0, 0}, [](int, int) { return kBack; });
    box.Invalidate(TRUE);
    display->PumpUntilIdle();
    // A failed compose counts too but leaves nothing to keep, so a plain repaint, which left the
    // count alone earlier, now raises it from 3 to 4.
    EXPECT_EQ(box.GetComposeCount(), 4);
    Screenshot("picture_box_missing_file");
    box.DestroyWindow();
}

TEST_F(PictureBoxTest, ABoxWithoutAPictureShowsTheBackground) {
    CDSPictureBox box;
    ASSERT_TRUE(
        box.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 70, 50), &parent_, 102));
    // With an empty rectangle the colour function is not called; each pixel is compared with
    // kBack.
    ExpectPicture(box, RECT{0, 0, 0, 0}, [](int, int) { return kBack; });
    EXPECT_EQ(box.GetImageName(), nullptr);
    EXPECT_EQ(g_waits, 0);  // no name, no file to try
    box.DestroyWindow();
}

}  // namespace
}  // namespace picture_box_test
