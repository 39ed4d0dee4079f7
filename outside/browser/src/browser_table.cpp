#include "browser_table.h"

#include <algorithm>
#include <climits>

#include <litehtml/table.h>

namespace {

// Widens [top, bottom] to all that `el` and what it holds may draw, `y` being where the
// element's parent puts its children; false when a fixed-position element is among them (it
// draws where the window is, not where the table is).
bool Extend(const litehtml::element::ptr& el, int y, int& top, int& bottom) {
    if (el->get_element_position() == litehtml::element_position_fixed) return false;
    const litehtml::position& box = el->get_position();
    // The border box and the margin box: a negative margin puts the latter inside.
    top = std::min({top, y + box.top() - el->padding_top() - el->border_top(), y + el->top()});
    bottom = std::max(
        {bottom, y + box.bottom() + el->padding_bottom() + el->border_bottom(), y + el->bottom()});
    // An inline element's boxes are drawn around its content, its padding and border beyond.
    int inTop = INT_MAX, inBottom = INT_MIN;
    const std::size_t count = el->get_children_count();
    for (std::size_t i = 0; i < count; ++i)
        if (!Extend(el->get_child(static_cast<int>(i)), y + box.y, inTop, inBottom)) return false;
    if (inTop > inBottom) return true;
    if (el->get_display() == litehtml::display_inline) {
        inTop -= el->padding_top() + el->border_top();
        inBottom += el->padding_bottom() + el->border_bottom();
    }
    top = std::min(top, inTop);
    bottom = std::max(bottom, inBottom);
    return true;
}

// The most pixels the boxes inside `el` (itself included) put beside their text, along any one
// path of nesting, and the largest font size among them.
// False when one of them keeps its text from wrapping at blanks.
bool Around(const litehtml::element::ptr& el, int& beside, int& fontSize) {
    if (el->get_white_space() != litehtml::white_space_normal) return false;
    fontSize = std::max(fontSize, el->get_font_size());
    int inside = 0;
    const std::size_t count = el->get_children_count();
    for (std::size_t i = 0; i < count; ++i) {
        int child = 0;
        if (!Around(el->get_child(static_cast<int>(i)), child, fontSize)) return false;
        inside = std::max(inside, child);
    }
    beside = el->content_margins_left() + el->content_margins_right() + inside;
    return true;
}

}  // namespace

CBrowserTable::CBrowserTable(const std::shared_ptr<litehtml::document>& doc) : el_table(doc) {}

int CBrowserTable::render(int x, int y, int max_width, bool second_pass) {
    m_measured = false;
    return el_table::render(x, y, max_width, second_pass);
}

void CBrowserTable::parse_styles(bool is_reparse) {
    m_measured = false;
    el_table::parse_styles(is_reparse);
}

void CBrowserTable::MeasureRows() {
    const int rows = m_grid->rows_count();
    const int cols = m_grid->cols_count();
    m_reach.assign(static_cast<std::size_t>(rows), Reach{});
    for (int row = 0; row < rows; ++row) {
        Reach& reach = m_reach[static_cast<std::size_t>(row)];
        // The row's band as the table laid it out; the row's background is drawn over its cells.
        reach.top = m_grid->row(row).top;
        reach.bottom = m_grid->row(row).bottom;
        bool bounded = true;
        for (int col = 0; bounded && col < cols; ++col) {
            const litehtml::table_cell* cell = m_grid->cell(col, row);
            if (cell != nullptr && cell->el) bounded = Extend(cell->el, 0, reach.top, reach.bottom);
        }
        reach.always = !bounded;
    }
    m_bottomSoFar.resize(m_reach.size());
    m_topFromHere.resize(m_reach.size());
    int lowest = INT_MIN;
    for (std::size_t i = 0; i < m_reach.size(); ++i)
        m_bottomSoFar[i] = lowest =
            std::max(lowest, m_reach[i].always ? INT_MAX : m_reach[i].bottom);
    int highest = INT_MAX;
    for (std::size_t i = m_reach.size(); i-- > 0;)
        m_topFromHere[i] = highest =
            std::min(highest, m_reach[i].always ? INT_MIN : m_reach[i].top);
    m_measured = true;
}

void CBrowserTable::draw_children(litehtml::uint_ptr hdc, int x, int y,
                                  const litehtml::position* clip, litehtml::draw_flag flag,
                                  int zindex) {
    if (!m_grid || clip == nullptr ||
        (m_display != litehtml::display_table && m_display != litehtml::display_inline_table)) {
        el_table::draw_children(hdc, x, y, clip, flag, zindex);
        return;
    }
    if (!m_measured || m_reach.size() != static_cast<std::size_t>(m_grid->rows_count()))
        MeasureRows();
    litehtml::position pos = m_pos;
    pos.x += x;
    pos.y += y;
    // The clip in the table's content coordinates; rows before `first` end above it, rows from
    // `last` on start below it. A box touching the clip counts as meeting it, as in litehtml.
    const int clipTop = clip->top() - pos.y, clipBottom = clip->bottom() - pos.y;
    const auto first = static_cast<std::size_t>(
        std::lower_bound(m_bottomSoFar.begin(), m_bottomSoFar.end(), clipTop) -
        m_bottomSoFar.begin());
    const auto last = static_cast<std::size_t>(
        std::upper_bound(m_topFromHere.begin(), m_topFromHere.end(), clipBottom) -
        m_topFromHere.begin());
    const int cols = m_grid->cols_count();
    for (std::size_t row = first; row < last; ++row) {
        const Reach& reach = m_reach[row];
        if (!reach.always && (reach.bottom < clipTop || reach.top > clipBottom)) continue;
        const int r = static_cast<int>(row);
        if (flag == litehtml::draw_block)
            m_grid->row(r).el_row->draw_background(hdc, pos.x, pos.y, clip);
        for (int col = 0; col < cols; ++col) {
            litehtml::table_cell* cell = m_grid->cell(col, r);
            if (cell == nullptr || !cell->el) continue;
            if (flag == litehtml::draw_block) cell->el->draw(hdc, pos.x, pos.y, clip);
            cell->el->draw_children(hdc, pos.x, pos.y, clip, flag, zindex);
        }
    }
}

bool CBrowserTable::KeepsColumnsWith(const std::vector<browser::LaterCell>& cells) const {
    if (!m_grid || m_grid->cols_count() == 0 || m_grid->rows_count() == 0 ||
        get_css_width().is_predefined() || !get_css_height().is_predefined())
        return false;
    const int cols = m_grid->cols_count();
    // Rounding each column's share may leave the table a pixel a column to hand out.
    const int slack = cols;
    float percent = 0;
    for (int col = 0; col < cols; ++col) {
        const litehtml::table_column& column = m_grid->column(col);
        if (column.css_width.is_predefined() ||
            column.css_width.units() != litehtml::css_units_percentage ||
            column.min_width + slack > column.width)
            return false;
        percent += column.css_width.val();
    }
    if (percent < 99.99f || percent > 100.01f) return false;
    int beside = 0, fontSize = 0;
    for (int row = 0; row < m_grid->rows_count(); ++row)
        for (int col = 0; col < cols; ++col) {
            const litehtml::table_cell* cell = m_grid->cell(col, row);
            if (cell == nullptr || !cell->el) continue;
            int around = 0;
            if (!Around(cell->el, around, fontSize)) return false;
            beside = std::max(beside, around);
        }
    // The pixels the shares leave over go to the columns that may wrap (widest line wider than
    // longest word) by how much they may, or all to the last column when none may. So at most
    // one column may wrap, and the later rows must leave that one, and only that one, able to.
    int wrapping = -1;
    for (int col = 0; col < cols; ++col) {
        const litehtml::table_column& column = m_grid->column(col);
        if (column.max_width == column.min_width) continue;
        if (wrapping >= 0) return false;
        wrapping = col;
    }
    const auto wide = [&](std::size_t bytes) {
        return 1.5 * static_cast<double>(fontSize) * static_cast<double>(bytes) + beside;
    };
    for (const browser::LaterCell& cell : cells) {
        if (cell.column < 0 || cell.span < 1 || cell.column + cell.span > cols) return false;
        long room = 0, least = 0, most = 0;
        for (int col = cell.column; col < cell.column + cell.span; ++col) {
            room += m_grid->column(col).width;
            least += m_grid->column(col).min_width;
            most += m_grid->column(col).max_width;
        }
        const double word = wide(cell.bytes), line = wide(cell.text);
        if (word + slack > static_cast<double>(room)) return false;
        if (cell.span > 1) {
            // A spanning cell wider than its columns' widest lines would widen theirs.
            if (line > static_cast<double>(most)) return false;
        } else if (cell.column == wrapping) {
            // A word as wide as the widest line could leave the column unable to wrap.
            if (word >= static_cast<double>(most)) return false;
        } else if (cell.blank && line > static_cast<double>(least)) {
            return false;  // it could let a column that cannot wrap do so
        }
    }
    return true;
}

int CBrowserTable::LastRowTop() const {
    if (!m_grid || m_grid->rows_count() == 0) return 0;
    return get_placement().y + m_grid->row(m_grid->rows_count() - 1).top;
}
