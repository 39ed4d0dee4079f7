#include "request.h"

#include <cstring>

#include "wire.h"

namespace standins::hqu {
namespace {

// Commands whose body is a NUL-terminated text announced by the head's argument.
bool TakesTextBody(int32_t command) {
    switch (command) {
        case 2:
        case 4:
        case 6:
        case 7:
        case 8:
        case 256:
        case 272:
        case 274:
        case 278:
        case 279:
        case 292:
            return true;
        default:
            return false;
    }
}

int32_t FixedBodySize(int32_t command) {
    switch (command) {
        case 33:
            return kRegTSInfoSize;
        case 35:
            return kRegTSInfoExSize;
        case 96:
            return kRegDSInfoSize;
        case 101:
            return kRegDSInfoExSize;
        default:
            return 0;
    }
}

bool IsKnownCommand(int32_t command) {
    if (command >= 1 && command <= 8) return true;
    switch (command) {
        case 32:
        case 33:
        case 35:
        case 96:
        case 97:
        case 99:
        case 100:
        case 101:
        case 256:
        case 272:
        case 273:
        case 274:
        case 276:
        case 277:
        case 278:
        case 279:
        case 280:
        case 281:
        case 288:
        case 289:
        case 290:
        case 291:
        case 292:
        case 293:
        case 294:
        case 295:
        case 512:
            return true;
        default:
            return false;
    }
}

}  // namespace

HeadResult ParseHead(const uint8_t* p, RequestHead* head, BodySpec* body) {
    *head = RequestHead{};
    *body = BodySpec{};
    if (GetI32(p) != kRequestHeadSize) return HeadResult::BadFraming;
    head->command = GetI32(p + 4);
    head->argument = GetI32(p + 60);
    const uint8_t* field = p + kNameFieldOffset;
    const void* nul = std::memchr(field, 0, kNameFieldWidth);
    head->name = GetText(field, kNameFieldWidth);
    head->name_ok = nul != nullptr && head->name.size() <= kMaxName;
    if (!IsKnownCommand(head->command)) return HeadResult::UnknownCommand;
    if (TakesTextBody(head->command)) {
        if (head->argument < 1 || head->argument > kMaxRequestText) return HeadResult::BadFraming;
        body->kind = BodyKind::Text;
        body->size = head->argument;
    } else if (int32_t fixed = FixedBodySize(head->command); fixed > 0) {
        body->kind = BodyKind::Fixed;
        body->size = fixed;
    }
    return HeadResult::Ok;
}

bool BodyText(const uint8_t* p, size_t size, std::string* text) {
    const void* nul = std::memchr(p, 0, size);
    if (nul == nullptr) return false;
    text->assign(reinterpret_cast<const char*>(p), static_cast<const uint8_t*>(nul) - p);
    return true;
}

bool ParseTaskServerRegistration(const uint8_t* p, size_t size, bool ex,
                                 TaskServerRegistration* out) {
    const int32_t expected = ex ? kRegTSInfoExSize : kRegTSInfoSize;
    if (size != static_cast<size_t>(expected) || GetI32(p) != expected) return false;
    TaskServerRegistration r;
    r.name = GetText(p + 4, 50);
    r.label = GetText(p + 54, 100);
    r.address = GetText(p + 154, 50);
    r.number[0] = GetI32(p + 204);
    r.value1 = GetF64(p + 208);
    r.number[1] = GetI32(p + 216);
    r.number[2] = GetI32(p + 220);
    r.number[3] = GetI32(p + 224);
    r.number[4] = GetI32(p + 228);
    r.flag1 = p[232] == 1;
    r.flag2 = p[233] == 1;
    if (ex) {
        r.text4 = GetText(p + 234, 50);
        r.text5 = GetText(p + 284, 50);
        r.flag3 = p[334] == 1;
    }
    *out = std::move(r);
    return true;
}

bool ParseDeviceServerRegistration(const uint8_t* p, size_t size, bool ex,
                                   DeviceServerRegistration* out) {
    const int32_t expected = ex ? kRegDSInfoExSize : kRegDSInfoSize;
    if (size != static_cast<size_t>(expected) || GetI32(p) != expected) return false;
    DeviceServerRegistration r;
    r.name = GetText(p + 4, 50);
    r.number1 = GetI32(p + 56);
    r.number2 = GetI32(p + 60);
    r.flag1 = p[64] == 1;
    if (ex) {
        r.text2 = GetText(p + 65, 50);
        r.text3 = GetText(p + 115, 50);
    }
    *out = std::move(r);
    return true;
}

bool IsAcceptableName(const std::string& name, size_t max) {
    if (name.empty() || name.size() > max) return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    }
    return true;
}

}  // namespace standins::hqu
