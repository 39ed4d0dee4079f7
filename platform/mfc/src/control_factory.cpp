/*
 * Keeps two process-wide tables, one from CLSID to window class name and one from ProgID to
 * factory function, and makes controls and objects from them. Registration has to come first:
 * AfxCreateControlWindow and CWnd::CreateControl look the class name up by CLSID and fail before
 * any window call when there is none. An existing control is reached by window message, to fetch
 * its IDispatch or to hand it a sink. One mutex guards both tables and is held just for the table
 * access, not while a window is made or a factory runs.
 */
#include "platform/control_factory.h"

#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/wnd.h"

namespace {

struct ControlEntry {
    CLSID clsid;
    std::string windowClass;
};

std::mutex& FactoryLock() {
    static std::mutex lock;
    return lock;
}

// Hold FactoryLock for as long as the reference or an entry in it is used, since push_back and
// erase move entries.
std::vector<ControlEntry>& FactoryTable() {
    static std::vector<ControlEntry> table;
    return table;
}

bool HexDigits(const char* text, int count, unsigned long long* out) {
    unsigned long long value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[i];
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        const int digit = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    *out = value;
    return true;
}

}  // namespace

// Writes *out only after every field has parsed, so a false return leaves the caller's CLSID as it
// was.
bool ClsidFromString(const char* text, CLSID* out) {
    if (text == nullptr || out == nullptr) return false;
    const std::string s(text);
    // The length test comes first: it makes the fixed positions here and below valid indexes.
    if (s.size() != 38 || s.front() != '{' || s.back() != '}' || s[9] != '-' || s[14] != '-' ||
        s[19] != '-' || s[24] != '-')
        return false;
    unsigned long long v = 0;
    CLSID id{};
    if (!HexDigits(text + 1, 8, &v)) return false;
    id.Data1 = static_cast<DWORD>(v);
    if (!HexDigits(text + 10, 4, &v)) return false;
    id.Data2 = static_cast<WORD>(v);
    if (!HexDigits(text + 15, 4, &v)) return false;
    id.Data3 = static_cast<WORD>(v);
    // Text positions of the eight Data4 bytes: two pairs at 20 and 22, the hyphen at 24 skipped,
    // then six pairs from 25 to 36.
    static constexpr int kByteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!HexDigits(text + kByteAt[i], 2, &v)) return false;
        id.Data4[i] = static_cast<BYTE>(v);
    }
    *out = id;
    return true;
}

// Registering a CLSID again replaces its class name, so there is at most one entry for each and
// unregistering can stop at the first match.
bool AfxRegisterControlClass(REFCLSID clsid, const char* windowClass) {
    if (windowClass == nullptr || *windowClass == '\0') return false;
    std::lock_guard<std::mutex> guard(FactoryLock());
    for (auto& entry : FactoryTable()) {
        if (entry.clsid == clsid) {
            entry.windowClass = windowClass;
            return true;
        }
    }
    FactoryTable().push_back({clsid, windowClass});
    return true;
}

bool AfxUnregisterControlClass(REFCLSID clsid) {
    std::lock_guard<std::mutex> guard(FactoryLock());
    auto& table = FactoryTable();
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (it->clsid == clsid) {
            table.erase(it);
            return true;
        }
    }
    return false;
}

// Returns a copy, which stays valid after the lock is released; empty means unregistered, as empty
// names are refused on registration.
std::string AfxControlClassName(REFCLSID clsid) {
    std::lock_guard<std::mutex> guard(FactoryLock());
    for (const auto& entry : FactoryTable())
        if (entry.clsid == clsid) return entry.windowClass;
    return std::string();
}

HWND AfxCreateControlWindow(REFCLSID clsid, LPCSTR windowName, DWORD style, const RECT& rect,
                            HWND parent, UINT id) {
    const std::string windowClass = AfxControlClassName(clsid);
    if (windowClass.empty()) return nullptr;
    // Corners become a size here: {10, 20, 110, 70} gives a window 100 wide and 50 high.
    return ::CreateWindowEx(0, windowClass.c_str(), windowName != nullptr ? windowName : "", style,
                            rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                            parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr,
                            nullptr);
}

std::shared_ptr<IDispatch> AfxGetControlDispatch(HWND control) {
    std::shared_ptr<IDispatch> object;
    if (control == nullptr || !::IsWindow(control)) return object;
    // The control fills `object` through its address; any answer but 1 discards what it may have
    // written.
    if (::SendMessage(control, WM_GETCONTROLDISPATCH, 0, reinterpret_cast<LPARAM>(&object)) != 1)
        object.reset();
    return object;
}

BOOL CWnd::CreateControl(REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID) {
    const std::string windowClass = AfxControlClassName(clsid);
    if (windowClass.empty()) return FALSE;
    return CreateEx(0, windowClass.c_str(), lpszWindowName != nullptr ? lpszWindowName : "",
                    dwStyle, rect, pParentWnd, nID);
}

// The message carries the address of this parameter, which dies on return, so a control that keeps
// the sink has to copy the shared_ptr.
bool AfxConnectControlSink(HWND control, std::shared_ptr<IDispatch> sink) {
    if (control == nullptr || !::IsWindow(control)) return false;
    return ::SendMessage(control, WM_SETCONTROLSINK, 0, reinterpret_cast<LPARAM>(&sink)) == 1;
}

namespace {

std::map<std::string, ProgIdFactory>& ProgIdTable() {
    static std::map<std::string, ProgIdFactory> table;
    return table;
}

}  // namespace

// An empty factory removes the entry, and that returns true even if there was none.
bool AfxRegisterProgId(const char* progId, ProgIdFactory factory) {
    if (progId == nullptr || *progId == '\0') return false;
    std::lock_guard<std::mutex> guard(FactoryLock());
    if (factory)
        ProgIdTable()[progId] = std::move(factory);
    else
        ProgIdTable().erase(progId);
    return true;
}

std::shared_ptr<IDispatch> AfxCreateObject(const char* progId) {
    if (progId == nullptr) return nullptr;
    ProgIdFactory factory;
    {
        std::lock_guard<std::mutex> guard(FactoryLock());
        auto it = ProgIdTable().find(progId);
        if (it == ProgIdTable().end()) return nullptr;
        // The copy keeps the factory alive if another thread replaces or erases the entry during
        // the call.
        factory = it->second;
    }
    // The factory runs unlocked: it may register or look up other entries.
    return factory();
}
