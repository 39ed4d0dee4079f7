/*
 * Turns the server's reply into a list of sender or receiver records inside the holder. The form
 * argument selects both the list and the key prefix, and the holder's mutex guards the lists while
 * they are changed.
 */
#include "console/notification/email_list_json.h"

#include <json/json.h>

#include <cstdio>

#include "console/data/json_text.h"

void EmailListJson::Clear(int form) {
    std::lock_guard<std::mutex> hold(m_lock);
    if (form == EmailSettingJson::kSenderForm) m_senders.clear();
    if (form == EmailSettingJson::kReceiverForm) m_receivers.clear();
}

int ParseEmailListJson(EmailListJson& holder, const std::string& reply, int form) {
    // Clear locks m_lock itself, so it must run before the lock below; std::mutex cannot be taken
    // twice by one thread. A reply that fails to parse therefore leaves the list empty.
    holder.Clear(form);
    std::lock_guard<std::mutex> hold(holder.m_lock);
    Json::Value root;
    if (!ReadJsonText(reply, root) || !root.isObject()) {
        std::printf("parse() failed \n");
        std::fflush(stdout);
        return EmailSettingJson::kNotJson;
    }
    const char* prefix = form == EmailSettingJson::kSenderForm ? "SendEmail_" : "ReceiveEmail_";
    auto& list = form == EmailSettingJson::kSenderForm ? holder.m_senders : holder.m_receivers;
    const Json::ArrayIndex count = root.size();
    // Keys count from 1, not 0. A sender reply with two members is read as SendEmail_1 and
    // SendEmail_2, in that order whatever their order in the text.
    for (Json::ArrayIndex i = 1; i <= count; ++i) {
        std::string text;
        CopyJsonString(root, (prefix + std::to_string(i)).c_str(), text);
        auto record = std::make_unique<EmailSettingJson>();
        record->Jsonin(text, form);
        list.push_back(std::move(record));
    }
    return 1;
}
