/*
 * Turns a fatal signal into a text report on disk, then lets the signal end the process as it
 * would have without the handler. Installation does the work that may allocate, lock or load
 * libraries and leaves its results in fixed static buffers. The handler only reads those, builds
 * the path and header in stack buffers, and writes them with plain system calls. Installation must
 * therefore finish before a crash can be reported, and code reached from the handler must stay
 * free of heap use and locks.
 */
#include "platform/crash.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <pthread.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/paths.h"

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr size_t kTextMax = 1024;
constexpr size_t kAltStackSize = 256 * 1024;

// Everything the handler needs is prepared at install time: it may not allocate or lock.
char g_folder[kTextMax];
char g_program[256];
char g_extension[16] = ".crash";
volatile sig_atomic_t g_stamp_only = 0;
volatile sig_atomic_t g_private = 0;
volatile long g_utc_offset = 0;  // seconds east of UTC, taken when the handler was installed
volatile sig_atomic_t g_installed = 0;
// Set by the first crash and never cleared, so a process writes at most one report.
volatile sig_atomic_t g_reporting = 0;

// ---- Async-signal-safe text building ---------------------------------------------------------

struct Text {
    // Holds the longest report path: a folder and a program name at their full buffer sizes still
    // leave room for stamp, process id and extension.
    char data[kTextMax * 2 + 256];
    size_t size = 0;
    // Text that does not fit is cut silently; one byte is always kept back for the NUL, so data
    // can go straight to open().
    void add(const char* s) {
        while (*s && size + 1 < sizeof data) data[size++] = *s++;
        data[size] = '\0';
    }
    // Digits come out lowest first and are then copied in reverse. `width` pads with zeros on the
    // left: 7 with width 2 gives "07". Zero still yields one digit because the loop tests at its
    // end.
    void add_unsigned(unsigned long long v, int base = 10, int width = 0) {
        char digits[32];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[v % static_cast<unsigned>(base)];
            v /= static_cast<unsigned>(base);
        } while (v != 0 && n < 32);
        while (n < width && n < 32) digits[n++] = '0';
        while (n > 0 && size + 1 < sizeof data) data[size++] = digits[--n];
        data[size] = '\0';
    }
};

// Continues after partial writes and retries when a signal interrupts; any other error drops the
// rest, as the handler has nowhere to report it.
void write_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

// Civil date from days since 1970-01-01 (proleptic Gregorian calendar).
void civil_from_days(long long z, long long& y, unsigned& m, unsigned& d) {
    // Moves day 0 to 1 March of year 0, which puts the leap day at the end of each counted year.
    // For z = 0: era 4, doe 135080, yoe 369, doy 306, mp 10, giving day 1, month 1 and, after the
    // last step, year 1970.
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = static_cast<unsigned>(z - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the year counted from March, so they belong to the next civil
    // year.
    if (m <= 2) ++y;
}

// "YYYY-MM-DD-HHMMSS" of local time.
void add_stamp(Text& t, time_t now) {
    long long local = static_cast<long long>(now) + g_utc_offset;
    // Rounds down for times before 1970 too: local = -1 gives day -1 and 86399 seconds, that is
    // 23:59:59 of the day before.
    long long days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    long long secs = local - days * 86400;
    long long y;
    unsigned m, d;
    civil_from_days(days, y, m, d);
    t.add_unsigned(static_cast<unsigned long long>(y), 10, 4);
    t.add("-");
    t.add_unsigned(m, 10, 2);
    t.add("-");
    t.add_unsigned(d, 10, 2);
    t.add("-");
    t.add_unsigned(static_cast<unsigned long long>(secs / 3600), 10, 2);
    t.add_unsigned(static_cast<unsigned long long>(secs / 60 % 60), 10, 2);
    t.add_unsigned(static_cast<unsigned long long>(secs % 60), 10, 2);
}

const char* signal_name(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGILL:
            return "SIGILL";
        case SIGFPE:
            return "SIGFPE";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal";
    }
}

void build_path(Text& path, time_t now) {
    path.add(g_folder);
    path.add("/");
    // The short form is the stamp plus the configured extension; the long form adds program name
    // and process id and has a fixed extension.
    if (g_stamp_only) {
        add_stamp(path, now);
        path.add(g_extension);
        return;
    }
    path.add(g_program);
    path.add("-");
    add_stamp(path, now);
    path.add("-");
    path.add_unsigned(static_cast<unsigned long long>(getpid()));
    path.add(".crash");
}

void write_report(int sig, siginfo_t* info) {
    time_t now = time(nullptr);
    Text path;
    build_path(path, now);
    int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    // With O_NOFOLLOW the open fails if the report name is a symbolic link, and then no report is
    // written.
    if (g_private) flags |= O_NOFOLLOW;
    int fd = open(path.data, flags, g_private ? 0600 : 0644);
    if (fd < 0) return;
    // A report replacing an older one at the same name takes the private mode too.
    if (g_private) fchmod(fd, 0600);
    Text head;
    head.add("Crash report of ");
    head.add(g_program);
    head.add("\nsignal: ");
    head.add_unsigned(static_cast<unsigned>(sig));
    head.add(" (");
    head.add(signal_name(sig));
    head.add(")\ncode: ");
    // Negative codes appear as their unsigned value: SI_TKILL, -6 on Linux, reads 4294967290.
    head.add_unsigned(info ? static_cast<unsigned>(info->si_code) : 0u);
    head.add("\naddress: 0x");
    head.add_unsigned(info ? reinterpret_cast<unsigned long long>(info->si_addr) : 0ull, 16);
    head.add("\nprocess: ");
    head.add_unsigned(static_cast<unsigned long long>(getpid()));
    head.add("\nthread: ");
    head.add_unsigned(static_cast<unsigned long long>(syscall(SYS_gettid)));
    head.add("\ntime: ");
    add_stamp(head, now);
    head.add("\n\nbacktrace:\n");
    // The header goes out before the stack is walked, so it survives if unwinding a damaged stack
    // faults again.
    write_all(fd, head.data, head.size);
    void* frames[64];
    int n = backtrace(frames, 64);
    // Writes the symbols directly to the descriptor; backtrace_symbols would call malloc, whose
    // state may be broken here.
    backtrace_symbols_fd(frames, n, fd);
    fsync(fd);
    close(fd);
}

void crash_handler(int sig, siginfo_t* info, void*) {
    int saved_errno = errno;
    // A second fault (in the handler, or on another thread at the same time) writes nothing more.
    if (__sync_lock_test_and_set(&g_reporting, 1) == 0) write_report(sig, info);
    // End through the default action, so the parent sees the original signal.
    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    // The signal is blocked while its own handler runs; without this, raise() would only leave it
    // pending until the handler returned.
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, sig);
    pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
    errno = saved_errno;
    raise(sig);
}

// Refuses text instead of cutting it: 15 characters fit a 16-byte target, 16 do not. The target is
// untouched on failure.
bool copy_text(char* target, size_t capacity, std::string_view text) {
    if (text.size() + 1 > capacity || text.find('\0') != std::string_view::npos) return false;
    std::memcpy(target, text.data(), text.size());
    target[text.size()] = '\0';
    return true;
}

}  // namespace

namespace tarvex {

// An alternate stack belongs to one thread, so each thread that should report its own stack
// overflow must call this. Repeated calls on a thread do nothing.
bool install_crash_stack_for_thread() {
    thread_local void* stack = nullptr;
    if (stack != nullptr) return true;
    void* memory =
        mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return false;
    stack_t ss{};
    ss.ss_sp = memory;
    ss.ss_size = kAltStackSize;
    ss.ss_flags = 0;
    if (sigaltstack(&ss, nullptr) != 0) {
        munmap(memory, kAltStackSize);
        return false;
    }
    // The stack stays mapped for the life of the thread (and of the process: a thread's last
    // moments may still fault on it).
    stack = memory;
    return true;
}

bool install_crash_handler(std::string_view log_folder, std::string_view program_name) {
    return install_crash_handler(log_folder, program_name, CrashReportStyle{});
}

bool install_crash_handler(std::string_view log_folder, std::string_view program_name,
                           const CrashReportStyle& style) {
    if (style.extension.find_first_of("/\\") != std::string::npos ||
        !copy_text(g_extension, sizeof g_extension, style.extension))
        return false;
    g_stamp_only = style.stamp_only_name ? 1 : 0;
    g_private = style.private_file ? 1 : 0;
    std::string folder = native_path(log_folder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty()) folder.push_back('.');
    std::string name(program_name);
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';  // the name is one file-name part
    if (!copy_text(g_folder, sizeof g_folder, folder) ||
        !copy_text(g_program, sizeof g_program, name))
        return false;

    // The local offset is looked up here because localtime_r is not async-signal-safe; UTC+1 gives
    // 3600.
    time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    g_utc_offset = local.tm_gmtoff;

    // The first backtrace loads the unwinder; do it now rather than inside the handler.
    void* frames[2];
    backtrace(frames, 2);

    // Covers the calling thread only. A failure is tolerated: the handler then runs on the
    // ordinary stack.
    install_crash_stack_for_thread();
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = crash_handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (int sig : kSignals)
        if (sigaction(sig, &action, nullptr) != 0) return false;
    // Set last, so crash_report_folder() stays empty until a first installation has fully
    // succeeded.
    g_installed = 1;
    return true;
}

std::string crash_report_folder() { return g_installed ? std::string(g_folder) : std::string(); }

}  // namespace tarvex
