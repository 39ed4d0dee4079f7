// The web service's binary command channel: frames of a 32-bit integer value (tag 3, length N)
// and N bytes, the verbs the stand-in carries out, and the monitor work stream.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace standins::web {

constexpr int kMaxChunkBytes = 1024 * 1024;
constexpr int kMaxRequestFrame = 1024 * 1024;

std::string Frame(const std::string& body);
// Splits a command body into its verb and data (after the first zero byte; empty without one).
void SplitCommand(const std::string& body, std::string& verb, std::string& data);
// The identifiers of a stream parameter frame: "getsub=0", then zero-terminated ids.
std::vector<std::string> ParseStreamIds(const std::string& body);
// Packs records into chunks of whole records, none over the limit (a record over it travels
// alone).
std::vector<std::string> Chunk(const std::vector<std::string>& records, std::size_t limit);
// The stream head: "Start\n\nVersion=<version>\nRecords=<n>\n".
std::string StreamHead(const std::string& version, std::size_t records);
const std::string& EndMarker();

// What the channel answers to one command (no stream): the reply body, or nothing ("helo").
// GetInitStat.op: ok once ZSQE and ZQ_INI\Config exist, else "error=2"; GetMiddleVersion:
// "1.5" and "1.1"; other verbs: "error=501".
bool AnswerCommand(const std::string& dataHost, const std::string& verb, std::string& reply);
// The records of a stream: state form of the ids and everything below (parents first), or full
// form of the listed ids. The state form reads each id's sub-tree in one export and its states
// in one list (ExportedStateRecords), object by object only where that cannot be done.
std::vector<std::string> StreamRecords(const std::string& dataHost, bool full,
                                       const std::vector<std::string>& ids);
// The same records read object by object: a few requests per object.
std::vector<std::string> StreamRecordsByObject(const std::string& dataHost, bool full,
                                               const std::vector<std::string>& ids);

}  // namespace standins::web
