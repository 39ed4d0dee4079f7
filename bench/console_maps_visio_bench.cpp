// The Visio pages' refresh beside a peer, in the maps' benchmark program:
//   VisioRefresh99x2MB  one refresh preparation of a drawing whose folder is there (the archive
//                       unpacked over it, the shape data read, 99 exported pages of 2 MB and
//                       5,000 bound shapes each converted into shown pages and coloured) against
//                       Info-ZIP's "unzip -q -o" of the same archive plus a plain copy of the 99
//                       pages to their shown names; bytes of pages per second; goal: at least a
//                       quarter of the peer's rate (ours reads and writes each page twice and
//                       rewrites its paths and colours).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/maps/visio_files.h"
#include "console/maps/visio_markers.h"
#include "console/maps/visio_pages.h"
#include "outside_zip/zip_archive.h"
#include "platform/paths.h"

namespace {

// Each page loop here runs from 1 to this number inclusive, so it is the last page number as well
// as the page count, and SetVisioRate multiplies by it.
constexpr int kVisioBenchPages = kVisioLastPage;
constexpr int kVisioBenchShapes = 5000;
// The nominal size of a page, 2,097,152 bytes. VisioBenchPage rounds down per shape, so a page
// comes out slightly smaller; both sides are rated with this same figure, which leaves their ratio
// unaffected.
constexpr std::size_t kVisioBenchPageBytes = 2u << 20;
constexpr int kVisioBenchDevices = 50;
// The stem "refresh" is spelled out again in the archive's entry names and in the peer's page
// paths, so a new name has to be changed in all of them.
const char kVisioBenchName[] = "refresh.zip";

// Builds one exported page as a VML group of shapes on a grid 40 units apart, 100 to a row: shape
// 250 lands at left 2000, top 80. Shape s names device s % 50 + 1, so shape 49 names device 50 and
// shape 50 names device 1.
std::string VisioBenchPage(int n) {
    std::string page = "<html xmlns:v=\"urn:schemas-microsoft-com:vml\"><head><title>Page " +
                       std::to_string(n) +
                       "</title></head><body><v:group style=\"width:4000px;height:4000px\" "
                       "coordsize=\"4000,4000\">\n";
    page.reserve(kVisioBenchPageBytes + 4096);
    // 2,097,152 / 5,000 gives 419 bytes for each shape, its newline included.
    const std::size_t perShape = kVisioBenchPageBytes / kVisioBenchShapes;
    for (int s = 1; s <= kVisioBenchShapes; ++s) {
        const std::string id = std::to_string(s);
        // In the fill colour the blank "%20" runs straight into the id: "%201.SD.7" is a blank
        // followed by 1.SD.7.
        std::string shape = "<v:shape id=\"s" + id +
                            "\" style=\"position:absolute;left:" + std::to_string(s % 100 * 40) +
                            "px;top:" + std::to_string(s / 100 * 40) +
                            "px;width:36px;height:30px\" coordsize=\"36,30\" path=\" m 0,0 l 36,0 "
                            "36,30 0,30 x m 4," +
                            std::to_string(s % 7) + " l 9,9 x e\" fillcolor=\"" + id +
                            "ZQ_DEVICE:%201.SD." + std::to_string(s % kVisioBenchDevices + 1) +
                            "%20\" strokecolor=\"black\" title=\"device " + id +
                            "\"><v:textbox>device " + id + "</v:textbox></v:shape>";
        // Blanks fill the shape up to 418 bytes, and the newline makes 419. The test comes first
        // because the subtraction is unsigned and would wrap for a shape that is already longer.
        if (shape.size() + 1 < perShape) shape += std::string(perShape - shape.size() - 1, ' ');
        page += shape + "\n";
    }
    page += "</v:group></body></html>\n";
    return page;
}

// The shape data ties shape s to a device by the same s % 50 + 1 as VisioBenchPage; the two
// formulas have to stay equal, or page and data would name different devices for one shape.
std::string VisioBenchData() {
    std::string xml = "<VisioDocument><Pages><Page><Shapes>";
    for (int s = 1; s <= kVisioBenchShapes; ++s)
        xml += "<Shape ID=\"" + std::to_string(s) + "\"><Prop Name=\"ZQ_DEVICE\"><Value>1.SD." +
               std::to_string(s % kVisioBenchDevices + 1) + "</Value></Prop></Shape>";
    return xml + "</Shapes></Page></Pages></VisioDocument>";
}

// A program folder with the drawing's folder and archive, and a document of 50 devices with two
// monitors each (every fifth device in warning, every seventh in error).
struct VisioBenchFixture {
    VisioBenchFixture() {
        // The process id keeps runs at the same time in separate folders; the removal below clears
        // what an earlier process with the same id may have left.
        dir = std::filesystem::temp_directory_path() /
              ("tarvex-visio-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "program" / "vio");
        tarvex::set_program_folder((dir / "program").string());
        folder = VisioDrawingFolder(kVisioBenchName);
        std::filesystem::create_directories(folder);
        archive = VisioArchivePath(folder, kVisioBenchName);
        CZipArchive zip;
        zip.Open(archive.c_str(), CZipArchive::zipCreate);
        auto add = [&zip](const std::string& name, const std::string& bytes) {
            CZipMemFile memory(bytes.data(), bytes.size());
            return zip.AddNewFile(memory, name.c_str());
        };
        ok = add("refresh.htm", "<frameset><frame name=\"frmDrawing\"></frameset>") &&
             add("refresh.files/data.xml", VisioBenchData());
        for (int n = 1; ok && n <= kVisioBenchPages; ++n)
            ok = add("refresh.files/vml_" + std::to_string(n) + ".html", VisioBenchPage(n));
        // Close stands first so that it runs even after a failed entry; with the operands swapped,
        // && would skip it.
        ok = zip.Close() && ok;
        auto top = std::make_unique<CCommObj>("127.0.0.1", 0, "guid");
        top->m_strId = "1";
        top->m_nType = 4;
        // The document takes ownership of the top group, while the devices and monitors added
        // below stay owned by the fixture.
        document.AdoptTopGroup(std::move(top));
        for (int d = 1; d <= kVisioBenchDevices; ++d) {
            const std::string device = "1.SD." + std::to_string(d);
            Add(device, 2, 0);
            // Seven is tested before five, so device 35, a multiple of both, gets 3 and not 2.
            // Only the Ping monitor carries this state; the Cpu monitor stays at 1.
            const int state = d % 7 == 0 ? 3 : d % 5 == 0 ? 2 : 1;
            Add(device + ".SubMonitor.Ping_1", 1, state);
            Add(device + ".SubMonitor.Cpu_1", 1, 1);
        }
    }
    ~VisioBenchFixture() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void Add(const std::string& id, int type, int state) {
        objects.push_back(std::make_unique<CCommObj>("127.0.0.1", 0, "guid"));
        // The object lives on the heap, so the reference given to the document stays valid when
        // the vector grows.
        CCommObj& object = *objects.back();
        object.m_strId = id;
        object.m_nType = type;
        object.m_nIndex = static_cast<int>(objects.size());
        document.RegisterCommObj(object);
        object.m_nState = state;
    }

    std::filesystem::path dir;
    std::string folder;
    std::string archive;
    bool ok = false;
    std::vector<std::unique_ptr<CCommObj>> objects;
    // Declared after the objects, so it is destroyed before them and never outlives an object
    // registered with it.
    CHqDataDocoment document;
};

VisioBenchFixture& TheVisioFixture() {
    // Built on first use and shared by both sides, so they read the same archive; each asks for it
    // ahead of its timed loop, which keeps the building out of the times.
    static VisioBenchFixture fixture;
    return fixture;
}

void SetVisioRate(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(kVisioBenchPages * kVisioBenchPageBytes));
}

void VisioRefreshOurs(benchmark::State& state) {
    VisioBenchFixture& f = TheVisioFixture();
    if (!f.ok) return state.SkipWithError("the archive could not be written");
    // The fixture sets the program folder only once, when it is built; setting it again keeps this
    // run right if the folder was changed since.
    tarvex::set_program_folder((f.dir / "program").string());
    CVisioPages pages(f.document);
    for (auto _ : state) {
        if (pages.PreparePages(kVisioBenchName, "127.0.0.1").empty())
            return state.SkipWithError("the preparation failed");
    }
    SetVisioRate(state);
}

// Runs a program found through PATH with its output discarded, and waits for it. True only for a
// normal exit with status 0; a failed start, a signal or another status gives false.
bool RunVisioPeer(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The list must end with a null pointer. The other entries point into the caller's strings,
    // which outlive the call.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (!spawned || ::waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void VisioRefreshUnzipCopy(benchmark::State& state) {
    VisioBenchFixture& f = TheVisioFixture();
    if (!f.ok) return state.SkipWithError("the archive could not be written");
    const std::filesystem::path out = f.dir / "peer";
    std::filesystem::create_directories(out);
    for (auto _ : state) {
        // Without -o, unzip would ask before replacing the files of an earlier pass. The time
        // includes starting the process.
        if (!RunVisioPeer({"unzip", "-q", "-o", f.archive, "-d", out.string()}))
            return state.SkipWithError("unzip failed");
        for (int n = 1; n <= kVisioBenchPages; ++n) {
            const std::filesystem::path exported =
                VisioExportedPagePath(out.string(), "refresh", n);
            std::error_code ec;
            // Overwriting is needed here too, since the shown pages remain from one pass to the
            // next.
            std::filesystem::copy_file(exported, VisioShownPagePath(out.string(), "refresh", n),
                                       std::filesystem::copy_options::overwrite_existing, ec);
            if (ec) return state.SkipWithError("the copy failed");
        }
    }
    SetVisioRate(state);
}

// The initialiser registers the comparison before main runs; the constant itself carries no
// information.
const bool g_visioRegistered = [] {
    tarvex_bench::RegisterInTurns(
        "VisioRefresh99x2MB", {{"ours", VisioRefreshOurs}, {"unzipcopy", VisioRefreshUnzipCopy}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Iterations(1); },
        3);
    tarvex_bench::SetGoal("VisioRefresh99x2MB", "unzipcopy", 0.25);
    return true;
}();

}  // namespace
