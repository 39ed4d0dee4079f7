// The key-change page getDBWei.json: list the sub-keys of, write or read one property of a key
// under the main key ZQ_INI. The request is a JSON record in the `json` query value (wholly
// percent-encoded by the console); the answer is a four-byte status field ("1" or "0" padded
// with blanks, so that a reader that stops at the first NUL still sees the payload) followed by
// the payload.
#pragma once

#include <map>
#include <string>

#include "web_pages.h"

namespace standins::web {

struct DBWeiQuery {
    int operation = 0;  // 2 list sub-keys, 4 write a property, 7 read a property
    std::string mainKey;
    std::string path;  // SubKey, then "\" and KeyName when that is not empty
    std::string dataName;
    int dataType = -1;  // 1 number, 2 text
    std::string dataValue;
};

// Checks and decodes one request: the operation number and the decoded JSON text. False (with
// the reason) for bad JSON, another main key than ZQ_INI, a key path with an empty component,
// control characters or 256 bytes or more, a property name that is empty or has control
// characters, a type other than 1 or 2 where a property is involved, or an unknown operation.
bool ParseDBWeiQuery(const std::string& operation, const std::string& json, DBWeiQuery& out,
                     std::string* why);
// The status field and payload for an answer.
std::string DBWeiBody(bool ok, const std::string& payload);

HttpReply DBWei(const std::map<std::string, std::string>& query, const PageContext& context);

}  // namespace standins::web
