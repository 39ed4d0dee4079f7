// libVarbindWatch.so as the console calls it, on the headless screen (plugin_call_host.h) over
// the servers of plugin_servers_fixture.h: the console's application object whose main window
// owns the plug-in's dialogs, the call of an export by its exact prototype, nested dialogs driven
// from the thread's timer, pictures under <build>/artefacts/plugins/varbindwatch/.
#pragma once

#include <dirent.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/list_controls.h"
#include "platform/threads.h"
#include "platform/win_app.h"
#include "plugin_call_host.h"
#include "plugin_export_call.h"
#include "plugin_servers_fixture.h"
#include "shot_reference.h"
#include "testing/test_paths.h"
#include "thread_ticker.h"
#include "tree_reads.h"

namespace varbindwatch_windows_test {

using plugins_test::ScriptStep;
using plugins_test::TreeKeyExists;
using plugins_test::TreeProp;
using querywatch_windows_test::BoxAnswerer;
using querywatch_windows_test::ThreadTicker;

// The console's application object: the plug-in's dialogs belong to its main window.
inline CWinApp g_varbindConsoleApp("varbindwatch-test");

using ExportFn = void (*)(const char*, const char*, const char*, std::intptr_t);

inline HWND VwControl(int id) { return tarvex::user::FindWindowBy(nullptr, &id, nullptr); }
inline HWND VwRoot(HWND control) { return control ? ::GetAncestor(control, GA_ROOT) : nullptr; }

// Runs `handler` once for each dialog `find` gives (visible), from the thread's timer.
class DialogDriver {
public:
    DialogDriver(std::function<HWND()> find, std::function<void(HWND dialog, int nth)> handler)
        : find_(std::move(find)),
          handler_(std::move(handler)),
          ticker_([this] { return Look(); }) {}
    // The dialog that holds the control `id`.
    DialogDriver(int id, std::function<void(HWND dialog, int nth)> handler)
        : DialogDriver([id] { return VwRoot(VwControl(id)); }, std::move(handler)) {}
    int seen = 0;

private:
    bool Look() {
        HWND dialog = find_();
        if (dialog == nullptr || !::IsWindowVisible(dialog)) return false;
        if (dialog == current_ && ::IsWindow(dialog)) return false;
        current_ = dialog;
        handler_(dialog, seen++);
        return false;
    }
    std::function<HWND()> find_;
    std::function<void(HWND, int)> handler_;
    HWND current_ = nullptr;
    ThreadTicker ticker_;
};

class VarbindWatchWindowsTest : public plugins_test::PluginServersFixture,
                                public ::testing::WithParamInterface<LCID> {
protected:
    bool TempProgramFolder() const override { return false; }
    void SetUp() override {
        PluginServersFixture::SetUp();
        tarvex::set_plugin_folder(tarvex_test::BuildPath("bin"));
        SetThreadLocale(GetParam());
        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(1024, 768, RGB(0, 96, 128));
        host_ = std::make_unique<plugins_test::PluginCallHost>();
        g_varbindConsoleApp.m_pMainWnd = &host_->Console();
        ::SetWindowPos(host_->ConsoleHandle(), nullptr, 0, 0, 1024, 768, SWP_NOZORDER);
    }
    void TearDown() override {
        g_varbindConsoleApp.m_pMainWnd = nullptr;
        host_.reset();
        display_->PumpUntilIdle();
        display_.reset();
        SetThreadLocale(1033);
        tarvex::set_plugin_folder("");
        PluginServersFixture::TearDown();
    }
    std::string Suffix() const { return GetParam() == 1033 ? "en" : "zh"; }
    static std::string Folder() { return tarvex_test::BuildPath("artefacts/plugins/varbindwatch"); }
    bool Capture(const std::string& name) {
        display_->PumpUntilIdle();
        std::filesystem::create_directories(Folder());
        return display_->Capture(Folder() + "/" + name + "-" + Suffix() + ".png");
    }
    // "" when the kept picture matches its reference in plugins/tests/varbindwatch/reference.
    std::string DiffersFromKept(const std::string& name) const {
        const std::string shot = name + "-" + Suffix();
        return querywatch_windows_test::DiffersFromReference(
            Folder() + "/" + shot + ".png", shot, "plugins/tests/varbindwatch/reference");
    }
    void Call(const char* exportName, std::vector<ScriptStep> steps) {
        EXPECT_EQ(plugins_test::CallPluginExport(
                      *host_, "VarbindWatch.dll", exportName, std::move(steps),
                      [&](FARPROC entry) {
                          reinterpret_cast<ExportFn>(entry)(
                              "1.SD.11", server.c_str(), "8121",
                              reinterpret_cast<std::intptr_t>(host_->ConsoleHandle()));
                          return 0;
                      }),
                  0);
    }
    // Clicks line `line` of the control (rows of `height` pixels under a header of `header`).
    void ClickLine(HWND list, int line, int header, int height = 20) {
        RECT r;
        ::GetWindowRect(list, &r);
        display_->Click(r.left + 30, r.top + header + 10 + height * line);
    }
    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    std::unique_ptr<plugins_test::PluginCallHost> host_;
};

}  // namespace varbindwatch_windows_test
