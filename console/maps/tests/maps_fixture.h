// The map models against the stand-in data server in process (the sample set, its maps
// included), with a program folder holding "topo" and "devimg", Datalane handles on NNM and ZQSE
// wrapped in a recording key access, and a local tree file for the cache side.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arborstore/arborstore.h"
#include "console/maps/cache_map_keys.h"
#include "console/maps/server_map_keys.h"
#include "datalane/datalane.h"
#include "platform/paths.h"
#include "sample_server_folder.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "test_host.h"
#include "testing/test_paths.h"

// Passes every call to another key access and records the calls, so a test can state exactly
// which server calls an operation made. `appendAnswer` other than 0 answers every empty-name
// append with that code without passing it on.
class RecordingKeys : public CMapKeys {
public:
    explicit RecordingKeys(CMapKeys& inner) : m_inner(inner) {}

    int ReopenSubKey(const std::string& path, unsigned mode) override {
        const int result = Fails(path, true) ? kMapKeyMissing : m_inner.ReopenSubKey(path, mode);
        Log("reopen " + path + " " + std::to_string(mode) + " -> " + std::to_string(result));
        return result;
    }
    int SelectSubKeys(std::list<std::string>& names) override {
        return m_inner.SelectSubKeys(names);
    }
    int SelectKeyPropertys(MapPropertyList& properties) override {
        return m_inner.SelectKeyPropertys(properties);
    }
    int GetKeyProperty(const std::string& name, vorn::VariableData& value) override {
        return m_inner.GetKeyProperty(name, value);
    }
    int AppendSubKey(std::string& name) override {
        const std::string asked = name;
        int result = 0;
        if (Fails(asked, false)) {
            result = 21;
        } else if (asked.empty() && appendAnswer != 0) {
            result = appendAnswer;
        } else {
            result = m_inner.AppendSubKey(name);
        }
        ++appends;
        Log("append '" + asked + "' -> " + std::to_string(result));
        return result;
    }
    int DeleteKey() override {
        const int result = m_inner.DeleteKey();
        Log("delete -> " + std::to_string(result));
        return result;
    }
    int AppendProperty(const std::string& name, vorn::VariableData& value) override {
        const int result = m_inner.AppendProperty(name, value);
        if (result != kMapPropertyExists) Log("put " + name);
        return result;
    }
    int EditProperty(const std::string& name, vorn::VariableData& value) override {
        Log("put " + name);
        return m_inner.EditProperty(name, value);
    }
    int DeleteProperty(const std::string& name) override {
        Log("delprop " + name);
        return m_inner.DeleteProperty(name);
    }
    void Close() override {
        Log("close");
        m_inner.Close();
    }
    bool IsCache() const override { return m_inner.IsCache(); }

    // The writes (appends, deletes, property writes) in order.
    std::vector<std::string> Writes() const {
        std::vector<std::string> writes;
        for (const std::string& call : calls)
            if (call.rfind("reopen", 0) != 0) writes.push_back(call);
        return writes;
    }
    void Clear() { calls.clear(); }

    std::vector<std::string> calls;
    int appendAnswer = 0;
    // Keys whose name ends so are missing and cannot be made (appends answer 21).
    std::string failSuffix;
    int failSkip = 0;  // reopens of such a key that still succeed first
    int appends = 0;

private:
    void Log(const std::string& call) { calls.push_back(call); }
    bool Fails(const std::string& path, bool reopen) {
        const bool matches =
            !failSuffix.empty() && path.size() >= failSuffix.size() &&
            path.compare(path.size() - failSuffix.size(), failSuffix.size(), failSuffix) == 0;
        if (!matches) return false;
        if (reopen && m_skipped < failSkip) {
            ++m_skipped;
            return false;
        }
        return true;
    }
    int m_skipped = 0;
    CMapKeys& m_inner;
};

class MapsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        maps_test::StartSampleServerFolder(
            "console-maps", {"program/topo", "program/devimg", "program/log"}, dir_, server_);
        if (HasFatalFailure()) return;
        ASSERT_EQ(OpenKey("127.0.0.1", "NNM", "", nnmKey_, kMapModePath), 1);
        ASSERT_EQ(OpenKey("127.0.0.1", "ZQSE", "", zqseKey_, kMapModePath), 1);
    }
    void TearDown() override {
        CloseCTHandle(nnmKey_);
        CloseCTHandle(zqseKey_);
        if (cacheKey_ != reinterpret_cast<void*>(-1)) ARB_CloseARBHandle(cacheKey_);
        if (cacheFile_ != reinterpret_cast<void*>(-1)) ARB_CloseARBFHandle(cacheFile_);
        server_.reset();
        tarvex::set_program_folder("");
        SetMapAppendRetryLimit(100);
        SetMapBlobLimit(256ull * 1024 * 1024);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path Program() const { return dir_ / "program"; }
    std::filesystem::path Topo() const { return Program() / "topo"; }

    // A local tree file with main key `table` (made on first use); its keys stand at the root.
    CCacheMapKeys& Cache(const std::string& table = "NNM") {
        if (cacheFile_ == reinterpret_cast<void*>(-1)) {
            std::filesystem::create_directories(dir_ / "cache");
            EXPECT_EQ(ARB_OpenFile((dir_ / "cache" / "local").c_str(), cacheFile_, 1), 1);
        }
        if (cacheKey_ != reinterpret_cast<void*>(-1)) ARB_CloseARBHandle(cacheKey_);
        cacheKey_ = reinterpret_cast<void*>(-1);
        if (ARB_OpenKey(cacheFile_, cacheKey_, table, "", 8) != 1) {
            if (cacheKey_ != reinterpret_cast<void*>(-1)) ARB_CloseARBHandle(cacheKey_);
            cacheKey_ = reinterpret_cast<void*>(-1);
            EXPECT_EQ(ARB_OpenKey(cacheFile_, cacheKey_, table, "", 1), 1);
        }
        cache_ = std::make_unique<CCacheMapKeys>(cacheKey_);
        return *cache_;
    }

    // Makes each dotted prefix of `path` that is missing (one level at a time).
    static void MakeKey(CMapKeys& keys, const std::string& path) {
        ASSERT_EQ(ReopenOrCreateMapKey(keys, path, kMapModeDotted), 1) << path;
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string Prop(CMapKeys& keys, const std::string& path, const std::string& name) {
        if (keys.ReopenSubKey(path, kMapModeDotted) != 1) return "<no key>";
        return GetMapString(keys, name, "<absent>");
    }
    static bool HasKey(CMapKeys& keys, const std::string& path) {
        return keys.ReopenSubKey(path, kMapModeDotted) == 1;
    }

    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> server_;
    TestDataHost host_;
    void* nnmKey_ = reinterpret_cast<void*>(-1);
    void* zqseKey_ = reinterpret_cast<void*>(-1);
    void* cacheFile_ = reinterpret_cast<void*>(-1);
    void* cacheKey_ = reinterpret_cast<void*>(-1);
    std::unique_ptr<CCacheMapKeys> cache_;
    CServerMapKeys nnm_{nnmKey_};
    CServerMapKeys zqse_{zqseKey_};
};
