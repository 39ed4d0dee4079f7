// The custom monitor plug-ins at scale.
//
// MarkupWatch's reading of a test run's reply of 10k child elements under the root (TinyXML, the
// rows' node, text and id, read within the reply's length) against pugixml reading the same bytes
// into the same rows, as its documentation recommends (one document per parse, the buffer handed
// over with its length, the default options). Figures are rows per second (higher is better).
//
// The HTTP form of its test run: the GET of TalkWithQueue.dyn on the stand-in web service (which
// asks the stand-in data server for the stored reply), the body's run state checked and the result
// copied into the page's buffer, against libcurl fetching the same URL into a string and handing
// it to the same check and copy. libcurl keeps one easy handle for all its requests, as its
// documentation recommends (the handle's connection cache then reuses the connection where the
// server keeps it); ours makes one client per run, as the page does for each test. Wall clock,
// runs per second (higher is better).
//
// VarbindWatch's save of a new type of 1,000 OIDs (the id claimed, the template copied, the names,
// the list, one key per OID, the version, the MonitorEx entry) and its load, against the floor of
// a plain loop over one key handle per main key writing (and reading) the same keys and properties
// the save leaves, from a list known in advance. Wall clock in five turns, the side starting a turn
// moving on (times: lower is better), and the requests the data server answered (lower is better).
//
// Then, timed by hand on a 1920 x 1080 headless desktop with the skin started as a program starts
// it, in five turns, against the goals an operator notices: the 10k-node reply parsed and filled
// into the result table by the page's own fill, through its first frame, within a second; a
// repaint of the filled table and one line of scrolling, each within a 16 ms frame; the list of a
// device type's 10k custom types read from the stand-in data server and filled, through its first
// frame, against the floor of a plain read of the same keys (times and requests: lower is
// better), and its repaint and one line of scrolling within the frame.
#include <curl/curl.h>
#include <strings.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/data/data_host.h"
#include "datalane/datalane.h"
#include "foundation/http/http_head.h"
#include "markupwatch/xml_reply.h"
#include "markupwatch/xml_test_run.h"
#include "platform/list_controls.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "plugins/common/task_side_call.h"
#include "querywatch/sql_test_run.h"
#include "skin/controls/ds_list_box.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin_session.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/web_service.h"
#include "testing/test_paths.h"
#include "varbindwatch/custom_type_list.h"
#include "varbindwatch/snmp_monitor_definition.h"
#include "xml_row_list_fill.h"

namespace {

using tarvex_bench::MillisecondsSince;
using Clock = tarvex_bench::SkinClock;
using tarvex::plugins::TaskCallResult;

constexpr int kNodes = 10000;
constexpr int kOids = 1000;
constexpr int kTypes = 10000;
constexpr int kWidth = 1920, kHeight = 1080;
const char* const kServer = "127.0.0.1";
const char* const kDeviceType = "Net\\Switch";
const char* const kListDeviceType = "Bench\\Types";

// ---- the reply of 10k nodes
// ----------------------------------------------------------------------

// Counters of a status page: names from a small set, ids spelt three ways and one in seven
// without one, every fifth element without text.
const std::string& XmlReply() {
    static const std::string reply = [] {
        static const char* const kNames[] = {"cpu", "memory", "disk", "ifInOctets", "sessions"};
        static const char* const kIds[] = {"id", "ID", "Id"};
        std::string out = "<Status>";
        for (int i = 0; i < kNodes; ++i) {
            const std::string name = std::string(kNames[i % 5]) + "_" + std::to_string(i / 5);
            out += "<" + name;
            if (i % 7 != 0)
                out += std::string(" unit=\"%\" ") + kIds[i % 3] + "=\"" + std::to_string(i) + "\"";
            if (i % 5 == 4) {
                out += "/>";
                continue;
            }
            out += ">" + std::to_string((i * 7919) % 100000) + "</" + name + ">";
        }
        return out + "</Status>";
    }();
    return reply;
}

void XmlRowsParse_ours(benchmark::State& state) {
    const std::string& bytes = XmlReply();
    for (auto _ : state) {
        std::vector<markupwatch::XmlRow> rows;
        std::string message;
        if (markupwatch::ParseXmlRows(bytes.data(), bytes.size(), rows, message) !=
                markupwatch::XmlReplyKind::kRows ||
            rows.size() != kNodes) {
            state.SkipWithError("the reply did not read");
            break;
        }
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}

// pugixml: xml_document::load_buffer over the buffer and its length with the default options;
// the root's element children walked through their handles, the text of a first child that is
// character data, the first attribute named "id" in any case.
void XmlRowsParse_pugixml(benchmark::State& state) {
    const std::string& bytes = XmlReply();
    for (auto _ : state) {
        pugi::xml_document document;
        std::vector<markupwatch::XmlRow> rows;
        if (!document.load_buffer(bytes.data(), bytes.size())) {
            state.SkipWithError("pugixml did not parse");
            break;
        }
        const pugi::xml_node root = document.first_child();
        for (pugi::xml_node e = root.first_child(); e; e = e.next_sibling()) {
            if (e.type() != pugi::node_element) continue;
            markupwatch::XmlRow row;
            row.node = e.name();
            const pugi::xml_node first = e.first_child();
            if (first.type() == pugi::node_pcdata) row.value = first.value();
            for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute())
                if (::strcasecmp(a.name(), "id") == 0) {
                    row.id = a.value();
                    break;
                }
            rows.push_back(std::move(row));
        }
        if (rows.size() != kNodes) {
            state.SkipWithError("pugixml read another number of rows");
            break;
        }
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}

const bool kParseRegistered = [] {
    tarvex_bench::RegisterInTurns(
        "XmlRowsParse", {{"ours", XmlRowsParse_ours}, {"pugixml", XmlRowsParse_pugixml}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->MinTime(0.3); });
    return true;
}();

// ---- the servers
// --------------------------------------------------------------------------------

class BenchDataHost : public CDataHost {
public:
    void ExitProcess(int) override {}
    int MessageBox(const std::string&, unsigned) override { return 1; }
};

// The sample set and the plug-ins' set, with a device type of 10k custom types written into the
// fixtures of the stand-in data server beforehand, and the web service over it; made once.
struct Stage {
    Stage() {
        folder = std::filesystem::temp_directory_path() /
                 ("tarvex-plugins-definitions-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "program" / "log");
        std::filesystem::create_directories(folder / "types");
        tarvex::set_program_folder((folder / "program").string());
        SetDataHost(&host);
        WriteTypeFixture((folder / "types" / "70_types.txt").string());
        standins::DataServerOptions options;
        options.data_dir = (folder / "data").string();
        std::string error;
        if (!standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                           options.data_dir, &error))
            Fail("fixtures", error);
        data = std::make_unique<standins::DataServer>(options);
        if (!data->Start(&error) ||
            !data->LoadFixtures(tarvex_test::SourcePath("plugins/tests/fixtures/data"), &error) ||
            !data->LoadFixtures((folder / "types").string(), &error))
            Fail("data server", error);
        data->requests().SetSink([this](const std::string&) { ++requests; });
        SetServerPort(data->port());
        SetTimeout(30);
        standins::WebServiceOptions webOptions;
        webOptions.data_port = data->port();
        web = std::make_unique<standins::WebService>(webOptions);
        if (!web->Start(&error)) Fail("web service", error);
    }
    ~Stage() {
        web.reset();
        data.reset();
        SetDataHost(nullptr);
        tarvex::set_program_folder("");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    [[noreturn]] static void Fail(const char* what, const std::string& error) {
        std::fprintf(stderr, "%s: %s\n", what, error.c_str());
        std::exit(1);
    }
    static void WriteTypeFixture(const std::string& path) {
        std::ofstream out(path);
        out << "key EntityTemplate " << kListDeviceType << "\nprop zqIsTplDev int 1\n";
        out << "key EntityTemplate " << kListDeviceType << "\\MonitorEx\n";
        for (int i = 1; i <= kTypes; ++i) out << "prop Oid_" << i << " int 0\n";
        for (int i = 1; i <= kTypes; ++i)
            out << "key EntityTemplate " << kListDeviceType << "\\MonitorEx\\Oid_" << i
                << "\nprop zqpluginname text Oid_" << i << "\nprop zqlabel text Interface counters "
                << i << "\nprop zqtype int 0\n";
    }
    std::filesystem::path folder;
    BenchDataHost host;
    std::unique_ptr<standins::DataServer> data;
    std::unique_ptr<standins::WebService> web;
    std::atomic<long long> requests{0};
};

Stage& Servers() {
    static Stage stage;
    return stage;
}

// ---- the HTTP test run
// --------------------------------------------------------------------------

// The URL of the fixture's status page, whose stored reply is a root with four rows.
const char* const kStatusUrl = "http://10.0.0.5/status.xml";

struct HttpRun {
    HttpRun() {
        Stage& stage = Servers();
        port = stage.web->port();
        path = markupwatch::BuildTalkWithQueuePath(
            "1.SD.9", "TS1", tarvex::plugins::StoredDeviceBlock(kServer, "1.SD.9"), kStatusUrl,
            "UTF-8");
        url = "http://" + std::string(kServer) + ":" + std::to_string(port) + "/" + path;
        buffer = std::make_unique<char[]>(querywatch::kResultBufferSize);
        if (markupwatch::FetchTalkWithQueue(kServer, port, path, buffer.get(),
                                            querywatch::kResultBufferSize) !=
            TaskCallResult::kReply)
            Stage::Fail("TalkWithQueue.dyn", "no reply");
        reply = buffer.get();
    }
    int port = 0;
    std::string path, url, reply;
    std::unique_ptr<char[]> buffer;
};

HttpRun& Http() {
    static HttpRun run;
    return run;
}

void TalkWithQueue_ours(benchmark::State& state) {
    HttpRun& run = Http();
    for (auto _ : state) {
        if (markupwatch::FetchTalkWithQueue(kServer, run.port, run.path, run.buffer.get(),
                                            querywatch::kResultBufferSize) !=
                TaskCallResult::kReply ||
            run.reply != run.buffer.get()) {
            state.SkipWithError("the test run got no reply");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

std::size_t CurlWrite(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

void TalkWithQueue_libcurl(benchmark::State& state) {
    HttpRun& run = Http();
    CURL* curl = curl_easy_init();
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, run.url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CurlWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    double connections = 0;
    for (auto _ : state) {
        body.clear();
        const CURLcode done = curl_easy_perform(curl);
        long made = 0;
        curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &made);
        connections += static_cast<double>(made);
        if (done != CURLE_OK ||
            markupwatch::ReadTalkWithQueueBody(body.data(), body.size(), run.buffer.get(),
                                               querywatch::kResultBufferSize) !=
                TaskCallResult::kReply ||
            run.reply != run.buffer.get()) {
            state.SkipWithError("libcurl got no reply");
            break;
        }
    }
    curl_easy_cleanup(curl);
    // New connections per request: below 1 when libcurl kept the connection between requests.
    state.counters["connections"] =
        state.iterations() > 0 ? connections / static_cast<double>(state.iterations()) : 0;
    state.SetItemsProcessed(state.iterations());
}

const bool kHttpRegistered = [] {
    vorn::SetHttpTraceEnabled(false);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    tarvex_bench::RegisterInTurns(
        "TalkWithQueue", {{"ours", TalkWithQueue_ours}, {"libcurl", TalkWithQueue_libcurl}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->MinTime(0.3); });
    return true;
}();

// ---- the type of 1,000 OIDs
// ---------------------------------------------------------------------

// One key a save writes: its main key, its path there, its properties, and whether the save
// makes it (else it is there before: the PluginData root, the device type's MonitorEx key).
struct WrittenKey {
    std::string table;
    std::string path;
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    bool made = true;
};

void ReadSubtree(void*& handle, const std::string& table, const std::string& path,
                 std::vector<WrittenKey>& keys) {
    if (ReopenSubKey(handle, path, 8) != 1) return;
    WrittenKey key{table, path, {}, true};
    SelectKeyPropertys(handle, key.properties);
    std::list<std::string> names;
    SelectSubKeys(handle, names);
    keys.push_back(std::move(key));
    for (const std::string& name : names) ReadSubtree(handle, table, path + "\\" + name, keys);
}

std::unique_ptr<varbindwatch::SnmpMonitorDefinition> Definition() {
    auto definition = std::make_unique<varbindwatch::SnmpMonitorDefinition>();
    definition->SetTarget(kServer, kDeviceType, "");
    for (int n = 0; n < kOids; ++n) {
        auto item = std::make_unique<varbindwatch::OidOutputItem>();
        item->oid = "1.3.6.1.4.1.9.9.109.1.1.1.1." + std::to_string(n);
        item->returnName = "cpmCPUTotal_" + std::to_string(n);
        item->unit = "%";
        item->dataType = "int32";
        definition->AddOutput(item);
    }
    return definition;
}

std::string MonitorKey(const std::string& typeId) {
    return std::string(kDeviceType) + "\\MonitorEx\\" + typeId;
}

bool DeleteType(const std::string& typeId) {
    varbindwatch::SnmpMonitorDefinition definition;
    definition.SetTarget(kServer, kDeviceType, MonitorKey(typeId));
    return definition.Delete(typeId);
}

// `keys` with the type id `from` replaced by `to` in every path and property name.
std::vector<WrittenKey> Renamed(const std::vector<WrittenKey>& keys, const std::string& from,
                                const std::string& to) {
    std::vector<WrittenKey> out = keys;
    for (WrittenKey& key : out) {
        for (std::size_t at = key.path.find(from); at != std::string::npos;
             at = key.path.find(from, at + to.size()))
            key.path.replace(at, from.size(), to);
        for (auto& property : key.properties)
            if (property.first == from) property.first = to;
    }
    return out;
}

// The floor's writes: the keys of one saved type from a list in the tree's order, each made
// under its parent and given its properties, over one handle per main key, Datalane's calls
// used as the plug-ins use them.
bool PlainWrite(const std::vector<WrittenKey>& keys) {
    void* plugin = reinterpret_cast<void*>(-1);
    void* entity = reinterpret_cast<void*>(-1);
    bool done = OpenKey(kServer, "PluginData", "", plugin, 8) == 1 &&
                OpenKey(kServer, "EntityTemplate", "", entity, 8) == 1;
    for (const WrittenKey& key : keys) {
        if (!done) break;
        void*& handle = key.table == "PluginData" ? plugin : entity;
        if (key.made) {
            const std::size_t cut = key.path.rfind('\\');
            std::string name = cut == std::string::npos ? key.path : key.path.substr(cut + 1);
            done = ReopenSubKey(handle, cut == std::string::npos ? "" : key.path.substr(0, cut),
                                8) == 1 &&
                   AppendSubKey(handle, name) == 1 && ReopenSubKey(handle, name, 16) == 1;
        } else {
            done = ReopenSubKey(handle, key.path, 8) == 1;
        }
        for (const auto& [property, value] : key.properties) {
            if (!done) break;
            vorn::VariableData copy = value;
            done = key.made ? AppendProperty(handle, property, copy) == 1
                            : EditProperty(handle, property, copy) == 1 ||
                                  AppendProperty(handle, property, copy) == 1;
        }
    }
    CloseCTHandle(plugin);
    CloseCTHandle(entity);
    return done;
}

// The floor's reads: every key of the list reopened on one handle per main key and its
// properties read in one request; the number of properties read.
std::size_t PlainRead(const std::vector<WrittenKey>& keys) {
    void* plugin = reinterpret_cast<void*>(-1);
    void* entity = reinterpret_cast<void*>(-1);
    std::size_t read = 0;
    if (OpenKey(kServer, "PluginData", "", plugin, 8) == 1 &&
        OpenKey(kServer, "EntityTemplate", "", entity, 8) == 1) {
        for (const WrittenKey& key : keys) {
            void*& handle = key.table == "PluginData" ? plugin : entity;
            std::list<std::pair<std::string, vorn::VariableData>> properties;
            if (ReopenSubKey(handle, key.path, 8) == 1 &&
                SelectKeyPropertys(handle, properties) == 1)
                read += properties.size();
        }
    }
    CloseCTHandle(plugin);
    CloseCTHandle(entity);
    return read;
}

void MeasureOidType() {
    Stage& stage = Servers();
    // One save read back: the keys and properties every save of a type of 1,000 OIDs leaves, and
    // the ones a load reads (the monitor key, the type's key, its list, one key per OID).
    const std::string sample = "Oid_sample";
    if (Definition()->SaveNew(sample, "CPU load", "Per processor") != varbindwatch::kSnmpSaved)
        Stage::Fail("save", "the sample type was not saved");
    std::vector<WrittenKey> written, loaded;
    {
        void* handle = reinterpret_cast<void*>(-1);
        if (OpenKey(kServer, "PluginData", "", handle, 8) == 1) {
            ReadSubtree(handle, "PluginData", sample, written);
            vorn::VariableData version;
            if (GetKeyProperty(handle, "zq_version", version) == 1)
                written.push_back({"PluginData", "", {{"zq_version", version}}, false});
        }
        CloseCTHandle(handle);
        if (OpenKey(kServer, "EntityTemplate", "", handle, 8) == 1) {
            ReadSubtree(handle, "EntityTemplate", MonitorKey(sample), written);
            written.push_back({"EntityTemplate",
                               std::string(kDeviceType) + "\\MonitorEx",
                               {{sample, vorn::VariableData(0)}},
                               false});
        }
        CloseCTHandle(handle);
    }
    for (const WrittenKey& key : written)
        if ((key.table == "EntityTemplate" && key.made) || key.path == sample ||
            key.path == sample + "\\Input\\page1\\_oid" ||
            key.path.find("\\Output\\Oid") != std::string::npos)
            loaded.push_back(key);
    std::size_t loadedProperties = 0;
    for (const WrittenKey& key : loaded) loadedProperties += key.properties.size();
    DeleteType(sample);
    if (loaded.size() < static_cast<std::size_t>(kOids)) Stage::Fail("save", "the sample is short");

    std::vector<double> save, saveFloor, load, loadFloor;
    std::vector<double> saveRequests, saveFloorRequests, loadRequests, loadFloorRequests;
    bool whole = true;
    const auto timed = [&](std::vector<double>& ms, std::vector<double>& requests,
                           const std::function<bool()>& work) {
        const long long before = stage.requests.load();
        const auto start = Clock::now();
        whole = work() && whole;
        ms.push_back(MillisecondsSince(start));
        requests.push_back(static_cast<double>(stage.requests.load() - before));
    };
    // The first turn warms the server's store and the client's connections and is not kept.
    for (int turn = 0; turn < 6; ++turn) {
        const std::string ours = "Oid_bench" + std::to_string(turn);
        const std::string floor = "Oid_floor" + std::to_string(turn);
        const std::vector<WrittenKey> floorWrites = Renamed(written, sample, floor);
        const std::vector<WrittenKey> floorReads = Renamed(loaded, sample, floor);
        const auto saveOurs = [&] {
            return Definition()->SaveNew(ours, "CPU load", "Per processor") ==
                   varbindwatch::kSnmpSaved;
        };
        const auto saveFloorRun = [&] { return PlainWrite(floorWrites); };
        const auto loadOurs = [&] {
            varbindwatch::SnmpMonitorDefinition definition;
            definition.Load(kServer, MonitorKey(ours));
            return definition.m_outputs.size() == static_cast<std::size_t>(kOids) &&
                   definition.m_outputs.back()->dataType == "int32";
        };
        const auto loadFloorRun = [&] { return PlainRead(floorReads) == loadedProperties; };
        std::vector<double> discard, discardRequests;
        const bool kept = turn > 0;
        const auto run = [&](std::vector<double>& ms, std::vector<double>& requests,
                             const std::function<bool()>& work) {
            timed(kept ? ms : discard, kept ? requests : discardRequests, work);
        };
        if (turn % 2 == 0) {
            run(save, saveRequests, saveOurs);
            run(saveFloor, saveFloorRequests, saveFloorRun);
            run(load, loadRequests, loadOurs);
            run(loadFloor, loadFloorRequests, loadFloorRun);
        } else {
            run(saveFloor, saveFloorRequests, saveFloorRun);
            run(save, saveRequests, saveOurs);
            run(loadFloor, loadFloorRequests, loadFloorRun);
            run(load, loadRequests, loadOurs);
        }
        DeleteType(ours);
        DeleteType(floor);
    }
    if (!whole) {
        std::fprintf(stderr, "oid type: a save or load did not complete\n");
        tarvex_bench::Misses().push_back("oid_type_1000 (incomplete)");
    }
    tarvex_bench::PrintComparison("oid_type_1000_save", save, "ms", "plain_write", saveFloor, "ms");
    tarvex_bench::PrintComparison("oid_type_1000_save_requests", saveRequests, "requests",
                                  "plain_write", saveFloorRequests, "requests");
    tarvex_bench::PrintComparison("oid_type_1000_load", load, "ms", "plain_read", loadFloor, "ms");
    tarvex_bench::PrintComparison("oid_type_1000_load_requests", loadRequests, "requests",
                                  "plain_read", loadFloorRequests, "requests");
}

// The floor of the type list's read: the MonitorEx key's properties, then each type's key
// reopened on the same handle and its label read, from the names the first request gave,
// without the list and without the name checks; the labels read.
std::size_t PlainTypeRead() {
    const std::string base = std::string(kListDeviceType) + "\\MonitorEx";
    void* handle = reinterpret_cast<void*>(-1);
    std::size_t read = 0;
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    if (OpenKey(kServer, "EntityTemplate", base, handle, 8) == 1 &&
        SelectKeyPropertys(handle, properties) == 1) {
        for (const auto& property : properties) {
            vorn::VariableData label;
            if (ReopenSubKey(handle, base + "\\" + property.first, 8) == 1 &&
                GetKeyProperty(handle, "zqlabel", label) == 1)
                ++read;
        }
    }
    CloseCTHandle(handle);
    return read;
}

// ---- the windows, timed by hand
// -----------------------------------------------------------------

class Host : public CWnd {
public:
    BOOL Make() {
        return CreateEx(0, nullptr, "plugins", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                        kWidth, kHeight, nullptr, nullptr);
    }
};

struct Turns {
    std::vector<double> ms;
    void Print(const std::string& name, double goalMs) const {
        tarvex_bench::PrintComparison(name, ms, "ms", "goal",
                                      std::vector<double>(ms.size(), goalMs), "ms");
    }
};

// The median of a few repeated steps, each ending with the frame it asked for.
template <typename Step>
double FrameMs(tarvex_bench::SkinSession& s, Step&& step) {
    return tarvex_bench::MedianMs(9, [&] {
        step();
        s.Pump();
    });
}

void MeasureWindows() {
    Servers();  // the servers are made before the skin starts, outside every timed region
    tarvex_bench::SkinSession s("plugins_definitions_bench", kWidth, kHeight);
    const RECT area{0, 0, kWidth, kHeight};
    const markupwatch::XmlRowTitles titles{"No.", "Node", "Value", "ID"};
    Turns tableFill, tableRepaint, tableScroll, listFill, listRepaint, listScroll;
    std::vector<double> listFloor, listRequests, listFloorRequests;
    Stage& stage = Servers();
    bool filled = true;
    for (int turn = 0; turn < 5; ++turn) {
        {
            Host host;
            host.Make();
            CDSListCtrl results;
            results.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, area, &host, 1002);
            s.Pump();
            const auto start = Clock::now();
            std::vector<markupwatch::XmlRow> parsed;
            std::string message;
            markupwatch::ParseXmlRows(XmlReply().data(), XmlReply().size(), parsed, message);
            std::vector<std::unique_ptr<markupwatch::XmlRowRecord>> rows;
            rows.reserve(parsed.size());
            for (std::size_t i = 0; i < parsed.size(); ++i) {
                auto record = std::make_unique<markupwatch::XmlRowRecord>();
                record->index = static_cast<int>(i);
                record->node = std::move(parsed[i]);
                rows.push_back(std::move(record));
            }
            markupwatch::FillXmlRowList(results, titles, rows);
            s.Pump();
            tableFill.ms.push_back(MillisecondsSince(start));
            filled = filled && results.GetItemCount() == kNodes;
            tableRepaint.ms.push_back(FrameMs(s, [&] { results.Redraw(); }));
            tableScroll.ms.push_back(FrameMs(s, [&] {
                results.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0),
                                    reinterpret_cast<LPARAM>(results.VertBar().m_hWnd));
            }));
            host.DestroyWindow();
        }
        const auto floor = [&] {
            const long long before = stage.requests.load();
            const auto start = Clock::now();
            filled = PlainTypeRead() == static_cast<std::size_t>(kTypes) && filled;
            listFloor.push_back(MillisecondsSince(start));
            listFloorRequests.push_back(static_cast<double>(stage.requests.load() - before));
        };
        if (turn % 2 == 1) floor();
        {
            Host host;
            host.Make();
            CDSListBox list;
            // The style of the type list of the device type's dialog.
            list.Create(WS_CHILD | WS_VISIBLE | 9, area, &host, 1008);
            s.Pump();
            const long long before = stage.requests.load();
            const auto start = Clock::now();
            std::vector<varbindwatch::CustomTypeRow> types;
            varbindwatch::ReadCustomTypeRows(kServer, kListDeviceType, types);
            for (const varbindwatch::CustomTypeRow& row : types) list.AddString(row.label.c_str());
            list.Invalidate();
            s.Pump();
            listFill.ms.push_back(MillisecondsSince(start));
            listRequests.push_back(static_cast<double>(stage.requests.load() - before));
            filled = filled && list.GetCount() == kTypes;
            listRepaint.ms.push_back(FrameMs(s, [&] {
                list.Invalidate();
                list.UpdateWindow();
            }));
            listScroll.ms.push_back(FrameMs(s, [&] { list.SetTopIndex(list.GetTopIndex() + 1); }));
            host.DestroyWindow();
        }
        if (turn % 2 == 0) floor();
    }
    if (!filled) {
        std::fprintf(stderr, "a table or list did not take all its lines\n");
        tarvex_bench::Misses().push_back("windows (not filled)");
    }
    tableFill.Print("xml_reply_10k_parse_and_fill", 1000);
    tableRepaint.Print("xml_reply_10k_repaint", 16);
    tableScroll.Print("xml_reply_10k_scroll_line", 16);
    tarvex_bench::PrintComparison("custom_types_10k_fill", listFill.ms, "ms", "plain_read",
                                  listFloor, "ms");
    tarvex_bench::PrintComparison("custom_types_10k_fill_requests", listRequests, "requests",
                                  "plain_read", listFloorRequests, "requests");
    listRepaint.Print("custom_types_10k_repaint", 16);
    listScroll.Print("custom_types_10k_scroll_line", 16);
}

const bool kGoals = [] {
    // TinyXML builds a DOM of strings per element and attribute where pugixml parses in place:
    // ours is held within a stated share of it, as QueryWatch's reader is.
    tarvex_bench::SetGoal("XmlRowsParse", "pugixml", 0.1);
    // Both wait on the web service asking the data server for the stored reply; ours connects for
    // every run (one client per test, as the page makes it) where libcurl keeps its connection.
    tarvex_bench::SetGoal("TalkWithQueue", "libcurl", 0.8);
    // The save claims the id, reads the template and the version and writes the same keys as the
    // floor, one request per step; the load reads what the floor reads: both at the floor's
    // requests, their times within half again of its time on this loaded machine.
    tarvex_bench::SetGoal("oid_type_1000_save", "plain_write", 1.5, true);
    tarvex_bench::SetGoal("oid_type_1000_save_requests", "plain_write", 1.05, true);
    tarvex_bench::SetGoal("oid_type_1000_load", "plain_read", 1.5, true);
    tarvex_bench::SetGoal("oid_type_1000_load_requests", "plain_read", 1.0, true);
    // The type list needs two requests per type (the key, its label): its fill is held to the
    // floor's requests, and its time to the floor's plus the list's own work: the skinned list
    // measures each label and sets its bar again for every line added (the height of all lines
    // summed each time), about a quarter of the floor's time at 10k lines.
    tarvex_bench::SetGoal("custom_types_10k_fill", "plain_read", 1.5, true);
    tarvex_bench::SetGoal("custom_types_10k_fill_requests", "plain_read", 1.0, true);
    for (const char* name :
         {"xml_reply_10k_parse_and_fill", "xml_reply_10k_repaint", "xml_reply_10k_scroll_line",
          "custom_types_10k_repaint", "custom_types_10k_scroll_line"})
        tarvex_bench::SetGoal(name, "goal", 1.0, true);
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    return tarvex_bench::RunComparisons(argc, argv, [] {
        MeasureOidType();
        MeasureWindows();
    });
}
