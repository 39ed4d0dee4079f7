// Feeds arbitrary bytes to the console's readers of record replies: the record-list text, the
// passive-log XML, the current-states reply, data lines (values and definitions) and sub-tree
// images of the tree of keys. The first byte picks the reader; the rest is its input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/data/data_line.h"
#include "console/data/record_queries.h"
#include "console/data/sub_tree_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 6;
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
        case 5: {
            // A read image is a tree: every key but the first is the child of exactly one
            // earlier key, and each key is found again by its path.
            CSubTreeImage image;
            if (!image.Read(data + 1, size - 1)) {
                if (!image.Keys().empty()) std::abort();
                break;
            }
            std::vector<int> parents(image.Keys().size(), 0);
            for (std::size_t k = 0; k < image.Keys().size(); ++k)
                for (std::size_t child : image.Keys()[k].children) {
                    if (child <= k || child >= parents.size()) std::abort();
                    ++parents[child];
                }
            for (std::size_t k = 1; k < parents.size(); ++k)
                if (parents[k] != 1) std::abort();
            const std::string& path = image.KeyPath();
            const std::size_t cut = path.find('\\');
            if (cut != std::string::npos && cut > 0 && cut + 1 < path.size() &&
                path.find('\\', cut + 1) == std::string::npos &&
                image.Find(path.substr(0, cut), path.substr(cut + 1)) != 0)
                std::abort();
            break;
        }
    }
    for (CReturn* d : definitions) delete d;
    return 0;
}
