// The console's side of a plug-in's window tests on the headless screen, over a fixture of the
// plug-ins' servers (`Base`): a headless screen, the console's window (the main window of the
// test program's application object) covering it so that boxes centred on it are whole, the
// plug-ins loaded from the build's folder, and screenshot steps into
// <build>/artefacts/plugins/<PictureFolder()>/.
#pragma once

#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/paths.h"
#include "platform/threads.h"
#include "platform/win_app.h"
#include "plugin_call_host.h"
#include "plugin_export_call.h"
#include "plugin_servers_fixture.h"
#include "testing/test_paths.h"

namespace plugins_test {

template <class Base = PluginServersFixture>
class PluginWindowFixtureOf : public Base {
protected:
    static constexpr int kScreenWidth = 900;
    static constexpr int kScreenHeight = 600;

    // The window tests keep the program's own folder: its res holds the skin.
    bool TempProgramFolder() const override { return false; }
    virtual std::string PictureFolder() const = 0;
    void SetUp() override {
        Base::SetUp();
        tarvex::set_plugin_folder(tarvex_test::BuildPath("bin"));
        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(kScreenWidth, kScreenHeight,
                                                                      RGB(0, 96, 128));
        host_ = std::make_unique<PluginCallHost>();
        AfxGetApp()->m_pMainWnd = &host_->Console();
        ::SetWindowPos(host_->ConsoleHandle(), nullptr, 0, 0, kScreenWidth, kScreenHeight,
                       SWP_NOZORDER);
    }
    void TearDown() override {
        AfxGetApp()->m_pMainWnd = nullptr;
        host_.reset();
        if (display_) display_->PumpUntilIdle();
        display_.reset();
        SetThreadLocale(1033);
        tarvex::set_plugin_folder("");
        Base::TearDown();
    }
    ScriptStep Shot(const std::string& name) {
        return ScreenshotStep(*display_, PictureFolder(), name);
    }

    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    std::unique_ptr<PluginCallHost> host_;
};

using PluginWindowFixture = PluginWindowFixtureOf<>;

}  // namespace plugins_test
