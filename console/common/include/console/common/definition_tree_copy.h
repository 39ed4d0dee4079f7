// CDefinitionTreeCopy: a key of the definition table with everything below it, fetched from the
// data server in one request (the key's sub-tree image, CSubTreeImage) and read in memory.
// Loading thousands of definitions then costs two round trips instead of several per
// definition; what is read is the same, key for key.
//
// The image passes through a file in the console's private temporary folder, removed as soon as
// it is read (also when a step fails). One thread uses a copy; copies are independent.
#pragma once

#include <string>

#include "console/common/key_reads.h"
#include "console/data/sub_tree_image.h"

class CDefinitionTreeCopy {
public:
    CDefinitionTreeCopy();
    CDefinitionTreeCopy(const CDefinitionTreeCopy&) = delete;
    CDefinitionTreeCopy& operator=(const CDefinitionTreeCopy&) = delete;

    // Copies the sub-tree of the server key `serverKey` stands on, `path` of the main key
    // `mainKey` (the handle stays where it is). Afterwards Key() stands on that key of the copy.
    // False when the server gives no image (a refusal, a transport fault), the private folder
    // cannot be had, or the image is not whole or not of that key; the caller then reads the
    // server key by key.
    bool Fetch(void*& serverKey, const std::string& mainKey, const std::string& path);

    // The copy's key, for Reads(); it answers 109 (no key) before a successful Fetch.
    void*& Key() { return m_pKey; }
    // The reads on a copy's key: reopen by a path from the main key's root (flag 8; a path the
    // copy does not hold answers 14, as the server does for a missing key), its properties and
    // its sub-key names in the server's order.
    static const definition_store::KeyReads& Reads();
    // The image of the last successful Fetch (empty otherwise), for readers walking it by path.
    const CSubTreeImage& Image() const { return m_image; }

    struct Cursor {
        const CSubTreeImage* image = nullptr;
        std::string mainKey;
        long at = -1;  // the key the cursor stands on; -1: none
    };

private:
    CSubTreeImage m_image;
    Cursor m_cursor;
    void* m_pKey;  // &m_cursor
};
