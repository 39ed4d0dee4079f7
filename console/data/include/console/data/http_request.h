// One request to the web service that answers with a text body (JSON or plain): send a GET for
// the URL the caller built (and encoded), read the answer, take the body as text. An object
// serves one request and belongs to the thread that made it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vorn {
class HttpClient;
}

class CHttpRequest {
public:
    CHttpRequest();
    ~CHttpRequest();
    CHttpRequest(const CHttpRequest&) = delete;
    CHttpRequest& operator=(const CHttpRequest&) = delete;

    // Sends the GET; 1, or the client's code after "SendRequest() failed error:%d\n" on
    // standard output.
    std::int32_t SendRequest(const std::string& url);
    // Reads the head, then the body; 1, or the failing step's code after its line on standard
    // output ("RecvResponse() failed error:%d\n", "RecvResponseBody() failed error:%d\n").
    std::int32_t RecvResponse();
    // The body's whole length goes to `length`; the text is the body up to its first NUL (empty
    // without a body).
    std::string GetResponseText(int& length);

    // The client, for settings before the request (its time-out: 20 s unless raised).
    vorn::HttpClient& Client() { return *m_client; }
    std::int32_t GetLastResult() const { return m_nLastResult; }

private:
    std::unique_ptr<vorn::HttpClient> m_client;
    std::int32_t m_nLastResult = 0;
};
