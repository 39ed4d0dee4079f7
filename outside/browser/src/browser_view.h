// CBrowserView: one browser window's page apart from the window: the litehtml document, its
// layout at the view's width, the scroll position, the shown address, and the mouse and link
// handling. The window procedure owns one per window (its state) and drives it on the
// user-interface thread; nothing here is shared between threads.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <litehtml.h>

#include "browser_container.h"
#include "browser_page_start.h"
#include "platform/win_types.h"

class CBrowserView {
public:
    CBrowserView();

    // A new document from UTF-8 HTML, laid out at the current size and scrolled to the top.
    // When it is the page shown with text added just before its body's end tag (same address
    // and folder, every element of the old body and of the text closed), only the text is
    // parsed and its scroll position kept: the output page grows a line at a time and is shown
    // again after each. Lines of inline text added after a line break are laid out on their own
    // and stacked below what stands (a line costs its own layout, not the page's); other text
    // joins the body of the last part and that part is laid out again.
    // A long page whose start lays out the same whatever follows (plain markup up to the end of
    // a block outside any table some way in, or of a row of a table whose later rows keep its
    // columns' widths; no positioned box, no selector counting later siblings, no script or
    // style sheet in the body) is first read only to there, when all in sight stands before
    // that start's last block or row: the view shows it at once and is pending; CompleteLoad
    // reads the page whole, which shows the same there.
    void Load(std::string utf8, const std::string& baseFolder, const std::string& address);
    // The width the vertical scroll bar takes when it shows; 0 while it shows (the view's width
    // leaves it already) or never will. A Load whose start is taller than the view lays it out
    // at the width the bar leaves: the window shows the bar and resizes the view to that width.
    void SetVerticalBarWidth(int width) { m_barWidth = std::max(0, width); }
    // True while only the start of the page loaded last is read.
    bool Pending() const { return m_pending; }
    // Reads the pending page whole and lays it out, keeping the scroll position; false when
    // nothing was pending.
    bool CompleteLoad();
    // The view's size changed: lays the page out again and keeps the scroll position in range;
    // a pending page whose start would now show where it ends is read whole.
    void Resize(int width, int height);
    // Draws the visible part of the page into `dc` (client coordinates), white behind it where
    // the page paints no background of its own (filled once where it does).
    void Paint(HDC dc, const RECT& dirty);
    // The part of the client area the last Load changed: all of it after a whole load; after
    // text was only added, where the added text fell (the line before it included, which the
    // text may join), empty when that is out of sight.
    const RECT& Changed() const { return m_changed; }

    // Scrolls so that `y` (page pixels) is the top line, kept in range; true when it moved.
    bool ScrollTo(int x, int y);
    int ScrollX() const { return m_scrollX; }
    int ScrollY() const { return m_scrollY; }
    int ContentWidth() const;
    int ContentHeight() const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Mouse input in client coordinates; true when part of the page must be drawn again.
    bool MouseMove(int x, int y);
    bool ButtonDown(int x, int y);
    bool ButtonUp(int x, int y);
    bool MouseLeave();
    const std::string& Cursor() const { return m_container.Cursor(); }

    // Called with a clicked link's address (process code page).
    void SetLinkClick(std::function<void(const std::string&)> onClick) {
        m_container.SetAnchorClick(std::move(onClick));
    }
    // The rectangle of the first link with exactly `href`, in client coordinates.
    bool FindLink(const std::string& href, RECT& where) const;
    // The rectangles of the elements matching the CSS `selector` (those with a box), in client
    // coordinates and page order; none for a selector litehtml cannot read.
    std::vector<RECT> FindElements(const std::string& selector) const;

    const std::string& Address() const { return m_address; }
    CBrowserContainer& Container() { return m_container; }

private:
    // A document of lines added below the page: laid out on its own, drawn `offset` pixels down;
    // `top` and `bottom` bound its body's content in its own coordinates.
    struct Stacked {
        litehtml::document::ptr document;
        int offset = 0;
        int top = 0;
        int bottom = 0;
    };

    // Draws the page and the parts stacked below it that the dirty rectangle meets.
    void DrawParts(HDC dc, const RECT& dirty, const litehtml::position& clip);
    void Layout();
    // The start of the page in m_text laid out at the view's width, when it can be shown first.
    litehtml::document::ptr FirstPicture();
    // Where the start laid out in `document` stands against the view: kStartFits when its last
    // block reaches below the view, or the last row of its cut table begins below it and the
    // table keeps its columns' widths with the rows that follow (all in sight then lays out as
    // in the page read whole); kStartWiderLater when that table would not; else the page y,
    // in sight, where its last block ends or its last row begins.
    int StartBelow(const litehtml::document::ptr& document) const;
    static constexpr int kStartFits = -1;
    static constexpr int kStartWiderLater = -2;
    // Where the body's content starts and ends, and whether lines may be stacked: read at the
    // first load that may only add to the page.
    void ReadAppendState();
    bool AppendToBody(const std::string& utf8);
    // Parses `fragment` into the body of `document` (the page's, or the last stacked one's).
    bool MergeIntoBody(const litehtml::document::ptr& document, const std::string& fragment);
    // Lays the added lines out as a document of their own, stacked below the page.
    void Stack(const std::string& fragment);
    // From stacked document `from` on: each placed where the one before it ends.
    void PlaceStacked(std::size_t from);
    // Page y where the content of the last document ends (its body's content box).
    int ContentBottom() const;
    // The document under page y and the offset it is drawn at.
    const litehtml::document::ptr& DocumentAt(int pageY, int& offset) const;
    // The pointer is over `now`: the part it was over before loses its hover; true when
    // something must be drawn again.
    bool HoverMoved(const litehtml::document::ptr& now, litehtml::position::vector& boxes);
    bool FindLinkIn(const litehtml::document::ptr& document, int offset, const std::string& href,
                    RECT& where) const;

    CBrowserContainer m_container;
    litehtml::document::ptr m_document;
    std::vector<Stacked> m_stacked;  // in page order, below m_document
    litehtml::document::ptr m_hovered;
    std::string m_address = "about:blank";
    std::string m_baseFolder;
    std::string m_text;                            // the page as loaded, UTF-8
    std::size_t m_bodyEnd = std::string::npos;     // where "</body>" stands; npos: no appending
    std::size_t m_bodyStart = 0;                   // just past the body's start tag
    bool m_stackable = false;                      // head and body tag let lines be stacked
    bool m_appendRead = false;                     // the three above are read for m_text
    bool m_pending = false;                        // m_document holds only the page's start
    std::vector<std::string> m_startOpen;          // elements the start closed, outermost first
    bool m_startInTable = false;                   // the start ends after a row of a table
    std::vector<browser::LaterCell> m_laterCells;  // that table's cells after the cut
    RECT m_changed{};
    int m_width = 0;
    int m_height = 0;
    int m_scrollX = 0;
    int m_scrollY = 0;
    int m_barWidth = 0;  // the vertical scroll bar's width while it is hidden
};
