// Feeds arbitrary bytes to the HqU's request reader as one connection's stream: each head is
// read, the body it announces is cut from what follows (the stream ends where a body would run
// past the input), and the body is read as the command's text or registration block.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "registry.h"
#include "request.h"
#include "wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace standins::hqu;
    size_t pos = 0;
    while (size - pos >= static_cast<size_t>(kRequestHeadSize)) {
        RequestHead head;
        BodySpec body;
        const HeadResult result = ParseHead(data + pos, &head, &body);
        if (result == HeadResult::BadFraming) break;
        if (head.name_ok && head.name.size() > kMaxName) std::abort();
        pos += kRequestHeadSize;
        if (body.size < 0 || body.size > kMaxRequestText + kRegTSInfoExSize) std::abort();
        if (size - pos < static_cast<size_t>(body.size)) break;
        const uint8_t* p = data + pos;
        const size_t n = static_cast<size_t>(body.size);
        pos += n;
        if (result == HeadResult::UnknownCommand) break;  // answered, then the connection closes
        std::string text;
        switch (head.command) {
            case 33:
            case 35: {
                TaskServerRegistration r;
                if (ParseTaskServerRegistration(p, n, head.command == 35, &r)) {
                    if (r.name.size() > 50 || r.label.size() > 100) std::abort();
                    IsAcceptableName(r.name);
                }
                break;
            }
            case 96:
            case 101: {
                DeviceServerRegistration r;
                if (ParseDeviceServerRegistration(p, n, head.command == 101, &r))
                    IsAcceptableName(r.name);
                break;
            }
            default:
                if (body.kind == BodyKind::Text && BodyText(p, n, &text)) {
                    if (text.size() >= n) std::abort();
                    IsAcceptableName(text);
                    PlanDay day;
                    if (ParsePlanDay(text, &day)) {
                        PlanDay again;
                        if (!ParsePlanDay(FormatPlanDay(day), &again) || again.ranges != day.ranges)
                            std::abort();
                    }
                }
                break;
        }
    }
    return 0;
}
