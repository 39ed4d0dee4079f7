// Typed heads of HTTP/1.x messages. Every field the library knows by name has its own member;
// any other field goes into an ordered map of extra fields. Each head writes itself in wire form
// into a caller's buffer and parses itself from the lines of a received head.
//
// Results: 1 success; 10 request method has no text; 11 version has no text; 12 buffer too small
// (the length is set to the size needed); 20 a header line without ':' or a bad request line;
// 21 a header value that is empty or blank; 22 an unknown field name (kept among the extras).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/http/byte_ranges.h"

namespace vorn {

enum HttpVersion { kHttpVersionNone = 0, kHttp10 = 1, kHttp11 = 2, kHttp09 = 3 };
enum HttpContentEncoding {
    kEncodingIdentity = 0,
    kEncodingGzip = 1,
    kEncodingCompress = 2,
    kEncodingDeflate = 3,
    kEncodingOther = 6
};
enum HttpConnection { kConnectionNone = 0, kConnectionKeepAlive = 1, kConnectionClose = 2 };
enum HttpPragma { kPragmaAbsent = -1, kPragmaOther = 0, kPragmaNoCache = 1 };
enum HttpMethod {
    kMethodNone = 0,
    kMethodGet = 1,
    kMethodPost = 2,
    kMethodOptions = 3,
    kMethodHead = 4,
    kMethodPut = 5,
    kMethodDelete = 6,
    kMethodTrace = 7
};

class HttpHead {
public:
    HttpHead();

    // Every common field back to its default; the extra fields stay.
    void Reset();
    // Empties the extra fields, then Reset.
    void Clear();

    bool IsChunked() const;
    std::string GetVersionText() const;
    std::string GetConnectionText() const;
    static int ParseConnection(const std::string& text);
    std::string GetContentEncodingText() const;
    static int ParseContentEncoding(const std::string& text);
    std::string GetPragmaText() const;
    static int ParsePragma(const std::string& text);

    int GetContentLength() const { return m_nContentLength; }
    void SetContentLength(int length) { m_nContentLength = length; }
    int GetTransferLength() const { return m_nTransferLength; }
    int GetContentEncoding() const { return m_nContentEncoding; }
    const std::string& GetContentType() const { return m_strContentType; }
    void SetContentType(const std::string& type) { m_strContentType = type; }

    int m_nVersion;
    int m_nContentLength;
    int m_nTransferLength;
    std::string m_strRange;
    std::string m_strLastModified;
    int m_nContentEncoding;
    std::string m_strContentMD5;
    std::string m_strContentLanguage;
    std::string m_strDate;
    int m_nConnection;
    std::string m_strVia;
    std::string m_strTransferEncoding;
    int m_nPragma;
    std::string m_strKeepAlive;
    std::string m_strCacheControl;
    std::string m_strContentType;
    std::string m_strContentDisposition;
    std::map<std::string, std::string> m_extraFields;

protected:
    // One header line through the field table shared by both heads; `head_kind` is 1 for a
    // request head, 2 for a response head. 1, 22 (kept among the extra fields) or 20/21.
    int ParseField(unsigned head_kind, const std::string& line);
    // Splits "Name: value" into the name as written and the value without surrounding blanks
    // and tabs: 1, or 20 (no colon) / 21 (empty value).
    static int SplitHeaderLine(const std::string& line, std::string* name, std::string* value);
    // Writes `head` into the caller's buffer under the 1/12 rule.
    static int CopyOut(const std::string& head, char* buffer, int* length);
};

class HttpRequestHead : public HttpHead {
public:
    HttpRequestHead();

    void SetDefaults();
    void Clear();

    void SetMethod(int method) { m_nMethod = method; }
    void SetUri(const std::string& uri) { m_strUri = uri; }
    void SetHost(const std::string& host) { m_strHost = host; }
    int GetMethod() const { return m_nMethod; }
    std::string GetMethodText() const;

    int Write(char* buffer, int* length) const;
    int Parse(const std::string& requestLine, const std::list<std::string>& headerLines);
    int ParseRequestLine(const std::string& line);
    int ParseHeaderLines(const std::list<std::string>& lines);
    int ParseHeaderLine(const std::string& line);
    void Dump() const;

    int m_nMethod;
    std::string m_strUri;
    std::string m_strHost;
    std::string m_strAcceptLanguage;
    std::string m_strUserAgent;
    std::string m_strAcceptEncoding;
    std::string m_strAccept;
    std::string m_strAcceptCharset;
    std::string m_strIfModifiedSince;
    std::string m_strReferer;
    std::string m_strCookie;
    std::string m_strIfRange;
    std::string m_strIfMatch;
    std::string m_strIfMatchAny;
    std::string m_strIfNoneMatch;
    std::string m_strIfNoneMatchAny;
    std::string m_strIfUnmodifiedSince;
    std::string m_strTE;
    std::string m_strUACPU;
    std::string m_strUserName;
    std::string m_strPassword;
};

class HttpResponseHead : public HttpHead {
public:
    HttpResponseHead();

    void SetDefaults();
    void Clear();

    int GetStatusCode() const { return m_nStatusCode; }
    const std::string& GetLocation() const { return m_strLocation; }

    int Parse(const std::string& statusLine, const std::list<std::string>& headerLines);
    int ParseStatusLine(const std::string& line);
    int ParseHeaderLines(const std::list<std::string>& lines);
    int ParseHeaderLine(const std::string& line);
    int Write(char* buffer, int* length) const;
    std::string GetCharset() const;
    void Dump() const;

    int m_nStatusCode;
    std::string m_strStatusText;
    std::string m_strServer;
    std::string m_strEtag;
    std::string m_strWWWAuthenticate;
    std::string m_strAllow;
    std::string m_strContentRange;
    std::string m_strExpires;
    std::string m_strAge;
    std::string m_strSetCookie;
    std::string m_strContentLocation;
    std::string m_strAcceptRanges;
    std::string m_strXPoweredBy;
    std::string m_strVary;
    std::string m_strXCache;
    std::string m_strLocation;
    std::string m_strMimeVersion;
    std::string m_strMaxAge;
};

// The HTTP layer's trace lines on standard output (request lines, response head lines, unknown
// fields). On by default; a program that measures or embeds the client may turn them off.
void SetHttpTraceEnabled(bool on);
bool IsHttpTraceEnabled();
// The request line as the trace prints it: the value of every query parameter that carries a
// credential (password, passwd, pwd, pass, sc, secret, token; names compared without case) is
// replaced by "****", so a login's password or its digest never reaches the trace.
std::string TraceSafeRequestLine(const std::string& requestLine);

// "bytes 0-99/1000", "bytes 0-99/*" (total -1), "bytes */1000" (first or last negative);
// empty for a unit longer than 100 characters.
std::string FormatContentRange(const std::string& unit, int first, int last, int total);
std::string FormatContentRange(const std::string& unit, const ByteRange& range, int total);

}  // namespace vorn
