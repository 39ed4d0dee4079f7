// What the tests of the dialogs that read the local tree file share: the rows they write into
// it (a key path below a main key, made with its parents, and one property, text or integer, or
// only the key), and a fixture with the console's texts, a fresh local tree file per test and
// message boxes written to standard error, on a headless screen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "foundation/values/variable_data.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/temp_folder.h"

namespace local_tree_writer {

struct TreeRow {
    const char* path;
    const char* name = nullptr;
    const char* value = nullptr;
    bool integer = false;
};

inline void WriteLocalTree(void*& file, const std::string& mainKey,
                           const std::vector<TreeRow>& rows) {
    void* key = reinterpret_cast<void*>(-1);
    ARB_OpenKey(file, key, mainKey, "", 1);
    ARB_CloseARBHandle(key);
    key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(ARB_OpenKey(file, key, mainKey, "", 8), 1);
    for (const TreeRow& row : rows) {
        const std::string path = row.path;
        std::string prefix;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = path.find('\\', start);
            std::string part = path.substr(start, end - start);
            const std::string next = prefix.empty() ? part : prefix + "\\" + part;
            if (ARB_ReopenSubKey(key, next, 8) != 1) {
                if (prefix.empty()) {
                    ARB_CloseARBHandle(key);
                    key = reinterpret_cast<void*>(-1);
                    ASSERT_EQ(ARB_OpenKey(file, key, mainKey, "", 8), 1);
                } else {
                    ASSERT_EQ(ARB_ReopenSubKey(key, prefix, 8), 1);
                }
                ASSERT_EQ(ARB_AppendSubKey(key, part), 1) << next;
            }
            prefix = next;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        ASSERT_EQ(ARB_ReopenSubKey(key, path, 8), 1) << path;
        if (row.name == nullptr) continue;
        vorn::VariableData value =
            row.integer ? vorn::VariableData(std::atoi(row.value)) : vorn::VariableData(row.value);
        ASSERT_EQ(ARB_AppendProperty(key, row.name, value), 1) << path << " " << row.name;
    }
    ARB_CloseARBHandle(key);
}

class LocalTreeTextHost : public CDataHost {
public:
    CResourceIni texts;
    void* treeFile = reinterpret_cast<void*>(-1);
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
    std::string GetServerAddress() override { return "127.0.0.1"; }
    int GetWebPort() override { return 8121; }
    void*& GetLocalTreeFile() override { return treeFile; }
};

class LocalTreeDialogTest : public SkinDialogFixture<::testing::Test> {
protected:
    LocalTreeDialogTest() : SkinDialogFixture(900, 720, "artefacts/console/configuration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        SetDataHost(&host_);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        ASSERT_EQ(ARB_OpenFile(folder_.File("template.arb").c_str(), host_.treeFile, 1), 1);
    }
    void TearDown() override {
        SkinDialogFixture::TearDown();
        ARB_CloseARBFHandle(host_.treeFile);
        host_.treeFile = reinterpret_cast<void*>(-1);
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        SetDataHost(nullptr);
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    std::string Text(int id) { return host_.LoadText(id); }
    // What a handler showed in message boxes while it ran.
    static std::string Boxes(const std::function<void()>& run) {
        testing::internal::CaptureStderr();
        run();
        return testing::internal::GetCapturedStderr();
    }

    LocalTreeTextHost host_;
    tarvex_test::TempFolder folder_{"tarvex-local-tree"};
};

}  // namespace local_tree_writer
