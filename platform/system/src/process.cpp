/*
 * Starts, watches, ends and lists Linux processes and moves bytes through pipes, behind the Win32
 * calls for these jobs. A command line is split into words, the program is mapped or searched for,
 * and the result goes as a SpawnRequest to posix_spawn(). A detached thread per watched process
 * waits for its end and then records the exit code under signal_mutex() and wakes the handle
 * waits. Processes, pipe ends and snapshots are kernel objects held by shared pointers, so a call
 * in progress keeps its object alive when another thread closes the handle.
 */
#include "platform/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "ascii_names.h"
#include "kernel_object.h"
#include "platform/paths.h"
#include "platform/threads.h"

extern char** environ;

using namespace tarvex::detail;

namespace {

// ---- Kernel objects --------------------------------------------------------------------------

class ProcessObject final : public KernelObject {
public:
    // Stands for one process, whether started here or opened by id. Handles and the watching
    // thread share the object, so it outlives its last handle while the process runs. ended goes
    // from false to true in finish() and does not go back.
    explicit ProcessObject(pid_t p) : pid(p) {}
    const pid_t pid;
    // Guarded by signal_mutex().
    bool ended = false;
    // STILL_ACTIVE until finish() runs. ended, not this value, tells whether the process is over,
    // because TerminateProcess can be given the same number.
    DWORD exit_code = STILL_ACTIVE;
    bool terminated = false;
    DWORD terminate_code = 0;

    bool signalled() const override { return ended; }

    // status is a waitpid() status. A program that returns 3 gives 3, one killed by signal 9 gives
    // 128 + 9 = 137, and one ended through TerminateProcess gives the code passed there, whatever
    // the status says. Setting ended under the lock before notifying keeps a waiter from missing
    // the change between its check and its sleep.
    void finish(int status) {
        {
            std::lock_guard<std::mutex> lock(signal_mutex());
            ended = true;
            if (terminated)
                exit_code = terminate_code;
            else if (WIFEXITED(status))
                exit_code = static_cast<DWORD>(WEXITSTATUS(status));
            else if (WIFSIGNALED(status))
                exit_code = 128u + static_cast<DWORD>(WTERMSIG(status));
            else
                exit_code = 1;
        }
        signal_condition().notify_all();
    }
};

class PipeEnd final : public KernelObject {
public:
    explicit PipeEnd(int f) : fd(f) {}
    // Owns the descriptor, which closes when the last shared pointer goes. The other side sees the
    // end of the pipe once copies in child processes are closed too.
    ~PipeEnd() override { close(fd); }
    const int fd;
    bool waitable() const override { return false; }
    bool signalled() const override { return false; }
};

// Waits for our own child in a thread of its own, so the child is reaped as soon as it ends.
// False when no thread could be started.
bool watch_child(std::shared_ptr<ProcessObject> process) {
    try {
        // The lambda's copy of the pointer keeps the object alive even if its handles are closed
        // at once, so the child is still reaped.
        std::thread([process] {
            int status = 0;
            while (waitpid(process->pid, &status, 0) < 0) {
                if (errno != EINTR) {
                    // No status can be had, for instance when the child was reaped elsewhere;
                    // without a TerminateProcess code the process then counts as ended with 0.
                    status = 0;
                    break;
                }
            }
            process->finish(status);
        }).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// Waits for a process that is not our child (OpenProcess) through a process file descriptor.
// False when no thread could be started.
bool watch_foreign(std::shared_ptr<ProcessObject> process, int pidfd) {
    try {
        std::thread([process, pidfd] {
            // A process file descriptor becomes readable when the process ends. The thread owns
            // pidfd from here on; when no thread starts, the caller still has to close it.
            pollfd p{pidfd, POLLIN, 0};
            while (poll(&p, 1, -1) < 0 && errno == EINTR) {
            }
            close(pidfd);
            // An exit status goes to the parent of a process, so the code is 0 here unless
            // TerminateProcess has set one.
            process->finish(0);
        }).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// ---- Program map -----------------------------------------------------------------------------

std::string folded(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ascii_lower(c);
    return out;
}

struct ProgramMap {
    std::mutex mutex;
    // Keys are kept in lower case, since both the setter and the lookups fold the name. "open" is
    // not a program name but the key ShellExecuteA uses for URLs, documents and folders.
    std::map<std::string, std::string> entries{
        {"explorer.exe", "xdg-open"},
        {"notepad.exe", "xdg-open"},
        {"iexplore.exe", "xdg-open"},
        {"open", "xdg-open"},
    };
    // Per mapped program: options whose value the Linux command wants joined to them (the
    // option, then the joiner: "/v" and ':' make "/v HOST" "/v:HOST").
    std::map<std::string, std::vector<std::pair<std::string, char>>> joined;
    bool environment_loaded = false;
};

ProgramMap& program_map() {
    static ProgramMap* m = new ProgramMap;
    return *m;
}

void load_environment_map() {
    {
        ProgramMap& m = program_map();
        std::lock_guard<std::mutex> lock(m.mutex);
        if (m.environment_loaded) return;
        // Set before the file is read, so the load is tried once even if the file is missing or
        // broken. The lock is dropped before loading because set_program_mapping takes the same
        // mutex.
        m.environment_loaded = true;
    }
    if (const char* file = std::getenv("TARVEX_PROGRAM_MAP"); file && *file)
        tarvex::load_program_map(file);
}

// The carriage return is trimmed so that map files with Windows line ends work.
std::string_view trim_map_field(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Quotes have no meaning here, so no word of a mapped command can hold a blank. Runs of blanks
// give no empty words.
std::vector<std::string> split_blanks(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.emplace_back(s.substr(start, i - start));
    }
    return out;
}

// ---- Program resolution ----------------------------------------------------------------------

bool is_executable_file(const std::string& path) {
    struct stat st;
    // stat() follows links, so a link to a program counts. A folder can have execute permission
    // too, which is why the type is tested.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool ends_with_exe(std::string_view s) {
    // Longer than 4, so that ".exe" alone is not cut down to an empty name.
    return s.size() > 4 && folded(s.substr(s.size() - 4)) == ".exe";
}

std::vector<std::string> name_variants(const std::string& name) {
    std::vector<std::string> v{name};
    if (ends_with_exe(name)) v.push_back(name.substr(0, name.size() - 4));
    return v;
}

std::string search_path_variable(const std::string& name) {
    const char* path = std::getenv("PATH");
    // Without PATH a standard list is used; a PATH that is set but empty finds nothing. Empty
    // items are skipped and do not mean the current folder, as they do in a shell.
    std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        size_t colon = rest.find(':');
        std::string_view folder = rest.substr(0, colon);
        if (!folder.empty()) {
            std::string candidate = tarvex::join_path(folder, name);
            if (is_executable_file(candidate)) return candidate;
        }
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return {};
}

// The executable for a program token that is not mapped; empty when none is found.
std::string find_program(const std::string& token, const std::string& current_folder) {
    // A token with a separator is tried at that one place. A bare "tool.exe" is tried in the
    // program folder and the current folder, then "tool" in both, and after that PATH is searched
    // for "tool.exe" and "tool". A file in those two folders therefore hides a program of the same
    // name on PATH.
    std::string native = tarvex::native_path(token);
    if (native.find('/') != std::string::npos) {
        std::string base = native;
        if (base.front() != '/' && !current_folder.empty())
            base = tarvex::join_path(current_folder, base);
        for (const auto& v : name_variants(base))
            if (is_executable_file(v)) return v;
        return {};
    }
    for (const auto& v : name_variants(native)) {
        std::string in_program = tarvex::join_path(tarvex::program_folder(), v);
        if (is_executable_file(in_program)) return in_program;
        std::string cwd = current_folder.empty() ? std::string(".") : current_folder;
        std::string in_current = tarvex::join_path(cwd, v);
        if (is_executable_file(in_current)) return in_current;
    }
    for (const auto& v : name_variants(native)) {
        std::string found = search_path_variable(v);
        if (!found.empty()) return found;
    }
    return {};
}

// Both separators count, so C:\Windows\notepad.exe and notepad.exe meet the same map entry.
std::string base_name(std::string_view token) {
    size_t sep = token.find_last_of("/\\");
    return std::string(sep == std::string_view::npos ? token : token.substr(sep + 1));
}

// Turns a program token plus its arguments into the argument vector to start. Returns the
// executable path, empty when not found.
std::string resolve(const std::string& program, std::vector<std::string> args,
                    const std::string& current_folder, std::vector<std::string>& argv) {
    load_environment_map();
    argv.clear();
    // The map is asked first, by file name alone, so a mapped name wins over a real program in the
    // given folder.
    std::string mapped = tarvex::mapped_program(base_name(program));
    if (!mapped.empty()) {
        // There is at least one word: empty commands are not stored and stored ones are trimmed,
        // so command[0] exists.
        std::vector<std::string> command = split_blanks(mapped);
        std::string path = command[0].find('/') != std::string::npos
                               ? command[0]
                               : search_path_variable(command[0]);
        // A mapped command that cannot be run ends the search; the unmapped name is not tried
        // instead.
        if (path.empty() || !is_executable_file(path)) return {};
        argv = command;
        for (auto& a : tarvex::mapped_arguments(base_name(program), std::move(args))) {
            // A mapped program is a Linux one, so backslashes become slashes in its arguments. An
            // unmapped program gets its arguments as they are.
            if (a.find('\\') != std::string::npos) a = tarvex::native_path(a);
            argv.push_back(std::move(a));
        }
        return path;
    }
    std::string path = find_program(program, current_folder);
    if (path.empty()) return {};
    argv.push_back(program);
    for (auto& a : args) argv.push_back(std::move(a));
    return path;
}

int fd_of(HANDLE handle) {
    // The result is -1 for null and for handles that are not pipe ends; spawn() then connects that
    // stream to /dev/null.
    auto pipe = find_handle_as<PipeEnd>(handle);
    return pipe ? pipe->fd : -1;
}

struct SpawnRequest {
    std::string path;
    std::vector<std::string> argv;
    std::vector<std::string> env;  // empty: ours
    // When set, the child gets exactly the strings in env, even if there are none; otherwise it
    // gets this process's environment.
    bool own_env = false;
    std::string folder;
    bool std_handles = false;
    HANDLE std_in = nullptr, std_out = nullptr, std_err = nullptr;
};

// Starts the program; 0 or an errno.
int spawn(const SpawnRequest& r, pid_t& pid) {
    // File actions run in the child in the order they are added. Closing from 3 upwards must
    // follow the copies to 0, 1 and 2, whose sources may be among the closed descriptors.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // A child inherits the signal mask of the calling thread, and ignored signals stay ignored
    // across exec. Both are reset, so the program starts with the usual signal behaviour.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    if (r.std_handles) {
        HANDLE handles[3] = {r.std_in, r.std_out, r.std_err};
        for (int target = 0; target < 3; ++target) {
            int fd = fd_of(handles[target]);
            // The copy made by dup2 has no close-on-exec flag, so a pipe end opened with O_CLOEXEC
            // reaches the program as 0, 1 or 2.
            if (fd >= 0)
                posix_spawn_file_actions_adddup2(&actions, fd, target);
            else
                posix_spawn_file_actions_addopen(&actions, target, "/dev/null",
                                                 target == 0 ? O_RDONLY : O_WRONLY, 0);
        }
    }
    // The child gets its standard handles and nothing else of ours, whoever opened the rest.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (!r.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, r.folder.c_str());

    std::vector<char*> argv;
    for (const auto& a : r.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    if (r.own_env) {
        for (const auto& e : r.env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
    }
    // posix_spawn() returns the error number itself, so errno is not consulted.
    int rc = posix_spawn(&pid, r.path.c_str(), &actions, &attr, argv.data(),
                         r.own_env ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return rc;
}

DWORD spawn_error(int err) {
    switch (err) {
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case ENOEXEC:
            return ERROR_BAD_FORMAT;
        case EACCES:
            return ERROR_ACCESS_DENIED;
        case ENOMEM:
        case EAGAIN:
            return ERROR_NOT_ENOUGH_MEMORY;
        default:
            return tarvex::error_from_errno(err);
    }
}

// Starts a resolved request and makes its handles. False with the last error set.
bool start(const SpawnRequest& request, LPPROCESS_INFORMATION info) {
    pid_t pid = 0;
    int rc = spawn(request, pid);
    if (rc != 0) {
        SetLastError(spawn_error(rc));
        return false;
    }
    std::shared_ptr<ProcessObject> process;
    try {
        process = std::make_shared<ProcessObject>(pid);
    } catch (const std::bad_alloc&) {
        process.reset();
    }
    if (!process || !watch_child(process)) {
        // Nobody could ever reap it: stop the child now rather than leave it behind.
        kill(pid, SIGKILL);
        int status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }
    if (info) {
        // Two handles share one object, so the caller closes both, and waiting on either waits for
        // the process.
        info->hProcess = add_handle(process);
        info->hThread = add_handle(process);  // the primary thread ends with its process
        info->dwProcessId = static_cast<DWORD>(pid);
        // On Linux the id of a process's main thread equals the process id.
        info->dwThreadId = static_cast<DWORD>(pid);
    }
    return true;
}

}  // namespace

namespace tarvex {

std::vector<std::string> split_command_line(std::string_view line) {
    std::vector<std::string> args;
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) return args;
    // The program name: up to the closing quote when quoted, else up to a blank; no escapes.
    std::string program;
    // An unclosed quote takes the rest of the line. Backslashes stay as they are, so a quoted
    // C:\My Tools\a.exe comes out whole.
    if (line[i] == '"') {
        ++i;
        while (i < line.size() && line[i] != '"') program.push_back(line[i++]);
        if (i < line.size()) ++i;
    } else {
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') program.push_back(line[i++]);
    }
    args.push_back(program);
    for (;;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string arg;
        bool quoted = false;
        while (i < line.size()) {
            char c = line[i];
            if (!quoted && (c == ' ' || c == '\t')) break;
            if (c == '\\') {
                size_t n = 0;
                while (i < line.size() && line[i] == '\\') {
                    ++n;
                    ++i;
                }
                // Backslashes act as escapes just in front of a quote: two and a quote give one
                // backslash and a quote that opens or closes, three and a quote give one backslash
                // and a literal quote. In C:\dir\file they stay as written.
                if (i < line.size() && line[i] == '"') {
                    arg.append(n / 2, '\\');
                    if (n % 2 == 1) {
                        arg.push_back('"');
                        ++i;
                    }
                } else {
                    arg.append(n, '\\');
                }
                continue;
            }
            if (c == '"') {
                if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    arg.push_back('"');  // "" inside quotes is a literal quote
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            arg.push_back(c);
            ++i;
        }
        // Pushed even when empty, so a pair of quotes on its own passes an empty argument.
        args.push_back(std::move(arg));
    }
    return args;
}

void set_program_mapping(std::string_view windows_name, std::string_view linux_command) {
    ProgramMap& m = program_map();
    std::lock_guard<std::mutex> lock(m.mutex);
    std::string key = folded(trim_map_field(windows_name));
    std::string_view command = trim_map_field(linux_command);
    // An empty command removes the entry, built-in ones included.
    if (command.empty())
        m.entries.erase(key);
    else
        m.entries[key] = std::string(command);
}

bool load_program_map(const std::string& path) {
    std::ifstream in(native_path(path));
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::string_view l = trim_map_field(line);
        if (l.empty() || l.front() == '#') continue;
        // The first '=' divides the line, so the command may hold more of them. A line without one
        // stops the load, and the mappings made before it stay in force.
        size_t eq = l.find('=');
        if (eq == std::string_view::npos) return false;
        set_program_mapping(l.substr(0, eq), l.substr(eq + 1));
    }
    return true;
}

void set_program_joined_option(std::string_view windows_name, std::string_view option,
                               char joiner) {
    ProgramMap& m = program_map();
    std::lock_guard<std::mutex> lock(m.mutex);
    auto& rules = m.joined[folded(trim_map_field(windows_name))];
    // An old rule for the option, spelled the same way, goes first, so setting replaces it and a
    // '\0' joiner just removes it.
    std::erase_if(rules, [&](const auto& rule) { return rule.first == option; });
    if (joiner != '\0') rules.emplace_back(std::string(option), joiner);
}

std::vector<std::string> mapped_arguments(std::string_view windows_name,
                                          std::vector<std::string> args) {
    // Copied so that the lock is not held while the arguments are built.
    std::vector<std::pair<std::string, char>> rules;
    {
        ProgramMap& m = program_map();
        std::lock_guard<std::mutex> lock(m.mutex);
        auto it = m.joined.find(folded(windows_name));
        if (it != m.joined.end()) rules = it->second;
    }
    if (rules.empty()) return args;
    std::vector<std::string> out;
    out.reserve(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto rule = std::find_if(rules.begin(), rules.end(), [&](const auto& r) {
            return folded(r.first) == folded(args[i]);
        });
        // Only a value that is one argument of its own is joined; the option alone stays.
        if (rule != rules.end() && i + 1 < args.size()) {
            // With the rule "/v" and ':', the arguments "/v", "host", "/f" become "/v:host", "/f".
            // The option keeps the caller's spelling, and the value's own place is skipped so that
            // it does not appear twice.
            out.push_back(args[i] + rule->second + args[i + 1]);
            ++i;
        } else {
            out.push_back(std::move(args[i]));
        }
    }
    return out;
}

std::string mapped_program(std::string_view windows_name) {
    // A caller may ask before any program was started: the map file counts from the start.
    load_environment_map();
    ProgramMap& m = program_map();
    std::lock_guard<std::mutex> lock(m.mutex);
    auto it = m.entries.find(folded(windows_name));
    return it == m.entries.end() ? std::string() : it->second;
}

}  // namespace tarvex

BOOL CreateProcessA(LPCSTR application, LPSTR command_line, LPSECURITY_ATTRIBUTES,
                    LPSECURITY_ATTRIBUTES, BOOL, DWORD creation_flags, LPVOID environment,
                    LPCSTR current_folder, LPSTARTUPINFOA startup, LPPROCESS_INFORMATION info) {
    try {
        // These flags ask for a way of starting or an environment encoding that nothing below
        // provides, so the call is refused and they are not silently ignored.
        if (creation_flags & (DEBUG_PROCESS | CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT)) {
            SetLastError(ERROR_NOT_SUPPORTED);
            return FALSE;
        }
        std::vector<std::string> words =
            tarvex::split_command_line(command_line ? command_line : "");
        std::string program;
        // A given application is the program and, unless it is mapped, also becomes argv[0]; the
        // first word of the line is dropped. Without it the first word is the program, so a path
        // with blanks needs quotes.
        if (application && *application) {
            program = application;
            if (!words.empty())
                words.erase(words.begin());  // the line's first word names the program
        } else if (!words.empty()) {
            program = words.front();
            words.erase(words.begin());
        }
        if (program.empty()) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return FALSE;
        }
        SpawnRequest request;
        if (current_folder && *current_folder) {
            request.folder = tarvex::native_path(current_folder);
            struct stat st;
            // Checked here because a failed change of folder inside posix_spawn() would come back
            // as an errno that looks like a missing program.
            if (stat(request.folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                SetLastError(ERROR_DIRECTORY);
                return FALSE;
            }
        }
        request.path = resolve(program, std::move(words), request.folder, request.argv);
        if (request.path.empty()) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return FALSE;
        }
        if (environment) {
            request.own_env = true;
            // The block is a run of terminated strings closed by an empty one: "A=1\0B=2\0\0"
            // gives two.
            for (const char* p = static_cast<const char*>(environment); *p; p += std::strlen(p) + 1)
                request.env.emplace_back(p);
        }
        if (startup && (startup->dwFlags & STARTF_USESTDHANDLES)) {
            request.std_handles = true;
            request.std_in = startup->hStdInput;
            request.std_out = startup->hStdOutput;
            request.std_err = startup->hStdError;
        }
        return start(request, info) ? TRUE : FALSE;
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
}

namespace {
class ProcessHandleRef {
public:
    // Turns a handle into its process and sets the last error on failure, so callers just return
    // when object is null. The pointer keeps the object alive for the rest of the call.
    explicit ProcessHandleRef(HANDLE h) : object(find_handle_as<ProcessObject>(h)) {
        if (!object) SetLastError(ERROR_INVALID_HANDLE);
    }
    std::shared_ptr<ProcessObject> object;
};
}  // namespace

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exit_code) {
    ProcessHandleRef p(process);
    if (!p.object) return FALSE;
    if (!exit_code) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The watching thread writes exit_code under this lock. Until then the caller reads
    // STILL_ACTIVE.
    std::lock_guard<std::mutex> lock(signal_mutex());
    *exit_code = p.object->exit_code;
    return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT exit_code) {
    ProcessHandleRef p(process);
    if (!p.object) return FALSE;
    {
        std::lock_guard<std::mutex> lock(signal_mutex());
        if (p.object->ended) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        // Recorded before the signal goes out: the watching thread may run finish() at once and
        // must find the wanted code. If kill() fails, the flag is taken back.
        p.object->terminated = true;
        p.object->terminate_code = exit_code;
    }
    if (kill(p.object->pid, SIGKILL) != 0) {
        std::lock_guard<std::mutex> lock(signal_mutex());
        p.object->terminated = false;
        SetLastError(tarvex::error_from_errno(errno));
        return FALSE;
    }
    // The process may still be ending when this returns; wait on the handle to know that it is
    // over.
    return TRUE;
}

DWORD GetProcessId(HANDLE process) {
    ProcessHandleRef p(process);
    return p.object ? static_cast<DWORD>(p.object->pid) : 0;
}

// The access and inheritance arguments are ignored. A process opened here need not be a child, so
// its end is learned through a process file descriptor and the thread that watch_foreign starts.
HANDLE OpenProcess(DWORD, BOOL, DWORD process_id) {
    if (process_id == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(process_id), 0));
    if (pidfd < 0) {
        SetLastError(errno == ESRCH ? ERROR_INVALID_PARAMETER : tarvex::error_from_errno(errno));
        return nullptr;
    }
    fcntl(pidfd, F_SETFD, FD_CLOEXEC);
    try {
        auto process = std::make_shared<ProcessObject>(static_cast<pid_t>(process_id));
        if (!watch_foreign(process, pidfd)) {
            close(pidfd);
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        return add_handle(process);
    } catch (const std::bad_alloc&) {
        close(pidfd);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

BOOL QueryFullProcessImageNameA(HANDLE process, DWORD flags, LPSTR name, LPDWORD size) {
    ProcessHandleRef p(process);
    if (!p.object) return FALSE;
    if (name == nullptr || size == nullptr || flags != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    {
        std::lock_guard<std::mutex> lock(signal_mutex());
        if (p.object->ended) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    }
    const std::string folder = "/proc/" + std::to_string(p.object->pid);
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Only our own processes: the link of another user's one may be readable to root, but
    // the contract is "a process of this user" whoever runs us.
    if (info.st_uid != geteuid()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    char target[4096];
    ssize_t n = readlink((folder + "/exe").c_str(), target, sizeof target);
    // A full buffer may mean a cut path, so it counts as a failure.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof target) {
        SetLastError(errno == ENOENT || errno == ESRCH ? ERROR_INVALID_PARAMETER
                                                       : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    std::string exe(target, static_cast<size_t>(n));
    // Linux adds this text to the link when the file was removed or replaced while the program
    // runs. Without the cut, updating a program would change its reported name.
    const std::string deleted = " (deleted)";
    if (exe.size() > deleted.size() &&
        exe.compare(exe.size() - deleted.size(), deleted.size(), deleted) == 0)
        exe.resize(exe.size() - deleted.size());
    // The buffer's capacity comes in through size and the length without terminator goes out: an
    // 11-character path needs a capacity of 12.
    if (exe.size() + 1 > *size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(name, exe.c_str(), exe.size() + 1);
    *size = static_cast<DWORD>(exe.size());
    return TRUE;
}

UINT WinExec(LPCSTR command_line, UINT) {
    if (command_line == nullptr) return ERROR_FILE_NOT_FOUND;
    std::string line(command_line);
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                        &info)) {
        DWORD err = GetLastError();
        // WinExec reports through one number in which values above 31 mean success. These three
        // codes lie below that and pass through; other failures become 0.
        if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND || err == ERROR_BAD_FORMAT)
            return err;
        return 0;
    }
    // The watching thread has its own reference, so the child is reaped without these handles.
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return 33;
}

namespace {
bool is_url(std::string_view s) {
    static const char* schemes[] = {"http:", "https:", "ftp:", "mailto:", "file:"};
    // Eight characters cover the longest scheme, "mailto:" with seven. The colon is part of the
    // match, so "httpd" is no URL.
    std::string f = folded(s.substr(0, 8));
    for (const char* scheme : schemes)
        if (f.rfind(scheme, 0) == 0) return true;
    return false;
}

// The Win32 result is a number carried in a handle type; callers compare it with 32, above which
// it means success.
HINSTANCE shell_result(int code) {
    return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(code));
}
}  // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, INT) {
    try {
        if (verb && *verb && folded(verb) != "open" && folded(verb) != "explore")
            return shell_result(SE_ERR_NOASSOC);
        if (file == nullptr || *file == '\0') return shell_result(SE_ERR_FNF);
        SpawnRequest request;
        if (folder && *folder) {
            request.folder = tarvex::native_path(folder);
            struct stat st;
            if (stat(request.folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
                return shell_result(SE_ERR_PNF);
        }
        std::vector<std::string> args;
        if (parameters && *parameters) {
            // The dummy first word takes the place of the program name, whose quoting rules
            // differ, so the real parameters are read by the argument rules.
            args = tarvex::split_command_line(std::string("x ") + parameters);
            args.erase(args.begin());
        }
        std::string target(file);
        // URLs go straight to the "open" entry, without the parameters. Another target is first
        // taken as a program, and when none is found, as a document or folder.
        if (is_url(target)) {
            request.path = resolve("open", {target}, request.folder, request.argv);
        } else {
            request.path = resolve(target, args, request.folder, request.argv);
            if (request.path.empty()) {
                // Not a program: a document or folder that exists opens with the document handler.
                std::string native = tarvex::native_path(target);
                // Relative names are anchored, so a name starting with '-' never reads as an
                // option.
                if (native.front() != '/')
                    native =
                        tarvex::join_path(request.folder.empty() ? "." : request.folder, native);
                struct stat st;
                if (stat(native.c_str(), &st) == 0)
                    request.path = resolve("open", {native}, request.folder, request.argv);
            }
        }
        if (request.path.empty()) return shell_result(SE_ERR_FNF);
        PROCESS_INFORMATION info{};
        if (!start(request, &info)) {
            DWORD err = GetLastError();
            return shell_result(err == ERROR_ACCESS_DENIED       ? SE_ERR_ACCESSDENIED
                                : err == ERROR_NOT_ENOUGH_MEMORY ? SE_ERR_OOM
                                                                 : SE_ERR_FNF);
        }
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        return shell_result(42);
    } catch (const std::bad_alloc&) {
        return shell_result(SE_ERR_OOM);
    }
}

// ---- Pipes -----------------------------------------------------------------------------------

BOOL CreatePipe(PHANDLE read_end, PHANDLE write_end, LPSECURITY_ATTRIBUTES, DWORD) {
    if (read_end == nullptr || write_end == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    int fds[2];
    // Close-on-exec: a child gets an end only as one of its standard handles.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        SetLastError(tarvex::error_from_errno(errno));
        return FALSE;
    }
    try {
        *read_end = add_handle(std::make_shared<PipeEnd>(fds[0]));
    } catch (const std::bad_alloc&) {
        // make_shared() threw, so no PipeEnd owns fds[0] yet and both ends are closed by hand.
        close(fds[0]);
        close(fds[1]);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    try {
        *write_end = add_handle(std::make_shared<PipeEnd>(fds[1]));
    } catch (const std::bad_alloc&) {
        close(fds[1]);
        // The read end now belongs to its handle, so it is closed through that and not by
        // descriptor, which would close it twice.
        CloseHandle(*read_end);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    return TRUE;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read_count, LPOVERLAPPED overlapped) {
    if (read_count) *read_count = 0;
    auto pipe = find_handle_as<PipeEnd>(file);
    if (!pipe) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (overlapped != nullptr || (buffer == nullptr && size > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (;;) {
        // Returns with whatever has arrived, up to size, so a short count is normal and callers
        // loop for more. On an ordinary blocking pipe it waits while the pipe is empty and a
        // writer is left.
        ssize_t n = read(pipe->fd, buffer, size);
        if (n > 0) {
            if (read_count) *read_count = static_cast<DWORD>(n);
            return TRUE;
        }
        if (n == 0) {
            // Zero bytes means that all writers have closed, unless the caller asked for none.
            if (size == 0) return TRUE;
            SetLastError(ERROR_BROKEN_PIPE);
            return FALSE;
        }
        if (errno != EINTR) {
            SetLastError(tarvex::error_from_errno(errno));
            return FALSE;
        }
    }
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
    if (written) *written = 0;
    auto pipe = find_handle_as<PipeEnd>(file);
    if (!pipe) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (overlapped != nullptr || (buffer == nullptr && size > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A write to a pipe without reader raises SIGPIPE, which would end the process. Block it on
    // this thread for the write and take away a SIGPIPE that the write left pending.
    sigset_t pipe_set, old_set;
    sigemptyset(&pipe_set);
    sigaddset(&pipe_set, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE that was pending beforehand has another cause and must not be swallowed below.
    bool already_pending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_set, &old_set);
    const char* data = static_cast<const char*>(buffer);
    DWORD done = 0;
    int err = 0;
    while (done < size) {
        ssize_t n = write(pipe->fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            break;
        }
        // One write() may take just part of the data. done marks where the rest begins, and the
        // caller gets this count even after an error.
        done += static_cast<DWORD>(n);
    }
    if (err == EPIPE && !already_pending) {
        // The zero timeout takes the pending signal without waiting. This must happen before the
        // old mask is restored, or the signal could be delivered then.
        timespec zero{0, 0};
        sigtimedwait(&pipe_set, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old_set, nullptr);
    if (written) *written = done;
    if (err != 0) {
        SetLastError(err == EPIPE ? ERROR_BROKEN_PIPE : tarvex::error_from_errno(err));
        return FALSE;
    }
    return TRUE;
}

// ---- Process snapshots -----------------------------------------------------------------------

namespace {

struct ProcessRecord {
    DWORD pid;
    DWORD parent;
    DWORD threads;
    std::string exe;
};

class SnapshotObject final : public KernelObject {
public:
    std::vector<ProcessRecord> records;
    std::mutex mutex;
    // The position for Process32Next; Process32First sets it back to 0.
    size_t next = 0;  // guarded by mutex
    bool waitable() const override { return false; }
    bool signalled() const override { return false; }
};

// Reads a small /proc file whole; false when it cannot be opened or read. A process reaped
// between the open and the read makes read() fail with ESRCH: that is a vanished process, not an
// error of the caller's (a stream would throw here).
bool read_text(const std::string& path, std::string& out) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    out.clear();
    char chunk[1024];
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) {
            out.append(chunk, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            close(fd);
            return false;
        }
    }
    close(fd);
    return true;
}

// Reads /proc/<pid>; false when the process is gone or unreadable.
bool read_process(DWORD pid, ProcessRecord& record) {
    std::string folder = "/proc/" + std::to_string(pid);
    std::string stat;
    if (!read_text(folder + "/stat", stat)) return false;
    // "pid (comm) state ppid ... num_threads ...": the name may hold blanks and parentheses,
    // so the fields are counted from the last ')'.
    size_t open = stat.find('(');
    size_t close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    std::string comm = stat.substr(open + 1, close - open - 1);
    std::vector<std::string> fields = split_blanks(std::string_view(stat).substr(close + 1));
    // fields[0] is the state (field 3); ppid is field 4, num_threads field 20.
    if (fields.size() < 18) return false;
    record.pid = pid;
    record.parent = static_cast<DWORD>(std::strtoul(fields[1].c_str(), nullptr, 10));
    record.threads = static_cast<DWORD>(std::strtoul(fields[17].c_str(), nullptr, 10));
    char target[4096];
    ssize_t n = readlink((folder + "/exe").c_str(), target, sizeof target - 1);
    if (n > 0) {
        std::string exe(target, static_cast<size_t>(n));
        const std::string deleted = " (deleted)";
        if (exe.size() > deleted.size() &&
            exe.compare(exe.size() - deleted.size(), deleted.size(), deleted) == 0)
            exe.resize(exe.size() - deleted.size());
        record.exe = base_name(exe);
    } else {
        record.exe = comm;  // another user's process: only its short name is readable
    }
    return true;
}

BOOL fill_entry(HANDLE snapshot, LPPROCESSENTRY32 entry, bool first) {
    auto object = find_handle_as<SnapshotObject>(snapshot);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The caller sets dwSize beforehand, as Win32 asks; it is saved across the memset below.
    if (entry == nullptr || entry->dwSize < sizeof(PROCESSENTRY32)) {
        SetLastError(ERROR_BAD_LENGTH);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(object->mutex);
    if (first) object->next = 0;
    if (object->next >= object->records.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    // Moves the position on for the next call. At the end of the list it stays put, so further
    // calls keep failing until a rewind.
    const ProcessRecord& r = object->records[object->next++];
    DWORD size = entry->dwSize;
    std::memset(entry, 0, sizeof *entry);
    entry->dwSize = size;
    entry->cntUsage = 0;
    entry->th32ProcessID = r.pid;
    entry->cntThreads = r.threads;
    entry->th32ParentProcessID = r.parent;
    // A longer name is cut so that the terminator fits.
    size_t n = std::min(r.exe.size(), sizeof entry->szExeFile - 1);
    std::memcpy(entry->szExeFile, r.exe.data(), n);
    entry->szExeFile[n] = '\0';
    return TRUE;
}

}  // namespace

HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD) {
    // Other flags are tolerated beside TH32CS_SNAPPROCESS but add nothing to the snapshot.
    if ((flags & TH32CS_SNAPPROCESS) == 0) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return INVALID_HANDLE_VALUE;
    }
    try {
        auto snapshot = std::make_shared<SnapshotObject>();
        DIR* proc = opendir("/proc");
        if (proc == nullptr) {
            SetLastError(tarvex::error_from_errno(errno));
            return INVALID_HANDLE_VALUE;
        }
        while (dirent* e = readdir(proc)) {
            char* end = nullptr;
            unsigned long pid = std::strtoul(e->d_name, &end, 10);
            // Process folders have purely numeric names: "self" stops at the first character and
            // "12x" leaves a rest, so both are skipped.
            if (end == e->d_name || *end != '\0' || pid == 0 || pid > 0xFFFFFFFFul) continue;
            ProcessRecord record;
            // A process that has ended since readdir() is left out. The records are read one after
            // another, so they do not show one single moment.
            if (read_process(static_cast<DWORD>(pid), record))
                snapshot->records.push_back(std::move(record));
        }
        closedir(proc);
        HANDLE handle = add_handle(snapshot);
        // This call reports failure as INVALID_HANDLE_VALUE, so a null from add_handle() is
        // translated.
        return handle ? handle : INVALID_HANDLE_VALUE;
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return INVALID_HANDLE_VALUE;
    }
}

BOOL Process32First(HANDLE snapshot, LPPROCESSENTRY32 entry) {
    return fill_entry(snapshot, entry, true);
}
BOOL Process32Next(HANDLE snapshot, LPPROCESSENTRY32 entry) {
    return fill_entry(snapshot, entry, false);
}
