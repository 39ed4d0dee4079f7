// CNetNode: the order of siblings, removal, the ids a subtree collects and the icon keys.
#include "console/netconfig/net_node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/data/comm_obj.h"
#include "local_tree.h"

namespace {

// Reads the ids in the sequence CopyChildren gives, so one comparison checks both which children
// are present and how they are ordered.
std::vector<std::string> ChildIds(const CNetNode& parent) {
    std::vector<std::string> ids;
    for (CNetNode* child : parent.CopyChildren()) ids.push_back(child->m_strId);
    return ids;
}

// Order, kind and parent are set before AddChild, since the place among the siblings depends on
// m_nOrder. The node is made with a plain new, and a test that takes it out with RemoveChild has
// to delete it itself.
CNetNode* NewChild(CNetNode& parent, const std::string& id, int order, int kind = 2) {
    auto* node = new CNetNode();
    node->SetId(id);
    node->m_nOrder = order;
    node->m_nKind = kind;
    node->m_pParent = &parent;
    CNetNode::AddChild(&parent, node);
    return node;
}

// A new child goes behind siblings of the same order and ahead of greater ones. In "5, 2, 5", b
// (2) moves ahead of a (5), then c (5) lands after a, which gives b, a, c.
TEST(NetNodeTest, SiblingsTakeTheirOrderWithEqualOrdersAndVersionsInArrival) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> added;
        std::vector<std::string> expected;
    };
    // Children without an order stand behind all ordered ones and keep their arrival order: v1, a
    // (5), v2, b (1) becomes b, a, v1, v2. The "negative first" case shows that -1 is an ordinary
    // order, so it cannot double as this marker.
    const int none = CNetNode::kNoOrder;
    const Case cases[] = {
        {"5, 2, 5", {{"a", 5}, {"b", 2}, {"c", 5}}, {"b", "a", "c"}},
        {"versions after",
         {{"v1", none}, {"a", 5}, {"v2", none}, {"b", 1}},
         {"b", "a", "v1", "v2"}},
        {"descending", {{"a", 3}, {"b", 2}, {"c", 1}}, {"c", "b", "a"}},
        {"negative first", {{"a", 0}, {"b", -1}, {"c", 0}}, {"b", "a", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNetNode parent;
        for (const auto& [id, order] : c.added) NewChild(parent, id, order);
        EXPECT_EQ(ChildIds(parent), c.expected);
    }
}

// After b leaves, the remaining orders are 1 and 3. The new child with order 2 must land between
// them, which shows that removal leaves the list fit for further ordered inserts.
TEST(NetNodeTest, RemovedChildLeavesAndLaterInsertsStillFindTheirPlace) {
    CNetNode parent;
    NewChild(parent, "a", 1);
    CNetNode* b = NewChild(parent, "b", 2);
    NewChild(parent, "c", 3);
    CNetNode::RemoveChild(&parent, b);
    EXPECT_EQ(ChildIds(parent), (std::vector<std::string>{"a", "c"}));
    NewChild(parent, "d", 2);
    EXPECT_EQ(ChildIds(parent), (std::vector<std::string>{"a", "d", "c"}));
    // The pointer is still valid here because RemoveChild only detaches the node. The delete
    // therefore has to stay after this call.
    CNetNode::RemoveChild(&parent, b);  // no longer there: nothing changes
    EXPECT_EQ(parent.ChildCount(), 3u);
    delete b;
}

// Asking for kind 8 yields one monitor id per device, the device id plus
// ".SubMonitor.NetDevConfMgr", and not the id of the version node below it. The inner group has
// order 1 and the device order 2, so SD.4 is listed before SD.3. Asking a group for kind 3 yields
// that group alone, without the group nested in it.
TEST(NetNodeTest, CollectIdsWalksIntoSmallerKindsOnly) {
    CNetNode root;
    root.SetId("1");
    root.m_nKind = CNetNode::kKindRoot;
    CNetNode* group = NewChild(root, "1.SG.1", 1, CNetNode::kKindGroup);
    CNetNode* inner = NewChild(*group, "1.SG.1.SG.2", 1, CNetNode::kKindGroup);
    CNetNode* device = NewChild(*group, "1.SG.1.SD.3", 2, CNetNode::kKindDevice);
    NewChild(*inner, "1.SG.1.SG.2.SD.4", 1, CNetNode::kKindDevice);
    NewChild(*device, "1.SG.1.SD.3.Label.1", CNetNode::kNoOrder, CNetNode::kKindVersion);
    struct Case {
        const CNetNode* from;
        int kind;
        std::list<std::string> expected;
    };
    const Case cases[] = {
        {group,
         8,
         {"1.SG.1.SG.2.SD.4.SubMonitor.NetDevConfMgr", "1.SG.1.SD.3.SubMonitor.NetDevConfMgr"}},
        {device, 8, {"1.SG.1.SD.3.SubMonitor.NetDevConfMgr"}},
        {group, 3, {"1.SG.1"}},
        {&root,
         8,
         {"1.SG.1.SG.2.SD.4.SubMonitor.NetDevConfMgr", "1.SG.1.SD.3.SubMonitor.NetDevConfMgr"}},
        // A greater kind than asked is not walked into.
        {&root, 2, {}},
        {device, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from->m_strId + " kind " + std::to_string(c.kind));
        std::list<std::string> ids;
        // The walk starts at the third argument, not at the object the method is called on: with
        // the device as start, only its own monitor is collected although the call goes through
        // root.
        root.CollectIds(ids, c.kind, c.from);
        EXPECT_EQ(ids, c.expected);
    }
}

TEST(NetNodeTest, IconNamesComeFromTheTemplateOfTheKindAndTheStateColour) {
    // The document's template cache names the icons.
    LocalTree templates;
    // Every template has its own two letters, so the prefix of an icon name tells which entry was
    // looked up. SNMP type 3 has to reach "SR", so the key must keep the spelling "SwtichRouter".
    for (const auto& [name, icon] :
         std::vector<std::pair<std::string, std::string>>{{"Switch", "SW"},
                                                          {"Router", "RT"},
                                                          {"SwtichRouter", "SR"},
                                                          {"Group", "GR"},
                                                          {"Monitor", "MO"},
                                                          {"Firewall", "FW"}})
        templates.Put("EntityTemplate", name, {{"zqIcon", icon}, {"zqLabel", name}});
    CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
    document.m_hTemplateCache = templates.File();

    CCommObj object("127.0.0.1", 1, "{g}");
    object.m_strId = "1.SD.1";
    object.m_nType = 2;
    object.SetProp("", "zqdevicetype", false, PropertyValue("Firewall"));
    struct Case {
        const char* what;
        int kind;
        const char* snmpType;  // null: no such property
        bool withObject;
        int state;
        const char* expected;
    };
    // SNMP types 0 and 2 select the switch, 3 the switch-router and 4 the router; with 1 or no
    // type the name in zqdevicetype decides, here "Firewall". States 1, 2, 3 and 5 give green,
    // yellow, red and gray, while 0 and 7 give white. Without an object, devices and groups fall
    // back to COMMON_S_WHITE whatever their state, but a version keeps its icon and state colour.
    const Case cases[] = {
        {"snmp 0", 2, "0", true, 1, "SW_S_GREEN"},
        {"snmp 2", 2, "2", true, 2, "SW_S_YELLOW"},
        {"snmp 3", 2, "3", true, 3, "SR_S_RED"},
        {"snmp 4", 2, "4", true, 5, "RT_S_GRAY"},
        {"snmp 1 takes the device type", 2, "1", true, 0, "FW_S_WHITE"},
        {"no snmp type", 2, nullptr, true, 7, "FW_S_WHITE"},
        {"group", 3, nullptr, true, 3, "GR_S_RED"},
        {"root is always green", 4, nullptr, true, 3, "GR_S_GREEN"},
        {"version without object", 8, nullptr, false, 1, "MO_S_GREEN"},
        {"device without object", 2, nullptr, false, 1, "COMMON_S_WHITE"},
        {"group without object", 3, nullptr, false, 3, "COMMON_S_WHITE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One object serves all cases, so a type set by an earlier case must be erased, or "no
        // snmp type" would still see the 1 of the case before it.
        if (c.snmpType != nullptr)
            object.SetProp("", "_snmpdevicetype", false, PropertyValue(c.snmpType));
        else
            object.m_props.erase("_snmpdevicetype");
        CNetNode node;
        node.m_nKind = c.kind;
        node.m_nState = c.state;
        node.m_pObject = c.withObject ? &object : nullptr;
        EXPECT_EQ(node.GetIconName(), c.expected);
    }
    // The application's document outlives the local templates, so its handle is reset before they
    // go out of scope.
    document.m_hTemplateCache = reinterpret_cast<void*>(-1);
    CHqBaseApp::DeleteInstance();
}

}  // namespace
