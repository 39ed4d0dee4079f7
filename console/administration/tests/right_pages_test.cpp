// The seven rights pages of the group dialog over the stand-in data server with the sample's
// right names (userright), on a headless screen: which objects a sub-group sees, what the
// administrators' group shows, how the device page keeps chosen rights pending until Apply,
// the function page's veto, the receivers a sub-group may get, the Visio upload box, a missing
// category, and pictures of the pages in English and Chinese
// (<build>/artefacts/console/administration/rights_page_*).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/administration/alert_right_dlg.h"
#include "console/administration/business_right_dlg.h"
#include "console/administration/device_right_dlg.h"
#include "console/administration/email_right_dlg.h"
#include "console/administration/func_right_dlg.h"
#include "console/administration/topo_right_dlg.h"
#include "console/administration/viso_right_dlg.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/user_group.h"
#include "console/data/key_handle_pool.h"
#include "console/data/plugin_label_cache.h"
#include "data_server_fixture.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "text_pack_host.h"

namespace right_pages_test {

using TextDataHost = TextPackHost<TestDataHost>;

class RightPagesTest : public SkinDialogFixture<DataServerFixture> {
protected:
    RightPagesTest() : SkinDialogFixture(520, 450, "artefacts/console/administration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        ASSERT_TRUE(owner_.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 520, 450,
                                    nullptr, nullptr));
        // The objects: a top node, the group 1 with 1.SD.2 (a device and its monitor below it),
        // 1.SD.20 (a device) and a device 1.SD.5 of its own.
        top_ = Make("All objects", "0", TreeData::kKindTopGroup, nullptr);
        TreeData* one = Make("Head office", "1", TreeData::kKindGroup, top_);
        TreeData* two = Make("Data centre", "1.SD.2", TreeData::kKindGroup, one);
        TreeData* three = Make("Core switch", "1.SD.2.3", TreeData::kKindDevice, two);
        Make("Ping", "1.SD.2.3.SubMonitor.Ping_", TreeData::kKindMonitor, three);
        TreeData* twenty = Make("Branch", "1.SD.20", TreeData::kKindGroup, one);
        Make("Branch router", "1.SD.20.1", TreeData::kKindDevice, twenty);
        Make("Printer", "1.SD.5", TreeData::kKindDevice, one);
        parent_.m_strName = "Operators";
        parent_.m_rightMaps[0] = {{"1.SD.2", {"group"}}, {"1.SD.2.3", {"viewdevice"}}};
        parent_.m_funcRights = {"viewreport", "setting"};
        *parent_.RightsOf("Alert_") = {{"7", {"viewalert"}}};
        *parent_.RightsOf("Email_") = {{"11", {"emailmanager"}}};
        *parent_.RightsOf("Sms_") = {{"21", {"smsmanager"}}};
    }
    void TearDown() override {
        pages_.clear();
        owner_.DestroyWindow();
        DestroyKeyPoolRegistry();
        SkinDialogFixture::TearDown();
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        text_.texts.UseTextModule(textModule_);
        text_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    TreeData* Make(const char* name, const char* id, int kind, TreeData* parent) {
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetName(name);
        node->SetId(IdText(id));
        node->m_nType = kind;
        node->m_pParent = parent;
        if (parent != nullptr) TreeData::AddChild(node, parent);
        return node;
    }
    template <class Page>
    Page& Open(std::unique_ptr<Page> page, CUserGroup* parent, const RightListMap* edited,
               bool whole = false) {
        page->m_pParentGroup = parent;
        page->m_pGroupRights = edited;
        page->m_bWholeRights = whole;
        page->m_notice = [this](const std::string& text) { notices_.push_back(text); };
        Page& made = *page;
        pages_.push_back(std::move(page));
        EXPECT_TRUE(made.CreatePage(&owner_));
        made.ShowWindow(SW_SHOW);
        return made;
    }
    CDeviceRightDlg& Device(CUserGroup* parent, const RightListMap* edited, bool whole = false) {
        auto page = std::make_unique<CDeviceRightDlg>();
        page->m_pTopNode = top_;
        return Open(std::move(page), parent, edited, whole);
    }
    // The tree's notification of `code` for its current node, as a click sends it.
    static void Notify(CWnd& page, CDSTreeCtrl& tree, UINT code) {
        NMDSTREE note{};
        note.hdr.hwndFrom = tree.m_hWnd;
        note.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(tree.m_hWnd));
        note.hdr.code = code;
        note.pCurItem = tree.GetSelectedItem();
        page.SendMessage(WM_NOTIFY, note.hdr.idFrom, reinterpret_cast<LPARAM>(&note));
    }
    // Selects the node and ticks (or unticks) it as the operator's click does.
    static void Tick(CWnd& page, CDSTreeCtrl& tree, RightNode* node, bool tick = true) {
        tree.SelectItem(node);
        tree.SetCheck(node, tick ? TRUE : FALSE);
        Notify(page, tree, DSTN_CHECKCLICK);
    }
    void Remove(const std::string& path) {
        void* key = nullptr;
        ASSERT_EQ(OpenKey(server, "ZQ_INI", path, key, 8), 1) << path;
        ASSERT_EQ(DeleteKey(key), 1) << path;
        CloseCTHandle(key);
    }
    // Object trees carry CommonRight records, right trees (and the function tree) RightProps.
    RightNode* Find(CDSTreeCtrl& tree, const std::string& key) {
        RightNode* found = nullptr;
        const bool rights = IsRightTree(tree);
        ForEachRightNode(tree.GetRootItem(), [&](RightNode* node) {
            const std::string name = rights ? (PropOf(node) ? PropOf(node)->m_strName : "")
                                            : (RightOf(node) ? RightOf(node)->m_strKey : "");
            if (found == nullptr && name == key) found = node;
        });
        return found;
    }
    std::vector<std::string> Keys(CDSTreeCtrl& tree) {
        std::vector<std::string> keys;
        const bool rights = IsRightTree(tree);
        ForEachRightNode(tree.GetRootItem(), [&](RightNode* node) {
            if (rights && PropOf(node) != nullptr) keys.push_back(PropOf(node)->m_strName);
            if (!rights && RightOf(node) != nullptr) keys.push_back(RightOf(node)->m_strKey);
        });
        return keys;
    }
    // Whether the tree's nodes carry one of the pages' RightProps (else CommonRights).
    bool IsRightTree(CDSTreeCtrl& tree) const {
        const RightNode* root = tree.GetRootItem();
        if (root == nullptr) return false;
        for (const auto& page : pages_)
            for (const auto& prop : page->m_props)
                if (prop.get() == root->pData) return true;
        return false;
    }
    static bool AllTicked(CDSTreeCtrl& tree) {
        bool all = tree.GetRootItem() != nullptr;
        ForEachRightNode(tree.GetRootItem(),
                         [&all](RightNode* node) { all = all && IsTicked(node); });
        return all;
    }
    RightList RightsOf(CDSTreeCtrl& tree, const std::string& key) {
        RightNode* node = Find(tree, key);
        return node != nullptr && RightOf(node) != nullptr ? RightOf(node)->m_rights : RightList{};
    }

    TextDataHost text_;
    CWnd owner_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
    TreeData* top_ = nullptr;
    CUserGroup parent_{"UG.1"};
    CUserGroup administrators_{"UG"};
    std::vector<std::unique_ptr<CRightPageDlg>> pages_;
    std::vector<std::string> notices_;
};

TEST_F(RightPagesTest, RightTreesComeFromTheServerInItsOrderTranslated) {
    CPluginLabelCache& labels = GetDataHost().GetPluginLabelCache();
    labels.m_translations["Operate devices"] = "Run devices";
    CDeviceRightDlg& page = Device(&administrators_, nullptr);
    labels.m_translations.erase("Operate devices");
    EXPECT_EQ(Keys(page.m_rightTree), (std::vector<std::string>{"group", "viewgroup", "opgroup"}));
    EXPECT_EQ(Keys(page.m_deviceTree),
              (std::vector<std::string>{"device", "viewdevice", "opdevice"}));
    EXPECT_STREQ(page.m_pDeviceRoot->szText, "Devices");
    EXPECT_STREQ(page.m_pDeviceRoot->pChild->pNext->szText, "Run devices");
}

TEST_F(RightPagesTest, AMissingCategoryGivesAnEmptyRightTreeAndThePageStillOpens) {
    Remove("userright\\alertmanager");
    const RightListMap edited = {{"7", {"viewalert"}}};
    CAlertRightDlg& page = Open(std::make_unique<CAlertRightDlg>([] {
                                    return std::vector<RightObject>{{"7", "Disk full", {}}};
                                }),
                                &administrators_, &edited);
    EXPECT_EQ(page.m_pCategoryRoot, nullptr);
    EXPECT_EQ(page.m_rightTree.GetRootItem(), nullptr);
    EXPECT_EQ(RightsOf(page.m_objectTree, "7"), RightList{"viewalert"});
    page.m_objectTree.SelectItem(Find(page.m_objectTree, "7"));
    Notify(page, page.m_objectTree, DSTN_SELCHANGED);  // nothing to show it in
    EXPECT_TRUE(page.IsApplyEnabled());
}

TEST_F(RightPagesTest, ASubGroupSeesOnlyTheBranchItsParentHolds) {
    CDeviceRightDlg& page = Device(&parent_, nullptr);
    // 1.SD.2's digits begin 1.SD.20's: the added dot keeps the branch out.
    EXPECT_EQ(Keys(page.m_objectTree), (std::vector<std::string>{"0", "1", "1.SD.2", "1.SD.2.3"}));
    EXPECT_FALSE(page.IsApplyEnabled());
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page.m_hWnd, CDeviceRightDlg::kSecondApplyId)));

    // At OK a ticked group 1 is dropped (no parent key is a prefix of its id); the ticked device
    // keeps the right the parent holds on it, once per right tree that is on (both are: the
    // ticked device ticks its group).
    RightNode* one = Find(page.m_objectTree, "1");
    Tick(page, page.m_objectTree, one);
    RightOf(one)->m_pendingRights = {"group"};
    RightOf(Find(page.m_objectTree, "1.SD.2.3"))->m_pendingRights = {"viewdevice", "opdevice"};
    page.ApplyRights();
    RightListMap result;
    CollectObjectRights(page.m_objectTree, result, page.ParentMap("Scope_"), false);
    EXPECT_EQ(result, (RightListMap{{"1.SD.2.3", {"viewdevice", "viewdevice"}}}));
}

TEST_F(RightPagesTest, UnderTheAdministratorsEveryObjectIsListedAndStored) {
    CDeviceRightDlg& page = Device(&administrators_, nullptr);
    EXPECT_EQ(Keys(page.m_objectTree),
              (std::vector<std::string>{"0", "1", "1.SD.2", "1.SD.2.3", "1.SD.20", "1.SD.20.1",
                                        "1.SD.5"}));
    Tick(page, page.m_objectTree, Find(page.m_objectTree, "1"));
    for (const char* key : {"1", "1.SD.20.1"})
        RightOf(Find(page.m_objectTree, key))->m_pendingRights = {"opdevice"};
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CRightPageDlg::kApplyId, BN_CLICKED), 0);
    EXPECT_FALSE(page.IsApplyEnabled());
    RightListMap result;
    CollectObjectRights(page.m_objectTree, result, page.ParentMap("Scope_"), true);
    // Both right trees are on (the top node was shown last): each pending right is listed twice.
    EXPECT_EQ(result, (RightListMap{{"1", {"opdevice", "opdevice"}},
                                    {"1.SD.20.1", {"opdevice", "opdevice"}}}));
}

TEST_F(RightPagesTest, TheAdministratorsGroupShowsEveryNodeOfEveryTreeTicked) {
    const RightListMap stored;  // the group exists: its maps are given, here empty
    CDeviceRightDlg& device = Device(&administrators_, &stored, true);
    EXPECT_TRUE(AllTicked(device.m_objectTree));
    EXPECT_TRUE(AllTicked(device.m_rightTree));
    EXPECT_TRUE(AllTicked(device.m_deviceTree));
    CFuncRightDlg& func = Open(std::make_unique<CFuncRightDlg>(), &administrators_, &stored, true);
    EXPECT_TRUE(AllTicked(func.m_objectTree));
    EXPECT_EQ(Keys(func.m_objectTree),
              (std::vector<std::string>{"usermanager", "setting", "toolmanager", "OperateLog",
                                        "report", "viewreport", "opreport"}));
    CTopoRightDlg& topo =
        Open(std::make_unique<CTopoRightDlg>([] {
                 return std::vector<RightObject>{{"2", "Backbone", {{"2.SD.1", "Floor 1", {}}}}};
             }),
             &administrators_, &stored, true);
    EXPECT_TRUE(AllTicked(topo.m_objectTree));
    EXPECT_TRUE(AllTicked(topo.m_rightTree));
    CEmailRightDlg& email = Open(
        std::make_unique<CEmailRightDlg>([] {
            return CEmailRightDlg::Receivers{{{"11", "Ops mail", {}}}, {{"21", "Ops phone", {}}}};
        }),
        &administrators_, &stored, true);
    EXPECT_TRUE(AllTicked(email.EmailTree()));
    EXPECT_TRUE(AllTicked(email.SmsTree()));
}

TEST_F(RightPagesTest, DeviceRightsStayPendingUntilApply) {
    const RightListMap edited = {{"1.SD.2.3", {"viewdevice"}}};
    CDeviceRightDlg& page = Device(&administrators_, &edited);
    RightNode* device = Find(page.m_objectTree, "1.SD.2.3");
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(IsTicked(device));
    EXPECT_EQ(RightOf(device)->m_rights, RightList{"viewdevice"});
    // After loading the device tree shows the entry's node and the group tree is off.
    EXPECT_TRUE(IsTicked(Find(page.m_deviceTree, "viewdevice")));
    EXPECT_FALSE(page.m_rightTree.IsWindowEnabled());
    EXPECT_TRUE(page.m_deviceTree.IsWindowEnabled());

    page.m_objectTree.SelectItem(device);
    Notify(page, page.m_objectTree, DSTN_SELCHANGED);
    EXPECT_TRUE(page.IsApplyEnabled());
    Tick(page, page.m_deviceTree, Find(page.m_deviceTree, "opdevice"));
    // Both rights of the category: the category alone is pending, nothing stored yet.
    EXPECT_EQ(RightOf(device)->m_pendingRights, RightList{"device"});
    RightListMap before;
    CollectObjectRights(page.m_objectTree, before, nullptr, true);
    EXPECT_EQ(before, (RightListMap{{"1.SD.2.3", {"viewdevice"}}}));
    EXPECT_TRUE(page.IsApplyEnabled());  // the group dialog asks before it closes

    page.SendMessage(WM_COMMAND, MAKEWPARAM(CRightPageDlg::kApplyId, BN_CLICKED), 0);
    RightListMap after;
    CollectObjectRights(page.m_objectTree, after, nullptr, true);
    // The device ticks its group 1.SD.2 (its only child), so the group tree is on as well and
    // the pending right is listed once per tree.
    EXPECT_TRUE(page.m_rightTree.IsWindowEnabled());
    EXPECT_EQ(after, (RightListMap{{"1.SD.2.3", {"device", "device"}}}));
    EXPECT_FALSE(page.IsApplyEnabled());
}

TEST_F(RightPagesTest, AnObjectUnderATickedGroupInheritsAndStoresNothing) {
    const RightListMap edited = {{"1.SD.2", {"viewgroup"}}};
    CDeviceRightDlg& page = Device(&administrators_, &edited);
    RightNode* device = Find(page.m_objectTree, "1.SD.2.3");
    EXPECT_TRUE(IsTicked(device));
    EXPECT_TRUE(RightOf(device)->m_rights.empty());
    EXPECT_EQ(RightOf(device)->m_pendingRights, RightList{"viewgroup"});
    EXPECT_FALSE(IsTicked(Find(page.m_objectTree, "1.SD.20")));
    RightListMap result;
    CollectObjectRights(page.m_objectTree, result, nullptr, true);
    EXPECT_EQ(result, edited);

    // A device shown while a group is ticked keeps the group tree on; with no ticked group left
    // the group tree goes grey.
    page.m_objectTree.SelectItem(device);
    Notify(page, page.m_objectTree, DSTN_SELCHANGED);
    EXPECT_TRUE(page.m_rightTree.IsWindowEnabled());
    Tick(page, page.m_objectTree, Find(page.m_objectTree, "1.SD.2"), false);
    Tick(page, page.m_objectTree, Find(page.m_objectTree, "1.SD.5"));
    EXPECT_FALSE(page.m_rightTree.IsWindowEnabled());
    EXPECT_STREQ(page.m_rightTree.m_szBackColorKey, CDeviceRightDlg::kDisabledBack);
}

TEST_F(RightPagesTest, ApplyKeepsOnlyWhatTheParentHoldsOnThatObject) {
    CDeviceRightDlg& page = Device(&parent_, nullptr);
    RightNode* branch = Find(page.m_objectTree, "1.SD.2");
    Tick(page, page.m_objectTree, branch);
    RightOf(branch)->m_pendingRights = {"opgroup", "viewgroup"};
    RightOf(Find(page.m_objectTree, "1.SD.2.3"))->m_pendingRights = {"opdevice", "viewdevice"};
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CDeviceRightDlg::kSecondApplyId, BN_CLICKED), 0);
    // The parent holds the category "group" on 1.SD.2 and only "viewdevice" on the device; both
    // trees are on, so a right that passes both tests is listed twice.
    EXPECT_EQ(RightOf(branch)->m_rights, (RightList{"opgroup", "viewgroup"}));
    EXPECT_EQ(RightsOf(page.m_objectTree, "1.SD.2.3"), (RightList{"viewdevice", "viewdevice"}));
    EXPECT_FALSE(page.IsApplyEnabled());
}

TEST_F(RightPagesTest, FunctionTicksTheParentLacksAreUndone) {
    struct Case {
        const char* node;
        std::vector<std::string> parentRights;
        bool stands;
    };
    const Case cases[] = {
        {"opreport", {}, false},          {"opreport", {"report"}, true},
        {"opreport", {"opreport"}, true}, {"viewreport", {"viewreport"}, true},
        {"setting", {"setting"}, true},   {"setting", {"report"}, false},
        {"OperateLog", {}, false},        {"report", {"viewreport"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        parent_.m_funcRights = c.parentRights;
        notices_.clear();
        CFuncRightDlg& page = Open(std::make_unique<CFuncRightDlg>(), &parent_, nullptr);
        RightNode* node = Find(page.m_objectTree, c.node);
        ASSERT_NE(node, nullptr);
        Tick(page, page.m_objectTree, node);
        EXPECT_EQ(IsTicked(node), c.stands);
        EXPECT_EQ(notices_.size(), c.stands ? 0u : 1u);
        if (!c.stands) {
            EXPECT_EQ(notices_[0], text_.LoadText(CFuncRightDlg::kRefusedText));
        }
        Tick(page, page.m_objectTree, node, false);  // unticking is never refused
        EXPECT_FALSE(IsTicked(node));
        EXPECT_EQ(notices_.size(), c.stands ? 0u : 1u);
    }
}

TEST_F(RightPagesTest, FunctionRightsAreMarkedAndCollectedByCategory) {
    CFuncRightDlg& page = Open(std::make_unique<CFuncRightDlg>(), &administrators_, nullptr);
    page.MarkFuncRights({"setting", "opreport", "unknown"});
    EXPECT_TRUE(IsTicked(Find(page.m_objectTree, "setting")));
    EXPECT_TRUE(Find(page.m_objectTree, "report")->dwState & DSTIS_INDETERMINATE);
    std::vector<std::string> rights;
    page.CollectFuncRights(rights);
    EXPECT_EQ(rights, (std::vector<std::string>{"setting", "opreport"}));
    page.MarkFuncRights({"viewreport"});
    rights.clear();
    page.CollectFuncRights(rights);
    EXPECT_EQ(rights, (std::vector<std::string>{"setting", "report"}));
}

TEST_F(RightPagesTest, ObjectPagesListMarkAndChooseByTheirRow) {
    const std::vector<RightObject> alerts = {
        {"7", "Disk full", {}}, {"70", "Fan stopped", {}}, {"8", "Link down", {}}};
    const RightListMap edited = {{"7", {"viewalert"}}};
    CAlertRightDlg& page =
        Open(std::make_unique<CAlertRightDlg>([&alerts] { return alerts; }), &parent_, &edited);
    EXPECT_EQ(Keys(page.m_objectTree), (std::vector<std::string>{"Alert", "7"}));
    EXPECT_EQ(Keys(page.m_rightTree),
              (std::vector<std::string>{"alertmanager", "viewalert", "opalert"}));
    RightNode* alert = Find(page.m_objectTree, "7");
    EXPECT_TRUE(IsTicked(alert));
    page.m_objectTree.SelectItem(alert);
    Notify(page, page.m_objectTree, DSTN_SELCHANGED);
    EXPECT_TRUE(IsTicked(Find(page.m_rightTree, "viewalert")));
    EXPECT_FALSE(IsTicked(Find(page.m_rightTree, "opalert")));
    // A choice in the right tree is final at once: no Apply is needed.
    Tick(page, page.m_rightTree, Find(page.m_rightTree, "viewalert"), false);
    Tick(page, page.m_rightTree, Find(page.m_rightTree, "opalert"));
    EXPECT_EQ(RightOf(alert)->m_rights, RightList{"opalert"});
    RightListMap result;
    CollectObjectRights(page.m_objectTree, result, page.ParentMap("Alert_"), false);
    EXPECT_EQ(result, (RightListMap{{"7", {"opalert"}}}));

    // The nested maps of the topology page: a map the parent does not hold leaves with its
    // sub-tree; one whose sub-map is held stays.
    *parent_.RightsOf("Topo_") = {{"2.SD.1", {"view"}}};
    CTopoRightDlg& topo =
        Open(std::make_unique<CTopoRightDlg>([] {
                 return std::vector<RightObject>{{"2", "Backbone", {{"2.SD.1", "Floor 1", {}}}},
                                                 {"3", "Plant", {{"3.SD.1", "Hall", {}}}}};
             }),
             &parent_, nullptr);
    EXPECT_EQ(Keys(topo.m_objectTree), (std::vector<std::string>{"Topo", "2", "2.SD.1"}));
    EXPECT_EQ(Find(topo.m_objectTree, "Topo")->szImageKey, std::string("NETTOPO_ROOT"));
}

TEST_F(RightPagesTest, ANewSubGroupGetsNoReceiverRights) {
    auto receivers = [] {
        return CEmailRightDlg::Receivers{{{"11", "Ops mail", {}}, {"12", "Boss mail", {}}},
                                         {{"21", "Ops phone", {}}}};
    };
    CEmailRightDlg& page = Open(std::make_unique<CEmailRightDlg>(receivers), &parent_, nullptr);
    EXPECT_EQ(Keys(page.EmailTree()), (std::vector<std::string>{"Rec", "11"}));
    EXPECT_EQ(Keys(page.SmsTree()), (std::vector<std::string>{"Rec", "21"}));
    Tick(page, page.EmailTree(), Find(page.EmailTree(), "11"));
    EXPECT_TRUE(IsTicked(page.EmailTree().GetRootItem()));  // its only receiver is ticked
    page.GrantReceiverRights();
    RightListMap email;
    CollectObjectRights(page.EmailTree(), email, page.ParentMap("Email_"), false);
    EXPECT_TRUE(email.empty());

    // Editing a group that held the receiver keeps it; under the administrators' group every
    // ticked receiver (and the root) gets the right.
    const RightListMap held = {{"11", {"emailmanager"}}};
    CEmailRightDlg& edit = Open(std::make_unique<CEmailRightDlg>(receivers), &parent_, &held);
    edit.GrantReceiverRights();
    RightListMap kept;
    CollectObjectRights(edit.EmailTree(), kept, edit.ParentMap("Email_"), false);
    EXPECT_EQ(kept, held);

    CEmailRightDlg& admin =
        Open(std::make_unique<CEmailRightDlg>(receivers), &administrators_, nullptr);
    Tick(admin, admin.SmsTree(), Find(admin.SmsTree(), "21"));
    admin.GrantReceiverRights();
    RightListMap sms;
    CollectObjectRights(admin.SmsTree(), sms, nullptr, true);
    EXPECT_EQ(sms, (RightListMap{{"Rec", {"smsmanager"}}, {"21", {"smsmanager"}}}));
}

TEST_F(RightPagesTest, TheVisioUploadBoxIsStoredByApply) {
    for (bool upload : {false, true}) {
        auto page = std::make_unique<CVisoRightDlg>([] {
            return std::vector<RightObject>{{"net.zip", "net.zip", {}}};
        });
        page->m_bUpload = upload;
        CVisoRightDlg& visio = Open(std::move(page), &administrators_, nullptr);
        EXPECT_EQ(::IsDlgButtonChecked(visio.m_hWnd, CVisoRightDlg::kUploadBox) == BST_CHECKED,
                  upload);
        ::CheckDlgButton(visio.m_hWnd, CVisoRightDlg::kUploadBox,
                         upload ? BST_UNCHECKED : BST_CHECKED);
        visio.SendMessage(WM_COMMAND, MAKEWPARAM(CVisoRightDlg::kUploadBox, BN_CLICKED), 0);
        EXPECT_TRUE(visio.IsApplyEnabled());
        EXPECT_EQ(visio.m_bUpload, upload);  // not before Apply
        visio.SendMessage(WM_COMMAND, MAKEWPARAM(CRightPageDlg::kApplyId, BN_CLICKED), 0);
        EXPECT_EQ(visio.m_bUpload, !upload);
        EXPECT_FALSE(visio.IsApplyEnabled());
    }
}

TEST_F(RightPagesTest, ScreenshotsOfThePages) {
    const RightListMap edited = {{"1.SD.2", {"viewgroup"}}, {"1.SD.2.3", {"opdevice"}}};
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        {
            CDeviceRightDlg& page = Device(&administrators_, &edited);
            page.m_objectTree.Expand(page.m_objectTree.GetRootItem(), 3);
            Shot("rights_page_device_" + language);
        }
        pages_.clear();
        {
            CFuncRightDlg& page = Open(std::make_unique<CFuncRightDlg>(), &parent_, nullptr);
            page.MarkFuncRights({"setting", "viewreport"});
            Shot("rights_page_function_" + language);
        }
        pages_.clear();
        {
            Open(std::make_unique<CEmailRightDlg>([] {
                     return CEmailRightDlg::Receivers{{{"11", "Ops mail", {}}},
                                                      {{"21", "Ops phone", {}}}};
                 }),
                 &administrators_, nullptr, true);
            Shot("rights_page_receivers_" + language);
        }
        pages_.clear();
        {
            auto page = std::make_unique<CVisoRightDlg>([] {
                return std::vector<RightObject>{{"net.zip", "net.zip", {}},
                                                {"plant.b.zip", "plant.b.zip", {}}};
            });
            page->m_bUpload = true;
            Open(std::move(page), &administrators_, nullptr);
            Shot("rights_page_visio_" + language);
        }
        pages_.clear();
    }
}

}  // namespace right_pages_test
