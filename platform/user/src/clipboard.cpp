// Memory blocks and the process clipboard.
//
// Blocks live in one table under their own lock. The clipboard has its own lock too, never held
// while a window procedure runs (WM_DESTROYCLIPBOARD) or while the bridge talks to the desktop.
#include "platform/clipboard.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "platform/last_error.h"
#include "platform/window.h"

// ---- Memory blocks ------------------------------------------------------------------------
namespace {

struct Block {
    std::unique_ptr<unsigned char[]> data;
    SIZE_T size = 0;
    int locks = 0;
};

struct BlockTable {
    std::mutex mu;
    std::map<HGLOBAL, Block> blocks;
    // Movable handles are 8 * n + 4: never the address of a fixed block (those are aligned to
    // at least 8), so both kinds share one table.
    ULONG_PTR nextMovable = 0x10000;
};

BlockTable& Blocks() {
    static BlockTable* t = new BlockTable;
    return *t;
}

bool IsBlock(HGLOBAL h) {
    auto& t = Blocks();
    std::lock_guard<std::mutex> g(t.mu);
    return t.blocks.count(h) != 0;
}

constexpr DWORD ERROR_NOT_LOCKED = 158;

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    Block b;
    // Always at least one byte, so even an empty block has an address.
    b.data.reset(new (std::nothrow) unsigned char[std::max<SIZE_T>(bytes, 1)]);
    if (!b.data) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (flags & GMEM_ZEROINIT) std::memset(b.data.get(), 0, std::max<SIZE_T>(bytes, 1));
    b.size = bytes;
    auto& t = Blocks();
    std::lock_guard<std::mutex> g(t.mu);
    HGLOBAL h;
    if (flags & GMEM_MOVEABLE) {
        h = reinterpret_cast<HGLOBAL>(t.nextMovable * 8 + 4);
        ++t.nextMovable;
    } else {
        h = reinterpret_cast<HGLOBAL>(b.data.get());
    }
    t.blocks.emplace(h, std::move(b));
    return h;
}

LPVOID GlobalLock(HGLOBAL mem) {
    auto& t = Blocks();
    std::lock_guard<std::mutex> g(t.mu);
    auto it = t.blocks.find(mem);
    if (it == t.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ++it->second.locks;
    return it->second.data.get();
}

BOOL GlobalUnlock(HGLOBAL mem) {
    auto& t = Blocks();
    std::lock_guard<std::mutex> g(t.mu);
    auto it = t.blocks.find(mem);
    if (it == t.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (it->second.locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--it->second.locks > 0) return TRUE;
    SetLastError(ERROR_SUCCESS);
    return FALSE;
}

HGLOBAL GlobalFree(HGLOBAL mem) {
    auto& t = Blocks();
    std::lock_guard<std::mutex> g(t.mu);
    auto it = t.blocks.find(mem);
    if (it == t.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return mem;
    }
    t.blocks.erase(it);
    return nullptr;
}

SIZE_T GlobalSize(HGLOBAL mem) {
    auto& t = Blocks();
    std::lock_guard<std::mutex> g(t.mu);
    auto it = t.blocks.find(mem);
    if (it == t.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return it->second.size;
}

// ---- Clipboard ----------------------------------------------------------------------------
namespace {

bool IsText(UINT f) { return f == CF_TEXT || f == CF_OEMTEXT || f == CF_UNICODETEXT; }
bool IsGdiFormat(UINT f) {
    return f == CF_BITMAP || f == CF_PALETTE || f == CF_ENHMETAFILE || f == CF_METAFILEPICT;
}
constexpr UINT kTextFormats[] = {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT};

struct Clipboard {
    std::mutex mu;
    bool open = false;
    std::thread::id opener;
    HWND openWindow = nullptr;
    HWND owner = nullptr;
    DWORD sequence = 1;
    // Blocks set by the owner, in the order they were set.
    std::vector<std::pair<UINT, HGLOBAL>> data;
    // Text formats converted on request, or text fetched from another program; freed on close
    // (fetched) or when the clipboard changes (converted).
    std::map<UINT, HGLOBAL> converted;
    std::map<UINT, HGLOBAL> fetched;
    std::vector<std::string> names;  // registered formats, 0xC000 + index
    tarvex::user::ClipboardBridge* bridge = nullptr;

    bool OpenedHere() const { return open && opener == std::this_thread::get_id(); }
    HGLOBAL Find(UINT f) const {
        for (auto& [fmt, h] : data)
            if (fmt == f) return h;
        return nullptr;
    }
    UINT StoredText() const {
        for (auto& [fmt, h] : data)
            if (IsText(fmt)) return fmt;
        return 0;
    }
    void FreeConverted() {
        for (auto& [f, h] : converted) GlobalFree(h);
        converted.clear();
    }
    void FreeFetched() {
        for (auto& [f, h] : fetched) GlobalFree(h);
        fetched.clear();
    }
    void FreeAll() {
        for (auto& [f, h] : data) GlobalFree(h);
        data.clear();
        FreeConverted();
    }
};

Clipboard& Board() {
    static Clipboard* c = new Clipboard;
    return *c;
}

// The text of a block in UTF-16: bytes up to the first NUL within the block.
std::u16string ReadText(UINT format, HGLOBAL h) {
    SIZE_T size = GlobalSize(h);
    auto* p = static_cast<const char*>(GlobalLock(h));
    if (!p) return {};
    std::u16string out;
    if (format == CF_UNICODETEXT) {
        const char16_t* w = reinterpret_cast<const char16_t*>(p);
        SIZE_T n = 0, max = size / 2;
        while (n < max && w[n]) ++n;
        out.assign(w, n);
    } else {
        SIZE_T n = 0;
        while (n < size && p[n]) ++n;
        if (n > 0) {
            UINT cp = format == CF_OEMTEXT ? CP_OEMCP : CP_ACP;
            int len = MultiByteToWideChar(cp, 0, p, static_cast<int>(n), nullptr, 0);
            out.resize(static_cast<size_t>(len));
            MultiByteToWideChar(cp, 0, p, static_cast<int>(n), reinterpret_cast<LPWSTR>(out.data()),
                                len);
        }
    }
    GlobalUnlock(h);
    return out;
}

// A new NUL-terminated block of the format holding `text`.
HGLOBAL MakeText(UINT format, const std::u16string& text) {
    std::string bytes;
    if (format == CF_UNICODETEXT) {
        bytes.assign(reinterpret_cast<const char*>(text.data()), text.size() * 2);
        bytes.append(2, '\0');
    } else {
        UINT cp = format == CF_OEMTEXT ? CP_OEMCP : CP_ACP;
        if (!text.empty()) {
            auto src = reinterpret_cast<LPCWSTR>(text.data());
            int len = WideCharToMultiByte(cp, 0, src, static_cast<int>(text.size()), nullptr, 0,
                                          nullptr, nullptr);
            bytes.resize(static_cast<size_t>(len));
            WideCharToMultiByte(cp, 0, src, static_cast<int>(text.size()), bytes.data(), len,
                                nullptr, nullptr);
        }
        bytes.push_back('\0');
    }
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!h) return nullptr;
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

// Whether another program offers text while the process's clipboard holds none.
bool ForeignText(Clipboard& c, std::unique_lock<std::mutex>& lock) {
    if (c.StoredText() || !c.bridge) return false;
    if (!c.fetched.empty()) return true;
    auto* bridge = c.bridge;
    lock.unlock();
    bool available = bridge->ForeignTextAvailable();
    lock.lock();
    return available && !c.StoredText();
}

// The formats EnumClipboardFormats lists.
std::vector<UINT> Formats(Clipboard& c, std::unique_lock<std::mutex>& lock) {
    std::vector<UINT> out;
    for (auto& [f, h] : c.data) out.push_back(f);
    if (c.StoredText()) {
        for (UINT f : kTextFormats)
            if (!c.Find(f)) out.push_back(f);
    } else if (ForeignText(c, lock)) {
        out.assign(std::begin(kTextFormats), std::end(kTextFormats));
        for (auto& [f, h] : c.data)
            if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    }
    return out;
}

}  // namespace

BOOL OpenClipboard(HWND hwnd) {
    if (hwnd && !IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    auto& c = Board();
    std::lock_guard<std::mutex> g(c.mu);
    if (c.open && !c.OpenedHere()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    c.open = true;
    c.opener = std::this_thread::get_id();
    c.openWindow = hwnd;
    return TRUE;
}

BOOL CloseClipboard() {
    auto& c = Board();
    std::lock_guard<std::mutex> g(c.mu);
    if (!c.OpenedHere()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    c.open = false;
    c.opener = {};
    c.openWindow = nullptr;
    c.FreeFetched();
    return TRUE;
}

BOOL EmptyClipboard() {
    auto& c = Board();
    std::unique_lock<std::mutex> lock(c.mu);
    if (!c.OpenedHere()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    HWND previous = c.owner;
    if (previous && IsWindow(previous)) {
        lock.unlock();
        SendMessage(previous, WM_DESTROYCLIPBOARD, 0, 0);
        lock.lock();
    }
    c.FreeAll();
    c.FreeFetched();
    c.owner = c.openWindow;
    ++c.sequence;
    auto* bridge = c.bridge;
    lock.unlock();
    if (bridge) bridge->Withdraw();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE mem) {
    auto& c = Board();
    std::unique_lock<std::mutex> lock(c.mu);
    if (!c.OpenedHere()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    if (format == 0 || IsGdiFormat(format) || !mem ||
        (format >= 0xC000 && format - 0xC000 >= c.names.size())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!IsBlock(mem)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto it =
        std::find_if(c.data.begin(), c.data.end(), [&](auto& e) { return e.first == format; });
    if (it != c.data.end()) {
        if (it->second != mem) GlobalFree(it->second);
        it->second = mem;
    } else {
        c.data.emplace_back(format, mem);
    }
    ++c.sequence;
    if (!IsText(format)) return mem;
    c.FreeConverted();
    auto* bridge = c.bridge;
    std::string utf8 = bridge ? tarvex::utf16_to_utf8(ReadText(format, mem)) : std::string();
    lock.unlock();
    if (bridge) bridge->Publish(utf8);
    return mem;
}

HANDLE GetClipboardData(UINT format) {
    auto& c = Board();
    std::unique_lock<std::mutex> lock(c.mu);
    if (!c.OpenedHere()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    if (HGLOBAL h = c.Find(format)) return h;
    if (!IsText(format)) return nullptr;
    if (auto it = c.converted.find(format); it != c.converted.end()) return it->second;
    if (auto it = c.fetched.find(format); it != c.fetched.end()) return it->second;
    if (UINT source = c.StoredText()) {
        HGLOBAL h = MakeText(format, ReadText(source, c.Find(source)));
        if (h) c.converted[format] = h;
        return h;
    }
    if (!c.bridge) return nullptr;
    auto* bridge = c.bridge;
    lock.unlock();
    std::string utf8;
    bool got = bridge->FetchForeignText(&utf8);
    lock.lock();
    if (!got || !c.OpenedHere() || c.StoredText()) return nullptr;
    HGLOBAL h = MakeText(format, tarvex::utf8_to_utf16(utf8));
    if (!h) return nullptr;
    if (auto it = c.fetched.find(format); it != c.fetched.end()) GlobalFree(it->second);
    c.fetched[format] = h;
    return h;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    auto& c = Board();
    std::unique_lock<std::mutex> lock(c.mu);
    if (c.Find(format)) return TRUE;
    if (!IsText(format)) return FALSE;
    if (c.StoredText()) return TRUE;
    return ForeignText(c, lock) ? TRUE : FALSE;
}

int CountClipboardFormats() {
    auto& c = Board();
    std::unique_lock<std::mutex> lock(c.mu);
    return static_cast<int>(Formats(c, lock).size());
}

UINT EnumClipboardFormats(UINT format) {
    auto& c = Board();
    std::unique_lock<std::mutex> lock(c.mu);
    if (!c.OpenedHere()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return 0;
    }
    auto formats = Formats(c, lock);
    SetLastError(ERROR_SUCCESS);
    if (format == 0) return formats.empty() ? 0 : formats.front();
    auto it = std::find(formats.begin(), formats.end(), format);
    if (it == formats.end() || ++it == formats.end()) return 0;
    return *it;
}

HWND GetClipboardOwner() {
    auto& c = Board();
    std::lock_guard<std::mutex> g(c.mu);
    return c.owner && IsWindow(c.owner) ? c.owner : nullptr;
}

HWND GetOpenClipboardWindow() {
    auto& c = Board();
    std::lock_guard<std::mutex> g(c.mu);
    return c.open ? c.openWindow : nullptr;
}

DWORD GetClipboardSequenceNumber() {
    auto& c = Board();
    std::lock_guard<std::mutex> g(c.mu);
    return c.sequence;
}

UINT RegisterClipboardFormat(LPCSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto lower = [](std::string s) {
        for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    std::string key = lower(name);
    auto& c = Board();
    std::lock_guard<std::mutex> g(c.mu);
    for (size_t i = 0; i < c.names.size(); ++i)
        if (lower(c.names[i]) == key) return static_cast<UINT>(0xC000 + i);
    if (c.names.size() >= 0x4000) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    c.names.emplace_back(name);
    return static_cast<UINT>(0xC000 + c.names.size() - 1);
}

int GetClipboardFormatName(UINT format, LPSTR out, int size) {
    auto& c = Board();
    std::lock_guard<std::mutex> g(c.mu);
    if (format < 0xC000 || format - 0xC000 >= c.names.size() || !out || size <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string& n = c.names[format - 0xC000];
    int len = std::min<int>(static_cast<int>(n.size()), size - 1);
    std::memcpy(out, n.data(), static_cast<size_t>(len));
    out[len] = '\0';
    return len;
}

namespace tarvex::user {

void SetClipboardBridge(ClipboardBridge* bridge) {
    auto& c = Board();
    std::lock_guard<std::mutex> g(c.mu);
    c.bridge = bridge;
}

void ClipboardTakenElsewhere() {
    auto& c = Board();
    HWND previous;
    {
        std::lock_guard<std::mutex> g(c.mu);
        previous = c.owner;
        c.FreeAll();
        c.owner = nullptr;
        ++c.sequence;
    }
    if (previous && IsWindow(previous)) PostMessage(previous, WM_DESTROYCLIPBOARD, 0, 0);
}

}  // namespace tarvex::user
