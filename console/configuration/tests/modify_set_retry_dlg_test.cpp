// The batch re-check dialog on the headless screen: the tree with its kinds and flags gathered,
// the two filters, the count refused unless it is a whole number, kinds of monitor way 2 left
// out, the change sent, applied and announced only when accepted; pictures in English and
// Chinese (<build>/artefacts/console/configuration/).
#include "console/configuration/modify_set_retry_dlg.h"

#include <gtest/gtest.h>

#include "batch_dialog_fixture.h"
#include "console/configuration/register.h"
#include "console/frame/command_dialogs.h"

namespace modify_set_retry_dlg_test {

using batch_dialog_fixture::BatchDialogFixture;

class ModifySetRetryDlgTest : public BatchDialogFixture {
protected:
    static std::vector<std::string> Items(CDSComboBox& combo) {
        std::vector<std::string> out;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            out.emplace_back(text.GetString());
        }
        return out;
    }
    static void Filter(CModifySetRetryDlg& d, int kind, int flag) {
        d.m_cbKind.SetCurSel(kind);
        d.m_cbFlag.SetCurSel(flag);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CModifySetRetryDlg::kKindCombo, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.m_cbKind.m_hWnd));
    }
};

const std::vector<std::string> kWholeTree{
    "[ ]Network",      "  [ ]Head office", "    [ ]Core",       "      [ ]Router A",
    "        [ ]Ping", "        [ ]CPU",   "      [ ]Switch B", "        [ ]Ping",
    "    [ ]Server C", "      [ ]lost",    "  [ ]Branch",       "    [ ]Branch router",
    "      [ ]Ping",   "      [ ]wan"};

TEST_F(ModifySetRetryDlgTest, KindsAndFlagsNarrowTheTree) {
    std::vector<std::string> kinds, flags, whole, cpu, icmp, both, again;
    RunBatch<CModifySetRetryDlg>({[&](CModifySetRetryDlg& d) {
        kinds = Items(d.m_cbKind);
        flags = Items(d.m_cbFlag);
        whole = Lines(d.m_tree);
        Filter(d, 1, 0);  // CPU-Cpu
        cpu = Lines(d.m_tree);
        Filter(d, 0, 1);  // icmp
        icmp = Lines(d.m_tree);
        Filter(d, 1, 1);  // CPU and every kind of icmp
        both = Lines(d.m_tree);
        Filter(d, 0, 0);
        again = Lines(d.m_tree);
        d.EndDialog(IDCANCEL);
    }});
    EXPECT_EQ(kinds, (std::vector<std::string>{"All monitor types", "CPU-Cpu",
                                               "Interface-networkinterface", "Ping-Ping"}));
    EXPECT_EQ(flags, (std::vector<std::string>{"All monitor types", "icmp", "snmp"}));
    // The first fill shows every monitor, also one without object, and prunes nothing.
    EXPECT_EQ(whole, kWholeTree);
    EXPECT_EQ(cpu, (std::vector<std::string>{"[ ]Network", "  [ ]Head office", "    [ ]Core",
                                             "      [ ]Router A", "        [ ]CPU"}));
    EXPECT_EQ(icmp, (std::vector<std::string>{"[ ]Network", "  [ ]Head office", "    [ ]Core",
                                              "      [ ]Router A", "        [ ]Ping",
                                              "      [ ]Switch B", "        [ ]Ping", "  [ ]Branch",
                                              "    [ ]Branch router", "      [ ]Ping"}));
    EXPECT_EQ(both, (std::vector<std::string>{
                        "[ ]Network", "  [ ]Head office", "    [ ]Core", "      [ ]Router A",
                        "        [ ]Ping", "        [ ]CPU", "      [ ]Switch B", "        [ ]Ping",
                        "  [ ]Branch", "    [ ]Branch router", "      [ ]Ping"}));
    EXPECT_EQ(again, kWholeTree);
}

TEST_F(ModifySetRetryDlgTest, KindsWithoutAFlagShareAnEmptyOneAndUnreadableTypesGiveNoTree) {
    types_["Cpu"].erase("zqconcurrentflag");
    std::vector<std::string> flags;
    RunBatch<CModifySetRetryDlg>({[&](CModifySetRetryDlg& d) {
        flags = Items(d.m_cbFlag);
        d.EndDialog(IDCANCEL);
    }});
    EXPECT_EQ(flags, (std::vector<std::string>{"All monitor types", "", "icmp", "snmp"}));

    typesReadable_ = false;
    std::vector<std::string> kinds, tree;
    RunBatch<CModifySetRetryDlg>({[&](CModifySetRetryDlg& d) {
        kinds = Items(d.m_cbKind);
        flags = Items(d.m_cbFlag);
        tree = Lines(d.m_tree);
        d.EndDialog(IDCANCEL);
    }});
    EXPECT_EQ(kinds, std::vector<std::string>{"All monitor types"});
    EXPECT_EQ(flags, std::vector<std::string>{"All monitor types"});
    EXPECT_TRUE(tree.empty());
}

TEST_F(ModifySetRetryDlgTest, TheCountMustBeAWholeNumber) {
    const struct {
        const char* count;
        bool sent;
    } cases[] = {{"", false},   {"abc", false}, {"12abc", false}, {"-1", false},
                 {" 3", false}, {"3", true},    {"0", true},      {"10", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        sends_.clear();
        std::string boxes;
        RunBatch<CModifySetRetryDlg>({[&](CModifySetRetryDlg& d) {
            Tick(d.m_tree, {"1.SD.1.SubMonitor.Ping_1"});
            d.m_edCount.SetWindowText(c.count);
            boxes = Boxes([&] { d.SendMessage(WM_COMMAND, IDOK, 0); });
            EXPECT_TRUE(::IsWindowVisible(d.m_hWnd)) << "stays open";
            d.EndDialog(IDCANCEL);
        }});
        EXPECT_EQ(sends_.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(boxes.find(Text(61366)) != std::string::npos, !c.sent) << boxes;
    }
}

TEST_F(ModifySetRetryDlgTest, TheChangeIsAppliedAndAnnouncedOnlyWhenAccepted) {
    types_["networkinterface"]["zq_monitorway"] = "2";
    const std::set<std::string> ticked{"1.SD.1.SubMonitor.Cpu_1", "2.SD.1.SubMonitor.If_1",
                                       "2.SD.1.SubMonitor.Ping_1"};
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
        for (const std::string& id : ticked)
            objects_.at(id)->SetProp("page2", "zq_checkerr", false, PropertyValue("1"));
        connected_ = c.connected;
        replies_ = {c.reply};
        sends_.clear();
        pushes_.clear();
        std::string boxes;
        RunBatch<CModifySetRetryDlg>({[&](CModifySetRetryDlg& d) {
            Tick(d.m_tree, ticked);
            d.m_edCount.SetWindowText("3");
            boxes = Boxes([&] { d.SendMessage(WM_COMMAND, IDOK, 0); });
            d.EndDialog(IDCANCEL);
        }});
        // The interface monitor's kind has monitor way 2: never changed here.
        const std::list<std::string> sent{"1.SD.1.SubMonitor.Cpu_1", "2.SD.1.SubMonitor.Ping_1"};
        if (c.connected) {
            ASSERT_EQ(sends_.size(), 1u);
            EXPECT_EQ(sends_[0].verb, "BatchModifyFrequnce");
            const auto bytes = CModifySetRetryDlg::MakeRecord("3", sent).Build(19);
            EXPECT_EQ(sends_[0].payload, std::string(bytes.begin(), bytes.end()));
        }
        EXPECT_NE(boxes.find(Text(c.text)), std::string::npos) << boxes;
        EXPECT_EQ(Prop("1.SD.1.SubMonitor.Cpu_1", "zq_checkerr"), c.changed ? "3" : "1");
        EXPECT_EQ(Prop("2.SD.1.SubMonitor.If_1", "zq_checkerr"), "1");
        ASSERT_EQ(pushes_.size(), c.changed ? 2u : 0u);
        if (c.changed) {
            EXPECT_EQ(pushes_[0].queue, "VEVID-ConfigTrack_1");
            EXPECT_EQ(pushes_[0].label, "ENTITY:UPDATE");
            EXPECT_EQ(pushes_[1].queue, "VEVID-ConfigTrack_2");
        }
    }
}

TEST_F(ModifySetRetryDlgTest, OnlyMonitorsOfMonitorWayTwoTickedSendsNothingSilently) {
    types_["Cpu"]["zq_monitorway"] = "2";
    std::string boxes;
    RunBatch<CModifySetRetryDlg>({[&](CModifySetRetryDlg& d) {
        Tick(d.m_tree, {"1.SD.1.SubMonitor.Cpu_1"});
        d.m_edCount.SetWindowText("2");
        boxes = Boxes([&] { d.SendMessage(WM_COMMAND, IDOK, 0); });
        d.EndDialog(IDCANCEL);
    }});
    EXPECT_TRUE(sends_.empty());
    EXPECT_EQ(boxes, "");
}

TEST_F(ModifySetRetryDlgTest, PicturedInEnglishAndChinese) {
    for (auto [locale, shot] :
         {std::pair<LCID, const char*>{1033, "modify-retry-en"}, {2052, "modify-retry-zh"}}) {
        UseLanguage(locale);
        RunBatch<CModifySetRetryDlg>({[&, shot = shot](CModifySetRetryDlg& d) {
            d.m_tree.Expand(d.m_tree.GetRootItem(), 3);
            Tick(d.m_tree, {"1.SD.1.SubMonitor.Ping_1", "1.SD.2.SubMonitor.Ping_1"});
            d.m_edCount.SetWindowText("3");
            d.m_tree.Invalidate();
            Shot(shot);
            d.EndDialog(IDCANCEL);
        }});
    }
}

TEST_F(ModifySetRetryDlgTest, OpensByTheMainWindowsCommand) {
    RegisterConfiguration();
    EXPECT_TRUE(HasCommandDialog(CModifySetRetryDlg::kCommand));
}

}  // namespace modify_set_retry_dlg_test
