// The message templates an e-mail, SMS or SNMP-trap action may name: the sub-keys of
// tongxun\EmailTpl (e-mail) or tongxun\SmsTpl (SMS and trap texts) in the server's ZQ_INI tree.
// A sub-key's name is the key an action stores, its TplName the name shown. One sub-key of each
// folder is the notification settings' own (text 33406 for e-mail, 34805 for SMS) and is never
// offered. User-interface thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace alerts {

struct AlertMessageTemplate {
    std::string key;
    std::string name;
};

enum class AlertTemplateFolder { kEmail, kSms };

constexpr int kTextEmailTemplateSkipped = 33406;
constexpr int kTextSmsTemplateSkipped = 34805;

// The folder's templates in listed order through an open ZQ_INI handle, the sub-key named
// `skipped` left out; empty when the folder cannot be listed.
std::vector<AlertMessageTemplate> ReadAlertMessageTemplates(void*& key, AlertTemplateFolder folder,
                                                            const std::string& skipped);
// The same on the console's server, through a leased handle, skipping the folder's own sub-key
// (its text from the data host).
std::vector<AlertMessageTemplate> ServerAlertMessageTemplates(AlertTemplateFolder folder);

using AlertTemplateSource = std::function<std::vector<AlertMessageTemplate>(AlertTemplateFolder)>;

}  // namespace alerts
