// The history pages' parameter handling over a scripted store: colours, storage before memory
// (a refusal keeps nothing new), the selection never outliving a deletion, and the report's
// label saved per page kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/common/one_param.h"
#include "console/common/real_report.h"
#include "console/common/requests/statis_param_request.h"
#include "console/pages/report/history_report_params.h"

namespace history_report_params_test {

// A store that answers from a script and records what it was asked, as "<call> <monitor>".
struct ScriptedStore {
    std::vector<std::string> calls;
    // Calls whose monitor (or report label) is listed here are refused.
    std::vector<std::string> refused;

    // Records the call first, so refused calls are listed as well. A refusal needs the exact text,
    // such as "add b", which lets one monitor be refused for one operation and accepted for
    // another.
    bool Answer(const std::string& call, const std::string& name) {
        calls.push_back(call + " " + name);
        for (const std::string& r : refused)
            if (r == call + " " + name) return false;
        return true;
    }
    // The callbacks point back to this object, so it must stay in place while they are used. They
    // read the refusal list at call time, and a test can change it after the store was handed
    // over.
    HistoryParamStore Store() {
        HistoryParamStore store;
        store.addParam = [this](COneParam& p, int) { return Answer("add", p.m_strMonitor); };
        store.saveParam = [this](COneParam& p, int) { return Answer("save", p.m_strMonitor); };
        store.deleteParam = [this](COneParam& p, int) { return Answer("delete", p.m_strMonitor); };
        // Reports are named by the label they carry at the moment of the call, which shows whether
        // a new label was set before the store was asked.
        store.addReport = [this](CRealReport& r) { return Answer("addReport", r.m_strLabel); };
        store.saveReport = [this](CRealReport& r) { return Answer("saveReport", r.m_strLabel); };
        return store;
    }
};

// The defaults describe a plain choice; tests pass the other values where they check that these
// are carried over or put back.
StatisParamRequest Chosen(const std::string& monitor, const std::string& field = "Data1",
                          double scale = 1.0, int color = 0xFFFFFF) {
    StatisParamRequest chosen;
    chosen.monitorId = monitor;
    chosen.monitorName = "name of " + monitor;
    chosen.field = field;
    chosen.scale = scale;
    chosen.color = color;
    return chosen;
}

// Keeps the order of the report, so comparisons also check where a parameter was placed.
std::vector<std::string> Monitors(const CRealReport& report) {
    std::vector<std::string> monitors;
    for (const auto& param : report.m_params) monitors.push_back(param->m_strMonitor);
    return monitors;
}

class HistoryReportParamsTest : public ::testing::Test {
protected:
    // A report stored as number 4 (or unstored with -1).
    void Show(int number) {
        // The number decides whether changes go to the store, so it is set before the report is
        // handed over.
        report_.m_nId = number;
        params_.SetReport(&report_);
    }

    // The order of these members matters: params_ is built from store_ and points to report_, so
    // both must be constructed before it and destroyed after it.
    ScriptedStore store_;
    CRealReport report_{"analyreport"};
    CHistoryReportParams params_{"analyreport", store_.Store()};
};

// A parameter added through the dialog takes the palette entry given by the number already in the
// report, whatever colour the request carries: the first takes entry 0, the nineteenth 18 mod 18,
// which is 0 again.
TEST_F(HistoryReportParamsTest, ColoursFollowThePaletteAndCycleAfterEighteen) {
    Show(-1);
    std::vector<int> colors;
    for (int i = 0; i < 19; ++i) {
        COneParam* param = params_.AddFromDialog(Chosen("m" + std::to_string(i)), nullptr);
        ASSERT_NE(param, nullptr);
        colors.push_back(param->m_nColor);
        EXPECT_EQ(param->m_strMainKey, "analyreport");
    }
    EXPECT_EQ(colors[0], 0x416EA0);
    EXPECT_EQ(colors[17], 0xFFBF00);
    EXPECT_EQ(colors[18], colors[0]);
    // Several monitors at once count before they pick: the next one takes entry 20 mod 18.
    const auto added = params_.AddMonitors({"a", "b"}, "Data2", nullptr);
    ASSERT_EQ(added.size(), 2u);
    // The report holds 19 parameters, so the two new ones use 20 and 21, palette entries 2 and 3.
    // Entry 1, which a dialog addition would have taken now, is passed over.
    EXPECT_EQ(added[0]->m_nColor, CHistoryReportParams::PaletteColor(20));
    EXPECT_EQ(added[1]->m_nColor, CHistoryReportParams::PaletteColor(21));
    EXPECT_EQ(added[1]->m_strField, "Data2");
    EXPECT_EQ(added[1]->m_dScale, 1.0);
    EXPECT_TRUE(store_.calls.empty());  // an unstored report stores nothing
}

// A refused parameter never stays in the report, and a refusal ends the batch: with b refused, a
// is kept and c is not added although the store would take it.
TEST_F(HistoryReportParamsTest, AStoredReportStoresEachNewParameterFirst) {
    struct Case {
        const char* name;
        std::vector<std::string> refused;
        std::vector<std::string> kept;
        int errorText;
    };
    const Case cases[] = {
        {"all taken", {}, {"d", "a", "b", "c"}, 0},
        {"dialog's refused", {"add d"}, {"a", "b", "c"}, 34366},
        {"second monitor refused", {"add b"}, {"d", "a"}, 34366},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store and report per case keep calls and refusals from running into the next
        // one.
        ScriptedStore store;
        store.refused = c.refused;
        CRealReport report("analyreport");
        report.m_nId = 4;
        CHistoryReportParams params("analyreport", store.Store());
        params.SetReport(&report);
        int error = 0;
        const COneParam* one = params.AddFromDialog(Chosen("d", "Data3", 2.5), &error);
        const bool dialogRefused = c.refused == std::vector<std::string>{"add d"};
        EXPECT_EQ(one == nullptr, dialogRefused);
        if (one != nullptr) {
            EXPECT_EQ(one->m_dScale, 2.5);
        }
        // The batch is independent of the dialog's result. When d was refused, a, b and c are
        // still added and the error number from d remains, so a successful batch does not clear
        // it.
        params.AddMonitors({"a", "b", "c"}, "Data1", &error);
        EXPECT_EQ(error, c.errorText);
        EXPECT_EQ(Monitors(report), c.kept);
        EXPECT_EQ(store.calls.front(), "add d");
    }
}

// The refusal is scripted as "save m2", the new monitor. The edit is therefore written into the
// parameter before the store is asked, and a refusal has to restore each field it touched.
TEST_F(HistoryReportParamsTest, ARefusedEditPutsTheOldValuesBack) {
    Show(4);
    COneParam* param = params_.AddFromDialog(Chosen("m1", "Data1", 1.0), nullptr);
    // The palette colour given on adding, kept to check that the refused 0x123456 is undone.
    const int color = param->m_nColor;
    EXPECT_FALSE(params_.EditSelected(Chosen("m2"), true, nullptr));  // nothing selected
    params_.Select(param);
    store_.refused = {"save m2"};
    int error = 0;
    EXPECT_FALSE(params_.EditSelected(Chosen("m2", "Data2", 3.0, 0x123456), true, &error));
    EXPECT_EQ(error, 34366);
    EXPECT_EQ(param->m_strMonitor, "m1");
    EXPECT_EQ(param->m_strField, "Data1");
    EXPECT_EQ(param->m_dScale, 1.0);
    EXPECT_EQ(param->m_nColor, color);
    // The flag asked for the monitor's name to be taken over as well, so the text belongs to what
    // is rolled back.
    EXPECT_EQ(param->m_strMonitorText, "");
    store_.refused.clear();
    EXPECT_TRUE(params_.EditSelected(Chosen("m2", "Data2", 3.0, 0x123456), false, &error));
    EXPECT_EQ(param->m_strMonitor, "m2");
    EXPECT_EQ(param->m_strField, "Data2");
    EXPECT_EQ(param->m_dScale, 3.0);
    EXPECT_EQ(param->m_nColor, 0x123456);
    EXPECT_EQ(param->m_strMonitorText, "");  // the original page keeps its own name
    EXPECT_TRUE(params_.EditSelected(Chosen("m3"), true, &error));
    EXPECT_EQ(param->m_strMonitorText, "name of m3");
    // Edits change the selected parameter in place, so pointers to it stay valid and no second one
    // appears.
    EXPECT_EQ(report_.m_params.size(), 1u);
}

// Parameters go one at a time, in the order given. With c refused, d is already gone, while c and
// b stay, b without having been tried. An unstored report doesn't ask the store, so the same
// scripted refusal has no effect there.
TEST_F(HistoryReportParamsTest, DeletingStoresFirstStopsAtARefusalAndDropsTheSelection) {
    struct Case {
        const char* name;
        int number;
        std::vector<std::string> refused;
        std::vector<std::string> left;
        int errorText;
    };
    const Case cases[] = {
        {"stored, all taken", 4, {}, {"a"}, 0},
        {"stored, second refused", 4, {"delete c"}, {"a", "b", "c"}, 32968},
        {"unstored", -1, {"delete c"}, {"a"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedStore store;
        CRealReport report("avgreport");
        report.m_nId = c.number;
        CHistoryReportParams params("avgreport", store.Store());
        params.SetReport(&report);
        const auto added = params.AddMonitors({"a", "b", "c", "d"}, "Data1", nullptr);
        store.refused = c.refused;
        // Selects b, the last of the three to be deleted. In the refused case b survives, yet the
        // selection is dropped all the same.
        params.Select(added[1]);
        int error = 0;
        // The pages pass the selected rows from the last to the first.
        const auto deleted = params.Delete({added[3], added[2], added[1]}, &error);
        EXPECT_EQ(params.Selected(), nullptr);
        EXPECT_EQ(error, c.errorText);
        EXPECT_EQ(Monitors(report), c.left);
        // One parameter left of four means three deleted; three left means one, the d that went
        // before the refusal.
        EXPECT_EQ(deleted.size(), 4 - c.left.size());
        // Compares addresses and nothing more: the report no longer holds this parameter, so it
        // must not be read through the old pointer.
        EXPECT_EQ(deleted.front(), added[3]);
    }
}

// The kind matters for an unstored report: AddOrRewrite adds it to the store, RewriteOnly changes
// the texts in memory and makes no call. For a stored report the cases of both kinds ask for a
// rewrite.
TEST_F(HistoryReportParamsTest, SavingTheLabelDependsOnThePageAndPutsTheOldTextsBackOnARefusal) {
    using Kind = CHistoryReportParams::SaveKind;
    using Result = CHistoryReportParams::SaveResult;
    struct Case {
        const char* name;
        Kind kind;
        int number;
        bool refuse;
        Result result;
        std::string labelAfter;
        std::vector<std::string> calls;
        int errorText;
    };
    // The calls name "new" even where the label ends as "old", so the texts are set first and put
    // back after a refusal. A refused addition and a refused rewrite report different error
    // numbers.
    const Case cases[] = {
        {"original, new",
         Kind::AddOrRewrite,
         -1,
         false,
         Result::Added,
         "new",
         {"addReport new"},
         0},
        {"original, new refused",
         Kind::AddOrRewrite,
         -1,
         true,
         Result::Refused,
         "old",
         {"addReport new"},
         32944},
        {"original, stored",
         Kind::AddOrRewrite,
         4,
         false,
         Result::Rewritten,
         "new",
         {"saveReport new"},
         0},
        {"statistical, stored refused",
         Kind::RewriteOnly,
         4,
         true,
         Result::Refused,
         "old",
         {"saveReport new"},
         34477},
        {"statistical, unstored", Kind::RewriteOnly, -1, false, Result::InMemory, "new", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedStore store;
        // Both operations are refused, so the case need not know which one its kind and number
        // lead to.
        if (c.refuse) store.refused = {"addReport new", "saveReport new"};
        CRealReport report("analyreport");
        report.m_nId = c.number;
        report.m_strLabel = "old";
        report.m_strRemark = "old remark";
        CHistoryReportParams params("analyreport", store.Store());
        params.SetReport(&report);
        int error = 0;
        EXPECT_EQ(params.SaveReport("new", "new remark", c.kind, &error), c.result);
        EXPECT_EQ(report.m_strLabel, c.labelAfter);
        // Works because the remarks are the labels with " remark" added; it shows that label and
        // remark are kept or put back together.
        EXPECT_EQ(report.m_strRemark, c.labelAfter + " remark");
        EXPECT_EQ(store.calls, c.calls);
        EXPECT_EQ(error, c.errorText);
    }
}

// The selection points into the report shown before, so it can't be carried over to another one,
// and an edit then has nothing to act on.
TEST_F(HistoryReportParamsTest, ANewReportDropsTheSelectionAndTheSummaryNeedsRows) {
    Show(-1);
    COneParam* param = params_.AddFromDialog(Chosen("m1"), nullptr);
    params_.Select(param);
    CRealReport other("analyreport");
    params_.SetReport(&other);
    EXPECT_EQ(params_.Selected(), nullptr);
    EXPECT_FALSE(params_.EditSelected(Chosen("m2"), false, nullptr));
    // Without rows there is no minimum or maximum to give, so the result is empty rather than
    // zeros that could pass for measured values.
    EXPECT_FALSE(CHistoryReportParams::Summary({}).has_value());
    // The parameter still belongs to the fixture's report, so it can be used after the switch.
    // With one row the summary is that row's own 120 and 200.
    param->m_dAvg = 150;
    param->m_dMax = 200;
    param->m_dMin = 120;
    const auto summary = CHistoryReportParams::Summary({param});
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->minimum, 120);
    EXPECT_EQ(summary->maximum, 200);
}

}  // namespace history_report_params_test
