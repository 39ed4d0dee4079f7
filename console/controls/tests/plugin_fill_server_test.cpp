// The plug-in fetch of a form field against the stand-in servers: the stand-in task server
// answers the remote call on the queues from its stored TalkWithQueue reply (a text, so one
// entry, without the empty entry that would end a list), which becomes the field's choice; a
// function the task server has no reply for answers "error=...", which fills nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/control_wnd.h"
#include "standin_servers.h"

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

}  // namespace plugin_fill_server_test
