// Reading HqU requests: the 64-byte head, the body that its command announces, and the fixed
// registration records. Nothing here trusts a length before checking it against its limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace standins::hqu {

struct RequestHead {
    int32_t command = 0;
    std::string name;      // the head's name field up to its NUL
    bool name_ok = false;  // the field holds a NUL and at most 49 characters before it
    int32_t argument = 0;
};

enum class BodyKind { None, Text, Fixed };

struct BodySpec {
    BodyKind kind = BodyKind::None;
    int32_t size = 0;  // bytes that follow the head
};

enum class HeadResult {
    Ok,
    BadFraming,      // the length word is not 64 or a body length is out of its limits: close
    UnknownCommand,  // the command is not one of the HqU's: answer and close
};

// Reads the 64 bytes at p (the caller has them all) and tells what follows the head.
HeadResult ParseHead(const uint8_t* p, RequestHead* head, BodySpec* body);

// The text of a text body: up to its first NUL. False when the body holds no NUL at all.
bool BodyText(const uint8_t* p, size_t size, std::string* text);

// A registration of a task server (commands 33 and 35; `ex` for the 336-byte form).
struct TaskServerRegistration {
    std::string name, label, address, text4, text5;
    int32_t number[5] = {};
    double value1 = 0;
    bool flag1 = false, flag2 = false, flag3 = false;
};

// A registration of a device server (commands 96 and 101; `ex` for the 168-byte form).
struct DeviceServerRegistration {
    std::string name, text2, text3;
    int32_t number1 = 0, number2 = 0;
    bool flag1 = false;
};

// False when the block's size or its own length word is not the record's.
bool ParseTaskServerRegistration(const uint8_t* p, size_t size, bool ex,
                                 TaskServerRegistration* out);
bool ParseDeviceServerRegistration(const uint8_t* p, size_t size, bool ex,
                                   DeviceServerRegistration* out);

// A name the registry accepts as a server, device or record name: 1 to `max` characters, no
// control character and no backslash (names become key names in the tree).
bool IsAcceptableName(const std::string& name, size_t max = 49);

}  // namespace standins::hqu
