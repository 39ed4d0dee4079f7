// What callers of the password cipher library need: the export names and their types. The library
// is loaded by name at run time ("Cipherpad.dll") and both exports are looked up by name.
#pragma once

extern "C" {
// Encrypts a NUL-terminated text (at most 2031 characters) into its text form; out holds at least
// 4096 bytes. Returns false and leaves out untouched on failure.
bool Cipherpad1(const char* text, char* out);
// Reads a text form back into the plaintext; out holds at least 2048 bytes.
bool Cipherpad2(const char* text, char* out);
}

using Cipherpad1Function = bool (*)(const char* text, char* out);
using Cipherpad2Function = bool (*)(const char* text, char* out);
constexpr const char* kCipherpadModule = "Cipherpad.dll";
