// Parsing of a task's parameter block into its parameter map, with protected values decrypted.
#pragma once

#include <cstddef>
#include <string>

#include "taskpack/task_pack.h"

namespace taskpack {

// Parses name=value pairs (each ended by a NUL; an empty pair ends the block). Names starting with
// "_#PW#_" hold Cipherpad text forms: they are decrypted and stored without the prefix. False when
// a protected value cannot be decrypted (module or export missing, or the text refused).
bool ParseParameterBlock(const char* data, size_t length, ParameterMap* map);

// The module name Cipherpad is loaded by; tests point it at a missing module.
void SetCipherpadModuleName(const std::string& name);

}  // namespace taskpack
