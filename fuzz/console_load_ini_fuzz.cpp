// Feeds arbitrary bytes as the cache folder's Load.ini: the names the console reads from it
// for the group cache and the template cache must be the base name or one of its rotation
// names, and the next rotation must be one of them too.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "console/core/document_load.h"
#include "platform/profile.h"
#include "testing/temp_folder.h"

namespace {

void Check(const std::string& base, const std::string& stored) {
    const std::string name = CDocumentLoad::ResolveCacheName(base, stored);
    if (!CDocumentLoad::IsCacheName(base, name)) std::abort();
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) std::abort();
    const int n = CDocumentLoad::RotationNumber(base, name);
    if (n < 0 || n > CDocumentLoad::kLastRotation) std::abort();
    const int next = n + 1 > CDocumentLoad::kLastRotation ? 0 : n + 1;
    if (!CDocumentLoad::IsCacheName(base, base + "_" + std::to_string(next))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static tarvex_test::TempFolder folder("load-ini-fuzz", tarvex_test::TempPlace::kPreferMemory);
    const std::string path = folder.File("Load.ini");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    char buffer[1024];
    struct Key {
        const char* key;
        const char* base;
    } keys[] = {{"7-newdb", "7-group-dev"}, {"newen", "En-plug"}};
    for (const Key& k : keys) {
        GetPrivateProfileStringA("Client", k.key, k.base, buffer, sizeof buffer, path.c_str());
        Check(k.base, buffer);
    }
    // The raw input as a name, too.
    Check("7-group-dev", std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
