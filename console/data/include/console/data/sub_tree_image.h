// CSubTreeImage: a key of the tree of keys with everything below it, as the data server sends it
// for ExportSubTree (its sub-tree image), read into memory and walked by path the way the server
// walks its keys. A load of many keys then costs one request.
//
// The image (little-endian int32 words):
//   header, 2068 bytes: 0 header size 2068, 4 format tag 0x00080304, 8 1, 12 the exported key's
//   path "<main key>\<path>" (2048 bytes, NUL-ended), 2060 body length, 2064 body checksum
//   (the complement of the sum of the body's words, a trailing 1-3 bytes adding their first
//   byte once each);
//   body: key records in pre-order, each a 20-byte head (20, flags, property list length P,
//   sequence, parent's sequence), the key's name and its NUL, then its property list {int32 P,
//   int32 count, count x (int32 L, L bytes: int32 L, the name and its NUL, the serialised
//   value)}; the last record a bare head with flag 0x40. Flags: 0x01 the exported key, 0x02 the
//   first child of its parent, 0x04 no sub-keys, 0x10 the last of its siblings.
//
// Bad input gives an error code and an empty image, never a crash. Read-only after Read; any
// thread may walk it then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "console/data/packed_values.h"

class CSubTreeImage {
public:
    struct Key {
        std::string name;
        PropertyList properties;            // in the image's order
        std::vector<std::size_t> children;  // indexes into Keys(), in the image's order
    };

    // Reads an image: true when it is whole and well formed (head, lengths, checksum, flags,
    // nesting, every property); otherwise false and the image is left empty.
    bool Read(const std::uint8_t* data, std::size_t length);
    // Reads the image file at `path` (native); false also when it cannot be read.
    bool ReadFile(const std::string& path);

    // "<main key>\<path>" of the exported key, as the image names it.
    const std::string& KeyPath() const { return m_strKeyPath; }
    const std::vector<Key>& Keys() const { return m_keys; }

    // The key at `path` below the root of main key `mainKey` (a backslash path, as a reopen with
    // flag 8 takes it): the exported key or one below it; -1 when the image holds no such key.
    long Find(const std::string& mainKey, const std::string& path) const;

private:
    std::string m_strKeyPath;
    std::vector<Key> m_keys;  // m_keys[0] is the exported key
};
