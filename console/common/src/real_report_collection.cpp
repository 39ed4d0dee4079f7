/*
 * Loads the report definitions under one main key into a map by number, and hands them out, takes
 * them in or gives them up. LoadAll opens the key and picks the source, a copy in memory or the
 * server itself; LoadFrom then runs the same loop over either one. Reports in the map belong to
 * the collection until Take moves one out.
 */
#include "console/common/real_report_collection.h"

#include <list>
#include <utility>

#include "console/common/definition_store.h"
#include "console/common/definition_tree_copy.h"
#include "console/core/notice_box.h"
#include "console/data/console_helpers.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

CRealReportCollection::CRealReportCollection()
    : m_notice([](const std::string& keyName) { ShowNoticeBox(keyName, std::string(), 0); }) {}

bool CRealReportCollection::LoadAll(const std::string& mainKey, const std::string& server) {
    m_strMainKey = mainKey;
    void* key = reinterpret_cast<void*>(-1);
    if (OpenDatalaneKey(server, definition_store::kTable, mainKey, key,
                        definition_store::kOpenPath) != kKeyOk) {
        CloseCTHandle(key);
        // A main key that cannot be opened counts as a list without reports, not as a failure.
        return true;
    }
    // The whole main key in one request, read in memory; a server that gives no copy is read key
    // by key.
    CDefinitionTreeCopy copy;
    if (copy.Fetch(key, definition_store::kTable, mainKey)) {
        // The copy needs no server handle, so the handle is closed before the reading starts.
        CloseCTHandle(key);
        LoadFrom(copy.Key(), CDefinitionTreeCopy::Reads());
        return true;
    }
    LoadFrom(key, definition_store::ServerKeyReads());
    CloseCTHandle(key);
    return true;
}

void CRealReportCollection::LoadFrom(void*& key, const definition_store::KeyReads& reads) {
    const std::string& mainKey = m_strMainKey;
    std::list<std::string> names;
    if (reads.subKeys(key, names) != kKeyOk) return;
    for (const std::string& name : names) {
        if (name.find("RealO") == std::string::npos) continue;
        int status = reads.reopen(key, definition_store::JoinKeyPath(mainKey, name),
                                  definition_store::kOpenPath);
        if (status != kKeyOk) {
            LogDatalaneError(static_cast<unsigned>(status));
            if (m_notice) m_notice(name);
            // One key that cannot be opened is logged and announced by name, and the remaining
            // reports still load.
            continue;
        }
        PropertyList own;
        if (reads.properties(key, own) != kKeyOk) continue;
        const int number = FindPropertyInt(own, "RealId", -1);
        if (number == -1) continue;
        auto report = std::make_unique<CRealReport>(mainKey);
        // The report is read from the key its number names: mostly the one open already.
        if (name == "RealO" + std::to_string(number))
            report->ReadOpenKey(number, own, key, reads);
        else
            report->ReadProperties(number, key, reads);
        // Filed under the stored number, so a later key with the same RealId replaces the earlier
        // report.
        m_reports[number] = std::move(report);
    }
}

CRealReport* CRealReportCollection::Find(int number) const {
    return FindDefinition(m_reports, number);
}

void CRealReportCollection::Add(std::unique_ptr<CRealReport> report) {
    if (!report) return;
    // Read before the move below, since the order in which call arguments are evaluated is not
    // fixed.
    int number = report->m_nId;
    FileDefinition(m_reports, number, std::move(report));
}

std::unique_ptr<CRealReport> CRealReportCollection::Take(int number) {
    return TakeDefinition(m_reports, number);
}
