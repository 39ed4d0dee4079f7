#include "console/notification/sms_library_form.h"

#include "console/data/named_item_list.h"
#include "notification_web.h"

namespace {

constexpr int kLibraryReadTimeoutSeconds = 60;

}  // namespace

int CheckSmsLibraryForm(const SmsLibraryForm& form) {
    if (form.label.empty() || form.dllName.empty() || form.name.empty())
        return kTextLibraryIncomplete;
    return 0;
}

bool LoadSmsLibrary(const std::string& server, int webPort, SmsLibraryForm& form) {
    if (server.empty() || form.idText.empty()) return false;
    const notification_web::Reply reply = notification_web::ExchangeQuiet(
        notification_web::WebBase(server, webPort) +
            "/getCSmsDll.json?opt=3&ID=" + notification_web::QueryValue(form.idText),
        kLibraryReadTimeoutSeconds);
    if (!reply.received) return false;
    NamedItemList record;
    record.Jsonin(reply.text);
    form.idText = std::to_string(record.m_nId);
    form.label = record.m_strLabel;
    form.param = record.m_strParam;
    form.dllName = record.m_strDllName;
    form.name = record.m_strName;
    return true;
}
