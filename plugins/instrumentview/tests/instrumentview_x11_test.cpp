// InstrumentView once on a real X server (the program's only Xvfb): the command typed and run
// with Enter through XTest, "Copy result" pressed, and the output read back by another program
// (xclip) from the CLIPBOARD selection; the dialog as the X server shows it is kept
// (<build>/artefacts/plugins/instrumentview/wmic-x11-en.png).
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "instrumentview_ids.h"
#include "platform/process.h"
#include "platform/win_app.h"
#include "plugin_export_call.h"
// Last: it brings Xlib's macros.
#include "x11_plugin_fixture.h"

namespace instrumentview_x11_test {

using plugins_test::ScriptStep;

const char* const kXclip = "/usr/bin/xclip";

class InstrumentViewX11Test : public plugins_test::X11PluginFixture {
protected:
    std::string PictureFolder() const override { return "instrumentview"; }
    void SetUp() override {
        X11PluginFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!std::filesystem::exists(kXclip)) GTEST_SKIP() << "xclip is not installed";
        tarvex::set_program_mapping("wmic.exe",
                                    tarvex_test::BuildPath("bin/tarvex-wmic") + " --fixtures " +
                                        tarvex_test::SourcePath("outside/wmic/fixtures"));
        AfxGetApp()->m_pMainWnd = &host_->Console();
    }
    void TearDown() override {
        if (AfxGetApp()) AfxGetApp()->m_pMainWnd = nullptr;
        tarvex::set_program_mapping("wmic.exe", "");
        X11PluginFixture::TearDown();
    }
    static std::string Output() {
        HWND field = Shown(IDC_WMI_OUTPUT);
        if (field == nullptr) return "";
        std::string text(static_cast<std::size_t>(::GetWindowTextLength(field)) + 1, '\0');
        text.resize(static_cast<std::size_t>(
            ::GetWindowText(field, text.data(), static_cast<int>(text.size()))));
        return text;
    }
    // What another program reads from the CLIPBOARD selection: `xclip -o` on this server, its
    // output within `timeoutMs` (then it is killed).
    std::string ReadClipboardWithXclip(int timeoutMs) const {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return "<no pipe>";
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
        env.push_back("DISPLAY=" + server_.name());
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const char* argv[] = {kXclip, "-o", "-selection", "clipboard", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, kXclip, &actions, nullptr, const_cast<char* const*>(argv),
                                   envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        std::string text;
        const auto deadline = plugins_test::XClock::now() + std::chrono::milliseconds(timeoutMs);
        while (rc == 0 && plugins_test::XClock::now() < deadline) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0) continue;
            char buf[4096];
            const ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
        if (rc != 0) return "<no xclip>";
        ::kill(pid, SIGKILL);  // it ended already unless it outlived the bound
        int status = 0;
        ::waitpid(pid, &status, 0);
        return text;
    }
};

TEST_F(InstrumentViewX11Test, TheCopiedOutputIsReadByAnotherProgram) {
    std::string copied;
    const std::vector<ScriptStep> steps = {
        When([this] { return OnServer(Shown(IDC_WMI_COMMAND)); },
             [this] {
                 ClickWindow(Shown(IDC_WMI_COMMAND));
                 Type("os get Caption");
                 Key(XK_Return);
             },
             "the dialog"),
        When([] { return Output().rfind("Caption", 0) == 0; },
             [this] { ClickWindow(Shown(IDC_WMI_COPY)); }, "the command's output"),
        When(
            [this, &copied] {
                copied = ReadClipboardWithXclip(2000);
                return copied.rfind("Caption", 0) == 0;
            },
            [this] {
                EXPECT_TRUE(KeepServerPicture("wmic-x11-en"));
                ClickWindow(ShownText("Close"));
            },
            "the copy"),
    };
    const int result = plugins_test::CallPluginExport(
        *host_, "InstrumentView.dll", "ViewMonitor", steps, [&](FARPROC entry) {
            using ViewMonitorFn = int (*)(const char*, const char*);
            return reinterpret_cast<ViewMonitorFn>(entry)("1.SD.7", server.c_str());
        });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(host_->Console().next, steps.size());
    EXPECT_EQ(copied.rfind("Caption", 0), 0u) << copied;
    EXPECT_NE(copied.find("Microsoft Windows Server 2019 Standard"), std::string::npos) << copied;
}

}  // namespace instrumentview_x11_test
