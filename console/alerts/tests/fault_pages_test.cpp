// The fault categories page (39) and the fault report definitions page (41): filled once from
// the stand-in's tree of keys, rows for the records, add, edit and delete stored on the server
// before the page and the collections change (a failed store leaves the record as it was), the
// bottom-up deletes, the messages to the report page and the reports tree, the bar by the
// report right, and pictures in both languages.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_document_fixture.h"
#include "alert_servers.h"
#include "console/alerts/fault_category.h"
#include "console/alerts/fault_category_collection.h"
#include "console/alerts/fault_category_dlg.h"
#include "console/alerts/fault_collection.h"
#include "console/alerts/fault_data.h"
#include "console/alerts/fault_definitions.h"
#include "console/alerts/fault_report_dlg.h"
#include "console/alerts/hq_fault_category_view.h"
#include "console/alerts/hq_fault_statis_view.h"
#include "console/alerts/register.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu_layout.h"
#include "skin/controls/ds_menu_item.h"

namespace fault_pages_test {

using alerts::CFaultCategory;
using alerts::CFaultData;
using alerts::CHqFaultCategoryView;
using alerts::CHqFaultStatisView;

// One message a page sent through m_tell: the code of the page addressed, the message number and
// its parameter. The defaulted comparison lets a test compare a whole list, including its order.
struct Told {
    int code;
    UINT message;
    LPARAM lParam;
    bool operator==(const Told&) const = default;
};

class FaultPagesTest : public alerts_test::AlertDialogTest {
protected:
    FaultPagesTest() : AlertDialogTest(900, 420) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        ASSERT_EQ(RegisterCommandBars(), 1);
        servers_ = std::make_unique<alerts_test::AlertServers>(true, false);
        SetDataHost(&host_);
        document_ = std::make_unique<alerts_test::AlertDocument>();
        // Old keys are removed first, because the tests count on fresh ids: servers gets 1 and
        // branch 2, daily gets 1 and monthly 2.
        alerts_test::DropFaultKeys();
        alerts_test::IniKey key;
        ASSERT_EQ(key.opened, 1);
        for (const char* name : {"servers", "branch"}) {
            CFaultCategory category;
            category.m_strName = name;
            category.m_strLabel = std::string(name) + " title";
            category.m_scope = {"1.SD.1"};
            ASSERT_TRUE(alerts::AddFaultCategory(key.handle, category));
        }
        CFaultData daily;
        daily.m_strLabel = "Daily";
        daily.m_nType = 0;
        daily.m_bMakeReport = 1;
        // The ids are those of the categories stored above, out of order and with 7, which no
        // category has. The row for this definition has to cope with the gap.
        daily.m_scope = {2, 7, 1};
        ASSERT_TRUE(alerts::AddFaultReportDef(key.handle, daily));
        CFaultData monthly;
        monthly.m_strLabel = "Monthly";
        monthly.m_nType = 2;
        monthly.m_bSendReport = 1;
        monthly.m_strEmail = "ops@example.org";
        monthly.m_scope = {1};
        ASSERT_TRUE(alerts::AddFaultReportDef(key.handle, monthly));
    }
    // The pages go first, since their rows point to records in the collections and their callbacks
    // use this fixture. Left to the destructor, the collections would be freed before the pages,
    // as they are declared after them.
    void TearDown() override {
        categoryPage_.reset();
        statisPage_.reset();
        document_.reset();
        servers_.reset();
        AlertDialogTest::TearDown();
        ReleaseCommandBars();
    }
    template <class Page>
    void Prepare(Page& page) {
        // Every notice is recorded and gets the same prepared answer, whether it is a question or
        // only a message. With a caption the entry reads "caption: text".
        page.m_notice = [this](const std::string& text, const std::string& caption, int) {
            notices_.push_back(caption.empty() ? text : caption + ": " + text);
            return answer_;
        };
        page.m_log = [this](int type, const std::string& text) {
            log_.push_back(std::to_string(type) + " " + text);
        };
        page.m_canUseReports = [this] { return canUseReports_; };
        page.m_tell = [this](int code, UINT message, LPARAM lParam) {
            told_.push_back({code, message, lParam});
        };
        // The popup menu does nothing, as a real one would wait for a choice and stop the test.
        page.m_popupMenu = [](POINT) {};
        EXPECT_TRUE(page.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 880, 400),
                                  nullptr, 0));
    }
    CHqFaultCategoryView& CategoryPage() {
        categoryPage_ = std::make_unique<CHqFaultCategoryView>();
        CHqFaultCategoryView& page = *categoryPage_;
        // The page works on the fixture's collection, so a test can look at the records behind the
        // rows.
        page.m_collection = [this] { return &categories_; };
        // Stands in for the modal dialog. No prepared answer means Cancel; otherwise a copy of the
        // answer becomes the result. The name of the record handed to the dialog is noted in
        // seen_, and the null check is needed because the dialog may come without one.
        page.m_runDialog = [this](alerts::CFaultCategoryDlg& dialog) {
            if (!categoryAnswer_) return static_cast<INT_PTR>(IDCANCEL);
            if (dialog.m_pCategory != nullptr) seen_ = dialog.m_pCategory->m_strName;
            dialog.m_result = *categoryAnswer_;
            return static_cast<INT_PTR>(IDOK);
        };
        Prepare(page);
        page.SetTitleText(host_.LoadText(34155).c_str());
        // Creating the window lists nothing by itself as far as the tests are concerned; they rely
        // on this message having filled the rows before the page is returned.
        page.SendMessage(CHqFaultCategoryView::kRefreshMessage, 4, 0);
        return page;
    }
    CHqFaultStatisView& StatisPage() {
        statisPage_ = std::make_unique<CHqFaultStatisView>();
        CHqFaultStatisView& page = *statisPage_;
        page.m_definitions = [this] { return &definitions_; };
        // The definitions store only category ids, so the page needs the categories for the names
        // it shows. In the definitions test this collection starts empty, as no category page has
        // run before.
        page.m_categories = [this] { return &categories_; };
        page.m_showReportPage = [this](const std::string& title) { shown_.push_back(title); };
        page.m_runDialog = [this](alerts::CFaultReportDlg& dialog) {
            if (!definitionAnswer_) return static_cast<INT_PTR>(IDCANCEL);
            dialog.m_result = *definitionAnswer_;
            return static_cast<INT_PTR>(IDOK);
        };
        Prepare(page);
        page.SetTitleText("Fault reports");
        page.SendMessage(CHqFaultStatisView::kRefreshMessage, 4, 0);
        return page;
    }
    static std::string Cell(CDSListCtrl& list, int row, int column) {
        return list.GetItemText(row, column).GetString();
    }
    // Setting a row's state adds to what is selected already, so all rows are cleared before the
    // wanted ones are marked.
    void Select(CDSListCtrl& list, std::initializer_list<int> rows) {
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED);
        for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // Selects the row and then sends the notification that a mouse click would cause. Only the
    // plain header is passed, so a handler has no row number to read from it and must take the row
    // from the selection. Both pages are addressed with the list id of the category page.
    template <class Page>
    void Click(Page& page, int row, UINT code = NM_CLICK) {
        Select(page.List(), {row});
        NMHDR header{page.List().m_hWnd, CHqFaultCategoryView::kListId, code};
        page.SendMessage(WM_NOTIFY, CHqFaultCategoryView::kListId,
                         reinterpret_cast<LPARAM>(&header));
    }
    // An item that cannot be found counts as not enabled, so an expectation of false should stand
    // beside one of true for the same bar.
    static bool Enabled(const char* bar, int position) {
        DSMenuItem* item = FindCommandBarItem(bar, position);
        return item != nullptr && (item->nState & custom_menu_layout::kStateDisabled) == 0;
    }
    std::string Stored(const std::string& path, const std::string& name) {
        alerts_test::IniKey key;
        std::string text;
        if (ReopenSubKey(key.handle, path, 8) != 1 ||
            !ReadKeyPropertyString(name, key.handle, text))
            return "<none>";
        return text;
    }
    void RefuseWrites(const char* property) {
        standins::Fault fault;
        fault.kind = standins::FaultKind::ForceStatus;
        fault.status = 0;
        fault.count = 0;
        fault.name = property;
        servers_->data().InjectFault(fault);
    }

    std::unique_ptr<alerts_test::AlertServers> servers_;
    std::unique_ptr<alerts_test::AlertDocument> document_;
    std::unique_ptr<CHqFaultCategoryView> categoryPage_;
    std::unique_ptr<CHqFaultStatisView> statisPage_;
    alerts::CFaultCategoryCollection categories_;
    alerts::CFaultCollection definitions_;
    // Null in either of these two means that the operator cancels the dialog.
    std::unique_ptr<CFaultCategory> categoryAnswer_;
    std::unique_ptr<CFaultData> definitionAnswer_;
    std::string seen_;
    std::vector<std::string> notices_;
    std::vector<std::string> log_;
    std::vector<Told> told_;
    std::vector<std::string> shown_;
    // 1 is the value of IDOK and 2 that of IDCANCEL; the answer applies to every notice until a
    // test changes it.
    int answer_ = 1;
    bool canUseReports_ = true;
};

TEST_F(FaultPagesTest, RegisteredAsPagesThirtyNineAndFortyOne) {
    RegisterAlerts();
    // The table is checked in two ways: that the number leads to the right Make function, and that
    // a page built through it is of the right class.
    EXPECT_EQ(GetCenterPageConstructor(39), &CHqFaultCategoryView::Make);
    EXPECT_EQ(GetCenterPageConstructor(41), &CHqFaultStatisView::Make);
    EXPECT_NE(dynamic_cast<CHqFaultCategoryView*>(MakeCenterPage(FindCenterPageRow(39)).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<CHqFaultStatisView*>(MakeCenterPage(FindCenterPageRow(41)).get()),
              nullptr);
}

TEST_F(FaultPagesTest, CategoriesAreListedOnceAndAddedEditedDeletedOnTheServerFirst) {
    CHqFaultCategoryView& page = CategoryPage();
    CDSListCtrl& list = page.List();
    ASSERT_EQ(list.GetItemCount(), 2);
    // Row 1 is the category stored second, so the rows follow the ids and not the alphabet.
    EXPECT_EQ(Cell(list, 1, 0), "branch");
    EXPECT_EQ(Cell(list, 1, 1), "branch title");
    // Later refreshes read nothing again, also when the server holds more.
    {
        alerts_test::IniKey key;
        CFaultCategory later;
        later.m_strName = "later";
        // This category takes id 3 and is deleted again below. The number is not given out a
        // second time, so the category added later in this test becomes 4.
        ASSERT_TRUE(alerts::AddFaultCategory(key.handle, later));
        alerts::CFaultCategory gone;
        gone.m_nCategoryId = later.m_nCategoryId;
        CloseCTHandle(key.handle);
        ASSERT_TRUE(alerts::DeleteFaultCategory(gone, "127.0.0.1"));
    }
    page.SendMessage(CHqFaultCategoryView::kRefreshMessage, 4, 0);
    EXPECT_EQ(list.GetItemCount(), 2);

    // The bar: add only until a row is chosen.
    EXPECT_TRUE(Enabled("TOOL_FAULTCATEGORY", 0));
    // Position 0 is open without a selection, while 1 and 2 act on a row and so wait for one.
    EXPECT_FALSE(Enabled("TOOL_FAULTCATEGORY", 1));
    Click(page, 0);
    EXPECT_TRUE(Enabled("TOOL_FAULTCATEGORY", 1));
    EXPECT_TRUE(Enabled("TOOL_FAULTCATEGORY", 2));

    // Add.
    categoryAnswer_ = std::make_unique<CFaultCategory>();
    categoryAnswer_->m_strName = "network";
    categoryAnswer_->m_strLabel = "Network";
    categoryAnswer_->m_scope = {"1.SG.1"};
    page.SendMessage(WM_COMMAND, CHqFaultCategoryView::kCmdAdd, 0);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(Cell(list, 2, 0), "network");
    // The scope is stored as one text with a semicolon after each entry, the last one included.
    EXPECT_EQ(Stored("faultcategory\\CategoryO4", "Scope"), "1.SG.1;");
    ASSERT_EQ(categories_.m_map.count(4), 1u);
    // The collection owns the record under its id and the row only points to it, so removing it
    // from the map without removing the row would leave the row pointing at freed memory.
    EXPECT_EQ(page.RowRecord(2), categories_.m_map.at(4).get());
    EXPECT_EQ(log_.back(), "61 " + host_.LoadText(33829));

    // An edit the server refuses changes nothing here.
    Click(page, 0);
    // The answer object is still the one used for adding, so its label and scope are those of
    // "network"; only the name is changed for the edit of row 0.
    categoryAnswer_->m_strName = "all servers";
    RefuseWrites("Name");
    page.SendMessage(WM_COMMAND, CHqFaultCategoryView::kCmdEdit, 0);
    servers_->data().ClearFaults();
    // The dialog must have been given the record of the selected row, which still had its old name
    // at that time.
    EXPECT_EQ(seen_, "servers");
    EXPECT_EQ(notices_.back(), host_.LoadText(34366));
    // Success and failure of an edit are both logged under type 62 and differ only in the text;
    // adding uses 61.
    EXPECT_EQ(log_.back(), "62 " + host_.LoadText(33328));
    EXPECT_EQ(page.RowRecord(0)->m_strName, "servers");
    EXPECT_EQ(Cell(list, 0, 0), "servers");
    // Stored, it is taken over, its id kept.
    page.SendMessage(WM_COMMAND, CHqFaultCategoryView::kCmdEdit, 0);
    EXPECT_EQ(page.RowRecord(0)->m_strName, "all servers");
    // The prepared answer was never given the id of this row, so taking it over whole would lose
    // the id. The stored key below, CategoryO1, shows that the same record was written.
    EXPECT_EQ(page.RowRecord(0)->m_nCategoryId, 1);
    EXPECT_EQ(Cell(list, 0, 0), "all servers");
    EXPECT_EQ(Stored("faultcategory\\CategoryO1", "Name"), "all servers");
    EXPECT_EQ(log_.back(), "62 " + host_.LoadText(34105));
    // A cancelled edit changes nothing.
    categoryAnswer_.reset();
    page.SendMessage(WM_COMMAND, CHqFaultCategoryView::kCmdEdit, 0);
    EXPECT_EQ(page.RowRecord(0)->m_strName, "all servers");

    // Delete asks; No deletes nothing; OK deletes the chosen rows from the bottom up.
    Select(list, {0, 2});
    answer_ = 2;
    page.SendMessage(WM_COMMAND, CHqFaultCategoryView::kCmdDelete, 0);
    EXPECT_EQ(list.GetItemCount(), 3);
    // The selection survives the refused question, so the second command works on the same two
    // rows without selecting them again.
    answer_ = 1;
    // The rows are 0 and 2 with ids 1 and 4. Working upwards matters because removing row 0 first
    // would move the other one to index 1, and index 2 would no longer exist.
    page.SendMessage(WM_COMMAND, CHqFaultCategoryView::kCmdDelete, 0);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(Cell(list, 0, 0), "branch");
    EXPECT_EQ(categories_.m_map.size(), 1u);
    EXPECT_EQ(Stored("faultcategory\\CategoryO1", "Name"), "<none>");
    EXPECT_EQ(Stored("faultcategory\\CategoryO4", "Name"), "<none>");
    // With its row gone the page has nothing selected, and the commands that need a row are closed
    // again.
    EXPECT_EQ(page.SelectedRow(), -1);
    EXPECT_FALSE(Enabled("TOOL_FAULTCATEGORY", 1));
}

TEST_F(FaultPagesTest, WithoutTheReportRightNothingIsEnabled) {
    canUseReports_ = false;
    CHqFaultCategoryView& page = CategoryPage();
    // A row is selected on purpose: even then the missing right has to keep all three positions
    // closed, adding included.
    Click(page, 0);
    for (int position : {0, 1, 2}) EXPECT_FALSE(Enabled("TOOL_FAULTCATEGORY", position));
}

TEST_F(FaultPagesTest, DefinitionRowsAndTheirMessages) {
    CHqFaultStatisView& page = StatisPage();
    CDSListCtrl& list = page.List();
    ASSERT_EQ(list.GetItemCount(), 2);
    // The last column turns the scope 2, 7, 1 into names. Id 7 has no category and is passed over,
    // and each name is followed by a comma, so the text ends with one.
    const std::vector<std::string> daily = {"Daily", host_.LoadText(34480), host_.LoadText(33225),
                                            host_.LoadText(34126), "branch,servers,"};
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Cell(list, 0, c), daily[c]) << c;
    EXPECT_EQ(Cell(list, 1, 1), host_.LoadText(34103));
    EXPECT_NE(Cell(list, 1, 3).find("ops@example.org"), std::string::npos);

    // A double click opens the report.
    Click(page, 1, NM_DBLCLK);
    CFaultData* monthly = page.RowRecord(1);
    const LPARAM m = reinterpret_cast<LPARAM>(monthly);
    // The report page, 40, hears of the record first and the tree, 9, second. Both get the address
    // of the record that the row holds, not a copy or an id.
    EXPECT_EQ(told_, (std::vector<Told>{{40, 2130, m}, {9, 2217, m}}));
    EXPECT_EQ(shown_, std::vector<std::string>{"Monthly"});

    // Added: stored, listed, told.
    told_.clear();
    definitionAnswer_ = std::make_unique<CFaultData>();
    definitionAnswer_->m_strLabel = "Weekly";
    definitionAnswer_->m_nType = 1;
    definitionAnswer_->m_scope = {2};
    page.SendMessage(WM_COMMAND, CHqFaultStatisView::kCmdAdd, 0);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(Stored("faultreport\\FaultO3", "Label"), "Weekly");
    // A new definition is announced to the tree alone; the report page gets nothing.
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0].code, 9);
    EXPECT_EQ(told_[0].message, 2140u);
    // For definitions the log text is the label itself, where the category page logs a fixed text.
    EXPECT_EQ(log_.back(), "111 Weekly");

    // An edit the server refuses leaves the record; the tree hears of it anyway.
    told_.clear();
    Click(page, 0);
    definitionAnswer_->m_strLabel = "Every day";
    RefuseWrites("Label");
    page.SendMessage(WM_COMMAND, CHqFaultStatisView::kCmdEdit, 0);
    servers_->data().ClearFaults();
    EXPECT_EQ(page.RowRecord(0)->m_strLabel, "Daily");
    EXPECT_EQ(notices_.back(), host_.LoadText(33076));
    const LPARAM d = reinterpret_cast<LPARAM>(page.RowRecord(0));
    EXPECT_EQ(told_, (std::vector<Told>{{9, 2139, d}}));
    // The edit can also be asked for by message with the record as parameter. The refusal has been
    // lifted and the answer still says "Every day", so this time the store succeeds and the record
    // changes.
    page.SendMessage(CHqFaultStatisView::kEditMessage, 0, d);
    EXPECT_EQ(page.RowRecord(0)->m_strLabel, "Every day");
    // As with categories, the record keeps its id although the dialog result replaces its other
    // values.
    EXPECT_EQ(page.RowRecord(0)->m_nFaultId, 1);
    EXPECT_EQ(Cell(list, 0, 0), "Every day");

    // Deleted: rows, the report page and the tree told, the record freed.
    told_.clear();
    Select(list, {0, 2});
    page.SendMessage(WM_COMMAND, CHqFaultStatisView::kCmdDelete, 0);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(Cell(list, 0, 0), "Monthly");
    // Two records are deleted and each gives two messages, first to the report page and then to
    // the tree.
    ASSERT_EQ(told_.size(), 4u);
    EXPECT_EQ(told_[0].code, 40);
    EXPECT_EQ(told_[0].message, 2141u);
    EXPECT_EQ(told_[1].code, 9);
    EXPECT_EQ(told_[1].message, 2138u);
    EXPECT_EQ(definitions_.m_map.size(), 1u);
    EXPECT_EQ(Stored("faultreport\\FaultO1", "Label"), "<none>");

    // One the server does not delete stays and says so; one deleted by the tree goes.
    Select(list, {0});
    standins::Fault fault;
    fault.kind = standins::FaultKind::ForceStatus;
    fault.status = 7;
    fault.count = 0;
    // This refusal is tied to the operation and not to a property name as in RefuseWrites, since a
    // delete is to fail here and not the writing of a value.
    fault.operation = 8;
    servers_->data().InjectFault(fault);
    page.SendMessage(WM_COMMAND, CHqFaultStatisView::kCmdDelete, 0);
    servers_->data().ClearFaults();
    EXPECT_EQ(notices_.back(), host_.LoadText(32968));
    EXPECT_EQ(list.GetItemCount(), 1);
    // The record's address is read from the row before the message is sent, as the row is gone
    // afterwards. Unlike the command above, this message removes the row without asking the
    // operator.
    page.SendMessage(CHqFaultStatisView::kDeletedMessage, 0,
                     reinterpret_cast<LPARAM>(page.RowRecord(0)));
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(FaultPagesTest, BothPagesInBothLanguages) {
    // 1033 is English and 2052 simplified Chinese. The language is switched before the pages are
    // made, because they take their texts while they are being built.
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        // Emptying the collections makes each page read its records anew in the second round. It
        // is only possible here because both pages were destroyed at the end of the round before;
        // live rows would be left pointing at freed records.
        categories_ = {};
        definitions_ = {};
        CategoryPage();
        // A row is selected so that the picture shows the bar with all its commands open.
        Click(*categoryPage_, 1);
        Shot("fault-categories-page-" + language);
        categoryPage_.reset();
        StatisPage();
        Click(*statisPage_, 0);
        Shot("fault-reports-page-" + language);
        statisPage_.reset();
    }
}

}  // namespace fault_pages_test
