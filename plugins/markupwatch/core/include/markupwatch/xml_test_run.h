// The test run of an XML definition: module "Quorrel.dll", function "customXmlTpl", the device's
// parameters as stored (protected ones enciphered, never deciphered here) followed by
// "_url=<address>" and "_encoding=<the combo's text>".
//
// Two transports. The queue form (the data server's queues, QueryWatch's frame without its route:
// the task server's queues, then the data server's) and, when the data server's setting
// SingleDataServer is exactly "1", a GET of the web service's TalkWithQueue.dyn:
//
//   TalkWithQueue.dyn?Id=<device>&dll=Quorrel.dll&fun=customXmlTpl&ip=<task server>
//                    &<name>=<value> per device parameter&_url=<address>&_encoding=<text>
//
// every name and value percent-encoded (only letters, digits and -_.~ stay), on the port the
// data server's WebPort names, else the export's. Its body is a text part
// "zq_TalkWithQueue_runstate" + one separator + the run state, a zero byte, then the result
// bytes; the run state must be exactly "1". Neither URLs nor blocks are ever logged.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "plugins/common/task_side_call.h"
#include "querywatch/definition_store.h"

namespace markupwatch {

class CXmlMonitorTpl;

constexpr const char* kXmlModule = "Quorrel.dll";
constexpr const char* kXmlFunction = "customXmlTpl";

// The device of the record (its id, else its object's id).
std::string XmlDeviceId(const CXmlMonitorTpl& record);

// The parameter block of the queue form.
std::string BuildXmlTestBlock(const CXmlMonitorTpl& record, const std::string& server);

// Letters, digits and -_.~ as they are, every other byte as %XX.
std::string QueryEncoded(const std::string& text);

// The path and query of the HTTP form; the device's pairs come from its block (NUL-separated
// "name=value" texts up to the empty one; an entry without '=' is left out).
std::string BuildTalkWithQueuePath(const std::string& deviceId, const std::string& taskServer,
                                   const std::string& deviceBlock, const std::string& url,
                                   const std::string& encoding);

// Reads a TalkWithQueue.dyn body of `length` bytes: kReply with the result bytes and a zero byte
// behind them in `buffer`; kNoReply for a body without a zero byte, a text part other than the
// run state or a run state other than "1"; kTooLarge when the result does not fit (the buffer is
// untouched then).
tarvex::plugins::TaskCallResult ReadTalkWithQueueBody(const char* body, std::size_t length,
                                                      char* buffer, std::size_t capacity);

// The GET of a TalkWithQueue.dyn path and query on the web service at server:port (waiting as
// long as the queue form does), its body read as ReadTalkWithQueueBody reads it; kNoReply when
// no whole answer came.
tarvex::plugins::TaskCallResult FetchTalkWithQueue(const std::string& server, int port,
                                                   const std::string& path, char* buffer,
                                                   std::size_t capacity);

// The HTTP form's transport and port.
bool UsesHttpTestRun(const querywatch::DataServerSettings& settings);
int HttpTestRunPort(const querywatch::DataServerSettings& settings, int exportPort);

// The whole run by the settings' transport; the reply lands in `buffer`.
tarvex::plugins::TaskCallResult RunXmlTestRun(const CXmlMonitorTpl& record,
                                              const std::string& server,
                                              const std::string& taskServer,
                                              const querywatch::DataServerSettings& settings,
                                              int exportPort, char* buffer, std::size_t capacity,
                                              const std::atomic<bool>* cancel);

}  // namespace markupwatch
