// Feeds arbitrary bytes to the readers of the stored texts of users and groups: "FuncRight" and
// relation entries (";"-ended key lists), right lists (","-ended), and the relation edits made
// when members change or a group is deleted. The first byte picks the reader; for the edits the
// input is "key NUL text".
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/core/right_lists.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0: {
            // What is split joins back into the start of the text, item for item.
            const KeyList items = SplitKeyList(input);
            const std::string joined = JoinKeyList(items);
            Check(input.compare(0, joined.size(), joined) == 0);
            for (const std::string& item : items)
                Check(!item.empty() && item.find(';') == std::string::npos);
            break;
        }
        case 1: {
            const RightList rights = SplitRightList(input);
            const std::string joined = JoinRightList(rights);
            Check(input.compare(0, joined.size(), joined) == 0);
            Check(joined.size() == input.size() ||
                  input.find(',', joined.size()) == std::string::npos);
            break;
        }
        case 2: {
            const std::size_t nul = input.find('\0');
            const std::string key = input.substr(0, nul);
            const std::string text = nul == std::string::npos ? "" : input.substr(nul + 1);
            const std::string stripped = StripGroupFromRelation(text, key);
            Check(stripped.size() <= text.size());
            if (!key.empty()) {
                for (const std::string& item : SplitKeyList(stripped))
                    Check(item != key && item.rfind(key + ".", 0) != 0);
            }
            Check(StripGroupFromRelation(stripped, key) == stripped);
            break;
        }
        default: {
            const std::size_t nul = input.find('\0');
            const std::string what = input.substr(0, nul);
            std::string text = nul == std::string::npos ? "" : input.substr(nul + 1);
            const std::size_t before = text.size();
            const bool removed = RemoveFirstOccurrence(text, what);
            Check(removed ? text.size() + what.size() == before : text.size() == before);
            break;
        }
    }
    return 0;
}
