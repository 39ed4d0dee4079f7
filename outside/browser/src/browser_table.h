// CBrowserTable: a table that draws only the rows a paint's clip meets. litehtml walks every row
// and cell of a table at each of its drawing passes, whatever the clip, so a report of thousands
// of rows costs its whole length at every scroll step. This table keeps, per layout, the
// vertical reach of each row (the row's box and everything its cells hold, overflow included)
// and walks only the rows whose reach meets the clip, in litehtml's own order; a row holding a
// fixed-position element is always walked. Rows left out would have drawn nothing: litehtml
// draws an element only where its box meets the clip.
#pragma once

#include <vector>

#include <litehtml.h>
#include <litehtml/el_table.h>

#include "browser_page_start.h"

class CBrowserTable : public litehtml::el_table {
public:
    explicit CBrowserTable(const std::shared_ptr<litehtml::document>& doc);

    int render(int x, int y, int max_width, bool second_pass = false) override;
    void parse_styles(bool is_reparse = false) override;
    void draw_children(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip,
                       litehtml::draw_flag flag, int zindex) override;

    // After a layout: true when rows holding `cells` below the rows laid out would leave every
    // column as wide as it is. So when the table's width is set, its height is not, every
    // column takes a percentage of that width (together the whole), the rows laid out leave
    // each column room, their text wraps at blanks, and each later cell's longest word, at 1.5
    // times the table's largest font size a byte (wider than any glyph of a report's fonts),
    // with the most padding, borders and margins a cell here puts around its text, fits in the
    // columns it spans. The pixels the shares leave over go by which columns may wrap: so at
    // most one column here may, each later cell leaves it able to (its longest word narrower
    // than the column's widest line), a later cell in another column may wrap only when all
    // its text fits in that column's longest word, and a spanning cell's text fits in its
    // columns' widest lines.
    bool KeepsColumnsWith(const std::vector<browser::LaterCell>& cells) const;
    // After a layout: the page y where the last row begins (0 with no rows).
    int LastRowTop() const;

private:
    // Where row `row` can draw, in the table's content coordinates.
    struct Reach {
        int top = 0;
        int bottom = 0;
        bool always = false;  // holds a fixed-position element: drawn whatever the clip
    };

    void MeasureRows();

    std::vector<Reach> m_reach;
    std::vector<int> m_bottomSoFar;  // the lowest bottom of rows 0..i
    std::vector<int> m_topFromHere;  // the highest top of rows i..end
    bool m_measured = false;
};
