// Feeds arbitrary bytes to the readers of outside input of the updater and the small plug-ins:
// the updater's command-line check (words split at NUL bytes), its offer-list reader, its
// unpacking of a package (the bytes as update.zip), the model-id check of ObjIdPrompt,
// SeedLoader's server argument (words as for the updater), and the web stand-in's PassiveConfirm
// body and package-name check. The first byte picks the reader; the rest is its input.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "client_update_page.h"
#include "objidprompt/model_oids.h"
#include "passive_confirm_verb.h"
#include "seedloader/seed_server.h"
#include "testing/temp_folder.h"
#include "update/package_installer.h"
#include "update/update_arguments.h"
#include "update/update_offer.h"

namespace {

std::vector<std::string> SplitWords(const std::string& input) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= input.size() && words.size() < 16) {
        const std::size_t end = input.find('\0', start);
        words.push_back(input.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return words;
}

void UnpackPackage(const std::string& bytes) {
    tarvex_test::TempFolder folder("update-fuzz", tarvex_test::TempPlace::kPreferMemory);
    if (folder.Path().empty()) return;
    const std::string archive = folder.File("update.zip");
    std::ofstream(archive, std::ios::binary) << bytes;
    UpdateLimits limits;
    limits.maxUnpackedBytes = 1 << 20;
    limits.maxEntries = 64;
    CPackageInstaller(limits).Unpack(archive, folder.Path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 7) {
        case 0: {
            UpdateArguments arguments;
            if (ReadUpdateArguments(SplitWords(input), arguments) == ArgumentCheck::kAccepted)
                QueryValue(arguments.objectPath, "name");
            break;
        }
        case 1: {
            std::string md5;
            FindOfferDigest(input.data(), input.size(), "2.1", "p.zip", "10", md5);
            break;
        }
        case 2:
            UnpackPackage(input);
            break;
        case 3:
            IsModelId(input);
            break;
        case 4: {
            std::string id;
            int port = 0;
            standins::web::ReadPassiveConfirmBody(input, id, port);
            break;
        }
        case 5:
            standins::web::IsPlainPackageName(input);
            break;
        case 6:
            SeedServerAddress(SplitWords(input));
            break;
    }
    return 0;
}
