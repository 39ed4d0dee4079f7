// Where a long page's start may end so that it lays out as in the page read whole: the view
// shows that start first (browser_view.h). Plain functions over the page's text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace browser {

// Elements that never hold content: they need no end tag ("</br>" is read as a line break).
bool IsVoidElement(std::string_view name);

// True when nothing in `page` lays out or styles its start by what follows: no positioned box,
// no selector counting later siblings, no script, no style sheet in the body (from
// `bodyStart` on) or from a file. Any case.
bool AllowsPageStart(std::string_view page, std::size_t bodyStart);

// Where a page's start ends in its body's content, and what is open there.
struct PageStart {
    std::size_t end = std::string_view::npos;  // npos: no place to end
    std::vector<std::string> open;             // elements open at `end`, outermost first
    // When the start ends after a row of a table: where that table's start tag stands.
    std::size_t table = std::string_view::npos;
};

// Where the start of `body` (the body's content) may end: the first of the places just past
// the end tag of a block standing in block containers only (div, center, blockquote, form), at
// least `least` bytes in, and just past the end tag of a row of a table standing in block
// containers only (its rows directly in it or in one tbody; the table left open), at least
// `rowLeast` bytes in (npos: none). Rows, cells and items may go unclosed; any other markup a
// parser could read otherwise gives none.
PageStart PageStartEnd(std::string_view body, std::size_t least, std::size_t rowLeast);

// A cell of the rows that follow where a table was cut: its first column, the columns it
// spans, the bytes of its longest word (text between blanks, tags inside it left out and
// joining it; every byte counts as a character), the bytes of all its text (each run of blanks
// between words counting one) and whether a blank stands between two of its words (so that it
// may wrap: its widest line may be wider than its longest word).
struct LaterCell {
    int column = 0;
    int span = 1;
    std::size_t bytes = 0;
    std::size_t text = 0;
    bool blank = false;
};

// The cells of the rows of the table cut in `body` at `start` (start.table set), from the cut
// to the table's end tag: for each first column and span, the longest word and text of its
// cells, and whether one of them may wrap.
// False when those rows hold markup the part before the cut does not (every tag, attributes
// and all but a cell's colspan and width, must stand there too, so that the rows take the
// same styles), markup other than
// rows, cells and text in them (a, b, br, div, em, font, i, p, span, strong, u), a cell
// spanning rows (there or before the cut), markup a parser could read otherwise, or no end of
// the table.
bool LaterCells(std::string_view body, const PageStart& start, std::vector<LaterCell>& cells);

}  // namespace browser
