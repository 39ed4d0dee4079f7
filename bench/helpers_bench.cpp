// LineDiff against GNU diff and dtl on configuration-like texts (time and peak memory), and
// Cipherpad against OpenSSL's AES-128-CBC for the same plaintext lengths, both directions.
//
// GNU diff runs as a process of its own: its figures have the median time of an empty run (two
// empty files) taken off, and every peak memory figure is taken above the same program's peak for
// an empty comparison, so process start-up counts on neither side.
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <dtl/dtl.hpp>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "cipherpad.h"
#include "linediff.h"

// Registers time benchmarks for LineDiff and Cipherpad beside their peers, then passes control to
// RunComparisons together with print_peak_memory. Each text pair is generated once per size and
// edit pattern by pair_for and kept both as strings, for the comparisons made in process, and as
// files, for GNU diff. For peak memory the program starts itself again with --peak-child, and main
// then makes one comparison and exits. The files sit in a temporary folder named after the process
// id, which main removes on both paths. The environ declared here is what spawned commands
// inherit.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The same two texts in two forms. The files must hold exactly the strings, or GNU diff would be
// measured on other input than the in-process comparisons.
struct TextPair {
    std::string first, second;
    fs::path first_file, second_file;
};

// A router-configuration-like text of `lines` lines and a changed copy: a few changes together
// or one change every 20 lines.
TextPair make_pair(int lines, bool scattered) {
    // The seed depends only on the arguments (1000 lines give 2000 for few and 2001 for
    // scattered), so a --peak-child process rebuilds the very text its parent uses.
    std::mt19937 rng(lines * 2 + scattered);
    TextPair pair;
    for (int i = 0; i < lines; ++i) {
        std::string line = (i % 10 == 0) ? "interface GigabitEthernet0/" + std::to_string(i / 10)
                                         : " ip address 10." + std::to_string(i % 250) + "." +
                                               std::to_string(rng() % 250) + ".1 255.255.255.0";
        pair.first += line + "\n";
        bool change = scattered ? (i % 20 == 7) : (i >= lines / 2 && i < lines / 2 + 5);
        pair.second += (change ? line + " secondary" : line) + "\n";
    }
    // The process id keeps a parent and its --peak-child processes in separate folders, so a child
    // cleaning up does not delete the parent's files. remove_temp_folder builds the same path
    // again, so the two must change together.
    fs::path dir =
        fs::temp_directory_path() / ("tarvex-helpers-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string tag = std::to_string(lines) + (scattered ? "s" : "f");
    pair.first_file = dir / ("a" + tag);
    pair.second_file = dir / ("b" + tag);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before a diff process opens it.
    std::ofstream(pair.first_file) << pair.first;
    std::ofstream(pair.second_file) << pair.second;
    return pair;
}

// References stay valid as more pairs are added, because std::map does not move its elements. The
// map has no lock, so calls must come from one thread at a time.
const TextPair& pair_for(int lines, bool scattered) {
    static std::map<std::pair<int, bool>, TextPair> pairs;
    auto key = std::make_pair(lines, scattered);
    auto it = pairs.find(key);
    if (it == pairs.end()) it = pairs.emplace(key, make_pair(lines, scattered)).first;
    return it->second;
}

// Text after the last newline is dropped, which loses nothing here because make_pair ends every
// line with one. "a\nb\n" gives two lines and an empty text gives none.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t begin = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            lines.push_back(text.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    return lines;
}

// The casts to int32_t fit: lines stay under 50 bytes, so even 60000 of them make less than 3 MB.
void run_ours(const TextPair& p) {
    LineLists lists;
    CompareText(p.first.c_str(), static_cast<int32_t>(p.first.size()), p.second.c_str(),
                static_cast<int32_t>(p.second.size()), &lists);
    benchmark::DoNotOptimize(lists);
}

// Splitting into lines counts towards dtl's time, since CompareText is likewise handed the raw
// text.
void run_dtl(const TextPair& p) {
    auto a = split_lines(p.first);
    auto b = split_lines(p.second);
    dtl::Diff<std::string> diff(a, b);
    diff.compose();
    benchmark::DoNotOptimize(diff.getEditDistance());
}

// Runs a command with its standard output discarded; returns false when it could not run.
bool run_quietly(std::vector<std::string> args, std::string* stderr_text = nullptr) {
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which is taken by value and so stays alive and
    // writable until the spawn is done.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int err_pipe[2] = {-1, -1};
    if (stderr_text != nullptr && ::pipe(err_pipe) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (stderr_text != nullptr) {
        posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
        posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
    }
    pid_t pid = 0;
    bool ok = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to close its own write end first. While it is open, read would wait for more
    // data instead of reporting the end when the child exits.
    if (stderr_text != nullptr) {
        ::close(err_pipe[1]);
        char buffer[256];
        ssize_t n;
        // The pipe is drained before waitpid, because a child blocked on a full pipe would not
        // exit. After a failed spawn there is nothing to read.
        while (ok && (n = ::read(err_pipe[0], buffer, sizeof buffer)) > 0)
            stderr_text->append(buffer, n);
        ::close(err_pipe[0]);
    }
    int status = 0;
    // The exit status is collected but not returned: diff exits with 1 merely because the files
    // differ.
    if (ok) ::waitpid(pid, &status, 0);
    return ok;
}

void run_gnu_diff(const TextPair& p) {
    run_quietly({"diff", "--minimal", p.first_file.string(), p.second_file.string()});
}

// Median wall time of GNU diff comparing two empty files: its process start-up.
double gnu_diff_startup_seconds() {
    // Measured on the first call and kept, so later callers get the same figure without running
    // diff again.
    static const double seconds = [] {
        const TextPair& empty = pair_for(0, false);
        std::vector<double> runs;
        for (int i = 0; i < 21; ++i) {
            auto start = std::chrono::steady_clock::now();
            run_gnu_diff(empty);
            runs.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    }();
    return seconds;
}

// Peak resident size, in KiB, of a fresh process running the command, as GNU time reports it.
// (A child forked from this large process would inherit its high-water mark.)
long peak_kib(std::vector<std::string> command) {
    command.insert(command.begin(), {"/usr/bin/time", "-f", "%M"});
    std::string report;
    if (!run_quietly(command, &report)) return -1;
    // The search starts before the closing newline so that it finds the one ahead of the last
    // line. For "x\n3456\n" it starts at index 5, finds index 1 and reads 3456. With a single line
    // nothing is found and reading starts at 0.
    size_t last_line = report.find_last_of('\n', report.size() >= 2 ? report.size() - 2 : 0);
    return std::atol(report.c_str() + (last_line == std::string::npos ? 0 : last_line + 1));
}

constexpr int kSizes[] = {1000, 5000, 10000, 20000, 60000};

void register_linediff() {
    for (int lines : kSizes) {
        for (bool scattered : {false, true}) {
            std::string name =
                "linediff/" + std::to_string(lines) + (scattered ? "-scattered" : "-few");
            // The lambdas capture by value because they run after this function has returned and
            // its loop variables are gone.
            benchmark::RegisterBenchmark((name + "/ours").c_str(), [=](benchmark::State& state) {
                // Fetched ahead of the timed loop, so generating the texts and writing the files
                // is not measured.
                const auto& p = pair_for(lines, scattered);
                for (auto _ : state) run_ours(p);
            })->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((name + "/dtl").c_str(), [=](benchmark::State& state) {
                const auto& p = pair_for(lines, scattered);
                for (auto _ : state) run_dtl(p);
            })->Unit(benchmark::kMillisecond);
            // GNU diff runs as a process: the start-up of an empty run is taken off each run.
            benchmark::RegisterBenchmark(
                (name + "/gnu-diff-less-startup").c_str(),
                [=](benchmark::State& state) {
                    const auto& p = pair_for(lines, scattered);
                    // Taken before the loop because the first call runs diff 21 times.
                    const double startup = gnu_diff_startup_seconds();
                    for (auto _ : state) {
                        auto start = std::chrono::steady_clock::now();
                        run_gnu_diff(p);
                        const double seconds =
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                                .count();
                        // A run can be quicker than the median start-up: 9.5 ms less 10 ms would
                        // be negative, so one microsecond is the least reported.
                        state.SetIterationTime(std::max(seconds - startup, 1e-6));
                    }
                })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
            // At most twice dtl's time, at every size and kind of edit.
            tarvex_bench::SetGoal(name, "dtl", 0.5);
        }
    }
}

void register_cipherpad() {
    const unsigned char key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (int length : {8, 32, 256, 2000}) {
        std::string name = "cipherpad/encrypt-" + std::to_string(length);
        benchmark::RegisterBenchmark((name + "/ours").c_str(), [=](benchmark::State& state) {
            std::string text(length, 'p');
            std::vector<char> out(4096);
            for (auto _ : state) benchmark::DoNotOptimize(Cipherpad1(text.c_str(), out.data()));
            state.SetItemsProcessed(state.iterations());
        });
        // The cipher context and key schedule are set up once; each message gets a fresh IV.
        benchmark::RegisterBenchmark(
            (name + "/openssl-aes128-cbc").c_str(), [=](benchmark::State& state) {
                // CBC padding adds 1 to 16 bytes, so 32 bytes of text become 48. The extra 64
                // leave room for that.
                std::vector<unsigned char> text(length, 'p'), out(length + 64);
                EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
                EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, nullptr);
                for (auto _ : state) {
                    unsigned char iv[16];
                    // Drawing the IV is inside the loop and so is part of the cost of a message.
                    RAND_bytes(iv, sizeof iv);
                    int written = 0, final_written = 0;
                    // The null cipher and key keep those set before the loop; only the IV changes
                    // and the chaining starts afresh.
                    EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, iv);
                    EVP_EncryptUpdate(ctx, out.data(), &written, text.data(), length);
                    // Writes the padded last block behind what Update produced. For 8 bytes Update
                    // writes nothing and this call writes 16.
                    EVP_EncryptFinal_ex(ctx, out.data() + written, &final_written);
                    benchmark::DoNotOptimize(out.data());
                }
                EVP_CIPHER_CTX_free(ctx);
                state.SetItemsProcessed(state.iterations());
            });
        name = "cipherpad/decrypt-" + std::to_string(length);
        benchmark::RegisterBenchmark((name + "/ours").c_str(), [=](benchmark::State& state) {
            std::string text(length, 'p');
            std::vector<char> form(4096), out(2048);
            // Encrypted once, outside the timing. Without a valid form the loop would time
            // decryption of meaningless input, so the benchmark ends with an error instead.
            if (!Cipherpad1(text.c_str(), form.data())) {
                state.SkipWithError("encryption failed");
                return;
            }
            for (auto _ : state) benchmark::DoNotOptimize(Cipherpad2(form.data(), out.data()));
            state.SetItemsProcessed(state.iterations());
        });
        benchmark::RegisterBenchmark(
            (name + "/openssl-aes128-cbc").c_str(), [=](benchmark::State& state) {
                std::vector<unsigned char> text(length, 'p'), sealed(length + 64), out(length + 64);
                unsigned char iv[16];
                RAND_bytes(iv, sizeof iv);
                EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
                int sealed_length = 0, tail = 0;
                EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, iv);
                EVP_EncryptUpdate(ctx, sealed.data(), &sealed_length, text.data(), length);
                EVP_EncryptFinal_ex(ctx, sealed.data() + sealed_length, &tail);
                sealed_length += tail;
                // Decryption needs its own key schedule, so the context is set up again after
                // encrypting, with the IV left to the loop.
                EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, nullptr);
                for (auto _ : state) {
                    int written = 0, final_written = 0;
                    // The same sealed message is opened each time, so its IV must be restored;
                    // otherwise the chaining state of the previous round would spoil the first
                    // block.
                    EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, iv);
                    EVP_DecryptUpdate(ctx, out.data(), &written, sealed.data(), sealed_length);
                    EVP_DecryptFinal_ex(ctx, out.data() + written, &final_written);
                    benchmark::DoNotOptimize(out.data());
                }
                EVP_CIPHER_CTX_free(ctx);
                state.SetItemsProcessed(state.iterations());
            });
    }
}

// Peak resident size of one comparison above the same program's peak for an empty one.
long peak_above_empty(std::vector<std::string> command, std::vector<std::string> empty_command) {
    const long full = peak_kib(std::move(command));
    const long empty = peak_kib(std::move(empty_command));
    // A failed measurement gives -1, distinct from a real 0. Peaks vary between runs, so a full
    // run below the empty one counts as 0.
    return full < 0 || empty < 0 ? -1 : std::max(full - empty, 0L);
}

void print_peak_memory() {
    // The link is resolved here because inside a spawned process /proc/self/exe would name that
    // process's own program.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const TextPair& none = pair_for(0, false);
    for (int lines : kSizes) {
        for (bool scattered : {false, true}) {
            const auto& p = pair_for(lines, scattered);
            std::string n = std::to_string(lines), s = scattered ? "1" : "0";
            // The child generates the texts itself, so the figures for ours and dtl both include
            // the two strings held in memory.
            long ours = peak_above_empty({self, "--peak-child", "ours", n, s},
                                         {self, "--peak-child", "ours", "0", "0"});
            long dtl_peak = peak_above_empty({self, "--peak-child", "dtl", n, s},
                                             {self, "--peak-child", "dtl", "0", "0"});
            long gnu = peak_above_empty(
                {"diff", "--minimal", p.first_file.string(), p.second_file.string()},
                {"diff", "--minimal", none.first_file.string(), none.second_file.string()});
            std::string name = "linediff-peak-rss-above-empty/" + std::to_string(lines) +
                               (scattered ? "-scattered" : "-few");
            // Lower is better here: at most twice dtl's memory.
            tarvex_bench::SetGoal(name, "dtl", 2.0, true);
            tarvex_bench::PrintComparison(name, static_cast<double>(ours), "KiB", "dtl",
                                          static_cast<double>(dtl_peak), "KiB");
            tarvex_bench::PrintComparison(name, static_cast<double>(ours), "KiB", "gnu-diff",
                                          static_cast<double>(gnu), "KiB");
        }
    }
    // Reuses the stored median, or measures it now if no GNU diff benchmark has run.
    std::printf("gnu-diff start-up (empty run, median of 21): %.2f ms, taken off its times\n",
                gnu_diff_startup_seconds() * 1e3);
}

void remove_temp_folder() {
    std::error_code ec;
    // With the error code overload a failed removal does not throw, so the exit code is
    // unaffected.
    fs::remove_all(
        fs::temp_directory_path() / ("tarvex-helpers-bench-" + std::to_string(::getpid())), ec);
}

}  // namespace

int main(int argc, char** argv) {
    // The arguments are the flag, the side, the line count and "1" for scattered. This is checked
    // before registration so that the child's peak holds no benchmark set-up.
    if (argc == 5 && std::string(argv[1]) == "--peak-child") {
        // One comparison in a fresh process, for the peak-memory figures.
        const auto& p = pair_for(std::atoi(argv[3]), std::string(argv[4]) == "1");
        if (std::string(argv[2]) == "ours")
            run_ours(p);
        else
            run_dtl(p);
        remove_temp_folder();
        return 0;
    }
    register_linediff();
    register_cipherpad();
    const int rc = tarvex_bench::RunComparisons(argc, argv, print_peak_memory);
    // Must come after RunComparisons, since the GNU diff runs read the files in this folder.
    remove_temp_folder();
    return rc;
}
