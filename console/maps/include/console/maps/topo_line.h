// CTopoLine: the object behind one arrow of a topology chart. It knows its model link (an IP
// line, a sub-line or a logic line; none owned), creates the arrow between two boxes and applies
// width, colour, dash style, text and font through the chart's automation object.
//
// An arrow is the line's when its `Arrow.Tag` is the line's id text and its `Arrow.Id` the
// line's arrow id: lines without an IP line all keep arrow id 0, so the id alone would name
// another line's arrow. Operations described as locked take the line's own lock for their whole
// run and no other lock.
#pragma once

#include <list>
#include <string>

#include "platform/critical_section.h"
#include "platform/dispatch.h"
#include "platform/win_types.h"

class CIpLine;
class CSubLine;
class CLogicLine;
class CTopoDevObj;
struct CMapFont;

class CTopoLine {
public:
    CTopoLine() = default;
    ~CTopoLine() = default;
    CTopoLine(const CTopoLine&) = delete;
    CTopoLine& operator=(const CTopoLine&) = delete;

    CIpLine* m_pIpLine = nullptr;
    CSubLine* m_pSubLine = nullptr;
    CLogicLine* m_pLogicLine = nullptr;
    CCriticalSection m_lock;
    int m_nDashStyle = 1;  // 0, 1 or 2
    int m_nWidth = 2;
    int m_nArrowId = 0;
    int m_nState = 0;
    COLORREF m_colour = RGB(21, 109, 151);
    int m_nLineShowMode = 0;  // a copy of the map's, set by the editor
    std::string m_strArrowText;

    // The colour of a line state: 1 green, 2 yellow, 3 red, any other the line blue.
    static COLORREF ColourOfState(int state);

    // The model line, the colour from the line's state; the boxes of both nodes found by their
    // box ids, and when both exist the arrow (CreateArrow). False when no arrow was made.
    bool BindLogicLine(CTopoDevObj* from, CTopoDevObj* to, CLogicLine* line,
                       const COleDispatchDriver& chart, bool head);
    // Locked: adds the arrow from `from` to `to` and styles it; a line with an IP line takes
    // `arrowId` when it is 0 or more (a caller drawing many lines counts the ids itself), else
    // the chart's next free arrow id. Returns the arrow (empty when the chart made none).
    COleDispatchDriver CreateArrow(const COleDispatchDriver& from, const COleDispatchDriver& to,
                                   const COleDispatchDriver& chart, bool head, int arrowId = -1);
    // Locked: the line's arrow, looked for from the last arrow back; an empty driver when the
    // chart has none of it.
    COleDispatchDriver FindArrow(const COleDispatchDriver& chart);
    // Locked: re-applies head, direction (the arrow points from the line's source), colour,
    // width, text, dash and segment style to the line's arrow; nothing when it has none.
    void UpdateArrow(const COleDispatchDriver& chart, bool direction);
    // Locked: keeps `text` and writes it to the line's arrow (when there is one).
    void SetText(const COleDispatchDriver& chart, const std::string& text);
    // The arrow's font from a stored font record (face and size as the record holds them);
    // false when the font could not be made or set.
    bool SetFont(const COleDispatchDriver& chart, const CMapFont& font);
    // Locked: deletes the line's arrow (tag and id both the line's); false when there was none.
    bool RemoveArrow(const COleDispatchDriver& chart);
    // The sub-line's key; else the IP line's number ("%d"); else the logic line's key; else "".
    std::string GetId() const;

private:
    COleDispatchDriver FindArrowUnlocked(const COleDispatchDriver& chart);
};

using TopoLineList = std::list<CTopoLine*>;

// Takes every line with that arrow id out of the list (the lines are not freed).
void RemoveLinesByArrowId(TopoLineList& lines, int arrowId);
// Frees every line of the list and empties it.
void FreeTopoLineList(TopoLineList& lines);
