#include "platform/uuid.h"

namespace tarvex {

std::string uuid_to_string(const GUID& id) {
    RPC_CSTR text = nullptr;
    if (UuidToStringA(&id, &text) != RPC_S_OK || text == nullptr) return {};
    std::string out(reinterpret_cast<const char*>(text));
    RpcStringFreeA(&text);
    return out;
}

std::string guid_to_braced_string(const GUID& id) {
    WCHAR wide[64];
    int n = StringFromGUID2(id, wide, 64);
    std::string out;
    // The form is plain ASCII: hexadecimal digits, hyphens and braces.
    for (int i = 0; i + 1 < n; ++i) out.push_back(static_cast<char>(wide[i]));
    return out;
}

std::string create_uuid_string() {
    UUID id;
    if (UuidCreate(&id) != RPC_S_OK) return {};
    return uuid_to_string(id);
}

std::string create_guid_text() {
    GUID id;
    if (FAILED(CoCreateGuid(&id))) return {};
    return guid_to_braced_string(id);
}

}  // namespace tarvex
