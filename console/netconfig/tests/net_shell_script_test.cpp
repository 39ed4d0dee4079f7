// The batch command dialog's logic: scripts cut into reversed command lines, the history file
// and the written files' closing NUL, the options file with and without its keys, result files
// (escaped page, pictures copied once) and the worker's run over devices that answer, fail or
// are stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <list>
#include <string>
#include <thread>
#include <vector>

#include "console/netconfig/net_shell_options.h"
#include "console/netconfig/net_shell_run.h"
#include "console/netconfig/net_shell_script.h"
#include "platform/process.h"
#include "testing/temp_folder.h"

namespace {

using Lines = std::list<std::string>;

TEST(NetShellScriptTest, ScriptLinesAreHandedOverLastFirst) {
    struct Case {
        std::string script;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"a\r\nb", {"b", "a"}},
        {"a\r\nb\r\n", {"b", "a"}},
        {"a\r\n\r\nb", {"b", "", "a"}},
        {"show run", {"show run"}},
        {"\r\n", {""}},
        {"a\nb\r\nc", {"c", "a\nb"}},                     // a bare LF is not a line end
        {std::string("a\r\nb\0c\r\nd", 10), {"b", "a"}},  // a NUL ends the script
        {"a\r", {"a\r"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NetShellScript::ToCommandLines(c.script), c.lines) << c.script;
    }
}

TEST(NetShellScriptTest, TimeTextHasFourDigitYearAndTwoDigitFields) {
    std::tm local{};
    local.tm_year = 2027 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 3;
    local.tm_hour = 4;
    local.tm_min = 5;
    local.tm_sec = 9;
    EXPECT_EQ(NetShellScript::TimeText(local), "2027年01月03日 04时05分09秒");
}

TEST(NetShellScriptTest, HistoryFileEndsWithOneNulAndReadsBack) {
    tarvex_test::TempFolder folder("netshell");
    ASSERT_FALSE(folder.Path().empty());
    const std::string path = folder.File("Cmd.txt");
    EXPECT_TRUE(NetShellScript::ReadHistory(path).empty());  // missing file: no history
    ASSERT_TRUE(NetShellScript::WriteHistory(path, {"show version", "show ip int brief"}));
    EXPECT_EQ(folder.Read("Cmd.txt"), std::string("show version\nshow ip int brief\n") + '\0');
    EXPECT_EQ(NetShellScript::ReadHistory(path),
              (std::vector<std::string>{"show version", "show ip int brief"}));

    struct Case {
        std::string bytes;
        std::vector<std::string> commands;
    };
    const std::vector<Case> cases = {
        {"a\nb", {"a"}},  // the piece after the last line end is not taken
        {std::string("a\n\0b\n", 5), {"a"}},
        {"\n\n", {"", ""}},
        {"", {}},
    };
    for (const Case& c : cases) {
        folder.Write("h.txt", c.bytes);
        EXPECT_EQ(NetShellScript::ReadHistory(folder.File("h.txt")), c.commands);
    }
    EXPECT_FALSE(NetShellScript::WriteHistory(folder.File("no/such/Cmd.txt"), {"a"}));
}

TEST(NetShellOptionsTest, MissingFileGivesDefaultsAndAnEmptyTimeoutThenEveryKeyIsWritten) {
    tarvex_test::TempFolder folder("netshell");
    const std::string ini = folder.File("NetConfig.ini");
    NetShellOptions options;
    options.Read(ini);
    EXPECT_EQ(options.m_strTimeout, "");
    EXPECT_FALSE(options.m_bSecondUnit);
    EXPECT_STREQ(options.UnitText(), "usecond");
    EXPECT_EQ(options.m_nSaveType, 0);
    EXPECT_FALSE(options.m_bAutoSaveResults || options.m_bAutoClearScript ||
                 options.m_bAutoSaveCommands);
    ASSERT_TRUE(options.Write(ini));
    const std::string text = folder.Read("NetConfig.ini");
    for (const char* key : {"strAutoSaveRst=", "strAutoSaveCmd=", "nAutoSaveRst=0", "nAutoClrCmd=0",
                            "nAutoSaveCmd=0", "strTimeout=", "nTimeUnit=0", "SaveType=0", "[Path]",
                            "[Option]", "[Timeout]", "[SaveType]"}) {
        EXPECT_NE(text.find(key), std::string::npos) << key;
    }
}

TEST(NetShellOptionsTest, StoredValuesReadBackAndOddFlagsKeepTheirDefaults) {
    tarvex_test::TempFolder folder("netshell");
    const std::string ini = folder.File("NetConfig.ini");
    NetShellOptions written;
    written.m_strResultsFolder = "/var/results dir";
    written.m_strCommandsFolder = "/var/cmds";
    written.m_bAutoSaveResults = true;
    written.m_bAutoClearScript = true;
    written.m_bAutoSaveCommands = true;
    written.m_strTimeout = "45";
    written.m_bSecondUnit = true;
    written.m_nSaveType = 1;
    ASSERT_TRUE(written.Write(ini));
    NetShellOptions read;
    read.Read(ini);
    EXPECT_EQ(read.m_strResultsFolder, "/var/results dir");
    EXPECT_EQ(read.m_strCommandsFolder, "/var/cmds");
    EXPECT_TRUE(read.m_bAutoSaveResults && read.m_bAutoClearScript && read.m_bAutoSaveCommands);
    EXPECT_EQ(read.m_strTimeout, "45");
    EXPECT_STREQ(read.UnitText(), "second");
    EXPECT_EQ(read.m_nSaveType, 1);

    // A folder is taken only with its flag on; flags other than "0" and "1" change nothing.
    folder.Write("NetConfig.ini",
                 "[Path]\nstrAutoSaveRst=/r\nstrAutoSaveCmd=/c\n[Option]\nnAutoSaveRst=0\n"
                 "nAutoClrCmd=x\nnAutoSaveCmd=1\n[Timeout]\nnTimeUnit=7\n[SaveType]\nSaveType=2\n");
    NetShellOptions odd;
    odd.m_bAutoClearScript = true;
    odd.Read(ini);
    EXPECT_EQ(odd.m_strResultsFolder, "");
    EXPECT_FALSE(odd.m_bAutoSaveResults);
    EXPECT_EQ(odd.m_strCommandsFolder, "/c");
    EXPECT_TRUE(odd.m_bAutoSaveCommands);
    EXPECT_TRUE(odd.m_bAutoClearScript);
    EXPECT_FALSE(odd.m_bSecondUnit);
    EXPECT_EQ(odd.m_nSaveType, 0);
    EXPECT_EQ(odd.m_strTimeout, "");
}

TEST(NetShellResultsTest, TextAndPageFilesHoldTheLogAndOneNul) {
    tarvex_test::TempFolder folder("netshell");
    const std::string time = "2027年01月03日 04时05分09秒";
    const std::vector<std::string> log = {"执行结果", "      sw1", "         <script>a&b</script>"};
    ASSERT_EQ(NetShellScript::SaveResults(folder.Path(), folder.File("none"), 0, log, time),
              NetShellScript::SaveResult::kWritten);
    EXPECT_EQ(folder.Read(time + ".txt"),
              std::string("执行结果\r\n      sw1\r\n         <script>a&b</script>\r\n") + '\0');

    ASSERT_EQ(NetShellScript::SaveResults(folder.Path(), folder.File("none"), 1, log, time),
              NetShellScript::SaveResult::kWritten);
    const std::string page = folder.Read(time + ".htm");
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.back(), '\0');
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(
        page.find("<pre>执行结果\r\n      sw1\r\n         &lt;script&gt;a&amp;b&lt;/script&gt;"
                  "\r\n</pre>"),
        std::string::npos);
    EXPECT_EQ(page.rfind("<HTML>\t\t     <HEAD>\t\t     <TITLE>" + time + "-Running</TITLE>", 0),
              0u);
    EXPECT_NE(page.find(" on <b>" + time + "</b></font></td>"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("img")));
}

TEST(NetShellResultsTest, PicturesAreCopiedOnceAndAMissingFolderIsReported) {
    tarvex_test::TempFolder program("netshell-prog");
    tarvex_test::TempFolder results("netshell-res");
    std::filesystem::create_directory(program.File("img"));
    program.Write("img/Header.jpg", "HEADER");
    program.Write("img/Spacer.jpg", "SPACER");
    ASSERT_EQ(NetShellScript::SaveResults(results.Path(), program.File("img"), 1, {"x"}, "t1"),
              NetShellScript::SaveResult::kWritten);
    EXPECT_EQ(results.Read("img/Header.jpg"), "HEADER");
    EXPECT_EQ(results.Read("img/Spacer.jpg"), "SPACER");
    results.Write("img/Header.jpg", "KEPT");
    ASSERT_EQ(NetShellScript::SaveResults(results.Path(), program.File("img"), 1, {"x"}, "t2"),
              NetShellScript::SaveResult::kWritten);
    EXPECT_EQ(results.Read("img/Header.jpg"), "KEPT");

    results.Write("blocked", "a file where the folder would go");
    EXPECT_EQ(
        NetShellScript::SaveResults(results.File("blocked"), program.File("img"), 1, {"x"}, "t3"),
        NetShellScript::SaveResult::kNoPictureFolder);
    EXPECT_EQ(
        NetShellScript::SaveResults(results.File("missing"), program.File("img"), 0, {"x"}, "t4"),
        NetShellScript::SaveResult::kNotWritten);
}

TEST(NetShellResultsTest, AFolderOpensAsOneArgumentAndOnlyWhenItExists) {
    tarvex_test::TempFolder folder("netshell-open");
    ASSERT_FALSE(folder.Path().empty());
    const std::string record = folder.File("args.txt");
    const std::string opener = folder.Write(
        "opener.sh",
        "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$0.tmp\"; mv \"$0.tmp\" \"" + record + "\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    std::filesystem::create_directory(folder.File("my results"));
    tarvex::set_program_mapping("open", opener);
    EXPECT_FALSE(NetShellScript::OpenFolder(folder.File("missing dir")));
    EXPECT_FALSE(NetShellScript::OpenFolder(""));
    EXPECT_FALSE(NetShellScript::OpenFolder(opener));  // a file is not a folder
    const bool opened = NetShellScript::OpenFolder(folder.File("my results"));
    std::string seen;
    for (int i = 0; i < 500 && seen.empty(); ++i) {
        seen = folder.Read("args.txt");
        if (seen.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    tarvex::set_program_mapping("open", "xdg-open");
    EXPECT_TRUE(opened);
    EXPECT_EQ(seen, "1|" + folder.File("my results") + "|");
}

// Answers by device id: present answers, absent fails. Can raise the stop flag while a given
// device's request is in progress.
class ScriptedShellChannel : public NetShellRun::Channel {
public:
    std::vector<std::string> answering;
    std::string stopDuring;
    std::atomic<bool>* stop = nullptr;
    std::vector<std::string> sent;
    std::vector<Lines> linesSeen;
    std::string timeoutSeen, unitSeen;

    bool SendCommands(const Lines& lines, const std::string& deviceId, const std::string& timeout,
                      const std::string& unit, std::string& reply) override {
        sent.push_back(deviceId);
        linesSeen.push_back(lines);
        timeoutSeen = timeout;
        unitSeen = unit;
        if (deviceId == stopDuring && stop != nullptr) stop->store(true);
        for (const std::string& id : answering) {
            if (id == deviceId) {
                reply = "out of " + id;
                return true;
            }
        }
        return false;
    }
};

class RecordingShellListener : public NetShellRun::Listener {
public:
    std::vector<std::string> events;
    std::vector<int> progress;
    void OnRunStart() override { events.push_back("start"); }
    void OnSending(std::size_t index) override { events.push_back("send" + std::to_string(index)); }
    void OnStopped() override { events.push_back("stopped"); }
    void OnAnswer(const std::string& name, const std::string& reply, int count) override {
        events.push_back(name + ":" + reply + ":" + std::to_string(count));
    }
    void OnProgress(int percent) override { progress.push_back(percent); }
    void OnRunEnd() override { events.push_back("end"); }
};

std::vector<NetShellRun::Device> ShellDevices(int n) {
    std::vector<NetShellRun::Device> devices;
    for (int i = 1; i <= n; ++i)
        devices.push_back({"1.SD." + std::to_string(i), "sw" + std::to_string(i)});
    return devices;
}

TEST(NetShellRunTest, ProgressMovesOnlyForAnswersAndEveryDeviceIsSentOnce) {
    struct Case {
        int devices;
        std::vector<std::string> answering;
        std::vector<int> progress;
    };
    const std::vector<Case> cases = {
        {3, {"1.SD.1", "1.SD.2", "1.SD.3"}, {33, 66, 100}},
        {3, {"1.SD.2"}, {33}},
        {4, {"1.SD.1", "1.SD.4"}, {25, 50}},
        {2, {}, {}},
        {0, {}, {}},
    };
    for (const Case& c : cases) {
        ScriptedShellChannel channel;
        channel.answering = c.answering;
        RecordingShellListener listener;
        std::atomic<bool> stop{false};
        const int answers = NetShellRun::Run(ShellDevices(c.devices), {"b", "a"}, "300", "usecond",
                                             stop, channel, listener);
        EXPECT_EQ(answers, static_cast<int>(c.answering.size()));
        EXPECT_EQ(listener.progress, c.progress);
        EXPECT_EQ(channel.sent.size(), static_cast<std::size_t>(c.devices));
        for (const Lines& lines : channel.linesSeen) EXPECT_EQ(lines, (Lines{"b", "a"}));
        EXPECT_EQ(listener.events.front(), "start");
        EXPECT_EQ(listener.events.back(), "end");
    }
    ScriptedShellChannel channel;
    channel.answering = {"1.SD.2"};
    RecordingShellListener listener;
    std::atomic<bool> stop{false};
    NetShellRun::Run(ShellDevices(2), {"x"}, "45", "second", stop, channel, listener);
    EXPECT_EQ(channel.timeoutSeen, "45");
    EXPECT_EQ(channel.unitSeen, "second");
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"start", "send0", "send1", "sw2:out of 1.SD.2:2", "end"}));
}

TEST(NetShellRunTest, AStopDuringADeviceEndsTheRunAfterIt) {
    for (int stopAt = 1; stopAt <= 4; ++stopAt) {
        ScriptedShellChannel channel;
        channel.answering = {"1.SD.1", "1.SD.2", "1.SD.3", "1.SD.4"};
        std::atomic<bool> stop{false};
        channel.stop = &stop;
        channel.stopDuring = "1.SD." + std::to_string(stopAt);
        RecordingShellListener listener;
        const int answers =
            NetShellRun::Run(ShellDevices(4), {"a"}, "300", "usecond", stop, channel, listener);
        EXPECT_EQ(answers, stopAt);
        EXPECT_EQ(channel.sent.size(), static_cast<std::size_t>(stopAt));
        const bool stoppedSeen = std::find(listener.events.begin(), listener.events.end(),
                                           "stopped") != listener.events.end();
        EXPECT_EQ(stoppedSeen, stopAt < 4) << stopAt;
        EXPECT_EQ(listener.events.back(), "end");
    }
    // A stop raised before the run sends nothing.
    ScriptedShellChannel channel;
    RecordingShellListener listener;
    std::atomic<bool> stop{true};
    EXPECT_EQ(NetShellRun::Run(ShellDevices(3), {"a"}, "300", "usecond", stop, channel, listener),
              0);
    EXPECT_TRUE(channel.sent.empty());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"start", "send0", "stopped", "end"}));
}

}  // namespace
