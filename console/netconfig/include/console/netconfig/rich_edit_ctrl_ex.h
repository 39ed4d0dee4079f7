// CRichEditCtrlEx: a rich edit pane of the configuration comparison with a line-number gutter.
// Bound to its control by SubclassWindow (SubclassDlgItem, DDX_Control): it then lifts the
// control's text limit and posts itself a 30-pixel left margin, and every paint lets the control
// draw its text first, then composes the gutter off-screen (yellow, numbers "%3d" in orange at each
// line's height) and copies it to the left edge in one blit. Appended placeholder lines
// (AppendColoredText with counted false) get no number, and the lines after them count on without a
// gap.
//
// Two panes scroll together: each scroll-bar message is first handled by the partner's own
// control, then by the pane's; a paint hands the partner its vertical bar position (redrawing it
// only when the position differed, so two partners never repaint each other without end). The
// mouse wheel scrolls neither pane: it is taken and dropped, since one pane alone would leave
// the other behind.
//
// User-interface thread only. The partner must outlive the pairing (both belong to one dialog).
#pragma once

#include <string>
#include <vector>

#include "platform/rich_edit_ctrl.h"
#include "skin/render/ds_back_buffer.h"

class CRichEditCtrlEx : public CRichEditCtrl {
public:
    static constexpr int kGutterWidth = 30;
    static constexpr COLORREF kGutterColour = RGB(255, 255, 0);
    static constexpr COLORREF kNumberColour = RGB(255, 97, 0);
    // As a colour of AppendColoredText: the control's default (automatic) text colour.
    static constexpr COLORREF kDefaultColour = 0xFF000000;
    // The text limit a bound pane gets: as much text as the control can hold.
    static constexpr long kNoTextLimit = 0x7FFFFFFE;

    CRichEditCtrlEx() = default;

    // Appends `text` at the end in `colour`, the insertion point's format kept as it was. A text
    // that is not counted is one placeholder line: the line it starts on gets no number.
    void AppendColoredText(const std::string& text, COLORREF colour, bool counted);
    // Appends `count` placeholder lines ("\r\n" each) in `colour`, as `count` uncounted appends.
    void AppendPlaceholderLines(int count, COLORREF colour);
    // One stretch of an appended text in one colour: [offset, offset + length).
    struct ColouredRun {
        size_t offset;
        size_t length;
        COLORREF colour;
    };
    // Appends `text` at the end in one replacement, each run in its colour, the insertion point's
    // format kept as it was: the same result as one AppendColoredText per run, but the control
    // lays its lines out once. `placeholders` are the offsets in `text` of the placeholder lines,
    // which get no number, ascending.
    void AppendColoredRuns(const std::string& text, const std::vector<ColouredRun>& runs,
                           const std::vector<size_t>& placeholders);
    // Replaces the whole text; an empty text also forgets the placeholder lines.
    void SetPaneText(const std::string& text);
    void SetPartner(CRichEditCtrlEx* partner) { m_pPartner = partner; }
    CRichEditCtrlEx* GetPartner() const { return m_pPartner; }

    struct GutterNumber {
        int y;       // the line's top in client coordinates
        int number;  // what the gutter shows
    };
    // The numbers the gutter shows now, top to bottom: from the first visible line, numbered lines
    // only, until a line lies below the client area.
    std::vector<GutterNumber> VisibleNumbers() const;
    // The 1-based lines that get no number, ascending.
    const std::vector<int>& PlaceholderLines() const { return m_placeholders; }

protected:
    void PreSubclassWindow() override;
    void OnPaint();
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

private:
    // The scroll message goes to the partner's control, then to this pane's.
    void ScrollBoth(UINT message, UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void PaintGutter();
    void FollowInPartner();

    CRichEditCtrlEx* m_pPartner = nullptr;
    bool m_bSkipPlaceholders = false;  // set by the first placeholder line
    std::vector<int> m_placeholders;
    CDSBackBuffer m_gutter;
};
