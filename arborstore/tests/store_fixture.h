// A store opened through the exported functions in a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "api/key_ops.h"
#include "arborstore/arborstore.h"
#include "test_support.h"
#include "testing/temp_folder.h"

namespace arb::test {

inline void* NoHandle() { return reinterpret_cast<void*>(intptr_t(-1)); }

// The child-name index is a cache: with ARBORSTORE_TEST_CHILD_INDEX=off in the environment
// every store the tests open walks the child lists instead, and must answer the same.
inline void ApplyChildIndexSetting(void* file) {
    const char* setting = std::getenv("ARBORSTORE_TEST_CHILD_INDEX");
    if (file == nullptr || file == NoHandle() || setting == nullptr) return;
    if (std::string(setting) == "off")
        static_cast<FileHandle*>(file)->engine->Children().SetBudget(0);
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = dir_.File("store");
        ASSERT_EQ(ARB_OpenFile(base_.c_str(), file_, 0), 1);
        ApplyChildIndexSetting(file_);
    }
    void TearDown() override {
        for (void*& key : keys_) ARB_CloseARBHandle(key);
        keys_.clear();
        CloseStore();
    }
    void CloseStore() {
        if (file_ != NoHandle() && file_ != nullptr) ARB_CloseARBFHandle(file_);
        file_ = NoHandle();
    }
    void Reopen() {
        for (void*& key : keys_) ARB_CloseARBHandle(key);
        keys_.clear();
        CloseStore();
        ASSERT_EQ(ARB_OpenFile(base_.c_str(), file_, 0), 1);
        ApplyChildIndexSetting(file_);
    }
    // Opens a key and keeps the handle for closing; returns the open's result.
    int Open(void*& key, const std::string& mainKey, const std::string& path, unsigned flags) {
        int result = ARB_OpenKey(file_, key, mainKey, path, flags);
        if (key != NoHandle()) keys_.push_back(key);
        return result;
    }
    void* MustOpen(const std::string& mainKey, const std::string& path = "", unsigned flags = 8) {
        void* key = NoHandle();
        int result = Open(key, mainKey, path, flags);
        EXPECT_EQ(result, 1) << mainKey << "\\" << path;
        return key;
    }
    void* CreateMain(const std::string& name, unsigned extra = 0) {
        void* key = NoHandle();
        EXPECT_EQ(Open(key, name, "", 1 | extra), 1) << name;
        return key;
    }
    std::string AppendSub(void*& key, const std::string& name = "") {
        std::string n = name;
        EXPECT_EQ(ARB_AppendSubKey(key, n), 1) << name;
        return n;
    }

    tarvex_test::TempFolder dir_;
    std::string base_;
    void* file_ = NoHandle();
    std::vector<void*> keys_;
};

}  // namespace arb::test
