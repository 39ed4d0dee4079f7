// Where a long page's start may end, by tables of markup: after a block whose open ancestors
// all hold blocks, never inside a table or a line, with rows and cells left unclosed read as a
// parser reads them, and nowhere when the markup before could be read otherwise; and which
// pages let their start be shown at all.
#include "browser_page_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace browser_page_start_test {

TEST(BrowserPageStartTest, TheStartEndsAfterABlockInBlockContainersOnly) {
    const struct {
        const char* body;
        std::size_t least;
        const char* start;  // nullptr: no place to end
        std::vector<std::string> open;
    } cases[] = {
        {"<div><p>a</p><p>b</p></div>", 0, "<div><p>a</p>", {"div"}},
        {"<p>a</p><p>bbbb</p>", 9, "<p>a</p><p>bbbb</p>", {}},
        // Blocks in a table's cells are no end: the table's end is.
        {"<table><tr><td><div>x</div></td></tr></table><p>y</p>",
         0,
         "<table><tr><td><div>x</div></td></tr></table>",
         {}},
        // Rows and cells left unclosed close with the table.
        {"<div><table><tr><td>a<tr><td>b</table></div>",
         0,
         "<div><table><tr><td>a<tr><td>b</table>",
         {"div"}},
        // A block inside a line is no end.
        {"<span><div>x</div></span><p>y</p>", 0, "<span><div>x</div></span><p>y</p>", {}},
        // A quoted '>' and void elements.
        {"<center title=\"a>b\"><img src=\"x.png\"><br/><h2>x</h2></center>",
         0,
         "<center title=\"a>b\"><img src=\"x.png\"><br/><h2>x</h2>",
         {"center"}},
        // Markup a parser reads otherwise: a comment, a script, a stray end tag, an end tag
        // closing a container left open.
        {"<div>a<!-- c --><p>x</p></div>", 0, nullptr, {}},
        {"<div><script>x</script><p>x</p></div>", 0, nullptr, {}},
        {"</div><p>a</p>", 0, nullptr, {}},
        {"<table><tr><td><div>a</td></tr></table><p>b</p>", 0, nullptr, {}},
        {"<div><p>a</p>", 99, nullptr, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> open{"left over"};
        const std::size_t end = browser::PageStartEnd(c.body, c.least, open);
        if (c.start == nullptr) {
            EXPECT_EQ(end, std::string::npos) << c.body;
            continue;
        }
        EXPECT_EQ(std::string(c.body).substr(0, end), c.start) << c.body;
        EXPECT_EQ(open, c.open) << c.body;
    }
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
}

}  // namespace browser_page_start_test
