// libObjIdPrompt.so as the console calls it, on the headless screen: loaded by its product name,
// CreateImputDlg through its exact prototype with the console's main window as the owner of its
// dialog and boxes, a typed OID stored trimmed, and screenshots of the dialog and its box in
// English and Chinese (<build>/artefacts/plugins/objidprompt/).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "objidprompt/model_oids.h"
#include "objidprompt_fixture.h"
#include "objidprompt_ids.h"
#include "platform/display.h"
#include "platform/threads.h"
#include "platform/win_app.h"
#include "plugin_call_host.h"
#include "plugin_export_call.h"
#include "plugin_window_fixture.h"
#include "testing/test_paths.h"

namespace objidprompt_window_test {

using plugins_test::ScriptStep;

// The console's application object: the plug-in's dialog and boxes belong to its main window.
CWinApp g_consoleApp("objidprompt-test");

class ObjIdPromptWindowTest
    : public plugins_test::PluginWindowFixtureOf<objidprompt_test::ObjIdPromptFixture> {
protected:
    std::string PictureFolder() const override { return "objidprompt"; }
    int Call(const std::string& device, std::vector<ScriptStep> steps) {
        using CreateImputDlgFn = int (*)(const char*, const char*);
        return plugins_test::CallPluginExport(
            *host_, "ObjIdPrompt.dll", "CreateImputDlg", std::move(steps),
            [&](FARPROC entry) {
                return reinterpret_cast<CreateImputDlgFn>(entry)(device.c_str(), server.c_str());
            },
            &unloaded_);
    }
    static ScriptStep Type(int id, const char* text) {
        return [id, text] {
            HWND field = tarvex::user::FindWindowBy(nullptr, &id, nullptr);
            ASSERT_NE(field, nullptr) << id;
            ::SetWindowText(field, text);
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
    bool unloaded_ = false;
};

TEST_F(ObjIdPromptWindowTest, TypedOidsAreStoredForTheModelInBothLanguages) {
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        SCOPED_TRACE(locale);
        SetThreadLocale(locale);
        const std::string s = locale == 1033 ? "en" : "zh";
        const std::string cpu =
            locale == 1033 ? "1.3.6.1.2.1.25.3.3.1.2" : "1.3.6.1.4.1.2021.11.9.0";
        EXPECT_EQ(
            Call("1.SD.1", {Shot("objid-" + s), Type(IDC_OBJID_CPU, ("  " + cpu + " ").c_str()),
                            ClickText(locale == 1033 ? "OK" : "完成"), Shot("objid-saved-" + s)}),
            1);
        EXPECT_TRUE(unloaded_);
        EXPECT_EQ(host_->Console().next, 4u) << "every step ran, the box among them";
        EXPECT_EQ(Setting(std::string("OID\\") + objidprompt_test::kModel, "CpuUsage"), cpu);
    }
}

TEST_F(ObjIdPromptWindowTest, ADeviceWithoutAModelOpensNoDialog) {
    EXPECT_EQ(Call("1.SD.3", {Shot("objid-no-model-en")}), 0);
    EXPECT_EQ(Setting("OID", "CpuUsage"), "<none>");
}

}  // namespace objidprompt_window_test
