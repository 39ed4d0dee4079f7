// Report definitions and their curves on the data server: what is stored reads back the same
// (scales at both ends of the dialog's range), missing properties take their defaults, a curve
// without its number ends the read, keys are found by the number they carry, and a delete takes
// the curves with it.
#include "console/common/real_report.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <list>
#include <string>
#include <vector>

#include "console/common/definition_tree_copy.h"
#include "console/common/private_temp_folder.h"
#include "console/common/real_report_collection.h"
#include "report_store_fixture.h"

namespace real_report_test {

using RealReportTest = ReportStoreFixture;

std::unique_ptr<COneParam> Curve(const std::string& mainKey, const std::string& monitor,
                                 const std::string& field, double scale, int color) {
    auto param = std::make_unique<COneParam>(mainKey);
    param->m_strMonitor = monitor;
    param->m_strField = field;
    param->m_dScale = scale;
    param->m_nColor = color;
    return param;
}

// The curves of a loaded report as "monitor field scale colour draw id" lines.
std::vector<std::string> Curves(const CRealReport& report) {
    std::vector<std::string> lines;
    for (const auto& p : report.m_params) {
        char scale[40];
        std::snprintf(scale, sizeof scale, "%.17g", p->m_dScale);
        lines.push_back(p->m_strMonitor + " " + p->m_strField + " " + scale + " " +
                        std::to_string(p->m_nColor) + " " + std::to_string(p->m_nDrawMinMax) + " " +
                        std::to_string(p->m_nId));
    }
    return lines;
}

CRealReportCollection Load(const std::string& mainKey, const std::string& server,
                           std::vector<std::string>* notices = nullptr) {
    CRealReportCollection reports;
    reports.m_notice = [notices](const std::string& name) {
        if (notices) notices->push_back(name);
    };
    EXPECT_TRUE(reports.LoadAll(mainKey, server));
    return reports;
}

TEST_F(RealReportTest, AStoredReportReadsBackTheSame) {
    for (const char* mainKey : {"avgreport", "analyreport"}) {
        SCOPED_TRACE(mainKey);
        CRealReport report(mainKey);
        report.m_strLabel = "Night shift";
        report.m_strRemark = "Servers; 夜班";
        report.m_params.push_back(
            Curve(mainKey, "1.SD.1.SubMonitor.Cpu_1", "usage", 0.0000001, 255));
        report.m_params.push_back(
            Curve(mainKey, "1.SD.2.SubMonitor.Ping_1", "roundtrip", 10000000.0, 0x123456));
        report.m_params.back()->m_nDrawMinMax = 0;
        report.m_params.back()->m_nCalAvgType = 2;
        ASSERT_TRUE(report.AddNew(server));
        EXPECT_EQ(Prop(report.KeyPath(), "ParamMax"), "3");

        CRealReportCollection reports = Load(mainKey, server);
        CRealReport* read = reports.Find(report.m_nId);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->m_strLabel, "Night shift");
        EXPECT_EQ(read->m_strRemark, "Servers; 夜班");
        EXPECT_EQ(read->m_strMainKey, mainKey);
        EXPECT_EQ(Curves(*read), (std::vector<std::string>{
                                     "1.SD.1.SubMonitor.Cpu_1 usage 9.9999999999999995e-08 255 1 1",
                                     "1.SD.2.SubMonitor.Ping_1 roundtrip 10000000 1193046 0 2"}));
        EXPECT_EQ(read->m_params[0]->m_dScale, 0.0000001);
        EXPECT_EQ(read->m_params[1]->m_nCalAvgType, 2);
    }
}

TEST_F(RealReportTest, TheSampleReportsLoad) {
    CRealReportCollection averaged = Load("avgreport", server);
    ASSERT_EQ(averaged.m_reports.size(), 2u);
    EXPECT_EQ(averaged.Find(1)->m_strLabel, "Server load");
    EXPECT_EQ(Curves(*averaged.Find(1)),
              (std::vector<std::string>{"1.SD.1.SubMonitor.Cpu_1 usage 1 255 1 1",
                                        "1.SD.1.SubMonitor.Memory_1 usage 2 65280 0 2"}));
    EXPECT_EQ(averaged.Find(2)->m_strRemark, "");
    CRealReportCollection analysis = Load("analyreport", server);
    ASSERT_EQ(analysis.m_reports.size(), 2u);
    EXPECT_EQ(analysis.Find(2), nullptr);
    EXPECT_EQ(analysis.Find(3)->m_params.size(), 1u);
    EXPECT_EQ(analysis.Find(3)->m_params[0]->m_dScale, 2.0);
}

TEST_F(RealReportTest, MissingPropertiesReadAsTheirDefaults) {
    PutInt("avgreport\\RealO9", "RealId", 9);
    PutInt("avgreport\\RealO9\\Param4", "Id", 4);
    // Stored by another console as texts, numbers read the same.
    Put("avgreport\\RealO9\\Param5", "Id", "5");
    Put("avgreport\\RealO9\\Param5", "Color", "42");
    Put("avgreport\\RealO9\\Param5", "DrawMinMax", "2");  // only 1 draws
    CRealReportCollection reports = Load("avgreport", server);
    CRealReport* read = reports.Find(9);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_strLabel, "");
    EXPECT_EQ(read->m_strRemark, "");
    ASSERT_EQ(read->m_params.size(), 2u);
    const COneParam& bare = *read->m_params[0];
    EXPECT_EQ(bare.m_strMonitor, "");
    EXPECT_EQ(bare.m_strField, "");
    EXPECT_EQ(bare.m_dScale, 1.0);
    EXPECT_EQ(bare.m_nColor, 0);
    EXPECT_EQ(bare.m_nCalAvgType, 0);
    EXPECT_EQ(bare.m_nDrawMinMax, 1);
    EXPECT_EQ(read->m_params[1]->m_nColor, 42);
    EXPECT_EQ(read->m_params[1]->m_nDrawMinMax, 0);
}

TEST_F(RealReportTest, ACurveWithoutItsNumberEndsTheReadKeepingTheOnesBefore) {
    for (const char* spoilt : {"0", "<missing>"}) {
        SCOPED_TRACE(spoilt);
        Drop("avgreport\\RealO1");
        PutInt("avgreport\\RealO1", "RealId", 1);
        PutInt("avgreport\\RealO1\\Param1", "Id", 1);
        Put("avgreport\\RealO1\\Param2", "Monitor", "1.SD.2");
        if (std::string(spoilt) != "<missing>") Put("avgreport\\RealO1\\Param2", "Id", spoilt);
        PutInt("avgreport\\RealO1\\Param3", "Id", 3);
        CRealReportCollection reports = Load("avgreport", server);
        ASSERT_NE(reports.Find(1), nullptr);  // filed all the same
        ASSERT_EQ(reports.Find(1)->m_params.size(), 1u);
        EXPECT_EQ(reports.Find(1)->m_params[0]->m_nId, 1);
    }
}

TEST_F(RealReportTest, ReportsAreFoundByTheNumberTheyCarry) {
    // No number: not loaded. A name merely holding "RealO" counts. RealO5 naming 7 is read from
    // RealO7; two keys naming 8 leave one report.
    Put("avgreport\\RealO4", "Label", "no number");
    PutInt("avgreport\\xRealOy", "RealId", 6);
    PutInt("avgreport\\RealO6", "RealId", 6);
    Put("avgreport\\RealO6", "Label", "six");
    PutInt("avgreport\\RealO5", "RealId", 7);
    Put("avgreport\\RealO5", "Label", "five");
    PutInt("avgreport\\RealO7", "RealId", 7);
    Put("avgreport\\RealO7", "Label", "seven");
    PutInt("avgreport\\RealO7\\Param1", "Id", 1);
    PutInt("avgreport\\Other", "RealId", 10);
    CRealReportCollection reports = Load("avgreport", server);
    std::vector<int> numbers;
    for (const auto& [number, report] : reports.m_reports) numbers.push_back(number);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 6, 7}));
    EXPECT_EQ(reports.Find(6)->m_strLabel, "six");
    EXPECT_EQ(reports.Find(7)->m_strLabel, "seven");
    EXPECT_EQ(reports.Find(7)->m_params.size(), 1u);
}

TEST_F(RealReportTest, AMissingMainKeyLoadsNothingAndAKeyThatDoesNotOpenIsTold) {
    std::vector<std::string> notices;
    Drop("avgreport");
    EXPECT_TRUE(Load("avgreport", server, &notices).m_reports.empty());
    EXPECT_TRUE(notices.empty());

    // Read key by key (the server gives no copy of the main key), a report key that does not
    // open is told and passed over.
    Refuse(48);
    Refuse(4, "analyreport\\RealO1");
    CRealReportCollection reports = Load("analyreport", server, &notices);
    EXPECT_EQ(notices, (std::vector<std::string>{"RealO1"}));
    EXPECT_EQ(reports.Find(1), nullptr);
    EXPECT_NE(reports.Find(3), nullptr);
}

TEST_F(RealReportTest, SaveRewritesTheReportAloneAndDeleteTakesItsCurves) {
    CRealReportCollection reports = Load("avgreport", server);
    CRealReport* report = reports.Find(1);
    ASSERT_NE(report, nullptr);
    report->m_strLabel = "Renamed";
    report->m_params[0]->m_strField = "changed in memory";
    ASSERT_TRUE(report->Save(server));
    EXPECT_EQ(Prop("avgreport\\RealO1", "Label"), "Renamed");
    EXPECT_EQ(Prop("avgreport\\RealO1\\Param1", "Field"), "usage");

    // A refused delete frees the curves all the same and leaves the key.
    Refuse(8);
    EXPECT_FALSE(report->Delete(server));
    EXPECT_TRUE(report->m_params.empty());
    EXPECT_TRUE(Exists("avgreport\\RealO1\\Param1"));
    server_->ClearFaults();
    EXPECT_TRUE(report->Delete(server));
    EXPECT_FALSE(Exists("avgreport\\RealO1"));
    EXPECT_FALSE(Exists("avgreport\\RealO1\\Param2"));
    EXPECT_EQ(Prop("avgreport", "RealMax"), "3");
    // Deleting what is gone fails.
    EXPECT_FALSE(report->Delete(server));
}

TEST_F(RealReportTest, ACurveIsAddedEditedAndDeletedOnItsOwn) {
    auto curve = Curve("avgreport", "1.SD.3.SubMonitor.Ping_1", "loss", 0.5, 7);
    ASSERT_TRUE(curve->AddNew(server, 2));
    EXPECT_EQ(curve->m_nId, 2);  // the sample's RealO2 counts curves from 2
    EXPECT_EQ(Prop("avgreport\\RealO2", "ParamMax"), "3");
    EXPECT_EQ(Prop("avgreport\\RealO2\\Param2", "Scale"), "0.5");
    curve->m_nColor = 9;
    ASSERT_TRUE(curve->Save(server, 2));
    EXPECT_EQ(Prop("avgreport\\RealO2\\Param2", "Color"), "9");
    ASSERT_TRUE(curve->Delete(server, 2));
    EXPECT_FALSE(Exists("avgreport\\RealO2\\Param2"));
    EXPECT_TRUE(Exists("avgreport\\RealO2\\Param1"));
    // The next curve of the report takes a new number; a report that is not stored takes none.
    auto next = Curve("avgreport", "1.SD.1.SubMonitor.Cpu_1", "usage", 1.0, 0);
    ASSERT_TRUE(next->AddNew(server, 2));
    EXPECT_EQ(next->m_nId, 3);
    auto orphan = Curve("avgreport", "x", "y", 1.0, 0);
    EXPECT_FALSE(orphan->AddNew(server, 40));
    EXPECT_FALSE(Exists("avgreport\\RealO40"));
}

TEST(OneParamTest, ClearDataEmptiesTheRunTimeValues) {
    COneParam param("avgreport");
    param.m_times = {1, 2};
    param.m_values = {3.0, 4.0};
    param.m_avgBuckets = param.m_maxBuckets = param.m_minBuckets = {5.0};
    param.m_nCount = 2;
    param.m_nCount1 = param.m_nCount2 = param.m_nCount3 = 1;
    param.m_dMax = param.m_dMin = param.m_dAvg = 6.0;
    param.m_strField = "kept";
    param.ClearData();
    EXPECT_TRUE(param.m_times.empty() && param.m_values.empty() && param.m_avgBuckets.empty() &&
                param.m_maxBuckets.empty() && param.m_minBuckets.empty());
    EXPECT_EQ(param.m_nCount + param.m_nCount1 + param.m_nCount2 + param.m_nCount3, 0);
    EXPECT_EQ(param.m_dMax, 0.0);
    EXPECT_EQ(param.m_dMin, 0.0);
    EXPECT_EQ(param.m_dAvg, 0.0);
    EXPECT_EQ(param.m_strField, "kept");
}

// Every report of a collection with its fields and curves, in number order.
std::vector<std::string> Describe(const CRealReportCollection& reports) {
    std::vector<std::string> lines;
    for (const auto& [number, report] : reports.m_reports) {
        lines.push_back(std::to_string(number) + " " + std::to_string(report->m_nId) + " " +
                        report->m_strMainKey + " [" + report->m_strLabel + "] [" +
                        report->m_strRemark + "]");
        for (const std::string& curve : Curves(*report)) lines.push_back("  " + curve);
    }
    return lines;
}

std::size_t Answered(standins::DataServer& server) { return server.requests().Entries().size(); }

TEST_F(RealReportTest, TheWholeMainKeyInOneRequestLoadsWhatTheKeyByKeyReadLoads) {
    // The odd keys the load must treat alike either way: no number, a name merely holding
    // "RealO", a key naming another's number, two keys naming one, a key that is no report,
    // curves stored as texts, a curve without its number ending its report's read.
    Put("avgreport\\RealO4", "Label", "no number");
    PutInt("avgreport\\xRealOy", "RealId", 6);
    PutInt("avgreport\\RealO6", "RealId", 6);
    Put("avgreport\\RealO6", "Label", "six");
    PutInt("avgreport\\RealO5", "RealId", 7);
    PutInt("avgreport\\RealO7", "RealId", 7);
    Put("avgreport\\RealO7", "Remark", "seven; 七");
    PutInt("avgreport\\RealO7\\Param1", "Id", 1);
    PutInt("avgreport\\Other", "RealId", 10);
    PutInt("avgreport\\RealO9", "RealId", 9);
    Put("avgreport\\RealO9\\Param5", "Id", "5");
    Put("avgreport\\RealO9\\Param5", "Scale", "0.0000001");
    Put("avgreport\\RealO9\\Param5", "DrawMinMax", "2");
    Put("avgreport\\RealO9\\Param6", "Monitor", "1.SD.2");
    PutInt("avgreport\\RealO9\\Param7", "Id", 7);
    for (const char* mainKey : {"avgreport", "analyreport"}) {
        SCOPED_TRACE(mainKey);
        server_->requests().Clear();
        const std::vector<std::string> copied = Describe(Load(mainKey, server));
        const std::size_t copyRequests = Answered(*server_);
        // A server that gives no copy of the key: read key by key.
        Refuse(48);
        server_->requests().Clear();
        const std::vector<std::string> read = Describe(Load(mainKey, server));
        const std::size_t keyRequests = Answered(*server_);
        server_->ClearFaults();
        ASSERT_FALSE(read.empty());
        EXPECT_EQ(copied, read);
        // The open of the main key and its copy, against two or more per report and curve.
        EXPECT_LE(copyRequests, 3u);
        EXPECT_GE(keyRequests, 2 * copied.size());
    }
}

TEST_F(RealReportTest, ACopyOfAMainKeyLeavesNoFileAndAFailedOneReadsNothing) {
    const std::string folder = (std::filesystem::temp_directory_path() /
                                ("real_report_copy-" + std::to_string(::getpid())))
                                   .string();
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0) << folder;
    const char* before = std::getenv("TMPDIR");
    const std::string kept = before != nullptr ? before : "";
    ::setenv("TMPDIR", folder.c_str(), 1);
    auto files = [] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(GetPrivateTempFolder()))
            names.push_back(entry.path().filename().string());
        return names;
    };
    const definition_store::KeyReads& reads = CDefinitionTreeCopy::Reads();
    std::list<std::string> names;
    PropertyList properties;
    {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey(server, "ZQ_INI", "analyreport", key, 8), 1);
        CDefinitionTreeCopy copy;
        EXPECT_EQ(reads.subKeys(copy.Key(), names), 109);  // nothing fetched yet
        ASSERT_TRUE(copy.Fetch(key, "ZQ_INI", "analyreport"));
        EXPECT_EQ(files(), std::vector<std::string>{});
        EXPECT_EQ(reads.subKeys(copy.Key(), names), 1);
        EXPECT_EQ(names, (std::list<std::string>{"RealO1", "RealO3"}));
        // Paths from the main key's root, as the server takes them.
        EXPECT_EQ(reads.reopen(copy.Key(), "analyreport\\RealO3\\Param1", 8), 1);
        EXPECT_EQ(reads.properties(copy.Key(), properties), 1);
        EXPECT_EQ(FindPropertyString(properties, "Scale", ""), "2.0");
        EXPECT_EQ(reads.reopen(copy.Key(), "analyreport\\RealO2", 8), 14);
        EXPECT_EQ(reads.reopen(copy.Key(), "analyreport\\RealO3", 16), 20);
        // A refused copy, and one of another key than the handle's, fetch nothing and leave
        // nothing; the copy read before is gone.
        Refuse(48);
        EXPECT_FALSE(copy.Fetch(key, "ZQ_INI", "analyreport"));
        EXPECT_EQ(reads.subKeys(copy.Key(), names), 109);
        server_->ClearFaults();
        EXPECT_FALSE(copy.Fetch(key, "ZQ_INI", "avgreport"));
        void* none = reinterpret_cast<void*>(-1);
        EXPECT_FALSE(copy.Fetch(none, "ZQ_INI", "analyreport"));
        EXPECT_EQ(files(), std::vector<std::string>{});
        CloseCTHandle(key);
    }
    if (before != nullptr)
        ::setenv("TMPDIR", kept.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace real_report_test
