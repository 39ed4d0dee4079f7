// The parts of one office package (an .xlsx or .docx file) held in memory: read whole, each
// part checked, and written back with changed parts replaced and every other part byte-equal.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace office {

class OfficePackage {
public:
    // Reads the package at `path`. False with `error` set when it is no readable package, holds
    // too many parts, a part too large, or a part name that is absolute or climbs with "..".
    bool Load(const std::string& path, std::string* error);
    bool LoadBytes(const std::vector<unsigned char>& bytes, std::string* error);

    bool Has(const std::string& name) const { return m_parts.count(name) != 0; }
    // The part's bytes; null when the package has no such part.
    const std::string* Part(const std::string& name) const;
    // Replaces a part's bytes (or adds the part).
    void SetPart(const std::string& name, std::string bytes);
    bool Changed() const { return m_changed; }

    // Writes every part to `path` in the order read. False with `error` when it cannot.
    bool Save(const std::string& path, std::string* error) const;

    // The target of a relationship resolved against the folder of the part that owns it:
    // "worksheets/sheet1.xml" from "xl/workbook.xml" is "xl/worksheets/sheet1.xml".
    static std::string ResolveTarget(const std::string& owner, const std::string& target);
    // The relationships part of `owner` ("xl/_rels/workbook.xml.rels"), read as id -> part.
    std::map<std::string, std::string> Relationships(const std::string& owner) const;
    // The part of the first relationship of `owner` whose type ends in "/<kind>"; empty when none.
    std::string TargetOfType(const std::string& owner, const std::string& kind) const;

private:
    // Calls `visit(id, type, target)` for every internal relationship of `owner`.
    template <typename Visit>
    void EachRelationship(const std::string& owner, Visit visit) const;

    std::vector<std::string> m_order;
    std::map<std::string, std::string> m_parts;
    bool m_changed = false;
};

}  // namespace office
