// Live lines of the topology editor: the refresh timer's pass over the lines and the child maps,
// the traffic figures and labels of links, the colours of map lines, and the two line display
// modes.
#include <string>
#include <vector>

#include "console/core/base_app_helpers.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/data/key_handle_pool.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/interface_traffic.h"
#include "console/maps/logic_line.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"

namespace {

constexpr int kStateMode = 4;
constexpr int kTrafficMode = 5;
// The utilisation scale of each end: the source end's figures in 1024s, the destination's in
// 1000s, as the console has always shown them.
constexpr double kSourceScale = 1024.0;
constexpr double kDestinationScale = 1000.0;

// Null when there is no application object, so a caller has to test the result before use.
CHqDataDocoment* TrafficDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

CCommObj* TrafficObject(const std::string& id) {
    CHqDataDocoment* document = TrafficDocument();
    CCommObj* object = nullptr;
    // The null test comes first and keeps FindCommObj from being called without a document. A
    // result of 0 means found; anything else becomes null, which leaves callers a single failure
    // to test.
    if (document == nullptr || document->FindCommObj(id, object) != 0) return nullptr;
    return object;
}

std::string TrafficLabel(const BandwidthText& record) {
    return "in:" + record.m_strIn + " out:" + record.m_strOut;
}

// Folds only A to Z, independent of the locale; other characters must match exactly.
bool EqualsNoCaseText(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    // Both texts must end together: "network" agrees with "networkinterface" for seven characters
    // and still fails here, because b goes on.
    return i == a.size() && b[i] == '\0';
}

}  // namespace

// A function set in m_trafficPositions takes precedence over the document's tree. With neither,
// default positions are returned instead of an error.
TrafficPositions CTopoFormView::CurrentTrafficPositions() const {
    if (m_trafficPositions) return m_trafficPositions();
    CHqDataDocoment* document = TrafficDocument();
    if (document == nullptr) return TrafficPositions();
    return TrafficPositions::FromLocalTree(document->m_hGroupCache);
}

// Tries the source interface first and turns to the destination when the source has no object or
// its figures were not used. If neither end has an object, the record keeps what the caller put in
// it, apart from the bandwidth at index 7.
void CTopoFormView::ComputeLinkTraffic(const CIpLine& line, BandwidthText& record) {
    const double bandwidth = static_cast<double>(line.m_nBandwidth);
    record.m_values[7] = bandwidth;
    const TrafficPositions positions = CurrentTrafficPositions();
    const TrafficFetch fetch = [this](CCommObj& monitor) { FetchDynamicOnce(monitor); };
    const auto key = [](const std::string& device, int index) {
        // Device "d1" with interface 3 gives "d1.SubMonitor.networkinterface_3".
        return device + ".SubMonitor.networkinterface_" + std::to_string(index);
    };
    if (CCommObj* source = TrafficObject(key(line.m_strSrcId, line.m_nSrcIf))) {
        TrafficInputs inputs;
        const bool used = ReadInterfaceTraffic(*source, positions, record, inputs, fetch, true);
        FinishTraffic(record, inputs, bandwidth, kSourceScale);
        if (used) return;
    }
    CCommObj* destination = TrafficObject(key(line.m_strDestId, line.m_nDestIf));
    if (destination == nullptr) return;
    // Fresh inputs, so none of those read at the source end are reused; the record itself is the
    // same one for both ends.
    TrafficInputs inputs;
    ReadInterfaceTraffic(*destination, positions, record, inputs, fetch, false);
    FinishTraffic(record, inputs, bandwidth, kDestinationScale);
}

void CTopoFormView::UpdateIpLineTrafficText(CTopoLine& line) {
    if (line.m_pIpLine == nullptr) return;
    BandwidthText record;
    ComputeLinkTraffic(*line.m_pIpLine, record);
    // A negative first figure means there is nothing to show. The text is then emptied, so figures
    // from an earlier pass do not stay on the line.
    line.SetText(m_chartDispatch, record.m_values[0] < 0 ? std::string() : TrafficLabel(record));
}

void CTopoFormView::UpdateLogicLineTrafficText(CTopoLine& line) {
    if (line.m_pLogicLine == nullptr) return;
    const TrafficFetch fetch = [this](CCommObj& monitor) { FetchDynamicOnce(monitor); };
    for (const std::string& id : line.m_pLogicLine->m_dependencies) {
        CCommObj* monitor = TrafficObject(id);
        // Only monitors in states 1 to 3 are read. A missing one, or one in state 0 or 4, passes
        // the turn to the next dependency; the first that also has the right plugin name decides
        // the label and ends the search.
        if (monitor == nullptr || monitor->m_nState < 1 || monitor->m_nState > 3) continue;
        if (!EqualsNoCaseText(monitor->GetPropByName("zqpluginname").str(), "networkinterface"))
            continue;
        BandwidthText record;
        GetMonitorTraffic(*monitor, record, CurrentTrafficPositions(), fetch);
        if (record.m_values[0] < 0) {
            line.SetText(m_chartDispatch, std::string());
        } else {
            line.m_strArrowText = TrafficLabel(record);
        }
        return;
    }
    line.m_strArrowText.clear();
}

void CTopoFormView::RefreshLineStates() {
    if (m_pTopoly == nullptr) return;
    const COleDispatchDriver& chart = m_chartDispatch;
    const bool stateMode = m_pTopoly->m_nShowLineType == kStateMode;
    // Emptied once for the whole pass, before any line asks for its figures, and not again between
    // lines.
    m_fetched.clear();
    for (long i = ChartCount(chart, 14) - 1; i >= 0; --i) {
        CTopoLine* line = LineOfArrow(ChartItem(chart, 14, i));
        if (line == nullptr) continue;
        // Kept before UpdateLineState can change it; the comparison further down needs the old
        // value.
        const int before = line->m_nState;
        if (line->m_pIpLine != nullptr) {
            UpdateLineState(*line);
            line->m_colour = CTopoLine::ColourOfState(line->m_nState);
            if (!stateMode) UpdateIpLineTrafficText(*line);
        } else if (line->m_pLogicLine != nullptr) {
            line->m_colour = CTopoLine::ColourOfState(line->m_nState);
            if (!stateMode) UpdateLogicLineTrafficText(*line);
        } else {
            continue;
        }
        // In state mode an unchanged line needs no redraw. In any other mode the message is sent
        // regardless, because the figures may have changed while the state did not.
        if (stateMode && line->m_nState == before) continue;
        // SendMessage returns only once the message is handled, so the raw pointer is used while
        // the line is still there. A posted message could arrive after the line was deleted.
        SendMessage(kUpdateLineMessage, 0, reinterpret_cast<LPARAM>(line));
    }
    m_bBinding = 1;
}

void CTopoFormView::RefreshChildMapStates() {
    if (m_pTopoly == nullptr) return;
    // Declared before keys, which works on the leased key: locals are destroyed in reverse order,
    // so the lease is released last.
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", m_strServer) != 1) return;
    CServerMapKeys keys(lease.Key());
    CTopoTree* node = CTopoTree::FindNode(TopoTree(), m_pTopoly->m_strId);
    if (node == nullptr) return;
    for (const auto& child : node->m_children) {
        if (!child->m_pMap) continue;
        CTopoDevObj* box = FindNodeByKey(child->m_pMap->m_strId);
        if (box == nullptr) continue;
        // Stored before the message goes out, so its handler finds the new state in the map.
        child->m_pMap->m_nState = ComputeMapState(*child->m_pMap, keys);
        SendMessage(kUpdateSubTopoMessage, 0, reinterpret_cast<LPARAM>(box));
    }
}

void CTopoFormView::RefreshTick() {
    if (!::IsWindow(m_hWnd) || !IsWindowVisible() || !m_bTimerIdle) return;
    // Guards against re-entry: a tick that arrives while the pass is sending its messages finds 0
    // and returns. Every path after this line must set the flag back to 1, or refreshing stops for
    // good.
    m_bTimerIdle = 0;
    RefreshLineStates();
    RefreshChildMapStates();
    m_bTimerIdle = 1;
}

// ---- Display modes ---------------------------------------------------------------------------

void CTopoFormView::OnShowTraffic() {
    if (m_pTopoly == nullptr) return;
    m_pTopoly->m_nShowLineType = kTrafficMode;
    m_bModified = 1;
    m_fetched.clear();
    const COleDispatchDriver& chart = m_chartDispatch;
    for (long i = ChartCount(chart, 14) - 1; i >= 0; --i) {
        CTopoLine* line = LineOfArrow(ChartItem(chart, 14, i));
        if (line == nullptr) continue;
        if (line->m_pIpLine != nullptr) {
            UpdateIpLineTrafficText(*line);
        } else if (line->m_pLogicLine != nullptr) {
            UpdateLogicLineTrafficText(*line);
        } else {
            continue;
        }
        line->UpdateArrow(chart, m_pTopoly->m_bShowLineOrg != 0);
    }
}

void CTopoFormView::OnShowState() {
    if (m_pTopoly == nullptr) return;
    m_pTopoly->m_nShowLineType = kStateMode;
    m_bModified = 1;
    const COleDispatchDriver& chart = m_chartDispatch;
    // Labels are emptied at once, and in this mode RefreshLineStates writes no new traffic text
    // over them.
    for (long i = ChartCount(chart, 14) - 1; i >= 0; --i)
        if (CTopoLine* line = LineOfArrow(ChartItem(chart, 14, i))) line->SetText(chart, "");
}

// Writes this map's mode to every map below it in the tree, but not to the map itself. Without a
// lease, the reopened key or a tree node it returns silently with nothing written.
void CTopoFormView::SaveShowLineTypeBelow() {
    if (m_pTopoly == nullptr) return;
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", m_strServer) != 1) return;
    CServerMapKeys keys(lease.Key());
    if (keys.ReopenSubKey(m_pTopoly->m_strId, kMapModeDotted) != kMapKeyOk) return;
    CTopoTree* node = CTopoTree::FindNode(TopoTree(), m_pTopoly->m_strId);
    if (node == nullptr) return;
    const int mode = m_pTopoly->m_nShowLineType;
    // An explicit stack replaces recursion, so a deep tree costs heap and not call stack.
    std::vector<CTopoTree*> pending(1, node);
    while (!pending.empty()) {
        CTopoTree* at = pending.back();
        pending.pop_back();
        for (auto it = at->m_children.rbegin(); it != at->m_children.rend(); ++it) {
            if ((*it)->m_pMap) CTopoly::SaveShowLineType(keys, *(*it)->m_pMap, mode);
            // Pushed even when the child has no map, so that maps further down are still reached.
            // Children are walked in reverse, which makes the first child the next one popped.
            pending.push_back(it->get());
        }
    }
}

void CTopoFormView::OnShowTrafficAll() {
    // The mode has to be set first, because SaveShowLineTypeBelow reads it from m_pTopoly.
    OnShowTraffic();
    SaveShowLineTypeBelow();
}

void CTopoFormView::OnShowStateAll() {
    OnShowState();
    SaveShowLineTypeBelow();
}
