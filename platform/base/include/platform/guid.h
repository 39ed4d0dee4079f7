// GUIDs/UUIDs: random (version 4) identifiers from libuuid, with the original platform's two
// text forms: the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper case, braces,
// UTF-16) and the RPC form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (lower case, ANSI).
#pragma once

#include "platform/win_types.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using UUID = GUID;
using CLSID = GUID;
using IID = GUID;
using REFGUID = const GUID&;

using RPC_STATUS = LONG;
using RPC_CSTR = unsigned char*;
using LPOLESTR = WCHAR*;

#define RPC_S_OK 0
#define RPC_S_OUT_OF_MEMORY 14
#define RPC_S_INVALID_ARG 87
#define RPC_S_INVALID_STRING_UUID 1705

inline bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i]) return false;
    }
    return true;
}
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

// A new random GUID: 0 (S_OK), or 0x80004003 (E_POINTER) for a null argument.
HRESULT CoCreateGuid(GUID* out);
// Registry form into buffer (39 units with the terminator); the count written including the
// terminator, or 0 when the buffer is too small.
int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int bufferCount);

RPC_STATUS UuidCreate(UUID* out);
// RPC form in a new buffer the caller frees with RpcStringFreeA.
RPC_STATUS UuidToStringA(const UUID* uuid, RPC_CSTR* out);
// Parses the RPC form (either case); RPC_S_INVALID_STRING_UUID for anything else.
RPC_STATUS UuidFromStringA(RPC_CSTR text, UUID* out);
RPC_STATUS RpcStringFreeA(RPC_CSTR* text);
