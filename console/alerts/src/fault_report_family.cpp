/*
 * Adapts the fault report definitions to a report family interface that handles every definition
 * as an untyped pointer. Each operation finds the collection afresh through Definitions, so a
 * missing document or application gives an empty result instead of a stored stale pointer. The
 * collection owns the records, and the pointers handed out by Walk are borrowed from it. Delete
 * and Rewrite work on the stored definition, while Release drops the record from memory.
 */
#include "console/alerts/fault_report_family.h"

#include <memory>
#include <utility>

#include "console/alerts/fault_collection.h"
#include "console/alerts/fault_collection_access.h"
#include "console/alerts/fault_data.h"
#include "console/alerts/fault_definitions.h"
#include "console/core/hq_base_app.h"
#include "console/data/key_handle_pool.h"

namespace alerts {

namespace {

// The cast is unchecked: the pointer must be one that this family handed out, since a pointer from
// another family would be read as the wrong type.
CFaultData* AsFaultData(void* definition) { return static_cast<CFaultData*>(definition); }

}  // namespace

CFaultReportFamily::CFaultReportFamily(CHqDataDocoment* document) : m_pDocument(document) {}

// Prefers the document given to the constructor and falls back to that of the running application.
// Returns null when there is neither.
CFaultCollection* CFaultReportFamily::Definitions() {
    CHqDataDocoment* document = m_pDocument;
    if (document == nullptr && CHqBaseApp::PeekInstance() != nullptr)
        document = &CHqBaseApp::PeekInstance()->GetDataDocument();
    return document != nullptr ? GetFaultCollection(*document) : nullptr;
}

void* CFaultReportFamily::Collection() { return Definitions(); }

// Does nothing once m_bLoaded is set, so repeated calls do not read the definitions again. The key
// argument is not used.
void CFaultReportFamily::Load(const std::string& server, void*&) {
    CFaultCollection* definitions = Definitions();
    if (definitions != nullptr && !definitions->m_bLoaded)
        LoadFaultReportDefs(*definitions, server);
}

void CFaultReportFamily::Walk(const std::function<void(void* definition)>& visit) {
    CFaultCollection* definitions = Definitions();
    if (definitions == nullptr) return;
    // The visitor runs inside the loop over the map, so it must not call Release or otherwise
    // remove entries.
    for (const auto& [id, definition] : definitions->m_map) visit(definition.get());
}

// Compares addresses only and never dereferences the argument, so it can also be asked about a
// pointer whose record is already gone.
bool CFaultReportFamily::Holds(void* definition) {
    CFaultCollection* definitions = Definitions();
    if (definitions == nullptr || definition == nullptr) return false;
    for (const auto& [id, held] : definitions->m_map)
        if (held.get() == definition) return true;
    return false;
}

std::string CFaultReportFamily::Label(void* definition) {
    return definition != nullptr ? AsFaultData(definition)->m_strLabel : std::string();
}

int CFaultReportFamily::Id(void* definition) {
    return definition != nullptr ? AsFaultData(definition)->m_nFaultId : -1;
}

bool CFaultReportFamily::Delete(const std::string& server, void* definition) {
    return definition != nullptr && DeleteFaultReportDef(*AsFaultData(definition), server);
}

void CFaultReportFamily::Release(void* definition) {
    CFaultCollection* definitions = Definitions();
    // Holds must answer before m_nFaultId is read, because the record may have been removed
    // already.
    if (definitions == nullptr || !Holds(definition)) return;
    TakeDefinition(definitions->m_map, AsFaultData(definition)->m_nFaultId);
}

bool CFaultReportFamily::Rewrite(const std::string& server, void* definition,
                                 const std::string& label, const std::string&) {
    CFaultData* record = AsFaultData(definition);
    if (record == nullptr) return false;
    // The new label goes into a copy that is saved first. If the key handle or the save fails, the
    // record in memory keeps its old label and still matches what is stored.
    CFaultData edited = *record;
    edited.m_strLabel = label;
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", server) != 1 || !SaveFaultReportDef(edited, lease.Key()))
        return false;
    *record = std::move(edited);
    return true;
}

void CFaultReportFamily::Register() {
    RegisterReportFamily(ReportFamilyKind::kFaultStatis,
                         [] { return std::make_unique<CFaultReportFamily>(); });
}

}  // namespace alerts
