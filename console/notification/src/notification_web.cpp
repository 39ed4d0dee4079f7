#include "notification_web.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "console/data/console_utilities.h"
#include "console/data/http_request.h"
#include "foundation/http/http_client.h"
#include "foundation/http/url_helpers.h"

namespace notification_web {

namespace {

void LogStep(const std::string& line) { WriteClientLog(line, true); }

std::string StepLine(const char* step, const LogNames& names, const std::string& outcome) {
    return std::string(step) + " in " + names.operation + " " + outcome;
}

std::string ErrorOutcome(const LogNames& names, int code) {
    char text[48];
    std::snprintf(text, sizeof text, names.shortErrors ? "error:%d" : "failed error:%d", code);
    return text;
}

}  // namespace

std::string WebBase(const std::string& server, int webPort) {
    return "http://" + server + ":" + std::to_string(webPort);
}

std::string QueryValue(const std::string& text) {
    return vorn::UrlEncode(text.c_str(), vorn::kUrlKeepUnreserved, false);
}

Reply ExchangeLogged(const std::string& url, const LogNames& names,
                     std::string (*logged)(const std::string&)) {
    Reply reply;
    CHttpRequest request;
    const int sent = request.SendRequest(url);
    LogStep(StepLine("HttpSendRequest()", names, sent == 1 ? "ok" : ErrorOutcome(names, sent)));
    if (sent != 1) return reply;
    const int read = request.RecvResponse();
    LogStep(StepLine("HttpResponseAndBody()", names, read == 1 ? "ok" : ErrorOutcome(names, read)));
    if (read != 1) return reply;
    int length = 0;
    reply.text = request.GetResponseText(length);
    reply.received = true;
    const bool failed = reply.text == "empty" || reply.text == "error";
    const std::string shown = logged ? logged(reply.text) : reply.text;
    // The data step's name carries its own blank(s) before " in ".
    LogStep(std::string(names.dataStep) + "in " + names.operation + " " +
            (failed ? "failed outstring=" : "ok outstring=") + shown);
    return reply;
}

Reply ExchangeQuiet(const std::string& url, int timeoutSeconds) {
    Reply reply;
    vorn::HttpClient client;
    if (timeoutSeconds != kDefaultTimeout) client.m_nTimeout = timeoutSeconds;
    if (client.Get(url.c_str()) != 1 || client.ReadResponse() != 1) return reply;
    if (client.ReadBody() != 1) return reply;
    int size = 0;
    const char* body = client.GetBody(&size);
    if (body && size > 0) reply.text.assign(body, static_cast<std::size_t>(size));
    // A body is a text: what follows a NUL is not part of it.
    const std::size_t nul = reply.text.find('\0');
    if (nul != std::string::npos) reply.text.resize(nul);
    reply.received = true;
    return reply;
}

bool ReadPositiveId(const std::string& text, int& id) {
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value < 1 || value > INT_MAX) return false;
    id = static_cast<int>(value);
    return true;
}

}  // namespace notification_web
