// The tools at scale. The updater's download and unpack of a 50 MB package (25 files of 2 MB of
// pseudo-random bytes, deflated) from the stand-in web service, as the update job does it: the
// checked download (status, size, the offer list's digest), the package written and synced as
// update.zip in its download folder, then unpacked there with the archive's checks. Against
// libcurl fetching the same URL with one easy handle reused for every turn and writing the body
// to update.zip, then `unzip -q -o` unpacking it into its folder. Times in wall clock (both
// sides do I/O), seven turns, the side that starts a turn changing each turn (lower is better).
// The servers run in this process, as in the updater's tests; the folders are made fresh before
// each timed run, outside the timer.
#include <curl/curl.h>
#include <zip.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/web_service.h"
#include "testing/test_paths.h"
#include "update/package_download.h"
#include "update/package_installer.h"
#include "update/update_arguments.h"
#include "update/update_offer.h"

extern "C" char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = tarvex_bench::SkinClock;
using tarvex_bench::MillisecondsSince;

constexpr int kFiles = 25;
constexpr std::size_t kFileBytes = 2u << 20;
const char* const kVersion = "9.1.0.2";
const char* const kPackage = "client_9.1.0.2.zip";

struct Stage {
    Stage() {
        folder = fs::temp_directory_path() / ("tarvex-tools-bench-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "packages");
        fs::create_directories(folder / "offer");
        package = MakePackage();
        std::ofstream((folder / "packages" / kPackage).string(), std::ios::binary)
            .write(package.data(), static_cast<std::streamsize>(package.size()));
        standins::DataServerOptions options;
        options.data_dir = (folder / "data").string();
        std::string error;
        if (!standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                           options.data_dir, &error)) {
            std::fprintf(stderr, "fixtures: %s\n", error.c_str());
            std::exit(1);
        }
        data = std::make_unique<standins::DataServer>(options);
        if (!data->Start(&error)) {
            std::fprintf(stderr, "data server: %s\n", error.c_str());
            std::exit(1);
        }
        SetServerPort(data->port());
        SetTimeout(30);
        std::ofstream lines((folder / "offer" / "90_offer.txt").string());
        lines << "key ZQ_INI ClientUpdate\\offer1\nprop version text " << kVersion
              << "\nprop name text " << kPackage << "\nprop size text " << package.size()
              << "\nprop md5 text " << PackageDigest(package) << "\n";
        lines.close();
        if (!data->LoadFixtures((folder / "offer").string(), &error)) {
            std::fprintf(stderr, "offer: %s\n", error.c_str());
            std::exit(1);
        }
        standins::WebServiceOptions web;
        web.data_port = data->port();
        web.package_folder = (folder / "packages").string();
        service = std::make_unique<standins::WebService>(web);
        if (!service->Start(&error)) {
            std::fprintf(stderr, "web service: %s\n", error.c_str());
            std::exit(1);
        }
        url = "http://127.0.0.1:" + std::to_string(service->port()) +
              "/download_client_update_file.cud?version=" + kVersion + "&name=" + kPackage;
    }
    ~Stage() {
        service.reset();
        data.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::string MakePackage() {
        const std::string path = (folder / "build.zip").string();
        std::mt19937_64 random(46);
        std::vector<std::string> contents(kFiles);
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (int i = 0; i < kFiles; ++i) {
            std::string& bytes = contents[i];
            bytes.resize(kFileBytes);
            for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
                const std::uint64_t v = random();
                std::memcpy(&bytes[at], &v, 8);
            }
            const std::string name =
                (i % 5 == 0 ? "" : "lib/") + std::string("part_") + std::to_string(i) + ".bin";
            zip_file_add(archive, name.c_str(),
                         zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
        }
        zip_close(archive);
        std::ifstream in(path, std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fs::remove(path);
        return all;
    }
    // A fresh, empty folder for one run.
    std::string Fresh(const char* side, int turn) {
        const fs::path f = folder / (std::string(side) + "_" + std::to_string(turn));
        fs::remove_all(f);
        fs::create_directories(f);
        return f.string();
    }

    fs::path folder;
    std::string package, url;
    std::unique_ptr<standins::DataServer> data;
    std::unique_ptr<standins::WebService> service;
};

// As the update job writes the checked package: a new file, written whole, synced.
bool WritePackage(const std::string& path, const std::string& bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = done == bytes.size() && fsync(fd) == 0;
    return close(fd) == 0 && ok;
}

bool UpdateOurs(Stage& stage, const std::string& folder) {
    UpdateArguments arguments;
    const std::vector<std::string> words = {"TarvexEx", kVersion, stage.url,
                                            std::to_string(stage.package.size()), "Force"};
    if (ReadUpdateArguments(words, arguments) != ArgumentCheck::kAccepted) return false;
    const UpdateLimits limits;  // the settings' defaults
    std::string bytes;
    if (DownloadPackage(arguments, limits, bytes) != DownloadResult::kDone) return false;
    const std::string zip = folder + "/update.zip";
    if (!WritePackage(zip, bytes)) return false;
    CPackageInstaller installer(limits);
    return installer.Unpack(zip, folder);
}

std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<FILE*>(file));
}

// libcurl as its documentation recommends for repeated transfers: one easy handle kept and reused
// (its connection cache and buffers stay), the body handed to a write callback; then unzip.
bool UpdatePeer(CURL* curl, Stage& stage, const std::string& folder) {
    const std::string zip = folder + "/update.zip";
    FILE* file = std::fopen(zip.c_str(), "wb");
    if (!file) return false;
    curl_easy_setopt(curl, CURLOPT_URL, stage.url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    const bool written = std::fclose(file) == 0;
    if (code != CURLE_OK || status != 200 || !written) return false;
    std::string program = "/usr/bin/unzip", quiet = "-q", over = "-o", archive = zip, to = "-d",
                target = folder;
    char* argv[] = {program.data(), quiet.data(),  over.data(), archive.data(),
                    to.data(),      target.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return false;
    int status_ = 0;
    while (waitpid(pid, &status_, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
}

// Every unpacked file there with its size.
bool Unpacked(const std::string& folder) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != "update.zip") {
            if (entry.file_size() != kFileBytes) return false;
            ++files;
        }
    return files == kFiles;
}

void MeasureUpdate() {
    Stage stage;
    CURL* curl = curl_easy_init();
    std::vector<double> ours, peer;
    bool whole = true;
    const auto runOurs = [&](int turn) {
        const std::string folder = stage.Fresh("ours", turn);
        const auto start = Clock::now();
        const bool ok = UpdateOurs(stage, folder);
        ours.push_back(MillisecondsSince(start));
        whole = whole && ok && Unpacked(folder);
        fs::remove_all(folder);
    };
    const auto runPeer = [&](int turn) {
        const std::string folder = stage.Fresh("peer", turn);
        const auto start = Clock::now();
        const bool ok = UpdatePeer(curl, stage, folder);
        peer.push_back(MillisecondsSince(start));
        whole = whole && ok && Unpacked(folder);
        fs::remove_all(folder);
    };
    runOurs(-1);  // both sides once before the turns: the package in the page cache, unzip loaded
    runPeer(-1);
    ours.clear();
    peer.clear();
    for (int turn = 0; turn < 7; ++turn) {
        if (turn % 2 == 0) {
            runOurs(turn);
            runPeer(turn);
        } else {
            runPeer(turn);
            runOurs(turn);
        }
    }
    curl_easy_cleanup(curl);
    if (!whole) {
        std::fprintf(stderr, "update: a run did not unpack the whole package\n");
        tarvex_bench::Misses().push_back("update_50mb (incomplete)");
    }
    tarvex_bench::PrintComparison("update_50mb", ours, "ms", "curl+unzip", peer, "ms");
}

const bool kGoals = [] {
    // Ours asks for the offer list too, digests the package and syncs it before unpacking, which
    // the peer never does: within half again of the peer's time.
    tarvex_bench::SetGoal("update_50mb", "curl+unzip", 1.5, true);
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const int status = tarvex_bench::RunComparisons(argc, argv, [] { MeasureUpdate(); });
    curl_global_cleanup();
    return status;
}
