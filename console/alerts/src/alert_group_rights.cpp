/*
 * Answers whether the logged-in user may operate a group, passing its id as decimal text; no
 * application or user means no.
 */
#include "console/alerts/alert_group_rights.h"

#include <string>

#include "console/core/hq_base_app.h"
#include "console/core/user.h"

namespace alerts {

bool CurrentUserCanOperateAlertGroup(int groupId) {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    const CUser* user = app != nullptr ? app->GetCurrentUser() : nullptr;
    return user != nullptr && user->CanOperateAlertGroup(std::to_string(groupId));
}

}  // namespace alerts
