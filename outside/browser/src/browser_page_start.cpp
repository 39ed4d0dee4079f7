#include "browser_page_start.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// A tag as the scans read it.
struct Tag {
    std::string_view text;  // between '<' and '>', as written
    std::string name;       // lower case; empty for markup that is no plain tag
    bool closing = false;
    bool selfClosing = false;
    std::size_t next = 0;  // just past the '>'
};

// Reads the tag whose '<' stands at `at`; false when it has no end. A '>' inside a quoted
// value stays in the tag. Comments, declarations and processing instructions read as tags
// without a name.
bool ReadTag(std::string_view html, std::size_t at, Tag& tag) {
    std::size_t end = at + 1;
    for (char quote = 0; end < html.size(); ++end) {
        if (quote != 0) {
            if (html[end] == quote) quote = 0;
        } else if (html[end] == '"' || html[end] == '\'') {
            quote = html[end];
        } else if (html[end] == '>') {
            break;
        }
    }
    if (end >= html.size()) return false;
    tag.text = html.substr(at + 1, end - at - 1);
    tag.next = end + 1;
    tag.name.clear();
    std::string_view rest = tag.text;
    tag.closing = !rest.empty() && rest[0] == '/';
    if (tag.closing) rest.remove_prefix(1);
    tag.selfClosing = !rest.empty() && rest.back() == '/';
    if (!tag.text.empty() && (tag.text[0] == '!' || tag.text[0] == '?')) return true;
    for (std::size_t n = 0; n < rest.size() && std::isalnum(static_cast<unsigned char>(rest[n]));
         ++n)
        tag.name.push_back(Lower(rest[n]));
    return true;
}

// Markup the scans never read past: text the parser reads by rules of its own, or elements
// it moves.
bool EndsTheScan(const Tag& tag) {
    return tag.name.empty() || tag.name == "script" || tag.name == "style" ||
           tag.name == "textarea" || tag.name == "title" || tag.name == "body" ||
           tag.name == "html" || tag.name == "head";
}

// The value of attribute `name` (lower case) in a tag's text, any case, as a plain number; -1
// when the tag has no such attribute, 0 when its value is no plain number.
int NumberAttribute(std::string_view text, std::string_view name) {
    for (std::size_t at = 1; at + name.size() <= text.size(); ++at) {
        if (!std::isspace(static_cast<unsigned char>(text[at - 1]))) continue;
        std::size_t k = 0;
        while (k < name.size() && Lower(text[at + k]) == name[k]) ++k;
        if (k < name.size()) continue;
        std::size_t n = at + name.size();
        while (n < text.size() && std::isspace(static_cast<unsigned char>(text[n]))) ++n;
        if (n >= text.size() || text[n] != '=') continue;  // words in another attribute's value
        ++n;
        while (n < text.size() && std::isspace(static_cast<unsigned char>(text[n]))) ++n;
        const char quote = n < text.size() && (text[n] == '"' || text[n] == '\'') ? text[n] : 0;
        if (quote != 0) ++n;
        int value = 0;
        std::size_t digits = 0;
        for (; n < text.size() && text[n] >= '0' && text[n] <= '9' && digits < 4; ++n, ++digits)
            value = value * 10 + (text[n] - '0');
        const bool ends =
            n >= text.size() ||
            (quote != 0 ? text[n] == quote
                        : std::isspace(static_cast<unsigned char>(text[n])) || text[n] == '/');
        return digits > 0 && ends ? value : 0;
    }
    return -1;
}

// What of a tag its element's styles may depend on: the tag as written without the cell
// attributes that give no style to a row after the first (a cell's columns are counted apart;
// a column's width is the first its cells give, and the rows before a cut give them all).
std::string StyleKey(const Tag& tag) {
    std::string key;
    std::string_view text = tag.text;
    std::size_t n = 0;
    while (n < text.size() && !std::isspace(static_cast<unsigned char>(text[n]))) ++n;
    for (std::size_t k = 0; k < n; ++k) key.push_back(Lower(text[k]));  // names in any case
    while (n < text.size()) {
        while (n < text.size() && std::isspace(static_cast<unsigned char>(text[n]))) ++n;
        const std::size_t from = n;
        std::string name;
        while (n < text.size() && text[n] != '=' && text[n] != '/' &&
               !std::isspace(static_cast<unsigned char>(text[n])))
            name.push_back(Lower(text[n++]));
        const std::size_t value = n;
        std::size_t look = n;
        while (look < text.size() && std::isspace(static_cast<unsigned char>(text[look]))) ++look;
        if (look < text.size() && text[look] == '=') {
            n = look + 1;
            while (n < text.size() && std::isspace(static_cast<unsigned char>(text[n]))) ++n;
            if (n < text.size() && (text[n] == '"' || text[n] == '\'')) {
                const std::size_t close = text.find(text[n], n + 1);
                n = close == std::string_view::npos ? text.size() : close + 1;
            } else {
                while (n < text.size() && !std::isspace(static_cast<unsigned char>(text[n]))) ++n;
            }
        } else if (name.empty() && n < text.size()) {
            ++n;  // a '/' or a stray '='
        }
        if (name == "colspan" || name == "width") continue;
        if (n == from) continue;
        key += ' ';
        key += name;
        key.append(text.substr(value, n - value));
    }
    return key;
}

// True when a cell's tag asks it to span rows ("0" spans all that follow).
bool SpansRows(std::string_view text) {
    const int rows = NumberAttribute(text, "rowspan");
    return rows != -1 && rows != 1;
}

// The words that keep a page from showing its start first, each with the two letters at
// `anchor` that the fast pass looks for (lower case; '@' reads as '`' there), and where they
// act: selectors and imports only in the head's style sheets (one in the body keeps the page
// whole by itself), the rest anywhere.
struct Word {
    std::string_view text;
    std::size_t anchor;
    bool inHead;
    bool inBody;
};
constexpr Word kWords[] = {
    {"position", 0, true, true},    {"<script", 0, true, true},
    {"<link", 0, true, true},       {"<style", 0, false, true},
    {"last-child", 3, true, false}, {"last-of-type", 3, true, false},
    {"only-child", 3, true, false}, {"only-of-type", 3, true, false},
    {"nth-last", 2, true, false},   {"@import", 0, true, false},
};
// The anchors of the words acting in the body, and of all.
constexpr char kBodyPairs[][2] = {{'p', 'o'}, {'<', 's'}, {'<', 'l'}};
constexpr char kHeadPairs[][2] = {{'p', 'o'}, {'<', 's'}, {'<', 'l'}, {'t', '-'},
                                  {'y', '-'}, {'h', '-'}, {'`', 'i'}};

// True when one of the words stands in `page` with its anchor at `p`, where it acts.
bool WordAnchoredAt(std::string_view page, std::size_t bodyStart, std::size_t p) {
    for (const Word& word : kWords) {
        if (p < word.anchor) continue;
        const std::size_t start = p - word.anchor;
        if (page.size() - start < word.text.size() ||
            !(start < bodyStart ? word.inHead : word.inBody))
            continue;
        std::size_t k = 0;
        while (k < word.text.size() && Lower(page[start + k]) == word.text[k]) ++k;
        if (k == word.text.size()) return true;
    }
    return false;
}

// True when a word acting there stands with its anchor in [from, to) of `page`: sixteen bytes
// at a time look for the anchors (lowered by setting the 0x20 bit, which lowers every letter
// and turns some other bytes into letters: those are only checked in vain), and only where one
// stands are the words compared.
template <std::size_t N>
bool FindsWord(std::string_view page, std::size_t bodyStart, std::size_t from, std::size_t to,
               const char (&pairs)[N][2]) {
    std::size_t p = from;
#if defined(__SSE2__)
    const __m128i bit = _mm_set1_epi8(0x20);
    for (; p + 16 <= to && p + 17 <= page.size(); p += 16) {
        const __m128i first =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(page.data() + p)), bit);
        const __m128i second = _mm_or_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(page.data() + p + 1)), bit);
        __m128i found = _mm_setzero_si128();
        for (const auto& pair : pairs)
            found =
                _mm_or_si128(found, _mm_and_si128(_mm_cmpeq_epi8(first, _mm_set1_epi8(pair[0])),
                                                  _mm_cmpeq_epi8(second, _mm_set1_epi8(pair[1]))));
        for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(found)); mask != 0;
             mask &= mask - 1)
            if (WordAnchoredAt(page, bodyStart, p + static_cast<std::size_t>(__builtin_ctz(mask))))
                return true;
    }
#endif
    for (; p < to; ++p)
        if (WordAnchoredAt(page, bodyStart, p)) return true;
    return false;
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
// case; in the body only the words that act there are looked for.
bool AllowsPageStart(std::string_view page, std::size_t bodyStart) {
    if (page.size() < 2) return true;
    const std::size_t anchors = page.size() - 1;  // an anchor is two bytes
    // A word's anchor may stand a few bytes past its start: the head's words are looked for a
    // little into the body too.
    const std::size_t head = std::min(anchors, bodyStart + 3);
    return !FindsWord(page, bodyStart, 0, head, kHeadPairs) &&
           !FindsWord(page, bodyStart, head, anchors, kBodyPairs);
}

// Where the first picture of `body` may end: just past the end tag of a block standing in
// block containers only (or of a row of a table standing so), the first at least `least`
// bytes in. An end tag closes the elements left open inside it when those may go unclosed (a
// report's rows often do); any other markup a parser could read otherwise (an end tag without
// its element, one closing a container left open, a comment, a script) leaves no place to end.
PageStart PageStartEnd(std::string_view body, std::size_t least, std::size_t rowLeast) {
    PageStart start;
    std::vector<std::string>& open = start.open;
    std::vector<std::size_t> opened;  // where each open element's start tag stands
    Tag tag;
    std::size_t at = 0;
    while ((at = body.find('<', at)) != std::string_view::npos) {
        const std::size_t tagAt = at;
        if (!ReadTag(body, at, tag) || EndsTheScan(tag)) break;
        at = tag.next;
        if (IsVoidElement(tag.name) || tag.selfClosing) continue;
        if (!tag.closing) {
            open.push_back(tag.name);
            opened.push_back(tagAt);
            continue;
        }
        const auto match = std::find(open.rbegin(), open.rend(), tag.name);
        if (match == open.rend() || !std::all_of(open.rbegin(), match, [](const std::string& e) {
                return MayGoUnclosed(e);
            }))
            break;
        const auto left = static_cast<std::size_t>(std::next(match).base() - open.begin());
        open.resize(left);
        opened.resize(left);
        if (at < least && at < rowLeast) continue;
        const auto firstOther = std::find_if_not(
            open.begin(), open.end(), [](const std::string& e) { return HoldsBlocks(e); });
        if (at >= least && EndsABlock(tag.name) && firstOther == open.end()) {
            start.end = at;
            return start;
        }
        // A row ends: the table must stand in block containers, the row in it or its one body.
        if (at >= rowLeast && tag.name == "tr" && firstOther != open.end() &&
            *firstOther == "table" &&
            (open.end() - firstOther == 1 ||
             (open.end() - firstOther == 2 && open.back() == "tbody"))) {
            start.end = at;
            start.table = opened[static_cast<std::size_t>(firstOther - open.begin())];
            return start;
        }
    }
    start.open.clear();
    return start;
}

bool LaterCells(std::string_view body, const PageStart& start, std::vector<LaterCell>& cells) {
    cells.clear();
    if (start.table == std::string_view::npos || start.end > body.size()) return false;
    // Every tag of the table's part before the cut, as written.
    std::unordered_set<std::string> seen;
    const std::string_view before = body.substr(start.table, start.end - start.table);
    Tag tag;
    for (std::size_t at = 0; (at = before.find('<', at)) != std::string_view::npos; at = tag.next) {
        if (!ReadTag(before, at, tag)) return false;
        // A cell of the cut part spanning rows would reach into the rows after the cut.
        if ((tag.name == "td" || tag.name == "th") && !tag.closing && SpansRows(tag.text))
            return false;
        seen.insert(StyleKey(tag));
    }
    std::unordered_set<std::string_view> known;  // tags after the cut found in `seen`
    std::vector<std::string> open;               // elements opened after the cut, still open
    LaterCell cell;
    bool inCell = false;
    int column = 0;
    std::size_t run = 0;  // bytes since the cell's last blank
    bool after = false;   // a blank stands after the cell's text so far
    auto endCell = [&] {
        if (!inCell) return;
        inCell = false;
        auto same = std::find_if(cells.begin(), cells.end(), [&](const LaterCell& c) {
            return c.column == cell.column && c.span == cell.span;
        });
        if (same == cells.end())
            cells.push_back(cell);
        else {
            same->bytes = std::max(same->bytes, cell.bytes);
            same->text = std::max(same->text, cell.text);
            same->blank = same->blank || cell.blank;
        }
    };
    std::size_t at = start.end;
    while (at < body.size()) {
        const std::size_t lt = body.find('<', at);
        // The text before the tag: in a cell it counts; between rows and cells only blanks
        // may stand (other text would be moved out before the table).
        for (std::size_t i = at; i < std::min(lt, body.size()); ++i) {
            const bool isBlank = std::isspace(static_cast<unsigned char>(body[i])) != 0;
            if (!inCell && !isBlank) return false;
            run = isBlank ? 0 : run + 1;
            if (!inCell) continue;
            cell.bytes = std::max(cell.bytes, run);
            if (isBlank) {
                after = after || cell.text > 0;
                continue;
            }
            // A run of blanks between words counts once, as it shows.
            if (after) {
                cell.blank = true;
                ++cell.text;
                after = false;
            }
            ++cell.text;
        }
        if (lt == std::string_view::npos || !ReadTag(body, lt, tag) || EndsTheScan(tag))
            return false;
        at = tag.next;
        if (tag.name == "table") {
            if (!tag.closing) return false;
            endCell();
            return std::all_of(open.begin(), open.end(),
                               [](const std::string& e) { return MayGoUnclosed(e); });
        }
        // Rows repeat their tags: each one as written is looked up once.
        if (known.count(tag.text) == 0) {
            if (seen.count(StyleKey(tag)) == 0) return false;
            known.insert(tag.text);
        }
        if (IsVoidElement(tag.name) || tag.selfClosing) {
            if (tag.name != "br") return false;  // a picture or a field has a width of its own
            continue;
        }
        if (tag.closing) {
            const auto match = std::find(open.rbegin(), open.rend(), tag.name);
            if (match != open.rend()) {
                open.erase(std::next(match).base(), open.end());
            } else if (tag.name != "tbody" && tag.name != "tr" && tag.name != "td" &&
                       tag.name != "th") {
                return false;  // only what the cut left open may close without being opened
            }
            if (tag.name == "td" || tag.name == "th" || tag.name == "tr") endCell();
            continue;
        }
        // Inside cells only text-like markup: what a cell holds then widens it by its text.
        static constexpr std::string_view kInCells[] = {"a", "b", "div",  "em",     "font",
                                                        "i", "p", "span", "strong", "u"};
        if (inCell && tag.name != "td" && tag.name != "th" && tag.name != "tr" &&
            tag.name != "tbody" &&
            std::find(std::begin(kInCells), std::end(kInCells), tag.name) == std::end(kInCells))
            return false;
        open.push_back(tag.name);
        if (tag.name == "tr") {
            endCell();
            column = 0;
        } else if (tag.name == "td" || tag.name == "th") {
            endCell();
            if (SpansRows(tag.text)) return false;
            const int span = NumberAttribute(tag.text, "colspan");
            if (span == 0) return false;
            cell = LaterCell{column, std::max(1, span)};
            column += cell.span;
            inCell = true;
            run = 0;
            after = false;
        }
    }
    return false;
}

}  // namespace browser
