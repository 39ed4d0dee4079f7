// COutputPage: the HTML page of the property-check output dialog: a fixed head and tail around a
// body that grows line by line. Everything a server, a plug-in or the template store gives
// (answers, error texts, labels, help) enters the page escaped (EscapeHtml); only the page's own
// marks (line breaks, images, the texts with the page's links) go in as HTML.
#pragma once

#include <string>
#include <string_view>

class COutputPage {
public:
    static constexpr std::string_view kHead = "<html><head></head><body style=\"font-size:9pt\">";
    static constexpr std::string_view kTail = "</body></html>";
    static constexpr std::string_view kLineBreak = "</br>";

    // The body becomes `html`.
    void Reset(std::string html) { m_body = std::move(html); }
    // Appends `html` and a line break.
    void AppendLine(std::string_view html);
    // Appends `html` as it is.
    void Append(std::string_view html) { m_body += html; }

    const std::string& Body() const { return m_body; }
    // Head, body and tail joined: what the browser shows.
    std::string Page() const;

    // `text` with &, <, >, " and ' written as entities.
    static std::string EscapeHtml(std::string_view text);

private:
    std::string m_body;
};
