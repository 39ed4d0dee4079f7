// Shared helpers of the store's tests: the running thread count, a fork taken once no other
// thread runs, a capture of the trace lines written while a test runs, and whole-file reads and
// writes. Temporary folders come from the test support (testing/temp_folder.h).
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "pages/qd_exception.h"

namespace arb::test {

// How many threads this process runs now.
inline int ThreadCount() {
    std::error_code ec;
    int count = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", ec), end; !ec && it != end;
         it.increment(ec)) {
        ++count;
    }
    return count;
}

// Forks once this process runs no thread but the caller's. A thread that was just stopped (the
// check thread of a store closed a moment ago) may still be finishing inside the allocator after
// its handle reported it ended; a child forked then inherits the allocator's lock held and hangs
// at its first allocation. Waits at most ten seconds for such threads to be gone.
inline pid_t ForkAlone() {
    for (int waited = 0; waited < 10000 && ThreadCount() > 1; ++waited) ::usleep(1000);
    return ::fork();
}

class TraceCapture {
public:
    TraceCapture() { SetTraceObserver(&TraceCapture::Observe, this, true); }
    ~TraceCapture() { SetTraceObserver(nullptr, nullptr, false); }
    bool Contains(const std::string& text) {
        std::lock_guard<std::mutex> guard(lock_);
        for (const auto& line : lines_) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    void Clear() {
        std::lock_guard<std::mutex> guard(lock_);
        lines_.clear();
    }

private:
    static void Observe(const std::string& line, void* context) {
        auto* self = static_cast<TraceCapture*>(context);
        std::lock_guard<std::mutex> guard(self->lock_);
        self->lines_.push_back(line);
    }
    std::mutex lock_;
    std::vector<std::string> lines_;
};

inline std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace arb::test
