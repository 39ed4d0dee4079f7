// Arborstore: a local tree database. A store holds main keys; a main key holds sub-keys to any
// depth; every key holds named, typed properties. Open a store with ARB_OpenFile, open keys on
// it with ARB_OpenKey, close every key handle with ARB_CloseARBHandle and the store last with
// ARB_CloseARBFHandle.
//
// Handles live in caller variables passed by reference. -1 means "no handle": the open functions
// store -1 as soon as their arguments pass the first checks, and the other functions answer 102
// for it; a null handle is answered with 109. The close functions leave the variable as it was.
//
// Every function but the two closes returns 1 on success or a result code:
//   0 store not opened / engine failed to write   5 node 0 or less   6 empty property name
//   7 property not found   10 empty node name   11 tree not open   12 allocation failed
//   13 main key not found   14 key path component missing, or the key was deleted
//   16 main key or sub-key exists   17 existing main key opened without flag 2, 4 or 8
//   18 generated name too long   19 property exists   20 reopen with flag 1, 2 or 4
//   40-45, 48, 50, 112, 113 import errors   46, 47, 49, 55, 104 export errors
//   51 read-only main key   52 main-key create/rename switched off   53 reserved main-key name
//   54 main-key delete switched off   100 buffer too small   101 copy failed
//   102 handle -1 or bad name length   103 no path   108 value cannot be decoded
//   109 null handle   110 no buffer   111 value cannot be serialised   1000 exception inside
//
// ARB_OpenKey flags: 1 create the main key, 2 delete it, 4 rename it to the key path text,
// 8 open the key path, 0x10 the path is one name, 0x20 dotted path form (a.b.c walks a, a.b,
// a.b.c), 0x400 new main key hidden, 0x800 new main key read-only.
#pragma once

#include <list>
#include <string>
#include <utility>

#include "arborstore/result_codes.h"
#include "foundation/values/variable_data.h"

extern "C" {

int ARB_OpenFile(const char* path, void*& fileHandle, unsigned int flags);
int ARB_OpenKey(void*& fileHandle, void*& keyHandle, std::string mainKey, std::string keyPath,
                unsigned int flags);
int ARB_SelectSubKeys(void*& keyHandle, std::list<std::string>& names);
int ARB_GetKeyProperty(void*& keyHandle, std::string name, vorn::VariableData& value);
int ARB_SelectKeyPropertys(void*& keyHandle,
                           std::list<std::pair<std::string, vorn::VariableData>>& properties);
int ARB_ReopenSubKey(void*& keyHandle, std::string path, unsigned int flags);
int ARB_RenameKeys(void*& keyHandle, std::string newName);
int ARB_AppendSubKey(void*& keyHandle, std::string& name);
int ARB_AppendProperty(void*& keyHandle, std::string name, vorn::VariableData& value);
int ARB_DeleteKey(void*& keyHandle);
int ARB_DeleteProperty(void*& keyHandle, std::string name);
int ARB_EditProperty(void*& keyHandle, std::string name, vorn::VariableData& value);
int ARB_GetAllMainKeys(void*& fileHandle, std::list<std::string>& names);
int ARB_ExportSubTree(void*& keyHandle, std::string outputPath, bool overwrite);
int ARB_ExportSubTree2(void*& keyHandle, std::string outputPath, bool overwrite);
int ARB_ImportSubTree(void*& fileHandle, std::string inputPath, bool importAsNew);
void ARB_CloseARBHandle(void*& keyHandle);
void ARB_CloseARBFHandle(void*& fileHandle);

}  // extern "C"
