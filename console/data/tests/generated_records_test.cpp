// Generated record sets as the console reads them: 100 monitors x 7 days at 5 minutes written
// once for the suite, in one call, straight into a data folder, then read back through Datalane
// (oldest first) and through the web service's record list (newest first), every record with its
// time, state, error text and data-line values; and a generated sample beside the sample set,
// whose objects and states come in the state stream the login loads.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "console/data/data_line.h"
#include "console/data/record_queries.h"
#include "console/data/record_reads.h"
#include "console/data/task_record.h"
#include "console/data/value_conversion.h"
#include "console/data/web_handle.h"
#include "console/data/web_handle_pool.h"
#include "datalane/datalane.h"
#include "platform/paths.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/generated_sample.h"
#include "standins/object_fixture.h"
#include "standins/record_fixture.h"
#include "standins/web_service.h"
#include "test_host.h"
#include "testing/test_paths.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kGeneratedSetEnd = 1700006400;

struct GeneratedExpected {
    std::int64_t time = 0;
    int state = 0;
    std::string error;
    std::string data;
};

std::vector<GeneratedExpected> ExpectedRecordsOf(const standins::RecordSetShape& shape,
                                                 std::size_t monitor) {
    std::vector<GeneratedExpected> out;
    standins::GeneratedRecords records(shape, monitor);
    std::int64_t time = 0;
    std::vector<vorn::VariableData> values;
    while (records.Next(time, values))
        out.push_back({time, values[0].GetInt(), values[1].GetString(), values[2].GetString()});
    return out;
}

std::int64_t TimeOfCell(const RecordRow& row, const char* name) {
    vorn::TimeFace time;
    auto it = row.find(name);
    if (it == row.end() || !it->second.GetTimeFace(time)) return -1;
    return time.GetTime();
}

// A folder of its own with the set, a data server and a web service over it, for the suite.
class GeneratedRecordSetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ =
            fs::temp_directory_path() / ("tarvex-generated-records-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "program" / "log");
        shape_ = std::make_unique<standins::RecordSetShape>();
        shape_->monitors = standins::GeneratedMonitorIds({200, 100, 4, 1});
        shape_->monitors.resize(100);
        shape_->shapes = standins::MixedRecordShapes();
        shape_->span = 7 * 86400;
        shape_->step = 300;
        shape_->end = kGeneratedSetEnd;
        written_ = standins::WriteRecordSet((dir_ / "data").string(), *shape_, &error_);
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        server_ = std::make_unique<standins::DataServer>(options);
        if (!server_->Start(&error_)) return;
        standins::WebServiceOptions web_options;
        web_options.data_port = server_->port();
        web_ = std::make_unique<standins::WebService>(web_options);
        if (!web_->Start(&error_)) web_.reset();
    }
    static void TearDownTestSuite() {
        web_.reset();
        server_.reset();
        shape_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void SetUp() override {
        ASSERT_TRUE(web_) << error_;
        tarvex::set_program_folder((dir_ / "program").string());
        SetServerPort(server_->port());
        SetTimeout(20);
    }
    void TearDown() override { tarvex::set_program_folder(""); }

    static vorn::TimeFace Begin() { return vorn::TimeFace(kGeneratedSetEnd - shape_->span); }
    static vorn::TimeFace End() { return vorn::TimeFace(kGeneratedSetEnd); }

    static inline fs::path dir_;
    static inline std::unique_ptr<standins::RecordSetShape> shape_;
    static inline std::int64_t written_ = 0;
    static inline std::string error_;
    static inline std::unique_ptr<standins::DataServer> server_;
    static inline std::unique_ptr<standins::WebService> web_;
    TestDataHost host_;
};

TEST_F(GeneratedRecordSetTest, TheWeekIsWrittenInOneCallAndReadsBackThroughDatalaneInOrder) {
    // 2016 steps a monitor; the one in ten with gaps misses a quarter of them.
    EXPECT_EQ(written_, 100 * 2016 - 10 * 504) << error_;
    std::int64_t read = 0;
    for (std::size_t i = 0; i < shape_->monitors.size(); ++i) {
        const std::string& table = shape_->monitors[i];
        SCOPED_TRACE(table);
        const std::vector<GeneratedExpected> want = ExpectedRecordsOf(*shape_, i);
        RecordRows rows;
        ASSERT_TRUE(LoadMonitorDataByTime("127.0.0.1", table, &rows, nullptr, Begin(), End()));
        ASSERT_EQ(rows.size(), want.size());
        std::int64_t last_id = 0;
        std::size_t k = 0;
        for (const RecordRow& row : rows) {
            const GeneratedExpected& w = want[k++];
            ASSERT_EQ(TimeOfCell(row, "zq_monitortime"), w.time);
            const std::int64_t id = TimeOfCell(row, "zqrid");
            ASSERT_GT(id, last_id);
            last_id = id;
            ASSERT_EQ(row.at("zq_stat").GetInt(), w.state);
            ASSERT_EQ(VariableDataToString(row.at("zq_statdes")), w.error);
            // The values of the data lines: of the first ten monitors, every shape of the mix.
            if (i >= 10) continue;
            RecordRow items;
            ExpandDataLine(w.data, items);
            ASSERT_EQ(items.size(), 2u);
            for (const auto& [name, value] : items) {
                ASSERT_TRUE(row.count(name)) << name;
                ASSERT_EQ(VariableDataToString(row.at(name)), VariableDataToString(value)) << name;
            }
        }
        read += static_cast<std::int64_t>(rows.size());
    }
    EXPECT_EQ(read, written_);
}

TEST_F(GeneratedRecordSetTest, EveryShapeReadsBackThroughTheWebServiceNewestFirst) {
    // The first ten monitors hold every shape of the mix; the page's whole week of each.
    for (std::size_t i = 0; i < 10; ++i) {
        const std::string& table = shape_->monitors[i];
        SCOPED_TRACE(table);
        const std::vector<GeneratedExpected> want = ExpectedRecordsOf(*shape_, i);
        RecordRows rows;
        GetDataRecordThHqU(table, &rows, "127.0.0.1", web_->port(), 0, Begin(), End(), nullptr);
        ASSERT_EQ(rows.size(), want.size());
        auto w = want.rbegin();
        for (const RecordRow& row : rows) {
            ASSERT_EQ(TimeOfCell(row, "zq_monitortime"), w->time);
            ASSERT_EQ(row.at("zq_stat").GetInt(), w->state);
            ASSERT_EQ(VariableDataToString(row.at("zq_statdes")), w->error);
            ASSERT_EQ(VariableDataToString(row.at("data")), w->data);
            ++w;
        }
    }
    // The newest ten of the monitor that ends in error: all in error.
    RecordRows newest;
    GetDataRecordThHqU(shape_->monitors[8], &newest, "127.0.0.1", web_->port(), 10, End(), End(),
                       nullptr);
    ASSERT_EQ(newest.size(), 10u);
    EXPECT_EQ(TimeOfCell(newest.front(), "zq_monitortime"), kGeneratedSetEnd);
    for (const RecordRow& row : newest) EXPECT_EQ(row.at("zq_stat").GetInt(), 3);
}

// A generated sample beside the sample set: the login's state stream of the top group carries
// the sample's objects and every generated one, the generated monitors in their shape's state.
class GeneratedSampleStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() / ("tarvex-generated-sample-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "program" / "log");
        tarvex::set_program_folder((dir_ / "program").string());
    }
    void TearDown() override {
        web_.reset();
        server_.reset();
        tarvex::set_program_folder("");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Starts the services over `data`; the state stream of the ids, one record per object.
    std::vector<TaskRecord*> Stream(const std::list<std::string>& ids) {
        standins::WebServiceOptions options;
        options.data_port = server_->port();
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        EXPECT_TRUE(server_->Start(&error)) << error;
        EXPECT_TRUE(web_->Start(&error)) << error;
        SetServerPort(server_->port());
        CWebHandle* handle = nullptr;
        EXPECT_TRUE(AcquireWebHandle("127.0.0.1", web_->port(), handle));
        if (!handle) return {};
        EXPECT_EQ(StartMonitorWorkFetch(handle, ids, "127.0.0.1", -1), 1);
        std::vector<TaskRecord*> records(handle->m_records.begin(), handle->m_records.end());
        handle->m_records.clear();
        handle->Disconnect();
        ReturnWebHandle(handle);
        return records;
    }

    fs::path dir_;
    std::unique_ptr<standins::DataServer> server_;
    std::unique_ptr<standins::WebService> web_;
    TestDataHost host_;
};

TEST_F(GeneratedSampleStreamTest, TheTopGroupStreamsTheSampleAndEveryGeneratedObject) {
    const std::string data = (dir_ / "data").string();
    std::string error;
    ASSERT_TRUE(
        standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"), data, &error))
        << error;
    standins::DataServerOptions options;
    options.data_dir = data;
    server_ = std::make_unique<standins::DataServer>(options);
    // Counted before the generated set: the sample's own objects in the stream.
    std::size_t sample_objects = 0;
    {
        std::vector<TaskRecord*> sample = Stream({"1"});
        sample_objects = sample.size();
        for (TaskRecord* r : sample) delete r;
        web_.reset();
        server_->Stop();
    }
    ASSERT_GT(sample_objects, 10u);

    standins::GeneratedSampleOptions generate;
    generate.objects = 510;
    generate.record_days = 1;
    standins::GeneratedSampleCounts counts;
    ASSERT_TRUE(standins::WriteGeneratedSample(*server_, data, generate, &counts, &error)) << error;
    EXPECT_EQ(counts.objects, 510);
    EXPECT_EQ(counts.groups, 2);  // 1.SG.2 (100 devices), 1.SG.3
    EXPECT_EQ(counts.objects, counts.groups + counts.devices + counts.monitors);

    std::vector<TaskRecord*> stream = Stream({"1"});
    std::set<std::string> ids;
    int groups = 0, devices = 0, monitors = 0, in_error = 0;
    const std::vector<std::string> generated =
        standins::GeneratedObjectIds({510, 100, 4, 1, "1", 2, false});
    const std::set<std::string> generated_ids(generated.begin(), generated.end());
    for (TaskRecord* r : stream) {
        ids.insert(r->m_strId);
        if (!generated_ids.count(r->m_strId)) continue;
        groups += r->m_nKind == 3;
        devices += r->m_nKind == 2;
        if (r->m_nKind == 1) {
            ++monitors;
            in_error += static_cast<MonitorTaskRecord*>(r)->m_nState == 3;
        }
    }
    for (TaskRecord* r : stream) delete r;
    EXPECT_EQ(stream.size(), sample_objects + 510);
    EXPECT_EQ(ids.size(), stream.size()) << "each object once";
    EXPECT_EQ(groups, counts.groups);
    EXPECT_EQ(devices, counts.devices);
    EXPECT_EQ(monitors, counts.monitors);
    // One monitor in ten ends in error.
    EXPECT_EQ(in_error, (counts.monitors + 1) / 10);
    for (const std::string& id : generated) EXPECT_TRUE(ids.count(id)) << id;
}

}  // namespace
