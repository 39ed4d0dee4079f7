// Feeds arbitrary bytes to the node pages' readers of outside input: the first byte picks the
// reader, the rest is its input.
//   0  a progress pattern (a table text) filled with a number and cut to the frame's buffer
//   1  the three interval texts (lines of the input) and a number of seconds from its bytes
//   2  a device type from the server: its total panel, and the tab list of what it forwards
#include <cstdint>
#include <map>
#include <string>

#include "console/common/interval_text.h"
#include "console/common/progress_sender.h"
#include "console/data/data_host.h"
#include "console/pages/node/device_tab_list.h"

namespace {

class FuzzTextHost : public CDataHost {
public:
    std::map<int, std::string> texts;
    std::string LoadText(int id) override {
        auto found = texts.find(id);
        return found == texts.end() ? std::string() : found->second;
    }
};

std::int64_t NumberFrom(const std::string& text) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < text.size() && i < 8; ++i)
        value = value << 8 | static_cast<unsigned char>(text[i]);
    return static_cast<std::int64_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (which) {
        case 0: {
            const std::string filled = FormatProgressText(text, NumberFrom(text));
            if (filled.size() >= kProgressTextSize) __builtin_trap();
            break;
        }
        case 1: {
            FuzzTextHost host;
            const int ids[] = {kIntervalHoursText, kIntervalMinutesText, kIntervalSecondsText};
            std::size_t start = 0;
            for (int id : ids) {
                const std::size_t end = text.find('\n', start);
                host.texts[id] = text.substr(start, end == std::string::npos ? end : end - start);
                if (end == std::string::npos) break;
                start = end + 1;
            }
            SetDataHost(&host);
            FormatIntervalText(static_cast<int>(NumberFrom(text)));
            SetDataHost(nullptr);
            break;
        }
        default: {
            TotalPanelCodeFor(text);
            CDeviceTabList list;
            list.SetWan(!text.empty() && (text[0] & 1) != 0);
            for (unsigned char c : text) {
                const int kind = c % CDeviceTabList::kKindCount;
                if (c & 0x80)
                    list.HideTab(kind);
                else
                    list.ShowTab(kind);
                list.KindAtStrip(c % 9);
                list.StripOf(kind);
            }
            break;
        }
    }
    return 0;
}
