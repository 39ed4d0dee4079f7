#include "console/reports/topndevice/topn_alert_family.h"

#include <memory>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/navigation/report_family.h"
#include "console/reports/topndevice/topn_alert_reprot_data.h"

namespace {

class TopNAlertFamily : public ReportFamily {
public:
    void* Collection() override { return Data(); }
    // The document loads its collection on first use; the family only reads it.
    void Load(const std::string&, void*&) override { Data(); }
    void Walk(const std::function<void(void*)>& visit) override {
        if (CTopNAlertReprotData* data = Data())
            for (const auto& item : data->Items()) visit(item.get());
    }
    bool Holds(void* definition) override {
        CTopNAlertReprotData* data = Data();
        if (data == nullptr || definition == nullptr) return false;
        for (const auto& item : data->Items())
            if (item.get() == definition) return true;
        return false;
    }
    std::string Label(void* definition) override {
        return Holds(definition) ? static_cast<TopNAlertItem*>(definition)->title : std::string();
    }
    int Id(void* definition) override {
        return Holds(definition) ? static_cast<TopNAlertItem*>(definition)->nId : -1;
    }

private:
    static CTopNAlertReprotData* Data() {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->GetDataDocument().GetDocumentSlot<CTopNAlertReprotData>()
                              : nullptr;
    }
};

}  // namespace

void RegisterTopNAlertFamily() {
    RegisterReportFamily(ReportFamilyKind::kTopNAlert,
                         [] { return std::make_unique<TopNAlertFamily>(); });
}
