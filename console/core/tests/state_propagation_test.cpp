// The document's walks over the object tree: disabled flags pushed down to every descendant,
// shown states rolled up through devices and groups (5 counts only inside a group's own
// disable period), and the walk's end at the first ancestor that does not change.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "platform/paths.h"
#include "test_host.h"
#include "testing/temp_folder.h"

namespace state_propagation_test {

// A small tree the test owns: root "1", group "1.SG.2", devices below it, monitors below them.
class StatePropagationTest : public ::testing::Test {
protected:
    // Tests that loop over cases also call this by hand to get a fresh document. The root node
    // comes from the document, so root_ is fetched again on each call and is not put in nodes_.
    void SetUp() override {
        tarvex::set_program_folder(folder_.Path());
        document_ = std::make_unique<CHqDataDocoment>();
        root_ = document_->GetRootNode();
        root_->SetId("1");
        document_->SetTreeData("1", root_);
        Object("1", 4);
    }
    // The document goes first, while the objects and nodes registered with it by raw pointer still
    // exist. Tests that rebuild the tree by hand clear objects_ and nodes_ only after this call,
    // for the same reason.
    void TearDown() override {
        document_.reset();
        tarvex::set_program_folder("");
    }
    // objects_ owns the object and the document is given the raw pointer. The returned pointer
    // stays good when the vector grows, because only the unique_ptr moves.
    CCommObj* Object(const std::string& id, int type) {
        auto object = std::make_unique<CCommObj>("127.0.0.1", 8121, "{T}");
        object->m_strId = id.c_str();
        object->m_strName = id.c_str();
        object->m_nType = type;
        object->m_props["zqname"] = PropertyValue(id);
        document_->SetCommObj(id, object.get());
        objects_.push_back(std::move(object));
        return objects_.back().get();
    }
    // The parent must not be null. Both links are set: m_pParent for the walk up, and the parent's
    // child list for the roll-up and the walk down. The state is stored as given and no ancestor
    // is recalculated.
    TreeData* Node(const std::string& id, int kind, TreeData* parent, int state) {
        auto node = std::make_unique<TreeData>();
        node->SetId(id.c_str());
        node->SetName(id.c_str());
        node->m_nType = kind;
        node->m_nState = state;
        node->m_pParent = parent;
        TreeData::AddChild(node.get(), parent);
        document_->SetTreeData(id, node.get());
        nodes_.push_back(std::move(node));
        return nodes_.back().get();
    }
    // Group 1.SG.2 with devices whose shown states are given, each with one monitor below.
    TreeData* Group(std::initializer_list<int> deviceStates, int groupState = 0) {
        // Kept in group_ so that a test can set the group's own disabled flag or end time without
        // looking it up.
        group_ = Object("1.SG.2", 3);
        TreeData* group = Node("1.SG.2", 3, root_, groupState);
        int n = 0;
        for (int state : deviceStates) {
            // Ids count from 1 in the order of the list: {3, 1} gives 1.SG.2.SD.1 with state 3 and
            // 1.SG.2.SD.2 with state 1.
            const std::string id = "1.SG.2.SD." + std::to_string(++n);
            Object(id, 2);
            TreeData* device = Node(id, 2, group, state);
            Object(id + ".SubMonitor.M_1", 1);
            // The monitor starts with its device's state, so the two agree until a test changes
            // one of them.
            Node(id + ".SubMonitor.M_1", 1, device, state);
        }
        return group;
    }

    TestDataHost host_;
    tarvex_test::TempFolder folder_{"console-propagation"};
    std::unique_ptr<CHqDataDocoment> document_;
    TreeData* root_ = nullptr;
    CCommObj* group_ = nullptr;
    // Members are destroyed in reverse order, so these two vectors would go before document_ if
    // TearDown did not reset it first.
    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
};

TEST_F(StatePropagationTest, AGroupShowsItsWorstChildAndFiveOnlyInsideItsDisablePeriod) {
    struct Case {
        const char* name;
        std::vector<int> devices;
        const char* groupEnd;  // zq_endtime of the group; null: none (period over)
        int shown;
    };
    // An end in 2099 keeps the group inside its period and one in 2001 puts it outside. With {5,
    // 5} outside the period no child counts, which leaves -1 and not the 0 of a group without
    // children.
    const Case cases[] = {
        {"2 and 5 outside the period", {2, 5}, nullptr, 2},
        {"2 and 5 inside the period", {2, 5}, "2099-1-1 0:0:0", 5},
        {"5 first, inside the period", {5, 2}, "2099-1-1 0:0:0", 5},
        {"2 and 5, period ended", {2, 5}, "2001-1-1 0:0:0", 2},
        {"all 5 outside the period", {5, 5}, nullptr, -1},
        {"1, 3 and 2", {1, 3, 2}, nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        objects_.clear();
        nodes_.clear();
        SetUp();
        // No devices yet: the loop below adds them without monitors, since the walk starts at a
        // device and looks only at its ancestors.
        TreeData* group = Group({});
        int n = 0;
        for (int state : c.devices) {
            const std::string id = "1.SG.2.SD." + std::to_string(++n);
            Object(id, 2);
            Node(id, 2, group, state);
        }
        if (c.groupEnd != nullptr) group_->m_props["zq_endtime"] = PropertyValue(c.groupEnd);
        group->m_nState = 0;
        int changed = 0;
        std::list<TreeData*> list;
        TreeData* first = document_->LookupTreeData("1.SG.2.SD.1");
        // The start node's own state is taken as it stands; the first node recalculated is its
        // parent, here the group.
        document_->PropagateStateUp(first, &changed, list);
        EXPECT_EQ(group->m_nState.load(), c.shown);
        EXPECT_EQ(root_->m_nState.load(), 0);  // the root is never changed here
        // The flag reports a change of the shown state and not a rise, so going from 0 to -1 sets
        // it too.
        EXPECT_EQ(changed, c.shown != 0 ? 1 : 0);
    }
}

TEST_F(StatePropagationTest, TheWalkStopsAtTheFirstAncestorThatDoesNotChange) {
    TreeData* group = Group({3, 1}, 3);
    TreeData* device = document_->LookupTreeData("1.SG.2.SD.1");
    TreeData* monitor = document_->LookupTreeData("1.SG.2.SD.1.SubMonitor.M_1");

    // The group already shows the rolled-up 3: nothing changes, flag and list untouched.
    int changed = 7;
    std::list<TreeData*> list;
    document_->PropagateStateUp(device, &changed, list);
    // 7 is neither of the flag's values, so it shows that a walk without changes does not even
    // clear the flag. A caller has to set it to 0 beforehand.
    EXPECT_EQ(changed, 7);
    EXPECT_TRUE(list.empty());

    // A monitor turning green: its device, then the group change, nearest first.
    monitor->m_nState = 1;
    changed = 0;
    document_->PropagateStateUp(monitor, &changed, list);
    EXPECT_EQ(changed, 1);
    // The device goes from 3 to 1 first, and the group's roll-up already reads that 1: the highest
    // of {1, 1} is 1, so the group leaves 3 as well.
    EXPECT_EQ(list, (std::list<TreeData*>{device, group}));
    EXPECT_EQ(device->m_nState.load(), 1);
    EXPECT_EQ(group->m_nState.load(), 1);
}

TEST_F(StatePropagationTest, ADisabledAncestorOrAMissingObjectEndsTheWalk) {
    TreeData* group = Group({2}, 0);
    TreeData* monitor = document_->LookupTreeData("1.SG.2.SD.1.SubMonitor.M_1");
    TreeData* device = document_->LookupTreeData("1.SG.2.SD.1");
    CCommObj* deviceObject = nullptr;
    ASSERT_EQ(document_->FindCommObj("1.SG.2.SD.1", deviceObject), 0);
    deviceObject->m_nDisabled = 1;
    monitor->m_nState = 3;
    int changed = 0;
    std::list<TreeData*> list;
    document_->PropagateStateUp(monitor, &changed, list);
    EXPECT_EQ(device->m_nState.load(), 2);
    // The group's only device shows 2, so a walk that merely skipped the disabled device would
    // have raised the group from 0 to 2. Staying at 0 shows that the walk ended at the device.
    EXPECT_EQ(group->m_nState.load(), 0);
    EXPECT_EQ(changed, 0);

    // The flag is cleared so that the missing object alone can end the second walk. Removing it
    // only takes it out of the document's map; objects_ still owns it.
    deviceObject->m_nDisabled = 0;
    document_->RemoveCommObj("1.SG.2.SD.1");
    document_->PropagateStateUp(monitor, &changed, list);
    EXPECT_EQ(device->m_nState.load(), 2);
    EXPECT_EQ(changed, 0);
}

TEST_F(StatePropagationTest, AGroupWithoutChildrenShowsZero) {
    Group({2}, 0);
    // It starts at 4 so that falling to 0 is a change the flag can report.
    TreeData* empty = Node("1.SG.3", 3, root_, 4);
    Object("1.SG.3", 3);
    TreeData* child = Node("1.SG.3.SD.1", 2, empty, 2);
    // Taken out again: the group is left without children.
    empty->m_lstChildren->clear();
    int changed = 0;
    std::list<TreeData*> list;
    // The child is off the group's list, but its m_pParent still points to the group, so the walk
    // reaches it and finds nothing to roll up.
    document_->PropagateStateUp(child, &changed, list);
    EXPECT_EQ(empty->m_nState.load(), 0);
    EXPECT_EQ(changed, 1);
}

TEST_F(StatePropagationTest, ADeviceWhoseTimedDisableEndedShowsItsPlainNameAgain) {
    TreeData* group = Group({5}, 0);
    TreeData* device = document_->LookupTreeData("1.SG.2.SD.1");
    TreeData* monitor = document_->LookupTreeData("1.SG.2.SD.1.SubMonitor.M_1");
    CCommObj* deviceObject = nullptr;
    ASSERT_EQ(document_->FindCommObj("1.SG.2.SD.1", deviceObject), 0);
    // The end time has passed, and m_nDisabled stays 0, so the device does not end the walk as a
    // disabled one would.
    deviceObject->m_props["zq_endtime"] = PropertyValue("2001-1-1 0:0:0");
    deviceObject->m_nTimedDisable = 1;
    deviceObject->m_nState = 1;
    device->SetName("1.SG.2.SD.1 (disabled until ...)");
    // Two marks have to go together: this one on the node for its altered name, and
    // m_nTimedDisable on the object. The walk clears both when it gives the device its new state.
    device->m_bTimedName = 1;
    monitor->m_nState = 1;
    int changed = 0;
    std::list<TreeData*> list;
    document_->PropagateStateUp(monitor, &changed, list);
    EXPECT_EQ(device->m_nState.load(), 1);
    EXPECT_EQ(std::string(device->GetName().GetString()), "1.SG.2.SD.1");
    EXPECT_EQ(device->m_bTimedName.load(), 0);
    EXPECT_EQ(deviceObject->m_nTimedDisable, 0);
    // The group's only child now shows 1 and not 5, so the walk goes on and the group shows 1.
    EXPECT_EQ(group->m_nState.load(), 1);
}

TEST_F(StatePropagationTest, DisabledFlagsReachEveryDescendant) {
    Group({1, 2}, 0);
    CCommObj* group = group_;
    group->m_nDisabled = 1;
    // A monitor without an object: its own sub-tree is not visited, the others are.
    document_->RemoveCommObj("1.SG.2.SD.2.SubMonitor.M_1");
    document_->PropagateDisabledDown(root_);
    for (const char* id : {"1.SG.2.SD.1", "1.SG.2.SD.1.SubMonitor.M_1", "1.SG.2.SD.2"}) {
        SCOPED_TRACE(id);
        CCommObj* object = nullptr;
        ASSERT_EQ(document_->FindCommObj(id, object), 0);
        // The inherited flag is kept apart from the object's own m_nDisabled. State 5 is written
        // both to the object and to its node.
        EXPECT_EQ(object->m_nDeviceDisabled, 1);
        EXPECT_EQ(object->m_nState, 5);
        EXPECT_EQ(document_->LookupTreeData(id)->m_nState.load(), 5);
    }
    // Without an object the walk leaves this node alone, so it keeps the 2 that Group gave it.
    EXPECT_EQ(document_->LookupTreeData("1.SG.2.SD.2.SubMonitor.M_1")->m_nState.load(), 2);

    // Enabled again: the inherited flag goes, the own flag keeps a device disabled.
    group->m_nDisabled = 0;
    CCommObj* second = nullptr;
    ASSERT_EQ(document_->FindCommObj("1.SG.2.SD.2", second), 0);
    second->m_nDisabled = 1;
    // A second pass from the root works the inherited flags out again. The group no longer
    // disables anything, so both devices lose theirs, and a device's own flag does not count as
    // inherited by itself.
    document_->PropagateDisabledDown(root_);
    CCommObj* first = nullptr;
    ASSERT_EQ(document_->FindCommObj("1.SG.2.SD.1", first), 0);
    EXPECT_EQ(first->m_nDeviceDisabled, 0);
    EXPECT_EQ(second->m_nDeviceDisabled, 0);
    EXPECT_EQ(second->m_nState, 5);
}

// The roll-up of one level as the children show it, in their order: the highest state, a 5
// counting only inside the node's own disable period (and then deciding), -1 when all show 5.
int ReferenceRollUp(CHqDataDocoment& document, TreeData* node,
                    const std::map<TreeData*, int>& pending) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    if (children.empty()) return 0;
    CCommObj* object = nullptr;
    // The result is not checked because ReferenceWalk has already found this object; the end time
    // below is read through it.
    document.FindCommObj(node->GetId().GetString(), object);
    // Starting at -1 puts a floor under the result: a single child with -4 rolls up to -1.
    int max = -1;
    // -1 means the end time has not been asked yet, 1 that the period is over, 0 that it still
    // runs. It is asked at most once per roll-up, and only when a 5 needs it.
    int over = -1;
    for (TreeData* child : children) {
        const auto at = pending.find(child);
        // A child that this walk has already changed counts with its new state, which so far
        // exists only in pending.
        const int s = at != pending.end() ? at->second : child->m_nState.load();
        if (s == 5) {
            // A higher state met earlier outweighs the 5, so order matters inside the period: {6,
            // 5} gives 6, but {5, 6} returns 5 at once.
            if (max >= 5) continue;
            if (over < 0) over = object->GetEndTime() ? 1 : 0;
            if (over == 0) return 5;
            continue;
        }
        max = std::max(max, s);
    }
    return max;
}

// What a change of `node` does to its ancestors, computed from the children each time: the
// nodes that change, nearest first, with their new states.
std::vector<std::pair<TreeData*, int>> ReferenceWalk(CHqDataDocoment& document, TreeData* node) {
    std::vector<std::pair<TreeData*, int>> out;
    // New states are collected here and not written to the nodes, so that PropagateStateUp
    // afterwards starts from the same tree.
    std::map<TreeData*, int> pending;
    TreeData* root = document.GetRootNode();
    for (TreeData* p = node->m_pParent; p != nullptr && p != root; p = p->m_pParent) {
        CCommObj* object = nullptr;
        if (document.FindCommObj(p->GetId().GetString(), object) != 0 || object == nullptr) break;
        if (object->m_nDisabled != 0 || object->m_nDeviceDisabled != 0) break;
        const int state = ReferenceRollUp(document, p, pending);
        // One unchanged ancestor ends the whole walk, even if a node further up shows a state that
        // no longer fits its children.
        if (state == p->m_nState.load()) break;
        pending[p] = state;
        out.emplace_back(p, state);
    }
    return out;
}

TEST_F(StatePropagationTest, CountedRollUpMatchesAWalkOverTheChildrenForAnySequence) {
    struct Case {
        const char* name;
        // A fixed seed repeats the same sequence on each run, so a failing step can be reached
        // again.
        unsigned seed;
        int groups;
        int devices;            // per group
        bool nested;            // every second group inside the one before
        std::vector<int> pool;  // the states changes pick from
        int steps;
    };
    const Case cases[] = {
        {"wide groups, shown states", 7, 3, 40, false, {0, 1, 2, 3, 5}, 3000},
        {"nested groups, with -1", 11, 6, 6, true, {-1, 0, 1, 2, 3, 5}, 3000},
        {"values beyond the roll-up's", 23, 4, 10, true, {0, 1, 3, 5, 6, 9, -4}, 3000},
        {"one device per group", 31, 8, 1, true, {1, 3, 5}, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        objects_.clear();
        nodes_.clear();
        SetUp();
        std::mt19937 random(c.seed);
        // Gives an index from 0 to n - 1. n must not be 0, as n - 1 would wrap around.
        auto pick = [&](std::size_t n) {
            return static_cast<std::size_t>(
                std::uniform_int_distribution<std::size_t>(0, n - 1)(random));
        };
        std::vector<TreeData*> groups, devices, all;
        std::vector<CCommObj*> groupObjects;
        // Counts up for the whole case and is not lowered when a device is removed, so no id is
        // used twice.
        int made = 0;
        auto addDevice = [&](TreeData* group) {
            const std::string id = group->GetId().str() + ".SD." + std::to_string(++made);
            Object(id, 2);
            TreeData* device = Node(id, 2, group, c.pool[pick(c.pool.size())]);
            Object(id + ".SubMonitor.M_1", 1);
            TreeData* monitor = Node(id + ".SubMonitor.M_1", 1, device, device->m_nState.load());
            devices.push_back(device);
            all.push_back(device);
            all.push_back(monitor);
        };
        for (int g = 0; g < c.groups; ++g) {
            // With nesting, groups with an odd index go inside the one just made: g = 0 becomes
            // 1.SG.2 and g = 1 becomes 1.SG.2.SG.3. The next even one is back under the root.
            TreeData* parent = c.nested && g % 2 == 1 ? groups.back() : root_;
            const std::string id = parent->GetId().str() + ".SG." + std::to_string(g + 2);
            groupObjects.push_back(Object(id, 3));
            groups.push_back(Node(id, 3, parent, 0));
            all.push_back(groups.back());
            for (int d = 0; d < c.devices; ++d) addDevice(groups.back());
        }
        for (int step = 0; step < c.steps; ++step) {
            SCOPED_TRACE(step);
            // Values 0 to 5 select the special changes, each about one step in twenty. The other
            // values, and 4 or 5 when their extra condition fails, change a state and check the
            // walk.
            const int op = static_cast<int>(pick(20));
            if (op == 0) {
                // A group disabled or enabled again: the walk stops there.
                CCommObj* object = groupObjects[pick(groupObjects.size())];
                // Only the group's own flag is switched. It is not pushed down, so walks still run
                // below the group and end when they reach it.
                object->m_nDisabled = object->m_nDisabled ? 0 : 1;
            } else if (op == 1) {
                // A group's disable period: none, lasting or over.
                const char* ends[] = {nullptr, "2099-1-1 0:0:0", "2001-1-1 0:0:0"};
                CCommObj* object = groupObjects[pick(groupObjects.size())];
                const char* end = ends[pick(3)];
                if (end == nullptr)
                    object->m_props.erase("zq_endtime");
                else
                    object->m_props["zq_endtime"] = PropertyValue(end);
            } else if (op == 2) {
                // A state written without a roll-up, as the disable walk writes them.
                all[pick(all.size())]->m_nState = c.pool[pick(c.pool.size())];
            } else if (op == 3) {
                addDevice(groups[pick(groups.size())]);
            } else if (op == 4 && devices.size() > 1) {
                // One device stays in the tree as a whole, but a single group may lose its last
                // one and then roll up to 0.
                const std::size_t at = pick(devices.size());
                TreeData* device = devices[at];
                TreeData::RemoveChild(device, device->m_pParent);
                devices.erase(devices.begin() + static_cast<std::ptrdiff_t>(at));
                // The removed device is no longer picked, but its monitor stays in all, so later
                // walks may still start below it. nodes_ keeps both nodes alive.
                all.erase(std::find(all.begin(), all.end(), device));
            } else if (op == 5 && step % 7 == 0) {
                // A child appended past AddChild: the counts no longer match the list.
                TreeData* group = groups[pick(groups.size())];
                // This node goes into all but not into devices, so the removal step does not pick
                // it.
                const std::string id = group->GetId().str() + ".SD.x" + std::to_string(++made);
                Object(id, 2);
                auto node = std::make_unique<TreeData>();
                node->SetId(id.c_str());
                node->m_nType = 2;
                node->m_pParent = group;
                node->m_nState = c.pool[pick(c.pool.size())];
                {
                    // m_csChildren guards the child list; it is held for the append only and
                    // released before the document is called.
                    std::lock_guard<CompactMutex> lock(group->m_csChildren);
                    group->m_lstChildren->push_back(node.get());
                }
                document_->SetTreeData(id, node.get());
                all.push_back(node.get());
                nodes_.push_back(std::move(node));
            } else {
                TreeData* changedNode = all[pick(all.size())];
                changedNode->m_nState = c.pool[pick(c.pool.size())];
                // Must come before PropagateStateUp: that call writes the new states, after which
                // the reference would find nothing left to change.
                const auto expected = ReferenceWalk(*document_, changedNode);
                int changed = 0;
                std::list<TreeData*> list;
                document_->PropagateStateUp(changedNode, &changed, list);
                std::vector<std::pair<TreeData*, int>> got;
                // Pairing each listed node with its state after the walk lets one comparison check
                // the nodes, their order and the values written.
                for (TreeData* n : list) got.emplace_back(n, n->m_nState.load());
                // A mismatch ends the test here, since each later step builds on the states this
                // one left. The traces name the case and the step.
                ASSERT_EQ(got, expected);
                EXPECT_EQ(changed, expected.empty() ? 0 : 1);
            }
        }
    }
}

}  // namespace state_propagation_test
