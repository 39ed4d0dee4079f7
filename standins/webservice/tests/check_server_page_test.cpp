// CheckServer.dyn over the HqU's registry in the tree: each component's state follows whether its
// servers are registered, seen lately and running; the HqU's is a connection to its port; forced
// states replace what the data shows; error texts travel percent-encoded.
#include "check_server_page.h"

#include <gtest/gtest.h>

#include <ctime>

#include "standins/listener.h"
#include "zqse_fixture.h"

namespace standins::web {
namespace {

constexpr std::int64_t kCheckNow = 1'800'000'000;

class CheckServerPageTest : public ZqseFixture {
protected:
    // Makes <main>\<path...> (each level on demand) and sets the record's properties.
    void Put(const std::string& main, const std::vector<std::string>& path,
             const std::vector<std::pair<std::string, vorn::VariableData>>& properties) {
        void* root = reinterpret_cast<void*>(-1);
        int status = OpenKey(host_, main, "", root, 8);
        if (status == 13) status = OpenKey(host_, main, "", root, 1);
        ASSERT_EQ(status, 1);
        CloseCTHandle(root);
        std::string at;
        for (const std::string& level : path) {
            void* parent = reinterpret_cast<void*>(-1);
            ASSERT_EQ(OpenKey(host_, main, at, parent, 8), 1) << at;
            std::string name = level;
            const int made = AppendSubKey(parent, name);
            CloseCTHandle(parent);
            ASSERT_TRUE(made == 1 || made == 16) << level << " " << made;
            at = at.empty() ? level : at + "\\" + level;
        }
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey(host_, main, at, key, 8), 1);
        for (auto [name, value] : properties) {
            if (EditProperty(key, name, value) != 1) {
                ASSERT_EQ(AppendProperty(key, name, value), 1) << name;
            }
        }
        CloseCTHandle(key);
    }
    static vorn::VariableData Int64(std::int64_t v) {
        vorn::VariableData d;
        d.SetInt64(v);
        return d;
    }
    static vorn::VariableData Int(int v) {
        vorn::VariableData d;
        d.SetInt(v);
        return d;
    }
    std::map<std::string, ComponentState> States(std::uint16_t hqu_port = 0) {
        PageContext context;
        context.clock = [] { return kCheckNow; };
        context.hquPort = hqu_port;
        std::map<std::string, ComponentState> byName;
        std::vector<std::string> order;
        for (ComponentState& s : ReadComponentStates(context)) {
            order.push_back(s.name);
            byName[s.name] = s;
        }
        EXPECT_EQ(order, (std::vector<std::string>{"zqdm", "zqts", "zqhqu", "zqagent"}));
        return byName;
    }
};

TEST_F(CheckServerPageTest, ComponentsFollowTheRegistryAndThePort) {
    // Nothing registered, no HqU: every component is down with a reason.
    for (const auto& [name, state] : States()) {
        EXPECT_EQ(state.state, "down") << name;
        EXPECT_FALSE(state.error.empty()) << name;
    }
    struct Case {
        std::string group;
        std::int64_t seen_ago;
        int running;
        std::string component;
        std::string state;
    };
    const Case cases[] = {
        {"DBS", kCheckAliveSeconds, 1, "zqdm", "down"},  // seen too long ago
        {"DBS", 5, 1, "zqdm", "ok"},
        {"TS", 5, 0, "zqts", "down"},  // alive but stopped
        {"TS", 5, 1, "zqts", "ok"},
        {"DS", kCheckAliveSeconds + 60, 1, "zqagent", "down"},
        {"DS", 0, 1, "zqagent", "ok"},
    };
    int n = 0;
    for (const Case& c : cases) {
        Put("HQU", {c.group, "S" + std::to_string(++n)},
            {{"lastseen", Int64(kCheckNow - c.seen_ago)}, {"running", Int(c.running)}});
        EXPECT_EQ(States()[c.component].state, c.state) << c.group << " " << n;
    }
    // The HqU passes once something accepts on its port.
    Listener hqu(ListenerSettings{}, [](Connection&) {});
    std::string error;
    ASSERT_TRUE(hqu.Start(&error)) << error;
    const auto states = States(hqu.port());
    for (const auto& [name, state] : states) {
        EXPECT_EQ(state.state, "ok") << name;
        EXPECT_EQ(state.error, "") << name;
    }
    const std::uint16_t closed = hqu.port();
    hqu.Stop();
    EXPECT_EQ(States(closed)["zqhqu"].state, "down");
}

TEST_F(CheckServerPageTest, ForcedStatesReplaceWhatTheDataShows) {
    Put("HQU", {"TS", "TS1"}, {{"lastseen", Int64(kCheckNow)}, {"running", Int(1)}});
    Put("ZQ_INI", {"_STANDIN", "CheckServer"},
        {{"zqts", vorn::VariableData("down")},
         {"zqtsErrorInfo", vorn::VariableData("queue & db lost")},
         {"zqagent", vorn::VariableData("ok")},
         {"zqdm", vorn::VariableData("busy")}});
    auto states = States();
    EXPECT_EQ(states["zqts"].state, "down");
    EXPECT_EQ(states["zqts"].error, "queue & db lost");
    EXPECT_EQ(states["zqagent"].state, "ok");
    EXPECT_EQ(states["zqagent"].error, "");
    EXPECT_EQ(states["zqdm"].state, "busy");
    EXPECT_EQ(states["zqdm"].error, "forced busy");
    EXPECT_EQ(states["zqhqu"].state, "down");  // not forced: as the port shows
}

TEST(CheckServerXmlTest, FailedComponentsCarryTheirErrorPercentEncoded) {
    EXPECT_EQ(CheckServerXml({{"zqts", "ok", ""}, {"zqdm", "down", "db lost"}}),
              "<check>\n"
              "  <zqts state=\"ok\"/>\n"
              "  <zqdm state=\"down\"><error ErrorInfo=\"db%20lost\"/></zqdm>\n"
              "</check>\n");
    // Markup in a forced state stays an attribute value; the error text is encoded whole.
    EXPECT_EQ(CheckServerXml({{"zqhqu", "a\"<b", "x&y\n"}}),
              "<check>\n"
              "  <zqhqu state=\"a&quot;&lt;b\"><error ErrorInfo=\"x%26y%0A\"/></zqhqu>\n"
              "</check>\n");
}

}  // namespace
}  // namespace standins::web
