// Literal texts of the data code are written in UTF-8; the console works in its process code
// page. The conversion happens once per text.
#pragma once

#include <string>

// `utf8` in the process code page (unchanged when that page is UTF-8 or the text cannot be
// converted).
std::string CodePageText(const char* utf8);
