// The own-caption property of frames that draw their caption themselves: read back, and a change
// of it on a top-level window (and only there) reported to the display.
#include "platform/own_caption.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_windows.h"

using namespace usertest;

namespace {

class OwnCaptionTest : public ::testing::Test {
protected:
    void TearDown() override {
        tarvex::user::SetPresenter(nullptr);
        DestroyAllWindows();
    }
};

class CountingPresenter : public tarvex::user::Presenter {
public:
    void WindowChanged(HWND h) override { changed.push_back(h); }
    void WindowDestroyed(HWND) override {}
    std::vector<HWND> changed;
};

TEST_F(OwnCaptionTest, PropertyIsReadBackAndTellsTheDisplayOnlyForTopLevelWindows) {
    RegisterTestClass("FramedOwner");
    HWND framed = CreateWindowEx(0, "FramedOwner", "framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 200, 100, nullptr, nullptr, TestInstance(), nullptr);
    HWND child = CreateWindowEx(0, "FramedOwner", "child", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20,
                                framed, nullptr, TestInstance(), nullptr);
    auto ownCaption = [](HWND h) { return tarvex::user::DrawsOwnCaption(h); };
    CountingPresenter presenter;
    tarvex::user::SetPresenter(&presenter);
    EXPECT_FALSE(ownCaption(framed));
    ASSERT_TRUE(SetProp(framed, tarvex::user::kOwnCaptionProp, reinterpret_cast<HANDLE>(1)));
    EXPECT_TRUE(ownCaption(framed));
    EXPECT_EQ(presenter.changed, std::vector<HWND>{framed});
    // Other properties, and the property on a child, are no matter for the display.
    presenter.changed.clear();
    SetProp(framed, "SomethingElse", reinterpret_cast<HANDLE>(1));
    SetProp(child, tarvex::user::kOwnCaptionProp, reinterpret_cast<HANDLE>(1));
    EXPECT_TRUE(presenter.changed.empty());
    EXPECT_EQ(RemoveProp(framed, tarvex::user::kOwnCaptionProp), reinterpret_cast<HANDLE>(1));
    EXPECT_FALSE(ownCaption(framed));
    EXPECT_EQ(presenter.changed, std::vector<HWND>{framed});
    tarvex::user::SetPresenter(nullptr);
}

}  // namespace
