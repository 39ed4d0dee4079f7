// IdCoder: the task id code of an entity id.
//
// GetTaskIDCode turns a dotted entity id ("1.SD.3.SubMonitor.Ping_1") into the 32-bit code under
// which the task servers and the data server number a monitor's dynamic table in their state
// lists. The code is the 32-bit FNV-1a hash of the id's bytes as they are, with no case folding
// or trimming; a null id gives the code of the empty id. Codes of different ids may collide, so
// a reader looks an id up by name first and uses the code only when the name is not there.
#pragma once

#include <cstdint>

extern "C" {

std::uint32_t GetTaskIDCode(const char* id);

}  // extern "C"

// The code of the empty id (the FNV-1a offset basis).
constexpr std::uint32_t kTaskIDCodeOfEmpty = 0x811C9DC5u;
