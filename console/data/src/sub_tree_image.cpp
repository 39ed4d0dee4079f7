/*
 * Turns a flat byte image into a tree of keys that can be searched by path. Read checks the head,
 * its tag, size and checksum, then walks records stored parent before children until an end
 * record. Keys land in m_keys in that order and refer to their children by index, so key 0 is the
 * exported key. Any failure empties the object, and Find then answers -1.
 */
#include "console/data/sub_tree_image.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "foundation/values/variable_data.h"

namespace {

constexpr std::size_t kHeadSize = 2068;
constexpr std::uint32_t kFormatTag = 0x00080304;
constexpr std::size_t kPathSize = 2048;
constexpr std::size_t kRecordSize = 20;
constexpr std::uint32_t kFlagExported = 0x01;
constexpr std::uint32_t kFlagFirstChild = 0x02;
constexpr std::uint32_t kFlagNoChildren = 0x04;
constexpr std::uint32_t kFlagLastSibling = 0x10;
constexpr std::uint32_t kFlagEnd = 0x40;

// Assembles the bytes in little-endian order whatever the host's order or the pointer's alignment;
// bytes 04 03 08 00 give 0x00080304.
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::int32_t I32(const std::uint8_t* p) { return static_cast<std::int32_t>(U32(p)); }

std::uint32_t Checksum(const std::uint8_t* data, std::size_t length) {
    std::uint32_t sum = 0;
    const std::size_t words = length / 4;
    for (std::size_t i = 0; i < words; ++i) sum += U32(data + 4 * i);
    for (std::size_t i = 0; i < length % 4; ++i) sum += data[4 * words];
    return ~sum;
}

// One property list {P, count, count x (L, record)}; false when any length or value is wrong.
bool ReadProperties(const std::uint8_t* list, std::size_t length, PropertyList& out) {
    if (length < 8 || I32(list) < 0 || std::size_t(I32(list)) != length) return false;
    const std::int32_t count = I32(list + 4);
    if (count < 0) return false;
    std::size_t at = 8;
    for (std::int32_t i = 0; i < count; ++i) {
        if (length - at < 4) return false;
        const std::int32_t entry = I32(list + at);
        // The entry length counts its own repeated 4-byte field, the name with its terminator, and
        // the value. For the name "ab" and an entry of 20, the value starts at record + 7 and has
        // 13 bytes. The smallest entry, 5, is an empty name with no value bytes.
        if (entry < 5 || std::size_t(entry) > length - at - 4) return false;
        const std::uint8_t* record = list + at + 4;
        if (I32(record) != entry) return false;
        const char* name = reinterpret_cast<const char*>(record + 4);
        const std::size_t n = strnlen(name, std::size_t(entry) - 4);
        if (n >= std::size_t(entry) - 4) return false;
        vorn::VariableData value;
        if (!value.Deserialize(record + 5 + n, entry - static_cast<int>(n) - 5)) return false;
        out.emplace_back(std::string(name, n), std::move(value));
        at += 4 + std::size_t(entry);
    }
    // Bytes left over after the last entry make the list invalid.
    return at == length;
}

}  // namespace

bool CSubTreeImage::Read(const std::uint8_t* data, std::size_t length) {
    m_strKeyPath.clear();
    m_keys.clear();
    auto fail = [this] {
        m_strKeyPath.clear();
        m_keys.clear();
        return false;
    };
    if (data == nullptr || length < kHeadSize + kRecordSize) return fail();
    if (I32(data) != std::int32_t(kHeadSize) || U32(data + 4) != kFormatTag) return fail();
    if (std::size_t(U32(data + 2060)) != length - kHeadSize) return fail();
    const std::uint8_t* body = data + kHeadSize;
    const std::size_t end = length - kHeadSize;
    if (Checksum(body, end) != U32(data + 2064)) return fail();
    const char* path = reinterpret_cast<const char*>(data + 12);
    const std::size_t pathLength = strnlen(path, kPathSize);
    if (pathLength == 0 || pathLength >= kPathSize) return fail();
    m_strKeyPath.assign(path, pathLength);

    // The keys whose children are being read, innermost last; a level ends at its last
    // sibling (or at once, with an end record, when it has none).
    std::vector<std::size_t> open;
    std::size_t at = 0;
    while (true) {
        // The subtraction cannot wrap, because each step below moves the position no further than
        // the end.
        if (end - at < kRecordSize || I32(body + at) != std::int32_t(kRecordSize)) return fail();
        const std::uint32_t flags = U32(body + at + 4);
        if (flags & kFlagEnd) {
            at += kRecordSize;
            if (!open.empty() || m_keys.empty()) return fail();
            break;
        }
        const std::int32_t p = I32(body + at + 8);
        const char* name = reinterpret_cast<const char*>(body + at + kRecordSize);
        const std::size_t room = end - at - kRecordSize;
        const std::size_t n = strnlen(name, room);
        // The terminator test comes first: only when n is below room is room - n - 1 free of
        // wrapping.
        if (n >= room || p < 0 || std::size_t(p) > room - n - 1) return fail();
        const bool top = m_keys.empty();
        // The first key must carry the exported flag and later keys must not.
        if (top != ((flags & kFlagExported) != 0)) return fail();
        if (!top && open.empty()) return fail();  // a key after the exported key's tree
        Key key;
        key.name.assign(name, n);
        if (!ReadProperties(body + at + kRecordSize + n + 1, std::size_t(p), key.properties))
            return fail();
        const std::size_t index = m_keys.size();
        if (!top) {
            Key& parent = m_keys[open.back()];
            // The first-child flag has to agree with the parent's list: set when that list is
            // still empty, clear afterwards.
            if (parent.children.empty() != ((flags & kFlagFirstChild) != 0)) return fail();
            parent.children.push_back(index);
        }
        // The parent reference must not be used after this point, since growing the vector can
        // move the keys. Indexes stay valid, which is why the tree is linked by them.
        m_keys.push_back(std::move(key));
        at += kRecordSize + n + 1 + std::size_t(p);
        // The parent is closed before this key is opened. For a root whose last child A has one
        // childless last child B, the stack goes root, A, empty; opening A first would make the
        // pop remove A instead of the root.
        if (!top && (flags & kFlagLastSibling)) open.pop_back();
        if (!(flags & kFlagNoChildren)) open.push_back(index);
    }
    if (at != end) return fail();
    return true;
}

bool CSubTreeImage::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened goes through the same failure path, so an earlier image does
    // not survive.
    if (!in) return Read(nullptr, 0);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return Read(bytes.data(), bytes.size());
}

// Returns an index into m_keys, 0 for the exported key itself, or -1 when nothing matches. Names
// are compared with case.
long CSubTreeImage::Find(const std::string& mainKey, const std::string& path) const {
    if (m_keys.empty()) return -1;
    const std::string full = path.empty() ? mainKey : mainKey + "\\" + path;
    if (full == m_strKeyPath) return 0;
    // The separator test stops a mere text prefix from matching: with the key path "Root\App",
    // "Root\Apple" is refused and "Root\App\X" continues at offset 9.
    if (full.size() <= m_strKeyPath.size() + 1 ||
        full.compare(0, m_strKeyPath.size(), m_strKeyPath) != 0 ||
        full[m_strKeyPath.size()] != '\\')
        return -1;
    std::size_t key = 0;
    std::size_t at = m_strKeyPath.size() + 1;
    // After the last name the position is one past the size, which ends the loop. A trailing
    // separator leaves it equal to the size, giving an empty name and -1.
    while (at <= full.size()) {
        std::size_t stop = full.find('\\', at);
        if (stop == std::string::npos) stop = full.size();
        const std::string name = full.substr(at, stop - at);
        if (name.empty()) return -1;
        long found = -1;
        for (std::size_t child : m_keys[key].children)
            if (m_keys[child].name == name) {
                found = static_cast<long>(child);
                break;
            }
        if (found < 0) return -1;
        key = static_cast<std::size_t>(found);
        at = stop + 1;
    }
    return static_cast<long>(key);
}
