// A hook library for the add- and save-hook tests: remembers the texts it was called with.
#include <cstring>
#include <string>

namespace {
// All three exports share this text, and nothing here clears or locks it, so entries pile up in
// call order.
std::string g_calls;
}

extern "C" __attribute__((visibility("default"))) int HookAfterAdd(const char* server,
                                                                   const char* id) {
    // A null argument is recorded as empty text: ("s", null) appends "s|;".
    g_calls += std::string(server ? server : "") + "|" + (id ? id : "") + ";";
    return 1;
}

extern "C" __attribute__((visibility("default"))) int HookAfterSave(const char* text,
                                                                    const char* plugin,
                                                                    const char* id) {
    g_calls += std::string("save ") + (text ? text : "") + "|" + (plugin ? plugin : "") + "|" +
               (id ? id : "") + ";";
    return 1;
}

// The pointer goes stale once a later hook call appends to the text, so copy it first.
extern "C" __attribute__((visibility("default"))) const char* HookCalls() {
    return g_calls.c_str();
}
