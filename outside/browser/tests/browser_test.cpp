// The browser control on the headless screen: a page from memory with the output dialog's
// marks (9pt body, line breaks, an image, a link whose click the parent cancels), documents
// replacing one another, local files only, a page in the GBK code page, and scrolling by wheel
// and keys. Pictures go to <build>/artefacts/outside-browser/.
#include "browser/browser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/display.h"
#include "platform/image_codecs.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace browser_test {

constexpr int kBrowserId = 61220;

// The parent: records every before-navigate notification and cancels those it is told to.
struct ParentRecord {
    std::vector<std::string> asked;
    bool cancel = true;
};
ParentRecord* g_record = nullptr;

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NOTIFY && g_record != nullptr) {
        auto* note = reinterpret_cast<NMBROWSERNAVIGATE*>(lp);
        if (note->hdr.code == kBrowserBeforeNavigate) {
            g_record->asked.emplace_back(note->url);
            note->cancel = g_record->cancel ? TRUE : FALSE;
            return 0;
        }
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_record = &record_;
        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(640, 420);
        ASSERT_TRUE(RegisterBrowserWindowClass());
        static const bool parentClass = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = ParentProc;
            wc.lpszClassName = "BrowserTestParent";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(parentClass);
        parent_ = CreateWindowEx(0, "BrowserTestParent", "parent", WS_POPUP | WS_VISIBLE, 20, 20,
                                 600, 380, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        browser_ = CreateWindowEx(0, kBrowserWindowClass, "output",
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 10, 10, 580, 360,
                                  parent_, reinterpret_cast<HMENU>(kBrowserId), nullptr, nullptr);
        ASSERT_NE(browser_, nullptr);
        display_->PumpUntilIdle();
    }
    void TearDown() override {
        DestroyWindow(parent_);
        display_->PumpUntilIdle();
        display_.reset();
        g_record = nullptr;
        tarvex::set_ansi_code_page(CP_UTF8);
    }
    void Shot(const std::string& name) {
        display_->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/outside-browser");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display_->Capture(folder + "/" + name + ".png"));
    }
    // A 16 x 16 mark: a green square with a transparent edge.
    std::string WriteMark(const std::string& name) {
        tarvex::DecodedImage mark;
        mark.width = mark.height = 16;
        mark.hasAlpha = true;
        mark.pixels.assign(256, 0x00000000);
        for (int y = 2; y < 14; ++y)
            for (int x = 2; x < 14; ++x) mark.pixels[y * 16 + x] = 0xFF2E9E44;
        const std::string path = folder_.File(name);
        EXPECT_EQ(tarvex::SaveImageFile(path, mark), tarvex::ImageError::None);
        return path;
    }
    // The screen's pixels, the client area of the browser in them, the vertical range.
    std::vector<std::uint32_t> Screen() {
        std::vector<std::uint32_t> bits(640 * 420);
        GetBitmapBits(display_->Compose(), static_cast<LONG>(bits.size() * 4), bits.data());
        return bits;
    }
    std::vector<std::uint32_t> ClientPart(const std::vector<std::uint32_t>& bits) {
        RECT client{};
        GetClientRect(browser_, &client);
        POINT origin{0, 0};
        ClientToScreen(browser_, &origin);
        std::vector<std::uint32_t> area;
        for (int y = origin.y; y < origin.y + client.bottom; ++y)
            area.insert(area.end(), bits.begin() + y * 640 + origin.x,
                        bits.begin() + y * 640 + origin.x + client.right);
        return area;
    }
    int Range() {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE;
        GetScrollInfo(browser_, SB_VERT, &info);
        return info.nMax;
    }
    void ClickLink(const std::string& href) {
        RECT at{};
        ASSERT_TRUE(BrowserFindLink(browser_, href, at)) << href;
        POINT p{(at.left + at.right) / 2, (at.top + at.bottom) / 2};
        ClientToScreen(browser_, &p);
        display_->MoveMouse(p.x, p.y);
        display_->PumpUntilIdle();
        display_->Press();
        display_->PumpUntilIdle();
        display_->Release();
        display_->PumpUntilIdle();
    }

    tarvex_test::TempFolder folder_{"tarvex-browser"};
    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    ParentRecord record_;
    HWND parent_ = nullptr;
    HWND browser_ = nullptr;
};

TEST_F(BrowserTest, OutputPageShowsItsMarksAndTheParentCancelsTheCheckLink) {
    const std::string mark = WriteMark("Success.png");
    const std::string page =
        "<html><head></head><body style=\"font-size:9pt\">Reading the device's properties"
        "</br><img src='" +
        mark +
        "'/>  community=public port=161 </br>"
        "<b>SNMP</b>(the agent answers)</br>"
        "<a href=\"about:check.html\">Check the properties</a> &lt;b&gt; stays text</br>"
        "</body></html>";
    ASSERT_TRUE(BrowserLoadDocument(browser_, page));
    Shot("output-page");
    ClickLink("about:check.html");
    EXPECT_EQ(record_.asked, std::vector<std::string>{"about:check.html"});
    EXPECT_EQ(BrowserAddress(browser_), "about:blank") << "the cancelled link leaves the page";
    // The mark is drawn: a green pixel where the image sits.
    bool green = false;
    for (int y = 30; y < 70 && !green; ++y)
        for (int x = 25; x < 60 && !green; ++x)
            green = display_->ReadPixel(x, y) == RGB(0x2E, 0x9E, 0x44);
    EXPECT_TRUE(green);
}

TEST_F(BrowserTest, OnlyLocalPagesAreShownAndALinkNotCancelledIsFollowed) {
    const std::string file = folder_.File("next.html");
    std::ofstream(file) << "<p>next page</p><p>second line</p>";
    EXPECT_FALSE(BrowserNavigate(browser_, "http://example.com/"));
    EXPECT_FALSE(BrowserNavigate(browser_, "https://example.com/a.html"));
    EXPECT_FALSE(BrowserNavigate(browser_, "about:config"));
    EXPECT_FALSE(BrowserNavigate(browser_, folder_.File("missing.html")));
    EXPECT_EQ(BrowserAddress(browser_), "about:blank");
    EXPECT_TRUE(BrowserNavigate(browser_, "file://" + file));
    EXPECT_GT(BrowserContentHeight(browser_), 0);
    EXPECT_TRUE(BrowserNavigate(browser_, "about:blank"));

    record_.cancel = false;
    ASSERT_TRUE(BrowserLoadDocument(
        browser_, "<a href=\"next.html\">on</a> <a href=\"http://example.com/\">away</a>",
        folder_.Path()));
    ClickLink("http://example.com/");
    EXPECT_EQ(BrowserAddress(browser_), "about:blank") << "a network link goes nowhere";
    ClickLink("next.html");
    EXPECT_EQ(record_.asked, (std::vector<std::string>{"http://example.com/", "next.html"}));
    EXPECT_EQ(BrowserAddress(browser_), "next.html");
}

TEST_F(BrowserTest, EachLoadReplacesThePage) {
    std::string tall;
    for (int i = 0; i < 60; ++i) tall += "line " + std::to_string(i) + "</br>";
    ASSERT_TRUE(BrowserLoadDocument(browser_, "<p>short</p>"));
    const int shortHeight = BrowserContentHeight(browser_);
    ASSERT_TRUE(BrowserLoadDocument(browser_, tall));
    ASSERT_TRUE(BrowserLoadDocument(browser_, "<p>short</p>"));
    EXPECT_EQ(BrowserContentHeight(browser_), shortHeight);
    ASSERT_TRUE(BrowserLoadDocument(browser_, tall));
    EXPECT_GT(BrowserContentHeight(browser_), 60 * 12);
}

TEST_F(BrowserTest, APageInTheProcessCodePageShowsItsText) {
    // "检查通过" in GBK, and the same text in UTF-8.
    const std::string gbk = "\xBC\xEC\xB2\xE9\xCD\xA8\xB9\xFD";
    const std::string utf8 = "\xE6\xA3\x80\xE6\x9F\xA5\xE9\x80\x9A\xE8\xBF\x87";
    auto linkWidth = [this](const std::string& text) {
        EXPECT_TRUE(BrowserLoadDocument(browser_, "<a href=\"x\">" + text + "</a>"));
        RECT at{};
        EXPECT_TRUE(BrowserFindLink(browser_, "x", at));
        return at.right - at.left;
    };
    const int asUtf8 = linkWidth(utf8);
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    const int asGbk = linkWidth(gbk);
    Shot("gbk-page");
    ASSERT_TRUE(tarvex::set_ansi_code_page(CP_UTF8));
    const int gbkTakenAsUtf8 = linkWidth(gbk);
    EXPECT_EQ(asGbk, asUtf8);
    EXPECT_NE(gbkTakenAsUtf8, asUtf8);
}

TEST_F(BrowserTest, WheelAndKeysScrollWithinThePage) {
    std::string tall;
    for (int i = 0; i < 80; ++i) tall += "line " + std::to_string(i) + "</br>";
    ASSERT_TRUE(BrowserLoadDocument(browser_, tall));
    const int range = BrowserContentHeight(browser_) - 360;
    ASSERT_GT(range, 0);
    POINT inside{100, 100};
    ClientToScreen(browser_, &inside);
    display_->MoveMouse(inside.x, inside.y);
    SetFocus(browser_);
    display_->Wheel(-1);
    display_->PumpUntilIdle();
    EXPECT_GT(BrowserScrollY(browser_), 0);
    display_->PressKey(VK_END);
    display_->PumpUntilIdle();
    EXPECT_EQ(BrowserScrollY(browser_), range);
    Shot("scrolled-to-end");
    display_->PressKey(VK_HOME);
    display_->PumpUntilIdle();
    EXPECT_EQ(BrowserScrollY(browser_), 0);
    SendMessage(browser_, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_GT(BrowserScrollY(browser_), 200);
}

// The output page grows a line at a time and is loaded again after each. Text added just before
// the body's end, to a body whose elements are all closed, is only added: the page shows as a
// whole load of it would, and its scroll position stays. A body with an element left open is
// loaded whole (the added text goes inside that element), scrolled to the top.
TEST_F(BrowserTest, TextAddedToTheBodyShowsAsAWholeLoadAndKeepsTheScroll) {
    const std::string mark = WriteMark("Success.png");
    const std::string head = "<html><head></head><body style=\"font-size:9pt\">";
    const std::string tail = "</body></html>";
    std::string filler;
    for (int i = 0; i < 40; ++i) filler += "line " + std::to_string(i) + "</br>";
    const struct {
        const char* what;
        std::string body;
        std::string added;
        bool atEnd;  // the view scrolled to the end before the text is added
        bool kept;
    } cases[] = {
        {"closed body", "first <a href='about:check.html'>check</a></br>" + filler,
         "<img src='" + mark + "'/>  port=161 </br><a href=\"x\">one &lt;b&gt;</a></br>", true,
         true},
        {"closed body seen from the top", "first</br>" + filler, "more</br>", false, true},
        {"text joining the last line", "first</br>" + filler + "last ", "<b>joined</b> on", true,
         true},
        {"an element left open", "<b>bold " + filler, "more</br>", true, false},
    };
    auto picture = [this] {
        display_->PumpUntilIdle();
        std::vector<std::uint32_t> bits(640 * 420);
        GetBitmapBits(display_->Compose(), static_cast<LONG>(bits.size() * 4), bits.data());
        return bits;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string grown = head + c.body + c.added + tail;
        ASSERT_TRUE(BrowserLoadDocument(browser_, head + c.body + tail));
        SetFocus(browser_);
        if (c.atEnd) display_->PressKey(VK_END);
        display_->PumpUntilIdle();
        const int before = BrowserScrollY(browser_);
        ASSERT_EQ(before > 0, c.atEnd);
        const int shortHeight = BrowserContentHeight(browser_);
        ASSERT_TRUE(BrowserLoadDocument(browser_, grown));
        EXPECT_GE(BrowserContentHeight(browser_), shortHeight);
        EXPECT_EQ(BrowserScrollY(browser_), c.kept ? before : 0);
        // Only what the added text changed is drawn again: the screen is as a whole repaint
        // of the grown page at this position shows it.
        const std::vector<std::uint32_t> shown = picture();
        InvalidateRect(browser_, nullptr, FALSE);
        EXPECT_TRUE(picture() == shown) << "a part the added text changed was not drawn";
        display_->PressKey(VK_END);
        const std::vector<std::uint32_t> added = picture();
        ASSERT_TRUE(BrowserLoadDocument(browser_, "<p>other</p>"));
        ASSERT_TRUE(BrowserLoadDocument(browser_, grown));
        display_->PressKey(VK_END);
        EXPECT_TRUE(picture() == added) << "the grown page differs from a whole load of it";
        if (c.added.find("href") == std::string::npos) continue;
        Shot("grown-page");
        // The added text's link answers after the page was shown grown again.
        ASSERT_TRUE(BrowserLoadDocument(browser_, head + c.body + tail));
        ASSERT_TRUE(BrowserLoadDocument(browser_, grown));
        record_.asked.clear();
        display_->PressKey(VK_END);
        display_->PumpUntilIdle();
        ClickLink("x");
        EXPECT_EQ(record_.asked, (std::vector<std::string>{"x"}));
    }
}

}  // namespace browser_test

namespace browser_test {

// A page that grows line by line to many more lines than fit: lines after a line break stand
// below the page on their own, other text joins what stands. Wherever the view is scrolled, at
// this width and at another, the grown page shows as the same page loaded whole, and a link of
// a late line answers where it is drawn.
TEST_F(BrowserTest, APageGrownLineByLineShowsAsTheSamePageLoadedWhole) {
    const std::string mark = WriteMark("Success.png");
    const std::string head = "<html><head></head><body style=\"font-size:9pt\">";
    const std::string tail = "</body></html>";
    std::string body = "Reading the device's properties</br>";
    ASSERT_TRUE(BrowserLoadDocument(browser_, head + body + tail));
    auto line = [&](int n) -> std::string {
        switch (n % 7) {
            case 3:  // a block after the lines: it joins the last part
                return "<div>block " + std::to_string(n) + "</div>";
            case 4:  // words that end no line, then the line's end in the next text
                return "<b>joined " + std::to_string(n) + "</b> on";
            case 5:
                return " the same line</br>";
            default:
                return "<img src='" + mark + "'/>  port=161 <b>" + std::to_string(n) +
                       "</b> <a href=\"line-" + std::to_string(n) + "\">check &lt;" +
                       std::to_string(n) + "&gt;</a></br>";
        }
    };
    SetFocus(browser_);
    for (int n = 0; n < 60; ++n) {
        body += line(n);
        ASSERT_TRUE(BrowserLoadDocument(browser_, head + body + tail));
        display_->PressKey(VK_END);  // following the end, as an operator watching the lines
    }
    auto picture = [this] {
        display_->PumpUntilIdle();
        std::vector<std::uint32_t> bits(640 * 420);
        GetBitmapBits(display_->Compose(), static_cast<LONG>(bits.size() * 4), bits.data());
        return bits;
    };
    const int height = BrowserContentHeight(browser_);
    // Where the view stands: the end, the top, and a line between.
    auto positions = [&] {
        std::vector<std::vector<std::uint32_t>> shown;
        for (int key : {VK_END, VK_HOME, VK_NEXT}) {
            display_->PressKey(key);
            shown.push_back(picture());
        }
        return shown;
    };
    const auto grown = positions();
    Shot("grown-line-by-line");
    // A late line's link answers where it is drawn.
    display_->PressKey(VK_END);
    display_->PumpUntilIdle();
    record_.asked.clear();
    ClickLink("line-57");
    EXPECT_EQ(record_.asked, (std::vector<std::string>{"line-57"}));

    ASSERT_TRUE(BrowserLoadDocument(browser_, "<p>other</p>"));
    ASSERT_TRUE(BrowserLoadDocument(browser_, head + body + tail));
    EXPECT_EQ(BrowserContentHeight(browser_), height);
    const auto whole = positions();
    for (std::size_t i = 0; i < whole.size(); ++i)
        EXPECT_TRUE(grown[i] == whole[i]) << "position " << i << " differs from a whole load";

    // Another width lays every part out again.
    std::string again = "x</br>";
    ASSERT_TRUE(BrowserLoadDocument(browser_, head + again + tail));
    for (int n = 0; n < 60; ++n) {
        again += line(n);
        ASSERT_TRUE(BrowserLoadDocument(browser_, head + again + tail));
    }
    SetWindowPos(browser_, nullptr, 0, 0, 300, 360, SWP_NOMOVE | SWP_NOZORDER);
    const auto grownNarrow = positions();
    ASSERT_TRUE(BrowserLoadDocument(browser_, "<p>other</p>"));
    ASSERT_TRUE(BrowserLoadDocument(browser_, head + again + tail));
    const auto wholeNarrow = positions();
    for (std::size_t i = 0; i < wholeNarrow.size(); ++i)
        EXPECT_TRUE(grownNarrow[i] == wholeNarrow[i]) << "narrow position " << i;
}

// A report of a thousand rows in twenty tables, each table complete in a block of the page, the
// odd rows left for the next to close, as report writers do; `sheet` joins the style sheet.
std::string LongReport(const std::string& sheet, const std::string& tail) {
    std::string page = "<html><head><style>" + sheet +
                       "body { margin: 0; background: #EEF2F7; font-size: 12px; }"
                       ".page { margin: 0 12px 12px 12px; }"
                       ".banner { height: 48px; background: #2F5D8A; color: #FFFFFF; }"
                       ".dot { height: 0; border-top: 1px dotted #829AB1; margin: 10px 0; }"
                       "table.grid { width: 100%; background: #BCCCDC; }"
                       "table.grid th { background: #D9E2EC; }"
                       "</style></head><body><div class=\"banner\"><h1>Daily faults</h1></div>"
                       "<div class=\"page\"><div>From 2026-12-29 to 2026-12-30</div>";
    for (int table = 0; table < 20; ++table) {
        page += "<div class=\"dot\"></div><h2>Category " + std::to_string(table) +
                "</h2><table class=\"grid\" cellspacing=\"1\"><tr><th>Start</th><th>Device</th>"
                "<th>Remark</th><th>State</th></tr>";
        for (int row = 0; row < 50; ++row) {
            const std::string n = std::to_string(table * 50 + row);
            page += "<tr><td>2026-12-29 10:" + n + "</td><td>server-" + n +
                    "</td><td>packet loss above 50% for " + n + " s</td><td>" +
                    (row % 3 == 0 ? "<b>down</b>" : "up") + (row % 2 != 0 ? "</td>" : "</td></tr>");
        }
        page += "</table><p></p>";
    }
    return page + tail + "</div></body></html>";
}

// A long page shows its start at once and is read whole when the queue gets to it (or as soon
// as anything asks what it holds or moves in it): the first picture is the whole page's, pixel
// for pixel, only the scroll bar taking the page's length later. A page whose start could lay
// out otherwise once the rest is read (a positioned box, a style sheet in the body, a selector
// counting later siblings, a script) is read whole at once.
TEST_F(BrowserTest, ALongPageShowsItsStartFirstAsThePageReadWhole) {
    auto screen = [this] { return Screen(); };
    // The client area of a picture of the screen.
    RECT client{};
    auto page = [&](const std::vector<std::uint32_t>& bits) {
        GetClientRect(browser_, &client);
        return ClientPart(bits);
    };
    auto range = [this] { return Range(); };
    const std::string report = folder_.File("report.html");
    std::ofstream(report, std::ios::binary) << LongReport("", "");
    ASSERT_TRUE(BrowserNavigate(browser_, report));
    UpdateWindow(browser_);
    const auto first = screen();
    const int firstRange = range();
    Shot("long-page-first-picture");
    display_->PumpUntilIdle();
    EXPECT_GT(range(), 2 * firstRange) << "the start was shown first";
    EXPECT_TRUE(page(first) == page(screen())) << "the start shows as the page read whole";
    const int height = BrowserContentHeight(browser_);

    // Asked at once, the page answers whole; the end key goes to the end of the whole page.
    ASSERT_TRUE(BrowserNavigate(browser_, "about:blank"));
    ASSERT_TRUE(BrowserNavigate(browser_, report));
    EXPECT_EQ(BrowserContentHeight(browser_), height);
    ASSERT_TRUE(BrowserNavigate(browser_, report));
    SendMessage(browser_, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(BrowserScrollY(browser_), height - client.bottom);
    display_->PumpUntilIdle();
    Shot("long-page-end");

    const struct {
        const char* sheet;
        const char* tail;
    } whole[] = {
        {"", "<div style=\"position: relative; left: 4px\">placed</div>"},
        {"", "<style>h2 { color: red }</style>"},
        {"h2:LAST-CHILD { color: red }", ""},
        {"", "<script>document.title = 'late';</script>"},
    };
    for (const auto& c : whole) {
        std::ofstream(report, std::ios::binary | std::ios::trunc) << LongReport(c.sheet, c.tail);
        ASSERT_TRUE(BrowserNavigate(browser_, report));
        const int wholeAtOnce = range();
        display_->PumpUntilIdle();
        EXPECT_EQ(range(), wholeAtOnce) << c.sheet << c.tail;
        EXPECT_GT(wholeAtOnce, height - 100) << c.sheet << c.tail;
    }
}

}  // namespace browser_test

namespace browser_test {

// One long table whose head gives each column its share of the page's width, as the fault
// report's device table does; the rows after the first forty hold `later` in the middle column.
std::string SharedColumnsReport(const std::string& later) {
    std::string page =
        "<html><head><style>body { margin: 0; background: #EEF2F7; font-size: 12px; }"
        ".page { margin: 0 12px 12px 12px; }"
        "table.grid { width: 100%; background: #BCCCDC; }"
        "table.grid th { background: #D9E2EC; padding: 4px; }"
        ".c { padding: 3px 6px; text-align: center; } .r { padding: 3px 6px; text-align: right; }"
        "</style></head><body><div class=\"page\"><h2>Devices</h2>"
        "<table class=\"grid\" cellspacing=\"1\" cellpadding=\"0\"><tr><th width=\"15%\">N</th>"
        "<th width=\"50%\">Device</th><th width=\"35%\">Faults</th></tr>";
    for (int row = 0; row < 600; ++row) {
        const std::string n = std::to_string(row + 1);
        page += "<tr bgcolor=\"#FFFFFF\">\r\n\t<td class=\"c\"><div align=\"center\">" + n +
                "</div></td>\r\n\t<td class=\"c\"><div align=\"center\"></div>" +
                (row < 40 ? "server-" + n : later + " " + n) + "</td>\r\n\t<td class=\"r\">" +
                std::to_string(row * 7 % 1000) + "</td></tr>\r\n";
    }
    return page +
           "<tr bgcolor=\"#FFFFFF\"><td colspan=\"2\" width=\"60%\" class=\"c\">Total</td>"
           "<td width=\"25%\" class=\"r\">4200</td></tr></table><p></p></div></body></html>";
}

// A long table whose columns take shares of the page's width shows its start cut after the
// rows that fill the view, as the page read whole shows it, pixel for pixel, at several
// widths: later rows with longer lines (but no longer words) keep the columns. A later word
// wider than its column would widen it, and later lines that may wrap in a column whose rows
// before could not would take it the pixels the shares leave over: the page is then read
// whole at once.
TEST_F(BrowserTest, ALongTableOfSharedColumnsShowsItsFirstRowsAsThePageReadWhole) {
    const std::string report = folder_.File("devices.html");
    const struct {
        const char* later;
        bool cut;
    } cases[] = {
        {"packet loss above fifty percent on the uplink of", true},
        // Short later lines that may wrap, where the rows before the cut cannot: the pixels
        // the shares leave over would go to another column read whole.
        {"uplink", false},
        {"db-primary-01.datacenter-east.corp.example.com/monitors/uplink-state", false},
    };
    for (const auto& c : cases) {
        std::ofstream(report, std::ios::binary | std::ios::trunc) << SharedColumnsReport(c.later);
        for (int width : {580, 557, 529}) {
            SetWindowPos(browser_, nullptr, 0, 0, width, 360, SWP_NOMOVE | SWP_NOZORDER);
            ASSERT_TRUE(BrowserNavigate(browser_, "about:blank"));
            display_->PumpUntilIdle();
            ASSERT_TRUE(BrowserNavigate(browser_, report));
            UpdateWindow(browser_);
            const auto first = ClientPart(Screen());
            const int firstRange = Range();
            if (width == 580)
                Shot(std::string("shared-columns-first-") + (c.cut ? "cut" : "whole"));
            display_->PumpUntilIdle();
            const int wholeRange = Range();
            EXPECT_EQ(wholeRange > 2 * firstRange, c.cut) << c.later << " at " << width;
            EXPECT_TRUE(first == ClientPart(Screen()))
                << "the start shows as the page read whole: " << c.later << " at " << width;
        }
    }
}

}  // namespace browser_test

namespace browser_test {

// A page taller than the view brings the vertical scroll bar with its first picture: shown
// after a page without the bar, the page (its start first, or a page read whole at once) is
// laid out at the width the bar leaves and shows as when loaded with the bar already there, and
// as the page read whole, pixel for pixel. A page the view holds shows no bar, at the whole
// width, whether the bar showed before it or not.
TEST_F(BrowserTest, TheScrollBarAppearingWithThePageShowsItAsWithTheBarThere) {
    const std::string report = folder_.File("bar.html");
    const std::string before = folder_.File("before.html");
    std::ofstream(before, std::ios::binary) << LongReport("", "");
    // The whole client area, no bar shown.
    ASSERT_TRUE(BrowserNavigate(browser_, "about:blank"));
    display_->PumpUntilIdle();
    RECT window{};
    GetClientRect(browser_, &window);
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const struct {
        const char* name;
        std::string page;
        bool bar;
    } cases[] = {
        {"a long page shown from its start", LongReport("", ""), true},
        {"a long page read whole at once",
         LongReport("", "<div style=\"position: relative; left: 4px\">placed</div>"), true},
        {"a shared-columns table cut after its first rows",
         SharedColumnsReport("packet loss above fifty percent on the uplink of"), true},
        {"a page the view holds",
         "<html><body style=\"background: #EEF2F7\"><p>Fits the view</p></body></html>", false},
    };
    for (const auto& c : cases) {
        std::ofstream(report, std::ios::binary | std::ios::trunc) << c.page;
        // Without the bar before it: laid out once, at the width the bar leaves.
        ASSERT_TRUE(BrowserNavigate(browser_, "about:blank"));
        display_->PumpUntilIdle();
        ASSERT_EQ(GetWindowLong(browser_, GWL_STYLE) & WS_VSCROLL, 0) << c.name;
        ASSERT_TRUE(BrowserNavigate(browser_, report));
        UpdateWindow(browser_);
        RECT client{};
        GetClientRect(browser_, &client);
        EXPECT_EQ(client.right, window.right - (c.bar ? barWidth : 0)) << c.name;
        const auto first = ClientPart(Screen());
        display_->PumpUntilIdle();
        EXPECT_TRUE(first == ClientPart(Screen())) << c.name << ": as the page read whole";
        // With the bar there before it (a long page shown whole first).
        ASSERT_TRUE(BrowserNavigate(browser_, before));
        display_->PumpUntilIdle();
        ASSERT_NE(GetWindowLong(browser_, GWL_STYLE) & WS_VSCROLL, 0) << c.name;
        ASSERT_TRUE(BrowserNavigate(browser_, report));
        display_->PumpUntilIdle();
        GetClientRect(browser_, &client);
        EXPECT_EQ(client.right, window.right - (c.bar ? barWidth : 0)) << c.name;
        EXPECT_TRUE(first == ClientPart(Screen())) << c.name << ": as with the bar there";
    }
}

}  // namespace browser_test
