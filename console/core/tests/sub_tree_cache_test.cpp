// Local copies of server sub-trees: which copies are refreshed, the retries of a refused
// export, what a failed export or import leaves behind, and the completeness markers.
#include "console/core/sub_tree_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "cache_fixture.h"
#include "console/core/app_data_lock.h"
#include "console/core/client_ini_flag.h"
#include "console/core/document_caches.h"

namespace {

// The data server refuses the next `count` sub-tree exports with 46.
standins::Fault RefusedExports(int count) {
    // A count of 0 removes the limit: FailedExportKeepsTheStaleLocalCopy passes it so that exports
    // stay refused until ClearFaults is called.
    standins::Fault fault{standins::FaultKind::ForceStatus, 3, 8, count, 0, 46};
    // The fault must leave other requests alone: RefusedExportsAreRetriedUnderNewTransferNames
    // injects it first and then still asserts that OpenKey returns 1.
    fault.operation = 48;
    return fault;
}

// Each test starts with the stores open. Template tests work on the document's m_hTemplateCache,
// entity and topology tests on its m_hGroupCache.
class SubTreeCacheTest : public CacheFixture {
protected:
    void SetUp() override {
        CacheFixture::SetUp();
        OpenStores();
    }
    CSubTreeCache& Cache() { return document_->Caches().SubTrees(); }
};

TEST_F(SubTreeCacheTest, MarkerReadsOneOrAbsentAsComplete) {
    struct Case {
        const char* value;  // null: no key
        bool complete;
    } cases[] = {{nullptr, true}, {"1", true}, {"0", false}, {"2", false}, {"x", false}};
    for (const Case& c : cases) {
        // A null value makes WritePrivateProfileStringA delete the key, so the first row tests a
        // missing entry and not an empty one.
        if (c.value != nullptr)
            WriteConfig("7-group-dev", c.value);
        else
            WritePrivateProfileStringA("Client", "7-group-dev", nullptr,
                                       (Program() / "config.ini").c_str());
        // The fallback text is needed because a null char pointer must not be streamed into the
        // message.
        EXPECT_EQ(IsClientIniFlagSet("7-group-dev"), c.complete) << (c.value ? c.value : "none");
    }
    // Clearing has to write "0" and not delete the key, since an absent key counts as complete.
    ClearClientIniFlag("En-plug");
    EXPECT_EQ(ReadConfig("En-plug"), "0");
    EXPECT_FALSE(IsClientIniFlagSet("En-plug"));
    SetClientIniFlag("En-plug");
    EXPECT_EQ(ReadConfig("En-plug"), "1");
}

TEST_F(SubTreeCacheTest, TemplateSyncCopiesOnlyTheMainKeysWhoseVersionDiffers) {
    // The server holds zq_version 7 on both main keys.
    struct Case {
        const char* name;
        const char* localTemplates;  // null: no local main key
        const char* localPlugins;
        // The expected flags follow from inequality, not from age: a local 8 against the server's
        // 7 is copied just as a local 6 is. The two main keys are judged separately, so one can be
        // copied while the other stays.
        bool templatesCopied;
        bool pluginsCopied;
    } cases[] = {
        {"first start", nullptr, nullptr, true, true},
        {"both current", "7", "7", false, false},
        {"plug-ins behind", "7", "6", false, true},
        {"templates ahead", "8", "7", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an empty cache folder. The stores are closed first because Windows can
        // refuse to delete files that are still open.
        CloseStores();
        std::filesystem::remove_all(CacheFolder());
        std::filesystem::create_directories(CacheFolder());
        // Without this deletion the "1" written by the first row would still be there in the "both
        // current" row, which expects "<absent>".
        WritePrivateProfileStringA("Client", "En-plug", nullptr,
                                   (Program() / "config.ini").c_str());
        OpenStores();
        // This refers to the document's own variable and is not a copy of the handle, so the
        // helpers and the sync use whatever the member holds after the stores were reopened.
        void*& local = document_->m_hTemplateCache;
        if (c.localTemplates)
            PutLocalKey(local, "EntityTemplate", "", {{"zq_version", c.localTemplates}});
        if (c.localPlugins) PutLocalKey(local, "PluginData", "", {{"zq_version", c.localPlugins}});

        // The result is 1 even when nothing had to be copied; it reports that the local copy is
        // current, not that work was done.
        EXPECT_EQ(Cache().SyncTemplateCache(server, local), 1);
        EXPECT_EQ(Cache().GetServerTemplateVersion(), 7);
        // The setup creates just the bare main keys, so a sub-key found here can have come only
        // from an import.
        EXPECT_EQ(LocalKeyExists(local, "EntityTemplate", "Server\\Windows"), c.templatesCopied);
        EXPECT_EQ(LocalKeyExists(local, "PluginData", "Ping"), c.pluginsCopied);
        if (c.templatesCopied) {
            EXPECT_EQ(LocalText(local, "EntityTemplate", "", "zq_version"), "7");
        }
        if (c.pluginsCopied) {
            EXPECT_EQ(LocalText(local, "PluginData", "", "zq_version"), "7");
        }
        // The marker is touched only when an import takes place: with both versions at 7 it stays
        // absent, otherwise it ends at "1".
        EXPECT_EQ(ReadConfig("En-plug"), c.templatesCopied || c.pluginsCopied ? "1" : "<absent>");
    }
    void* none = reinterpret_cast<void*>(-1);
    EXPECT_EQ(Cache().SyncTemplateCache(server, none), 0);
}

TEST_F(SubTreeCacheTest, RefusedTemplateExportKeepsTheLocalCopyAndTheNextSyncRecovers) {
    void*& local = document_->m_hTemplateCache;
    // The templates are behind (6 against 7) and the plug-ins are current, so the single refusal
    // falls on the template export. One refusal is enough to fail this sync, unlike
    // ExportEntityCache, which tries again by itself.
    PutLocalKey(local, "EntityTemplate", "", {{"zq_version", "6"}});
    PutLocalKey(local, "EntityTemplate", "Server\\Windows", {{"zqlabel", "Old label"}});
    PutLocalKey(local, "PluginData", "", {{"zq_version", "7"}});
    server_->InjectFault(RefusedExports(1));
    const int timeout = GetTimeout();

    EXPECT_EQ(Cache().SyncTemplateCache(server, local), 0);
    EXPECT_EQ(GetTimeout(), timeout) << "the export lifts no other thread's time-out";
    EXPECT_EQ(LocalText(local, "EntityTemplate", "", "zq_version"), "6");
    EXPECT_EQ(LocalText(local, "EntityTemplate", "Server\\Windows", "zqlabel"), "Old label");
    EXPECT_EQ(ReadConfig("En-plug"), "<absent>") << "no import was begun";

    // The handle that saw the failure was closed; the pool opens a fresh one.
    EXPECT_EQ(Cache().SyncTemplateCache(server, local), 1);
    EXPECT_EQ(LocalText(local, "EntityTemplate", "", "zq_version"), "7");
    EXPECT_EQ(LocalText(local, "EntityTemplate", "Server\\Windows", "zqlabel"), "Windows server");
    EXPECT_EQ(ReadConfig("En-plug"), "1");
}

TEST_F(SubTreeCacheTest, FailedImportLeavesTheMarkerAtZero) {
    void*& local = document_->m_hTemplateCache;
    // The templates are already at 7, which leaves the plug-in import as the one step that can
    // fail.
    PutLocalKey(local, "EntityTemplate", "", {{"zq_version", "7"}});
    // A read-only main key (without a version, so it differs) refuses the import.
    PutLocalKey(local, "PluginData", "", {}, 0x800);
    EXPECT_EQ(Cache().SyncTemplateCache(server, local), 0);
    // The marker drops to "0" before the import and returns to "1" only on success, so an
    // interrupted copy stays recognisable. A refused export, by contrast, leaves the marker as it
    // was.
    EXPECT_EQ(ReadConfig("En-plug"), "0");
    EXPECT_FALSE(IsClientIniFlagSet("En-plug"));
}

TEST_F(SubTreeCacheTest, EqualStampsEndOnlyTheLogicMapsCopy) {
    PutServerKey("ZQSE", "Logic", {{"zq_updatedatatime", "2026-12-01 10:00:00"}});
    PutLocalKey(document_->m_hGroupCache, "ZQSE", "Logic",
                {{"zq_updatedatatime", "2026-12-01 10:00:00"}, {"zqlabel", "local"}});
    void* none = reinterpret_cast<void*>(-1);
    EXPECT_EQ(Cache().ExportEntityCache("Logic", none), 1);
    // The suffix -1 belongs to the first attempt, so the missing file shows that no export was
    // even started.
    EXPECT_FALSE(std::filesystem::exists(CSubTreeCache::EntityTransferFile("1", -1)));
    EXPECT_EQ(LocalText(document_->m_hGroupCache, "ZQSE", "Logic", "zqlabel"), "local");
    EXPECT_NE(ClientLog().find("no need end download dev Logic"), std::string::npos);

    // A device with equal stamps is exported all the same, and comes with its sub-keys.
    PutServerKey("ZQSE", "1\\1.SD\\1.SD.1", {{"zq_updatedatatime", "same"}});
    PutLocalKey(document_->m_hGroupCache, "ZQSE", "1\\1.SD\\1.SD.1",
                {{"zq_updatedatatime", "same"}, {"zqtype", "2"}});
    EXPECT_EQ(Cache().ExportEntityCache("1.SD.1", none), 1);
    EXPECT_TRUE(std::filesystem::exists(CSubTreeCache::EntityTransferFile("1", -1)));
    EXPECT_NE(ClientLog().find("error bad cache dev 1.SD.1"), std::string::npos)
        << "a device copy without sub-keys is reported";
    std::list<std::string> names;
    void* key = reinterpret_cast<void*>(-1);
    // With 40 the key is found by its bare id, although it was stored under the full path
    // 1\1.SD\1.SD.1.
    ASSERT_EQ(ARB_OpenKey(document_->m_hGroupCache, key, "ZQSE", "1.SD.1", 40), 1);
    EXPECT_EQ(ARB_SelectSubKeys(key, names), 1);
    ARB_CloseARBHandle(key);
    EXPECT_FALSE(names.empty());
    EXPECT_EQ(none, reinterpret_cast<void*>(-1)) << "the caller's -1 stays -1";
}

TEST_F(SubTreeCacheTest, RefusedExportsAreRetriedUnderNewTransferNames) {
    struct Case {
        const char* name;
        bool nnm;
        // Objects get five attempts and the topology four. Four refusals therefore still let an
        // object through on its fifth attempt, whose file carries the suffix -3, while the same
        // four use up every topology attempt.
        int refusals;
        int result;
        const char* lastFile;
    } cases[] = {
        {"objects, four refusals", false, 4, 1, "tmp/1-group-dev-3_imd"},
        {"objects, five refusals", false, 5, 0, nullptr},
        {"topology, three refusals", true, 3, 1, "tmp/nnm-tmp-3_imd"},
        {"topology, four refusals", true, 4, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_->ClearFaults();
        // Removing the folder ensures that the transfer file checked below was written by this
        // row.
        std::filesystem::remove_all(Program() / "tmp");
        // The row's name serves as a stamp that differs each time. With a fixed stamp, the copy
        // imported by the third row would count as current in the fourth, and no export would be
        // tried.
        PutServerKey("NNM", "Topo", {{"zq_updatedatatime", c.name}});
        // The log keeps growing across rows, so only the difference from this count belongs to the
        // row.
        const int failuresBefore = Count(ClientLog(), "failed,errid:46");
        server_->InjectFault(RefusedExports(c.refusals));
        int result = 0;
        if (c.nnm) {
            void* key = reinterpret_cast<void*>(-1);
            ASSERT_EQ(OpenKey(server, "NNM", "", key, 8), 1);
            result = Cache().ExportNnmCache(key, "Topo");
            CloseCTHandle(key);
        } else {
            void* none = reinterpret_cast<void*>(-1);
            result = Cache().ExportEntityCache("1.SD.2", none);
        }
        EXPECT_EQ(result, c.result);
        if (c.lastFile) {
            EXPECT_TRUE(std::filesystem::exists(Program() / c.lastFile));
        }
        // Refusals that a later attempt makes good are not logged this way; the error line appears
        // once, when the attempts are used up.
        EXPECT_EQ(Count(ClientLog(), "failed,errid:46") - failuresBefore, c.result ? 0 : 1);
    }
}

TEST_F(SubTreeCacheTest, FailedExportKeepsTheStaleLocalCopy) {
    PutServerKey("ZQSE", "1\\1.SD\\1.SD.1", {{"zq_updatedatatime", "new"}});
    PutLocalKey(document_->m_hGroupCache, "ZQSE", "1\\1.SD\\1.SD.1",
                {{"zq_updatedatatime", "old"}, {"zqname", "Kept"}});
    PutServerKey("NNM", "Topo", {{"zq_updatedatatime", "new"}});
    PutLocalKey(document_->m_hGroupCache, "NNM", "Topo",
                {{"zq_updatedatatime", "old"}, {"zqname", "Kept"}});
    server_->InjectFault(RefusedExports(0));  // every export refused

    void* none = reinterpret_cast<void*>(-1);
    EXPECT_EQ(Cache().ExportEntityCache("1.SD.1", none), 0);
    EXPECT_EQ(LocalText(document_->m_hGroupCache, "ZQSE", "1.SD.1", "zqname", 40), "Kept");
    void* nnm = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "NNM", "", nnm, 8), 1);
    EXPECT_EQ(Cache().ExportNnmCache(nnm, "Topo"), 0);
    CloseCTHandle(nnm);
    EXPECT_EQ(LocalText(document_->m_hGroupCache, "NNM", "Topo", "zqname"), "Kept");

    // Once the server exports again the copy is replaced.
    server_->ClearFaults();
    EXPECT_EQ(Cache().ExportEntityCache("1.SD.1", none), 1);
    EXPECT_EQ(LocalText(document_->m_hGroupCache, "ZQSE", "1.SD.1", "zq_updatedatatime", 40),
              "new");
    // The import replaces the whole key and does not merge into it, so the local name is gone
    // along with the old stamp.
    EXPECT_NE(LocalText(document_->m_hGroupCache, "ZQSE", "1.SD.1", "zqname", 40), "Kept");
    EXPECT_EQ(ReadConfig("1-group-dev"), "1");
}

TEST_F(SubTreeCacheTest, CallerHandleIsMovedButNeverReplaced) {
    // A handle on another main key cannot reach the path: the copy is made through a lease of
    // the pool, and the caller's variable keeps its own handle.
    void* nnm = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "NNM", "", nnm, 8), 1);
    void* const before = nnm;
    EXPECT_EQ(Cache().ExportEntityCache("1.SD.3", nnm), 1);
    EXPECT_EQ(nnm, before);
    EXPECT_EQ(ReopenSubKey(nnm, "Topo", 8), 1) << "still the caller's NNM handle";
    CloseCTHandle(nnm);
    EXPECT_TRUE(LocalKeyExists(document_->m_hGroupCache, "ZQSE", "1.SD.3", 40));

    void* none = reinterpret_cast<void*>(-1);
    EXPECT_EQ(Cache().ExportEntityCache("9.SD.404", none), 0) << "no such key on the server";
}

TEST_F(SubTreeCacheTest, TopologyWithoutStampsOnEitherSideIsCurrent) {
    // With the stamp missing on both sides the two compare as equal, so the call returns 1 without
    // an export and the local name survives.
    DropServerProperty("NNM", "Topo", "zq_updatedatatime");
    PutLocalKey(document_->m_hGroupCache, "NNM", "Topo", {{"zqname", "local"}});
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "NNM", "", key, 8), 1);
    EXPECT_EQ(Cache().ExportNnmCache(key, "Topo"), 1);
    CloseCTHandle(key);
    EXPECT_FALSE(std::filesystem::exists(CSubTreeCache::NnmTransferFile(-1)));
    EXPECT_EQ(LocalText(document_->m_hGroupCache, "NNM", "Topo", "zqname"), "local");
}

// Records whether another thread could take the application-wide data lock while a box shows.
class LockProbeHost : public TestDataHost {
public:
    int MessageBox(const std::string& text, unsigned type) override {
        // The attempt runs on a second thread because the calling thread may own the lock itself,
        // and try_lock from the owner would prove nothing. The join guarantees that lockFree is
        // set before the box is recorded.
        std::thread([this] {
            if (AppDataMutex().try_lock()) {
                lockFree = true;
                AppDataMutex().unlock();
            }
        }).join();
        return TestDataHost::MessageBox(text, type);
    }
    std::atomic<bool> lockFree{false};
};

TEST_F(SubTreeCacheTest, TopologyOpenErrorIsShownAfterTheDataLockIsGivenUp) {
    LockProbeHost probe;
    probe.serverAddress = server;
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "NNM", "", key, 8), 1);
    // The missing sub-key makes the open fail inside the export, which then returns 0 and reports
    // the error through the probe's MessageBox.
    EXPECT_EQ(Cache().ExportNnmCache(key, "NoSuchMap"), 0);
    CloseCTHandle(key);
    ASSERT_EQ(probe.boxes.size(), 1u);
    EXPECT_EQ(probe.boxes[0], "14") << "the error number alone";
    EXPECT_TRUE(probe.lockFree);
    // The probe is local to this test, so the fixture's host must be back in place before the
    // probe is destroyed.
    SetDataHost(&host_);
}

}  // namespace
