// The monitor tree's adds: groups and devices made by their dialogs (scripted), added on the
// stand-in data server under the node they were asked for, logged once the server took them and
// shown; a refused add tells the operator and changes nothing.
#include <memory>

#include "console/common/request_dialogs.h"
#include "console/common/requests/add_device_request.h"
#include "console/common/requests/device_set_request.h"
#include "console/common/requests/group_add_request.h"
#include "console/data/web_handle_pool.h"
#include "monitor_tree_fixture.h"
#include "standins/web_service.h"

namespace left_test {
namespace {

class MonitorTreeAddsTest : public MonitorTreeTest {
protected:
    void SetUp() override {
        MonitorTreeTest::SetUp();
        if (HasFatalFailure()) return;
        // Adds go to the server through the web service.
        standins::WebServiceOptions web;
        web.data_port = port_;
        web_ = std::make_unique<standins::WebService>(web);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        host_.webPort = web_->port();
        InitWebHandlePool();
        CreateWebHandles();
        pane = &MakeView();
        pane->SetNoticeShower([this](const std::string& text, const std::string&, int) {
            notices.push_back(text);
            return 1u;
        });
        pane->SetOperationLog(
            [this](int code, const std::string& text) { logged.emplace_back(code, text); });
    }
    void TearDown() override {
        ClearRequestRegistrations();
        view.reset();
        if (display) display->PumpUntilIdle();
        document.reset();
        FreeWebHandlePool();
        web_.reset();
        MonitorTreeTest::TearDown();
    }
    std::unique_ptr<CCommObj> NewObject(int kind, const char* name) {
        auto object = std::make_unique<CCommObj>(server, host_.webPort.load(), "");
        object->m_nType = kind;
        object->m_strName = name;
        object->m_props["zqname"] = PropertyValue(name);
        return object;
    }
    std::vector<std::string> RootChildren() {
        std::vector<std::string> out;
        for (auto* item = pane->FindItem(Node("1"))->pChild; item != nullptr; item = item->pNext)
            out.push_back(item->szText);
        return out;
    }

    std::unique_ptr<standins::WebService> web_;
    CHqMonitorTreeView* pane = nullptr;
    std::vector<std::string> notices;
    std::vector<std::pair<int, std::string>> logged;
};

TEST_F(MonitorTreeAddsTest, GroupAndDeviceJoinTheTreeOnceTheServerTookThem) {
    std::string parentAsked;
    RegisterDialog<GroupAddRequest>([&](HWND, GroupAddRequest& request) -> INT_PTR {
        parentAsked = request.parentId;
        request.group = NewObject(TreeData::kKindGroup, "Tianjin");
        return IDOK;
    });
    pane->SendMessage(CHqMonitorTreeView::kAddGroupMessage, 0, reinterpret_cast<LPARAM>(Node("1")));
    display->PumpUntilIdle();
    EXPECT_EQ(parentAsked, "1");
    EXPECT_TRUE(notices.empty()) << notices.front();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], (std::pair<int, std::string>{11, "All objects"}));
    std::vector<std::string> children = RootChildren();
    EXPECT_NE(std::find(children.begin(), children.end(), "Tianjin"), children.end());

    // A device: its type chosen, then its settings; the Unix types are not added this way.
    std::string typeAsked, titleAsked;
    int settingsRuns = 0;
    std::string chosenType = "Network\\Switch";
    RegisterDialog<AddDeviceRequest>([&](HWND, AddDeviceRequest& request) -> INT_PTR {
        request.templatePath = chosenType;
        return IDOK;
    });
    RegisterDialog<DeviceSetRequest>([&](HWND, DeviceSetRequest& request) -> INT_PTR {
        ++settingsRuns;
        typeAsked = request.templateName;
        titleAsked = request.title;
        request.device = NewObject(TreeData::kKindDevice, "core-2");
        return IDOK;
    });
    pane->SendMessage(CHqMonitorTreeView::kAddDeviceMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1")));
    display->PumpUntilIdle();
    EXPECT_EQ(settingsRuns, 1);
    EXPECT_EQ(typeAsked, "Network\\Switch");
    EXPECT_EQ(titleAsked, Text(34667));
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[1], (std::pair<int, std::string>{21, "core-2"}));
    children = RootChildren();
    EXPECT_NE(std::find(children.begin(), children.end(), "core-2"), children.end());

    chosenType = "Server\\UnixServer\\IBM AIX";
    pane->SendMessage(CHqMonitorTreeView::kAddDeviceMessage, 0,
                      reinterpret_cast<LPARAM>(Node("1")));
    EXPECT_EQ(settingsRuns, 1);
    EXPECT_EQ(logged.size(), 2u);
}

TEST_F(MonitorTreeAddsTest, RefusedAddsTellTheOperatorAndLogNothing) {
    // The group "Shanghai" is the document's alone: the server has no such parent.
    RegisterDialog<GroupAddRequest>([&](HWND, GroupAddRequest& request) -> INT_PTR {
        request.group = NewObject(TreeData::kKindGroup, "Suzhou");
        return IDOK;
    });
    RegisterDialog<AddDeviceRequest>([&](HWND, AddDeviceRequest& request) -> INT_PTR {
        request.templatePath = "Network\\Switch";
        return IDOK;
    });
    RegisterDialog<DeviceSetRequest>([&](HWND, DeviceSetRequest& request) -> INT_PTR {
        request.device = NewObject(TreeData::kKindDevice, "edge-2");
        return IDOK;
    });
    DoubleClickItem(*pane, "1.2");
    const std::size_t before = document->TreeDataCount();
    for (UINT message :
         {CHqMonitorTreeView::kAddGroupMessage, CHqMonitorTreeView::kAddDeviceMessage}) {
        EXPECT_EQ(pane->SendMessage(message, 0, reinterpret_cast<LPARAM>(Node("1.2"))), 0);
        display->PumpUntilIdle();
    }
    EXPECT_EQ(notices, (std::vector<std::string>{Text(34600), Text(34600)}));
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(document->TreeDataCount(), before);
    EXPECT_EQ(ChildTexts(*pane, "1.2"), (std::vector<std::string>{"edge-router"}));
}

}  // namespace
}  // namespace left_test
