// The language of the console's texts: the text table's setting (1 English, anything else
// Chinese) read from `[Client] language` of config.ini. A console whose config.ini names no
// language takes the process's default language: Chinese (0) unless the program set another,
// which TarvexEx does from the locale of the user's environment (InterfaceLanguageFor), so an
// English or unnamed locale shows English and a Chinese one Chinese. A configured language
// always wins.
//
// The default is process-wide, set once before start-up reads it; reads are atomic.
#pragma once

#include <string>

#include "platform/win_types.h"

// The table language for a locale id: 0 (Chinese) for a Chinese locale (primary language 4),
// else 1 (English), also for 0, a locale that names nothing.
int InterfaceLanguageFor(LCID locale);

// The language used when config.ini names none (0 until set).
void SetDefaultInterfaceLanguage(int language);
int GetDefaultInterfaceLanguage();

// `[Client] language` of the ini file `iniPath` (a number, as GetPrivateProfileInt reads it);
// the default language when the file or the key is missing.
int ReadInterfaceLanguage(const std::string& iniPath);
