/*
 * Answers HTTP requests on a listener's connections and can turn a connection into a framed
 * command channel for good. Serve reads one request after another through a single RequestReader,
 * refuses those it will not read whole, and gets page replies from ServePage. A request for
 * GetMonitorWork.op hands the connection and its reader to ServeChannel, which answers framed
 * verbs until the connection ends. Both loops ask the shared fault queue how to spoil an answer
 * and write to the shared request log before sending. Start must succeed before the port is
 * published in the settings tree.
 */
#include "standins/web_service.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <optional>

#include "batch_verbs.h"
#include "command_channel.h"
#include "datalane/datalane.h"
#include "device_verbs.h"
#include "file_data_verbs.h"
#include "http_request.h"
#include "object_tree.h"
#include "object_verbs.h"
#include "passive_confirm_verb.h"
#include "request_reader.h"
#include "standins/fault_queue.h"
#include "standins/listener.h"
#include "task_server_verbs.h"
#include "ts_alert_verb.h"
#include "web_pages.h"

namespace standins {

using namespace web;

namespace {

// A body that comes with a GET is dropped up to this size; a longer one is refused.
constexpr std::uint64_t kMostDroppedBody = 1024 * 1024;
// The most a POST's body may hold (the IPMI page's command line).
constexpr std::uint64_t kMostPostBody = 4096;
// What a refused client may still send before its connection ends.
constexpr std::uint64_t kMostDrainedBytes = 4 * 1024 * 1024;

// The Content-Length field as a number (0 without one); false when it is not a whole decimal
// number within 64 bits.
bool ContentLength(const std::map<std::string, std::string>& headers, std::uint64_t* length) {
    *length = 0;
    // The map compares exactly, so the field is found only under its lower-case name.
    auto it = headers.find("content-length");
    if (it == headers.end()) return true;
    const std::string& text = it->second;
    // Nineteen digits reach at most 9999999999999999999, below 2^64, so the sum below cannot
    // overflow. A longer text is refused even if it is only leading zeros.
    if (text.empty() || text.size() > 19) return false;
    for (char ch : text) {
        // On false, length keeps the digits read so far ("12a" leaves 12), so callers must test
        // the result before using the number.
        if (ch < '0' || ch > '9') return false;
        *length = *length * 10 + static_cast<std::uint64_t>(ch - '0');
    }
    return true;
}

}  // namespace

class WebService::Impl {
public:
    // The listener is built from options_ and its callback holds this, so options_ has to be
    // declared before listener_ and the Impl must stay at one address.
    explicit Impl(WebServiceOptions options)
        : options_(std::move(options)),
          listener_(options_.listener, [this](Connection& c) { Serve(c); }) {}

    bool Start(std::string* error);
    void Stop() { listener_.Stop(); }
    uint16_t port() const { return listener_.port(); }
    void InjectFault(const WebFault& fault) { faults_.Inject(fault); }
    void ClearFaults() { faults_.Clear(); }
    RequestLog& log() { return log_; }
    Listener& listener() { return listener_; }

private:
    // The text matched is a page path when Serve asks and a verb when ServeChannel asks; a fault
    // with an empty match fits either. With no match the caller gets a default WebFault, so it can
    // read the kind without a test.
    WebFault TakeFault(const std::string& what) {
        std::optional<WebFault> fault =
            faults_.Take([&](const WebFault& f) { return f.match.empty() || f.match == what; });
        return fault ? *fault : WebFault();
    }
    // For a page, status is the HTTP status. On the channel it is 1 for a normal answer, the
    // number after "error=" for an error reply ("error=5" gives 5), and 0 when a fault closes the
    // connection unanswered.
    void Log(Connection& c, const std::string& request, int64_t status, uint64_t in, uint64_t out,
             FaultKind fault) {
        RequestLogEntry entry;
        entry.peer = c.peer();
        entry.request = request;
        entry.status = status;
        entry.bytes_in = in;
        entry.bytes_out = out;
        entry.fault = fault;
        log_.Add(std::move(entry));
    }
    static bool Send(Connection& c, const std::string& bytes) {
        return bytes.empty() || c.WriteAll(bytes.data(), bytes.size());
    }
    // A request the service will not read whole: its answer, then the connection ends. What
    // the client still sends is read and dropped for a while first (within the request
    // deadline), so that the answer reaches a client that is still sending instead of being
    // lost to a reset.
    void Refuse(Connection& c, RequestReader& reader, int status, const std::string& path) {
        HttpReply reply;
        reply.status = status;
        reply.body = ReasonPhrase(status);
        // The path is empty when the head was too large to parse, and is then logged as "-". The
        // byte count is the reader's total for the connection, not for this request alone.
        Log(c, path.empty() ? "-" : path, status, reader.bytes_read(), reply.body.size(),
            FaultKind::None);
        if (!SendHttp(c, reply, false)) return;
        // Ending the write side first lets the client see the end of the answer while its own
        // remaining bytes are still being drained.
        c.ShutDownWrite();
        reader.Drain(kMostDrainedBytes);
    }
    static bool SendHttp(Connection& c, const HttpReply& reply, bool keepAlive, bool cut = false) {
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                           ReasonPhrase(reply.status) + "\r\nContent-Type: " + reply.contentType +
                           "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                           "\r\nConnection: " + (keepAlive ? "keep-alive" : "close") + "\r\n\r\n";
        // A cut reply still announces the full length: for an 11-byte body the head says 11 and 5
        // bytes follow. The connection must be closed afterwards, or the next reply would be taken
        // for the missing rest.
        return Send(c, head + (cut ? reply.body.substr(0, reply.body.size() / 2) : reply.body));
    }

    void Serve(Connection& c);
    void ServeChannel(Connection& c, RequestReader& reader);
    bool SendReplyFrame(Connection& c, const std::string& body, const WebFault& fault);
    void SendStream(Connection& c, bool full, const std::vector<std::string>& ids,
                    const WebFault& fault);

    WebServiceOptions options_;
    Listener listener_;
    FaultQueue<WebFault> faults_;
    RequestLog log_;
};

// A false result tells ServeChannel to end the connection. A short reply returns false even when
// its half was written, so the client meets the end of the stream inside the frame; the wrong head
// and wrong kind faults leave the channel open.
bool WebService::Impl::SendReplyFrame(Connection& c, const std::string& body,
                                      const WebFault& fault) {
    std::string frame = Frame(body);
    switch (fault.kind) {
        case FaultKind::ShortReply:
            Send(c, frame.substr(0, frame.size() / 2));
            return false;
        case FaultKind::WrongHead:
            frame = PackedInt(-1) + body;
            break;
        case FaultKind::WrongKind:
            frame[0] = 0x01;
            break;
        default:
            break;
    }
    return Send(c, frame);
}

// Sends the head with the record count, then the records in chunks, then the end marker, each in
// its own frame. A failed write just stops the stream, as nothing is returned to the caller.
void WebService::Impl::SendStream(Connection& c, bool full, const std::vector<std::string>& ids,
                                  const WebFault& fault) {
    std::vector<std::string> records = StreamRecords(options_.data_host, full, ids);
    std::string head =
        StreamHead(fault.kind == FaultKind::OldVersion ? "1.4" : "1.5", records.size());
    if (fault.kind == FaultKind::LongHead) head += std::string(200, '#') + "\n";
    if (!Send(c, Frame(head))) return;
    // Announces a chunk one byte over the limit and sends none of it; ServeChannel then closes the
    // connection.
    if (fault.kind == FaultKind::HugeChunk) {
        Send(c, PackedInt(kMaxChunkBytes + 1));
        return;
    }
    for (const std::string& chunk : Chunk(records, kMaxChunkBytes))
        if (!Send(c, Frame(chunk))) return;
    if (fault.kind != FaultKind::NoEndMarker) Send(c, Frame(EndMarker()));
}

void WebService::Impl::ServeChannel(Connection& c, RequestReader& reader) {
    for (;;) {
        std::string body;
        if (!reader.ReadFrame(body, kMaxRequestFrame) || !c.RequestRead()) return;
        std::string verb, data;
        SplitCommand(body, verb, data);
        // A helo gets no answer and no log line, and is passed over before TakeFault so that a
        // fault matching anything is kept for a real command.
        if (verb == "helo") continue;
        WebFault fault = TakeFault(verb);
        if (fault.kind == FaultKind::CloseConnection) {
            Log(c, verb, 0, body.size(), 0, fault.kind);
            return;
        }
        if (fault.kind == FaultKind::Delay && !c.Pause(std::chrono::milliseconds(fault.delay_ms)))
            return;
        // These two verbs come as two frames, the command and then its parameters. The second must
        // be read here, or the loop would take it for the next command. Forced statuses and
        // scripted replies have no effect on them.
        if (verb == "GetSerialStatData.op" || verb == "GetSerialFullData.op") {
            std::string parameters;
            if (!reader.ReadFrame(parameters, kMaxRequestFrame) || !c.RequestRead()) return;
            Log(c, verb, 1, body.size() + parameters.size(), 0, fault.kind);
            SendStream(c, verb == "GetSerialFullData.op", ParseStreamIds(parameters), fault);
            // The client would otherwise wait for data that never comes, so the connection ends
            // here.
            if (fault.kind == FaultKind::NoEndMarker || fault.kind == FaultKind::HugeChunk) return;
            continue;
        }
        // The answerers are tried in order and the first that returns true supplies the reply. A
        // verb that none of them takes gets neither a reply nor a log line, and the channel goes
        // on reading.
        std::string reply;
        if (fault.kind == FaultKind::ForceStatus)
            reply = "error=" + std::to_string(fault.status);
        else if (fault.kind == FaultKind::ScriptedReply)
            reply = fault.reply;
        else if (!AnswerObjectVerb(options_.data_host, verb, data, reply) &&
                 !AnswerDeviceVerb(options_.data_host, verb, data, reply) &&
                 !AnswerFileDataVerb(options_.data_host, verb, data, reply) &&
                 !AnswerPassiveConfirmVerb(options_.data_host, verb, data,
                                           static_cast<std::int64_t>(std::time(nullptr)), reply) &&
                 !AnswerTaskServerVerb(options_.data_host, verb, data,
                                       static_cast<std::int64_t>(std::time(nullptr)), reply) &&
                 !AnswerBatchVerb(options_.data_host, verb, data,
                                  static_cast<std::int64_t>(std::time(nullptr)), reply) &&
                 !AnswerTsAlertVerb(options_.data_host, verb, data, reply) &&
                 !AnswerCommand(options_.data_host, verb, reply))
            continue;
        // Logged before the reply leaves, so a client that has its answer finds the line.
        Log(c, verb, reply.rfind("error=", 0) == 0 ? std::atoi(reply.c_str() + 6) : 1, body.size(),
            reply.size() + 5, fault.kind);
        if (!SendReplyFrame(c, reply, fault)) return;
    }
}

// One reader serves the whole connection and is passed on to ServeChannel, so anything it has read
// ahead is not lost between requests or at the switch to frames.
void WebService::Impl::Serve(Connection& c) {
    RequestReader reader([&c](void* buffer, std::size_t n) { return c.ReadSome(buffer, n); },
                         options_.max_head_bytes);
    for (;;) {
        // Every byte up to RequestRead, head and dropped body alike, counts against the
        // request deadline from the first one.
        const std::uint64_t read_before = reader.bytes_read();
        std::string head;
        const RequestReader::HeadRead read = reader.ReadHead(head);
        if (read == RequestReader::HeadRead::kEnded) return;
        if (read == RequestReader::HeadRead::kTooLarge) return Refuse(c, reader, 431, "");
        HttpRequest request;
        // A nonzero result is the HTTP status to refuse with.
        if (int status = ParseHttpHead(head, request); status != 0)
            return Refuse(c, reader, status, request.path);
        // A GET has no body, but one that comes with a length is read and dropped, never
        // taken for the next request; a body the service cannot measure or will not read is
        // refused.
        std::uint64_t body = 0;
        // This comes before the POST checks, so a POST announcing 2 MiB is refused with 400, while
        // one announcing 5000 bytes passes here and gets 413 below.
        if (request.headers.count("transfer-encoding") || !ContentLength(request.headers, &body) ||
            body > kMostDroppedBody)
            return Refuse(c, reader, 400, request.path);
        if (request.method == "POST") {
            // The one page that takes a body: a measured one of at most 4 KiB.
            if (request.headers.count("content-length") == 0)
                return Refuse(c, reader, 411, request.path);
            if (body > kMostPostBody) return Refuse(c, reader, 413, request.path);
            if (!reader.ReadBytes(request.body, static_cast<std::size_t>(body)) || !c.RequestRead())
                return;
        } else if (!reader.Skip(body) || !c.RequestRead()) {
            return;
        }
        const std::uint64_t bytes_in = reader.bytes_read() - read_before;
        // No HTTP reply is sent for the switch. It happens before TakeFault, so page faults are
        // not spent on it, and it is not logged.
        if (request.path == "GetMonitorWork.op") return ServeChannel(c, reader);
        WebFault fault = TakeFault(request.path);
        // Unlike on the channel, a page request closed by a fault leaves no log line.
        if (fault.kind == FaultKind::CloseConnection) return;
        if (fault.kind == FaultKind::Delay && !c.Pause(std::chrono::milliseconds(fault.delay_ms)))
            return;
        HttpReply reply;
        if (fault.kind == FaultKind::HttpError) {
            reply.status = 500;
            reply.body = "injected failure";
        } else if (fault.kind == FaultKind::ScriptedReply) {
            // Status and content type keep their defaults, 200 and text/plain.
            reply.body = fault.reply;
        } else {
            PageContext context;
            context.dataHost = options_.data_host;
            context.packageFolder = options_.package_folder;
            context.reportFolder = options_.report_folder;
            context.hquPort = options_.hqu_port;
            // With the BadXml fault the page still runs, with any effect it has on the data; only
            // its body is replaced, and its status and content type stay.
            reply = ServePage(request, context);
            if (fault.kind == FaultKind::BadXml)
                reply.body = "<?xml version=\"1.0\"?>\n<result><status id=\"suc\"";
        }
        const bool cut = fault.kind == FaultKind::CutBody;
        // The size logged is that of the whole body, even when the reply is about to be cut.
        Log(c, request.path, reply.status, bytes_in, reply.body.size(), fault.kind);
        const bool sent = SendHttp(c, reply, request.keepAlive && !cut, cut);
        if (!sent || cut || !request.keepAlive) return;
    }
}

// The result reports only whether the listener started; a failure to store the web port is not
// passed on. The listener goes first because its port is read afterwards.
bool WebService::Impl::Start(std::string* error) {
    SetServerPort(options_.data_port);
    if (!listener_.Start(error)) return false;
    // The login reads the web port from the settings tree.
    void* key = reinterpret_cast<void*>(-1);
    if (OpenKey(options_.data_host, "ZQ_INI", "Config", key, 8) == 1) {
        vorn::VariableData value(static_cast<int>(listener_.port()));
        // Adding the property is tried first; if that does not return 1, as when an earlier run
        // left one, its value is edited instead.
        if (AppendProperty(key, "WebPort", value) != 1) EditProperty(key, "WebPort", value);
    }
    CloseCTHandle(key);
    return true;
}

WebService::WebService(WebServiceOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}
// Stops the listener while impl_ is still whole: faults_ and log_, which Serve uses, are destroyed
// before listener_.
WebService::~WebService() { Stop(); }
bool WebService::Start(std::string* error) { return impl_->Start(error); }
void WebService::Stop() { impl_->Stop(); }
uint16_t WebService::port() const { return impl_->port(); }
void WebService::InjectFault(const WebFault& fault) { impl_->InjectFault(fault); }
void WebService::ClearFaults() { impl_->ClearFaults(); }
RequestLog& WebService::log() { return impl_->log(); }
Listener& WebService::listener() { return impl_->listener(); }

}  // namespace standins
