#include "console/netconfig/show_diff_colored.h"

#include <string>

#include "console/netconfig/rich_edit_ctrl_ex.h"

namespace {

// What goes next into one pane: text of one colour, or placeholder lines.
class PaneBatch {
public:
    explicit PaneBatch(CRichEditCtrlEx& pane) : m_pane(pane) {}
    void Line(const std::string& text, COLORREF colour) {
        if (m_placeholders > 0 || (!m_text.empty() && colour != m_colour)) Flush();
        m_colour = colour;
        m_text += text;
    }
    void Placeholder() {
        if (!m_text.empty()) Flush();
        ++m_placeholders;
    }
    void Flush() {
        if (!m_text.empty()) m_pane.AppendColoredText(m_text, m_colour, true);
        m_pane.AppendPlaceholderLines(m_placeholders, kDiffRed);
        m_text.clear();
        m_placeholders = 0;
    }

private:
    CRichEditCtrlEx& m_pane;
    std::string m_text;
    COLORREF m_colour = kDiffRed;
    int m_placeholders = 0;
};

}  // namespace

void ShowDiffColored(CRichEditCtrlEx& left, CRichEditCtrlEx& right, const LineLists& lists,
                     COLORREF common) {
    const std::vector<LineEntry>& first = lists[0];
    const std::vector<LineEntry>& second = lists[1];
    PaneBatch l(left), r(right);
    size_t p = 0, q = 0;
    while (p < first.size() || q < second.size()) {
        if (p >= first.size()) {
            l.Placeholder();
            r.Line(second[q++].text, kDiffRed);
            continue;
        }
        if (q >= second.size()) {
            l.Line(first[p++].text, kDiffRed);
            r.Placeholder();
            continue;
        }
        const bool leftDiffers = first[p].kind != 0, rightDiffers = second[q].kind != 0;
        if (!leftDiffers && !rightDiffers) {
            l.Line(first[p++].text, common);
            r.Line(second[q++].text, common);
        } else if (leftDiffers && rightDiffers) {
            l.Line(first[p++].text, kDiffRed);
            r.Line(second[q++].text, kDiffRed);
        } else if (!leftDiffers) {
            l.Placeholder();
            r.Line(second[q++].text, kDiffRed);
        } else {
            l.Line(first[p++].text, kDiffRed);
            r.Placeholder();
        }
    }
    l.Flush();
    r.Flush();
}
