// The process clipboard: memory blocks, who may open the clipboard, ownership and
// WM_DESTROYCLIPBOARD, conversions between the text formats (UTF-8 and GBK code pages),
// registered formats and format enumeration.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/last_error.h"
#include "test_windows.h"

using namespace usertest;

namespace {

// Makes a movable block of exactly these bytes and adds no terminator, so callers include it:
// std::string("x", 2) is the letter and a zero byte. Once SetClipboardData accepts the block, the
// clipboard owns it.
HGLOBAL Bytes(const std::string& bytes) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

HGLOBAL Wide(const std::u16string& text) {
    // Adds one unit for the terminator and counts two bytes per unit: "one" becomes 8 bytes.
    std::string bytes(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * 2);
    return Bytes(bytes);
}

// Returns the whole block, with terminators and embedded zero bytes, so that opaque data can be
// compared in full.
std::string Read(HGLOBAL h) {
    auto* p = static_cast<const char*>(GlobalLock(h));
    std::string out(p, GlobalSize(h));
    GlobalUnlock(h);
    return out;
}

// Going through c_str() cuts the block at its first zero byte, which leaves just the text.
std::string ReadNarrow(HGLOBAL h) { return Read(h).c_str(); }

std::u16string ReadWide(HGLOBAL h) {
    std::string b = Read(h);
    // Reads up to the first zero unit, so the block has to hold a terminated UTF-16 string.
    return std::u16string(reinterpret_cast<const char16_t*>(b.data()));
}

// Runs `f` on another thread and returns its result with that thread's last error.
template <class F>
auto OnOtherThread(F f) {
    decltype(f()) result{};
    DWORD error = 0;
    std::thread t([&] {
        result = f();
        // The last error belongs to a thread, so it must be read on the same thread straight after
        // the call. The join below makes both captured values ready before they are returned.
        error = GetLastError();
    });
    t.join();
    return std::make_pair(result, error);
}

// Gives each test two windows to open the clipboard with, and a clipboard without data or owner.
// The clipboard, message log and code page are shared by the process, so they are reset around
// each test.
class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        Handlers().clear();
        DefaultHandler() = nullptr;
        RegisterTestClass("ClipWindow");
        a_ = CreateWindowEx(0, "ClipWindow", "a", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            TestInstance(), nullptr);
        b_ = CreateWindowEx(0, "ClipWindow", "b", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            TestInstance(), nullptr);
        // Start from an empty clipboard nobody owns.
        ASSERT_TRUE(OpenClipboard(nullptr));
        // Opening with a null window before emptying is what leaves the clipboard without an
        // owner.
        ASSERT_TRUE(EmptyClipboard());
        ASSERT_TRUE(CloseClipboard());
        savedPage_ = tarvex::ansi_code_page();
    }
    void TearDown() override {
        tarvex::set_ansi_code_page(savedPage_);
        // A failed assertion can leave the clipboard open. Either it is open for a window already
        // or it is opened here, so that the blocks are freed before the windows go.
        if (GetOpenClipboardWindow() || OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        DestroyAllWindows();
    }
    HWND a_ = nullptr, b_ = nullptr;
    UINT savedPage_ = CP_UTF8;
};

TEST(GlobalMemoryTest, BlocksLockCountAndStaleHandles) {
    HGLOBAL m = GlobalAlloc(GHND, 10);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(GlobalSize(m), 10u);
    auto* p = static_cast<unsigned char*>(GlobalLock(m));
    ASSERT_NE(p, nullptr);
    // GHND asks for a movable block filled with zeros.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(p[i], 0) << i;
    // Locks nest and return the same address. Two locks need two unlocks: the first returns TRUE
    // with one lock left, the second FALSE with ERROR_SUCCESS, which sets reaching zero apart from
    // a failure.
    EXPECT_EQ(GlobalLock(m), p);
    EXPECT_TRUE(GlobalUnlock(m));  // still locked once
    EXPECT_FALSE(GlobalUnlock(m));
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_NE(static_cast<void*>(p), m);  // a movable handle is not the address
    EXPECT_EQ(GlobalFree(m), nullptr);
    // After the free the handle is stale: locking gives null, the size is 0, and GlobalFree
    // signals failure by returning the handle itself.
    EXPECT_EQ(GlobalLock(m), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GlobalSize(m), 0u);
    EXPECT_EQ(GlobalFree(m), m);

    HGLOBAL fixed = GlobalAlloc(GPTR, 4);
    ASSERT_NE(fixed, nullptr);
    // For a fixed block the handle is the address, so locking returns the same value.
    EXPECT_EQ(GlobalLock(fixed), static_cast<void*>(fixed));
    GlobalUnlock(fixed);
    EXPECT_EQ(GlobalFree(fixed), nullptr);
}

TEST_F(ClipboardTest, OnlyOneThreadHasItOpen) {
    // Changing or closing the clipboard requires having opened it first.
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_EQ(SetClipboardData(CF_TEXT, Bytes(std::string("x", 2))), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);

    ASSERT_TRUE(OpenClipboard(a_));
    EXPECT_EQ(GetOpenClipboardWindow(), a_);
    // The clipboard is held by a thread, not a window: another thread is denied even with a valid
    // window of its own.
    auto [opened, error] = OnOtherThread([&] { return OpenClipboard(b_); });
    EXPECT_FALSE(opened);
    EXPECT_EQ(error, ERROR_ACCESS_DENIED);
    // A thread that does not hold the clipboard gets "not open" here, not "access denied", and the
    // holder keeps it.
    auto [closed, closeError] = OnOtherThread([] { return CloseClipboard(); });
    EXPECT_FALSE(closed);
    EXPECT_EQ(closeError, ERROR_CLIPBOARD_NOT_OPEN);
    EXPECT_TRUE(OpenClipboard(b_));  // the opening thread may open it again
    EXPECT_EQ(GetOpenClipboardWindow(), b_);
    // Opens are not counted: after two of them a single close releases the clipboard, as the other
    // thread's success below confirms.
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);

    // Opens and closes on the same thread, since no other thread could close it.
    auto [later, laterError] = OnOtherThread([&] { return OpenClipboard(b_) && CloseClipboard(); });
    EXPECT_TRUE(later) << laterError;

    // A destroyed window's handle is refused, and the clipboard stays closed.
    HWND gone = CreateWindowEx(0, "ClipWindow", "g", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               TestInstance(), nullptr);
    DestroyWindow(gone);
    EXPECT_FALSE(OpenClipboard(gone));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(ClipboardTest, EmptyingMakesTheOpenerOwnerAndTellsThePreviousOwner) {
    struct Step {
        HWND opener;
        HWND expectedOwner;
        std::vector<HWND> toldBefore;  // windows that got WM_DESTROYCLIPBOARD by this step
    };
    // The log is not cleared between steps, so each list holds all notices so far. Nobody owns the
    // clipboard at first, so step 0 tells no one; step 1 tells a_, steps 2 and 3 tell b_. Step 3
    // leaves no owner, so step 4 adds nothing.
    const std::vector<Step> steps = {
        {a_, a_, {}},
        {b_, b_, {a_}},
        {b_, b_, {a_, b_}},  // the owner emptying again is told too
        {nullptr, nullptr, {a_, b_, b_}},
        {a_, a_, {a_, b_, b_}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        ASSERT_TRUE(OpenClipboard(s.opener)) << i;
        // Puts data in before emptying, so that the check below shows a real removal and not a
        // clipboard that was empty anyway.
        ASSERT_TRUE(SetClipboardData(CF_TEXT, Bytes(std::string("old", 4)))) << i;
        ASSERT_TRUE(EmptyClipboard()) << i;
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT))
            << i;  // the earlier owner's data are gone
        EXPECT_EQ(GetClipboardOwner(), s.expectedOwner) << i;
        std::vector<HWND> told;
        for (auto& e : Log())
            if (e.msg == WM_DESTROYCLIPBOARD) told.push_back(e.hwnd);
        EXPECT_EQ(told, s.toldBefore) << i;
        // Setting data and closing must both leave the owner chosen by EmptyClipboard in place.
        ASSERT_TRUE(SetClipboardData(CF_TEXT, Bytes(std::string("new", 4)))) << i;
        ASSERT_TRUE(CloseClipboard()) << i;
        EXPECT_EQ(GetClipboardOwner(), s.expectedOwner) << i;
    }
    // The last step left a_ as the owner.
    DestroyWindow(a_);
    EXPECT_EQ(GetClipboardOwner(), nullptr);  // a destroyed owner is nobody
}

TEST_F(ClipboardTest, TextFormatsConvertIntoEachOther) {
    struct Case {
        const char* name;
        UINT codePage;
        UINT setFormat;
        std::string narrow;   // CF_TEXT and CF_OEMTEXT bytes
        std::u16string wide;  // CF_UNICODETEXT
    };
    // Each row sets one format and expects the same text from the other two. In "wide to gbk
    // loses" the emoji has no GBK form: its surrogate pair becomes a single question mark, so the
    // narrow text is "a?".
    const std::vector<Case> cases = {
        {"ascii", CP_UTF8, CF_TEXT, "plain text", u"plain text"},
        {"utf8 to wide", CP_UTF8, CF_TEXT, "h\xC3\xA9llo \xE4\xB8\xAD", u"h\u00E9llo \u4E2D"},
        {"wide to utf8", CP_UTF8, CF_UNICODETEXT, "\xE6\x96\x87 \xF0\x9F\x98\x80",
         u"\u6587 \U0001F600"},
        {"gbk to wide", 936, CF_TEXT, "\xD6\xD0\xCE\xC4 ok", u"\u4E2D\u6587 ok"},
        {"wide to gbk", 936, CF_UNICODETEXT, "\xD6\xD0\xCE\xC4", u"\u4E2D\u6587"},
        {"wide to gbk loses", 936, CF_UNICODETEXT, "a?", u"a\U0001F600"},
        {"oem follows ansi", 936, CF_OEMTEXT, "\xD6\xD0", u"\u4E2D"},
        {"empty", CP_UTF8, CF_UNICODETEXT, "", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The page must be chosen before the conversions, because it decides the narrow bytes:
        // U+4E2D is E4 B8 AD in UTF-8 but D6 D0 in page 936.
        ASSERT_TRUE(tarvex::set_ansi_code_page(c.codePage));
        ASSERT_TRUE(OpenClipboard(a_));
        ASSERT_TRUE(EmptyClipboard());
        HGLOBAL set = c.setFormat == CF_UNICODETEXT ? Wide(c.wide) : Bytes(c.narrow + '\0');
        ASSERT_EQ(SetClipboardData(c.setFormat, set), set);
        // Formats that can be converted count as available before anyone has asked for them.
        for (UINT f : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT})
            EXPECT_TRUE(IsClipboardFormatAvailable(f)) << f;
        // The format that was set comes back as the very same handle, not as a copy.
        EXPECT_EQ(GetClipboardData(c.setFormat), set);
        HGLOBAL wide = GetClipboardData(CF_UNICODETEXT);
        ASSERT_NE(wide, nullptr);
        EXPECT_EQ(ReadWide(wide), c.wide);
        for (UINT f : {CF_TEXT, CF_OEMTEXT}) {
            HGLOBAL narrow = GetClipboardData(f);
            ASSERT_NE(narrow, nullptr) << f;
            EXPECT_EQ(ReadNarrow(narrow), c.narrow) << f;
            EXPECT_EQ(GetClipboardData(f), narrow) << f;  // converted once, then kept
        }
        ASSERT_TRUE(CloseClipboard());
    }
}

TEST_F(ClipboardTest, SettingAFormatAgainFreesTheEarlierBlock) {
    ASSERT_TRUE(OpenClipboard(a_));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL first = Bytes(std::string("one", 4));
    ASSERT_EQ(SetClipboardData(CF_TEXT, first), first);
    // Forces a conversion now, so that the second SetClipboardData has a stale "one" to throw
    // away.
    HGLOBAL converted = GetClipboardData(CF_UNICODETEXT);
    EXPECT_EQ(ReadWide(converted), u"one");
    HGLOBAL second = Bytes(std::string("two", 4));
    ASSERT_EQ(SetClipboardData(CF_TEXT, second), second);
    // GlobalSize on a freed handle returns 0 and sets the error checked next, which shows that the
    // clipboard freed the replaced block.
    EXPECT_EQ(GlobalSize(first), 0u);  // freed
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(ReadWide(GetClipboardData(CF_UNICODETEXT)), u"two");  // converted afresh
    EXPECT_TRUE(EmptyClipboard());
    // Emptying frees the blocks the clipboard holds, so handles obtained from it must not be used
    // afterwards.
    EXPECT_EQ(GlobalSize(second), 0u);
    EXPECT_EQ(SetClipboardData(CF_TEXT, second), nullptr);  // a freed block is refused
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // CF_BITMAP does not accept a memory block. After a refusal the block still belongs to the
    // caller, which is why the test frees it.
    HGLOBAL bitmapBlock = Bytes("bm");
    EXPECT_EQ(SetClipboardData(CF_BITMAP, bitmapBlock), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    GlobalFree(bitmapBlock);
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, RegisteredFormatsAreOpaqueBytes) {
    UINT rows = RegisterClipboardFormat("Tarvex Rows");
    // Registered formats get ids from 0xC000 to 0xFFFF, apart from the predefined ones. Names
    // ignore case, so the second spelling finds the same id.
    EXPECT_GE(rows, 0xC000u);
    EXPECT_LE(rows, 0xFFFFu);
    EXPECT_EQ(RegisterClipboardFormat("TARVEX rows"), rows);
    UINT other = RegisterClipboardFormat("Tarvex Cells");
    EXPECT_NE(other, rows);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);
    char name[64];
    EXPECT_EQ(GetClipboardFormatName(rows, name, sizeof name), 11);
    EXPECT_STREQ(name, "Tarvex Rows");
    // A buffer of 7 holds 6 characters and the terminator, so the 11-character name is cut to
    // "Tarvex" and the result is 6.
    EXPECT_EQ(GetClipboardFormatName(rows, name, 7), 6);
    EXPECT_STREQ(name, "Tarvex");
    // Predefined formats have no registered name to return.
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT, name, sizeof name), 0);

    // The explicit length keeps the zero bytes at both ends: 4 bytes, 5 for " rows" and 1 final
    // zero make 10. A plain literal would stop at its first byte.
    const std::string payload("\x00\x01\xFE\xFF rows\x00", 10);
    ASSERT_TRUE(OpenClipboard(a_));
    ASSERT_TRUE(EmptyClipboard());
    HGLOBAL h = Bytes(payload);
    ASSERT_EQ(SetClipboardData(rows, h), h);
    EXPECT_EQ(SetClipboardData(0xFFF0, Bytes("x")), nullptr);  // never registered
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    ASSERT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(rows));
    EXPECT_FALSE(IsClipboardFormatAvailable(other));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));  // nothing is made from opaque bytes
    // Opens with a different window than the one that set the data, so that the ownership check
    // below means something.
    ASSERT_TRUE(OpenClipboard(b_));
    EXPECT_EQ(Read(GetClipboardData(rows)), payload);
    EXPECT_EQ(GetClipboardData(other), nullptr);
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    EXPECT_EQ(GetClipboardOwner(), a_);  // reading does not take it over
    ASSERT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, EnumerationListsSetFormatsThenConvertedText) {
    UINT rows = RegisterClipboardFormat("Tarvex Rows");
    struct Case {
        const char* name;
        std::vector<UINT> set;
        std::vector<UINT> listed;
    };
    // Formats that were set come first, in the order they were set, followed by the text formats
    // that can be made from them. A text format already set is not listed twice, and CF_DIB adds
    // no text.
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"unicode and rows", {CF_UNICODETEXT, rows}, {CF_UNICODETEXT, rows, CF_TEXT, CF_OEMTEXT}},
        {"rows then text", {rows, CF_TEXT}, {rows, CF_TEXT, CF_UNICODETEXT, CF_OEMTEXT}},
        {"all text", {CF_OEMTEXT, CF_TEXT, CF_UNICODETEXT}, {CF_OEMTEXT, CF_TEXT, CF_UNICODETEXT}},
        {"dib only", {CF_DIB}, {CF_DIB}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenClipboard(a_));
        ASSERT_TRUE(EmptyClipboard());
        for (UINT f : c.set)
            ASSERT_TRUE(
                SetClipboardData(f, f == CF_UNICODETEXT ? Wide(u"t") : Bytes(std::string("t", 2))));
        std::vector<UINT> listed;
        // A different error is planted first, so ERROR_SUCCESS after the loop proves that the
        // enumeration set it. That is how a 0 at the end of the list differs from a 0 for failure.
        SetLastError(ERROR_GEN_FAILURE);
        // Starts from 0 and passes each format back to get the next one, until 0 comes.
        for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) listed.push_back(f);
        EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(CountClipboardFormats(), static_cast<int>(c.listed.size()));
        ASSERT_TRUE(CloseClipboard());
        EXPECT_EQ(EnumClipboardFormats(0), 0u);
        EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
        EXPECT_EQ(CountClipboardFormats(), static_cast<int>(c.listed.size()));  // no need to open
    }
}

TEST_F(ClipboardTest, EmptyClipboardHasNothing) {
    ASSERT_TRUE(OpenClipboard(a_));
    ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, Wide(u"gone soon")));
    // Taken after the data are set, so the rise checked below comes from emptying alone.
    DWORD before = GetClipboardSequenceNumber();
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_GT(GetClipboardSequenceNumber(), before);
    for (UINT f : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT, CF_DIB}) {
        EXPECT_FALSE(IsClipboardFormatAvailable(f)) << f;
        EXPECT_EQ(GetClipboardData(f), nullptr) << f;
    }
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_EQ(EnumClipboardFormats(0), 0u);
    ASSERT_TRUE(CloseClipboard());
    // The clipboard is still empty, but the error now says that it is closed.
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
}

}  // namespace
