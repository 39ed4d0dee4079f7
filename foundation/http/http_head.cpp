#include "foundation/http/http_head.h"

#include <strings.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/http/base64.h"
#include "foundation/values/string_helpers.h"

namespace vorn {

namespace {

std::atomic<bool> g_trace{true};

const char* const kDefaultAcceptLanguage = "zh-cn,zh;q=0.5";
const char* const kDefaultUserAgent =
    "Mozilla/5.0 (Windows; U; Windows NT 5.2; zh-CN; rv:1.9) Gecko/2008052906 Firefox/3.0";
const char* const kDefaultAcceptEncoding = "gzip,deflate";
const char* const kDefaultAccept =
    "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
const char* const kDefaultAcceptCharset = "gb2312,utf-8;q=0.7,*;q=0.7";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Leading decimal digits, 0 when there are none; saturates instead of overflowing.
int LeadingNumber(const std::string& text) {
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
        if (v > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(v);
}

void AddField(std::string& head, const char* name, const std::string& value) {
    head += name;
    head += ": ";
    head += value;
    head += "\r\n";
}

void AddIfSet(std::string& head, const char* name, const std::string& value) {
    if (!value.empty()) AddField(head, name, value);
}

void AddLength(std::string& head, const char* name, int value) {
    if (value >= 0) AddField(head, name, std::to_string(value));
}

bool Same(const std::string& a, const char* b) { return CompareNoCase(a.c_str(), b) == 0; }

// Every header field the heads parse, in one table: which heads take it and where its value
// goes. A field a head does not take is kept among its extra fields.
enum HeadKind : unsigned { kRequestHead = 1, kResponseHead = 2, kBothHeads = 3 };

enum class FieldKind {
    kText,  // kept as written in `text`
    kContentLength,
    kTransferLength,
    kConnection,
    kPragma,
    kContentEncoding,
    kAuthorization,  // user name and password of a basic authorisation
};

struct FieldRule {
    const char* name;
    unsigned heads;
    FieldKind kind;
    std::string* (*text)(HttpHead&);
};

template <class Head, std::string Head::*member>
std::string* Text(HttpHead& head) {
    return &(static_cast<Head&>(head).*member);
}

using Q = HttpRequestHead;
using R = HttpResponseHead;
using H = HttpHead;

const FieldRule kFields[] = {
    // Both heads.
    {"Content-Type", kBothHeads, FieldKind::kText, Text<H, &H::m_strContentType>},
    {"Cache-Control", kBothHeads, FieldKind::kText, Text<H, &H::m_strCacheControl>},
    {"Transfer-Encoding", kBothHeads, FieldKind::kText, Text<H, &H::m_strTransferEncoding>},
    {"Keep-Alive", kBothHeads, FieldKind::kText, Text<H, &H::m_strKeepAlive>},
    {"Content-Disposition", kBothHeads, FieldKind::kText, Text<H, &H::m_strContentDisposition>},
    {"Content-Length", kBothHeads, FieldKind::kContentLength, nullptr},
    {"Transfer-Length", kBothHeads, FieldKind::kTransferLength, nullptr},
    {"Connection", kBothHeads, FieldKind::kConnection, nullptr},
    {"Pragma", kBothHeads, FieldKind::kPragma, nullptr},
    // Requests.
    {"Host", kRequestHead, FieldKind::kText, Text<Q, &Q::m_strHost>},
    {"Accept", kRequestHead, FieldKind::kText, Text<Q, &Q::m_strAccept>},
    {"Accept-Language", kRequestHead, FieldKind::kText, Text<Q, &Q::m_strAcceptLanguage>},
    {"Accept-Encoding", kRequestHead, FieldKind::kText, Text<Q, &Q::m_strAcceptEncoding>},
    {"User-Agent", kRequestHead, FieldKind::kText, Text<Q, &Q::m_strUserAgent>},
    {"Accept-Charset", kRequestHead, FieldKind::kText, Text<Q, &Q::m_strAcceptCharset>},
    {"If-Modified-Since", kRequestHead, FieldKind::kText, Text<Q, &Q::m_strIfModifiedSince>},
    {"Range", kRequestHead, FieldKind::kText, Text<H, &H::m_strRange>},
    {"Referer", kRequestHead, FieldKind::kText, Text<Q, &Q::m_strReferer>},
    {"Cookie", kRequestHead, FieldKind::kText, Text<Q, &Q::m_strCookie>},
    {"If-Range", kRequestHead, FieldKind::kText, Text<Q, &Q::m_strIfRange>},
    {"If-Match", kRequestHead, FieldKind::kText, Text<Q, &Q::m_strIfMatch>},
    {"If-Match-Any", kRequestHead, FieldKind::kText, Text<Q, &Q::m_strIfMatchAny>},
    {"If-None-Match", kRequestHead, FieldKind::kText, Text<Q, &Q::m_strIfNoneMatch>},
    {"If-None-Match-Any", kRequestHead, FieldKind::kText, Text<Q, &Q::m_strIfNoneMatchAny>},
    {"If-Unmodified-Since", kRequestHead, FieldKind::kText, Text<Q, &Q::m_strIfUnmodifiedSince>},
    {"TE", kRequestHead, FieldKind::kText, Text<Q, &Q::m_strTE>},
    {"UA-CPU", kRequestHead, FieldKind::kText, Text<Q, &Q::m_strUACPU>},
    {"Authorization", kRequestHead, FieldKind::kAuthorization, nullptr},
    // Responses.
    {"Server", kResponseHead, FieldKind::kText, Text<R, &R::m_strServer>},
    {"Content-MD5", kResponseHead, FieldKind::kText, Text<H, &H::m_strContentMD5>},
    {"Last-Modified", kResponseHead, FieldKind::kText, Text<H, &H::m_strLastModified>},
    {"Date", kResponseHead, FieldKind::kText, Text<H, &H::m_strDate>},
    {"Content-Language", kResponseHead, FieldKind::kText, Text<H, &H::m_strContentLanguage>},
    {"Allow", kResponseHead, FieldKind::kText, Text<R, &R::m_strAllow>},
    {"Etag", kResponseHead, FieldKind::kText, Text<R, &R::m_strEtag>},
    {"WWW-Authenticate", kResponseHead, FieldKind::kText, Text<R, &R::m_strWWWAuthenticate>},
    {"Content-Range", kResponseHead, FieldKind::kText, Text<R, &R::m_strContentRange>},
    {"Expires", kResponseHead, FieldKind::kText, Text<R, &R::m_strExpires>},
    {"Age", kResponseHead, FieldKind::kText, Text<R, &R::m_strAge>},
    {"Set-Cookie", kResponseHead, FieldKind::kText, Text<R, &R::m_strSetCookie>},
    {"Content-Location", kResponseHead, FieldKind::kText, Text<R, &R::m_strContentLocation>},
    {"Accept-Ranges", kResponseHead, FieldKind::kText, Text<R, &R::m_strAcceptRanges>},
    {"X-Powered-By", kResponseHead, FieldKind::kText, Text<R, &R::m_strXPoweredBy>},
    {"Vary", kResponseHead, FieldKind::kText, Text<R, &R::m_strVary>},
    {"Via", kResponseHead, FieldKind::kText, Text<H, &H::m_strVia>},
    {"X-Cache", kResponseHead, FieldKind::kText, Text<R, &R::m_strXCache>},
    {"Location", kResponseHead, FieldKind::kText, Text<R, &R::m_strLocation>},
    {"Mime-Version", kResponseHead, FieldKind::kText, Text<R, &R::m_strMimeVersion>},
    {"max-age", kResponseHead, FieldKind::kText, Text<R, &R::m_strMaxAge>},
    {"Content-Encoding", kResponseHead, FieldKind::kContentEncoding, nullptr},
};

void ReadAuthorization(HttpRequestHead& head, const std::string& value) {
    std::string encoded = value;
    if (encoded.compare(0, 6, "Basic ") == 0) encoded = encoded.substr(6);
    std::vector<unsigned char> decoded(encoded.size() / 4 * 3 + 3, 0);
    unsigned short n = Base64Decode(encoded.c_str(), decoded.data());
    std::string text(reinterpret_cast<const char*>(decoded.data()), n);
    std::string::size_type colon = text.find(':');
    if (colon != std::string::npos) {
        head.m_strUserName = text.substr(0, colon);
        head.m_strPassword = text.substr(colon + 1);
    }
}

}  // namespace

// One header line into a head of the given kind, through the field table: 1 for a field the
// head takes, 22 for one kept among the extra fields, 20/21 for a line that is no field.
int HttpHead::ParseField(unsigned head_kind, const std::string& line) {
    std::string name;
    std::string value;
    int r = SplitHeaderLine(line, &name, &value);
    if (r != 1) return r;
    for (const FieldRule& rule : kFields) {
        if (!(rule.heads & head_kind) || !Same(name, rule.name)) continue;
        switch (rule.kind) {
            case FieldKind::kText:
                *rule.text(*this) = value;
                break;
            case FieldKind::kContentLength:
                m_nContentLength = LeadingNumber(value);
                break;
            case FieldKind::kTransferLength:
                m_nTransferLength = LeadingNumber(value);
                break;
            case FieldKind::kConnection:
                m_nConnection = ParseConnection(value);
                break;
            case FieldKind::kPragma:
                m_nPragma = ParsePragma(value);
                break;
            case FieldKind::kContentEncoding:
                m_nContentEncoding = ParseContentEncoding(value);
                break;
            case FieldKind::kAuthorization:
                ReadAuthorization(static_cast<HttpRequestHead&>(*this), value);
                break;
        }
        return 1;
    }
    if (g_trace)
        std::printf("Unknown %s header field :%s\n",
                    head_kind == kRequestHead ? "request" : "response", name.c_str());
    m_extraFields[name] = value;
    return 22;
}

void SetHttpTraceEnabled(bool on) { g_trace = on; }
bool IsHttpTraceEnabled() { return g_trace; }

std::string TraceSafeRequestLine(const std::string& requestLine) {
    // "content" carries whole records (an alert rule with its trap community and sound user).
    static const char* const kSecretNames[] = {"password", "passwd", "pwd",   "pass",
                                               "sc",       "secret", "token", "content"};
    const std::string::size_type query = requestLine.find('?');
    if (query == std::string::npos) return requestLine;
    // The query ends at the blank before the version (or at the end of the text).
    std::string::size_type end = requestLine.find(' ', query);
    if (end == std::string::npos) end = requestLine.size();
    std::string out = requestLine.substr(0, query + 1);
    std::string::size_type pos = query + 1;
    while (pos <= end) {
        std::string::size_type amp = requestLine.find('&', pos);
        if (amp == std::string::npos || amp > end) amp = end;
        const std::string pair = requestLine.substr(pos, amp - pos);
        const std::string::size_type eq = pair.find('=');
        const std::string name = pair.substr(0, eq);
        bool secret = false;
        for (const char* candidate : kSecretNames)
            if (strcasecmp(name.c_str(), candidate) == 0) secret = true;
        out += (secret && eq != std::string::npos) ? name + "=****" : pair;
        if (amp < end) out += '&';
        pos = amp + 1;
    }
    out += requestLine.substr(end);
    return out;
}

// ---------------------------------------------------------------- common part

HttpHead::HttpHead() { Reset(); }

void HttpHead::Reset() {
    m_nVersion = kHttp11;
    m_nContentLength = -1;
    m_nTransferLength = -1;
    m_strRange.clear();
    m_strLastModified.clear();
    m_nContentEncoding = kEncodingIdentity;
    m_strContentMD5.clear();
    m_strContentLanguage = "zh";
    m_strDate.clear();
    m_nConnection = kConnectionClose;
    m_strVia.clear();
    m_strTransferEncoding.clear();
    m_nPragma = kPragmaAbsent;
    m_strKeepAlive.clear();
    m_strCacheControl.clear();
    m_strContentType.clear();
    m_strContentDisposition.clear();
}

void HttpHead::Clear() {
    m_extraFields.clear();
    Reset();
}

bool HttpHead::IsChunked() const { return Same(m_strTransferEncoding, "chunked"); }

std::string HttpHead::GetVersionText() const {
    switch (m_nVersion) {
        case kHttp10:
            return "HTTP/1.0";
        case kHttp11:
            return "HTTP/1.1";
        case kHttp09:
            return "HTTP/0.9";
        default:
            return "";
    }
}

std::string HttpHead::GetConnectionText() const {
    switch (m_nConnection) {
        case kConnectionKeepAlive:
            return "keep-alive";
        case kConnectionClose:
            return "close";
        default:
            return "";
    }
}

int HttpHead::ParseConnection(const std::string& text) {
    if (Same(text, "keep-alive")) return kConnectionKeepAlive;
    if (Same(text, "close")) return kConnectionClose;
    return kConnectionNone;
}

std::string HttpHead::GetContentEncodingText() const {
    switch (m_nContentEncoding) {
        case kEncodingIdentity:
            return "";
        case kEncodingGzip:
            return "gzip";
        case kEncodingCompress:
            return "compress";
        case kEncodingDeflate:
            return "deflate";
        default:
            return "unknown";
    }
}

int HttpHead::ParseContentEncoding(const std::string& text) {
    if (text.empty() || Same(text, "identity")) return kEncodingIdentity;
    if (Same(text, "gzip")) return kEncodingGzip;
    if (Same(text, "compress")) return kEncodingCompress;
    if (Same(text, "deflate")) return kEncodingDeflate;
    return kEncodingOther;
}

std::string HttpHead::GetPragmaText() const {
    return m_nPragma == kPragmaNoCache ? "no-cache" : "";
}

int HttpHead::ParsePragma(const std::string& text) {
    if (text.empty()) return kPragmaAbsent;
    return Same(text, "no-cache") ? kPragmaNoCache : kPragmaOther;
}

int HttpHead::SplitHeaderLine(const std::string& line, std::string* name, std::string* value) {
    std::string::size_type colon = line.find(':');
    if (colon == std::string::npos) return 20;
    std::string v = line.substr(colon + 1);
    if (v.empty()) return 21;
    std::string::size_type first = 0;
    while (first < v.size() && IsBlank(v[first])) ++first;
    if (first == v.size()) return 21;
    std::string::size_type last = v.size();
    while (last > first && IsBlank(v[last - 1])) --last;
    *name = line.substr(0, colon);
    *value = v.substr(first, last - first);
    return 1;
}

int HttpHead::CopyOut(const std::string& head, char* buffer, int* length) {
    if (length == nullptr) return 12;
    if (buffer != nullptr && static_cast<long long>(head.size()) < *length) {
        std::memcpy(buffer, head.c_str(), head.size() + 1);
        *length = static_cast<int>(head.size());
        return 1;
    }
    *length = static_cast<int>(head.size()) + 1;
    return 12;
}

// ---------------------------------------------------------------- request head

HttpRequestHead::HttpRequestHead() { SetDefaults(); }

void HttpRequestHead::SetDefaults() {
    m_nMethod = kMethodNone;
    m_strUri.clear();
    m_strHost.clear();
    m_strAcceptLanguage = kDefaultAcceptLanguage;
    m_strUserAgent = kDefaultUserAgent;
    m_strAcceptEncoding = kDefaultAcceptEncoding;
    m_strAccept = kDefaultAccept;
    m_strAcceptCharset = kDefaultAcceptCharset;
    m_strIfModifiedSince.clear();
    m_strReferer.clear();
    m_strCookie.clear();
    m_strIfRange.clear();
    m_strIfMatch.clear();
    m_strIfMatchAny.clear();
    m_strIfNoneMatch.clear();
    m_strIfNoneMatchAny.clear();
    m_strIfUnmodifiedSince.clear();
    m_strTE.clear();
    m_strUACPU.clear();
    m_strUserName.clear();
    m_strPassword.clear();
}

void HttpRequestHead::Clear() {
    HttpHead::Clear();
    SetDefaults();
}

std::string HttpRequestHead::GetMethodText() const {
    static const char* const kNames[] = {"GET", "POST",   "OPTIONS", "HEAD",
                                         "PUT", "DELETE", "TRACE"};
    if (m_nMethod < kMethodGet || m_nMethod > kMethodTrace) return "";
    return kNames[m_nMethod - 1];
}

int HttpRequestHead::Write(char* buffer, int* length) const {
    std::string method = GetMethodText();
    if (method.empty()) return 10;
    std::string version = GetVersionText();
    if (version.empty()) return 11;
    std::string requestLine = method + " /" + m_strUri + " " + version;
    if (g_trace) std::printf("%s\n", TraceSafeRequestLine(requestLine).c_str());
    std::string head = requestLine + "\r\n";
    AddField(head, "Host", m_strHost);
    AddField(head, "User-Agent", m_strUserAgent);
    AddField(head, "Accept", m_strAccept);
    AddField(head, "Accept-Language", m_strAcceptLanguage);
    AddField(head, "Accept-Encoding", m_strAcceptEncoding);
    AddField(head, "Accept-Charset", m_strAcceptCharset);
    AddIfSet(head, "Connection", GetConnectionText());
    AddIfSet(head, "Keep-Alive", m_strKeepAlive);
    AddLength(head, "Content-Length", m_nContentLength);
    AddLength(head, "Transfer-Length", m_nTransferLength);
    AddIfSet(head, "Cache-Control", m_strCacheControl);
    AddIfSet(head, "Transfer-Encoding", m_strTransferEncoding);
    AddIfSet(head, "If-Modified-Since", m_strIfModifiedSince);
    AddIfSet(head, "Range", m_strRange);
    AddIfSet(head, "Referer", m_strReferer);
    AddIfSet(head, "Cookie", m_strCookie);
    AddIfSet(head, "Pragma", GetPragmaText());
    AddIfSet(head, "If-Range", m_strIfRange);
    AddIfSet(head, "Content-MD5", m_strContentMD5);
    if (m_nContentEncoding != kEncodingIdentity)
        AddField(head, "Content-Encoding", GetContentEncodingText());
    AddIfSet(head, "Date", m_strDate);
    AddIfSet(head, "If-Match-Any", m_strIfMatchAny);
    AddIfSet(head, "If-None-Match", m_strIfNoneMatch);
    AddIfSet(head, "If-None-Match-Any", m_strIfNoneMatchAny);
    AddIfSet(head, "If-Unmodified-Since", m_strIfUnmodifiedSince);
    AddIfSet(head, "UA-CPU", m_strUACPU);
    AddIfSet(head, "Content-Type", m_strContentType);
    AddIfSet(head, "Content-Disposition", m_strContentDisposition);
    for (const auto& [name, value] : m_extraFields) AddIfSet(head, name.c_str(), value);
    if (!m_strUserName.empty()) {
        std::string credentials = m_strUserName + ":" + m_strPassword;
        // Base64 counts in 16 bits; longer credentials cannot be sent in one field.
        if (credentials.size() <= 49149) {
            std::vector<char> encoded((credentials.size() + 2) / 3 * 4 + 1, '\0');
            Base64Encode(reinterpret_cast<const unsigned char*>(credentials.data()),
                         static_cast<int>(credentials.size()), encoded.data());
            AddField(head, "Authorization", std::string("Basic ") + encoded.data());
        }
    }
    head += "\r\n";
    return CopyOut(head, buffer, length);
}

int HttpRequestHead::Parse(const std::string& requestLine,
                           const std::list<std::string>& headerLines) {
    int r = ParseRequestLine(requestLine);
    if (r != 1) return r;
    return ParseHeaderLines(headerLines);
}

int HttpRequestHead::ParseRequestLine(const std::string& line) {
    std::string::size_type blank = line.find(' ');
    if (blank == std::string::npos) return 20;
    std::string method = line.substr(0, blank);
    static const struct {
        const char* name;
        int value;
    } kMethods[] = {{"GET", kMethodGet},      {"POST", kMethodPost},       {"HEAD", kMethodHead},
                    {"PUT", kMethodPut},      {"OPTIONS", kMethodOptions}, {"TRACE", kMethodTrace},
                    {"DELETE", kMethodDelete}};
    m_nMethod = kMethodNone;
    for (const auto& m : kMethods)
        if (Same(method, m.name)) m_nMethod = m.value;
    std::string::size_type second = line.find(' ', blank + 1);
    if (second == std::string::npos) return 20;
    std::string target = line.substr(blank + 1, second - blank - 1);
    if (target.empty()) return 20;
    m_strUri = target.substr(1);
    std::string version = line.substr(second + 1);
    if (version.empty())
        m_nVersion = kHttp10;
    else if (Same(version, "HTTP/1.1"))
        m_nVersion = kHttp11;
    else if (Same(version, "HTTP/1.0"))
        m_nVersion = kHttp10;
    else if (Same(version, "HTTP/0.9"))
        m_nVersion = kHttp09;
    return 1;
}

int HttpRequestHead::ParseHeaderLines(const std::list<std::string>& lines) {
    for (const std::string& line : lines) ParseHeaderLine(line);
    return 1;
}

int HttpRequestHead::ParseHeaderLine(const std::string& line) {
    return ParseField(kRequestHead, line);
}

void HttpRequestHead::Dump() const {
    std::printf("---------------------Request head parameter--------------------------\n");
    std::printf("Request type:%s\n", GetMethodText().c_str());
    std::printf("Uri:%s--\n", m_strUri.c_str());
    std::printf("Version:%s\n", GetVersionText().c_str());
    std::printf("Host:%s\n", m_strHost.c_str());
    std::printf("User agent:%s\n", m_strUserAgent.c_str());
    std::printf("Accept:%s\n", m_strAccept.c_str());
    std::printf("Accept language:%s\n", m_strAcceptLanguage.c_str());
    std::printf("Accept encoding:%s\n", m_strAcceptEncoding.c_str());
    std::printf("Accept charset:%s\n", m_strAcceptCharset.c_str());
    std::printf("Connection:%s\n", GetConnectionText().c_str());
    std::printf("Content length:%d\n", m_nContentLength);
    std::printf("Content type:%s\n", m_strContentType.c_str());
    std::printf("Cookie:%s\n", m_strCookie.c_str());
    std::printf("Referer:%s\n", m_strReferer.c_str());
    std::printf("Range:%s\n", m_strRange.c_str());
    std::printf("User name:%s\n", m_strUserName.c_str());
    for (const auto& [name, value] : m_extraFields)
        std::printf("%s:%s\n", name.c_str(), value.c_str());
    std::printf("--------------------------End-----------------------------------------\n");
}

// ---------------------------------------------------------------- response head

HttpResponseHead::HttpResponseHead() { SetDefaults(); }

void HttpResponseHead::SetDefaults() {
    m_nStatusCode = 0;
    for (std::string* s :
         {&m_strStatusText, &m_strServer, &m_strEtag, &m_strWWWAuthenticate, &m_strAllow,
          &m_strContentRange, &m_strExpires, &m_strAge, &m_strSetCookie, &m_strContentLocation,
          &m_strAcceptRanges, &m_strXPoweredBy, &m_strVary, &m_strXCache, &m_strLocation,
          &m_strMimeVersion, &m_strMaxAge})
        s->clear();
}

void HttpResponseHead::Clear() {
    HttpHead::Clear();
    SetDefaults();
}

int HttpResponseHead::Parse(const std::string& statusLine,
                            const std::list<std::string>& headerLines) {
    Clear();
    ParseStatusLine(statusLine);
    ParseHeaderLines(headerLines);
    return 1;
}

int HttpResponseHead::ParseStatusLine(const std::string& line) {
    if (line.size() < 4 || CompareNoCase(line.substr(0, 4).c_str(), "HTTP") != 0) {
        m_nVersion = kHttp09;
        m_nStatusCode = 200;
        m_strStatusText = "OK";
        if (g_trace) std::printf("Find respone version http/0.9\n");
        return 1;
    }
    if (line.size() > 4 && line[4] == '/') {
        int major = std::atoi(line.c_str() + 5);
        int minor = 0;
        std::string::size_type dot = line.find('.', 4);
        if (dot != std::string::npos) minor = std::atoi(line.c_str() + dot + 1);
        m_nVersion = (major > 1 || (major == 1 && minor == 1)) ? kHttp11 : kHttp10;
    } else {
        m_nVersion = kHttp10;
    }
    std::string::size_type blank = line.find(' ');
    if (blank == std::string::npos) {
        m_nStatusCode = 200;
        m_strStatusText = "OK";
        return 1;
    }
    m_nStatusCode = std::atoi(line.c_str() + blank + 1);
    std::string::size_type next = line.find(' ', blank + 1);
    m_strStatusText = next == std::string::npos ? "OK" : line.substr(next + 1);
    return 1;
}

int HttpResponseHead::ParseHeaderLines(const std::list<std::string>& lines) {
    for (const std::string& line : lines) ParseHeaderLine(line);
    return 1;
}

int HttpResponseHead::ParseHeaderLine(const std::string& line) {
    return ParseField(kResponseHead, line);
}

int HttpResponseHead::Write(char* buffer, int* length) const {
    std::string head =
        GetVersionText() + " " + std::to_string(m_nStatusCode) + " " + m_strStatusText + "\r\n";
    AddIfSet(head, "Date", m_strDate);
    AddIfSet(head, "Server", m_strServer);
    AddIfSet(head, "Last-Modified", m_strLastModified);
    AddIfSet(head, "Accept-Ranges", m_strAcceptRanges);
    AddIfSet(head, "Cache-Control", m_strCacheControl);
    AddIfSet(head, "Expires", m_strExpires);
    AddIfSet(head, "Vary", m_strVary);
    AddIfSet(head, "Content-Range", m_strContentRange);
    if (m_nContentEncoding != kEncodingIdentity)
        AddField(head, "Content-Encoding", GetContentEncodingText());
    AddIfSet(head, "Content-Type", m_strContentType);
    AddIfSet(head, "Age", m_strAge);
    AddLength(head, "Content-Length", m_nContentLength);
    AddLength(head, "Transfer-Length", m_nTransferLength);
    AddIfSet(head, "Transfer-Encoding", m_strTransferEncoding);
    AddIfSet(head, "Via", m_strVia);
    AddIfSet(head, "Connection", GetConnectionText());
    AddIfSet(head, "Etag", m_strEtag);
    AddIfSet(head, "Set-Cookie", m_strSetCookie);
    AddIfSet(head, "Allow", m_strAllow);
    AddIfSet(head, "WWW-Authenticate", m_strWWWAuthenticate);
    AddIfSet(head, "Content-Location", m_strContentLocation);
    AddIfSet(head, "Location", m_strLocation);
    AddIfSet(head, "Mime-Version", m_strMimeVersion);
    AddIfSet(head, "Range", m_strRange);
    AddIfSet(head, "Content-MD5", m_strContentMD5);
    AddIfSet(head, "Content-Language", m_strContentLanguage);
    AddIfSet(head, "Keep-Alive", m_strKeepAlive);
    AddIfSet(head, "max-age", m_strMaxAge);
    AddIfSet(head, "Pragma", GetPragmaText());
    AddIfSet(head, "X-Powered-By", m_strXPoweredBy);
    AddIfSet(head, "X-Cache", m_strXCache);
    AddIfSet(head, "Content-Disposition", m_strContentDisposition);
    for (const auto& [name, value] : m_extraFields) AddIfSet(head, name.c_str(), value);
    head += "\r\n";
    return CopyOut(head, buffer, length);
}

std::string HttpResponseHead::GetCharset() const {
    std::string::size_type at = m_strContentType.find("charset=");
    if (at == std::string::npos) return "";
    at += 8;
    std::string::size_type end = m_strContentType.find(';', at);
    return m_strContentType.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

void HttpResponseHead::Dump() const {
    std::printf("---------------------Response head parameter--------------------------\n");
    std::printf("Version:%s\n", GetVersionText().c_str());
    std::printf("Status is:%d\n", m_nStatusCode);
    std::printf("Status description :%s\n", m_strStatusText.c_str());
    std::printf("Server:%s\n", m_strServer.c_str());
    std::printf("Date:%s\n", m_strDate.c_str());
    std::printf("Content type:%s\n", m_strContentType.c_str());
    std::printf("Content length:%d\n", m_nContentLength);
    std::printf("Content encoding:%s\n", GetContentEncodingText().c_str());
    std::printf("Transfer encoding:%s\n", m_strTransferEncoding.c_str());
    std::printf("Connection:%s\n", GetConnectionText().c_str());
    std::printf("Location:%s\n", m_strLocation.c_str());
    std::printf("Set cookie:%s\n", m_strSetCookie.c_str());
    for (const auto& [name, value] : m_extraFields)
        std::printf("%s:%s\n", name.c_str(), value.c_str());
    std::printf("--------------------------End-----------------------------------------\n");
}

std::string FormatContentRange(const std::string& unit, int first, int last, int total) {
    if (unit.size() > 100) return "";
    char text[200];
    if (first < 0 || last < 0)
        std::snprintf(text, sizeof text, "%s%s%s/%d", unit.c_str(), " ", "*", total);
    else if (total == -1)
        std::snprintf(text, sizeof text, "%s%s%d-%d/%s", unit.c_str(), " ", first, last, "*");
    else
        std::snprintf(text, sizeof text, "%s%s%d-%d/%d", unit.c_str(), " ", first, last, total);
    return text;
}

std::string FormatContentRange(const std::string& unit, const ByteRange& range, int total) {
    return FormatContentRange(unit, range.first, range.second, total);
}

}  // namespace vorn
