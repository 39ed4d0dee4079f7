// The syslog records page: the query's filter modes, facility and level names (also beyond the
// tables), deletes that remove only what the server deleted, the exports, and the page over the
// stand-in data server's SysLog sample in both languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_servers.h"
#include "console/alerts/hq_syslog_view.h"
#include "console/alerts/register.h"
#include "console/core/text_format.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_bar_registry.h"

namespace hq_syslog_view_test {

using alerts::HqSyslogView;
using alerts::SyslogFilter;
using alerts::SyslogRecord;

vorn::VariableData At(std::int64_t seconds) {
    vorn::VariableData value;
    value.SetTimeFace(vorn::TimeFace(seconds));
    return value;
}

SyslogRecord Message(const char* ip, const char* content, int facility, int level,
                     std::int64_t rid) {
    SyslogRecord record = {{"HappendTime", At(1'800'000'000 + rid)},
                           {"Facility", facility},
                           {"Level", level},
                           {"zqrid", At(rid)}};
    if (ip != nullptr) record["HappendIP"] = ip;
    if (content != nullptr) record["Content"] = content;
    return record;
}

TEST(SyslogRowTest, TheFilterKeepsTheSenderOrTheContent) {
    struct Case {
        const char* name;
        SyslogFilter filter;
        const char* ip;
        const char* content;
        bool kept;
    };
    const Case cases[] = {
        {"mode 1 keeps all", {1, "10.0.0.1", "x"}, "10.9.9.9", "other", true},
        {"the sender matches", {0, "10.0.0.1", ""}, "10.0.0.1", "anything", true},
        {"another sender whose content holds the text",
         {0, "10.0.0.1", "  link "},
         "10.9.9.9",
         "link down",
         true},
        {"another sender, other content", {0, "10.0.0.1", "link"}, "10.9.9.9", "cpu high", false},
        {"empty filters drop a sender and content", {0, "", ""}, "10.9.9.9", "cpu", false},
        {"blanks only are no content filter", {0, "10.0.0.1", "   "}, "10.9.9.9", "   x", false},
        {"no sender never fails the sender test", {0, "10.0.0.1", ""}, nullptr, "cpu", true},
        {"no content is never dropped", {0, "10.0.0.1", "link"}, "10.9.9.9", nullptr, true},
        {"an empty sender matches an empty filter", {0, "", ""}, "", "cpu", true},
        {"the sender is compared whole", {0, "10.0.0.1", ""}, "10.0.0.10", "cpu", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(alerts::ReadSyslogRecord(Message(c.ip, c.content, 1, 1, 5), c.filter) != nullptr,
                  c.kept);
    }
}

TEST(SyslogRowTest, FacilitiesAndLevelsByNameOrNumber) {
    struct Case {
        int facility;
        int level;
        const char* facilityText;
        const char* levelText;
    };
    const Case cases[] = {
        {0, 0, "Kernel", "Emergency"},
        {12, 6, "NTP", "Informational"},
        {23, 7, "Local7", "Debug"},
        {24, 8, "24", "8"},
        {30, 9, "30", "9"},
        {-1, -3, "-1", "-3"},
    };
    for (const Case& c : cases) {
        auto row = alerts::ReadSyslogRecord(Message("10.0.0.1", "x", c.facility, c.level, 7), {});
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->facility.text, c.facilityText);
        EXPECT_EQ(row->level.text, c.levelText);
        EXPECT_EQ(row->facility.value.GetInt(), c.facility);
        EXPECT_EQ(row->recordId, 7);
    }
    // Values of another kind read as their text or number.
    auto odd = alerts::ReadSyslogRecord(
        {{"Facility", "4"}, {"Level", 2.0}, {"Content", 12}, {"zqrid", "x"}}, {});
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->content.text, "12");
}

class SyslogPageTest : public alerts_test::AlertDialogTest {
protected:
    SyslogPageTest() : AlertDialogTest(900, 500) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        ASSERT_EQ(RegisterCommandBars(), 1);
    }
    void TearDown() override {
        page_.reset();
        AlertDialogTest::TearDown();
        ReleaseCommandBars();
    }
    HqSyslogView& Page(bool scripted = true) {
        page_ = std::make_unique<HqSyslogView>();
        HqSyslogView& page = *page_;
        if (scripted) {
            page.m_load = [this](vorn::TimeFace begin, vorn::TimeFace end,
                                 HqSyslogView::Records& records) {
                spans_.emplace_back(begin.GetTime(), end.GetTime());
                records = records_;
            };
            page.m_openDatabase = [this] { return databaseOpens_; };
            page.m_deleteRecord = [this](std::int64_t id) {
                deleted_.push_back(id);
                return refused_.count(id) == 0;
            };
            page.m_closeDatabase = [this] { ++closed_; };
        }
        page.m_notice = [this](const std::string& text, const std::string&, int) {
            notices_.push_back(text);
            return answer_;
        };
        page.m_status = [this](const std::string& text) { status_.push_back(text); };
        page.m_progress = [this](int value, const std::string&) { progress_.push_back(value); };
        page.m_exportExcel = [this](const std::string& title, CDSListCtrl& list) {
            excel_.push_back(title + ":" + std::to_string(list.GetItemCount()));
        };
        page.m_showDetail = [this](int row) { details_.push_back(row); };
        page.m_popupMenu = [this](POINT) { ++menus_; };
        EXPECT_TRUE(page.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 880, 480),
                                  nullptr, 0));
        page.SetTitleText(host_.LoadText(34908).c_str());
        return page;
    }
    void Query(WPARAM mode, const char* address = "", const char* content = "",
               std::int64_t begin = 100, std::int64_t end = 200) {
        auto query = std::make_unique<EventQueryParam>();
        query->strFirst = address;
        query->strSecond = content;
        query->tmBegin = vorn::TimeFace(begin);
        query->tmEnd = vorn::TimeFace(end);
        page_->SendMessage(HqSyslogView::kShowMessage, mode, reinterpret_cast<LPARAM>(query.get()));
    }
    void Select(std::initializer_list<int> rows) {
        CDSListCtrl& list = page_->List();
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED);
        for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    std::vector<std::int64_t> RecordIds() {
        std::vector<std::int64_t> out;
        for (int i = 0; i < page_->List().GetItemCount(); ++i)
            out.push_back(page_->RowAt(i)->recordId);
        return out;
    }
    void Notify(UINT code) {
        NMLISTVIEW note = {};
        note.hdr.hwndFrom = page_->List().m_hWnd;
        note.hdr.idFrom = HqSyslogView::kListId;
        note.hdr.code = code;
        page_->SendMessage(WM_NOTIFY, HqSyslogView::kListId, reinterpret_cast<LPARAM>(&note));
    }
    std::string Text(int id) { return host_.LoadText(id); }

    std::unique_ptr<HqSyslogView> page_;
    HqSyslogView::Records records_;
    std::vector<std::pair<std::int64_t, std::int64_t>> spans_;
    bool databaseOpens_ = true;
    std::set<std::int64_t> refused_;
    std::vector<std::int64_t> deleted_;
    int closed_ = 0, menus_ = 0;
    std::vector<std::string> notices_, status_, excel_;
    std::vector<int> progress_, details_;
    int answer_ = 6;
};

TEST_F(SyslogPageTest, TheQueryModeChoosesTheFilter) {
    records_ = {Message("10.0.0.1", "link down", 23, 3, 1),
                Message("10.9.9.9", "cpu high", 1, 4, 2), Message("10.9.9.9", "link up", 30, 9, 3)};
    HqSyslogView& page = Page();
    Query(1, "10.0.0.1", "link");
    EXPECT_EQ(RecordIds(), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(page.Mode(), 1);
    CDSListCtrl& list = page.List();
    EXPECT_STREQ(list.GetItemText(2, 1), "10.9.9.9");
    EXPECT_STREQ(list.GetItemText(2, 2), "link up");
    EXPECT_STREQ(list.GetItemText(2, 3), "30");
    EXPECT_STREQ(list.GetItemText(2, 4), "9");
    EXPECT_STREQ(list.GetItemText(0, 3), "Local7");
    EXPECT_STREQ(list.GetItemText(0, 4), "Error");
    EXPECT_EQ(status_.back(), FormatText(Text(33166), {std::int64_t{3}}));
    Query(0, "10.0.0.1", " link ");
    EXPECT_EQ(RecordIds(), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(page.Mode(), 0);
    EXPECT_EQ(status_.back(), FormatText(Text(33166), {std::int64_t{2}}));
    // Another mode or no query is ignored; the page keeps no query of its own.
    const std::size_t asked = spans_.size();
    Query(2);
    page.SendMessage(HqSyslogView::kShowMessage, 1, 0);
    EXPECT_EQ(spans_.size(), asked);
    EXPECT_EQ(RecordIds(), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(progress_.front(), 1);
    EXPECT_EQ(progress_.back(), 100);
}

TEST_F(SyslogPageTest, DeletesRemoveOnlyWhatTheServerDeleted) {
    for (int i = 0; i < 4; ++i) records_.push_back(Message("10.0.0.1", "x", 1, 1, 10 + i));
    Page();
    Query(1);
    page_->SendMessage(HqSyslogView::kCommandMessage, HqSyslogView::kCmdDelete, 0);
    EXPECT_EQ(notices_, (std::vector<std::string>{Text(33925)}));
    Select({0, 1, 2, 3});
    struct Case {
        const char* name;
        int answer;
        bool opens;
        std::set<std::int64_t> refused;
        std::vector<std::int64_t> asked;
        std::vector<std::int64_t> left;
        const char* notice;  // the last notice's text id, or null
        int closes;
    };
    const Case cases[] = {
        {"no box to ask with", -1, true, {}, {}, {10, 11, 12, 13}, nullptr, 0},
        {"No", 7, true, {}, {}, {10, 11, 12, 13}, nullptr, 0},
        {"the database is down", 6, false, {}, {}, {10, 11, 12, 13}, "34312", 1},
        {"a refused record keeps its row", 6, true, {12}, {13, 12, 11, 10}, {12}, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notices_.clear();
        deleted_.clear();
        closed_ = 0;
        answer_ = c.answer;
        databaseOpens_ = c.opens;
        refused_ = c.refused;
        page_->SendMessage(HqSyslogView::kCommandMessage, HqSyslogView::kCmdDelete, 0);
        EXPECT_EQ(deleted_, c.asked);
        EXPECT_EQ(RecordIds(), c.left);
        EXPECT_EQ(closed_, c.closes);
        if (c.notice != nullptr) {
            EXPECT_EQ(notices_.back(), Text(std::atoi(c.notice)));
        }
    }
}

TEST_F(SyslogPageTest, MenuDetailsAndExportsNeedASelectedRow) {
    records_ = {Message("10.0.0.1", "a", 1, 1, 1), Message("10.0.0.2", "b", 2, 2, 2)};
    Page();
    Query(1);
    Notify(NM_DBLCLK);
    Notify(NM_RCLICK);
    page_->SendMessage(HqSyslogView::kCommandMessage, HqSyslogView::kCmdExcel, 0);
    EXPECT_TRUE(details_.empty());
    EXPECT_EQ(menus_, 0);
    EXPECT_EQ(notices_, (std::vector<std::string>{Text(34557)}));
    Select({1});
    Notify(NM_DBLCLK);
    Notify(NM_RCLICK);
    page_->SendMessage(HqSyslogView::kCommandMessage, HqSyslogView::kCmdExcel, 0);
    EXPECT_EQ(details_, (std::vector<int>{1}));
    EXPECT_EQ(menus_, 1);
    EXPECT_EQ(excel_, (std::vector<std::string>{Text(34271) + ":2"}));
    // The pop-up menu's item comes back as a command.
    answer_ = 6;
    page_->SendMessage(WM_COMMAND, HqSyslogView::kCmdDelete, 0);
    EXPECT_EQ(RecordIds(), (std::vector<std::int64_t>{1}));
}

TEST_F(SyslogPageTest, RegisteredAsPageFiftySix) {
    RegisterAlerts();
    EXPECT_EQ(GetCenterPageConstructor(HqSyslogView::kPageCode), &HqSyslogView::Make);
    std::unique_ptr<CHqCenterChildView> page = MakeCenterPage(FindCenterPageRow(56));
    EXPECT_NE(dynamic_cast<HqSyslogView*>(page.get()), nullptr);
}

TEST_F(SyslogPageTest, TheSampleSyslogFromTheDataServerInBothLanguages) {
    alerts_test::AlertServers servers;
    SetDataHost(&host_);
    const std::int64_t now = vorn::TimeFace::GetNowTime().GetTime();
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        Page(false);
        Query(1, "", "", now - 86400, now + 60);
        // A day of the sample: 4 recent messages, 24 of every facility, one beyond the tables.
        ASSERT_EQ(page_->List().GetItemCount(), 29);
        Select({2});
        Shot(std::string("syslog-records-page-") + (locale == 1033 ? "en" : "zh"));
    }
    // The core switch's messages, or those about a link.
    Query(0, "10.10.1.2", "", now - 86400, now + 60);
    EXPECT_EQ(page_->List().GetItemCount(), 3);
    // A delete on the server: the record is gone from the next read.
    Select({0});
    answer_ = 6;
    page_->SendMessage(HqSyslogView::kCommandMessage, HqSyslogView::kCmdDelete, 0);
    EXPECT_EQ(page_->List().GetItemCount(), 2);
    Query(1, "", "", now - 86400, now + 60);
    EXPECT_EQ(page_->List().GetItemCount(), 28);
}

}  // namespace hq_syslog_view_test
