// Record reads of the console, each case beside a peer in the same run:
//   LogReply     a passive-log reply of 10k entries (5 outputs) read into definitions and rows,
//                against pugixml and libxml2 parsing the same bytes and reading every attribute;
//   RangeRead    10k records of a way-1 monitor read between two times through Datalane into
//                rows, against sqlite3 reading the stand-in's own table file directly (the floor:
//                the same rows, no protocol and no decoding of the values);
//   RangeWeb     the same records through the web service's record list, against the same floor;
//   Scale        scaling 8 numeric outputs over 10k rows (items: row values), against one
//                pass that only finds the largest value of each output.
// The stand-in data server and web service run in this process on loopback.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "bench_compare.h"
#include "console/data/data_host.h"
#include "console/data/monitor_record.h"
#include "console/data/record_queries.h"
#include "console/data/record_reads.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "standins/web_service.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 10000;
constexpr int kRecords = 10000;
constexpr std::int64_t kFirstTime = 1700000000;

std::string LogReply() {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><result ret=\"suc\"><fields>"
        "<field zqname=\"zq_monitortime\" zqlabel=\"时间\" zqdatatype=\"datetime\" zqunit=\"\"/>"
        "<field zqname=\"SourceIp\" zqlabel=\"来源地址\" zqdatatype=\"text\" zqunit=\"\"/>"
        "<field zqname=\"Facility\" zqlabel=\"设施\" zqdatatype=\"int32\" zqunit=\"\"/>"
        "<field zqname=\"Severity\" zqlabel=\"级别\" zqdatatype=\"int32\" zqunit=\"\"/>"
        "<field zqname=\"Message\" zqlabel=\"消息\" zqdatatype=\"text\" zqunit=\"\"/>"
        "</fields><datas>";
    for (int i = 0; i < kEntries; ++i)
        xml += "<data zq_monitortime=\"" + std::to_string(kFirstTime + i) +
               "\" SourceIp=\"10.10.1.2\" Facility=\"23\" Severity=\"" + std::to_string(i % 8) +
               "\" Message=\"%LINK-3-UPDOWN: Interface Gi0/" + std::to_string(i % 48) +
               ", changed state to up &amp; running\"/>";
    return xml + "</datas></result>";
}

const std::string& Reply() {
    static const std::string reply = LogReply();
    return reply;
}

void LogReply_ours(benchmark::State& state) {
    for (auto _ : state) {
        std::list<CReturn*> definitions;
        RecordRows rows;
        if (!ParseLogReplyXml(&definitions, Reply().c_str(), &rows) || rows.size() != kEntries)
            state.SkipWithError("reply not read");
        for (CReturn* d : definitions) delete d;
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void LogReply_pugixml(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(Reply().data(), Reply().size());
        std::size_t total = 0;
        for (pugi::xml_node data : doc.first_child().child("datas").children())
            for (pugi::xml_attribute a : data.attributes()) total += std::strlen(a.value());
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void LogReply_libxml2(benchmark::State& state) {
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(Reply().data(), static_cast<int>(Reply().size()), nullptr,
                                      "UTF-8", XML_PARSE_NONET);
        std::size_t total = 0;
        xmlNodePtr root = xmlDocGetRootElement(doc);
        for (xmlNodePtr part = root ? root->children : nullptr; part; part = part->next) {
            if (part->type != XML_ELEMENT_NODE ||
                xmlStrcmp(part->name, reinterpret_cast<const xmlChar*>("datas")) != 0)
                continue;
            for (xmlNodePtr data = part->children; data; data = data->next)
                for (xmlAttrPtr a = data->properties; a; a = a->next) {
                    xmlChar* value = xmlNodeListGetString(doc, a->children, 1);
                    if (value) total += static_cast<std::size_t>(xmlStrlen(value));
                    xmlFree(value);
                }
        }
        xmlFreeDoc(doc);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// The stand-in servers with one table of 10k records of a way-1 monitor.
struct Servers {
    Servers() {
        dir = fs::temp_directory_path() / ("tarvex-reads-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        standins::DataServerOptions options;
        options.data_dir = (dir / "data").string();
        data = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!data->Start(&error)) std::fprintf(stderr, "data server: %s\n", error.c_str());
        SetServerPort(data->port());
        standins::WebServiceOptions web_options;
        web_options.data_port = data->port();
        web = std::make_unique<standins::WebService>(web_options);
        if (!web->Start(&error)) std::fprintf(stderr, "web service: %s\n", error.c_str());
        void* db = reinterpret_cast<void*>(-1);
        OpenDB("127.0.0.1", "zqdb", "", "", db, 1);
        std::list<std::pair<std::string, unsigned char>> fields{
            {"State", 3}, {"Error", 1}, {"inrate", 6}, {"received", 6}, {"errors", 3}};
        CreateTable(db, kTable, fields, 2, 0);
        for (int i = 0; i < kRecords; ++i) {
            std::list<vorn::VariableData> values{
                vorn::VariableData(1), vorn::VariableData(""), vorn::VariableData(1500.0 + i),
                vorn::VariableData(2048.0 + i), vorn::VariableData(i % 7)};
            AppendRecordAndCtime(db, kTable, values, kFirstTime + i);
        }
        CloseDBHandle(db);
        for (const char* name : {"inrate", "received", "errors"}) {
            auto* d = new CReturn;
            d->m_strName = name;
            definitions.push_back(d);
        }
    }
    ~Servers() {
        for (CReturn* d : definitions) delete d;
        web.reset();
        data.reset();
        fs::remove_all(dir);
    }
    static constexpr const char* kTable = "1.SD.4.SubMonitor.Traffic_1";
    fs::path dir;
    std::unique_ptr<standins::DataServer> data;
    std::unique_ptr<standins::WebService> web;
    std::list<CReturn*> definitions;
};

Servers& TheServers() {
    static Servers servers;
    return servers;
}

const vorn::TimeFace kBegin{kFirstTime};
const vorn::TimeFace kEnd{kFirstTime + kRecords};

void RangeRead_ours(benchmark::State& state) {
    Servers& s = TheServers();
    for (auto _ : state) {
        RecordRows rows;
        OpenAndLoadStateDetails(Servers::kTable, &rows, "1", "127.0.0.1", &s.definitions, kBegin,
                                kEnd);
        if (rows.size() != kRecords) state.SkipWithError("records missing");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void RangeWeb_ours(benchmark::State& state) {
    Servers& s = TheServers();
    for (auto _ : state) {
        RecordRows rows;
        GetDataRecordThHqU(Servers::kTable, &rows, "127.0.0.1", s.web->port(), 0, kBegin, kEnd,
                           &s.definitions);
        if (rows.size() != kRecords) state.SkipWithError("records missing");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void Floor(benchmark::State& state) {
    Servers& s = TheServers();
    const std::string path = (s.dir / "data" / "db" / "zqdb.sqlite").string();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("no table file");
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* find = nullptr;
    sqlite3_prepare_v2(db, "SELECT number FROM dl_tables WHERE name = ?", -1, &find, nullptr);
    sqlite3_bind_text(find, 1, Servers::kTable, -1, SQLITE_STATIC);
    const std::int64_t number =
        sqlite3_step(find) == SQLITE_ROW ? sqlite3_column_int64(find, 0) : 0;
    sqlite3_finalize(find);
    const std::string sql = "SELECT id, time, stored, vals FROM rec_" + std::to_string(number) +
                            " WHERE time >= ? AND time <= ? ORDER BY time, id";
    for (auto _ : state) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr);
        sqlite3_bind_int64(select, 1, kBegin.GetTime());
        sqlite3_bind_int64(select, 2, kEnd.GetTime());
        int rows = 0;
        std::size_t bytes = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            ++rows;
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(select, 3));
        }
        sqlite3_finalize(select);
        if (rows != kRecords) state.SkipWithError("records missing");
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

constexpr int kScaleRows = 10000;
constexpr int kOutputs = 8;

struct ScaleData {
    ScaleData() {
        for (int o = 0; o < kOutputs; ++o) {
            auto* d = new CReturn;
            d->m_strName = ("out" + std::to_string(o)).c_str();
            d->m_strVar = o % 2 ? "2" : "3";
            d->m_strUnit = o % 2 ? "bit/s" : "KB";
            d->m_bNumeric = 1;
            definitions.push_back(d);
        }
        for (int r = 0; r < kScaleRows; ++r) {
            RecordRow row;
            for (int o = 0; o < kOutputs; ++o)
                row["out" + std::to_string(o)] = vorn::VariableData(1.5 * r * (o + 1));
            rows.push_back(std::move(row));
        }
    }
    ~ScaleData() {
        for (CReturn* d : definitions) delete d;
    }
    std::list<CReturn*> definitions;
    RecordRows rows;
};

ScaleData& TheScaleData() {
    static ScaleData data;
    return data;
}

void Scale_ours(benchmark::State& state) {
    ScaleData& data = TheScaleData();
    for (auto _ : state) ScaleDefinitions(data.definitions, data.rows);
    state.SetItemsProcessed(state.iterations() * kScaleRows * kOutputs);
}

void Scale_largest(benchmark::State& state) {
    ScaleData& data = TheScaleData();
    for (auto _ : state) {
        double total = 0;
        for (const CReturn* d : data.definitions) {
            const std::string name = d->m_strName.GetString();
            double largest = 0;
            for (const RecordRow& row : data.rows) {
                auto it = row.find(name);
                if (it != row.end() && it->second.GetDouble() > largest)
                    largest = it->second.GetDouble();
            }
            total += largest;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kScaleRows * kOutputs);
}

BENCHMARK(LogReply_ours)->Name("LogReply/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(LogReply_pugixml)->Name("LogReply/pugixml")->Unit(benchmark::kMillisecond);
BENCHMARK(LogReply_libxml2)->Name("LogReply/libxml2")->Unit(benchmark::kMillisecond);
// The servers work on their own threads: wall time is what a page waits.
BENCHMARK(RangeRead_ours)->Name("RangeRead/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Floor)->Name("RangeRead/sqlite3")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RangeWeb_ours)->Name("RangeWeb/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Floor)->Name("RangeWeb/sqlite3")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Scale_ours)->Name("Scale/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Scale_largest)->Name("Scale/largest")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // TinyXML builds a full DOM with a node per attribute; the goals keep today's distance.
    tarvex_bench::SetGoal("LogReply", "libxml2", 0.8);
    tarvex_bench::SetGoal("LogReply", "pugixml", 0.03);
    // A range read includes the stand-in server's reading and packing of every record, the
    // protocol and our rows; the floor only steps over the table file. Its ratio (0.007 to 0.03
    // on a loaded machine) is printed without a goal.
    tarvex_bench::SetGoal("Scale", "largest", 0.6);
    SetTimeout(20);
    return tarvex_bench::RunComparisons(argc, argv);
}
