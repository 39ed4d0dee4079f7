// The servers found silent while a silence watch is held (see BeginSilenceWatch in datalane.h).
#pragma once

#include <cstdint>
#include <string>

namespace datalane {

// True when a watch is held and a reply wait with a limit ran out on this server during it.
bool IsKnownSilent(const std::string& host, std::uint16_t port);

// Remembers the server until the last watch ends; nothing while no watch is held.
void NoteSilent(const std::string& host, std::uint16_t port);

}  // namespace datalane
