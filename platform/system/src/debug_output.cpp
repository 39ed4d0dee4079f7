#include "platform/debug_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/paths.h"

namespace {

struct DebugOutput {
    std::mutex mutex;
    std::function<void(std::string_view)> sink;
    bool environment_read = false;
    std::string target;  // the environment's value the listener was opened for
    int fd = -1;         // the environment's listener, -1 for none
};

DebugOutput& output() {
    static DebugOutput* d = new DebugOutput;
    return *d;
}

void write_all_text(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = write(fd, text.data(), text.size());
        if (n <= 0) return;
        text.remove_prefix(static_cast<size_t>(n));
    }
}

}  // namespace

void OutputDebugStringA(LPCSTR text) {
    if (text == nullptr) return;
    DebugOutput& d = output();
    std::lock_guard<std::mutex> lock(d.mutex);
    if (d.sink) {
        try {
            d.sink(text);
        } catch (...) {
            // A listener's failure never reaches the program that traces.
        }
        return;
    }
    // The listener follows the environment: a changed value opens the new target.
    const char* env = std::getenv("TARVEX_DEBUG_OUTPUT");
    std::string target = env ? env : "";
    if (!d.environment_read || target != d.target) {
        if (d.fd > STDERR_FILENO) close(d.fd);
        d.fd = -1;
        d.environment_read = true;
        d.target = target;
        if (target == "stderr")
            d.fd = STDERR_FILENO;
        else if (!target.empty())
            d.fd = open(tarvex::native_path(target).c_str(),
                        O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    if (d.fd >= 0) write_all_text(d.fd, text);
}

void tarvex::set_debug_output_sink(std::function<void(std::string_view)> sink) {
    DebugOutput& d = output();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.sink = std::move(sink);
}
