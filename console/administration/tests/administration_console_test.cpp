// The administration pages together in the logged-in console, against the stand-ins (data
// server, web service and HqU in process) over the sample set: on the user-group page the
// operator adds a group under the administrators with a function right ticked in the group
// dialog, then a user in it through the user dialog, then deletes that user; the stand-ins then
// hold the group with its right and no account; the operation log page lists the user's addition
// and deletion; the cluster page draws the HqU's servers. Pictures under
// <build>/artefacts/console-frame/administration_console_<step>_<en|zh>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/administration/hq_user_group_view.h"
#include "console/administration/nimbus_center_view.h"
#include "console/administration/operate_log_view.h"
#include "console/administration/register.h"
#include "console/administration/right_routines.h"
#include "console/administration/user_base_dlg.h"
#include "console/administration/user_group_dlg.h"
#include "console/common/event_query_param.h"
#include "console/core/document_workers.h"
#include "console/core/hq_base_app.h"
#include "console/core/user.h"
#include "console/core/user_group.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/key_properties.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/register.h"
#include "console/pages/register.h"
#include "datalane/datalane.h"
#include "flowchart/flow_chart.h"
#include "flowchart/flow_chart_window.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/display.h"
#include "standins/hqu_server.h"
#include "testing/dialog_script_owner.h"
#include "testing/test_paths.h"

namespace administration_console_test {

template <class T>
T* PageAt(int code) {
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(GetViewWindow(code)));
}

// Runs a dialog modally with `steps`, each followed by a null message so the next idle turn
// comes; the dialog's result.
template <class Dialog>
INT_PTR RunAdminScript(Dialog& dialog, std::vector<std::function<void(Dialog&)>> steps) {
    for (auto& step : steps)
        step = [step = std::move(step)](Dialog& d) {
            step(d);
            if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
        };
    return RunDialogScriptWith<Dialog>(std::move(steps), [&dialog](CWnd& owner) {
        dialog.m_pParentWnd = &owner;
        return dialog.DoModal();
    });
}

// A property of a ZQ_INI key of the sample's server, reached from the main key as the records
// reach theirs, with their open mode ("<no key>" when the key is not there).
std::string StoredText(const std::string& path, const std::string& name, unsigned mode) {
    void* key = reinterpret_cast<void*>(-1);
    std::string out = "<no key>";
    if (OpenDatalaneKey("127.0.0.1", "ZQ_INI", "", key, 8) == 1 &&
        ReopenSubKey(key, path, mode) == 1)
        out = GetKeyPropertyString(name, "<none>", key);
    CloseCTHandle(key);
    return out;
}

class AdministrationConsoleTest : public main_frame_test::MainFrameTest,
                                  public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        flowchart::RegisterFlowChartClasses();
        standins::HqUServerOptions hqu;
        hqu.data_port = port_;
        hqu.fixtures_dir = tarvex_test::SourcePath("standins/hqu/fixtures");
        hqu_ = std::make_unique<standins::HqUServer>(hqu);
        std::string error;
        ASSERT_TRUE(hqu_->Start(&error)) << error;
        extraArguments_ = {"-pc", std::to_string(hqu_->port())};
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterPages();
        RegisterAdministration();
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        hqu_.reset();
        for (int code : {kViewCodeMonitorTree, kViewCodeViewTree, kViewCodeEventTree,
                         kViewCodeReportTree, kViewCodeSetTree})
            RegisterLeftPane(code, nullptr);
    }
    // What the settings tree does for an item: the page shown by the centre frame.
    void OpenPage(int page) {
        ShowPageData data;
        data.sourceCode = kViewCodeSetTree;
        data.pageCode = page;
        FireViewEvent(&data, kViewEventShowPage, nullptr, kViewCodeSetTree);
        display_->PumpUntilIdle();
    }
    void Keep(const std::string& step) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(frame_shots::Keep(
            frame_shots::Compose(*display_),
            "administration_console_" + step + (GetParam() == 1 ? "_en" : "_zh")));
    }
    static std::vector<std::string> Column(CDSListCtrl& list, int column) {
        std::vector<std::string> cells;
        for (int row = 0; row < list.GetItemCount(); ++row)
            cells.push_back(list.GetItemText(row, column).GetString());
        return cells;
    }

    std::unique_ptr<standins::HqUServer> hqu_;
};

TEST_P(AdministrationConsoleTest, AGroupAndAUserComeAndGoThenTheLogAndTheClusterShow) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    CUser* self = CHqBaseApp::PeekInstance()->GetCurrentUser();
    ASSERT_NE(self, nullptr);
    // The directory, read as the settings tree reads it before listing the groups.
    self->Load(false);
    CUserGroup* administrators = self->m_groupTree.FindGroup("UG");
    ASSERT_NE(administrators, nullptr);

    // The group page of the administrators, as the settings tree shows it.
    OpenPage(CHqUserGroupView::kPageCode);
    auto* groups = PageAt<CHqUserGroupView>(CHqUserGroupView::kPageCode);
    ASSERT_NE(groups, nullptr);
    groups->SendMessage(CHqUserGroupView::kShowGroupMessage, 0,
                        reinterpret_cast<LPARAM>(administrators));
    ASSERT_EQ(groups->ShownGroup(), administrators);
    const size_t before = administrators->m_children.size();

    // A new group: its name typed, the report right ticked on the function page.
    groups->m_runGroupDialog = [&](CUserGroupDlg& dialog) {
        return RunAdminScript<CUserGroupDlg>(
            dialog, {[&](CUserGroupDlg& d) {
                d.m_base.SetDlgItemText(CUserGroupBaseDlg::kNameEdit, "Weekend watch");
                d.m_sheet.SetActivePage(7);
                RightNode* right = nullptr;
                ForEachRightNode(d.m_func.m_objectTree.GetRootItem(), [&](RightNode* node) {
                    if (right == nullptr && PropOf(node) != nullptr &&
                        PropOf(node)->m_strName == "viewreport")
                        right = node;
                });
                ASSERT_NE(right, nullptr) << "the sample's report right";
                d.m_func.m_objectTree.SetCheck(right, TRUE);
                Keep("group_dialog");
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }});
    };
    groups->SendMessage(WM_COMMAND, CHqUserGroupView::kCmdAddGroup, 0);
    display_->PumpUntilIdle();
    ASSERT_EQ(administrators->m_children.size(), before + 1);
    CUserGroup* made = administrators->m_children.back();
    EXPECT_EQ(made->m_strName, "Weekend watch");
    EXPECT_NE(std::find(made->m_funcRights.begin(), made->m_funcRights.end(), "viewreport"),
              made->m_funcRights.end());
    EXPECT_EQ(StoredText(made->m_strKey, "Name", kGroupKeyMode), "Weekend watch");
    EXPECT_NE(StoredText(made->m_strKey, "FuncRight", kGroupKeyMode).find("viewreport"),
              std::string::npos);

    // A user in it, through the user dialog of the group's member list.
    groups->SendMessage(CHqUserGroupView::kShowGroupMessage, 0, reinterpret_cast<LPARAM>(made));
    ASSERT_EQ(groups->ShownGroup(), made);
    groups->m_commands.m_runDialog = [&](CUserBaseDlg& dialog) {
        return RunAdminScript<CUserBaseDlg>(
            dialog, {[&](CUserBaseDlg& d) {
                d.SetDlgItemText(CUserBaseDlg::kNameEdit, "Nora Night");
                d.SetDlgItemText(CUserBaseDlg::kLoginEdit, "nora");
                d.SetDlgItemText(CUserBaseDlg::kPasswordEdit, "night-2026");
                d.SetDlgItemText(CUserBaseDlg::kPasswordAgainEdit, "night-2026");
                Keep("user_dialog");
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            }});
    };
    groups->SendMessage(WM_COMMAND, CHqUserGroupView::kCmdAddUser, 0);
    display_->PumpUntilIdle();
    ASSERT_EQ(Column(groups->Members(), 1), std::vector<std::string>{"nora"});
    std::int32_t noraId = -1;
    for (const auto& [id, user] : self->m_groupTree.m_users)
        if (user && user->m_strLoginName == "nora") noraId = id;
    ASSERT_GT(noraId, 0);
    const std::string account = "USER\\user_" + std::to_string(noraId);
    EXPECT_EQ(StoredText(account, "LoginName", kUserKeyMode), "nora");
    EXPECT_EQ(made->m_members.count(noraId), 1u);
    Keep("group_page");

    // The user goes again (the question answered Yes).
    std::vector<std::string> asked;
    groups->m_commands.m_notice = [&](const std::string& text, const std::string&, int type) {
        asked.push_back(text);
        return type == 4 ? 6 : 1;
    };
    groups->Members().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    groups->SendMessage(WM_COMMAND, CHqUserGroupView::kCmdDeleteUsers, 0);
    display_->PumpUntilIdle();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(groups->Members().GetItemCount(), 0);
    EXPECT_EQ(self->m_groupTree.FindUser(noraId), nullptr);
    EXPECT_EQ(StoredText(account, "LoginName", kUserKeyMode), "<no key>");
    EXPECT_EQ(made->m_members.count(noraId), 0u);

    // The operation log of today lists the addition and the deletion.
    OpenPage(COperateLogView::kPageCode);
    auto* log = PageAt<COperateLogView>(COperateLogView::kPageCode);
    ASSERT_NE(log, nullptr);
    EventQueryParam query;
    query.tmBegin = vorn::TimeFace(time(nullptr) - 3600);
    query.tmEnd = vorn::TimeFace(time(nullptr) + 3600);
    log->SendMessage(EventQueryParam::kQueryMessage, 0, reinterpret_cast<LPARAM>(&query));
    display_->PumpUntilIdle();
    std::vector<int> kinds;
    for (const auto& record : log->Records())
        if (record->m_strDescription.find("nora") != std::string::npos)
            kinds.push_back(record->m_nOperateType);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int>{41, 43}));
    Keep("operation_log");

    // The cluster page: the HqU, the sample's three task servers and its two DB servers.
    OpenPage(CNimbusCenterView::kPageCode);
    auto* cluster = PageAt<CNimbusCenterView>(CNimbusCenterView::kPageCode);
    ASSERT_NE(cluster, nullptr);
    ASSERT_TRUE(Settle([&] { return cluster->Body().HqU() != nullptr; }));
    flowchart::FlowChart* model = flowchart::FlowChartOf(cluster->Body().ChartWindow().m_hWnd);
    ASSERT_NE(model, nullptr);
    std::vector<std::string> captions;
    for (const auto& box : model->Boxes()) captions.push_back(box->text);
    EXPECT_EQ(captions, (std::vector<std::string>{"127.0.0.1", "TS1", "TS2", "TS3", "DB1", "DB2"}));
    // A click on TS1 shows its figures as the HqU reports them.
    const flowchart::Box& ts1 = *model->Boxes()[1];
    POINT at{ts1.bounds.left + 20, ts1.bounds.top + 20};
    cluster->Body().ChartWindow().ClientToScreen(&at);
    Click(at);
    display_->PumpUntilIdle();
    const std::vector<TSDetailRow> rows = cluster->Body().Panel().CurrentRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].value, "TS1");
    // TS1 runs, heard now, not overloaded: running, not overloaded, not offline, all in black.
    ASSERT_EQ(rows.size(), 13u);
    const std::string running = GetDataHost().LoadText(34502);
    const std::string no = GetDataHost().LoadText(34126);
    const std::pair<std::string, std::uint32_t> state[] = {
        {running, kDetailBlack}, {no, kDetailBlack}, {no, kDetailBlack}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[6 + i].value, state[i].first) << i;
        EXPECT_EQ(rows[6 + i].colour, state[i].second) << i;
    }
    // Its devices and monitors as the sample places them: the head office's five devices and
    // their twenty monitors (six of them on interfaces), none waiting.
    EXPECT_EQ(rows[1].value, "5");
    EXPECT_EQ(rows[2].value, "20");
    EXPECT_EQ(rows[3].value, "0");
    Keep("cluster_page");
}

INSTANTIATE_TEST_SUITE_P(Languages, AdministrationConsoleTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("English")
                                                    : std::string("Chinese");
                         });

}  // namespace administration_console_test
