// One alert group as it travels to and from the web service in JSON: {"GroupId", "IsGroup",
// "Label"}, written in the indented form, the label in the console's code page.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

class CGroupData {
public:
    // The record read from JSON.
    struct Record {
        std::int32_t IsGroup = -1;
        std::string Label;
        std::int32_t GroupId = -1;
    };

    // The indented JSON of the group, written under the lock.
    std::string Json();
    // Parses `text` and copies IsGroup and GroupId only when they are JSON integers and Label
    // only when it is a JSON string; 1, or 1000 (after "CGroupData::Jsonin() reader.parse()
    // failed" on standard output) when the text does not parse.
    static std::int32_t Jsonin(const std::string& text, Record& out);

    std::int32_t IsGroup = -1;
    std::string Label;
    std::int32_t GroupId = -1;

private:
    std::mutex m_lock;
};
