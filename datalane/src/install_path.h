// The product's install folder as the registry records it.
#pragma once

#include <string>

namespace datalane {

// The text of the value "InstallPath" (name matched without regard to case) under
// HKEY_LOCAL_MACHINE\SOFTWARE\ZQSoft\Quillet, or an empty text.
std::string ReadInstallPath();

}  // namespace datalane
