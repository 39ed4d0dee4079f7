#include "console/configuration/output_page.h"

void COutputPage::AppendLine(std::string_view html) {
    m_body += html;
    m_body += kLineBreak;
}

std::string COutputPage::Page() const {
    std::string page;
    page.reserve(kHead.size() + m_body.size() + kTail.size());
    page += kHead;
    page += m_body;
    page += kTail;
    return page;
}

std::string COutputPage::EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}
