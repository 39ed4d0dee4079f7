// Sub-tree image import: any bytes, imported merging or as new into a store kept for the run.
// Most inputs would stop at the checksum, so half of them get a correct body length and
// checksum first and reach the record parser.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "api/sub_tree_image.h"
#include "pages/le_fields.h"
#include "pages/qd_exception.h"
#include "testing/temp_folder.h"

namespace {

struct Store {
    tarvex_test::TempFolder folder{"arbfuzz-image"};
    arb::StoreSettings settings;
    arb::CommonTree tree;
    bool ready = false;
    Store() {
        arb::SetTraceObserver(nullptr, nullptr, true);
        if (folder.Path().empty()) return;
        settings.storePath = folder.File("s");
        settings.growthPages = 64;
        settings.dataBufferInitial = 16;
        settings.pageBufferInitial = 16;
        try {
            ready = tree.Init(&settings);
        } catch (...) {
            ready = false;
        }
    }
    ~Store() { tree.Close(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Store store;
    if (!store.ready) return 0;
    std::vector<uint8_t> image(data, data + size);
    bool asNew = false;
    if (image.size() >= size_t(arb::kImageHeaderSize)) {
        asNew = (image[8] & 2) != 0;
        if ((image[8] & 1) == 0) {
            arb::StoreI32(image.data() + 2060, int32_t(image.size() - arb::kImageHeaderSize));
            arb::StoreU32(image.data() + 2064,
                          arb::ImageChecksum(image.data() + arb::kImageHeaderSize,
                                             image.size() - arb::kImageHeaderSize));
        }
    }
    try {
        static const uint8_t empty = 0;
        arb::ReadImage(&store.tree, image.empty() ? &empty : image.data(), int64_t(image.size()),
                       asNew);
    } catch (const arb::QdException&) {
        // A damaged image may end the import with the engine's exception: the export turns it
        // into result 1000.
    }
    return 0;
}
