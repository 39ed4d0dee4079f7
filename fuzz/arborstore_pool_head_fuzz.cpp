// Pool-head load: any bytes as the first file of a store, opened by a page pool, then a few
// pages fetched and taken. Nothing may crash; a store that cannot be loaded is refused.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pages/page_pool.h"
#include "pages/qd_exception.h"
#include "testing/temp_folder.h"

namespace {

struct Folder {
    tarvex_test::TempFolder folder{"arbfuzz-head"};
    std::string path = folder.Path();
    Folder() { arb::SetTraceObserver(nullptr, nullptr, true); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folder folder;
    if (folder.path.empty()) return 0;
    const std::string base = folder.path + "/s";
    for (int k = 1; k <= 3; ++k) std::remove(arb::PageFiles::FileName(base, k).c_str());
    if (FILE* out = std::fopen(arb::PageFiles::FileName(base, 1).c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    try {
        arb::PagePool pool;
        pool.SetSizes(1024, 4, 4, 100);
        pool.SetMaxFileSize(0x7D000000);
        pool.SetDataBufferLimits(8, 0, 64);
        pool.SetPageBufferLimits(8, 0, 64);
        pool.SetOptions(0x40);
        if (pool.Init(base)) {
            int64_t count = pool.Head().PageCount;
            for (int64_t n = 1; n <= count && n <= 16; ++n) {
                if (arb::Page* page = pool.GetPage(n)) pool.ReleasePage(page);
            }
            for (int i = 0; i < 3; ++i) {
                arb::PageRef ref(&pool, 0, true);
                const char text[] = "x";
                ref->AddData(text, 2);
            }
        }
    } catch (const arb::QdException&) {
        // Refused with the pool's exception, as the store's open reports it.
    }
    return 0;
}
