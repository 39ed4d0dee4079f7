// The topology editor's chart events and the messages by which the rest of the console pushes
// changes into it: deleted and changed objects, the node search, line and child-map redraws.
#include <string>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topoly.h"

namespace {

// The control reports events by dispatch id, and OnChartEvent is where an id becomes a handler
// call. An id that has no case there is ignored.
constexpr DISPID kEventBoxChanged = 1;
constexpr DISPID kEventItemSelected = 2;
constexpr DISPID kEventItemMoved = 7;
constexpr DISPID kEventArrowDrawn = 8;
constexpr DISPID kEventDeleteBox = 9;
constexpr DISPID kEventDeleteArrow = 10;
constexpr DISPID kEventZoom = 36;
constexpr DISPID kEventEdited = 65;
constexpr DISPID kEventKey = 67;
constexpr DISPID kEventChartClicked = 16;
constexpr DISPID kEventArrowClicked = 18;
constexpr DISPID kEventBoxClicked = 20;
constexpr DISPID kEventBoxDoubleClicked = 21;

// An argument past the end of the span reads as 0, so a handler gets a defined number even when
// the event brings fewer arguments than it takes.
LONG LongArgument(std::span<const COleVariant> args, std::size_t index) {
    LONG value = 0;
    if (index < args.size()) args[index].ToLong(&value);
    return value;
}

// FindCommObj returns 0 for a key it knows. Without an application instance the answer is false,
// so the node search then finds nothing instead of failing.
bool IsDocumentObject(const std::string& key) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* object = nullptr;
    return app != nullptr && app->GetDataDocument().FindCommObj(key, object) == 0;
}

}  // namespace

// Numbers are read through LongArgument and chart items through ChartEventItem. The result variant
// is passed on for the two delete events alone; the other cases leave it as it came.
void CTopoFormView::OnChartEvent(DISPID event, std::span<const COleVariant> args,
                                 COleVariant* result) {
    switch (event) {
        case kEventArrowDrawn:
            OnArrowCreated(ChartEventItem(args, 0));
            break;
        case kEventBoxChanged:
            OnBoxModified(ChartEventItem(args, 0));
            break;
        // These four events share one reaction. m_nSelfEdits has to be nonzero while the view
        // changes the control itself, or a redraw would mark the map as modified.
        case kEventItemMoved:
        case kEventItemSelected:
        case kEventZoom:
        case kEventEdited:
            // What the view itself sets on the control is no edit of the operator's.
            if (m_nSelfEdits == 0) OnChartModified();
            break;
        case kEventDeleteBox:
        case kEventDeleteArrow:
            OnItemDeleting(result);
            break;
        case kEventKey:
            OnChartKeyDown(LongArgument(args, 0), LongArgument(args, 1));
            break;
        case kEventChartClicked:
            OnChartClicked(LongArgument(args, 0), LongArgument(args, 1), LongArgument(args, 2));
            break;
        case kEventBoxClicked:
            OnBoxClicked(ChartEventItem(args, 0), LongArgument(args, 1), LongArgument(args, 2),
                         LongArgument(args, 3));
            break;
        case kEventArrowClicked:
            OnArrowClicked(ChartEventItem(args, 0), LongArgument(args, 1), LongArgument(args, 2),
                           LongArgument(args, 3));
            break;
        case kEventBoxDoubleClicked:
            OnBoxDoubleClicked(ChartEventItem(args, 0));
            break;
        default:
            break;
    }
}

// A drawn arrow marks the map as modified even if the event carries no item. With an item, a
// second arrow between the same two boxes moves both of them off the straight line.
void CTopoFormView::OnArrowCreated(const COleDispatchDriver& arrow) {
    m_bModified = 1;
    if (arrow.IsAttached()) SpreadParallelArrows(arrow);
}

// The change counts only when the box belongs to a node; other boxes on the chart leave the
// modified flag as it was.
void CTopoFormView::OnBoxModified(const COleDispatchDriver& box) {
    if (FindNodeByBoxId(static_cast<int>(ChartLong(box, 11))) != nullptr) m_bModified = 1;
}

void CTopoFormView::OnChartModified() { m_bModified = 1; }

// False is written only while m_bBinding is 0. While it is nonzero, or when there is no result to
// write to, the event passes unanswered.
void CTopoFormView::OnItemDeleting(COleVariant* result) {
    if (m_bBinding == 0 && result != nullptr) *result = COleVariant::Bool(false);
}

// ---- Messages --------------------------------------------------------------------------------

LRESULT CTopoFormView::OnKeyDeleted(WPARAM, LPARAM lParam) {
    // A hidden view returns 0 and changes nothing. A visible one returns 1 whether or not the key
    // was on its chart.
    if (!IsWindowVisible()) return 0;
    const char* text = reinterpret_cast<const char*>(lParam);
    const std::string key = text != nullptr ? text : "";
    // The deleted object can be the open map itself. The chart is cleared before the pointer is
    // dropped, and the null pointer then makes the change handlers below return early.
    if (m_pTopoly != nullptr && m_pTopoly->m_strId == key) {
        ClearChart();
        m_pTopoly = nullptr;
        return 1;
    }
    if (CTopoDevObj* node = FindNodeByKey(key)) {
        // A node can exist without a box on the chart, so the box is tested before the chart is
        // asked to remove it.
        const COleDispatchDriver box = node->FindBox(m_chartDispatch);
        if (box.IsAttached()) ChartCall(m_chartDispatch, 58, {COleVariant(box.m_lpDispatch)});
    }
    return 1;
}

LRESULT CTopoFormView::OnObjectChanged(WPARAM, LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    // The null test has to come before FindNodeByKey, because a string cannot be built from a null
    // pointer. The map is needed for its device type setting.
    if (!IsWindowVisible() || text == nullptr || m_pTopoly == nullptr) return 1;
    if (CTopoDevObj* node = FindNodeByKey(text)) {
        node->Refresh(m_pTopoly->m_nShowDeviceType, m_chartDispatch, m_pTopoly);
        m_bModified = 1;
    }
    return 1;
}

LRESULT CTopoFormView::OnTreeDataChanged(WPARAM, LPARAM lParam) {
    const auto* node = reinterpret_cast<const TreeData*>(lParam);
    // A missing tree node returns 0, unlike a hidden view or a closed map, which return 1.
    if (node == nullptr) return 0;
    if (!IsWindowVisible() || m_pTopoly == nullptr) return 1;
    if (CTopoDevObj* box = FindNodeByKey(std::string(node->m_strId.GetString()))) {
        box->Refresh(m_pTopoly->m_nShowDeviceType, m_chartDispatch, m_pTopoly);
        m_bModified = 1;
    }
    return 1;
}

LRESULT CTopoFormView::OnUpdateLineArrow(WPARAM, LPARAM lParam) {
    auto* line = reinterpret_cast<CTopoLine*>(lParam);
    // The counter rises for each message, even when there is no line or map and so nothing is
    // redrawn.
    ++m_nLineRedraws;
    if (line != nullptr && m_pTopoly != nullptr)
        line->UpdateArrow(m_chartDispatch, m_pTopoly->m_bShowLineOrg != 0);
    return 0;
}

LRESULT CTopoFormView::OnUpdateSubTopoBox(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<CTopoDevObj*>(lParam);
    if (node != nullptr && node->m_pSubTopo != nullptr) node->UpdateSubTopoState(m_chartDispatch);
    return 0;
}

LRESULT CTopoFormView::OnFindNextNode(WPARAM, LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    if (text == nullptr) return 1;
    const COleDispatchDriver& chart = m_chartDispatch;
    // m_nSearchPos is the index of the last match. With five boxes and a match at 3, the next
    // search tries 4 and then, in the second pass, 0 to 4, so a sole match is found again.
    const long count = ChartCount(chart, 15);
    // The chart may hold fewer boxes than at the last search; a position past the end starts over
    // from the first box.
    if (m_nSearchPos >= count) m_nSearchPos = -1;
    // After the last match the search starts again from the first box.
    for (int pass = 0; pass < 2; ++pass) {
        for (long i = m_nSearchPos + 1; i < count; ++i) {
            const COleDispatchDriver box = ChartItem(chart, 15, i);
            CTopoDevObj* node = FindNodeByBoxId(static_cast<int>(ChartLong(box, 11)));
            // Boxes without a node or a device are passed over, and so are nodes whose key the
            // document no longer knows.
            if (node == nullptr || node->m_pDevice == nullptr) continue;
            if (!IsDocumentObject(node->GetKey())) continue;
            // The match is a case-sensitive part of the box text; an empty search text matches the
            // next box that passed the tests above.
            if (ChartText(box, 7).find(text) == std::string::npos) continue;
            ChartCall(chart, 56, {});
            ChartCall(chart, 54, {COleVariant(box.m_lpDispatch)});
            m_nSearchPos = static_cast<int>(i);
            return 1;
        }
        // A pass that started from -1 has already looked at every box, so a second one could find
        // nothing new.
        if (m_nSearchPos < 0) break;
        m_nSearchPos = -1;
    }
    return 1;
}
