// The settings pane on the headless desktop over the administrator's model of users and groups on
// the stand-in data server (the sample's UG, UG.1, UG.10 and UG.12, the last two re-set here): its
// tabs and fixed trees, what a click and a right click open for each item, the group commands with
// the server taking or refusing them, the pages' messages, and pictures.
#include "console/navigation/hq_set_tree_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/user_group_request.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/data/key_properties.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/register.h"
#include "data_server_fixture.h"
#include "left_frame_fixture.h"
#include "platform/window.h"
#include "standins/fault.h"
#include "testing/test_paths.h"

namespace left_test {
namespace {

struct SetBusEvent {
    int event;
    int page;
    std::string text;
    bool operator==(const SetBusEvent&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SetBusEvent& e) {
    return out << "{" << e.event << ", " << e.page << ", \"" << e.text << "\"}";
}

std::vector<SetBusEvent>& SetBusJournal() {
    static std::vector<SetBusEvent> journal;
    return journal;
}

int RecordSetBus(HWND, int, int event, int, void* data) {
    SetBusEvent entry{event, 0, {}};
    if (event == kViewEventShowPage) {
        const auto* page = static_cast<const ShowPageData*>(data);
        entry.page = page->pageCode;
        entry.text = page->title != nullptr ? page->title : "";
    } else if (event == kViewEventToolBar) {
        const auto* bar = static_cast<const ToolBarData*>(data);
        entry.text = bar->barKey != nullptr ? bar->barKey : "";
    }
    SetBusJournal().push_back(entry);
    return 1;
}

struct SetPageNote {
    int code;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const SetPageNote&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SetPageNote& n) {
    return out << "{" << n.code << ", " << n.message << ", " << n.wParam << ", " << n.lParam << "}";
}

std::vector<SetPageNote>& SetPageNotes() {
    static std::vector<SetPageNote> notes;
    return notes;
}

LRESULT CALLBACK SetTreePageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if ((message >= 2025 && message < 2400) || message == WM_COMMAND) {
        SetPageNotes().push_back(
            {static_cast<int>(::GetWindowLongPtr(wnd, GWLP_USERDATA)), message, wParam, lParam});
        return 0;
    }
    return ::DefWindowProc(wnd, message, wParam, lParam);
}

class SetTreeTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        if (HasFatalFailure()) return;
        // The sample's two sub-groups whose ids begin like UG.1's, named and joined afresh.
        const std::filesystem::path extra = dir_ / "groups";
        std::filesystem::create_directories(extra);
        std::ofstream(extra / "groups.txt") << "entity ZQ_INI UG.10\n"
                                               "prop Name text Night shift\n"
                                               "prop Des text Watch the night\n"
                                               "prop FuncRight text viewreport;\n"
                                               "entity ZQ_INI UG.12\n"
                                               "prop Name text Contractors\n"
                                               "prop Des text Outside help\n"
                                               "prop FuncRight text \n"
                                               "key ZQ_INI UAUGRelation\n"
                                               "prop 2 text UG.1;UG.10;\n"
                                               "prop 3 text UG.1;\n"
                                               "prop 4 text UG.12;\n";
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(extra.string(), &error)) << error;
        display = std::make_unique<tarvex::display::HeadlessDisplay>(800, 700, RGB(0, 96, 128));
        InitViewEventBus();
        UseLanguage(1);
        RegisterCommandBars();
        SetBusJournal().clear();
        SetPageNotes().clear();
        SetViewEventHandler(kViewEventShowPage, &RecordSetBus);
        SetViewEventHandler(kViewEventToolBar, &RecordSetBus);
        WNDCLASS page{};
        page.lpfnWndProc = &SetTreePageProc;
        page.lpszClassName = "SetTreeTestPage";
        ::RegisterClass(&page);
        for (int code : {24, 26, 28, 29, 32, 33, 70, 71, 72, 73, 74, 75, 76}) {
            HWND wnd = ::CreateWindowEx(0, "SetTreeTestPage", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                        nullptr, nullptr, nullptr);
            ::SetWindowLongPtr(wnd, GWLP_USERDATA, code);
            RegisterViewWindow(code, wnd);
            pageWindows.push_back(wnd);
        }
        ASSERT_TRUE(host.CreateEx(0, nullptr, "Navigation", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                  20, 20, 250, 600, nullptr, nullptr));
        admin = std::make_unique<CUser>(server);
        admin->m_nId = 1;
        RegisterDialog<UserGroupRequest>([this](HWND, UserGroupRequest& request) {
            dialogs.push_back(request.titleText);
            if (newGroupName.empty()) return static_cast<INT_PTR>(IDCANCEL);
            if (request.group == nullptr) {
                request.created = std::make_unique<CUserGroup>();
                request.created->m_strName = newGroupName;
                request.created->m_strDescription = "made here";
                request.created->m_strServerAddress = server;
            } else {
                request.group->m_strName = newGroupName;
                request.nameChanged = 1;
            }
            return static_cast<INT_PTR>(IDOK);
        });
    }

    void TearDown() override {
        pane.reset();
        for (HWND wnd : pageWindows) ::DestroyWindow(wnd);
        if (::IsWindow(host.m_hWnd)) host.DestroyWindow();
        if (display) display->PumpUntilIdle();
        RegisterDialog<UserGroupRequest>({});
        InitViewEventBus();
        admin.reset();
        AfxDeleteTempMap();
        display.reset();
        UseLanguage(1);
        DataServerFixture::TearDown();
    }

    CHqSetTreeView& MakePane(int tab = 0) {
        pane = std::make_unique<CHqSetTreeView>();
        CHqSetTreeView::Rights rights;
        rights.manageUsers = [this] { return mayManageUsers; };
        rights.openSettings = [this] { return mayOpenSettings; };
        pane->SetRights(std::move(rights));
        pane->SetUserSource([this] { return admin.get(); });
        pane->SetNoticeShower([this](const std::string& text, const std::string&, int) {
            notices.push_back(text);
            return answer;
        });
        EXPECT_TRUE(pane->Create(nullptr, "Settings", WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 600),
                                 &host, 2));
        RegisterViewWindow(kViewCodeSetTree, pane->m_hWnd);
        pane->SetCurrentTab(tab);
        pane->SelectTab(tab);
        display->PumpUntilIdle();
        SetBusJournal().clear();
        SetPageNotes().clear();
        return *pane;
    }

    static std::vector<std::string> Texts(CDSTreeCtrl::Node* first) {
        std::vector<std::string> out;
        for (CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext)
            out.push_back(item->szText);
        return out;
    }
    // The item of the group of that key in the users tree.
    CDSTreeCtrl::Node* GroupItem(const std::string& key) {
        CUserGroup* group = admin->m_groupTree.FindGroup(key);
        return group != nullptr ? static_cast<CDSTreeCtrl::Node*>(group->m_pTreeItem) : nullptr;
    }
    CDSTreeCtrl::Node* ItemByText(CDSTreeCtrl& tree, const std::string& text) {
        std::vector<CDSTreeCtrl::Node*> stack{tree.GetRootItem()};
        while (!stack.empty()) {
            CDSTreeCtrl::Node* item = stack.back();
            stack.pop_back();
            for (; item != nullptr; item = item->pNext) {
                if (text == item->szText) return item;
                if (item->pChild != nullptr) stack.push_back(item->pChild);
            }
        }
        return nullptr;
    }
    void Click(CDSTreeCtrl& tree, CDSTreeCtrl::Node* item) {
        tree.SelectItem(item);
        NMDSTREE record{};
        record.hdr.hwndFrom = tree.m_hWnd;
        record.hdr.idFrom = CHqSetTreeView::kTreeId;
        record.hdr.code = DSTN_SELCHANGED;
        record.pCurItem = item;
        pane->SendMessage(WM_NOTIFY, CHqSetTreeView::kTreeId, reinterpret_cast<LPARAM>(&record));
        display->PumpUntilIdle();
    }
    // A right click on a group: selects it and takes its menu (closed again), as the operator does
    // before choosing a command.
    void GroupMenu(const std::string& key) {
        CDSTreeCtrl::Node* item = GroupItem(key);
        ASSERT_NE(item, nullptr) << key;
        Click(pane->UsersTree(), item);
        NMDSTREE record{};
        record.hdr.hwndFrom = pane->UsersTree().m_hWnd;
        record.hdr.idFrom = CHqSetTreeView::kTreeId;
        record.hdr.code = DSTN_RCLICK;
        record.pt = {80, 120};
        pane->SendMessage(WM_NOTIFY, CHqSetTreeView::kTreeId, reinterpret_cast<LPARAM>(&record));
        display->PressKey(VK_ESCAPE);
        display->PumpUntilIdle();
        ASSERT_EQ(pane->MenuItem(), item);
    }
    void Command(UINT id) {
        pane->SendMessage(WM_COMMAND, id, 0);
        display->PumpUntilIdle();
    }
    std::vector<SetPageNote> To(int code) const {
        std::vector<SetPageNote> out;
        for (const SetPageNote& note : SetPageNotes())
            if (note.code == code) out.push_back(note);
        return out;
    }
    std::vector<SetBusEvent> Pages() const {
        std::vector<SetBusEvent> out;
        for (const SetBusEvent& e : SetBusJournal())
            if (e.event == kViewEventShowPage) out.push_back(e);
        return out;
    }
    std::vector<std::string> Bars() const {
        std::vector<std::string> out;
        for (const SetBusEvent& e : SetBusJournal())
            if (e.event == kViewEventToolBar) out.push_back(e.text);
        return out;
    }
    std::string Relation(int id) {
        void* key = reinterpret_cast<void*>(-1);
        std::string text = "<none>";
        if (OpenKey(server, "ZQ_INI", "UAUGRelation", key, 8) == 1)
            ReadKeyPropertyString(std::to_string(id), key, text);
        CloseCTHandle(key);
        return text;
    }
    void Shot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console-navigation");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    std::unique_ptr<CHqSetTreeView> pane;
    std::unique_ptr<CUser> admin;
    CWnd host;
    std::vector<HWND> pageWindows;
    bool mayManageUsers = true;
    bool mayOpenSettings = true;
    unsigned answer = 6;
    std::string newGroupName;
    std::vector<unsigned> dialogs;
    std::vector<std::string> notices;
};

TEST_F(SetTreeTest, TabsOpenTheirPagesWithTheRightForThem) {
    CHqSetTreeView& view = MakePane();
    struct Row {
        int tab;
        unsigned title;
        const char* icon;
        std::vector<std::string> items;  // top level
        int page;
        unsigned pageTitle;
        SetPageNote note;
        const char* bar;
    };
    const Row rows[] = {
        {0,
         33195,
         "PrivilegeIcon",
         {Text(33558), Text(34596)},
         32,
         33558,
         {32, 2137, 0, 0},
         "TOOL_USER"},
        {1,
         34597,
         "EmailSettingIcon",
         {Text(34349), Text(33809)},
         70,
         34349,
         {70, 2137, 0, 0},
         "TOOL_EMAIL_SEND"},
        {2,
         33434,
         "SMSSettingIcon",
         {Text(61254), Text(33432)},
         72,
         32931,
         {72, 2137, 0, 0},
         "TOOL_SMSCOM_SEND"},
        {3,
         34234,
         "AlertTemplateIcon",
         {Text(32848), Text(34348)},
         29,
         32848,
         {29, 2029, 0, 0},
         "TOOL_ALERTTEMPLATEEMIAL"},
        {4, 34713, "ScheduleIcon", {Text(34487)}, 24, 34487, {24, 2029, 0, 0}, "TOOL_TASK_VISA"},
        {5, 33433, "SYSSET", {Text(33924)}, 26, 33924, {26, 2034, 0, 0}, "TOOL_TASK_SYSSET"},
        {6, 167, "SYSSET", {"Syslog"}, 75, 167, {75, 2137, 0, 0}, "TOOL_SYSLOG_MENU"},
        {7, 61347, "SYSSET", {"SnmpTrap"}, 76, 61347, {76, 2137, 0, 0}, "TOOL_SNMPTRAP_MENU"},
    };
    EXPECT_EQ(view.GetTabCount(), 8);
    for (const Row& row : rows) {
        EXPECT_EQ(std::string(view.GetTabTitle(row.tab)), Text(row.title)) << row.tab;
        EXPECT_FALSE(Text(row.title).empty()) << row.tab;
        EXPECT_STREQ(view.GetTabIcon(row.tab), row.icon) << row.tab;
        for (bool allowed : {false, true}) {
            mayManageUsers = mayOpenSettings = allowed;
            SetBusJournal().clear();
            SetPageNotes().clear();
            view.SetCurrentTab(row.tab);
            EXPECT_EQ(view.SelectTab(row.tab) != 0, allowed) << row.tab;
            CDSTreeCtrl& tree = row.tab == 0 ? view.UsersTree() : view.SettingsTree();
            EXPECT_TRUE(tree.IsWindowVisible()) << row.tab;
            EXPECT_EQ(Texts(tree.GetRootItem()), row.items) << row.tab << " built either way";
            if (!allowed) {
                EXPECT_TRUE(SetBusJournal().empty()) << row.tab;
                continue;
            }
            EXPECT_EQ(Pages(), (std::vector<SetBusEvent>{{1, row.page, Text(row.pageTitle)}}))
                << row.tab;
            EXPECT_EQ(Bars(), std::vector<std::string>{row.bar}) << row.tab;
            EXPECT_EQ(To(row.page), std::vector<SetPageNote>{row.note}) << row.tab;
        }
    }
    // The SMS tab's first item holds the two sending ways.
    view.SetCurrentTab(2);
    view.SelectTab(2);
    EXPECT_EQ(Texts(view.SettingsTree().GetRootItem()->pChild),
              (std::vector<std::string>{Text(32931), Text(34595)}));
}

TEST_F(SetTreeTest, TheUsersTreeIsBuiltOnceAndAgainOnlyOnRequestWhileShown) {
    CHqSetTreeView& view = MakePane();
    ASSERT_NE(view.GroupRoot(), nullptr);
    EXPECT_EQ(Texts(view.GroupRoot()->pChild), std::vector<std::string>{"Administrators"});
    CDSTreeCtrl::Node* ug = GroupItem("UG");
    ASSERT_NE(ug, nullptr);
    EXPECT_EQ(Texts(ug->pChild), (std::vector<std::string>{"Operators", "Report readers",
                                                           "Night shift", "Contractors"}));
    EXPECT_STREQ(GroupItem("UG.10")->szTip, "Watch the night");
    CDSTreeCtrl::Node* root = view.GroupRoot();
    view.SetCurrentTab(1);
    view.SelectTab(1);
    view.SetCurrentTab(0);
    view.SelectTab(0);
    EXPECT_EQ(view.GroupRoot(), root) << "not built again";
    view.ShowWindow(SW_HIDE);
    view.SetCurrentTab(3);
    view.SendMessage(2059, 0, 0);
    EXPECT_EQ(view.GetCurrentTab(), 3) << "hidden: nothing";
    view.ShowWindow(SW_SHOW);
    view.SendMessage(2059, 0, 0);
    EXPECT_EQ(view.GetCurrentTab(), 0);
    ASSERT_NE(view.GroupRoot(), nullptr);
    EXPECT_EQ(Texts(view.UsersTree().GetRootItem()),
              (std::vector<std::string>{Text(33558), Text(34596)}));
    EXPECT_EQ(
        Texts(GroupItem("UG")->pChild),
        (std::vector<std::string>{"Operators", "Report readers", "Night shift", "Contractors"}));
}

TEST_F(SetTreeTest, EachItemOpensItsPageAndBar) {
    CHqSetTreeView& view = MakePane();
    struct Row {
        int tab;
        std::string item;
        int page;  // 0: nothing opens
        std::vector<SetPageNote> notes;
        const char* bar;
    };
    CUserGroup* operators = admin->m_groupTree.FindGroup("UG.1");
    const Row rows[] = {
        {0, Text(33558), 32, {{32, 2137, 0, 0}}, "TOOL_USER"},
        {0, Text(34596), 0, {}, nullptr},
        {0,
         "Operators",
         33,
         {{33, 2137, 0, reinterpret_cast<LPARAM>(operators)}},
         "TOOL_USERGROUP"},
        {1, Text(34349), 70, {{70, 2137, 0, 0}}, "TOOL_EMAIL_SEND"},
        {1, Text(33809), 71, {{71, 2137, 0, 0}}, "TOOL_EMAIL_RECEIVE"},
        {2, Text(61254), 0, {}, nullptr},
        {2, Text(32931), 72, {{72, 2137, 0, 0}}, "TOOL_SMSCOM_SEND"},
        {2, Text(34595), 73, {{73, 2137, 0, 0}}, "TOOL_SMSDLL_SEND"},
        {2, Text(33432), 74, {{74, 2137, 0, 0}}, "TOOL_SMS_RECEIVE"},
        {3, Text(32848), 29, {{29, 2029, 0, 0}}, "TOOL_ALERTTEMPLATEEMIAL"},
        {3, Text(34348), 28, {{28, 2029, 0, 0}}, "TOOL_ALERTTEMPLATEMSG"},
        {4, Text(34487), 24, {{24, 2029, 0, 0}}, "TOOL_TASK_VISA"},
        {5, Text(33924), 26, {}, "TOOL_TASK_SYSSET"},
        {6, "Syslog", 0, {}, nullptr},
        {7, "SnmpTrap", 0, {}, nullptr},
    };
    for (const Row& row : rows) {
        view.SetCurrentTab(row.tab);
        view.SelectTab(row.tab);
        display->PumpUntilIdle();
        SetBusJournal().clear();
        SetPageNotes().clear();
        CDSTreeCtrl& tree = row.tab == 0 ? view.UsersTree() : view.SettingsTree();
        CDSTreeCtrl::Node* item = ItemByText(tree, row.item);
        ASSERT_NE(item, nullptr) << row.item;
        Click(tree, item);
        if (row.page == 0) {
            EXPECT_TRUE(SetBusJournal().empty()) << row.item;
            continue;
        }
        EXPECT_EQ(Pages(), (std::vector<SetBusEvent>{{1, row.page, row.item}})) << row.item;
        EXPECT_EQ(Bars(), std::vector<std::string>{row.bar}) << row.item;
        EXPECT_EQ(To(row.page), row.notes) << row.item;
    }
    EXPECT_EQ(view.CurrentGroup(), operators);
    // Without the right a click opens nothing.
    mayOpenSettings = false;
    view.SetCurrentTab(1);
    view.SelectTab(1);
    SetBusJournal().clear();
    Click(view.SettingsTree(), ItemByText(view.SettingsTree(), Text(34349)));
    EXPECT_TRUE(SetBusJournal().empty());
}

TEST_F(SetTreeTest, MenusByItem) {
    CHqSetTreeView& view = MakePane();
    struct Row {
        int tab;
        std::string item;
        std::vector<UINT> commands;
    };
    const Row rows[] = {
        {0, Text(33558), {487}}, {0, Text(34596), {}},    {0, "Operators", {490, 491, 492}},
        {1, Text(34349), {604}}, {1, Text(33809), {605}}, {2, Text(61254), {}},
        {2, Text(32931), {607}}, {2, Text(34595), {606}}, {2, Text(33432), {608}},
        {3, Text(32848), {610}}, {3, Text(34348), {609}}, {4, Text(34487), {611}},
        {5, Text(33924), {}},    {6, "Syslog", {612}},    {7, "SnmpTrap", {613}},
    };
    for (const Row& row : rows) {
        view.SetCurrentTab(row.tab);
        view.SelectTab(row.tab);
        CDSTreeCtrl& tree = row.tab == 0 ? view.UsersTree() : view.SettingsTree();
        EXPECT_EQ(view.MenuCommandsFor(ItemByText(tree, row.item)), row.commands) << row.item;
    }
    mayManageUsers = false;
    view.SetCurrentTab(0);
    view.SelectTab(0);
    EXPECT_TRUE(view.MenuCommandsFor(ItemByText(view.UsersTree(), "Operators")).empty());
}

TEST_F(SetTreeTest, SettingsCommandsGoOnToTheirPages) {
    MakePane(1);
    struct Row {
        UINT command;
        SetPageNote note;
    };
    const Row rows[] = {
        {604, {70, WM_COMMAND, 258, 5}}, {605, {71, WM_COMMAND, 258, 5}},
        {606, {73, WM_COMMAND, 258, 5}}, {607, {72, WM_COMMAND, 258, 5}},
        {608, {74, WM_COMMAND, 258, 5}}, {609, {28, 2045, 258, 5}},
        {610, {29, 2045, 258, 5}},       {611, {24, 2045, 258, 5}},
        {612, {75, WM_COMMAND, 258, 5}}, {613, {76, WM_COMMAND, 258, 5}},
        {257, {26, 2045, 257, 5}},       {487, {32, WM_COMMAND, 487, 5}},
    };
    for (const Row& row : rows) {
        SetPageNotes().clear();
        pane->SendMessage(WM_COMMAND, row.command, 5);
        display->PumpUntilIdle();
        EXPECT_EQ(SetPageNotes(), std::vector<SetPageNote>{row.note}) << row.command;
    }
}

TEST_F(SetTreeTest, TheAdministratorsGroupIsRefusedBeforeAnyDialogOrQuestion) {
    MakePane();
    GroupMenu("UG");
    Command(491);
    Command(492);
    EXPECT_EQ(notices, (std::vector<std::string>{Text(34835), Text(33064)}));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_NE(GroupItem("UG"), nullptr);
}

TEST_F(SetTreeTest, DeletingUG1KeepsTheGroupsWhoseIdsBeginAlike) {
    CHqSetTreeView& view = MakePane();
    CUserGroup* ug = admin->m_groupTree.FindGroup("UG");
    GroupMenu("UG.1");
    SetPageNotes().clear();
    Command(492);
    EXPECT_EQ(notices, std::vector<std::string>{Text(34483)});
    EXPECT_EQ(admin->m_groupTree.FindGroup("UG.1"), nullptr);
    EXPECT_EQ(Texts(GroupItem("UG")->pChild),
              (std::vector<std::string>{"Report readers", "Night shift", "Contractors"}));
    EXPECT_EQ(view.UsersTree().GetSelectedItem(), GroupItem("UG"));
    EXPECT_EQ(view.CurrentGroup(), ug);
    // The operator stays in the night shift, on the server too.
    CUser* operatorUser = admin->m_groupTree.FindUser(2);
    ASSERT_NE(operatorUser, nullptr);
    EXPECT_EQ(operatorUser->m_userGroups.count("UG.10"), 1u);
    EXPECT_EQ(operatorUser->m_userGroups.count("UG.1"), 0u);
    EXPECT_EQ(Relation(2), "UG.10;");
    EXPECT_EQ(Relation(4), "UG.12;");
    EXPECT_EQ(Relation(6), "UG.10;UG.12;") << "the sample's night account keeps both";
    EXPECT_EQ(ug->m_children.size(), 3u);
    EXPECT_EQ(To(33).back(), (SetPageNote{33, 2137, 0, reinterpret_cast<LPARAM>(ug)}));
}

TEST_F(SetTreeTest, RefusedAndFailedGroupChangesLeaveTheTreeAsItWas) {
    CHqSetTreeView& view = MakePane();
    // No: nothing happens.
    answer = 7;
    GroupMenu("UG.12");
    Command(492);
    EXPECT_NE(admin->m_groupTree.FindGroup("UG.12"), nullptr);
    // The server refuses every request: delete, add and edit are told and change nothing.
    answer = 6;
    notices.clear();
    standins::Fault fault;
    fault.kind = standins::FaultKind::ForceStatus;
    fault.status = 21;
    fault.count = 1000;
    server_->InjectFault(fault);
    GroupMenu("UG.12");
    Command(492);
    newGroupName = "Auditors";
    GroupMenu("UG.10");
    Command(490);
    newGroupName = "Renamed";
    Command(491);
    server_->ClearFaults();
    EXPECT_EQ(notices,
              (std::vector<std::string>{Text(34483), Text(33625), Text(33519), Text(34833)}));
    EXPECT_EQ(
        Texts(GroupItem("UG")->pChild),
        (std::vector<std::string>{"Operators", "Report readers", "Night shift", "Contractors"}));
    EXPECT_EQ(GroupItem("UG.10")->pChild, nullptr);
    EXPECT_EQ(admin->m_groupTree.FindGroup("UG.10")->m_strName, "Night shift");
    EXPECT_EQ(admin->m_groupTree.m_groups.size(), 5u) << "UG and its four sub-groups";
    (void)view;
}

TEST_F(SetTreeTest, AddingAndEditingAGroupStoreItFirst) {
    CHqSetTreeView& view = MakePane();
    newGroupName = "Auditors";
    GroupMenu("UG.10");
    SetBusJournal().clear();
    SetPageNotes().clear();
    Command(490);
    EXPECT_EQ(dialogs, std::vector<unsigned>{34092});
    CDSTreeCtrl::Node* nightShift = GroupItem("UG.10");
    ASSERT_NE(nightShift->pChild, nullptr);
    EXPECT_STREQ(nightShift->pChild->szText, "Auditors");
    auto* auditors = static_cast<CUserGroup*>(nightShift->pChild->pData);
    ASSERT_NE(auditors, nullptr);
    EXPECT_FALSE(auditors->m_strKey.empty()) << "stored under its parent";
    EXPECT_EQ(auditors->m_strParentKey, "UG.10");
    EXPECT_EQ(admin->m_groupTree.FindGroup(auditors->m_strKey), auditors);
    EXPECT_EQ(view.CurrentGroup(), auditors);
    EXPECT_EQ(view.UsersTree().GetSelectedItem(), nightShift->pChild);
    EXPECT_EQ(Pages(), (std::vector<SetBusEvent>{{1, 33, "Auditors"}}));
    EXPECT_EQ(To(33).back(), (SetPageNote{33, 2137, 0, reinterpret_cast<LPARAM>(auditors)}));

    newGroupName = "Late shift";
    GroupMenu("UG.10");
    Command(491);
    EXPECT_STREQ(GroupItem("UG.10")->szText, "Late shift");
    EXPECT_EQ(admin->m_groupTree.FindUser(2)->m_userGroups["UG.10"], "Late shift");
}

TEST_F(SetTreeTest, PageMessagesKeepTheModelInStep) {
    CHqSetTreeView& view = MakePane();
    CUserGroup* nightShift = admin->m_groupTree.FindGroup("UG.10");
    CUser* solo = admin->m_groupTree.FindUser(4);
    ASSERT_NE(solo, nullptr);
    // 2145: the user joined the night shift.
    solo->m_addedGroups = {{"UG.10", "Night shift"}};
    view.SendMessage(2145, 0, reinterpret_cast<LPARAM>(solo));
    EXPECT_EQ(nightShift->m_members.count(4), 1u);
    // 2146: renamed.
    solo->m_strName = "Standby lead";
    view.SendMessage(2146, 0, reinterpret_cast<LPARAM>(solo));
    EXPECT_EQ(nightShift->m_members[4], "Standby lead");
    // 2144: the group lost its member.
    nightShift->m_removedMembers = {{4, "Standby lead"}};
    nightShift->m_addedMembers.clear();
    solo->m_userGroups["UG.10"] = "Night shift";
    view.SendMessage(2144, 0, reinterpret_cast<LPARAM>(nightShift));
    EXPECT_EQ(solo->m_userGroups.count("UG.10"), 0u);
    // 2147: the group's new name reaches its item.
    nightShift->m_strName = "Nights";
    view.SendMessage(2147, 0, reinterpret_cast<LPARAM>(nightShift));
    EXPECT_STREQ(GroupItem("UG.10")->szText, "Nights");
    // 2230 without a current group has no place to go.
    EXPECT_EQ(view.CurrentGroup(), nullptr);
    auto* stray = new CUserGroup("UG.77");
    stray->m_strName = "Stray";
    view.SendMessage(2230, 0, reinterpret_cast<LPARAM>(stray));
    EXPECT_EQ(ItemByText(view.UsersTree(), "Stray"), nullptr);
    delete stray;
    // 2231 for a top-level group removes only its item.
    view.SendMessage(2231, 0, reinterpret_cast<LPARAM>(admin->m_groupTree.FindGroup("UG")));
    EXPECT_EQ(view.GroupRoot()->pChild, nullptr);
    EXPECT_NE(admin->m_groupTree.FindGroup("UG"), nullptr);
    EXPECT_EQ(Relation(2), "UG.1;UG.10;");
}

TEST_F(SetTreeTest, TheLeftFrameMakesThePaneForRowFive) {
    RegisterNavigation();
    std::unique_ptr<CHqLeftChildView> made = ConstructLeftPane(kViewCodeSetTree);
    EXPECT_NE(dynamic_cast<CHqSetTreeView*>(made.get()), nullptr);
    EXPECT_TRUE(LeftPanesRegisteredTwice().empty());
}

TEST_F(SetTreeTest, Screenshots) {
    for (int language : {1, 2}) {
        UseLanguage(language);
        const std::string suffix = language == 1 ? "en" : "zh";
        CHqSetTreeView& view = MakePane();
        view.UsersTree().Expand(GroupItem("UG"), 2);
        GroupMenu("UG.10");
        NMDSTREE record{};
        record.hdr.hwndFrom = view.UsersTree().m_hWnd;
        record.hdr.idFrom = CHqSetTreeView::kTreeId;
        record.hdr.code = DSTN_RCLICK;
        POINT p{90, 130};
        ::ClientToScreen(view.m_hWnd, &p);
        record.pt = p;
        view.Invalidate(TRUE);
        view.SendMessage(WM_NOTIFY, CHqSetTreeView::kTreeId, reinterpret_cast<LPARAM>(&record));
        Shot("settings_tree_groups_" + suffix);
        display->PressKey(VK_ESCAPE);
        view.SetCurrentTab(2);
        view.SelectTab(2);
        view.Invalidate(TRUE);
        Shot("settings_tree_sms_" + suffix);
        pane.reset();
    }
}

}  // namespace
}  // namespace left_test
