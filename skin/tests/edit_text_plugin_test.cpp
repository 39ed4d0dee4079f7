// The toolkit as the plug-ins link it: a single-line skinned edit paints its text itself, on one
// line centred between its top and bottom, in COLOR_EDIT_TEXT; a password field shows only its
// mask; multi-line edits keep the platform's painting.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "edit_text_probe.h"
#include "platform/dc.h"
#include "platform/edit.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_numeric_edit.h"
#include "skin_window_fixture.h"

namespace {

constexpr COLORREF kEditText = RGB(20, 20, 20);      // COLOR_EDIT_TEXT
constexpr COLORREF kBack = RGB(255, 255, 255);       // COLOR_EDIT_BACK
constexpr COLORREF kReadOnly = RGB(236, 236, 236);   // COLOR_EDIT_READ_ONLY_BACK
constexpr COLORREF kCustom = RGB(0xA0, 0x60, 0x30);  // 0xFF3060A0 as GDI reads it

class Parent : public CWnd {
public:
    BOOL Make(int w = 460, int h = 320) {
        return CreateEx(0, nullptr, "edits", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, w, h,
                        nullptr, nullptr);
    }
};

using PluginEditTextTest = SkinWindowTest;

TEST_F(PluginEditTextTest, SingleLineTextIsPaintedOnOneCentredLineInTheEditTextColour) {
    Parent parent;
    ASSERT_TRUE(parent.Make());
    struct Case {
        const char* what;
        int height;
        DWORD style;
        std::uint32_t custom;
        COLORREF back;
    } cases[] = {
        {"low", 22, 0, 0, kBack},
        {"medium", 40, 0, 0, kBack},
        {"tall", 80, 0, 0, kBack},
        {"read-only", 40, ES_READONLY, 0, kReadOnly},
        {"disabled", 40, WS_DISABLED, 0, kReadOnly},
        {"own background", 40, 0, 0xFF3060A0, kCustom},
        {"centred", 40, ES_CENTER, 0, kBack},
        {"right-aligned", 40, ES_RIGHT, 0, kBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDSEdit edit;
        edit.m_clrBackCustom = c.custom;
        ASSERT_TRUE(edit.Create("Wg|Hq", WS_VISIBLE | c.style, CRect(10, 10, 210, 10 + c.height),
                                &parent, 80));
        display->PumpUntilIdle();
        CRect client;
        edit.GetClientRect(&client);
        // Every pixel that is not background is text, and the text colour is the edit's own.
        PixelRows text = FindPixels(*display, edit, [&](COLORREF p) { return p != c.back; });
        PixelRows core = FindPixels(*display, edit, [](COLORREF p) { return p == kEditText; });
        ASSERT_GT(text.count, 0);
        EXPECT_GT(core.count, 0);
        EXPECT_GE(core.top, text.top);
        EXPECT_LE(core.bottom, text.bottom);
        // One line, centred on the client height.
        TEXTMETRIC tm{};
        {
            CClientDC dc(&edit);
            HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), edit.GetSkinFont());
            dc.GetTextMetrics(&tm);
            ::SelectObject(dc.GetSafeHdc(), old);
        }
        EXPECT_LE(text.bottom - text.top + 1, tm.tmHeight);
        const int cell = (client.Height() - tm.tmHeight) / 2;
        EXPECT_GE(text.top, cell - 1);
        EXPECT_LE(text.bottom, cell + tm.tmHeight);
        edit.DestroyWindow();
    }
    parent.DestroyWindow();
}

TEST_F(PluginEditTextTest, HorizontalPlacementFollowsTheAlignmentStyle) {
    Parent parent;
    ASSERT_TRUE(parent.Make());
    auto inkColumns = [&](DWORD style) {
        CDSEdit edit;
        EXPECT_TRUE(edit.Create("abc", WS_VISIBLE | style, CRect(10, 10, 310, 40), &parent, 81));
        display->PumpUntilIdle();
        CRect client;
        edit.GetClientRect(&client);
        PixelRows ink = FindPixels(*display, edit, [](COLORREF p) { return p != kBack; });
        edit.DestroyWindow();
        return std::pair{ink.left, client.right - 1 - ink.right};
    };
    auto [leftL, rightL] = inkColumns(ES_LEFT);
    auto [leftC, rightC] = inkColumns(ES_CENTER);
    auto [leftR, rightR] = inkColumns(ES_RIGHT);
    EXPECT_LT(leftL, 6);
    EXPECT_GT(rightL, 200);
    EXPECT_NEAR(leftC, rightC, 3);
    EXPECT_LT(rightR, 6);
    EXPECT_GT(leftR, 200);
    parent.DestroyWindow();
}

TEST_F(PluginEditTextTest, PasswordFieldShowsItsMaskNeverItsText) {
    Parent parent;
    ASSERT_TRUE(parent.Make());
    auto pixelsOf = [&](const char* text, DWORD style) {
        CDSEdit edit;
        EXPECT_TRUE(edit.Create(text, WS_VISIBLE | style, CRect(10, 10, 210, 40), &parent, 82));
        display->PumpUntilIdle();
        std::vector<COLORREF> pixels = ClientPixels(*display, edit);
        edit.DestroyWindow();
        return pixels;
    };
    // Six characters, two of them two-byte ones: six mask characters.
    const auto secret = pixelsOf(
        "s\xC3\xA9"
        "cr\xC3\xA9t",
        ES_PASSWORD);
    EXPECT_EQ(secret, pixelsOf("******", 0));
    EXPECT_NE(secret, pixelsOf("s\xC3\xA9"
                               "cr\xC3\xA9t",
                               0));
    parent.DestroyWindow();
}

TEST_F(PluginEditTextTest, MultiLineEditKeepsThePlatformsPainting) {
    Parent parent;
    ASSERT_TRUE(parent.Make());
    CDSEdit edit;
    ASSERT_TRUE(edit.Create("first line\r\nsecond line", WS_VISIBLE | ES_MULTILINE,
                            CRect(10, 10, 210, 90), &parent, 83));
    display->PumpUntilIdle();
    CRect client;
    edit.GetClientRect(&client);
    PixelRows text = FindPixels(*display, edit, [](COLORREF p) { return p != kBack; });
    ASSERT_GT(text.count, 0);
    EXPECT_LT(text.top, client.Height() / 4);  // from the top, not centred
    EXPECT_EQ(FindPixels(*display, edit, [](COLORREF p) { return p == kEditText; }).count, 0);
    edit.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(PluginEditTextTest, PluginEditsScreenshot) {
    Parent parent;
    ASSERT_TRUE(parent.Make(460, 300));
    struct Row {
        const char* text;
        DWORD style;
        int height;
    } rows[] = {
        {"Server name: srv-monitor-01", 0, 24},
        {"\xE7\x9B\x91\xE6\x8E\xA7\xE6\x9C\x8D\xE5\x8A\xA1\xE5\x99\xA8 01", 0, 36},  // Chinese
        {"Read-only: 192.168.1.20", ES_READONLY, 24},
        {"Disabled field", WS_DISABLED, 24},
        {"password", ES_PASSWORD, 24},
        {"Centred", ES_CENTER, 24},
        {"Multi-line\r\nkept as the platform paints it", ES_MULTILINE, 44},
    };
    std::vector<std::unique_ptr<CDSEdit>> edits;
    int y = 10;
    for (const Row& row : rows) {
        auto edit = std::make_unique<CDSEdit>();
        ASSERT_TRUE(edit->Create(row.text, WS_VISIBLE | ES_AUTOHSCROLL | row.style,
                                 CRect(10, y, 300, y + row.height), &parent,
                                 90 + static_cast<UINT>(edits.size())));
        edits.push_back(std::move(edit));
        y += row.height + 6;
    }
    CDSNumericEdit number;
    ASSERT_TRUE(number.Create(&parent, CRect(310, 10, 430, 34), 120, WS_VISIBLE));
    number.SetRange(-100, 100);
    number.SetValue(42);
    Screenshot("edit_text_plugin");
    for (auto& edit : edits) edit->DestroyWindow();
    number.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace
