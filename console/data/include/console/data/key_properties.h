// Thin helpers over the tree of keys: put a typed property (add, or replace when it exists),
// read one as text or integer with a default, look one up in a fetched list, list, create and
// delete keys, and split name=value blocks. They keep no state and take no lock: a key handle
// belongs to one thread at a time. Datalane handles are `void*&` (-1 while closed); the
// Arborstore forms take a local tree key.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "console/data/packed_values.h"
#include "console/data/value_conversion.h"

// Datalane statuses the helpers test for.
constexpr int kKeyOk = 1;
constexpr int kKeyMissing = 14;
constexpr int kPropertyExists = 19;
constexpr int kKeyConnectionFailed = 107;

bool PutKeyProperty(void*& key, const std::string& name, vorn::VariableData& value);
bool PutTreeProperty(void*& key, const std::string& name, vorn::VariableData& value);
bool PutKeyPropertyString(const std::string& name, const std::string& value, void*& key);
bool PutKeyPropertyText(const std::string& name, const std::string& value, void*& key,
                        const std::string& ignored1, const std::string& ignored2);
bool PutKeyPropertyInt(const std::string& name, std::int32_t value, void*& key);
bool PutKeyPropertyIntEx(const std::string& name, std::int32_t value, void*& key,
                         const std::string& ignored1, const std::string& ignored2);
bool PutKeyPropertyInt64(const std::string& name, std::int64_t value, void*& key);
bool PutTreePropertyString(const std::string& name, const std::string& value, void*& key,
                           const std::string& ignored1, const std::string& ignored2);
bool PutTreePropertyInt(const std::string& name, std::int32_t value, void*& key,
                        const std::string& ignored1, const std::string& ignored2);

// Readers: true with the output set when the property exists; false leaves it unchanged.
bool ReadKeyPropertyString(const std::string& name, void*& key, std::string& out);
bool ReadKeyPropertyInt(const std::string& name, void*& key, int& out);
bool ReadTreePropertyInt(const std::string& name, void*& key, int& out);
bool GetKeyPropertyText(const std::string& name, void*& key, std::string& out);
bool GetTreeKeyPropertyText(const std::string& name, void*& key, std::string& out);
std::string GetKeyPropertyString(const std::string& name, const std::string& defaultText,
                                 void*& key);
std::string GetKeyPropertyStringEx(const std::string& name, const std::string& defaultText,
                                   void*& key, const std::string& ignored1,
                                   const std::string& ignored2);
std::string GetTreePropertyStringEx(const std::string& name, const std::string& defaultText,
                                    void*& key);
int GetKeyPropertyInt(const std::string& name, int defaultValue, void*& key);
int GetKeyPropertyIntEx(const std::string& name, int defaultValue, void*& key,
                        const std::string& ignored1, const std::string& ignored2);
int GetTreePropertyIntEx(const std::string& name, int defaultValue, void*& key,
                         const std::string& ignored1, const std::string& ignored2);

// Reads of one property of an open local tree key.
int GetTreePropertyInt(const std::string& name, int defaultValue, void*& key);
std::string GetTreePropertyString(const std::string& name, const std::string& defaultValue,
                                  void*& key);
bool ReadTreePropertyString(const std::string& name, std::string& out, void*& key);

// Lookups in a fetched property list: the first entry of that exact name wins.
std::string FindPropertyString(const PropertyList& list, const std::string& name,
                               const std::string& defaultText);
int FindPropertyInt(const PropertyList& list, const std::string& name, int defaultValue);
std::int64_t FindPropertyInt64(const PropertyList& list, const std::string& name, int defaultValue);
bool FindPropertyText(const PropertyList& list, const std::string& name, std::string& out);
bool FindVariableData(const ValueMap& map, const std::string& name, vorn::VariableData& out);

int OpenDatalaneKey(const std::string& server, const std::string& table, const std::string& path,
                    void*& key, unsigned mode);
// Moves the handle to `path` (mode 8) and lists its sub-keys; true when both succeed.
bool ListSubKeys(const std::string& path, void*& key, std::list<std::string>& out);
// Opens its own handle on ZQ_INI at the path, lists, closes.
bool ListIniSubKeys(const std::string& server, const std::string& path,
                    std::list<std::string>& out);
// Lists the ZQ_INI path with a handle the caller keeps between calls (opened when -1, reopened
// after a broken connection).
bool ListIniSubKeysAt(std::list<std::string>& out, const std::string& path,
                      const std::string& server, void*& key);
// Opens parent\name, creating the key under the parent when it is missing.
bool CreateSubKeyPath(const std::string& server, const std::string& table,
                      const std::string& parent, const std::string& name, void*& key);
// Moves the handle to `path`, creating missing keys one level at a time (backslash paths in
// mode 8, dotted ids otherwise); the status of the last step.
int ReopenOrCreateSubKey(void*& key, const std::string& path, unsigned mode);
// Deletes the key at `path`; 0 without deleting for "", "." and "\".
int DeleteSubKey(const std::string& path, unsigned mode, void*& key);
bool DeleteKeyHandle(void*& key, const std::string& ignored1, const std::string& ignored2);
void DeleteAllKeyProperties(void*& key);

// A block of NUL-terminated "name=value" texts ended by an empty one, at most `size` bytes.
// Texts without "=" after position 0 are skipped; a later name replaces an earlier value.
void ParseNameValueList(const char* block, std::size_t size,
                        std::map<std::string, std::string>& out);
