// Starting other programs, waiting for them, and anonymous pipes for their output.
//
// Programs are started directly (posix_spawn), never through a shell, so nothing in a command
// line is interpreted beyond splitting it into arguments by the Windows rules (blanks separate,
// double quotes group, backslashes escape only quotes). The program is the first argument,
// resolved in this order:
//   1. the program map: a Windows program name ("explorer.exe", compared without case and
//      without its folder) maps to a Linux command; arguments of a mapped program that contain
//      '\' are taken as paths and made native;
//   2. a name with a folder is that file (with or without its ".exe");
//   3. otherwise the program folder, the current folder, then $PATH, each with the name as
//      given and without ".exe".
// Every started child is reaped when it ends, whether or not anyone waits for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/handles.h"
#include "platform/win_types.h"

struct STARTUPINFOA {
    DWORD cb;
    LPSTR lpReserved;
    LPSTR lpDesktop;
    LPSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};
using STARTUPINFO = STARTUPINFOA;
using LPSTARTUPINFOA = STARTUPINFOA*;
using LPSTARTUPINFO = STARTUPINFOA*;

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

using PHANDLE = HANDLE*;
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

constexpr DWORD STARTF_USESHOWWINDOW = 0x00000001u;
constexpr DWORD STARTF_USESTDHANDLES = 0x00000100u;
constexpr DWORD DEBUG_PROCESS = 0x00000001u;
constexpr DWORD DETACHED_PROCESS = 0x00000008u;
constexpr DWORD CREATE_NEW_CONSOLE = 0x00000010u;
constexpr DWORD NORMAL_PRIORITY_CLASS = 0x00000020u;
constexpr DWORD CREATE_NEW_PROCESS_GROUP = 0x00000200u;
constexpr DWORD CREATE_UNICODE_ENVIRONMENT = 0x00000400u;
constexpr DWORD CREATE_NO_WINDOW = 0x08000000u;

constexpr DWORD PROCESS_TERMINATE = 0x0001u;
constexpr DWORD PROCESS_QUERY_INFORMATION = 0x0400u;
constexpr DWORD PROCESS_QUERY_LIMITED_INFORMATION = 0x1000u;
constexpr DWORD SYNCHRONIZE = 0x00100000u;
constexpr DWORD PROCESS_ALL_ACCESS = 0x001FFFFFu;

// Result codes of ShellExecute (WinExec uses the same numbers); success is above 32.
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_OOM = 8;
constexpr int SE_ERR_NOASSOC = 31;

// Starts a program. `command_line` (and `application`, when given, as the program) follow the
// rules above; `environment` is a block of "NAME=value\0...\0\0" texts (NULL: ours);
// `current_folder` NULL keeps ours. With STARTF_USESTDHANDLES the child's standard input,
// output and error are the given pipe handles (NULL or unknown handles give /dev/null).
// Window-related flags are accepted and mean nothing here; DEBUG_PROCESS, CREATE_SUSPENDED and
// a wide environment are refused with ERROR_NOT_SUPPORTED. FALSE with ERROR_FILE_NOT_FOUND
// when the program cannot be found.
BOOL CreateProcessA(LPCSTR application, LPSTR command_line,
                    LPSECURITY_ATTRIBUTES process_attributes,
                    LPSECURITY_ATTRIBUTES thread_attributes, BOOL inherit_handles,
                    DWORD creation_flags, LPVOID environment, LPCSTR current_folder,
                    LPSTARTUPINFOA startup, LPPROCESS_INFORMATION info);
inline BOOL CreateProcess(LPCSTR application, LPSTR command_line,
                          LPSECURITY_ATTRIBUTES process_attributes,
                          LPSECURITY_ATTRIBUTES thread_attributes, BOOL inherit_handles,
                          DWORD creation_flags, LPVOID environment, LPCSTR current_folder,
                          LPSTARTUPINFOA startup, LPPROCESS_INFORMATION info) {
    return CreateProcessA(application, command_line, process_attributes, thread_attributes,
                          inherit_handles, creation_flags, environment, current_folder, startup,
                          info);
}

// STILL_ACTIVE while the process runs; then its exit status, or 128 + the signal number when a
// signal ended it (the exit code given to TerminateProcess when that ended it).
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exit_code);
// Kills the process; its exit code becomes `exit_code`.
BOOL TerminateProcess(HANDLE process, UINT exit_code);
DWORD GetProcessId(HANDLE process);
// A handle to a running process of this user, to wait for, query or terminate. NULL with
// ERROR_INVALID_PARAMETER when there is no such process.
HANDLE OpenProcess(DWORD access, BOOL inherit_handle, DWORD process_id);

// The full path of the process's executable (a deleted file's path as it was), for a running
// process of this user. `size` gives the buffer's size in bytes and receives the length without
// the NUL. FALSE with ERROR_INSUFFICIENT_BUFFER when it does not fit, ERROR_ACCESS_DENIED for
// another user's process or one whose executable cannot be read, ERROR_INVALID_PARAMETER when
// the process has ended or `flags` is not 0 (native paths only).
BOOL QueryFullProcessImageNameA(HANDLE process, DWORD flags, LPSTR name, LPDWORD size);
inline BOOL QueryFullProcessImageName(HANDLE process, DWORD flags, LPSTR name, LPDWORD size) {
    return QueryFullProcessImageNameA(process, flags, name, size);
}

// ---- Process snapshots ----

constexpr DWORD TH32CS_SNAPPROCESS = 0x00000002u;

struct PROCESSENTRY32 {
    DWORD dwSize;  // set to sizeof(PROCESSENTRY32) before the first call
    DWORD cntUsage;
    DWORD th32ProcessID;
    ULONG_PTR th32DefaultHeapID;
    DWORD th32ModuleID;
    DWORD cntThreads;
    DWORD th32ParentProcessID;
    LONG pcPriClassBase;
    DWORD dwFlags;
    CHAR szExeFile[MAX_PATH];  // the program's file name without folder
};
using LPPROCESSENTRY32 = PROCESSENTRY32*;

// The processes running now (TH32CS_SNAPPROCESS; other kinds are refused). INVALID_HANDLE_VALUE
// with the last error set on failure; close the snapshot with CloseHandle.
HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD process_id);
// The first / next process of the snapshot. FALSE with ERROR_NO_MORE_FILES past the last one,
// ERROR_BAD_LENGTH when dwSize is not set.
BOOL Process32First(HANDLE snapshot, LPPROCESSENTRY32 entry);
BOOL Process32Next(HANDLE snapshot, LPPROCESSENTRY32 entry);

// Starts a program and forgets it. Above 31 on success, else ERROR_FILE_NOT_FOUND (2),
// ERROR_PATH_NOT_FOUND (3), ERROR_BAD_FORMAT (11) or 0 (out of resources).
UINT WinExec(LPCSTR command_line, UINT show);

// Opens a file, folder or URL the way the desktop would: a URL or a document goes to the
// program mapped for "open" (xdg-open), a program is started with `parameters`. Only the verbs
// NULL, "open" and "explore" are known (SE_ERR_NOASSOC otherwise). Success is a value above 32.
HINSTANCE ShellExecuteA(HWND window, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder,
                        INT show);
inline HINSTANCE ShellExecute(HWND window, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                              LPCSTR folder, INT show) {
    return ShellExecuteA(window, verb, file, parameters, folder, show);
}

// An anonymous pipe: bytes written to `write_end` are read from `read_end`.
BOOL CreatePipe(PHANDLE read_end, PHANDLE write_end, LPSECURITY_ATTRIBUTES attributes, DWORD size);

// Reads up to `size` bytes from a pipe; waits until some arrive. FALSE with ERROR_BROKEN_PIPE
// once every write end is closed and the pipe is empty. `overlapped` must be NULL.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped);
// Writes all bytes to a pipe; FALSE with ERROR_BROKEN_PIPE when no reader is left (no signal).
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written, LPOVERLAPPED overlapped);

namespace tarvex {

// Maps a Windows program name to a Linux command line (program and fixed leading arguments,
// split by blanks). The name "open" is the handler of documents and URLs. An empty command
// removes the mapping. Built in: explorer.exe, notepad.exe, iexplore.exe and open -> xdg-open.
void set_program_mapping(std::string_view windows_name, std::string_view linux_command);
// Adds the mappings of a map file: "name = command" lines, '#' starts a comment. False when the
// file cannot be read or a line has no '='; lines before the fault are kept. The file named by
// $TARVEX_PROGRAM_MAP is loaded at the first start of a program or the first mapped_program.
bool load_program_map(const std::string& path);
// The Linux command mapped to a Windows program name, or empty.
std::string mapped_program(std::string_view windows_name);
// A mapped program whose Linux command takes an option's value joined to it: in the arguments
// of `windows_name`, `option` (compared without case) and the argument after it become one,
// joined by `joiner` ("/v", ':' turns "/v HOST" into "/v:HOST"). A joiner of '\0' removes the
// rule. Rules change the arguments only, never which program starts.
void set_program_joined_option(std::string_view windows_name, std::string_view option, char joiner);
// The arguments of a started `windows_name` after its rules (what the mapped program gets).
std::vector<std::string> mapped_arguments(std::string_view windows_name,
                                          std::vector<std::string> args);

// Splits a command line the way the original C runtime does; the first element is the program.
std::vector<std::string> split_command_line(std::string_view command_line);

}  // namespace tarvex
