// Where a long page's start may end, by tables of markup: after a block whose open ancestors
// all hold blocks, never inside a table or a line, with rows and cells left unclosed read as a
// parser reads them, and nowhere when the markup before could be read otherwise; and which
// pages let their start be shown at all.
#include "browser_page_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace browser_page_start_test {

TEST(BrowserPageStartTest, TheStartEndsAfterABlockOrARowInBlockContainersOnly) {
    constexpr std::size_t npos = std::string::npos;
    const struct {
        const char* body;
        std::size_t least;
        bool rows;
        const char* start;  // nullptr: no place to end
        std::vector<std::string> open;
        std::size_t table;  // where the table cut after a row starts
    } cases[] = {
        {"<div><p>a</p><p>b</p></div>", 0, false, "<div><p>a</p>", {"div"}, npos},
        {"<p>a</p><p>bbbb</p>", 9, false, "<p>a</p><p>bbbb</p>", {}, npos},
        // Blocks in a table's cells are no end: the table's end is, or with rows a row's.
        {"<table><tr><td><div>x</div></td></tr></table><p>y</p>",
         0,
         false,
         "<table><tr><td><div>x</div></td></tr></table>",
         {},
         npos},
        {"<p>a</p><table><tr><td><div>x</div></td></tr><tr><td>y</td></tr></table>",
         9,
         true,
         "<p>a</p><table><tr><td><div>x</div></td></tr>",
         {"table"},
         8},
        {"<div><TABLE class=\"grid\"><tbody><tr><td>x</td></tr></tbody></TABLE></div>",
         0,
         true,
         "<div><TABLE class=\"grid\"><tbody><tr><td>x</td></tr>",
         {"div", "table", "tbody"},
         5},
        // Rows and cells left unclosed close with the table; only a row's end tag ends one.
        {"<div><table><tr><td>a<tr><td>b</table></div>",
         0,
         true,
         "<div><table><tr><td>a<tr><td>b</table>",
         {"div"},
         npos},
        // No row end in a table standing in a line or a cell.
        {"<span><table><tr><td>a</td></tr></table></span><p>y</p>",
         0,
         true,
         "<span><table><tr><td>a</td></tr></table></span><p>y</p>",
         {},
         npos},
        {"<table><tr><td><table><tr><td>a</td></tr></table></td></tr></table>",
         0,
         true,
         "<table><tr><td><table><tr><td>a</td></tr></table></td></tr>",
         {"table"},
         0},
        // A block inside a line is no end.
        {"<span><div>x</div></span><p>y</p>",
         0,
         false,
         "<span><div>x</div></span><p>y</p>",
         {},
         npos},
        // A quoted '>' and void elements.
        {"<center title=\"a>b\"><img src=\"x.png\"><br/><h2>x</h2></center>",
         0,
         false,
         "<center title=\"a>b\"><img src=\"x.png\"><br/><h2>x</h2>",
         {"center"},
         npos},
        // Markup a parser reads otherwise: a comment, a script, a stray end tag, an end tag
        // closing a container left open.
        {"<div>a<!-- c --><p>x</p></div>", 0, false, nullptr, {}, npos},
        {"<div><script>x</script><p>x</p></div>", 0, false, nullptr, {}, npos},
        {"</div><p>a</p>", 0, false, nullptr, {}, npos},
        {"<table><tr><td><div>a</td></tr></table><p>b</p>", 0, true, nullptr, {}, npos},
        {"<div><p>a</p>", 99, false, nullptr, {}, npos},
    };
    for (const auto& c : cases) {
        const browser::PageStart start =
            browser::PageStartEnd(c.body, c.least, c.rows ? c.least : npos);
        if (c.start == nullptr) {
            EXPECT_EQ(start.end, npos) << c.body;
            EXPECT_TRUE(start.open.empty()) << c.body;
            continue;
        }
        EXPECT_EQ(std::string(c.body).substr(0, start.end), c.start) << c.body;
        EXPECT_EQ(start.open, c.open) << c.body;
        EXPECT_EQ(start.table, c.table) << c.body;
    }
    // Row ends are sought from their own least on, block ends from theirs: the first place
    // past its own least wins.
    const std::string body =
        "<p>a</p><table><tr><td>x</td></tr><tr><td>y</td></tr></table><p>b</p>";
    const struct {
        std::size_t least, rowLeast, end;
    } leasts[] = {{0, 30, 8}, {40, 20, 34}, {40, 35, 53}, {40, npos, 61}, {62, 62, 69}};
    for (const auto& l : leasts)
        EXPECT_EQ(browser::PageStartEnd(body, l.least, l.rowLeast).end, l.end)
            << l.least << " " << l.rowLeast;
}

// The rows after a table's cut, cell by cell: the longest word of each first column and span,
// all its text (a run of blanks counting one) and whether it may wrap there, and none when those
// rows could take other styles or shapes than the rows before the cut.
TEST(BrowserPageStartTest, TheRowsAfterACutTableGiveTheirCellsTexts) {
    const std::string head =
        "<table class=\"grid\"><tr><th width=\"30%\">N</th><th width=\"70%\">Device</th></tr>"
        "<tr><td class=\"c\"><div align=\"center\">1</div></td><td class=\"c\">a<br>(b)</td>"
        "</tr><tr><td colspan=\"2\">all</td></tr>";
    const struct {
        std::string rest;
        bool read;
        std::vector<browser::LaterCell> cells;
    } cases[] = {
        {"<tr><td class=\"c\"><div align=\"center\">22</div></td><td class=\"c\">server-1"
         "<br>(10.0.0.1)</td></tr>\r\n<tr><td class=\"c\">3</td><td class=\"c\">b  \t c</td></tr>"
         "<tr><td class=\"c\">packet  loss\r\n</td><td class=\"c\">above 50%</td></tr>"
         "<tr><td colspan=\"2\">Total</td></tr></table><p>after</p>",
         true,
         {{0, 1, 6, 11, true}, {1, 1, 18, 18, true}, {0, 2, 5, 5, false}}},
        // A cell's colspan and width give no style: a total row spanning columns.
        {"<tr><TD width=\"9%\" class=\"c\" colspan=2>Total</td></tr></table>",
         true,
         {{0, 2, 5, 5, false}}},
        // Unclosed cells and rows, closed by the table's end.
        {"<tr><td class=\"c\">4<td class=\"c\">five</table>",
         true,
         {{0, 1, 1, 1, false}, {1, 1, 4, 4, false}}},
        // A tag the rows before do not hold (its styles may differ), a picture, a cell
        // spanning rows, a table inside, a comment, text outside the cells, no end.
        {"<tr><td class=\"d\">4</td></tr></table>", false, {}},
        {"<tr><td class=\"c\"><img src=\"x.png\"></td></tr></table>", false, {}},
        {"<tr><td class=\"c\" rowspan=\"2\">4</td></tr></table>", false, {}},
        {"<tr><td class=\"c\"><table><tr><td>x</td></tr></table></td></tr></table>", false, {}},
        {"<tr><td class=\"c\">4<!-- x --></td></tr></table>", false, {}},
        {"<tr>loose<td class=\"c\">4</td></tr></table>", false, {}},
        {"<tr><td class=\"c\">4</td></tr>", false, {}},
    };
    for (const auto& c : cases) {
        const std::string body = "<p>x</p>" + head + c.rest;
        const browser::PageStart start = browser::PageStartEnd(body, 9, 9);
        ASSERT_EQ(start.table, 8u) << c.rest;
        ASSERT_EQ(body.substr(0, start.end),
                  "<p>x</p><table class=\"grid\"><tr><th width=\"30%\">N</th><th "
                  "width=\"70%\">Device</th></tr>")
            << c.rest;
        // The cut after the header; what follows it is the header's later rows.
        browser::PageStart atRest = start;
        atRest.end = body.size() - c.rest.size();
        std::vector<browser::LaterCell> cells{{9, 9, 9}};
        EXPECT_EQ(browser::LaterCells(body, atRest, cells), c.read) << c.rest;
        if (!c.read) continue;
        ASSERT_EQ(cells.size(), c.cells.size()) << c.rest;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i].column, c.cells[i].column) << c.rest << " cell " << i;
            EXPECT_EQ(cells[i].span, c.cells[i].span) << c.rest << " cell " << i;
            EXPECT_EQ(cells[i].bytes, c.cells[i].bytes) << c.rest << " cell " << i;
            EXPECT_EQ(cells[i].text, c.cells[i].text) << c.rest << " cell " << i;
            EXPECT_EQ(cells[i].blank, c.cells[i].blank) << c.rest << " cell " << i;
        }
    }
    // A cell spanning rows before the cut reaches into the rows after it.
    const std::string spanning =
        "<table><tr><td rowspan=\"3\">a</td></tr><tr><td>b</td></tr></table>";
    browser::PageStart cut = browser::PageStartEnd(spanning, 0, 0);
    ASSERT_NE(cut.table, std::string::npos);
    std::vector<browser::LaterCell> cells;
    EXPECT_FALSE(browser::LaterCells(spanning, cut, cells));
}

TEST(BrowserPageStartTest, OnlyPagesNotPlacingTheStartByWhatFollowsShowItFirst) {
    const std::string head = "<html><head><style>h2 { color: red }</style></head><body>";
    const struct {
        std::string page;
        bool allowed;
    } cases[] = {
        {head + "<p>a</p></body></html>", true},
        {head + "<div style=\"POSITION: absolute\">a</div></body></html>", false},
        {"<html><head><style>h2:Last-Child { color: red }</style></head><body></body></html>",
         false},
        {"<html><head><style>@IMPORT url(a.css);</style></head><body></body></html>", false},
        {head + "<p>a</p><style>p { color: red }</style></body></html>", false},
        {head + "<p>a</p><SCRIPT>x()</SCRIPT></body></html>", false},
        {head + "<p>only children and the last of them</p></body></html>", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(browser::AllowsPageStart(c.page, c.page.find("<body")), c.allowed) << c.page;
    // The pass reads the page in parts: each word is found wherever it stands against them, in
    // the head and in the body where it acts there (selectors and imports only in the head's
    // sheets, a sheet only in the body), and what only looks like one is not.
    const struct {
        const char* word;
        bool allowedInHead;
        bool allowedInBody;
    } words[] = {
        {"Position", false, false},  {"<Script", false, false},     {"<link", false, false},
        {"<style", true, false},     {"last-of-type", false, true}, {"ONLY-child", false, true},
        {"nth-last", false, true},   {"@import", false, true},      {"`import", true, true},
        {"last\rchild", true, true}, {"<sty le", true, true},       {"positio", true, true}};
    for (const auto& w : words)
        for (std::size_t before = 0; before < 40; ++before) {
            const std::string pad(before, 'x'), tail(before % 19, 'o');
            const std::string inHead = "<head>" + pad + w.word + tail + "</head><body></body>";
            EXPECT_EQ(browser::AllowsPageStart(inHead, inHead.find("<body>") + 6), w.allowedInHead)
                << w.word << " in the head at " << before;
            const std::string inBody = "<body>" + pad + w.word + tail + "</body>";
            EXPECT_EQ(browser::AllowsPageStart(inBody, 6), w.allowedInBody)
                << w.word << " in the body at " << before;
        }
    // A word in the head running into the body's first bytes.
    EXPECT_FALSE(browser::AllowsPageStart("<style>a:last-child", 10));
}

}  // namespace browser_page_start_test
