// The width rules of topology maps against the stand-in data server: the values the editing
// dialog accepts, what it writes (and leaves alone), what it reads back, what the display shows,
// and the editing dialog itself with its tree of maps. Pictures topo_width_rule_{en,zh}.png.
#include "console/mapeditors/loop_topo_width.h"
#include "console/mapeditors/topo_set_line_width.h"
#include "console/mapeditors/width_rule_form.h"
#include "testing/dialog_script_owner.h"
#include "topo_editor_fixture.h"

namespace topo_width_rules_test {

using topo_editor_test::TopoEditorFixture;

// Checks each stage of a width rule against the stage before it: a WidthRuleForm is validated,
// written as properties under a map's key, then read back raw, as a form and as a view. Each
// helper takes its own key lease, so what it returns comes from the server and not from an object
// left over from the write. The validity test works on the form alone, while the other two go
// through stored properties, and their steps build on what earlier steps stored. The dialog test
// runs the same path from typed texts to stored properties, once per language.
class TopoWidthRulesTest : public TopoEditorFixture {
protected:
    // The properties of a key in stored order, "name=value" each.
    std::vector<std::string> Properties(const std::string& path) {
        // Declared before the keys object built on its key, so it is destroyed after it.
        CKeyHandleLease lease;
        std::vector<std::string> out;
        // A failed lease, a key that does not open and a key without properties all give an empty
        // list.
        if (AcquireKeyHandle(&lease, "NNM", "127.0.0.1") != 1) return out;
        CServerMapKeys keys(lease.Key());
        MapPropertyList properties;
        if (keys.ReopenSubKey(path, kMapModeDotted) != 1 ||
            keys.SelectKeyPropertys(properties) != 1)
            return out;
        for (const auto& [name, value] : properties)
            out.push_back(name + "=" + std::to_string(MapValueToInt(value)));
        return out;
    }
    bool Write(const WidthRuleForm& form, const std::string& map) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "NNM", "127.0.0.1") != 1) return false;
        CServerMapKeys keys(lease.Key());
        return form.Write(keys, map);
    }
    WidthRuleForm Load(const std::string& map) {
        CKeyHandleLease lease;
        WidthRuleForm form;
        // A marker no test expects: without a lease the returned form cannot pass for one that
        // read the defaults, and a successful load has to replace it.
        form.input1 = "<unread>";
        if (AcquireKeyHandle(&lease, "NNM", "127.0.0.1") != 1) return form;
        CServerMapKeys keys(lease.Key());
        form.Load(keys, map);
        return form;
    }
    WidthRuleView View(const std::string& map) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "NNM", "127.0.0.1") != 1) return WidthRuleView();
        CServerMapKeys keys(lease.Key());
        return WidthRuleView::Read(keys, map);
    }
    // Returns void because the ASSERT macros need it. A failed ASSERT ends this helper but not the
    // test that called it.
    void MarkGroup(const std::string& map) {
        CKeyHandleLease lease;
        ASSERT_EQ(AcquireKeyHandle(&lease, "NNM", "127.0.0.1"), 1);
        CServerMapKeys keys(lease.Key());
        ASSERT_EQ(keys.ReopenSubKey(map, kMapModeDotted), 1);
        ASSERT_EQ(PutMapInt(keys, "IsGroup", 1), 1);
    }
    std::string Text(int id) { return host_.LoadText(id); }
};

// Thresholds 1 and 99 pass while 0 and 100 fail, and the first must be below the second, so 30/30
// fails. Width 5 passes, 0 and 6 do not.
TEST_F(TopoWidthRulesTest, OnlyValuesInRangeAreAccepted) {
    const struct {
        const char* kind;
        const char* first;
        const char* second;
        int width;
        const char* bandwidth;
        bool valid;
    } cases[] = {
        {"input", "50", "30", 2, "100", false}, {"input", "1", "99", 2, "100", true},
        {"input", "0", "50", 2, "100", false},  {"input", "30", "100", 2, "100", false},
        {"input", "30", "30", 2, "100", false}, {"input", "3a", "50", 2, "100", false},
        {"output", "1", "99", 6, "100", false}, {"output", "10", "20", 5, "x", true},
        {"width", "50", "30", 1, "0", true},    {"width", "", "", 1, "-1", false},
        {"width", "1", "2", 0, "100", false},   {"", "50", "30", 9, "x", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.first + "/" + c.second);
        WidthRuleForm form;
        form.kind = c.kind;
        // The same texts go to both pairs, so the kind alone decides which fields count: 50/30
        // fails as "input" but passes as "width", and bandwidth "x" passes as "output". With an
        // empty kind nothing is refused, not even width 9.
        form.input1 = form.output1 = c.first;
        form.input2 = form.output2 = c.second;
        form.bandwidth = c.bandwidth;
        // The neighbours 1 and 3 are valid, so a refusal over widths can come from the case's own
        // value alone.
        form.inputWidths = form.outputWidths = {1, c.width, 3};
        form.bandwidthWidths = {c.width, 3};
        EXPECT_EQ(form.IsValid(), c.valid);
    }
}

TEST_F(TopoWidthRulesTest, WritesKeepThreeThreeAndTwoPropertiesAndLeaveBadKindsAlone) {
    // A map never given a rule reads the defaults.
    const WidthRuleForm fresh = Load("Topo.1");
    EXPECT_EQ(fresh.kind, "input");
    EXPECT_EQ(fresh.input1 + "/" + fresh.input2 + " " + fresh.output1 + "/" + fresh.output2 + " " +
                  fresh.bandwidth,
              "30/50 30/50 100");
    WidthRuleForm form;
    form.input1 = "20";
    form.input2 = "60";
    form.inputWidths = {1, 3, 5};
    ASSERT_TRUE(Write(form, "Topo.1"));
    // The second write must replace the first: if it appended, the lists below would hold more
    // than three, three and two entries.
    ASSERT_TRUE(Write(form, "Topo.1"));
    // The name is the upper limit and the value the line width: texts 20 and 60 name the first two
    // properties, and the last range is named 100.
    EXPECT_EQ(Properties("Topo.1.linewidth.input"),
              (std::vector<std::string>{"20=1", "60=3", "100=5"}));
    // The form is of the input kind, yet its output and width parts are stored too, here with the
    // form's initial values.
    EXPECT_EQ(Properties("Topo.1.linewidth.output").size(), 3u);
    EXPECT_EQ(Properties("Topo.1.linewidth.width"), (std::vector<std::string>{"100=1", "-1=3"}));
    const WidthRuleForm read = Load("Topo.1");
    EXPECT_EQ(read.kind, "input");
    EXPECT_EQ(read.input1, "20");
    EXPECT_EQ(read.input2, "60");
    EXPECT_EQ(read.inputWidths, (std::array<int, 3>{1, 3, 5}));
    // The width kind with stray input texts: ".input" stays as stored.
    WidthRuleForm width;
    width.kind = "width";
    width.bandwidth = "1000000";
    width.bandwidthWidths = {2, 4};
    width.input1 = "";
    width.input2 = "abc";
    // Succeeds although the input texts are unusable, because they do not belong to the chosen
    // kind.
    ASSERT_TRUE(Write(width, "Topo.1"));
    EXPECT_EQ(Properties("Topo.1.linewidth.input"),
              (std::vector<std::string>{"20=1", "60=3", "100=5"}));
    EXPECT_EQ(Properties("Topo.1.linewidth.width"),
              (std::vector<std::string>{"1000000=2", "-1=4"}));
    // What the display shows, and the editor's rule as it loads it.
    const WidthRuleView shown = View("Topo.1");
    EXPECT_EQ(shown.result, WidthRuleView::Result::kBandwidth);
    EXPECT_TRUE(shown.complete);
    EXPECT_EQ(shown.low + " " + shown.lowWidth + " " + shown.aboveWidth, "1000000 2 4");
    view_->ShowTopology(&MainMap());
    EXPECT_EQ(view_->WidthRule().m_nKind, LineWidthRule::kWidth);
    // The limit itself still belongs to the lower range: 1000000 gives width 2, 1000001 gives 4.
    EXPECT_EQ(view_->WidthRule().WidthFor(0, 0, 1000000), 2);
    EXPECT_EQ(view_->WidthRule().WidthFor(0, 0, 1000001), 4);
    // A group map is skipped and counts as written; its display says so.
    MarkGroup("Topo.1.ST.1");
    EXPECT_TRUE(Write(form, "Topo.1.ST.1"));
    EXPECT_TRUE(Properties("Topo.1.ST.1.linewidth").empty());
    EXPECT_EQ(View("Topo.1.ST.1").result, WidthRuleView::Result::kGroup);
    // The view reports that there is no rule, where loading a form from a map without one fills in
    // defaults.
    EXPECT_EQ(View("Topo.9").result, WidthRuleView::Result::kNone);
}

TEST_F(TopoWidthRulesTest, TheEditingDialogChecksWritesAndOffersTheRulesOfMaps) {
    WidthRuleForm traffic;
    traffic.kind = "output";
    // Stored before the loop, so the child map counts as having a rule in both rounds.
    ASSERT_TRUE(Write(traffic, "Topo.1.ST.1"));
    // 1033 is English and 2052 Simplified Chinese. The order matters, as the second round starts
    // from what the first one stored.
    for (int language : {1033, 2052}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        CTopoSetLineWidth dialog;
        dialog.m_strServer = "127.0.0.1";
        dialog.m_strCurrentMap = "Topo.1";
        dialog.m_pTree = &tree_;
        std::string refused;
        std::vector<std::string> checked, withRule;
        testing::internal::CaptureStderr();
        const INT_PTR result = RunDialogScriptWith<CTopoSetLineWidth>(
            {[&](CTopoSetLineWidth& d) {
                Shot(language == 1033 ? "topo_width_rule_en" : "topo_width_rule_zh");
                d.GetDlgItem(CTopoSetLineWidth::kInput1)->SetWindowText("50");
                d.GetDlgItem(CTopoSetLineWidth::kInput2)->SetWindowText("30");
                // 50 is above 30, so OK is refused. SendMessage returns once the command is
                // handled, so the message is already in the captured text.
                d.SendMessage(WM_COMMAND, IDOK, 0);
                // Fetching the text ends the capture, so a new one starts at once. This keeps the
                // refusal apart from the later report.
                refused = testing::internal::GetCapturedStderr();
                testing::internal::CaptureStderr();
                // The child map has a rule: its right-click menu offers it.
                withRule.assign(d.m_mapsWithRule.begin(), d.m_mapsWithRule.end());
                d.GetDlgItem(CTopoSetLineWidth::kInput1)->SetWindowText("1");
                d.GetDlgItem(CTopoSetLineWidth::kInput2)->SetWindowText("99");
                // Index 4 is the fifth entry, width 5, for the top range; it comes back below as
                // "100=5".
                d.m_cbWidths[2].SetCurSel(4);
                d.SendMessage(WM_COMMAND, IDOK, 0);
            }},
            [&](CWnd& owner) {
                // The owner window exists only inside this call, so the parent is set here, before
                // DoModal.
                dialog.m_pParentWnd = &owner;
                return dialog.DoModal();
            });
        ASSERT_EQ(result, IDOK);
        EXPECT_NE(refused.find(Text(CTopoSetLineWidth::kTextOutOfRange)), std::string::npos)
            << refused;
        // The second time round the main map has the rule the first one wrote.
        const std::vector<std::string> expected =
            language == 1033 ? std::vector<std::string>{"Topo.1.ST.1"}
                             : std::vector<std::string>{"Topo.1", "Topo.1.ST.1"};
        EXPECT_EQ(withRule, expected);
        checked.assign(dialog.m_checkedMaps.begin(), dialog.m_checkedMaps.end());
        // The script ticks no map: the current map is checked from the start.
        EXPECT_EQ(checked, std::vector<std::string>{"Topo.1"});
        // Must run before the capture is fetched, since its report goes to stderr.
        EXPECT_TRUE(dialog.SaveAndReport());
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find(Text(CTopoSetLineWidth::kTextWritten)), std::string::npos) << report;
        EXPECT_EQ(Properties("Topo.1.linewidth.input"),
                  (std::vector<std::string>{"1=1", "99=2", "100=5"}));
    }
}

}  // namespace topo_width_rules_test
