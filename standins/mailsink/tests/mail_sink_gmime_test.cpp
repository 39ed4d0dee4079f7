// Parcelo's messages as another reader takes them: a report of seven pictures mailed to the sink
// with a subject in GBK and read back by GMime: the subject decoded, both recipients in the To
// header, a multipart/related whose page comes first and whose every picture is the file's bytes
// under a Content-ID the page names; the "../" and missing entries of the list left out.
#include <gmime/gmime.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "parcelo/parcelo.h"
#include "platform/codepage.h"
#include "standins/mail_sink.h"

namespace mail_sink_gmime_test {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

template <class T>
struct Unref {
    void operator()(T* object) const {
        if (object != nullptr) g_object_unref(object);
    }
};
template <class T>
using Owned = std::unique_ptr<T, Unref<T>>;

// The decoded content of a leaf part.
std::string PartBytes(GMimeObject* object) {
    if (!GMIME_IS_PART(object)) return std::string();
    GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(object));
    if (content == nullptr) return std::string();
    Owned<GMimeStream> out(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(content, out.get());
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
    return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

class MailSinkGmimeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { g_mime_init(); }
    static void TearDownTestSuite() { g_mime_shutdown(); }
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tarvex-mailsink-gmime-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "report");
        std::string page = "<html><body>";
        for (const std::string& name : kPictures) {
            page += "<img src=\"" + name + "\">";
            // Bytes of every value, CR and LF among them: base64 must carry them all.
            std::string bytes = name + "\r\n";
            for (int i = 0; i < 300; ++i) bytes += static_cast<char>((i * 7 + name.size()) & 0xFF);
            std::ofstream(dir_ / "report" / name, std::ios::binary) << bytes;
        }
        page += "<img src=\"missing.png\"></body></html>";
        std::ofstream(dir_ / "report" / "index.html", std::ios::binary) << page;
        std::ofstream(dir_ / "secret", std::ios::binary) << "outside the report";

        standins::MailSinkOptions options;
        options.folder = (dir_ / "mail").string();
        options.senders = {{"admin", "mail-admin"}};
        sink_ = std::make_unique<standins::MailSink>(options);
        std::string error;
        ASSERT_TRUE(sink_->Start(&error)) << error;
    }
    void TearDown() override {
        sink_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    const std::vector<std::string> kPictures = {
        "dot.jpg", "1.jpg", "org.png", "red.png", "sumcount.png", "sumtime.png", "nosum.png"};
    fs::path dir_;
    std::unique_ptr<standins::MailSink> sink_;
};

TEST_F(MailSinkGmimeTest, AReportOfSevenPicturesReadsBackWhole) {
    const std::string utf8Title = "\xE6\x95\x85\xE9\x9A\x9C\xE6\x8A\xA5\xE5\x91\x8A";  // 故障报告
    const UINT saved = tarvex::ansi_code_page();
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    const std::string gbkTitle = tarvex::from_utf8(utf8Title);
    std::string attachments;
    for (const std::string& name : kPictures) attachments += name + ";";
    attachments += "missing.png;../secret;";
    const std::string server = "127.0.0.1:" + std::to_string(sink_->port());
    const std::string index = (dir_ / "report" / "index.html").string();
    const std::string folder = (dir_ / "report").string() + "/";
    const int sent =
        SendHtmlEmail(server.c_str(), "admin@example.org", "ops@example.org, lead@example.org",
                      (gbkTitle + "(1)").c_str(), "admin", "mail-admin", index.c_str(),
                      attachments.c_str(), folder.c_str(), "Tarvex report");
    tarvex::set_ansi_code_page(saved);
    ASSERT_EQ(sent, 1);
    const std::vector<standins::StoredMail> mails = sink_->messages();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].recipients,
              (std::vector<std::string>{"ops@example.org", "lead@example.org"}));

    const std::string bytes = ReadBytes(mails[0].path);
    Owned<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
    Owned<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    Owned<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
    ASSERT_NE(message, nullptr);
    const char* subject = g_mime_message_get_subject(message.get());
    ASSERT_NE(subject, nullptr);
    EXPECT_EQ(std::string(subject), "Tarvex report " + utf8Title + "(1)");
    InternetAddressList* to = g_mime_message_get_addresses(message.get(), GMIME_ADDRESS_TYPE_TO);
    std::vector<std::string> addresses;
    for (int i = 0; to != nullptr && i < internet_address_list_length(to); ++i) {
        InternetAddress* address = internet_address_list_get_address(to, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(address))
            addresses.push_back(
                internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)));
    }
    EXPECT_EQ(addresses, (std::vector<std::string>{"ops@example.org", "lead@example.org"}));

    GMimeObject* body = g_mime_message_get_mime_part(message.get());
    ASSERT_TRUE(GMIME_IS_MULTIPART(body));
    EXPECT_TRUE(
        g_mime_content_type_is_type(g_mime_object_get_content_type(body), "multipart", "related"));
    GMimeMultipart* multipart = GMIME_MULTIPART(body);
    ASSERT_EQ(g_mime_multipart_get_count(multipart), 1 + static_cast<int>(kPictures.size()));
    GMimeObject* first = g_mime_multipart_get_part(multipart, 0);
    ASSERT_TRUE(g_mime_content_type_is_type(g_mime_object_get_content_type(first), "text", "html"));
    const std::string html = PartBytes(first);
    EXPECT_EQ(html.find("src=\"sumcount.png\""), std::string::npos) << "named by Content-ID";
    EXPECT_NE(html.find("missing.png"), std::string::npos) << "a picture not sent stays named";

    std::set<std::string> seen;
    for (int i = 1; i < g_mime_multipart_get_count(multipart); ++i) {
        GMimeObject* part = g_mime_multipart_get_part(multipart, i);
        const char* id = g_mime_object_get_content_id(part);
        ASSERT_NE(id, nullptr) << i;
        EXPECT_NE(html.find(std::string("\"cid:") + id + "\""), std::string::npos) << id;
        const std::string name = std::string(id).substr(0, std::string(id).find('@'));
        ASSERT_TRUE(std::count(kPictures.begin(), kPictures.end(), name) == 1) << name;
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_EQ(PartBytes(part), ReadBytes(dir_ / "report" / name)) << name;
    }
    EXPECT_EQ(seen.size(), kPictures.size());
}

}  // namespace mail_sink_gmime_test
