/*
 * Lists the message templates stored below a folder key for e-mail or SMS, pairing each subkey
 * name with its display name. The server entry point leases a key handle, loads the name to leave
 * out and runs the reader on that handle.
 */
#include "console/alerts/alert_message_templates.h"

#include <list>

#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace alerts {

std::vector<AlertMessageTemplate> ReadAlertMessageTemplates(void*& key, AlertTemplateFolder folder,
                                                            const std::string& skipped) {
    const std::string path =
        folder == AlertTemplateFolder::kEmail ? "tongxun\\EmailTpl" : "tongxun\\SmsTpl";
    std::list<std::string> names;
    std::vector<AlertMessageTemplate> templates;
    if (!ListSubKeys(path, key, names)) return templates;
    for (const std::string& name : names) {
        if (name == skipped) continue;
        std::string shown;
        // Mode 8 opens by the path from the root, so it does not matter which sibling the handle
        // was left on. If opening fails, the template is still listed, with an empty display name.
        if (ReopenSubKey(key, path + "\\" + name, 8) == kKeyOk)
            shown = GetKeyPropertyString("TplName", "", key);
        templates.push_back({name, shown});
    }
    return templates;
}

std::vector<AlertMessageTemplate> ServerAlertMessageTemplates(AlertTemplateFolder folder) {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", GetDataHost().GetServerAddress()) != 1) return {};
    CDataHost& host = GetDataHost();
    const std::string skipped = folder == AlertTemplateFolder::kEmail
                                    ? host.LoadText(kTextEmailTemplateSkipped)
                                    : host.LoadText(kTextSmsTemplateSkipped);
    return ReadAlertMessageTemplates(lease.Key(), folder, skipped);
}

}  // namespace alerts
