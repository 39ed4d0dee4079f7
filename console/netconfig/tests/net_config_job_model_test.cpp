// The job model against the stand-in data server: loading the folder (the sample jobs, an empty
// folder, a broken job), numbering new jobs (the first, after a failed add, two consoles at
// once), updates that change the run times, failed writes and deletes.
#include "console/netconfig/net_config_job_model.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/netconfig/net_job_properties.h"
#include "data_server_fixture.h"
#include "datalane/datalane.h"

namespace {

constexpr int kAppendSubKey = 6;
constexpr int kAppendProperty = 7;
constexpr int kDeleteKey = 8;
constexpr int kEditProperty = 10;

class NetConfigJobModelTest : public DataServerFixture {
protected:
    void TearDown() override {
        CloseCTHandle(key_);
        DataServerFixture::TearDown();
    }
    void LoadSet(const char* set) {
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(tarvex_test::SourcePath(set), &error)) << error;
    }
    void LoadJobs() { LoadSet("standins/fixtures/netconfig"); }
    // The key's properties, as the server holds them now.
    PropertyList Stored(const std::string& path) {
        void* key = reinterpret_cast<void*>(-1);
        PropertyList list;
        if (OpenKey(server, "ZQ_INI", path, key, 8) == 1) SelectKeyPropertys(key, list);
        CloseCTHandle(key);
        return list;
    }
    std::vector<std::string> StoredNames(const std::string& path) {
        std::vector<std::string> names;
        for (const auto& pair : Stored(path)) names.push_back(pair.first);
        return names;
    }
    std::vector<std::string> JobKeys() {
        void* key = reinterpret_cast<void*>(-1);
        std::list<std::string> names;
        if (OpenKey(server, "ZQ_INI", "NetworkConfig_job", key, 8) == 1) SelectSubKeys(key, names);
        CloseCTHandle(key);
        return {names.begin(), names.end()};
    }
    int StoredMax() {
        for (const auto& [name, value] : Stored("NetworkConfig_job"))
            if (name == "nMax") return value.GetInt();
        return -1;
    }
    void MakeEmptyFolder() {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey(server, "ZQ_INI", "", key, 8), 1);
        std::string name = "NetworkConfig_job";
        ASSERT_EQ(AppendSubKey(key, name), 1);
        CloseCTHandle(key);
    }
    void Fail(int operation, int status = 7, int count = 1, std::string name = {}) {
        standins::Fault fault;
        fault.kind = standins::FaultKind::ForceStatus;
        fault.status = status;
        fault.count = count;
        fault.operation = operation;
        fault.name = std::move(name);
        server_->InjectFault(fault);
    }
    static std::unique_ptr<NetConfigJob> NewJob(const std::string& label, int times = 2) {
        auto job = std::make_unique<NetConfigJob>();
        job->label = label;
        job->comments = "note";
        job->begin_time = vorn::TimeFace(1767139200);
        job->end_time = vorn::TimeFace(1767225600);
        job->create_time = vorn::TimeFace(1767150000);
        job->createuser = 1;
        job->enabled = 1;
        job->devices = {"1.SG.70.SD.72"};
        std::vector<vorn::TimeFace> list;
        for (int i = 0; i < times; ++i) list.emplace_back(std::int64_t{1767140000} + 3600 * i);
        job->SetRunTimes(list);
        return job;
    }
    std::vector<std::string> Labels(const NetConfigJobModel& model) {
        std::vector<std::string> labels;
        for (const auto& job : model.Jobs()) labels.push_back(job->label);
        return labels;
    }

    void* key_ = reinterpret_cast<void*>(-1);
};

TEST_F(NetConfigJobModelTest, LoadsTheFolderOnce) {
    LoadJobs();
    NetConfigJobModel model;
    ASSERT_TRUE(model.LoadAll(key_, server));
    EXPECT_EQ(Labels(model), (std::vector<std::string>{"Core nightly", "Edge weekly"}));
    const NetConfigJob& first = *model.Jobs()[0];
    EXPECT_EQ(first.nId, 1);
    EXPECT_EQ(first.enabled, 1);
    EXPECT_EQ(first.jobstate, 1);
    EXPECT_EQ(first.devices, (std::vector<std::string>{"1.SG.70.SD.72", "1.SG.70.SG.71.SD.73"}));
    ASSERT_EQ(first.times.size(), 2u);
    EXPECT_EQ(first.times.at("time0"), vorn::TimeFace(1796088600));  // 2026-12-01 01:30 UTC
    EXPECT_EQ(model.Jobs()[1]->enabled, 0);
    EXPECT_EQ(model.Jobs()[1]->jobstate, 2);
    EXPECT_EQ(model.CachedMaxId(), 2);
    EXPECT_EQ(model.Accessor().serverAddress, server);
    EXPECT_EQ(model.Accessor().mainKey, "ZQ_INI");
    EXPECT_EQ(model.Accessor().pathMode, 8);
    EXPECT_EQ(model.Accessor().keyHandle, nullptr);  // nothing kept between operations
    // The load appends: a second one lists every job twice (the page loads only while empty).
    ASSERT_TRUE(model.LoadAll(key_, server));
    EXPECT_EQ(model.Jobs().size(), 4u);
}

TEST_F(NetConfigJobModelTest, ABrokenJobEndsTheLoadAndKeepsTheJobsBeforeIt) {
    LoadJobs();
    LoadSet("standins/fixtures/netconfig_broken_job");
    NetConfigJobModel model;
    EXPECT_FALSE(model.LoadAll(key_, server));
    EXPECT_EQ(Labels(model), (std::vector<std::string>{"Core nightly", "Edge weekly"}));
    // The folder's counter was read before the jobs: the next add takes the number after it.
    EXPECT_EQ(model.CachedMaxId(), 3);
}

TEST_F(NetConfigJobModelTest, WithoutTheFolderNothingLoads) {
    NetConfigJobModel model;
    EXPECT_FALSE(model.LoadAll(key_, server));
    EXPECT_TRUE(model.Jobs().empty());
    EXPECT_NE(model.Accessor().lastResult, 1);
    auto job = NewJob("Nowhere");
    EXPECT_FALSE(model.AddJob(job, key_));
    EXPECT_NE(job, nullptr);  // still the caller's
}

TEST_F(NetConfigJobModelTest, FirstJobOfAnEmptyFolderIsNumberOne) {
    MakeEmptyFolder();
    NetConfigJobModel model;
    ASSERT_TRUE(model.LoadAll(key_, server));
    EXPECT_TRUE(model.Jobs().empty());
    EXPECT_EQ(model.CachedMaxId(), 0);
    auto job = NewJob("First");
    NetConfigJob* raw = job.get();
    ASSERT_TRUE(model.AddJob(job, key_));
    EXPECT_EQ(job, nullptr);
    ASSERT_EQ(model.Jobs().size(), 1u);
    EXPECT_EQ(model.Jobs()[0].get(), raw);
    EXPECT_EQ(raw->nId, 1);
    EXPECT_EQ(JobKeys(), (std::vector<std::string>{"job1"}));
    EXPECT_EQ(StoredMax(), 1);
    // Created in the record's order, the number last; a new record's state is 1.
    EXPECT_EQ(StoredNames("NetworkConfig_job\\job1"),
              (std::vector<std::string>{"label", "comments", "begin_time", "end_time",
                                        "create_time", "createuser", "jobstate", "devices", "time0",
                                        "time1", "timecount", "enabled", "nId"}));
    const PropertyList stored = Stored("NetworkConfig_job\\job1");
    EXPECT_EQ(RequireIntProperty(stored, "jobstate"), 1);
    EXPECT_EQ(RequireTextProperty(stored, "devices"), "1.SG.70.SD.72;");
    // A job without run times is written with timecount 0 and no time property.
    auto bare = NewJob("Bare", 0);
    ASSERT_TRUE(model.AddJob(bare, key_));
    EXPECT_EQ(RequireIntProperty(Stored("NetworkConfig_job\\job2"), "timecount"), 0);
    EXPECT_EQ(StoredNames("NetworkConfig_job\\job2").size(), 11u);
}

TEST_F(NetConfigJobModelTest, AFailedAddUsesUpItsNumber) {
    LoadJobs();
    NetConfigJobModel model;
    ASSERT_TRUE(model.LoadAll(key_, server));
    struct Case {
        const char* what;
        int operation;
        const char* name;
    };
    // The sub-key refused, then one of its properties refused after the key was made.
    const std::vector<Case> cases = {{"key refused", kAppendSubKey, ""},
                                     {"property refused", kAppendProperty, "devices"}};
    for (const Case& c : cases) {
        Fail(c.operation, 7, 1, c.name);
        auto job = NewJob(c.what);
        EXPECT_FALSE(model.AddJob(job, key_)) << c.what;
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->nId, -1) << c.what;
        server_->ClearFaults();
    }
    // No half-written job is left to break the next load.
    EXPECT_EQ(JobKeys(), (std::vector<std::string>{"job1", "job2"}));
    auto job = NewJob("After");
    ASSERT_TRUE(model.AddJob(job, key_));
    EXPECT_EQ(model.Jobs().back()->nId, 5);  // 3 and 4 went to the failed adds
    EXPECT_EQ(StoredMax(), 5);
    NetConfigJobModel fresh;
    EXPECT_TRUE(fresh.LoadAll(key_, server));
    EXPECT_EQ(Labels(fresh), (std::vector<std::string>{"Core nightly", "Edge weekly", "After"}));
}

TEST_F(NetConfigJobModelTest, TwoConsolesAddingGetTwoNumbers) {
    LoadJobs();
    NetConfigJobModel first;
    NetConfigJobModel second;
    void* otherKey = reinterpret_cast<void*>(-1);
    ASSERT_TRUE(first.LoadAll(key_, server));
    ASSERT_TRUE(second.LoadAll(otherKey, server));
    // Both read nMax 2 at their load. The first console's job key exists before its counter
    // moves: the second console's claim of 3 must not overwrite it.
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "ZQ_INI", "NetworkConfig_job", key, 8), 1);
    std::string name = "job3";
    ASSERT_EQ(AppendSubKey(key, name), 1);
    CloseCTHandle(key);
    auto mine = NewJob("Second console");
    ASSERT_TRUE(second.AddJob(mine, otherKey));
    EXPECT_EQ(second.Jobs().back()->nId, 4);
    EXPECT_TRUE(Stored("NetworkConfig_job\\job3").empty());
    auto theirs = NewJob("First console");
    ASSERT_TRUE(first.AddJob(theirs, key_));
    EXPECT_EQ(first.Jobs().back()->nId, 5);
    EXPECT_EQ(RequireTextProperty(Stored("NetworkConfig_job\\job4"), "label"), "Second console");
    EXPECT_EQ(RequireTextProperty(Stored("NetworkConfig_job\\job5"), "label"), "First console");
    EXPECT_EQ(StoredMax(), 5);
    CloseCTHandle(otherKey);
}

TEST_F(NetConfigJobModelTest, UpdatesWriteTheRunTimesTheJobHasNow) {
    LoadJobs();
    struct Case {
        const char* what;
        int before;  // run times stored by the add
        int after;
    };
    const std::vector<Case> cases = {
        {"a run time added", 2, 3},
        {"three to two", 3, 2},
        {"all removed", 2, 0},
        {"unchanged", 2, 2},
    };
    NetConfigJobModel model;
    ASSERT_TRUE(model.LoadAll(key_, server));
    for (const Case& c : cases) {
        auto job = NewJob(c.what, c.before);
        ASSERT_TRUE(model.AddJob(job, key_)) << c.what;
        NetConfigJob copy = *model.Jobs().back();
        std::vector<vorn::TimeFace> times;
        for (int i = 0; i < c.after; ++i) times.emplace_back(std::int64_t{1767200000} + 60 * i);
        copy.SetRunTimes(times);
        copy.label = std::string(c.what) + " (edited)";
        ASSERT_TRUE(model.UpdateJob(copy, key_)) << c.what;
        EXPECT_EQ(model.Jobs().back()->label, copy.label) << c.what;  // taken by the model
        EXPECT_EQ(model.Jobs().back()->times, copy.times) << c.what;
        // The stored key reads back as the copy, with no run time past its count.
        const std::string path = "NetworkConfig_job\\" + copy.KeyName();
        NetConfigJob read;
        NetConfigJob::ReadProperties(Stored(path), read);
        EXPECT_EQ(read.times, copy.times) << c.what;
        EXPECT_EQ(read.label, copy.label) << c.what;
        int timeProperties = 0;
        for (const std::string& name : StoredNames(path))
            if (name.rfind("time", 0) == 0 && name != "timecount") ++timeProperties;
        EXPECT_EQ(timeProperties, c.after) << c.what;
    }
}

TEST_F(NetConfigJobModelTest, AFailedUpdateChangesNothingInTheModel) {
    LoadJobs();
    NetConfigJobModel model;
    ASSERT_TRUE(model.LoadAll(key_, server));
    NetConfigJob copy = *model.Jobs()[0];
    copy.label = "Renamed";
    copy.enabled = 0;
    Fail(kEditProperty, 3, 1, "enabled");
    EXPECT_FALSE(model.UpdateJob(copy, key_));
    EXPECT_EQ(model.Jobs()[0]->label, "Core nightly");
    EXPECT_EQ(model.Jobs()[0]->enabled, 1);
    EXPECT_EQ(model.Accessor().lastResult, 3);
    // A job never stored has no key to update.
    NetConfigJob unsaved;
    EXPECT_FALSE(model.UpdateJob(unsaved, key_));
}

TEST_F(NetConfigJobModelTest, DeletesOnlyWhatTheServerDeleted) {
    LoadJobs();
    NetConfigJobModel model;
    ASSERT_TRUE(model.LoadAll(key_, server));
    NetConfigJob* second = model.Jobs()[1].get();
    Fail(kDeleteKey);
    EXPECT_FALSE(model.DeleteJob(key_, second));
    EXPECT_EQ(model.Jobs().size(), 2u);
    EXPECT_EQ(JobKeys(), (std::vector<std::string>{"job1", "job2"}));
    ASSERT_TRUE(model.DeleteJob(key_, second));
    EXPECT_EQ(Labels(model), (std::vector<std::string>{"Core nightly"}));
    EXPECT_EQ(JobKeys(), (std::vector<std::string>{"job1"}));
    // Numbers are never reused: the next job is 3 although 2 is free again.
    auto job = NewJob("Next");
    ASSERT_TRUE(model.AddJob(job, key_));
    EXPECT_EQ(model.Jobs().back()->nId, 3);
    EXPECT_FALSE(model.DeleteJob(key_, nullptr));
}

}  // namespace
