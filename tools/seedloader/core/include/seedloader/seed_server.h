// The data server SeedLoader writes to: the first word after the program name when it is a
// plain host name or address ("10.1.2.3", "db-host.local"), else this machine (127.0.0.1).
// Anything else (a path, a word with blanks, several words) falls back to 127.0.0.1 so a
// command line never steers where the passwords go beyond naming a host.
#pragma once

#include <string>
#include <vector>

// Letters, digits, '.', '-' and ':' (IPv6), 1 to 253 bytes, not starting with '-' or '.'.
bool IsPlainServerName(const std::string& word);
// `words` are the command line's words after the program name.
std::string SeedServerAddress(const std::vector<std::string>& words);
