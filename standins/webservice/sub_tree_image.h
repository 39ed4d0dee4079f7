// A sub-tree of the data server's tree of keys as its export writes it (one request for a whole
// sub-tree), read into memory: every key's name, properties and children in the server's order,
// so that the work stream reads a hundred thousand objects without a request per object.
//
// The image: a 2068-byte head (int32 little-endian: head size 2068, format tag 0x00080304, 1,
// the key path text in 2048 bytes, the body length, the body's checksum), then records in
// pre-order, each a 20-byte head (size 20, flags, property-list length P, sequence number, the
// parent's sequence number), the name and its NUL and the property list {int32 P, int32 count,
// count x (int32 L, L bytes: int32 L, the name and its NUL, the serialised value)}; the end
// record is a bare head with flag 0x40.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "object_tree.h"

namespace standins::web {

class SubTreeImage {
public:
    struct Key {
        std::string name;
        Properties props;
        std::vector<int> children;  // indexes, in the server's order
    };

    // Reads an image file; false when it does not read whole (head, lengths, checksum, records,
    // a parent that does not come before its child). A false read leaves no keys.
    bool ReadFile(const std::string& path);
    bool Parse(const std::uint8_t* data, std::size_t length);

    // Key 0 is the exported key.
    const std::vector<Key>& keys() const { return keys_; }
    // Moves key `index`'s properties out (a reader that is done with them).
    Properties TakeProperties(int index) { return std::move(keys_[std::size_t(index)].props); }
    // The first child of key `parent` named `name`, or -1 (a walk of its children: meant for
    // keys with a few, such as a monitor's threshold levels).
    int Child(int parent, std::string_view name) const;

private:
    std::vector<Key> keys_;
};

}  // namespace standins::web
