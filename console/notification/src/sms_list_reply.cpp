#include "console/notification/sms_list_reply.h"

#include <json/json.h>

#include "console/data/json_text.h"

bool ReadSmsListReply(const std::string& reply, std::vector<std::string>& texts) {
    Json::Value root;
    if (!ReadJsonText(reply, root) || !root.isObject()) return false;
    const Json::ArrayIndex count = root.size();
    for (Json::ArrayIndex i = 1; i <= count; ++i) {
        std::string text;
        CopyJsonString(root, ("SendSms" + std::to_string(i)).c_str(), text);
        texts.push_back(std::move(text));
    }
    return true;
}
