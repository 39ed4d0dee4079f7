// The current user's rights on a monitored object, as the node pages' command bars ask them:
// operate and view on a group, operate and view on any other object. By default they are the
// logged-in user's (CUser of the application); no user, no right. Another source can be
// installed (a console without a login, the tests).
#pragma once

#include <functional>
#include <string>

struct NodeRights {
    std::function<bool(const std::string& id)> operateGroup;
    std::function<bool(const std::string& id)> viewGroup;
    std::function<bool(const std::string& id)> operateObject;
    std::function<bool(const std::string& id)> viewObject;
};

// Installs a source; an empty one (all four calls empty) goes back to the logged-in user's.
void SetNodeRights(NodeRights rights);

// The four answers for `id` from the installed source or the logged-in user.
bool CanOperateGroup(const std::string& id);
bool CanViewGroup(const std::string& id);
bool CanOperateObject(const std::string& id);
bool CanViewObject(const std::string& id);
