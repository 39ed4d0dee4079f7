#include "sub_tree_image.h"

#include <cstring>
#include <fstream>

#include "foundation/values/variable_data.h"

namespace standins::web {

namespace {

constexpr std::size_t kHeadSize = 2068;
constexpr std::uint32_t kFormatTag = 0x00080304;
constexpr std::size_t kRecordHead = 20;
constexpr std::uint32_t kEndFlag = 0x40;

std::int32_t Int32At(const std::uint8_t* at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | at[i];
    return static_cast<std::int32_t>(v);
}

std::uint32_t Checksum(const std::uint8_t* data, std::size_t length) {
    std::uint32_t sum = 0;
    const std::size_t words = length / 4;
    for (std::size_t i = 0; i < words; ++i)
        sum += static_cast<std::uint32_t>(Int32At(data + 4 * i));
    // A trailing 1..3 bytes add their first byte once per byte.
    for (std::size_t i = 0; i < length % 4; ++i) sum += data[4 * words];
    return ~sum;
}

// The property list of one key; false when it does not read whole.
bool ParseProperties(const std::uint8_t* list, std::size_t length, Properties& out) {
    if (length == 0) return true;
    if (length < 8 || static_cast<std::size_t>(Int32At(list)) != length) return false;
    const std::int32_t count = Int32At(list + 4);
    if (count < 0) return false;
    std::size_t at = 8;
    for (std::int32_t i = 0; i < count; ++i) {
        if (length - at < 4) return false;
        const std::int32_t entry = Int32At(list + at);
        at += 4;
        if (entry < 5 || static_cast<std::size_t>(entry) > length - at) return false;
        const std::uint8_t* record = list + at;
        if (Int32At(record) != entry) return false;
        const char* name = reinterpret_cast<const char*>(record + 4);
        const std::size_t n = strnlen(name, static_cast<std::size_t>(entry) - 4);
        if (n >= static_cast<std::size_t>(entry) - 4) return false;
        vorn::VariableData value;
        if (!value.Deserialize(record + 5 + n, entry - static_cast<std::int32_t>(n) - 5))
            return false;
        out.emplace_back(std::string(name, n), std::move(value));
        at += static_cast<std::size_t>(entry);
    }
    return at == length;
}

}  // namespace

bool SubTreeImage::ReadFile(const std::string& path) {
    keys_.clear();
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    // One read of the whole file into one buffer: images of large trees run to tens of MB.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) return false;
    return Parse(data.data(), data.size());
}

bool SubTreeImage::Parse(const std::uint8_t* data, std::size_t length) {
    keys_.clear();
    auto fail = [&] {
        keys_.clear();
        return false;
    };
    if (data == nullptr || length < kHeadSize) return fail();
    if (Int32At(data) != static_cast<std::int32_t>(kHeadSize) ||
        static_cast<std::uint32_t>(Int32At(data + 4)) != kFormatTag)
        return fail();
    const std::int32_t bodyLength = Int32At(data + 2060);
    if (bodyLength < 0 || static_cast<std::size_t>(bodyLength) > length - kHeadSize) return fail();
    const std::uint8_t* body = data + kHeadSize;
    if (Checksum(body, static_cast<std::size_t>(bodyLength)) !=
        static_cast<std::uint32_t>(Int32At(data + 2064)))
        return fail();

    std::unordered_map<std::int32_t, int> bySequence;
    std::size_t at = 0;
    const std::size_t end = static_cast<std::size_t>(bodyLength);
    // About one key per 64 bytes of body: no regrowth of the two tables on a large tree.
    keys_.reserve(end / 64);
    bySequence.reserve(end / 64);
    for (;;) {
        if (end - at < kRecordHead) return fail();
        const std::uint8_t* record = body + at;
        if (Int32At(record) != static_cast<std::int32_t>(kRecordHead)) return fail();
        const std::uint32_t flags = static_cast<std::uint32_t>(Int32At(record + 4));
        if (flags & kEndFlag) break;
        const std::int32_t propertyLength = Int32At(record + 8);
        const std::int32_t sequence = Int32At(record + 12);
        const std::int32_t parentSequence = Int32At(record + 16);
        at += kRecordHead;
        const char* name = reinterpret_cast<const char*>(body + at);
        const std::size_t n = strnlen(name, end - at);
        if (n >= end - at) return fail();
        at += n + 1;
        if (propertyLength < 0 || static_cast<std::size_t>(propertyLength) > end - at)
            return fail();
        Key key;
        key.name.assign(name, n);
        if (!ParseProperties(body + at, static_cast<std::size_t>(propertyLength), key.props))
            return fail();
        at += static_cast<std::size_t>(propertyLength);
        const int index = static_cast<int>(keys_.size());
        if (index > 0) {
            // Pre-order: a parent always comes before its children.
            auto parent = bySequence.find(parentSequence);
            if (parent == bySequence.end()) return fail();
            keys_[static_cast<std::size_t>(parent->second)].children.push_back(index);
        }
        if (!bySequence.emplace(sequence, index).second) return fail();
        keys_.push_back(std::move(key));
    }
    if (keys_.empty()) return fail();
    return true;
}

int SubTreeImage::Child(int parent, std::string_view name) const {
    if (parent < 0 || static_cast<std::size_t>(parent) >= keys_.size()) return -1;
    for (int child : keys_[static_cast<std::size_t>(parent)].children)
        if (keys_[static_cast<std::size_t>(child)].name == name) return child;
    return -1;
}

}  // namespace standins::web
