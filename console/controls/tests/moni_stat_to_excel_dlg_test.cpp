// The monitor state export on the headless screen over a small document: which devices and
// monitors the state boxes select below a device or a group, the sheet's rows and texts, the
// ends (no node, nothing collected, a book that cannot be written), the request that opens it;
// screenshots in English and Chinese.
#include "console/controls/moni_stat_to_excel_dlg.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/monitor_state_export_request.h"
#include "console/controls/excel_delivery.h"
#include "console/controls/register.h"
#include "console/core/handed_text.h"
#include "console/core/view_event_bus.h"
#include "controls_fixture.h"
#include "object_document.h"
#include "outside_office/excel_book.h"
#include "outside_office/excel_export.h"
#include "testing/dialog_script_owner.h"
#include "testing/env_guard.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace {

using controls_test::ObjectDocument;

// A group with two devices (the first with a monitor in every state), a sub-group with a third,
// a type-4 group never descended, and a monitor straight under the group.
const std::vector<controls_test::SampleObject> kStateObjects = {
    {"1.SG.1", 3, "Branch", 0},
    {"1.SG.1.SD.1", 2, "alpha", 0},
    {"1.SG.1.SD.1.SubMonitor.M_0", 1, "m0", 0},
    {"1.SG.1.SD.1.SubMonitor.M_1", 1, "m1", 1},
    {"1.SG.1.SD.1.SubMonitor.M_2", 1, "m2", 2},
    {"1.SG.1.SD.1.SubMonitor.M_3", 1, "m3", 3},
    {"1.SG.1.SD.1.SubMonitor.M_4", 1, "m4", 4},
    {"1.SG.1.SD.1.SubMonitor.M_5", 1, "m5", 5},
    {"1.SG.1.SD.2", 2, "beta", 0},
    {"1.SG.1.SD.2.SubMonitor.N_1", 1, "n1", 3},
    {"1.SG.1.SG.3", 3, "Inner", 0},
    {"1.SG.1.SG.3.SD.4", 2, "gamma", 0},
    {"1.SG.1.SG.5", 4, "Other", 0},
    {"1.SG.1.SG.5.SD.6", 2, "hidden", 0},
    {"1.SG.1.SubMonitor.G_1", 1, "group ping", 3},
};

using Rows = std::vector<std::vector<std::string>>;

class MoniStatExportTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        document_.Fill(kStateObjects);
        CCommObj* alpha = nullptr;
        ASSERT_EQ(ObjectDocument::Document().FindCommObj("1.SG.1.SD.1", alpha), 0);
        alpha->SetProp("", "_target_ip", false, PropertyValue("10.0.0.1"));
        InitViewEventBus();
        RegisterViewWindow(1, parent.m_hWnd);  // the main frame shows the book's path
    }
    void TearDown() override {
        display->PumpUntilIdle();
        for (const auto& seen : parent.Of(2170))
            FreeHandedText(reinterpret_cast<char*>(seen.lParam));
        RegisterViewWindow(1, nullptr);
        ControlsTest::TearDown();
    }
    std::string T(int id) { return host_.LoadText(id); }
    MoniStatExportHooks Hooks() {
        MoniStatExportHooks hooks;
        hooks.notice = [this](const std::string& text) { told_.push_back(text); };
        hooks.box = [this](HWND, const std::string& text, const std::string& caption) {
            told_.push_back(caption + ": " + text);
        };
        return hooks;
    }
    // The rows of the filled sheet below its header, each as its four cells.
    static Rows SheetRows(const CMoniStatToExcelDlg& dialog) {
        office::ExcelExport book;
        dialog.FillStateSheet(book);
        std::map<int, std::vector<std::string>> rows;
        for (const auto& [key, cell] : book.Item("sheet1")->Cells()) {
            auto& row = rows[key.first];
            row.resize(4);
            row[static_cast<std::size_t>(key.second - 1)] = cell.text;
        }
        Rows out;
        for (const auto& [number, row] : rows)
            if (number > 1) out.push_back(row);
        return out;
    }
    INT_PTR Run(const std::string& id,
                std::vector<std::function<void(CMoniStatToExcelDlg&)>> steps) {
        MonitorStateExportRequest request;
        request.id = id;
        return RunDialogScriptWith<CMoniStatToExcelDlg>(
            std::move(steps), [&](CWnd& owner) { return RunDialog(owner.m_hWnd, request); });
    }
    // A mouse click in the middle of the box, as the operator gives it.
    void Click(CMoniStatToExcelDlg& d, int box) {
        HWND control = ::GetDlgItem(d.m_hWnd, box);
        ASSERT_NE(control, nullptr) << box;
        RECT r;
        ::GetClientRect(control, &r);
        ClickAt(control, 8, (r.bottom - r.top) / 2);
        EXPECT_EQ(::IsDlgButtonChecked(d.m_hWnd, box), BST_CHECKED) << box;
    }
    void Picture(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/controls");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    ObjectDocument document_;
    std::vector<std::string> told_;
};

TEST_F(MoniStatExportTest, TheBoxesChooseTheMonitorsOfEveryDeviceBelowTheGroup) {
    const std::string error = T(33929);
    const std::vector<std::string> alpha{"alpha", "10.0.0.1", "", ""};
    const std::vector<std::string> beta{"beta", "", "", ""};
    const std::vector<std::string> gamma{"gamma", "", "", ""};
    const struct {
        const char* name;
        std::vector<int> flags;  // box indices set
        Rows rows;
    } cases[] = {
        // The sub-group's devices come first: the tree files groups before devices.
        {"none", {}, {gamma, alpha, beta}},
        {"errors only",
         {2},
         {gamma, alpha, {"", "", "m3", error}, {"", "", "m4", error}, beta, {"", "", "n1", error}}},
        {"all",
         {0, 1, 2, 3, 4},
         {gamma,
          alpha,
          {"", "", "m0", T(33144)},
          {"", "", "m1", T(34193)},
          {"", "", "m2", T(33279)},
          {"", "", "m3", error},
          {"", "", "m4", error},
          {"", "", "m5", T(33020)},
          beta,
          {"", "", "n1", error}}},
        {"no data and disabled",
         {3, 4},
         {gamma, alpha, {"", "", "m0", T(33144)}, {"", "", "m5", T(33020)}, beta}},
    };
    for (const auto& c : cases) {
        CMoniStatToExcelDlg dialog(nullptr, Hooks());
        for (int i : c.flags) dialog.m_nStateFlags[i] = 1;
        dialog.CollectGroup(ObjectDocument::Node("1.SG.1"));
        EXPECT_EQ(SheetRows(dialog), c.rows) << c.name;
    }
    // The header.
    CMoniStatToExcelDlg dialog(nullptr, Hooks());
    office::ExcelExport book;
    dialog.FillStateSheet(book);
    std::vector<std::string> header;
    for (int column = 1; column <= 4; ++column)
        header.push_back(book.Item("sheet1")->Cells().at({1, column}).text);
    EXPECT_EQ(header, (std::vector<std::string>{T(33335), T(33536), T(33300), T(34078)}));
}

TEST_F(MoniStatExportTest, TheEndsOfOK) {
    tarvex_test::TempFolder home("state-export-home");
    tarvex_test::EnvGuard homeGuard("HOME", home.Path());
    std::vector<std::string> opened;
    ExcelDeliveryHooks delivery;
    delivery.open = [&](const std::string& path) { opened.push_back(path); };
    const ExcelDeliveryHooks before = SetExcelDeliveryHooks(delivery);
    RegisterControls();
    const struct {
        const char* name;
        std::string id;
        INT_PTR result;
        std::vector<std::string> told;
        std::size_t books;
    } cases[] = {
        // No node: the dialog stays (the script then runs out and ends it).
        {"no node", "", IDABORT, {T(33795)}, 0},
        {"a monitor", "1.SG.1.SD.1.SubMonitor.M_3", IDOK, {T(33944)}, 0},
        {"a device", "1.SG.1.SD.1", IDOK, {}, 1},
    };
    for (const auto& c : cases) {
        told_.clear();
        opened.clear();
        const INT_PTR result = Run(c.id, {[&](CMoniStatToExcelDlg& d) {
                                       d.SetHooksForTest(Hooks());
                                       Click(d, 4009);
                                       ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
                                       // Wakes the loop of a dialog that stayed, so that the
                                       // script's end closes it.
                                       ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
                                   }});
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(told_, c.told) << c.name;
        ASSERT_EQ(opened.size(), c.books) << c.name;
    }
    office::ExcelBook book;
    ASSERT_EQ(book.Open(opened[0]), 1);
    ASSERT_EQ(book.SelectSheet("sheet1"), 1);
    std::vector<std::string> cells;
    for (int row = 2; row <= 4; ++row) {
        std::string name, state;
        book.GetCellValue(name, row == 2 ? 1 : 3, row);
        book.GetCellValue(state, 4, row);
        cells.push_back(name + "|" + state);
    }
    EXPECT_EQ(cells, (std::vector<std::string>{"alpha|", "m3|" + T(33929), "m4|" + T(33929)}));

    // A folder that cannot be made: the dialog's own box, and it closes.
    tarvex_test::EnvGuard blocked("HOME", home.Write("not-a-folder", "x"));
    told_.clear();
    EXPECT_EQ(Run("1.SG.1.SD.2", {[&](CMoniStatToExcelDlg& d) {
                      d.SetHooksForTest(Hooks());
                      ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
                  }}),
              IDOK);
    EXPECT_EQ(told_, std::vector<std::string>{T(33794) + ": " + T(33671)});
    SetExcelDeliveryHooks(before);
}

TEST_F(MoniStatExportTest, Screenshots) {
    RegisterControls();
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        Run("1.SG.1", {[&](CMoniStatToExcelDlg& d) {
                Click(d, 4008);
                Click(d, 4009);
                Picture(std::string("monitor_state_export") + (language == 1033 ? "_en" : "_zh"));
                ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
            }});
    }
}

}  // namespace
