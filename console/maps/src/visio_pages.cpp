/*
 * Prepares a drawing for display and colours its shapes by the state of what they are bound to.
 * PreparePages fetches and unpacks the archive, loads the shape data, converts the exported pages
 * into shown ones and then colours those. RecolourPages rewrites the shown pages in place, either
 * for one linked shape and a label or for all shapes with bindings of their own. A coloured
 * attribute no longer holds its marker, so that shape can be coloured anew only after
 * ConvertVmlPages has written the page again from its export.
 */
#include "console/maps/visio_pages.h"

#include <filesystem>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "console/maps/map_files.h"
#include "console/maps/visio_binding.h"
#include "console/maps/visio_data_xml.h"
#include "console/maps/visio_files.h"
#include "console/maps/visio_markers.h"
#include "foundation/files/zip_helper.h"

namespace {

// The bindings a linked shape may carry of its own, in the order they are taken.
constexpr const char* kOwnBindings[] = {"ZQ_IP", "ZQ_DEVICE", "ZQ_MONITOR"};

}  // namespace

// The early returns hand back the page address as it stood before the call, and the folder, page
// name and shapes are replaced only once the archive is unpacked and the page name accepted.
std::string CVisioPages::PreparePages(const std::string& name, const std::string& server) {
    m_strName = name;
    const std::string folder = VisioDrawingFolder(name);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        if (!MakeMapFolder(folder)) return m_strPageAddress;
        if (ExtractVisioZip(server, name, folder) != 1) {
            // An existing folder is taken to mean that the archive was already fetched. It is
            // removed after a failed fetch so that the next call tries again.
            std::filesystem::remove_all(folder, ec);
            return m_strPageAddress;
        }
    }
    if (!CZipHelper::ExtractArchive(folder, VisioArchivePath(folder, name)))
        return m_strPageAddress;
    const std::string page = VisioPageName(name);
    if (!IsSafeVisioPageName(page)) return m_strPageAddress;
    m_strFolder = folder;
    m_strPageName = page;
    m_strPageAddress = VisioMainPagePath(folder, page);
    ParseVisioDataXml(VisioDataXmlPath(folder, page), m_shapes);
    m_subStates.clear();
    if (m_startWorker) m_startWorker();
    ConvertVmlPages();
    // Must follow both the parsing and the conversion: the colouring looks up m_shapes and reads
    // the pages that the conversion writes. A null node selects the colouring by bindings, for
    // which the label is not used.
    RecolourPages(nullptr, std::string());
    return m_strPageAddress;
}

int CVisioPages::ConvertVmlPages() {
    int written = 0;
    for (int n = kVisioFirstPage; n <= kVisioLastPage; ++n) {
        std::string page;
        // A missing page number is skipped here, whereas RecolourPages stops at the first page it
        // cannot read.
        if (ReadTextFile(VisioExportedPagePath(m_strFolder, m_strPageName, n), page) != 1) continue;
        written += WriteTextFile(VisioShownPagePath(m_strFolder, m_strPageName, n),
                                 ConvertVmlPageText(page));
    }
    return written;
}

void CVisioPages::RecolourPages(const CShapeNode* node, const std::string& label) {
    // Held over all pages, since each is read, changed and written back; two runs at once could
    // overwrite each other's colours.
    std::lock_guard<std::mutex> hold(m_pageLock);
    m_bRecolouring = true;
    for (int n = kVisioFirstPage; n <= kVisioLastPage; ++n) {
        const std::string path = VisioShownPagePath(m_strFolder, m_strPageName, n);
        std::string page;
        if (ReadTextFile(path, page) != 1) break;
        if (node != nullptr)
            ColourLinkedShape(page, *node, label);
        else
            ColourBoundShapes(page);
        WriteTextFile(path, page);
    }
    m_bRecolouring = false;
}

void CVisioPages::ColourLinkedShape(std::string& page, const CShapeNode& node,
                                    const std::string& label) const {
    VisioMarker marker;
    for (std::size_t o = page.find("fillcolor"); o != std::string::npos;
         o = page.find("fillcolor", o + 3)) {
        if (o == 0 || !ReadVisioMarker(page, o, marker) || !marker.hasBinding) continue;
        if (marker.shapeId != node.m_nId) continue;
        auto found = node.m_subStates.find(label);
        // A label without a recorded state counts as 0, which leaves the page as it is.
        const int state = found != node.m_subStates.end() ? found->second : 0;
        if (state == 2)
            ReplaceAllText(page, marker.attribute, VisioColourAttributes(VisioColour::kWarning));
        if (state == 3)
            ReplaceAllText(page, marker.attribute,
                           VisioColourAttributes(VisioColour::kLinkedError));
        // The first marker with this shape id decides. The search could not simply go on, because
        // the replacement may have changed the length of the text and the offset would no longer
        // fit.
        return;
    }
}

void CVisioPages::ColourBoundShapes(std::string& page) {
    // The first marker of an attribute decides what replaces that attribute wherever it occurs
    // (a replaced attribute is gone from the page for the markers after it); the replacements
    // are then made in one pass, so a page of many coloured shapes is rewritten once.
    std::unordered_map<std::string, std::string> replacements;
    // Lengths of the attributes to replace, a cheap test that spares most other attributes the
    // string copy and the lookup in the second pass.
    std::unordered_set<std::size_t> lengths;
    // Remembers the state per name and value, so that many shapes with the same binding cause one
    // walk through the tree per page.
    std::map<std::pair<std::string, std::string>, int> states;
    auto stateOf = [&](const std::string& name, const std::string& value) {
        auto [slot, added] = states.try_emplace({name, value}, 0);
        if (added) slot->second = BoundObjectsState(m_document, name, value);
        return slot->second;
    };
    const ShapeNodeIndex shapes = IndexShapeNodes(m_shapes);
    VisioMarker marker;
    for (std::size_t o = page.find("fillcolor"); o != std::string::npos;
         o = page.find("fillcolor", o + 3)) {
        if (o == 0 || !ReadVisioMarker(page, o, marker) || !marker.hasBinding) continue;
        if (replacements.count(marker.attribute) != 0) continue;
        CShapeNode* shape = FindShapeNode(shapes, marker.shapeId);
        // A marker whose shape is not in the data XML stays uncoloured, even if it names a binding
        // directly.
        if (shape == nullptr) continue;
        int state = 0;
        if (marker.name != "ZQ_MAP") {
            state = stateOf(marker.name, marker.value);
        } else {
            const char* own = nullptr;
            // The first binding in the order of kOwnBindings wins: a shape with both ZQ_DEVICE and
            // ZQ_IP is coloured by ZQ_IP. A link without any of them is left to ColourLinkedShape.
            for (const char* binding : kOwnBindings)
                if (own == nullptr && shape->HasProperty(binding)) own = binding;
            if (own == nullptr) continue;
            state = stateOf(own, shape->Property(own));
            shape->m_nState = state;
        }
        if (state != 2 && state != 3) continue;
        replacements[marker.attribute] =
            VisioColourAttributes(state == 2 ? VisioColour::kWarning : VisioColour::kBoundError);
        lengths.insert(marker.attribute.size());
    }
    if (replacements.empty()) return;
    std::string coloured;
    coloured.reserve(page.size() + replacements.size() * 64);
    std::size_t done = 0;
    for (std::size_t o = page.find("fillcolor"); o != std::string::npos;
         o = page.find("fillcolor", o + 1)) {
        // Skips a match that lies inside an attribute already replaced. An attribute of 13
        // characters at offset 20 sets done to 33, so matches before 33 are passed over.
        if (o < done) continue;
        const std::string_view attribute = VisioAttributeAt(page, o);
        if (attribute.empty() || lengths.count(attribute.size()) == 0) continue;
        auto found = replacements.find(std::string(attribute));
        if (found == replacements.end()) continue;
        coloured.append(page, done, o - done);
        coloured.append(found->second);
        done = o + attribute.size();
    }
    coloured.append(page, done, std::string::npos);
    page.swap(coloured);
}
