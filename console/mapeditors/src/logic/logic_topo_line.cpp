// The logic map's arrow objects.
#include "console/mapeditors/logic_topo_line.h"

#include <strings.h>

#include <memory>

#include "console/core/base_app_helpers.h"
#include "console/data/comm_obj.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/logic_dev_obj.h"
#include "console/maps/logic_line.h"
#include "console/maps/map_font.h"
#include "platform/critical_section.h"

namespace {

constexpr DISPID kLogicFindArrow = 25;
constexpr DISPID kLogicArrowId = 8;

}  // namespace

COLORREF CLogicTopoLine::ColourOfState(int state) {
    return ChartStateColour(state, RGB(21, 109, 151));
}

// 0 means the style asks for no segment setting of its own, and StyleArrow then leaves property 5
// as the control made it.
int CLogicTopoLine::SegmentStyleOf(int style) {
    if (style == 1) return 1;
    if (style == 2) return 5;
    return 0;
}

void CLogicTopoLine::StyleArrow(const COleDispatchDriver& arrow, bool showLineOrg) const {
    // FindArrowUnlocked later asks the control for this id, so an arrow without it could not be
    // found again for redrawing, text or deletion.
    ChartPut(arrow, kLogicArrowId, COleVariant(m_nArrowId));
    ChartPut(arrow, 1, COleVariant(m_nStyle));
    ChartPut(arrow, 11, COleVariant(showLineOrg ? 2 : 0));
    if (const int segment = SegmentStyleOf(m_nStyle); segment != 0)
        ChartPut(arrow, 5, COleVariant(segment));
    ChartPut(arrow, 17, COleVariant::Bool(true));
    // Uses m_colour as it stands, so it must be worked out first; Bind does that before it calls
    // CreateArrow.
    ChartPut(arrow, 2, COleVariant(static_cast<int>(m_colour)));
    ChartPut(arrow, 10, COleVariant(m_nWidth));
    ChartPut(arrow, 30, COleVariant(0));
    ChartPut(arrow, 31, COleVariant(0));
}

COleDispatchDriver CLogicTopoLine::CreateArrow(const COleDispatchDriver& from,
                                               const COleDispatchDriver& to,
                                               const COleDispatchDriver& chart, bool showLineOrg) {
    CSingleLock lock(&m_lock, TRUE);
    if (!from.IsAttached() || !to.IsAttached()) return COleDispatchDriver();
    // Numbered before the new arrow is made, so its own number 0 does not count.
    const int next = NextChartArrowId(chart);
    const COleDispatchDriver arrow =
        ChartObject(chart, 23, {COleVariant(from.m_lpDispatch), COleVariant(to.m_lpDispatch)});
    if (!arrow.IsAttached()) return arrow;
    // Without a line the object keeps the number it had, and StyleArrow writes that one to the
    // arrow.
    if (m_pLine != nullptr) m_nArrowId = next;
    ChartCall(arrow, 66, {COleVariant(from.m_lpDispatch)});
    StyleArrow(arrow, showLineOrg);
    return arrow;
}

COleDispatchDriver CLogicTopoLine::Bind(CLogicDevObj* from, CLogicDevObj* to, CLogicLine* line,
                                        const COleDispatchDriver& chart, bool showLineOrg) {
    // The line, the colour and both ends are recorded before the null test, so with an end missing
    // only the arrow is not made.
    m_pLine = line;
    m_colour = ColourOfState(m_nState);
    m_pSource = from;
    m_pDestination = to;
    if (from == nullptr || to == nullptr) return COleDispatchDriver();
    const COleDispatchDriver a = from->FindBox(chart), b = to->FindBox(chart);
    return CreateArrow(a, b, chart, showLineOrg);
}

// The caller must hold m_lock, as FindArrow, ApplyToArrow, SetText, DeleteArrow and ReverseArrow
// do.
COleDispatchDriver CLogicTopoLine::FindArrowUnlocked(const COleDispatchDriver& chart) const {
    // The control's own lookup by id: a walk over the arrows through their objects here cost a
    // pass over every arrow for each line bound, drawn or refreshed.
    return ChartObject(chart, kLogicFindArrow, {COleVariant(m_nArrowId)});
}

COleDispatchDriver CLogicTopoLine::FindArrow(const COleDispatchDriver& chart) {
    CSingleLock lock(&m_lock, TRUE);
    return FindArrowUnlocked(chart);
}

void CLogicTopoLine::ApplyToArrow(const COleDispatchDriver& chart, bool showLineOrg) {
    CSingleLock lock(&m_lock, TRUE);
    const COleDispatchDriver arrow = FindArrowUnlocked(chart);
    if (!arrow.IsAttached()) return;
    // Written without a condition, unlike in StyleArrow, so that an arrow whose style was 2 before
    // does not keep its 5. Style 2 then sets it again on the next line.
    ChartPut(arrow, 5, COleVariant(1));
    if (m_nStyle == 2) ChartPut(arrow, 5, COleVariant(5));
    ChartPut(arrow, 11, COleVariant(showLineOrg ? 2 : 0));
    // Worked out again from m_nState, so a caller that changes the state needs only this call to
    // bring the arrow's colour up to date.
    m_colour = ColourOfState(m_nState);
    ChartPut(arrow, 17, COleVariant::Bool(true));
    ChartPut(arrow, 2, COleVariant(static_cast<int>(m_colour)));
    ChartPut(arrow, 10, COleVariant(m_nWidth));
    ChartPut(arrow, 30, COleVariant(0));
    ChartPut(arrow, 31, COleVariant(0));
    ChartPut(arrow, 1, COleVariant(m_nStyle));
    // Comes after the object's own width on purpose: both write property 10 and the last one wins.
    // With m_nWidth 1 and m_nLineWidth 3 the arrow ends up 3 wide.
    if (m_pLine != nullptr) {
        ChartPut(arrow, 9, COleVariant(m_pLine->m_nLineStyle));
        ChartPut(arrow, 10, COleVariant(m_pLine->m_nLineWidth));
    }
    ChartCall(arrow, 35, {});
}

void CLogicTopoLine::SetText(const COleDispatchDriver& chart, const std::string& text) {
    CSingleLock lock(&m_lock, TRUE);
    const COleDispatchDriver arrow = FindArrowUnlocked(chart);
    if (arrow.IsAttached()) ChartPutArrowText(arrow, text);
}

bool CLogicTopoLine::SetFont(const COleDispatchDriver& chart, const CMapFont& font) {
    const COleDispatchDriver arrow = FindArrow(chart);
    return arrow.IsAttached() && ChartPutFont(arrow, font);
}

bool CLogicTopoLine::DeleteArrow(const COleDispatchDriver& chart) {
    CSingleLock lock(&m_lock, TRUE);
    if (m_pLine == nullptr) return false;
    // Marked before the arrow is looked up, so a false result for a missing arrow still leaves the
    // line marked as deleted. With no line at all, nothing is changed.
    m_pLine->m_nEditState = kMapItemDeleted;
    const COleDispatchDriver arrow = FindArrowUnlocked(chart);
    if (!arrow.IsAttached()) return false;
    return ChartCall(chart, 58, {COleVariant(arrow.m_lpDispatch)});
}

bool CLogicTopoLine::ReverseArrow(const COleDispatchDriver& chart) {
    CSingleLock lock(&m_lock, TRUE);
    const COleDispatchDriver arrow = FindArrowUnlocked(chart);
    if (!arrow.IsAttached()) return false;
    // Both ends are read before either is written. The first call below makes the old origin the
    // destination, so reading the destination after it would give the origin twice.
    const COleDispatchDriver origin = arrow.Get(3);
    const COleDispatchDriver destination = arrow.Get(4);
    if (!origin.IsAttached() || !destination.IsAttached()) return false;
    ChartCall(arrow, 67, {COleVariant(origin.m_lpDispatch)});
    ChartCall(arrow, 66, {COleVariant(destination.m_lpDispatch)});
    ChartPut(arrow, 1, COleVariant(m_nStyle));
    return true;
}

// The label comes from the first dependency that is a found network interface monitor in state 1
// to 3. With an unknown id, a monitor of another plugin, an interface in state 5 and one in state
// 2, the fourth is used.
std::string CLogicTopoLine::TrafficLabel(const MonitorLookup& find,
                                         const TrafficPositions& positions,
                                         const TrafficFetch& fetch) const {
    // An empty lookup cannot be called, so it counts as having no monitors.
    if (m_pLine == nullptr || !find) return std::string();
    for (const std::string& id : m_pLine->m_dependencies) {
        CCommObj* monitor = find(id);
        if (monitor == nullptr) continue;
        std::string plugin;
        if (!monitor->GetPluginName(plugin) ||
            ::strcasecmp(plugin.c_str(), "networkinterface") != 0)
            continue;
        if (monitor->m_nState < 1 || monitor->m_nState > 3) continue;
        BandwidthText record;
        TrafficInputs inputs;
        ReadInterfaceTraffic(*monitor, positions, record, inputs, fetch, true);
        FinishTraffic(record, inputs, 0, 1);
        // A negative first value ends the search with an empty label; later dependencies are not
        // tried in its place.
        if (record.m_values[0] < 0) return std::string();
        return "in:" + record.m_strIn + " out:" + record.m_strOut;
    }
    return std::string();
}

void CLogicTopoLine::UpdateTrafficLabel(const COleDispatchDriver& chart, const MonitorLookup& find,
                                        const TrafficPositions& positions,
                                        const TrafficFetch& fetch) {
    // An empty label is written as well, so an arrow whose monitor no longer gives figures does
    // not go on showing old traffic.
    SetText(chart, TrafficLabel(find, positions, fetch));
}
