// The entity-template cache: the loader's built-in kinds and its walk of the local copy of
// EntityTemplate, lookups that read a miss from the local copy, and the loader's stop.
#include "console/core/entity_template_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "console/core/document_caches.h"
#include "console/core/hq_data_docoment.h"
#include "local_tree.h"
#include "platform/paths.h"
#include "testing/temp_folder.h"

namespace {

void* const kNoFile = reinterpret_cast<void*>(-1);

// A local template copy with every shape the walk tells apart.
void FillSampleTree(LocalTree& tree) {
    // A key that only groups: its templates are cached under their full paths, never K itself.
    tree.Put("EntityTemplate", "K", {{"zqlabel", "Kind"}});
    tree.Put("EntityTemplate", "K\\A",
             {{"zqIsTplDev", "1"}, {"zqlabel", "A"}, {"zqIcon", "ICON_A"}});
    tree.Put("EntityTemplate", "K\\B", {{"zqIsTplDev", "1"}, {"zqlabel", "B"}});
    // A template: only its SubDevice key is walked further.
    tree.Put("EntityTemplate", "T", {{"zqIsTplDev", "1"}, {"zqlabel", "T"}, {"zqIcon", "ICON_T"}});
    tree.Put("EntityTemplate", "T\\SubDevice\\S", {{"zqIsTplDev", "1"}, {"zqlabel", "S"}});
    tree.Put("EntityTemplate", "T\\Other\\O", {{"zqIsTplDev", "1"}});
    // Hidden with a template below it: neither is cached by the walk.
    tree.Put("EntityTemplate", "H", {{"zqishide", "1"}, {"zqIsTplDev", "1"}, {"zqlabel", "Hid"}});
    tree.Put("EntityTemplate", "H\\SubDevice\\U", {{"zqIsTplDev", "1"}});
    tree.Put("EntityTemplate", "G\\Hidden", {{"zqishide", "1"}, {"zqIsTplDev", "1"}});
    tree.Put("EntityTemplate", "G\\Shown", {{"zqishide", "0"}, {"zqIsTplDev", "1"}});
    // No icon and no label: "COMMON" and empty.
    tree.Put("EntityTemplate", "Bare", {{"zqIsTplDev", "1"}});
    // A template named like a built-in kind replaces it.
    tree.Put("EntityTemplate", "Group", {{"zqIsTplDev", "1"}, {"zqIcon", "SITE_FOLDER"}});
}

TEST(EntityTemplateCacheTest, WithoutLocalCopyOnlyTheBuiltInKindsAreKnown) {
    CEntityTemplateCache cache;
    void* none = kNoFile;
    bool syncAsked = false;
    bool afterWalk = false;
    cache.RunLoader(
        none,
        [&] {
            syncAsked = true;
            return 0;
        },
        [&] { afterWalk = true; });
    EXPECT_TRUE(syncAsked);
    EXPECT_TRUE(afterWalk) << "the schedules are read whatever the walk did";
    EXPECT_TRUE(cache.IsLoaded());
    EXPECT_EQ(cache.Size(), 9u);
    for (const auto& row : CEntityTemplateCache::BuiltIns()) {
        CEntityBase* record = cache.GetEntityTemplate(row.name, none);
        ASSERT_NE(record, nullptr) << row.name;
        EXPECT_EQ(record->m_strIcon.str(), row.icon);
        EXPECT_EQ(record->m_strLabel.str(), "");
    }
    EXPECT_EQ(cache.GetEntityTemplate("Switch", none)->m_strIcon.str(), "SWITCH");
    EXPECT_EQ(cache.GetEntityTemplate("SwtichRouter", none)->m_strIcon.str(), "SWITCHROUTER");
    EXPECT_EQ(cache.GetEntityTemplate("Server\\Windows", none), nullptr);
    EXPECT_EQ(cache.Size(), 9u);
}

TEST(EntityTemplateCacheTest, WalkCachesTemplatesByFullPathAndPrunesHiddenKeys) {
    LocalTree tree;
    FillSampleTree(tree);
    CEntityTemplateCache cache;
    cache.RunLoader(
        tree.File(), [] { return 1; }, nullptr);

    struct Case {
        const char* name;
        bool cached;
        const char* icon;
        const char* label;
    } cases[] = {
        {"K", false, "", ""},
        {"K\\A", true, "ICON_A", "A"},
        {"K\\B", true, "COMMON", "B"},
        {"T", true, "ICON_T", "T"},
        {"T\\SubDevice\\S", true, "COMMON", "S"},
        {"T\\Other\\O", false, "", ""},
        {"H", false, "", ""},
        {"H\\SubDevice\\U", false, "", ""},
        {"G\\Hidden", false, "", ""},
        {"G\\Shown", true, "COMMON", ""},
        {"Bare", true, "COMMON", ""},
        {"Group", true, "SITE_FOLDER", ""},
        {"GroupOpen", true, "FOLDER_O", ""},
    };
    for (const Case& c : cases) {
        CEntityBase* record = cache.Find(c.name);
        EXPECT_EQ(record != nullptr, c.cached) << c.name;
        if (record == nullptr) continue;
        EXPECT_EQ(record->m_strName.str(), c.name);
        EXPECT_EQ(record->m_strIcon.str(), c.icon) << c.name;
        EXPECT_EQ(record->m_strLabel.str(), c.label) << c.name;
    }
}

TEST(EntityTemplateCacheTest, LookupReadsAMissAndCachesOnlyWhatExists) {
    LocalTree tree;
    FillSampleTree(tree);
    CEntityTemplateCache cache;
    cache.RunLoader(
        tree.File(), [] { return 1; }, nullptr);
    const std::size_t before = cache.Size();

    // The lookup neither checks zqishide nor zqIsTplDev: any key of the copy yields a record.
    struct Case {
        const char* name;
        const char* icon;
        const char* label;
    } reads[] = {{"H", "COMMON", "Hid"}, {"K", "COMMON", "Kind"}, {"T\\Other\\O", "COMMON", ""}};
    for (const Case& c : reads) {
        CEntityBase* record = cache.GetEntityTemplate(c.name, tree.File());
        ASSERT_NE(record, nullptr) << c.name;
        EXPECT_EQ(record->m_strIcon.str(), c.icon);
        EXPECT_EQ(record->m_strLabel.str(), c.label);
        EXPECT_EQ(cache.GetEntityTemplate(c.name, tree.File()), record) << "answered from the map";
    }
    EXPECT_EQ(cache.Size(), before + 3);

    EXPECT_EQ(cache.GetEntityTemplate("No\\Such\\Type", tree.File()), nullptr);
    EXPECT_EQ(cache.Size(), before + 3) << "a miss of the copy caches nothing";
    // The copy gains the key later: the next lookup finds it.
    tree.Put("EntityTemplate", "No\\Such\\Type", {{"zqIcon", "LATE"}});
    CEntityBase* late = cache.GetEntityTemplate("No\\Such\\Type", tree.File());
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->m_strIcon.str(), "LATE");
}

TEST(EntityTemplateCacheTest, ReplacedRecordsStayValidForTheirHolders) {
    CEntityTemplateCache cache;
    cache.Store(std::make_unique<CEntityBase>("Group", "FOLDER", ""));
    void* none = kNoFile;
    CEntityBase* held = cache.GetEntityTemplate("Group", none);
    cache.Store(std::make_unique<CEntityBase>("Group", "SITE_FOLDER", "Site"));
    EXPECT_EQ(cache.GetEntityTemplate("Group", none)->m_strIcon.str(), "SITE_FOLDER");
    // The first record is still alive (the sanitizer sees any use after free).
    EXPECT_EQ(held->m_strIcon.str(), "FOLDER");
}

TEST(EntityTemplateCacheTest, StopBeforeTheWalkSkipsItAndSetsTheMark) {
    LocalTree tree;
    FillSampleTree(tree);
    CEntityTemplateCache cache;
    std::atomic<bool> stop{true};
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(ARB_OpenKey(tree.File(), key, "EntityTemplate", "", 8), 1);
    cache.LoadEntityTemplateKey(key, "", &stop);
    ARB_CloseARBHandle(key);
    EXPECT_EQ(cache.Size(), 0u);

    bool afterWalk = false;
    cache.RunLoader(
        tree.File(),
        [&] {
            cache.RequestStop();  // the console closes while the copy is brought up to date
            return 1;
        },
        [&] { afterWalk = true; });
    EXPECT_TRUE(cache.IsLoaded());
    EXPECT_EQ(cache.Size(), 9u) << "only the built-in kinds";
    EXPECT_FALSE(afterWalk);
}

TEST(EntityTemplateCacheTest, DocumentStopsARunningLoaderWithoutWaitingForItsWalk) {
    tarvex_test::TempFolder folder("console-templates");
    std::filesystem::create_directories(folder.File("log"));
    tarvex::set_program_folder(folder.Path());
    LocalTree tree;
    FillSampleTree(tree);
    {
        CHqDataDocoment document;
        document.m_hTemplateCache = tree.File();
        std::atomic<bool> inSync{false};
        std::atomic<bool> released{false};
        document.StartTemplateLoader([&] {
            document.Caches().Templates().RunLoader(
                document.m_hTemplateCache,
                [&] {
                    inSync = true;
                    while (!released) std::this_thread::yield();
                    return 1;
                },
                nullptr);
        });
        while (!inSync) std::this_thread::yield();
        EXPECT_TRUE(document.IsTemplateLoadRunning());
        EXPECT_FALSE(document.WaitTemplatesLoaded(std::chrono::milliseconds(0)));
        // The close asks the loader to stop; the loader leaves at its next step.
        std::thread closer([&] { document.StopThreads(); });
        while (!document.Caches().Templates().IsStopRequested()) std::this_thread::yield();
        released = true;
        closer.join();
        EXPECT_TRUE(document.WaitTemplatesLoaded(std::chrono::milliseconds(0)));
        EXPECT_EQ(document.Caches().Templates().Find("K\\A"), nullptr) << "the walk was skipped";
        // The template lock is free: a lookup answers at once.
        EXPECT_NE(document.GetEntityTemplate("Switch"), nullptr);
        document.m_hTemplateCache = kNoFile;
    }
    tarvex::set_program_folder("");
}

}  // namespace
