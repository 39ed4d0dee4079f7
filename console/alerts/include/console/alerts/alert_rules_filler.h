// Fills the lower areas' view of the alert rules (console/common's AlertRulesSource) and the home
// page's first alert group from a data document's alert collection.
#pragma once

#include <functional>

class CHqDataDocoment;

namespace alerts {

// `document` answers the document to read (null: none, so no groups); the console passes the
// application's.
void InstallAlertRulesSource(std::function<CHqDataDocoment*()> document);

}  // namespace alerts
