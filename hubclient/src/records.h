// The HqU's fixed-size record blocks: request blocks built from the caller's records and reply
// blocks read into them.
#pragma once

#include <vector>

#include "hubclient/hubclient.h"

namespace hubclient {

constexpr size_t kTSInfoSize = 272;
constexpr size_t kDBSInfoSize = 80;
constexpr size_t kOverallSize = 128;
constexpr size_t kRegTSInfoSize = 240;
constexpr size_t kRegTSInfoExSize = 336;
constexpr size_t kRegTSReplySize = 212;
constexpr size_t kRegTSReplyExSize = 312;
constexpr size_t kRegDSInfoSize = 68;
constexpr size_t kRegDSInfoExSize = 168;
constexpr size_t kRegDSReplyExSize = 160;

// Request blocks: false when a text does not fit its field.
bool EncodeRegTSInfo(const RegTSInfo& info, std::vector<char>* block);
bool EncodeRegTSInfoEx(const RegTSInfoEx& info, std::vector<char>* block);
bool EncodeRegDSInfo(const RegDSInfo& info, std::vector<char>* block);
bool EncodeRegDSInfoEx(const RegDSInfoEx& info, std::vector<char>* block);

// Reply blocks of their exact size; the length word must match (kMalformedReply) and a
// non-zero status is returned before anything is assigned.
int DecodeTSInfo(const char* block, TSInfo* info);
int DecodeDBSInfo(const char* block, DBSInfo* info);
int DecodeOverall(const char* block, HqUOverall* overall);
int DecodeRegTSReply(const char* block, RegTSReply* reply);
int DecodeRegTSReplyEx(const char* block, RegTSReplyEx* reply);

}  // namespace hubclient
