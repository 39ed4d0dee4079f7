// The e-mail sender and receiver lists of a list reply: a JSON object whose members
// "SendEmail_<n>" (senders) or "ReceiveEmail_<n>" (receivers), n from 1 to the member count,
// each hold one record's JSON as a text.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "console/notification/email_setting_json.h"

class EmailListJson {
public:
    // Empties the sender (form 1) or receiver (form 2) list.
    void Clear(int form);

    std::vector<std::unique_ptr<EmailSettingJson>> m_senders;
    std::vector<std::unique_ptr<EmailSettingJson>> m_receivers;
    std::mutex m_lock;
};

// Empties the holder's list of the form and fills it from the reply: one record per member
// counted, in member order; a member that is missing or whose text does not read gives a
// record with its initial values. 1, or 20 when the reply is not a JSON object ("parse()
// failed \n" on standard output; the list stays empty).
int ParseEmailListJson(EmailListJson& holder, const std::string& reply, int form);
