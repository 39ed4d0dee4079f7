/*
 * Keeps accelerator tables behind opaque handles and turns matching keyboard messages into
 * WM_COMMAND. Tables built from an array or a resource both go through CreateAcceleratorTable,
 * which records the pointer in a mutex-guarded set of live tables. Lookups check that set before
 * touching the table, so a destroyed handle is refused. Translation works on a copy of the
 * entries, with the lock already released.
 */
#include "platform/accelerators.h"

#include <mutex>
#include <set>
#include <vector>

namespace {

struct Table {
    std::vector<ACCEL> entries;
};

struct Tables {
    std::mutex mutex;
    std::set<Table*> live;
};

// Allocated once and never deleted, so the registry stays usable while other static objects are
// destroyed at exit.
Tables& tables() {
    static Tables* t = new Tables;
    return *t;
}

// The entries of a live table (copied, so the caller needs no lock); false for a stale handle.
bool entries_of(HACCEL handle, std::vector<ACCEL>& out) {
    Tables& t = tables();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto* table = reinterpret_cast<Table*>(handle);
    // The handle is only compared as an address here; it is dereferenced after it is found in the
    // set.
    if (t.live.count(table) == 0) return false;
    out = table->entries;
    return true;
}

bool down(int vkey) { return (GetKeyState(vkey) & 0x8000) != 0; }

}  // namespace

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
    if (entries == nullptr || count <= 0) return nullptr;
    auto* table = new Table{std::vector<ACCEL>(entries, entries + count)};
    Tables& t = tables();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.live.insert(table);
    return reinterpret_cast<HACCEL>(table);
}

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name) {
    std::vector<tarvex::res::Accelerator> decoded;
    if (!tarvex::res::load_accelerators(instance, name, decoded) || decoded.empty()) return nullptr;
    std::vector<ACCEL> entries;
    for (const auto& a : decoded) entries.push_back(ACCEL{a.flags, a.key, a.command});
    return CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
}

BOOL DestroyAcceleratorTable(HACCEL handle) {
    Tables& t = tables();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto* table = reinterpret_cast<Table*>(handle);
    // Erasing first makes a second destroy of the same handle return FALSE instead of deleting
    // twice.
    if (t.live.erase(table) == 0) return FALSE;
    delete table;
    return TRUE;
}

int CopyAcceleratorTable(HACCEL handle, LPACCEL entries, int size) {
    std::vector<ACCEL> all;
    if (!entries_of(handle, all)) return 0;
    // A null buffer asks for the entry count, so a caller can size its array first.
    if (entries == nullptr) return static_cast<int>(all.size());
    int n = std::min(size, static_cast<int>(all.size()));
    for (int i = 0; i < n; ++i) entries[i] = all[static_cast<std::size_t>(i)];
    return n;
}

int TranslateAccelerator(HWND window, HACCEL handle, LPMSG msg) {
    if (window == nullptr || msg == nullptr) return 0;
    bool key = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!key && !character) return 0;
    std::vector<ACCEL> all;
    if (!entries_of(handle, all)) return 0;
    BYTE state = static_cast<BYTE>((down(VK_SHIFT) ? FSHIFT : 0) |
                                   (down(VK_CONTROL) ? FCONTROL : 0) | (down(VK_MENU) ? FALT : 0));
    for (const ACCEL& a : all) {
        if (a.fVirt & FVIRTKEY) {
            if (!key || a.key != msg->wParam) continue;
            // Modifiers must match exactly: a Ctrl+S entry does not fire while Shift is also down.
            if ((a.fVirt & (FSHIFT | FCONTROL | FALT)) != state) continue;
        } else {
            // A character entry: the character as typed (Alt shows as WM_SYSCHAR).
            if (!character || a.key != msg->wParam) continue;
            // Shift and Control flags are ignored for character entries; only FALT counts.
            if ((msg->message == WM_SYSCHAR) != ((a.fVirt & FALT) != 0)) continue;
        }
        // The first match wins. The handler may destroy this table, since no lock is held and the
        // loop reads a copy. High word 1 marks the command as coming from an accelerator.
        SendMessage(window, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
