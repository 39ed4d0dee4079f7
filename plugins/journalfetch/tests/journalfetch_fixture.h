// The servers of JournalFetch's tests: the plug-ins' stand-ins with the agents of the small
// plug-ins' set (standins/fixtures/plugins/10_journalfetch.txt), and a task server that also
// serves the request queue routed after the data server's address: the fetch names the task server
// by that address, which the central control does not list, so its calls go through the data
// server.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/data/middle_queue.h"
#include "plugin_servers_fixture.h"
#include "plugins/common/hqu_server_entry.h"

namespace journalfetch_test {

class JournalFetchFixture : public plugins_test::PluginServersFixture {
protected:
    void SetUp() override {
        PluginServersFixture::SetUp();
        taskServer_.reset();
        taskServer_ = std::make_unique<plugins_test::TaskServerStandIn>(
            server, std::vector<std::string>{"QVX_RefreshInfo_1", "QVX_RefreshInfo_1_" + server});
        for (const char* queue : {"VEVID-ConfigTrack_1", "VEVID-ConfigTrack_7", "midlle-mq"}) {
            void* handle = reinterpret_cast<void*>(-1);
            ASSERT_EQ(OpenMQ(server, queue, "", handle, 2, 4), 1) << queue;
            CloseZQHandle(handle);
        }
    }
    void TearDown() override {
        taskServer_.reset();
        tarvex::plugins::FreePluginCluster();
        CloseMiddleQueueHandles();
        PluginServersFixture::TearDown();
    }
    // The messages of a queue as "label:text", popped.
    std::vector<std::string> Drain(const char* queue) {
        std::vector<std::string> out;
        void* handle = reinterpret_cast<void*>(-1);
        if (OpenMQ(server, queue, "", handle, 1, 4) == 1) {
            std::string message, label;
            std::int64_t time = 0;
            while (PopMQMessage(handle, message, label, time, 0) == 1)
                out.push_back(label + ":" + message);
        }
        CloseZQHandle(handle);
        return out;
    }
    std::string Property(const std::string& id, const char* name) {
        void* key = reinterpret_cast<void*>(-1);
        std::string text = "<none>";
        if (OpenKey(server, "ZQSE", id, key, 40) == 1) {
            vorn::VariableData value;
            if (GetKeyProperty(key, name, value) == 1 && value.GetString())
                text = value.GetString();
        }
        CloseCTHandle(key);
        return text;
    }
};

}  // namespace journalfetch_test
