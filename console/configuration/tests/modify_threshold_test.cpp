// The batch threshold dialog on the headless screen: the types offered, the all-types and type
// views with the ticks carried between them, the condition rows filled from the type's defaults,
// apply refused without a type, without a tick or with an incomplete row, the sets sent and
// copied into the monitors and announced only when accepted; pictures in English and Chinese
// (<build>/artefacts/console/configuration/).
#include "console/configuration/modify_threshold.h"

#include <gtest/gtest.h>

#include "batch_dialog_fixture.h"
#include "console/configuration/batch_change.h"
#include "console/configuration/register.h"
#include "console/data/comm_obj_parts.h"
#include "console/data/monitor_threshold.h"
#include "console/data/threshold_item.h"
#include "console/data/threshold_record.h"
#include "console/frame/command_dialogs.h"

namespace modify_threshold_test {

using batch_dialog_fixture::BatchDialogFixture;
using Step = std::function<void(CModifyThreshold&)>;

const std::string kPing1 = "1.SD.1.SubMonitor.Ping_1";
const std::string kPing2 = "1.SD.2.SubMonitor.Ping_1";
const std::string kPing3 = "2.SD.1.SubMonitor.Ping_1";

class ModifyThresholdTest : public BatchDialogFixture {
protected:
    void SetUp() override {
        BatchDialogFixture::SetUp();
        // A passive kind is never offered.
        Add(nodes_[2].get(), "1.SD.1.SubMonitor.Trap_1", "Trap", TreeData::kKindMonitor,
            "SnmpTrapPassive");
        outputs_["Ping"] = {{"packetloss", "Packet loss"}, {"roundtrip", "Round trip"}};
        types_["Ping\\Threshold\\Warning"] = {
            {"zq_paramname1", "roundtrip"}, {"zq_operate1", ">"}, {"zq_paramvalue1", "200"}};
        types_["Ping\\Threshold\\Error"] = {
            {"zq_paramname1", "packetloss"}, {"zq_operate1", ">="}, {"zq_paramvalue1", "100"}};
    }
    static void Choose(CModifyThreshold& d, const std::string& text) {
        const int n = d.m_cbType.FindStringExact(-1, text.c_str());
        ASSERT_GE(n, 0) << text;
        d.m_cbType.SetCurSel(n);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CModifyThreshold::kTypeCombo, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.m_cbType.m_hWnd));
    }
    static std::string Shown(CDSComboBox& combo) {
        const int n = combo.GetCurSel();
        CString text;
        if (n >= 0) combo.GetLBText(n, text);
        return text.GetString();
    }
    static std::string Apply(CModifyThreshold& d) {
        return Boxes([&] { d.SendMessage(WM_COMMAND, CModifyThreshold::kApply, 0); });
    }
};

TEST_F(ModifyThresholdTest, TicksCarryFromTheAllTypesViewIntoTypeViews) {
    std::vector<std::string> types, ping, cpu, pingAgain;
    RunBatch<CModifyThreshold>({[&](CModifyThreshold& d) {
        for (int i = 0; i < d.m_cbType.GetCount(); ++i) {
            CString text;
            d.m_cbType.GetLBText(i, text);
            types.emplace_back(text.GetString());
        }
        Tick(d.m_tree, {kPing1, kPing3});
        Choose(d, "Ping-Ping");
        ping = Lines(d.m_tree);
        Choose(d, "CPU-Cpu");
        cpu = Lines(d.m_tree);
        Choose(d, "All types");
        Choose(d, "Ping-Ping");
        pingAgain = Lines(d.m_tree);
        d.EndDialog(IDCANCEL);
    }});
    EXPECT_EQ(types, (std::vector<std::string>{"All types", "CPU-Cpu", "Interface-networkinterface",
                                               "Ping-Ping"}));
    // Exactly the carried monitors of the type, ticked (their branches then are whole).
    EXPECT_EQ(ping, (std::vector<std::string>{"[x]Network", "  [x]Head office", "    [x]Core",
                                              "      [x]Router A", "        [x]Ping", "  [x]Branch",
                                              "    [x]Branch router", "      [x]Ping"}));
    EXPECT_EQ(cpu, std::vector<std::string>{"[ ]Network"}) << "no carried monitor is a CPU one";
    EXPECT_EQ(pingAgain, (std::vector<std::string>{
                             "[ ]Network", "  [ ]Head office", "    [ ]Core", "      [ ]Router A",
                             "        [ ]Ping", "      [ ]Switch B", "        [ ]Ping",
                             "  [ ]Branch", "    [ ]Branch router", "      [ ]Ping"}));
}

TEST_F(ModifyThresholdTest, ATypeFillsTheRowsFromItsDefaults) {
    std::vector<std::string> row0;
    bool row1Shown = true;
    RunBatch<CModifyThreshold>({[&](CModifyThreshold& d) {
        Choose(d, "Ping-Ping");
        CString value;
        d.m_edValue[0][0].GetWindowText(value);
        row0 = {Shown(d.m_cbParam[0][0]), Shown(d.m_cbOperator[0][0]), value.GetString(),
                Shown(d.m_cbParam[1][0]), Shown(d.m_cbOperator[1][0])};
        row1Shown = d.GetDlgItem(4080)->IsWindowVisible() != FALSE;
        d.EndDialog(IDCANCEL);
    }});
    EXPECT_EQ(row0, (std::vector<std::string>{"Round trip", ">", "200", "Packet loss", ">="}));
    EXPECT_FALSE(row1Shown);
}

TEST_F(ModifyThresholdTest, ApplyIsRefusedWithoutTypeTickOrCompleteRows) {
    const struct {
        const char* what;
        Step prepare;
        int text;
    } cases[] = {
        {"all types shown", [](CModifyThreshold& d) { Tick(d.m_tree, {kPing1}); }, 33659},
        {"nothing ticked", [](CModifyThreshold& d) { Choose(d, "Ping-Ping"); }, 34688},
        {"a shown row without parameter",
         [](CModifyThreshold& d) {
             Choose(d, "Ping-Ping");
             Tick(d.m_tree, {kPing1});
             d.SendMessage(WM_COMMAND, CModifyThreshold::kAddError, 0);
             d.m_cbParam[1][1].SetCurSel(-1);
         },
         34076},
        {"row 0 without operator",
         [](CModifyThreshold& d) {
             Choose(d, "Ping-Ping");
             Tick(d.m_tree, {kPing1});
             d.m_cbOperator[0][0].SetCurSel(-1);
         },
         34076},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sends_.clear();
        std::string boxes;
        RunBatch<CModifyThreshold>({[&](CModifyThreshold& d) {
            c.prepare(d);
            boxes = Apply(d);
            d.EndDialog(IDCANCEL);
        }});
        EXPECT_NE(boxes.find(Text(c.text)), std::string::npos) << boxes;
        EXPECT_TRUE(sends_.empty());
    }
}

TEST_F(ModifyThresholdTest, AppliedSetsReachTheMonitorsOnlyWhenAccepted) {
    const struct {
        const char* what;
        bool connected;
        int reply;
        bool changed;
        int text;
    } cases[] = {{"accepted", true, 1, true, 34330},
                 {"refused", true, 501, false, 34366},
                 {"no connection", false, 0, false, 34366}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& id : {kPing1, kPing3}) {
            auto& parts = objects_.at(id)->Parts();
            parts.m_warningThreshold->ClearConditions();
            parts.m_warningThreshold->m_strText = "old";
        }
        connected_ = c.connected;
        replies_ = {c.reply};
        sends_.clear();
        pushes_.clear();
        std::string boxes;
        RunBatch<CModifyThreshold>({[&](CModifyThreshold& d) {
            Choose(d, "Ping-Ping");
            Tick(d.m_tree, {kPing1, kPing3});
            // Warning: round trip > 200 or packet loss >= 50.
            d.SendMessage(WM_COMMAND, CModifyThreshold::kAddWarning, 0);
            d.m_cbRelation[0][1].SetCurSel(1);
            d.m_cbParam[0][1].SetCurSel(0);
            d.m_cbOperator[0][1].SetCurSel(4);
            d.m_edValue[0][1].SetWindowText("50");
            boxes = Apply(d);
            EXPECT_TRUE(::IsWindowVisible(d.m_hWnd)) << "stays open";
            d.EndDialog(IDCANCEL);
        }});
        ThresholdRecord warning, error;
        warning.m_strText = "[Round trip>200] or [Packet loss>=50]";
        warning.m_strExpression = "1#or#2";
        warning.m_conditions = {{"roundtrip", "200", ">", ""}, {"packetloss", "50", ">=", "or"}};
        error.m_strText = "[Packet loss>=100]";
        error.m_strExpression = "1";
        error.m_conditions = {{"packetloss", "100", ">=", ""}};
        std::vector<std::uint8_t> payload;
        ASSERT_EQ(BuildThresholdPayload(warning, error, {kPing1, kPing3}, payload), 1);
        if (c.connected) {
            ASSERT_EQ(sends_.size(), 1u);
            EXPECT_EQ(sends_[0].verb, "BatchModifyThreshold");
            EXPECT_EQ(sends_[0].payload, std::string(payload.begin(), payload.end()));
        }
        EXPECT_NE(boxes.find(Text(c.text)), std::string::npos) << boxes;
        for (const std::string& id : {kPing1, kPing3}) {
            SCOPED_TRACE(id);
            auto& parts = objects_.at(id)->Parts();
            EXPECT_EQ(std::string(parts.m_warningThreshold->m_strText.GetString()),
                      c.changed ? warning.m_strText : "old");
            ASSERT_EQ(parts.m_warningThreshold->m_conditions.size(), c.changed ? 2u : 0u);
            if (c.changed) {
                EXPECT_EQ(
                    std::string(
                        parts.m_errorThreshold->m_conditions.front()->m_strParamName.GetString()),
                    "packetloss");
            }
        }
        ASSERT_EQ(pushes_.size(), c.changed ? 2u : 0u) << "one run per top group";
        if (c.changed) {
            EXPECT_EQ(pushes_[0].queue, "VEVID-ConfigTrack_1");
            EXPECT_EQ(pushes_[0].label, "MONITOR:UPDATE");
            EXPECT_EQ(pushes_[1].ids, std::vector<std::string>{kPing3});
        }
    }
}

TEST_F(ModifyThresholdTest, PicturedInEnglishAndChinese) {
    for (auto [locale, shot] : {std::pair<LCID, const char*>{1033, "modify-threshold-en"},
                                {2052, "modify-threshold-zh"}}) {
        UseLanguage(locale);
        RunBatch<CModifyThreshold>({[&, shot = shot](CModifyThreshold& d) {
            Choose(d, "Ping-Ping");
            Tick(d.m_tree, {kPing1, kPing2});
            d.SendMessage(WM_COMMAND, CModifyThreshold::kAddWarning, 0);
            d.m_edValue[0][1].SetWindowText("50");
            d.m_tree.Expand(d.m_tree.GetRootItem(), 3);
            d.Invalidate();
            Shot(shot);
            d.EndDialog(IDCANCEL);
        }});
    }
}

TEST_F(ModifyThresholdTest, OpensByTheMainWindowsCommand) {
    RegisterConfiguration();
    EXPECT_TRUE(HasCommandDialog(CModifyThreshold::kCommand));
}

}  // namespace modify_threshold_test
