// A stand-in data server holding the sample fixtures in a fresh folder, with the Datalane client
// pointed at it, for tests of the verbs that read and write the ZQSE tree.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "datalane/datalane.h"
#include "object_tree.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/test_paths.h"
#include "verb_support.h"

namespace standins::web {

class ZqseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-zqse-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        DataServerOptions options;
        options.data_dir = dir_.string();
        std::string error;
        // A copy of the sample set loaded once for the process: the same data as a load.
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(5);
    }
    void TearDown() override {
        data_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A property's text, "<none>" for a missing property, "<no key>" for a missing key.
    std::string Property(const std::string& id, const std::string& name) {
        ZqseKey key;
        if (!key.Open(host_, id)) return "<no key>";
        vorn::VariableData value;
        return GetKeyProperty(key.handle, name, value) == 1 ? ValueText(value) : "<none>";
    }
    bool Exists(const std::string& id) { return ObjectExists(host_, id); }
    std::vector<std::string> SubKeys(const std::string& id) {
        ZqseKey key;
        std::list<std::string> names;
        if (key.Open(host_, id)) SelectSubKeys(key.handle, names);
        return {names.begin(), names.end()};
    }
    // Makes the key (and the levels above it) with text properties.
    void Put(const std::string& id, const std::vector<std::pair<std::string, std::string>>& props) {
        ASSERT_TRUE(MakeLevels(host_, id)) << id;
        Properties list;
        for (const auto& [n, v] : props) list.emplace_back(n, vorn::VariableData(v.c_str()));
        ASSERT_TRUE(WriteProperties(host_, id, list, false)) << id;
    }

    std::filesystem::path dir_;
    std::unique_ptr<DataServer> data_;
    const std::string host_ = "127.0.0.1";
};

}  // namespace standins::web
