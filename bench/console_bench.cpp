// Console data access, each case beside a peer in the same run:
//   MapPackUnpack   a packed map of 20 named values written and read back, per value, against
//                   msgpack-c packing and unpacking the same map;
//   StateFetch50k / StateFetch200k   the state-data fetch of that many records from a loopback
//                   peer (reader and deserialiser threads), against a reader that only drains
//                   the same frames.
#include <arpa/inet.h>
#include <msgpack.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench_compare.h"
#include "console/data/packed_values.h"
#include "console/data/task_record.h"
#include "console/data/web_handle.h"

namespace {

ValueMap SampleMap() {
    ValueMap map;
    for (int i = 0; i < 10; ++i) {
        map["int_" + std::to_string(i)] = vorn::VariableData(i * 1000);
        map["text_" + std::to_string(i)] =
            vorn::VariableData(("value number " + std::to_string(i)).c_str());
    }
    return map;
}

void MapPackUnpack_ours(benchmark::State& state) {
    ValueMap map = SampleMap();
    std::vector<uint8_t> buffer(PackedValueMapSize(map));
    for (auto _ : state) {
        uint8_t* cursor = buffer.data();
        int written = 0;
        PackValueList(cursor, static_cast<int>(buffer.size()), map, written);
        ValueMap back;
        const uint8_t* read = buffer.data();
        UnpackValueMap(back, read, written);
        benchmark::DoNotOptimize(back);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(map.size()));
}

void MapPackUnpack_msgpack(benchmark::State& state) {
    ValueMap map = SampleMap();
    for (auto _ : state) {
        msgpack_sbuffer buffer;
        msgpack_sbuffer_init(&buffer);
        msgpack_packer packer;
        msgpack_packer_init(&packer, &buffer, msgpack_sbuffer_write);
        msgpack_pack_map(&packer, map.size());
        for (const auto& [name, value] : map) {
            msgpack_pack_str(&packer, name.size());
            msgpack_pack_str_body(&packer, name.data(), name.size());
            if (value.GetType() == vorn::VariableData::kInt) {
                msgpack_pack_int32(&packer, value.GetInt());
            } else {
                size_t n = std::strlen(value.GetString());
                msgpack_pack_str(&packer, n);
                msgpack_pack_str_body(&packer, value.GetString(), n);
            }
        }
        msgpack_zone zone;
        msgpack_zone_init(&zone, 2048);
        msgpack_object object;
        msgpack_unpack(buffer.data, buffer.size, nullptr, &zone, &object);
        ValueMap back;
        for (uint32_t i = 0; i < object.via.map.size; ++i) {
            const msgpack_object_kv& kv = object.via.map.ptr[i];
            std::string name(kv.key.via.str.ptr, kv.key.via.str.size);
            if (kv.val.type == MSGPACK_OBJECT_STR)
                back[name] = vorn::VariableData(
                    std::string(kv.val.via.str.ptr, kv.val.via.str.size).c_str());
            else
                back[name] = vorn::VariableData(static_cast<int>(kv.val.via.i64));
        }
        benchmark::DoNotOptimize(back);
        msgpack_zone_destroy(&zone);
        msgpack_sbuffer_destroy(&buffer);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(map.size()));
}

std::string Int(int32_t n) {
    std::string v(1, '\x03');
    v.append(reinterpret_cast<const char*>(&n), 4);
    return v;
}
std::string Text(const std::string& t) { return std::string(1, '\x01') + t + std::string(1, '\0'); }
std::string Frame(const std::string& body) { return Int(static_cast<int32_t>(body.size())) + body; }

// The reply of a state fetch of `records` monitors, in chunks of at most 1 MiB.
std::string StreamBytes(int records) {
    std::string out = Frame("Start\n\nVersion=1.5\n");
    std::string chunk;
    for (int i = 0; i < records; ++i) {
        std::string id =
            "1.SD." + std::to_string(i / 5) + ".SubMonitor.Ping_" + std::to_string(i % 5);
        std::string r = Int(1) + Text(id) + Text("Ping") + Int(i % 3) + Text("0") + Text("Ping") +
                        Text("1") + Text("[loss >= 100]") + Text("[rtt > 200]");
        if (chunk.size() + r.size() > 1024 * 1024) {
            out += Frame(chunk);
            chunk.clear();
        }
        chunk += r;
    }
    if (!chunk.empty()) out += Frame(chunk);
    return out + Frame("End..\n\n");
}

// Serves the stream to every request on every connection until stopped.
class StreamPeer {
public:
    explicit StreamPeer(std::string bytes) : bytes_(std::move(bytes)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 8);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~StreamPeer() {
        ::shutdown(listen_, SHUT_RDWR);
        ::close(listen_);
        thread_.join();
    }
    int port() const { return port_; }

private:
    static bool ReadN(int fd, std::string& out, size_t n) {
        out.resize(n);
        size_t got = 0;
        while (got < n) {
            ssize_t k = ::recv(fd, &out[got], n - got, 0);
            if (k <= 0) return false;
            got += static_cast<size_t>(k);
        }
        return true;
    }
    void Run() {
        for (;;) {
            int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) return;
            std::string head;
            char c;
            while (head.find("\r\n\r\n") == std::string::npos && ::recv(fd, &c, 1, 0) == 1)
                head += c;
            for (;;) {
                std::string h, body;
                if (!ReadN(fd, h, 5)) break;
                int32_t n;
                std::memcpy(&n, &h[1], 4);
                if (!ReadN(fd, body, static_cast<size_t>(n))) break;
                if (body.rfind("getsub=0", 0) != 0) continue;
                size_t sent = 0;
                while (sent < bytes_.size()) {
                    ssize_t k =
                        ::send(fd, bytes_.data() + sent, bytes_.size() - sent, MSG_NOSIGNAL);
                    if (k <= 0) break;
                    sent += static_cast<size_t>(k);
                }
            }
            ::close(fd);
        }
    }
    std::string bytes_;
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
};

void StateFetchOurs(benchmark::State& state, int records) {
    tarvex_bench::WallRate rate(state);
    StreamPeer peer(StreamBytes(records));
    CWebHandle handle;
    handle.SetTarget("127.0.0.1", peer.port());
    for (auto _ : state) {
        StartMonitorWorkFetch(&handle, {"1"}, "127.0.0.1", -1);
        for (TaskRecord* r : handle.m_records) delete r;
        handle.m_records.clear();
    }
}

void StateFetchDrain(benchmark::State& state, int records) {
    tarvex_bench::WallRate rate(state);
    const std::string bytes = StreamBytes(records);
    StreamPeer peer(bytes);
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(peer.port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    std::string get = "GET /GetMonitorWork.op HTTP/1.1\r\nConnection: close\r\n\r\n";
    ::send(fd, get.data(), get.size(), MSG_NOSIGNAL);
    std::string request = Frame("GetSerialStatData.op") + Frame(std::string("getsub=0\0"
                                                                            "1\0",
                                                                            11) +
                                                                std::string(11, '\0'));
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        size_t got = 0;
        while (got < bytes.size()) {
            ssize_t k = ::recv(fd, buffer.data(), buffer.size(), 0);
            if (k <= 0) break;
            got += static_cast<size_t>(k);
        }
    }
    ::close(fd);
}

// Values per second for the maps; whole fetches per second for the streams.
const bool g_registered = [] {
    benchmark::RegisterBenchmark("MapPackUnpack/ours", MapPackUnpack_ours);
    benchmark::RegisterBenchmark("MapPackUnpack/msgpack", MapPackUnpack_msgpack);
    for (int records : {50000, 200000}) {
        std::string name = "StateFetch" + std::to_string(records / 1000) + "k";
        benchmark::RegisterBenchmark((name + "/ours").c_str(), [records](benchmark::State& s) {
            StateFetchOurs(s, records);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/drain").c_str(), [records](benchmark::State& s) {
            StateFetchDrain(s, records);
        })->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
