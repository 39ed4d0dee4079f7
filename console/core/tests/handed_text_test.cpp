// Texts handed over with a message: the block's contents and size, and a post that delivers the
// text once or, when it cannot, frees it on the sender's side (LeakSanitizer sees a text freed
// by nobody, AddressSanitizer one freed twice).
#include "console/core/handed_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/wnd.h"

namespace {

TEST(HandedTextTest, BlocksHoldTheTextCutToTheirSizeAndZerosAfter) {
    const struct {
        const char* name;
        std::string text;
        std::size_t size;
        std::string held;
        std::size_t blockSize;
    } cases[] = {
        {"sized to the text", "ready", 0, "ready", 6},
        {"empty text", "", 0, "", 1},
        {"larger block", "ab", 8, "ab", 8},
        {"cut to fit", "abcdef", 4, "abc", 4},
        {"one byte holds only the end", "abc", 1, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandedText block(NewHandedText(c.text, c.size));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(std::string(block.get()), c.held);
        for (std::size_t i = c.held.size(); i < c.blockSize; ++i)
            EXPECT_EQ(block.get()[i], '\0') << "byte " << i;
    }
    FreeHandedText(nullptr);
}

// Keeps what each handed-over text said, and frees it as the receiver of a text does.
class TextReceiver : public CWnd {
public:
    struct Got {
        UINT message;
        std::string text;
        LONG_PTR other;
    };
    std::vector<Got> got;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kInWParam || message == kInLParam) {
            const bool inW = message == kInWParam;
            HandedText text(reinterpret_cast<char*>(inW ? wParam : static_cast<WPARAM>(lParam)));
            got.push_back({message, text.get(),
                           inW ? static_cast<LONG_PTR>(lParam) : static_cast<LONG_PTR>(wParam)});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    static constexpr UINT kInWParam = WM_APP + 1;
    static constexpr UINT kInLParam = WM_APP + 2;
};

TEST(HandedTextTest, APostDeliversTheTextOnceAndAFailedPostFreesIt) {
    tarvex::display::HeadlessDisplay display;
    TextReceiver receiver;
    ASSERT_TRUE(receiver.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_TRUE(PostHandedText(receiver.m_hWnd, TextReceiver::kInWParam, NewHandedText("first"),
                               HandedTextSlot::kWParam, 80));
    EXPECT_TRUE(PostHandedText(receiver.m_hWnd, TextReceiver::kInLParam,
                               NewHandedText("second", 1024), HandedTextSlot::kLParam,
                               kHandedTextMark));
    display.PumpUntilIdle();
    ASSERT_EQ(receiver.got.size(), 2u);
    EXPECT_EQ(receiver.got[0].text, "first");
    EXPECT_EQ(receiver.got[0].other, 80);
    EXPECT_EQ(receiver.got[1].text, "second");
    EXPECT_EQ(receiver.got[1].other, static_cast<LONG_PTR>(kHandedTextMark));

    // No window to take them: the sender's side frees the texts.
    const HWND gone = receiver.m_hWnd;
    receiver.DestroyWindow();
    EXPECT_FALSE(PostHandedText(gone, TextReceiver::kInWParam, NewHandedText("lost"),
                                HandedTextSlot::kWParam, 0));
    EXPECT_FALSE(PostHandedText(gone, TextReceiver::kInLParam, NewHandedText("lost", 256),
                                HandedTextSlot::kLParam, kHandedTextMark));
    display.PumpUntilIdle();
    EXPECT_EQ(receiver.got.size(), 2u);
}

}  // namespace
