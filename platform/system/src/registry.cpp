/*
 * Provides the Windows registry calls on top of text files, one per root key. A single Registry
 * object holds the parsed trees and the open handles, and its mutex is held while they are used. A
 * read resolves the handle, re-reads the hive if its file changed, and walks the tree by name. A
 * change goes through change_hive, which adds a file lock shared with other processes, refreshes,
 * edits the tree and saves the whole file. RegistryProfile is a client of the public calls and
 * stores application settings under HKEY_CURRENT_USER.
 */
#include "platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "ascii_names.h"
#include "file_util.h"
#include "platform/last_error.h"
#include "platform/paths.h"

namespace {

using tarvex::detail::ascii_lower;
using tarvex::detail::same_name;

// Both limits count bytes without the NUL. This one bounds a single part of a path, not the whole
// path.
constexpr size_t kMaxKeyName = 255;
constexpr size_t kMaxValueName = 16383;
// Keys nest at most this many levels below their root. The tree is written and freed
// recursively, so a hive file must not be able to ask for any depth it likes.
constexpr size_t kMaxKeyDepth = 512;

// Whether a comes before b when both are folded (compared byte by byte as unsigned).
bool folded_less(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(ascii_lower(a[i]));
        auto cb = static_cast<unsigned char>(ascii_lower(b[i]));
        if (ca != cb) return ca < cb;
    }
    // When the common part is equal the shorter name comes first, so "ab" sorts before "abc". This
    // order must treat names as equal exactly when same_name does, or find_subkey would miss keys
    // that exist.
    return a.size() < b.size();
}

// These types are held without a NUL and cut at the first one; output_value adds the NUL back.
bool is_text_type(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

struct Value {
    std::string name;
    DWORD type = REG_NONE;
    std::string data;  // text types: the text without NUL; others: the raw bytes
};

// A node of the tree. It owns its sub-keys, so erasing one frees everything beneath it, and a
// sub-key keeps its address when siblings are inserted. Values stay in the order they were added,
// which is the order RegEnumValueA reports.
struct Key {
    std::string name;
    std::vector<Value> values;
    std::vector<std::unique_ptr<Key>> subkeys;  // ordered by folded name

    // Sub-keys are searched by halves: a hive file can hold many thousands of keys side by side.
    Key* find_subkey(std::string_view n) const {
        auto before = [](const auto& k, std::string_view name) {
            return folded_less(k->name, name);
        };
        auto at = std::lower_bound(subkeys.begin(), subkeys.end(), n, before);
        // lower_bound stops at the first name that is not less than n, which can be a different
        // name, so equality is checked as well.
        return at != subkeys.end() && same_name((*at)->name, n) ? at->get() : nullptr;
    }
    // Inserts at the place that keeps the list sorted, as find_subkey needs. It does not look for
    // a duplicate: callers try find_subkey first, since a second key of the same name would sit
    // behind the first and not be found.
    Key* add_subkey(std::string_view n) {
        auto key = std::make_unique<Key>();
        key->name = std::string(n);
        auto after = [](std::string_view name, const auto& k) {
            return folded_less(name, k->name);
        };
        auto at = std::upper_bound(subkeys.begin(), subkeys.end(), n, after);
        return subkeys.insert(at, std::move(key))->get();
    }
    Value* find_value(std::string_view n) {
        for (auto& v : values)
            if (same_name(v.name, n)) return &v;
        return nullptr;
    }
};

// ---- Hive file format ------------------------------------------------------------------------

void append_quoted(std::string& out, std::string_view text) {
    // Escapes what would break the one-line format, and parse_quoted reverses it: the byte 0x01
    // becomes \x01. Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable in the file.
    static const char* hex = "0123456789abcdef";
    out.push_back('"');
    for (unsigned char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\x";
                    out.push_back(hex[c >> 4]);
                    out.push_back(hex[c & 15]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out.push_back('"');
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted text at the start of `in`; advances past it. False when malformed.
bool parse_quoted(std::string_view& in, std::string& out) {
    // `in` moves forward only on success. On failure it still points at the start, while `out` may
    // hold part of the text.
    out.clear();
    if (in.empty() || in.front() != '"') return false;
    size_t i = 1;
    while (i < in.size()) {
        char c = in[i++];
        if (c == '"') {
            in.remove_prefix(i);
            return true;
        }
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        // A backslash as the last character has nothing to escape, so the text is malformed.
        if (i >= in.size()) return false;
        char e = in[i++];
        switch (e) {
            case '\\':
                out.push_back('\\');
                break;
            case '"':
                out.push_back('"');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'x': {
                // Exactly two hex digits must follow: \x41 gives 4 * 16 + 1 = 65, the letter A.
                if (i + 2 > in.size()) return false;
                int hi = hex_digit(in[i]), lo = hex_digit(in[i + 1]);
                if (hi < 0 || lo < 0) return false;
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    return false;
}

// Writes a key and then its sub-keys, each header carrying the full path, so the reader needs no
// nesting. A root without values gets no header. Every other key gets one even when it is empty,
// or it would be gone after a reload.
void write_key(std::string& out, const Key& key, const std::string& path) {
    if (!path.empty() || !key.values.empty()) {
        out += "[" + path + "]\n";
        for (const auto& v : key.values) {
            if (v.name.empty())
                out += "@";
            else
                append_quoted(out, v.name);
            out += "=";
            if (v.type == REG_SZ) {
                out += "sz:";
                append_quoted(out, v.data);
            } else if (v.type == REG_DWORD && v.data.size() == 4) {
                // The bytes are held low byte first: 01 02 00 00 gives 0x00000201 and is written
                // as dword:00000201. A REG_DWORD of another length goes to the hex form below,
                // which keeps its bytes as they are.
                DWORD d = static_cast<DWORD>(static_cast<unsigned char>(v.data[0])) |
                          static_cast<DWORD>(static_cast<unsigned char>(v.data[1])) << 8 |
                          static_cast<DWORD>(static_cast<unsigned char>(v.data[2])) << 16 |
                          static_cast<DWORD>(static_cast<unsigned char>(v.data[3])) << 24;
                char buf[32];
                std::snprintf(buf, sizeof buf, "dword:%08x", d);
                out += buf;
            } else {
                // The general form, with the type as a decimal number, covers everything else,
                // including REG_EXPAND_SZ. Two bytes ff and 01 of type 3 are written as
                // hex(3):ff,01.
                out += "hex(" + std::to_string(v.type) + "):";
                char buf[4];
                for (size_t i = 0; i < v.data.size(); ++i) {
                    std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x",
                                  static_cast<unsigned char>(v.data[i]));
                    out += buf;
                }
            }
            out += "\n";
        }
    }
    for (const auto& sub : key.subkeys)
        write_key(out, *sub, path.empty() ? sub->name : path + "\\" + sub->name);
}

// write_key puts names into headers unescaped and joins them with a backslash, so control
// characters and backslashes must be refused here. A ']' is allowed, because parse_hive takes only
// the last character of the line as the closing bracket.
bool valid_key_name(std::string_view n) {
    if (n.empty() || n.size() > kMaxKeyName) return false;
    for (unsigned char c : n)
        if (c < 0x20 || c == 0x7F || c == '\\') return false;
    return true;
}

// Parses one "name"=type:data line into `v`. False when malformed.
bool parse_value_line(std::string_view line, Value& v) {
    // The line must not be empty, since front() is read at once; parse_hive skips blank lines
    // before it calls this. '@' stands for the value with the empty name.
    if (line.front() == '@') {
        v.name.clear();
        line.remove_prefix(1);
    } else if (!parse_quoted(line, v.name)) {
        return false;
    }
    if (line.empty() || line.front() != '=') return false;
    line.remove_prefix(1);
    v.data.clear();
    if (line.substr(0, 3) == "sz:") {
        line.remove_prefix(3);
        v.type = REG_SZ;
        // Anything left after the closing quote makes the line malformed.
        if (!parse_quoted(line, v.data) || !line.empty()) return false;
        // Text values end at their first NUL.
        size_t nul = v.data.find('\0');
        if (nul != std::string::npos) v.data.resize(nul);
        return true;
    }
    if (line.substr(0, 6) == "dword:") {
        line.remove_prefix(6);
        if (line.size() != 8) return false;
        DWORD d = 0;
        for (char c : line) {
            int h = hex_digit(c);
            if (h < 0) return false;
            d = d << 4 | static_cast<DWORD>(h);
        }
        v.type = REG_DWORD;
        // Stores the low byte first, the reverse of what write_key does: 00000201 becomes 01 02 00
        // 00.
        for (int i = 0; i < 4; ++i) v.data.push_back(static_cast<char>((d >> (8 * i)) & 0xFF));
        return true;
    }
    if (line.substr(0, 4) == "hex(") {
        line.remove_prefix(4);
        size_t close = line.find("):");
        // `close` is the number of digits between the brackets. Ten at most keep the sum far below
        // the 64-bit limit, so the range check after the loop sees the true number.
        if (close == std::string_view::npos || close == 0 || close > 10) return false;
        unsigned long long type = 0;
        for (char c : line.substr(0, close)) {
            if (c < '0' || c > '9') return false;
            type = type * 10 + static_cast<unsigned>(c - '0');
        }
        if (type > 0xFFFFFFFFull) return false;
        v.type = static_cast<DWORD>(type);
        line.remove_prefix(close + 2);
        while (!line.empty()) {
            if (line.size() < 2) return false;
            int hi = hex_digit(line[0]), lo = hex_digit(line[1]);
            if (hi < 0 || lo < 0) return false;
            v.data.push_back(static_cast<char>(hi * 16 + lo));
            line.remove_prefix(2);
            if (!line.empty()) {
                // A comma must be followed by another byte, so "01," is refused, while an empty
                // list after "hex(3):" is accepted as a value without data.
                if (line.front() != ',' || line.size() == 1) return false;
                line.remove_prefix(1);
            }
        }
        if (is_text_type(v.type)) {
            size_t nul = v.data.find('\0');
            if (nul != std::string::npos) v.data.resize(nul);
        }
        return true;
    }
    return false;
}

// Fills `root` from a hive file. Returns false when a line could not be understood (the lines
// that could are loaded all the same).
bool parse_hive(const std::string& content, Key& root) {
    bool sound = true;
    // The key that value lines go into. It is null before the first header and after a bad one, so
    // values found there count as damage instead of landing in the previous key.
    Key* current = nullptr;
    std::string_view rest(content);
    while (!rest.empty()) {
        size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']') {
                sound = false;
                current = nullptr;
                continue;
            }
            std::string_view path = line.substr(1, line.size() - 2);
            // Each header starts again at the root and adds the keys that are missing on the way,
            // so parents need no header of their own and order does not matter. "[]" names the
            // root itself.
            current = &root;
            size_t depth = 0;
            while (!path.empty()) {
                size_t sep = path.find('\\');
                std::string_view part = path.substr(0, sep);
                path.remove_prefix(sep == std::string_view::npos ? path.size() : sep + 1);
                // An empty part is an error here, whereas split_path skips it. Keys already added
                // for earlier parts of the same path stay in the tree.
                if (!valid_key_name(part) || ++depth > kMaxKeyDepth) {
                    sound = false;
                    current = nullptr;
                    break;
                }
                Key* next = current->find_subkey(part);
                current = next ? next : current->add_subkey(part);
            }
            continue;
        }
        Value v;
        if (current == nullptr || !parse_value_line(line, v)) {
            sound = false;
            continue;
        }
        // When a name is repeated the last line wins. It takes over the position of the first one
        // but brings its own spelling, type and data.
        if (Value* existing = current->find_value(v.name))
            *existing = std::move(v);
        else
            current->values.push_back(std::move(v));
    }
    return sound;
}

// ---- Hives and handles -----------------------------------------------------------------------

constexpr const char* kHiveNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                      "HKEY_LOCAL_MACHINE", "HKEY_USERS"};
// The index of a name is also its hive number: hive_file builds the file name from it and
// predefined_hive adds it to 0x80000000. Reordering the names would tie the root keys to other
// files.
constexpr int kHiveCount = 4;

// What stat tells about a file, compared as a whole to see whether it changed. A missing file
// keeps all the defaults, so two looks at a missing file compare equal and the empty tree is kept.
struct FileIdentity {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtime_ns = 0;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identify(const std::string& path) {
    FileIdentity id;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return id;
    id.exists = true;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    id.size = st.st_size;
    // Seconds and nanoseconds are joined into one number, so two changes within the same second
    // can still be told apart.
    id.mtime_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return id;
}

// `damaged` stops changes but not reads: change_hive refuses such a hive, while key_for_reading
// still serves the lines that were understood.
struct Hive {
    Key root;
    bool loaded = false;
    bool damaged = false;
    FileIdentity identity;
};

// Holds the path as names instead of a pointer to a Key, because refresh can rebuild the tree at
// any call. A handle whose key is gone is noticed when walk finds nothing at the path.
struct OpenKey {
    int hive;
    std::vector<std::string> path;
    REGSAM access;
};

// The other members are used with the mutex held. It is not recursive, so code that runs under it,
// such as the change passed to change_hive, must not call the public Reg functions.
struct Registry {
    std::mutex mutex;
    std::string folder_override;
    Hive hives[kHiveCount];
    std::map<std::uintptr_t, OpenKey> handles;
    std::uintptr_t next_handle = 0x10000;

    // Tries the folder set by the program, then the three variables in this order; a variable that
    // is set but empty is passed over. The environment is read again on each call.
    std::string folder() const {
        if (!folder_override.empty()) return folder_override;
        if (const char* env = std::getenv("TARVEX_REGISTRY_DIR"); env && *env)
            return tarvex::native_path(env);
        if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
            return tarvex::join_path(xdg, "tarvex/registry");
        const char* home = std::getenv("HOME");
        return tarvex::join_path(home && *home ? home : ".", ".config/tarvex/registry");
    }
    std::string hive_file(int hive) const {
        return tarvex::join_path(folder(), std::string(kHiveNames[hive]) + ".reg");
    }

    // Brings the hive in line with its file when the file changed since it was read.
    void refresh(int index) {
        Hive& h = hives[index];
        std::string path = hive_file(index);
        // The identity is taken before the content is read. If the file changes in between, the
        // stored identity is the older one and the next refresh reads the file again.
        FileIdentity now = identify(path);
        if (h.loaded && now == h.identity) return;
        // The old tree is freed here, so Key pointers from before a refresh are dead and the path
        // must be walked again.
        h.root = Key{};
        h.damaged = false;
        h.loaded = true;
        h.identity = now;
        // A missing file is an empty hive in good order, so that the first change can create it.
        if (!now.exists) return;
        std::string content;
        int err = tarvex::detail::read_whole_file(path, content);
        if (err != 0) {
            // Unreadable: treat like a damaged file so that no change overwrites it.
            h.damaged = err != ENOENT;
            return;
        }
        // Saving writes only what is in the tree, so a save would drop the lines that were not
        // understood. The flag makes change_hive refuse it.
        h.damaged = !parse_hive(content, h.root);
    }
};

// Created on first use and not freed, so registry calls still work from destructors of static
// objects.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

int predefined_hive(HKEY key) {
    for (int i = 0; i < kHiveCount; ++i) {
        // The step through LONG extends the sign: with 64-bit pointers the first root is
        // 0xFFFFFFFF80000000, not 0x80000000. Without it the comparison with the predefined HKEY
        // constants would fail.
        HKEY root = reinterpret_cast<HKEY>(
            static_cast<ULONG_PTR>(static_cast<LONG>(0x80000000u + static_cast<unsigned>(i))));
        if (key == root) return i;
    }
    return -1;
}

// The open key behind a handle; false for an unknown handle. Caller holds the registry lock.
bool resolve_handle(Registry& r, HKEY key, OpenKey& out) {
    // Predefined roots have no entry in the handle table. They resolve to an empty path with full
    // access. `out` is a copy, so it stays valid whatever happens to the table.
    int hive = predefined_hive(key);
    if (hive >= 0) {
        out = OpenKey{hive, {}, KEY_ALL_ACCESS};
        return true;
    }
    auto it = r.handles.find(reinterpret_cast<std::uintptr_t>(key));
    if (it == r.handles.end()) return false;
    out = it->second;
    return true;
}

// Returns null at the first name that is missing; an empty path gives the root itself.
Key* walk(Key& root, const std::vector<std::string>& path) {
    Key* k = &root;
    for (const auto& part : path) {
        k = k->find_subkey(part);
        if (k == nullptr) return nullptr;
    }
    return k;
}

// Splits "a\b\c" into parts; empty parts (doubled or outer separators) are skipped. False when
// a part is not a valid key name.
bool split_path(LPCSTR sub_key, std::vector<std::string>& parts) {
    // A null sub_key names the key of the handle itself, so no parts are added.
    if (sub_key == nullptr) return true;
    std::string_view path(sub_key);
    while (!path.empty()) {
        size_t sep = path.find('\\');
        std::string_view part = path.substr(0, sep);
        path.remove_prefix(sep == std::string_view::npos ? path.size() : sep + 1);
        if (part.empty()) continue;
        if (!valid_key_name(part)) return false;
        parts.emplace_back(part);
    }
    return true;
}

HKEY add_key_handle(Registry& r, OpenKey key) {
    // The number only grows and is not reused, so a handle that was closed stays unknown instead
    // of reaching a key opened later.
    std::uintptr_t value = r.next_handle;
    r.next_handle += 4;
    r.handles.emplace(value, std::move(key));
    return reinterpret_cast<HKEY>(value);
}

// Holds the hive's file lock for a change, so programs sharing the folder do not lose each
// other's changes: the hive is re-read under the lock before it is changed.
class HiveWriteLock {
public:
    // Creates the folder if needed. If the folder or the lock file cannot be made, fd_ stays -1
    // and change_hive gives up with ERROR_CANTWRITE. The lock is on a file of its own, apart from
    // the hive file that save_hive replaces.
    HiveWriteLock(Registry& r, int hive) {
        std::string folder = r.folder();
        if (tarvex::detail::make_folders(folder) != 0) return;
        fd_ = open(tarvex::join_path(folder, std::string(kHiveNames[hive]) + ".lock").c_str(),
                   O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            // Waits for as long as another holder has the lock; a wait cut short by a signal is
            // started again.
            while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~HiveWriteLock() {
        // Closing the descriptor also gives up the lock.
        if (fd_ >= 0) close(fd_);
    }
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Must run under both locks on a freshly refreshed tree, which change_hive sees to. The heading
// line starts with ';', so parse_hive skips it as a comment.
LONG save_hive(Registry& r, int index) {
    Hive& h = r.hives[index];
    std::string out = "; Tarvex registry hive ";
    out += kHiveNames[index];
    out += ". Written by the platform; see platform/system/README.md for the format.\n";
    write_key(out, h.root, "");
    std::string path = r.hive_file(index);
    int err = tarvex::detail::replace_file_atomically(path, out);
    if (err != 0) {
        h.loaded = false;  // the tree no longer matches the file: re-read it next time
        return static_cast<LONG>(ERROR_CANTWRITE);
    }
    // Records the file just written as the one the tree came from, so the next refresh does not
    // parse it again.
    h.identity = identify(path);
    return ERROR_SUCCESS;
}

// Runs `change` on the hive under both locks and saves it when the change reports success.
template <typename Change>
LONG change_hive(Registry& r, int hive, Change change) {
    // The caller already holds the registry mutex. The order matters: lock the file, refresh, then
    // change. A refresh before the lock could miss a save by another process, and saving the older
    // tree would undo it. The lock is released after save_hive, when file_lock goes out of scope.
    HiveWriteLock file_lock(r, hive);
    if (!file_lock.held()) return static_cast<LONG>(ERROR_CANTWRITE);
    r.refresh(hive);
    if (r.hives[hive].damaged) return static_cast<LONG>(ERROR_BADDB);
    bool modified = false;
    // `change` sets `modified` when it edited the tree. It must make its checks before it edits:
    // after an error nothing is saved, and an edit already made would stay in memory without being
    // in the file.
    LONG rc = change(r.hives[hive].root, modified);
    if (rc != ERROR_SUCCESS || !modified) return rc;
    return save_hive(r, hive);
}

// Copies a value's type and data out with the size rules of RegQueryValueEx.
LONG output_value(const Value& v, LPDWORD type, LPBYTE data, LPDWORD data_size) {
    // The size reported for text includes the NUL, so "abc" needs 4 bytes. Null `data` with a size
    // pointer asks for the size alone. A buffer that is too small receives the needed size and
    // ERROR_MORE_DATA, but no data.
    std::string bytes = v.data;
    if (is_text_type(v.type)) bytes.push_back('\0');
    if (type) *type = v.type;
    if (data_size == nullptr)
        return data ? static_cast<LONG>(ERROR_INVALID_PARAMETER) : ERROR_SUCCESS;
    DWORD needed = static_cast<DWORD>(bytes.size());
    if (data == nullptr) {
        *data_size = needed;
        return ERROR_SUCCESS;
    }
    if (*data_size < needed) {
        *data_size = needed;
        return static_cast<LONG>(ERROR_MORE_DATA);
    }
    std::memcpy(data, bytes.data(), bytes.size());
    *data_size = needed;
    return ERROR_SUCCESS;
}

// Looks up the key of an open handle for reading. Caller holds the registry lock.
LONG key_for_reading(Registry& r, HKEY handle, REGSAM needed, Key*& key) {
    OpenKey open;
    if (!resolve_handle(r, handle, open)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
    // Every bit in `needed` must have been granted when the handle was opened.
    if ((open.access & needed) != needed) return static_cast<LONG>(ERROR_ACCESS_DENIED);
    r.refresh(open.hive);
    // The pointer is good until the next refresh, so callers must finish with it before they let
    // go of the lock.
    key = walk(r.hives[open.hive].root, open.path);
    return key ? ERROR_SUCCESS : static_cast<LONG>(ERROR_KEY_DELETED);
}

// Turns running out of memory into an error code, so that std::bad_alloc does not leave the
// C-style calls. Locks taken inside `body` are released as the exception unwinds.
template <typename F>
LONG guarded(F body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return static_cast<LONG>(ERROR_NOT_ENOUGH_MEMORY);
    }
}

// Shared path of the open and create calls. The key is looked up first under the mutex alone; the
// file lock is taken just when a key has to be created. *result is cleared first, so it is null on
// each later failure.
LONG open_or_create(HKEY key, LPCSTR sub_key, REGSAM access, PHKEY result, LPDWORD disposition,
                    bool create) {
    if (result == nullptr) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    *result = nullptr;
    return guarded([&]() -> LONG {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        OpenKey parent;
        if (!resolve_handle(r, key, parent)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
        std::vector<std::string> parts;
        if (!split_path(sub_key, parts))
            return static_cast<LONG>(create ? ERROR_INVALID_PARAMETER : ERROR_FILE_NOT_FOUND);
        // The two WOW64 flags choose between registry views on Windows. There is one tree here, so
        // they are dropped from the stored access.
        OpenKey target{parent.hive, parent.path, access & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY)};
        target.path.insert(target.path.end(), parts.begin(), parts.end());
        // The same limit as in parse_hive. Without it a deeper key could be saved and the hive
        // would then be read back as damaged.
        if (target.path.size() > kMaxKeyDepth)
            return static_cast<LONG>(create ? ERROR_INVALID_PARAMETER : ERROR_FILE_NOT_FOUND);

        r.refresh(parent.hive);
        Key& root = r.hives[parent.hive].root;
        // Checked apart from the target, so that creating through the handle of a deleted key
        // gives an error instead of bringing that key back.
        if (walk(root, parent.path) == nullptr) return static_cast<LONG>(ERROR_KEY_DELETED);
        Key* existing = walk(root, target.path);
        if (existing == nullptr && !create) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
        if (existing == nullptr) {
            if ((parent.access & KEY_CREATE_SUB_KEY) == 0)
                return static_cast<LONG>(ERROR_ACCESS_DENIED);
            LONG rc = change_hive(r, parent.hive, [&](Key& root_now, bool& modified) -> LONG {
                // change_hive has refreshed the hive, so the path is walked again from the root.
                // Another process may have removed the parent or created some of the parts
                // meanwhile. If all parts exist by now, `modified` stays false and nothing is
                // saved.
                Key* k = walk(root_now, parent.path);
                if (k == nullptr) return static_cast<LONG>(ERROR_KEY_DELETED);
                for (const auto& part : parts) {
                    Key* next = k->find_subkey(part);
                    if (next == nullptr) {
                        next = k->add_subkey(part);
                        modified = true;
                    }
                    k = next;
                }
                return ERROR_SUCCESS;
            });
            if (rc != ERROR_SUCCESS) return rc;
        }
        if (disposition) *disposition = existing ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
        *result = add_key_handle(r, std::move(target));
        return ERROR_SUCCESS;
    });
}

}  // namespace

LONG RegOpenKeyExA(HKEY key, LPCSTR sub_key, DWORD, REGSAM access, PHKEY result) {
    return open_or_create(key, sub_key, access, result, nullptr, false);
}

LONG RegOpenKeyA(HKEY key, LPCSTR sub_key, PHKEY result) {
    return open_or_create(key, sub_key, KEY_ALL_ACCESS, result, nullptr, false);
}

// The class, the options and the security attributes are accepted but not used.
LONG RegCreateKeyExA(HKEY key, LPCSTR sub_key, DWORD, LPSTR, DWORD, REGSAM access,
                     LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
    return open_or_create(key, sub_key, access, result, disposition, true);
}

LONG RegCreateKeyA(HKEY key, LPCSTR sub_key, PHKEY result) {
    return open_or_create(key, sub_key, KEY_ALL_ACCESS, result, nullptr, true);
}

// Predefined roots are not in the table, so closing one succeeds and changes nothing. Closing
// another handle a second time gives ERROR_INVALID_HANDLE.
LONG RegCloseKey(HKEY key) {
    if (predefined_hive(key) >= 0) return ERROR_SUCCESS;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.handles.erase(reinterpret_cast<std::uintptr_t>(key))
               ? ERROR_SUCCESS
               : static_cast<LONG>(ERROR_INVALID_HANDLE);
}

LONG RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data,
                      LPDWORD data_size) {
    return guarded([&]() -> LONG {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        Key* k = nullptr;
        LONG rc = key_for_reading(r, key, KEY_QUERY_VALUE, k);
        if (rc != ERROR_SUCCESS) return rc;
        // A null name means the value with the empty name, the one written as '@' in the file.
        Value* v = k->find_value(name ? name : "");
        if (v == nullptr) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
        return output_value(*v, type, data, data_size);
    });
}

// Checks the arguments and brings the value into its stored form before taking the lock. Text is
// cut at its first NUL, so the four bytes of "abc" with its NUL are kept as three. REG_DWORD and
// REG_QWORD must have exactly 4 and 8 bytes.
LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD data_size) {
    if (data == nullptr && data_size != 0) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    std::string value_name = name ? name : "";
    if (value_name.size() > kMaxValueName) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    Value v;
    v.name = value_name;
    v.type = type;
    if (data_size) v.data.assign(reinterpret_cast<const char*>(data), data_size);
    if (is_text_type(type)) {
        size_t nul = v.data.find('\0');
        if (nul != std::string::npos) v.data.resize(nul);
    } else if ((type == REG_DWORD && data_size != 4) || (type == REG_QWORD && data_size != 8)) {
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    }
    return guarded([&]() -> LONG {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        OpenKey open;
        if (!resolve_handle(r, key, open)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
        if ((open.access & KEY_SET_VALUE) == 0) return static_cast<LONG>(ERROR_ACCESS_DENIED);
        return change_hive(r, open.hive, [&](Key& root, bool& modified) -> LONG {
            Key* k = walk(root, open.path);
            if (k == nullptr) return static_cast<LONG>(ERROR_KEY_DELETED);
            if (Value* existing = k->find_value(v.name)) {
                // The name keeps the spelling it was created with.
                existing->type = v.type;
                existing->data = v.data;
            } else {
                k->values.push_back(v);
            }
            // Set even when the new data equals the old, so each successful call writes the file
            // again.
            modified = true;
            return ERROR_SUCCESS;
        });
    });
}

LONG RegEnumValueA(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD, LPDWORD type,
                   LPBYTE data, LPDWORD data_size) {
    if (name == nullptr || name_size == nullptr) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    return guarded([&]() -> LONG {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        Key* k = nullptr;
        LONG rc = key_for_reading(r, key, KEY_QUERY_VALUE, k);
        if (rc != ERROR_SUCCESS) return rc;
        // The index is a position in the current list. Deleting a value moves the later ones down,
        // so a caller that deletes while counting up would skip some.
        if (index >= k->values.size()) return static_cast<LONG>(ERROR_NO_MORE_ITEMS);
        const Value& v = k->values[index];
        // The name needs room for its NUL: a 3-byte name takes a *name_size of at least 4.
        // *name_size is left as it was on this error.
        if (v.name.size() + 1 > *name_size) return static_cast<LONG>(ERROR_MORE_DATA);
        // The name goes out before the data is checked. After ERROR_MORE_DATA from output_value,
        // *name_size already holds the length without the NUL, so it must be set again before a
        // retry.
        std::memcpy(name, v.name.c_str(), v.name.size() + 1);
        *name_size = static_cast<DWORD>(v.name.size());
        return output_value(v, type, data, data_size);
    });
}

LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD name_size, LPDWORD, LPSTR key_class,
                   LPDWORD class_size, PFILETIME last_write) {
    // The tree keeps no write times, so a caller that asks for one is refused instead of being
    // given an invented value.
    if (name == nullptr || name_size == nullptr || last_write != nullptr)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    return guarded([&]() -> LONG {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        Key* k = nullptr;
        LONG rc = key_for_reading(r, key, KEY_ENUMERATE_SUB_KEYS, k);
        if (rc != ERROR_SUCCESS) return rc;
        // Sub-keys come in sorted order, so one created or deleted between two calls shifts the
        // index of those after it.
        if (index >= k->subkeys.size()) return static_cast<LONG>(ERROR_NO_MORE_ITEMS);
        const std::string& n = k->subkeys[index]->name;
        if (n.size() + 1 > *name_size) return static_cast<LONG>(ERROR_MORE_DATA);
        std::memcpy(name, n.c_str(), n.size() + 1);
        *name_size = static_cast<DWORD>(n.size());
        // Classes are not stored, so the class is always reported as empty.
        if (key_class && class_size && *class_size > 0) {
            key_class[0] = '\0';
            *class_size = 0;
        }
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValueA(HKEY key, LPCSTR name) {
    return guarded([&]() -> LONG {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        OpenKey open;
        if (!resolve_handle(r, key, open)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
        if ((open.access & KEY_SET_VALUE) == 0) return static_cast<LONG>(ERROR_ACCESS_DENIED);
        std::string value_name = name ? name : "";
        return change_hive(r, open.hive, [&](Key& root, bool& modified) -> LONG {
            Key* k = walk(root, open.path);
            if (k == nullptr) return static_cast<LONG>(ERROR_KEY_DELETED);
            auto it = std::find_if(k->values.begin(), k->values.end(),
                                   [&](const Value& v) { return same_name(v.name, value_name); });
            // Returning the error leaves `modified` false, so the file is not written.
            if (it == k->values.end()) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
            k->values.erase(it);
            modified = true;
            return ERROR_SUCCESS;
        });
    });
}

namespace {
LONG delete_key(HKEY key, LPCSTR sub_key, bool whole_tree) {
    return guarded([&]() -> LONG {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        OpenKey open;
        if (!resolve_handle(r, key, open)) return static_cast<LONG>(ERROR_INVALID_HANDLE);
        std::vector<std::string> parts;
        if (!split_path(sub_key, parts)) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
        // A null or empty sub_key leaves no parts. The key of the handle itself cannot be deleted
        // this way, and parts.end() - 1 below needs at least one part.
        if (parts.empty()) return static_cast<LONG>(ERROR_INVALID_PARAMETER);
        std::vector<std::string> parent_path = open.path;
        // For "a\b\c" the parent path is that of the handle followed by a and b; c is then looked
        // up among the sub-keys found there.
        parent_path.insert(parent_path.end(), parts.begin(), parts.end() - 1);
        return change_hive(r, open.hive, [&](Key& root, bool& modified) -> LONG {
            Key* parent = walk(root, parent_path);
            if (parent == nullptr) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
            auto it = std::find_if(parent->subkeys.begin(), parent->subkeys.end(),
                                   [&](const auto& k) { return same_name(k->name, parts.back()); });
            if (it == parent->subkeys.end()) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
            // Without whole_tree a key that still has sub-keys is refused; its values do not
            // matter.
            if (!whole_tree && !(*it)->subkeys.empty())
                return static_cast<LONG>(ERROR_ACCESS_DENIED);
            // Frees the key with everything below it. Handles open on those keys stay in the
            // table, and reads through them give ERROR_KEY_DELETED.
            parent->subkeys.erase(it);
            modified = true;
            return ERROR_SUCCESS;
        });
    });
}
}  // namespace

LONG RegDeleteKeyA(HKEY key, LPCSTR sub_key) { return delete_key(key, sub_key, false); }
LONG RegDeleteTreeA(HKEY key, LPCSTR sub_key) { return delete_key(key, sub_key, true); }

namespace tarvex {

std::string registry_folder() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.folder();
}

// Dropping the hives forces a read from the new folder at the next use. Open handles are kept:
// they hold names, so from now on they are looked up in the new folder's trees.
void set_registry_folder(std::string_view folder) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.folder_override = native_path(folder);
    for (auto& h : r.hives) h = Hive{};
}

// ---- Application profile ---------------------------------------------------------------------

RegistryProfile::RegistryProfile(std::string company, std::string application)
    : company_(std::move(company)), application_(std::move(application)) {}

// A backslash in the section leads to a deeper key. An empty section leaves a separator at the
// end, which split_path skips, so the path then names the application's own key.
std::string RegistryProfile::key_path(std::string_view section) const {
    return "Software\\" + company_ + "\\" + application_ + "\\" + std::string(section);
}

std::string RegistryProfile::GetProfileString(std::string_view section, std::string_view entry,
                                              std::string_view default_value) const {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key_path(section).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return std::string(default_value);
    std::string name(entry);
    DWORD type = 0, size = 0;
    std::string result(default_value);
    // The first call asks for type and size, the second fetches the text. The lock is not held in
    // between, so the value may change. If it has grown, the second call fails and the default is
    // returned.
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
        std::string buffer(size, '\0');
        if (RegQueryValueExA(key, name.c_str(), nullptr, &type,
                             reinterpret_cast<LPBYTE>(buffer.data()), &size) == ERROR_SUCCESS &&
            type == REG_SZ) {
            // `size` counts the NUL that output_value added: "abc" comes back as 4 and is cut to
            // 3.
            buffer.resize(size > 0 ? size - 1 : 0);
            result = buffer;
        }
    }
    RegCloseKey(key);
    return result;
}

UINT RegistryProfile::GetProfileInt(std::string_view section, std::string_view entry,
                                    int default_value) const {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key_path(section).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return static_cast<UINT>(default_value);
    std::string name(entry);
    DWORD type = 0, value = 0, size = sizeof value;
    BYTE bytes[4] = {};
    UINT result = static_cast<UINT>(default_value);
    // Only a REG_DWORD of four bytes is accepted. Longer data does not fit in `size`, so the query
    // fails and the default stands.
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, bytes, &size) == ERROR_SUCCESS &&
        type == REG_DWORD && size == 4) {
        // Joined low byte first, matching WriteProfileInt: 2c 01 00 00 gives 0x12c, which is 300.
        value = static_cast<DWORD>(bytes[0]) | static_cast<DWORD>(bytes[1]) << 8 |
                static_cast<DWORD>(bytes[2]) << 16 | static_cast<DWORD>(bytes[3]) << 24;
        result = value;
    }
    RegCloseKey(key);
    return result;
}

// A null entry removes the whole section with everything below it, and a null value removes the
// single entry. In both cases something that was not there counts as removed.
bool RegistryProfile::WriteProfileString(const char* section, const char* entry,
                                         const char* value) const {
    if (section == nullptr) return false;
    if (entry == nullptr) {
        // Removing a section that is not there counts as done.
        LONG rc = RegDeleteTreeA(HKEY_CURRENT_USER, key_path(section).c_str());
        return rc == ERROR_SUCCESS || rc == static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    }
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key_path(section).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    LONG rc;
    if (value == nullptr) {
        rc = RegDeleteValueA(key, entry);
        if (rc == static_cast<LONG>(ERROR_FILE_NOT_FOUND)) rc = ERROR_SUCCESS;
    } else {
        // The size includes the NUL, as callers of this function usually pass it. RegSetValueExA
        // cuts it off again before storing.
        rc = RegSetValueExA(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                            static_cast<DWORD>(std::strlen(value) + 1));
    }
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool RegistryProfile::WriteProfileInt(const char* section, const char* entry, int value) const {
    if (section == nullptr || entry == nullptr) return false;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key_path(section).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    DWORD d = static_cast<DWORD>(value);
    // Taken apart low byte first, whatever the byte order of the machine. -1 is stored as ff ff ff
    // ff, and GetProfileInt returns it as 0xFFFFFFFF.
    BYTE bytes[4] = {static_cast<BYTE>(d), static_cast<BYTE>(d >> 8), static_cast<BYTE>(d >> 16),
                     static_cast<BYTE>(d >> 24)};
    LONG rc = RegSetValueExA(key, entry, 0, REG_DWORD, bytes, 4);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

}  // namespace tarvex
