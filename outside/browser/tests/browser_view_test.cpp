// The view's drawing of a long table, painted as a window paints it (the whole view, or band
// by band as scrolling and uncovering ask), against the page drawn whole in a view as tall as
// the page: at several scroll positions, after a resize, and with a link hovered. The table's
// rows hold what reaches out of a row: spanned rows, shifted and absolutely placed boxes,
// negative margins, padded inline backgrounds, nested tables and lists. Painted over an earlier
// picture, the view leaves white wherever the page paints no background of its own.
#include "browser_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/gdi.h"

namespace browser_view_test {

std::string LongTablePage() {
    std::string page =
        "<html><head><style>"
        "body { font-size: 12px; }"
        "table.long { border-spacing: 1px; background: #bcd; width: 100%; }"
        "tr.odd td { background: #eef; }"
        "a:hover { background: #ff0; color: #c00; }"
        ".up { position: relative; top: -30px; background: #f80; }"
        ".pad { padding: 6px 2px; border: 2px solid #00f; background: #cfc; }"
        ".pull { margin-top: -12px; margin-bottom: -9px; background: #fcc; }"
        ".abs { position: absolute; top: -40px; left: 5px; background: #f0f; }"
        "</style></head><body><p>Before the table</p><table class=\"long\">"
        "<caption>Events</caption>";
    for (int row = 0; row < 240; ++row) {
        page += row % 2 != 0 ? "<tr class=\"odd\">" : "<tr>";
        const std::string n = std::to_string(row);
        page += "<td>" + n + "</td>";
        if (row % 17 == 0)
            page += "<td rowspan=\"3\" style=\"background:#9c9\">spans three from " + n + "</td>";
        else if (row % 17 > 2)
            page += "<td>device-" + n + "</td>";
        if (row % 23 == 5)
            page += "<td><div class=\"up\">raised " + n + "</div></td>";
        else if (row % 29 == 7)
            page += "<td><span class=\"pad\">padded " + n + "</span></td>";
        else if (row % 31 == 9)
            page += "<td><div class=\"pull\">pulled " + n + "</div></td>";
        else if (row % 37 == 11)
            page += "<td><table border=\"1\"><tr><td>inner " + n +
                    "</td></tr><tr><td>two</td></tr>"
                    "</table></td>";
        else if (row % 41 == 13)
            page += "<td><ul><li>first " + n + "</li><li>second</li></ul></td>";
        else if (row % 43 == 15)
            page += "<td><div style=\"position:relative\">held<span class=\"abs\">placed " + n +
                    "</span></div></td>";
        else
            page += "<td><a href=\"row-" + n + "\">check " + n + "</a> packet loss</td>";
        page += "</tr>";
    }
    return page + "</table><p>After the table</p></body></html>";
}

// A 32-bit picture (white unless told) the view paints into, as a window's paint does: the part
// asked for, clipped to it.
class Picture {
public:
    Picture(int width, int height, std::uint32_t ground = 0xFFFFFFFFu)
        : m_width(width), m_height(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<std::uint32_t*>(bits);
        m_old = SelectObject(m_dc, m_bitmap);
        std::fill(m_bits, m_bits + static_cast<std::size_t>(width) * height, ground);
    }
    ~Picture() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Paints the view in bands `band` pixels high, top to bottom (the whole at once when 0).
    void Paint(CBrowserView& view, int band) {
        const int step = band > 0 ? band : m_height;
        for (int top = 0; top < m_height; top += step) {
            const RECT part{0, top, m_width, std::min(m_height, top + step)};
            const int saved = SaveDC(m_dc);
            IntersectClipRect(m_dc, part.left, part.top, part.right, part.bottom);
            view.Paint(m_dc, part);
            RestoreDC(m_dc, saved);
        }
    }
    // Rows first..first+count of the picture.
    std::vector<std::uint32_t> Rows(int first, int count) const {
        const auto* from = m_bits + static_cast<std::size_t>(first) * m_width;
        return std::vector<std::uint32_t>(from, from + static_cast<std::size_t>(count) * m_width);
    }

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    std::uint32_t* m_bits = nullptr;
};

class BrowserViewTest : public ::testing::Test {
protected:
    static constexpr int kHeight = 300;

    // The page drawn whole at `width`, in a view as tall as the page: rows y..y+kHeight.
    std::vector<std::uint32_t> Whole(int width, int y, const RECT* hover = nullptr) {
        CBrowserView whole;
        whole.Load(page_, std::string(), "about:test");
        whole.Resize(width, kHeight);
        const int height = whole.ContentHeight();
        whole.Resize(width, height);
        EXPECT_EQ(whole.ContentHeight(), height);
        if (hover != nullptr)
            whole.MouseMove((hover->left + hover->right) / 2, (hover->top + hover->bottom) / 2);
        Picture picture(width, height);
        picture.Paint(whole, 0);
        return picture.Rows(y, kHeight);
    }
    // The scrolled view as painted whole and band by band, against the whole page.
    void ExpectAsWhole(CBrowserView& view, const char* where, const RECT* hover = nullptr) {
        const std::vector<std::uint32_t> expected = Whole(view.Width(), view.ScrollY(), hover);
        for (int band : {0, 7, 64}) {
            Picture picture(view.Width(), kHeight);
            picture.Paint(view, band);
            EXPECT_TRUE(picture.Rows(0, kHeight) == expected)
                << where << " at " << view.ScrollY() << ", bands of " << band;
        }
    }

    tarvex::display::HeadlessDisplay display_{640, 420};
    const std::string page_ = LongTablePage();
};

TEST_F(BrowserViewTest, AScrolledTableDrawsAsThePageDrawnWhole) {
    CBrowserView view;
    view.Load(page_, std::string(), "about:test");
    view.Resize(400, kHeight);
    const int end = view.ContentHeight() - kHeight;
    ASSERT_GT(end, 10 * kHeight) << "the table is long";
    // The top, a page down, positions cutting rows and the raised, padded and placed boxes at
    // odd places, and the end.
    for (int y : {0, kHeight - 20, 1234, 2000, 2417, end / 2 + 3, end - 1, end}) {
        view.ScrollTo(0, y);
        ASSERT_EQ(view.ScrollY(), y);
        ExpectAsWhole(view, "scrolled");
    }
    // A narrower view lays the page out again: the rows move, and what is drawn follows.
    view.Resize(260, kHeight);
    for (int y : {0, 1500, 3333}) {
        view.ScrollTo(0, y);
        ExpectAsWhole(view, "resized");
    }
}

TEST_F(BrowserViewTest, AHoveredLinkInTheTableDrawsAsThePageDrawnWhole) {
    CBrowserView view;
    view.Load(page_, std::string(), "about:test");
    view.Resize(400, kHeight);
    RECT link{};
    ASSERT_TRUE(view.FindLink("row-121", link));
    view.ScrollTo(0, view.ScrollY() + link.top - 100);
    ASSERT_TRUE(view.FindLink("row-121", link));
    ASSERT_TRUE(view.MouseMove((link.left + link.right) / 2, (link.top + link.bottom) / 2));
    const RECT inWhole{link.left, link.top + view.ScrollY(), link.right,
                       link.bottom + view.ScrollY()};
    ExpectAsWhole(view, "hovered", &inWhole);
    // The hover drawn differs from the plain page where the link is.
    EXPECT_FALSE(Whole(view.Width(), view.ScrollY()) ==
                 Whole(view.Width(), view.ScrollY(), &inWhole));
}

// A long page loaded into a view of a size shows its start first; made taller than that start,
// the view reads the page whole rather than show where the start ends.
TEST_F(BrowserViewTest, AViewTallerThanThePageStartShownReadsThePageWhole) {
    std::string page = "<html><body><div>";
    for (int block = 0; block < 1500; ++block)
        page += "<p>Block " + std::to_string(block) + ": packet loss above 50% on server-" +
                std::to_string(block) + " for " + std::to_string(block % 60) + " s</p>";
    page += "</div></body></html>";
    CBrowserView view;
    view.Resize(400, kHeight);
    view.Load(page, std::string(), "about:test");
    ASSERT_TRUE(view.Pending());
    const int start = view.ContentHeight();
    view.Resize(400, start + 50);
    EXPECT_FALSE(view.Pending());
    EXPECT_GT(view.ContentHeight(), 2 * start);
}

// The view fills its background once: where the page's own background covers the part
// painted, that colour alone; elsewhere white first. Painted over what an earlier picture left,
// every pixel is as the view painted over white, whatever the page paints of its own: nothing,
// a background shorter than the view, a background covering it (scrolled, band by band), a
// colour only partly opaque, a background picture, or one of the body's only.
TEST_F(BrowserViewTest, TheBackgroundIsWhiteWhereThePageLeavesIt) {
    std::string rows;
    for (int row = 0; row < 80; ++row)
        rows += "<p>Row " + std::to_string(row) + ": packet loss above 50% on server-" +
                std::to_string(row) + "</p>";
    const struct {
        const char* name;
        std::string page;
        int scrollY;
    } cases[] = {
        {"no background", "<html><body><p>Short page</p></body></html>", 0},
        {"a short page's background",
         "<html><body style=\"background: #EEF2F7\"><p>Short page</p></body></html>", 0},
        {"a long page's background",
         "<html><head><style>body { background: #EEF2F7; }</style></head><body>" + rows +
             "</body></html>",
         0},
        {"a long page's background scrolled",
         "<html><head><style>body { background: #EEF2F7; }</style></head><body>" + rows +
             "</body></html>",
         600},
        {"the root's background with the body's",
         "<html style=\"background: #D9E2EC\"><body style=\"background: #EEF2F7\">" + rows +
             "</body></html>",
         120},
        {"a colour partly opaque",
         "<html><body style=\"background: rgba(20, 40, 60, 0.5)\">" + rows + "</body></html>", 0},
        {"a background picture",
         "<html><body style=\"background: #EEF2F7 url(none.png)\">" + rows + "</body></html>", 0},
        {"a table's background only",
         "<html><body><table style=\"background: #BCCCDC\"><tr><td>cell</td></tr></table>" + rows +
             "</body></html>",
         0},
    };
    constexpr std::uint32_t kStale = 0xFF7F1F3Fu;
    for (const auto& c : cases) {
        CBrowserView view;
        view.Resize(400, kHeight);
        view.Load(c.page, std::string(), "about:test");
        view.ScrollTo(0, c.scrollY);
        for (int band : {0, 7, 64}) {
            Picture overWhite(400, kHeight);
            overWhite.Paint(view, band);
            const std::vector<std::uint32_t> expected = overWhite.Rows(0, kHeight);
            Picture overStale(400, kHeight, kStale);
            overStale.Paint(view, band);
            const std::vector<std::uint32_t> got = overStale.Rows(0, kHeight);
            EXPECT_TRUE(got == expected) << c.name << ", bands of " << band;
            EXPECT_EQ(std::count(got.begin(), got.end(), kStale), 0) << c.name;
        }
    }
}

}  // namespace browser_view_test
