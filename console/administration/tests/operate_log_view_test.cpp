// The operation log page: a fetch of generated records with the progress it reports to the main
// frame (none, 250), the rows' cells and remarks, the bar's hidden items by the selection, the
// refresh before any query, the deletion over the stand-in web service (the sample's three
// records, the server refusing the middle one, the operator's right, only a Yes deleting), and
// pictures of the page (<build>/artefacts/console/administration/operate_log_page_*).
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/administration/operate_log_view.h"
#include "console/core/handed_text.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/main_frame_messages.h"
#include "data_server_fixture.h"
#include "skin/controls/ds_menu_item.h"
#include "standins/web_service.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "text_pack_host.h"

namespace operate_log_view_test {

using LogTextHost = TextPackHost<TestDataHost>;

// The main frame's place: the progress values (2209, freeing the texts) and the status texts.
class FrameRecorder : public CWnd {
public:
    std::vector<int> progress;
    std::vector<std::string> status;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == 2209) {
            FreeHandedText(reinterpret_cast<char*>(wParam));
            progress.push_back(static_cast<int>(lParam));
            return 0;
        }
        if (message == CMainFrameMessages::kMsgStatusText) {
            status.push_back(reinterpret_cast<const char*>(lParam));
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class OperateLogViewTest : public SkinDialogFixture<DataServerFixture> {
protected:
    OperateLogViewTest() : SkinDialogFixture(1000, 400, "artefacts/console/administration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        ASSERT_EQ(RegisterCommandBars(), 1);
        InitViewEventBus();
        standins::WebServiceOptions options;
        options.data_port = port_;
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        text_.webPort = web_->port();
        ASSERT_TRUE(frame_.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    }
    void TearDown() override {
        page_.reset();
        frame_.DestroyWindow();
        InitViewEventBus();
        ReleaseCommandBars();
        web_.reset();
        DestroyKeyPoolRegistry();
        SkinDialogFixture::TearDown();
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        text_.texts.UseTextModule(textModule_);
        text_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    COperateLogView& Page() {
        page_ = std::make_unique<COperateLogView>();
        page_->m_frame = [this] { return frame_.m_hWnd; };
        page_->m_notice = [this](const std::string& text, const std::string&, int type) {
            notices_.push_back(text);
            return type == 4 ? answer_ : 1;
        };
        page_->m_mayDelete = [this] { return mayDelete_; };
        EXPECT_TRUE(page_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 400),
                                    nullptr, 0));
        display_->PumpUntilIdle();
        return *page_;
    }
    static std::list<LogFieldMap> Generated(int count) {
        std::list<LogFieldMap> rows;
        for (int i = 0; i < count; ++i) {
            LogFieldMap row;
            row["zqrid"] = vorn::VariableData(static_cast<long long>(1000 + i));
            row["CreatTime"].SetTimeFace(vorn::TimeFace(1718000000 + i * 60));
            row["UserName"] = vorn::VariableData("oper");
            row["OperateType"] = vorn::VariableData(41);
            row["Description"] = vorn::VariableData(("user " + std::to_string(i)).c_str());
            row["Remark"] = vorn::VariableData("first line\r\nsecond line\r\n");
            rows.push_back(std::move(row));
        }
        return rows;
    }
    void Query(COperateLogView& page, vorn::TimeFace first, vorn::TimeFace last) {
        EventQueryParam query;
        query.tmBegin = first;
        query.tmEnd = last;
        page.SendMessage(EventQueryParam::kQueryMessage, 0, reinterpret_cast<LPARAM>(&query));
    }
    static bool Hidden(int position) {
        const DSMenuItem* item = FindCommandBarItem(COperateLogView::kBarKey, position);
        return item != nullptr && (item->nState & 0x10) != 0;  // the registry's hidden bit
    }
    std::string Text(int id) { return text_.LoadText(id); }

    LogTextHost text_;
    std::unique_ptr<standins::WebService> web_;
    FrameRecorder frame_;
    std::unique_ptr<COperateLogView> page_;
    std::vector<std::string> notices_;
    int answer_ = 6;
    bool mayDelete_ = true;
};

TEST_F(OperateLogViewTest, ProgressIsBoundedWhateverTheNumberOfRecords) {
    struct Case {
        int records;
        std::vector<int> progress;
    };
    std::vector<int> many = {1, 2};
    for (int v = 2; v <= 83; ++v) many.push_back(v);
    many.push_back(100);
    for (int v : {1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}) many.push_back(v);
    const Case cases[] = {{0, {1, 2, 100, 1, 100}}, {250, many}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        COperateLogView& page = Page();
        page.m_fetch = [&c](std::list<LogFieldMap>& rows, vorn::TimeFace, vorn::TimeFace) {
            rows = Generated(c.records);
            return true;
        };
        frame_.progress.clear();
        frame_.status.clear();
        Query(page, vorn::TimeFace(0), vorn::TimeFace(2000000000));
        EXPECT_EQ(page.List().GetItemCount(), c.records);
        EXPECT_EQ(frame_.progress, c.progress);
        ASSERT_EQ(frame_.status.size(), 2u);
        EXPECT_EQ(frame_.status[0], Text(COperateLogView::kFetchedText));
        char rows[64];
        std::snprintf(rows, sizeof rows, Text(COperateLogView::kRowsText).c_str(), c.records);
        EXPECT_EQ(frame_.status[1], rows);
    }
}

TEST_F(OperateLogViewTest, RowsShowTheRecordsAndRemarksLoseTheirLineBreaks) {
    COperateLogView& page = Page();
    page.m_fetch = [](std::list<LogFieldMap>& rows, vorn::TimeFace, vorn::TimeFace) {
        rows = Generated(2);
        rows.back().erase("UserName");  // a missing key leaves the field empty
        return true;
    };
    Query(page, vorn::TimeFace(0), vorn::TimeFace(2000000000));
    ASSERT_EQ(page.List().GetItemCount(), 2);
    EXPECT_EQ(std::string(page.List().GetItemText(0, 0).GetString()),
              vorn::TimeFace(1718000000).FormatPattern(Text(COperateLogView::kTimePatternText)));
    EXPECT_EQ(std::string(page.List().GetItemText(0, 1).GetString()), "oper");
    EXPECT_EQ(std::string(page.List().GetItemText(1, 1).GetString()), "");
    EXPECT_EQ(std::string(page.List().GetItemText(0, 3).GetString()), "user 0");
    EXPECT_EQ(page.Records()[0]->m_strRemark, "first line,second line,");
    EXPECT_EQ(page.Records()[1]->m_nRecordId, 1001);
}

TEST_F(OperateLogViewTest, RefreshBeforeAnyQueryDoesNothingAndAfterOneRepeatsIt) {
    COperateLogView& page = Page();
    int fetches = 0;
    vorn::TimeFace asked;
    page.m_fetch = [&](std::list<LogFieldMap>&, vorn::TimeFace first, vorn::TimeFace) {
        ++fetches;
        asked = first;
        return true;
    };
    page.SendMessage(COperateLogView::kCommandMessage, COperateLogView::kCmdRefresh, 0);
    page.SendMessage(EventQueryParam::kQueryMessage, 0, 0);
    EXPECT_EQ(fetches, 0);
    EXPECT_EQ(page.KeptQuery(), nullptr);
    Query(page, vorn::TimeFace(1700000000), vorn::TimeFace(1800000000));
    page.SendMessage(WM_COMMAND, COperateLogView::kCmdRefresh, 0);
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(asked.GetTime(), 1700000000);
}

TEST_F(OperateLogViewTest, TheBarHidesItemsByTheSelection) {
    COperateLogView& page = Page();
    page.m_fetch = [](std::list<LogFieldMap>& rows, vorn::TimeFace, vorn::TimeFace) {
        rows = Generated(3);
        return true;
    };
    Query(page, vorn::TimeFace(0), vorn::TimeFace(2000000000));
    struct Case {
        std::vector<int> selected;
        std::vector<bool> hidden;  // positions 0 to 4
    };
    const Case cases[] = {{{}, {true, true, true, true, false}},
                          {{1}, {false, true, false, false, false}},
                          {{0, 2}, {true, true, false, false, false}}};
    for (const Case& c : cases) {
        for (int row = 0; row < 3; ++row) page.List().SetItemState(row, 0, LVIS_SELECTED);
        for (int row : c.selected) page.List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        page.UpdateBar();
        for (int position = 0; position < 5; ++position)
            EXPECT_EQ(Hidden(position), c.hidden[static_cast<std::size_t>(position)])
                << c.selected.size() << " selected, position " << position;
    }
}

TEST_F(OperateLogViewTest, DeletingStopsAtNothingButARefusalAndNeedsTheRightAndAYes) {
    COperateLogView& page = Page();
    Query(page, vorn::TimeFace(0), vorn::TimeFace(2000000000));  // the sample's three records
    ASSERT_EQ(page.List().GetItemCount(), 3);
    const auto realDelete = page.m_deleteRecord;
    const std::int64_t middle = page.Records()[1]->m_nRecordId;
    page.m_deleteRecord = [&](const COperateLogRecord& record) {
        if (record.m_nRecordId != middle) return realDelete(record);
        COperateLogRecord unknown = record;
        unknown.m_nRecordId = 999999;  // the server has no such record: it answers 0
        return realDelete(unknown);
    };
    page.SendMessage(WM_COMMAND, COperateLogView::kCmdDelete, 0);
    EXPECT_EQ(notices_, std::vector<std::string>{Text(COperateLogView::kNothingSelectedText)});
    for (int row = 0; row < 3; ++row) page.List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    for (const auto& [right, answer] :
         {std::pair{false, 6}, std::pair{true, 7}, std::pair{true, -1}}) {
        mayDelete_ = right;
        answer_ = answer;
        page.SendMessage(WM_COMMAND, COperateLogView::kCmdDelete, 0);
        EXPECT_EQ(page.List().GetItemCount(), 3) << right << " " << answer;
    }
    answer_ = 6;
    page.SendMessage(WM_COMMAND, COperateLogView::kCmdDelete, 0);
    ASSERT_EQ(page.List().GetItemCount(), 1);
    EXPECT_EQ(reinterpret_cast<COperateAction*>(page.List().GetItemData(0)),
              static_cast<COperateAction*>(page.Records()[1].get()));
    // The server lost the two records: a new fetch finds the middle one alone.
    Query(page, vorn::TimeFace(0), vorn::TimeFace(2000000000));
    ASSERT_EQ(page.List().GetItemCount(), 1);
    EXPECT_EQ(page.Records()[0]->m_nRecordId, middle);
    EXPECT_EQ(notices_.back(), Text(COperateLogView::kDeleteQuestion));
    EXPECT_EQ(notices_[1], Text(COperateLogView::kNoRightText));

    // A server that cannot be reached ends the deletion at the first row tried.
    web_.reset();
    page.List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    page.m_deleteRecord = realDelete;
    page.SendMessage(WM_COMMAND, COperateLogView::kCmdDelete, 0);
    EXPECT_EQ(page.List().GetItemCount(), 1);
}

TEST_F(OperateLogViewTest, ScreenshotsOfThePage) {
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        COperateLogView& page = Page();
        Query(page, vorn::TimeFace(0), vorn::TimeFace(2000000000));
        Shot(std::string("operate_log_page_") + (locale == 1033 ? "en" : "zh"));
        page_.reset();
    }
}

}  // namespace operate_log_view_test
