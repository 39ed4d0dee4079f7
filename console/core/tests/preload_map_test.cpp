// The preload map: entries registered from property lists and from the server's Config\PreLoad,
// each library loaded once through the platform loader, calls by name, refused names logged.
#include <gtest/gtest.h>

#include <mutex>

#include "console/core/preload_map.h"
#include "data_server_fixture.h"
#include "platform/debug_output.h"
#include "platform/paths.h"
#include "testing/test_paths.h"

namespace {

PropertyPairs Entry(const std::string& library, std::initializer_list<std::string> functions) {
    PropertyPairs pairs;
    pairs.emplace_back("dllname", vorn::VariableData(library.c_str()));
    for (const std::string& f : functions)
        pairs.emplace_back("function", vorn::VariableData(f.c_str()));
    return pairs;
}

class PreloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        tarvex::set_program_folder(tarvex_test::BuildPath("test-modules/preload-probe"));
        tarvex::set_debug_output_sink([this](std::string_view text) {
            std::lock_guard<std::mutex> guard(lock_);
            debug_ += std::string(text);
        });
    }
    void TearDown() override {
        ClearPreloadDllMapForTests();
        tarvex::set_debug_output_sink({});
        tarvex::set_program_folder("");
    }
    std::string Debug() {
        std::lock_guard<std::mutex> guard(lock_);
        return debug_;
    }
    std::mutex lock_;
    std::string debug_;
};

TEST_F(PreloadTest, FunctionListsSplitAtSemicolonsAndCommas) {
    for (const char* list : {"Init;Check", "Init,,Check", ";Init;,Check,"}) {
        PreloadDllMap map;
        RegisterPreloadEntry(map, Entry("PreloadProbe.dll", {list}));
        ASSERT_EQ(map.size(), 1u) << list;
        tagDLLPath* entry = map["PreloadProbe.dll"];
        ASSERT_NE(entry->module, nullptr) << list;
        EXPECT_EQ(entry->functions.size(), 2u) << list;
        EXPECT_NE(entry->functions["Init"], nullptr) << list;
        EXPECT_NE(entry->functions["Check"], nullptr) << list;
        FreeLibrary(entry->module);
        delete entry;
    }
}

TEST_F(PreloadTest, ALibraryNamedTwiceIsLoadedOnce) {
    PreloadDllMap& map = GetPreloadDllMap();
    RegisterPreloadEntry(map, Entry("PreloadProbe.dll", {"Init"}));
    HMODULE first = map["PreloadProbe.dll"]->module;
    RegisterPreloadEntry(map, Entry("PreloadProbe.dll", {"Check;Missing"}));
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map["PreloadProbe.dll"]->module, first);
    EXPECT_EQ(map["PreloadProbe.dll"]->functions.size(), 3u);
    EXPECT_EQ(map["PreloadProbe.dll"]->functions["Missing"], nullptr);
}

TEST_F(PreloadTest, CallsAnswerTheFunctionOrTrueWhenThereIsNone) {
    PreloadDllMap& map = GetPreloadDllMap();
    RegisterPreloadEntry(map, Entry("PreloadProbe.dll", {"Init;Check;Throws;Missing"}));
    int counter = 0;
    EXPECT_FALSE(CallPreloadedFunction(map, "PreloadProbe.dll", "Check", &counter));
    EXPECT_TRUE(CallPreloadedFunction(map, "PreloadProbe.dll", "Init", &counter));
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(CallPreloadedFunction(map, "PreloadProbe.dll", "Check", &counter));
    EXPECT_FALSE(CallPreloadedFunction(map, "PreloadProbe.dll", "Throws", &counter));
    EXPECT_TRUE(CallPreloadedFunction(map, "PreloadProbe.dll", "Missing", &counter));
    EXPECT_TRUE(CallPreloadedFunction(map, "PreloadProbe.dll", "Other", &counter));
    EXPECT_TRUE(CallPreloadedFunction(map, "Other.dll", "Init", &counter));
    EXPECT_EQ(counter, 1);
}

TEST_F(PreloadTest, NamesWithAPathAreRefusedAndLogged) {
    PreloadDllMap& map = GetPreloadDllMap();
    for (const char* name : {"../outside/Evil.dll", "/tmp/libEvil.so", "sub\\Evil.dll"}) {
        RegisterPreloadEntry(map, Entry(name, {"Run"}));
        ASSERT_EQ(map.count(name), 1u) << name;
        EXPECT_EQ(map[name]->module, nullptr) << name;
        EXPECT_EQ(map[name]->functions["Run"], nullptr) << name;
        EXPECT_NE(Debug().find(name), std::string::npos) << name;
        int counter = 0;
        EXPECT_TRUE(CallPreloadedFunction(map, name, "Run", &counter));
    }
    RegisterPreloadEntry(map, Entry("NotThere.dll", {"Run"}));
    EXPECT_EQ(Debug().find("NotThere.dll"), std::string::npos) << "a missing library is no refusal";
}

class PreloadServerTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        tarvex::set_program_folder(tarvex_test::BuildPath("test-modules/preload-probe"));
    }
    void TearDown() override {
        ClearPreloadDllMapForTests();
        DataServerFixture::TearDown();
    }
};

TEST_F(PreloadServerTest, EntriesComeFromTheServersPreloadKey) {
    void* key = nullptr;
    ASSERT_EQ(OpenKey(server, "ZQ_INI", "", key, 8), 1);
    PreloadDllMap& map = GetPreloadDllMap();
    LoadPreloadDlls(server, key, map, "Config\\PreLoad");
    ASSERT_EQ(map.count("PreloadProbe.dll"), 1u);
    EXPECT_NE(map["PreloadProbe.dll"]->functions["Check"], nullptr);
    ASSERT_EQ(map.count("../outside/Evil.dll"), 1u);
    EXPECT_EQ(map["../outside/Evil.dll"]->module, nullptr);
    int counter = 0;
    EXPECT_TRUE(CallPreloadedFunction(map, "PreloadProbe.dll", "Init", &counter));
    EXPECT_EQ(counter, 1);
    CloseCTHandle(key);
}

TEST_F(PreloadServerTest, AKeyThatMovesNowhereIsOpenedAgainOrTheLoadEnds) {
    void* key = nullptr;
    ASSERT_EQ(OpenKey(server, "ZQ_INI", "", key, 8), 1);
    PreloadDllMap& map = GetPreloadDllMap();
    LoadPreloadDlls(server, key, map, "Config\\NoSuchKey");
    EXPECT_TRUE(map.empty());
    CloseCTHandle(key);
}

}  // namespace
