// The status bar's link text reaches the shell only as a web address: the desktop's opener and a
// program named by the text are both mapped to a recorder, so whatever would have been started
// leaves a line behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/frame/status_bar_link.h"
#include "platform/process.h"
#include "testing/temp_folder.h"

namespace status_bar_link_test {
namespace {

// Writes its first argument as a line of "started" beside itself.
constexpr char kRecorder[] = "#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/started\"\n";

class StatusBarLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.Path().empty());
        const std::string recorder = folder_.Write("recorder.sh", kRecorder);
        for (const char* name : {"open", "calc.exe", "cmd.exe"}) {
            saved_.emplace_back(name, tarvex::mapped_program(name));
            tarvex::set_program_mapping(name, "/bin/sh " + recorder);
        }
    }
    void TearDown() override {
        for (const auto& [name, command] : saved_) tarvex::set_program_mapping(name, command);
    }
    // The lines recorded once `expected` lines are there, or what came within ten seconds.
    std::vector<std::string> Started(std::size_t expected) const {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            text = folder_.Read("started");
            std::size_t lines = 0;
            for (char c : text) lines += c == '\n' ? 1 : 0;
            if (lines >= expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    tarvex_test::TempFolder folder_{"tarvex-status-link"};
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(StatusBarLinkTest, OnlyWebAddressesAreOpened) {
    const char* refused[] = {
        nullptr,
        "",
        "http://",
        "https://",
        "calc.exe",
        "/bin/sh",
        "file:///etc/passwd",
        "C:\\Windows\\System32\\cmd.exe",
        "javascript:alert(1)",
        "http://a b",
        "http://host/\n/bin/sh",
        " http://host/",
        "ftp://host/file",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text == nullptr ? "(null)" : text);
        if (text != nullptr) {
            EXPECT_FALSE(IsStatusBarLinkAddress(text));
        }
        EXPECT_EQ(OpenStatusBarLink(text), FALSE);
    }
    // The addresses that open, after everything refused: only they reach the recorder.
    const std::vector<std::string> opened = {"http://intranet.example/alerts",
                                             "HTTPS://intranet.example/a?b=c"};
    for (const std::string& text : opened) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(IsStatusBarLinkAddress(text));
        EXPECT_EQ(OpenStatusBarLink(text.c_str()), TRUE);
    }
    std::vector<std::string> started = Started(opened.size());
    std::sort(started.begin(), started.end());
    std::vector<std::string> expected = opened;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(started, expected);
}

}  // namespace
}  // namespace status_bar_link_test
