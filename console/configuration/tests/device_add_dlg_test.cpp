// The add-device dialog on the headless screen, opened by its request as the trees open it,
// over a local tree file of types and common devices and a stand-in data server: which choice
// OK takes on each tab, the double click and the menu of a type with and without description,
// keeping a type among the common devices, deleting the last device of a category, the size,
// the refusal of a dialog without templates, and its two tabs in English and Chinese
// (<build>/artefacts/console/configuration/).
#include "console/configuration/device_add_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/common/request_dialogs.h"
#include "console/configuration/comm_device_keys.h"
#include "console/configuration/device_com_name_dlg.h"
#include "console/configuration/register.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/command_bar_registry.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/temp_folder.h"

namespace device_add_dlg_test {

// Answers the dialog's calls for texts, server address, user and local tree file. The file handle
// goes out by reference, so the fixture that opens it and the dialog that reads it share one
// handle.
class AddHost : public CDataHost {
public:
    CResourceIni texts;
    // Starts at the value -1 as "not open"; SetUp opens the file into it and TearDown closes it.
    void* treeFile = reinterpret_cast<void*>(-1);
    std::string LoadText(int id) override {
        // A negative id gives an empty text here, because the cast to unsigned would turn -1 into
        // 4294967295 before the lookup.
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
    std::string GetServerAddress() override { return "127.0.0.1"; }
    // Must match the key "NewCommDevice\4" that MakeTemplates seeds; with another id the user's
    // common devices would not be found.
    std::string GetUserId() override { return "4"; }
    void*& GetLocalTreeFile() override { return treeFile; }
};

// One key to create: its full path with backslashes, and the named texts to store on it. Make
// takes the part after the last backslash as the key's own name.
struct Key {
    std::string path;
    std::vector<std::pair<std::string, std::string>> texts;
};

using Node = CDeviceTree::Node;
using Step = std::function<void(CDeviceAddDlg&)>;

// Each test gets a running data server and a freshly opened local tree file. The dialog writes its
// choice into request_, which the test reads after Run returns.
class DeviceAddDlgTest : public SkinDialogFixture<::testing::Test> {
protected:
    DeviceAddDlgTest() : SkinDialogFixture(900, 700, "artefacts/console/configuration") {}
    // The command bars are registered once for the suite, after the base has set itself up, and
    // released before the base is torn down.
    static void SetUpTestSuite() {
        SkinDialogFixture::SetUpTestSuite();
        RegisterCommandBars();
    }
    static void TearDownTestSuite() {
        ReleaseCommandBars();
        SkinDialogFixture::TearDownTestSuite();
    }
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        SetDataHost(&host_);
        // Notices go to standard error, where Boxes can catch them, so no modal box stops a
        // script.
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        standins::DataServerOptions options;
        options.data_dir = folder_.File("data");
        std::string error;
        server_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(server_->Start(&error)) << error;
        // The server has its port once Start has succeeded, and the client side must know it
        // before the first OpenKey below.
        SetServerPort(server_->port());
        SetTimeout(5);
        void* key = reinterpret_cast<void*>(-1);
        // This key is opened on the server alone. The local file gets its own in MakeTemplates,
        // and the test without templates depends on that difference.
        ASSERT_EQ(OpenKey("127.0.0.1", "EntityTemplate", "", key, 1), 1);
        CloseCTHandle(key);
        ASSERT_EQ(ARB_OpenFile(folder_.File("tree.arb").c_str(), host_.treeFile, 1), 1);
        RegisterConfiguration();
    }
    void TearDown() override {
        ClearRequestRegistrations();
        SkinDialogFixture::TearDown();
        // The pooled key handles go while the server is still running; the server and the local
        // file are closed after them.
        DestroyKeyPoolRegistry();
        server_.reset();
        ARB_CloseARBFHandle(host_.treeFile);
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        // host_ is a member of this fixture, so the global pointer to it must not outlive the
        // test.
        SetDataHost(nullptr);
    }
    // Switches the thread's locale and the host's text table together, so Text() returns the words
    // that the dialog shows. 1033 picks language 1 of the table, any other locale language 0.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    // The types of the local file: two groups, a category without description types, the
    // user's own common devices in two categories.
    void MakeTemplates() {
        // Opening with 1 creates the key at the top of the local file. The handle is closed at
        // once, since Make opens the store for itself.
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(ARB_OpenKey(host_.treeFile, key, "EntityTemplate", "", 1), 1);
        ARB_CloseARBHandle(key);
        // Parents stand before their children, because Make moves to the parent first. AIX has no
        // zqdescription and the common device Edge an empty Des: the cases for a refused double
        // click and menu. Edge is also the sole device under Switches, so that deleting it empties
        // the category.
        Make(
            {{"Server", {{"zqlabel", "Servers"}}},
             {"Server\\Unix", {{"zqlabel", "Unix servers"}, {"zqindex", "1"}}},
             {"Server\\Unix\\Linux",
              {{"zqlabel", "Linux"}, {"zqdescription", "Any Linux"}, {"zqTplIcon", "DOT_S_GREEN"}}},
             {"Server\\Unix\\AIX", {{"zqlabel", "AIX"}, {"zqTplIcon", "DOT_S_GREEN"}}},
             {"Server\\Windows", {{"zqlabel", "Windows servers"}, {"zqindex", "2"}}},
             {"Server\\Windows\\W2019",
              {{"zqlabel", "Windows 2019"},
               {"zqdescription", "2019"},
               {"zqTplIcon", "DOT_S_GREEN"}}},
             {"Net", {{"zqlabel", "Network devices"}}},
             {"Net\\Switch", {{"zqlabel", "Switches"}, {"zqindex", "1"}}},
             {"Net\\Switch\\Cisco",
              {{"zqlabel", "Cisco"},
               {"zqdescription", "Cisco IOS"},
               {"zqTplIcon", "DOT_S_GREEN"}}}});
        // The user's own list, in both stores.
        Make({{"NewCommDevice", {{"zqishide", "1"}}},
              {"NewCommDevice\\4", {}},
              {"NewCommDevice\\4\\Device1",
               {{"Label", "Web server"},
                {"Des", "The shop"},
                {"Path", "Server\\Unix\\Linux"},
                {"ParentPath", "Server\\Unix"},
                {"ParentLabel", "Unix servers"},
                {"Icon", "DOT_S_GREEN"}}},
              {"NewCommDevice\\4\\Device2",
               {{"Label", "Edge"},
                {"Des", ""},
                {"Path", "Net\\Switch\\Cisco"},
                {"ParentPath", "Net\\Switch"},
                {"ParentLabel", "Switches"},
                {"Icon", "DOT_S_GREEN"}}}},
             true);
    }
    // Makes the keys in the local file, and in the server's tree too when `server` is set.
    void Make(const std::vector<Key>& keys, bool server = false) {
        // Store 0 is the local file, store 1 the server; without `server` the loop ends after the
        // local one.
        for (int store = 0; store < (server ? 2 : 1); ++store) {
            std::unique_ptr<CommDeviceKeys> at = store == 0
                                                     ? CommDeviceKeys::OpenLocal(host_.treeFile)
                                                     : CommDeviceKeys::OpenServer("127.0.0.1");
            // A failed ASSERT leaves this helper but not the test that called it, so later
            // failures in the same test may just follow from this one.
            ASSERT_TRUE(at);
            for (const Key& k : keys) {
                // "Server\Unix\Linux" is cut at 11 into the parent "Server\Unix" and the name
                // "Linux". A path without a backslash has the empty parent and is appended at the
                // top.
                const std::size_t cut = k.path.rfind('\\');
                const std::string parent = cut == std::string::npos ? "" : k.path.substr(0, cut);
                ASSERT_TRUE(at->Move(parent)) << parent;
                ASSERT_TRUE(at->Append(cut == std::string::npos ? k.path : k.path.substr(cut + 1)))
                    << k.path;
                // Append is followed by a move to the new key by its full path, so that the texts
                // land on it and not on its parent.
                ASSERT_TRUE(at->Move(k.path));
                for (const auto& [n, v] : k.texts) ASSERT_TRUE(at->PutText(n, v));
            }
        }
    }
    // Runs the steps inside the open dialog and returns the dialog's result. With no steps the
    // dialog has to end by itself.
    INT_PTR Run(std::vector<Step> steps) {
        return RunDialogScriptWith<CDeviceAddDlg>(
            std::move(steps), [&](CWnd& owner) { return RunDialog(owner.m_hWnd, request_); });
    }
    // Searches depth first, an item before its children and these before its next sibling. The
    // first item with exactly this text wins; null means there is none.
    static Node* Find(CDeviceTree& tree, const std::string& text, Node* first = nullptr) {
        for (Node* item = first ? first : tree.GetRootItem(); item; item = item->pNext) {
            if (text == item->szText) return item;
            // The child is tested before the call, because a null `first` means "start at the
            // root": a leaf would otherwise restart the search and recurse without end.
            if (Node* below = item->pChild ? Find(tree, text, item->pChild) : nullptr) return below;
        }
        return nullptr;
    }
    // Opens every branch, so that any item can be clicked.
    static void Open(CDeviceTree& tree) {
        tree.Expand(tree.GetRootItem(), 3);
        for (Node* group = tree.GetRootItem(); group; group = group->pNext) tree.Expand(group, 3);
        // ClickItem needs the places of the items just opened, so the layout is computed before
        // any rectangle is looked up.
        tree.RecalcLayout();
    }
    // A press of `button` on the item (twice for a double click), as the operator's hand.
    void ClickItem(CDeviceTree& tree, Node* item, int button, int times = 1) {
        ASSERT_NE(item, nullptr);
        // The rectangle and the origin are both read after the selection, so a scroll that it
        // causes is already counted.
        tree.SelectItem(item);
        RECT r;
        ASSERT_TRUE(tree.LookupItemRect(item, &r));
        // The point is 12 pixels into the item at half its height. With top 200, bottom 220 and a
        // scroll origin of 50, y is 210 in the content and 160 in the window, then turned into
        // screen coordinates for the display.
        POINT p{r.left + 12, (r.top + r.bottom) / 2};
        p.x -= tree.GetOrigin().x;
        p.y -= tree.GetOrigin().y;
        tree.ClientToScreen(&p);
        // Both presses are queued before the messages are pumped, so nothing is handled between
        // the halves of a double click.
        for (int i = 0; i < times; ++i) display_->Click(p.x, p.y, button);
        display_->PumpUntilIdle();
    }
    // Returns the notices shown while `run` works. Google Test allows one capture of standard
    // error at a time, so calls must not be nested.
    static std::string Boxes(const std::function<void()>& run) {
        testing::internal::CaptureStderr();
        run();
        return testing::internal::GetCapturedStderr();
    }
    std::string Text(int id) { return host_.LoadText(id); }

    // Declared first and therefore destroyed last, so the folder outlives the server that keeps
    // its data in it.
    tarvex_test::TempFolder folder_{"tarvex-device-add"};
    std::unique_ptr<standins::DataServer> server_;
    AddHost host_;
    AddDeviceRequest request_;
};

TEST_F(DeviceAddDlgTest, OkTakesADeviceTypeOrCategoryOnTabOneAndACommonDeviceOnTabZero) {
    MakeTemplates();
    // A null path expects the notice, an unchanged request and a dialog that stays open until the
    // script cancels it.
    struct Case {
        int tab;
        const char* item;  // null: nothing selected
        const char* path;  // the choice, or null for a refusal (33677)
    } cases[] = {
        {1, "Servers", nullptr},              // a group has no template path
        {1, nullptr, nullptr},                //
        {1, "Unix servers", "Server\\Unix"},  // a category is a choice
        {1, "AIX", "Server\\Unix\\AIX"},      // no description: OK still takes it
        {0, "Common devices", nullptr},       // the top item
        {0, "Switches", nullptr},             // a category of the list
        {0, "Edge", "Net\\Switch\\Cisco"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item ? c.item : "(none)") + " on tab " + std::to_string(c.tab));
        // A path from the case before would hide a refusal, because the script takes an empty
        // templatePath as the sign of one.
        request_ = AddDeviceRequest();
        std::string boxes;
        // Not a valid tab, so the check below also fails if the step did not run.
        int openedOn = -1;
        const INT_PTR result = Run({[&](CDeviceAddDlg& dialog) {
            openedOn = dialog.SelectedTab();
            dialog.Sheet().SetActivePage(c.tab);
            CDeviceTree& tree =
                c.tab == 0 ? dialog.CommonDevices().m_tree : dialog.DeviceTypes().m_tree;
            Open(tree);
            tree.SelectItem(c.item ? Find(tree, c.item) : nullptr);
            // SendMessage returns after OK has been handled, so the notice and the request are
            // complete on the next line.
            boxes = Boxes([&] { dialog.SendMessage(WM_COMMAND, IDOK, 0); });
            // A refused OK leaves the dialog open; without this Run would not return.
            if (request_.templatePath.empty()) dialog.EndDialog(IDCANCEL);
        }});
        EXPECT_EQ(openedOn, 0);
        if (c.path) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(request_.templatePath, c.path);
            EXPECT_EQ(boxes, "");
        } else {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(request_.templatePath, "");
            EXPECT_NE(boxes.find(Text(CDeviceAddDlg::kTextNoChoice)), std::string::npos) << boxes;
        }
    }
}

// The double click time is raised to a minute for this test, so that a slow run cannot split the
// two presses, and set to 500 at its end. AIX shows the difference from OK: the button takes it, a
// double click does not.
TEST_F(DeviceAddDlgTest, OnlyItemsWithADescriptionTakeADoubleClickOrOpenTheMenu) {
    MakeTemplates();
    ::SetDoubleClickTime(60000);
    struct Case {
        int tab;
        const char* item;
        bool described;
        const char* label;
    } cases[] = {
        {1, "Linux", true, "Linux"},         {1, "AIX", false, nullptr},
        {1, "Unix servers", false, nullptr}, {0, "Web server", true, "Web server"},
        {0, "Edge", false, nullptr},  // a common device whose description is empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        request_ = AddDeviceRequest();
        bool menu = false;
        const INT_PTR result = Run({[&](CDeviceAddDlg& dialog) {
            dialog.Sheet().SetActivePage(c.tab);
            CDeviceTree& tree =
                c.tab == 0 ? dialog.CommonDevices().m_tree : dialog.DeviceTypes().m_tree;
            Open(tree);
            display_->PumpUntilIdle();
            // Button 1 is the right one, which asks for the menu; button 0 below is the left.
            ClickItem(tree, Find(tree, c.item), 1);
            menu = (c.tab == 0 ? dialog.CommonDevices().LastMenu()
                               : dialog.DeviceTypes().LastMenu()) != nullptr;
            display_->PressKey(VK_ESCAPE);  // closes a menu, if one opened
            display_->PumpUntilIdle();
            ClickItem(tree, Find(tree, c.item), 0, 2);
            // A double click that was taken has filled the request and ended the dialog with IDOK.
            // Otherwise the script must cancel it.
            if (request_.templatePath.empty()) dialog.EndDialog(IDCANCEL);
        }});
        EXPECT_EQ(menu, c.described);
        EXPECT_EQ(result, c.described ? IDOK : IDCANCEL);
        // A common device gives its own label: "Web server", not the "Linux" of the type it points
        // to.
        EXPECT_EQ(request_.label, c.label ? c.label : "");
    }
    ::SetDoubleClickTime(500);
}

// Starts from Web server (Linux) and Edge (Cisco), adds Mail (Windows 2019), tries Linux a second
// time and deletes Edge. That leaves two categories with one device each.
TEST_F(DeviceAddDlgTest, KeptTypesJoinTheCommonDevicesOnceAndTheLastOfACategoryTakesItAlong) {
    MakeTemplates();
    std::vector<std::string> after;
    std::string boxes;
    Run({[&](CDeviceAddDlg& dialog) {
        HqMiniDeviceDlg& types = dialog.DeviceTypes();
        CDeviceComDlg& common = dialog.CommonDevices();
        Open(types.m_tree);
        types.m_tree.SelectItem(Find(types.m_tree, "Windows 2019"));
        common.AddCommDevice(types.MakeCommonDevice("Mail", "The mail server"));
        types.m_tree.SelectItem(Find(types.m_tree, "Linux"));
        // Refused although the label "Again" is new: Web server already stands for the path
        // Server\Unix\Linux, so the type decides and not the name.
        boxes = Boxes([&] { common.AddCommDevice(types.MakeCommonDevice("Again", "Linux")); });
        Open(common.m_tree);
        common.m_tree.SelectItem(Find(common.m_tree, "Edge"));
        common.OnDeleteDevice();
        // Writes the list as lines, a category at the margin and its devices indented by two
        // spaces, so one comparison covers order and nesting.
        for (Node* c = common.m_tree.GetRootItem()->pChild; c; c = c->pNext) {
            after.push_back(c->szText);
            for (Node* d = c->pChild; d; d = d->pNext)
                after.push_back(std::string("  ") + d->szText);
        }
        dialog.EndDialog(IDCANCEL);
    }});
    EXPECT_NE(boxes.find(Text(CDeviceComDlg::kTextDuplicate)), std::string::npos) << boxes;
    EXPECT_EQ(after, (std::vector<std::string>{"Unix servers", "  Web server", "Windows servers",
                                               "  Mail"}));
    // Both stores hold the list as shown. The seeded list has lost its count: the new device
    // passes over the numbers its keys hold.
    for (int store = 0; store < 2; ++store) {
        // The order is the reverse of Make: here store 0 is the server and store 1 the local file.
        std::unique_ptr<CommDeviceKeys> keys = store == 0
                                                   ? CommDeviceKeys::OpenServer("127.0.0.1")
                                                   : CommDeviceKeys::OpenLocal(host_.treeFile);
        ASSERT_TRUE(keys);
        std::list<std::string> names;
        ASSERT_TRUE(keys->Move("NewCommDevice\\4"));
        // The seed has no "max" and holds Device1 and Device2, so Mail became Device3 and max 3.
        // Deleting Device2 afterwards does not lower it.
        EXPECT_EQ(keys->Int("max", 0), 3);
        ASSERT_TRUE(keys->SubKeys(names));
        EXPECT_EQ(names, (std::list<std::string>{"Device1", "Device3"})) << store;
        ASSERT_TRUE(keys->Move("NewCommDevice\\4\\Device3"));
        EXPECT_EQ(keys->Text("Label"), "Mail");
    }
}

TEST_F(DeviceAddDlgTest, SizesAndBothTabsInEnglishAndChinese) {
    MakeTemplates();
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        const std::string suffix = locale == 1033 ? "en" : "zh";
        // Filled inside the step and checked after Run, when the dialog's window is gone.
        CRect window;
        MINMAXINFO limits{};
        Run({[&](CDeviceAddDlg& dialog) {
            dialog.GetWindowRect(&window);
            dialog.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
            Shot("device_add_common_" + suffix);
            dialog.Sheet().SetActivePage(1);
            CDeviceTree& tree = dialog.DeviceTypes().m_tree;
            // These labels come from zqlabel in the tree file and not from the text table, so the
            // same words find the items in both languages.
            tree.Expand(Find(tree, "Unix servers"), 2);
            tree.Expand(Find(tree, "Switches"), 2);
            tree.SelectItem(Find(tree, "Linux"));
            Shot("device_add_types_" + suffix);
            dialog.EndDialog(IDCANCEL);
        }});
        EXPECT_EQ(window.Width(), CDeviceAddDlg::kWidth);
        EXPECT_EQ(window.Height(), CDeviceAddDlg::kHeight);
        EXPECT_EQ(limits.ptMinTrackSize.x, 680);
        EXPECT_EQ(limits.ptMinTrackSize.y, 595);
    }
}

TEST_F(DeviceAddDlgTest, WithoutTemplatesTheDialogSaysSoAndCancels) {
    // The tree file has no EntityTemplate key.
    std::string boxes;
    // 0 is neither IDOK (1) nor IDCANCEL (2), so the check cannot pass on the starting value.
    INT_PTR result = 0;
    // No step ends the dialog here, so Run returns just because the dialog cancels itself.
    boxes = Boxes([&] { result = Run({}); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_NE(boxes.find(Text(CDeviceComDlg::kTextNoTemplates)), std::string::npos) << boxes;
    EXPECT_EQ(request_.templatePath, "");
}

// Needs no fixture: CheckNames is called without a dialog and returns the id of the refusal text,
// or 0 when both texts are accepted.
TEST(DeviceComNameDlgTest, NameAndDescriptionAreBothNeededAndTheNameStaysUnderThirtyBytes) {
    struct Case {
        std::string name, description;
        int refusal;
    } cases[] = {
        {"", "x", CDeviceComNameDlg::kTextEmpty},
        {"x", "", CDeviceComNameDlg::kTextEmpty},
        {std::string(29, 'a'), "x", 0},
        {std::string(30, 'a'), "x", CDeviceComNameDlg::kTextNameTooLong},
        {"\xe8\xae\xbe\xe5\xa4\x87" + std::string(24, 'a'), "x",  // 30 bytes, 26 characters
         CDeviceComNameDlg::kTextNameTooLong},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDeviceComNameDlg::CheckNames(c.name, c.description), c.refusal) << c.name;
}

}  // namespace device_add_dlg_test
