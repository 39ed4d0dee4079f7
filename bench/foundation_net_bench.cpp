// The HTTP client against libcurl on the same in-process loopback server: small GETs with a new
// client per request, and 10 MB bodies sent by length, in chunks and gzip-compressed.
#include <curl/curl.h>
#include <zlib.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench_compare.h"
#include "foundation/http/http_client.h"
#include "testing/http_test_server.h"

namespace {

constexpr size_t kBigSize = 10 * 1000 * 1000;

std::string Text(size_t size) {
    // Log-like text, compressible as server replies usually are.
    std::string out;
    out.reserve(size + 100);
    unsigned x = 2463534242u;
    while (out.size() < size) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out += "2026-12-16 20:00:00 device " + std::to_string(x % 5000) + " monitor " +
               std::to_string(x % 97) + " value " + std::to_string(x % 100000) + "\n";
    }
    out.resize(size);
    return out;
}

std::string Gzip(const std::string& data) {
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, data.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

struct Replies {
    std::string small = tarvex_test::Reply(200, std::string(100, 's'));
    std::string body = Text(kBigSize);
    std::string length = tarvex_test::Reply(200, body);
    std::string chunked =
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
        tarvex_test::Chunked(body, 16384);
    std::string gzip = tarvex_test::Reply(200, Gzip(body), "Content-Encoding: gzip\r\n");
};

Replies& Shared() {
    static Replies replies;
    return replies;
}

tarvex_test::TestHttpServer& Server() {
    static tarvex_test::TestHttpServer server([](const tarvex_test::SeenRequest& r) {
        Replies& replies = Shared();
        if (r.path == "/small") return replies.small;
        if (r.path == "/length") return replies.length;
        if (r.path == "/chunked") return replies.chunked;
        return replies.gzip;
    });
    return server;
}

size_t OursFetch(const std::string& url) {
    vorn::HttpClient client;
    if (client.Get(url.c_str()) != 1 || client.ReadResponse() != 1 || client.ReadBody() != 1)
        return 0;
    int length = 0;
    client.GetBody(&length);
    return static_cast<size_t>(length);
}

size_t CurlWrite(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

size_t CurlFetch(const std::string& url) {
    CURL* curl = curl_easy_init();
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CurlWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip,deflate");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    CURLcode r = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return r == CURLE_OK ? body.size() : 0;
}

// Rates are taken over wall-clock time: most of a request is spent waiting on the socket, which
// the benchmark thread's CPU time would leave out.
double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

template <size_t (*Fetch)(const std::string&)>
void SmallGets(benchmark::State& state) {
    std::string url = Server().Url("/small");
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (Fetch(url) != 100) state.SkipWithError("small GET failed");
    }
    state.counters["items_per_second"] = static_cast<double>(state.iterations()) / Seconds(start);
}

template <size_t (*Fetch)(const std::string&)>
void BigBody(benchmark::State& state, const char* path) {
    std::string url = Server().Url(path);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (Fetch(url) != kBigSize) state.SkipWithError("body incomplete");
    }
    state.counters["bytes_per_second"] =
        static_cast<double>(state.iterations()) * kBigSize / Seconds(start);
}

const bool kRegistered = [] {
    vorn::SetHttpTraceEnabled(false);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Replies and server are made before any timing starts.
    Shared();
    Server();
    benchmark::RegisterBenchmark("http_small_get/ours", SmallGets<OursFetch>);
    benchmark::RegisterBenchmark("http_small_get/libcurl", SmallGets<CurlFetch>);
    for (const char* path : {"/length", "/chunked", "/gzip"}) {
        std::string name = std::string("http_10MB") + (path[1] == 'l'   ? "_length"
                                                       : path[1] == 'c' ? "_chunked"
                                                                        : "_gzip");
        benchmark::RegisterBenchmark((name + "/ours").c_str(), BigBody<OursFetch>, path);
        benchmark::RegisterBenchmark((name + "/libcurl").c_str(), BigBody<CurlFetch>, path);
    }
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
