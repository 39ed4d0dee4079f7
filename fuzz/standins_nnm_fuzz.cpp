// Feeds arbitrary bytes to the stand-in network-management service's readers: the first byte
// picks the reader (modulo 3: a command record's texts and lists, one row of each table of a
// device's view, a search script); the rest is its input. Every text read stays inside the
// record's area it came from.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "standins/nnm_device_view.h"
#include "standins/nnm_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 3;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
    switch (which) {
        case 0: {
            // A record as it arrives: any length, the areas at their offsets.
            for (std::size_t at : {0u, 1024u, 2048u, 3072u, 3172u}) {
                const std::string text = standins::NnmRecordText(bytes, input.size(), at, 1024);
                if (text.size() > 1024) std::abort();
                std::size_t total = 0;
                for (const std::string& item :
                     standins::NnmRecordList(bytes, input.size(), at, 1024))
                    total += item.size() + 1;
                if (total > 1025) std::abort();
            }
            break;
        }
        case 1: {
            standins::NnmInterfaceRow row;
            if (standins::ReadNnmInterfaceRow(1, input, row)) {
                standins::NnmInterfaceRow again;
                if (!standins::ReadNnmInterfaceRow(1, standins::WriteNnmInterfaceRow(row), again))
                    std::abort();  // what is written reads back
            }
            standins::NnmForwardingRow forwarding;
            standins::ReadNnmForwardingRow(input, forwarding);
            standins::NnmArpRow arp;
            standins::ReadNnmArpRow(input, arp);
            standins::NnmAddressRow address;
            standins::ReadNnmAddressRow(input, address);
            std::int64_t value = 0;
            standins::ReadNnmInt(input, value);
            break;
        }
        default: {
            std::vector<standins::NnmScriptStep> steps;
            standins::ReadNnmScript(input, steps);
            break;
        }
    }
    return 0;
}
