#include "console/reports/devreport/dev_report_family.h"

#include <memory>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/navigation/report_family.h"
#include "console/reports/devreport/dev_report_data.h"

namespace {

class DevReportFamily : public ReportFamily {
public:
    void* Collection() override { return Data(); }
    // The document loads its collection on first use; the family only reads it.
    void Load(const std::string&, void*&) override { Data(); }
    void Walk(const std::function<void(void*)>& visit) override {
        if (CDevReportData* data = Data())
            for (const auto& definition : data->Definitions()) visit(definition.get());
    }
    bool Holds(void* definition) override {
        CDevReportData* data = Data();
        return data != nullptr && data->Holds(static_cast<DevReportDefinition*>(definition));
    }
    std::string Label(void* definition) override {
        return Holds(definition) ? static_cast<DevReportDefinition*>(definition)->title
                                 : std::string();
    }
    std::string Remark(void* definition) override {
        return Holds(definition) ? static_cast<DevReportDefinition*>(definition)->description
                                 : std::string();
    }
    int Id(void* definition) override {
        return Holds(definition) ? static_cast<DevReportDefinition*>(definition)->nId : -1;
    }

private:
    static CDevReportData* Data() {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->GetDataDocument().GetDocumentSlot<CDevReportData>() : nullptr;
    }
};

}  // namespace

void RegisterDevReportFamily() {
    RegisterReportFamily(ReportFamilyKind::kDeviceReport,
                         [] { return std::make_unique<DevReportFamily>(); });
}
