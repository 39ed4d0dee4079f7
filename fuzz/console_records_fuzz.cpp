// Feeds arbitrary bytes to the console's readers of record replies: the record-list text, the
// passive-log XML, the current-states reply and data lines (values and definitions). The first
// byte picks the reader; the rest is its input.
#include <cstdint>
#include <string>

#include "console/data/data_line.h"
#include "console/data/record_queries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 5;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string text = input.substr(0, input.find('\0'));
    std::list<CReturn*> definitions;
    RecordRows rows;
    switch (which) {
        case 0: {
            CReturn filter;
            filter.m_strName = "a";
            std::list<CReturn*> only{&filter};
            ParseRecordReplyText(text.c_str(), &rows, (text.size() & 1) ? &only : nullptr);
            break;
        }
        case 1:
            ParseLogReplyXml(&definitions, text.c_str(), &rows);
            break;
        case 2: {
            std::unordered_map<std::string, std::int32_t> names;
            std::unordered_map<std::int32_t, std::int32_t> ids;
            ParseAllDynReply(text, names, ids);
            break;
        }
        case 3: {
            RecordRow row;
            ExpandDataLine(text, row);
            break;
        }
        case 4: {
            RecordRow scratch;
            DefineDataLineOutputs(text, scratch, &definitions);
            break;
        }
    }
    for (CReturn* d : definitions) delete d;
    return 0;
}
