// CActionEmailSet: the e-mail action's page (template 4015): the receivers (tree 900), extra
// addresses (4062), the templates on alert (4063) and on the return to normal (4064), from
// tongxun\EmailTpl, and the sender (4017). A sender's item reads its administrators' names, else
// its user name, else its address (the notification port gives that text).
#pragma once

#include <array>

#include "console/alerts/action_contact_set.h"
#include "console/alerts/alert_action_binding.h"
#include "console/alerts/email_alert_action.h"

namespace alerts {

class CActionEmailSet : public CActionContactSet {
public:
    static constexpr UINT kTemplate = 4015;
    static constexpr Layout kLayout = {
        kTemplate, 900, 4062, 4063, 4064, 4017, 0, AlertTemplateFolder::kEmail, 102, 1};
    static constexpr int kTextNoSender = 33775;
    static constexpr int kTextNoAddress = 34921;
    static constexpr int kTextBadAddress = 32897;
    static constexpr int kTextNoTemplate = 33648;
    static const std::array<ActionBinding<CEmailAlertAction, CActionEmailSet>, 5> kBindings;

    explicit CActionEmailSet(AlertTemplateSource templates = {})
        : CActionContactSet(kLayout, std::move(templates)) {}

    void FromAction(const CAlertAction& action) override;
    void IntoAction(CAlertAction& action) const override;
    int TakeAndCheck() override;

protected:
    bool KeepsKeyWithoutSelection() const override { return true; }
};

}  // namespace alerts
