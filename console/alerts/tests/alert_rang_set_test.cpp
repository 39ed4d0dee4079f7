// The scope page on the headless screen over a small object tree in the application's document:
// the rule's ids preset, what OK collects from checked, partly checked and never expanded items,
// a preset root that starts checked, and its picture in English and Chinese.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "console/alerts/alert_rang_set.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"

namespace alert_rang_set_test {

using alerts::CAlertRangSet;

// One row of the object table below. The texts are literals, so rows can be copied into objects at
// any time without an owner.
struct ScopeObject {
    const char* id;
    int kind;
    const char* name;
};

// The ids spell out the tree: "1.SG.1.SD.5" is device 5 inside group "1.SG.1", and a
// ".SubMonitor." part names a monitor below its device. Kind 3 is the group, 2 a device and 1 a
// monitor. Below the root this gives one branch with a single monitor and one device with two, and
// the scope test depends on that difference.
const ScopeObject kObjects[] = {
    {"1.SG.1", 3, "Branch office"},
    {"1.SG.1.SD.5", 2, "Branch router"},
    {"1.SG.1.SD.5.SubMonitor.Ping_1", 1, "Ping"},
    {"1.SD.1", 2, "Windows server"},
    {"1.SD.1.SubMonitor.Cpu_1", 1, "CPU"},
    {"1.SD.1.SubMonitor.Ping_1", 1, "Ping"},
};

class AlertRangSetTest : public alerts_test::AlertDialogTest {
protected:
    AlertRangSetTest() : AlertDialogTest(640, 420) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
        document.GetLoadContext().administrator = true;
        TreeData* root = document.GetRootNode();
        // The root is set up by hand and entered under "1", the prefix of each id in the table,
        // before the tree is built from the objects.
        root->SetId("1");
        root->m_nType = TreeData::kKindTopGroup;
        root->SetName(CString("Headquarters"));
        document.SetTreeData("1", root);
        for (const ScopeObject& o : kObjects) {
            objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}"));
            objects_.back()->m_strId = o.id;
            objects_.back()->m_strName = o.name;
            objects_.back()->m_nType = o.kind;
            // The document gets a raw pointer and objects_ stays the owner. Each object has its
            // own allocation, so growth of the vector does not move it.
            document.SetCommObj(o.id, objects_.back().get());
        }
        document.BuildObjectTree();
        ASSERT_TRUE(holder_.CreateEx(0, AfxDefaultWndClass(), "holder", WS_POPUP | WS_VISIBLE, 10,
                                     10, 600, 380, nullptr, nullptr));
    }
    void TearDown() override {
        holder_.DestroyWindow();
        AlertDialogTest::TearDown();
        // The application instance goes before objects_ is cleared, because its document was given
        // raw pointers to those objects.
        CHqBaseApp::DeleteInstance();
        objects_.clear();
    }
    // FindTreeData reports success with 0; any other result becomes nullptr here, so callers need
    // to test one thing.
    static TreeData* Node(const std::string& id) {
        TreeData* node = nullptr;
        return CHqBaseApp::GetInstance()->GetDataDocument().FindTreeData(id, node) == 0 ? node
                                                                                        : nullptr;
    }
    // Finds the tree item whose pData is the document's node for the id. It looks at the top items
    // and their direct children and no deeper, so a monitor below a device yields nullptr even
    // when its item exists.
    static CDSTreeCtrl::Node* ItemOf(CAlertRangSet& page, const std::string& id) {
        const TreeData* node = Node(id);
        for (CDSTreeCtrl::Node* item = page.Tree().GetRootItem(); item != nullptr;
             item = item->pNext) {
            if (item->pData == node) return item;
            for (CDSTreeCtrl::Node* child = item->pChild; child != nullptr; child = child->pNext)
                if (child->pData == node) return child;
        }
        return nullptr;
    }
    // Scope and root are set before the window is created, and SetupOnce is left to the test, so a
    // test can also look at the page before its tree is filled. The page is a child of holder_,
    // which has to outlive it.
    std::unique_ptr<CAlertRangSet> Page(std::vector<std::string> scope, TreeData* root = nullptr) {
        auto page = std::make_unique<CAlertRangSet>();
        page->m_scope = std::move(scope);
        page->m_pRoot = root;
        EXPECT_TRUE(page->Create(CAlertRangSet::kTemplate, &holder_));
        page->ShowWindow(SW_SHOW);
        return page;
    }
    CWnd holder_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
};

// Follows one page through a chain of check changes. Each CollectScope overwrites m_scope, so the
// later expectations build on the check marks left by the steps before.
TEST_F(AlertRangSetTest, NeverExpandedItemsKeepTheIdsChosenBelowThem) {
    const std::vector<std::string> scope = {"1.SD.1.SubMonitor.Cpu_1",
                                            "1.SG.1.SD.5.SubMonitor.Ping_1"};
    auto page = Page(scope);
    page->CollectScope();  // not set up yet: the scope stays
    EXPECT_EQ(page->m_scope, scope);
    page->SetupOnce();
    // The second call must add nothing: the root item still has no sibling afterwards.
    page->SetupOnce();
    ASSERT_NE(page->Tree().GetRootItem(), nullptr);
    EXPECT_EQ(page->Tree().GetRootItem()->pNext, nullptr);
    page->CollectScope();
    std::vector<std::string> kept = page->m_scope;
    // Sorted because the order in which the ids are collected is not part of what is tested.
    std::sort(kept.begin(), kept.end());
    // The device is partly covered and never expanded: its chosen monitor stays. The branch's
    // one monitor is chosen, so the branch starts checked and is taken whole.
    EXPECT_EQ(kept, (std::vector<std::string>{"1.SD.1.SubMonitor.Cpu_1", "1.SG.1"}));
    // Checking a device takes it whole.
    CDSTreeCtrl::Node* device = ItemOf(*page, "1.SD.1");
    ASSERT_NE(device, nullptr);
    // The branch is already checked, so with this device both children of the root are covered and
    // the two ids shrink to the single id "1".
    page->Tree().SetCheck(device, TRUE);
    page->CollectScope();
    EXPECT_EQ(page->m_scope, std::vector<std::string>{"1"}) << "all below the root: the root";
    // Without the branch the root is no longer covered whole, so the scope falls back from "1" to
    // the one child still checked.
    page->Tree().SetCheck(ItemOf(*page, "1.SG.1"), FALSE);
    page->CollectScope();
    EXPECT_EQ(page->m_scope, std::vector<std::string>{"1.SD.1"});
    // Everything cleared: an empty scope (the sheet's OK then refuses it).
    page->Tree().SetCheck(page->Tree().GetRootItem(), FALSE);
    page->CollectScope();
    EXPECT_TRUE(page->m_scope.empty());
    page->DestroyWindow();
}

// The scope is empty here, so the check mark can come only from the preset root, and collecting
// gives that root's own id back.
TEST_F(AlertRangSetTest, APresetRootStartsChecked) {
    auto page = Page({}, Node("1.SD.1"));
    page->SetupOnce();
    ASSERT_NE(page->Tree().GetRootItem(), nullptr);
    EXPECT_NE(page->Tree().GetRootItem()->dwState & DSTIS_CHECKED, 0u);
    page->CollectScope();
    EXPECT_EQ(page->m_scope, std::vector<std::string>{"1.SD.1"});
    page->DestroyWindow();
}

TEST_F(AlertRangSetTest, PictureInEnglishAndChinese) {
    for (const auto& [locale, shot] :
         {std::pair{1033, "alert-scope-en"}, std::pair{2052, "alert-scope-zh"}}) {
        // The language is chosen before the page is created, so that its texts are loaded in it.
        // 1033 is US English and 2052 simplified Chinese.
        UseLanguage(locale);
        auto page = Page({"1.SD.1.SubMonitor.Cpu_1"});
        page->MoveWindow(0, 0, 600, 380);
        page->SetupOnce();
        Shot(shot);
        EXPECT_NE(page->Tree().GetRootItem(), nullptr);
        page->DestroyWindow();
    }
    // Returns to English so that the test does not end with Chinese selected.
    UseLanguage(1033);
}

}  // namespace alert_rang_set_test
