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

// Where the start of `body` (the body's content) may end: just past the end tag of a block
// standing in block containers only (div, center, blockquote, form), the first at least
// `least` bytes in; `open` gets the elements still open there, outermost first. Rows, cells
// and items may go unclosed; any other markup a parser could read otherwise gives npos.
std::size_t PageStartEnd(std::string_view body, std::size_t least, std::vector<std::string>& open);

}  // namespace browser
