// CLogicTopoLine: the object that joins a logic map's model line (CLogicLine) to its arrow on the
// editor's flow-chart control. It knows its two nodes and its model line (none owned) and finds
// its arrow by the arrow number (`Arrow.Id`, member 8) it keeps.
//
// Operations described as locked take the line's own lock for their whole run and no other: the
// editor's state refresh applies states and labels through window messages while the operator
// edits. The flow-chart control draws arrows only between two boxes: a line whose ends have no
// boxes gets no arrow (CreateArrow answers an empty driver).
#pragma once

#include <functional>
#include <string>

#include "console/maps/interface_traffic.h"
#include "platform/critical_section.h"
#include "platform/dispatch.h"
#include "platform/win_types.h"

class CCommObj;
class CLogicDevObj;
class CLogicLine;
struct CMapFont;

class CLogicTopoLine {
public:
    CLogicTopoLine() = default;
    ~CLogicTopoLine() = default;
    CLogicTopoLine(const CLogicTopoLine&) = delete;
    CLogicTopoLine& operator=(const CLogicTopoLine&) = delete;

    int m_nArrowId = 0;
    COLORREF m_colour = RGB(21, 109, 151);
    int m_nWidth = 2;
    CCriticalSection m_lock;
    CLogicDevObj* m_pSource = nullptr;
    CLogicDevObj* m_pDestination = nullptr;
    CLogicLine* m_pLine = nullptr;
    int m_nStyle = 1;
    int m_nState = 0;  // 0 none, 1 normal, 2 warning, 3 error

    // 1 green, 2 yellow, 3 red, any other the line blue.
    static COLORREF ColourOfState(int state);
    // The arrow's segment style of a line style: 1 for 1, 5 for 2, 0 (left alone) for others.
    static int SegmentStyleOf(int style);

    // Locked: the arrow from `from` to `to` (both boxes needed), numbered with the chart's next
    // free arrow number when the line has a model line (else its number stays), then styled.
    // Returns the arrow, empty when the chart made none.
    COleDispatchDriver CreateArrow(const COleDispatchDriver& from, const COleDispatchDriver& to,
                                   const COleDispatchDriver& chart, bool showLineOrg);
    // The model line, the colour from the state and both nodes; the arrow between the nodes'
    // boxes (looked up by box number) when both nodes and both boxes exist. Returns the arrow.
    COleDispatchDriver Bind(CLogicDevObj* from, CLogicDevObj* to, CLogicLine* line,
                            const COleDispatchDriver& chart, bool showLineOrg);
    // Locked: style, direction heads, colour (from the state, kept), width, segment style and the
    // model line's style and width (the model width wins) on the line's arrow, then its points
    // applied; nothing when the chart has no arrow of the line's number.
    void ApplyToArrow(const COleDispatchDriver& chart, bool showLineOrg);
    // Locked: the arrow's text.
    void SetText(const COleDispatchDriver& chart, const std::string& text);
    // The arrow's font; false when the arrow or the font could not be had.
    bool SetFont(const COleDispatchDriver& chart, const CMapFont& font);
    // Locked, only with a model line: the model line marked deleted and the arrow deleted.
    // False when nothing was deleted from the chart.
    bool DeleteArrow(const COleDispatchDriver& chart);
    // The arrow runs the other way: its origin becomes its destination and back, its style set
    // again; nothing without an arrow or with an end missing. True when reversed.
    bool ReverseArrow(const COleDispatchDriver& chart);

    // Finds a monitor by id (null when unknown).
    using MonitorLookup = std::function<CCommObj*(const std::string& id)>;
    // The traffic label: "in:<in> out:<out>" of the first "networkinterface" monitor (any case)
    // of the model line's dependencies whose state is 1, 2 or 3, when its in-rate is not
    // negative; else empty (also without a model line).
    std::string TrafficLabel(const MonitorLookup& find, const TrafficPositions& positions,
                             const TrafficFetch& fetch) const;
    void UpdateTrafficLabel(const COleDispatchDriver& chart, const MonitorLookup& find,
                            const TrafficPositions& positions, const TrafficFetch& fetch);

    // The line's arrow: the chart's first arrow of the line's id; empty when there is none.
    COleDispatchDriver FindArrow(const COleDispatchDriver& chart);

private:
    COleDispatchDriver FindArrowUnlocked(const COleDispatchDriver& chart) const;
    void StyleArrow(const COleDispatchDriver& arrow, bool showLineOrg) const;
};
