// The data server's clock as the console last read it, extrapolated on the host clock: one
// cache for the whole console. A reading older than 5 whole minutes, or a host clock that went
// back, makes the next call ask the server again. The lock is held across that call.
#pragma once

#include <string>

#include "foundation/values/time_face.h"

class CCommObj;

// True with the server time (read now or extrapolated); false with the host's time when the
// server does not answer.
bool GetServerTimeCached(const std::string& server, CCommObj* object, vorn::TimeFace& out);
// Forgets the reading (tests).
void ResetServerTimeCache();
