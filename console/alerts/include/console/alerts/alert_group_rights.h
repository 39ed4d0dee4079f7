// Whether the operator may change the rules of an alert group: the current user's operate right
// on the group, its id written as a decimal number. No current user: no right.
#pragma once

#include <functional>

namespace alerts {

using AlertGroupRight = std::function<bool(int groupId)>;

bool CurrentUserCanOperateAlertGroup(int groupId);

}  // namespace alerts
