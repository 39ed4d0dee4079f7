// One node of the console's tree of monitored objects: a group, device or monitor with its
// parent, its ordered children, its display state and the name the trees and pages show.
//
// Ownership: a node owns none of the nodes it points to. The document makes the nodes, links
// them and keeps them alive for the run (the root is the only one it deletes).
//
// Locks: the children lock guards the children list (insertions and copies). The name has a
// lock of its own, since the state-change thread renames nodes while the user-interface thread
// reads them. The display state, the loaded flag and the tree fill state are atomics: workers
// write them while windows read them; a write of the display state also moves the node in its
// parent's counts of its children's states, under the parent's children lock. The other members are
// set once, when the document makes the node, before it is published in the node map.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <string_view>
#include <vector>

#include "console/core/tree_child_states.h"
#include "console/core/tree_state_cell.h"
#include "console/data/compact_mutex.h"
#include "console/data/counted_text.h"
#include "console/data/id_text.h"
#include "console/data/on_demand.h"
#include "foundation/values/time_face.h"
#include "platform/cstring.h"

class CCommObj;
struct TimedNameTexts;

struct TreeData : TreeDataHead {
    // The order index of a node that has no position among its siblings (seven F digits).
    static constexpr int32_t kNoPosition = 0xFFFFFFF;

    // Display states as the icons show them; any other value shows white.
    static constexpr int32_t kStateGreen = 1;
    static constexpr int32_t kStateYellow = 2;
    static constexpr int32_t kStateRed = 3;
    static constexpr int32_t kStateGray = 5;

    // Kinds, copied from the object's type.
    static constexpr int32_t kKindMonitor = 1;
    static constexpr int32_t kKindDevice = 2;
    static constexpr int32_t kKindGroup = 3;
    static constexpr int32_t kKindTopGroup = 4;

    TreeData() = default;
    // Frees the node's own texts and list; the children are not deleted.
    ~TreeData() = default;
    TreeData(const TreeData&) = delete;
    TreeData& operator=(const TreeData&) = delete;

    CString GetId() const { return m_strId.ToCString(); }
    CString GetName() const;
    // The node holds the id's text as its object and the document's table do (id_text.h).
    void SetId(IdText id) { m_strId = std::move(id); }
    // Shows `name`: a CountedText shares the caller's copy (the object's name), other texts make
    // one.
    void SetName(CountedText name);

    // The names from the root down to `node`, joined by "\"; the empty text for null.
    static CString GetPath(const TreeData* node);

    // Inserts `child` into `parent`'s children before the first child whose order index is
    // greater than the child's; a child without a position (kNoPosition), or the first child,
    // goes to the end. Equal indexes keep their order of arrival. The caller sets the child's
    // parent member. Null arguments do nothing.
    static void AddChild(TreeData* child, TreeData* parent);
    // Takes `child` out of `parent`'s children (every entry of it); null arguments and a child
    // not among them do nothing. The child keeps its parent member.
    static void RemoveChild(TreeData* child, TreeData* parent);

    // Appends `node`'s children, in order, to `out`. A null node appends nothing.
    static void CopyChildren(const TreeData* node, std::list<TreeData*>& out);
    // The same into a vector (one allocation for all of them, none when `out` has room).
    static void CopyChildren(const TreeData* node, std::vector<TreeData*>& out);

    // Sets the loaded flag of `node` and of its descendants (a monitor's children are not
    // entered), depth first in list order.
    static void SetFlagRecursive(TreeData* node);

    // Shows a pending disable window in the name: the object's name, where it starts (today,
    // tomorrow or the date) and how many minutes it lasts (texts 168, 169, 32947). The time is
    // the data server's clock (the local one when the server does not answer). A window that has
    // ended clears the object's timed-disable mark and leaves the plain name; missing or
    // unreadable times leave the plain name and change nothing else.
    void UpdateFromObject(CCommObj& object);
    // The same at `now` with the given texts.
    void UpdateFromObject(CCommObj& object, const vorn::TimeFace& now, const TimedNameTexts& texts);

    // Gives `node` its object's plain name and clears the object's timed-disable mark and the
    // node's timed-name flag. Null arguments do nothing.
    static void ResetName(TreeData* node, CCommObj* object);

    // The clock of timed names; an empty function restores the default (the data server of the
    // application, else the local clock). For tests; set before other threads rename nodes.
    using Clock = std::function<vorn::TimeFace()>;
    static void SetClock(Clock clock);
    static vorn::TimeFace Now();

    // Members: the head's two 32-bit fields (the shown state, in TreeDataHead), the pointers,
    // then the other 32-bit fields and the two locks, so no padding falls between them (a loaded
    // console keeps one node per monitored entity). Not owned; guarded by m_csChildren. A vector:
    // one pointer per child, where a list paid a node of three; made with the first child, as
    // most nodes (the monitors) never have one. It carries the counts of the children's states.
    OnDemand<TreeChildList> m_lstChildren;
    // Guarded by m_csName; use GetName/SetName. The object's own copy while the node shows its
    // plain name, a copy of the node's own while it shows a timed name.
    CountedText m_strName;
    IdText m_strId;
    TreeData* m_pParent = nullptr;         // null for the root
    OnDemand<CString> m_strText;           // kept for the pages; made on first use
    void* m_pTreeItem = nullptr;           // the monitor tree's item, set by that tree
    int32_t m_nType = 0;                   // the kind: kKindMonitor .. kKindTopGroup
    std::atomic<int32_t> m_nFillState{0};  // 0 until the monitor tree has filled the node
    std::atomic<int32_t> m_bLoaded{0};
    std::atomic<int32_t> m_bTimedName{0};  // 1 while the name shows a pending timed disable
    int32_t m_nIndex = kNoPosition;        // the position among the siblings (zqindex)
    int32_t m_nData3 = -1;                 // whether the node's monitor may be removed, once known
    mutable CompactMutex m_csChildren;     // beside m_csName: the two locks share 8 bytes

private:
    mutable CompactMutex m_csName;
};

// The order of the names of siblings of equal position: ASCII letters without case, runs of
// digits as numbers ("group 2" before "group 10"), other bytes as they are. Compare answers
// below 0, 0 (the same name in that order, as "x1" and "x01") or above 0.
int NaturalNameCompare(std::string_view a, std::string_view b);
bool NaturalNameLess(std::string_view a, std::string_view b);
