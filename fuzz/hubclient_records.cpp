// The HqU reply-record readers on arbitrary bytes: each fixed block is cut or zero-padded to its
// size (the client always reads whole blocks), and the list data is split into texts.
#include <cstdint>
#include <vector>

#include "hub_call.h"
#include "records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto block = [&](size_t n) {
        std::vector<char> b(n, 0);
        for (size_t i = 0; i < n && i < size; ++i) b[i] = static_cast<char>(data[i]);
        return b;
    };
    TSInfo ts;
    hubclient::DecodeTSInfo(block(hubclient::kTSInfoSize).data(), &ts);
    DBSInfo dbs;
    hubclient::DecodeDBSInfo(block(hubclient::kDBSInfoSize).data(), &dbs);
    HqUOverall overall;
    hubclient::DecodeOverall(block(hubclient::kOverallSize).data(), &overall);
    RegTSReply reply;
    hubclient::DecodeRegTSReply(block(hubclient::kRegTSReplySize).data(), &reply);
    RegTSReplyEx reply_ex;
    hubclient::DecodeRegTSReplyEx(block(hubclient::kRegTSReplyExSize).data(), &reply_ex);
    std::vector<char> list(data, data + size);
    hubclient::SplitTexts(list);
    if (size >= 4) hubclient::SplitTexts(list, 4);
    return 0;
}
