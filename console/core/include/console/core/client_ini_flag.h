// Completeness markers of the local cache files, kept in the program folder's config.ini,
// section Client, under a key named like the cache file: "0" while an import into the file
// runs, "1" once it completed. A file whose key reads anything but 1 was left half imported.
#pragma once

#include <string>

// Writes "0" under `key`: an import into the file of that name begins.
void ClearClientIniFlag(const std::string& key);
// Writes "1" under `key`: the import into the file of that name completed.
void SetClientIniFlag(const std::string& key);
// TRUE when the key reads the integer 1 or is absent; FALSE for any other value.
bool IsClientIniFlagSet(const std::string& key);
