#include "request.h"

#include <algorithm>

#include "wire.h"

namespace standins {
namespace {

class Parser {
public:
    Parser(ByteSource& source, Request& request, std::string* why)
        : source_(source), request_(request), why_(why) {}

    ParseStatus Run();

private:
    ParseStatus Fail(ParseStatus status, const std::string& why) {
        if (why_) *why_ = why;
        return status;
    }
    // A fixed block whose first int32 must be its own length.
    ParseStatus Fixed(uint32_t size, std::string& out, const char* what) {
        out.assign(size, '\0');
        if (!source_.ReadExact(out.data(), size)) return Fail(ParseStatus::kTruncated, what);
        if (wire::GetU32(reinterpret_cast<const uint8_t*>(out.data())) != size)
            return Fail(ParseStatus::kMalformed, std::string(what) + ": wrong length word");
        return ParseStatus::kOk;
    }
    ParseStatus Body(uint32_t size) { return Fixed(size, request_.body, "body"); }
    ParseStatus FixedPart(uint32_t size, const char* what) {
        request_.parts.emplace_back();
        return Fixed(size, request_.parts.back(), what);
    }
    // Exactly n bytes with no length word of their own. The part grows with the bytes that
    // arrive, never ahead of them by more than what arrived (or a first step): a length word
    // alone costs no memory and no time.
    ParseStatus RawPart(uint32_t n, const char* what) {
        constexpr size_t kFirstStep = 64u << 10;
        std::string& part = request_.parts.emplace_back();
        while (part.size() < n) {
            const size_t have = part.size();
            const size_t step = std::min<size_t>(n - have, std::max(kFirstStep, have));
            part.resize(have + step);
            if (!source_.ReadExact(part.data() + have, step)) {
                part.resize(have);
                return Fail(ParseStatus::kTruncated, what);
            }
        }
        return ParseStatus::kOk;
    }
    // An int32 byte count followed by that many bytes.
    ParseStatus Counted(const char* what, uint32_t limit = kMaxBlock) {
        uint8_t word[4];
        if (!source_.ReadExact(word, 4)) return Fail(ParseStatus::kTruncated, what);
        int32_t n = wire::GetI32(word);
        if (n < 0 || static_cast<uint32_t>(n) > limit)
            return Fail(ParseStatus::kMalformed, std::string(what) + ": length out of range");
        return RawPart(static_cast<uint32_t>(n), what);
    }

    ParseStatus Database();
    ParseStatus Queue();
    ParseStatus Tree();
    ParseStatus System();

    ByteSource& source_;
    Request& request_;
    std::string* why_;
};

ParseStatus Parser::Run() {
    uint8_t head[12];
    // A connection that ends between requests ends cleanly; one that ends inside a head does not.
    if (!source_.ReadExact(head, 1)) return ParseStatus::kEnd;
    if (!source_.ReadExact(head + 1, 11)) return Fail(ParseStatus::kTruncated, "request head");
    request_.service = wire::GetI32(head + 4);
    request_.command = wire::GetI32(head + 8);
    if (wire::GetI32(head) != 12) return Fail(ParseStatus::kMalformed, "request head length");
    switch (request_.service) {
        case kDatabase:
            return Database();
        case kQueue:
            return Queue();
        case kTree:
            return Tree();
        case kSystem:
            return System();
        default:
            return Fail(ParseStatus::kUnknown, "unknown service");
    }
}

ParseStatus Parser::Database() {
    if (request_.command == 1) return Body(180);
    if (request_.command != 4) return Fail(ParseStatus::kUnknown, "unknown database command");
    if (auto s = Body(272); s != ParseStatus::kOk) return s;
    const auto* body = reinterpret_cast<const uint8_t*>(request_.body.data());
    uint32_t first = wire::GetU32(body + 264);
    switch (request_.operation()) {
        case 1:  // create: [extra text block] field list
            if (first & 0x20) {
                if (auto s = FixedPart(56, "extra text block"); s != ParseStatus::kOk) return s;
            }
            return Counted("field list");
        case 2:
        case 5:
        case 16:
        case 17:
        case 21:
        case 22:
            return ParseStatus::kOk;
        case 3:  // append: value list, or name list and value list
            if (first == 2) {
                if (auto s = Counted("name list"); s != ParseStatus::kOk) return s;
            }
            return Counted("value list");
        case 4: {  // selection: selector and the block of its kind
            if (auto s = FixedPart(32, "record selector"); s != ParseStatus::kOk) return s;
            switch (static_cast<uint8_t>(request_.parts.back()[4])) {
                case 5:
                    return FixedPart(16, "record id block");
                case 6: {
                    if (auto s = FixedPart(60, "field condition block"); s != ParseStatus::kOk)
                        return s;
                    int32_t v = wire::GetI32(
                        reinterpret_cast<const uint8_t*>(request_.parts.back().data()) + 56);
                    if (v < 0 || static_cast<uint32_t>(v) > kMaxBlock)
                        return Fail(ParseStatus::kMalformed, "condition value length out of range");
                    return RawPart(static_cast<uint32_t>(v), "condition value");
                }
                case 7:
                    return FixedPart(12, "point block");
                default:
                    return ParseStatus::kOk;  // kinds without a block; unknown kinds are refused
                                              // later
            }
        }
        case 7:  // update: the 8-byte record id (counted), then the value list
            if (auto s = Counted("record id"); s != ParseStatus::kOk) return s;
            if (request_.parts.back().size() != 8)
                return Fail(ParseStatus::kMalformed, "record id length");
            return Counted("value list");
        case 8:
            return FixedPart(24, "record position block");
        case 9:
            if (auto s = FixedPart(24, "record position block"); s != ParseStatus::kOk) return s;
            return Counted("value list");
        case 18:
            return Counted("value list");
        case 19:
            if (auto s = FixedPart(16, "creation time block"); s != ParseStatus::kOk) return s;
            return Counted("value list");
        case 20:
            return FixedPart(260, "rename block");
        default:
            return Fail(ParseStatus::kUnknown, "unknown table operation");
    }
}

ParseStatus Parser::Queue() {
    switch (request_.command) {
        case 2:
            return Body(164);
        case 7:
            return ParseStatus::kOk;
        case 5:
            if (auto s = Body(12); s != ParseStatus::kOk) return s;
            if (request_.operation() == 1) return Counted("queue record");
            if (request_.operation() < 1 || request_.operation() > 8)
                return Fail(ParseStatus::kUnknown, "unknown queue operation");
            return ParseStatus::kOk;
        default:
            return Fail(ParseStatus::kUnknown, "unknown queue command");
    }
}

ParseStatus Parser::Tree() {
    switch (request_.command) {
        case 3:
            return Body(520);
        case 9:
            return ParseStatus::kOk;
        case 10:
            return Counted("sub-tree image", kMaxImage);
        case 8:
            if (auto s = Body(268); s != ParseStatus::kOk) return s;
            switch (request_.operation()) {
                case 7:
                case 10:
                    return Counted("property record");
                case 1:
                case 2:
                case 3:
                case 4:
                case 5:
                case 6:
                case 8:
                case 9:
                case 48:
                    return ParseStatus::kOk;
                default:
                    return Fail(ParseStatus::kUnknown, "unknown key operation");
            }
        default:
            return Fail(ParseStatus::kUnknown, "unknown tree command");
    }
}

ParseStatus Parser::System() {
    switch (request_.command) {
        case 21:
        case 23:
            return ParseStatus::kOk;
        case 22:
            if (auto s = Body(308); s != ParseStatus::kOk) return s;
            if (request_.operation() == 2) return Counted("ini value");
            if (request_.operation() != 1)
                return Fail(ParseStatus::kUnknown, "unknown ini operation");
            return ParseStatus::kOk;
        case 24:
            return Body(268);
        case 37: {
            if (auto s = Body(164); s != ParseStatus::kOk) return s;
            int32_t n = wire::GetI32(reinterpret_cast<const uint8_t*>(request_.body.data()) + 8);
            if (n < 0 || n > 65536)
                return Fail(ParseStatus::kMalformed, "registration text length");
            return RawPart(static_cast<uint32_t>(n), "registration text");
        }
        default:
            return Fail(ParseStatus::kUnknown, "unknown system command");
    }
}

}  // namespace

ParseStatus ReadRequest(ByteSource& source, Request& request, std::string* why) {
    request = Request{};
    return Parser(source, request, why).Run();
}

}  // namespace standins
