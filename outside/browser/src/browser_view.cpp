#include "browser_view.h"

#include <algorithm>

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

}  // namespace

CBrowserView::CBrowserView() { Load(std::string(), std::string(), "about:blank"); }

void CBrowserView::Load(const std::string& utf8, const std::string& baseFolder,
                        const std::string& address) {
    m_container.SetBaseFolder(baseFolder);
    m_address = address;
    m_document = litehtml::document::createFromUTF8(utf8.c_str(), &m_container, &SharedContext());
    m_scrollX = m_scrollY = 0;
    Layout();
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
