// The plug-in fetch of a form field against the stand-in servers: the stand-in task server
// answers the remote call on the queues from its stored TalkWithQueue reply (a text, so one
// entry, without the empty entry that would end a list), which becomes the field's choice; a
// function the task server has no reply for answers "error=...", which fills nothing. In
// single-server mode the same reply comes from the web service's TalkWithQueue.dyn page, asked
// for the document's object "1".
#include <gtest/gtest.h>

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/control_wnd.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "standin_servers.h"
#include "standins/web_service.h"

namespace plugin_fill_server_test {

ChoiceFetchRequest Request(const char* function) {
    ChoiceFetchRequest request;
    request.server = "127.0.0.1";
    request.consoleServer = "127.0.0.1";
    request.dll = "FormProbe.dll";
    request.function = function;
    request.objectId = "1";
    request.userId = "1";
    return request;
}

TEST(PluginFillServerTest, TheTaskServersStoredReplyBecomesTheChoices) {
    controls_test::StandinServers servers;
    ASSERT_TRUE(servers.Start(controls_test::kFormProbeFixture));
    std::atomic<bool> cancel{false};
    std::string reply;
    ASSERT_TRUE(CControlWnd::FetchPluginReply(Request("ListInterfaces"), cancel, reply));
    ASSERT_TRUE(CControlWnd::IsUsableReply(reply));
    std::list<std::unique_ptr<CDropData>> choices;
    CControlWnd::ParseChoiceList(reply.data(), reply.size(), choices);
    std::vector<std::string> got;
    for (const auto& c : choices) got.push_back(c->m_strValue + "=" + c->m_strText);
    EXPECT_EQ(got, (std::vector<std::string>{"eth0=Ethernet 0"}));

    std::string missing;
    ASSERT_TRUE(CControlWnd::FetchPluginReply(Request("NoSuchFunction"), cancel, missing));
    EXPECT_FALSE(CControlWnd::IsUsableReply(missing)) << missing;
}

// The web port of the stand-in web service, as the login would have set it.
class WebPortHost : public CDataHost {
public:
    int port = 8121;
    int GetWebPort() override { return port; }
};

TEST(PluginFillServerTest, SingleServerModeAsksTheWebServicesPage) {
    controls_test::StandinServers servers;
    ASSERT_TRUE(servers.Start(controls_test::kFormProbeFixture));
    standins::WebServiceOptions options;
    options.data_port = static_cast<uint16_t>(servers.DataPort());
    standins::WebService web(options);
    std::string error;
    ASSERT_TRUE(web.Start(&error)) << error;
    WebPortHost host;
    host.port = web.port();
    SetDataHost(&host);
    CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
    CCommObj root(SharedText("127.0.0.1"), web.port(), SharedText("{guid}"));
    root.m_strId = "1";
    root.m_nType = 4;
    root.m_props["zqname"] = PropertyValue("Headquarters");
    document.SetCommObj("1", &root);

    ChoiceFetchRequest request = Request("ListInterfaces");
    request.singleServer = true;
    std::atomic<bool> cancel{false};
    std::string reply;
    const bool fetched = CControlWnd::FetchPluginReply(request, cancel, reply);
    document.RemoveCommObj("1");
    CHqBaseApp::DeleteInstance();
    SetDataHost(nullptr);
    ASSERT_TRUE(fetched);
    EXPECT_EQ(reply, "eth0=Ethernet 0");
}

}  // namespace plugin_fill_server_test
