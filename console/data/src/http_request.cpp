#include "console/data/http_request.h"

#include <cstdio>
#include <cstring>

#include "foundation/http/http_client.h"

CHttpRequest::CHttpRequest() : m_client(std::make_unique<vorn::HttpClient>()) {}

CHttpRequest::~CHttpRequest() = default;

std::int32_t CHttpRequest::SendRequest(const std::string& url) {
    m_nLastResult = m_client->Get(url.c_str());
    if (m_nLastResult != 1) {
        std::printf("SendRequest() failed error:%d\n", m_nLastResult);
        std::fflush(stdout);
    }
    return m_nLastResult;
}

std::int32_t CHttpRequest::RecvResponse() {
    m_nLastResult = m_client->ReadResponse();
    if (m_nLastResult != 1) {
        std::printf("RecvResponse() failed error:%d\n", m_nLastResult);
        std::fflush(stdout);
        return m_nLastResult;
    }
    m_nLastResult = m_client->ReadBody();
    if (m_nLastResult != 1) {
        std::printf("RecvResponseBody() failed error:%d\n", m_nLastResult);
        std::fflush(stdout);
    }
    return m_nLastResult;
}

std::string CHttpRequest::GetResponseText(int& length) {
    int size = 0;
    const char* body = m_client->GetBody(&size);
    length = size;
    if (!body || size <= 0) return std::string();
    const void* nul = std::memchr(body, 0, static_cast<std::size_t>(size));
    std::size_t n = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - body)
                        : static_cast<std::size_t>(size);
    return std::string(body, n);
}
