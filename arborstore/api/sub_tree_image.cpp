/*
 * Turns a key and the keys below it into one flat image, and builds keys from such an image. On
 * export, ExportSubTree claims a scratch region, WriteImage fills it under the main key's lock,
 * and WriteImageFile puts the bytes on disk. On import, ImportSubTree maps the file and ReadImage
 * checks it before placing nodes and properties record by record. Writer and reader meet only in
 * the header, the record layout and the flags, so a change to one side needs its match in the
 * other. An int result of 1 means success.
 */
#include "api/sub_tree_image.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include "pages/file_ops.h"
#include "pages/qd_exception.h"

namespace arb {

namespace {

constexpr int32_t kRecordSize = 20;
constexpr uint32_t kFlagExported = 0x01;
constexpr uint32_t kFlagFirstChild = 0x02;
constexpr uint32_t kFlagNoChildren = 0x04;
constexpr uint32_t kFlagFirstOfLevel = 0x08;
constexpr uint32_t kFlagLastSibling = 0x10;
constexpr uint32_t kFlagLaterSibling = 0x20;
constexpr uint32_t kFlagEnd = 0x40;

// Returns a copy of the node's links, so WriteImage holds no page while it goes down a level. The
// node number is also its page number.
NodeRecord Links(CommonTree* tree, int64_t node) {
    PageRef page(tree->Pool(), node, false);
    if (page->data == nullptr) throw QdException("Alloc page data buffer error", "MemoryException");
    return NodeRecord::Load(page.Get());
}

// The named scratch region of an export. The name is held in the shared-memory namespace (mode
// 0600) for as long as the export runs, so a second export of the same key sees it taken; the
// image itself is built in private memory reserved up front and committed only as written.
class ScratchRegion {
public:
    // An open fd_ means this object created the name, and only then is it unlinked, so an export
    // that found the name taken leaves the other's name alone.
    ~ScratchRegion() {
        if (memory_ != nullptr) ::munmap(memory_, size_t(kScratchRegionSize));
        if (fd_ >= 0) {
            ::close(fd_);
            ::shm_unlink(name_.c_str());
        }
    }
    // 1, 46 when every name is taken, 110 when the region cannot be made.
    int Create(int64_t node, bool singleName) {
        // A fixed name gets one try. Numbered names run from _1 to _300, so that many exports of
        // one node can run side by side.
        const int tries = singleName ? 1 : 300;
        for (int counter = 1; counter <= tries; ++counter) {
            char name[160];
            if (singleName) {
                std::snprintf(name, sizeof(name), "/%s_%" PRId64, "ZQ_Arborstore_ShareMemory_Name",
                              node);
            } else {
                std::snprintf(name, sizeof(name), "/%s_%" PRId64 "_%d",
                              "ZQ_Arborstore_ShareMemory_Name", node, counter);
            }
            // O_EXCL makes creating the name the test for a taken one, with no gap between looking
            // and claiming. Only EEXIST is worth another number.
            int fd = ::shm_open(name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                return kNoBuffer;
            }
            // Stored before the mapping is tried, so that the destructor gives the name back when
            // mmap fails.
            fd_ = fd;
            name_ = name;
            void* memory = ::mmap(nullptr, size_t(kScratchRegionSize), PROT_READ | PROT_WRITE,
                                  MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
            if (memory == MAP_FAILED) return kNoBuffer;
            memory_ = static_cast<uint8_t*>(memory);
            return 1;
        }
        return kExportNamesTaken;
    }
    uint8_t* Data() const { return memory_; }

private:
    int fd_ = -1;
    std::string name_;
    uint8_t* memory_ = nullptr;
};

// Writes the image beside the output file and moves it over the output only once it is whole:
// a failed export leaves the file that was there (or none), never a part of an image. The
// temporary file is removed when anything fails.
bool WriteImageFile(const std::string& outputPath, const uint8_t* data, int64_t length) {
    FileOps& ops = FileOps::Current();
    std::string temporary;
    int fd = -1;
    // Process 1234 tries out.img.~1234.0, then out.img.~1234.1 and so on. Staying in the output's
    // directory keeps both names on one file system, as rename requires.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = outputPath + ".~" + std::to_string(::getpid()) + "." + std::to_string(attempt);
        fd =
            ops.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = true;
    // A write may store fewer bytes than asked, so the loop goes on from done. A return of 0
    // counts as failure, since retrying it could spin without progress.
    for (int64_t done = 0; ok && done < length;) {
        ssize_t n = ops.PWrite(fd, data + done, size_t(length - done), off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += n;
    }
    // Data is synced before the rename, so the output name does not come to stand for content that
    // has not reached the disk. Close stands first in its expression so that it runs even when ok
    // is already false.
    ok = ok && ops.Sync(fd) == 0;
    ok = (ops.Close(fd) == 0) && ok;
    ok = ok && ops.Rename(temporary.c_str(), outputPath.c_str()) == 0;
    if (!ok) ops.Unlink(temporary.c_str());
    return ok;
}

}  // namespace

// Bytes 01 00 00 00 02 05 give the word 1, then two trailing bytes that add 02 twice: the sum is 5
// and the result 0xFFFFFFFA. Empty input gives 0xFFFFFFFF.
uint32_t ImageChecksum(const uint8_t* data, size_t length) {
    uint32_t sum = 0;
    size_t words = length / 4;
    for (size_t i = 0; i < words; ++i) sum += LoadU32(data + 4 * i);
    size_t rest = length % 4;
    for (size_t i = 0; i < rest; ++i) sum += data[4 * words];
    return ~sum;
}

std::string ImageKeyPath(const std::string& mainKeyName, const std::string& keyPath, bool dotted) {
    std::string text = mainKeyName;
    if (keyPath.empty()) return text;
    if (!dotted) return text + "\\" + keyPath;
    for (const auto& prefix : KeyOps::SplitPath(keyPath, true)) text += "\\" + prefix;
    return text;
}

// On entry length is the capacity of region, on success the bytes used; on failure it is unchanged
// and region may hold part of an image. The caller must keep the tree from changing during the
// walk.
int WriteImage(CommonTree* tree, int64_t node, const std::string& keyPathText, uint8_t* region,
               int64_t& length) {
    if (tree->RootNode() == 0) return kTreeNotOpen;
    if (node <= 0) return kBadNode;
    // Strictly below the field size, so a zero byte from the memset ends the text; ReadImage
    // refuses a path that fills the field.
    if (keyPathText.size() >= size_t(kImageKeyPathSize)) return kExportPathTooLong;
    const int64_t capacity = length;
    if (capacity <= kImageHeaderSize + kRecordSize) return kExportTooLarge;
    std::memset(region, 0, size_t(kImageHeaderSize));
    StoreI32(region, kImageHeaderSize);
    StoreU32(region + 4, kImageFormatTag);
    StoreI32(region + 8, 1);
    std::memcpy(region + 12, keyPathText.data(), keyPathText.size());
    int64_t run = kImageHeaderSize;
    std::vector<uint8_t> properties(1024);

    // Appends one record at run. The space for head, name with NUL and properties is checked
    // before a byte is stored, so a record that does not fit is not begun. The name "ab" with 8
    // bytes of properties moves run by 20 + 3 + 8 = 31.
    auto writeRecord = [&](int64_t n, uint32_t flags, int32_t sequence,
                           int32_t parentSequence) -> int {
        std::string name;
        int result = tree->GetNodeName(n, name);
        if (result != 1) return result;
        int32_t total = 0;
        result = tree->GetNodeAllRecords(n, properties, total);
        if (result != 1) return result;
        uint8_t* record = region + run;
        run += kRecordSize;
        if (run >= capacity) return kExportTooLarge;
        run += int64_t(name.size()) + 1;
        if (run >= capacity) return kExportTooLarge;
        run += total;
        if (run >= capacity) return kExportTooLarge;
        StoreI32(record, kRecordSize);
        StoreU32(record + 4, flags);
        StoreI32(record + 8, total);
        StoreI32(record + 12, sequence);
        StoreI32(record + 16, parentSequence);
        std::memcpy(record + kRecordSize, name.data(), name.size());
        record[kRecordSize + name.size()] = 0;
        std::memcpy(record + kRecordSize + name.size() + 1, properties.data(), size_t(total));
        return 1;
    };

    NodeRecord top = Links(tree, node);
    // The exported key counts as alone on its level, whatever siblings it has in the tree: flags
    // 0x19 with children, 0x1D without.
    uint32_t topFlags = kFlagExported | kFlagFirstOfLevel | kFlagLastSibling |
                        (top.firstChild == 0 ? kFlagNoChildren : 0);
    int result = writeRecord(node, topFlags, 0, 0);
    if (result != 1) return result;

    // Pre-order without recursion. Each frame is one key's list of children: c is that key's
    // sequence number, k the number the next child gets.
    struct Frame {
        int32_t c;
        int32_t k;
        int64_t child;
        bool first;
        int64_t resumeAt;  // next sibling of the child whose children are being written
    };
    // Take T with children A and B, where A has a child A1. The records are T (0, parent 0), A (1,
    // parent 0), A1 (2, parent 1) and B (4, parent 0), with flags 0x19, 0x0A, 0x1E and 0x34.
    // Sequence numbers rise along the image but skip one after each finished list of children.
    std::vector<Frame> frames;
    if (top.firstChild != 0) frames.push_back(Frame{0, 1, top.firstChild, true, 0});
    // Each key has a page of its own, so more keys than pages can only mean that the links run in
    // a circle.
    const int64_t limit = tree->Pool()->Head().PageCount + 1;
    int64_t written = 0;
    while (!frames.empty()) {
        Frame& f = frames.back();
        if (f.child == 0) {
            // Copied out first, because pop_back destroys the frame that f refers to.
            int32_t counter = f.k;
            frames.pop_back();
            if (frames.empty()) break;
            Frame& parent = frames.back();
            parent.k = counter + 1;
            parent.child = parent.resumeAt;
            parent.first = false;
            continue;
        }
        if (++written > limit) throw QdException("Data format error -- sibling chain loops");
        NodeRecord y = Links(tree, f.child);
        uint32_t flags = (f.first ? (kFlagFirstChild | kFlagFirstOfLevel) : kFlagLaterSibling) |
                         (y.firstChild == 0 ? kFlagNoChildren : 0) |
                         (y.nextSibling == 0 ? kFlagLastSibling : 0);
        result = writeRecord(f.child, flags, f.k, f.c);
        if (result != 1) return result;
        if (y.firstChild != 0) {
            // f is read and updated before push_back, which may move the frames and leave f
            // dangling.
            f.resumeAt = y.nextSibling;
            Frame inner{f.k, f.k + 1, y.firstChild, true, 0};
            frames.push_back(inner);
        } else {
            f.k += 1;
            f.child = y.nextSibling;
            f.first = false;
        }
    }
    if (run + kRecordSize > capacity) return kExportTooLarge;
    uint8_t* end = region + run;
    std::memset(end, 0, size_t(kRecordSize));
    StoreI32(end, kRecordSize);
    StoreU32(end + 4, kFlagEnd);
    run += kRecordSize;
    // Length and checksum cover everything after the header, the end record included, so they can
    // be filled in only now.
    StoreI32(region + 2060, int32_t(run - kImageHeaderSize));
    StoreU32(region + 2064,
             ImageChecksum(region + kImageHeaderSize, size_t(run - kImageHeaderSize)));
    length = run;
    return 1;
}

namespace {

// Finds the child of that name (merging) or makes a new one; 1 or 44.
int PlaceNode(CommonTree* tree, int64_t parent, const std::string& name, bool asNew,
              int64_t& node) {
    if (!asNew && tree->GetSubNodeIndex(parent, name, node)) return 1;
    if (!tree->AppendSubNode(parent, name.c_str(), node)) {
        if (asNew) {
            char message[512];
            std::snprintf(message, sizeof(message),
                          "AppendSubNode failed in ImportSubTree,name:%s,indexid:%" PRId64,
                          name.substr(0, 300).c_str(), parent);
            WriteDailyLog(message);
        }
        return kImagePlaceFailed;
    }
    return 1;
}

// The list opens with its own length, which must match the one in the record head, and a count. A
// single entry of 30 bytes makes a list of 8 + 4 + 30 = 42. Entries ahead of a malformed one have
// already been handed to the tree when the error returns.
int ImportProperties(CommonTree* tree, int64_t node, const uint8_t* list, int32_t length,
                     bool asNew) {
    if (length < 8 || LoadI32(list) != length) return kImageBadLength;
    int32_t count = LoadI32(list + 4);
    int64_t at = 8;
    for (int32_t i = 0; i < count; ++i) {
        if (at + 4 > length) return kImageMalformed;
        int32_t entry = LoadI32(list + at);
        if (entry < 0 || at + 4 + entry > length) return kImageMalformed;
        const uint8_t* record = list + at + 4;
        std::string name;
        vorn::VariableData value;
        if (!ParseProperty(record, entry, name, value)) return kException;
        int result = 1;
        if (asNew) {
            result = tree->AppendNodeRecord(node, record, entry) ? 1 : 0;
        } else {
            RecordPos position;
            // Merging replaces a property of the same name and leaves alone those the image does
            // not mention.
            if (tree->FindNodeProperty(node, name, position)) {
                result = KeyOps::ReplaceProperty(tree, node, name, record, entry);
            } else {
                result = tree->AppendNodeRecord(node, record, entry) ? 1 : 0;
            }
        }
        if (result != 1) return result;
        at += 4 + entry;
    }
    return 1;
}

// properties points into the image, so a ParsedRecord must not outlive the mapping made in
// ImportSubTree. size is the step to the next record.
struct ParsedRecord {
    uint32_t flags = 0;
    std::string name;
    const uint8_t* properties = nullptr;
    int32_t propertyLength = 0;
    int64_t size = 0;
};

// Reads one record at `at`; 1, or 40/41 when it breaks the format.
int ParseRecord(const uint8_t* data, int64_t end, int64_t at, ParsedRecord& out) {
    if (end - at < kRecordSize) return kImageMalformed;
    const uint8_t* record = data + at;
    if (LoadI32(record) != kRecordSize) return kImageBadLength;
    out.flags = LoadU32(record + 4);
    int32_t p = LoadI32(record + 8);
    const char* name = reinterpret_cast<const char*>(record + kRecordSize);
    // strnlen stops at the end of the image, so a name without its NUL gives n == room and is
    // refused. The sums are 64-bit, since a property length near the int32 limit would overflow
    // otherwise.
    int64_t room = end - at - kRecordSize;
    size_t n = strnlen(name, size_t(room));
    if (int64_t(n) >= room) return kImageMalformed;
    if (p < 0 || int64_t(n) + 1 + p > room) return kImageMalformed;
    out.name.assign(name, n);
    out.properties = record + kRecordSize + n + 1;
    out.propertyLength = p;
    out.size = kRecordSize + int64_t(n) + 1 + p;
    return 1;
}

}  // namespace

int ReadImage(CommonTree* tree, const uint8_t* data, int64_t length, bool asNew) {
    if (tree->RootNode() == 0) return kTreeNotOpen;
    // This test comes first because the header reads below, up to offset 2067, rely on it. No key
    // is opened until format, length and checksum have been accepted.
    if (length < kImageHeaderSize) return kImageMalformed;
    if (LoadI32(data) != kImageHeaderSize) return kImageBadLength;
    if (LoadU32(data + 4) != kImageFormatTag) return kImageBadFormat;
    if (length != int64_t(LoadU32(data + 2060)) + kImageHeaderSize) return kImageMalformed;
    if (ImageChecksum(data + kImageHeaderSize, size_t(length - kImageHeaderSize)) !=
        LoadU32(data + 2064))
        return kImageChecksum;
    const char* pathText = reinterpret_cast<const char*>(data + 12);
    size_t pathLength = strnlen(pathText, kImageKeyPathSize);
    if (pathLength >= size_t(kImageKeyPathSize))
        return kImageMalformed;  // the key path must end inside its field
    std::string keyPath(pathText, pathLength);
    if (keyPath.empty()) return kImageNoKeyPath;
    std::vector<std::string> parts = KeyOps::SplitPath(keyPath, false);
    if (parts.empty()) return kImageEmptyPath;

    int64_t mainNode = 0;
    MainKeyInfo* mainKey = nullptr;
    int result = 0;
    if (asNew) {
        result = KeyOps::OpenKey(tree, parts[0], "", 1, mainNode, mainKey);
    } else {
        result = KeyOps::OpenKey(tree, parts[0], "", 8, mainNode, mainKey);
        if (result == kMainKeyNotFound)
            result = KeyOps::OpenKey(tree, parts[0], "", 1, mainNode, mainKey);
    }
    if (result != 1) return result;
    if (mainKey->flags & kMainKeyReadOnly) return kReadOnlyMainKey;
    LockGuard guard(mainKey->lock, true);
    PagePool::CallWrites writes(tree->Pool());

    int64_t parent = mainNode;
    // Places the keys between the main key and the exported one. For Main\a\b that is only a,
    // because the last key takes its name from the first record.
    for (size_t i = 1; i + 1 < parts.size(); ++i) {
        int64_t node = 0;
        result = PlaceNode(tree, parent, parts[i], asNew, node);
        if (result != 1) return result;
        parent = node;
    }

    const int64_t end = length;
    int64_t at = kImageHeaderSize;
    ParsedRecord first;
    result = ParseRecord(data, end, at, first);
    if (result != 1) return result;
    if (!(first.flags & kFlagExported) || LoadI32(data + at + 12) != 0 ||
        LoadI32(data + at + 16) != 0)
        return kImageMalformed;
    int64_t top = 0;
    // A path of one part is a main key: properties and children go straight onto the opened key,
    // and the name in the record is not used.
    if (parts.size() == 1) {
        top = mainNode;
    } else {
        result = PlaceNode(tree, parent, first.name, asNew, top);
        if (result != 1) return result;
    }
    result = ImportProperties(tree, top, first.properties, first.propertyLength, asNew);
    if (result != 1) return result;
    at += first.size;
    if (first.flags & kFlagNoChildren) return 1;

    // The levels below, without recursion: one frame per level being read.
    struct Level {
        int64_t parent;
        bool first;
        bool endsWithOpener;  // the record that opened the level below was its level's last
    };
    std::vector<Level> levels{Level{top, true, false}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (end - at < kRecordSize || LoadI32(data + at) != kRecordSize) return kImageMalformed;
        uint32_t flags = LoadU32(data + at + 4);
        bool levelEnds = false;
        // Where a first child is due, an end record closes the level empty.
        if (level.first && (flags & kFlagEnd)) {
            levelEnds = true;
        } else {
            if (level.first && !(flags & kFlagFirstChild)) return kImageMalformed;
            level.first = false;
            ParsedRecord record;
            result = ParseRecord(data, end, at, record);
            if (result != 1) return kImageMalformed;
            int64_t node = 0;
            result = PlaceNode(tree, level.parent, record.name, asNew, node);
            if (result != 1) return result;
            result = ImportProperties(tree, node, record.properties, record.propertyLength, asNew);
            if (result != 1) return result;
            at += record.size;
            if (!(record.flags & kFlagNoChildren)) {
                // Set before push_back, which may move level. When the record that opened a level
                // was the last of its own, nothing can follow it there, so both levels are popped
                // together once the lower one ends.
                level.endsWithOpener = (record.flags & kFlagLastSibling) != 0;
                levels.push_back(Level{node, true, false});
                continue;
            }
            levelEnds = (record.flags & kFlagLastSibling) != 0;
        }
        if (!levelEnds) continue;
        levels.pop_back();
        while (!levels.empty() && levels.back().endsWithOpener) levels.pop_back();
    }
    return 1;
}

int ExportSubTree(KeyHandle& key, const std::string& outputPath, bool overwrite, bool singleName) {
    int check = KeyOps::CheckKey(key);
    if (check != 1) return check;
    if (key.mainKey->flags & kMainKeyReadOnly) return kReadOnlyMainKey;
    struct stat st;
    // lstat does not follow links, so even a symbolic link to nothing counts as an existing file.
    if (!overwrite && ::lstat(outputPath.c_str(), &st) == 0) return kExportFileExists;
    ScratchRegion region;
    int result = region.Create(key.node, singleName);
    if (result != 1) return result;
    CommonTree* tree = key.file->engine.get();
    LockGuard guard(key.mainKey->lock, false);
    // Before the lock was taken the node could have been deleted and its page used for another
    // key; the generation tells the two apart.
    if (tree->NodeGeneration(key.node) != key.generation) return kStaleKey;
    std::string text = ImageKeyPath(key.mainKeyName, key.keyPath, (key.flags & 0x20) != 0);
    int64_t length = kScratchRegionSize;
    result = WriteImage(tree, key.node, text, region.Data(), length);
    if (result != 1) return result;
    return WriteImageFile(outputPath, region.Data(), length) ? 1 : kExportWriteFailed;
}

int ImportSubTree(CommonTree* tree, const std::string& inputPath, bool asNew) {
    struct stat st;
    if (::stat(inputPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return kImageFileMissing;
    if (uint64_t(st.st_size) >= (uint64_t(1) << 32)) return kImageTooLarge;
    int fd = ::open(inputPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return kImageMapFailed;
    // mmap refuses a length of 0, so an empty file goes to ReadImage as zero bytes and fails its
    // length test there.
    if (st.st_size == 0) {
        ::close(fd);
        static const uint8_t empty = 0;
        return ReadImage(tree, &empty, 0, asNew);
    }
    void* view = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (view == MAP_FAILED) return kImageMapFailed;
    // Unmaps on each way out, an exception from ReadImage included. The mapping outlives
    // close(fd), as it keeps its own reference to the file.
    struct Unmap {
        void* view;
        size_t size;
        ~Unmap() { ::munmap(view, size); }
    } unmap{view, size_t(st.st_size)};
    return ReadImage(tree, static_cast<const uint8_t*>(view), int64_t(st.st_size), asNew);
}

}  // namespace arb
