// Small free functions the whole console uses: the program folder, dotted entity ids, text
// lists, the optional client.log, two stable sorts, number and UUID text, and the password
// cipher (Cipherpad, loaded by name from the program folder) with its two wrappers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <string>
#include <type_traits>
#include <vector>

// The program folder, ending in a backslash, and the program's file name without it.
std::string GetModuleFolder();
std::string GetModuleFileTitle();

// Parent of a dotted id: 1.SG.3.SD.5.SubMonitor.Ping_1 -> 1.SG.3.SD.5 -> 1.SG.3 -> 1; an id
// without a full stop (or with its only one first) is its own parent.
std::string GetParentId(const std::string& id);
// The part before the first full stop; the id itself when there is none or it is first.
std::string GetRootId(const std::string& id);
// True when the id equals one of the ids or lies below it (1.SG.30 is not below 1.SG.3).
bool IsUnderAnyParent(const std::string& id, const std::list<std::string>& parents);
// Appends the non-empty pieces between separators, in order.
void SplitString(const std::string& text, char separator, std::list<std::string>& out);
// A block of NUL-terminated texts ended by an empty one, `size` bytes at most; each non-empty
// text goes to the head of the list (so the list holds them in reverse). Always 1.
int MultiStringToList(const char* block, std::size_t size, std::list<std::string>& out);

// Appends a line to <program folder>\log\client.log when the Client key writelog of config.ini
// is non-zero; true when nothing was to be written or the line was appended. Concurrent
// writers are serialised.
bool WriteClientLog(const std::string& text, bool withTime);

// Stable ascending exchange sorts: the smallest remaining element moves to each position.
void SortArrayByValue(std::vector<std::int32_t>& values);
// Records are ordered by their first 32-bit integer field.
template <class Record>
void SortArrayByCount(std::vector<Record*>& records) {
    static_assert(std::is_standard_layout_v<Record> && sizeof(Record) >= sizeof(std::int32_t));
    auto key = [](const Record* r) {
        std::int32_t k;
        std::memcpy(&k, r, sizeof k);
        return k;
    };
    for (std::size_t i = 0; i + 1 < records.size(); ++i)
        for (std::size_t j = records.size() - 1; j > i; --j)
            if (key(records[j]) < key(records[j - 1])) std::swap(records[j], records[j - 1]);
}

std::string IntToString(int value);
// A new UUID as 36 lower-case characters, or the empty text.
std::string CreateUuidString();

// Loads Cipherpad.dll from the program folder and looks up its two exports. When the library
// is missing the host reports "Error !!!Can't find Cipherpad.dll!" and the process ends.
void LoadCipherpad();
// Enciphers (deciphers) `input` into `output` of `outputSize` bytes. Cipherpad gets the buffers
// its exports require; false when it fails or its result (with the NUL) does not fit the
// caller's buffer, and then nothing is written. Without the export the input is copied
// unchanged (when it fits) and the result is false. Without the library (the host reported it
// and did not end the process) the result is false and nothing is written.
bool EncryptText(char* output, std::size_t outputSize, const char* input);
bool DecryptText(char* output, std::size_t outputSize, const char* input);
// The same into a text; false leaves `output` unchanged, except for the missing export, which
// copies the input.
bool EncryptText(std::string& output, const std::string& input);
bool DecryptText(std::string& output, const std::string& input);
