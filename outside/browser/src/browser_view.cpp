#include "browser_view.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "browser_master_css.h"
#include "browser_page_start.h"
#include "browser_table.h"
#include "browser_text.h"

namespace {

// The master style sheet, parsed once for every view of the process.
litehtml::context& SharedContext() {
    static litehtml::context* context = [] {
        auto* made = new litehtml::context;
        made->load_master_stylesheet(browser::kMasterStyleSheet);
        return made;
    }();
    return *context;
}

// Added text can join the page's last line and change its height: that many pixels above the
// added text are drawn again with it (two lines of the largest text the output page holds).
constexpr int kJoinedLineSlack = 48;

// True when every element opened in `html` is closed in it, in order, and it holds no comment,
// script or other markup a fragment could read differently: text appended after such a body
// lands in the body itself whether the page is parsed whole or the text alone is added.
bool ClosesEveryElement(std::string_view html) {
    std::vector<std::string> open;
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        std::size_t end = at + 1;
        for (char quote = 0; end < html.size(); ++end) {  // a '>' inside a quoted value stays
            if (quote != 0) {
                if (html[end] == quote) quote = 0;
            } else if (html[end] == '"' || html[end] == '\'') {
                quote = html[end];
            } else if (html[end] == '>') {
                break;
            }
        }
        if (end >= html.size()) return false;
        std::string_view tag = html.substr(at + 1, end - at - 1);
        at = end + 1;
        if (tag.empty() || tag[0] == '!' || tag[0] == '?') return false;
        const bool closing = tag[0] == '/';
        if (closing) tag.remove_prefix(1);
        const bool selfClosing = !tag.empty() && tag.back() == '/';
        std::size_t n = 0;
        std::string name;
        while (n < tag.size() && std::isalnum(static_cast<unsigned char>(tag[n])))
            name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(tag[n++]))));
        if (name.empty()) return false;
        if (name == "script" || name == "style" || name == "textarea" || name == "title" ||
            name == "body" || name == "html" || name == "head")
            return false;
        if (browser::IsVoidElement(name) || selfClosing) continue;
        if (!closing) {
            open.push_back(name);
        } else {
            if (open.empty() || open.back() != name) return false;
            open.pop_back();
        }
    }
    return open.empty();
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The page up to its body's content: lines stacked below the page are parsed after it, so
// they take the same styles. It must style nothing by position in the page (no style sheet of
// its own) and the body must paint nothing of its own that spans the lines (background,
// border), or stacked lines would show apart from the same page loaded whole.
bool AllowsStacking(std::string_view prefix) {
    const std::string lower = Lowered(prefix);
    const std::size_t body = lower.rfind("<body");
    if (body == std::string::npos) return false;
    for (const char* sheet : {"<style", "<link", "<base"})
        if (lower.find(sheet) != std::string::npos) return false;
    const std::string_view tag = std::string_view(lower).substr(body);
    for (const char* paint : {"background", "bgcolor", "border", "outline"})
        if (tag.find(paint) != std::string_view::npos) return false;
    return true;
}

// True when the text ends with a line break tag: what comes after it starts a line of its own.
bool EndsWithLineBreak(std::string_view html) {
    if (html.empty() || html.back() != '>') return false;
    const std::size_t open = html.rfind('<');
    if (open == std::string_view::npos) return false;
    std::string tag;
    for (char c : html.substr(open + 1, html.size() - open - 2))
        if (c != '/' && !std::isspace(static_cast<unsigned char>(c)))
            tag.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return tag == "br";
}

// True when the text holds only inline elements and does not start with a blank: laid out on
// its own it breaks into the same lines as after a line break of the page.
bool IsInlineText(std::string_view html) {
    if (html.empty() || std::isspace(static_cast<unsigned char>(html.front()))) return false;
    static constexpr std::string_view kInline[] = {"a",    "b",      "big", "br",   "code", "em",
                                                   "font", "i",      "img", "nobr", "s",    "small",
                                                   "span", "strong", "sub", "sup",  "u"};
    std::size_t at = 0;
    while ((at = html.find('<', at)) != std::string_view::npos) {
        std::size_t n = at + 1;
        if (n < html.size() && html[n] == '/') ++n;
        std::string name;
        while (n < html.size() && std::isalnum(static_cast<unsigned char>(html[n])))
            name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(html[n++]))));
        if (std::find(std::begin(kInline), std::end(kInline), name) == std::end(kInline))
            return false;
        at = n;
    }
    return true;
}

// A long page (a body of this many bytes at least) is first shown from its start: the page up
// to the end of a block (or of a table's row) some way in, the elements open there closed, when
// all in sight stands before that start's last block or row. The first block end tried is past
// kFirstPictureBytes, the first row end also past kRowBytesPerLine for each pixel line of the
// view (a report's rows write some 25 bytes a line), each further one as far again as the part
// in sight took and half as much more; the start is at most half the body.
constexpr std::size_t kLongPageBytes = 64 * 1024;
constexpr std::size_t kFirstPictureBytes = 8 * 1024;
constexpr std::size_t kRowBytesPerLine = 12;
constexpr int kFirstPictureTries = 4;

litehtml::position BodyBox(const litehtml::document::ptr& document) {
    const litehtml::element::ptr body =
        document && document->root() ? document->root()->select_one("body") : nullptr;
    return body ? body->get_placement() : litehtml::position();
}

// The last child element of `parent` named `name` (any element when null), text left out.
litehtml::element::ptr LastChildElement(const litehtml::element::ptr& parent, const char* name) {
    for (std::size_t i = parent->get_children_count(); i-- > 0;) {
        litehtml::element::ptr child = parent->get_child(static_cast<int>(i));
        const std::string_view tag = child->get_tagName();
        if (tag.empty()) continue;
        if (name == nullptr || tag == name) return child;
    }
    return nullptr;
}

std::size_t BodyChildCount(const litehtml::document::ptr& document) {
    const litehtml::element::ptr body = document->root()->select_one("body");
    return body ? body->get_children_count() : 0;
}

}  // namespace

CBrowserView::CBrowserView() { Load(std::string(), std::string(), "about:blank"); }

void CBrowserView::Load(std::string utf8, const std::string& baseFolder,
                        const std::string& address) {
    if (address == m_address && baseFolder == m_baseFolder && AppendToBody(utf8)) return;
    m_container.SetBaseFolder(baseFolder);
    m_baseFolder = baseFolder;
    m_address = address;
    m_document.reset();
    m_stacked.clear();
    m_hovered.reset();
    m_text = std::move(utf8);  // a report page runs to megabytes: kept, not copied
    m_appendRead = false;      // read at the first load that may add to the page
    m_container.SetClientSize(m_width, m_height);
    if (m_barWidth > 0 && m_width > m_barWidth) {
        // A start taller than the view brings the vertical scroll bar: laid out at the width
        // the bar leaves at once, not at the whole width first and again when the bar shows.
        const int whole = m_width;
        m_width -= m_barWidth;
        m_container.SetClientSize(m_width, m_height);
        m_document = FirstPicture();
        // No start to show there: the page is read whole at the whole width, as it lays out.
        const bool noStart = m_document == nullptr;
        if (!m_document || m_document->height() <= m_height) {
            m_document.reset();
            m_width = whole;
            m_container.SetClientSize(m_width, m_height);
        }
        if (!noStart && !m_document) m_document = FirstPicture();
    } else {
        m_document = FirstPicture();
    }
    m_pending = m_document != nullptr;
    if (!m_pending)
        m_document =
            litehtml::document::createFromUTF8(m_text.c_str(), &m_container, &SharedContext());
    m_scrollX = m_scrollY = 0;
    if (!m_pending) Layout();  // a start shown first is laid out at the view's width already
    m_changed = RECT{0, 0, m_width, m_height};
}

void CBrowserView::ReadAppendState() {
    m_appendRead = true;
    m_bodyEnd = std::string::npos;
    m_stackable = false;
    const std::size_t bodyEnd = m_text.find("</body>");
    const std::size_t bodyOpen = m_text.find("<body");
    const std::size_t bodyStart =
        bodyOpen == std::string::npos ? std::string::npos : m_text.find('>', bodyOpen);
    if (bodyEnd != std::string::npos && bodyStart != std::string::npos && bodyStart < bodyEnd &&
        m_text.find("</body>", bodyEnd + 1) == std::string::npos &&
        ClosesEveryElement(
            std::string_view(m_text).substr(bodyStart + 1, bodyEnd - bodyStart - 1))) {
        m_bodyEnd = bodyEnd;
        m_bodyStart = bodyStart + 1;
        m_stackable = AllowsStacking(std::string_view(m_text).substr(0, m_bodyStart));
    }
}

litehtml::document::ptr CBrowserView::FirstPicture() {
    m_startOpen.clear();
    m_laterCells.clear();
    m_startInTable = false;
    if (m_width <= 0 || m_height <= 0 || m_text.size() < kLongPageBytes) return nullptr;
    const std::size_t bodyOpen = m_text.find("<body");
    const std::size_t bodyEnd = m_text.rfind("</body>");
    if (bodyOpen == std::string::npos || bodyEnd == std::string::npos) return nullptr;
    const std::size_t bodyStart = m_text.find('>', bodyOpen) + 1;
    if (bodyStart == 0 || bodyStart > bodyEnd || bodyEnd - bodyStart < kLongPageBytes ||
        !browser::AllowsPageStart(m_text, bodyStart))
        return nullptr;
    const std::string_view body = std::string_view(m_text).substr(bodyStart, bodyEnd - bodyStart);
    std::size_t least = kFirstPictureBytes;
    bool rows = true;
    for (int attempt = 0; attempt < kFirstPictureTries; ++attempt) {
        const std::size_t rowLeast =
            rows ? std::max(least, kRowBytesPerLine * static_cast<std::size_t>(m_height))
                 : std::string_view::npos;
        browser::PageStart start = browser::PageStartEnd(body, least, rowLeast);
        if (start.table != std::string_view::npos &&
            !browser::LaterCells(body, start, m_laterCells)) {
            rows = false;  // the table's later rows could widen its columns: no cut in it
            start = browser::PageStartEnd(body, least, std::string_view::npos);
        }
        if (start.end == std::string_view::npos || start.end > body.size() / 2) return nullptr;
        std::string part = m_text.substr(0, bodyStart + start.end);
        for (auto it = start.open.rbegin(); it != start.open.rend(); ++it) part += "</" + *it + ">";
        part += m_text.substr(bodyEnd);
        litehtml::document::ptr document =
            litehtml::document::createFromUTF8(part.c_str(), &m_container, &SharedContext());
        document->render(m_width);
        m_startOpen = start.open;
        m_startInTable = start.table != std::string_view::npos;
        // All in sight must stand before the start's last block or row: the page whole then
        // overfills the view as the start does, and takes the same scroll bar and width.
        const int below = StartBelow(document);
        if (below == kStartFits) return document;
        if (below == kStartWiderLater) {
            rows = false;
            continue;
        }
        // The start ends in sight: read as far again as the part in sight took, and half as
        // much more (a page's start often holds pictures and headings, bigger than its rows).
        least = std::max(start.end + 1, below > 0 ? start.end * static_cast<std::size_t>(m_height) /
                                                        static_cast<std::size_t>(below) * 3 / 2
                                                  : 2 * least);
    }
    return nullptr;
}

int CBrowserView::StartBelow(const litehtml::document::ptr& document) const {
    litehtml::element::ptr at = document->root() ? document->root()->select_one("body") : nullptr;
    for (const std::string& name : m_startOpen) {
        if (!at) return 0;
        at = LastChildElement(at, name.c_str());
    }
    if (!at) return 0;
    if (!m_startInTable) {
        // The last block must reach below the view: what closes after it draws further down.
        const litehtml::element::ptr last = LastChildElement(at, nullptr);
        if (!last) return 0;
        const litehtml::position box = last->get_placement();
        return box.bottom() >= m_height ? kStartFits : std::max(0, box.bottom());
    }
    // A table cut after a row: the last row must begin below the view, and the columns keep
    // their widths with the rows that follow.
    while (at && std::string_view(at->get_tagName()) != "table") at = at->parent();
    const auto* table = dynamic_cast<const CBrowserTable*>(at.get());
    if (table == nullptr) return 0;
    const int top = table->LastRowTop();
    if (top < m_height) return std::max(0, top);
    return table->KeepsColumnsWith(m_laterCells) ? kStartFits : kStartWiderLater;
}

bool CBrowserView::CompleteLoad() {
    if (!m_pending) return false;
    m_pending = false;
    m_document = litehtml::document::createFromUTF8(m_text.c_str(), &m_container, &SharedContext());
    m_hovered.reset();
    Layout();
    m_changed = RECT{0, 0, m_width, m_height};
    return true;
}

bool CBrowserView::AppendToBody(const std::string& utf8) {
    if (!m_document || utf8.size() <= m_text.size()) return false;
    if (!m_appendRead) ReadAppendState();
    if (m_bodyEnd == std::string::npos) return false;
    const std::size_t added = utf8.size() - m_text.size();
    if (utf8.compare(0, m_bodyEnd, m_text, 0, m_bodyEnd) != 0 ||
        utf8.compare(m_bodyEnd + added, std::string::npos, m_text, m_bodyEnd, std::string::npos) !=
            0)
        return false;
    const std::string fragment = utf8.substr(m_bodyEnd, added);
    if (!ClosesEveryElement(fragment)) return false;
    CompleteLoad();
    const int oldHeight = ContentHeight();
    int top = oldHeight;
    const std::string_view body =
        std::string_view(m_text).substr(m_bodyStart, m_bodyEnd - m_bodyStart);
    if (m_stackable && EndsWithLineBreak(body) && IsInlineText(fragment)) {
        top = ContentBottom();
        Stack(fragment);
    } else {
        const litehtml::document::ptr& last =
            m_stacked.empty() ? m_document : m_stacked.back().document;
        const int lastOffset = m_stacked.empty() ? 0 : m_stacked.back().offset;
        const std::size_t before = BodyChildCount(last);
        if (!MergeIntoBody(last, fragment)) return false;
        if (m_stacked.empty()) {
            Layout();
        } else if (m_width > 0) {
            last->render(m_width);
            PlaceStacked(m_stacked.size() - 1);
            ScrollTo(m_scrollX, m_scrollY);
        }
        const litehtml::element::ptr lastBody = last->root()->select_one("body");
        for (std::size_t i = before; lastBody && i < lastBody->get_children_count(); ++i)
            top = std::min(
                top, lastOffset + lastBody->get_child(static_cast<int>(i))->get_placement().y);
        top -= kJoinedLineSlack;
    }
    m_text = utf8;
    m_bodyEnd += added;
    m_changed = RECT{0, std::clamp(top - m_scrollY, 0, m_height), m_width,
                     std::clamp(ContentHeight() - m_scrollY, 0, m_height)};
    if (m_changed.bottom <= m_changed.top) m_changed = RECT{};
    return true;
}

bool CBrowserView::MergeIntoBody(const litehtml::document::ptr& document,
                                 const std::string& fragment) {
    const litehtml::element::ptr body = document->root()->select_one("body");
    if (!body) return false;
    const std::size_t before = body->get_children_count();
    // litehtml reads the text as a page of its own (html, head, body): its body's children are
    // what was added; they move into the page's body and take their styles from it. The text
    // is read from inside its body, or blanks it starts with (a word joining the last line)
    // would be dropped as blanks before a page's body are.
    document->append_children_from_utf8(*body, ("<body>" + fragment).c_str());
    std::vector<litehtml::element::ptr> wrappers, parts;
    for (std::size_t i = before; i < body->get_children_count(); ++i)
        wrappers.push_back(body->get_child(static_cast<int>(i)));
    for (const litehtml::element::ptr& wrapper : wrappers) {
        body->removeChild(wrapper);
        if (std::string_view(wrapper->get_tagName()) != "html") {
            parts.push_back(wrapper);
            continue;
        }
        for (std::size_t i = 0; i < wrapper->get_children_count(); ++i) {
            const litehtml::element::ptr part = wrapper->get_child(static_cast<int>(i));
            if (std::string_view(part->get_tagName()) != "body") continue;
            for (std::size_t k = 0; k < part->get_children_count(); ++k)
                parts.push_back(part->get_child(static_cast<int>(k)));
        }
    }
    for (const litehtml::element::ptr& element : parts) {
        body->appendChild(element);
        element->parse_styles(true);
    }
    return true;
}

void CBrowserView::Stack(const std::string& fragment) {
    const std::string page = m_text.substr(0, m_bodyStart) + fragment + "</body></html>";
    m_stacked.push_back(
        Stacked{litehtml::document::createFromUTF8(page.c_str(), &m_container, &SharedContext())});
    if (m_width > 0) m_stacked.back().document->render(m_width);
    PlaceStacked(m_stacked.size() - 1);
    ScrollTo(m_scrollX, m_scrollY);  // the scroll position stays: the page only grew
}

void CBrowserView::PlaceStacked(std::size_t from) {
    int above = from == 0 ? BodyBox(m_document).bottom()
                          : m_stacked[from - 1].offset + m_stacked[from - 1].bottom;
    for (std::size_t i = from; i < m_stacked.size(); ++i) {
        Stacked& part = m_stacked[i];
        const litehtml::position box = BodyBox(part.document);
        part.top = box.top();
        part.bottom = box.bottom();
        part.offset = above - part.top;
        above = part.offset + part.bottom;
    }
}

int CBrowserView::ContentBottom() const {
    if (m_stacked.empty()) return BodyBox(m_document).bottom();
    return m_stacked.back().offset + m_stacked.back().bottom;
}

const litehtml::document::ptr& CBrowserView::DocumentAt(int pageY, int& offset) const {
    // The parts follow one another down the page: the last whose content starts above the
    // point holds it.
    auto after =
        std::upper_bound(m_stacked.begin(), m_stacked.end(), pageY,
                         [](int y, const Stacked& part) { return y < part.offset + part.top; });
    if (after == m_stacked.begin()) {
        offset = 0;
        return m_document;
    }
    --after;
    offset = after->offset;
    return after->document;
}

void CBrowserView::Layout() {
    m_container.SetClientSize(m_width, m_height);
    if (m_width > 0) {
        if (m_document) m_document->render(m_width);
        for (Stacked& part : m_stacked) part.document->render(m_width);
        PlaceStacked(0);
    }
    ScrollTo(m_scrollX, m_scrollY);
}

void CBrowserView::Resize(int width, int height) {
    if (width == m_width && height == m_height) return;
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    Layout();
    // A start that now ends in sight, or whose cut table would take other widths with its
    // later rows, would show where it ends: the page is read whole.
    if (m_pending && (m_width <= 0 || StartBelow(m_document) != kStartFits)) CompleteLoad();
}

int CBrowserView::ContentWidth() const {
    int width = m_document ? m_document->width() : 0;
    for (const Stacked& part : m_stacked) width = std::max(width, part.document->width());
    return width;
}

int CBrowserView::ContentHeight() const {
    if (!m_stacked.empty()) return m_stacked.back().offset + m_stacked.back().document->height();
    return m_document ? m_document->height() : 0;
}

bool CBrowserView::ScrollTo(int x, int y) {
    const int maxX = std::max(0, ContentWidth() - m_width);
    const int maxY = std::max(0, ContentHeight() - m_height);
    const int nx = std::clamp(x, 0, maxX), ny = std::clamp(y, 0, maxY);
    const bool moved = nx != m_scrollX || ny != m_scrollY;
    m_scrollX = nx;
    m_scrollY = ny;
    return moved;
}

void CBrowserView::Paint(HDC dc, const RECT& dirty) {
    // White goes down just before the first thing drawn, unless that is a colour over all of
    // the dirty rectangle (the page's background): the area is filled once.
    m_container.HoldWhite(dirty);
    if (m_document) {
        const litehtml::position clip(dirty.left, dirty.top, dirty.right - dirty.left,
                                      dirty.bottom - dirty.top);
        DrawParts(dc, dirty, clip);
    }
    m_container.FillHeldWhite(dc);
}

void CBrowserView::DrawParts(HDC dc, const RECT& dirty, const litehtml::position& clip) {
    const int top = dirty.top + m_scrollY, bottom = dirty.bottom + m_scrollY;
    // Only the parts the dirty rectangle meets are walked: a line added below a long page
    // draws that line, not the page.
    const int pageEnd = m_stacked.empty() ? m_document->height() : BodyBox(m_document).bottom();
    if (top < pageEnd)
        m_document->draw(reinterpret_cast<litehtml::uint_ptr>(dc), -m_scrollX, -m_scrollY, &clip);
    auto part = std::partition_point(m_stacked.begin(), m_stacked.end(),
                                     [&](const Stacked& p) { return p.offset + p.bottom <= top; });
    for (; part != m_stacked.end() && part->offset + part->top < bottom; ++part)
        part->document->draw(reinterpret_cast<litehtml::uint_ptr>(dc), -m_scrollX,
                             part->offset - m_scrollY, &clip);
}

bool CBrowserView::HoverMoved(const litehtml::document::ptr& now,
                              litehtml::position::vector& boxes) {
    bool redraw = false;
    if (m_hovered && m_hovered != now) {
        litehtml::position::vector left;
        redraw = m_hovered->on_mouse_leave(left) && !left.empty();
    }
    m_hovered = now;
    return redraw || !boxes.empty();
}

bool CBrowserView::MouseMove(int x, int y) {
    if (!m_document) return false;
    int offset = 0;
    const litehtml::document::ptr document = DocumentAt(y + m_scrollY, offset);
    litehtml::position::vector boxes;
    const bool changed =
        document->on_mouse_over(x + m_scrollX, y + m_scrollY - offset, x, y, boxes) &&
        !boxes.empty();
    return HoverMoved(document, boxes) || changed;
}

bool CBrowserView::ButtonDown(int x, int y) {
    if (!m_document) return false;
    int offset = 0;
    const litehtml::document::ptr document = DocumentAt(y + m_scrollY, offset);
    litehtml::position::vector boxes;
    return document->on_lbutton_down(x + m_scrollX, y + m_scrollY - offset, x, y, boxes) &&
           !boxes.empty();
}

bool CBrowserView::ButtonUp(int x, int y) {
    if (!m_document) return false;
    int offset = 0;
    // The page may be replaced by what the click leads to: keep the document alive for the call.
    const litehtml::document::ptr document = DocumentAt(y + m_scrollY, offset);
    litehtml::position::vector boxes;
    return document->on_lbutton_up(x + m_scrollX, y + m_scrollY - offset, x, y, boxes) &&
           !boxes.empty();
}

bool CBrowserView::MouseLeave() {
    litehtml::position::vector boxes;
    const litehtml::document::ptr hovered = m_hovered ? m_hovered : m_document;
    m_hovered.reset();
    return hovered && hovered->on_mouse_leave(boxes) && !boxes.empty();
}

bool CBrowserView::FindLink(const std::string& href, RECT& where) const {
    if (!m_document || !m_document->root()) return false;
    if (FindLinkIn(m_document, 0, href, where)) return true;
    for (const Stacked& part : m_stacked)
        if (FindLinkIn(part.document, part.offset, href, where)) return true;
    return false;
}

std::vector<RECT> CBrowserView::FindElements(const std::string& selector) const {
    std::vector<RECT> boxes;
    if (!m_document || !m_document->root() || selector.empty()) return boxes;
    auto collect = [&](const litehtml::document::ptr& document, int offset) {
        if (!document || !document->root()) return;
        for (const litehtml::element::ptr& found : document->root()->select_all(selector)) {
            const litehtml::position p = found->get_placement();
            if (p.width <= 0 || p.height <= 0) continue;
            boxes.push_back(RECT{p.left() - m_scrollX, p.top() + offset - m_scrollY,
                                 p.right() - m_scrollX, p.bottom() + offset - m_scrollY});
        }
    };
    collect(m_document, 0);
    for (const Stacked& part : m_stacked) collect(part.document, part.offset);
    return boxes;
}

bool CBrowserView::FindLinkIn(const litehtml::document::ptr& document, int offset,
                              const std::string& href, RECT& where) const {
    const std::string wanted = browser::AcpToUtf8(href);
    for (const litehtml::element::ptr& link : document->root()->select_all("a")) {
        const char* given = link->get_attr("href");
        if (given == nullptr || wanted != given) continue;
        // An inline link has no box of its own: the words inside it hold its place.
        litehtml::position p = link->get_placement();
        for (std::size_t i = 0; (p.width <= 0 || p.height <= 0) && i < link->get_children_count();
             ++i)
            p = link->get_child(static_cast<int>(i))->get_placement();
        where = RECT{p.left() - m_scrollX, p.top() + offset - m_scrollY, p.right() - m_scrollX,
                     p.bottom() + offset - m_scrollY};
        return p.width > 0 && p.height > 0;
    }
    return false;
}
