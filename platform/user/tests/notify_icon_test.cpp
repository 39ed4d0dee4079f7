// Notification-area icons kept by the process: what NIM_ADD, NIM_MODIFY and NIM_DELETE keep and
// refuse, clicks delivered as the callback message, icons leaving with their window, and the
// reports a display's bridge gets.
#include "platform/notify_icon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "platform/gdi_surface.h"
#include "platform/last_error.h"
#include "test_windows.h"

using namespace usertest;

namespace {

// Data puts this number in every record, and Callbacks uses it to pick the icon messages out of
// the log.
constexpr UINT kTrayMessage = WM_USER + 42;

// A 16 x 16 icon of one colour (colour words as stored: 0x00RRGGBB), mask all clear.
HICON SolidIcon(std::uint32_t colour) {
    std::uint32_t* bits = nullptr;
    HBITMAP image = tarvex::gfx::CreateDib32(16, 16, &bits);
    for (int i = 0; i < 16 * 16; ++i) bits[i] = colour;
    // One bit per pixel makes 2 bytes for each 16-pixel row. Clear mask bits let the colour bitmap
    // show everywhere.
    BYTE maskRows[16 * 2] = {};
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, maskRows);
    ICONINFO info{TRUE, 0, 0, mask, image};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are still ours to delete. The caller owns
    // the icon returned.
    DeleteObject(image);
    DeleteObject(mask);
    return icon;
}

// The colour of the icon's top left pixel (colour words as stored), or ~0 when it is no icon.
std::uint32_t IconColour(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return ~0u;
    std::uint32_t colour = ~0u;
    if (info.hbmColor) {
        auto view = tarvex::gfx::LockBitmapPixels(info.hbmColor);
        // Dropping the top byte keeps a real colour at or below 0xFFFFFF, so it cannot be mistaken
        // for the ~0 that stands for no picture.
        if (view.pixels) colour = view.pixels[0] & 0x00FFFFFFu;
        // GetIconInfo creates new bitmaps on each call and the caller owns them, so both are
        // deleted here.
        DeleteObject(info.hbmColor);
    }
    DeleteObject(info.hbmMask);
    return colour;
}

// Fills in the callback message, icon and tip whatever the flags say, so a test can show that
// fields without their flag are ignored.
NOTIFYICONDATA Data(HWND hwnd, UINT id, UINT flags, HICON icon = nullptr, const char* tip = "") {
    NOTIFYICONDATA d{};
    d.cbSize = sizeof d;
    d.hWnd = hwnd;
    d.uID = id;
    d.uFlags = flags;
    d.uCallbackMessage = kTrayMessage;
    d.hIcon = icon;
    // The record starts zeroed and the last byte is not written, so the tip is terminated even
    // when it is cut.
    std::strncpy(d.szTip, tip, sizeof d.szTip - 1);
    return d;
}

// What a display's bridge was told, one line per call.
class RecordingBridge : public tarvex::user::NotifyIconBridge {
public:
    void IconAdded(const tarvex::user::NotifyIcon& i) override {
        // The colour is read during the call and kept as text, so the line stays valid if the icon
        // handle later goes. A green icon 1 with tip "one" gives "add 1 one 65280".
        calls.push_back("add " + std::to_string(i.id) + " " + i.tip + " " +
                        std::to_string(IconColour(i.icon)));
    }
    void IconChanged(const tarvex::user::NotifyIcon& i) override {
        calls.push_back("change " + std::to_string(i.id) + " " + i.tip + " " +
                        std::to_string(IconColour(i.icon)));
    }
    void IconRemoved(HWND, UINT id) override { calls.push_back("remove " + std::to_string(id)); }
    std::vector<std::string> calls;
};

// The icons and the bridge are state of the whole process, so each test has to leave none behind.
// Every icon here belongs to owner_ or other_, and destroying those windows is what clears up
// after a test.
class NotifyIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        Handlers().clear();
        DefaultHandler() = nullptr;
        RegisterTestClass("TrayOwner");
        owner_ = CreateWindowEx(0, "TrayOwner", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                TestInstance(), nullptr);
        other_ = CreateWindowEx(0, "TrayOwner", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                TestInstance(), nullptr);
        // The tip test switches the process code page, so the value found here is put back in
        // TearDown.
        savedPage_ = tarvex::ansi_code_page();
    }
    void TearDown() override {
        // Comes before the windows are destroyed: a test's bridge is a local that is gone by now,
        // and each icon removed would be reported to it.
        tarvex::user::SetNotifyIconBridge(nullptr);
        tarvex::set_ansi_code_page(savedPage_);
        DestroyAllWindows();
        EXPECT_TRUE(tarvex::user::NotifyIcons().empty()) << "icons outlived their windows";
    }
    // The callback messages `hwnd` received: (wParam, lParam) pairs.
    std::vector<std::pair<WPARAM, LPARAM>> Callbacks(HWND hwnd) const {
        std::vector<std::pair<WPARAM, LPARAM>> out;
        // Reads what the window procedure logged, not the queue, so a callback that is still
        // waiting does not show until Pump has run.
        for (const Entry& e : Log())
            if (e.hwnd == hwnd && e.msg == kTrayMessage) out.emplace_back(e.wparam, e.lparam);
        return out;
    }
    HWND owner_ = nullptr, other_ = nullptr;
    UINT savedPage_ = CP_UTF8;
};

TEST_F(NotifyIconTest, AddKeepsACopyOfTheIconWithTipAndCallback) {
    HICON red = SolidIcon(0xFF0000);
    auto d = Data(owner_, 7, NIF_MESSAGE | NIF_ICON | NIF_TIP, red, "Tarvex console");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
    // Destroyed before the kept icon is looked at, so the colour check below passes only if a copy
    // was made.
    DestroyIcon(red);  // the caller may let its own handle go

    tarvex::user::NotifyIcon kept;
    ASSERT_TRUE(tarvex::user::FindNotifyIcon(owner_, 7, &kept));
    EXPECT_EQ(kept.hwnd, owner_);
    EXPECT_EQ(kept.id, 7u);
    EXPECT_TRUE(kept.hasMessage);
    EXPECT_EQ(kept.callbackMessage, kTrayMessage);
    EXPECT_EQ(kept.tip, "Tarvex console");
    EXPECT_EQ(IconColour(kept.icon), 0xFF0000u);
    // An icon is known by window and id together: neither another id on this window nor the same
    // id on the other window finds it. A null result pointer just asks whether it exists.
    EXPECT_FALSE(tarvex::user::FindNotifyIcon(owner_, 8, nullptr));
    EXPECT_FALSE(tarvex::user::FindNotifyIcon(other_, 7, nullptr));
}

TEST_F(NotifyIconTest, ModifyChangesOnlyTheFieldsItNames) {
    HICON red = SolidIcon(0xFF0000), blue = SolidIcon(0x0000FF);
    auto d = Data(owner_, 1, NIF_MESSAGE | NIF_ICON | NIF_TIP, red, "first");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));

    struct Step {
        UINT flags;
        HICON icon;
        const char* tip;
        UINT message;
        std::uint32_t wantColour;  // ~0: no picture
        const char* wantTip;
        UINT wantMessage;
    };
    // The steps build on each other, each starting from what the last one left. The first passes a
    // blue icon and message 0 but flags only the tip, so the icon stays red and the callback stays
    // kTrayMessage. The last has no flags: it succeeds and changes nothing.
    const Step steps[] = {
        {NIF_TIP, blue, "second", 0, 0xFF0000, "second", kTrayMessage},
        {NIF_ICON, blue, "ignored", 0, 0x0000FF, "second", kTrayMessage},
        {NIF_MESSAGE, nullptr, "ignored", WM_USER + 9, 0x0000FF, "second", WM_USER + 9},
        {NIF_ICON, nullptr, "ignored", 0, ~0u, "second", WM_USER + 9},  // null: no picture
        {0, red, "ignored", 0, ~0u, "second", WM_USER + 9},
    };
    for (const Step& s : steps) {
        auto m = Data(owner_, 1, s.flags, s.icon, s.tip);
        // Replaces the number Data filled in, so a modify that wrongly took an unflagged message
        // would show up as 0.
        m.uCallbackMessage = s.message;
        ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &m)) << s.flags;
        tarvex::user::NotifyIcon kept;
        ASSERT_TRUE(tarvex::user::FindNotifyIcon(owner_, 1, &kept));
        EXPECT_EQ(IconColour(kept.icon), s.wantColour) << s.flags;
        EXPECT_EQ(kept.tip, s.wantTip) << s.flags;
        EXPECT_EQ(kept.callbackMessage, s.wantMessage) << s.flags;
    }
    DestroyIcon(red);
    DestroyIcon(blue);
}

TEST_F(NotifyIconTest, RefusedCallsChangeNothing) {
    auto first = Data(owner_, 1, NIF_TIP, nullptr, "kept");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &first));
    auto again = Data(owner_, 1, NIF_TIP, nullptr, "second add");
    auto missing = Data(owner_, 2, NIF_TIP, nullptr, "missing");
    auto badSize = Data(owner_, 1, NIF_TIP, nullptr, "bad size");
    // One byte off is enough to be refused, since the size is how the record's layout is
    // recognised.
    badSize.cbSize = sizeof badSize - 1;
    auto noWindow = Data(reinterpret_cast<HWND>(0x7777), 1, NIF_TIP, nullptr, "no window");
    // Pairs a good tip with a bad icon, so the final check on "kept" also shows that a refused
    // modify does not apply the part that was valid.
    auto notAnIcon = Data(owner_, 1, NIF_ICON | NIF_TIP, reinterpret_cast<HICON>(0x5555), "x");
    auto notAnIconNew = Data(owner_, 3, NIF_ICON, reinterpret_cast<HICON>(0x5555));
    struct Case {
        const char* what;
        DWORD message;
        NOTIFYICONDATA* data;
        DWORD error;
    };
    const Case cases[] = {
        {"add twice", NIM_ADD, &again, ERROR_ALREADY_EXISTS},
        {"modify missing", NIM_MODIFY, &missing, ERROR_NOT_FOUND},
        {"delete missing", NIM_DELETE, &missing, ERROR_NOT_FOUND},
        {"wrong size", NIM_MODIFY, &badSize, ERROR_INVALID_PARAMETER},
        {"null record", NIM_ADD, nullptr, ERROR_INVALID_PARAMETER},
        {"unknown message", 7, &again, ERROR_INVALID_PARAMETER},
        {"no window", NIM_ADD, &noWindow, ERROR_INVALID_WINDOW_HANDLE},
        {"modify with a non-icon", NIM_MODIFY, &notAnIcon, ERROR_INVALID_HANDLE},
        {"add with a non-icon", NIM_ADD, &notAnIconNew, ERROR_INVALID_HANDLE},
    };
    for (const Case& c : cases) {
        // Cleared each time so that an error left by the case before cannot pass for this one's.
        SetLastError(0);
        EXPECT_FALSE(Shell_NotifyIcon(c.message, c.data)) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    // One icon with its first tip means that no refused add left an entry and no refused modify
    // touched the existing one.
    auto icons = tarvex::user::NotifyIcons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].tip, "kept");
    EXPECT_EQ(icons[0].id, 1u);
}

TEST_F(NotifyIconTest, ClickSendsTheCallbackWithIdAndMouseMessage) {
    auto d = Data(owner_, 5, NIF_MESSAGE);
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
    const UINT mouse[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                          WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEMOVE};
    // There is no Pump before the check: for a click made on the owner's own thread, the callback
    // has been handled when the call returns.
    for (UINT m : mouse) EXPECT_TRUE(tarvex::user::ClickNotifyIcon(owner_, 5, m)) << m;
    auto got = Callbacks(owner_);
    ASSERT_EQ(got.size(), std::size(mouse));
    for (size_t i = 0; i < got.size(); ++i) {
        // wParam carries the icon's id and lParam the bare mouse message, so one window can tell
        // several icons apart by a single callback number.
        EXPECT_EQ(got[i].first, 5u) << i;
        EXPECT_EQ(got[i].second, static_cast<LPARAM>(mouse[i])) << i;
    }
    EXPECT_TRUE(Callbacks(other_).empty());
}

TEST_F(NotifyIconTest, ClickOnAnIconWithoutCallbackOrOnNoIconSendsNothing) {
    // The record does hold kTrayMessage, but without NIF_MESSAGE it must not be taken as a
    // callback.
    auto silent = Data(owner_, 1, NIF_TIP, nullptr, "no callback");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &silent));
    EXPECT_FALSE(tarvex::user::ClickNotifyIcon(owner_, 1, WM_LBUTTONUP));
    EXPECT_FALSE(tarvex::user::ClickNotifyIcon(owner_, 2, WM_LBUTTONUP));
    // No flags are needed, as a delete goes by window and id.
    auto gone = Data(owner_, 1, 0);
    ASSERT_TRUE(Shell_NotifyIcon(NIM_DELETE, &gone));
    EXPECT_FALSE(tarvex::user::ClickNotifyIcon(owner_, 1, WM_LBUTTONUP));
    // Lets anything queued by mistake reach the log before it is checked for being empty.
    Pump();
    EXPECT_TRUE(Callbacks(owner_).empty());
}

TEST_F(NotifyIconTest, ClickFromAnotherThreadIsQueuedWithoutWaiting) {
    auto d = Data(owner_, 3, NIF_MESSAGE);
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
    // Written by the clicker and read after the join, so it needs no lock.
    bool delivered = false;
    std::thread clicker(
        [&] { delivered = tarvex::user::ClickNotifyIcon(owner_, 3, WM_RBUTTONUP); });
    clicker.join();  // returns although the owner's thread is not pumping
    EXPECT_TRUE(delivered);
    // The click was accepted but is still queued; the procedure runs on the owner's thread, in the
    // Pump below.
    EXPECT_TRUE(Callbacks(owner_).empty());
    Pump();
    auto got = Callbacks(owner_);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, 3u);
    EXPECT_EQ(got[0].second, static_cast<LPARAM>(WM_RBUTTONUP));
}

TEST_F(NotifyIconTest, LongTipIsCutOnACharacterBoundary) {
    struct Case {
        UINT page;
        std::string tip;  // bytes of the page, written without terminator when 128 long
        size_t kept;
    };
    // 126 ASCII bytes, then a character that would end past byte 127.
    const std::string ascii126(126, 'a');
    // At most 127 bytes are kept, leaving room for the terminator. After 126 letters, a three-byte
    // character fills bytes 126 to 128 and is dropped whole, leaving 126. After 124 letters it
    // ends at the 127-byte limit and stays. In page 936, two bytes after 125 letters just fit, and
    // the "b" behind them is cut.
    const Case cases[] = {
        {CP_UTF8, std::string(128, 'x'), 127},
        {CP_UTF8, ascii126 + "\xE4\xB8\xAD", 126},               // a three-byte character
        {CP_UTF8, std::string(124, 'a') + "\xE4\xB8\xAD", 127},  // ends at byte 127: whole
        {936,
         ascii126 + "\xD6\xD0"
                    "b",
         126},  // a GBK character at 126..127
        {936,
         std::string(125, 'a') + "\xD6\xD0"
                                 "b",
         127},
    };
    for (const Case& c : cases) {
        // The page decides which bytes form a character, so it has to be set before the tip is
        // handed over.
        ASSERT_TRUE(tarvex::set_ansi_code_page(c.page));
        auto d = Data(owner_, 9, NIF_TIP);
        // Copied raw, past what Data allows, so a tip of 128 bytes or more fills the whole field
        // without a terminator. A shorter one keeps the zero that follows it.
        std::memcpy(d.szTip, c.tip.data(), std::min(c.tip.size(), sizeof d.szTip));
        ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &d));
        tarvex::user::NotifyIcon kept;
        ASSERT_TRUE(tarvex::user::FindNotifyIcon(owner_, 9, &kept));
        EXPECT_EQ(kept.tip, c.tip.substr(0, c.kept)) << c.page << " " << c.tip.size();
        // Every case uses id 9, and adding an id that is still there would be refused.
        auto del = Data(owner_, 9, 0);
        ASSERT_TRUE(Shell_NotifyIcon(NIM_DELETE, &del));
    }
}

TEST_F(NotifyIconTest, DestroyingTheWindowRemovesItsIconsAndTellsTheBridge) {
    RecordingBridge bridge;
    tarvex::user::SetNotifyIconBridge(&bridge);
    auto a = Data(owner_, 1, NIF_TIP, nullptr, "a");
    auto b = Data(owner_, 2, NIF_TIP, nullptr, "b");
    // Has the same id as one of owner_'s icons, so removing by id alone would wrongly take this
    // one too.
    auto c = Data(other_, 1, NIF_TIP, nullptr, "c");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &a));
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &b));
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &c));
    // Forgets the three adds, leaving just what the destruction reports.
    bridge.calls.clear();
    ASSERT_TRUE(DestroyWindow(owner_));
    auto icons = tarvex::user::NotifyIcons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].hwnd, other_);
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"remove 1", "remove 2"}));
    // Clicks on what is gone reach nobody.
    EXPECT_FALSE(tarvex::user::ClickNotifyIcon(owner_, 1, WM_LBUTTONUP));
}

TEST_F(NotifyIconTest, BridgeHearsEveryChangeInOrderAndExistingIconsOnConnect) {
    HICON green = SolidIcon(0x00FF00);
    auto first = Data(owner_, 1, NIF_ICON | NIF_TIP, green, "one");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &first));
    RecordingBridge bridge;
    // Connecting reports the icons that already exist as adds, so "add 1 one" comes first although
    // that icon was added earlier.
    tarvex::user::SetNotifyIconBridge(&bridge);
    auto second = Data(owner_, 2, NIF_TIP, nullptr, "two");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, &second));
    // Changes the tip alone, yet the report describes the whole icon: the new tip with the green
    // picture it already had.
    auto tip = Data(owner_, 1, NIF_TIP, nullptr, "uno");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &tip));
    auto refused = Data(owner_, 3, NIF_TIP, nullptr, "none");
    // A refused call is not reported, so id 3 does not appear in the expected list.
    EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, &refused));
    ASSERT_TRUE(Shell_NotifyIcon(NIM_DELETE, &second));
    tarvex::user::SetNotifyIconBridge(nullptr);
    ASSERT_TRUE(Shell_NotifyIcon(NIM_DELETE, &first));  // nobody listens any more
    // 65280 for green, and 4294967295 for the second icon, which was added without a picture.
    const std::string greenText = std::to_string(0x00FF00u), none = std::to_string(~0u);
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{
                                "add 1 one " + greenText,
                                "add 2 two " + none,
                                "change 1 uno " + greenText,
                                "remove 2",
                            }));
    DestroyIcon(green);
}

}  // namespace
