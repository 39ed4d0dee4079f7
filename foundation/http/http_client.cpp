#include "foundation/http/http_client.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <cryptopp/cryptlib.h>
#include <cryptopp/gzip.h>
#include <cryptopp/zinflate.h>

#include "foundation/values/string_helpers.h"

namespace vorn {

namespace {

constexpr int kHeadBufferSize = 2048;
constexpr int kBodyBlock = 102400;
constexpr int kUntilCloseWaitSeconds = 5;
constexpr int kTrailerWaitSeconds = 2;
// The most a response head may hold, all lines together.
constexpr size_t kMaxHeadBytes = 4 * 1024 * 1024;
// Compressed input goes to the decoder in pieces so that its output can be held to the body
// limit before it has all been produced: one piece inflates to at most about 33 MB.
constexpr size_t kDecodePiece = 32768;

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    return text.size() >= n && CompareNoCase(text.substr(0, n).c_str(), prefix) == 0;
}

// The chunk size at the start of a line: hex digits up to the first non-digit ("5;ext=1" is 5).
// -1 when there is no number, -2 for a negative one; saturates at INT_MAX.
long long ParseChunkSize(const std::string& line) {
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    if (i + 1 < line.size() && line[i] == '0' && (line[i + 1] == 'x' || line[i + 1] == 'X')) i += 2;
    long long value = 0;
    bool digits = false;
    for (; i < line.size(); ++i) {
        char c = line[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        digits = true;
        value = std::min<long long>(value * 16 + d, static_cast<long long>(INT_MAX) + 1);
    }
    if (!digits) return -1;
    if (negative && value != 0) return -2;
    return value;
}

}  // namespace

bool SplitHttpUrl(const std::string& url, std::string& host, unsigned short& port,
                  std::string& path) {
    if (url.size() <= 7) return false;
    if (!StartsWithNoCase(url, "http://")) return false;
    std::string::size_type slash = url.find('/', 7);
    std::string hostPart;
    if (slash == std::string::npos) {
        hostPart = url.substr(7);
        path.clear();
    } else {
        hostPart = url.substr(7, slash - 7);
        path = url.substr(slash + 1);
    }
    std::string::size_type colon = hostPart.rfind(':');
    if (colon == std::string::npos) {
        host = hostPart;
        port = 80;
    } else {
        host = hostPart.substr(0, colon);
        port = static_cast<unsigned short>(std::strtoul(hostPart.c_str() + colon + 1, nullptr, 10));
    }
    return true;
}

int ReadChunkedBody(TcpSocket& stream, MemCache& buffer, std::list<std::string>& trailer,
                    int timeoutSeconds, int maxBytes) {
    long long written = 0;
    long long room = buffer.GetSize();
    bool lastChunkSeen = false;
    for (;;) {
        std::string line;
        int r = stream.ReadLine(line, timeoutSeconds);
        if (lastChunkSeen) {
            if (r > 0) {
                // A trailer field after the last chunk.
                trailer.push_back(line);
                continue;
            }
            // The end of the message (or of the connection: the body is complete either way).
            // Whatever further lines the server still sends come within a short wait.
            if (r == 0) {
                for (;;) {
                    std::string more;
                    int m = stream.ReadLine(more, kTrailerWaitSeconds);
                    trailer.push_back(more);
                    if (m <= 0) break;
                }
            }
            return static_cast<int>(written);
        }
        if (r <= 0) return r == -4 ? -7 : -5;
        long long size = ParseChunkSize(line);
        if (size == -1) return -1;
        if (size < 0) return -2;
        if (size == 0) {
            lastChunkSeen = true;
            continue;
        }
        if (written + size > maxBytes) return -3;
        if (room < size) {
            long long capacity = buffer.GetSize();
            long long grown = capacity + std::max(size, capacity);
            grown = std::min<long long>(std::max(grown, written + size), maxBytes);
            try {
                if (!buffer.Resize(static_cast<unsigned>(grown))) return -3;
            } catch (MemCache*) {
                return -3;
            }
            room = buffer.GetSize() - written;
        }
        if (stream.Read(buffer.GetData() + written, static_cast<int>(size), timeoutSeconds) != size)
            return -4;
        written += size;
        room -= size;
        std::string empty;
        if (stream.ReadLine(empty, timeoutSeconds) != 0) return -5;
    }
}

HttpClient::HttpClient()
    : m_nTimeout(20),
      m_bFollowRedirects(true),
      m_nMaxRedirects(10),
      m_bResendOnDrop(true),
      m_nBodyLength(0),
      m_nPort(80),
      m_nMaxBodySize(kDefaultMaxBodySize),
      m_bConnectionUsed(false) {
    Reset();
}

void HttpClient::SetUrl(const char* url) { m_strUrl = url != nullptr ? url : ""; }
void HttpClient::SetPath(const char* path) { m_strPath = path != nullptr ? path : ""; }

void HttpClient::SetHost(const char* host, int port) {
    m_strHost = host != nullptr ? host : "";
    m_nPort = static_cast<unsigned short>(port);
}

void HttpClient::SetPort(int port) { m_nPort = static_cast<unsigned short>(port); }

bool HttpClient::ParseUrl() {
    if (m_strUrl.empty()) return false;
    std::string host;
    std::string path;
    unsigned short port = 0;
    if (!SplitHttpUrl(m_strUrl, host, port, path)) return false;
    m_strHost = host;
    m_strPath = path;
    m_nPort = port;
    return true;
}

int HttpClient::Get() {
    if (m_strHost.empty() && !ParseUrl()) return -6;
    return SendRequest(nullptr, 0);
}

int HttpClient::Get(const char* url) {
    if (url == nullptr) return -6;
    SetUrl(url);
    return Get();
}

void HttpClient::PreparePost(const char* body, int length) {
    m_requestHead.SetMethod(kMethodPost);
    if (length > 0 && body != nullptr) {
        m_requestHead.SetContentLength(length);
        if (m_requestHead.GetContentType().empty())
            m_requestHead.SetContentType("application/x-www-form-urlencoded");
    }
}

int HttpClient::Post(const char* url, const char* body, int length, bool prepare) {
    if (url == nullptr) return -6;
    SetUrl(url);
    if (!ParseUrl()) return -6;
    if (prepare) PreparePost(body, length);
    return SendRequest(body, length);
}

int HttpClient::Post(const char* body, int length, bool prepare) {
    if (m_strUrl.empty()) return -6;
    if (m_strHost.empty() && !ParseUrl()) return -6;
    if (prepare) PreparePost(body, length);
    return SendRequest(body, length);
}

int HttpClient::SendRequest(const char* body, int length) {
    m_requestHead.SetUri(m_strPath);
    m_requestHead.SetHost(m_nPort == 80 ? m_strHost : m_strHost + ":" + std::to_string(m_nPort));

    MemCache headBuffer;
    int headLength = kHeadBufferSize;
    try {
        headBuffer.Alloc(kHeadBufferSize);
        int r = m_requestHead.Write(headBuffer.GetData(), &headLength);
        if (r == 12) {
            if (!headBuffer.Alloc(headLength)) return -7;
            r = m_requestHead.Write(headBuffer.GetData(), &headLength);
        }
        if (r != 1) return -8;
    } catch (MemCache*) {
        return -7;
    }

    // A connection that has carried an exchange under "Connection: close" is not reused, nor is
    // one whose end the server has already closed: a new one is made before the request goes.
    if (m_stream.IsConnected() && m_bConnectionUsed &&
        (m_requestHead.m_nConnection != kConnectionKeepAlive ||
         m_responseHead.m_nConnection == kConnectionClose))
        m_stream.Close(true);
    if (m_stream.IsConnected() && m_stream.GetBufferedReadCount() == 0) {
        pollfd p{m_stream.GetHandle(), POLLIN, 0};
        char probe;
        if (::poll(&p, 1, 0) > 0 &&
            ::recv(m_stream.GetHandle(), &probe, 1, MSG_PEEK | MSG_DONTWAIT) <= 0)
            m_stream.Close(true);
    }
    if (!m_stream.IsConnected()) {
        m_stream.Close(true);
        m_bConnectionUsed = false;
        if (m_stream.Connect(m_strHost.c_str(), m_nPort) != 0) return -9;
    }
    m_stream.SetNoDelay();
    m_stream.ResetBuffers(3);

    int sent = m_stream.SendAll(headBuffer.GetData(), headLength, m_nTimeout);
    if (sent != headLength) {
        if (sent == -4) return -11;
        if (!(m_bResendOnDrop && (sent == -1 || sent == -3))) return -10;
        m_stream.Close(true);
        if (m_stream.Connect(m_strHost.c_str(), m_nPort) != 0) return -9;
        m_stream.SetNoDelay();
        sent = m_stream.SendAll(headBuffer.GetData(), headLength, m_nTimeout);
        if (sent != headLength) return sent == -4 ? -11 : -10;
    }
    m_bConnectionUsed = true;
    if (body != nullptr && length > 0) {
        if (body != m_strSentBody.data()) m_strSentBody.assign(body, static_cast<size_t>(length));
        int r = m_stream.SendAll(body, length, m_nTimeout);
        if (r != length) return r == -4 ? -11 : -10;
    } else {
        m_strSentBody.clear();
    }
    return 1;
}

int HttpClient::ReadResponse() { return ReadResponse(0); }

int HttpClient::ReadResponse(int redirects) {
    if (!m_stream.IsConnected()) return -12;
    std::list<std::string> lines;
    size_t headBytes = 0;
    for (;;) {
        std::string line;
        int r = m_stream.ReadLine(line, m_nTimeout);
        if (r < 0) return -13;
        if (r == 0) break;
        // A head that never ends is refused before it can take all memory.
        headBytes += line.size() + 2;
        if (headBytes > kMaxHeadBytes) return -13;
        if (IsHttpTraceEnabled()) std::printf("%s\n", line.c_str());
        lines.push_back(line);
    }
    if (lines.empty()) return -14;
    std::string statusLine = lines.front();
    lines.pop_front();
    if (m_responseHead.Parse(statusLine, lines) != 1) return -14;

    int status = m_responseHead.GetStatusCode();
    bool redirect =
        status == 300 || status == 301 || status == 302 || status == 303 || status == 307;
    if (!m_bFollowRedirects || !redirect) return 1;
    if (redirects >= m_nMaxRedirects) return -16;
    std::string location = m_responseHead.GetLocation();
    if (location.empty()) return -15;

    std::string next;
    if (location.find("http://") != std::string::npos) {
        next = location;
    } else {
        bool urlSlash = !m_strUrl.empty() && m_strUrl.back() == '/';
        bool locationSlash = location.front() == '/';
        if (urlSlash && locationSlash)
            next = m_strUrl.substr(0, m_strUrl.size() - 1) + location;
        else if (!urlSlash && !locationSlash)
            next = m_strUrl + "/" + location;
        else
            next = m_strUrl + location;
    }
    const std::string oldHost = m_strHost;
    const unsigned short oldPort = m_nPort;
    m_strUrl = next;
    m_stream.Close(true);
    m_strHost.clear();
    if (!ParseUrl()) return -6;
    // Credentials and cookies belong to the server they were meant for: a redirect to another
    // host or port does not take them along.
    if (CompareNoCase(oldHost.c_str(), m_strHost.c_str()) != 0 || oldPort != m_nPort) {
        m_requestHead.m_strUserName.clear();
        m_requestHead.m_strPassword.clear();
        m_requestHead.m_strCookie.clear();
        m_requestHead.m_extraFields.erase("Authorization");
        m_requestHead.m_extraFields.erase("Cookie");
    }
    // The request is repeated as it was, its body included, so that the declared length holds.
    std::string body = m_strSentBody;
    int r = SendRequest(body.empty() ? nullptr : body.data(), static_cast<int>(body.size()));
    if (r != 1) return r;
    return ReadResponse(redirects + 1);
}

int HttpClient::HasBody(bool* hasBody, int* length) const {
    int transfer = m_responseHead.GetTransferLength();
    int l = transfer > 0 ? transfer : m_responseHead.GetContentLength();
    int status = m_responseHead.GetStatusCode();
    bool has = l > 0 || m_responseHead.IsChunked() || status == 200 || status == 206;
    if (hasBody != nullptr) *hasBody = has;
    if (length != nullptr) *length = l;
    return 1;
}

int HttpClient::ReadBody() {
    bool hasBody = false;
    int length = 0;
    HasBody(&hasBody, &length);
    const int encoding = m_responseHead.GetContentEncoding();
    MemCache scratch;
    MemCache& target = encoding == kEncodingIdentity ? m_body : scratch;
    int got = 0;
    try {
        if (length > 0) {
            if (length > m_nMaxBodySize || length == INT_MAX) return -7;
            target.Free();
            target.Alloc(length + 1);
            if (m_stream.Read(target.GetData(), length, m_nTimeout) != length) return -12;
            got = length;
        } else if (m_responseHead.IsChunked()) {
            target.Free();
            target.Alloc(kBodyBlock);
            std::list<std::string> trailer;
            int r = ReadChunkedBody(m_stream, target, trailer, m_nTimeout, m_nMaxBodySize);
            if (r <= 0) return -12;
            got = r;
        } else {
            target.Free();
            target.Alloc(kBodyBlock);
            for (;;) {
                int count = kBodyBlock;
                int r = m_stream.ReadFull(target.GetData() + got, &count, kUntilCloseWaitSeconds);
                got += count;
                if (r != kBodyBlock) break;
                if (static_cast<long long>(got) + kBodyBlock > m_nMaxBodySize) return -7;
                if (!target.Resize(static_cast<unsigned>(got + kBodyBlock))) return -7;
            }
        }
    } catch (MemCache*) {
        return -7;
    }
    if (encoding == kEncodingIdentity) {
        m_nBodyLength = got;
        return 1;
    }
    if (encoding != kEncodingGzip && encoding != kEncodingDeflate) return -17;
    return Decode(scratch.GetData(), got, encoding);
}

int HttpClient::Decode(const char* data, int size, int encoding) {
    try {
        CryptoPP::Gunzip gunzip;
        CryptoPP::Inflator inflator;
        CryptoPP::BufferedTransformation& decoder =
            encoding == kEncodingGzip ? static_cast<CryptoPP::BufferedTransformation&>(gunzip)
                                      : inflator;
        const auto* bytes = reinterpret_cast<const CryptoPP::byte*>(data);
        for (size_t at = 0; at < static_cast<size_t>(size); at += kDecodePiece) {
            decoder.Put(bytes + at, std::min(kDecodePiece, static_cast<size_t>(size) - at));
            if (decoder.MaxRetrievable() > static_cast<CryptoPP::lword>(m_nMaxBodySize)) return -7;
        }
        decoder.MessageEnd();
        CryptoPP::lword decoded = decoder.MaxRetrievable();
        if (decoded > static_cast<CryptoPP::lword>(m_nMaxBodySize) || decoded >= INT_MAX) return -7;
        m_body.Free();
        m_body.Alloc(static_cast<int>(decoded) + 1);
        decoder.Get(reinterpret_cast<CryptoPP::byte*>(m_body.GetData()),
                    static_cast<size_t>(decoded));
        m_nBodyLength = static_cast<int>(decoded);
        return 1;
    } catch (MemCache*) {
        return -7;
    } catch (const CryptoPP::Exception& e) {
        std::printf("Content decoding failed: %s\n", e.what());
        return -18;
    } catch (const std::bad_alloc&) {
        return -7;
    }
}

const char* HttpClient::GetBody(int* length) const {
    if (length != nullptr) *length = m_nBodyLength;
    return m_body.GetData();
}

void HttpClient::Close() {
    m_stream.Close(true);
    m_responseHead.Clear();
    m_requestHead.Clear();
    Reset();
}

void HttpClient::Reset() {
    m_body.Free();
    m_nBodyLength = 0;
    m_strUrl.clear();
    m_strPath.clear();
    m_strHost.clear();
    m_nPort = 80;
    m_requestHead.SetMethod(kMethodGet);
    m_bResendOnDrop = true;
    m_nMaxRedirects = 10;
    m_nTimeout = 20;
    m_bFollowRedirects = true;
    m_strSentBody.clear();
}

}  // namespace vorn
