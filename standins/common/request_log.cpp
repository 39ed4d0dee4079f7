#include "standins/request_log.h"

namespace standins {

const char* FaultName(FaultKind kind) {
    switch (kind) {
        case FaultKind::None:
            return "none";
        case FaultKind::CloseConnection:
            return "close";
        case FaultKind::ShortReply:
            return "short-reply";
        case FaultKind::WrongHead:
            return "wrong-head";
        case FaultKind::WrongKind:
            return "wrong-kind";
        case FaultKind::Delay:
            return "delay";
        case FaultKind::ForceStatus:
            return "status";
        case FaultKind::LongHead:
            return "long-head";
        case FaultKind::OldVersion:
            return "old-version";
        case FaultKind::HugeChunk:
            return "huge-chunk";
        case FaultKind::NoEndMarker:
            return "no-end-marker";
        case FaultKind::ScriptedReply:
            return "scripted-reply";
        case FaultKind::HttpError:
            return "http-error";
        case FaultKind::CutBody:
            return "cut-body";
        case FaultKind::BadXml:
            return "bad-xml";
    }
    return "unknown";
}

std::string RequestLogEntry::Line() const {
    std::string line = (peer.empty() ? std::string("-") : peer) + " " + request + " status " +
                       std::to_string(status) + " in " + std::to_string(bytes_in) + " out " +
                       std::to_string(bytes_out);
    if (fault != FaultKind::None) line += std::string(" fault ") + FaultName(fault);
    return line;
}

RequestLog::RequestLog(size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

void RequestLog::Add(RequestLogEntry entry) {
    std::function<void(const std::string&)> sink;
    std::string line;
    {
        std::lock_guard lock(mutex_);
        if (sink_) {
            sink = sink_;
            line = entry.Line();
        }
        entries_.push_back(std::move(entry));
        while (entries_.size() > capacity_) entries_.pop_front();
    }
    if (sink) sink(line);
}

std::vector<RequestLogEntry> RequestLog::Entries() const {
    std::lock_guard lock(mutex_);
    return {entries_.begin(), entries_.end()};
}

void RequestLog::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

void RequestLog::SetSink(std::function<void(const std::string& line)> sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

}  // namespace standins
