// What the notification records and the store share of the web service: the base of a URL, the
// two kinds of exchange (test.json with its client-log lines, the SMS paths without), and the
// reading of an id answer.
#pragma once

#include <string>

namespace notification_web {

// "http://<server>:<port>".
std::string WebBase(const std::string& server, int webPort);
// A text as one query value (every byte but letters, digits and * - . = _ as %XX).
std::string QueryValue(const std::string& text);

struct Reply {
    bool received = false;  // the request went out and the answer was read
    std::string text;
};

// How a logged exchange names itself in the client log.
struct LogNames {
    const char* operation;  // "CEmail::SaveData()"
    bool shortErrors;       // "error:%d" instead of "failed error:%d"
    const char* dataStep;   // "HttpGetData() " ("HttpGetData()  " for the receiver read)
};

// A GET with the client's default read time-out, each step logged. `logged` is the answer as
// it may go into the log (the caller takes secrets out of it); null logs the answer itself.
Reply ExchangeLogged(const std::string& url, const LogNames& names,
                     std::string (*logged)(const std::string&) = nullptr);
constexpr int kDefaultTimeout = 0;
// A GET of the SMS paths: `timeoutSeconds` read time-out (kDefaultTimeout: the client's own),
// nothing logged.
Reply ExchangeQuiet(const std::string& url, int timeoutSeconds);

// True when the answer is a positive decimal id within 32 bits (digits only).
bool ReadPositiveId(const std::string& text, int& id);

}  // namespace notification_web
