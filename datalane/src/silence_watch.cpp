// Silence watches: one set of silent servers for every thread, kept while a watch is held.
#include "silence_watch.h"

#include <mutex>
#include <set>
#include <utility>

#include "datalane/datalane.h"

namespace datalane {
namespace {

struct SilentServers {
    std::mutex lock;
    int watches = 0;
    std::set<std::pair<std::string, std::uint16_t>> silent;
};

SilentServers& Servers() {
    static SilentServers servers;
    return servers;
}

}  // namespace

bool IsKnownSilent(const std::string& host, std::uint16_t port) {
    SilentServers& s = Servers();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.watches > 0 && s.silent.count({host, port}) != 0;
}

void NoteSilent(const std::string& host, std::uint16_t port) {
    SilentServers& s = Servers();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.watches > 0) s.silent.insert({host, port});
}

}  // namespace datalane

extern "C" {

void BeginSilenceWatch() {
    datalane::SilentServers& s = datalane::Servers();
    std::lock_guard<std::mutex> guard(s.lock);
    ++s.watches;
}

void EndSilenceWatch() {
    datalane::SilentServers& s = datalane::Servers();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.watches > 0 && --s.watches == 0) s.silent.clear();
}

}  // extern "C"
