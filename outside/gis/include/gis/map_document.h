// The map document: the base map a canvas opens ("china.gmd"), a file of our own. Layout (all
// numbers little-endian, doubles IEEE 754):
//
//   "TGMD"                      4 bytes
//   version                     u16, 1
//   reserved                    u16, 0 (anything else: a later version)
//   bounding box                f64 min X, min Y, max X, max Y (degrees)
//   layer count                 u32, at most 64
//   per layer:  name            u16 length (at most 1024) + UTF-8 bytes
//               feature count   u32
//     per feature: name         u16 length (at most 1024) + UTF-8 bytes
//                  ring count   u32
//       per ring:  point count  u32, at least 3
//                  points       point count x (f64 X longitude, f64 Y latitude)
//
// Nothing may follow the last layer. A reader checks every count against the bytes left before
// it allocates anything, and every coordinate for being finite and on the globe (X within
// -180..180, Y within -90..90); files above 256 MiB are refused unread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gis/feature_layer.h"

namespace gis {

struct MapDocument {
    Extent bounds;
    std::vector<std::shared_ptr<FeatureLayer>> layers;
};

enum class MapDocumentError {
    None,
    Unreadable,    // missing, not a regular file, or cannot be read
    TooLarge,      // above the size limit
    Truncated,     // ends inside a field
    NotADocument,  // wrong magic
    UnknownVersion,
    BadCount,  // a count beyond its limit or beyond the bytes left
    BadValue,  // a coordinate or box that is not finite or off the globe, bytes after the end
};

constexpr std::uint64_t kMaxMapDocumentBytes = std::uint64_t{256} << 20;

MapDocumentError ReadMapDocument(std::span<const std::uint8_t> bytes, MapDocument* out);
MapDocumentError LoadMapDocument(const std::string& path, MapDocument* out);

// The bytes of a document (the writer of the base-map generator and of tests). Names longer
// than 1024 bytes are cut; rings of fewer than three points are left out.
std::vector<std::uint8_t> WriteMapDocument(const MapDocument& document);
bool SaveMapDocument(const std::string& path, const MapDocument& document);

}  // namespace gis
