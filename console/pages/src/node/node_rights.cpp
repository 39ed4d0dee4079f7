#include "console/pages/node/node_rights.h"

#include "console/core/hq_base_app.h"
#include "console/core/user.h"

namespace {

NodeRights& InstalledRights() {
    static NodeRights rights;
    return rights;
}

CUser* LoggedInUser() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->GetCurrentUser() : nullptr;
}

bool Ask(const std::function<bool(const std::string&)>& installed,
         bool (CUser::*right)(const std::string&) const, const std::string& id) {
    if (installed) return installed(id);
    CUser* user = LoggedInUser();
    return user != nullptr && (user->*right)(id);
}

}  // namespace

void SetNodeRights(NodeRights rights) { InstalledRights() = std::move(rights); }

bool CanOperateGroup(const std::string& id) {
    return Ask(InstalledRights().operateGroup, &CUser::CanOperateGroup, id);
}

bool CanViewGroup(const std::string& id) {
    return Ask(InstalledRights().viewGroup, &CUser::CanViewGroup, id);
}

bool CanOperateObject(const std::string& id) {
    return Ask(InstalledRights().operateObject, &CUser::CanOperateObject, id);
}

bool CanViewObject(const std::string& id) {
    return Ask(InstalledRights().viewObject, &CUser::CanViewObject, id);
}
