// A data document against the stand-in data server (sample fixtures) with the program folder's
// cache folder of the server, its client log switched on, and helpers that put keys on the
// server and into local tree files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/core/base_app_helpers.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "data_server_fixture.h"
#include "datalane/datalane.h"
#include "platform/calendar.h"
#include "platform/profile.h"

using KeyProps = std::vector<std::pair<std::string, std::string>>;

// Sets up a local data document and its cache folder for tests that compare server keys with local
// tree files. PutServerKey and PutLocalKey build the same kind of tree on the two sides,
// OpenStores attaches the two cache files to the document, and LocalText, ReadConfig and ClientLog
// read back what a run left behind. The stores' handles live in the document, so the document must
// exist for as long as a store is open.
class CacheFixture : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        std::filesystem::create_directories(CacheFolder());
        std::filesystem::create_directories(Program() / "tmp");
        document_ = NewDocument();
    }
    // The order matters: the document's threads stop before the handles they may use are closed,
    // and the base fixture goes last.
    void TearDown() override {
        if (document_) document_->StopThreads();
        // CloseStores finds the handles through document_. After the reset below it would return
        // at once and leave the files open.
        CloseStores();
        document_.reset();
        DestroyKeyPoolRegistry();
        CloseEntityRootKey();
        DataServerFixture::TearDown();
    }

    // A document with its client log switched on (not through config.ini, which would also
    // open the process-wide comm.log in this test's folder).
    static std::unique_ptr<CHqDataDocoment> NewDocument() {
        auto document = std::make_unique<CHqDataDocoment>();
        document->SetWriteLogFlag(true);
        return document;
    }

    std::filesystem::path Program() const { return dir_ / "program"; }
    std::filesystem::path CacheFolder() const { return Program() / "Cache" / "127.0.0.1"; }

    // Opens the group cache and the template cache under their base names.
    void OpenStores() {
        // An ASSERT in a helper leaves only the helper. The calling test runs on with a store that
        // isn't open unless it checks for a fatal failure itself.
        ASSERT_EQ(
            ARB_OpenFile((CacheFolder() / "1-group-dev").c_str(), document_->m_hGroupCache, 1), 1);
        // The document gets the base name only, not the full path used to open the file.
        document_->m_strGroupCacheFile = "1-group-dev";
        ASSERT_EQ(ARB_OpenFile((CacheFolder() / "En-plug").c_str(), document_->m_hTemplateCache, 1),
                  1);
        document_->m_strTemplateCacheFile = "En-plug";
    }
    void CloseStores() {
        if (!document_) return;
        // Walks over the addresses of the two members so that each can be set back to -1, the mark
        // of no open file. A second call, such as the one in TearDown after a test closed the
        // stores itself, then closes nothing twice.
        for (void** file : {&document_->m_hGroupCache, &document_->m_hTemplateCache}) {
            if (*file != reinterpret_cast<void*>(-1)) ARB_CloseARBFHandle(*file);
            *file = reinterpret_cast<void*>(-1);
        }
    }

    // Writes to the "Client" section of the program folder's config.ini. The result is not
    // checked, so a failed write shows only when the value is read back.
    void WriteConfig(const std::string& key, const std::string& value) {
        WritePrivateProfileStringA("Client", key.c_str(), value.c_str(),
                                   (Program() / "config.ini").c_str());
    }
    // The `absent` text tells a missing key from one with an empty value. Values longer than 255
    // characters come back cut to the buffer.
    std::string ReadConfig(const std::string& key, const char* absent = "<absent>") {
        char buffer[256] = {};
        GetPrivateProfileStringA("Client", key.c_str(), absent, buffer, sizeof buffer,
                                 (Program() / "config.ini").c_str());
        return buffer;
    }

    // The client log of today.
    std::string ClientLog() const {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        // Month and day are not padded with zeros: month 3, day 5 ends the name in "35.log".
        std::ifstream in(LogFolder() /
                         ("client" + std::to_string(now.wYear) + std::to_string(now.wMonth) +
                          std::to_string(now.wDay) + ".log"));
        std::ostringstream out;
        // When there is no log file, nothing is inserted and the result is an empty text, so
        // searches in it simply find nothing.
        out << in.rdbuf();
        return out.str();
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        // The search moves on by one character, so overlapping matches count: "aa" is found twice
        // in "aaa".
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    // Makes every missing level of the backslash path below the server's main key and sets the
    // properties as texts.
    void PutServerKey(const std::string& main, const std::string& path, const KeyProps& props) {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey(server, main, "", key, 8), 1) << main;
        std::string prefix;
        std::stringstream parts(path);
        std::string part;
        // Walks down one level at a time. For the path "a\b" `next` is "a", then "a\b". An empty
        // path skips the loop and leaves the properties to the main key itself.
        while (!path.empty() && std::getline(parts, part, '\\')) {
            const std::string next = prefix.empty() ? part : prefix + "\\" + part;
            if (ReopenSubKey(key, next, 8) != 1) {
                // The failed reopen found no such level, so the handle is put on the parent before
                // the child is appended there. An empty prefix stands for the main key.
                ASSERT_EQ(ReopenSubKey(key, prefix, 8), 1) << prefix;
                std::string name = part;
                ASSERT_EQ(AppendSubKey(key, name), 1) << next;
            }
            prefix = next;
        }
        // After an append the handle was last set to the parent, so it must be moved to the full
        // path before the properties are written.
        ASSERT_EQ(ReopenSubKey(key, path, 8), 1);
        for (const auto& [name, text] : props) ASSERT_TRUE(PutKeyPropertyString(name, text, key));
        CloseCTHandle(key);
    }
    void DropServerProperty(const std::string& main, const std::string& path,
                            const std::string& name) {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey(server, main, path, key, 8), 1);
        // The result is not checked: dropping a property that isn't there passes without a word.
        DeleteProperty(key, name);
        CloseCTHandle(key);
    }

    // The same in a local tree file; `flags` are those of a main key made here.
    static void PutLocalKey(void*& file, const std::string& main, const std::string& path,
                            const KeyProps& props, unsigned flags = 0) {
        void* key = reinterpret_cast<void*>(-1);
        // `flags` count only when the main key is missing. An existing main key is opened as it
        // is.
        if (ARB_OpenKey(file, key, main, "", 8) != 1) {
            ARB_CloseARBHandle(key);
            ASSERT_EQ(ARB_OpenKey(file, key, main, "", 1 | flags), 1) << main;
            ARB_CloseARBHandle(key);
            // The new main key is closed and opened again with mode 8, so the walk below starts
            // from the same kind of handle in both cases.
            ASSERT_EQ(ARB_OpenKey(file, key, main, "", 8), 1) << main;
        }
        std::string prefix;
        std::stringstream parts(path);
        std::string part;
        // The same walk as in PutServerKey, with the calls for local files.
        while (!path.empty() && std::getline(parts, part, '\\')) {
            const std::string next = prefix.empty() ? part : prefix + "\\" + part;
            if (ARB_ReopenSubKey(key, next, 8) != 1) {
                ASSERT_EQ(ARB_ReopenSubKey(key, prefix, 8), 1) << prefix;
                std::string name = part;
                ASSERT_EQ(ARB_AppendSubKey(key, name), 1) << next;
            }
            prefix = next;
        }
        ASSERT_EQ(ARB_ReopenSubKey(key, path, 8), 1);
        for (const auto& [name, text] : props) {
            vorn::VariableData value(text.c_str());
            // Appending is tried first. A refusal is taken to mean that the property exists, and
            // its value is then replaced, so a test can call this again for the same key with new
            // values.
            if (ARB_AppendProperty(key, name, value) != 1) {
                ASSERT_EQ(ARB_EditProperty(key, name, value), 1) << name;
            }
        }
        ARB_CloseARBHandle(key);
    }
    // A property of a local key as text; "<no key>" or "<absent>" when there is none.
    static std::string LocalText(void*& file, const std::string& main, const std::string& path,
                                 const std::string& name, unsigned mode = 8) {
        void* key = reinterpret_cast<void*>(-1);
        // The two failure texts differ so that an expectation shows whether the key or only the
        // property is missing. `mode` is passed to the open call as given.
        if (ARB_OpenKey(file, key, main, path, mode) != 1) {
            ARB_CloseARBHandle(key);
            return "<no key>";
        }
        std::string text = GetTreePropertyString(name, "<absent>", key);
        ARB_CloseARBHandle(key);
        return text;
    }
    static bool LocalKeyExists(void*& file, const std::string& main, const std::string& path,
                               unsigned mode = 8) {
        void* key = reinterpret_cast<void*>(-1);
        const bool found = ARB_OpenKey(file, key, main, path, mode) == 1;
        // The handle is closed whether or not the open worked, as in LocalText.
        ARB_CloseARBHandle(key);
        return found;
    }

    // Null before SetUp has made it, which is why TearDown and CloseStores check it first.
    std::unique_ptr<CHqDataDocoment> document_;
};
