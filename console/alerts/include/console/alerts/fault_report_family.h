// CFaultReportFamily: the fault report definitions as the reports tree lists them (its family
// kFaultStatis, registered in RegisterAlerts): the document's definition collection, loaded once
// (pages hold its records, so a refresh never frees them), walked in id order; deletes go to the
// server, and a released definition leaves the collection and is freed. User-interface thread.
#pragma once

#include <string>

#include "console/navigation/report_family.h"

class CHqDataDocoment;

namespace alerts {

class CFaultCollection;

class CFaultReportFamily : public ReportFamily {
public:
    // The application's document when null.
    explicit CFaultReportFamily(CHqDataDocoment* document = nullptr);

    void* Collection() override;
    void Load(const std::string& server, void*& key) override;
    void Walk(const std::function<void(void* definition)>& visit) override;
    bool Holds(void* definition) override;
    std::string Label(void* definition) override;
    int Id(void* definition) override;
    bool Delete(const std::string& server, void* definition) override;
    void Release(void* definition) override;
    bool Rewrite(const std::string& server, void* definition, const std::string& label,
                 const std::string& remark) override;

    static void Register();

private:
    CFaultCollection* Definitions();

    CHqDataDocoment* m_pDocument;
};

}  // namespace alerts
