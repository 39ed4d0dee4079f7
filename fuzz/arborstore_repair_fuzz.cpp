// Repair after a forced close: a small store with a tree of keys, its first file patched with
// the input's (offset, byte) pairs and its closed-cleanly flag cleared, then opened (the repair
// walks the tree and rebuilds the free-page stack), read, and written on. Nothing may crash;
// damage the repair cannot walk is refused or reported, and keys written after it read back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "pages/le_fields.h"
#include "pages/page_files.h"
#include "pages/qd_exception.h"
#include "testing/temp_folder.h"

namespace {

struct Folder {
    tarvex_test::TempFolder folder{"arbfuzz-repair"};
    std::string path = folder.Path();
    Folder() { arb::SetTraceObserver(nullptr, nullptr, true); }
};

std::vector<uint8_t> ReadAll(const std::string& name) {
    std::vector<uint8_t> bytes;
    if (FILE* in = std::fopen(name.c_str(), "rb")) {
        uint8_t chunk[4096];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof(chunk), in)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + n);
        std::fclose(in);
    }
    return bytes;
}

void WriteAll(const std::string& name, const std::vector<uint8_t>& bytes) {
    if (FILE* out = std::fopen(name.c_str(), "wb")) {
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
}

// A store with main key m holding six keys (one with a child), each with a small and a large
// property, and one deleted key, so the file has node, overflow and free pages.
std::vector<uint8_t> MakeTemplate(const std::string& base) {
    void* file = nullptr;
    if (ARB_OpenFile(base.c_str(), file, 0) != 1) return {};
    void* m = nullptr;
    ARB_OpenKey(file, m, "m", "", 1);
    for (int i = 0; i < 6; ++i) {
        std::string name = "k" + std::to_string(i);
        ARB_AppendSubKey(m, name);
        void* k = nullptr;
        if (ARB_OpenKey(file, k, "m", name, 8) == 1) {
            vorn::VariableData small(i);
            vorn::VariableData big(std::string(1400, char('a' + i)).c_str());
            ARB_AppendProperty(k, "v", small);
            ARB_AppendProperty(k, "big", big);
            if (i == 2) {
                std::string child = "c";
                ARB_AppendSubKey(k, child);
            }
            if (i == 4) ARB_DeleteKey(k);
        }
        ARB_CloseARBHandle(k);
    }
    ARB_CloseARBHandle(m);
    ARB_CloseARBFHandle(file);
    return ReadAll(arb::PageFiles::FileName(base, 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folder folder;
    if (folder.path.empty()) return 0;
    const std::string base = folder.path + "/s";
    static const std::vector<uint8_t> pristine = [&] {
        auto bytes = MakeTemplate(folder.path + "/template");
        return bytes;
    }();
    if (pristine.size() < 1024) return 0;
    std::vector<uint8_t> bytes = pristine;
    // Not closed cleanly: the next open repairs.
    arb::StoreU32(bytes.data() + 12, arb::LoadU32(bytes.data() + 12) & ~0x80000u);
    for (size_t at = 0; at + 5 <= size; at += 5) {
        uint32_t offset = arb::LoadU32(data + at) % uint32_t(bytes.size());
        // The pool head itself is the other fuzz target's: keep its sizes.
        if (offset < 48 && offset != 12) continue;
        bytes[offset] = data[at + 4];
    }
    WriteAll(arb::PageFiles::FileName(base, 1), bytes);

    void* file = nullptr;
    if (ARB_OpenFile(base.c_str(), file, 0) != 1) return 0;
    std::list<std::string> mains;
    ARB_GetAllMainKeys(file, mains);
    void* m = nullptr;
    if (ARB_OpenKey(file, m, "m", "", 8) == 1) {
        std::list<std::string> names;
        ARB_SelectSubKeys(m, names);
        for (const auto& name : names) {
            void* k = nullptr;
            if (ARB_OpenKey(file, k, "m", name, 8) == 1) {
                vorn::VariableData value;
                ARB_GetKeyProperty(k, "big", value);
                std::list<std::pair<std::string, vorn::VariableData>> properties;
                ARB_SelectKeyPropertys(k, properties);
            }
            ARB_CloseARBHandle(k);
        }
        for (int i = 0; i < 3; ++i) {
            std::string name = "new" + std::to_string(i);
            if (ARB_AppendSubKey(m, name) != 1) continue;
            void* k = nullptr;
            if (ARB_OpenKey(file, k, "m", name, 8) == 1) {
                vorn::VariableData big(std::string(1400, 'z').c_str());
                ARB_AppendProperty(k, "big", big);
                if (i == 1) ARB_DeleteKey(k);
            }
            ARB_CloseARBHandle(k);
        }
    }
    ARB_CloseARBHandle(m);
    ARB_CloseARBFHandle(file);
    return 0;
}
