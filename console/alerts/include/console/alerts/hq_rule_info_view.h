// CHqRuleInfoView: the information panel below a rule page's list (id 200, window text 34558),
// the painter both panels share. It draws its rows (label right-aligned in 250 pixels, a
// full-width colon after it; value from 253 pixels to 20 short of the right edge) into its own
// pixel buffer, kept between paints and made again only when the client size changes, and
// copies the buffer to the window in one block. A value wider than its column wraps and pushes
// the rows below down: 22 pixels for one line, 12 for each further one.
//
// The panel has its own window class ("HqRuleInfoView": double clicks, redrawn on size changes,
// the arrow cursor, the window colour) and a client edge; it never erases its background, since
// the painter covers every pixel. It shows a rule by pointer and never owns it: the page clears
// the pointer before the rule goes (a delete or a refresh). User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "console/alerts/rule_panel_rows.h"
#include "platform/wnd.h"
#include "skin/render/ds_back_buffer.h"

class CDC;
class CDSBufferDC;

class CHqRuleInfoView : public CWnd {
    DECLARE_DYNAMIC(CHqRuleInfoView)
public:
    static constexpr UINT kPanelId = 200;
    static constexpr int kTitleText = 34558;
    static const char kClassName[];

    CHqRuleInfoView() = default;
    ~CHqRuleInfoView() override;

    // The panel as a child of `parent`; FALSE when its class or window cannot be made.
    BOOL CreatePanel(CWnd* parent);

    // Draws the whole panel now into `dc` (a device context of the panel window).
    void Draw(CDC* dc);
    // Draws one value into `box` with `format` and returns the height its row takes: 22 for an
    // empty text (nothing drawn) or a box without width, else the wrapped measure.
    int DrawWrappedValue(CDSBufferDC& buffer, const std::string& text, UINT format,
                         const RECT& box);

    // The row heights of the last drawing (tests and the page's layout checks).
    const std::vector<int>& RowHeights() const { return m_heights; }
    // The label and value rows of the rule shown (every value empty when none).
    virtual std::vector<alerts::RulePanelRow> Rows() = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    void Compose(CDSBufferDC& buffer, int width, int height);

    CDSBackBuffer m_buffer;
    std::vector<int> m_heights;
};
