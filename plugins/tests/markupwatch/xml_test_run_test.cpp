// MarkupWatch's test run through the stand-ins: the queue form's block and its unrouted queues,
// the HTTP form's query (every name and value encoded), its port, its body's run state, and
// replies that do not fit the result buffer.
#include "markupwatch/xml_test_run.h"

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "markupwatch/xml_monitor_tpl.h"
#include "plugin_servers_fixture.h"
#include "querywatch/sql_test_run.h"

namespace xml_test_run_test {

using markupwatch::CXmlMonitorTpl;
using tarvex::plugins::TaskCallResult;

constexpr std::size_t kBuffer = querywatch::kResultBufferSize;
const char kRowsReply[] =
    "<Status><cpu id=\"1\">37</cpu><mem ID=\"2\">80</mem><disk Id=\"3\"></disk><net>5</net>"
    "</Status>";

class XmlTestRunTest : public plugins_test::PluginServersFixture {
protected:
    void SetUp() override {
        PluginServersFixture::SetUp();
        buffer_ = std::make_unique<char[]>(kBuffer);
        std::memset(buffer_.get(), '#', kBuffer);
    }
    CXmlMonitorTpl Record(const std::string& url, const std::string& encoding) {
        CXmlMonitorTpl record;
        record.m_strDeviceId = "1.SD.9";
        record.m_strDeviceType = "Web\\Status";
        record.m_strSql = url;
        record.m_strEncoding = encoding;
        return record;
    }
    querywatch::DataServerSettings Http(bool withPort) const {
        querywatch::DataServerSettings settings;
        settings.singleDataServer = "1";
        settings.hasWebPort = withPort;
        settings.webPort = withPort ? webPort_ : 8121;
        return settings;
    }
    TaskCallResult Run(const CXmlMonitorTpl& record, const querywatch::DataServerSettings& settings,
                       int exportPort) {
        return markupwatch::RunXmlTestRun(record, server, "TS1", settings, exportPort,
                                          buffer_.get(), kBuffer, nullptr);
    }
    std::unique_ptr<char[]> buffer_;
};

TEST_F(XmlTestRunTest, TheQueueFormSendsTheAddressAndTheShownEncodingUnrouted) {
    const std::string chinese = "\xe8\x87\xaa\xe5\x8a\xa8\xe8\xaf\x86\xe5\x88\xab";
    const CXmlMonitorTpl record = Record("http://10.0.0.5/status.xml", chinese);
    querywatch::DataServerSettings queues;
    queues.singleDataServer = "0";
    ASSERT_EQ(Run(record, queues, webPort_), TaskCallResult::kReply);
    EXPECT_STREQ(buffer_.get(), kRowsReply);
    const auto calls = taskServer_->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].dll, "Quorrel.dll");
    EXPECT_EQ(calls[0].function, "customXmlTpl");
    EXPECT_EQ(calls[0].requestQueue, "QVX_RefreshInfo_1");
    EXPECT_EQ(calls[0].parameters.at("_url"), "http://10.0.0.5/status.xml");
    EXPECT_EQ(calls[0].parameters.at("_encoding"), chinese);
    // The device's secret goes as stored.
    EXPECT_EQ(calls[0].parameters.at("_PassWord"), "5E21AB");
    // The block: the device's entries, then _url, then _encoding, then the end.
    const std::string block = markupwatch::BuildXmlTestBlock(record, server);
    const std::string tail = std::string("_url=http://10.0.0.5/status.xml") + '\0' +
                             "_encoding=" + chinese + '\0' + '\0';
    ASSERT_GE(block.size(), tail.size());
    EXPECT_EQ(block.substr(block.size() - tail.size()), tail);
    EXPECT_NE(block.find(std::string("_DeviceId=1.SD.9") + '\0'), std::string::npos);
}

TEST_F(XmlTestRunTest, TheHttpFormAnswersTheResultBytesOnTheWebPortOfTheSettings) {
    const CXmlMonitorTpl record = Record("http://10.0.0.5/status.xml", "UTF-8");
    // WebPort stored: the export's port (here a closed one) is not used.
    ASSERT_EQ(Run(record, Http(true), 1), TaskCallResult::kReply);
    EXPECT_STREQ(buffer_.get(), kRowsReply);
    // No WebPort stored: the export's port.
    std::memset(buffer_.get(), '#', kBuffer);
    ASSERT_EQ(Run(record, Http(false), webPort_), TaskCallResult::kReply);
    EXPECT_STREQ(buffer_.get(), kRowsReply);
    EXPECT_EQ(markupwatch::HttpTestRunPort(Http(false), 4321), 4321);
    EXPECT_TRUE(taskServer_->Calls().empty());
}

TEST_F(XmlTestRunTest, RepliesLargerThanTheBufferLeaveItUntouched) {
    const CXmlMonitorTpl record = Record("http://10.0.0.5/large.xml", "GBK");
    querywatch::DataServerSettings queues;
    EXPECT_EQ(Run(record, queues, webPort_), TaskCallResult::kTooLarge);
    EXPECT_EQ(buffer_[0], '#');
    EXPECT_EQ(Run(record, Http(true), 1), TaskCallResult::kTooLarge);
    EXPECT_EQ(buffer_[0], '#');
}

TEST(XmlHttpQueryTest, EveryNameAndValueIsEncoded) {
    const std::string device = std::string("_MachineName=10.0.0.5") + '\0' + "a b&c=d" + '\0' +
                               "x&y=1=2" + '\0' + "noequals" + '\0' + '\0' + "after=end" + '\0';
    EXPECT_EQ(markupwatch::BuildTalkWithQueuePath("1.SD.9", "TS 1", device,
                                                  "http://h/p.xml?a=1&b=2", "GB2312"),
              "TalkWithQueue.dyn?Id=1.SD.9&dll=Quorrel.dll&fun=customXmlTpl&ip=TS%201"
              "&_MachineName=10.0.0.5&a%20b%26c=d&x%26y=1%3D2"
              "&_url=http%3A%2F%2Fh%2Fp.xml%3Fa%3D1%26b%3D2&_encoding=GB2312");
    EXPECT_EQ(markupwatch::QueryEncoded("\xe8\x87\xaa~-_."), "%E8%87%AA~-_.");
}

TEST(XmlHttpBodyTest, OnlyRunStateOneGivesTheResultBytes) {
    const std::string name = "zq_TalkWithQueue_runstate";
    const struct {
        std::string body;
        TaskCallResult result;
        const char* bytes;
    } cases[] = {
        {name + "=1" + '\0' + "<S/>", TaskCallResult::kReply, "<S/>"},
        {name + ":1" + '\0' + "<S/>", TaskCallResult::kReply, "<S/>"},  // any separator
        {name + "=1" + '\0', TaskCallResult::kReply, ""},
        {name + "=0" + '\0' + "<S/>", TaskCallResult::kNoReply, nullptr},
        {name + "=11" + '\0' + "<S/>", TaskCallResult::kNoReply, nullptr},
        {name + "=1", TaskCallResult::kNoReply, nullptr},  // no zero byte
        {std::string("zq_Talk") + '\0', TaskCallResult::kNoReply, nullptr},
        {std::string(1, '\0'), TaskCallResult::kNoReply, nullptr},
        {"other=1" + std::string(1, '\0') + "<S/>", TaskCallResult::kNoReply, nullptr},
    };
    for (const auto& c : cases) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(
            markupwatch::ReadTalkWithQueueBody(c.body.data(), c.body.size(), buffer, sizeof buffer),
            c.result)
            << c.body;
        if (c.bytes) {
            EXPECT_STREQ(buffer, c.bytes);
        } else {
            EXPECT_EQ(buffer[0], '#');
        }
    }
    // 16 result bytes do not fit 16 with their zero byte.
    const std::string full = name + "=1" + '\0' + std::string(16, 'x');
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(markupwatch::ReadTalkWithQueueBody(full.data(), full.size(), buffer, sizeof buffer),
              TaskCallResult::kTooLarge);
    EXPECT_EQ(buffer[0], '#');
}

}  // namespace xml_test_run_test
