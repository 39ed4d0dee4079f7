// The SNMP OIDs of a device model, kept in the settings tree ZQ_INI under OID\<sysObjectID> so
// that every device of one model shares them, and the messages ObjIdPrompt reports with.
//
// The model id comes from the device's ZQSE key <device>.Property.Auto.BaseInfo.sysObjectID. It
// names a key of the settings tree, so only dotted digits are taken ("1.3.6.1.4.1.9.1.1"):
// an empty or other id is "Get Device Type failed!" and nothing is read or written under it.
#pragma once

#include <string>

// Message indexes (see ObjIdMessage).
constexpr int kObjIdOpenDatabaseFailed = 0;
constexpr int kObjIdWriteFailed = 1;
constexpr int kObjIdOpenDeviceFailed = 2;
constexpr int kObjIdModelUnknown = 3;
constexpr int kObjIdSaved = 4;
constexpr int kObjIdOk = -1;

struct ModelOids {
    std::string cpuUsage;     // CpuUsage
    std::string memoryUsage;  // MemryUsage
    std::string memoryUsed;   // MemryUsed
    std::string memoryFree;   // MemryFree
    std::string memoryTotal;  // MaxMemry
};

// Digit runs separated by single dots, at most 255 bytes.
bool IsModelId(const std::string& id);

// kObjIdOk with the model id, kObjIdOpenDeviceFailed or kObjIdModelUnknown.
int ReadModelId(const std::string& server, const std::string& deviceKey, std::string& modelId);
// Makes ZQ_INI\OID when missing: kObjIdOk, kObjIdOpenDatabaseFailed or kObjIdWriteFailed.
int EnsureOidKey(const std::string& server);
// The stored OIDs of a model (empty texts when it has no key or a property is missing):
// kObjIdOk, or the message of the open that failed.
int ReadModelOids(const std::string& server, const std::string& modelId, ModelOids& oids);
// Writes the five values, each trimmed of blanks at both ends, making the model's key when
// missing: kObjIdSaved, kObjIdWriteFailed when a key or any property could not be written,
// kObjIdOpenDatabaseFailed, kObjIdModelUnknown for a model id that is not acceptable.
int WriteModelOids(const std::string& server, const std::string& modelId, const ModelOids& oids);

// The message of an index in the thread's language: English for locale 1033, else Chinese.
std::string ObjIdMessage(int index);
