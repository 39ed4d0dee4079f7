// The weekly task plans inside the console's main window, as the settings tree opens them: logged
// in to the stand-ins (data server and web service in process) over the sample set on a 1280 x 800
// desktop, the range-schedule page shown with the sample's range plans, a plan added through its
// editor (a name typed, half hours dragged) and stored by the web service, then the same on the
// absolute-time page (stored in the tree under a claimed number). Pictures under
// <build>/artefacts/console-frame/schedules_console_<step>_<en|zh>.png.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/administration/dw_task_visa_view.h"
#include "console/administration/register.h"
#include "console/administration/task_abso_manage.h"
#include "console/administration/task_visa_manage.h"
#include "console/administration/wd_absolut_task_view.h"
#include "console/core/document_workers.h"
#include "console/core/view_event_bus.h"
#include "console/data/key_properties.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/register.h"
#include "console/pages/register.h"
#include "datalane/datalane.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/display.h"
#include "testing/dialog_script_owner.h"

namespace schedules_console_test {

template <class T>
T* PageAt(int code) {
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(GetViewWindow(code)));
}

// Runs the editor modally with `steps`, each followed by a null message so the next idle turn
// comes; the dialog's result.
template <class Dialog>
INT_PTR RunEditor(Dialog& dialog, std::vector<std::function<void(Dialog&)>> steps) {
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

std::string IniText(const std::string& path, const std::string& name) {
    void* key = reinterpret_cast<void*>(-1);
    std::string out = "<no key>";
    if (OpenDatalaneKey("127.0.0.1", "ZQ_INI", path, key, 8) == 1)
        out = GetKeyPropertyString(name, "<none>", key);
    CloseCTHandle(key);
    return out;
}

class SchedulesConsoleTest : public main_frame_test::MainFrameTest,
                             public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterPages();
        RegisterAdministration();
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        for (int code : {kViewCodeMonitorTree, kViewCodeViewTree, kViewCodeEventTree,
                         kViewCodeReportTree, kViewCodeSetTree})
            RegisterLeftPane(code, nullptr);
    }
    // What the settings tree does for a schedule item: the page, its bar, its refresh.
    void OpenPage(int page, const char* bar) {
        ShowPageData data;
        data.sourceCode = kViewCodeSetTree;
        data.pageCode = page;
        FireViewEvent(&data, kViewEventShowPage, nullptr, kViewCodeSetTree);
        ToolBarData barData;
        barData.sourceCode = kViewCodeSetTree;
        barData.barKey = bar;
        FireViewEvent(&barData, kViewEventToolBar, nullptr, kViewCodeSetTree);
        if (HWND window = GetViewWindow(page)) ::SendMessage(window, 2029, 0, 0);
        display_->PumpUntilIdle();
    }
    static std::vector<std::string> Names(CDSListCtrl& list) {
        std::vector<std::string> out;
        for (int row = 0; row < list.GetItemCount(); ++row)
            out.push_back(list.GetItemText(row, 0).GetString());
        return out;
    }
    void Keep(const std::string& step) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(
            frame_shots::Keep(frame_shots::Compose(*display_),
                              "schedules_console_" + step + (GetParam() == 1 ? "_en" : "_zh")));
    }
};

TEST_P(SchedulesConsoleTest, ARangeAndAnAbsolutePlanAreAddedFromTheirPages) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;

    OpenPage(CDWTaskVisaView::kPageCode, CDWTaskVisaView::kBarKey);
    auto* range = PageAt<CDWTaskVisaView>(CDWTaskVisaView::kPageCode);
    ASSERT_NE(range, nullptr);
    ASSERT_TRUE(Settle([&] { return range->IsWindowVisible() && range->HasLoaded(); }));
    EXPECT_EQ(Names(range->List()), (std::vector<std::string>{"Office hours", "Around the clock"}));
    Keep("range_page");

    // The operator adds a plan: a name, Saturday 9:00 to 12:00 dragged across the grid.
    range->m_edit = [&](CRangeSch& record, bool) {
        CTaskVisaManage dialog;
        const INT_PTR ended = RunEditor<CTaskVisaManage>(
            dialog, {[&](CTaskVisaManage& d) {
                d.SetDlgItemText(CTaskVisaManage::kName, "Saturday mornings");
                CRect from, to;
                d.m_grid.GetSubItemRect(5, 19, LVIR_BOUNDS, from);
                d.m_grid.GetSubItemRect(5, 24, LVIR_BOUNDS, to);
                CPoint a = from.CenterPoint(), b = to.CenterPoint();
                d.m_grid.ClientToScreen(&a);
                d.m_grid.ClientToScreen(&b);
                display_->MoveMouse(a.x, a.y);
                display_->Press();
                display_->PumpUntilIdle();
                display_->MoveMouse(a.x + 6, a.y + 2);
                display_->PumpUntilIdle();
                display_->MoveMouse(b.x, b.y);
                display_->Release();
                display_->PumpUntilIdle();
                Keep("range_editor");
                d.SendMessage(WM_COMMAND, IDOK, 0);
            }});
        if (ended != IDOK) return false;
        record.m_strLabel = dialog.m_strName.GetString();
        record.m_strDes = dialog.m_strDes.GetString();
        memcpy(record.m_byCells, dialog.m_grid.m_byMark, sizeof record.m_byCells);
        return true;
    };
    range->SendMessage(CDWTaskVisaView::kCommandMessage, CDWTaskVisaView::kCmdAdd, 0);
    EXPECT_EQ(Names(range->List()),
              (std::vector<std::string>{"Office hours", "Around the clock", "Saturday mornings"}));
    ASSERT_EQ(range->Records().size(), 3u);
    const int rangeId = range->Records()[2]->m_nId;
    EXPECT_GT(rangeId, 5);
    EXPECT_EQ(IniText("task\\Schedule_" + std::to_string(rangeId), "Day6"), "0,9:00-12:00;");
    EXPECT_EQ(IniText("task\\Schedule_" + std::to_string(rangeId), "Day1"), "1,00:00-23:59;");

    OpenPage(CWDAbsolutTaskView::kPageCode, CWDAbsolutTaskView::kBarKey);
    auto* absolute = PageAt<CWDAbsolutTaskView>(CWDAbsolutTaskView::kPageCode);
    ASSERT_NE(absolute, nullptr);
    ASSERT_TRUE(Settle([&] { return absolute->IsWindowVisible() && absolute->HasLoaded(); }));
    EXPECT_EQ(Names(absolute->List()), std::vector<std::string>{"Backup times"});
    absolute->m_edit = [&](CAbsSch& record, bool adding) {
        EXPECT_TRUE(adding);
        CTaskAbsoManage dialog;
        dialog.m_strTitle = GetDataHost().LoadText(CTaskAbsoManage::kAddTitleText);
        const INT_PTR ended =
            RunEditor<CTaskAbsoManage>(dialog, {[&](CTaskAbsoManage& d) {
                                           d.SetDlgItemText(CTaskAbsoManage::kName, "Reports");
                                           d.SetDlgItemText(4008, "6:30;22:00");
                                           Keep("absolute_editor");
                                           d.SendMessage(WM_COMMAND, IDOK, 0);
                                       }});
        if (ended != IDOK) return false;
        record.m_strLabel = dialog.m_strName.GetString();
        for (int day = 0; day < CAbsSch::kDays; ++day)
            record.m_strDay[day] = dialog.m_strDay[day].GetString();
        return true;
    };
    absolute->SendMessage(CWDAbsolutTaskView::kCommandMessage, CWDAbsolutTaskView::kCmdAdd, 0);
    EXPECT_EQ(Names(absolute->List()), (std::vector<std::string>{"Backup times", "Reports"}));
    ASSERT_EQ(absolute->Records().size(), 2u);
    const std::string key = "task\\Schedule_" + std::to_string(absolute->Records()[1]->m_nId);
    EXPECT_EQ(absolute->Records()[1]->m_nId, rangeId + 1) << "the counter the web service moved";
    EXPECT_EQ(IniText(key, "Day1"), "0,9:05-23:59;18:00-23:59;") << "the untouched sample";
    EXPECT_EQ(IniText(key, "Day5"), "0,6:30-23:59;22:00-23:59;");
    EXPECT_EQ(IniText(key, "type"), "1");
    Keep("absolute_page");
}

INSTANTIATE_TEST_SUITE_P(Languages, SchedulesConsoleTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? std::string("English")
                                                    : std::string("Chinese");
                         });

}  // namespace schedules_console_test
