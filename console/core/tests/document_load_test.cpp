// The document's initial load: the two cache files, their names in Load.ini and their rotation,
// the reuse rules, the top group, and the template loader it starts.
#include "console/core/document_load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "cache_fixture.h"
#include "console/core/document_caches.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"

namespace {

// The value of a cache handle with nothing open behind it; it is not null, so a null check would
// take a closed cache for an open one.
void* const kNoHandle = reinterpret_cast<void*>(-1);

// The hook is handed only the document, so what it saw reaches the tests through this global. It
// stays null as long as no background load is started.
CHqDataDocoment* g_hookDocument = nullptr;
void RecordBackgroundLoad(CHqDataDocoment& document) { g_hookDocument = &document; }

class DocumentLoadTest : public CacheFixture {
protected:
    // The base set-up must run first, since Load goes through the document. The progress callback
    // captures the fixture and collects every report in steps_, whose order the tests compare.
    void SetUp() override {
        CacheFixture::SetUp();
        DocumentLoadSettings settings;
        settings.server = server;
        settings.userId = "1";
        settings.progress = [this](int text, int percent) { steps_.emplace_back(text, percent); };
        Load().SetSettings(settings);
    }
    // The hook is cleared before the base tears down, so that it cannot carry over into another
    // test.
    void TearDown() override {
        SetBackgroundLoadHook(nullptr);
        g_hookDocument = nullptr;
        CacheFixture::TearDown();
    }
    CDocumentLoad& Load() { return document_->Caches().Load(); }
    // Starts from the present settings, so the server, the user id and the progress callback
    // survive the change of the flag.
    void SetUseCache(bool on) {
        DocumentLoadSettings settings = Load().Settings();
        settings.useCache = on;
        Load().SetSettings(settings);
    }
    // The default text tells a missing key apart from one that is stored empty.
    std::string LoadIni(const std::string& key) {
        char buffer[256] = {};
        GetPrivateProfileStringA("Client", key.c_str(), "<absent>", buffer, sizeof buffer,
                                 (CacheFolder() / "Load.ini").c_str());
        return buffer;
    }
    void SetLoadIni(const std::string& key, const std::string& value) {
        WritePrivateProfileStringA("Client", key.c_str(), value.c_str(),
                                   (CacheFolder() / "Load.ini").c_str());
    }
    // A cache file of that name holding one key, closed again.
    void MakeStore(const std::string& name) {
        void* file = kNoHandle;
        ASSERT_EQ(ARB_OpenFile((CacheFolder() / name).c_str(), file, 1), 1);
        // This key is the marker for reuse: if it is still there after an open, the old data was
        // kept; if not, the cache was emptied.
        PutLocalKey(file, "ZQSE", "kept", {{"zqlabel", "from an earlier run"}});
        // The store has to be closed here, because a file that is still held makes the load move
        // to another rotation name.
        ARB_CloseARBFHandle(file);
    }

    std::vector<std::pair<int, int>> steps_;
};

TEST_F(DocumentLoadTest, CacheNamesAreTheBaseOrItsSixRotations) {
    const std::string base = "7-group-dev";
    struct Case {
        const char* name;
        bool cacheName;
        int rotation;
    } cases[] = {
        {"7-group-dev", true, 0},
        {"7-group-dev_0", true, 0},
        {"7-group-dev_5", true, 5},
        {"7-group-dev_6", false, 6},
        {"7-group-dev_12", false, 12},
        {"7-group-dev_", false, 0},
        {"7-group", false, -1},
        {"../../7-group-dev", false, 0},
        {"7-group-dev_1/../../x", false, 1},
        {"8-group-dev_1", false, 1},
        {"", false, -1},
    };
    // The two functions are checked apart because RotationNumber does not validate. It gives 12
    // for 7-group-dev_12 and 1 for 8-group-dev_1, both of which IsCacheName turns down, so its
    // number means something only for an accepted name.
    for (const Case& c : cases) {
        EXPECT_EQ(CDocumentLoad::IsCacheName(base, c.name), c.cacheName) << c.name;
        EXPECT_EQ(CDocumentLoad::RotationNumber(base, c.name), c.rotation) << c.name;
    }
}

TEST_F(DocumentLoadTest, FirstStartOpensBothCachesUnderTheirBaseNames) {
    ASSERT_FALSE(std::filesystem::exists(CacheFolder() / "Load.ini"));
    EXPECT_TRUE(Load().OpenGroupCache());
    EXPECT_TRUE(Load().OpenTemplateCache());
    EXPECT_NE(document_->m_hGroupCache, kNoHandle);
    EXPECT_NE(document_->m_hTemplateCache, kNoHandle);
    // The user id 1 from the settings is the prefix of both the group cache name and its key in
    // Load.ini. The template cache has no such prefix.
    EXPECT_EQ(document_->m_strGroupCacheFile, "1-group-dev");
    EXPECT_EQ(document_->m_strTemplateCacheFile, "En-plug");
    EXPECT_EQ(LoadIni("1-newdb"), "1-group-dev");
    EXPECT_EQ(LoadIni("newen"), "En-plug");
    // The store adds 001 to the name it is opened under, so the file on disk differs from the name
    // kept in the document and in Load.ini.
    EXPECT_TRUE(std::filesystem::exists(CacheFolder() / "1-group-dev001"));
    EXPECT_TRUE(std::filesystem::exists(CacheFolder() / "En-plug001"));
    // An open group cache is never opened twice.
    EXPECT_FALSE(Load().OpenGroupCache());
}

// Data is reused only when the flag is set and the config key does not forbid it. A missing key
// counts as permission; 0 and 2 both force an empty cache, even with the flag on.
TEST_F(DocumentLoadTest, UseCacheFlagAndConfigKeyDecideWhetherDataIsReused) {
    struct Case {
        const char* name;
        bool useCache;
        const char* configValue;  // for both file names; null: no key
        bool kept;
    } cases[] = {
        {"reuse", true, nullptr, true}, {"use-cache clear", false, nullptr, false},
        {"key 0", true, "0", false},    {"key 2 (import cut short)", true, "2", false},
        {"key 1", true, "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stores of the previous case are closed first, so that the files can be opened again
        // and filled with the marker.
        CloseStores();
        MakeStore("1-group-dev");
        MakeStore("En-plug");
        for (const char* name : {"1-group-dev", "En-plug"}) {
            // The key is the cache's base name. A null value deletes it, so the cases without a
            // key do not inherit one from an earlier case.
            WritePrivateProfileStringA("Client", name, c.configValue,
                                       (Program() / "config.ini").c_str());
        }
        SetUseCache(c.useCache);
        ASSERT_TRUE(Load().OpenGroupCache());
        ASSERT_TRUE(Load().OpenTemplateCache());
        EXPECT_EQ(LocalKeyExists(document_->m_hGroupCache, "ZQSE", "kept"), c.kept);
        EXPECT_EQ(LocalKeyExists(document_->m_hTemplateCache, "ZQSE", "kept"), c.kept);
    }
}

TEST_F(DocumentLoadTest, CacheThatCannotBeOpenedMovesToTheNextRotationName) {
    // Rotation adds one to the remembered number and wraps after 5: the bare base moves to _1, _2
    // to _3 and _5 to _0.
    struct Case {
        const char* remembered;  // Load.ini's name; null: none
        const char* locked;      // the file another process holds
        const char* opened;
    } cases[] = {
        {nullptr, "1-group-dev", "1-group-dev_1"},
        {"1-group-dev_2", "1-group-dev_2", "1-group-dev_3"},
        {"1-group-dev_5", "1-group-dev_5", "1-group-dev_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locked);
        CloseStores();
        // The folder is emptied so that neither Load.ini nor a rotation file of the previous case
        // decides which name is tried.
        std::filesystem::remove_all(CacheFolder());
        std::filesystem::create_directories(CacheFolder());
        if (c.remembered) SetLoadIni("1-newdb", c.remembered);
        MakeStore(c.locked);
        void* holder = kNoHandle;
        // A second open handle plays the other process: while it is held, the load cannot open
        // this name and has to rotate.
        ASSERT_EQ(ARB_OpenFile((CacheFolder() / c.locked).c_str(), holder, 1), 1);
        EXPECT_TRUE(Load().OpenGroupCache());
        EXPECT_EQ(document_->m_strGroupCacheFile, c.opened);
        // The new name must be remembered, so that the next start begins with it and not with the
        // name that was held.
        EXPECT_EQ(LoadIni("1-newdb"), c.opened);
        // The data went along with the name.
        EXPECT_TRUE(LocalKeyExists(document_->m_hGroupCache, "ZQSE", "kept"));
        ARB_CloseARBFHandle(holder);
    }

    // The template cache rotates the same way, and reports success even when nothing opens.
    CloseStores();
    MakeStore("En-plug");
    void* holder = kNoHandle;
    ASSERT_EQ(ARB_OpenFile((CacheFolder() / "En-plug").c_str(), holder, 1), 1);
    EXPECT_TRUE(Load().OpenTemplateCache());
    EXPECT_EQ(document_->m_strTemplateCacheFile, "En-plug_1");
    EXPECT_EQ(LoadIni("newen"), "En-plug_1");
    ARB_CloseARBFHandle(holder);
}

// A cache that cannot be read and that no other console holds (a corrupt file) is set aside
// under a stamped name and made anew under its own name, to be filled from the server: no
// rotation copy is left behind, and the next start opens the new one as it is.
TEST_F(DocumentLoadTest, AnUnreadableCacheIsSetAsideAndMadeAnew) {
    CloseStores();
    std::filesystem::remove_all(CacheFolder());
    std::filesystem::create_directories(CacheFolder());
    // The bytes go straight into the data file, past the store's own functions, so they form no
    // valid store. Nobody holds the file, which sets this case apart from the rotation above.
    for (const char* base : {"1-group-dev", "En-plug"})
        std::ofstream(CacheFolder() / (std::string(base) + "001")) << std::string(9000, 'Z');
    const auto names = [this] {
        std::vector<std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(CacheFolder()))
            all.push_back(entry.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    };
    // The first pass sets the bad files aside and the second opens what the first made. A count
    // above two in the second pass would mean that the new files were rejected as well.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        CloseStores();
        ASSERT_TRUE(Load().OpenGroupCache());
        ASSERT_TRUE(Load().OpenTemplateCache());
        EXPECT_NE(document_->m_hGroupCache, kNoHandle);
        EXPECT_NE(document_->m_hTemplateCache, kNoHandle);
        EXPECT_EQ(document_->m_strGroupCacheFile, "1-group-dev");
        EXPECT_EQ(document_->m_strTemplateCacheFile, "En-plug");
        EXPECT_EQ(LoadIni("1-newdb"), "1-group-dev");
        int aside = 0;
        for (const std::string& name : names()) {
            // An underscore occurs only in rotation names: the base names and the stamp use
            // hyphens, and Load.ini has neither.
            EXPECT_EQ(name.find('_'), std::string::npos) << "a rotation copy: " << name;
            if (name.find(".unreadable-") != std::string::npos) {
                ++aside;
                // The stamp: <base>001.unreadable-YYYYMMDD-HHMMSS.
                EXPECT_EQ(name.size() - name.find(".unreadable-"), 27u) << name;
            }
        }
        EXPECT_EQ(aside, 2) << "both set aside once, on the first start only";
    }
}

TEST_F(DocumentLoadTest, GroupCacheFailsWhenNoDataFileIsLeftToRotate) {
    std::filesystem::remove_all(CacheFolder());  // nothing can be created there
    EXPECT_FALSE(Load().OpenGroupCache());
    EXPECT_EQ(document_->m_hGroupCache, kNoHandle);
    // Unlike the group cache, the template cache reports success with nothing open. Code that goes
    // on to use it has to look at the handle, not at the result.
    EXPECT_TRUE(Load().OpenTemplateCache());
    EXPECT_EQ(document_->m_hTemplateCache, kNoHandle);
    EXPECT_EQ(document_->m_strTemplateCacheFile, "En-plug");
}

TEST_F(DocumentLoadTest, LoadIniNamesOutsideTheRulesFallBackToTheBase) {
    // Each name breaks a different rule: _6 is one past the last rotation, 7-group-dev has another
    // user's prefix, and the last one starts like a valid rotation but goes on as a path. Checking
    // only the beginning of a name would let that one through.
    const char* names[] = {"../../escape", "1-group-dev_6", "1-group-dev_12",
                           "/tmp/escape",  "7-group-dev",   "1-group-dev_1/../../escape"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        CloseStores();
        SetLoadIni("1-newdb", name);
        SetLoadIni("newen", name);
        ASSERT_TRUE(Load().OpenGroupCache());
        ASSERT_TRUE(Load().OpenTemplateCache());
        EXPECT_EQ(document_->m_strGroupCacheFile, "1-group-dev");
        EXPECT_EQ(document_->m_strTemplateCacheFile, "En-plug");
        // The rejected name is also overwritten in Load.ini, so it does not come back at the next
        // start.
        EXPECT_EQ(LoadIni("1-newdb"), "1-group-dev");
    }
    // These are the places the path names would lead to, with the store's 001 added.
    EXPECT_FALSE(std::filesystem::exists(Program() / "escape001"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/escape001"));
}

TEST_F(DocumentLoadTest, TopGroupIsTheZqtype4KeyOutsideTheReservedNames) {
    PutServerKey("ZQSE", "1", {{"zqtype", "4"}, {"zqlabel", "HQ"}, {"zqindex", "3"}});
    // Without a stamp on the server the loader has to supply one, which the end of the test reads
    // back.
    DropServerProperty("ZQSE", "1", "zq_updatedatatime");
    // The reserved keys have type 4 as well, so only their names can keep them out; key 77 has an
    // ordinary name and is kept out by its type.
    for (const char* reserved : {"Group", "Report", "AllMonitorId", "Logic"})
        PutServerKey("ZQSE", reserved, {{"zqtype", "4"}, {"zqlabel", reserved}});
    PutServerKey("ZQSE", "77", {{"zqtype", "3"}, {"zqlabel", "Not a top group"}});

    Load().LoadTopGroup();
    CCommObj* root = Load().GetRootObject();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_strId.str(), "1");
    EXPECT_EQ(root->m_nType, 4);
    EXPECT_EQ(root->m_strName.str(), "HQ");
    EXPECT_EQ(root->m_nIndex, 3);
    CCommObj* found = nullptr;
    EXPECT_EQ(document_->FindCommObj("1", found), 0);
    EXPECT_EQ(found, root);
    // The top group is the root of the object tree: the loader hangs its objects below it.
    TreeData* rootNode = document_->GetRootNode();
    EXPECT_EQ(document_->LookupTreeData("1"), rootNode);
    EXPECT_EQ(rootNode->GetName().str(), "HQ");
    EXPECT_EQ(rootNode->m_nType, 4);
    // FindCommObj answers 1 for an unknown id, the opposite of the 0 expected for the root above.
    for (const char* other : {"Group", "Report", "AllMonitorId", "Logic", "77"})
        EXPECT_EQ(document_->FindCommObj(other, found), 1) << other;

    // The empty stamp was set on the server, and the object keeps the same text.
    void* key = kNoHandle;
    // The stamp is read from the server again and not from the cache, to show that it was really
    // stored there.
    ASSERT_EQ(OpenKey(server, "ZQSE", "1", key, 40), 1);
    const std::string stamp = GetKeyPropertyString("zq_updatedatatime", "", key);
    CloseCTHandle(key);
    EXPECT_FALSE(stamp.empty());
    EXPECT_EQ(root->m_strUpdateTime.str(), stamp);
    // Each top group read reports twice: the sample's branch office and this one.
    EXPECT_EQ(steps_, (std::vector<std::pair<int, int>>{
                          {34864, 10}, {34863, 15}, {34863, 30}, {34863, 15}, {34863, 30}}));
    EXPECT_NE(ClientLog().find("End DoSeedLoader"), std::string::npos);
}

TEST_F(DocumentLoadTest, WithoutGroupCacheTheLoadStopsAfterTheNotice) {
    std::filesystem::remove_all(CacheFolder());
    SetBackgroundLoadHook(RecordBackgroundLoad);
    // The result is 1 here as well as after a full load, so it does not tell whether anything was
    // loaded. The missing root object and the reports ending at 5 percent do.
    EXPECT_EQ(document_->BeginLoad(), 1);
    EXPECT_EQ(Load().GetRootObject(), nullptr);
    EXPECT_FALSE(document_->IsTemplateLoadRunning());
    EXPECT_EQ(g_hookDocument, nullptr) << "no thread is started";
    EXPECT_EQ(steps_, (std::vector<std::pair<int, int>>{{34754, 1}, {33721, 5}}));
}

TEST_F(DocumentLoadTest, BeginLoadFillsTheTemplateCacheFromTheServer) {
    PutServerKey("ZQSE", "1", {{"zqtype", "4"}, {"zqlabel", "HQ"}});
    std::filesystem::create_directories(Program() / "tmp");
    // A leftover from an earlier transfer, under the group cache's file name. The load has to
    // remove it, which is checked once the templates are in.
    std::ofstream(Program() / "tmp" / "1-group-dev001") << "an earlier transfer";
    SetBackgroundLoadHook(RecordBackgroundLoad);

    EXPECT_EQ(document_->BeginLoad(), 1);
    EXPECT_EQ(g_hookDocument, document_.get());
    // BeginLoad can return while the templates are still loading, so the checks on templates,
    // reports, log and config have to come after this wait.
    ASSERT_TRUE(document_->WaitTemplatesLoaded(std::chrono::seconds(60)));
    EXPECT_FALSE(document_->IsTemplateLoadRunning());
    EXPECT_EQ(document_->m_bTemplatesLoaded.load(), 1);
    EXPECT_FALSE(std::filesystem::exists(Program() / "tmp" / "1-group-dev001"));
    ASSERT_NE(Load().GetRootObject(), nullptr);

    const CEntityTemplateCache& templates = document_->Caches().Templates();
    // Find sees only what the walk cached, so a template can exist and still be absent here, as
    // Server shows further down. The icon of an uncached row is not compared.
    struct Case {
        const char* name;
        bool cached;
        const char* icon;
    } cases[] = {
        {"Server\\Windows", true, "ICON_WINDOWS"},
        {"Server\\Windows\\SubDevice\\Disk", true, "ICON_SERVER"},
        {"Network\\Networkset\\Switch", true, "ICON_SWITCH"},
        {"Network\\Networkset\\Router", true, "COMMON"},
        {"Server", false, ""},
        {"Server\\Windows\\Extra\\Probe", false, ""},
        {"Retired", false, ""},
        {"Retired\\SubDevice\\Old", false, ""},
        {"Switch", true, "SWITCH"},
    };
    for (const Case& c : cases) {
        CEntityBase* record = templates.Find(c.name);
        // Compares presence with the expectation, so a template that should have been left out
        // fails the test just as a missing one does.
        ASSERT_EQ(record != nullptr, c.cached) << c.name;
        if (record != nullptr) {
            EXPECT_EQ(record->m_strIcon.str(), c.icon) << c.name;
        }
    }
    // A lookup reads what the walk left out from the local copy.
    CEntityBase* server = document_->GetEntityTemplate("Server");
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->m_strLabel.str(), "Server");

    char schedule[64] = {};
    // The load also writes the server's task schedules to task.ini, one section each, with the
    // backslash as part of the section name.
    GetPrivateProfileStringA("task\\Schedule_1", "zqlabel", "", schedule, sizeof schedule,
                             (Program() / "task.ini").c_str());
    EXPECT_STREQ(schedule, "Office hours");
    // The two top groups of the sample report in turn.
    EXPECT_EQ(steps_, (std::vector<std::pair<int, int>>{{34754, 1},
                                                        {33721, 5},
                                                        {34864, 10},
                                                        {34863, 15},
                                                        {34863, 30},
                                                        {34863, 15},
                                                        {34863, 30},
                                                        {33855, 75}}));
    const std::string log = ClientLog();
    for (const char* line :
         {"Begin Load", "End DeleteFile", "End BeginBackgroundLoadDevice",
          "before export EntityTemplate", "end import Plugin", "Finish Load ThreadLoabEntityBase"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    // The key is 1 once the import is complete. As the reuse cases above show, 0 or 2 would make
    // the next start throw the cache away.
    EXPECT_EQ(ReadConfig("En-plug"), "1");
}

}  // namespace
