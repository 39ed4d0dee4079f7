// The plug-ins' stand-in servers, whose small plug-ins' set (standins/fixtures/plugins) gives
// three devices models: 1.SD.1 and 1.SD.2 of one model, 1.SD.3 whose model id is not dotted
// digits.
#pragma once

#include <string>

#include "plugin_servers_fixture.h"

namespace objidprompt_test {

constexpr const char* kModel = "1.3.6.1.4.1.311.1.1.3";

class ObjIdPromptFixture : public plugins_test::PluginServersFixture {
protected:
    // A property of a settings key, "<none>" when the key or property is missing.
    std::string Setting(const std::string& path, const std::string& name) {
        void* key = reinterpret_cast<void*>(-1);
        std::string text = "<none>";
        if (OpenKey(server, "ZQ_INI", path, key, 8) == 1) {
            vorn::VariableData value;
            if (GetKeyProperty(key, name, value) == 1) text = value.GetString();
        }
        CloseCTHandle(key);
        return text;
    }
};

}  // namespace objidprompt_test
