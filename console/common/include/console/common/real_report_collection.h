// CRealReportCollection: the report definitions of one main key ("analyreport" or "avgreport")
// by number. The reports tree owns the collection and, through it, the reports.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/common/definition_map.h"
#include "console/common/real_report.h"

class CRealReportCollection {
public:
    // How a report key that does not open is told to the operator (its name as the text):
    // the console's notice box unless a test sets another.
    using Notice = std::function<void(const std::string& keyName)>;

    CRealReportCollection();

    // Fills the collection from the store of `mainKey`: every sub-key whose name contains
    // "RealO" is read as the report its "RealId" names (a key without it is skipped; a second
    // key naming one number replaces the first). A missing main key loads nothing and says
    // nothing. Always true. The main key is fetched whole in one request and read from that
    // copy (CDefinitionTreeCopy); a server that gives none is read key by key, with the same
    // result.
    bool LoadAll(const std::string& mainKey, const std::string& server);
    // The same fill through `key`, standing on the main key, read by `reads`.
    void LoadFrom(void*& key, const definition_store::KeyReads& reads);

    // The report of `number`, or null.
    CRealReport* Find(int number) const;
    // Files `report` under its number (replacing and freeing one there); null is ignored.
    void Add(std::unique_ptr<CRealReport> report);
    // Takes the report of `number` out of the collection and hands it over (null when none).
    std::unique_ptr<CRealReport> Take(int number);

    std::string m_strMainKey;
    DefinitionMap<CRealReport> m_reports;
    Notice m_notice;
};
