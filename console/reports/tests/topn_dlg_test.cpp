// The TopN definition dialog over the document and the local tree file: its refusals in order,
// the ratio types that need no value, an edit that keeps what it was given, and a ticked device
// that brings its monitors into the scope before itself. Pictures in English and Chinese.
#include "console/reports/topn/topn_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "console/core/tree_data.h"
#include "console/reports/topn/topn_data.h"
#include "testing/dialog_script_owner.h"
#include "topn_pages_fixture.h"

namespace topn_dlg_test {

using topn_pages_test::kDevice;
using topn_pages_test::kFiles;
using topn_pages_test::kMail;
using topn_pages_test::kWeb;

// OK, then a wake-up: a refused OK queues nothing, and the script's owner must see the loop idle
// again to end the dialog.
void PressOk(CWnd& dialog) {
    ::SendMessage(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
    // An accepted OK may have closed the dialog, so the handle is checked before anything is
    // posted to it.
    if (::IsWindow(dialog.m_hWnd)) ::PostMessage(dialog.m_hWnd, WM_NULL, 0, 0);
}

// Searches depth first, going along the siblings in the loop and down by recursion, and returns
// the first match or null. An item without data cannot match, but its children are still searched.
CDSTreeCtrl::Node* FindItem(CDSTreeCtrl::Node* item, const std::string& id) {
    for (; item != nullptr; item = item->pNext) {
        const auto* node = static_cast<const TreeData*>(item->pData);
        if (node != nullptr && std::string(node->GetId().GetString()) == id) return item;
        if (CDSTreeCtrl::Node* found = FindItem(item->pChild, id)) return found;
    }
    return nullptr;
}

// Adds the means to run the modal dialog by script on top of the pages' data and to collect what
// it tells the user.
class TopNDlgTest : public topn_pages_test::TopNPagesTest {
protected:
    // Runs the steps inside the dialog's modal loop and returns what DoModal returned. Messages
    // are diverted to `told_`, so a refusal can be compared as text, and the permission check is
    // answered with true. The parent is set in the callback because the owner window is only known
    // there.
    INT_PTR Run(CTopNDlg& dialog, std::vector<std::function<void(CTopNDlg&)>> steps) {
        dialog.m_tell = [this](const std::string& text) { told_.push_back(text); };
        dialog.m_canUseReports = [] { return true; };
        return RunDialogScriptWith<CTopNDlg>(std::move(steps), [&](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // The assertion returns from this function only: with an unknown id the test is marked as
    // failed, but the calling step goes on.
    static void Tick(CTopNDlg& d, const std::string& id) {
        CDSTreeCtrl::Node* item = FindItem(d.m_tree.GetRootItem(), id);
        ASSERT_NE(item, nullptr) << id;
        d.m_tree.SetCheck(item, TRUE);
    }
    // The position in `m_typeNames` is used as the index in the combo box, so the two must have
    // the same order. An unknown plug-in gives -1, which as a selection means none.
    static int TypeIndex(CTopNDlg& d, const std::string& plugin) {
        const auto it = std::find(d.m_typeNames.begin(), d.m_typeNames.end(), plugin);
        return it == d.m_typeNames.end() ? -1 : static_cast<int>(it - d.m_typeNames.begin());
    }
    // A picture taken from inside the dialog's script: painted at once, without pumping (a pump
    // would let the modal loop go idle and the script's owner end the dialog).
    void PictureNow(CWnd& dialog, const std::string& name) {
        ::RedrawWindow(dialog.m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reports");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }
    // Texts in the order they were told. It lives as long as the test, so a test with several
    // dialogs that compares the whole list has to clear it in between.
    std::vector<std::string> told_;
};

TEST_F(TopNDlgTest, OkRefusesInItsOrderAndKeepsTheDialogOpen) {
    struct Case {
        const char* label;
        const char* count;
        bool tick;
        unsigned text;
    };
    // Each row has one thing wrong and the rest filled in, so the expected text points to a single
    // cause. An empty count has a text of its own, while "0", "-3" and "x" share one.
    const Case cases[] = {
        {"", "10", true, 34212},    {"Top", "", true, 143},    {"Top", "0", true, 61276},
        {"Top", "-3", true, 61276}, {"Top", "x", true, 61276}, {"Top", "5", false, 34580},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + "/" + c.count);
        told_.clear();
        CTopNDlg dialog;
        const INT_PTR result = Run(dialog, {[&](CTopNDlg& d) {
                                       d.SetDlgItemText(CTopNDlg::kLabel, c.label);
                                       d.SetDlgItemText(CTopNDlg::kCount, c.count);
                                       if (c.tick) Tick(d, kWeb);
                                       PressOk(d);
                                       ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
                                   }});
        // IDOK would mean that the dialog took the input. IDABORT comes from the script's owner
        // ending a dialog that was still open.
        EXPECT_EQ(result, IDABORT) << "still open after OK";
        // Comparing the whole list also proves that the refusal was told just once.
        EXPECT_EQ(told_, std::vector<std::string>{host_.LoadText(static_cast<int>(c.text))});
        EXPECT_EQ(dialog.m_pDefinition, nullptr);
    }
}

TEST_F(TopNDlgTest, AnAddOfTheRatioTypeNeedsNoValueAndTakesTheTickedDeviceWithItsMonitors) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        CTopNDlg dialog;
        // Starts as true, so the check after the run passes only if the step really found the box
        // disabled.
        bool paramsEnabled = true;
        std::string okText;
        const INT_PTR result =
            Run(dialog, {[&](CTopNDlg& d) {
                    okText = [&] {
                        CString text;
                        d.GetDlgItemText(IDOK, text);
                        return std::string(text.GetString());
                    }();
                    EXPECT_EQ(d.m_typeNames.front(), "PageProbe");
                    // The label comes from the local tree file. The server's entry for the same
                    // plug-in reads "Service probe (server)" and would fail here.
                    EXPECT_EQ(d.m_cbTypes.GetText().str(), "Service probe");
                    // The numeric values, then the two ratio texts.
                    EXPECT_EQ(d.m_paramNames, (std::vector<std::string>{"load", "queue", "", ""}));
                    d.SetDlgItemText(CTopNDlg::kLabel, "Worst services");
                    Tick(d, kDevice);
                    // Setting the selection from code sends no CBN_SELCHANGE, so the notification
                    // is sent by hand. Without it the dialog would not learn of the new type and
                    // the value box would keep its state.
                    d.m_cbTypes.SetCurSel(TypeIndex(d, "ErrorRadio"));
                    ::SendMessage(d.m_hWnd, WM_COMMAND, MAKEWPARAM(CTopNDlg::kTypes, CBN_SELCHANGE),
                                  reinterpret_cast<LPARAM>(d.m_cbTypes.m_hWnd));
                    paramsEnabled = d.m_cbParams.IsWindowEnabled() != FALSE;
                    PictureNow(d, language == 1033 ? "topn_dlg_en" : "topn_dlg_zh");
                    PressOk(d);
                }});
        ASSERT_EQ(result, IDOK) << told_.size() << " "
                                << (told_.empty() ? std::string() : told_.front());
        // After an add the caller owns the new definition, and the unique_ptr frees it at the end
        // of each pass.
        std::unique_ptr<CTopNData> made(dialog.m_pDefinition);
        EXPECT_EQ(okText, host_.LoadText(34430));
        EXPECT_FALSE(paramsEnabled);
        EXPECT_EQ(made->m_strPluginName, "ErrorRadio");
        EXPECT_EQ(made->m_strParam, "");
        // The script never sets the count, the calculation, the sort or the include type, so these
        // four checks show what the dialog starts an add with.
        EXPECT_EQ(made->m_nCount, 10);
        EXPECT_EQ(made->m_nCalType, 1);
        EXPECT_EQ(made->m_nSort, 0);
        EXPECT_EQ(made->m_nIncludeType, 0);
        EXPECT_EQ(made->m_strLabel, "Worst services");
        // The device's three monitors, then the device itself.
        std::vector<std::string> scope(made->m_scope.begin(), made->m_scope.end());
        // Asserted before `back()` is read, which needs a scope that is not empty.
        ASSERT_EQ(scope.size(), 4u);
        EXPECT_EQ(scope.back(), kDevice);
        // Only the device's place at the end is fixed. The monitors are sorted before comparing,
        // so their order among themselves is free. The monitor of the other device must not
        // appear.
        std::vector<std::string> monitors(scope.begin(), scope.end() - 1);
        std::sort(monitors.begin(), monitors.end());
        EXPECT_EQ(monitors, (std::vector<std::string>{kWeb, kMail, kFiles}));
    }
}

// The script changes nothing and presses OK, so whatever the dialog loads from the definition it
// has to write back unchanged.
TEST_F(TopNDlgTest, AnEditShowsAndKeepsWhatItWasGiven) {
    // The second case uses this loaded text as its parameter, where the first uses the name of an
    // output. It has to come back as the same text.
    const std::string errorText = host_.LoadText(33550);
    struct Case {
        const char* plugin;
        std::string param;
        int sort, calType;
    };
    const Case cases[] = {
        {"PageProbe", "queue", 1, 0},
        {"PageProbe", errorText, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        // Belongs to the test and is declared before the dialog, so it outlives it. It must not be
        // deleted after the run, unlike the result of an add.
        CTopNData definition;
        definition.m_nId = 4;
        definition.m_strLabel = "Queues";
        definition.m_strPluginName = c.plugin;
        definition.m_strParam = c.param;
        definition.m_nSort = c.sort;
        definition.m_nCalType = c.calType;
        definition.m_nCount = 7;
        definition.m_nShowAllParam = 1;
        // One monitor without its device: the scope must come back as just this id, with neither
        // the device nor its other monitors added.
        definition.m_scope = {kMail};
        CTopNDlg dialog;
        // Both members have to be set before DoModal: 0 selects the edit, and the pointer names
        // the object to be edited.
        dialog.m_bAdd = 0;
        dialog.m_pDefinition = &definition;
        std::string count;
        const INT_PTR result = Run(dialog, {[&](CTopNDlg& d) {
                                       CString text;
                                       d.GetDlgItemText(CTopNDlg::kCount, text);
                                       count = text.GetString();
                                       PressOk(d);
                                   }});
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(dialog.m_pDefinition, &definition) << "the edited object itself";
        EXPECT_EQ(count, "7");
        EXPECT_EQ(definition.m_nSort, c.sort);
        EXPECT_EQ(definition.m_nCalType, c.calType);
        EXPECT_EQ(definition.m_strParam, c.param);
        EXPECT_EQ(definition.m_nShowAllParam, 1);
        EXPECT_EQ(std::vector<std::string>(definition.m_scope.begin(), definition.m_scope.end()),
                  std::vector<std::string>{kMail});
    }
}

}  // namespace topn_dlg_test
