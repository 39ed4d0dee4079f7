/*
 * Lays two compared texts side by side so that matching lines share a row. ShowDiffColored walks
 * both line lists with one index each and gives both panes one entry per row, a line or a
 * placeholder. PaneBatch collects a pane's text, colour runs and placeholder offsets. Flush then
 * hands them over in a single append.
 */
#include "console/netconfig/show_diff_colored.h"

#include <string>
#include <vector>

#include "console/netconfig/rich_edit_ctrl_ex.h"

namespace {

// One pane's whole text, its colours and placeholder lines, appended at the end in one go.
class PaneBatch {
public:
    explicit PaneBatch(CRichEditCtrlEx& pane) : m_pane(pane) {}
    void Line(const std::string& text, COLORREF colour) { Add(text, colour); }
    void Placeholder() {
        // Recorded before the line break is added, so the offset is where the blank line starts.
        m_placeholders.push_back(m_text.size());
        Add("\r\n", kDiffRed);
    }
    void Flush() {
        m_pane.AppendColoredRuns(m_text, m_runs, m_placeholders);
        m_text.clear();
        m_runs.clear();
        m_placeholders.clear();
    }

private:
    // Neighbouring lines of one colour share a run: two red lines of 10 and 5 characters give one
    // run of length 15.
    void Add(const std::string& text, COLORREF colour) {
        if (!m_runs.empty() && m_runs.back().colour == colour)
            m_runs.back().length += text.size();
        else
            m_runs.push_back({m_text.size(), text.size(), colour});
        m_text += text;
    }

    CRichEditCtrlEx& m_pane;
    std::string m_text;
    std::vector<CRichEditCtrlEx::ColouredRun> m_runs;
    std::vector<size_t> m_placeholders;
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
        // Two common lines or two differing lines share a row. If only one side differs, its line
        // stands against a placeholder and the other index waits for its match. At least one index
        // advances on each pass, so the loop ends.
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
