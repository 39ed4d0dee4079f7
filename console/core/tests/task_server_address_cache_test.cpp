// The task-server address kept per object for the run, against the stand-in HqU and data server
// (the sample switch 1.SD.4 is placed on TS1 at 127.0.0.1): one question per object, a refresh
// or a new login asks again, an object whose address cannot be resolved keeps the empty text,
// and an id the document does not hold keeps nothing.
#include "console/core/task_server_address_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/core/core_data_host.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "hqu_fixture.h"

namespace task_server_address_cache_test {

class TaskServerAddressCacheTest : public HqUFixture {
protected:
    void SetUp() override {
        HqUFixture::SetUp();
        if (HasFatalFailure()) return;
        CoreDataHost().ClearTaskServerAddresses();
        CHqBaseApp::GetInstance()->m_strServerAddr = server;
    }
    void TearDown() override {
        CoreDataHost().ClearTaskServerAddresses();
        CHqBaseApp::DeleteInstance();
        objects_.clear();
        HqUFixture::TearDown();
    }
    // An object of the document: kind 2 a device, 1 a monitor.
    void Put(const char* id, int kind) {
        objects_.push_back(std::make_unique<CCommObj>(server, 8121, "{g}"));
        CCommObj& object = *objects_.back();
        object.m_strId = id;
        object.m_nType = kind;
        object.SetProp("", "zqtype", false, PropertyValue(std::to_string(kind)));
        CHqBaseApp::GetInstance()->GetDataDocument().SetCommObj(id, &object);
    }
    std::size_t Asked() { return hqu_->requests().Entries().size(); }

    std::vector<std::unique_ptr<CCommObj>> objects_;
};

TEST_F(TaskServerAddressCacheTest, APlacedDeviceIsAskedOnceUntilARefreshOrANewLogin) {
    Put("1.SD.4", 2);
    std::string address = "unchanged";
    const std::size_t before = Asked();
    ASSERT_TRUE(GetTaskServerAddressCached("1.SD.4", address, false));
    EXPECT_EQ(address, "127.0.0.1");
    const std::size_t first = Asked();
    EXPECT_GT(first, before);

    address.clear();
    EXPECT_TRUE(GetTaskServerAddressCached("1.SD.4", address, false));
    EXPECT_EQ(address, "127.0.0.1");
    EXPECT_EQ(Asked(), first);

    // A refresh asks again and renews the entry; so does the first call after a new login.
    EXPECT_TRUE(GetTaskServerAddressCached("1.SD.4", address, true));
    const std::size_t refreshed = Asked();
    EXPECT_EQ(refreshed - first, first - before);
    CoreDataHost().ClearTaskServerAddresses();
    EXPECT_TRUE(GetTaskServerAddressCached("1.SD.4", address, false));
    EXPECT_EQ(Asked() - refreshed, first - before);
}

TEST_F(TaskServerAddressCacheTest, UnresolvableObjectsKeepTheEmptyTextAndUnknownIdsNothing) {
    Put("1.SD.9", 2);                    // a device the HqU has not placed
    Put("1.SD.4.SubMonitor.Ping_1", 1);  // a monitor: only devices have a task server
    const struct {
        const char* id;
        bool found;
        const char* address;
    } cases[] = {
        {"1.SD.9", true, ""},
        {"1.SD.4.SubMonitor.Ping_1", true, ""},
        {"1.SD.77", false, "unchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::string address = "unchanged";
        EXPECT_EQ(GetTaskServerAddressCached(c.id, address, false), c.found);
        EXPECT_EQ(address, c.address);
        // The second question is answered from what the first kept: no HqU call.
        const std::size_t asked = Asked();
        address = "unchanged";
        EXPECT_EQ(GetTaskServerAddressCached(c.id, address, false), c.found);
        EXPECT_EQ(address, c.address);
        if (c.found) {
            EXPECT_EQ(Asked(), asked);
        }
    }

    // The unknown id kept nothing: once the document holds it (now placed nowhere), it is asked.
    Put("1.SD.77", 2);
    std::string address = "unchanged";
    const std::size_t asked = Asked();
    EXPECT_TRUE(GetTaskServerAddressCached("1.SD.77", address, false));
    EXPECT_EQ(address, "");
    EXPECT_GT(Asked(), asked);
}

}  // namespace task_server_address_cache_test
