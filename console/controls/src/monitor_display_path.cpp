/*
 * Builds a display name from the names of an entity and its owner. The loaded document is asked
 * first and gives "owner\object"; if it lacks the id, both names are read from the server through
 * one leased key handle and joined with " 的 ". Failed lookups and reads yield an empty string.
 */
#include "console/controls/monitor_display_path.h"

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "platform/codepage.h"

namespace {

constexpr unsigned kZqseOpenMode = 40;

bool ServerName(void*& key, const std::string& id, std::string& name) {
    if (ReopenSubKey(key, id, kZqseOpenMode) != 1) return false;
    return ReadKeyPropertyString("zqname", key, name);
}

}  // namespace

std::string GetMonitorDisplayPath(const std::string& id, const std::string& server) {
    const std::string owner = FindEntityID(id);
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    TreeData* node = nullptr;
    if (app != nullptr && app->GetDataDocument().FindTreeData(id, node) == 0 && node != nullptr) {
        TreeData* ownerNode = nullptr;
        // Once the entity is in the document, a missing owner ends the search; the server is not
        // asked.
        if (app->GetDataDocument().FindTreeData(owner, ownerNode) != 0 || ownerNode == nullptr)
            return {};
        return std::string(static_cast<const char*>(ownerNode->GetName())) + "\\" +
               static_cast<const char*>(node->GetName());
    }
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQSE", server) != 1) return {};
    std::string objectName, ownerName;
    if (!ServerName(lease.Key(), id, objectName)) return {};
    // The same handle now moves from the entity to its owner, so objectName has to be read before
    // this.
    const int reopened = ReopenSubKey(lease.Key(), owner, kZqseOpenMode);
    if (reopened == 107 || reopened == 109) {
        // The connection broke: a fresh handle at the owner.
        CloseCTHandle(lease.Key());
        if (OpenKey(server, "ZQSE", owner, lease.Key(), kZqseOpenMode) != 1) return {};
    } else if (reopened != 1) {
        return {};
    }
    if (!ReadKeyPropertyString("zqname", lease.Key(), ownerName)) return {};
    return ownerName + tarvex::from_utf8(" 的 ") + objectName;
}
