// CRealReport: an analysis or averaged report definition (its main key "analyreport" or
// "avgreport" given at construction): a label, a remark, its number (-1 until stored or read)
// and its parameters in curve order, stored as the item "RealO<n>" of the main key with the
// parameters as its sub-items.
//
// The report owns its parameters. The reports tree owns the reports (CRealReportCollection) and
// lends them to the pages. Store calls run on the user-interface thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/common/key_reads.h"
#include "console/common/one_param.h"

class CRealReport {
public:
    explicit CRealReport(std::string mainKey);
    CRealReport(const CRealReport&) = delete;
    CRealReport& operator=(const CRealReport&) = delete;

    // Stores a new report under its main key (the main key made when missing), sets its number,
    // then stores each parameter (their failures do not fail the add).
    bool AddNew(const std::string& server);
    // Rewrites the report's own properties, not its parameters.
    bool Save(const std::string& server);
    bool WriteProperties(const std::string& server);
    // Frees the parameters whatever the server answers, then deletes the report's key with
    // everything below it.
    bool Delete(const std::string& server);
    // Reads report RealO<number> and its parameters through `key` (a server key unless `reads`
    // say a local copy). A parameter that does not read ends the read (false), keeping the ones
    // read before it.
    bool ReadProperties(
        int number, void*& key,
        const definition_store::KeyReads& reads = definition_store::ServerKeyReads());
    // The same read when `key` stands on RealO<number> already and `properties` are its own.
    bool ReadOpenKey(int number, const PropertyList& properties, void*& key,
                     const definition_store::KeyReads& reads = definition_store::ServerKeyReads());
    // Takes the report's own fields from its key's properties (defaults for the missing ones).
    void TakeProperties(const PropertyList& properties);

    // The key path of the report's item.
    std::string KeyPath() const;

    std::vector<std::unique_ptr<COneParam>> m_params;  // the curves, in order
    std::string m_strLabel;                            // "Label": the report's name
    int m_nId = -1;                                    // "RealId": its number n
    std::string m_strRemark;                           // "Remark"
    void* m_pTreeItem = nullptr;                       // the reports tree's item
    void* m_pData = nullptr;                           // the reports tree's second word
    std::string m_strMainKey;
};
