/*
 * Fetches a definition tree from the server in one request and answers key reads from that copy.
 * Fetch exports the tree to a temporary file, loads it into m_image, removes the file and places
 * m_cursor on the wanted key. Reads() supplies the functions that move the cursor and read the key
 * below it; the handle they expect is a pointer to a Cursor, not a server handle. They answer 1 on
 * success.
 */
#include "console/common/definition_tree_copy.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "console/common/private_temp_folder.h"
#include "datalane/datalane.h"

namespace {

constexpr unsigned kOpenPath = 8;
constexpr int kNoSuchKey = 14;
constexpr int kNoCopyKey = 109;
constexpr int kUnknownFlags = 20;

// A cursor without an image, as after a failed Fetch, counts as no key, so the reads end with
// kNoCopyKey.
CDefinitionTreeCopy::Cursor* CursorOf(void* key) {
    auto* cursor = static_cast<CDefinitionTreeCopy::Cursor*>(key);
    return cursor != nullptr && cursor->image != nullptr ? cursor : nullptr;
}

// A file name of its own in the private temporary folder (made with mode 0600 by mkstemp and
// closed; the export writes it afresh). Empty when there is no private folder.
std::string MakeImageFile() {
    const std::string folder = GetPrivateTempFolder();
    if (folder.empty()) return {};
    std::string pattern = folder + "definitions-XXXXXX";
    // mkstemp replaces the X characters in place and needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return {};
    ::close(fd);
    return name.data();
}

}  // namespace

// The handle points into this very object, so a memberwise copy would still move the first
// object's cursor.
CDefinitionTreeCopy::CDefinitionTreeCopy() : m_pKey(&m_cursor) {}

bool CDefinitionTreeCopy::Fetch(void*& serverKey, const std::string& mainKey,
                                const std::string& path) {
    // Resetting first means that a return on failure leaves no cursor on the former tree.
    m_cursor = Cursor{};
    m_image.Read(nullptr, 0);
    const std::string file = MakeImageFile();
    if (file.empty()) return false;
    // One request: the server writes the key and all below it as an image, which comes back
    // whole into the file.
    const bool read = ExportSubTree(serverKey, file, true) == 1 && m_image.ReadFile(file);
    // The file goes whether or not it could be read; with `ec`, a failed removal does not throw or
    // change the result.
    std::error_code ec;
    std::filesystem::remove(file, ec);
    if (!read) return false;
    const long at = m_image.Find(mainKey, path);
    if (at < 0) {
        m_image.Read(nullptr, 0);
        return false;
    }
    m_cursor = Cursor{&m_image, mainKey, at};
    return true;
}

const definition_store::KeyReads& CDefinitionTreeCopy::Reads() {
    static const definition_store::KeyReads reads{
        [](void*& key, const std::string& path, unsigned flags) {
            Cursor* cursor = CursorOf(key);
            if (cursor == nullptr) return kNoCopyKey;
            if (flags != kOpenPath) return kUnknownFlags;
            // Paths are looked up from the main key, not from the cursor's position. When nothing
            // is found, the cursor stays where it was.
            const long at = cursor->image->Find(cursor->mainKey, path);
            if (at < 0) return kNoSuchKey;
            cursor->at = at;
            return 1;
        },
        [](void*& key, PropertyList& properties) {
            Cursor* cursor = CursorOf(key);
            if (cursor == nullptr || cursor->at < 0) return kNoCopyKey;
            properties = cursor->image->Keys()[static_cast<std::size_t>(cursor->at)].properties;
            return 1;
        },
        [](void*& key, std::list<std::string>& names) {
            Cursor* cursor = CursorOf(key);
            if (cursor == nullptr || cursor->at < 0) return kNoCopyKey;
            const auto& keys = cursor->image->Keys();
            names.clear();
            // `children` holds indexes into the image's key list, not names.
            for (std::size_t child : keys[static_cast<std::size_t>(cursor->at)].children)
                names.push_back(keys[child].name);
            return 1;
        }};
    return reads;
}
