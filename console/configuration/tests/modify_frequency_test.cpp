// The batch interval dialog on the headless screen: the kinds offered and the tree per kind, the
// slider's steps at its edges, the save (record sent, objects changed and notices pushed only
// when the server accepted, one queue run per top group, the outcome told), and pictures in
// English and Chinese (<build>/artefacts/console/configuration/).
#include "console/configuration/modify_frequency.h"

#include <gtest/gtest.h>

#include "batch_dialog_fixture.h"
#include "console/configuration/register.h"
#include "console/frame/command_dialogs.h"

namespace modify_frequency_test {

using batch_dialog_fixture::BatchDialogFixture;
using Step = std::function<void(CModifyFrequency&)>;

class ModifyFrequencyTest : public BatchDialogFixture {
protected:
    void Choose(CModifyFrequency& d, int index) {
        d.m_cbKind.SetCurSel(index);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CModifyFrequency::kKindCombo, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(d.m_cbKind.m_hWnd));
    }
    static std::vector<std::string> Items(CDSComboBox& combo) {
        std::vector<std::string> out;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            out.emplace_back(text.GetString());
        }
        return out;
    }
};

TEST_F(ModifyFrequencyTest, KindsAreOfferedByLabelAndNarrowTheTree) {
    std::vector<std::string> combo, all, cpu, again;
    EXPECT_EQ(RunBatch<CModifyFrequency>({[&](CModifyFrequency& d) {
                  combo = Items(d.m_cbKind);
                  all = Lines(d.m_tree);
                  Choose(d, 1);  // "CPU"
                  cpu = Lines(d.m_tree);
                  Choose(d, 0);
                  again = Lines(d.m_tree);
                  d.EndDialog(IDCANCEL);
              }}),
              IDCANCEL);
    EXPECT_EQ(combo, (std::vector<std::string>{"All monitor types", "CPU", "Interface", "Ping"}));
    // The locked device is left out; the monitor without object too, and its device with it.
    EXPECT_EQ(all, (std::vector<std::string>{
                       "[ ]Network", "  [ ]Head office", "    [ ]Core", "      [ ]Router A",
                       "        [ ]Ping", "        [ ]CPU", "      [ ]Switch B", "        [ ]Ping",
                       "  [ ]Branch", "    [ ]Branch router", "      [ ]Ping", "      [ ]wan"}));
    EXPECT_EQ(cpu, (std::vector<std::string>{"[ ]Network", "  [ ]Head office", "    [ ]Core",
                                             "      [ ]Router A", "        [ ]CPU"}));
    EXPECT_EQ(again, all);
}

TEST_F(ModifyFrequencyTest, KindsSharingALabelShowTheOneFoundFirstAndAnEmptyDocumentTheRoot) {
    types_["Cpu"]["zqlabel"] = "Ping";
    std::vector<std::string> ping;
    RunBatch<CModifyFrequency>({[&](CModifyFrequency& d) {
        Choose(d, 2);  // the second "Ping" after "Interface"
        ping = Lines(d.m_tree);
        d.EndDialog(IDCANCEL);
    }});
    EXPECT_EQ(ping, (std::vector<std::string>{"[ ]Network", "  [ ]Head office", "    [ ]Core",
                                              "      [ ]Router A", "        [ ]Ping",
                                              "      [ ]Switch B", "        [ ]Ping", "  [ ]Branch",
                                              "    [ ]Branch router", "      [ ]Ping"}));

    TreeData empty;
    empty.SetName("Network");
    shownRoot_ = &empty;
    std::vector<std::string> combo, tree;
    RunBatch<CModifyFrequency>({[&](CModifyFrequency& d) {
        combo = Items(d.m_cbKind);
        tree = Lines(d.m_tree);
        d.EndDialog(IDCANCEL);
    }});
    EXPECT_EQ(combo, std::vector<std::string>{"All monitor types"});
    EXPECT_EQ(tree, std::vector<std::string>{"[ ]Network"});
}

TEST(ModifyFrequencySliderTest, StepsStayInsideOneToSixHundred) {
    const struct {
        UINT code;
        int position, thumb, next;
    } cases[] = {
        {SB_LINELEFT, 1, 0, 1},      {SB_LINELEFT, 5, 0, 4},       {SB_LINERIGHT, 600, 0, 600},
        {SB_LINERIGHT, 599, 0, 600}, {SB_PAGELEFT, 30, 0, 30},     {SB_PAGELEFT, 51, 0, 51},
        {SB_PAGELEFT, 52, 0, 2},     {SB_PAGERIGHT, 580, 0, 580},  {SB_PAGERIGHT, 549, 0, 599},
        {SB_PAGERIGHT, 550, 0, 550}, {SB_THUMBTRACK, 5, 123, 123}, {SB_THUMBPOSITION, 5, 123, 5},
        {SB_ENDSCROLL, 7, 0, 7},     {SB_LEFT, 7, 0, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CModifyFrequency::NextSliderPosition(c.code, c.position, c.thumb), c.next)
            << c.code << " at " << c.position;
}

TEST_F(ModifyFrequencyTest, ASaveChangesObjectsAndTellsTaskServersOnlyWhenAccepted) {
    const std::set<std::string> ticked{"1.SD.1.SubMonitor.Cpu_1", "2.SD.1.SubMonitor.Ping_1",
                                       "1.SD.2.SubMonitor.Ping_1"};
    const struct {
        const char* what;
        bool connected;
        std::deque<int> replies;
        size_t sends;
        bool changed;
        int text;
    } cases[] = {
        // The send's outcome, after its one resend (the command channel's senders).
        {"accepted", true, {1}, 1, true, 34330},
        {"refused", true, {501}, 1, false, 34366},
        {"lost", true, {-1}, 1, false, 34366},
        {"no connection", false, {}, 0, false, 34366},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& id : ticked)
            objects_.at(id)->SetProp("main", "_frequency_sec", false, PropertyValue("60"));
        connected_ = c.connected;
        replies_ = c.replies;
        sends_.clear();
        pushes_.clear();
        std::string boxes;
        RunBatch<CModifyFrequency>({[&](CModifyFrequency& d) {
            // 5 minutes (the start) and two line steps right: 7 minutes.
            d.SendMessage(WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(d.m_slider.m_hWnd));
            d.SendMessage(WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(d.m_slider.m_hWnd));
            Tick(d.m_tree, ticked);
            boxes = Boxes([&] { d.SendMessage(WM_COMMAND, CModifyFrequency::kSave, 0); });
            EXPECT_TRUE(::IsWindowVisible(d.m_hWnd)) << "stays open after a save";
            d.EndDialog(IDCANCEL);
        }});
        ASSERT_EQ(sends_.size(), c.sends);
        for (const auto& send : sends_) {
            EXPECT_EQ(send.verb, "BatchModifyFrequnce");
            EXPECT_EQ(send.payload,
                      std::string(reinterpret_cast<const char*>(
                                      CModifyFrequency::MakeRecord(
                                          7, {"1.SD.1.SubMonitor.Cpu_1", "1.SD.2.SubMonitor.Ping_1",
                                              "2.SD.1.SubMonitor.Ping_1"})
                                          .Build(17)
                                          .data()),
                                  96 + 1 + 3 + 24 + 25 + 25));
        }
        EXPECT_NE(boxes.find(Text(c.text)), std::string::npos) << boxes;
        EXPECT_EQ(Prop("1.SD.1.SubMonitor.Cpu_1", "_frequency_sec"), c.changed ? "420" : "60");
        EXPECT_EQ(Prop("2.SD.1.SubMonitor.Ping_1", "_frequency_sec"), c.changed ? "420" : "60");
        if (c.changed) {
            ASSERT_EQ(pushes_.size(), 2u) << "one run per top group";
            EXPECT_EQ(pushes_[0].queue, "VEVID-ConfigTrack_1");
            EXPECT_EQ(pushes_[0].label, "MONITOR:UPDATE");
            EXPECT_EQ(pushes_[0].ids, (std::vector<std::string>{"1.SD.1.SubMonitor.Cpu_1",
                                                                "1.SD.2.SubMonitor.Ping_1"}));
            EXPECT_EQ(pushes_[1].queue, "VEVID-ConfigTrack_2");
            EXPECT_EQ(pushes_[1].ids, std::vector<std::string>{"2.SD.1.SubMonitor.Ping_1"});
        } else {
            EXPECT_TRUE(pushes_.empty());
        }
    }
}

TEST_F(ModifyFrequencyTest, SavingWithNothingTickedSendsNothing) {
    std::string boxes;
    RunBatch<CModifyFrequency>({[&](CModifyFrequency& d) {
        // A ticked group whose monitors are not ticked counts for nothing: only leaves do.
        boxes = Boxes([&] { d.SendMessage(WM_COMMAND, CModifyFrequency::kSave, 0); });
        d.EndDialog(IDCANCEL);
    }});
    EXPECT_NE(boxes.find("Tick at least one monitor."), std::string::npos) << boxes;
    EXPECT_TRUE(sends_.empty());
}

TEST_F(ModifyFrequencyTest, PicturedInEnglishAndChinese) {
    for (auto [locale, shot] : {std::pair<LCID, const char*>{1033, "modify-frequency-en"},
                                {2052, "modify-frequency-zh"}}) {
        UseLanguage(locale);
        RunBatch<CModifyFrequency>({[&, shot = shot](CModifyFrequency& d) {
            for (int i = 0; i < 10; ++i)
                d.SendMessage(WM_HSCROLL, SB_LINERIGHT,
                              reinterpret_cast<LPARAM>(d.m_slider.m_hWnd));
            d.m_tree.Expand(d.m_tree.GetRootItem(), 3);
            Tick(d.m_tree, {"1.SD.1.SubMonitor.Ping_1"});
            d.m_tree.Invalidate();
            Shot(shot);
            d.EndDialog(IDCANCEL);
        }});
    }
}

TEST_F(ModifyFrequencyTest, OpensByTheMainWindowsCommand) {
    RegisterConfiguration();
    EXPECT_TRUE(HasCommandDialog(CModifyFrequency::kCommand));
}

}  // namespace modify_frequency_test
