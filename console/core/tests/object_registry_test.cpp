// Registering, saving and removing objects: the document's two maps, the tree of nodes, the
// inherited disabled mark, the devices' passive-message marks, and the server's refusals.
#include "console/core/object_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "data_server_fixture.h"
#include "standins/web_service.h"

namespace {

// Drives the object registry against a document held in memory and checks the document's two maps,
// objects by id and tree nodes by id, after registering, updating and removing. Object() only
// builds an object while Register() also hands it to the registry, so a test can set marks, index
// or state between the two steps. The fixture owns the objects and the document works with the
// same instances, which is why a test may change a parent after registering it. RegistryServerTest
// further down runs adding, saving and deleting through a web service, and resets that service to
// provoke refusals.
class RegistryTest : public ::testing::Test {
protected:
    // An object in loaded form (no server is asked for its properties).
    CCommObj* Object(const std::string& id, int type, const std::string& plugin = "") {
        objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", webPort_, "guid"));
        CCommObj* object = objects_.back().get();
        object->m_strId = id;
        object->m_strName = "name of " + id;
        object->m_nType = type;
        // The index is the count of objects made so far, so siblings sort in the order of their
        // creation: the first gets 1, the second 2. Tests about ordering overwrite it before
        // registering.
        object->m_nIndex = static_cast<int>(objects_.size());
        object->m_props["zqname"] = PropertyValue(object->m_strName.str());
        // Without a plugin the key stays absent instead of holding an empty value.
        if (!plugin.empty()) object->m_props["zqpluginname"] = PropertyValue(plugin);
        return object;
    }
    CCommObj* Register(const std::string& id, int type, const std::string& plugin = "") {
        CCommObj* object = Object(id, type, plugin);
        // Registration comes last because the node takes its name, index and state from the object
        // at this moment.
        registry_.RegisterCommObj(*object);
        return object;
    }
    // The ids of a node's children, in order.
    std::vector<std::string> Children(const std::string& id) {
        std::vector<std::string> ids;
        // An empty id stands for the root, which a test can reach this way even before a root
        // object gives it an id.
        TreeData* node =
            id.empty() ? document_.GetRootNode() : document_.LookupTreeData(id.c_str());
        // An unknown id yields a marker entry, so it can't be mistaken for a node that has no
        // children.
        if (node == nullptr) return {"(no node)"};
        std::list<TreeData*> children;
        TreeData::CopyChildren(node, children);
        for (TreeData* child : children) ids.push_back(child->GetId().str());
        return ids;
    }
    std::string Transpond(CCommObj* device) {
        PropertyValue value;
        // "(none)" tells a device without the property from one whose property is an empty string.
        return device->GetPropertyValue("zqTranspondMessage", value) ? value.m_strValue : "(none)";
    }
    bool HasObject(const std::string& id) {
        CCommObj* found = nullptr;
        // FindCommObj answers 0 when the id is found, so the result must not be read as a boolean.
        return document_.FindCommObj(id, found) == 0;
    }
    bool HasNode(const std::string& id) { return document_.LookupTreeData(id.c_str()) != nullptr; }

    int webPort_ = 0;
    CHqDataDocoment document_;
    // A reference into document_, so it has to be declared after it: members are initialised in
    // the order of their declaration.
    CObjectRegistry& registry_ = document_.GetObjectRegistry();
    // Owns the objects. The vector may move its unique_ptrs as it grows, but the objects stay
    // where they are, so pointers returned earlier remain valid.
    std::vector<std::unique_ptr<CCommObj>> objects_;
};

// Registers a child under a parent with each combination of marks and checks both the object and
// its node. The own mark is m_nDisabled, the inherited one m_nDeviceDisabled; either of them on
// the child leads to state 5.
TEST_F(RegistryTest, ChildrenInheritTheDisabledMarkOfTheirParentAndShowState5) {
    struct Case {
        const char* label;
        int parentOwn, parentInherited;  // the parent's marks
        int childOwn, childInherited;    // the child's marks before
        int wantInherited, wantState;    // state 1 unless disabled
    };
    // The third row starts with an inherited mark of 1 under an enabled parent: registering sets
    // it to 0 and the state stays 1. In the fourth the inherited mark is 0, yet the child's own
    // mark alone gives state 5.
    const Case cases[] = {
        {"parent disabled", 1, 0, 0, 0, 1, 5},
        {"parent disabled by inheritance", 0, 1, 0, 0, 1, 5},
        {"enabled parent clears the mark", 0, 0, 0, 1, 0, 1},
        {"own mark under an enabled parent", 0, 0, 1, 0, 0, 5},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new device per row, "1.SD.1" to "1.SD.4", keeps the marks and nodes of one row out of
        // the next.
        const std::string device = "1.SD." + std::to_string(++n);
        CCommObj* parent = Register(device, 2);
        // The marks are set after the parent's own registration. The child's registration still
        // sees them, because it reads the registered parent object itself and not values stored
        // earlier.
        parent->m_nDisabled = c.parentOwn;
        parent->m_nDeviceDisabled = c.parentInherited;
        CCommObj* child = Object(device + ".SubMonitor.Ping_1", 1);
        // Starting from 1 means that a 5 seen afterwards can only come from the registration.
        child->m_nState = 1;
        child->m_nDisabled = c.childOwn;
        child->m_nDeviceDisabled = c.childInherited;
        registry_.RegisterCommObj(*child);
        EXPECT_EQ(child->m_nDeviceDisabled, c.wantInherited);
        EXPECT_EQ(child->m_nState, c.wantState);
        TreeData* node = document_.LookupTreeData(child->m_strId);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->m_nState, c.wantState == 5 ? 5 : 1);
        // "SubMonitor" in the id is not a level of the tree: "1.SD.1.SubMonitor.Ping_1" hangs
        // directly under "1.SD.1".
        EXPECT_EQ(node->m_pParent, document_.LookupTreeData(device.c_str()));
    }
    // No parent object: the marks stay as they were.
    CCommObj* orphan = Object("9.SD.1.SubMonitor.Ping_1", 1);
    // Mark 1 with state 2 would expose either half of the rule: applying the mark would turn the
    // state to 5, and treating a missing parent as enabled would clear the mark.
    orphan->m_nDeviceDisabled = 1;
    orphan->m_nState = 2;
    registry_.RegisterCommObj(*orphan);
    EXPECT_EQ(orphan->m_nDeviceDisabled, 1);
    EXPECT_EQ(orphan->m_nState, 2);
}

// Covers where a node lands: on the root itself, under the parent named by its id, under the root
// as a fallback, or nowhere.
TEST_F(RegistryTest, NodesGoUnderTheirParentInOrderOrUnderTheRoot) {
    CCommObj* top = Object("1", 4);
    // The root node already exists. SetRootObject gives it the object's id, name and type and adds
    // no child, so looking up "1" returns the root.
    registry_.SetRootObject(*top);
    EXPECT_EQ(document_.LookupTreeData("1"), document_.GetRootNode());
    EXPECT_EQ(document_.GetRootNode()->GetName().str(), "name of 1");
    EXPECT_EQ(document_.GetRootNode()->m_nType, 4);

    CCommObj* second = Object("1.SD.2", 2);
    second->m_nIndex = 2;
    CCommObj* first = Object("1.SD.1", 2);
    first->m_nIndex = 1;
    // Index 2 is registered before index 1, so the expected order of children can only come from
    // m_nIndex and not from the order of registration.
    registry_.RegisterCommObj(*second);
    registry_.RegisterCommObj(*first);
    EXPECT_EQ(Children("1"), (std::vector<std::string>{"1.SD.1", "1.SD.2"}));
    // The path joins the names from the root downwards with a backslash; it uses names, not ids.
    EXPECT_EQ(TreeData::GetPath(document_.LookupTreeData("1.SD.2")).str(),
              "name of 1\\name of 1.SD.2");

    // An unknown parent: the root when falling back, no node otherwise.
    CCommObj* stray = Register("1.SG.9.SD.1", 2);
    // The id names "1.SG.9" as the parent, which was never registered. RegisterCommObj then falls
    // back to the root.
    EXPECT_EQ(document_.LookupTreeData(stray->m_strId)->m_pParent, document_.GetRootNode());
    CCommObj* strict = Object("1.SG.8.SD.1", 2);
    // The last argument allows the fallback to the root. With false, a missing parent means that
    // nothing is added and the result is false.
    EXPECT_FALSE(registry_.AddTreeNode(strict->m_strId.str(), *strict, false));
    EXPECT_FALSE(HasNode("1.SG.8.SD.1"));

    // An id without a dot has no parent: no node, though the object is registered.
    CCommObj* lone = Register("7", 4);
    EXPECT_TRUE(HasObject("7"));
    EXPECT_FALSE(HasNode("7"));
    // Even with the fallback allowed an id without a dot gets no node. The top object "1" has its
    // node only because it goes through SetRootObject.
    EXPECT_FALSE(registry_.AddTreeNode("7", *lone, true));
}

TEST_F(RegistryTest, NodeDisplayStateComesFromTheObjectsStateCode) {
    Register("1.SD.1", 2);
    // Pairs of object state and the state its node shows. Codes 1, 2, 3 and 5 pass through
    // unchanged, while 4 and 0 are both shown as 0.
    for (const auto& [code, display] : {std::pair{1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 5}, {0, 0}}) {
        CCommObj* monitor = Object("1.SD.1.SubMonitor.M_" + std::to_string(code), 1);
        monitor->m_nState = code;
        registry_.RegisterCommObj(*monitor);
        EXPECT_EQ(document_.LookupTreeData(monitor->m_strId)->m_nState, display) << code;
    }
}

// One device goes through a chain of steps, and each expected value is the whole property after
// that step. The rows therefore depend on those before them and can't be reordered or dropped
// singly.
TEST_F(RegistryTest, PassiveMonitorsMarkTheirDeviceAndLeaveTheSemicolon) {
    CCommObj* device = Register("1.SD.1", 2);
    // The trap word is written by hand and no trap monitor is registered. That lets a later
    // removal show that a word without a monitor behind it is dropped.
    device->m_props["zqTranspondMessage"] = PropertyValue("SnmpTrap;");
    struct Step {
        const char* label;
        bool add;  // add, else remove
        const char* id;
        const char* plugin;
        const char* want;
    };
    // Adding a passive monitor appends its word and a semicolon if the word is missing. Removing
    // one takes out a word that no remaining monitor needs but leaves the semicolon: with S_1
    // gone, "SnmpTrap;Syslog;" becomes ";Syslog;", as S_2 still needs Syslog. Removing S_2 then
    // gives ";;".
    const Step steps[] = {
        {"syslog after the trap", true, "1.SD.1.SubMonitor.S_1", "SyslogPassive",
         "SnmpTrap;Syslog;"},
        {"a second syslog changes nothing", true, "1.SD.1.SubMonitor.S_2", "SyslogPassive",
         "SnmpTrap;Syslog;"},
        {"an ordinary monitor changes nothing", true, "1.SD.1.SubMonitor.P_1", "Ping",
         "SnmpTrap;Syslog;"},
        {"a syslog left keeps its word; no trap monitor keeps the trap word", false,
         "1.SD.1.SubMonitor.S_1", nullptr, ";Syslog;"},
        {"the last syslog takes the word, not its semicolon", false, "1.SD.1.SubMonitor.S_2",
         nullptr, ";;"},
        {"removing an ordinary monitor changes nothing", false, "1.SD.1.SubMonitor.P_1", nullptr,
         ";;"},
        {"a trap monitor appends after the residue", true, "1.SD.1.SubMonitor.T_1",
         "SnmpTrapPassive", ";;SnmpTrap;"},
        {"removing it leaves one more semicolon", false, "1.SD.1.SubMonitor.T_1", nullptr, ";;;"},
        {"syslog again", true, "1.SD.1.SubMonitor.S_3", "SyslogPassive", ";;;Syslog;"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        if (s.add) {
            // The plugin is read only for steps that add. Removal rows hold nullptr there, from
            // which a std::string must not be built.
            Register(s.id, 1, s.plugin);
        } else {
            CCommObj* object = nullptr;
            // Removal needs the instance registered by an earlier step, so it is fetched from the
            // document by its id.
            ASSERT_EQ(document_.FindCommObj(s.id, object), 0);
            EXPECT_EQ(registry_.RemoveCommObj(object), 1);
        }
        EXPECT_EQ(Transpond(device), s.want);
    }
}

TEST_F(RegistryTest, DeviceWithoutTheMessagePropertyGetsTheWord) {
    // Unlike the test above, the device starts with no zqTranspondMessage at all, so the first
    // passive monitor has to create the property.
    CCommObj* device = Register("1.SD.1", 2);
    CCommObj* syslog = Register("1.SD.1.SubMonitor.S_1", 1, "SyslogPassive");
    EXPECT_EQ(Transpond(device), "Syslog;");
    registry_.RemoveCommObj(syslog);
    // The property is not erased with its last word: ";" remains, and the next word is appended
    // behind it.
    EXPECT_EQ(Transpond(device), ";");
    syslog = Register("1.SD.1.SubMonitor.S_2", 1, "SyslogPassive");
    EXPECT_EQ(Transpond(device), ";Syslog;");
    // A monitor whose node has no device object above it marks nothing, and does not fail.
    Register("5.SD.1.SubMonitor.S_1", 1, "SnmpTrapPassive");
    // "5.SD.1" is not registered, so its trap monitor finds no device to mark. The unchanged value
    // shows that the word did not end up on another device.
    EXPECT_EQ(Transpond(device), ";Syslog;");
}

TEST_F(RegistryTest, RemovingAGroupTakesItsSubtreeOutOfBothMapsButDeletesNothing) {
    registry_.SetRootObject(*Object("1", 4));
    Register("1.SG.1", 3);
    CCommObj* device = Register("1.SG.1.SD.1", 2);
    Register("1.SG.1.SD.1.SubMonitor.Ping_1", 1);
    Register("1.SG.1.SG.2", 3);
    Register("1.SG.1.SG.2.SD.1", 2);
    // A sibling of the removed group, there to show that the removal stops at the group's own
    // subtree.
    Register("1.SG.2", 3);
    // Taken before the removal, since the id can't be looked up afterwards.
    TreeData* deviceNode = document_.LookupTreeData("1.SG.1.SD.1");

    // The ids come depth first, a parent before its children: the group, its device, that device's
    // monitor, then the inner group and its device.
    EXPECT_EQ(registry_.CollectSubtreeIds("1.SG.1"),
              (std::list<std::string>{"1.SG.1", "1.SG.1.SD.1", "1.SG.1.SD.1.SubMonitor.Ping_1",
                                      "1.SG.1.SG.2", "1.SG.1.SG.2.SD.1"}));
    CCommObj* group = nullptr;
    ASSERT_EQ(document_.FindCommObj("1.SG.1", group), 0);
    EXPECT_EQ(registry_.RemoveCommObj(group), 1);
    for (const char* id : {"1.SG.1", "1.SG.1.SD.1", "1.SG.1.SD.1.SubMonitor.Ping_1", "1.SG.1.SG.2",
                           "1.SG.1.SG.2.SD.1"}) {
        EXPECT_FALSE(HasObject(id)) << id;
        EXPECT_FALSE(HasNode(id)) << id;
    }
    EXPECT_TRUE(HasObject("1.SG.2"));
    EXPECT_TRUE(HasNode("1.SG.2"));
    EXPECT_EQ(Children("1"), (std::vector<std::string>{"1.SG.2"}));
    // Whoever still holds a removed object or node may go on using it.
    EXPECT_EQ(device->m_strId.str(), "1.SG.1.SD.1");
    EXPECT_EQ(deviceNode->GetName().str(), "name of 1.SG.1.SD.1");
    // With its node gone, the id yields a list of just itself and not an empty one.
    EXPECT_EQ(registry_.CollectSubtreeIds("1.SG.1"), (std::list<std::string>{"1.SG.1"}));
}

// Changes on the object do not reach its node by themselves; UpdateTreeNode copies the name and
// index over and leaves the node under the same parent.
TEST_F(RegistryTest, UpdateRefreshesTheNodeOfARegisteredObjectOnly) {
    CCommObj* parent = Register("1.SD.1", 2);
    CCommObj* monitor = Register("1.SD.1.SubMonitor.Ping_1", 1);
    monitor->m_strName = "renamed";
    monitor->m_nIndex = 40;
    EXPECT_TRUE(registry_.UpdateTreeNode(*monitor));
    TreeData* node = document_.LookupTreeData(monitor->m_strId);
    EXPECT_EQ(node->GetName().str(), "renamed");
    EXPECT_EQ(node->m_nIndex, 40);
    EXPECT_EQ(node->m_pParent, document_.LookupTreeData(parent->m_strId));
    // This object was built but never registered, so there is no node to refresh and the call
    // returns false.
    EXPECT_FALSE(registry_.UpdateTreeNode(*Object("1.SD.2", 2)));
}

// Writes each notification down as a line of text, so one comparison checks which calls came, in
// what order and with which id and flag.
class RecordingNodeDocument : public CNodeDocumentLink {
public:
    void AddRootNode(CCommObj& object) override { calls.push_back("root " + object.m_strId.str()); }
    void AddNode(CCommObj& object, int flag) override {
        calls.push_back("add " + object.m_strId.str() + " " + std::to_string(flag));
    }
    void UpdateNode(CCommObj& object) override {
        calls.push_back("update " + object.m_strId.str());
    }
    // Knows a value for one id only. The false for other ids lets a test see what the registry
    // makes of a missing value.
    bool GetNodeValue(const std::string& id, int& value) override {
        if (id != "1.SD.1") return false;
        value = 3;
        return true;
    }
    std::vector<std::string> calls;
};

TEST_F(RegistryTest, TheNodeTreeIsToldOnlyWhenThereIsOne) {
    CCommObj* top = Object("1", 4);
    registry_.SetRootObject(*top);
    CCommObj* device = Register("1.SD.1", 2);
    EXPECT_TRUE(registry_.UpdateTreeNode(*device));
    // Without a node tree the answer is 0, whichever second argument is passed here.
    EXPECT_EQ(registry_.GetNetConfigValue("1.SD.1", 1), 0);
    EXPECT_EQ(registry_.GetNetConfigValue("1.SD.1", 2), 0);

    RecordingNodeDocument nodes;
    // Attached only after "1.SD.1" was registered. Earlier registrations are not replayed, so the
    // recorded calls begin with the root set next.
    registry_.SetNodeDocument(&nodes);
    registry_.SetRootObject(*top);
    CCommObj* second = Register("1.SD.2", 2);
    registry_.UpdateTreeNode(*second);
    EXPECT_EQ(nodes.calls, (std::vector<std::string>{"root 1", "add 1.SD.2 1", "update 1.SD.2"}));
    EXPECT_EQ(registry_.GetNetConfigValue("1.SD.1", 0), 3);
    // The link has no value for this id, which gives -1, as distinct from the 0 returned when
    // there is no link at all.
    EXPECT_EQ(registry_.GetNetConfigValue("1.SD.2", 1), -1);
    // The recorder is a local and ends before the fixture's document does, so the registry must
    // let go of the pointer first.
    registry_.SetNodeDocument(nullptr);
}

// Adding, saving and deleting against the stand-in web service over the sample data.
class RegistryServerTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        // A fatal failure leaves only the function in which it occurs, so this SetUp would
        // otherwise carry on after a failed base SetUp.
        if (HasFatalFailure()) return;
        standins::WebServiceOptions options;
        // The web service works on the fixture's data server, so what is saved through it can be
        // read back from there.
        options.data_port = port_;
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        // The port is known only once the service has started, and objects take it in their
        // constructor. New() must therefore not be called before this line.
        webPort_ = web_->port();
        top_ = New("1", 4);
        registry_.SetRootObject(*top_);
        device_ = New("1.SD.1", 2);
        registry_.RegisterCommObj(*device_);
    }
    void TearDown() override {
        // The web service goes before the data server that it works on.
        web_.reset();
        DataServerFixture::TearDown();
    }
    CCommObj* New(const std::string& id, int type) {
        objects_.push_back(std::make_unique<CCommObj>(server, webPort_, "guid"));
        CCommObj* object = objects_.back().get();
        object->m_strId = id;
        object->m_nType = type;
        object->m_strName = id;
        // The property and m_strName are separate values, so both are set; a test that renames an
        // object has to change both as well.
        object->SetProp("", "zqname", false, PropertyValue(id));
        return object;
    }
    // The id is left empty because AddMonitor fills it in; tests read m_strId only after the call.
    CCommObj* NewMonitor(int index) {
        CCommObj* monitor = New("", 1);
        monitor->m_nIndex = index;
        monitor->SetProp("", "zqname", false, PropertyValue("Ping"));
        monitor->SetProp("", "zqpluginname", false, PropertyValue("Ping"));
        return monitor;
    }
    CHqDataDocoment document_;
    CObjectRegistry& registry_ = document_.GetObjectRegistry();
    std::unique_ptr<standins::WebService> web_;
    int webPort_ = 0;
    std::vector<std::unique_ptr<CCommObj>> objects_;
    CCommObj* top_ = nullptr;
    CCommObj* device_ = nullptr;
};

TEST_F(RegistryServerTest, NewMonitorsComeAfterTheLargestOrder) {
    CCommObj* first = NewMonitor(0);
    ASSERT_EQ(registry_.AddMonitor(first, "1.SD.1"), 0);
    // The index 0 passed in is replaced: with no children yet, the largest order counts as 0 and
    // the new one is 1.
    EXPECT_EQ(first->m_nIndex, 1) << "the first child";
    TreeData* node = document_.LookupTreeData(first->m_strId);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_nIndex, 1);

    TreeData* parent = document_.LookupTreeData("1.SD.1");
    // These two are registered in the document only, which shows that the order comes from the
    // document's nodes. The gap between 2 and 7 tells largest plus one from a count of the
    // children.
    for (int index : {2, 7}) {
        CCommObj* other = New("1.SD.1.SubMonitor.X_" + std::to_string(index), 1);
        other->m_nIndex = index;
        registry_.RegisterCommObj(*other);
    }
    CCommObj* next = NewMonitor(0);
    ASSERT_EQ(registry_.AddMonitor(next, "1.SD.1"), 0);
    // The children hold 1, 2 and 7, so the next is 7 + 1 = 8; counting them would have given 4.
    EXPECT_EQ(next->m_nIndex, 8);
    std::list<TreeData*> children;
    TreeData::CopyChildren(parent, children);
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children.back()->GetId().str(), next->m_strId.str());
    CCommObj* found = nullptr;
    EXPECT_EQ(document_.FindCommObj(next->m_strId.str(), found), 0);
    // The document holds the caller's own object, not a copy.
    EXPECT_EQ(found, next);
}

TEST_F(RegistryServerTest, RefusedAddOrSaveLeavesTheDocumentUnchanged) {
    EXPECT_EQ(registry_.AddMonitor(nullptr, "1.SD.1"), -1);
    EXPECT_EQ(registry_.AddMonitor(NewMonitor(0), "1.SD.404"), -1);
    // Counted while the service still runs, as the value to compare with after the refused add.
    const std::size_t objects = document_.CommObjCount();

    web_.reset();  // the server no longer answers
    CCommObj* refused = NewMonitor(0);
    EXPECT_EQ(registry_.AddMonitor(refused, "1.SD.1"), -1);
    EXPECT_EQ(document_.CommObjCount(), objects);
    std::list<TreeData*> children;
    TreeData::CopyChildren(document_.LookupTreeData("1.SD.1"), children);
    EXPECT_TRUE(children.empty());

    device_->m_strName = "new name";
    // A value that no call here is expected to produce, so that any write to the parameter would
    // show.
    void* key = reinterpret_cast<void*>(-1);
    EXPECT_EQ(registry_.SaveCommObjWithKey(device_, key), -1);
    // The object already carries the new name, but its node keeps the old one: the node is
    // refreshed only after a successful save.
    EXPECT_EQ(document_.LookupTreeData("1.SD.1")->GetName().str(), "1.SD.1");
    EXPECT_EQ(key, reinterpret_cast<void*>(-1));
    EXPECT_EQ(registry_.SaveCommObjWithKey(nullptr, key), -1);
}

TEST_F(RegistryServerTest, SavedObjectRefreshesItsNode) {
    CCommObj* saved = New("1.SD.2", 2);
    ASSERT_EQ(saved->LoadFromTree(server.c_str(), "1.SD.2", 0), 1);
    registry_.RegisterCommObj(*saved);
    saved->SetProp("", "zqname", false, PropertyValue("db-renamed"));
    saved->m_strName = "db-renamed";
    void* key = reinterpret_cast<void*>(-1);
    EXPECT_EQ(registry_.SaveCommObjWithKey(saved, key), 0);
    EXPECT_EQ(document_.LookupTreeData("1.SD.2")->GetName().str(), "db-renamed");
    EXPECT_EQ(key, reinterpret_cast<void*>(-1)) << "no pooled handle is handed to the caller";
    // A fresh object loaded from the server shows that the name was really stored there and not
    // just changed in the document.
    CCommObj fetched(server, webPort_, "guid");
    ASSERT_EQ(fetched.LoadFromTree(server.c_str(), "1.SD.2", 0), 1);
    EXPECT_EQ(fetched.m_strName.str(), "db-renamed");

    // Saved on the server, but without a node in this document.
    CCommObj* unregistered = New("1.SD.3", 2);
    ASSERT_EQ(unregistered->LoadFromTree(server.c_str(), "1.SD.3", 0), 1);
    EXPECT_EQ(registry_.SaveCommObjWithKey(unregistered, key), -1);
}

TEST_F(RegistryServerTest, DeleteRemovesOnlyWhatTheServerDeleted) {
    // Deleting an id that the document doesn't hold is no error: the answer is 0, as for a real
    // deletion.
    EXPECT_EQ(registry_.DeleteCommObj("1.SD.404"), 0);
    CCommObj* monitor = New("1.SD.1.SubMonitor.Ping_1", 1);
    registry_.RegisterCommObj(*monitor);
    ASSERT_EQ(registry_.DeleteCommObj(monitor->m_strId.str()), 0);
    CCommObj* found = nullptr;
    // Here 1 means not found.
    EXPECT_EQ(document_.FindCommObj(monitor->m_strId.str(), found), 1);
    EXPECT_EQ(document_.LookupTreeData(monitor->m_strId), nullptr);

    web_.reset();
    EXPECT_EQ(registry_.DeleteCommObj("1.SD.1"), -1);
    // With the service gone the delete answers -1, and both the object and its node must remain.
    EXPECT_EQ(document_.FindCommObj("1.SD.1", found), 0);
    EXPECT_NE(document_.LookupTreeData("1.SD.1"), nullptr);
}

}  // namespace
