// The console's views of monitor data, each case beside a peer in the same run:
//   LogViewBody10k  a reply of the event-log view holding 10,000 records (each its percent-encoded
//                   JSON, as the web service sends it) read into rows, against nlohmann-json
//                   parsing the same bytes, decoding each record and filling the same rows.
//                   Items are records.
//   FormatMonitorValues10k  the value text of 10,000 way-1 monitors with four outputs each (a
//                   bit rate and a byte size scaled, an integer and a plain double), against
//                   the same lines written with snprintf from values and units known beforehand
//                   (the floor). Items are monitors.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "arborstore/arborstore.h"
#include "bench_compare.h"
#include "console/data/comm_obj.h"
#include "console/data/log_view_query.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/value_text.h"

namespace {

using Row = std::map<std::string, vorn::VariableData>;

constexpr int kRecords = 10000;

// Keeps letters, digits and - _ . ~ and writes any other byte as a percent sign and two hex
// digits: { is byte 123, so 123 >> 4 = 7 and 123 & 15 = 11 give %7B. The bytes are read as
// unsigned char because a negative value would index outside digits.
std::string Encode(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// The body the web stand-in writes for 10,000 event-log records.
const std::string& EventLogBody() {
    static const std::string body = [] {
        // This object type keeps its members sorted by name, so SendData10 comes ahead of
        // SendData2. A reader that wants number order must look the records up by name.
        nlohmann::json root = nlohmann::json::object();
        for (int i = 1; i <= kRecords; ++i) {
            nlohmann::json record = {{"CreateTime", 1718000000 + i},
                                     {"DeviceId", "1.SD." + std::to_string(i % 40)},
                                     {"EventLevel", i % 4},
                                     {"EventType", "state"},
                                     {"LastRollup", 1},
                                     {"MonitorId", "1.SD.4.SubMonitor.Ping_" + std::to_string(i)},
                                     {"Remark", "Packet loss >= 100 on the uplink"},
                                     {"Rollup", 3},
                                     {"Source", "monitor"},
                                     {"zq_monitortime", 1718000000 + i},
                                     {"zqrid", i}};
            root["SendData" + std::to_string(i)] = Encode(record.dump());
        }
        // The four characters in front of the JSON are part of the body. The nlohmann side steps
        // over them with begin() + 4, so the two must stay in line.
        return "1   " + root.dump();
    }();
    return body;
}

// Anything but a hex digit counts as 0, so Decode turns an escape such as %zz into a null byte and
// does not fail.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// Undoes Encode and also reads + as a space, though Encode writes a space as %20 and a plus as
// %2B. An escape needs two characters after the percent sign; a % with fewer behind it is copied
// as it is.
std::string Decode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            // For %7B this is 7 * 16 + 11 = 123, the { again. The step of 2 and the loop's own ++i
            // together pass the whole escape.
            out += static_cast<char>(Hex(text[i + 1]) * 16 + Hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

vorn::VariableData Time(std::int64_t seconds) {
    vorn::VariableData v;
    v.SetTimeFace(vorn::TimeFace(seconds));
    return v;
}

void LogViewBody10k_ours(benchmark::State& state) {
    const std::string& body = EventLogBody();
    for (auto _ : state) {
        std::list<Row> rows;
        if (!ReadLogViewBody("EventLog", body, rows) || rows.size() != kRecords)
            state.SkipWithError("body not read");
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void LogViewBody10k_nlohmann(benchmark::State& state) {
    const std::string& body = EventLogBody();
    for (auto _ : state) {
        std::list<Row> rows;
        nlohmann::json root = nlohmann::json::parse(body.begin() + 4, body.end());
        // The records must be numbered 1 to n without a gap: for a missing number operator[] would
        // add a null member, and get<std::string> would throw on it.
        const std::size_t n = root.size();
        for (std::size_t i = 1; i <= n; ++i) {
            nlohmann::json r = nlohmann::json::parse(
                Decode(root["SendData" + std::to_string(i)].get<std::string>()));
            // A missing member gives the default, but one of a type that does not convert, such as
            // a number asked for as text, makes value throw.
            auto text = [&](const char* name) {
                return vorn::VariableData(r.value(name, std::string()).c_str());
            };
            auto number = [&](const char* name) { return vorn::VariableData(r.value(name, 0)); };
            auto time = [&](const char* name) {
                // Read as a double and cut to whole seconds. A double holds whole numbers exactly
                // up to 2^53, so 1718000001 comes through unchanged.
                return Time(static_cast<std::int64_t>(r.value(name, 0.0)));
            };
            // The row's keys are not all the record's names: CreateTime is stored under CreatTime.
            // The zqrid member, a plain number in the record, goes in as a time.
            rows.push_back({{"zqrid", time("zqrid")},
                            {"zq_monitortime", time("zq_monitortime")},
                            {"CreatTime", time("CreateTime")},
                            {"DeviceId", text("DeviceId")},
                            {"EventType", text("EventType")},
                            {"MonitorId", text("MonitorId")},
                            {"Rollup", number("Rollup")},
                            {"Remark", text("Remark")},
                            {"Source", text("Source")},
                            {"EventLevel", number("EventLevel")},
                            {"LastRollup", number("LastRollup")}});
        }
        if (rows.size() != kRecords) state.SkipWithError("body not read");
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

constexpr int kMonitors = 10000;

// A local tree file holding one way-1 plug-in with four outputs, removed at exit.
class PluginTree {
public:
    PluginTree() {
        dir_ = std::filesystem::temp_directory_path() /
               ("console_views_bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        const std::string path = (dir_ / "template.arb").string();
        if (ARB_OpenFile(path.c_str(), file_, 1) != 1) std::abort();
        void* key = reinterpret_cast<void*>(-1);
        ARB_OpenKey(file_, key, "PluginData", "", 1);
        ARB_CloseARBHandle(key);
        if (ARB_OpenKey(file_, key, "PluginData", "", 8) != 1) std::abort();
        // Parents come before children, because Add opens the parent first and aborts if that
        // fails. The outputs in, size, count and ratio stand in the same order as the values given
        // to each monitor.
        Add(key, "", "Traffic", {{"zq_monitorway", "1"}});
        Add(key, "Traffic", "Output", {});
        Add(key, "Traffic\\Output", "in",
            {{"zqlabel", "In"}, {"zqunit", "bit/s"}, {"zqvar", "2"}, {"zqdatatype", "double"}});
        Add(key, "Traffic\\Output", "size",
            {{"zqlabel", "Size"}, {"zqunit", "B"}, {"zqvar", "3"}, {"zqdatatype", "double"}});
        Add(key, "Traffic\\Output", "count",
            {{"zqlabel", "Count"}, {"zqunit", ""}, {"zqvar", "1"}, {"zqdatatype", "int"}});
        Add(key, "Traffic\\Output", "ratio",
            {{"zqlabel", "Ratio"}, {"zqunit", "%"}, {"zqvar", "1"}, {"zqdatatype", "double"}});
        ARB_CloseARBHandle(key);
    }
    ~PluginTree() {
        // The file is closed before its directory is removed.
        ARB_CloseARBFHandle(file_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void*& File() { return file_; }

private:
    // Moves the shared handle to the parent, adds the key there, then moves to the new key so that
    // the properties land on it. The handle stays there afterwards, so each call first goes to its
    // own parent. Paths are written from PluginData down, as in Traffic\Output.
    static void Add(void*& key, const std::string& parent, std::string name,
                    std::vector<std::pair<const char*, const char*>> props) {
        if (ARB_ReopenSubKey(key, parent, 8) != 1 || ARB_AppendSubKey(key, name) != 1) std::abort();
        if (ARB_ReopenSubKey(key, parent.empty() ? name : parent + "\\" + name, 8) != 1)
            std::abort();
        for (const auto& [n, v] : props) {
            vorn::VariableData value(v);
            ARB_AppendProperty(key, n, value);
        }
    }
    std::filesystem::path dir_;
    void* file_ = reinterpret_cast<void*>(-1);
};

// Members are destroyed in reverse order, so the monitors and the cache go before the tree closes
// its file.
struct Monitors {
    PluginTree tree;
    CPluginLabelCache cache;
    std::vector<std::unique_ptr<CCommObj>> objects;
    Monitors() {
        for (int i = 0; i < kMonitors; ++i) {
            auto m = std::make_unique<CCommObj>("127.0.0.1", 8121, "guid");
            m->m_strId = ("1.SD.1.SubMonitor.Traffic_" + std::to_string(i)).c_str();
            m->m_nType = 1;
            m->m_nState = 1;
            m->m_props["zqpluginname"] = PropertyValue("Traffic");
            // Five values to a monitor: one in front, which the snprintf side steps over, then the
            // four outputs. Monitor 0 holds 1, 1500000, 2048, 0 and 0; the sizes go round from
            // 2048 to 14336 as i % 7 changes.
            m->Parts().m_values = {vorn::VariableData(1), vorn::VariableData(1500000.0 + i),
                                   vorn::VariableData(2048.0 * (i % 7 + 1)), vorn::VariableData(i),
                                   vorn::VariableData(0.5 * i)};
            objects.push_back(std::move(m));
        }
    }
};

// Made once, ahead of the timed loop of the case that asks first, then shared by both. The cache
// is not reset between passes.
Monitors& TheMonitors() {
    static Monitors monitors;
    return monitors;
}

void FormatMonitorValues10k_ours(benchmark::State& state) {
    Monitors& m = TheMonitors();
    for (auto _ : state) {
        for (auto& object : m.objects) {
            CString out;
            FormatMonitorValues(m.cache, m.tree.File(), *object, out, "127.0.0.1", false);
            benchmark::DoNotOptimize(out);
        }
    }
    // The lines are looked for in the monitor, not in out, and there must be one for each of the
    // four outputs. The first monitor stands for the rest.
    if (m.objects.front()->PartsView().m_valueLines.size() != 4)
        state.SkipWithError("lines not made");
    state.SetItemsProcessed(state.iterations() * kMonitors);
}

void FormatMonitorValues10k_snprintf(benchmark::State& state) {
    Monitors& m = TheMonitors();
    for (auto _ : state) {
        for (auto& object : m.objects) {
            // The values are taken by position, so this must follow the order in which Monitors
            // lays them down; the ++v passes the leading one.
            auto v = object->Parts().m_values.begin();
            ++v;
            // The scales are fixed beforehand: 1500000 bit/s is 1.50 Mbit/s and 2048 B is 2.00 KB.
            // Monitor 0 thus reads In(Mbit/s)=1.50,Size(KB)=2.00,Count=0,Ratio(%)=0.00.
            const double in = (v++)->GetDouble() / 1000000.0;
            const double size = (v++)->GetDouble() / 1024.0;
            const int count = (v++)->GetInt();
            const double ratio = v->GetDouble();
            char text[256];
            std::snprintf(text, sizeof text,
                          "In(Mbit/s)=%.2f,Size(KB)=%.2f,Count=%d,Ratio(%%)=%.2f", in, size, count,
                          ratio);
            *object->Parts().m_strValueText = text;
            benchmark::DoNotOptimize(object->PartsView().m_strValueText.View());
        }
    }
    state.SetItemsProcessed(state.iterations() * kMonitors);
}

// Static initialisation registers the cases before main runs them; the body and the monitors are
// not built until a case asks for them.
const bool g_registered = [] {
    benchmark::RegisterBenchmark("LogViewBody10k/ours", LogViewBody10k_ours);
    benchmark::RegisterBenchmark("LogViewBody10k/nlohmann", LogViewBody10k_nlohmann);
    benchmark::RegisterBenchmark("FormatMonitorValues10k/ours", FormatMonitorValues10k_ours);
    benchmark::RegisterBenchmark("FormatMonitorValues10k/snprintf",
                                 FormatMonitorValues10k_snprintf);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
