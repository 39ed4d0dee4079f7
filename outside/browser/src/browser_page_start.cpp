#include "browser_page_start.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace browser {

namespace {

bool EndsABlock(std::string_view name) {
    static constexpr std::string_view kBlocks[] = {
        "blockquote", "center", "div", "dl", "form", "h1",  "h2",    "h3",
        "h4",         "h5",     "h6",  "ol", "p",    "pre", "table", "ul"};
    return std::find(std::begin(kBlocks), std::end(kBlocks), name) != std::end(kBlocks);
}

// Containers of blocks only: what stands in them before a block's end lays out the same
// whatever follows it. Tables (their columns take every row's widths) and inline elements
// (lines break by what follows) are none.
bool HoldsBlocks(std::string_view name) {
    return name == "div" || name == "center" || name == "blockquote" || name == "form";
}

// Elements whose end tag a page may leave out: the next row, cell or item, or the end of what
// holds them, closes them.
bool MayGoUnclosed(std::string_view name) {
    static constexpr std::string_view kOptional[] = {"caption", "colgroup", "dd",    "dt", "li",
                                                     "option",  "p",        "tbody", "td", "tfoot",
                                                     "th",      "thead",    "tr"};
    return std::find(std::begin(kOptional), std::end(kOptional), name) != std::end(kOptional);
}

}  // namespace

// Elements that never hold content: they need no end tag ("</br>" is read as a line break).
bool IsVoidElement(std::string_view name) {
    static constexpr std::string_view kVoid[] = {"area",  "base",   "br",    "col",  "embed",
                                                 "hr",    "img",    "input", "link", "meta",
                                                 "param", "source", "track", "wbr"};
    return std::find(std::begin(kVoid), std::end(kVoid), name) != std::end(kVoid);
}

// True when nothing in the page lays out or styles its start by what follows: no positioned
// box (placed by the height of a box still open at the cut), no selector counting later
// siblings, no script, no style sheet in the body or from a file. One pass over the page, any
// case.
bool AllowsPageStart(std::string_view page, std::size_t bodyStart) {
    static constexpr std::string_view kWords[] = {"position",   "last-child",   "last-of-type",
                                                  "only-child", "only-of-type", "nth-last",
                                                  "<script",    "<link",        "@import"};
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    auto at = [&](std::size_t i, std::string_view word) {
        if (page.size() - i < word.size()) return false;
        for (std::size_t k = 0; k < word.size(); ++k)
            if (lower(page[i + k]) != word[k]) return false;
        return true;
    };
    for (std::size_t i = 0; i < page.size(); ++i) {
        // Only the words' first letters stop the pass.
        const char c = lower(page[i]);
        if (c != '<' && c != '@' && c != 'p' && c != 'l' && c != 'o' && c != 'n') continue;
        for (std::string_view word : kWords)
            if (word[0] == c && at(i, word)) return false;
        if (c == '<' && i >= bodyStart && at(i, "<style")) return false;
    }
    return true;
}

// Where the first picture of `body` may end: just past the end tag of a block standing in
// block containers only, the first at least `least` bytes in; `open` gets the elements still
// open there, outermost first. An end tag closes the elements left open inside it when those
// may go unclosed (a report's rows often do); any other markup a parser could read otherwise
// (an end tag without its element, one closing a container left open, a comment, a script)
// leaves no place to end: npos.
std::size_t PageStartEnd(std::string_view body, std::size_t least, std::vector<std::string>& open) {
    open.clear();
    std::size_t at = 0;
    while ((at = body.find('<', at)) != std::string_view::npos) {
        std::size_t end = at + 1;
        for (char quote = 0; end < body.size(); ++end) {  // a '>' inside a quoted value stays
            if (quote != 0) {
                if (body[end] == quote) quote = 0;
            } else if (body[end] == '"' || body[end] == '\'') {
                quote = body[end];
            } else if (body[end] == '>') {
                break;
            }
        }
        if (end >= body.size()) return std::string_view::npos;
        std::string_view tag = body.substr(at + 1, end - at - 1);
        at = end + 1;
        if (tag.empty() || tag[0] == '!' || tag[0] == '?') return std::string_view::npos;
        const bool closing = tag[0] == '/';
        if (closing) tag.remove_prefix(1);
        const bool selfClosing = !tag.empty() && tag.back() == '/';
        std::string name;
        for (std::size_t n = 0; n < tag.size() && std::isalnum(static_cast<unsigned char>(tag[n]));
             ++n)
            name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(tag[n]))));
        if (name.empty() || name == "script" || name == "style" || name == "textarea" ||
            name == "title" || name == "body" || name == "html" || name == "head")
            return std::string_view::npos;
        if (IsVoidElement(name) || selfClosing) continue;
        if (!closing) {
            open.push_back(name);
            continue;
        }
        const auto match = std::find(open.rbegin(), open.rend(), name);
        if (match == open.rend() || !std::all_of(open.rbegin(), match, [](const std::string& e) {
                return MayGoUnclosed(e);
            }))
            return std::string_view::npos;
        open.erase(std::next(match).base(), open.end());
        if (at >= least && EndsABlock(name) &&
            std::all_of(open.begin(), open.end(),
                        [](const std::string& e) { return HoldsBlocks(e); }))
            return at;
    }
    return std::string_view::npos;
}

}  // namespace browser
