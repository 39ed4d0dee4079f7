// The browser's own style sheet under every page: how the HTML elements it shows are laid out
// before a page's own styles (blocks, inline text, lists, tables, links, headings).
#pragma once

namespace browser {

extern const char* const kMasterStyleSheet;

}  // namespace browser
