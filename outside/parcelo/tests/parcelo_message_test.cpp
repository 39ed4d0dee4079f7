// Parcelo's mail pieces: recipients split at ';', ',' and blanks, line breaks found, servers
// read, subjects encoded from the process code page (GBK too), the page's src attributes turned
// to Content-IDs and the message's structure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parcelo/parcelo_message.h"
#include "platform/codepage.h"

namespace parcelo_message_test {

// Gathers six bits per character and emits a byte as soon as eight are there. "TWFu" gives 19, 22,
// 5 and 46: after two characters 12 bits are held, 0x4D ('M') goes out and 4 bits wait for the
// next one. Characters outside the table, '=' padding and line breaks included, are skipped, so
// wrapped text decodes too.
std::string FromBase64(const std::string& text) {
    static const std::string table =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        const std::size_t at = table.find(c);
        if (at == std::string::npos) continue;
        // Old bits run off the top of the unsigned value, which is harmless: at most the low
        // twelve are still needed.
        value = (value << 6) | static_cast<unsigned>(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// The UTF-8 text of a header made of encoded words.
std::string DecodeWords(const std::string& header) {
    std::string out;
    std::size_t at = 0;
    while ((at = header.find("=?UTF-8?B?", at)) != std::string::npos) {
        // Ten is the length of the "=?UTF-8?B?" marker, and the payload runs from there to "?=".
        // Whatever stands outside the words, such as the CR LF and blank of a fold, is dropped
        // from the result.
        const std::size_t end = header.find("?=", at + 10);
        out += FromBase64(header.substr(at + 10, end - at - 10));
        at = end + 2;
    }
    return out;
}

TEST(ParceloMessageTest, RecipientsLineBreaksAndServers) {
    const struct {
        const char* text;
        std::vector<std::string> addresses;
    } cases[] = {
        {"a@x.org;b@y.org", {"a@x.org", "b@y.org"}},
        {" a@x.org, b@y.org ;;\tc@z.org ", {"a@x.org", "b@y.org", "c@z.org"}},
        {"", {}},
        {";, ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parcelo::SplitRecipients(c.text), c.addresses) << c.text;
    EXPECT_TRUE(parcelo::HasLineBreak("a@x.org\r\nRCPT TO:<evil@x.org>"));
    // A lone LF counts as a line break as well, not just the CR LF pair.
    EXPECT_TRUE(parcelo::HasLineBreak("title\n"));
    EXPECT_FALSE(parcelo::HasLineBreak("a plain title"));

    // Without a port the answer is 25. Refused are an empty host, port 0, a port above 65535,
    // characters after the digits and a blank in the host.
    const struct {
        const char* server;
        bool ok;
        const char* host;
        int port;
    } servers[] = {{"mail.example.org", true, "mail.example.org", 25},
                   {"127.0.0.1:2525", true, "127.0.0.1", 2525},
                   {"smtp.example.org:465", true, "smtp.example.org", 465},
                   {":25", false, "", 0},
                   {"host:0", false, "", 0},
                   {"host:99999", false, "", 0},
                   {"host:25x", false, "", 0},
                   {"a b:25", false, "", 0},
                   {"", false, "", 0}};
    for (const auto& s : servers) {
        std::string host;
        int port = 0;
        EXPECT_EQ(parcelo::SplitServer(s.server, host, port), s.ok) << s.server;
        // The outputs of a refused server are not looked at, so the "" and 0 in those rows only
        // fill the table.
        if (!s.ok) continue;
        EXPECT_EQ(host, s.host);
        EXPECT_EQ(port, s.port);
    }
}

TEST(ParceloMessageTest, SubjectsAreEncodedFromTheCodePage) {
    EXPECT_EQ(parcelo::EncodeHeaderText("Daily faults"), "Daily faults");
    const std::string utf8 = "\xE6\x95\x85\xE9\x9A\x9C\xE6\x8A\xA5\xE5\x91\x8A";  // 故障报告
    const UINT saved = tarvex::ansi_code_page();
    // The code page is a setting of the whole process, so the old one is kept in saved and put
    // back before the checks on the header.
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    const std::string gbk = tarvex::from_utf8(utf8);
    // Were the GBK bytes equal to the UTF-8 ones, the test could pass without any conversion
    // having taken place.
    ASSERT_NE(gbk, utf8);
    const std::string header = parcelo::EncodeHeaderText(gbk + " (2026-12-29)");
    tarvex::set_ansi_code_page(saved);
    EXPECT_EQ(header.rfind("=?UTF-8?B?", 0), 0u);
    // DecodeWords drops text outside the encoded words, so equality also shows that the plain "
    // (2026-12-29)" was encoded along with the characters before it.
    EXPECT_EQ(DecodeWords(header), utf8 + " (2026-12-29)");
    // Long subjects fold into several words, none cutting a character.
    std::string longText;
    // Thirty times 12 bytes make 360 bytes, far more than one encoded word of at most 75
    // characters (RFC 2047) can carry.
    for (int i = 0; i < 30; ++i) longText += utf8;
    const std::string folded = parcelo::EncodeHeaderText(longText);
    EXPECT_NE(folded.find("\r\n "), std::string::npos);
    EXPECT_EQ(DecodeWords(folded), longText);
}

TEST(ParceloMessageTest, PicturesGoUnderTheContentIdsThePageNames) {
    parcelo::MailParts parts;
    parts.sender = "ops@example.org";
    parts.recipients = {"a@x.org", "b@y.org"};
    parts.subject = "Report";
    // Three cases in one page: double quotes, upper-case tag and attribute with single quotes, and
    // a name no picture has, which must stay as it is.
    parts.html = "<img src=\"sumcount.png\"><IMG SRC='red.png'><img src=\"other.png\">";
    // The PNG signature holds a CR LF and a lone LF, so picture bytes put into the message
    // unencoded would fail the line check at the end.
    parts.pictures = {{"sumcount.png", std::string("\x89PNG\r\n\x1a\n", 8)}, {"red.png", "R"}};
    EXPECT_EQ(parcelo::ReferToParts(parts.html, parts.pictures),
              "<img src=\"cid:sumcount.png@parcelo\"><IMG SRC='cid:red.png@parcelo'>"
              "<img src=\"other.png\">");
    const std::string message = parcelo::BuildMessage(parts, "Wed, 30 Dec 2026 18:00:00 +0000");
    EXPECT_NE(message.find("To: a@x.org, b@y.org\r\n"), std::string::npos);
    EXPECT_NE(message.find("Content-Type: multipart/related; type=\"text/html\""),
              std::string::npos);
    EXPECT_NE(message.find("Content-ID: <sumcount.png@parcelo>\r\n"), std::string::npos);
    EXPECT_NE(message.find("Content-ID: <red.png@parcelo>\r\n"), std::string::npos);
    EXPECT_NE(message.find("Content-Type: image/png; name=\"sumcount.png\""), std::string::npos);
    // The expected text comes from the module's own Base64, so this shows that the picture is in
    // the message, not that the encoding is right.
    EXPECT_NE(message.find(parcelo::Base64(parts.pictures[0].bytes, true)), std::string::npos);
    // Every line ends in CR LF and none is longer than the standard allows.
    std::size_t at = 0;
    while (at < message.size()) {
        const std::size_t end = message.find("\r\n", at);
        // Also fails when the message's last line lacks its CR LF.
        ASSERT_NE(end, std::string::npos);
        // 998 is the RFC 5322 limit for a line without its CR LF.
        EXPECT_LE(end - at, 998u);
        // The search above stops only at the pair, so an LF without a CR would remain inside the
        // line and is caught here.
        EXPECT_EQ(message.substr(at, end - at).find('\n'), std::string::npos);
        at = end + 2;
    }
}

}  // namespace parcelo_message_test
