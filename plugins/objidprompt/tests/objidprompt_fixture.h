// The plug-ins' stand-in servers with three SNMP devices: 1.SD.1 and 1.SD.2 of one model,
// 1.SD.3 whose model id is not dotted digits.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "plugin_servers_fixture.h"

namespace objidprompt_test {

constexpr const char* kModel = "1.3.6.1.4.1.311.1.1.3";

class ObjIdPromptFixture : public plugins_test::PluginServersFixture {
protected:
    void SetUp() override {
        PluginServersFixture::SetUp();
        const std::filesystem::path extra = dir_ / "extra";
        std::filesystem::create_directories(extra);
        std::ofstream lines(extra / "90_models.txt");
        for (const char* device : {"1.SD.1", "1.SD.2"})
            lines << "entity ZQSE " << device << ".Property.Auto.BaseInfo.sysObjectID\n"
                  << "prop sysObjectID text " << kModel << "\n";
        lines << "entity ZQSE 1.SD.3.Property.Auto.BaseInfo.sysObjectID\n"
              << "prop sysObjectID text 1.3\\x5Cx\n";  // "1.3\\x"
        lines.close();
        std::string error;
        ASSERT_TRUE(data_->LoadFixtures(extra.string(), &error)) << error;
    }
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
