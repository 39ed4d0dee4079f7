// Template checks: whether a monitor may be deleted (the device type's MonitorEx list), copying
// and deleting one local template, field help, and the disabled ancestor a warning names.
#include "console/core/template_checks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cache_fixture.h"
#include "console/core/document_caches.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/data/comm_obj.h"

namespace {

// Starts each test with a set of MonitorEx lists in the document's local template cache. A list
// entry names its plug-in in zqpluginname, which may differ from the entry's own key name, and
// zqtype decides whether the monitor may be removed: 1 allows it, -1 does not.
class TemplateChecksTest : public CacheFixture {
protected:
    void SetUp() override {
        CacheFixture::SetUp();
        OpenStores();
        // A reference to the document's own handle, so the keys are written to the very store that
        // the checks read.
        void*& local = document_->m_hTemplateCache;
        PutLocalKey(local, "EntityTemplate", "Dev\\MonitorEx\\Ping",
                    {{"zqpluginname", "Ping"}, {"zqtype", "1"}});
        PutLocalKey(local, "EntityTemplate", "Dev\\MonitorEx\\Cpu",
                    {{"zqpluginname", "Cpu"}, {"zqtype", "-1"}});
        // Named after Mem but for another plug-in; the first entry for Mem keeps it.
        PutLocalKey(local, "EntityTemplate", "Dev\\MonitorEx\\Mem", {{"zqpluginname", "Other"}});
        PutLocalKey(local, "EntityTemplate", "Dev\\MonitorEx\\MemFixed",
                    {{"zqpluginname", "Mem"}, {"zqtype", "-1"}});
        PutLocalKey(local, "EntityTemplate", "Dev\\MonitorEx\\Net", {{"zqpluginname", "Net"}});
        // Fixed by zqtype -1, yet listed under a key that is not called Disk. With no key named
        // Disk the check answers removable and does not reach this entry.
        PutLocalKey(local, "EntityTemplate", "Dev\\MonitorEx\\AnyName",
                    {{"zqpluginname", "Disk"}, {"zqtype", "-1"}});
        PutLocalKey(local, "EntityTemplate", "Dev\\SubDevice\\Card\\MonitorEx\\Cpu",
                    {{"zqpluginname", "Cpu"}, {"zqtype", "-1"}});
        // Fan is fixed in the sub-device's list and absent from the list of Dev, which makes the
        // two lists give different answers.
        PutLocalKey(local, "EntityTemplate", "Dev\\SubDevice\\Card\\MonitorEx\\Fan",
                    {{"zqpluginname", "Fan"}, {"zqtype", "-1"}});
        // A list that exists but has no entries. It gives 1, whereas a list that does not exist
        // gives -1.
        PutLocalKey(local, "EntityTemplate", "Empty\\MonitorEx", {});
        // A sub-device whose owning type has no list of its own.
        PutLocalKey(local, "EntityTemplate", "Gone\\SubDevice\\Card\\MonitorEx\\Cpu",
                    {{"zqpluginname", "Cpu"}, {"zqtype", "-1"}});
    }
    void TearDown() override {
        // The nodes are released while the document and its objects still exist.
        nodes_.clear();
        CacheFixture::TearDown();
    }
    // Looked up through document_ on each call, because a test may replace the document and must
    // then get the checks that belong to the new one.
    CTemplateChecks& Checks() { return document_->Caches().Checks(); }

    // An object of the document with the given properties.
    CCommObj* Object(const std::string& id, const KeyProps& props, int disabled = 0) {
        // The document takes the object over; the pointer returned is only a reference to it and
        // ends with that document.
        auto object = std::make_unique<CCommObj>(server, 8121, document_->GetClientGuid());
        object->m_strId = id;
        object->m_strName = "name of " + id;
        object->m_nDisabled = disabled;
        for (const auto& [name, value] : props)
            object->SetProp("", name, true, PropertyValue(value));
        return document_->AdoptTopGroup(std::move(object));
    }
    // A monitor node below a device node, both with objects.
    TreeData* MonitorNode(const std::string& deviceType, const std::string& plugin) {
        // The number grows with the nodes made so far. Each call adds two, so the devices are
        // 1.SD.1, 1.SD.3, 1.SD.5 and so on, and no two calls share an id.
        const std::string device = "1.SD." + std::to_string(nodes_.size() + 1);
        const std::string monitor = device + ".SubMonitor." + plugin + "_1";
        Object(device, {{"zqdevicetype", deviceType}});
        Object(monitor, {{"zqpluginname", plugin}});
        // The device node is made first, as the inner call, because the monitor node needs its
        // address as parent.
        return Node(monitor, Node(device, nullptr));
    }
    TreeData* Node(const std::string& id, TreeData* parent) {
        // Nodes are held by pointer, so their addresses stay the same when the vector grows. The
        // parent links rely on that.
        nodes_.push_back(std::make_unique<TreeData>());
        nodes_.back()->SetId(id);
        nodes_.back()->m_pParent = parent;
        return nodes_.back().get();
    }

    std::vector<std::unique_ptr<TreeData>> nodes_;
};

TEST_F(TemplateChecksTest, MonitorTypeListDecidesWhetherAMonitorMayGo) {
    struct Case {
        const char* plugin;
        const char* path;
        int removable;
    } cases[] = {
        {"Ping", "Dev\\MonitorEx", 1},    // listed as removable
        {"Cpu", "Dev\\MonitorEx", 0},     // listed with zqtype -1
        {"Mem", "Dev\\MonitorEx", 0},     // named, and fixed by the entry that lists it
        {"Net", "Dev\\MonitorEx", 0},     // listed without zqtype
        {"Disk", "Dev\\MonitorEx", 1},    // no sub-key named after it
        {"Ping", "Empty\\MonitorEx", 1},  // an empty list
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Checks().IsMonitorTypeRemovable(c.plugin, c.path), c.removable)
            << c.plugin << " in " << c.path;
    }
    // -1 stands for a list that could not be read and is kept apart from the two real answers.
    // CanDeleteMonitor treats it as undecided.
    EXPECT_EQ(Checks().IsMonitorTypeRemovable("Ping", "Unknown\\MonitorEx"), -1);
}

TEST_F(TemplateChecksTest, DeletionAnswerIsKeptOnlyWhenTheListWasRead) {
    CUser user;
    // The right is given on "1" alone and is enough for the devices 1.SD.n below it.
    user.m_objectRights["1"] = {"group"};
    struct Case {
        const char* deviceType;
        const char* plugin;
        int answer;
        int cached;
    } cases[] = {
        {"Dev", "Ping", 1, 1},
        {"Dev", "Cpu", 0, 0},
        // A sub-device's own list keeps the monitor: the owning type's list answers.
        {"Dev\\SubDevice\\Card", "Cpu", 0, 0},
        {"Dev\\SubDevice\\Card", "Fan", 1, 1},
        {"Dev\\SubDevice\\Card", "Ping", 1, 1},
        // The type's list cannot be read: the entry stays on, undecided.
        {"Unknown", "Cpu", 1, -1},
        // The sub-device's list keeps it and the owning type's cannot be read: the same.
        {"Gone\\SubDevice\\Card", "Cpu", 1, -1},
    };
    // Each case has a node of its own, so m_nData3 starts undecided at -1. For the sub-device
    // type, Cpu is fixed in Card and then also in Dev, giving 0. Fan is fixed in Card but unknown
    // to Dev, giving 1. Ping is not in Card's list at all, giving 1 as well.
    for (const Case& c : cases) {
        TreeData* node = MonitorNode(c.deviceType, c.plugin);
        EXPECT_EQ(Checks().CanDeleteMonitor(node, &user), c.answer)
            << c.deviceType << " " << c.plugin;
        EXPECT_EQ(node->m_nData3, c.cached) << c.deviceType << " " << c.plugin;
    }

    // A decided node answers from its cache without reading the templates again.
    TreeData* node = MonitorNode("Dev", "Cpu");
    EXPECT_EQ(Checks().CanDeleteMonitor(node, &user), 0);
    // -1 is the value of a handle that is not open; the call below fills in the real one.
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(ARB_OpenKey(document_->m_hTemplateCache, key, "EntityTemplate", "Dev\\MonitorEx", 8),
              1);
    // Once this list is gone, a new reading could not decide and would answer 1, as for the type
    // "Unknown". The 0 that follows can therefore only come from the node.
    ARB_DeleteKey(key);
    ARB_CloseARBHandle(key);
    EXPECT_EQ(Checks().CanDeleteMonitor(node, &user), 0);

    // Without the right on the parent: no, and nothing kept.
    CUser viewer;
    viewer.m_objectRights["1"] = {"viewgroup"};
    TreeData* other = MonitorNode("Empty", "Ping");
    EXPECT_EQ(Checks().CanDeleteMonitor(other, &viewer), 0);
    // A refusal for lack of rights depends on the user, not on the monitor. Had it been stored in
    // the node, the next call, made for a user with the right, would have been refused too.
    EXPECT_EQ(other->m_nData3, -1);
    EXPECT_EQ(Checks().CanDeleteMonitor(other, &user), 1);
    // A node whose parent has no object: yes, undecided.
    user.m_objectRights["9"] = {"group"};
    TreeData* orphan = Node("9.SD.1.SubMonitor.Ping_1", Node("9.SD.1", nullptr));
    Object("9.SD.1.SubMonitor.Ping_1", {{"zqpluginname", "Ping"}});
    EXPECT_EQ(Checks().CanDeleteMonitor(orphan, &user), 1);
    EXPECT_EQ(orphan->m_nData3, -1);
}

TEST_F(TemplateChecksTest, FieldHelpComesFromTheDialogsKey) {
    PutLocalKey(document_->m_hTemplateCache, "EntityTemplate", "zqhelp\\12",
                {{"Server", "The data server's address."}, {"Port", "8123 by default."}});
    PutLocalKey(document_->m_hTemplateCache, "EntityTemplate", "zqhelp\\13", {});
    struct Case {
        int number;
        const char* field;
        int result;
        const char* text;
    } cases[] = {
        {12, "Server", 1, "The data server's address."},
        {12, "Port", 1, "8123 by default."},
        {12, "Missing", 1, ""},
        {13, "Server", 0, "unchanged"},  // a key without properties
        {121, "Server", 0, "unchanged"},
    };
    // The number is matched whole: 121 does not fall back to the key 12. A field missing from a
    // readable key still counts as success, while a key without properties counts as no help.
    for (const Case& c : cases) {
        // On failure the caller's text must stay as it was; the starting value makes a change
        // visible.
        CString text = "unchanged";
        EXPECT_EQ(document_->GetTemplateHelp(c.number, &text, c.field), c.result) << c.number;
        EXPECT_EQ(text.str(), c.text) << c.number << " " << c.field;
    }
}

TEST_F(TemplateChecksTest, LocalTemplateIsDeletedWithItsPluginData) {
    void*& local = document_->m_hTemplateCache;
    // The template's zqpluginname is the only link to the data under PluginData. The keys below
    // both are there to show that the deletion takes whole subtrees.
    PutLocalKey(local, "EntityTemplate", "Probe\\Mine", {{"zqpluginname", "Mine"}});
    PutLocalKey(local, "EntityTemplate", "Probe\\Mine\\Property", {{"zqlabel", "below"}});
    PutLocalKey(local, "PluginData", "Mine\\Output\\x", {{"zqlabel", "x"}});
    PutLocalKey(local, "EntityTemplate", "Probe\\NoPlugin", {{"zqlabel", "kept"}});

    EXPECT_EQ(Checks().DeleteLocalTemplate("Probe\\Mine"), 1);
    EXPECT_FALSE(LocalKeyExists(local, "EntityTemplate", "Probe\\Mine"));
    EXPECT_FALSE(LocalKeyExists(local, "PluginData", "Mine"));
    // The deletion stops at the template itself; its parent key remains for the templates beside
    // it.
    EXPECT_TRUE(LocalKeyExists(local, "EntityTemplate", "Probe"));
    EXPECT_EQ(Checks().DeleteLocalTemplate("Probe\\Mine"), 0);
    // Without a plug-in name the deletion is refused before anything is removed, so the template
    // is still there afterwards.
    EXPECT_EQ(Checks().DeleteLocalTemplate("Probe\\NoPlugin"), 0);
    EXPECT_TRUE(LocalKeyExists(local, "EntityTemplate", "Probe\\NoPlugin"));
}

TEST_F(TemplateChecksTest, OtherConsolesTemplateChangesReachTheLocalCopy) {
    PutServerKey("EntityTemplate", "Probe\\Mine", {{"zqpluginname", "Ping"}});
    void*& local = document_->m_hTemplateCache;
    // These two are callbacks that the document must have set. They are checked first because
    // calling an empty one would throw.
    ASSERT_TRUE(document_->m_templateChanges.prepare);
    ASSERT_TRUE(document_->m_templateChanges.remove);
    // The template exists only on the server up to here. The call brings over both the template
    // and the data of the plug-in it names, and the remove callback takes both away again.
    document_->m_templateChanges.prepare("Probe\\Mine");
    EXPECT_TRUE(LocalKeyExists(local, "EntityTemplate", "Probe\\Mine"));
    EXPECT_TRUE(LocalKeyExists(local, "PluginData", "Ping"));
    document_->m_templateChanges.remove("Probe\\Mine");
    EXPECT_FALSE(LocalKeyExists(local, "EntityTemplate", "Probe\\Mine"));
    EXPECT_FALSE(LocalKeyExists(local, "PluginData", "Ping"));
}

TEST_F(TemplateChecksTest, NewTemplateIsCopiedWithItsPluginData) {
    PutServerKey("EntityTemplate", "Probe\\Mine", {{"zqpluginname", "Ping"}, {"zqlabel", "Mine"}});
    // The template itself can be copied but the data of its plug-in cannot. The result is 0 and
    // the template stays in the local copy all the same, so 0 does not mean that nothing was
    // written.
    PutServerKey("EntityTemplate", "Probe\\Lost", {{"zqpluginname", "NoSuchPlugin"}});
    void*& local = document_->m_hTemplateCache;

    EXPECT_EQ(Checks().PrepareNewMonitorTemplate("Probe\\Mine"), 1);
    EXPECT_EQ(LocalText(local, "EntityTemplate", "Probe\\Mine", "zqlabel"), "Mine");
    EXPECT_EQ(LocalText(local, "PluginData", "Ping\\Output\\roundtrip", "zqunit"), "ms");

    EXPECT_EQ(Checks().PrepareNewMonitorTemplate("Probe\\Lost"), 0) << "its plug-in is unknown";
    EXPECT_TRUE(LocalKeyExists(local, "EntityTemplate", "Probe\\Lost"));
    // A template the server does not have is not reported as copied.
    EXPECT_EQ(Checks().PrepareNewMonitorTemplate("Probe\\Gone"), 0);
    EXPECT_FALSE(LocalKeyExists(local, "EntityTemplate", "Probe\\Gone"));
    // Nor is one whose export the server refused.
    standins::Fault refused{standins::FaultKind::ForceStatus, 3, 8, 1, 0, 46};
    refused.operation = 48;
    server_->InjectFault(refused);
    // The refusal is limited to one operation, so storing this key on the server still works with
    // the fault in place.
    PutServerKey("EntityTemplate", "Probe\\Later", {{"zqpluginname", "Ping"}});
    EXPECT_EQ(Checks().PrepareNewMonitorTemplate("Probe\\Later"), 0);
    EXPECT_FALSE(LocalKeyExists(local, "EntityTemplate", "Probe\\Later"));
    // The fault is used up after one refusal. The same call now succeeds, so a failed copy leaves
    // nothing behind that blocks a later attempt.
    EXPECT_EQ(Checks().PrepareNewMonitorTemplate("Probe\\Later"), 1)
        << "the pool reopened the handle";
}

TEST_F(TemplateChecksTest, WarningNamesTheFirstDisabledEntityAbove) {
    struct Case {
        const char* name;
        int groupDisabled;
        int deviceDisabled;
        const char* named;  // null: no warning
    } cases[] = {
        {"grandparent group", 1, 0, "name of 1.SG.4"},
        {"parent device", 1, 1, "name of 1.SG.4.SD.7"},
        {"none", 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same ids are used in each case, so the objects of the last one must be gone. The
        // stores are closed while their document still exists, and only then is it replaced.
        CloseStores();
        document_ = NewDocument();
        Object("1", {});
        Object("1.SG.4", {}, c.groupDisabled);
        Object("1.SG.4.SD.7", {}, c.deviceDisabled);
        CCommObj* monitor = Object("1.SG.4.SD.7.SubMonitor.Ping_1", {});
        // The search goes upwards from the monitor and takes the nearest disabled object. In the
        // second case group and device are both disabled and the device is the one named. No tree
        // nodes are built here, only objects whose ids form the chain.
        CCommObj* found = Checks().FindDisabledAncestor(monitor);
        EXPECT_EQ(found ? found->m_strName.str() : std::string("none"), c.named ? c.named : "none");
        // The capture has to begin before the call, since the warning is read from the error
        // output.
        testing::internal::CaptureStderr();
        Checks().WarnDisabledAncestor(monitor);
        const std::string shown = testing::internal::GetCapturedStderr();
        if (c.named) {
            EXPECT_NE(shown.find(c.named), std::string::npos) << shown;
        } else {
            // Without a disabled ancestor there must be no output at all, not just no name in it.
            EXPECT_EQ(shown, "");
        }
    }
}

}  // namespace
