#include "console/data/group_data.h"

#include <cstdio>

#include <json/json.h>

#include "console/data/json_text.h"

std::string CGroupData::Json() {
    std::lock_guard<std::mutex> hold(m_lock);
    Json::Value root(Json::objectValue);
    root["IsGroup"] = IsGroup;
    root["Label"] = Label;
    root["GroupId"] = GroupId;
    return WriteJsonStyled(root);
}

std::int32_t CGroupData::Jsonin(const std::string& text, Record& out) {
    Json::Value root;
    if (!ReadJsonText(text, root)) {
        std::printf("CGroupData::Jsonin() reader.parse() failed\n");
        std::fflush(stdout);
        return 1000;
    }
    CopyJsonInt(root, "IsGroup", out.IsGroup);
    CopyJsonString(root, "Label", out.Label);
    CopyJsonInt(root, "GroupId", out.GroupId);
    return 1;
}
