#include "console/alerts/operate_group.h"

#include <cstdio>

#include <json/json.h>

#include "console/data/json_text.h"

namespace alerts {

std::int32_t CoperateGroup::JsonAllin(std::list<CGroupData::Record>& groups,
                                      const std::string& text) {
    Json::Value root;
    if (!ReadJsonText(text, root) || !root.isObject()) {
        std::printf("CoperateGroup::JsonAllin() reader.parse() failed\n");
        std::fflush(stdout);
        return 1000;
    }
    const unsigned count = root.size();
    for (unsigned i = 1; i <= count; ++i) {
        std::string member;
        if (!CopyJsonString(root, ("Group_" + std::to_string(i)).c_str(), member)) return 1000;
        CGroupData::Record group;
        if (CGroupData::Jsonin(member, group) != 1) return 1000;
        groups.push_back(std::move(group));
    }
    return 1;
}

}  // namespace alerts
