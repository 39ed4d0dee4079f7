// The foundation's HTTP/1.x client: one request (GET, or POST with a body) to an "http://" URL,
// the response head with redirects followed, and the body read into a byte buffer with chunked
// transfer coding and gzip or raw deflate content coding undone.
//
// Typical use: one client per request; set m_nTimeout; Get or Post; ReadResponse; ReadBody;
// GetBody. Results:
//   1 success
//  -6 no URL, or one that does not split (also a redirect target)
//  -7 a buffer that cannot be had, or a body larger than the body limit
//  -8 the request head cannot be written      -9 connecting failed
// -10 sending failed                          -11 sending timed out
// -12 ReadResponse: not connected; ReadBody: the body did not arrive in full
// -13 reading a head line failed              -14 no head, or it does not parse
// -15 redirect without a location             -16 too many redirects
// -17 a content coding the client cannot undo -18 a compressed body the decoder rejects
#pragma once

#include <list>
#include <string>

#include "foundation/http/http_head.h"
#include "foundation/net/mem_cache.h"
#include "foundation/net/tcp_socket.h"

namespace vorn {

// The default limit for a body (declared length, chunk total or decoded size): 256 MiB.
constexpr int kDefaultMaxBodySize = 256 * 1024 * 1024;

// Splits "http://host[:port][/path]" (scheme compared without regard to case) into host,
// port (80 when none) and the path without its leading '/', query included.
bool SplitHttpUrl(const std::string& url, std::string& host, unsigned short& port,
                  std::string& path);

// Reads a chunked body into `buffer` (its size is the starting capacity; it grows as chunks
// arrive, never beyond maxBytes). Lines after the last chunk go to `trailer`. Returns the body
// bytes, or -1 (no chunk size), -2 (negative size), -3 (no buffer / beyond maxBytes),
// -4 (chunk data short), -5 (bad line), -7 (time-out before the last chunk).
int ReadChunkedBody(TcpSocket& stream, MemCache& buffer, std::list<std::string>& trailer,
                    int timeoutSeconds, int maxBytes = kDefaultMaxBodySize);

class HttpClient {
public:
    HttpClient();
    ~HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void SetUrl(const char* url);
    void SetPath(const char* path);
    void SetHost(const char* host, int port);
    void SetPort(int port);
    // The largest body accepted (declared, chunked total or decoded); beyond it ReadBody fails.
    void SetMaxBodySize(int bytes) { m_nMaxBodySize = bytes; }
    int GetMaxBodySize() const { return m_nMaxBodySize; }
    bool ParseUrl();

    int Get();
    int Get(const char* url);
    int Post(const char* url, const char* body, int length, bool prepare);
    int Post(const char* body, int length, bool prepare);
    int SendRequest(const char* body, int length);

    int ReadResponse();
    int ReadResponse(int redirects);
    int GetStatusCode() const { return m_responseHead.GetStatusCode(); }
    int HasBody(bool* hasBody, int* length) const;
    int ReadBody();
    // The body bytes (not NUL-terminated); valid until the next ReadBody, Reset or Close.
    const char* GetBody(int* length) const;

    void Close();
    void Reset();

    const std::string& GetUrl() const { return m_strUrl; }
    const std::string& GetHost() const { return m_strHost; }
    const std::string& GetPath() const { return m_strPath; }
    unsigned short GetPort() const { return m_nPort; }

    HttpRequestHead m_requestHead;
    HttpResponseHead m_responseHead;
    int m_nTimeout;
    bool m_bFollowRedirects;
    int m_nMaxRedirects;
    bool m_bResendOnDrop;
    TcpSocket m_stream;

private:
    void PreparePost(const char* body, int length);
    int Decode(const char* data, int size, int encoding);

    MemCache m_body;
    int m_nBodyLength;
    std::string m_strUrl;
    std::string m_strPath;
    unsigned short m_nPort;
    std::string m_strHost;
    int m_nMaxBodySize;
    // The body of the last request, sent again when a redirect repeats the request.
    std::string m_strSentBody;
    // Whether a request has gone out on the current connection.
    bool m_bConnectionUsed;
};

}  // namespace vorn
