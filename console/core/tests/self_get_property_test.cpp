// The property self-get worker and the TalkWithQueue request: replies merged into the device,
// error texts reported to the caller window, secrets sent as stored, against the stand-in data
// server, web service and HqU (an empty registry: devices fall back to their fixed setting).
#include "console/core/self_get_property.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/entity_tree.h"
#include "console/data/key_properties.h"
#include "console/data/pair_data.h"
#include "console/data/remote_plugin_call.h"
#include "console/data/web_handle_pool.h"
#include "datalane/datalane.h"
#include "hubclient/hubclient.h"
#include "login_fixture.h"
#include "platform/display.h"
#include "platform/wnd.h"
#include "queue_responder.h"
#include "standins/hqu_server.h"

namespace {

// A window that keeps the texts of the done messages it is sent (and frees them).
class DoneWnd : public CWnd {
public:
    std::vector<std::string> texts;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kSelfGetDoneMessage) {
            char* text = reinterpret_cast<char*>(lParam);
            texts.push_back(text != nullptr ? text : "<null>");
            std::free(text);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    bool Make() {
        return CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0) != FALSE;
    }
};

TEST(TalkWithQueueReplyTest, RunStateAndResultBytes) {
    struct Case {
        const char* what;
        std::string body;
        bool carried;
        int ran;
        std::string result;
    };
    const std::string z(1, '\0');
    const std::vector<Case> cases = {
        {"ran with bytes", "zq_TalkWithQueue_runstate=1" + z + "abc", true, 1, "abc"},
        {"not ran", "zq_TalkWithQueue_runstate=0" + z + "abc", true, 0, "abc"},
        {"state 10 is not 1", "zq_TalkWithQueue_runstate=10" + z + "x", true, 0, "x"},
        {"marker later in the text", "head zq_TalkWithQueue_runstate=1" + z + "x", true, 1, "x"},
        // Without the marker the state is not read from some fixed place of the text.
        {"no marker", "abcdefghijklmnopqrstuvwxyz1" + z + "x", true, 0, "x"},
        {"no bytes after the text", "zq_TalkWithQueue_runstate=1" + z, false, 1, ""},
        {"no zero byte", "zq_TalkWithQueue_runstate=1", false, 1, ""},
        {"bytes with zeros", "zq_TalkWithQueue_runstate=1" + z + "a" + z + "b", true, 1,
         "a" + z + "b"},
        {"empty", "", false, 0, ""},
    };
    for (const Case& c : cases) {
        int ran = -1;
        std::string result;
        EXPECT_EQ(
            ParseTalkWithQueueReply(c.body.data(), static_cast<int>(c.body.size()), ran, result),
            c.carried)
            << c.what;
        if (!c.body.empty()) {
            EXPECT_EQ(ran, c.ran) << c.what;
        }
        EXPECT_EQ(result, c.result) << c.what;
    }
}

class SelfGetTest : public LoginFixture {
protected:
    static void SetUpTestSuite() {
        // Cipherpad is found beside the program once; later calls of any test reuse it.
        LoadCipherpad();
    }
    void SetUp() override {
        LoginFixture::SetUp();
        host_.webPort = webPort_;
        InitWebHandlePool();
        CreateWebHandles();
        SetRemoteCallWait(5000);
        std::filesystem::create_directories(dir_ / "hqu");
        std::ofstream(dir_ / "hqu" / "10_empty.txt") << "concurrent Nothing 1\n";
        standins::HqUServerOptions options;
        options.data_port = port_;
        options.fixtures_dir = (dir_ / "hqu").string();
        hqu_ = std::make_unique<standins::HqUServer>(options);
        std::string error;
        ASSERT_TRUE(hqu_->Start(&error)) << error;
        SetHqUPortAndTimeout(hqu_->port(), 5);
        device_ = std::make_unique<CCommObj>("127.0.0.1", webPort_, "{guid}");
        device_->m_strId = "1.SD.1";
        device_->m_nType = 2;
        device_->m_props["zq_fixtsserver"] = PropertyValue("127.0.0.1");
        device_->m_props["_MachineName"] = PropertyValue("srv 1&2");
        device_->m_props["Password"] = PropertyValue("s3cret&x", 1);
        device_->Parts().m_secretNames = {"Password"};
        document_.SetCommObj("1.SD.1", device_.get());
        // Stored too, so a reloaded device still names its task server.
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey(server, "ZQSE", "1.SD.1", key, 0x28), 1);
        EXPECT_TRUE(PutKeyPropertyString("zq_fixtsserver", "127.0.0.1", key));
        CloseCTHandle(key);
        ASSERT_TRUE(window_.Make());
    }
    void TearDown() override {
        window_.DestroyWindow();
        document_.RemoveCommObj("1.SD.1");
        SetRemoteCallWait(900000);
        FreeWebHandlePool();
        hqu_.reset();
        LoginFixture::TearDown();
    }
    // Stores a plug-in function's reply for the web service's TalkWithQueue page.
    void StoreReply(const std::string& dll, const std::string& function, const std::string& reply) {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey(server, "ZQ_INI", "", key, 8), 1);
        for (const std::string& path : {std::string("TalkWithQueue"), "TalkWithQueue\\" + dll,
                                        "TalkWithQueue\\" + dll + "\\" + function}) {
            if (ReopenSubKey(key, path, 8) == 1) continue;
            std::string parent = path.substr(0, path.rfind('\\'));
            std::string name = path.substr(path.rfind('\\') + 1);
            if (path.find('\\') == std::string::npos) {
                parent.clear();
                name = path;
            }
            ASSERT_EQ(ReopenSubKey(key, parent, 8), 1) << parent;
            ASSERT_EQ(AppendSubKey(key, name), 1) << path;
            ASSERT_EQ(ReopenSubKey(key, path, 8), 1) << path;
        }
        EXPECT_TRUE(PutKeyPropertyString("reply", reply, key));
        CloseCTHandle(key);
    }
    // Runs a job on this thread, then delivers what it posted (bounded).
    static unsigned Run(PropertyFetchJob* job) {
        const unsigned result = SelfGetPropertyThreadProc(job);
        MSG msg;
        for (int i = 0; i < 1000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
            DispatchMessage(&msg);
        return result;
    }
    PropertyFetchJob* Job(std::vector<std::pair<std::string, std::string>> functions) {
        auto* job = new PropertyFetchJob;
        job->m_pObject = device_.get();
        job->m_pWindow = &window_;
        job->m_pDocument = &document_;
        job->m_pFunctions = new std::list<PairData>;
        for (auto& [dll, function] : functions) job->m_pFunctions->push_back({dll, function});
        return job;
    }

    std::unique_ptr<standins::HqUServer> hqu_;
    tarvex::display::HeadlessDisplay display_;
    CHqDataDocoment document_;
    std::unique_ptr<CCommObj> device_;
    DoneWnd window_;
};

TEST_F(SelfGetTest, UrlCarriesEveryValueEncodedAndSecretsAsStored) {
    bool secret = false;
    TalkExtraList extra = {{"mode", vorn::VariableData("a b")}, {"n", vorn::VariableData(7)}};
    device_->m_strId = "1.SD.1&x=y";
    std::string url =
        MakeTalkWithQueueUrl("10.0.0.5", 8121, "Probe.dll", "Get=Props", *device_, &extra, secret);
    device_->m_strId = "1.SD.1";
    EXPECT_TRUE(secret);
    EXPECT_EQ(url.rfind("http://10.0.0.5:8121/TalkWithQueue.dyn?Id=1.SD.1%26x%3Dy&dll=Probe.dll"
                        "&fun=Get%3DProps&ip=10.0.0.5&",
                        0),
              0u)
        << url;
    EXPECT_NE(url.find("&_MachineName=srv%201%262"), std::string::npos) << url;
    EXPECT_NE(url.find("&mode=a%20b&n=7"), std::string::npos) << url;
    // The secret goes as the server keeps it, never in clear.
    EXPECT_EQ(url.find("s3cret"), std::string::npos) << url;
    // Enciphered afresh each time: the value must read back as the secret.
    const std::size_t at = url.find("&Password=");
    ASSERT_NE(at, std::string::npos) << url;
    const std::size_t from = at + std::strlen("&Password=");
    std::string clear;
    ASSERT_TRUE(DecryptText(clear, url.substr(from, url.find('&', from) - from)));
    EXPECT_EQ(clear, "s3cret&x");

    device_->m_props.erase("Password");
    device_->Parts().m_secretNames.clear();
    MakeTalkWithQueueUrl("10.0.0.5", 8121, "Probe.dll", "Get", *device_, nullptr, secret);
    EXPECT_FALSE(secret);
}

TEST_F(SelfGetTest, TalkWithQueueRunsTheFunctionWithTheSecretDecipheredByTheServer) {
    // The device stores its secret list as the server keeps it.
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "ZQSE", "1.SD.1", key, 0x28), 1);
    EXPECT_TRUE(PutKeyPropertyString("zq_decyitem", "Password;", key));
    CloseCTHandle(key);
    StoreReply("Probe.dll", "GetProps", "pw=${Password};name=${_MachineName}");

    char* result = nullptr;
    int length = 0, ran = -1;
    ASSERT_EQ(TalkWithQueueRequest("127.0.0.1", "Probe.dll", "GetProps", *device_, result, nullptr,
                                   length, ran),
              1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(std::string(result, static_cast<std::size_t>(length)), "pw=s3cret&x;name=srv 1&2");
    EXPECT_EQ(result[length], '\0');
    delete[] result;

    // A caller's buffer too small for the bytes gets nothing.
    char small[4] = {};
    char* given = small;
    length = 4;
    EXPECT_EQ(TalkWithQueueRequest("127.0.0.1", "Probe.dll", "GetProps", *device_, given, nullptr,
                                   length, ran),
              0);
    // An unknown function: answered, not run, no bytes.
    result = nullptr;
    EXPECT_EQ(TalkWithQueueRequest("127.0.0.1", "Probe.dll", "Nothing", *device_, result, nullptr,
                                   length, ran),
              0);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(result, nullptr);
}

TEST_F(SelfGetTest, JobWithoutObjectStillTellsItsWindow) {
    PropertyFetchJob* job = Job({{"Probe.dll", "GetProps"}});
    job->m_pObject = nullptr;
    const int sleeps = host_.sleeps.load();
    EXPECT_EQ(Run(job), 0u);  // frees the job (the leak checker sees it)
    EXPECT_EQ(window_.texts, (std::vector<std::string>{"<null>"}));
    EXPECT_EQ(host_.sleeps.load(), sleeps + 1);  // the pause before the message

    // Quiet: nobody is told; a closed window neither.
    job = Job({});
    job->m_pObject = nullptr;
    job->m_nQuiet = 1;
    Run(job);
    job = Job({});
    job->m_pObject = nullptr;
    DoneWnd closed;
    ASSERT_TRUE(closed.Make());
    job->m_pWindow = &closed;
    host_.onSleep = [&closed] { closed.DestroyWindow(); };
    Run(job);
    host_.onSleep = nullptr;
    EXPECT_TRUE(closed.texts.empty());
    EXPECT_EQ(window_.texts.size(), 1u);

    // Given up during the pause (from the creator's thread): nothing is posted either.
    job = Job({});
    job->m_pObject = nullptr;
    PropertyFetchJob* cancelled = job;
    host_.onSleep = [cancelled] {
        std::thread creator([cancelled] { cancelled->m_nQuiet = 1; });
        creator.join();
    };
    Run(job);
    host_.onSleep = nullptr;
    EXPECT_EQ(window_.texts.size(), 1u);
}

TEST_F(SelfGetTest, FirstErrorTextSurvivesALaterSuccess) {
    host_.single = true;
    StoreReply("Probe.dll", "Fail", "error=disk is full");
    StoreReply("Probe.dll", "Ok", "OK");
    StoreReply("Probe.dll", "Props", "<BaseInfo-Extra Model=\"X1\"/>");
    Run(Job({{"Probe.dll", "Fail"}, {"Probe.dll", "Ok"}}));
    EXPECT_EQ(window_.texts, (std::vector<std::string>{"disk is full"}));

    // "ERROR=" counts too; a merged document reports no error.
    StoreReply("Probe.dll", "Fail", "ERROR=second");
    Run(Job({{"Probe.dll", "Props"}}));
    Run(Job({{"Probe.dll", "Fail"}, {"Probe.dll", "Props"}}));
    EXPECT_EQ(window_.texts, (std::vector<std::string>{"disk is full", "<null>", "second"}));
    host_.single = false;
}

TEST_F(SelfGetTest, RemoteCallReplyIsMergedAndSentBack) {
    const std::string xml = "<Auto-BaseInfo Model=\"X1\" Vendor=\"ACME\"/>";
    auto responder = std::make_unique<QueueResponder>(
        server, "QVX_RefreshInfo_1", 1,
        [this, xml](const std::string& label, const vorn::VariableData& announcement) {
            if (label != "DYNPARAM") return;
            void* q = reinterpret_cast<void*>(-1);
            if (OpenMQ(server, announcement.GetString(), "", q, 1, 4) != 1) return;
            vorn::VariableData block;
            std::string got;
            std::int64_t time = 0;
            PopMQMessage(q, block, got, time, 5000);
            CloseZQHandle(q);
            const char* bytes = reinterpret_cast<const char*>(block.GetBinaryData());
            std::string ret = std::string(bytes).substr(std::strlen("retqueue="));
            QueueResponder::Push(server, ret,
                                 vorn::VariableData(xml.data(), static_cast<int>(xml.size())),
                                 "DYNEND");
        });
    ASSERT_TRUE(responder->opened());
    Run(Job({{"Probe.dll", "GetBase"}}));
    responder->Join();
    EXPECT_EQ(responder->handled(), 1);
    EntityTreeNode* node =
        EntityTreeNode::FindPath(*device_->Parts().m_deviceData, "Auto\\BaseInfo");
    ASSERT_NE(node, nullptr);
    std::string model;
    EXPECT_TRUE(EntityTreeNode::GetProp(*node, "Model", model));
    EXPECT_EQ(model, "X1");
    EXPECT_EQ(window_.texts, (std::vector<std::string>{"<null>"}));
    bool saved = false;
    for (const standins::RequestLogEntry& entry : web_->log().Entries())
        saved = saved || (entry.request == "SaveDeviceProperty" && entry.status == 1);
    EXPECT_TRUE(saved);
}

TEST(MergePropertyDocumentTest, FoundNodesMergeAndOthersAreAppended) {
    CCommObj device("127.0.0.1", 8121, "{guid}");
    ASSERT_TRUE(
        LoadXmlDocument(*device.Parts().m_deviceData, "<BaseInfo Model=\"old\" Serial=\"S1\"/>"));
    EXPECT_TRUE(MergePropertyDocumentInto(nullptr, "<BaseInfo Model=\"new\"/><Extra Slot=\"2\"/>",
                                          device, 0));
    EntityTreeNode* base = EntityTreeNode::FindPath(*device.Parts().m_deviceData, "BaseInfo");
    ASSERT_NE(base, nullptr);
    std::string text;
    EXPECT_TRUE(EntityTreeNode::GetProp(*base, "Model", text));
    EXPECT_EQ(text, "new");
    EXPECT_TRUE(EntityTreeNode::GetProp(*base, "Serial", text));  // kept
    EXPECT_EQ(text, "S1");
    EntityTreeNode* extra = EntityTreeNode::FindPath(*device.Parts().m_deviceData, "Extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->m_pParent, &*device.Parts().m_deviceData);
    EXPECT_EQ(device.Parts().m_deviceData->m_children.size(), 2u);

    // Replies without a readable element change nothing.
    EXPECT_FALSE(MergePropertyDocumentInto(nullptr, "<BaseInfo Model=1/>", device, 0));
    for (const char* reply : {"<BaseInfo Model=1/>", "not xml", ""}) {
        MergePropertyDocumentInto(nullptr, reply, device, 0);
        EXPECT_EQ(device.Parts().m_deviceData->m_children.size(), 2u) << reply;
        EXPECT_TRUE(EntityTreeNode::GetProp(*base, "Model", text)) << reply;
        EXPECT_EQ(text, "new") << reply;
    }
}

}  // namespace
