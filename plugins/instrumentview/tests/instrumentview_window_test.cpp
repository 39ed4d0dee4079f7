// libInstrumentView.so as the console calls it, on the headless screen: ViewMonitor for a WMI
// device runs "os get Caption" through tarvex-wmic (Enter runs it once), "Copy result" puts the
// output on the clipboard, an empty command is refused, and screenshots in English and Chinese
// (<build>/artefacts/plugins/instrumentview/).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "instrumentview_ids.h"
#include "platform/clipboard.h"
#include "platform/dialog_codes.h"
#include "platform/display.h"
#include "platform/process.h"
#include "platform/threads.h"
#include "platform/win_app.h"
#include "plugin_call_host.h"
#include "plugin_export_call.h"
#include "plugin_servers_fixture.h"
#include "plugin_window_fixture.h"
#include "testing/test_paths.h"

namespace instrumentview_window_test {

using plugins_test::ScriptStep;

// The console's application object: the plug-in's dialog belongs to its main window.
CWinApp g_consoleApp("instrumentview-test");

class InstrumentViewWindowTest : public plugins_test::PluginWindowFixture {
protected:
    std::string PictureFolder() const override { return "instrumentview"; }
    void SetUp() override {
        plugins_test::PluginWindowFixture::SetUp();
        tarvex::set_program_mapping("wmic.exe",
                                    tarvex_test::BuildPath("bin/tarvex-wmic") + " --fixtures " +
                                        tarvex_test::SourcePath("outside/wmic/fixtures"));
    }
    void TearDown() override {
        tarvex::set_program_mapping("wmic.exe", "");
        plugins_test::PluginWindowFixture::TearDown();
    }
    int Call(const std::string& device, std::vector<ScriptStep> steps) {
        using ViewMonitorFn = int (*)(const char*, const char*);
        return plugins_test::CallPluginExport(
            *host_, "InstrumentView.dll", "ViewMonitor", std::move(steps), [&](FARPROC entry) {
                return reinterpret_cast<ViewMonitorFn>(entry)(device.c_str(), server.c_str());
            });
    }
    static HWND Control(int id) { return tarvex::user::FindWindowBy(nullptr, &id, nullptr); }
    static ScriptStep Type(int id, const char* text) {
        return [id, text] {
            HWND field = Control(id);
            ASSERT_NE(field, nullptr) << id;
            ::SetWindowText(field, text);
            ::SetFocus(field);
        };
    }
    ScriptStep Key(int vkey) {
        return [this, vkey] { display_->PressKey(vkey); };
    }
    ScriptStep ClickId(int id) {
        return [this, id] {
            HWND control = Control(id);
            ASSERT_NE(control, nullptr) << id;
            RECT r;
            ::GetWindowRect(control, &r);
            display_->Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        };
    }
    static ScriptStep ReadOutput(std::string* out) {
        return [out] {
            char text[4096] = {};
            ::GetWindowText(Control(IDC_WMI_OUTPUT), text, sizeof text);
            *out = text;
        };
    }
    static std::string ClipboardText() {
        std::string text = "<none>";
        if (!::OpenClipboard(nullptr)) return text;
        if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
            if (const char* bytes = static_cast<const char*>(::GlobalLock(data))) text = bytes;
            ::GlobalUnlock(data);
        }
        ::CloseClipboard();
        return text;
    }
};

TEST_F(InstrumentViewWindowTest, EnterRunsTheCommandAndCopyPutsTheOutputOnTheClipboard) {
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        SCOPED_TRACE(locale);
        SetThreadLocale(locale);
        if (::OpenClipboard(nullptr)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        const std::string s = locale == 1033 ? "en" : "zh";
        std::string output;
        EXPECT_EQ(Call("1.SD.7",
                       {Shot("wmic-" + s), Type(IDC_WMI_COMMAND, "os get Caption"), Key(VK_RETURN),
                        ReadOutput(&output), Shot("wmic-output-" + s), ClickId(IDC_WMI_COPY)}),
                  1);
        EXPECT_EQ(output.rfind("Caption", 0), 0u) << output;
        EXPECT_NE(output.find("Microsoft Windows Server 2019 Standard"), std::string::npos);
        EXPECT_EQ(ClipboardText(), output);
    }
}

TEST_F(InstrumentViewWindowTest, AnEmptyCommandIsRefusedAndOtherDevicesOpenNothing) {
    std::string output = "<unread>";
    EXPECT_EQ(Call("1.SD.7", {Type(IDC_WMI_COMMAND, "   "), ClickId(IDOK), Shot("wmic-empty-en"),
                              Key(VK_RETURN), ReadOutput(&output)}),
              1);
    EXPECT_EQ(output, "");
    EXPECT_EQ(Call("1.SD.1", {Shot("wmic-not-wmi")}), 1);
    EXPECT_EQ(host_->Console().next, 0u) << "no dialog for a device that is not a WMI device";
}

}  // namespace instrumentview_window_test
