// The IPMI power page over a loopback listener of the test's own in the web service's place:
// the body of "powers Up the system" with the device's address and login in order, No and an
// unanswerable box sending nothing, a listener that never answers, values refused before they
// reach the body, and the dialog's picture in both languages.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "console/administration/ipmi_power_ctrl_page.h"
#include "console/administration/ipmi_remote_mng_dlg.h"
#include "console/core/resource_ini.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace ipmi_test {

// Accepts one connection, reads a head and the body its Content-Length gives, and answers
// `reply` (none when empty: it holds the connection until stopped).
class OneShotListener {
public:
    explicit OneShotListener(std::string reply) : m_reply(std::move(reply)) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        ::listen(m_socket, 1);
        m_thread = std::thread([this] { Serve(); });
    }
    ~OneShotListener() {
        m_stop = true;
        m_thread.join();
        ::close(m_socket);
    }
    int Port() const { return m_port; }
    std::string Received() const { return m_received; }
    int Connections() const { return m_connections.load(); }

private:
    void Serve() {
        pollfd wait{m_socket, POLLIN, 0};
        while (!m_stop && ::poll(&wait, 1, 20) == 0) {
        }
        if (m_stop) return;
        const int peer = ::accept(m_socket, nullptr, nullptr);
        ++m_connections;
        std::string data;
        char buffer[1024];
        for (;;) {
            pollfd in{peer, POLLIN, 0};
            if (::poll(&in, 1, 20) <= 0) {
                if (m_stop) break;
                const std::size_t head = data.find("\r\n\r\n");
                const std::size_t at = data.find("Content-Length: ");
                if (head != std::string::npos && at != std::string::npos &&
                    data.size() >= head + 4 + std::stoul(data.substr(at + 16)))
                    break;
                continue;
            }
            const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        m_received = data;
        if (!m_reply.empty()) {
            const std::string answer =
                "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(m_reply.size()) +
                "\r\nConnection: close\r\n\r\n" + m_reply;
            ::send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
        } else {
            while (!m_stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::close(peer);
    }

    std::string m_reply;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::string m_received;
    std::thread m_thread;
};

class TextHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

class IpmiPageTest : public SkinDialogFixture<::testing::Test> {
protected:
    IpmiPageTest() : SkinDialogFixture(800, 600, "artefacts/console/administration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        SetDataHost(&host_);
        device_.m_strId = "1.SG.1.SD.9";
        Set("_target_ip", "10.0.0.21");
        Set("_user", "admin");
        Set("_pswd", "s3cret");
        ASSERT_TRUE(owner_.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600,
                                    nullptr, nullptr));
    }
    void TearDown() override {
        if (::IsWindow(page_.m_hWnd)) page_.DestroyWindow();
        owner_.DestroyWindow();
        SkinDialogFixture::TearDown();
        SetDataHost(nullptr);
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    void Set(const char* name, const char* value) {
        device_.SetProp("", name, false, PropertyValue(value));
    }
    CIpmiPowerCtrlPage& Page(int port, int answer) {
        page_.m_pDevice = &device_;
        page_.m_strServer = "127.0.0.1";
        page_.m_nWebPort = port;
        page_.m_ask = [this, answer](const std::string& text, const std::string&, int type) {
            asked.push_back(text + "|" + std::to_string(type));
            return answer;
        };
        if (!::IsWindow(page_.m_hWnd)) {
            EXPECT_TRUE(page_.CreatePage(&owner_));
        }
        return page_;
    }
    std::string Answer() {
        CString text;
        page_.m_answer.GetWindowText(text);
        return text.GetString();
    }

    TextHost host_;
    CCommObj device_{"127.0.0.1", 1, "{g}"};
    CWnd owner_;
    CIpmiPowerCtrlPage page_;
    std::vector<std::string> asked;
};

TEST_F(IpmiPageTest, PoweringUpPostsTheOptionAddressAndLoginInOrder) {
    OneShotListener server("Chassis Power Control: Up/On");
    CIpmiPowerCtrlPage& page = Page(server.Port(), 6);
    EXPECT_EQ(Answer(), host_.LoadText(CIpmiPowerCtrlPage::kReadyText));
    page.m_cbActions.SetCurSel(6);
    page.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(asked, std::vector<std::string>{"powers Up the system ?|4"});
    EXPECT_EQ(Answer(), "Chassis Power Control: Up/On");
    const std::string received = server.Received();
    EXPECT_EQ(received.rfind("POST /IpmiCtrl.mng HTTP/1.", 0), 0u) << received;
    EXPECT_NE(received.find("\r\n\r\n power -u -N 10.0.0.21 -U admin -P s3cret"), std::string::npos)
        << received;
}

TEST_F(IpmiPageTest, NoOrABoxThatCouldNotBeShownSendsNothing) {
    OneShotListener server("never asked");
    for (int answer : {7, -1, 2}) {
        CIpmiPowerCtrlPage& page = Page(server.Port(), answer);
        page.m_cbActions.SetCurSel(1);  // powers Down the system
        page.RunChosenAction();
        EXPECT_EQ(Answer(), host_.LoadText(CIpmiPowerCtrlPage::kReadyText)) << answer;
    }
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(IpmiPageTest, AServerThatNeverAnswersEndsInTheReadFailure) {
    OneShotListener server("");
    CIpmiPowerCtrlPage& page = Page(server.Port(), 6);
    page.m_nTimeoutSeconds = 1;
    page.RunChosenAction();
    EXPECT_EQ(Answer().rfind("RecvResponse Failed, Error Id = ", 0), 0u) << Answer();
}

TEST_F(IpmiPageTest, ValuesThatWouldChangeTheCommandLineAreRefused) {
    struct Case {
        const char* name;
        const char* value;
    };
    OneShotListener server("never asked");
    for (const Case& c : {Case{"_target_ip", "10.0.0.21 -U root"}, Case{"_user", "-P"},
                          Case{"_pswd", "a\tb"}, Case{"_user", ""}, Case{"_pswd", "x\ny"}}) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        Set("_target_ip", "10.0.0.21");
        Set("_user", "admin");
        Set("_pswd", "s3cret");
        Set(c.name, c.value);
        CIpmiPowerCtrlPage& page = Page(server.Port(), 6);
        page.RunChosenAction();
        EXPECT_NE(Answer().find(c.name), std::string::npos) << Answer();
        EXPECT_EQ(Answer().find("s3cret"), std::string::npos);
    }
    EXPECT_EQ(server.Connections(), 0);
    std::string refused;
    EXPECT_EQ(CIpmiPowerCtrlPage::BuildIpmiBody("-r", "bmc.example", "ops", "p@ss", &refused),
              " power -r -N bmc.example -U ops -P p@ss");
    EXPECT_EQ(refused, "");
}

TEST_F(IpmiPageTest, ScreenshotsOfTheDialog) {
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        CIpmiRemoteMngDlg dialog(&owner_);
        dialog.m_pDevice = &device_;
        ASSERT_TRUE(dialog.Create(CIpmiRemoteMngDlg::kTemplate, &owner_));
        dialog.ShowWindow(SW_SHOW);
        Shot(std::string("ipmi_dialog_") + (locale == 1033 ? "en" : "zh"));
        dialog.DestroyWindow();
    }
}

}  // namespace ipmi_test
