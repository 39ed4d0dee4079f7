// The polling export (`CDMDataList::ExportPollingToSheet`) over a workbook of 5k marker cells
// (250 rows of 20: a polling server's address, a node's state, 18 monitors' latest values)
// against python3-openpyxl doing the same on the same file: the copy made, the book loaded,
// every marker replaced by its value, the copy saved. Both sides answer the markers from tables
// in memory made before their timers start (ours a value source over maps, openpyxl dicts read
// from a JSON file), so the figures are the workbook's work, not the console's data. openpyxl
// runs as a child process (/usr/bin/python3, Debian's python3-openpyxl) timing itself around the
// copy, the load, the changes and the save, so its interpreter's start and import are not
// counted. Five turns, the side that starts moving on each turn, wall time.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "console/reports/definitions/cdm_data_list.h"
#include "console/reports/definitions/polling_export_sink.h"
#include "console/reports/definitions/polling_value_source.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 250;
constexpr int kMonitorColumns = 18;
constexpr int kMarkers = kRows * (2 + kMonitorColumns);
constexpr int kServers = 50;
constexpr int kTurns = 5;
const char* const kAddressWord = "address";

std::string Device(int row) { return "1.SD." + std::to_string(row); }
std::string Monitor(int row, int column) {
    return Device(row) + ".SubMonitor.Port_" + std::to_string(column);
}
std::string Field(int column) { return "value" + std::to_string(column % 3); }
std::string Server(int row) { return "server" + std::to_string(row % kServers); }

// The marker of a cell (rows and columns from 1); column 1 names the row's device.
std::string CellText(int row, int column) {
    if (column == 1) return "Device " + std::to_string(row);
    if (column == 2) return "##" + Server(row) + kAddressWord + "##";
    if (column == 3) return "$$" + Device(row) + ".state$$";
    return "$$" + Monitor(row, column) + "." + Field(column) + "$$";
}

// The texts the export asks for: the address word and the state names.
std::string Text(int id) {
    switch (id) {
        case 34753:
            return kAddressWord;
        case 34193:
            return "Normal";
        case 33281:
            return "Warning";
        case 33653:
            return "Error";
        case 33020:
            return "Disabled";
        case 33144:
            return "Unknown";
        default:
            return {};
    }
}

const char* StateName(int state) {
    switch (state) {
        case 1:
            return "Normal";
        case 2:
            return "Warning";
        case 3:
            return "Error";
        case 5:
            return "Disabled";
        default:
            return "Unknown";
    }
}

// The values every marker stands for, kept in maps.
class TableSource : public PollingValueSource {
public:
    TableSource() {
        for (int s = 0; s < kServers; ++s) {
            const std::string name = "server" + std::to_string(s);
            entries_.emplace_back(name, "Headquarters:" + name + ":", "1.SD.T" + std::to_string(s));
            addresses_["1.SD.T" + std::to_string(s)] = "10.20." + std::to_string(s) + ".1";
        }
        for (int r = 1; r <= kRows; ++r) {
            states_[Device(r)] = r % 6;
            for (int c = 4; c < 4 + kMonitorColumns; ++c) {
                char value[32];
                std::snprintf(value, sizeof value, "%.2f", (r * 37 + c * 11) % 1000 / 10.0);
                values_[Monitor(r, c) + "." + Field(c)] = {value, c % 3 == 0 ? "%" : ""};
            }
        }
    }
    std::vector<CDMData> PollingEntries() override { return entries_; }
    int TargetAddress(const std::string& key, std::string& address) override {
        const auto at = addresses_.find(key);
        if (at == addresses_.end()) return 1;
        address = at->second;
        return 0;
    }
    bool NodeState(const std::string& id, int& state) override {
        const auto at = states_.find(id);
        if (at == states_.end()) return false;
        state = at->second;
        return true;
    }
    int LatestFieldValue(const std::string& id, const std::string& field, std::string& value,
                         std::string& unit) override {
        const auto at = values_.find(id + "." + field);
        if (at == values_.end()) return 1;
        value = at->second.first;
        unit = at->second.second;
        return 0;
    }

    // The same answers as one JSON object for the peer: each marker's text to its result.
    bool WriteResults(const fs::path& path) const {
        std::ofstream out(path);
        out << "{\n";
        bool first = true;
        const auto put = [&](const std::string& cell, const std::string& result) {
            out << (first ? "" : ",\n") << '"' << cell << "\": \"" << result << '"';
            first = false;
        };
        for (int r = 1; r <= kRows; ++r) {
            const std::string& key = entries_[static_cast<size_t>(r % kServers)].m_strKey;
            put(CellText(r, 2), addresses_.at(key));
            put(CellText(r, 3), StateName(states_.at(Device(r))));
            for (int c = 4; c < 4 + kMonitorColumns; ++c) {
                const auto& [value, unit] = values_.at(Monitor(r, c) + "." + Field(c));
                put(CellText(r, c), unit.empty() ? value : value + "(" + unit + ")");
            }
        }
        out << "\n}\n";
        return static_cast<bool>(out);
    }

private:
    std::vector<CDMData> entries_;
    std::map<std::string, std::string> addresses_;
    std::map<std::string, int> states_;
    std::map<std::string, std::pair<std::string, std::string>> values_;
};

class CountingSink : public PollingExportSink {
public:
    void LogLine(const std::string& text) override { lines.push_back(text); }
    void Progress(int count) override { filled = count; }
    void Message(int textId) override { message = textId; }
    bool StopRequested() override { return false; }

    std::vector<std::string> lines;
    int filled = 0;
    int message = 0;
};

// The operator's workbook, written once by openpyxl before any figure.
const char* kMakeBook = R"py(
import sys, openpyxl
rows, cols, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
cells = [line.rstrip('\n') for line in open(sys.argv[4], encoding='utf-8')]
b = openpyxl.Workbook()
s = b.active
s.title = 'Sheet1'
for r in range(rows):
    for c in range(cols):
        s.cell(row=r + 1, column=c + 1, value=cells[r * cols + c])
b.save(path)
print(0)
)py";

// openpyxl's side, as its documentation edits a book: load_workbook in its default (editable)
// mode, the cells changed in place, save to the copy. Markers are found as the export finds
// them: a "##" marker's name before the address word, else the text between "$$" and "$$".
const char* kPeer = R"py(
import sys, json, shutil, time, openpyxl
path, copy, results, word = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
answers = json.load(open(results, encoding='utf-8'))
start = time.perf_counter()
shutil.copyfile(path, copy)
b = openpyxl.load_workbook(copy)
s = b['Sheet1']
filled = 0
for row in s.iter_rows():
    for cell in row:
        text = cell.value
        if not isinstance(text, str):
            continue
        if '##' in text:
            a = text.find('##')
            e = text.find('##', a + 2)
            if e < 0 or text.find(word, a + 2, e) < 0:
                continue
        elif '$$' in text:
            a = text.find('$$')
            if text.find('$$', a + 2) < 0:
                continue
        else:
            continue
        result = answers.get(text)
        if result:
            cell.value = result
            filled += 1
b.save(copy)
print(filled)
print(time.perf_counter() - start)
)py";

// Runs python3 with a script; the lines it printed.
std::vector<std::string> Python(const fs::path& folder, const char* script,
                                const std::string& args) {
    const fs::path file = folder / "peer.py";
    std::ofstream(file) << script;
    const std::string command = "/usr/bin/python3 '" + file.string() + "' " + args;
    std::vector<std::string> lines;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe)) lines.emplace_back(line);
        ::pclose(pipe);
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    const fs::path folder =
        fs::temp_directory_path() / ("console_reports_polling_bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path book = folder / "polling.xlsx";
    TableSource source;
    {
        std::ofstream cells(folder / "cells.txt");
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= 3 + kMonitorColumns; ++c) cells << CellText(r, c) << '\n';
    }
    const std::string columns = std::to_string(3 + kMonitorColumns);
    Python(folder, kMakeBook,
           std::to_string(kRows) + " " + columns + " '" + book.string() + "' '" +
               (folder / "cells.txt").string() + "'");
    if (!fs::exists(book) || !source.WriteResults(folder / "results.json")) {
        std::fprintf(stderr,
                     "console_reports_polling_bench: no workbook (python3-openpyxl missing?)\n");
        fs::remove_all(folder);
        return 2;
    }
    std::vector<double> ours, theirs;
    bool ok = true;
    const std::time_t stamp = std::time(nullptr);
    for (int turn = 0; turn < kTurns; ++turn) {
        const auto oursSide = [&] {
            CDMDataList list;
            list.m_text = Text;
            // A stamp of each turn's own, so that no copy lands on an earlier one.
            list.m_now = [&] { return stamp + turn; };
            CountingSink sink;
            const auto start = tarvex_bench::SkinClock::now();
            const int filled = list.ExportPollingToSheet(book.string(), source, sink);
            ours.push_back(tarvex_bench::MillisecondsSince(start));
            if (filled != kMarkers) {
                std::fprintf(stderr, "console_reports_polling_bench: ours filled %d cells\n",
                             filled);
                ok = false;
            }
        };
        const auto peerSide = [&] {
            const fs::path copy = folder / ("openpyxl" + std::to_string(turn) + ".xlsx");
            const std::vector<std::string> lines =
                Python(folder, kPeer,
                       "'" + book.string() + "' '" + copy.string() + "' '" +
                           (folder / "results.json").string() + "' " + kAddressWord);
            const int filled = lines.size() >= 2 ? std::atoi(lines[0].c_str()) : -1;
            theirs.push_back(lines.size() >= 2 ? std::atof(lines[1].c_str()) * 1000 : 0);
            if (filled != kMarkers) {
                std::fprintf(stderr, "console_reports_polling_bench: openpyxl filled %d cells\n",
                             filled);
                ok = false;
            }
        };
        if (turn % 2 == 0) {
            oursSide();
            peerSide();
        } else {
            peerSide();
            oursSide();
        }
    }
    std::error_code error;
    fs::remove_all(folder, error);
    tarvex_bench::PrintComparison("polling_5k_markers", ours, "ms", "openpyxl", theirs, "ms");
    if (!ok) tarvex_bench::Misses().push_back("the polling export filled every marker");
    return tarvex_bench::CheckStatus(check);
}
