// Sub-lines towards child maps: an IP line with an end inside a child map is drawn between the
// child map's box and the other end's box, and arrows at a child-map box that no longer match an
// IP line are pruned. Also the lines of devices just added to the map.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/sub_line.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topoly.h"

namespace {

using KeySet = std::unordered_set<std::string>;

// Collects the map's object keys into a set, so the tests made for each IP line are hash look-ups
// instead of walks over m_objects. A key listed under several boxes counts once. An empty map
// gives an empty set, which no line end can match.
KeySet ObjectKeys(const CTopoly& map) {
    KeySet keys;
    for (const auto& [boxId, key] : map.m_objects) keys.insert(key);
    return keys;
}

// The arrows at a box: its incoming ones, then its outgoing ones, each in index order.
std::vector<COleDispatchDriver> ArrowsAt(const COleDispatchDriver& box) {
    std::vector<COleDispatchDriver> arrows;
    for (DISPID list : {DISPID(2), DISPID(3)}) {
        const COleDispatchDriver collection = box.Get(list);
        const long count = ChartLong(collection, 1);
        for (long i = 0; i < count; ++i)
            arrows.push_back(ChartObject(collection, 0, {COleVariant(static_cast<int>(i))}));
    }
    return arrows;
}

// True when the line has one end in each set, whichever way round it runs. With first {a, b} and
// second {c}, the lines a to c and c to b join, while a to b does not, because both its ends lie
// in first.
bool Joins(const CIpLine& line, const KeySet& first, const KeySet& second) {
    return (first.count(line.m_strSrcId) != 0 && second.count(line.m_strDestId) != 0) ||
           (second.count(line.m_strSrcId) != 0 && first.count(line.m_strDestId) != 0);
}

}  // namespace

void CTopoFormView::AddLinesOfDevices(const std::list<std::string>& ids) {
    const COleDispatchDriver& chart = m_chartDispatch;
    // Ids of the IP lines that have an arrow on the chart, gathered before anything is added. Each
    // line drawn below joins the set, so a line whose two ends are both in ids is met twice but
    // gets one arrow.
    std::unordered_set<int> drawn;
    for (long i = ChartCount(chart, 14) - 1; i >= 0; --i)
        if (CTopoLine* line = LineOfArrow(ChartItem(chart, 14, i)))
            if (line->m_pIpLine != nullptr) drawn.insert(line->m_pIpLine->m_nId);
    for (const std::string& id : ids) {
        for (const auto& ipLine : m_ipLines.m_lines) {
            if (drawn.count(ipLine->m_nId) != 0) continue;
            if (ipLine->m_strDestId == id || ipLine->m_strSrcId == id) {
                AddLineArrow(ipLine.get(), nullptr);
                drawn.insert(ipLine->m_nId);
            }
        }
    }
}

// Sorts the chart's boxes into child maps and devices, then adds the missing sub-lines and prunes
// last, so arrows just added are checked as well. The node pointers in childMaps are kept across
// all these steps: a step that deleted a node would leave one dangling.
void CTopoFormView::DeriveSubLines() {
    const COleDispatchDriver& chart = m_chartDispatch;
    std::vector<CTopoDevObj*> childMaps;
    KeySet deviceKeys;
    for (long i = ChartCount(chart, 15) - 1; i >= 0; --i) {
        CTopoDevObj* node =
            FindNodeByBoxId(static_cast<int>(ChartLong(ChartItem(chart, 15, i), 11)));
        if (node == nullptr) continue;
        if (node->m_pSubTopo != nullptr) {
            childMaps.push_back(node);
        } else {
            deviceKeys.insert(node->GetKey());
        }
    }
    // childMaps holds the child-map boxes from the last to the first: the boxes of lower index
    // come after each one.
    for (std::size_t i = 0; i < childMaps.size(); ++i) {
        DeriveSubLinesToDevices(*childMaps[i]->m_pSubTopo, deviceKeys);
        // Starting at i + 1 takes each pair once: three child maps give the pairs 0-1, 0-2 and
        // 1-2, and no map is paired with itself.
        for (std::size_t j = i + 1; j < childMaps.size(); ++j)
            DeriveSubLinesBetweenChildMaps(*childMaps[i]->m_pSubTopo, *childMaps[j]->m_pSubTopo);
    }
    for (CTopoDevObj* node : childMaps) PruneSubLineArrows(node->GetKey());
}

// Source and destination are the ends to draw, not the line's own. Both callers pass a child map's
// id as source whichever way the IP line runs, and the listed sub-lines are compared in that
// direction.
void CTopoFormView::DrawNewSubLine(CIpLine& line, const std::string& source,
                                   const std::string& destination) {
    // A sub-line of the map that joins the same ends for the same line but has no arrow (a
    // chart reloaded before it was saved) is drawn again rather than listed twice.
    for (const auto& listed : m_pTopoly->m_subLines) {
        if (listed->m_bDeleted || listed->m_nLineId != line.m_nId || listed->m_strSrcId != source ||
            listed->m_strDestId != destination)
            continue;
        // Drawn means that a chart line points to this very sub-line object; equal ids are not
        // enough.
        const bool drawn =
            std::any_of(m_chartLines.begin(), m_chartLines.end(),
                        [&](const CTopoLine* l) { return l->m_pSubLine == listed.get(); });
        if (!drawn) {
            AddLineArrow(&line, listed.get());
            return;
        }
    }
    auto subLine = std::make_unique<CSubLine>();
    subLine->m_strSrcId = source;
    subLine->m_strDestId = destination;
    subLine->m_nLineId = line.m_nId;
    // Taken before the move, which leaves subLine null. From then on m_pTopoly owns the object,
    // and the arrow's line is given a borrowed pointer.
    CSubLine* raw = subLine.get();
    m_pTopoly->m_subLines.push_back(std::move(subLine));
    AddLineArrow(&line, raw);
}

void CTopoFormView::DeriveSubLinesToDevices(CTopoly& child,
                                            const std::unordered_set<std::string>& devices) {
    if (m_pTopoly == nullptr) return;
    const KeySet inside = ObjectKeys(child);
    for (const auto& ipLine : m_ipLines.m_lines) {
        const CIpLine& line = *ipLine;
        const bool firstOutside = devices.count(line.m_strSrcId) != 0;
        const bool joins =
            (firstOutside && inside.count(line.m_strDestId) != 0) ||
            (devices.count(line.m_strDestId) != 0 && inside.count(line.m_strSrcId) != 0);
        // A line that already has an arrow at the child map's box is passed over, so deriving
        // again adds no second arrow.
        if (!joins || HasSubLineArrow(line, child.m_strId)) continue;
        // The child map is the first end in both cases: for an IP line from device d to x inside
        // child C, and for one from x to d, the sub-line runs from C to d.
        DrawNewSubLine(*ipLine, child.m_strId, firstOutside ? line.m_strSrcId : line.m_strDestId);
    }
}

void CTopoFormView::DeriveSubLinesBetweenChildMaps(CTopoly& first, CTopoly& second) {
    if (m_pTopoly == nullptr) return;
    const KeySet a = ObjectKeys(first);
    const KeySet b = ObjectKeys(second);
    for (const auto& ipLine : m_ipLines.m_lines) {
        // Looking at the first box is enough, since an arrow between the two boxes is listed at
        // either end, as incoming or as outgoing.
        if (!Joins(*ipLine, a, b) || HasSubLineArrow(*ipLine, first.m_strId)) continue;
        DrawNewSubLine(*ipLine, first.m_strId, second.m_strId);
    }
}

// Compares line ids over both the incoming and the outgoing arrows. A key without a node, or a
// node without a box, gives false, so the caller goes on to draw.
bool CTopoFormView::HasSubLineArrow(const CIpLine& line, const std::string& key) const {
    CTopoDevObj* node = FindNodeByKey(key);
    if (node == nullptr) return false;
    const COleDispatchDriver box = node->FindBox(m_chartDispatch);
    if (!box.IsAttached()) return false;
    for (const COleDispatchDriver& arrow : ArrowsAt(box))
        if (CTopoLine* held = LineOfArrow(arrow))
            if (held->m_pIpLine != nullptr && held->m_pIpLine->m_nId == line.m_nId) return true;
    return false;
}

void CTopoFormView::PruneSubLineArrows(const std::string& key) {
    CTopoDevObj* node = FindNodeByKey(key);
    if (node == nullptr || node->m_pSubTopo == nullptr) return;
    const COleDispatchDriver box = node->FindBox(m_chartDispatch);
    if (!box.IsAttached()) return;
    // Every invalid arrow is gathered first and then deleted, so neighbours both go in one pass.
    std::vector<COleDispatchDriver> invalid;
    for (const COleDispatchDriver& arrow : ArrowsAt(box))
        if (!IsSubLineArrowValid(*node->m_pSubTopo, arrow)) invalid.push_back(arrow);
    for (const COleDispatchDriver& arrow : invalid) {
        // The line is looked up while its arrow still exists, and only then is the arrow deleted.
        // The line leaves m_chartLines before it is freed, so the list never holds a dangling
        // pointer.
        CTopoLine* line = LineOfArrow(arrow);
        ChartCall(m_chartDispatch, 58, {COleVariant(arrow.m_lpDispatch)});
        if (line != nullptr) {
            m_chartLines.remove(line);
            delete line;
        }
    }
}

// Tests the arrow against the IP line's present ends: one must be inside the child, the other must
// be the device at the far box or an object of the child map there. An arrow without a line,
// sub-line or IP line fails, as does one whose far node is gone.
bool CTopoFormView::IsSubLineArrowValid(const CTopoly& child,
                                        const COleDispatchDriver& arrow) const {
    const CTopoLine* line = LineOfArrow(arrow);
    if (line == nullptr || line->m_pSubLine == nullptr || line->m_pIpLine == nullptr) return false;
    const KeySet inside = ObjectKeys(child);
    const CSubLine& subLine = *line->m_pSubLine;
    // The child may stand at either end of the sub-line, so the far end is the id that is not the
    // child's.
    const std::string other =
        subLine.m_strSrcId == child.m_strId ? subLine.m_strDestId : subLine.m_strSrcId;
    const CTopoDevObj* otherNode = FindNodeByKey(other);
    const CIpLine& ipLine = *line->m_pIpLine;
    if (otherNode != nullptr && otherNode->m_pSubTopo != nullptr)
        return Joins(ipLine, inside, ObjectKeys(*otherNode->m_pSubTopo));
    const std::string otherKey = otherNode != nullptr ? otherNode->GetKey() : std::string();
    if (otherNode == nullptr) return false;
    return (inside.count(ipLine.m_strSrcId) != 0 && ipLine.m_strDestId == otherKey) ||
           (inside.count(ipLine.m_strDestId) != 0 && ipLine.m_strSrcId == otherKey);
}
