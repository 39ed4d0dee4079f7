// The document's handler of object changes announced by other consoles: an object added,
// changed or deleted there is loaded, reloaded or removed here when this console has loaded
// its parent (or the object), and the monitor tree is told.
#include <memory>
#include <string>

#include "console/core/client_update_handlers.h"
#include "console/core/document_load_context.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_records.h"
#include "console/core/state_change_thread.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "platform/window.h"

namespace {

void TellTree(UINT message, TreeData* node) {
    if (node == nullptr) return;
    if (HWND tree = GetViewWindow(kViewCodeMonitorTree))
        PostMessage(tree, message, 0, reinterpret_cast<LPARAM>(node));
}

}  // namespace

int CHqDataDocoment::AddMultiClientObj(ClientUpdateRecord* record) {
    std::unique_ptr<ClientUpdateRecord> owned(record);
    try {
        const std::list<std::string> ids = SplitClientIds(owned->Key());
        if (ids.empty()) return TRUE;
        const std::string& id = ids.front();
        const DocumentLoadContext& context = GetLoadContext();
        CCommObj* parent = nullptr;
        CCommObj* object = nullptr;
        const bool parentKnown = FindCommObj(GetParentId(id), parent) == 0 && parent != nullptr;
        const bool known = FindCommObj(id, object) == 0 && object != nullptr;
        const int inherited =
            parentKnown ? std::atomic_ref<int>(parent->m_nDeviceDisabled).load() : 0;
        switch (owned->Operation()) {
            case 1: {
                if (!parentKnown || known) break;
                auto created =
                    std::make_unique<CCommObj>(context.server, context.webPort, GetClientGuid());
                created->LoadFromTree(context.server.c_str(), id.c_str(), inherited);
                CCommObj* added = KeepCommObj(std::move(created));
                RegisterCommObj(*added);
                TellTree(kMsgTreeObjectAdded, LookupTreeData(id.c_str()));
                break;
            }
            case 2:
                if (!parentKnown || !known) break;
                object->ClearParamList();
                object->LoadFromTree(context.server.c_str(), id.c_str(), inherited);
                UpdateTreeNode(*object);
                TellTree(kMsgTreeObjectChanged, LookupTreeData(id.c_str()));
                break;
            case 3: {
                TreeData* node = LookupTreeData(id.c_str());
                if (!known || node == nullptr) break;
                RemoveCommObj(object);
                TellTree(kMsgTreeObjectRemoved, node);
                break;
            }
            default:
                break;
        }
    } catch (int code) {
        WriteClientLog("AddMultiClientObj failed, error id is:" + std::to_string(code));
    } catch (...) {
        WriteClientLog("AddMultiClientObj failed, error id is:-1");
    }
    return TRUE;
}
