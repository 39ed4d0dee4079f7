// The geometry of the skinned bars without windows: edges, row sharing, packing and edge drags
// on a plain table standing in for a dock bar's list; the status bar's text fitting, pane
// places, progress owners and label cycling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/messages.h"
#include "skin/bars/ds_bar_layout.h"
#include "skin/bars/ds_status_bar_parts.h"
#include "skin_window_fixture.h"

using namespace skin::bars;

namespace {

struct Entry {
    RowEntry kind = RowEntry::kBar;
    bool sizable = true;
    int length = 100;  // sizable: the orientation size's length
    int width = 50;
    int minLength = 30;
    bool keepSize = false;
    bool keepPosition = false;
    bool visible = true;
    CRect rect;  // the window relative to the dock bar
    int moves = 0;
};

// A dock bar's list as a table: an empty slot is a row break.
class TableRow : public DockRowModel {
public:
    explicit TableRow(bool horizontal) : m_horizontal(horizontal) {}
    bool Horizontal() const override { return m_horizontal; }
    int Count() const override { return static_cast<int>(entries.size()); }
    RowEntry Kind(int i) const override { return entries[i].kind; }
    bool Visible(int i) const override { return entries[i].visible; }
    bool Sizable(int i) const override { return entries[i].sizable; }
    int Length(int i) const override {
        const Entry& e = entries[i];
        if (e.sizable) return e.length;
        return m_horizontal ? e.rect.Width() : e.rect.Height();
    }
    void SetLength(int i, int length) override { entries[i].length = length; }
    int Width(int i) const override { return entries[i].width; }
    int MinLength(int i) const override { return entries[i].minLength; }
    bool KeepSize(int i) const override { return entries[i].keepSize; }
    void SetKeepSize(int i, bool keep) override { entries[i].keepSize = keep; }
    bool KeepPosition(int i) const override { return entries[i].keepPosition; }
    CRect Rect(int i) const override { return entries[i].rect; }
    void Move(int i, const CRect& rect) override {
        entries[i].rect = rect;
        ++entries[i].moves;
    }
    void InsertEmpty(int i) override {
        Entry empty;
        empty.kind = RowEntry::kEmpty;
        entries.insert(entries.begin() + i, empty);
    }

    int Add(Entry e) {
        entries.push_back(e);
        return Count() - 1;
    }
    void Break() { InsertEmpty(Count()); }
    std::vector<int> Lengths() const {
        std::vector<int> out;
        for (const Entry& e : entries)
            if (e.kind == RowEntry::kBar)
                out.push_back(e.sizable ? e.length : Length(&e - &entries[0]));
        return out;
    }
    std::vector<Entry> entries;

private:
    bool m_horizontal;
};

Entry Bar(int length, int minLength, int width = 50) {
    Entry e;
    e.length = length;
    e.minLength = minLength;
    e.width = width;
    return e;
}

Entry Fixed(int left, int length) {
    Entry e;
    e.sizable = false;
    e.rect = CRect(left, 0, left + length, 26);
    return e;
}

Entry Placeholder() {
    Entry e;
    e.kind = RowEntry::kPlaceholder;
    return e;
}

}  // namespace

// ---- Edges
// ----------------------------------------------------------------------------------------

TEST(BarEdgesTest, EachSideGivesTheCentreEdgeAndLaterBarsTheLeadingOne) {
    struct Case {
        UINT side;
        bool first;
        DWORD bits;
    } cases[] = {
        {kDockBarTop, true, DSCBS_EDGEBOTTOM},
        {kDockBarTop, false, DSCBS_EDGEBOTTOM | DSCBS_EDGELEFT},
        {kDockBarBottom, true, DSCBS_EDGETOP},
        {kDockBarBottom, false, DSCBS_EDGETOP | DSCBS_EDGELEFT},
        {kDockBarLeft, true, DSCBS_EDGERIGHT},
        {kDockBarLeft, false, DSCBS_EDGERIGHT | DSCBS_EDGETOP},
        {kDockBarRight, true, DSCBS_EDGELEFT},
        {kDockBarRight, false, DSCBS_EDGELEFT | DSCBS_EDGETOP},
        {0xE81F, true, 0},  // floating
        {0xE81F, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcEdgeBits(c.side, c.first), c.bits) << std::hex << c.side << " " << c.first;
}

TEST(BarEdgesTest, EdgeRectanglesAndHitTestFollowTheSideAndTheBarsPlaceInTheRow) {
    const CRect window(100, 200, 300, 300);  // 200 x 100
    struct Case {
        UINT side;
        bool first;
        POINT point;
        UINT hit;
        UINT edge;
        CRect rect;
    } cases[] = {
        // Top row: the bottom edge runs the bar's full width; the second bar's left edge is cut
        // by the edge width at both ends.
        {kDockBarTop, true, {150, 298}, kHitBottom, kHitBottom, {100, 296, 300, 300}},
        {kDockBarTop, true, {101, 250}, HTCLIENT, kHitBottom, {100, 296, 300, 300}},
        {kDockBarTop, false, {101, 250}, kHitLeft, kHitLeft, {100, 204, 104, 296}},
        {kDockBarTop, false, {101, 202}, HTCLIENT, kHitLeft, {100, 204, 104, 296}},
        {kDockBarBottom, true, {150, 201}, kHitTop, kHitTop, {100, 200, 300, 204}},
        {kDockBarBottom, false, {102, 250}, kHitLeft, kHitLeft, {100, 204, 104, 296}},
        // Left column: the right edge; the second bar's top edge shortened at left and right.
        {kDockBarLeft, true, {298, 250}, kHitRight, kHitRight, {296, 200, 300, 300}},
        {kDockBarLeft, false, {150, 201}, kHitTop, kHitTop, {104, 200, 296, 204}},
        {kDockBarLeft, false, {101, 201}, HTCLIENT, kHitTop, {104, 200, 296, 204}},
        {kDockBarRight, true, {100, 250}, kHitLeft, kHitLeft, {100, 200, 104, 300}},
        {kDockBarRight, false, {200, 203}, kHitTop, kHitTop, {104, 200, 296, 204}},
        {kDockBarRight, false, {102, 202}, kHitLeft, kHitLeft, {100, 200, 104, 300}},
    };
    for (const Case& c : cases) {
        const DWORD style = DSCBS_SHOWEDGES | CalcEdgeBits(c.side, c.first);
        EXPECT_EQ(EdgeHitTest(style, 4, c.side, window, c.point), c.hit)
            << std::hex << c.side << " " << c.first << " " << std::dec << c.point.x << ","
            << c.point.y;
        CRect edge;
        ASSERT_TRUE(GetEdgeRect(style, 4, c.side, window, c.edge, &edge));
        EXPECT_EQ(edge, c.rect) << std::hex << c.side << " " << c.first;
    }
}

TEST(BarEdgesTest, WithoutShownEdgesEverythingIsClientAndTheClientIsTheWindow) {
    const CRect window(0, 0, 120, 80);
    for (UINT side : {kDockBarTop, kDockBarBottom, kDockBarLeft, kDockBarRight, 0xE81FU}) {
        const DWORD style = DSCBS_EDGEALL;  // bits set but not shown
        for (POINT p : {POINT{0, 0}, POINT{1, 40}, POINT{119, 79}, POINT{60, 2}})
            EXPECT_EQ(EdgeHitTest(style, 4, side, window, p), static_cast<UINT>(HTCLIENT));
        CRect edge(1, 1, 2, 2);
        EXPECT_TRUE(GetEdgeRect(style, 4, side, window, kHitLeft, &edge));
        EXPECT_TRUE(edge.IsRectEmpty());
        EXPECT_EQ(NcCalcClientRect(style, 4, window), window);
    }
}

TEST(BarEdgesTest, MissingEdgesFailAndOtherCodesGiveTheWindow) {
    const CRect window(10, 10, 50, 50);
    CRect edge;
    EXPECT_FALSE(
        GetEdgeRect(DSCBS_SHOWEDGES | DSCBS_EDGELEFT, 4, kDockBarTop, window, kHitRight, &edge));
    EXPECT_FALSE(GetEdgeRect(DSCBS_SHOWEDGES, 4, kDockBarTop, window, kHitBottom, &edge));
    ASSERT_TRUE(GetEdgeRect(DSCBS_SHOWEDGES, 4, kDockBarTop, window, HTCAPTION, &edge));
    EXPECT_EQ(edge, window);
    // Floating bars have edge bits yet no edges to hit.
    EXPECT_EQ(EdgeHitTest(DSCBS_SHOWEDGES | DSCBS_EDGEALL, 4, 0xE81F, window, POINT{10, 30}),
              static_cast<UINT>(HTCLIENT));
    EXPECT_EQ(NcCalcClientRect(DSCBS_SHOWEDGES | DSCBS_EDGELEFT | DSCBS_EDGEBOTTOM, 4, window),
              CRect(14, 10, 50, 46));
}

// ---- Rows
// ----------------------------------------------------------------------------------------

TEST(BarRowTest, RowInfoAndSizingBarsSkipPlaceholdersHiddenAndForeignBars) {
    TableRow row(true);
    row.Break();
    const int a = row.Add(Bar(100, 30));
    row.Add(Placeholder());
    Entry hidden = Bar(100, 30);
    hidden.visible = false;
    row.Add(hidden);
    row.Add(Fixed(0, 40));
    const int b = row.Add(Bar(100, 30));
    row.Break();
    const int c = row.Add(Bar(100, 30));
    row.Break();

    const RowInfo info = GetRowInfo(row, b);
    EXPECT_EQ(info.first, a);
    EXPECT_EQ(info.last, b);
    EXPECT_EQ(GetRowSizingBars(row, info), (std::vector<int>{a, b}));
    EXPECT_EQ(GetRowInfo(row, c).first, c);
    EXPECT_EQ(GetRowInfo(row, c).last, c);
    // A bar missing from the list (or a row break) has an empty row.
    const RowInfo none = GetRowInfo(row, -1);
    EXPECT_LT(none.last, none.first);
    EXPECT_TRUE(GetRowSizingBars(row, none).empty());
    EXPECT_LT(GetRowInfo(row, 0).last, GetRowInfo(row, 0).first);
}

TEST(BarRowTest, NegotiateSpaceSplitsBeforeAtOrAfterTheAskingBar) {
    struct Case {
        const char* name;
        int asking;  // index among the three bars
        int total;
        std::vector<RowEntry> kinds;  // the list afterwards
        bool result;
        int askingLength;  // the asking bar's length afterwards
    } cases[] = {
        // Minimums 60 + 60 + 60: a total of 100 overflows at the second bar.
        {"before",
         2,
         100,
         {RowEntry::kEmpty, RowEntry::kBar, RowEntry::kBar, RowEntry::kEmpty, RowEntry::kBar,
          RowEntry::kEmpty},
         false,
         150},
        {"at",
         1,
         100,
         {RowEntry::kEmpty, RowEntry::kBar, RowEntry::kBar, RowEntry::kBar, RowEntry::kEmpty},
         true,
         60},
        {"after",
         0,
         100,
         {RowEntry::kEmpty, RowEntry::kBar, RowEntry::kEmpty, RowEntry::kBar, RowEntry::kBar,
          RowEntry::kEmpty},
         true,
         100},
    };
    for (const Case& c : cases) {
        TableRow row(true);
        row.Break();
        int bars[3];
        for (int& bar : bars) bar = row.Add(Bar(150, 60));
        row.Break();
        EXPECT_EQ(NegotiateSpace(row, bars[c.asking], c.total), c.result) << c.name;
        std::vector<RowEntry> kinds;
        for (const Entry& e : row.entries) kinds.push_back(e.kind);
        EXPECT_EQ(kinds, c.kinds) << c.name;
        // Find the asking bar again: insertions shift the indexes after them.
        int seen = -1, asking = -1;
        for (int i = 0; i < row.Count(); ++i)
            if (row.entries[i].kind == RowEntry::kBar && ++seen == c.asking) asking = i;
        EXPECT_EQ(row.entries[asking].length, c.askingLength) << c.name;
    }
}

TEST(BarRowTest, NegotiateSpaceSharesPixelsOneByOneSkippingMinimumAndKeptBars) {
    struct Case {
        const char* name;
        std::vector<Entry> bars;
        int total;
        std::vector<int> lengths;
        std::vector<bool> kept;
    } cases[] = {
        {"grow evenly", {Bar(100, 30), Bar(100, 30), Bar(100, 30)}, 305, {102, 102, 101}, {}},
        {"shrink evenly", {Bar(100, 30), Bar(100, 30), Bar(100, 30)}, 296, {98, 99, 99}, {}},
        {"minimum bar skipped", {Bar(30, 30), Bar(100, 30), Bar(100, 30)}, 220, {30, 95, 95}, {}},
        {"kept bar skipped",
         {Bar(100, 30), Bar(100, 30), Bar(100, 30)},
         290,
         {95, 100, 95},
         {false, true, false}},
        {"nobody can give", {Bar(30, 30), Bar(100, 30)}, 100, {30, 100}, {false, true}},
    };
    for (Case& c : cases) {
        TableRow row(true);
        row.Break();
        std::vector<int> idx;
        for (std::size_t k = 0; k < c.bars.size(); ++k) {
            if (k < c.kept.size()) c.bars[k].keepSize = c.kept[k];
            c.bars[k].width = 40 + static_cast<int>(k) * 5;
            idx.push_back(row.Add(c.bars[k]));
        }
        row.Break();
        ASSERT_TRUE(NegotiateSpace(row, idx[0], c.total)) << c.name;
        EXPECT_EQ(row.Lengths(), c.lengths) << c.name;
        for (std::size_t k = 0; k < idx.size(); ++k) {
            const Entry& e = row.entries[static_cast<std::size_t>(idx[k])];
            EXPECT_FALSE(e.keepSize) << c.name << " keep-size flags are cleared";
            EXPECT_EQ(e.width, 40 + static_cast<int>(k) * 5)
                << c.name << " every bar keeps its own width";
        }
    }
}

TEST(BarRowTest, NegotiateSpaceGivesALoneBarTheWholeRestBesideFixedBars) {
    TableRow row(true);
    row.Break();
    row.Add(Fixed(0, 120));
    Entry kept = Bar(100, 30);
    kept.keepSize = true;
    const int bar = row.Add(kept);
    row.Add(Placeholder());
    row.Break();
    ASSERT_TRUE(NegotiateSpace(row, bar, 1000));
    EXPECT_EQ(row.entries[bar].length, 880);
    EXPECT_FALSE(row.entries[bar].keepSize);
}

TEST(BarRowTest, AlignControlBarsPacksEdgeToEdgeAndKeepsPositionedBars) {
    for (bool horizontal : {true, false}) {
        TableRow row(horizontal);
        auto place = [&](int lead, int length, int width) {
            return horizontal ? CRect(lead, 0, lead + length, width)
                              : CRect(0, lead, width, lead + length);
        };
        row.Break();
        Entry a = Bar(120, 30, 60);
        a.rect = place(7, 90, 60);  // stale size and place
        Entry b = Bar(80, 30, 60);
        b.rect = place(300, 80, 60);
        Entry keep = Bar(50, 30, 60);
        keep.keepPosition = true;
        keep.rect = place(500, 40, 60);
        Entry c = Bar(70, 30, 60);
        c.rect = place(900, 70, 60);
        const int ia = row.Add(a);
        row.Add(Placeholder());
        const int ib = row.Add(b);
        const int ik = row.Add(keep);
        const int ic = row.Add(c);
        row.Break();

        EXPECT_TRUE(AlignControlBars(row, ib));
        EXPECT_EQ(row.entries[ia].rect, place(0, 120, 60));
        EXPECT_EQ(row.entries[ib].rect, place(120, 80, 60));
        EXPECT_EQ(row.entries[ik].rect, place(500, 50, 60)) << "resized in place";
        EXPECT_EQ(row.entries[ic].rect, place(500, 70, 60)) << "packed from the kept bar's lead";
        // Packed rows stay put.
        for (Entry& e : row.entries) e.moves = 0;
        EXPECT_FALSE(AlignControlBars(row, ia));
        for (const Entry& e : row.entries) EXPECT_EQ(e.moves, 0);
    }
}

// ---- Edge drags
// ----------------------------------------------------------------------------------

TEST(BarTrackTest, SideDragsTradeLengthWithTheNeighboursBeyondTheEdge) {
    struct Case {
        const char* name;
        int self;
        bool trailing;
        int delta;
        std::vector<int> lengths;
    } cases[] = {
        {"left edge to the left", 1, false, -30, {70, 130, 100}},
        {"left edge to the right", 1, false, 30, {130, 70, 100}},
        {"right edge to the right", 1, true, 30, {100, 130, 70}},
        {"right edge to the left", 1, true, -30, {100, 70, 130}},
        {"past the neighbour's minimum", 1, false, -90, {50, 190, 100}},
        {"on into the next bar", 2, false, -90, {60, 50, 190}},
    };
    for (const Case& c : cases) {
        std::vector<TrackLength> bars = {{100, 50}, {100, 50}, {100, 50}};
        EXPECT_TRUE(ApplySideDelta(bars, c.self, c.trailing, c.delta)) << c.name;
        std::vector<int> lengths;
        for (const TrackLength& b : bars) lengths.push_back(b.length);
        EXPECT_EQ(lengths, c.lengths) << c.name;
    }
}

TEST(BarTrackTest, SideDragRangeComesFromTheSpareLengthsOnEachSide) {
    const std::vector<TrackLength> bars = {{100, 40}, {100, 70}, {100, 10}};
    int lo = 0, hi = 0;
    SideTrackRange(bars, 1, false, 500, &lo, &hi);  // edge between bars 0 and 1
    EXPECT_EQ(lo, 440);
    EXPECT_EQ(hi, 500 + 30 + 90);
    SideTrackRange(bars, 1, true, 500, &lo, &hi);  // edge between bars 1 and 2
    EXPECT_EQ(lo, 500 - 60 - 30);
    EXPECT_EQ(hi, 590);
}

TEST(BarTrackTest, EdgesAtTheRowsEndsAndBarsOutsideTheRowChangeNothing) {
    struct Case {
        const char* name;
        int self;
        bool trailing;
        int delta;
    } cases[] = {
        {"leading edge of the first bar, dragged in", 0, false, 20},
        {"leading edge of the first bar, dragged out", 0, false, -20},
        {"trailing edge of the last bar, dragged in", 2, true, -20},
        {"trailing edge of the last bar, dragged out", 2, true, 20},
        {"bar not in the row", -1, true, 20},
        {"index past the row", 3, false, 20},
    };
    for (const Case& c : cases) {
        std::vector<TrackLength> bars = {{100, 50}, {100, 50}, {100, 50}};
        int lo = 0, hi = 0;
        SideTrackRange(bars, c.self, c.trailing, 300, &lo, &hi);
        EXPECT_EQ(lo, 300) << c.name;
        EXPECT_EQ(hi, 300) << c.name;
        EXPECT_FALSE(ApplySideDelta(bars, c.self, c.trailing, c.delta)) << c.name;
        for (const TrackLength& b : bars) EXPECT_EQ(b.length, 100) << c.name;
    }
}

TEST(BarTrackTest, WidthDragRangeIsTheRowsCommonMinimumAndMaximum) {
    const std::vector<TrackWidth> bars = {{120, 60, 400}, {120, 90, 300}, {120, 30, 500}};
    int lo = 0, hi = 0;
    WidthTrackRange(bars, 0, true, 1000, &lo, &hi);  // bottom or right edge
    EXPECT_EQ(lo, 1000 - (120 - 90));
    EXPECT_EQ(hi, 1000 + (300 - 120));
    WidthTrackRange(bars, 0, false, 1000, &lo, &hi);  // top or left edge
    EXPECT_EQ(lo, 1000 - (300 - 120));
    EXPECT_EQ(hi, 1000 + (120 - 90));
}

// ---- Status bar rules
// ------------------------------------------------------------------------------

namespace {

// Eight pixels a character of the process code page.
int CharWidth8(const std::string& text) {
    int n = 0;
    for (std::size_t pos = 0; pos < text.size();
         pos += static_cast<std::size_t>(tarvex::ansi_char_length(text, pos)))
        ++n;
    return 8 * n;
}

class CodePageScope {
public:
    explicit CodePageScope(UINT page) : m_old(tarvex::ansi_code_page()) {
        tarvex::set_ansi_code_page(page);
    }
    ~CodePageScope() { tarvex::set_ansi_code_page(m_old); }

private:
    UINT m_old;
};

}  // namespace

TEST(StatusTextTest, LongTextsLoseTenCharactersAStepWithAnEllipsis) {
    const std::string text(60, 'a');  // 480 pixels
    const std::string fitted = ShortenStatusText(text, 400, CharWidth8);
    // 60 -> 53 -> 46 characters ("..." included).
    EXPECT_EQ(fitted, std::string(43, 'a') + "...");
    EXPECT_EQ(ShortenStatusText("short", 400, CharWidth8), "short");
    EXPECT_EQ(ShortenStatusText("", 0, CharWidth8), "");
}

TEST(StatusTextTest, MultibyteTextsAreCutAtWholeCharacters) {
    struct Case {
        UINT page;
        std::string text;  // two characters in that code page
    } cases[] = {
        {65001, "\xE7\x8A\xB6\xE6\x80\x81"},  // UTF-8, three bytes a character
        {936, "\xD7\xB4\xCC\xAC"},            // GBK, two bytes a character
    };
    for (const Case& c : cases) {
        CodePageScope scope(c.page);
        std::string text;
        for (int i = 0; i < 30; ++i) text += c.text;  // 60 characters, 480 pixels
        const std::string fitted = ShortenStatusText(text, 400, CharWidth8);
        ASSERT_GE(fitted.size(), 3u);
        EXPECT_EQ(fitted.substr(fitted.size() - 3), "...");
        const std::string body = fitted.substr(0, fitted.size() - 3);
        EXPECT_EQ(body.size() % (c.text.size() / 2), 0u) << c.page << ": cut inside a character";
        EXPECT_EQ(text.compare(0, body.size(), body), 0);
        EXPECT_EQ(CharWidth8(fitted), 8 * 46) << c.page;
    }
}

TEST(StatusTextTest, AnEllipsisWiderThanThePaneEndsTheShortening) {
    int calls = 0;
    auto wide = [&](const std::string&) {
        ++calls;
        return 1000;  // nothing ever fits
    };
    EXPECT_EQ(ShortenStatusText(std::string(100, 'x'), 400, wide), "...");
    EXPECT_LT(calls, 20);
    EXPECT_EQ(ShortenStatusText("...", 2, CharWidth8), "...");
}

TEST(StatusPaneTest, PanesLieRightToLeftFiftyPixelsApartAndCentred) {
    const RECT client{0, 0, 1024, 25};
    EXPECT_EQ(GetPaneRect(client, 0), CRect(954, 2, 974, 22));
    EXPECT_EQ(GetPaneRect(client, 1), CRect(904, 2, 924, 22));
    const RECT offset{0, 4, 800, 29};
    // Centred by the formula the bar has always used, which counts the top twice.
    EXPECT_EQ(GetPaneRect(offset, 0), CRect(730, 4 + 16 - 14, 750, 4 + 16 - 14 + 20));
    EXPECT_TRUE(GetPaneRect(RECT{0, 0, 0, 0}, 0).IsRectNull());
}

TEST(StatusProgressTest, OnlyTheLatestTaskMovesThePane) {
    using V = ProgressOwners::Verdict;
    ProgressOwners owners;
    struct Step {
        const char* key;
        int percent;
        V verdict;
        int count;
    } steps[] = {
        {"scan", 50, V::kIgnored, 0},  // a task must start at 1
        {"scan", 1, V::kAccepted, 1},   {"scan", 40, V::kAccepted, 1},
        {"copy", 1, V::kAccepted, 2},   {"scan", 50, V::kIgnored, 2},  // older task
        {"scan", 100, V::kIgnored, 2},  {"copy", 60, V::kAccepted, 2},
        {"copy", 100, V::kFinished, 0}, {"copy", 60, V::kIgnored, 0},
        {"", 1, V::kAccepted, 1},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(owners.Report(s.key, s.percent), s.verdict) << s.key << " " << s.percent;
        EXPECT_EQ(owners.Count(), s.count) << s.key << " " << s.percent;
    }
    EXPECT_EQ(owners.Report(nullptr, 5), V::kAccepted) << "null is the empty key";
}

TEST(StatusLabelTest, LabelsCycleByKeyInTheMapsOrderAndAnEmptyMapKeepsTheLabel) {
    CMapStringToString map;
    map.SetAt("Home", "http://home");
    map.SetAt("News", "http://news");
    map.SetAt("Help", "http://help");
    CString label = "";
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(NextLabelKey(&map, label, &label));
        seen.push_back(static_cast<const char*>(label));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Home", "News", "Help", "Home"}));
    // The place is the key, not a position: entries added or removed keep it.
    map.RemoveKey("Home");
    map.SetAt("Blog", "http://blog");
    label = "News";
    ASSERT_TRUE(NextLabelKey(&map, label, &label));
    EXPECT_STREQ(label, "Help");
    ASSERT_TRUE(NextLabelKey(&map, label, &label));
    EXPECT_STREQ(label, "Blog");
    label = "Gone";
    ASSERT_TRUE(NextLabelKey(&map, label, &label));
    EXPECT_STREQ(label, "News");

    CMapStringToString empty;
    label = "Kept";
    EXPECT_FALSE(NextLabelKey(&empty, label, &label));
    EXPECT_FALSE(NextLabelKey(nullptr, label, &label));
    EXPECT_STREQ(label, "Kept");
}

// ---- The control bar's window class
// ----------------------------------------------------------------

class BarClassTest : public SkinWindowTest {};

TEST_F(BarClassTest, StartUpRegistersTheControlBarClassWithTheFrameworksProcedure) {
    WNDCLASS wc{};
    ASSERT_TRUE(::GetClassInfo(skin::DSWindowClassInstance(), skin::kClassDSControlBar, &wc));
    EXPECT_EQ(wc.lpfnWndProc, &AfxWndProc);
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(wc.hbrBackground, nullptr);
    // A class of that name with another procedure makes the start-up fail at that row.
    HINSTANCE other = reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(0x5150));
    WNDCLASS foreign{};
    foreign.lpfnWndProc = &::DefWindowProc;
    foreign.hInstance = other;
    foreign.lpszClassName = skin::kClassDSControlBar;
    ASSERT_NE(::RegisterClass(&foreign), 0);
    EXPECT_EQ(skin::RegisterDSWindowClasses(other), 0);
    skin::UnregisterDSWindowClasses(other);
    ::UnregisterClass(skin::kClassDSControlBar, other);
    skin::RegisterDSWindowClasses(AfxGetInstanceHandle());
}
