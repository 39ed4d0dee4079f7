// libQueryWatch.so on the headless screen as the console calls it (plugin_call_host.h), over the
// servers of plugin_servers_fixture.h: the plug-in found in the build's program folder, the
// script's steps, pictures kept under <build>/artefacts/plugins/querywatch/.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/list_controls.h"
#include "platform/threads.h"
#include "plugin_call_host.h"
#include "plugin_servers_fixture.h"
#include "testing/test_paths.h"
#include "tree_reads.h"

namespace querywatch_windows_test {

using plugins_test::ScriptStep;
using plugins_test::TreeKeyExists;
using plugins_test::TreeProp;

class QueryWatchWindowsTest : public plugins_test::PluginServersFixture {
protected:
    bool TempProgramFolder() const override { return false; }
    void SetUp() override {
        PluginServersFixture::SetUp();
        tarvex::set_plugin_folder(tarvex_test::BuildPath("bin"));
        SetThreadLocale(1033);
        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(1024, 768, RGB(0, 96, 128));
        host_ = std::make_unique<plugins_test::PluginCallHost>();
    }
    void TearDown() override {
        host_.reset();
        display_->PumpUntilIdle();
        display_.reset();
        SetThreadLocale(1033);
        tarvex::set_plugin_folder("");
        PluginServersFixture::TearDown();
    }
    static std::string ShotFolder() {
        return tarvex_test::BuildPath("artefacts/plugins/querywatch");
    }
    ScriptStep Shot(const std::string& name) {
        return [this, name] {
            display_->PumpUntilIdle();
            std::filesystem::create_directories(ShotFolder());
            EXPECT_TRUE(display_->Capture(ShotFolder() + "/" + name + ".png"));
        };
    }
    // The first window with this id (dialog controls of the plug-in's pages).
    static HWND Control(int id) { return tarvex::user::FindWindowBy(nullptr, &id, nullptr); }
    void ClickWindow(HWND window) {
        RECT r;
        ::GetWindowRect(window, &r);
        display_->Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    ScriptStep ClickText(const std::string& text) {
        return [this, text] {
            HWND button = display_->FindByText(text.c_str());
            ASSERT_NE(button, nullptr) << text;
            ClickWindow(button);
        };
    }
    // Clicks line `line` (from 0, 23 pixels each) of the list with this id.
    void ClickLine(int id, int line) {
        HWND list = Control(id);
        ASSERT_NE(list, nullptr);
        RECT r;
        ::GetWindowRect(list, &r);
        display_->Click(r.left + 30, r.top + 10 + 23 * line);
    }
    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    std::unique_ptr<plugins_test::PluginCallHost> host_;
};

}  // namespace querywatch_windows_test
