// The lines of the topology editor: the chart's arrows bound again to IP lines, sub-lines and
// map lines after a load, the states and widths of IP lines, new arrows for lines whose ends are
// both on the chart, and parallel arrows spread apart.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/comm_obj_parts.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/value_conversion.h"
#include "console/mapeditors/arrow_spread.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/interface_traffic.h"
#include "console/maps/logic_line.h"
#include "console/maps/sub_line.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topoly.h"
#include "rollup/rollup.h"

namespace {

constexpr double kPi = 3.141592653589793;
// The distance by which each further pair of parallel arrows moves out from the straight line
// between the boxes.
constexpr int kSpreadStep = 5;

// Null without an application instance, so callers test it before use.
CHqDataDocoment* LinesDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

// Null means either that there is no document or that it does not know the id; callers treat both
// alike.
CCommObj* LookupObject(const std::string& id) {
    CHqDataDocoment* document = LinesDocument();
    CCommObj* object = nullptr;
    if (document == nullptr || document->FindCommObj(id, object) != 0) return nullptr;
    return object;
}

// Device "a.1" and interface 3 give "a.1.SubMonitor.networkinterface_3". ReadLineTraffic goes the
// other way and gets the device from the monitor's id.
std::string InterfaceMonitorKey(const std::string& device, int interfaceIndex) {
    return device + ".SubMonitor.networkinterface_" + std::to_string(interfaceIndex);
}

// This tests the monitor's stored state, before ZqSrcDataToShowStat converts it; traffic is read
// for these states alone.
bool RawStateKnown(int state) { return state >= 1 && state <= 3; }
// A state outside 0 to 3 counts as 0, so it cannot win when the highest state is taken: 2 stays 2,
// while 5 and -1 become 0.
int Clamp(int state) { return state > 3 || state < 0 ? 0 : state; }

// A tag read as a C decimal number: leading digits after an optional sign; -1 without any.
bool TagNumber(const std::string& tag, int& number) {
    // "12ab" gives 12 and "-7" gives -7. "ab1" returns false and leaves number as it was, so the
    // caller must look at the result first.
    std::size_t at = 0;
    bool negative = false;
    if (at < tag.size() && (tag[at] == '-' || tag[at] == '+')) negative = tag[at++] == '-';
    if (at >= tag.size() || tag[at] < '0' || tag[at] > '9') return false;
    long long value = 0;
    // The loop stops once the value reaches 0x80000000, so a tag with a very long run of digits
    // cannot overflow the long long.
    while (at < tag.size() && tag[at] >= '0' && tag[at] <= '9' && value < 0x80000000LL)
        value = value * 10 + (tag[at++] - '0');
    number = static_cast<int>(negative ? -value : value);
    return true;
}

int BoxIdOf(const COleDispatchDriver& box) { return static_cast<int>(ChartLong(box, 11)); }

// These texts are the field names the monitor is asked for, so their spelling must stay as it is.
constexpr const char* kReceiveField = "recivetraffic";
constexpr const char* kSendField = "sendtraffic";

}  // namespace

// ---- Lookups ---------------------------------------------------------------------------------

CIpLine* CTopoFormView::FindIpLine(int number) const {
    // The index follows the list: rebuilt whenever the list was reloaded or changed size.
    if (m_ipIndexSize != m_ipLines.m_lines.size() || m_ipIndexFront != FrontLine()) {
        m_ipIndex.clear();
        // emplace keeps an entry that is already there: if two lines have the same number, the
        // first in the list is found. The index holds plain pointers, and the lines stay owned by
        // m_ipLines.
        for (const auto& line : m_ipLines.m_lines) m_ipIndex.emplace(line->m_nId, line.get());
        m_ipIndexSize = m_ipLines.m_lines.size();
        m_ipIndexFront = FrontLine();
    }
    const auto found = m_ipIndex.find(number);
    return found != m_ipIndex.end() ? found->second : nullptr;
}

// Null stands for an empty list, so FindIpLine can compare fronts without a special case.
const CIpLine* CTopoFormView::FrontLine() const {
    return m_ipLines.m_lines.empty() ? nullptr : m_ipLines.m_lines.front().get();
}

void CTopoFormView::FetchDynamicOnce(CCommObj& monitor) {
    // insert reports false for a monitor that is already in the set. A monitor shared by several
    // lines is thus fetched once until BuildLines clears the set.
    if (!m_fetched.insert(&monitor).second) return;
    if (CHqDataDocoment* document = LinesDocument()) document->FetchObjectDynamicData(&monitor);
}

bool CTopoFormView::ArrowEndKeys(const COleDispatchDriver& arrow, std::string& from,
                                 std::string& to) const {
    // An arrow end may be a box that belongs to no node; then the result is false and both keys
    // stay unchanged.
    CTopoDevObj* a = FindNodeByBoxId(BoxIdOf(arrow.Get(3)));
    CTopoDevObj* b = FindNodeByBoxId(BoxIdOf(arrow.Get(4)));
    if (a == nullptr || b == nullptr) return false;
    from = a->GetKey();
    to = b->GetKey();
    return true;
}

// True when the tag names a line of this map and the arrow still joins that line's two ends, in
// either direction. m_pTopoly must be set, which BuildLines checks before it calls this.
bool CTopoFormView::ArrowMatchesLine(const COleDispatchDriver& arrow) const {
    const std::string tag = ChartText(arrow, 44);
    std::string from, to;
    const auto joins = [&](const std::string& x, const std::string& y) {
        return ArrowEndKeys(arrow, from, to) && ((from == x && to == y) || (from == y && to == x));
    };
    int number = 0;
    // A numeric tag that matches an IP line is decided by that line alone. If no IP line has the
    // number, the tag is tried as a map line and then as a sub-line.
    if (TagNumber(tag, number))
        if (const CIpLine* line = FindIpLine(number))
            return joins(line->m_strSrcId, line->m_strDestId);
    if (const CLogicLine* line = FindLogicLine(tag, m_pTopoly->m_lines))
        return joins(line->m_strSrcId, line->m_strDesId);
    if (const CSubLine* line = CTopoly::FindSubLine(*m_pTopoly, tag))
        return joins(line->m_strSrcId, line->m_strDestId);
    return false;
}

// ---- States ----------------------------------------------------------------------------------

bool CTopoFormView::ReadLineTraffic(CCommObj& monitor, double& in, double& out) {
    CHqDataDocoment* document = LinesDocument();
    if (document == nullptr) return false;
    // The device is needed for its log server. Without it the read counts as failed, while a read
    // that merely finds no values succeeds with zeros.
    CCommObj* device = LookupObject(GetParentId(std::string(monitor.m_strId.GetString())));
    if (device == nullptr) return false;
    // The dynamic data is fetched before the field numbers are tested below, at most once per
    // monitor and build.
    FetchDynamicOnce(monitor);
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    std::string inText, outText;
    // Both directions come from one read of the monitor's newest record.
    if (app != nullptr && app->m_bSingleDataServer) {
        if (monitor.PartsView().m_fieldNumbers.View().empty()) {
            ReadNewestTrafficTexts(monitor, m_strServer, app->m_nWebPort, inText, outText);
        } else {
            // The latest values answer by their field numbers: no request.
            inText = monitor.GetLatestValueText(kReceiveField, m_strServer.c_str(), app->m_nWebPort)
                         .GetString();
            outText = monitor.GetLatestValueText(kSendField, m_strServer.c_str(), app->m_nWebPort)
                          .GetString();
        }
    } else {
        std::string logServer;
        // The lock covers the log server lookup only; it is released before LoadLatestRecord, so
        // that read does not run under it.
        LockAppData();
        if (app != nullptr)
            logServer =
                device->GetLogDBServer(m_strServer.c_str(), false, false, app->GetEntityRootKey())
                    .GetString();
        UnlockAppData();
        // The field numbers are read once: a failed read is neither repeated nor shown twice.
        if (monitor.PartsView().m_fieldNumbers.View().empty())
            monitor.LoadLatestRecord(logServer.c_str());
        // If the field numbers are still empty after the load, the texts stay empty and both
        // directions end as 0.
        if (!monitor.PartsView().m_fieldNumbers.View().empty()) {
            inText = monitor.GetLatestValue(kReceiveField, logServer.c_str()).GetString();
            outText = monitor.GetLatestValue(kSendField, logServer.c_str()).GetString();
        }
    }
    in = std::atof(inText.c_str());
    // atof gives 0 for empty text, so a missing value leaves a defined number.
    out = std::atof(outText.c_str());
    return true;
}

bool CTopoFormView::DeviceWorstState(CCommObj& monitor, int& state) const {
    CHqDataDocoment* document = LinesDocument();
    if (document == nullptr) return false;
    // The tree gives the monitor's parent, and the children of that parent are the monitors
    // compared below, this one included.
    TreeData* node = document->LookupTreeData(monitor.m_strId.GetString());
    if (node == nullptr || node->m_pParent == nullptr) return false;
    CCommObj* device = LookupObject(std::string(node->m_pParent->m_strId.GetString()));
    if (device == nullptr) return false;
    std::vector<TreeData*> monitors;
    TreeData::CopyChildren(node->m_pParent, monitors);
    // Shown states of 1, 3 and 5 give 3, because values outside 1 to 3 are passed over. If no
    // monitor has a state in that range the result is 0.
    int worst = 0;
    for (TreeData* child : monitors) {
        CCommObj* object = LookupObject(std::string(child->m_strId.GetString()));
        // One monitor unknown to the document makes the whole answer fail. The caller's state is
        // still unchanged then, since it is written only after the loop.
        if (object == nullptr) return false;
        const int shown = ZqSrcDataToShowStat(object->m_nState, 0);
        if (shown >= 1 && shown <= 3) worst = std::max(worst, shown);
    }
    state = worst;
    return true;
}

int CTopoFormView::GetIpLineState(const CIpLine& line, double& in, double& out) {
    const bool perChange = m_pTopoly != nullptr && m_pTopoly->m_bLinePerChange != 0;
    int source = 0;
    int destination = 0;
    double readIn = 0, readOut = 0;
    bool read = false;
    // Either lookup may come back null, because an interface need not have a monitor. An end
    // without one counts as state 0.
    CCommObj* sourceMonitor = LookupObject(InterfaceMonitorKey(line.m_strSrcId, line.m_nSrcIf));
    CCommObj* destinationMonitor =
        LookupObject(InterfaceMonitorKey(line.m_strDestId, line.m_nDestIf));
    // Traffic comes from the source end whenever it has a monitor. The destination's traffic is
    // read only when the source has none, so the two are not added together.
    if (sourceMonitor != nullptr) {
        source = ZqSrcDataToShowStat(sourceMonitor->m_nState, 0);
        if (RawStateKnown(sourceMonitor->m_nState) && perChange) {
            // A failed read gives the whole line state 0 at once: the other end and the
            // dependencies are not looked at, and in and out keep the caller's values.
            if (!ReadLineTraffic(*sourceMonitor, readIn, readOut)) return 0;
            read = true;
        } else if (source == 5 && !DeviceWorstState(*sourceMonitor, source)) {
            // A shown state of 5 is replaced by the worst state among the device's monitors. If
            // that cannot be found out, the line state is 0.
            return 0;
        }
        if (destinationMonitor != nullptr) {
            destination = ZqSrcDataToShowStat(destinationMonitor->m_nState, 0);
            if (destination == 5 && !DeviceWorstState(*destinationMonitor, destination)) return 0;
        }
    } else if (destinationMonitor != nullptr) {
        destination = ZqSrcDataToShowStat(destinationMonitor->m_nState, 0);
        if (RawStateKnown(destinationMonitor->m_nState)) {
            if (perChange) {
                if (!ReadLineTraffic(*destinationMonitor, readIn, readOut)) return 0;
                read = true;
            }
        } else if (destination == 5 && !DeviceWorstState(*destinationMonitor, destination)) {
            return 0;
        }
    }
    // The outputs are written only after a real read; otherwise the caller's starting values
    // stand, which are 0 in UpdateLineState.
    if (read) {
        in = readIn;
        out = readOut;
    }
    // The worse end wins after clamping: 2 and 4 give 2, because 4 counts as 0. A dependency in
    // state 3 then raises the line to 3.
    int state = std::max(Clamp(source), Clamp(destination));
    if (CHqDataDocoment* document = LinesDocument()) {
        for (const std::string& id : line.m_dependencies) {
            TreeData* node = nullptr;
            // A dependency that is no longer in the tree is skipped and neither raises nor lowers
            // the state.
            if (document->FindTreeData(id, node) != 0 || node == nullptr) continue;
            state = std::max(state, Clamp(node->m_nState));
        }
    }
    return state;
}

void CTopoFormView::UpdateLineState(CTopoLine& line) {
    // A line without an IP line keeps its state and width; map lines get their state from
    // BindLogicLineState.
    if (line.m_pIpLine == nullptr) return;
    double in = 0, out = 0;
    line.m_nState = GetIpLineState(*line.m_pIpLine, in, out);
    // Without this map setting the width is left alone, so a width taken from the arrow before the
    // call survives.
    if (m_pTopoly != nullptr && m_pTopoly->m_bLinePerChange) {
        const std::int64_t bandwidth = line.m_pIpLine->m_nBandwidth;
        // An unknown bandwidth gives no percentage, so the line gets the default width.
        if (bandwidth <= 0) {
            line.m_nWidth = LineWidthRule::kDefaultWidth;
        } else {
            // Percent of the bandwidth in doubles: no division by zero below 1,000 bit/s and
            // no truncation above.
            const double perCent = static_cast<double>(bandwidth) / 1000.0;
            // A bandwidth of 10000000 makes perCent 10000, so an in value of 2500 counts as 25
            // percent. A bandwidth of 500 makes it 0.5, where an integer division would have given
            // 0.
            line.m_nWidth = m_lineWidthRule.WidthFor(in / perCent * 100.0, out / perCent * 100.0,
                                                     static_cast<double>(bandwidth));
        }
    }
}

void CTopoFormView::BindLineToArrow(CIpLine* ipLine, CTopoLine& line) {
    line.m_pIpLine = ipLine;
    // The state is worked out first because the colour is derived from it.
    UpdateLineState(line);
    line.m_colour = CTopoLine::ColourOfState(line.m_nState);
}

void CTopoFormView::BindLogicLineState(CTopoLine& line, CLogicLine* mapLine) {
    // The state starts again from 0 at each call, so it can also fall when a dependency recovers.
    // mapLine must not be null.
    line.m_nState = 0;
    line.m_pLogicLine = mapLine;
    if (CHqDataDocoment* document = LinesDocument()) {
        for (const std::string& id : mapLine->m_dependencies) {
            TreeData* node = nullptr;
            if (document->FindTreeData(id, node) != 0 || node == nullptr) continue;
            line.m_nState = std::max(line.m_nState, Clamp(node->m_nState));
        }
    }
    line.m_colour = CTopoLine::ColourOfState(line.m_nState);
}

// ---- The build -------------------------------------------------------------------------------

void CTopoFormView::BuildLines() {
    // The arrows already on the chart are matched to their lines first. IP lines left without an
    // arrow then get a new one, and the sub-lines are derived last, when the arrows are in place.
    if (m_pTopoly == nullptr) return;
    CTopoly& map = *m_pTopoly;
    const COleDispatchDriver& chart = m_chartDispatch;
    // Forgetting the earlier fetches lets this build read fresh data, again once per monitor.
    m_fetched.clear();
    // Numbers of the IP lines that already have an arrow, their own or that of a sub-line
    // following them; the loop at the end skips these.
    std::unordered_set<int> seen;
    // The build counts the ids of the arrows it draws from the chart's next free one.
    struct ArrowIds {
        explicit ArrowIds(CTopoFormView& view) : view_(view) {}
        // However the build ends, the counter goes back to -1, so an arrow added later is not
        // numbered from an outdated id.
        ~ArrowIds() { view_.m_nNextArrowId = -1; }
        CTopoFormView& view_;
    } ids(*this);
    const auto drop = [&](const COleDispatchDriver& arrow) {
        ChartCall(chart, 58, {COleVariant(arrow.m_lpDispatch)});
    };
    const auto hold = [](const COleDispatchDriver& arrow, CTopoLine* line) {
        // The arrow stores the bare address of its line object and does not own it, so the object
        // has to live as long as the arrow refers to it.
        ChartPut(arrow, 43, COleVariant::Int64(reinterpret_cast<std::intptr_t>(line)));
    };
    if (map.m_bReScan) {
        // The walk runs backwards because removing an item shifts the ones after it. Here all
        // arrows go and seen stays empty, so each IP line is drawn anew.
        for (long i = ChartCount(chart, 14) - 1; i >= 0; --i) drop(ChartItem(chart, 14, i));
        m_bModified = 1;
    } else {
        for (long i = ChartCount(chart, 14) - 1; i >= 0; --i) {
            const COleDispatchDriver arrow = ChartItem(chart, 14, i);
            // An arrow whose line is gone, or whose ends are no longer the line's ends, is
            // removed. An IP line that loses its arrow here is not in seen and gets a new one
            // below.
            if (!ArrowMatchesLine(arrow)) {
                drop(arrow);
                m_bModified = 1;
                continue;
            }
            const std::string tag = ChartText(arrow, 44);
            int number = 0;
            CIpLine* ipLine = TagNumber(tag, number) ? FindIpLine(number) : nullptr;
            if (ipLine != nullptr) {
                seen.insert(number);
                auto* line = new CTopoLine();
                // The arrow's width is taken before the binding, because UpdateLineState may
                // replace it with one worked out from the traffic.
                line->m_nWidth = static_cast<int>(ChartLong(arrow, 10));
                BindLineToArrow(ipLine, *line);
                line->m_nArrowId = static_cast<int>(ChartLong(arrow, 8));
                line->m_nDashStyle = static_cast<int>(ChartLong(arrow, 1));
                line->m_nLineShowMode = map.m_nShowLineType;
                m_chartLines.push_back(line);
                hold(arrow, line);
                line->UpdateArrow(chart, map.m_bShowLineOrg != 0);
                ChartCall(arrow, 25, {});
            } else if (CSubLine* subLine = CTopoly::FindSubLine(map, tag)) {
                // A sub-line shows the state of the IP line it follows. If that line no longer
                // exists there is nothing to show, and the arrow goes.
                CIpLine* followed = FindIpLine(subLine->m_nLineId);
                if (followed == nullptr) {
                    drop(arrow);
                    continue;
                }
                // The followed line counts as drawn, so it does not get a second arrow of its own.
                seen.insert(followed->m_nId);
                auto* line = new CTopoLine();
                BindLineToArrow(followed, *line);
                line->m_nArrowId = static_cast<int>(ChartLong(arrow, 8));
                line->m_nDashStyle = static_cast<int>(ChartLong(arrow, 1));
                line->m_pSubLine = subLine;
                line->m_nLineShowMode = map.m_nShowLineType;
                m_chartLines.push_back(line);
                hold(arrow, line);
                line->UpdateArrow(chart, map.m_bShowLineOrg != 0);
            } else if (CLogicLine* mapLine = FindLogicLine(tag, map.m_lines)) {
                auto* line = new CTopoLine();
                BindLogicLineState(*line, mapLine);
                line->m_nArrowId = static_cast<int>(ChartLong(arrow, 8));
                line->m_nLineShowMode = map.m_nShowLineType;
                // Map lines go into a list of their own. CountLinesBetween does not see them, so
                // they do not make an IP line parallel.
                m_mapLineObjects.push_back(line);
                hold(arrow, line);
                line->UpdateArrow(chart, map.m_bShowLineOrg != 0);
            } else {
                drop(arrow);
            }
        }
    }
    // The next free id is read after the old arrows have been removed and before new ones are
    // added; AddLineArrow counts on from it.
    m_nNextArrowId = NextChartArrowId(chart);
    for (const auto& ipLine : m_ipLines.m_lines)
        if (seen.count(ipLine->m_nId) == 0) AddLineArrow(ipLine.get(), nullptr);
    DeriveSubLines();
}

int CTopoFormView::CountLinesBetween(const std::string& a, const std::string& b) const {
    // Read in place: a build asks once per line it adds, over every line drawn before it.
    int count = 0;
    for (const CTopoLine* line : m_chartLines) {
        const std::string* from = nullptr;
        const std::string* to = nullptr;
        // A sub-line's arrow runs between the sub-line's own ends, which can differ from those of
        // the IP line it follows, so these are looked at first.
        if (line->m_pSubLine != nullptr) {
            from = &line->m_pSubLine->m_strSrcId;
            to = &line->m_pSubLine->m_strDestId;
        } else if (line->m_pIpLine != nullptr) {
            from = &line->m_pIpLine->m_strSrcId;
            to = &line->m_pIpLine->m_strDestId;
        } else {
            continue;
        }
        // Direction does not matter: a line from b to a is parallel to one from a to b.
        if ((*from == a && *to == b) || (*from == b && *to == a)) ++count;
    }
    return count;
}

CTopoLine* CTopoFormView::AddLineArrow(CIpLine* ipLine, CSubLine* subLine) {
    if (m_pTopoly == nullptr || (ipLine == nullptr && subLine == nullptr)) return nullptr;
    CTopoly& map = *m_pTopoly;
    const COleDispatchDriver& chart = m_chartDispatch;
    // When both lines are given, the sub-line sets the ends and the IP line sets state and width.
    const std::string from = subLine != nullptr ? subLine->m_strSrcId : ipLine->m_strSrcId;
    const std::string to = subLine != nullptr ? subLine->m_strDestId : ipLine->m_strDestId;
    // The count is taken before the new line joins m_chartLines, so one other line between the
    // ends is enough to make this one parallel.
    const bool parallel = CountLinesBetween(from, to) > 0;
    auto line = std::make_unique<CTopoLine>();
    line->m_pSubLine = subLine;
    line->m_pIpLine = ipLine;
    UpdateLineState(*line);
    line->m_colour = CTopoLine::ColourOfState(line->m_nState);
    line->m_nLineShowMode = map.m_nShowLineType;
    if (parallel) line->m_nDashStyle = 0;
    CTopoDevObj* a = FindNodeByKey(from);
    CTopoDevObj* b = FindNodeByKey(to);
    // A line is drawn only when both ends have a node with a box on the chart. Until then the
    // unique_ptr owns the object, so these early returns free it.
    if (a == nullptr || b == nullptr) return nullptr;
    const COleDispatchDriver boxA = a->FindBox(chart);
    const COleDispatchDriver boxB = b->FindBox(chart);
    if (!boxA.IsAttached() || !boxB.IsAttached()) return nullptr;
    line->CreateArrow(boxA, boxB, chart, map.m_bShowLineOrg != 0, m_nNextArrowId);
    // A counter below 0 means that no build is running, and it stays as it is. During a build it
    // moves on by one for each line with an IP line.
    if (m_nNextArrowId >= 0 && ipLine != nullptr) ++m_nNextArrowId;
    // From here the object is held by a plain pointer in m_chartLines, and whoever takes it out of
    // the list must delete it, as OnEditLine does.
    CTopoLine* raw = line.release();
    m_chartLines.push_back(raw);
    const COleDispatchDriver arrow = raw->FindArrow(chart);
    if (arrow.IsAttached()) {
        ChartPut(arrow, 43, COleVariant::Int64(reinterpret_cast<std::intptr_t>(raw)));
        // The id is written as the arrow's tag, and the next BuildLines finds the line again by
        // it.
        ChartPut(arrow, 44, COleVariant(raw->GetId()));
    }
    raw->SetText(chart, raw->m_strArrowText);
    if (map.m_bSetLineFont) raw->SetFont(chart, map.m_lineFont);
    // The spreading comes last, since it needs the new arrow on the chart to count it among the
    // parallel ones.
    SpreadArrowById(raw->m_nArrowId);
    return raw;
}

void CTopoFormView::SpreadArrowById(int arrowId) {
    const COleDispatchDriver arrow = ChartObject(m_chartDispatch, 25, {COleVariant(arrowId)});
    if (arrow.IsAttached()) SpreadParallelArrows(arrow);
}

void CTopoFormView::SpreadParallelArrows(const COleDispatchDriver& arrow) {
    const COleDispatchDriver& chart = m_chartDispatch;
    const int originId = BoxIdOf(arrow.Get(3));
    const int destinationId = BoxIdOf(arrow.Get(4));
    // The arrows at the origin box tell cheaply whether any other joins the same two boxes; only
    // then are the chart's arrows walked for their order.
    {
        // The arrow itself is among those counted, so two are needed for a parallel pair; the
        // count stops there because more would not change the decision.
        int parallel = 0;
        const COleDispatchDriver origin = arrow.Get(3);
        for (DISPID list : {DISPID(2), DISPID(3)}) {
            const COleDispatchDriver at = origin.Get(list);
            const long count = ChartLong(at, 1);
            for (long i = 0; i < count && parallel < 2; ++i) {
                const COleDispatchDriver other =
                    ChartObject(at, 0, {COleVariant(static_cast<int>(i))});
                const int a = BoxIdOf(other.Get(3));
                const int b = BoxIdOf(other.Get(4));
                if ((a == originId && b == destinationId) || (a == destinationId && b == originId))
                    ++parallel;
            }
        }
        if (parallel < 2) return;
    }
    // The walk goes from the last arrow to the first, so index 0 below is the one that comes last
    // on the chart. The given arrow is collected too.
    std::vector<COleDispatchDriver> collected;
    for (long i = ChartCount(chart, 14) - 1; i >= 0; --i) {
        const COleDispatchDriver other = ChartItem(chart, 14, i);
        const int a = BoxIdOf(other.Get(3));
        const int b = BoxIdOf(other.Get(4));
        if ((a == originId && b == destinationId) || (a == destinationId && b == originId))
            collected.push_back(other);
    }
    if (collected.size() <= 1) return;
    // The first and last points of the given arrow serve as the base line for the whole group.
    const long last = ChartLong(arrow, 34) - 1;
    const POINT s{static_cast<LONG>(ChartLongAt(arrow, 32, 0)),
                  static_cast<LONG>(ChartLongAt(arrow, 33, 0))};
    const POINT e{static_cast<LONG>(ChartLongAt(arrow, 32, int(last))),
                  static_cast<LONG>(ChartLongAt(arrow, 33, int(last)))};
    // The two bends lie at one third and two thirds of the way: from (0,0) to (300,0) they are
    // (100,0) and (200,0).
    const POINT t1{s.x + (e.x - s.x) / 3, s.y + (e.y - s.y) / 3};
    const POINT t2{s.x + 2 * (e.x - s.x) / 3, s.y + 2 * (e.y - s.y) / 3};
    double theta = 0;
    double length = 0;
    ArrowAngleAndLength(s.x, s.y, e.x, e.y, theta, length);
    // With an odd number the loop makes just the two settings below and moves no points. An even
    // number is spread in pairs, one arrow to each side.
    const bool even = collected.size() % 2 == 0;
    for (std::size_t k = 0; k < collected.size(); ++k) {
        const COleDispatchDriver& item = collected[k];
        ChartPut(item, 1, COleVariant(0));
        ChartPut(item, 5, COleVariant(1));
        if (!even) continue;
        // The integer division puts two arrows at each distance: k of 0 and 1 gives 5, k of 2 and
        // 3 gives 10.
        const double offset = kSpreadStep * static_cast<double>(k / 2) + kSpreadStep;
        const double side = (k % 2 == 0 ? theta - 90.0 : theta + 90.0) * kPi / 180.0;
        // With theta 0 and a bend at (100,0), k of 0 gives a side of -90 degrees and the point
        // (100,5), while k of 1 gives (100,-5).
        const POINT q1{static_cast<LONG>(t1.x + offset * std::cos(side)),
                       static_cast<LONG>(t1.y - offset * std::sin(side))};
        const POINT q2{static_cast<LONG>(t2.x + offset * std::cos(side)),
                       static_cast<LONG>(t2.y - offset * std::sin(side))};
        // The bends are written to points 1 and 2, so the arrow needs at least four points, with
        // its ends at 0 and 3.
        if (ChartLong(item, 34) < 4) ChartPut(item, 34, COleVariant(4));
        // An arrow drawn the other way starts at the far end, so its bends are taken in reverse
        // order; otherwise it would run past the middle and double back.
        const bool sameStart = ChartLongAt(item, 32, 0) == s.x && ChartLongAt(item, 33, 0) == s.y;
        const POINT first = sameStart ? q1 : q2;
        const POINT second = sameStart ? q2 : q1;
        ChartPutIndexed(item, 32, 1, COleVariant(static_cast<int>(first.x)));
        ChartPutIndexed(item, 33, 1, COleVariant(static_cast<int>(first.y)));
        ChartPutIndexed(item, 32, 2, COleVariant(static_cast<int>(second.x)));
        ChartPutIndexed(item, 33, 2, COleVariant(static_cast<int>(second.y)));
        ChartCall(item, 35, {});
    }
}
