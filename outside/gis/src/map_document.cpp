/*
 * Reads and writes map documents in a little-endian binary format. A document is the four letters
 * TGMD, a version, a reserved zero, four bounds and a layer count; a layer has a name and counted
 * features, a feature a name and counted rings, a ring a count and its points. The reader checks
 * each count against the bytes left before allocating for it, and fills the caller's document only
 * once the input has been used up exactly. The writer follows the same field order, so a change on
 * one side needs the same change on the other.
 */
#include "gis/map_document.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace gis {

namespace {

constexpr std::uint16_t kGmdVersion = 1;
constexpr std::uint32_t kGmdMaxLayers = 64;
constexpr std::size_t kGmdMaxName = 1024;

// A cursor over borrowed bytes, which must outlive it. Each read checks Left() first, so at_ never
// passes the end, Left() cannot wrap around, and a failed read consumes nothing.
class GmdReader {
public:
    explicit GmdReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t Left() const { return bytes_.size() - at_; }
    bool U16(std::uint16_t* v) {
        if (Left() < 2) return false;
        *v = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return true;
    }
    bool U32(std::uint32_t* v) {
        if (Left() < 4) return false;
        *v = 0;
        // Starts at the highest byte, so the first one in the file ends up least significant: 2C
        // 01 00 00 reads as 300.
        for (int i = 3; i >= 0; --i) *v = (*v << 8) | bytes_[at_ + static_cast<std::size_t>(i)];
        at_ += 4;
        return true;
    }
    bool F64(double* v) {
        if (Left() < 8) return false;
        std::uint64_t bits = 0;
        for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes_[at_ + static_cast<std::size_t>(i)];
        *v = std::bit_cast<double>(bits);
        at_ += 8;
        return true;
    }
    bool Bytes(std::size_t n, std::string* s) {
        if (Left() < n) return false;
        s->assign(reinterpret_cast<const char*>(bytes_.data() + at_), n);
        at_ += n;
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

class GmdWriter {
public:
    void U16(std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void F64(double v) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void Name(const std::string& name) {
        // Cut to the length ReadName accepts, which also fits the 16-bit count.
        const std::size_t n = std::min(name.size(), kGmdMaxName);
        U16(static_cast<std::uint16_t>(n));
        out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n));
    }
    std::vector<std::uint8_t> out;
};

// F64 accepts every bit pattern, so NaN and infinity can arrive here; they are refused along with
// values outside the degree ranges.
bool OnGlobe(double x, double y) {
    return std::isfinite(x) && std::isfinite(y) && x >= -180 && x <= 180 && y >= -90 && y <= 90;
}

MapDocumentError ReadName(GmdReader& in, std::string* name) {
    std::uint16_t n = 0;
    if (!in.U16(&n)) return MapDocumentError::Truncated;
    if (n > kGmdMaxName) return MapDocumentError::BadCount;
    if (!in.Bytes(n, name)) return MapDocumentError::Truncated;
    return MapDocumentError::None;
}

MapDocumentError ReadFeature(GmdReader& in, Feature* feature) {
    if (auto e = ReadName(in, &feature->name); e != MapDocumentError::None) return e;
    std::uint32_t rings = 0;
    if (!in.U32(&rings)) return MapDocumentError::Truncated;
    // Every ring takes at least its count and three points.
    if (rings > in.Left() / (4 + 3 * 16)) return MapDocumentError::BadCount;
    // The check above bounds this allocation: a ring takes at least 4 + 3 * 16 = 52 bytes, so 520
    // bytes left allow at most 10 rings.
    feature->rings.reserve(rings);
    for (std::uint32_t r = 0; r < rings; ++r) {
        std::uint32_t points = 0;
        if (!in.U32(&points)) return MapDocumentError::Truncated;
        // A point is two doubles, 16 bytes, so 160 bytes left allow a ring of at most 10 points.
        if (points < 3 || points > in.Left() / 16) return MapDocumentError::BadCount;
        std::vector<MapPoint> ring(points);
        for (MapPoint& p : ring) {
            if (!in.F64(&p.x) || !in.F64(&p.y)) return MapDocumentError::Truncated;
            if (!OnGlobe(p.x, p.y)) return MapDocumentError::BadValue;
        }
        feature->rings.push_back(std::move(ring));
    }
    // Bounds are not stored per feature in the file; they are worked out from the rings.
    MeasureFeature(*feature);
    return MapDocumentError::None;
}

}  // namespace

MapDocumentError ReadMapDocument(std::span<const std::uint8_t> bytes, MapDocument* out) {
    if (bytes.size() > kMaxMapDocumentBytes) return MapDocumentError::TooLarge;
    GmdReader in(bytes);
    std::string magic;
    if (!in.Bytes(4, &magic)) return MapDocumentError::Truncated;
    if (magic != "TGMD") return MapDocumentError::NotADocument;
    std::uint16_t version = 0, reserved = 0;
    if (!in.U16(&version) || !in.U16(&reserved)) return MapDocumentError::Truncated;
    // The reserved field is for flags of a later version.
    if (version != kGmdVersion || reserved != 0) return MapDocumentError::UnknownVersion;
    // Filled apart from *out, so an error below leaves the caller's document as it was.
    MapDocument doc;
    if (!in.F64(&doc.bounds.minX) || !in.F64(&doc.bounds.minY) || !in.F64(&doc.bounds.maxX) ||
        !in.F64(&doc.bounds.maxY))
        return MapDocumentError::Truncated;
    if (!OnGlobe(doc.bounds.minX, doc.bounds.minY) || !OnGlobe(doc.bounds.maxX, doc.bounds.maxY) ||
        !doc.bounds.IsUsable())
        return MapDocumentError::BadValue;
    std::uint32_t layers = 0;
    if (!in.U32(&layers)) return MapDocumentError::Truncated;
    // The least a layer takes is 6 bytes: 2 for the name length and 4 for the feature count.
    if (layers > kGmdMaxLayers || layers > in.Left() / 6) return MapDocumentError::BadCount;
    for (std::uint32_t l = 0; l < layers; ++l) {
        std::string name;
        if (auto e = ReadName(in, &name); e != MapDocumentError::None) return e;
        std::uint32_t count = 0;
        if (!in.U32(&count)) return MapDocumentError::Truncated;
        // Every feature takes at least its name length and ring count.
        if (count > in.Left() / 6) return MapDocumentError::BadCount;
        std::vector<Feature> features(count);
        for (Feature& f : features)
            if (auto e = ReadFeature(in, &f); e != MapDocumentError::None) return e;
        doc.layers.push_back(std::make_shared<FeatureLayer>(std::move(name), std::move(features)));
    }
    // Bytes after the last layer mean that the counts and the content disagree.
    if (in.Left() != 0) return MapDocumentError::BadValue;
    *out = std::move(doc);
    return MapDocumentError::None;
}

MapDocumentError LoadMapDocument(const std::string& path, MapDocument* out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return MapDocumentError::Unreadable;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return MapDocumentError::Unreadable;
    if (size > kMaxMapDocumentBytes) return MapDocumentError::TooLarge;
    std::ifstream file(path, std::ios::binary);
    if (!file) return MapDocumentError::Unreadable;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // An empty file skips the read and is reported by ReadMapDocument as Truncated; a file that
    // has become shorter than size fails here.
    if (size > 0 && !file.read(reinterpret_cast<char*>(bytes.data()),
                               static_cast<std::streamsize>(bytes.size())))
        return MapDocumentError::Unreadable;
    return ReadMapDocument(bytes, out);
}

std::vector<std::uint8_t> WriteMapDocument(const MapDocument& document) {
    GmdWriter w;
    w.out.insert(w.out.end(), {'T', 'G', 'M', 'D'});
    w.U16(kGmdVersion);
    w.U16(0);
    w.F64(document.bounds.minX);
    w.F64(document.bounds.minY);
    w.F64(document.bounds.maxX);
    w.F64(document.bounds.maxY);
    w.U32(static_cast<std::uint32_t>(document.layers.size()));
    for (const auto& layer : document.layers) {
        w.Name(layer->Name());
        w.U32(static_cast<std::uint32_t>(layer->Features().size()));
        for (const Feature& f : layer->Features()) {
            w.Name(f.name);
            std::uint32_t rings = 0;
            // Rings of fewer than three points are left out, since ReadFeature rejects them, and
            // the count has to match the rings written below. Rings of 5, 2 and 4 points give a
            // count of 2.
            for (const auto& ring : f.rings) rings += ring.size() >= 3 ? 1 : 0;
            w.U32(rings);
            for (const auto& ring : f.rings) {
                if (ring.size() < 3) continue;
                w.U32(static_cast<std::uint32_t>(ring.size()));
                for (const MapPoint& p : ring) {
                    w.F64(p.x);
                    w.F64(p.y);
                }
            }
        }
    }
    // A member is not moved implicitly on return, so without std::move the buffer would be copied.
    return std::move(w.out);
}

// Writes to a neighbouring .part file and renames it over path, so a write that reports failure
// returns before the existing document is touched.
bool SaveMapDocument(const std::string& path, const MapDocument& document) {
    const std::vector<std::uint8_t> bytes = WriteMapDocument(document);
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file.write(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<std::streamsize>(bytes.size())))
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

}  // namespace gis
