// Settings of the installer helper, each with the value the product ships with.
#pragma once

#include <string>

namespace setupaid {

// The "system" login's default password in Cipherpad's text form: TARVEX_SETUPAID_DEFAULT_PASSWORD
// when set, else the shipped value (the text form of the documented default password under the
// shipped Cipherpad key).
std::string DefaultPasswordText();

// The install log: TARVEX_SETUPAID_LOG when set, else zq-install.log in the temp folder.
std::string InstallLogPath();

// Appends one text to the install log; dropped silently when the log cannot be opened.
void AppendInstallLog(const std::string& text);

// The install folder from the registry (HKLM\SOFTWARE\ZQSoft\Quillet, InstallPath), empty when
// missing.
std::string ReadInstallPath();

}  // namespace setupaid
