// The frame of a test run on a task server: a function of a task-side module is called for a
// device through the data server's queues (CallRemotePluginFunction of console/data), routed by
// what the central control knows of the task server, tried a second time through the data
// server, and its reply copied into the caller's fixed buffer only when it fits.
//
// The parameter block and the reply are the device's data: they are never written to a log.
// The trace names the data server, the task server and the statement only.
#pragma once

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "foundation/values/variable_data.h"

class CHqUObject;

namespace tarvex::plugins {

enum class TaskCallResult {
    kReply,      // the reply is in the buffer, a zero byte behind it
    kNoReply,    // neither attempt got a reply (queues, time-out)
    kTooLarge,   // the reply does not fit with its zero byte: the buffer is untouched
    kBadReply,   // a reply that is neither a text nor a binary block
    kCancelled,  // the operator gave up the wait
};

struct TaskCallRequest {
    std::string server;             // the data server
    std::string taskServer;         // the task server's name as the central control gave it
    std::string entityId;           // the device
    std::string module;             // "Rowsieve.dll"...
    std::string function;           // "GetSqlTableData"...
    std::string parameters;         // NUL-terminated "name=value" texts and the final NUL
    CHqUObject* cluster = nullptr;  // for the route; null: the name as it is
    const std::atomic<bool>* cancel = nullptr;  // set by the page's Cancel
    bool route = true;  // false: the task server's queues as named, never routed
};

// The device's parameter block as the task side expects it: "name=value" per property of its
// ZQSE key, as stored and in the server's order (protected items stay enciphered: they are
// deciphered on the task side, never here), then "_DeviceId=<id>", each NUL-terminated, and the
// final NUL. Only "_DeviceId" and the final NUL when the key cannot be read.
std::string StoredDeviceBlock(const std::string& server, const std::string& deviceId);

// A device's parameter block (texts and final NUL, as CCommObj::BuildParamList gives it) with
// further "name=value" entries placed after the device's last one, over its final NUL.
std::string AppendBlockEntries(const char* deviceBlock, int deviceSize,
                               std::initializer_list<std::string> entries);

// Copies a text (with its NUL) or a binary block (with a zero byte behind it) into the buffer
// of `capacity` bytes. kTooLarge leaves the buffer untouched; other kinds give kBadReply.
TaskCallResult CopyTaskReply(const vorn::VariableData& reply, char* buffer, std::size_t capacity);

// The whole call: route, first attempt at the task server, second at the data server, copy.
// Blocks the calling thread for up to two reply waits (see SetRemoteCallWait).
TaskCallResult CallTaskSideFunction(const TaskCallRequest& request, char* buffer,
                                    std::size_t capacity);

}  // namespace tarvex::plugins
