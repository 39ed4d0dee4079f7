// The animated picture control on a headless screen: what it loads (animated and one-frame GIFs,
// other pictures, bad files), frames advancing by their own delays through posts to its window,
// a post of a stopped animation ignored, the thread stopped and joined by Stop, destruction of
// the window and of the object, drawing stretched over the background, and a screenshot of the
// program's port-state pictures in both of their frames.
#include "console/controls/picture_ex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

#include "controls_fixture.h"
#include "platform/paths.h"
#include "testing/temp_folder.h"

namespace picture_ex_test {

using tarvex::DecodedImage;

DecodedImage Solid(int w, int h, std::uint32_t argb, int delayMs) {
    DecodedImage d;
    d.width = w;
    d.height = h;
    d.pixels.assign(static_cast<std::size_t>(w) * h, argb);
    d.delayMs = delayMs;
    return d;
}

std::string Bytes(const std::vector<DecodedImage>& frames) {
    std::vector<std::uint8_t> out;
    EXPECT_EQ(tarvex::EncodeGifFrames(frames, &out), tarvex::ImageError::None);
    return std::string(out.begin(), out.end());
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The animation thread's wait under the test's control: every wait is noted with its delay and
// lasts until the test releases it, or until the thread is stopped.
class Stepper {
public:
    CPictureEx::FrameWait Wait() {
        return [this](std::stop_token stop, int ms) {
            std::unique_lock<std::mutex> held(lock_);
            asked_.push_back(ms);
            const std::size_t mine = asked_.size();
            changed_.notify_all();
            const bool passed = changed_.wait(held, stop, [&] { return released_ >= mine; });
            if (!passed) ++stopped_;
            changed_.notify_all();
            return passed;
        };
    }
    // Waits (bounded) until the thread has asked for its n-th wait.
    bool Asked(std::size_t n) {
        std::unique_lock<std::mutex> held(lock_);
        return changed_.wait_for(held, std::chrono::seconds(10),
                                 [&] { return asked_.size() >= n; });
    }
    // Ends every wait asked so far.
    void Release() {
        std::lock_guard<std::mutex> held(lock_);
        released_ = asked_.size();
        changed_.notify_all();
    }
    std::vector<int> AskedDelays() {
        std::lock_guard<std::mutex> held(lock_);
        return asked_;
    }
    int Stopped() {
        std::lock_guard<std::mutex> held(lock_);
        return stopped_;
    }

private:
    std::mutex lock_;
    std::condition_variable_any changed_;
    std::vector<int> asked_;
    std::size_t released_ = 0;
    int stopped_ = 0;
};

class PictureExTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_FALSE(dir_.Path().empty());
        // Red 100 ms, green 250 ms, blue 5 ms (shown as 100 ms).
        animated_ = dir_.Write("three.gif",
                               Bytes({Solid(4, 4, 0xFFFF0000u, 100), Solid(4, 4, 0xFF00FF00u, 250),
                                      Solid(4, 4, 0xFF0000FFu, 5)}));
    }
    std::unique_ptr<CPictureEx> Make(int x = 10, int y = 10, int w = 40, int h = 40) {
        auto picture = std::make_unique<CPictureEx>();
        EXPECT_TRUE(picture->Create("", WS_CHILD | WS_VISIBLE | SS_BLACKRECT,
                                    CRect(x, y, x + w, y + h), &parent, 2312));
        return picture;
    }
    tarvex_test::TempFolder dir_{"tarvex-picture"};
    std::string animated_;
    Stepper stepper_;  // outlives every picture of a test
};

TEST_F(PictureExTest, LoadsAnimatedAndStillPicturesAndRefusesBadFiles) {
    DecodedImage png = Solid(3, 2, 0xFF102030u, 0);
    std::vector<std::uint8_t> pngBytes;
    ASSERT_EQ(tarvex::EncodeImage(png, tarvex::ImageFormat::Png, &pngBytes),
              tarvex::ImageError::None);
    const std::string still =
        dir_.Write("still.png", std::string(pngBytes.begin(), pngBytes.end()));
    const std::string one = dir_.Write("one.gif", Bytes({Solid(5, 5, 0xFF00FF00u, 300)}));
    const std::string bad = dir_.Write("bad.gif", ReadAll(animated_).substr(0, 20));
    struct Case {
        const char* name;
        std::string path;
        BOOL loaded;
        tarvex::ImageError error;
        int frames;
        bool gif, animated;
        SIZE size;
        std::vector<int> delays;
    } cases[] = {
        {"animated gif",
         animated_,
         TRUE,
         tarvex::ImageError::None,
         3,
         true,
         true,
         {4, 4},
         {100, 250, 100}},
        {"one-frame gif", one, TRUE, tarvex::ImageError::None, 1, true, false, {5, 5}, {300}},
        {"png",
         still,
         TRUE,
         tarvex::ImageError::None,
         1,
         false,
         false,
         {3, 2},
         {CPictureEx::kDefaultDelayMs}},
        {"missing file",
         dir_.File("none.gif"),
         FALSE,
         tarvex::ImageError::FileNotFound,
         0,
         false,
         false,
         {0, 0},
         {}},
        {"cut gif", bad, FALSE, tarvex::ImageError::Malformed, 0, false, false, {0, 0}, {}},
    };
    auto picture = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(picture->LoadFile(c.path.c_str()), c.loaded);
        EXPECT_EQ(picture->LastError(), c.error);
        EXPECT_EQ(picture->IsLoaded(), c.loaded == TRUE);
        EXPECT_EQ(picture->GetFrameCount(), c.frames);
        EXPECT_EQ(picture->IsGIF(), c.gif);
        EXPECT_EQ(picture->IsAnimatedGIF(), c.animated);
        EXPECT_EQ(picture->GetSize().cx, c.size.cx);
        EXPECT_EQ(picture->GetSize().cy, c.size.cy);
        for (std::size_t i = 0; i < c.delays.size(); ++i)
            EXPECT_EQ(picture->GetFrameDelay(static_cast<int>(i)), c.delays[i]) << i;
        // Only a picture of several frames starts a thread.
        EXPECT_EQ(picture->Start(), c.loaded);
        EXPECT_EQ(picture->IsAnimating(), c.animated);
        picture->Stop();
        EXPECT_FALSE(picture->IsAnimating());
    }
    CPictureEx windowless;
    ASSERT_TRUE(windowless.LoadFile(animated_.c_str()));
    EXPECT_FALSE(windowless.Start());
    EXPECT_FALSE(windowless.IsAnimating());
}

TEST_F(PictureExTest, FramesAdvanceByTheirDelaysThroughPostsToTheWindow) {
    auto picture = Make();
    picture->SetBkColor(RGB(255, 255, 255));
    picture->SetFrameWait(stepper_.Wait());
    ASSERT_TRUE(picture->LoadFile(animated_.c_str()));
    ASSERT_TRUE(picture->Start());
    ASSERT_TRUE(stepper_.Asked(1));
    EXPECT_EQ(picture->GetCurrentFrame(), 0);
    EXPECT_EQ(Pixel(picture->m_hWnd, 20, 20), 0xFF0000u);
    // Each step: the delay the thread waited, then the frame and colour the window shows.
    struct Step {
        int waited;
        int frame;
        std::uint32_t colour;
    } steps[] = {
        {100, 1, 0x00FF00u}, {250, 2, 0x0000FFu}, {100, 0, 0xFF0000u}, {100, 1, 0x00FF00u}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stepper_.AskedDelays().at(i), steps[i].waited);
        // Nothing changes until the delay is over.
        display->PumpUntilIdle();
        EXPECT_EQ(picture->GetCurrentFrame(), i == 0 ? 0 : steps[i - 1].frame);
        stepper_.Release();
        ASSERT_TRUE(stepper_.Asked(i + 2));  // the frame was posted before the next wait
        display->PumpUntilIdle();
        EXPECT_EQ(picture->GetCurrentFrame(), steps[i].frame);
        EXPECT_EQ(Pixel(picture->m_hWnd, 20, 20), steps[i].colour);
    }
    picture->Stop();
    EXPECT_EQ(stepper_.Stopped(), 1);
}

TEST_F(PictureExTest, AFramePostedBeforeStopIsIgnored) {
    auto picture = Make();
    picture->SetFrameWait(stepper_.Wait());
    ASSERT_TRUE(picture->LoadFile(animated_.c_str()));
    ASSERT_TRUE(picture->Start());
    ASSERT_TRUE(stepper_.Asked(1));
    stepper_.Release();
    ASSERT_TRUE(stepper_.Asked(2));  // frame 1 is posted, not yet delivered
    picture->Stop();
    display->PumpUntilIdle();
    EXPECT_EQ(picture->GetCurrentFrame(), 0);
    // A new start shows from the first frame, and its own posts count again.
    ASSERT_TRUE(picture->Start());
    ASSERT_TRUE(stepper_.Asked(3));
    stepper_.Release();
    ASSERT_TRUE(stepper_.Asked(4));
    display->PumpUntilIdle();
    EXPECT_EQ(picture->GetCurrentFrame(), 1);
    // Loading another picture stops the running one first.
    ASSERT_TRUE(picture->LoadFile(animated_.c_str()));
    EXPECT_FALSE(picture->IsAnimating());
    EXPECT_EQ(stepper_.Stopped(), 2);
}

TEST_F(PictureExTest, DestroyingTheWindowOrTheObjectStopsAndJoinsTheThread) {
    // With the real wait and frames of a minute: only the stop token can end the waits.
    const std::string slow = dir_.Write(
        "slow.gif", Bytes({Solid(4, 4, 0xFFFF0000u, 60000), Solid(4, 4, 0xFF00FF00u, 60000)}));
    struct Case {
        const char* name;
        bool destroyWindowFirst;
    } cases[] = {{"window destroyed", true}, {"object deleted", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = Make();
        ASSERT_TRUE(picture->LoadFile(slow.c_str()));
        ASSERT_TRUE(picture->Start());
        ASSERT_TRUE(picture->IsAnimating());
        const auto began = std::chrono::steady_clock::now();
        if (c.destroyWindowFirst) {
            picture->DestroyWindow();
            EXPECT_FALSE(picture->IsAnimating());
        }
        picture.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(30));
        display->PumpUntilIdle();
    }
    // Many pictures started and destroyed at once (the panel's port pictures), under the
    // sanitizers: no thread outlives its picture, no post reaches a freed object.
    for (int round = 0; round < 20; ++round) {
        std::vector<std::unique_ptr<CPictureEx>> pictures;
        for (int i = 0; i < 8; ++i) {
            pictures.push_back(Make(10 + i * 20, 60, 16, 16));
            ASSERT_TRUE(pictures.back()->LoadFile(animated_.c_str()));
            ASSERT_TRUE(pictures.back()->Start());
        }
        display->PumpUntilIdle();
        for (std::size_t i = 0; i < pictures.size(); i += 2) pictures[i]->DestroyWindow();
        pictures.clear();
        display->PumpUntilIdle();
    }
}

TEST_F(PictureExTest, DrawsTheFrameStretchedOverTheBackground) {
    DecodedImage quad = Solid(2, 2, 0xFFFF0000u, 0);
    quad.pixels[1] = 0x00000000u;  // transparent: the background shows
    quad.pixels[2] = 0xFF0000FFu;
    quad.pixels[3] = 0x80FFFFFFu;  // half white over the background (kept as opaque white)
    auto picture = Make(10, 10, 20, 10);
    ASSERT_TRUE(picture->LoadFile(dir_.Write("quad.gif", Bytes({quad})).c_str()));
    picture->SetBkColor(RGB(0, 128, 0));
    ASSERT_TRUE(picture->Start());
    struct Probe {
        int x, y;
        std::uint32_t colour;
    } probes[] = {{2, 2, 0xFF0000u}, {15, 2, 0x008000u}, {2, 8, 0x0000FFu}, {15, 8, 0xFFFFFFu}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(Pixel(picture->m_hWnd, p.x, p.y), p.colour);
    }
    std::vector<std::uint32_t> block(4);
    picture->Compose(block.data(), 2, 2);
    EXPECT_EQ(block[1], 0x008000u);
    // Unloaded, the static paints itself again (SS_BLACKRECT: the window frame colour).
    picture->UnLoad();
    const COLORREF frame = ::GetSysColor(COLOR_WINDOWFRAME);
    EXPECT_EQ(Pixel(picture->m_hWnd, 2, 2),
              (GetRValue(frame) << 16) | (GetGValue(frame) << 8) | GetBValue(frame));
}

TEST_F(PictureExTest, PortStatePicturesBlink) {
    const std::string folder = tarvex_test::BuildPath("bin/devimg");
    const char* files[] = {"greenp.gif", "yellowp.gif", "redp.gif"};
    // The top row shows each picture's first frame, the bottom row its second.
    std::vector<std::unique_ptr<Stepper>> steppers;
    std::vector<std::unique_ptr<CPictureEx>> shown;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(files[i]);
            steppers.push_back(std::make_unique<Stepper>());
            auto picture = Make(20 + i * 80, 20 + row * 80, 64, 64);
            ASSERT_TRUE(picture->LoadFile(tarvex::join_path(folder, files[i]).c_str()));
            EXPECT_TRUE(picture->IsAnimatedGIF());
            ASSERT_EQ(picture->GetFrameCount(), 2);
            EXPECT_GE(picture->GetFrameDelay(0), CPictureEx::kMinDelayMs);
            picture->SetFrameWait(steppers.back()->Wait());
            ASSERT_TRUE(picture->Start());
            ASSERT_TRUE(steppers.back()->Asked(1));
            if (row == 1) {
                steppers.back()->Release();
                ASSERT_TRUE(steppers.back()->Asked(2));
            }
            shown.push_back(std::move(picture));
        }
    display->PumpUntilIdle();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(shown[i]->GetCurrentFrame(), i < 3 ? 0 : 1) << i;
    // The second frame is the dimmer one.
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t bright = Pixel(shown[i]->m_hWnd, 40, 40);
        const std::uint32_t dim = Pixel(shown[i + 3]->m_hWnd, 40, 40);
        auto sum = [](std::uint32_t c) { return (c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF); };
        EXPECT_GT(sum(bright), sum(dim)) << files[i];
    }
    Shot("picture_ex_port_states");
    shown.clear();  // before the steppers they wait on
}

}  // namespace picture_ex_test
