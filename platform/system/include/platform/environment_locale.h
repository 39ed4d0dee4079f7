// The locale the user's environment names, as a locale id of the thread-locale calls
// (platform/threads.h). POSIX settles a program's messages language by the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty; these calls read the same variables in the
// same order. Only the two languages the product ships texts in are told apart: a Chinese
// locale ("zh", "zh_CN.UTF-8", "zh_TW", ...) gives 2052, every other one 1033, and an
// environment that names none ("C", "POSIX", nothing set) gives 0: the caller keeps its default.
#pragma once

#include <string_view>

#include "platform/win_types.h"

namespace tarvex {

// The locale id of a locale name as the environment variables hold them
// ("language[_territory][.codeset][@modifier]"): 2052 for language "zh", 0 for an empty name,
// "C" or "POSIX" (also with a codeset, "C.UTF-8"), 1033 for any other language.
LCID locale_from_name(std::string_view name);

// The locale of the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// (locale_from_name); 0 when none is.
LCID environment_locale();

}  // namespace tarvex
