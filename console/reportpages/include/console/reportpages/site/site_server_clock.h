// Where the site chart panels read their time: the device's log database server, taken under
// the application-wide data lock, and its clock (the login server's when the device names no
// log database, the local clock when neither answers). User-interface thread.
#pragma once

#include <string>

#include "foundation/values/time_face.h"

class CCommObj;

// The address of the device's log database server; empty when it names none.
std::string SiteLogServer(CCommObj& device);

// Now on the clock of the device's log database server.
vorn::TimeFace SiteServerNow(CCommObj& device);
