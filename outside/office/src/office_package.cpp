/*
 * Reads a zip-based office file into named parts, lets them be looked up or replaced, and writes
 * the set back. The part names are held in reading order beside a map of their bytes, and both
 * have to list the same names. Loading checks the entry count, names and sizes before unpacking
 * anything into the map. Relationship lookups find the matching .rels part, check its shape, scan
 * it and resolve its targets to full part names, which can be passed straight to Part.
 */
#include "office_package.h"

#include <fstream>
#include <iterator>

#include "office_xml.h"
#include "outside_zip/zip_archive.h"
#include "xml_scanner.h"

namespace office {

// The error pointer has to be valid, since it is written through without a test in all the
// functions here that take one.
bool OfficePackage::Load(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot open " + path;
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    return LoadBytes(bytes, error);
}

bool OfficePackage::LoadBytes(const std::vector<unsigned char>& bytes, std::string* error) {
    // Drops what an earlier load left, so that one object can read several packages in turn.
    m_order.clear();
    m_parts.clear();
    m_changed = false;
    // A zip file starts with "PK", so other files are turned away before the archive code sees
    // them.
    if (bytes.size() < 4 || bytes[0] != 'P' || bytes[1] != 'K') {
        *error = "not an office package";
        return false;
    }
    try {
        CZipMemFile memory(bytes.data(), bytes.size());
        CZipArchive archive;
        archive.Open(memory, CZipArchive::zipOpenReadOnly);
        const int count = archive.GetCount();
        if (count > kMaxPackageEntries) {
            *error = "the package holds too many parts";
            return false;
        }
        for (int i = 0; i < count; ++i) {
            const std::string name = archive.GetEntryName(i);
            if (archive.IsDirectory(i)) continue;
            // The name is checked before the part is unpacked, and one bad name rejects the whole
            // package.
            if (!CZipArchive::IsSafeEntryName(name) || name.empty()) {
                *error = "the package names a part outside itself: " + name;
                return false;
            }
            // The size is compared before ExtractFile, so an oversized part is refused without
            // being unpacked.
            if (archive.GetEntrySize(i) > kMaxPartBytes) {
                *error = "a part is too large: " + name;
                return false;
            }
            CZipMemFile part;
            if (!archive.ExtractFile(i, part)) {
                *error = "a part cannot be read: " + name;
                return false;
            }
            // When a name occurs twice the first entry wins. Skipping the second also keeps the
            // name from entering m_order twice, which would make Save write the part twice.
            if (m_parts.count(name)) continue;
            m_order.push_back(name);
            m_parts.emplace(
                name, std::string(reinterpret_cast<const char*>(part.GetData()), part.GetLength()));
        }
        archive.Close();
    } catch (const CZipException& e) {
        *error = std::string("not an office package: ") + e.what();
        return false;
    }
    return true;
}

// The pointer refers to the stored string. It stays valid when other parts are added, but SetPart
// on the same name changes what it points to and a new load ends its life.
const std::string* OfficePackage::Part(const std::string& name) const {
    auto found = m_parts.find(name);
    return found == m_parts.end() ? nullptr : &found->second;
}

void OfficePackage::SetPart(const std::string& name, std::string bytes) {
    auto found = m_parts.find(name);
    if (found == m_parts.end()) {
        // A new part goes to the end of the order, while a replaced part keeps its place.
        m_order.push_back(name);
        m_parts.emplace(name, std::move(bytes));
    } else {
        found->second = std::move(bytes);
    }
    m_changed = true;
}

bool OfficePackage::Save(const std::string& path, std::string* error) const {
    try {
        // The whole archive is built in memory first, so a failure while adding parts leaves the
        // file at the path untouched.
        CZipMemFile memory;
        CZipArchive archive;
        archive.Open(memory, CZipArchive::zipCreate);
        for (const auto& name : m_order) {
            const std::string& bytes = m_parts.at(name);
            CZipMemFile part(bytes.data(), bytes.size());
            if (!archive.AddNewFile(part, name.c_str(), 6)) {
                *error = "cannot add " + name;
                return false;
            }
        }
        if (!archive.Close()) {
            *error = "cannot write the package";
            return false;
        }
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(memory.GetData()),
                   static_cast<std::streamsize>(memory.GetLength()));
        file.close();
        // One test covers opening, writing and closing, because a stream that failed to open stays
        // in the failed state.
        if (!file) {
            *error = "cannot write " + path;
            return false;
        }
    } catch (const CZipException& e) {
        *error = e.what();
        return false;
    }
    return true;
}

// For example, "../drawings/drawing1.xml" owned by "xl/worksheets/sheet1.xml" first becomes
// "xl/worksheets/../drawings/drawing1.xml". The ".." then removes "worksheets", which leaves
// "xl/drawings/drawing1.xml".
std::string OfficePackage::ResolveTarget(const std::string& owner, const std::string& target) {
    std::vector<std::string> parts;
    std::string path;
    // A leading slash means the package root, so the owner's folder is not used.
    if (!target.empty() && target[0] == '/') {
        path = target.substr(1);
    } else {
        const std::size_t slash = owner.rfind('/');
        path = (slash == std::string::npos ? std::string() : owner.substr(0, slash + 1)) + target;
    }
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t slash = path.find('/', at);
        if (slash == std::string::npos) slash = path.size();
        const std::string piece = path.substr(at, slash - at);
        if (piece == "..") {
            // A ".." at the root has nothing to remove and is ignored, so the result cannot climb
            // out of the package.
            if (!parts.empty()) parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        at = slash + 1;
    }
    std::string resolved;
    for (const auto& piece : parts) resolved += (resolved.empty() ? "" : "/") + piece;
    return resolved;
}

template <typename Visit>
void OfficePackage::EachRelationship(const std::string& owner, Visit visit) const {
    const std::size_t slash = owner.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : owner.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? owner : owner.substr(slash + 1);
    // An empty owner gives "_rels/.rels", the relationships of the package itself.
    const std::string* rels = Part(folder + "_rels/" + name + ".rels");
    // A missing or badly shaped relationships part counts as having no relationships; no error is
    // reported. The shape check runs before the scanner, so nesting is already bounded there.
    if (!rels || !CheckPartShape(*rels, kMaxXmlDepth).empty()) return;
    XmlScanner scanner(*rels);
    for (auto kind = scanner.Next();
         kind != XmlScanner::Kind::kDone && kind != XmlScanner::Kind::kBroken;
         kind = scanner.Next()) {
        if ((kind == XmlScanner::Kind::kStart || kind == XmlScanner::Kind::kEmpty) &&
            scanner.Name() == "Relationship") {
            // An external target is an address outside the package and not a part name, so it is
            // not resolved.
            if (scanner.Attribute("TargetMode") == "External") continue;
            visit(scanner.Attribute("Id"), scanner.Attribute("Type"),
                  ResolveTarget(owner, scanner.Attribute("Target")));
        }
    }
}

std::map<std::string, std::string> OfficePackage::Relationships(const std::string& owner) const {
    std::map<std::string, std::string> targets;
    // If an id is repeated, the last target replaces the earlier ones.
    EachRelationship(owner, [&](const std::string& id, const std::string&,
                                const std::string& target) { targets[id] = target; });
    return targets;
}

std::string OfficePackage::TargetOfType(const std::string& owner, const std::string& kind) const {
    std::string found;
    // The slash is part of the suffix so that a kind matches the full last segment: "sheet" does
    // not match a type that ends in "/worksheet".
    const std::string suffix = "/" + kind;
    EachRelationship(owner, [&](const std::string&, const std::string& type,
                                const std::string& target) {
        const bool matches = type.size() >= suffix.size() &&
                             type.compare(type.size() - suffix.size(), suffix.size(), suffix) == 0;
        // The scan cannot be stopped early, so later matches are passed over once a target is
        // found.
        if (found.empty() && matches) found = target;
    });
    return found;
}

}  // namespace office
