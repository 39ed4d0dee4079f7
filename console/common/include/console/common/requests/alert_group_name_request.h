// AlertGroupNameRequest: the operator names an alert group, a new one or one being renamed, or
// gives any name the opener asks for. The dialog is CDlgAlertGroup, owned by the alert area.
#pragma once

#include <string>

struct AlertGroupNameRequest {
    // In: the dialog's title (its text decides the OK button: the new-group title shows "add").
    std::string title;
    // In and out: the name shown first; after IDOK the name typed (never empty).
    std::string name;
};
