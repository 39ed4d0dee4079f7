// A plug-in export called as the console calls it, for the window tests of the plug-ins whose
// exports take no window (the dialog belongs to the console's main window): the module loaded by
// its product name, the export called once on this thread with the host's script running at the
// idle points of its modal loops, the module freed, and screenshots of the screen.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/modules.h"
#include "plugin_call_host.h"
#include "testing/test_paths.h"

namespace plugins_test {

// The export's result through `call`, or -1 when the module or the export cannot be had;
// `unloaded` (when given) tells whether the module was gone afterwards.
inline int CallPluginExport(PluginCallHost& host, const char* product, const char* exportName,
                            std::vector<ScriptStep> steps, const std::function<int(FARPROC)>& call,
                            bool* unloaded = nullptr) {
    host.Console().steps = std::move(steps);
    host.Console().next = 0;
    HMODULE module = LoadLibraryA(product);
    if (module == nullptr) return -1;
    FARPROC entry = GetProcAddress(module, exportName);
    const int result = entry ? call(entry) : -1;
    FreeLibrary(module);
    if (unloaded) *unloaded = GetModuleHandleA(product) == nullptr;
    return result;
}

// A step that captures the screen to <build>/artefacts/plugins/<folder>/<name>.png.
inline ScriptStep ScreenshotStep(tarvex::display::HeadlessDisplay& display,
                                 const std::string& folder, const std::string& name) {
    return [&display, folder, name] {
        display.PumpUntilIdle();
        const std::string path = tarvex_test::BuildPath("artefacts/plugins/" + folder);
        std::filesystem::create_directories(path);
        EXPECT_TRUE(display.Capture(path + "/" + name + ".png"));
    };
}

}  // namespace plugins_test
