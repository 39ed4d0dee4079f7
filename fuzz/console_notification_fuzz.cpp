// Feeds arbitrary bytes to the notification settings' readers: the first byte picks the reader
// (the console's list replies, records, SMS readers and user id lists; the stand-in's record
// decoders of its sender, receiver, modem, library and SMS receiver paths), the rest is its input.
#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "console/data/named_item_list.h"
#include "console/notification/email_list_json.h"
#include "console/notification/email_setting_json.h"
#include "console/notification/sms_list_reply.h"
#include "console/notification/sms_receiver_json.h"
#include "console/notification/user_id_list.h"
#include "notification_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 12;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (which) {
        case 0:
        case 1: {
            EmailListJson list;
            ParseEmailListJson(list, text, which + 1);
            for (const auto& r : list.m_senders) r->Json(1);
            for (const auto& r : list.m_receivers) r->Json(2);
            break;
        }
        case 2:
        case 3: {
            EmailSettingJson record;
            record.Jsonin(text, which - 1);
            record.Json(which - 1);
            break;
        }
        case 4: {
            SmsReceiverJson receiver;
            receiver.Jsonin(text);
            receiver.Json();
            break;
        }
        case 5: {
            std::vector<std::string> texts;
            ReadSmsListReply(text, texts);
            for (const std::string& t : texts) {
                NamedItemList device;
                device.Jsonin(t);
            }
            break;
        }
        case 6:
            FormatUserIds(ParseUserIds(text));
            break;
        default: {
            std::list<std::pair<std::string, vorn::VariableData>> props;
            int id = 0;
            standins::web::NotificationRecordFromJson(
                static_cast<standins::web::NotificationKind>(which - 7), text, props, id);
            break;
        }
    }
    return 0;
}
