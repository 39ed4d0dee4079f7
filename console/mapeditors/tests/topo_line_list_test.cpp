// The topology editor's link list: the rows it builds from the IP lines (every line a complete
// row carrying its line, whatever of its ends the document knows), and the modeless window over
// the editor on the sample set (command 414, reopened, sorted, exported to a text file). Pictures
// under <build>/artefacts/console/mapeditors/topo_line_list_{en,zh}.png.
#include <fstream>
#include <map>
#include <sstream>

#include "console/controls/excel_delivery.h"
#include "console/controls/list_export.h"
#include "console/core/handed_text.h"
#include "console/mapeditors/topo_line_find_dlg.h"
#include "console/mapeditors/topo_line_rows.h"
#include "outside_office/excel_book.h"
#include "testing/env_guard.h"
#include "topo_editor_fixture.h"

namespace topo_line_list_test {

using topo_editor_test::TopoEditorFixture;

std::unique_ptr<CIpLine> ListedLine(const std::string& from, int fromIf, const std::string& to,
                                    int toIf, int number) {
    auto line = std::make_unique<CIpLine>();
    line->m_strSrcId = from;
    line->m_nSrcIf = fromIf;
    line->m_strDestId = to;
    line->m_nDestIf = toIf;
    line->m_nId = number;
    return line;
}

// Devices by id: their name and interface labels.
struct KnownDevice {
    std::string name;
    std::map<int, std::string> labels;
};

TopoLineEndLookup LookupOf(const std::map<std::string, KnownDevice>& devices) {
    TopoLineEndLookup lookup;
    lookup.deviceName = [&devices](const std::string& id, std::string& name) {
        auto found = devices.find(id);
        if (found == devices.end()) return false;
        name = found->second.name;
        return true;
    };
    lookup.interfaceLabel = [&devices](const std::string& id, int index) {
        const auto& labels = devices.at(id).labels;
        auto found = labels.find(index);
        return found != labels.end() ? found->second : std::string();
    };
    return lookup;
}

TEST(TopoLineRowsTest, EveryLineGivesACompleteRowCarryingItsLine) {
    const std::map<std::string, KnownDevice> devices = {
        {"1.SD.1", {"core", {{1, "Gi1/0/1"}, {2, ""}}}},
        {"1.SD.4", {"server", {{3, "eth0"}}}},
    };
    const struct {
        const char* name;
        const char* from;
        int fromIf;
        const char* to;
        int toIf;
        std::array<std::string, 4> cells;  // destination device, its port, source, its port
    } cases[] = {
        {"both known, labelled", "1.SD.4", 3, "1.SD.1", 1, {"core", "Gi1/0/1", "server", "eth0"}},
        {"empty label shows the number", "1.SD.1", 2, "1.SD.4", 9, {"server", "9", "core", "2"}},
        {"unknown source: its id and number",
         "7.SD.7",
         5,
         "1.SD.1",
         1,
         {"core", "Gi1/0/1", "7.SD.7", "5"}},
        {"unknown destination", "1.SD.4", 3, "8.SD.8", -1, {"8.SD.8", "-1", "server", "eth0"}},
        {"neither known", "7.SD.7", 0, "", 4, {"", "4", "7.SD.7", "0"}},
    };
    CIpLineList lines;
    int number = 0;
    for (const auto& c : cases)
        lines.m_lines.push_back(ListedLine(c.from, c.fromIf, c.to, c.toIf, ++number));
    const std::vector<TopoLineRow> rows = BuildTopoLineRows(lines, LookupOf(devices));
    ASSERT_EQ(rows.size(), std::size(cases));
    auto line = lines.m_lines.begin();
    for (std::size_t i = 0; i < rows.size(); ++i, ++line) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(rows[i].cells, cases[i].cells);
        EXPECT_EQ(rows[i].line, line->get());
    }
}

TEST(TopoLineRowsTest, NoLinesOrNoLookupStillGiveRows) {
    CIpLineList lines;
    EXPECT_TRUE(BuildTopoLineRows(lines, {}).empty());
    lines.m_lines.push_back(ListedLine("1.SD.4", 2, "1.SD.1", 3, 1));
    // Without a lookup every device is unknown.
    const std::vector<TopoLineRow> rows = BuildTopoLineRows(lines, {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells, (std::array<std::string, 4>{"1.SD.1", "3", "1.SD.4", "2"}));
    EXPECT_EQ(rows[0].line, lines.m_lines.front().get());
}

class TopoLineListTest : public TopoEditorFixture {
protected:
    void SetUp() override {
        TopoEditorFixture::SetUp();
        for (const auto& [id, name] : std::map<std::string, std::string>{
                 {"1.SD.1", "Core switch"}, {"1.SD.2", "Database"}, {"1.SD.4", "Windows server"}}) {
            CCommObj* device = nullptr;
            ASSERT_EQ(app_->GetDataDocument().FindCommObj(id, device), 0);
            device->m_strName = CountedText(name);
        }
    }
    void TearDown() override {
        SetTextFileExportHooks({});
        TopoEditorFixture::TearDown();
    }
    CTopoLineFindDlg* Open() {
        view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdFindLine, 0);
        return view_->LineFindDlg();
    }
    std::vector<std::string> Row(CTopoLineFindDlg& dialog, int row) {
        std::vector<std::string> cells;
        for (int column = 0; column < 4; ++column)
            cells.emplace_back(dialog.List().GetItemText(row, column).GetString());
        return cells;
    }
};

TEST_F(TopoLineListTest, AnEditorWithoutLinesListsNothing) {
    view_->m_nSearchPos = 4;
    CTopoLineFindDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(dialog->Editor(), view_.get());
    EXPECT_EQ(dialog->List().GetItemCount(), 0);
    EXPECT_EQ(view_->m_nSearchPos, -1);
    // The header texts lose their last character (the colon).
    LVCOLUMNA column{};
    char text[64] = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = text;
    column.cchTextMax = sizeof text;
    ASSERT_TRUE(dialog->List().GetColumn(0, column));
    EXPECT_STREQ(text, "Destination device");
    EXPECT_EQ(column.cx, 90);
    ASSERT_TRUE(dialog->List().GetColumn(3, column));
    EXPECT_STREQ(text, "Source interface");
    EXPECT_EQ(column.cx, 145);
}

TEST_F(TopoLineListTest, TheSampleLinesAndAnUnknownSourceGiveCompleteRows) {
    view_->ShowTopology(&MainMap());
    ASSERT_EQ(view_->IpLines().m_lines.size(), 3u);
    view_->IpLines().m_lines.push_back(ListedLine("9.SD.9", 6, "1.SD.2", 4, 9));
    CTopoLineFindDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->List().GetItemCount(), 4);
    // The sample's devices have no interface labels: their numbers.
    EXPECT_EQ(Row(*dialog, 0),
              (std::vector<std::string>{"Core switch", "1", "Windows server", "1"}));
    EXPECT_EQ(Row(*dialog, 2), (std::vector<std::string>{"Database", "1", "Windows server", "3"}));
    EXPECT_EQ(Row(*dialog, 3), (std::vector<std::string>{"Database", "4", "9.SD.9", "6"}));
    int row = 0;
    for (const auto& line : view_->IpLines().m_lines)
        EXPECT_EQ(dialog->LineOfRow(row++), line.get()) << row;
    // A click on a header sorts by that column's text, each row keeping its line.
    dialog->List().SortByColumn(3, TRUE);
    EXPECT_EQ(Row(*dialog, 0)[3], "6");
    EXPECT_EQ(dialog->LineOfRow(0), view_->IpLines().m_lines.back().get());
    Keep("topo_line_list_en");
    dialog->ShowWindow(SW_HIDE);
    UseLanguage(2052);
    // A new window in Chinese (the first one's texts are English).
    view_->DestroyWindow();
    view_ = MakeView();
    view_->ShowTopology(&MainMap());
    view_->IpLines().m_lines.push_back(ListedLine("9.SD.9", 6, "1.SD.2", 4, 9));
    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->List().GetItemCount(), 4);
    Keep("topo_line_list_zh");
}

TEST_F(TopoLineListTest, ReopeningReusesTheWindowAndListsTheLinesAgain) {
    view_->ShowTopology(nullptr);
    CTopoLineFindDlg* first = Open();
    ASSERT_NE(first, nullptr);
    const HWND window = first->m_hWnd;
    EXPECT_EQ(first->List().GetItemCount(), 3);
    first->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(::IsWindow(window));
    EXPECT_FALSE(first->IsWindowVisible());
    // The lines the old rows pointed at are gone: the list is filled again.
    view_->IpLines().m_lines.pop_front();
    view_->IpLines().m_lines.push_back(ListedLine("1.SD.1", 7, "1.SD.4", 8, 5));
    CTopoLineFindDlg* second = Open();
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->m_hWnd, window);
    EXPECT_TRUE(second->IsWindowVisible());
    ASSERT_EQ(second->List().GetItemCount(), 3);
    EXPECT_EQ(Row(*second, 2),
              (std::vector<std::string>{"Windows server", "8", "Core switch", "7"}));
    EXPECT_EQ(second->LineOfRow(2), view_->IpLines().m_lines.back().get());
    // The window goes with the view.
    view_->DestroyWindow();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(view_->LineFindDlg(), nullptr);
}

TEST_F(TopoLineListTest, TheTextExportWritesTheRowsThenSaysSo) {
    view_->ShowTopology(nullptr);
    CTopoLineFindDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    const std::string path = (dir_ / "links.txt").string();
    std::string proposed;
    std::vector<std::string> notices;
    bool choose = false;
    SetTextFileExportHooks({[&](const std::string& name, std::string& chosen) {
                                proposed = name;
                                chosen = path;
                                return choose;
                            },
                            [&](const std::string& text) { notices.push_back(text); }});
    // Cancelled: no file, nothing said.
    dialog->SendMessage(WM_COMMAND, CTopoLineFindDlg::kExportTextCommand, 0);
    EXPECT_EQ(proposed, "Link list.txt");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(notices.empty());
    choose = true;
    dialog->SendMessage(WM_COMMAND, CTopoLineFindDlg::kExportTextCommand, 0);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string written = text.str();
    EXPECT_NE(written.find("Destination device"), std::string::npos) << written;
    EXPECT_NE(written.find("Database"), std::string::npos) << written;
    // Header and three rows, each ended by CR LF.
    std::size_t lineEnds = 0;
    for (std::size_t at = written.find("\r\n"); at != std::string::npos;
         at = written.find("\r\n", at + 2))
        ++lineEnds;
    EXPECT_EQ(lineEnds, 4u) << written;
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], host_.LoadText(33265));
}

}  // namespace topo_line_list_test

namespace topo_line_list_test {

// The main frame's window at code 1: takes the status texts the delivery hands over.
class StatusTextWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == 2170 && wParam == kHandedTextMark) {
            texts.emplace_back(reinterpret_cast<const char*>(lParam));
            FreeHandedText(reinterpret_cast<char*>(lParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> texts;
};

TEST_F(TopoLineListTest, TheExcelButtonPutsTheListIntoAWorkbook) {
    StatusTextWindow status;
    ASSERT_TRUE(status.CreateEx(0, nullptr, "status", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    RegisterViewWindow(1, status.m_hWnd);
    view_->ShowTopology(nullptr);
    CTopoLineFindDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    display_->PumpUntilIdle();
    tarvex_test::EnvGuard home("HOME", dir_.string());
    std::vector<std::string> opened;
    ExcelDeliveryHooks hooks;
    hooks.open = [&](const std::string& path) { opened.push_back(path); };
    const ExcelDeliveryHooks saved = SetExcelDeliveryHooks(hooks);
    // The button itself, clicked.
    CRect r;
    dialog->GetDlgItem(CTopoLineFindDlg::kExportExcelCommand)->GetWindowRect(&r);
    display_->Click(r.CenterPoint().x, r.CenterPoint().y);
    display_->PumpUntilIdle();
    SetExcelDeliveryHooks(saved);
    ASSERT_EQ(opened.size(), 1u);
    office::ExcelBook book;
    ASSERT_EQ(book.Open(opened[0]), 1);
    ASSERT_EQ(book.SelectSheet("Sheet1"), 1);
    const auto cell = [&book](int column, int row) {
        std::string text;
        book.GetCellValue(text, column, row);
        return text;
    };
    // The window's title in A1, the headers in row 2, then one row per line as the list shows
    // them.
    CString title;
    dialog->GetWindowText(title);
    EXPECT_EQ(cell(1, 1), title.str());
    for (int column = 0; column < 4; ++column) {
        LVCOLUMN header{};
        char text[256]{};
        header.mask = LVCF_TEXT;
        header.pszText = text;
        header.cchTextMax = sizeof text;
        ASSERT_TRUE(dialog->List().GetColumn(column, header));
        EXPECT_EQ(cell(column + 1, 2), text) << column;
    }
    const int rows = dialog->List().GetItemCount();
    ASSERT_EQ(rows, 3);
    for (int row = 0; row < rows; ++row) {
        const std::vector<std::string> shown = Row(*dialog, row);
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(cell(column + 1, row + 3), shown[column]) << row << " " << column;
    }
    EXPECT_EQ(cell(1, rows + 3), "");
    // The workbook's path went to the status bar.
    EXPECT_EQ(status.texts, opened);
    RegisterViewWindow(1, nullptr);
    status.DestroyWindow();
}

}  // namespace topo_line_list_test
