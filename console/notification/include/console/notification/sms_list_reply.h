// The SMS list replies of the web service: a JSON object whose members "SendSms<i>" (no
// underscore), i from 1 to the member count, each hold one record's wire form as a text.
#pragma once

#include <string>
#include <vector>

// The members' texts in order (a missing or non-text member gives the empty text, which reads
// as a record with its initial values); false when the reply is not a JSON object.
bool ReadSmsListReply(const std::string& reply, std::vector<std::string>& texts);
