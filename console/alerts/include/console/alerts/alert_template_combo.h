// A combo of message templates on an action's page: the templates' names in listed order, each
// item's data its index in the page's list, so the combo holds no copies to free.
#pragma once

#include <string>
#include <vector>

#include "console/alerts/alert_message_templates.h"
#include "platform/win_types.h"

namespace alerts {

// Empties the combo and lists the templates, selecting the one whose key is `key` (none when no
// template has it). True when one was selected.
bool FillTemplateCombo(HWND combo, const std::vector<AlertMessageTemplate>& templates,
                       const std::string& key);
// The key of the template selected in the combo; empty when none is.
std::string SelectedTemplateKey(HWND combo, const std::vector<AlertMessageTemplate>& templates);
// Selects item 0 when the combo has items and answers its key (empty when it has none).
std::string SelectFirstTemplate(HWND combo, const std::vector<AlertMessageTemplate>& templates);

}  // namespace alerts
