/*
 * Works out the state of a drawing that is reached through a link, without showing it.
 * EvaluateLinked finds the drawing by label, VisioStateThread makes sure its files are there, and
 * EvaluateVisioState takes the highest state among the markers of its exported pages. A marker
 * that links to a further drawing leads back into EvaluateLinked, so the recursion is held in
 * check by the chain of open drawings, a length limit and the stop token. Finished results are
 * cached by drawing name.
 */
#include "console/maps/visio_state_evaluation.h"

#include <algorithm>
#include <filesystem>

#include "console/maps/map_files.h"
#include "console/maps/visio_binding.h"
#include "console/maps/visio_collection.h"
#include "console/maps/visio_data_xml.h"
#include "console/maps/visio_files.h"
#include "console/maps/visio_markers.h"
#include "foundation/files/zip_helper.h"

namespace {

constexpr const char* kLinkedOwnBindings[] = {"ZQ_IP", "ZQ_DEVICE", "ZQ_MONITOR"};

}  // namespace

CVisioStateEvaluation::CVisioStateEvaluation(const CHqDataDocoment& document, std::string server,
                                             std::vector<VisioDrawingRef> drawings,
                                             std::string shown, std::stop_token stop)
    : m_document(document),
      m_strServer(std::move(server)),
      m_drawings(std::move(drawings)),
      m_stop(std::move(stop)) {
    // The shown drawing opens the chain, so a link back to it ends there.
    if (!shown.empty()) m_chain.push_back(std::move(shown));
}

std::vector<VisioDrawingRef> CVisioStateEvaluation::CopyDrawings(
    const CVisioCollection& collection) {
    std::vector<VisioDrawingRef> drawings;
    drawings.reserve(collection.m_topos.size());
    // Copies names and labels, so the evaluation works on its own list and not on the collection.
    for (const auto& [name, topo] : collection.m_topos)
        drawings.push_back({topo->m_strName, topo->m_strLabel});
    return drawings;
}

const VisioDrawingRef* CVisioStateEvaluation::FindVisioTopoByLabel(const std::string& label) const {
    for (const VisioDrawingRef& drawing : m_drawings)
        if (drawing.label == label) return &drawing;
    return nullptr;
}

bool CVisioStateEvaluation::OnChain(const std::string& name) const {
    return std::find(m_chain.begin(), m_chain.end(), name) != m_chain.end();
}

int CVisioStateEvaluation::EvaluateLinked(const std::string& label) {
    const VisioDrawingRef* drawing = FindVisioTopoByLabel(label);
    // An unknown label or a drawing still being evaluated gives 1. If A links to B and B links
    // back to A, the inner link adds 1 to B and the recursion ends.
    if (drawing == nullptr || OnChain(drawing->name)) return 1;
    auto cached = m_cache.find(drawing->name);
    if (cached != m_cache.end()) return cached->second;
    if (m_chain.size() >= kChainLimit || m_stop.stop_requested()) return 1;
    // Copied: the list of drawings is not changed while the evaluation runs, but the reference
    // must not be the only thing naming the drawing on the chain.
    const VisioDrawingRef linked = *drawing;
    m_chain.push_back(linked.name);
    const int state = VisioStateThread(linked);
    m_chain.pop_back();
    // After a stop request the pages may have been read only in part, so such a state must not be
    // kept as the final one.
    if (!m_stop.stop_requested()) m_cache[linked.name] = state;
    return state;
}

int CVisioStateEvaluation::VisioStateThread(const VisioDrawingRef& drawing) {
    // Recorded before any work, so drawings whose files cannot be fetched or unpacked are listed
    // too.
    m_evaluated.push_back(drawing.name);
    const std::string folder = VisioDrawingFolder(drawing.name);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        if (!MakeMapFolder(folder)) return 1;
        if (ExtractVisioZip(m_strServer, drawing.name, folder) != 1) {
            std::filesystem::remove_all(folder, ec);
            return 1;
        }
    }
    if (!CZipHelper::ExtractArchive(folder, VisioArchivePath(folder, drawing.name))) return 1;
    const std::string page = VisioPageName(drawing.name);
    if (!IsSafeVisioPageName(page)) return 1;
    return EvaluateVisioState(folder, page);
}

int CVisioStateEvaluation::EvaluateVisioState(const std::string& folder, const std::string& page) {
    // Starting at 1 makes 1 the lowest result: a binding without objects yields 0 and does not
    // count, while states 0 and 2 together give 2.
    int result = 1;
    ShapeNodeList shapes;
    ParseVisioDataXml(VisioDataXmlPath(folder, page), shapes);
    const ShapeNodeIndex index = IndexShapeNodes(shapes);
    for (int n = kVisioFirstPage; n <= kVisioLastPage; ++n) {
        if (m_stop.stop_requested()) break;
        std::string text;
        // The exported pages are read, not the shown ones, because colouring removes markers from
        // the latter.
        if (ReadTextFile(VisioExportedPagePath(folder, page, n), text) != 1) break;
        VisioMarker marker;
        for (std::size_t o = text.find("fillcolor"); o != std::string::npos;
             o = text.find("fillcolor", o + 3)) {
            if (o == 0 || !ReadVisioMarker(text, o, marker)) continue;
            int state = 1;
            if (!marker.hasBinding) {
                state = 1;
            } else if (marker.name != "ZQ_MAP") {
                state = BoundObjectsState(m_document, marker.name, marker.value);
            } else if (const CShapeNode* shape = FindShapeNode(index, marker.shapeId)) {
                const char* own = nullptr;
                for (const char* binding : kLinkedOwnBindings)
                    if (own == nullptr && shape->HasProperty(binding)) own = binding;
                // A binding of the shape's own takes precedence, and the linked drawing is then
                // not opened at all. A link whose shape is not in the data XML keeps the state 1.
                state = own != nullptr ? BoundObjectsState(m_document, own, shape->Property(own))
                                       : EvaluateLinked(marker.value);
            }
            result = std::max(result, state);
            // 3 is the highest state that bindings and linked drawings yield, so the remaining
            // markers of the page cannot change the result.
            if (result == 3) break;
        }
    }
    return result;
}
