// The schedule windows on a headless screen: the two editors run modally from scripted steps
// (titles and OK texts, blank names, cells dragged with the mouse, the hour ruler's pixels, the
// Day1 sample), the range page over a scripted web service (plan 4, deletes bottom first, the
// replies that are no save or no delete, the answers that delete nothing), the absolute page over
// the data stand-in (claimed ids, the notices, deletes), the plan list, and pictures
// (<build>/artefacts/console/administration/schedule_*).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/administration/dw_task_visa_view.h"
#include "console/administration/task_abso_manage.h"
#include "console/administration/task_visa_manage.h"
#include "console/administration/wd_absolut_task_view.h"
#include "console/administration/wd_task_plan_view.h"
#include "console/core/resource_ini.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "data_server_fixture.h"
#include "datalane/datalane.h"
#include "standins/web_service.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "text_pack_host.h"

namespace schedule_windows_test {

using ScheduleTextHost = TextPackHost<TestDataHost>;

template <class Dialog>
INT_PTR RunSteps(Dialog& dialog, std::vector<std::function<void(Dialog&)>> steps) {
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

class ScheduleWindowsTest : public SkinDialogFixture<DataServerFixture> {
protected:
    ScheduleWindowsTest() : SkinDialogFixture(1000, 600, "artefacts/console/administration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
    }
    void TearDown() override {
        visa_.reset();
        abso_.reset();
        plans_.reset();
        DestroyKeyPoolRegistry();
        SkinDialogFixture::TearDown();
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        text_.texts.UseTextModule(textModule_);
        text_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    std::string Text(int id) { return text_.LoadText(id); }
    static std::string ItemText(CWnd& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text.GetString();
    }
    static POINT ScreenPoint(HWND hwnd, int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(hwnd, &p);
        return p;
    }
    void MoveTo(HWND hwnd, int x, int y) {
        const POINT p = ScreenPoint(hwnd, x, y);
        display_->MoveMouse(p.x, p.y);
        display_->PumpUntilIdle();
    }
    void Drag(HWND hwnd, CPoint from, CPoint via, CPoint to) {
        MoveTo(hwnd, from.x, from.y);
        display_->Press();
        display_->PumpUntilIdle();
        MoveTo(hwnd, via.x, via.y);
        MoveTo(hwnd, to.x, to.y);
        display_->Release();
        display_->PumpUntilIdle();
    }
    std::uint32_t Pixel(HWND hwnd, int x, int y) {
        display_->PumpUntilIdle();
        const POINT p = ScreenPoint(hwnd, x, y);
        display_->Compose();
        const COLORREF c = display_->ComposedPixel(p.x, p.y);
        return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
               (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
    }
    static std::vector<std::string> Rows(CDSListCtrl& list, int column) {
        std::vector<std::string> cells;
        for (int row = 0; row < list.GetItemCount(); ++row)
            cells.push_back(list.GetItemText(row, column).GetString());
        return cells;
    }
    static void Select(CDSListCtrl& list, std::vector<int> rows) {
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetItemState(row, 0, LVIS_SELECTED);
        for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    template <class Page>
    Page& Show(std::unique_ptr<Page>& page) {
        EXPECT_TRUE(page->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 360),
                                   nullptr, 0));
        display_->PumpUntilIdle();
        return *page;
    }
    // A notice box that records its texts and answers `answer` to questions (type 1).
    template <class Page>
    void RecordNotices(Page& page) {
        page.m_notice = [this](const std::string& text, const std::string&, int type) {
            notices_.push_back(text);
            return type == 1 ? answer_ : 1;
        };
        page.m_enableBar = [this](const std::vector<int>& positions, bool enable) {
            bar_.push_back(std::to_string(positions.size()) + (enable ? "+" : "-"));
        };
    }

    // The range page's web service: plans by id, the queries asked, scripted replies.
    struct FakeWeb {
        std::vector<std::string> queries;
        std::map<std::string, std::pair<bool, std::string>> byPrefix;  // query prefix -> reply
        std::string list;
        RangeScheduleService Service() {
            return RangeScheduleService("127.0.0.1",
                                        [this](const std::string& q, std::string& body) {
                                            queries.push_back(q);
                                            if (q == "server=127.0.0.1&record=") {
                                                body = list;
                                                return true;
                                            }
                                            for (const auto& [prefix, reply] : byPrefix)
                                                if (q.compare(0, prefix.size(), prefix) == 0) {
                                                    body = reply.second;
                                                    return reply.first;
                                                }
                                            return false;
                                        });
        }
    };
    static std::string Plan(int id, int type, const char* label) {
        return "\"{\\\"id\\\":" + std::to_string(id) + ",\\\"type\\\":" + std::to_string(type) +
               ",\\\"label\\\":\\\"" + label + "\\\",\\\"Des\\\":\\\"about " + label +
               "\\\",\\\"Day1\\\":\\\"0,8:00-12:00;\\\"}\"";
    }
    CDWTaskVisaView& VisaPage(FakeWeb& web) {
        visa_ = std::make_unique<CDWTaskVisaView>();
        visa_->m_service = [&web] { return web.Service(); };
        RecordNotices(*visa_);
        visa_->m_systemBox = [this](const std::string& text) { systemBoxes_.push_back(text); };
        return Show(visa_);
    }

    ScheduleTextHost text_;
    std::vector<std::string> notices_;
    std::vector<std::string> systemBoxes_;
    std::vector<std::string> bar_;
    int answer_ = 1;
    std::unique_ptr<CDWTaskVisaView> visa_;
    std::unique_ptr<CWDAbsolutTaskView> abso_;
    std::unique_ptr<CWDTaskPlanView> plans_;
};

TEST_F(ScheduleWindowsTest, TheRangeEditorRefusesABlankNameAndFlipsDraggedCells) {
    CTaskVisaManage dialog;
    dialog.m_notice = [this](const std::string& text) {
        notices_.push_back(text);
        return 1;
    };
    dialog.m_grid.m_byMark[0][16] = 1;  // Monday 8:00 comes in marked
    std::string okText, title, nameAfter;
    std::vector<int> marks;
    const INT_PTR result = RunSteps<CTaskVisaManage>(
        dialog, {[&](CTaskVisaManage& d) {
                     okText = ItemText(d, IDOK);
                     CString caption;
                     d.GetWindowText(caption);
                     title = caption.GetString();
                     d.SetDlgItemText(CTaskVisaManage::kName, "   ");
                     d.SendMessage(WM_COMMAND, IDOK, 0);
                 },
                 [&](CTaskVisaManage& d) {
                     nameAfter = ItemText(d, CTaskVisaManage::kName);
                     // Tuesday 9:00-10:30 marked by one drag; Wednesday dragged twice stays clear.
                     CRect a, b;
                     d.m_grid.GetSubItemRect(1, 19, LVIR_BOUNDS, a);
                     d.m_grid.GetSubItemRect(1, 21, LVIR_BOUNDS, b);
                     Drag(d.m_grid.m_hWnd, a.CenterPoint(),
                          CPoint(a.CenterPoint().x + 5, a.top + 4), b.CenterPoint());
                     CRect c, e;
                     d.m_grid.GetSubItemRect(2, 30, LVIR_BOUNDS, c);
                     d.m_grid.GetSubItemRect(2, 33, LVIR_BOUNDS, e);
                     Drag(d.m_grid.m_hWnd, c.CenterPoint(),
                          CPoint(c.CenterPoint().x + 6, c.top + 3), e.CenterPoint());
                     Drag(d.m_grid.m_hWnd, e.CenterPoint(),
                          CPoint(e.CenterPoint().x - 6, e.top + 3), c.CenterPoint());
                     Shot("schedule_range_editor_en");
                     d.SetDlgItemText(CTaskVisaManage::kName, "  Office  ");
                     d.SendMessage(WM_COMMAND, IDOK, 0);
                 }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(title, Text(33382));
    EXPECT_EQ(okText, Text(34430));
    EXPECT_EQ(notices_, std::vector<std::string>{Text(142)});
    EXPECT_EQ(nameAfter, "") << "the refused name is left trimmed";
    EXPECT_STREQ(dialog.m_strName.GetString(), "Office");
    for (int c = 0; c < 48; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(dialog.m_grid.m_byMark[0][c], c == 16 ? 1 : 0);
        EXPECT_EQ(dialog.m_grid.m_byMark[1][c], c >= 18 && c <= 20 ? 1 : 0);
        EXPECT_EQ(dialog.m_grid.m_byMark[2][c], 0);
    }
}

TEST_F(ScheduleWindowsTest, TheEditorsOkTextsFollowTheirTitles) {
    const struct {
        int title;  // 0: the range editor's own
        bool range;
        int okText;
    } cases[] = {{0, true, 34430},
                 {34218, true, 33158},
                 {145, false, 34430},
                 {34332, false, 33158},
                 {33382, true, 34430}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::string okText;
        if (c.range) {
            CTaskVisaManage dialog;
            if (c.title != 0) dialog.m_strTitle = Text(c.title);
            RunSteps<CTaskVisaManage>(dialog,
                                      {[&](CTaskVisaManage& d) { okText = ItemText(d, IDOK); }});
        } else {
            CTaskAbsoManage dialog;
            dialog.m_strTitle = Text(c.title);
            RunSteps<CTaskAbsoManage>(dialog,
                                      {[&](CTaskAbsoManage& d) { okText = ItemText(d, IDOK); }});
        }
        EXPECT_EQ(okText, Text(c.okText));
    }
}

TEST_F(ScheduleWindowsTest, TheHourRulerStandsOverTheHalfHourColumns) {
    for (LCID locale : {1033u, 2052u}) {
        UseLanguage(locale);
        CTaskVisaManage dialog;
        dialog.m_strTitle = Text(34218);
        dialog.m_strName = "Office hours";
        for (int c = 16; c < 36; ++c)
            for (int d = 0; d < 5; ++d) dialog.m_grid.m_byMark[d][c] = 1;
        std::vector<std::uint32_t> onLine, between;
        CRect grid, lastDay, gridClient;
        RunSteps<CTaskVisaManage>(dialog, {[&](CTaskVisaManage& d) {
                                      d.m_grid.GetWindowRect(&grid);
                                      d.ScreenToClient(&grid);
                                      d.m_grid.GetClientRect(&gridClient);
                                      d.m_grid.GetItemRect(6, &lastDay, LVIR_BOUNDS);
                                      const CPoint origin = CTaskVisaManage::RulerOrigin(grid);
                                      for (int i : {0, 6, 12}) {
                                          const int x = origin.x + 44 * i;
                                          onLine.push_back(Pixel(d.m_hWnd, x, origin.y - 12));
                                          between.push_back(Pixel(d.m_hWnd, x + 12, origin.y - 12));
                                      }
                                      Shot(locale == 1033 ? "schedule_range_editor_edit_en"
                                                          : "schedule_range_editor_edit_zh");
                                  }});
        EXPECT_GE(grid.Width(), 590);
        EXPECT_GE(grid.Height(), 130);
        EXPECT_LE(lastDay.bottom, gridClient.bottom) << "Sunday shows without scrolling";
        EXPECT_LE(50 + 48 * 11, gridClient.right) << "every half hour shows";
        ASSERT_EQ(onLine.size(), 3u);
        for (std::size_t i = 0; i < onLine.size(); ++i) {
            EXPECT_NE(onLine[i], between[i]) << "a ruler line at step " << i;
            EXPECT_EQ(between[0], between[i]) << "the background between the lines";
        }
    }
}

TEST_F(ScheduleWindowsTest, TheAbsoluteEditorOffersTheSampleUntilDay1IsEntered) {
    // Confirmed after typing only a name: Day1 is the sample.
    {
        CTaskAbsoManage dialog;
        dialog.m_strTitle = Text(145);
        dialog.m_notice = [this](const std::string& text) {
            notices_.push_back(text);
            return 1;
        };
        bool sample = false;
        const INT_PTR result = RunSteps<CTaskAbsoManage>(
            dialog, {[&](CTaskAbsoManage& d) {
                         sample = d.IsSampleShown();
                         d.SendMessage(WM_COMMAND, IDOK, 0);  // no name yet: 141
                     },
                     [&](CTaskAbsoManage& d) {
                         d.SetDlgItemText(CTaskAbsoManage::kName, "Backups");
                         d.SetDlgItemText(4010, "7:30");
                         Shot("schedule_absolute_editor_en");
                         d.SendMessage(WM_COMMAND, IDOK, 0);
                     }});
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(sample);
        EXPECT_EQ(notices_, std::vector<std::string>{Text(141)});
        EXPECT_STREQ(dialog.m_strDay[0].GetString(), "9:05,18:00");
        EXPECT_STREQ(dialog.m_strDay[6].GetString(), "7:30");
        for (int d = 1; d < 6; ++d) EXPECT_TRUE(dialog.m_strDay[d].IsEmpty()) << d;
    }
    // Entering Day1 clears the sample; a Day1 already set shows no sample.
    {
        UseLanguage(2052);
        CTaskAbsoManage dialog;
        dialog.m_strTitle = Text(34332);
        dialog.m_strName = "Nights";
        std::string shown, after;
        const INT_PTR result =
            RunSteps<CTaskAbsoManage>(dialog, {[&](CTaskAbsoManage& d) {
                                                   shown = ItemText(d, 4014);
                                                   d.GetDlgItem(4014)->SetFocus();
                                               },
                                               [&](CTaskAbsoManage& d) {
                                                   after = ItemText(d, 4014);
                                                   Shot("schedule_absolute_editor_zh");
                                                   d.SendMessage(WM_COMMAND, IDOK, 0);
                                               }});
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(shown, "9:05,18:00");
        EXPECT_EQ(after, "");
        EXPECT_TRUE(dialog.m_strDay[0].IsEmpty());
        CTaskAbsoManage set;
        set.m_strTitle = Text(34332);
        set.m_strDay[0] = "6:00";
        RunSteps<CTaskAbsoManage>(set, {[&](CTaskAbsoManage& d) {
                                      shown = ItemText(d, 4014);
                                      EXPECT_FALSE(d.IsSampleShown());
                                  }});
        EXPECT_EQ(shown, "6:00");
    }
}

TEST_F(ScheduleWindowsTest, TheRangePageLoadsOnceAndKeepsPlan4) {
    FakeWeb web;
    web.list = "{\"TaskPlan_1\":" + Plan(4, 2, "Around the clock") +
               ",\"TaskPlan_2\":" + Plan(5, 1, "Absolute") +
               ",\"TaskPlan_3\":" + Plan(6, 2, "Office") +
               ",\"TaskPlan_4\":" + Plan(9, 2, "Nights") + "}";
    web.byPrefix["server=127.0.0.1&id="] = {true, "ok"};
    CDWTaskVisaView& page = VisaPage(web);
    page.SendMessage(CDWTaskVisaView::kChangedMessage, 0, 0);
    page.SendMessage(CDWTaskVisaView::kRefreshMessage, 1, 0);
    EXPECT_TRUE(web.queries.empty()) << "neither a change nor a refresh with data loads a new page";
    page.SendMessage(CDWTaskVisaView::kRefreshMessage, 0, 0);
    page.SendMessage(CDWTaskVisaView::kRefreshMessage, 0, 0);
    EXPECT_EQ(web.queries.size(), 1u);
    EXPECT_EQ(Rows(page.List(), 0),
              (std::vector<std::string>{"Around the clock", "Office", "Nights"}));
    EXPECT_EQ(Rows(page.List(), 1)[1], "about Office");
    EXPECT_EQ(page.Records()[1]->m_byCells[0][16], 1);

    // Plan 4 is never edited.
    bool edited = false;
    page.m_edit = [&](CRangeSch&, bool) { return edited = true; };
    Select(page.List(), {0});
    page.SendMessage(CDWTaskVisaView::kCommandMessage, CDWTaskVisaView::kCmdEdit, 0);
    EXPECT_FALSE(edited);
    EXPECT_EQ(notices_, std::vector<std::string>{Text(33675)});

    // Three rows deleted: bottom first, plan 4 skipped with one notice.
    notices_.clear();
    web.queries.clear();
    Select(page.List(), {0, 1, 2});
    page.SendMessage(CDWTaskVisaView::kCommandMessage, CDWTaskVisaView::kCmdDelete, 0);
    EXPECT_EQ(web.queries,
              (std::vector<std::string>{"server=127.0.0.1&id=9", "server=127.0.0.1&id=6"}));
    EXPECT_EQ(notices_, (std::vector<std::string>{Text(119), Text(33304)}));
    EXPECT_EQ(Rows(page.List(), 0), std::vector<std::string>{"Around the clock"});
    EXPECT_EQ(page.Records().size(), 1u);
    EXPECT_EQ(bar_, std::vector<std::string>{"2-"});

    // The server's change notice reloads the loaded page.
    page.SendMessage(CDWTaskVisaView::kChangedMessage, 0, 0);
    EXPECT_EQ(page.List().GetItemCount(), 3);
}

TEST_F(ScheduleWindowsTest, RangeDeletesHappenOnlyOnOkAndOnExactlyOk) {
    const struct {
        const char* name;
        int answer;  // the question's answer
        bool sent;   // the delete request answered
        const char* reply;
        int requests;  // delete requests sent
        int rows;      // rows left of 3
        int systemBoxes;
    } cases[] = {
        {"OK, ok", 1, true, "ok", 2, 1, 0},   {"Cancel", 2, true, "ok", 0, 3, 0},
        {"no box", -1, true, "ok", 0, 3, 0},  {"ok with a line feed", 1, true, "ok\n", 2, 3, 2},
        {"no answer", 1, false, "", 1, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWeb web;
        web.list = "{\"TaskPlan_1\":" + Plan(6, 2, "A") + ",\"TaskPlan_2\":" + Plan(7, 2, "B") +
                   ",\"TaskPlan_3\":" + Plan(8, 2, "C") + "}";
        web.byPrefix["server=127.0.0.1&id="] = {c.sent, c.reply};
        systemBoxes_.clear();
        answer_ = c.answer;
        CDWTaskVisaView& page = VisaPage(web);
        page.SendMessage(CDWTaskVisaView::kRefreshMessage, 0, 0);
        web.queries.clear();
        Select(page.List(), {1, 2});
        page.SendMessage(CDWTaskVisaView::kCommandMessage, CDWTaskVisaView::kCmdDelete, 0);
        EXPECT_EQ(static_cast<int>(web.queries.size()), c.requests);
        EXPECT_EQ(page.List().GetItemCount(), c.rows);
        EXPECT_EQ(static_cast<int>(systemBoxes_.size()), c.systemBoxes);
        if (c.systemBoxes > 0) {
            EXPECT_EQ(systemBoxes_[0], CDWTaskVisaView::kDeleteErrorText);
        }
        visa_.reset();
    }
}

TEST_F(ScheduleWindowsTest, RangeSavesNeedAPositiveId) {
    const struct {
        const char* reply;
        bool sent;
        bool saved;
    } cases[] = {{"12", true, true},
                 {"ok", true, false},
                 {"0", true, false},
                 {"-3", true, false},
                 {"12", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        FakeWeb web;
        web.list = "{\"TaskPlan_1\":" + Plan(6, 2, "Office") + "}";
        web.byPrefix["server=127.0.0.1&record="] = {c.sent, c.reply};
        notices_.clear();
        CDWTaskVisaView& page = VisaPage(web);
        page.SendMessage(CDWTaskVisaView::kRefreshMessage, 0, 0);
        page.m_edit = [](CRangeSch& record, bool editing) {
            record.m_strLabel = editing ? "Renamed" : "New";
            record.m_byCells[3][40] = 1;
            return true;
        };
        page.SendMessage(CDWTaskVisaView::kCommandMessage, CDWTaskVisaView::kCmdAdd, 0);
        Select(page.List(), {0});
        page.SendMessage(CDWTaskVisaView::kCommandMessage, CDWTaskVisaView::kCmdEdit, 0);
        if (c.saved) {
            EXPECT_TRUE(notices_.empty());
            EXPECT_EQ(Rows(page.List(), 0), (std::vector<std::string>{"Renamed", "New"}));
            EXPECT_EQ(page.Records()[1]->m_nId, 12);
        } else {
            EXPECT_EQ(notices_, (std::vector<std::string>{Text(33676), Text(33676)}));
            EXPECT_EQ(Rows(page.List(), 0), std::vector<std::string>{"Office"})
                << "the new plan dropped, the edited row keeps its text";
            ASSERT_EQ(page.Records().size(), 1u);
            EXPECT_EQ(page.Records()[0]->m_strLabel, "Renamed") << "the record keeps the edit";
            EXPECT_EQ(page.Records()[0]->m_nId, 6);
        }
        visa_.reset();
    }
}

TEST_F(ScheduleWindowsTest, TheAbsolutePageStoresPlansAndTellsTheServers) {
    text_.serverAddress = server;
    {
        void* queue = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenMQ(server, "VEVID-ConfigTrack_1", "", queue, 1, 4), 1);
        CloseZQHandle(queue);
    }
    abso_ = std::make_unique<CWDAbsolutTaskView>();
    RecordNotices(*abso_);
    CWDAbsolutTaskView& page = Show(abso_);
    page.SendMessage(CWDAbsolutTaskView::kRefreshMessage, 0, 0);
    EXPECT_EQ(Rows(page.List(), 0), std::vector<std::string>{"Backup times"});

    page.m_edit = [](CAbsSch& record, bool adding) {
        EXPECT_TRUE(adding);
        record.m_strLabel = "Nightly";
        record.m_strDay[0] = "18:00;;7:30,";
        return true;
    };
    page.SendMessage(CWDAbsolutTaskView::kCommandMessage, CWDAbsolutTaskView::kCmdAdd, 0);
    ASSERT_EQ(page.Records().size(), 2u);
    EXPECT_EQ(page.Records()[1]->m_nId, 6);
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenDatalaneKey(server, "ZQ_INI", "task\\Schedule_6", key, 8), 1);
    EXPECT_EQ(GetKeyPropertyString("Day1", "", key), "0,18:00-23:59;7:30-23:59;");
    CloseCTHandle(key);

    // Deletes: Cancel and no box keep the plan; OK deletes it.
    for (int answer : {2, -1, 1}) {
        answer_ = answer;
        Select(page.List(), {1});
        page.SendMessage(CWDAbsolutTaskView::kCommandMessage, CWDAbsolutTaskView::kCmdDelete, 0);
        EXPECT_EQ(page.List().GetItemCount(), answer == 1 ? 1 : 2) << answer;
    }
    ASSERT_NE(OpenDatalaneKey(server, "ZQ_INI", "task\\Schedule_6", key, 8), 1);
    CloseCTHandle(key);

    std::vector<std::string> notices;
    void* queue = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenMQ(server, "VEVID-ConfigTrack_1", "", queue, 1, 4), 1);
    for (;;) {
        std::string text, label;
        std::int64_t time = 0;
        if (PopMQMessage(queue, text, label, time, 0) != 1) break;
        // One notice per root key of the task server 1 ("1", "1.SD.1", ...): the kinds in order.
        if (notices.empty() || notices.back() != label + "=" + text)
            notices.push_back(label + "=" + text);
    }
    CloseZQHandle(queue);
    EXPECT_EQ(notices, (std::vector<std::string>{"TASK:ADDNEW=6", "TASK:UPDATE=6"}));
    EXPECT_TRUE(std::find(notices_.begin(), notices_.end(), Text(33676)) == notices_.end());

    // The right-click menu's bar update and the plain click's follow the selection.
    bar_.clear();
    Select(page.List(), {});
    NMHDR click{page.List().m_hWnd, CWDAbsolutTaskView::kListId, 513};
    page.SendMessage(WM_NOTIFY, CWDAbsolutTaskView::kListId, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(bar_, std::vector<std::string>{"3-"});
}

TEST_F(ScheduleWindowsTest, BothPagesShowTheSamplePlansFromTheServers) {
    standins::WebServiceOptions options;
    options.data_port = port_;
    standins::WebService web(options);
    std::string error;
    ASSERT_TRUE(web.Start(&error)) << error;
    text_.webPort = web.port();
    text_.serverAddress = server;
    for (LCID locale : {1033u, 2052u}) {
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        visa_ = std::make_unique<CDWTaskVisaView>();
        CDWTaskVisaView& range = Show(visa_);
        range.SendMessage(CDWTaskVisaView::kRefreshMessage, 0, 0);
        EXPECT_EQ(Rows(range.List(), 0),
                  (std::vector<std::string>{"Office hours", "Around the clock"}));
        EXPECT_EQ(Rows(range.List(), 1)[0], "Weekdays 8:00 to 18:00");
        EXPECT_EQ(range.Records()[0]->m_byCells[4][35], 1);
        EXPECT_EQ(range.Records()[0]->m_byCells[5][35], 0);
        Shot("schedule_range_page_" + language);
        visa_.reset();

        abso_ = std::make_unique<CWDAbsolutTaskView>();
        CWDAbsolutTaskView& absolute = Show(abso_);
        absolute.SendMessage(CWDAbsolutTaskView::kRefreshMessage, 0, 0);
        EXPECT_EQ(Rows(absolute.List(), 0), std::vector<std::string>{"Backup times"});
        ASSERT_EQ(absolute.Records().size(), 1u);
        EXPECT_EQ(absolute.Records()[0]->m_strDay[5], "12:00;");
        Shot("schedule_absolute_page_" + language);
        abso_.reset();
    }
}

TEST_F(ScheduleWindowsTest, ThePlanListNamesTheThreeKinds) {
    for (LCID locale : {1033u, 2052u}) {
        UseLanguage(locale);
        plans_ = std::make_unique<CWDTaskPlanView>();
        CWDTaskPlanView& page = Show(plans_);
        EXPECT_EQ(Rows(page.List(), 0),
                  (std::vector<std::string>{Text(34487), Text(34734), Text(34895)}));
        EXPECT_EQ(Rows(page.List(), 1),
                  (std::vector<std::string>{Text(33292), Text(34689), Text(33045)}));
        for (const std::string& cell : Rows(page.List(), 1)) EXPECT_FALSE(cell.empty());
        Shot(locale == 1033 ? "schedule_plan_list_en" : "schedule_plan_list_zh");
        plans_.reset();
    }
}

}  // namespace schedule_windows_test
