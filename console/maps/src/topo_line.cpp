// The topology chart's arrow objects.
#include "console/maps/topo_line.h"

#include <algorithm>

#include "console/maps/chart_helpers.h"
#include "console/maps/ip_line.h"
#include "console/maps/logic_line.h"
#include "console/maps/map_font.h"
#include "console/maps/sub_line.h"
#include "console/maps/topo_dev_obj.h"
#include "platform/critical_section.h"

namespace {

// The tag may come back as text or as a number, so 12 and "12" both give "12" and can be compared
// with GetId. A tag that can't be read gives an empty string.
std::string TagText(const COleDispatchDriver& arrow) {
    COleVariant v;
    std::string text;
    LONG n = 0;
    if (arrow.GetProperty(44, &v) != S_OK) return text;
    if (v.ToText(&text)) return text;
    if (v.ToLong(&n)) return std::to_string(n);
    return text;
}

// The segment style the two operations have always set from a dash style: CreateArrow makes
// dash 1 straight and 0, 2 curved; UpdateArrow makes 0, 1 straight and 2 curved.
int CreateStyleOf(int dash) { return dash == 1 ? 1 : 3; }
int UpdateStyleOf(int dash) { return dash == 2 ? 3 : 1; }

}  // namespace

COLORREF CTopoLine::ColourOfState(int state) { return ChartStateColour(state, RGB(21, 109, 151)); }

// The first line set wins, in the order sub line, IP line, logic line. CreateArrow writes this
// text into the arrow's tag and the lookups compare with it, so binding another kind of line
// afterwards makes the existing arrow impossible to find.
std::string CTopoLine::GetId() const {
    if (m_pSubLine != nullptr) return m_pSubLine->m_strKey;
    if (m_pIpLine != nullptr) return std::to_string(m_pIpLine->m_nId);
    if (m_pLogicLine != nullptr) return m_pLogicLine->m_strKey;
    return std::string();
}

bool CTopoLine::BindLogicLine(CTopoDevObj* from, CTopoDevObj* to, CLogicLine* line,
                              const COleDispatchDriver& chart, bool head) {
    // Bound and coloured before the arrow is made, because CreateArrow reads both; they stay set
    // even when the method returns false.
    m_pLogicLine = line;
    m_colour = ColourOfState(m_nState);
    if (from == nullptr || to == nullptr) return false;
    const COleDispatchDriver a = from->FindBox(chart), b = to->FindBox(chart);
    // An arrow needs a box at each end, so the objects must have been placed on the chart first.
    if (!a.IsAttached() || !b.IsAttached()) return false;
    return CreateArrow(a, b, chart, head).IsAttached();
}

COleDispatchDriver CTopoLine::CreateArrow(const COleDispatchDriver& from,
                                          const COleDispatchDriver& to,
                                          const COleDispatchDriver& chart, bool head, int arrowId) {
    CSingleLock lock(&m_lock, TRUE);
    const COleDispatchDriver arrow =
        ChartObject(chart, 23, {COleVariant(from.m_lpDispatch), COleVariant(to.m_lpDispatch)});
    if (!arrow.IsAttached()) return arrow;
    // Only IP lines take an id here, where a given 0 counts as an id and a negative value asks for
    // the next one. Other lines keep the m_nArrowId they have.
    if (m_pIpLine != nullptr) m_nArrowId = arrowId >= 0 ? arrowId : NextChartArrowId(chart);
    ChartCall(arrow, 66, {COleVariant(from.m_lpDispatch)});
    ChartPut(arrow, 8, COleVariant(m_nArrowId));
    // The id text names the arrow's line with the arrow id (lines without an IP line share id 0).
    ChartPut(arrow, 44, COleVariant(GetId()));
    ChartPut(arrow, 1, COleVariant(m_nDashStyle));
    ChartPut(arrow, 11, COleVariant(head ? 2 : 0));
    ChartPut(arrow, 5, COleVariant(CreateStyleOf(m_nDashStyle)));
    ChartPut(arrow, 17, COleVariant::Bool(true));
    ChartPut(arrow, 2, COleVariant(static_cast<int>(m_colour)));
    ChartPut(arrow, 10, COleVariant(m_nWidth));
    ChartPut(arrow, 30, COleVariant(0));
    ChartPut(arrow, 31, COleVariant(0));
    return arrow;
}

// The caller must hold m_lock, as FindArrow, UpdateArrow, SetText and RemoveArrow do; it is kept
// apart so that they need not take the lock a second time.
COleDispatchDriver CTopoLine::FindArrowUnlocked(const COleDispatchDriver& chart) {
    const std::string id = GetId();
    // Lines with an IP line have arrow ids of their own: the chart finds that one directly.
    if (m_nArrowId > 0) {
        const COleDispatchDriver arrow = ChartObject(chart, 25, {COleVariant(m_nArrowId)});
        // The id alone is not enough: if the tag belongs to another line, the search goes on
        // below.
        if (arrow.IsAttached() && TagText(arrow) == id) return arrow;
    }
    // Tag and id must both match. Running from the last arrow down means that the later of two
    // matching arrows is found.
    for (long i = ChartCount(chart, 14) - 1; i >= 0; --i) {
        const COleDispatchDriver arrow = ChartItem(chart, 14, i);
        if (TagText(arrow) == id && ChartLong(arrow, 8) == m_nArrowId) return arrow;
    }
    return COleDispatchDriver();
}

COleDispatchDriver CTopoLine::FindArrow(const COleDispatchDriver& chart) {
    CSingleLock lock(&m_lock, TRUE);
    return FindArrowUnlocked(chart);
}

void CTopoLine::UpdateArrow(const COleDispatchDriver& chart, bool direction) {
    CSingleLock lock(&m_lock, TRUE);
    const COleDispatchDriver arrow = FindArrowUnlocked(chart);
    if (!arrow.IsAttached()) return;
    // With direction wanted, logic lines get head 2, and so do IP lines without a sub line; sub
    // lines and unbound ones keep 0. Without direction the head is 0 for all.
    int head = 0;
    if (direction) {
        if (m_pLogicLine != nullptr)
            head = 2;
        else if (m_pSubLine != nullptr || m_pIpLine == nullptr)
            head = 0;
        else
            head = 2;
    }
    ChartPut(arrow, 11, COleVariant(head));
    if (direction) {
        std::string source;
        if (m_pLogicLine != nullptr)
            source = m_pLogicLine->m_strSrcId;
        else if (m_pIpLine != nullptr && m_pSubLine == nullptr)
            source = m_pIpLine->m_strSrcId;
        const COleDispatchDriver origin = arrow.Get(3);
        // Property 61 holds the box key from CTopoDevObj::CreateBox. An arrow that already starts
        // at the source is left alone, so repeated updates do not turn it back.
        if (!source.empty() && origin.IsAttached() && ChartText(origin, 61) != source) {
            // Point from the line's source: swap the ends.
            const COleDispatchDriver destination = arrow.Get(4);
            ChartCall(arrow, 67, {COleVariant(origin.m_lpDispatch)});
            ChartCall(arrow, 66, {COleVariant(destination.m_lpDispatch)});
        }
    }
    ChartPut(arrow, 17, COleVariant::Bool(true));
    ChartPut(arrow, 2, COleVariant(static_cast<int>(m_colour)));
    ChartPut(arrow, 10, COleVariant(m_nWidth));
    ChartPut(arrow, 30, COleVariant(0));
    ChartPut(arrow, 31, COleVariant(0));
    ChartPut(arrow, 6, COleVariant(m_strArrowText));
    ChartPut(arrow, 1, COleVariant(m_nDashStyle));
    ChartPut(arrow, 5, COleVariant(UpdateStyleOf(m_nDashStyle)));
    ChartCall(arrow, 35, {});
}

void CTopoLine::SetText(const COleDispatchDriver& chart, const std::string& text) {
    CSingleLock lock(&m_lock, TRUE);
    // Stored before the lookup, so a text set while the arrow is absent still reaches it through a
    // later UpdateArrow.
    m_strArrowText = text;
    // By tag and id, as every other lookup: the arrow id alone may be another line's.
    const COleDispatchDriver arrow = FindArrowUnlocked(chart);
    if (arrow.IsAttached()) ChartPutArrowText(arrow, text);
}

bool CTopoLine::SetFont(const COleDispatchDriver& chart, const CMapFont& font) {
    const COleDispatchDriver arrow = FindArrow(chart);
    return arrow.IsAttached() && ChartPutFont(arrow, font);
}

// Takes only the arrow off the chart; the line object keeps its id and its bindings.
bool CTopoLine::RemoveArrow(const COleDispatchDriver& chart) {
    CSingleLock lock(&m_lock, TRUE);
    const COleDispatchDriver arrow = FindArrowUnlocked(chart);
    if (!arrow.IsAttached()) return false;
    return ChartCall(chart, 58, {COleVariant(arrow.m_lpDispatch)});
}

// Drops the pointers without deleting the lines, so their owner must still free them. Null entries
// stay, and since several lines may share id 0, passing 0 can drop more than one.
void RemoveLinesByArrowId(TopoLineList& lines, int arrowId) {
    lines.remove_if([arrowId](const CTopoLine* line) {
        return line != nullptr && line->m_nArrowId == arrowId;
    });
}

// Here the list owns its lines: each is deleted, and the list is emptied so that no freed pointer
// remains in it. Pointers to these lines held elsewhere are invalid afterwards.
void FreeTopoLineList(TopoLineList& lines) {
    for (CTopoLine* line : lines) delete line;
    lines.clear();
}
