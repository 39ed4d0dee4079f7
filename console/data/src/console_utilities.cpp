#include "console/data/console_utilities.h"

#include <cstdio>
#include <mutex>

#include "console/data/data_host.h"
#include "console/data/parent_id.h"
#include "foundation/values/time_face.h"
#include "platform/guid.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace {

std::string ModuleFileName() {
    char name[260] = {};
    GetModuleFileNameA(nullptr, name, 259);
    std::string text(name);
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

// Cipherpad's exports write into buffers of these sizes at least.
constexpr std::size_t kEncryptRoom = 4096;
constexpr std::size_t kDecryptRoom = 2048;
using CipherFunction = bool (*)(const char*, char*);

struct CipherpadState {
    std::mutex lock;
    HMODULE module = nullptr;
    CipherFunction encrypt = nullptr;
    CipherFunction decrypt = nullptr;
};
CipherpadState& Cipher() {
    static CipherpadState state;
    return state;
}
const char* const kEncryptExport = "Cipherpad1";
const char* const kDecryptExport = "Cipherpad2";

std::mutex& ClientLogLock() {
    static std::mutex lock;
    return lock;
}

enum class CipherOutcome { kDone, kRefused, kNoExport, kNoLibrary };

// Loads the library when needed and runs one export into a buffer of the room it requires.
CipherOutcome RunCipher(bool encrypt, std::string& result, const char* input) {
    LoadCipherpad();
    CipherFunction fn = nullptr;
    {
        CipherpadState& state = Cipher();
        std::lock_guard<std::mutex> guard(state.lock);
        // Reached only when the host chose not to end the process after the report.
        if (state.module == nullptr) return CipherOutcome::kNoLibrary;
        fn = encrypt ? state.encrypt : state.decrypt;
    }
    if (fn == nullptr) return CipherOutcome::kNoExport;
    std::vector<char> room(encrypt ? kEncryptRoom : kDecryptRoom, '\0');
    if (!fn(input ? input : "", room.data())) return CipherOutcome::kRefused;
    room.back() = '\0';
    result = room.data();
    return CipherOutcome::kDone;
}

// Only a library without the export copies the text unchanged; without the library nothing is
// written, so a password never lands in clear where its enciphered form was expected.
bool CipherInto(bool encrypt, char* output, std::size_t outputSize, const char* input) {
    if (output == nullptr || outputSize == 0) return false;
    std::string result;
    CipherOutcome outcome = RunCipher(encrypt, result, input);
    if (outcome == CipherOutcome::kNoExport) {
        std::size_t n = input ? std::strlen(input) : 0;
        if (n < outputSize) std::memcpy(output, input ? input : "", n + 1);
        return false;
    }
    if (outcome != CipherOutcome::kDone || result.size() + 1 > outputSize) return false;
    std::memcpy(output, result.c_str(), result.size() + 1);
    return true;
}

bool CipherText(bool encrypt, std::string& output, const std::string& input) {
    std::string result;
    CipherOutcome outcome = RunCipher(encrypt, result, input.c_str());
    if (outcome == CipherOutcome::kNoExport) output = input;
    if (outcome != CipherOutcome::kDone) return false;
    output = std::move(result);
    return true;
}

}  // namespace

std::string GetModuleFolder() {
    std::string name = ModuleFileName();
    auto slash = name.rfind('\\');
    return slash == std::string::npos ? name : name.substr(0, slash + 1);
}

std::string GetModuleFileTitle() {
    std::string name = ModuleFileName();
    auto slash = name.rfind('\\');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string_view GetParentIdView(std::string_view id) {
    const auto dot = id.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return id;
    const std::string_view head = id.substr(0, dot);
    auto at = head.find(".SubMonitor");
    if (at != std::string_view::npos && at > 0) return head.substr(0, at);
    at = head.find(".SD");
    if (at != std::string_view::npos && at > 0) return head.substr(0, at);
    at = head.rfind(".SG");
    if (at != std::string_view::npos) return head.substr(0, at);
    return head;
}

std::size_t GetIdDepth(std::string_view id) {
    std::size_t depth = 0;
    // Every step gives a shorter prefix or the id itself, so the walk ends.
    for (std::string_view parent = GetParentIdView(id); parent != id;
         id = parent, parent = GetParentIdView(id))
        ++depth;
    return depth;
}

std::string GetParentId(const std::string& id) { return std::string(GetParentIdView(id)); }

std::string GetRootId(const std::string& id) {
    auto dot = id.find('.');
    if (dot == std::string::npos || dot == 0) return id;
    return id.substr(0, dot);
}

bool IsUnderAnyParent(const std::string& id, const std::list<std::string>& parents) {
    std::string probe = id + ".";
    for (const std::string& parent : parents) {
        std::string prefix = parent + ".";
        if (probe.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

void SplitString(const std::string& text, char separator, std::list<std::string>& out) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

int MultiStringToList(const char* block, std::size_t size, std::list<std::string>& out) {
    if (block == nullptr) return 1;
    std::size_t at = 0;
    while (at < size && block[at] != '\0') {
        std::size_t end = at;
        while (end < size && block[end] != '\0') ++end;
        out.push_front(std::string(block + at, end - at));
        at = end + 1;
    }
    return 1;
}

bool WriteClientLog(const std::string& text, bool withTime) {
    std::string folder = GetModuleFolder();
    std::string ini = folder + "config.ini";
    if (GetPrivateProfileIntA("Client", "writelog", 0, ini.c_str()) == 0) return true;
    std::string path = tarvex::native_path(folder + "log\\client.log");
    std::lock_guard<std::mutex> guard(ClientLogLock());
    std::FILE* file = std::fopen(path.c_str(), "a+");
    if (file == nullptr) return false;
    if (withTime) {
        std::string now = vorn::TimeFace(GetDataHost().Now()).Format();
        std::fprintf(file, "%s\t", now.c_str());
    }
    std::fprintf(file, "%s\n", text.c_str());
    std::fclose(file);
    return true;
}

void SortArrayByValue(std::vector<std::int32_t>& values) {
    for (std::size_t i = 0; i + 1 < values.size(); ++i)
        for (std::size_t j = values.size() - 1; j > i; --j)
            if (values[j] < values[j - 1]) std::swap(values[j], values[j - 1]);
}

std::string IntToString(int value) { return std::to_string(value); }

std::string CreateUuidString() {
    UUID uuid;
    if (UuidCreate(&uuid) != RPC_S_OK) return std::string();
    RPC_CSTR text = nullptr;
    if (UuidToStringA(&uuid, &text) != RPC_S_OK || text == nullptr) return std::string();
    std::string result(reinterpret_cast<const char*>(text));
    RpcStringFreeA(&text);
    return result;
}

void LoadCipherpad() {
    CipherpadState& state = Cipher();
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.module != nullptr) return;
        state.module = LoadLibraryA("Cipherpad.dll");
        if (state.module != nullptr) {
            state.encrypt =
                reinterpret_cast<CipherFunction>(GetProcAddress(state.module, kEncryptExport));
            state.decrypt =
                reinterpret_cast<CipherFunction>(GetProcAddress(state.module, kDecryptExport));
            return;
        }
    }
    GetDataHost().ReportMissingCipherpad("Error !!!Can't find Cipherpad.dll!");
    GetDataHost().ExitProcess(0);
}

bool EncryptText(char* output, std::size_t outputSize, const char* input) {
    return CipherInto(true, output, outputSize, input);
}

bool DecryptText(char* output, std::size_t outputSize, const char* input) {
    return CipherInto(false, output, outputSize, input);
}

bool EncryptText(std::string& output, const std::string& input) {
    return CipherText(true, output, input);
}

bool DecryptText(std::string& output, const std::string& input) {
    return CipherText(false, output, input);
}
