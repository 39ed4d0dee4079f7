/*
 * Tests exporting a sub-tree to an image file and importing it back. An image is a 2068-byte
 * header followed by one record per key and an end record; the checksum in the header covers only
 * the bytes after it. ImageBuilder makes images by hand, so the import is tested apart from the
 * export, while the layout tests read exported bytes at fixed offsets. ImageTest adds the file
 * handling on top of the store fixture, and the damage cases alter one field of a good image each.
 */
#include "api/sub_tree_image.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>

#include "pages/le_fields.h"
#include "store_fixture.h"
#include "testing/temp_folder.h"

namespace arb {
namespace {

using test::NoHandle;
using test::StoreTest;
using vorn::VariableData;
using Names = std::list<std::string>;
using Props = std::list<std::pair<std::string, VariableData>>;

// Builds images by hand, the way a foreign writer (the data server) would.
class ImageBuilder {
public:
    // The header starts zeroed, so a key path shorter than its 2048-byte field ends in a NUL
    // without one being written. The body length and checksum stay zero until Seal.
    explicit ImageBuilder(const std::string& keyPath) : bytes_(kImageHeaderSize, 0) {
        StoreI32(bytes_.data(), kImageHeaderSize);
        StoreU32(bytes_.data() + 4, kImageFormatTag);
        StoreI32(bytes_.data() + 8, 1);
        std::memcpy(bytes_.data() + 12, keyPath.data(), keyPath.size());
    }
    ImageBuilder& Record(uint32_t flags, const std::string& name,
                         const std::vector<std::pair<std::string, VariableData>>& props = {},
                         int32_t seq = 0, int32_t parent = 0) {
        // The first eight bytes are held back for the list's length and property count, which are
        // stored once the properties have been appended.
        std::vector<uint8_t> list(8);
        for (const auto& [n, v] : props) {
            int32_t size = 0;
            // Called with a null buffer to get the size, then again to fill a buffer of that size.
            SerializeProperty(n, v, nullptr, size);
            std::vector<uint8_t> record(static_cast<size_t>(size), 0);
            SerializeProperty(n, v, record.data(), size);
            uint8_t len[4];
            StoreI32(len, size);
            list.insert(list.end(), len, len + 4);
            list.insert(list.end(), record.begin(), record.end());
        }
        // The length counts its own eight-byte prefix, so a key without properties has a list
        // length of 8, not 0. The record head repeats the same length.
        StoreI32(list.data(), int32_t(list.size()));
        StoreI32(list.data() + 4, int32_t(props.size()));
        uint8_t head[20];
        StoreI32(head, 20);
        StoreU32(head + 4, flags);
        StoreI32(head + 8, int32_t(list.size()));
        StoreI32(head + 12, seq);
        StoreI32(head + 16, parent);
        bytes_.insert(bytes_.end(), head, head + 20);
        bytes_.insert(bytes_.end(), name.begin(), name.end());
        bytes_.push_back(0);
        bytes_.insert(bytes_.end(), list.begin(), list.end());
        return *this;
    }
    // The end record is a bare 20-byte head carrying flag 0x40, with no name and no property list.
    ImageBuilder& End() {
        uint8_t head[20] = {};
        StoreI32(head, 20);
        StoreU32(head + 4, 0x40);
        bytes_.insert(bytes_.end(), head, head + 20);
        return *this;
    }
    // Call this after the last record: the length and checksum describe the body as it stands now.
    // Header fields other than these two can still be altered afterwards without spoiling the
    // checksum.
    std::vector<uint8_t> Seal() {
        StoreI32(bytes_.data() + 2060, int32_t(bytes_.size() - kImageHeaderSize));
        StoreU32(bytes_.data() + 2064,
                 ImageChecksum(bytes_.data() + kImageHeaderSize, bytes_.size() - kImageHeaderSize));
        return bytes_;
    }
    std::vector<uint8_t>& Raw() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Renews only the checksum and leaves the stored body length alone. A test can thus change the
// body and get past the checksum to the check it is after.
std::vector<uint8_t> Reseal(std::vector<uint8_t> bytes) {
    StoreU32(bytes.data() + 2064,
             ImageChecksum(bytes.data() + kImageHeaderSize, bytes.size() - kImageHeaderSize));
    return bytes;
}

TEST(SubTreeImageTest, ChecksumAddsTheFirstTrailingByteOncePerTrailingByte) {
    const uint8_t abc[] = {'a', 'b', 'c'};
    // Three bytes make no whole word, so the first, 0x61, is added three times: 0x123, whose
    // complement is 0xFFFFFEDC.
    EXPECT_EQ(ImageChecksum(abc, 3), 0xFFFFFEDCu);
    const uint8_t word[] = {1, 0, 0, 0, 2};
    EXPECT_EQ(ImageChecksum(word, 5), ~uint32_t(1 + 2));
    EXPECT_EQ(ImageChecksum(word, 0), 0xFFFFFFFFu);
}

TEST(SubTreeImageTest, KeyPathTextFollowsTheHandlesForm) {
    EXPECT_EQ(ImageKeyPath("m", "", false), "m");
    EXPECT_EQ(ImageKeyPath("m", "a\\b", false), "m\\a\\b");
    // In this form each dot opens a further level that repeats the whole name so far: 1, then
    // 1.SD, then 1.SD.2.
    EXPECT_EQ(ImageKeyPath("m", "1.SD.2", true), "m\\1\\1.SD\\1.SD.2");
}

class ImageTest : public StoreTest {
protected:
    std::string ImagePath(const std::string& name = "image") { return dir_.File(name); }
    void WriteImageFile(const std::vector<uint8_t>& bytes, const std::string& name = "image") {
        test::WriteFileBytes(ImagePath(name), bytes);
    }
    // Uses a file name of its own, so an image exported under the default name is not overwritten.
    int Import(const std::vector<uint8_t>& bytes, bool asNew) {
        WriteImageFile(bytes, "in");
        return ARB_ImportSubTree(file_, ImagePath("in"), asNew);
    }
};

TEST_F(ImageTest, ExportOfABareKeyHasTheExactLayout) {
    void* m = CreateMain("m");
    AppendSub(m, "k");
    void* k = MustOpen("m", "k");
    ASSERT_EQ(ARB_ExportSubTree(k, ImagePath(), false), 1);
    auto bytes = test::ReadFileBytes(ImagePath());
    // 2068 for the header, 20 for the record head, 2 for the name k with its NUL, 8 for an empty
    // property list and 20 for the end record. The last four make the body length of 50 checked
    // below.
    ASSERT_EQ(bytes.size(), 2118u);
    EXPECT_EQ(LoadI32(bytes.data()), 2068);
    EXPECT_EQ(LoadU32(bytes.data() + 4), 0x00080304u);
    EXPECT_EQ(LoadI32(bytes.data() + 8), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 12), "m\\k");
    EXPECT_EQ(LoadI32(bytes.data() + 2060), 50);
    EXPECT_EQ(LoadU32(bytes.data() + 2064), ImageChecksum(bytes.data() + 2068, 50));
    const uint8_t* record = bytes.data() + 2068;
    EXPECT_EQ(LoadI32(record), 20);
    EXPECT_EQ(LoadU32(record + 4), 0x1Du);
    EXPECT_EQ(LoadI32(record + 8), 8);
    EXPECT_EQ(LoadI32(record + 12), 0);
    EXPECT_EQ(LoadI32(record + 16), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(record + 20), "k");
    // The list follows the 20-byte head and the two name bytes, so its length is at 22, its count
    // at 26 and the end record at 30.
    EXPECT_EQ(LoadI32(record + 22), 8);
    EXPECT_EQ(LoadI32(record + 26), 0);
    const uint8_t* end = record + 30;
    EXPECT_EQ(LoadI32(end), 20);
    EXPECT_EQ(LoadU32(end + 4), 0x40u);
    // The scratch region's name is gone again.
    std::string region = "/ZQ_Arborstore_ShareMemory_Name_" +
                         std::to_string(static_cast<KeyHandle*>(k)->node) + "_1";
    // Without O_CREAT the open can succeed only if the name still exists, so a negative descriptor
    // shows that the export removed it.
    int fd = shm_open(region.c_str(), O_RDONLY, 0);
    EXPECT_LT(fd, 0);
    if (fd >= 0) close(fd);
}

TEST_F(ImageTest, SequenceNumbersLeaveAGapBehindEverySubTree) {
    void* m = CreateMain("m");
    AppendSub(m, "X");
    void* x = MustOpen("m", "X");
    AppendSub(x, "A");
    AppendSub(x, "B");
    void* a = MustOpen("m", "X\\A");
    AppendSub(a, "A1");
    ASSERT_EQ(ARB_ExportSubTree2(x, ImagePath(), false), 1);
    auto bytes = test::ReadFileBytes(ImagePath());
    struct Seen {
        std::string name;
        uint32_t flags;
        int32_t seq, parent;
    };
    std::vector<Seen> seen;
    size_t at = 2068;
    // Walks the records until the end flag. The size check keeps the head reads inside the buffer
    // should the end record be absent.
    while (at + 20 <= bytes.size()) {
        uint32_t flags = LoadU32(bytes.data() + at + 4);
        if (flags & 0x40) break;
        std::string name(reinterpret_cast<const char*>(bytes.data() + at + 20));
        seen.push_back(
            {name, flags, LoadI32(bytes.data() + at + 12), LoadI32(bytes.data() + at + 16)});
        // Records have no fixed size: the step is the head, the name with its NUL, and the list
        // length taken from offset 8 of the head.
        at += 20 + name.size() + 1 + size_t(LoadI32(bytes.data() + at + 8));
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].name, "X");
    // Among these four records, 0x04 is on the keys without sub-keys (A1 and B), and 0x10 on the
    // keys with no later sibling (X, A1 and B).
    EXPECT_EQ(seen[0].flags, 0x19u);
    EXPECT_EQ(seen[1].name, "A");
    EXPECT_EQ(seen[1].flags, 0x0Au);
    EXPECT_EQ(seen[1].seq, 1);
    EXPECT_EQ(seen[2].name, "A1");
    EXPECT_EQ(seen[2].flags, 0x0Au | 0x04u | 0x10u);
    EXPECT_EQ(seen[2].seq, 2);
    EXPECT_EQ(seen[2].parent, 1);
    EXPECT_EQ(seen[3].name, "B");
    EXPECT_EQ(seen[3].flags, 0x20u | 0x04u | 0x10u);
    // X is 0, A is 1 and A1 is 2. B gets 4 because 3 is left unused after A's sub-tree.
    EXPECT_EQ(seen[3].seq, 4);
    EXPECT_EQ(seen[3].parent, 0);
}

TEST_F(ImageTest, ExportImportRoundTripIntoAnotherStore) {
    void* m = CreateMain("m");
    AppendSub(m, "top");
    void* top = MustOpen("m", "top");
    VariableData v1(11), v2("two");
    ARB_AppendProperty(top, "p1", v1);
    ARB_AppendProperty(top, "p2", v2);
    for (int i = 0; i < 5; ++i) {
        // An empty name lets the store choose one, which comes back in the string. The five
        // children become top.1 to top.5 and hold i from 0 to 4, so top.3 holds 2.
        std::string child = AppendSub(top);
        void* c = MustOpen("m", "top\\" + child);
        VariableData v(i);
        ARB_AppendProperty(c, "i", v);
        AppendSub(c, "leaf");
    }
    ASSERT_EQ(ARB_ExportSubTree(top, ImagePath(), false), 1);

    // The fixture manages one store only, so this second store and its keys are closed by hand at
    // the end of the test.
    tarvex_test::TempFolder other;
    void* file = nullptr;
    std::string base = other.File("s");
    ASSERT_EQ(ARB_OpenFile(base.c_str(), file, 0), 1);
    test::ApplyChildIndexSetting(file);
    ASSERT_EQ(ARB_ImportSubTree(file, ImagePath(), false), 1);
    void* key = nullptr;
    ASSERT_EQ(ARB_OpenKey(file, key, "m", "top", 8), 1);
    Props props;
    EXPECT_EQ(ARB_SelectKeyPropertys(key, props), 1);
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(props.front().first, "p1");
    Names names;
    EXPECT_EQ(ARB_SelectSubKeys(key, names), 1);
    EXPECT_EQ(names, (Names{"top.1", "top.2", "top.3", "top.4", "top.5"}));
    void* leaf = nullptr;
    EXPECT_EQ(ARB_OpenKey(file, leaf, "m", "top\\top.3\\leaf", 8), 1);
    void* three = nullptr;
    EXPECT_EQ(ARB_OpenKey(file, three, "m", "top\\top.3", 8), 1);
    VariableData back;
    EXPECT_EQ(ARB_GetKeyProperty(three, "i", back), 1);
    EXPECT_EQ(back.GetInt(), 2);
    // A second merge leaves one copy of everything, with the image's values.
    VariableData changed(99);
    // The value is moved away from the image's 2 first; reading 2 again after the second import
    // shows that the merge overwrote it.
    EXPECT_EQ(ARB_EditProperty(three, "i", changed), 1);
    ASSERT_EQ(ARB_ImportSubTree(file, ImagePath(), false), 1);
    names.clear();
    EXPECT_EQ(ARB_SelectSubKeys(key, names), 1);
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(ARB_GetKeyProperty(three, "i", back), 1);
    EXPECT_EQ(back.GetInt(), 2);
    props.clear();
    EXPECT_EQ(ARB_SelectKeyPropertys(three, props), 1);
    EXPECT_EQ(props.size(), 1u);
    // As new into a store that has the main key: 16, nothing written.
    EXPECT_EQ(ARB_ImportSubTree(file, ImagePath(), true), 16);
    names.clear();
    EXPECT_EQ(ARB_SelectSubKeys(key, names), 1);
    EXPECT_EQ(names.size(), 5u);
    for (void* h : {key, leaf, three}) {
        void* v = h;
        ARB_CloseARBHandle(v);
    }
    ARB_CloseARBFHandle(file);
}

TEST_F(ImageTest, MainKeyImageFillsTheMainKeysOwnNode) {
    void* m = CreateMain("m");
    VariableData v(5);
    ARB_AppendProperty(m, "own", v);
    AppendSub(m, "c");
    ASSERT_EQ(ARB_ExportSubTree(m, ImagePath(), false), 1);
    auto bytes = test::ReadFileBytes(ImagePath());
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data() + 12), "m");
    // Rename the image's main key to n and import it.
    std::memset(bytes.data() + 12, 0, 2048);
    // The header's path decides which main key is filled. The whole field was cleared first so
    // nothing of the old path remains, and the checksum still holds because it does not cover the
    // header.
    bytes[12] = 'n';
    EXPECT_EQ(Import(bytes, false), 1);
    void* n = MustOpen("n");
    VariableData back;
    EXPECT_EQ(ARB_GetKeyProperty(n, "own", back), 1);
    MustOpen("n", "c");
}

TEST_F(ImageTest, MergingCreatesTheMissingPathKeys) {
    CreateMain("m");
    // The path's last part, c, differs from the record's name. The key is created under the
    // record's name below a\\b, and opening a\\b\\c gives 14.
    auto image =
        ImageBuilder("m\\a\\b\\c").Record(0x1D, "named", {{"p", VariableData(1)}}).End().Seal();
    EXPECT_EQ(Import(image, false), 1);
    void* key = MustOpen("m", "a\\b\\named");
    VariableData back;
    EXPECT_EQ(ARB_GetKeyProperty(key, "p", back), 1);
    void* none = nullptr;
    EXPECT_EQ(Open(none, "m", "a\\b\\c", 8), 14);
}

TEST_F(ImageTest, ExportRespectsTheOverwriteFlag) {
    void* m = CreateMain("m");
    test::WriteFileBytes(ImagePath(), {1, 2, 3});
    // Without the overwrite flag an existing file gives 47 and keeps its bytes. With the flag it
    // is replaced, and a path in a missing folder gives 49.
    EXPECT_EQ(ARB_ExportSubTree(m, ImagePath(), false), 47);
    EXPECT_EQ(test::ReadFileBytes(ImagePath()), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(ARB_ExportSubTree(m, ImagePath(), true), 1);
    EXPECT_EQ(std::filesystem::file_size(ImagePath()), 2068u + 20 + 2 + 8 + 20);
    EXPECT_EQ(ARB_ExportSubTree(m, dir_.File("no/such/folder/x"), true), 49);
}

TEST_F(ImageTest, SecondExportUnderOneRegionNameIsRefused) {
    void* m = CreateMain("m");
    int64_t node = static_cast<KeyHandle*>(m)->node;
    std::string name = "/ZQ_Arborstore_ShareMemory_Name_" + std::to_string(node);
    // Takes the region name that ARB_ExportSubTree2 uses, the node number without a counter.
    // ARB_ExportSubTree adds a counter to the name and so still succeeds.
    int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ARB_ExportSubTree2(m, ImagePath(), true), 46);
    EXPECT_EQ(ARB_ExportSubTree(m, ImagePath(), true), 1);  // counted names are still free
    close(fd);
    // Closing the descriptor leaves the name in place; only the unlink frees it for the last
    // export.
    shm_unlink(name.c_str());
    EXPECT_EQ(ARB_ExportSubTree2(m, ImagePath(), true), 1);
}

TEST_F(ImageTest, DamagedImagesAreRefusedWithTheirCodes) {
    CreateMain("m");
    auto good = ImageBuilder("m\\k").Record(0x1D, "k", {{"p", VariableData(1)}}).End().Seal();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int expected;
    };
    // Cases that alter the body go through Reseal or Seal, except the first, or the checksum's 112
    // would hide the code they expect. Cases that alter only the header need no new checksum.
    std::vector<Case> cases;
    {
        auto b = good;
        b[2068 + 20] ^= 1;  // a changed name byte
        cases.push_back({"checksum", b, 112});
    }
    {
        auto b = good;
        StoreU32(b.data() + 4, 0x00080305);
        cases.push_back({"format tag", b, 113});
    }
    cases.push_back({"2067 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 2067), 40});
    {
        auto b = good;
        StoreI32(b.data(), 2069);
        cases.push_back({"header size", b, 41});
    }
    {
        auto b = good;
        b.push_back(0);
        // The body is now one byte longer than the length stored in the header, which Reseal does
        // not touch.
        cases.push_back({"body length", Reseal(b), 40});
    }
    {
        auto b = good;
        std::memset(b.data() + 12, 0, 2048);
        cases.push_back({"empty key path", b, 42});
    }
    {
        auto b = good;
        std::memset(b.data() + 12, 'x', 2048);  // never terminated
        cases.push_back({"unterminated key path", b, 40});
    }
    {
        auto b = good;
        StoreU32(b.data() + 2068 + 4, 0x1C);  // first record without 0x01
        cases.push_back({"first record flags", Reseal(b), 40});
    }
    {
        auto b = good;
        StoreI32(b.data() + 2068 + 12, 3);
        cases.push_back({"first record number", Reseal(b), 40});
    }
    {
        auto b = good;
        StoreI32(b.data() + 2068 + 8, 100000);  // property list past the end
        cases.push_back({"first record list length", Reseal(b), 40});
    }
    {
        // The first record's name runs to the end of the image without its NUL.
        auto b = ImageBuilder("m\\k").Raw();
        uint8_t head[20] = {};
        StoreI32(head, 20);
        StoreU32(head + 4, 0x1D);
        b.insert(b.end(), head, head + 20);
        b.insert(b.end(), 30, 'n');
        ImageBuilder sealer("m\\k");
        // Sealing the finished bytes gives them a right length and checksum, leaving the missing
        // NUL as the only thing to refuse.
        sealer.Raw() = b;
        cases.push_back({"first record name", sealer.Seal(), 40});
    }
    {
        auto b = good;
        StoreI32(b.data() + 2068 + 20 + 2, 12);  // list length field disagrees with P
        cases.push_back({"list length", Reseal(b), 41});
    }
    {
        auto b = good;
        StoreI32(b.data() + 2068 + 20 + 2 + 4, 1000);  // count far beyond the list
        cases.push_back({"property count", Reseal(b), 40});
    }
    for (const auto& c : cases) EXPECT_EQ(Import(c.bytes, false), c.expected) << c.what;
    EXPECT_EQ(ARB_ImportSubTree(file_, dir_.File("missing"), false), 48);
    test::WriteFileBytes(dir_.File("empty"), {});
    EXPECT_EQ(ARB_ImportSubTree(file_, dir_.File("empty"), false), 40);
    // The untouched image still imports after all the refusals, so the codes above come from the
    // changes and not from the base image.
    EXPECT_EQ(Import(good, false), 1);
    MustOpen("m", "k");
}

TEST_F(ImageTest, DeepImagesImportAndDeleteWithoutRecursion) {
    CreateMain("m");
    const int depth = 3000;
    ImageBuilder builder("m\\root");
    builder.Record(0x19, "root");
    for (int i = 1; i <= depth; ++i) {
        // Each key is the only child of the one before it, so all carry 0x10, and only the deepest
        // also carries 0x04 for having no sub-keys.
        uint32_t flags = 0x0A | 0x10 | (i == depth ? 0x04 : 0);
        builder.Record(flags, "d" + std::to_string(i), {}, i, i - 1);
    }
    auto image = builder.End().Seal();
    ASSERT_EQ(Import(image, false), 1);
    // Key paths are limited to 255 bytes: walk down one name at a time.
    void* key = MustOpen("m", "root");
    for (int i = 1; i <= depth; ++i)
        ASSERT_EQ(ARB_ReopenSubKey(key, "d" + std::to_string(i), 0x10), 1) << i;
    // The first handle was moved down to the deepest key, so deleting the chain needs a new handle
    // on its root.
    void* top = MustOpen("m", "root");
    EXPECT_EQ(ARB_DeleteKey(top), 1);
    Names names;
    void* m = MustOpen("m");
    EXPECT_EQ(ARB_SelectSubKeys(m, names), 1);
    EXPECT_TRUE(names.empty());
}

TEST_F(ImageTest, ImportIntoAReadOnlyMainKeyIsRefused) {
    CreateMain("ro", 0x800);
    auto image = ImageBuilder("ro\\k").Record(0x1D, "k").End().Seal();
    EXPECT_EQ(Import(image, false), 51);
}

}  // namespace
}  // namespace arb
