// MD5 against OpenSSL's for short texts, page-sized buffers and a 100 MB file, and the typed
// value's wire form (serialise and read back a mixed list of values).
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "foundation/containers/md5.h"
#include "foundation/values/variable_data.h"

namespace {

std::string Bytes(size_t size) {
    std::string out(size, '\0');
    std::uint32_t x = 2463534242u;
    for (auto& c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return out;
}

void Md5Ours(benchmark::State& state, size_t size) {
    const std::string data = Bytes(size);
    std::string hex;
    for (auto _ : state) {
        vorn::StringDigest(data, &hex);
        benchmark::DoNotOptimize(hex.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

// OpenSSL used as its manual recommends for repeated digests: the algorithm fetched once
// (EVP_MD_fetch) and one context reused, re-initialised per message; one-shot EVP_Digest looks
// the algorithm up and makes a context on every call. The digest is written out as hex, as ours
// gives it.
void Md5OpenSsl(benchmark::State& state, size_t size) {
    const std::string data = Bytes(size);
    EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (md5 == nullptr || ctx == nullptr) {
        state.SkipWithError("OpenSSL has no MD5");
        EVP_MD_CTX_free(ctx);
        EVP_MD_free(md5);
        return;
    }
    static const char kHex[] = "0123456789abcdef";
    unsigned char digest[16];
    std::string hex(32, '0');
    for (auto _ : state) {
        unsigned int length = 0;
        EVP_DigestInit_ex2(ctx, md5, nullptr);
        EVP_DigestUpdate(ctx, data.data(), data.size());
        EVP_DigestFinal_ex(ctx, digest, &length);
        for (unsigned i = 0; i < 16; ++i) {
            hex[2 * i] = kHex[digest[i] >> 4];
            hex[2 * i + 1] = kHex[digest[i] & 15];
        }
        benchmark::DoNotOptimize(hex.data());
    }
    EVP_MD_CTX_free(ctx);
    EVP_MD_free(md5);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

// Registered by plain names ("<case>/<who>") so the comparison lines pair them up; five turns of
// ours then OpenSSL's, in wall time, medians and spread printed.
const bool kMd5Registered = [] {
    // A large file within 5% of OpenSSL's digest, both reading the same way.
    tarvex_bench::SetGoal("md5_file_100MB", "openssl", 0.95);
    for (auto [name, size] : {std::pair<const char*, size_t>{"md5_64B", 64},
                              {"md5_1KiB", 1024},
                              {"md5_16KiB", 16384}}) {
        const size_t bytes = size;
        tarvex_bench::RegisterInTurns(
            name,
            {{"ours", [bytes](benchmark::State& st) { Md5Ours(st, bytes); }},
             {"openssl", [bytes](benchmark::State& st) { Md5OpenSsl(st, bytes); }}},
            [](benchmark::internal::Benchmark* b) { b->MinTime(0.1); });
    }
    return true;
}();

constexpr size_t kFileSize = 100u * 1000u * 1000u;

// The 100 MB file, written once and removed at exit.
const std::string& LargeFile() {
    struct Holder {
        std::string path;
        Holder() {
            path = (std::filesystem::temp_directory_path() /
                    ("vorn-md5-bench-" + std::to_string(::getpid()) + ".bin"))
                       .string();
            std::ofstream out(path, std::ios::binary);
            const std::string chunk = Bytes(1 << 20);
            for (size_t written = 0; written < kFileSize; written += chunk.size()) {
                out.write(chunk.data(), static_cast<std::streamsize>(
                                            std::min(chunk.size(), kFileSize - written)));
            }
        }
        ~Holder() { std::remove(path.c_str()); }
    };
    static Holder holder;
    return holder.path;
}

void Md5FileOurs(benchmark::State& state) {
    const std::string& path = LargeFile();
    std::string hex;
    for (auto _ : state) {
        vorn::FileDigest(path, &hex, true);
        benchmark::DoNotOptimize(hex.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(kFileSize));
}

// The same reads as ours (a megabyte at a time with read(2)) into OpenSSL's digest.
void Md5FileOpenSsl(benchmark::State& state) {
    const std::string& path = LargeFile();
    unsigned char digest[16];
    std::vector<unsigned char> chunk(std::size_t{1} << 20);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            state.SkipWithError("cannot open the file");
            break;
        }
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
        ssize_t got;
        while ((got = ::read(fd, chunk.data(), chunk.size())) > 0)
            EVP_DigestUpdate(ctx, chunk.data(), static_cast<size_t>(got));
        ::close(fd);
        unsigned int length = 0;
        EVP_DigestFinal_ex(ctx, digest, &length);
        EVP_MD_CTX_free(ctx);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(kFileSize));
}

// Reads from the page cache: wall time, five turns.
const bool kMd5FileRegistered = [] {
    tarvex_bench::RegisterInTurns(
        "md5_file_100MB", {{"ours", Md5FileOurs}, {"openssl", Md5FileOpenSsl}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->MinTime(0.1); });
    return true;
}();

// A record's worth of values of every kind, as property lists and record fields carry them.
std::vector<vorn::VariableData> MixedValues() {
    std::vector<vorn::VariableData> values;
    static const std::string block = Bytes(256);
    for (int i = 0; i < 100; ++i) {
        values.emplace_back(("device-" + std::to_string(i)).c_str());
        values.emplace_back(i);
        values.emplace_back(static_cast<std::int64_t>(i) * 1000003);
        values.emplace_back(i * 0.5);
        vorn::VariableData b;
        b.SetBinary(block.data(), 16 + i, true);
        values.push_back(b);
        vorn::VariableData t;
        t.SetTimeFace(vorn::TimeFace(std::int64_t{1267952700} + i));
        values.push_back(t);
    }
    return values;
}

void VariableDataRoundTrip(benchmark::State& state) {
    const std::vector<vorn::VariableData> values = MixedValues();
    std::vector<char> buffer(1 << 16);
    vorn::VariableData back;
    for (auto _ : state) {
        int offset = 0;
        for (const auto& v : values) {
            int size = static_cast<int>(buffer.size()) - offset;
            v.Serialize(buffer.data() + offset, &size);
            offset += size;
        }
        int at = 0;
        while (at < offset && back.Deserialize(buffer.data() + at, offset - at))
            at += back.GetSerializedSize();
        benchmark::DoNotOptimize(at);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(values.size()));
}

BENCHMARK(VariableDataRoundTrip)->Name("variable_data_roundtrip/ours");

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
