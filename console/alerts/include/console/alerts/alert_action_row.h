// The texts of one row of the actions page: the kind, the detail and the states. The detail
// names an e-mail or SMS action's receivers as the notification settings store them in the tree
// of keys (each name followed by "; "), then its extra addresses or numbers, without the ";"
// characters at the end; the other kinds fill their texts of the text table with their values
// through the checked formatter. An SNMP-trap row reads "SNMP TRAP" in the kind column.
#pragma once

#include <functional>
#include <string>

namespace alerts {

class CAlertAction;

struct AlertActionRow {
    std::string kind;
    std::string detail;
    std::string states;
};

// The name of a receiver by kind (0 e-mail, 1 SMS) and id; empty when it cannot be read.
using ReceiverNameLookup = std::function<std::string(int kind, int id)>;

// Texts come from the data host.
AlertActionRow MakeAlertActionRow(const CAlertAction& action, const ReceiverNameLookup& names);

// The receiver's name from the tree of keys through a ZQ_INI key handle: the `Label` of
// tongxun\email\receive\email_<id> (e-mail) or tongxun\SMSCommConfig\receive\sms_<id> (SMS,
// whose store keeps it as `m_strName` when it has no `Label`); empty when missing.
std::string ReadReceiverName(void*& key, int kind, int id);

// The kind's name in the kind column; empty for a kind that is not one of the six.
std::string AlertActionKindName(int kind);

}  // namespace alerts
