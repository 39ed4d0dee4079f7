// The document's collections made on first use: one object per collection, reloads in place or
// by replacement, my views following the logged-in user, the editing map and no-handle starts.
#include "console/core/document_collections.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/core/document_slots.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/hqu_cluster.h"
#include "console/data/monitor_record.h"
#include "console/data/passive_log_record.h"
#include "hubclient/hubclient.h"
#include "standins/hqu_server.h"
#include "testing/test_paths.h"
#include "views_fixture.h"

namespace {

class CollectionsTest : public ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        standins::HqUServerOptions options;
        options.data_port = port_;
        options.fixtures_dir = tarvex_test::SourcePath("standins/hqu/fixtures");
        hqu_ = std::make_unique<standins::HqUServer>(options);
        std::string error;
        // A failed ASSERT in SetUp keeps the test body from running, so no test here goes on
        // without this server.
        ASSERT_TRUE(hqu_->Start(&error)) << error;
        SetHqUPortAndTimeout(hqu_->port(), 5);
    }
    void TearDown() override {
        // The document is freed while both servers still run; then this fixture's own server goes,
        // before the base class takes down its part.
        document_.reset();
        hqu_.reset();
        ViewsFixture::TearDown();
    }
    // Number of requests the server has logged so far; an unchanged number across a call shows
    // that the call read nothing from it.
    std::size_t Requests() { return server_->requests().Entries().size(); }

    std::unique_ptr<standins::HqUServer> hqu_;
    // Made with the fixture, before SetUp runs. That works because the collections are read on
    // first use and not by the constructor.
    std::unique_ptr<CHqDataDocoment> document_ = std::make_unique<CHqDataDocoment>();
};

TEST_F(CollectionsTest, EachCollectionIsMadeAndReadOnce) {
    CHqDataDocoment& doc = *document_;
    struct Case {
        const char* name;
        // The getters return different pointer types; as const void* they fit one table and are
        // compared by address.
        std::function<const void*()> get;
    } cases[] = {
        {"hand-tailored", [&] { return static_cast<const void*>(doc.GetHandtailorData(FALSE)); }},
        {"management", [&] { return static_cast<const void*>(doc.GetManageViews(FALSE)); }},
        {"monitor", [&] { return static_cast<const void*>(doc.GetMonitorViews(FALSE)); }},
        {"my views", [&] { return static_cast<const void*>(doc.GetMyViews(FALSE)); }},
        {"polling", [&] { return static_cast<const void*>(doc.GetPollingServers()); }},
        {"HqU", [&] { return static_cast<const void*>(doc.GetHqUObject()); }},
        {"monitor records", [&] { return static_cast<const void*>(doc.GetMonitorRecord()); }},
        {"passive logs", [&] { return static_cast<const void*>(doc.GetPassiveLogRecord()); }},
    };
    for (const Case& c : cases) {
        const void* first = c.get();
        ASSERT_NE(first, nullptr) << c.name;
        std::size_t after = Requests();
        EXPECT_EQ(c.get(), first) << c.name;
        EXPECT_EQ(Requests(), after) << c.name << ": read again";
    }
    EXPECT_NE(static_cast<const void*>(doc.GetMonitorRecord()),
              static_cast<const void*>(doc.GetPassiveLogRecord()));

    EXPECT_EQ(doc.GetManageViews(FALSE)->front()->zqLable, "Core servers");
    EXPECT_EQ(doc.GetMonitorViews(FALSE)->front()->zqLable, "Database checks");
    EXPECT_EQ(doc.GetMyViews(FALSE)->m_views.front()->m_strLabel, "Morning round");
    EXPECT_EQ(doc.GetHandtailorData(FALSE)->m_views.front()->m_strLabel, "Oracle load");
    std::vector<std::string> polled;
    for (const auto& ts : *doc.GetPollingServers())
        polled.push_back(ts->m_strName + "/" + ts->m_strLabel + "/" + ts->m_strAddress);
    EXPECT_EQ(polled, (std::vector<std::string>{"TS1/Task server 1/127.0.0.1",
                                                "TS2/Task server 2/127.0.0.1",
                                                "TS3/Task server 3/127.0.0.1"}));
    // The HqU data has to list the same three task servers as the polling list above.
    for (const char* name : {"TS1", "TS2", "TS3"})
        EXPECT_EQ(doc.GetHqUObject()->m_data->m_taskServers.count(name), 1u) << name;
}

TEST_F(CollectionsTest, ReloadReplacesGroupListsAndReloadsViewsInPlace) {
    CHqDataDocoment& doc = *document_;
    ASSERT_EQ(doc.GetManageViews(FALSE)->size(), 1u);
    ASSERT_EQ(doc.GetMonitorViews(FALSE)->size(), 1u);
    // These pointers are taken before the reload so that the checks below can show that the same
    // objects survive it. For the two group lists just the sizes are compared: a reload replaces
    // those lists, so fetch them again instead of keeping a pointer.
    MyViewList* myViews = doc.GetMyViews(FALSE);
    HqMyView* myView = myViews->m_views.front();
    CHandtailorSet* hand = doc.GetHandtailorData(FALSE);
    CHandtailorReport* handView = hand->m_views.front();

    ViewGroupData group;
    // The new entries go straight to the server without telling the document, so it can learn of
    // them only by a reload.
    ASSERT_TRUE(AddManageView(server, group));
    MonitorGroupData monitor;
    ASSERT_TRUE(AddMonitorView(server, monitor));
    HqMyView addedView;
    addedView.m_strUserId = "1";
    ASSERT_EQ(AddMyView(addedView, Key(), server), 2) << "after the sample's View0 and View1";
    CHandtailorReport addedHand;
    ASSERT_TRUE(AddHandtailorReport(addedHand, server));

    // Without reload: what was read first.
    EXPECT_EQ(doc.GetManageViews(FALSE)->size(), 1u);
    EXPECT_EQ(myViews->m_views.size(), 2u);

    EXPECT_EQ(doc.GetManageViews(TRUE)->size(), 2u);
    EXPECT_EQ(doc.GetMonitorViews(TRUE)->size(), 2u);
    EXPECT_EQ(doc.GetMyViews(TRUE), myViews);
    ASSERT_EQ(myViews->m_views.size(), 3u);
    // Not just the list but the view in it is the same object, so a pointer to this view stays
    // good when a reload adds others.
    EXPECT_EQ(myViews->m_views.front(), myView);
    EXPECT_EQ(doc.GetHandtailorData(TRUE), hand);
    ASSERT_EQ(hand->m_views.size(), 2u);
    EXPECT_EQ(hand->m_views.front(), handView);
}

TEST_F(CollectionsTest, MyViewsFollowTheLoggedInUserOnReload) {
    HqMyView other;
    other.m_strUserId = "7";
    other.m_strLabel = "Seven's";
    // The answer is the new view's number for its own user: 0 here because user 7 had none, while
    // the reload test got 2 for user 1, who had two views.
    ASSERT_EQ(AddMyView(other, Key(), server), 0);

    MyViewList* list = document_->GetMyViews(FALSE);
    EXPECT_EQ(list->m_strUserId, "1");
    host_.userId = "7";
    EXPECT_EQ(document_->GetMyViews(FALSE)->m_strUserId, "1");  // no reload, no change
    // The same list object changes hands: its user id becomes "7", and the two views of user 1
    // give way to one.
    ASSERT_EQ(document_->GetMyViews(TRUE), list);
    EXPECT_EQ(list->m_strUserId, "7");
    ASSERT_EQ(list->m_views.size(), 1u);
    EXPECT_EQ(list->m_views.front()->m_strLabel, "Seven's");
    EXPECT_EQ(list->m_views.front()->m_strUserId, "7");
}

TEST_F(CollectionsTest, WithoutAKeyHandleCollectionsStayEmptyAndAreKept) {
    // With the server stopped no key can be opened. The getters still answer with an empty object
    // and give the same one next time, and my views carry the user id even though no view could be
    // read.
    server_->Stop();
    ManageViewList* manage = document_->GetManageViews(FALSE);
    ASSERT_NE(manage, nullptr);
    EXPECT_TRUE(manage->empty());
    MyViewList* mine = document_->GetMyViews(FALSE);
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->m_views.empty());
    EXPECT_EQ(mine->m_strUserId, "1");
    EXPECT_EQ(document_->GetManageViews(FALSE), manage);
    EXPECT_TRUE(document_->GetPollingServers()->empty());
}

// A later area's list, known to the document by its type only.
struct ReportDefinitionList {
    // Counts the living objects so that the tests can see lists freed or left over. The copy
    // operations are deleted below, so no object can appear without being counted.
    static int alive;
    ReportDefinitionList() { ++alive; }
    ~ReportDefinitionList() { --alive; }
    ReportDefinitionList(const ReportDefinitionList&) = delete;
    ReportDefinitionList& operator=(const ReportDefinitionList&) = delete;
    int loads = 0;
    std::string server;  // where the last load read from
    bool keyed = false;  // whether the load was given a key handle
};
int ReportDefinitionList::alive = 0;

// Another area's list, made by its maker (no default constructor) and with nothing to read.
struct NetJobModel {
    // Without a default constructor the document cannot make this type on its own, so its
    // registration has to supply make.
    explicit NetJobModel(int first) : firstJob(first) {}
    int firstJob;
};

// Registers ReportDefinitionList with `reload`, its load recording what it was given.
void RegisterReportDefinitions(DocumentSlotReload reload) {
    DocumentSlotType<ReportDefinitionList> type;
    type.load = [](ReportDefinitionList& list, const std::string& server, void*& key) {
        ++list.loads;
        list.server = server;
        list.keyed = key != nullptr;
    };
    type.reload = reload;
    RegisterDocumentSlot(std::move(type));
}

TEST_F(CollectionsTest, SlotsOfLaterAreasAreMadeOnFirstUseAndFreedWithTheDocument) {
    // The registered types are kept outside the document and last beyond one test, so they are
    // cleared at the start and again at the end.
    ClearDocumentSlotTypes();
    ReportDefinitionList::alive = 0;
    // Nobody registered the type: nothing is made.
    EXPECT_EQ(document_->GetDocumentSlot<ReportDefinitionList>(), nullptr);
    EXPECT_EQ(ReportDefinitionList::alive, 0);

    RegisterReportDefinitions(DocumentSlotReload::kInPlace);
    DocumentSlotType<NetJobModel> jobs;
    jobs.make = [] { return std::make_unique<NetJobModel>(42); };
    RegisterDocumentSlot(std::move(jobs));
    ReportDefinitionList* list = document_->GetDocumentSlot<ReportDefinitionList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->loads, 1);
    EXPECT_TRUE(list->keyed);
    EXPECT_EQ(list->server, host_.serverAddress);
    // Kept: the same list, not read again.
    EXPECT_EQ(document_->GetDocumentSlot<ReportDefinitionList>(), list);
    EXPECT_EQ(list->loads, 1);
    // Each type has its own slot, made by its own maker.
    NetJobModel* model = document_->GetDocumentSlot<NetJobModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->firstJob, 42);
    // The registration of this type set neither load nor reload, so asking for a reload hands back
    // the model already made.
    EXPECT_EQ(document_->GetDocumentSlot<NetJobModel>(true), model);
    EXPECT_EQ(ReportDefinitionList::alive, 1);
    // Another document makes its own; each goes with its document.
    auto other = std::make_unique<CHqDataDocoment>();
    EXPECT_NE(other->GetDocumentSlot<ReportDefinitionList>(), list);
    EXPECT_EQ(ReportDefinitionList::alive, 2);
    other.reset();
    EXPECT_EQ(ReportDefinitionList::alive, 1);
    document_.reset();
    EXPECT_EQ(ReportDefinitionList::alive, 0);
    ClearDocumentSlotTypes();
}

TEST_F(CollectionsTest, SlotsReloadAsTheirAreaRegistered) {
    const struct {
        const char* name;
        DocumentSlotReload reload;
        bool sameObject;
        // The load count belongs to the object. In place, the first list is read twice and shows
        // 2; replaced, a new list starts at 0 and shows 1; with kNone the first list stays at 1.
        int loadsAfter;  // of the list the reload answers
    } cases[] = {
        {"in place", DocumentSlotReload::kInPlace, true, 2},
        {"replace", DocumentSlotReload::kReplace, false, 1},
        {"none", DocumentSlotReload::kNone, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearDocumentSlotTypes();
        // This has to precede the reset of alive. The old list's destructor lowers the counter, so
        // after a reset it would go to -1 and the later check for 1 would fail.
        document_ = std::make_unique<CHqDataDocoment>();  // the last case's list goes with it
        ReportDefinitionList::alive = 0;
        RegisterReportDefinitions(c.reload);
        ReportDefinitionList* first = document_->GetDocumentSlot<ReportDefinitionList>();
        ASSERT_NE(first, nullptr);
        ReportDefinitionList* reloaded = document_->GetDocumentSlot<ReportDefinitionList>(true);
        ASSERT_NE(reloaded, nullptr);
        EXPECT_EQ(reloaded == first, c.sameObject);
        EXPECT_EQ(reloaded->loads, c.loadsAfter);
        EXPECT_EQ(ReportDefinitionList::alive, 1) << "a replaced list is freed";
        EXPECT_EQ(document_->GetDocumentSlot<ReportDefinitionList>(), reloaded);
    }
    document_.reset();
    EXPECT_EQ(ReportDefinitionList::alive, 0);
    ClearDocumentSlotTypes();
}

TEST_F(CollectionsTest, SlotsWithoutAKeyHandleOrAMadeListStayAsTheDocumentsOwn) {
    ClearDocumentSlotTypes();
    ReportDefinitionList::alive = 0;
    RegisterReportDefinitions(DocumentSlotReload::kInPlace);
    // A maker that cannot make its list: null, and a later call tries again.
    int tries = 0;
    DocumentSlotType<NetJobModel> failing;
    // The maker holds a reference to the local tries and stays registered until
    // ClearDocumentSlotTypes at the end, so it must not be called after this test.
    failing.make = [&tries] {
        ++tries;
        return std::unique_ptr<NetJobModel>();
    };
    RegisterDocumentSlot(std::move(failing));
    EXPECT_EQ(document_->GetDocumentSlot<NetJobModel>(), nullptr);
    EXPECT_EQ(document_->GetDocumentSlot<NetJobModel>(), nullptr);
    EXPECT_EQ(tries, 2);
    // Without a key handle the list is made, left unread and kept, as the document's own are.
    server_->Stop();
    ReportDefinitionList* list = document_->GetDocumentSlot<ReportDefinitionList>();
    ASSERT_NE(list, nullptr);
    // The load is skipped, not called with a null key; otherwise the count would be 1.
    EXPECT_EQ(list->loads, 0);
    EXPECT_EQ(document_->GetDocumentSlot<ReportDefinitionList>(), list);
    document_.reset();
    EXPECT_EQ(ReportDefinitionList::alive, 0);
    ClearDocumentSlotTypes();
}

TEST_F(CollectionsTest, EditingMapAnswersOnlyForNodesButAlwaysHandsOutTheValue) {
    CHqDataDocoment& doc = *document_;
    // The document stores a pointer to this local node, so the entry is taken out again before the
    // node goes out of scope.
    TreeData node;
    node.SetId("1.SD.1");
    doc.SetTreeData("1.SD.1", &node);
    std::uint32_t value = 99;
    EXPECT_FALSE(doc.FindEditingObject("1.SD.1", value));
    EXPECT_EQ(value, 99u);  // not in the map: untouched

    EXPECT_EQ(doc.SetEditingObject("1.SD.1", 0), 1);
    EXPECT_TRUE(doc.FindEditingObject("1.SD.1", value));  // 0 counts as being edited
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(doc.SetEditingObject("1.SD.1", 0x4711), 1);
    EXPECT_TRUE(doc.FindEditingObject("1.SD.1", value));
    EXPECT_EQ(value, 0x4711u);

    // No tree node has this id, so the lookup answers false, yet it still hands out 0x815. Callers
    // must not take false to mean that their value is unchanged.
    EXPECT_EQ(doc.SetEditingObject("9.SD.9", 0x815), 1);
    value = 0;
    EXPECT_FALSE(doc.FindEditingObject("9.SD.9", value));
    EXPECT_EQ(value, 0x815u);

    EXPECT_EQ(doc.RemoveEditingObject("1.SD.1"), 1);
    // Removing an id that is no longer there gives the same 1, so the result does not tell whether
    // an entry existed.
    EXPECT_EQ(doc.RemoveEditingObject("1.SD.1"), 1);
    EXPECT_FALSE(doc.FindEditingObject("1.SD.1", value));
    doc.RemoveTreeData("1.SD.1");
}

TEST_F(CollectionsTest, SubtreeIdsComeInPreOrder) {
    // 1 -> {1.SG.1 -> {1.SG.1.SD.5 -> {monitor}}, 1.SD.1}; ids added to the list as they are.
    struct Node {
        const char* id;
        // A parent stands before its children in this table, because the loop looks it up in the
        // document with FindTreeData.
        const char* parent;
    } shape[] = {{"1", nullptr},
                 {"1.SG.1", "1"},
                 {"1.SG.1.SD.5", "1.SG.1"},
                 {"1.SG.1.SD.5.SubMonitor.Ping_1", "1.SG.1.SD.5"},
                 {"1.SD.1", "1"}};
    // The vector owns the nodes, while the document and the tree links hold plain pointers.
    // Growing the vector moves the unique_ptrs, not the nodes, so those pointers stay valid.
    std::vector<std::unique_ptr<TreeData>> nodes;
    for (const Node& n : shape) {
        nodes.push_back(std::make_unique<TreeData>());
        nodes.back()->SetId(n.id);
        document_->SetTreeData(n.id, nodes.back().get());
        if (n.parent != nullptr) {
            TreeData* parent = nullptr;
            ASSERT_EQ(document_->FindTreeData(n.parent, parent), 0);
            TreeData::AddChild(nodes.back().get(), parent);
            nodes.back()->m_pParent = parent;
        }
    }
    // A node's whole branch comes before its next sibling: the device and monitor below 1.SG.1 are
    // listed ahead of 1.SD.1.
    struct Case {
        const char* start;
        std::list<std::string> expected;
    } cases[] = {
        {"1", {"1", "1.SG.1", "1.SG.1.SD.5", "1.SG.1.SD.5.SubMonitor.Ping_1", "1.SD.1"}},
        {"1.SG.1.SD.5", {"1.SG.1.SD.5", "1.SG.1.SD.5.SubMonitor.Ping_1"}},
        {"1.SD.1", {"1.SD.1"}},
        {"7.SD.7", {"7.SD.7"}},  // not a node: the id alone
    };
    for (const Case& c : cases) {
        std::list<std::string> ids{"kept"};
        document_->CollectSubtreeIds(c.start, ids);
        std::list<std::string> expected = c.expected;
        expected.push_front("kept");  // appended after what the list held
        EXPECT_EQ(ids, expected) << c.start;
    }
    // The document outlives the nodes, so its pointers are removed before the vector frees them.
    for (const Node& n : shape) document_->RemoveTreeData(n.id);
}

}  // namespace
