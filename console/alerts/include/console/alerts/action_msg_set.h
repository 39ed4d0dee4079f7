// CActionMsgSet: the SMS action's page (template 4016): the receivers (tree 901), extra numbers
// (4013), the templates on alert (4014) and on the return to normal (4015), from tongxun\SmsTpl,
// and the sender (4016): every modem, then every library, by its label.
#pragma once

#include <array>

#include "console/alerts/action_contact_set.h"
#include "console/alerts/alert_action_binding.h"
#include "console/alerts/sms_alert_action.h"

namespace alerts {

class CActionMsgSet : public CActionContactSet {
public:
    static constexpr UINT kTemplate = 4016;
    static constexpr Layout kLayout = {
        kTemplate, 901, 4013, 4014, 4015, 4016, 1, AlertTemplateFolder::kSms, 34067, 2};
    static constexpr int kTextNoNumber = 34920;
    static constexpr int kTextNoSender = 33167;
    static constexpr int kTextNoTemplate = 33648;
    static const std::array<ActionBinding<CSmsAlertAction, CActionMsgSet>, 5> kBindings;

    explicit CActionMsgSet(AlertTemplateSource templates = {})
        : CActionContactSet(kLayout, std::move(templates)) {}

    void FromAction(const CAlertAction& action) override;
    void IntoAction(CAlertAction& action) const override;
    int TakeAndCheck() override;

protected:
    bool KeepsKeyWithoutSelection() const override { return false; }
};

}  // namespace alerts
