// libJournalFetch.so as the console calls it, on the headless screen: the viewer shows
// "loading..." until the agent's lines arrive (English and Chinese), closing it during the
// wait returns at once with the module unloaded, and each export's boxes say what happened
// (screenshots in <build>/artefacts/plugins/journalfetch/).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "journalfetch/agent_log.h"
#include "journalfetch/monitor_switch.h"
#include "journalfetch_fixture.h"
#include "journalfetch_ids.h"
#include "platform/display.h"
#include "platform/threads.h"
#include "platform/win_app.h"
#include "plugin_call_host.h"
#include "plugin_export_call.h"
#include "plugin_window_fixture.h"
#include "testing/test_paths.h"

namespace journalfetch_window_test {

using plugins_test::ScriptStep;

// The console's application object: the plug-in's dialog and boxes belong to its main window.
CWinApp g_consoleApp("journalfetch-test");

class JournalFetchWindowTest
    : public plugins_test::PluginWindowFixtureOf<journalfetch_test::JournalFetchFixture> {
protected:
    std::string PictureFolder() const override { return "journalfetch"; }
    // One of the four exports with the monitor key; `unloaded_` tells whether the module went.
    void Call(const char* exportName, const std::string& monitor, std::vector<ScriptStep> steps) {
        using LogFn = void (*)(const char*, const char*);
        using SwitchFn = void (*)(const char*, const char*, int);
        const bool withPort =
            std::string(exportName) == "reset" || std::string(exportName) == "AgentLogFilter";
        EXPECT_EQ(plugins_test::CallPluginExport(
                      *host_, "JournalFetch.dll", exportName, std::move(steps),
                      [&](FARPROC entry) {
                          if (withPort)
                              reinterpret_cast<SwitchFn>(entry)(monitor.c_str(), server.c_str(),
                                                                webPort_);
                          else
                              reinterpret_cast<LogFn>(entry)(monitor.c_str(), server.c_str());
                          return 1;
                      },
                      &unloaded_),
                  1)
            << exportName;
    }
    static std::string ViewerText() {
        HWND field = tarvex::user::FindWindowBy(nullptr, &kField, nullptr);
        if (field == nullptr) return "<no viewer>";
        std::string text(static_cast<std::size_t>(::GetWindowTextLength(field)) + 1, '\0');
        text.resize(static_cast<std::size_t>(
            ::GetWindowText(field, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    static ScriptStep Read(std::string* out) {
        return [out] { *out = ViewerText(); };
    }
    // Runs the thread's messages until the viewer shows more than "loading..." (bounded): the
    // worker's text arrives as a posted message.
    static ScriptStep WaitForText() {
        return [] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            const UINT_PTR wake = ::SetTimer(nullptr, 0, 50, nullptr);
            MSG msg;
            while (ViewerText() == kAgentLogLoading &&
                   std::chrono::steady_clock::now() < deadline) {
                if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    ::WaitMessage();
                    continue;
                }
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
            ::KillTimer(nullptr, wake);
            EXPECT_NE(ViewerText(), kAgentLogLoading);
        };
    }
    ScriptStep ClickText(const std::string& text) {
        return [this, text] {
            HWND button = display_->FindByText(text.c_str());
            ASSERT_NE(button, nullptr) << text;
            RECT r;
            ::GetWindowRect(button, &r);
            display_->Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        };
    }
    static ScriptStep Shown(const std::string& text, bool* found) {
        return [text, found] {
            HWND shown = tarvex::user::FindWindowBy(nullptr, nullptr, text.c_str());
            *found = shown != nullptr && ::IsWindowVisible(shown);
        };
    }
    static constexpr int kField = IDC_SHOW_TEXT;
    bool unloaded_ = false;
};

TEST_F(JournalFetchWindowTest, TheViewerShowsLoadingThenTheAgentsLines) {
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        SCOPED_TRACE(locale);
        SetThreadLocale(locale);
        const std::string s = locale == 1033 ? "en" : "zh";
        taskServer_->Hold();
        std::string loading, lines;
        Call("JournalFetch", "1.SD.21.SubMonitor.agentlog_1",
             {Shot("viewer-loading-" + s), Read(&loading), [this] { taskServer_->Release(); },
              WaitForText(), Read(&lines), Shot("viewer-lines-" + s),
              ClickText(locale == 1033 ? "OK" : "确定")});
        EXPECT_TRUE(unloaded_);
        EXPECT_EQ(host_->Console().next, 7u) << "every step ran";
        EXPECT_EQ(loading, kAgentLogLoading);
        std::size_t count = 0;
        for (std::size_t at = lines.find("\r\n"); at != std::string::npos;
             at = lines.find("\r\n", at + 2))
            ++count;
        EXPECT_EQ(count, 100u);
        EXPECT_EQ(lines.rfind("2026-12-01 08:00:00 agent: service check passed\r\n", 0), 0u);
    }
    std::string unixLines;
    Call("JournalFetchUnix", "1.SD.22.SubMonitor.agentlog_1",
         {WaitForText(), Read(&unixLines), Shot("viewer-unix-en")});
    EXPECT_EQ(unixLines,
              "Dec  1 08:00:00 agent-unix01 agentd: log opened\r\n"
              "Dec  1 08:00:01 agent-unix01 agentd: 2 files watched\r\n");
}

TEST_F(JournalFetchWindowTest, ClosingDuringTheWaitReturnsAtOnceAndUnloads) {
    taskServer_->Hold();
    std::chrono::steady_clock::time_point closed;
    Call("JournalFetch", "1.SD.21.SubMonitor.agentlog_1",
         {[this] { ASSERT_TRUE(taskServer_->WaitForCalls(1, 10000)); },
          [&closed] { closed = std::chrono::steady_clock::now(); }, ClickText("OK")});
    EXPECT_LT(std::chrono::steady_clock::now() - closed, std::chrono::seconds(1))
        << "the reply wait (5 s here) ends with the dialog";
    EXPECT_TRUE(unloaded_);
    taskServer_->Release();
}

TEST_F(JournalFetchWindowTest, EachExportSaysWhatHappened) {
    int missing = 0;
    ASSERT_EQ(FlipMonitorSwitch(server, "1.SD.21.SubMonitor.none_1", "_reset", missing),
              SwitchOutcome::kNoPage);
    int absent = 0;
    ASSERT_EQ(FlipMonitorSwitch(server, "1.SD.21.SubMonitor.bare_1", "_reset", absent),
              SwitchOutcome::kNoProperty);
    // Plain boxes are the platform's: they draw their text themselves and also write it to
    // standard error as "<caption>: <text>"; NoticeBox's show it in a control.
    const struct {
        LCID locale;
        const char* exportName;
        const char* monitor;
        std::string text;
        bool plain;
        const char* shot;
    } cases[] = {
        {1033, "JournalFetch", "1.SD.99.SubMonitor.agentlog_1", "OpenKey error", true, "no-device"},
        {1033, "JournalFetch", "1.SD.22.SubMonitor.agentlog_1", "GetKeyProperty failed", true,
         "no-port"},
        {1033, "JournalFetchUnix", "1.SD.23.SubMonitor.agentlog_1", "GetKeyProperty failed", false,
         "no-address"},
        {1033, "reset", "1.SD.21.SubMonitor.agentlog_1", "Success!", false, "reset-en"},
        {2052, "AgentLogFilter", "1.SD.21.SubMonitor.agentlog_1", "重新计数成功！", false,
         "filter-zh"},
        {1033, "AgentLogFilter", "1.SD.21.SubMonitor.none_1",
         "Open key error ID: " + std::to_string(missing), true, "no-page"},
        {1033, "reset", "1.SD.21.SubMonitor.bare_1",
         "GetKeyProperty failed ID: " + std::to_string(absent), true, "no-switch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        SetThreadLocale(c.locale);
        bool found = false;
        testing::internal::CaptureStderr();
        Call(c.exportName, c.monitor,
             {Shown(c.plain ? std::string(g_consoleApp.m_pszAppName) : c.text, &found),
              Shot(std::string("box-") + c.shot)});
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(found) << c.text;
        if (c.plain) {
            EXPECT_NE(told.find(std::string(g_consoleApp.m_pszAppName) + ": " + c.text + "\n"),
                      std::string::npos)
                << told;
        }
        EXPECT_TRUE(unloaded_);
    }
    EXPECT_EQ(Property("1.SD.21.SubMonitor.agentlog_1.Input.page1", "_reset"), "1");
    EXPECT_EQ(Property("1.SD.21.SubMonitor.agentlog_1.Input.page1", "_taskstyle"), "1");
    EXPECT_EQ(Drain("midlle-mq").size(), 2u);
}

}  // namespace journalfetch_window_test
