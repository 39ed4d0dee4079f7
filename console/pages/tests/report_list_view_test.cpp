#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "console/common/real_report.h"
#include "console/common/real_report_collection.h"
#include "console/common/requests/report_label_request.h"
#include "console/pages/report/hq_original_report_view.h"
#include "console/pages/report/hq_statistics_report_view.h"
#include "datalane/datalane.h"
#include "node_pages_fixture.h"
#include "platform/list_view.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace report_list_test {
namespace {

using node_pages_test::NodePagesTest;

// Stands for the reports tree: takes the reports the pages store (2153), records every message,
// and answers a delete (2152) as the tree does: nonzero, the report freed, for the ids it is
// told to delete; zero (the tree's delete failed) for the others.
class ReportTree : public CWnd {
public:
    std::vector<std::pair<UINT, LPARAM>> got;
    std::vector<std::unique_ptr<CRealReport>> taken;
    std::set<int> deletable;
    CRealReportCollection* collection = nullptr;

    std::vector<LPARAM> Of(UINT message) const {
        std::vector<LPARAM> out;
        for (const auto& [m, l] : got)
            if (m == message) out.push_back(l);
        return out;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message < WM_USER) return CWnd::WindowProc(message, wParam, lParam);
        got.emplace_back(message, lParam);
        auto* report = reinterpret_cast<CRealReport*>(lParam);
        if (message == CHqReportListView::kReportAddedMessage)
            taken.emplace_back(report);
        else if (message == CHqReportListView::kDeleteReportMessage) {
            if (deletable.count(report->m_nId) == 0) return 0;
            if (collection != nullptr) collection->Take(report->m_nId).reset();
            return 1;
        }
        return 0;
    }
};

struct Kind {
    const char* name;
    std::function<std::unique_ptr<CHqReportListView>()> make;
    const char* mainKey;
    int dataPage;
};

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds{
        {"analysis", [] { return std::make_unique<CHqOriginalReportView>(); }, "analyreport", 128},
        {"averaged", [] { return std::make_unique<CHqStatisticsReportView>(); }, "avgreport", 127},
    };
    return kinds;
}

class ReportListTest : public NodePagesTest {
protected:
    void SetUp() override {
        NodePagesTest::SetUp();
        standins::DataServerOptions options;
        options.data_dir = folder_.File("data");
        std::string error;
        // The sample set holds the table the definitions live in.
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        server_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(server_->Start(&error)) << error;
        SetServerPort(server_->port());
        SetTimeout(5);
        host_.serverAddress = "127.0.0.1";
        ASSERT_TRUE(tree.CreateEx(0, nullptr, "tree", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        RegisterViewWindow(CHqReportListView::kReportsTreeCode, tree.m_hWnd);
    }
    void TearDown() override {
        RegisterViewWindow(CHqReportListView::kReportsTreeCode, nullptr);
        if (tree.m_hWnd != nullptr) tree.DestroyWindow();
        server_.reset();
        NodePagesTest::TearDown();
    }

    std::unique_ptr<CHqReportListView> MakeList(const Kind& kind, bool rights = true) {
        auto page = kind.make();
        page->Hooks().canUseReports = [rights] { return rights; };
        page->Hooks().askLabel = [this](ReportLabelRequest& request) {
            asked.push_back(request);
            if (answers.empty()) return INT_PTR(IDCANCEL);
            const ReportLabelRequest answer = answers.front();
            answers.erase(answers.begin());
            request.label = answer.label;
            request.remark = answer.remark;
            return INT_PTR(IDOK);
        };
        page->Hooks().askOk = [this](const std::string& text, const std::string& caption) {
            questions.push_back(text + "|" + caption);
            return true;
        };
        page->Hooks().notice = [this](const std::string& text) { notices.push_back(text); };
        page->Hooks().popupMenu = [this](const char* key, POINT) { menus.push_back(key); };
        const RECT rect{0, 0, ScreenWidth(), ScreenHeight()};
        EXPECT_TRUE(page->Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                                 &parent, kind.dataPage));
        Pump();
        return page;
    }
    // Three reports of the kind, numbered 1, 2 and 5, in the collection (not stored).
    void FillCollection(const Kind& kind) {
        reports.m_strMainKey = kind.mainKey;
        reports.m_reports.clear();
        int n = 0;
        for (int id : {5, 1, 2}) {
            auto report = std::make_unique<CRealReport>(kind.mainKey);
            report->m_nId = id;
            report->m_strLabel = "Report " + std::to_string(id);
            report->m_strRemark = n++ == 0 ? "" : "remark of " + std::to_string(id);
            reports.Add(std::move(report));
        }
        tree.collection = &reports;
    }
    std::vector<std::string> Column(CHqReportListView& page, int column) {
        std::vector<std::string> out;
        for (int row = 0; row < page.List().GetItemCount(); ++row)
            out.push_back(page.List().GetItemText(row, column).GetString());
        return out;
    }
    void Notify(CHqReportListView& page, UINT code, int item) {
        NMLISTVIEW record{};
        record.hdr.hwndFrom = page.List().m_hWnd;
        record.hdr.idFrom = CHqReportListView::kListId;
        record.hdr.code = code;
        record.iItem = item;
        page.SendMessage(WM_NOTIFY, CHqReportListView::kListId, reinterpret_cast<LPARAM>(&record));
    }
    void Refuse(int operation) {
        standins::Fault fault;
        fault.kind = standins::FaultKind::ForceStatus;
        fault.status = 7;
        fault.count = 0;
        fault.operation = operation;
        server_->InjectFault(fault);
    }

    tarvex_test::TempFolder folder_{"tarvex-report-lists"};
    std::unique_ptr<standins::DataServer> server_;
    ReportTree tree;
    CRealReportCollection reports;
    std::vector<ReportLabelRequest> asked, answers;
    std::vector<std::string> questions, notices, menus;
};

TEST_F(ReportListTest, ListsTheTreesReportsOnce) {
    for (const Kind& kind : Kinds()) {
        FillCollection(kind);
        auto page = MakeList(kind);
        page->SendMessage(CHqReportListView::kSetReportsMessage, 0,
                          reinterpret_cast<LPARAM>(&reports));
        EXPECT_EQ(Column(*page, 0), (std::vector<std::string>{"Report 1", "Report 2", "Report 5"}))
            << kind.name;
        EXPECT_EQ(Column(*page, 1), (std::vector<std::string>{"remark of 1", "remark of 2", ""}))
            << kind.name;
        EXPECT_EQ(page->GetReports(), &reports);
        // A second collection after rows exist leaves the list as it is.
        CRealReportCollection other;
        page->OnSetReports(&other);
        EXPECT_EQ(page->List().GetItemCount(), 3) << kind.name;
        EXPECT_EQ(page->GetReports(), &reports);
        page->DestroyWindow();
    }
}

TEST_F(ReportListTest, CommandItemsFollowSelectionAndRight) {
    struct Case {
        bool rights;
        int row;
        bool add, edit, remove;
    };
    const Case cases[] = {
        {true, -1, true, false, false},
        {true, 0, true, true, true},
        {false, 0, false, false, false},
        {false, -1, false, false, false},
    };
    for (const Kind& kind : Kinds())
        for (const Case& c : cases) {
            FillCollection(kind);
            auto page = MakeList(kind, c.rights);
            page->OnSetReports(&reports);
            Notify(*page, NM_CLICK, c.row);
            const char* bar = page->Kind().listBar;
            EXPECT_EQ(Enabled(bar, 0), c.add) << kind.name << c.rights << c.row;
            EXPECT_EQ(Enabled(bar, 1), c.edit) << kind.name << c.rights << c.row;
            EXPECT_EQ(Enabled(bar, 2), c.remove) << kind.name << c.rights << c.row;
            EXPECT_EQ(node_pages_test::ShownBars().back(), bar);
            page->DestroyWindow();
        }
}

TEST_F(ReportListTest, ANewReportIsStoredThenHandedToTheTree) {
    for (const Kind& kind : Kinds()) {
        FillCollection(kind);
        tree.got.clear();
        auto page = MakeList(kind);
        page->OnSetReports(&reports);
        answers = {ReportLabelRequest{"", 0, "Core links", "the backbone"}};
        page->SendMessage(WM_COMMAND, CHqReportListView::kNewCommand, 0);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked.back().mode, 0);
        EXPECT_EQ(asked.back().title, page->CaptionText());
        const std::vector<LPARAM> added = tree.Of(CHqReportListView::kReportAddedMessage);
        ASSERT_EQ(added.size(), 1u) << kind.name;
        auto* report = reinterpret_cast<CRealReport*>(added[0]);
        EXPECT_EQ(report->m_strMainKey, kind.mainKey);
        EXPECT_GE(report->m_nId, 1);
        EXPECT_EQ(Column(*page, 0).back(), "Core links");
        EXPECT_EQ(page->ReportOfRow(3), report);
        // Stored: a load of the kind finds it under its number.
        CRealReportCollection loaded;
        loaded.m_notice = [](const std::string&) {};
        ASSERT_TRUE(loaded.LoadAll(kind.mainKey, "127.0.0.1"));
        ASSERT_NE(loaded.Find(report->m_nId), nullptr) << kind.name;
        EXPECT_EQ(loaded.Find(report->m_nId)->m_strRemark, "the backbone");
        // A cancelled dialog stores nothing.
        page->SendMessage(WM_COMMAND, CHqReportListView::kNewCommand, 0);
        EXPECT_EQ(tree.Of(CHqReportListView::kReportAddedMessage).size(), 1u);
        asked.clear();
        page->DestroyWindow();
    }
    // Every report the pages made went to the tree: none stays with a page.
    EXPECT_EQ(tree.taken.size(), 2u);
}

TEST_F(ReportListTest, AReportTheServerRefusesIsFreedAndReported) {
    const Kind& kind = Kinds()[0];
    FillCollection(kind);
    auto page = MakeList(kind);
    page->OnSetReports(&reports);
    Refuse(6);  // every append of a key
    answers = {ReportLabelRequest{"", 0, "Refused", ""}};
    page->SendMessage(WM_COMMAND, CHqReportListView::kNewCommand, 0);
    server_->ClearFaults();
    EXPECT_EQ(notices, std::vector<std::string>{Text(32944)});
    EXPECT_TRUE(tree.Of(CHqReportListView::kReportAddedMessage).empty());
    EXPECT_EQ(page->List().GetItemCount(), 3);
    // Without the right the command asks nothing.
    auto plain = MakeList(kind, false);
    asked.clear();
    plain->SendMessage(WM_COMMAND, CHqReportListView::kNewCommand, 0);
    EXPECT_TRUE(asked.empty());
}

TEST_F(ReportListTest, EditRewritesTheReportOrKeepsTheRowOnRefusal) {
    const Kind& kind = Kinds()[1];
    FillCollection(kind);
    // The report to edit is stored, so that the server can rewrite it.
    auto stored = std::make_unique<CRealReport>(kind.mainKey);
    stored->m_strLabel = "Stored";
    ASSERT_TRUE(stored->AddNew("127.0.0.1"));
    const int id = stored->m_nId;
    reports.Add(std::move(stored));
    auto page = MakeList(kind);
    page->OnSetReports(&reports);
    int row = 0;
    while (row < page->List().GetItemCount() && page->ReportOfRow(row)->m_nId != id) ++row;
    ASSERT_LT(row, page->List().GetItemCount());
    Notify(*page, NM_CLICK, row);
    answers = {ReportLabelRequest{"", 0, "Renamed", "new remark"}};
    page->SendMessage(WM_COMMAND, CHqReportListView::kEditCommand, 0);
    EXPECT_EQ(asked.back().mode, 1);
    EXPECT_EQ(asked.back().label, "Stored");
    EXPECT_EQ(Column(*page, 0)[static_cast<std::size_t>(row)], "Renamed");
    EXPECT_EQ(Column(*page, 1)[static_cast<std::size_t>(row)], "new remark");
    EXPECT_EQ(tree.Of(CHqReportListView::kReportSavedMessage),
              std::vector<LPARAM>{reinterpret_cast<LPARAM>(reports.Find(id))});
    // Refused: text 34477, the row as it was, the new texts kept in memory.
    Refuse(-1);
    answers = {ReportLabelRequest{"", 0, "Refused name", ""}};
    page->SendMessage(WM_COMMAND, CHqReportListView::kEditCommand, 0);
    server_->ClearFaults();
    EXPECT_EQ(notices, std::vector<std::string>{Text(34477)});
    EXPECT_EQ(Column(*page, 0)[static_cast<std::size_t>(row)], "Renamed");
    EXPECT_EQ(reports.Find(id)->m_strLabel, "Refused name");
    EXPECT_EQ(tree.Of(CHqReportListView::kReportSavedMessage).size(), 1u);
}

TEST_F(ReportListTest, RowsGoOnlyWhenTheTreeDeletedTheirReport) {
    for (const Kind& kind : Kinds()) {
        FillCollection(kind);
        tree.got.clear();
        tree.deletable = {1, 5};
        questions.clear();
        auto page = MakeList(kind);
        page->OnSetReports(&reports);
        const LPARAM r1 = reinterpret_cast<LPARAM>(reports.Find(1));
        const LPARAM r2 = reinterpret_cast<LPARAM>(reports.Find(2));
        const LPARAM r5 = reinterpret_cast<LPARAM>(reports.Find(5));
        for (int row : {0, 1, 2}) page->List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        Notify(*page, NM_CLICK, 2);
        page->SendMessage(WM_COMMAND, CHqReportListView::kDeleteCommand, 0);
        EXPECT_EQ(questions, std::vector<std::string>{Text(34836) + "|" + Text(199)});
        // One request per row, last row first; the tree's refusal keeps report 2's row.
        EXPECT_EQ(tree.Of(CHqReportListView::kDeleteReportMessage),
                  (std::vector<LPARAM>{r5, r2, r1}))
            << kind.name;
        EXPECT_EQ(Column(*page, 0), std::vector<std::string>{"Report 2"}) << kind.name;
        EXPECT_EQ(page->GetSelectedRow(), -1);
        EXPECT_TRUE(Enabled(page->Kind().listBar, 0));
        EXPECT_FALSE(Enabled(page->Kind().listBar, 1));
        EXPECT_FALSE(Enabled(page->Kind().listBar, 2));
        page->DestroyWindow();
    }
}

TEST_F(ReportListTest, DeleteWithoutTheRightAsksNothing) {
    const Kind& kind = Kinds()[0];
    FillCollection(kind);
    tree.deletable = {1, 2, 5};
    auto page = MakeList(kind, false);
    page->OnSetReports(&reports);
    page->List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    page->SendMessage(WM_COMMAND, CHqReportListView::kDeleteCommand, 0);
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(tree.Of(CHqReportListView::kDeleteReportMessage).empty());
    EXPECT_EQ(page->List().GetItemCount(), 3);
}

TEST_F(ReportListTest, ChangesTheTreeReportsReachTheRows) {
    const Kind& kind = Kinds()[0];
    FillCollection(kind);
    auto page = MakeList(kind);
    page->OnSetReports(&reports);
    CRealReport outside(kind.mainKey);
    outside.m_nId = 9;
    outside.m_strLabel = "Not listed";
    // A change of a report that has no row changes nothing; null is ignored.
    page->SendMessage(CHqReportListView::kReportChangedMessage, CHqReportListView::kEditCommand,
                      reinterpret_cast<LPARAM>(&outside));
    page->SendMessage(CHqReportListView::kReportChangedMessage, CHqReportListView::kNewCommand, 0);
    EXPECT_EQ(Column(*page, 0), (std::vector<std::string>{"Report 1", "Report 2", "Report 5"}));
    page->SendMessage(CHqReportListView::kReportChangedMessage, CHqReportListView::kNewCommand,
                      reinterpret_cast<LPARAM>(&outside));
    reports.Find(2)->m_strLabel = "Two";
    page->SendMessage(CHqReportListView::kReportChangedMessage, CHqReportListView::kEditCommand,
                      reinterpret_cast<LPARAM>(reports.Find(2)));
    page->SendMessage(CHqReportListView::kReportChangedMessage, CHqReportListView::kDeleteCommand,
                      reinterpret_cast<LPARAM>(reports.Find(1)));
    EXPECT_EQ(Column(*page, 0), (std::vector<std::string>{"Two", "Report 5", "Not listed"}));
    page->SendMessage(CHqReportListView::kReportChangedMessage, CHqReportListView::kDeleteCommand,
                      reinterpret_cast<LPARAM>(&outside));
}

TEST_F(ReportListTest, DoubleClickOpensTheReportOnItsDataPage) {
    for (const Kind& kind : Kinds()) {
        FillCollection(kind);
        tree.got.clear();
        menus.clear();
        ReportTree data;
        ASSERT_TRUE(data.CreateEx(0, nullptr, "data", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        RegisterViewWindow(kind.dataPage, data.m_hWnd);
        auto page = MakeList(kind);
        page->OnSetReports(&reports);
        node_pages_test::ShownBars().clear();
        Notify(*page, NM_DBLCLK, 1);
        Pump();  // 2217 is posted
        EXPECT_EQ(node_pages_test::ShownBars(), std::vector<std::string>{page->Kind().reportBar});
        const LPARAM second = reinterpret_cast<LPARAM>(reports.Find(2));
        EXPECT_EQ(data.Of(CHqReportListView::kOpenReportMessage), std::vector<LPARAM>{second});
        EXPECT_EQ(tree.Of(CHqReportListView::kSelectReportMessage), std::vector<LPARAM>{second});
        EXPECT_EQ(page->GetSelectedRow(), 1);
        Notify(*page, NM_DBLCLK, -1);
        EXPECT_EQ(data.Of(CHqReportListView::kOpenReportMessage).size(), 1u);
        Notify(*page, NM_RCLICK, 0);
        EXPECT_EQ(menus, std::vector<std::string>{page->Kind().listBar});
        RegisterViewWindow(kind.dataPage, nullptr);
        data.DestroyWindow();
        page->DestroyWindow();
    }
}

TEST_F(ReportListTest, ScreenshotsInEnglishAndChinese) {
    for (LCID language : {LCID(1033), LCID(2052)}) {
        UseLanguage(language);
        const Kind& kind = Kinds()[0];
        FillCollection(kind);
        auto page = MakeList(kind);
        page->SetTitleText(language == 1033 ? "Analysis reports" : "分析报表");
        page->OnSetReports(&reports);
        PageShot(language == 1033 ? "report_list_page123_en" : "report_list_page123_zh");
        page->DestroyWindow();
    }
}

}  // namespace
}  // namespace report_list_test
