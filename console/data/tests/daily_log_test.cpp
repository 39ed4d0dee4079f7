// Named daily logs: registration, file names by date, the level gate and many writers.
#include "console/data/daily_log.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/values/time_face.h"
#include "test_host.h"

namespace {

namespace fs = std::filesystem;

class DailyLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tarvex-dailylog-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        folder_ = dir_.string() + "\\";
        SetLogLevel(0);
    }
    void TearDown() override {
        SetLogLevel(0);
        fs::remove_all(dir_);
    }
    std::vector<std::string> Lines(const std::string& file) {
        std::ifstream in(dir_ / file);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
        return lines;
    }
    fs::path dir_;
    std::string folder_;
    TestDataHost host_;
};

TEST_F(DailyLogTest, FileNamesCarryTheDateWithoutLeadingZeros) {
    struct Case {
        int year, month, day;
        const char* name;
        const char* file;
    } cases[] = {{2024, 11, 1, "commA.log", "commA2024111.log"},
                 {2024, 1, 11, "commA.log", "commA2024111.log"},
                 {2024, 3, 5, "trace", "trace202435"}};
    for (const Case& c : cases) {
        host_.now = vorn::TimeFace(c.year, c.month, c.day, 12, 0, 0).GetTime();
        LogChannel* channel = FindLogChannel(folder_ + c.name);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(BuildLogFileName(*channel), folder_ + c.file);
    }
    EXPECT_EQ(FindLogChannel(""), nullptr);
}

TEST_F(DailyLogTest, TheFirstRegistrationKeepsItsFolder) {
    RegisterLog(folder_, "first.log");
    RegisterLog("/elsewhere", "first.log");
    LogChannel* channel = FindLogChannel("first.log");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->folder, folder_);
    RegisterLog(dir_.string(), "slash.log");
    EXPECT_EQ(FindLogChannel("slash.log")->folder, folder_) << "a backslash is appended";
}

TEST_F(DailyLogTest, TheLevelGatesLines) {
    host_.now = vorn::TimeFace(2024, 3, 5, 8, 7, 9).GetTime();
    std::string path = folder_ + "gate.log";
    LogPrintf(path, 10, "hidden %d", 1);
    LogPrintf(path, 0, "shown %d", 0);
    SetLogLevel(10);
    LogPrintf(path, 10, "exe begin");
    LogPrintf(path, 0, "%s", "");
    LogPrintf(path, 0, "%s", std::string(4095, 'x').c_str());
    EXPECT_EQ(Lines("gate202435.log"),
              (std::vector<std::string>{"2024-3-5 8:7:9 shown 0\r", "2024-3-5 8:7:9 exe begin\r"}));
}

TEST_F(DailyLogTest, ChannelsRegisterFromManyThreadsAndLinesStayWhole) {
    SetLogLevel(10);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                AppendTimedLogLine(folder_ + "many.log", 1, "line " + std::to_string(t));
                AppendTimedLogLine(folder_ + "own" + std::to_string(t) + ".log", 1, "x");
            }
        });
    for (auto& t : threads) t.join();
    vorn::TimeFace now(host_.now);
    std::string date = std::to_string(now.GetYear()) + std::to_string(now.GetMonth()) +
                       std::to_string(now.GetDay());
    auto lines = Lines("many" + date + ".log");
    ASSERT_EQ(lines.size(), 400u);
    for (const auto& line : lines) EXPECT_NE(line.find(" line "), std::string::npos) << line;
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(Lines("own" + std::to_string(t) + date + ".log").size(), 50u);
}

}  // namespace
