#include "browser_view.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>
#include <vector>

#include "browser_master_css.h"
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

// Elements that never hold content: they need no end tag ("</br>" is read as a line break).
bool IsVoidElement(std::string_view name) {
    static constexpr std::string_view kVoid[] = {"area",  "base",   "br",    "col",  "embed",
                                                 "hr",    "img",    "input", "link", "meta",
                                                 "param", "source", "track", "wbr"};
    return std::find(std::begin(kVoid), std::end(kVoid), name) != std::end(kVoid);
}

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
        if (IsVoidElement(name) || selfClosing) continue;
        if (!closing) {
            open.push_back(name);
        } else {
            if (open.empty() || open.back() != name) return false;
            open.pop_back();
        }
    }
    return open.empty();
}

}  // namespace

CBrowserView::CBrowserView() { Load(std::string(), std::string(), "about:blank"); }

void CBrowserView::Load(const std::string& utf8, const std::string& baseFolder,
                        const std::string& address) {
    if (address == m_address && baseFolder == m_baseFolder && AppendToBody(utf8)) return;
    m_container.SetBaseFolder(baseFolder);
    m_baseFolder = baseFolder;
    m_address = address;
    m_document = litehtml::document::createFromUTF8(utf8.c_str(), &m_container, &SharedContext());
    m_text = utf8;
    m_bodyEnd = std::string::npos;
    const std::size_t bodyEnd = utf8.find("</body>");
    const std::size_t bodyOpen = utf8.find("<body");
    const std::size_t bodyStart =
        bodyOpen == std::string::npos ? std::string::npos : utf8.find('>', bodyOpen);
    if (bodyEnd != std::string::npos && bodyStart != std::string::npos && bodyStart < bodyEnd &&
        utf8.find("</body>", bodyEnd + 1) == std::string::npos &&
        ClosesEveryElement(std::string_view(utf8).substr(bodyStart + 1, bodyEnd - bodyStart - 1)))
        m_bodyEnd = bodyEnd;
    m_scrollX = m_scrollY = 0;
    Layout();
    m_changed = RECT{0, 0, m_width, m_height};
}

bool CBrowserView::AppendToBody(const std::string& utf8) {
    if (!m_document || m_bodyEnd == std::string::npos || utf8.size() <= m_text.size()) return false;
    const std::size_t added = utf8.size() - m_text.size();
    if (utf8.compare(0, m_bodyEnd, m_text, 0, m_bodyEnd) != 0 ||
        utf8.compare(m_bodyEnd + added, std::string::npos, m_text, m_bodyEnd, std::string::npos) !=
            0)
        return false;
    const std::string fragment = utf8.substr(m_bodyEnd, added);
    if (!ClosesEveryElement(fragment)) return false;
    const litehtml::element::ptr body = m_document->root()->select_one("body");
    if (!body) return false;
    const int oldHeight = ContentHeight();
    const std::size_t before = body->get_children_count();
    m_document->append_children_from_utf8(*body, fragment.c_str());
    // litehtml reads the text as a page of its own (html, head, body): its body's children are
    // what was added; they move into the page's body and take their styles from it.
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
    m_text = utf8;
    m_bodyEnd += added;
    Layout();  // the scroll position stays: the page only grew
    int top = oldHeight;
    for (const litehtml::element::ptr& element : parts)
        top = std::min(top, element->get_placement().y);
    top -= kJoinedLineSlack;
    m_changed = RECT{0, std::clamp(top - m_scrollY, 0, m_height), m_width,
                     std::clamp(ContentHeight() - m_scrollY, 0, m_height)};
    if (m_changed.bottom <= m_changed.top) m_changed = RECT{};
    return true;
}

void CBrowserView::Layout() {
    m_container.SetClientSize(m_width, m_height);
    if (m_document && m_width > 0) m_document->render(m_width);
    ScrollTo(m_scrollX, m_scrollY);
}

void CBrowserView::Resize(int width, int height) {
    if (width == m_width && height == m_height) return;
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    Layout();
}

int CBrowserView::ContentWidth() const { return m_document ? m_document->width() : 0; }
int CBrowserView::ContentHeight() const { return m_document ? m_document->height() : 0; }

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
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &dirty, white);
    DeleteObject(white);
    if (!m_document) return;
    const litehtml::position clip(dirty.left, dirty.top, dirty.right - dirty.left,
                                  dirty.bottom - dirty.top);
    m_document->draw(reinterpret_cast<litehtml::uint_ptr>(dc), -m_scrollX, -m_scrollY, &clip);
}

bool CBrowserView::MouseMove(int x, int y) {
    litehtml::position::vector boxes;
    return m_document && m_document->on_mouse_over(x + m_scrollX, y + m_scrollY, x, y, boxes) &&
           !boxes.empty();
}

bool CBrowserView::ButtonDown(int x, int y) {
    litehtml::position::vector boxes;
    return m_document && m_document->on_lbutton_down(x + m_scrollX, y + m_scrollY, x, y, boxes) &&
           !boxes.empty();
}

bool CBrowserView::ButtonUp(int x, int y) {
    litehtml::position::vector boxes;
    // The document may be replaced by what the click leads to: keep it alive for the call.
    litehtml::document::ptr document = m_document;
    return document && document->on_lbutton_up(x + m_scrollX, y + m_scrollY, x, y, boxes) &&
           !boxes.empty();
}

bool CBrowserView::MouseLeave() {
    litehtml::position::vector boxes;
    return m_document && m_document->on_mouse_leave(boxes) && !boxes.empty();
}

bool CBrowserView::FindLink(const std::string& href, RECT& where) const {
    if (!m_document || !m_document->root()) return false;
    const std::string wanted = browser::AcpToUtf8(href);
    for (const litehtml::element::ptr& link : m_document->root()->select_all("a")) {
        const char* given = link->get_attr("href");
        if (given == nullptr || wanted != given) continue;
        // An inline link has no box of its own: the words inside it hold its place.
        litehtml::position p = link->get_placement();
        for (std::size_t i = 0; (p.width <= 0 || p.height <= 0) && i < link->get_children_count();
             ++i)
            p = link->get_child(static_cast<int>(i))->get_placement();
        where = RECT{p.left() - m_scrollX, p.top() - m_scrollY, p.right() - m_scrollX,
                     p.bottom() - m_scrollY};
        return p.width > 0 && p.height > 0;
    }
    return false;
}
