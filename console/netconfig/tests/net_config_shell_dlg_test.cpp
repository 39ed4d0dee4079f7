// The command result window: the split of a device's answer (segments, line counts and longest
// lines, no "~~~", a segment without a line end, the prompt after the last "~~~"), the tree and
// the indented log lines of runs with one and two answering devices, and its picture in both
// languages.
#include "console/netconfig/net_config_shell_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/netconfig/net_shell_reply.h"
#include "left_frame_fixture.h"
#include "platform/threads.h"

namespace left_test {
namespace {

TEST(NetShellReplyTest, AnswersSplitIntoCommandsAndOutputs) {
    struct Case {
        const char* what;
        std::string answer;
        bool unstructured;
        std::vector<std::string> commands, outputs, longest;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"one segment of two lines",
         "show clock\r\n*08:00 UTC\r\nThu Dec 17 2026\r\n~~~",
         false,
         {"show clock"},
         {"*08:00 UTC\r\nThu Dec 17 2026\r\n"},
         {"Thu Dec 17 2026\r\n"},
         {2}},
        {"a tie keeps the first",
         "x\r\nab\r\ncd\r\n~~~",
         false,
         {"x"},
         {"ab\r\ncd\r\n"},
         {"ab\r\n"},
         {2}},
        {"no ~~~: the answer whole", "% Login failed\r\n", true, {}, {}, {}, {}},
        {"a segment without a line end",
         "show version~~~",
         false,
         {"show version"},
         {""},
         {""},
         {1}},
        {"an output without a line end: one line, measured whole",
         "a\r\nlast~~~",
         false,
         {"a"},
         {"last"},
         {"last"},
         {1}},
        {"the prompt after the last ~~~ is dropped",
         "a\r\nx\r\n~~~b\r\ny\r\n~~~core-sw01#",
         false,
         {"a", "b"},
         {"x\r\n", "y\r\n"},
         {"x\r\n", "y\r\n"},
         {1, 1}},
        {"nothing before the first ~~~", "~~~", false, {""}, {""}, {""}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NetShellReply reply = NetShellReply::Split(c.answer);
        EXPECT_EQ(reply.m_bUnstructured, c.unstructured);
        if (c.unstructured) {
            EXPECT_EQ(reply.m_strWhole, c.answer);
        }
        std::vector<std::string> commands, outputs, longest;
        std::vector<int> lines;
        for (const NetShellSegment& s : reply.m_segments) {
            commands.push_back(s.m_strCommand);
            outputs.push_back(s.m_strOutput);
            longest.push_back(s.m_strLongest);
            lines.push_back(s.m_nLines);
        }
        EXPECT_EQ(commands, c.commands);
        EXPECT_EQ(outputs, c.outputs);
        EXPECT_EQ(longest, c.longest);
        EXPECT_EQ(lines, c.lines);
    }
}

class ScriptedResultOwner : public CNetConfigShellDlg::ResultOwner {
public:
    std::string reply;
    int run = 1;
    int answers = 0;
    bool starting = true;
    std::string GetLastReply() const override { return reply; }
    int GetRunNumber() const override { return run; }
    int GetAnswerCount() const override { return answers; }
    bool IsRunStarting() const override { return starting; }
    void ClearRunStarting() override { starting = false; }
};

class NetConfigShellDlgTest : public LeftFrameTest {
protected:
    void Answer(CNetConfigShellDlg& dialog, const std::string& device, const std::string& text,
                int devices) {
        owner.reply = text;
        ++owner.answers;
        dialog.AddResult(device, devices);
        display->PumpUntilIdle();
    }
    static std::vector<std::string> Texts(DPTreeItem* first) {
        std::vector<std::string> out;
        for (DPTreeItem* item = first; item != nullptr; item = item->Next())
            out.push_back(item->szText);
        return out;
    }
    ScriptedResultOwner owner;
};

TEST_F(NetConfigShellDlgTest, RunsDevicesCommandsAndOutputsGoToTheTreeAndTheLog) {
    CNetConfigShellDlg dialog(owner);
    ASSERT_TRUE(dialog.CreateWindowFor(&host));
    EXPECT_FALSE(dialog.IsWindowVisible()) << "made hidden";
    EXPECT_EQ(dialog.GetLogLines(), std::vector<std::string>{"执行结果"});
    Answer(dialog, "core-sw01",
           "show clock\r\n*08:00\r\n~~~show ver\r\nIOS 15\r\nup 3d\r\n~~~core#", 2);
    Answer(dialog, "edge-r02", "% Login failed", 2);
    EXPECT_EQ(dialog.GetLogLines(),
              (std::vector<std::string>{"执行结果", "   第[1]次共(2)台设备", "      core-sw01",
                                        "         show clock", "         *08:00\r\n",
                                        "         show ver", "         IOS 15\r\nup 3d\r\n",
                                        "      edge-r02", "         % Login failed"}));
    DPTreeItem* root = dialog.RootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Texts(root->Child()), std::vector<std::string>{"第[1]次共(2)台设备"})
        << "one run item counting the answers";
    DPTreeItem* run = root->Child();
    EXPECT_EQ(Texts(run->Child()), (std::vector<std::string>{"core-sw01", "edge-r02"}));
    DPTreeItem* core = run->Child();
    EXPECT_EQ(Texts(core->Child()), (std::vector<std::string>{"show clock", "show ver"}));
    DPTreeItem* version = core->Child()->Next();
    ASSERT_NE(version->Child(), nullptr);
    EXPECT_TRUE(version->Child()->IsBlock());
    EXPECT_EQ(version->Child()->nBlockLines, 2);
    EXPECT_EQ(version->Child()->strBlockText, "IOS 15\r\nup 3d\r\n");
    EXPECT_EQ(version->Child()->strBlockMeasure, "IOS 15\r\n");
    DPTreeItem* edge = core->Next();
    ASSERT_NE(edge->Child(), nullptr);
    EXPECT_TRUE(edge->Child()->IsBlock());
    EXPECT_EQ(edge->Child()->strBlockText, "% Login failed");

    // The next run's first answer makes a new run item.
    owner.run = 2;
    owner.answers = 0;
    owner.starting = true;
    Answer(dialog, "core-sw01", "a\r\nb\r\n~~~", 1);
    EXPECT_EQ(Texts(root->Child()),
              (std::vector<std::string>{"第[1]次共(2)台设备", "第[2]次共(1)台设备"}));
    EXPECT_EQ(dialog.GetLogLines().size(), 13u);
    EXPECT_TRUE(dialog.Tree().IsWindowEnabled());
    // Cancel only hides it; 2256 does nothing.
    dialog.ShowWindow(SW_SHOW);
    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.SendMessage(CNetConfigShellDlg::kMsgIgnored, 0, 0), 0);
    dialog.DestroyWindow();
}

TEST_F(NetConfigShellDlgTest, Screenshots) {
    for (int language : {1, 2}) {
        UseLanguage(language);
        SetThreadLocale(language == 1 ? 1033 : 2052);
        ScriptedResultOwner shots;
        CNetConfigShellDlg dialog(shots);
        // Centred on the desktop.
        ASSERT_TRUE(dialog.CreateWindowFor(nullptr));
        shots.reply =
            "show clock\r\n*08:00:00.000 UTC Thu Dec 17 2026\r\n~~~show ip int brief\r\n"
            "Gi1/0/1  10.1.1.3  up\r\nGi1/0/2  unassigned  down\r\n~~~core-sw01#";
        shots.answers = 1;
        dialog.AddResult("core-sw01", 2);
        shots.reply = "% Authentication failed";
        shots.answers = 2;
        dialog.AddResult("edge-r02", 2);
        dialog.ShowWindow(SW_SHOW);
        // As the operator opens every branch.
        dialog.Tree().Expand(nullptr, 3);
        display->PumpUntilIdle();
        Screenshot(std::string("netconfig_command_results_") + (language == 1 ? "en" : "zh"));
        dialog.DestroyWindow();
    }
    SetThreadLocale(1033);
}

}  // namespace
}  // namespace left_test
