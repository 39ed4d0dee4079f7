// CActionKindPage: what the action settings dialog asks of the page of an action's kind (the
// second tab): the action's kind properties into the page before an Edit, the page's values into
// the action it builds after OK, and the page's checks on OK. The values are members, so they
// outlive the page's window; every page binds them by its table (alert_action_binding.h). A page
// of a sheet: Enter and Escape are left to the dialog.
#pragma once

#include "skin/controls/ds_dialog.h"

namespace alerts {

class CAlertAction;

class CActionKindPage : public CDSDialog {
public:
    explicit CActionKindPage(UINT templateId) : CDSDialog(templateId, nullptr) {}

    // The action's kind properties into the members (nothing for an action of another kind).
    virtual void FromAction(const CAlertAction& action) = 0;
    // The members into an action of the page's kind (nothing for another kind).
    virtual void IntoAction(CAlertAction& action) const = 0;
    // OK: the controls into the members, then the checks in their order; 0 when they pass, else
    // the text id of the first that failed; -1 when a value could not be read (the exchange
    // said why).
    virtual int TakeAndCheck() = 0;

protected:
    void OnOK() override {}
    void OnCancel() override {}
};

}  // namespace alerts
