// NewConsoleObject: a fresh object of the console's current server (its address and web port,
// the console's client id), as the dialogs that add a monitor or a group make one on OK. The
// caller owns it.
#pragma once

#include <memory>

class CCommObj;

std::unique_ptr<CCommObj> NewConsoleObject();
