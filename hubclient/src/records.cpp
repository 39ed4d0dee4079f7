#include "records.h"

#include "wire.h"

namespace hubclient {
namespace {

constexpr size_t kShortText = 50;
constexpr size_t kLabelText = 100;

bool put_ts_common(char* b, const std::string& name, const std::string& label,
                   const std::string& address, int32_t n1, double v1, int32_t n2, int32_t n3,
                   int32_t n4, int32_t n5, bool f1, bool f2) {
    if (!PutText(b, 4, kShortText, name) || !PutText(b, 54, kLabelText, label) ||
        !PutText(b, 154, kShortText, address)) {
        return false;
    }
    PutI32(b, 204, n1);
    PutF64(b, 208, v1);
    PutI32(b, 216, n2);
    PutI32(b, 220, n3);
    PutI32(b, 224, n4);
    PutI32(b, 228, n5);
    b[232] = f1 ? 1 : 0;
    b[233] = f2 ? 1 : 0;
    return true;
}

}  // namespace

bool EncodeRegTSInfo(const RegTSInfo& i, std::vector<char>* block) {
    block->assign(kRegTSInfoSize, 0);
    char* b = block->data();
    PutI32(b, 0, kRegTSInfoSize);
    return put_ts_common(b, i.name, i.label, i.address, i.number1, i.value1, i.number2, i.number3,
                         i.number4, i.number5, i.flag1, i.flag2);
}

bool EncodeRegTSInfoEx(const RegTSInfoEx& i, std::vector<char>* block) {
    block->assign(kRegTSInfoExSize, 0);
    char* b = block->data();
    PutI32(b, 0, kRegTSInfoExSize);
    if (!put_ts_common(b, i.name, i.label, i.address, i.number1, i.value1, i.number2, i.number3,
                       i.number4, i.number5, i.flag1, i.flag2)) {
        return false;
    }
    if (!PutText(b, 234, kShortText, i.text4) || !PutText(b, 284, kShortText, i.text5))
        return false;
    b[334] = i.flag3 ? 1 : 0;
    return true;
}

bool EncodeRegDSInfo(const RegDSInfo& i, std::vector<char>* block) {
    block->assign(kRegDSInfoSize, 0);
    char* b = block->data();
    PutI32(b, 0, kRegDSInfoSize);
    if (!PutText(b, 4, kShortText, i.name)) return false;
    PutI32(b, 56, i.number1);
    PutI32(b, 60, i.number2);
    b[64] = i.flag1 ? 1 : 0;
    return true;
}

bool EncodeRegDSInfoEx(const RegDSInfoEx& i, std::vector<char>* block) {
    block->assign(kRegDSInfoExSize, 0);
    char* b = block->data();
    PutI32(b, 0, kRegDSInfoExSize);
    if (!PutText(b, 4, kShortText, i.name)) return false;
    PutI32(b, 56, i.number1);
    PutI32(b, 60, i.number2);
    b[64] = i.flag1 ? 1 : 0;
    return PutText(b, 65, kShortText, i.text2) && PutText(b, 115, kShortText, i.text3);
}

int DecodeTSInfo(const char* b, TSInfo* info) {
    if (GetI32(b, 0) != static_cast<int32_t>(kTSInfoSize)) return kMalformedReply;
    const uint32_t flags = static_cast<uint32_t>(GetI32(b, 244));
    info->name = GetText(b, 4, 50);
    info->label = GetText(b, 54, 100);
    info->address = GetText(b, 154, 50);
    info->number1 = GetI32(b, 204);
    info->number2 = GetI32(b, 208);
    info->number3 = GetI32(b, 212);
    info->value1 = GetF64(b, 248);
    info->value2 = GetF64(b, 256);
    info->time = GetI64(b, 264);
    info->flag1 = (flags & 1) != 0;
    info->flag2 = (flags & 2) != 0;
    info->flag3 = (flags & 8) != 0;
    info->flag4 = (flags & 4) != 0;
    info->number4 = GetI32(b, 216);
    info->value3 = GetF64(b, 224);
    info->number5 = GetI32(b, 232);
    return kOk;
}

int DecodeDBSInfo(const char* b, DBSInfo* info) {
    if (GetI32(b, 0) != static_cast<int32_t>(kDBSInfoSize)) return kMalformedReply;
    const uint32_t flags = static_cast<uint32_t>(GetI32(b, 64));
    info->name = GetText(b, 4, 52);
    info->flag1 = (flags & 1) != 0;
    info->flag2 = (flags & 2) != 0;
    info->flag3 = (flags & 8) != 0;
    info->flag4 = (flags & 4) != 0;
    info->number1 = GetI32(b, 56);
    info->number2 = GetI32(b, 60);
    info->number3 = GetI32(b, 72);
    info->number4 = GetI32(b, 76);
    return kOk;
}

int DecodeOverall(const char* b, HqUOverall* overall) {
    if (GetI32(b, 0) != static_cast<int32_t>(kOverallSize)) return kMalformedReply;
    for (int i = 0; i < 13; ++i) overall->number[i] = GetI32(b, 8 + 4 * i);
    for (int i = 0; i < 8; ++i) overall->value[i] = GetF64(b, 64 + 8 * i);
    return kOk;
}

int DecodeRegTSReply(const char* b, RegTSReply* reply) {
    if (GetI32(b, 0) != static_cast<int32_t>(kRegTSReplySize)) return kMalformedReply;
    if (int32_t status = GetI32(b, 208); status != 0) return status;
    reply->name = GetText(b, 4, 50);
    reply->label = GetText(b, 54, 100);
    reply->address = GetText(b, 154, 50);
    reply->flag1 = b[204] == 1;
    return kOk;
}

int DecodeRegTSReplyEx(const char* b, RegTSReplyEx* reply) {
    if (GetI32(b, 0) != static_cast<int32_t>(kRegTSReplyExSize)) return kMalformedReply;
    if (int32_t status = GetI32(b, 208); status != 0) return status;
    reply->name = GetText(b, 4, 50);
    reply->label = GetText(b, 54, 100);
    reply->address = GetText(b, 154, 50);
    reply->flag1 = b[204] == 1;
    reply->text4 = GetText(b, 212, 50);
    reply->text5 = GetText(b, 262, 50);
    return kOk;
}

}  // namespace hubclient
