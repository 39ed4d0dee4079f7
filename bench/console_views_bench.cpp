// The console's views of monitor data, each case beside a peer in the same run:
//   LogViewBody10k  a reply of the event-log view holding 10,000 records (each its percent-encoded
//                   JSON, as the web service sends it) read into rows, against nlohmann-json
//                   parsing the same bytes, decoding each record and filling the same rows.
// Items are records.
#include <list>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "bench_compare.h"
#include "console/data/log_view_query.h"

namespace {

using Row = std::map<std::string, vorn::VariableData>;

constexpr int kRecords = 10000;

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
        return "1   " + root.dump();
    }();
    return body;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

std::string Decode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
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
        const std::size_t n = root.size();
        for (std::size_t i = 1; i <= n; ++i) {
            nlohmann::json r = nlohmann::json::parse(
                Decode(root["SendData" + std::to_string(i)].get<std::string>()));
            auto text = [&](const char* name) {
                return vorn::VariableData(r.value(name, std::string()).c_str());
            };
            auto number = [&](const char* name) { return vorn::VariableData(r.value(name, 0)); };
            auto time = [&](const char* name) {
                return Time(static_cast<std::int64_t>(r.value(name, 0.0)));
            };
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

const bool g_registered = [] {
    benchmark::RegisterBenchmark("LogViewBody10k/ours", LogViewBody10k_ours);
    benchmark::RegisterBenchmark("LogViewBody10k/nlohmann", LogViewBody10k_nlohmann);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
