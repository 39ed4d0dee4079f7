// The system self-check: the port setting, the CheckServer.dyn reply, the port probe over
// loopback, and the dialog on a headless screen against a scripted web service of the test's own
// (a reply with a failed component, no service at all, an unresolvable server), its detail
// button, a close in the middle of a check, and pictures in English and Chinese
// (<build>/artefacts/console/administration/).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "console/administration/hq_sys_check_dlg.h"
#include "console/administration/register.h"
#include "console/administration/sys_check_item.h"
#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "console/frame/command_dialogs.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace sys_check_test {

// A loopback listener: answers each connection with `reply` (when set) and closes it.
class LoopbackServer {
public:
    // Binds with port 0, so the system picks a free port and getsockname reads it back. If a call
    // in the chain fails, the constructor returns with m_port still 0 and no thread running, which
    // is why a test can compare port() with 0 before it relies on the server.
    explicit LoopbackServer(std::string reply = {}) : m_reply(std::move(reply)) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(m_fd, 16) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &length) != 0)
            return;
        // The address holds the port in network byte order; ntohs turns it into the plain number
        // that the tests write into config.ini and into expected texts.
        m_port = ntohs(a.sin_port);
        // Started last, when the socket listens and the other members are set, because Serve reads
        // m_fd, m_reply and m_stop from the new thread.
        m_thread = std::thread([this] { Serve(); });
    }
    // The order matters: the flag is set first, then shutdown wakes a Serve that is blocked in
    // accept, then the thread is joined, and the descriptor is closed last. Closing before the
    // join could let the system give the same number to another socket while Serve still accepts
    // on it.
    ~LoopbackServer() {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        // The thread is not joinable when the constructor returned early; joining it then would
        // throw out of the destructor.
        if (m_thread.joinable()) m_thread.join();
        ::close(m_fd);
    }
    std::uint16_t port() const { return m_port; }

private:
    // Handles one connection at a time on the server's own thread. Others wait in the listen queue
    // of 16 meanwhile, so several probes and a web request can arrive close together.
    void Serve() {
        while (!m_stop) {
            const int c = ::accept(m_fd, nullptr, nullptr);
            // A failed accept ends the loop; this is also the way out when the destructor shuts
            // the listening socket down.
            if (c < 0) return;
            // Without a reply the connection is closed straight after accept, which is enough for
            // a port probe, since that needs no more than a successful connect.
            if (!m_reply.empty()) {
                std::string head;
                char chunk[512];
                // Reads up to the blank line that ends an HTTP request head, which may arrive in
                // several pieces. A client that connects and closes without sending makes recv
                // return 0, so a port probe against a server with a reply does not hold the loop.
                while (head.find("\r\n\r\n") == std::string::npos) {
                    const ssize_t n = ::recv(c, chunk, sizeof chunk, 0);
                    if (n <= 0) break;
                    head.append(chunk, static_cast<std::size_t>(n));
                }
                // The length is counted from m_reply, so the client knows where the body ends. The
                // send below uses MSG_NOSIGNAL because a probe may already have closed its end,
                // and SIGPIPE would otherwise end the whole test process.
                const std::string answer =
                    "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n"
                    "Content-Length: " +
                    std::to_string(m_reply.size()) + "\r\nConnection: close\r\n\r\n" + m_reply;
                ::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
            ::close(c);
        }
    }
    std::string m_reply;
    int m_fd = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A port nothing listens on: one bound a moment ago and closed again.
std::uint16_t ClosedPort() {
    // The socket is bound but never listens. After the close a connect to its port is refused, as
    // long as no other program takes the port in the meantime.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    ::close(fd);
    // The address was filled by getsockname before the close, so the number is still known here.
    return ntohs(a.sin_port);
}

// One passed component, one failed component with a percent-encoded error, and one name without a
// text of its own. The three children give three rows in the dialog, and the ports row makes a
// fourth; "db%20lost" must come out as "db lost".
constexpr const char* kMixedReply =
    "<?xml version=\"1.0\"?>\n<check>\n  <zqts state=\"ok\"/>\n"
    "  <zqdm state=\"down\"><error ErrorInfo=\"db%20lost\"/></zqdm>\n"
    "  <other state=\"ok\"/>\n</check>\n";

// One bad entry spoils the whole list: ParsePortList then gives an empty list and not the good
// ports before it, and ReadCheckPorts answers an empty list with the four defaults.
TEST(SysCheckPortsTest, TheSettingIsAListOfPortsElseTheDefault) {
    using Ports = std::vector<std::uint16_t>;
    // Spaces around a number are accepted, and 65535 is the highest port. 0 and 65536 lie just
    // outside the range, "80," ends in an empty entry, and "000080" is refused although its value
    // would be 80.
    const struct {
        const char* text;
        Ports ports;
    } cases[] = {
        {"2198,8121,8122,8123", {2198, 8121, 8122, 8123}},
        {" 80 , 443", {80, 443}},
        {"65535", {65535}},
        {"", {}},
        {"0", {}},
        {"65536", {}},
        {"80,", {}},
        {"80;81", {}},
        {"-1", {}},
        {"8o", {}},
        {"000080", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(sys_check::ParsePortList(c.text), c.ports) << c.text;

    // The process id in the name keeps test programs that run at the same time out of each other's
    // files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("tarvex-syscheck-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string ini = (dir / "config.ini").string();
    const Ports defaults{2198, 8121, 8122, 8123};
    // Must come before the loop, which creates the file.
    EXPECT_EQ(sys_check::ReadCheckPorts(ini), defaults) << "no file";
    // "4000,x" gives the defaults and not 4000 alone, and the same key under [Client] is not read.
    for (const auto& [content, ports] : std::vector<std::pair<std::string, Ports>>{
             {"[COMM]\nCheckPorts=4000,4001\n", {4000, 4001}},
             {"[COMM]\nCheckPorts=4000,x\n", defaults},
             {"[COMM]\nCheckPorts=\n", defaults},
             {"[Client]\nCheckPorts=4000\n", defaults},
         }) {
        // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
        // the file closed before the next line reads it. Opening it also truncates what the
        // previous case wrote.
        std::ofstream(ini) << content;
        EXPECT_EQ(sys_check::ReadCheckPorts(ini), ports) << content;
    }
    std::filesystem::remove_all(dir);
}

TEST(SysCheckReplyTest, EachChildOfTheRootIsAnItemWithItsDecodedError) {
    using Items = std::vector<SysCheckItem>;
    // The flag tells a readable document from an unreadable one: "<r/>" is read and has no items,
    // while an empty body, plain text, a declaration without a root and a mismatched tag are
    // failures. In "100%25%20full%" the %25 becomes a percent sign, %20 a space, and the last
    // percent sign, with no digits after it, stays: "100% full%".
    const struct {
        const char* body;
        bool read;
        Items items;
    } cases[] = {
        {kMixedReply, true, {{"zqts", "ok", ""}, {"zqdm", "down", "db lost"}, {"other", "ok", ""}}},
        // A passed item's error is not read; missing parts count as empty.
        {"<r><zqts state=\"ok\"><error ErrorInfo=\"x\"/></zqts><zqhqu/>"
         "<zqagent state=\"down\"><error/></zqagent></r>",
         true,
         {{"zqts", "ok", ""}, {"zqhqu", "", ""}, {"zqagent", "down", ""}}},
        {"<r/>", true, {}},
        {"<r><zqdm state=\"down\"><error ErrorInfo=\"100%25%20full%\"/></zqdm></r>",
         true,
         {{"zqdm", "down", "100% full%"}}},
        {"", false, {}},
        {"fail", false, {}},
        {"<?xml version=\"1.0\"?>", false, {}},
        {"<r><zqts state=\"ok\"></r>", false, {}},
    };
    for (const auto& c : cases) {
        // Starts with an old item so that the comparison also proves the list is emptied, both for
        // a reply without children and for one that cannot be read.
        Items items{{"stale", "ok", ""}};
        EXPECT_EQ(sys_check::ParseCheckServerReply(c.body, items), c.read) << c.body;
        EXPECT_EQ(items, c.items) << c.body;
    }
    // The name must match in exact case; 0 stands for a name without a text, which the dialog
    // shows as an empty cell.
    EXPECT_EQ(sys_check::ComponentText("zqdm"), 34391u);
    EXPECT_EQ(sys_check::ComponentText("zqagent"), 33342u);
    EXPECT_EQ(sys_check::ComponentText("ZQDM"), 0u);
    EXPECT_EQ(sys_check::ComponentText("other"), 0u);
}

TEST(SysCheckProbeTest, FailuresGatherIntoThePortsItem) {
    // Stands in for the text table: each id appears in angle brackets, so the expected strings
    // show which texts were joined and in which order, whatever the language.
    const auto text = [](unsigned id) { return "<" + std::to_string(id) + ">"; };
    LoopbackServer open;
    ASSERT_NE(open.port(), 0);
    // Taken while the open server still holds its port, so the two numbers differ.
    const std::uint16_t closed = ClosedPort();
    EXPECT_EQ(sys_check::ProbePort("127.0.0.1", open.port()), 0);
    EXPECT_LT(sys_check::ProbePort("127.0.0.1", closed), 0);
    // A refused connection has to give a negative code other than -7, because -7 selects the text
    // for an address that does not resolve.
    EXPECT_NE(sys_check::ProbePort("127.0.0.1", closed), -7);

    SysCheckItem item;
    // The result says that the check ran to its end, not that the ports are open; failures go into
    // the item. The null argument means there is no stop condition.
    ASSERT_TRUE(sys_check::CheckPorts("127.0.0.1", {open.port(), open.port()}, sys_check::ProbePort,
                                      text, nullptr, item));
    EXPECT_EQ(item, (SysCheckItem{"<34390>", "ok", ""}));
    ASSERT_TRUE(sys_check::CheckPorts("127.0.0.1", {open.port(), closed}, sys_check::ProbePort,
                                      text, nullptr, item));
    // The open port adds nothing. The closed one adds 33724, its number and 33591, and the advice
    // 33590 follows once at the end.
    EXPECT_EQ(item, (SysCheckItem{"<34390>", "error",
                                  "<33724>" + std::to_string(closed) + "<33591><33590>"}));
    // An address that does not resolve: its text once per port, then the advice.
    const auto unresolved = [](const std::string&, std::uint16_t) { return -7; };
    // The probe is a lambda that fails at once, so the host name is never looked up and the test
    // needs no network.
    ASSERT_TRUE(sys_check::CheckPorts("no-such-host", {2198, 8121, 8122, 8123}, unresolved, text,
                                      nullptr, item));
    // Four ports give the text 33466 four times without port numbers, and the advice still comes
    // once.
    EXPECT_EQ(item.errorInfo, "<33466><33466><33466><33466><33590>");
    // A stop ends the probe before the next port.
    int probes = 0;
    // The comma expression counts the call and then returns 0, an open port.
    const auto counting = [&probes](const std::string&, std::uint16_t) { return ++probes, 0; };
    // The stop condition is false while the count is 0 or 1 and true at 2, so the third port is
    // not probed and the result is false.
    EXPECT_FALSE(sys_check::CheckPorts(
        "h", {1, 2, 3}, counting, text, [&probes] { return probes == 2; }, item));
    EXPECT_EQ(probes, 2);
}

TEST(SysCheckCommandTest, TheAreaGivesTheFramesSelfCheckCommandItsDialog) {
    // Registers the area's dialogs first; the next line then asks whether command 545 has one,
    // without opening it.
    RegisterAdministration();
    EXPECT_TRUE(HasCommandDialog(545));
}

// Gives the dialog a loopback address and a port chosen by the test, so the check talks to the
// test's own server, and serves texts from a real text table so that expected cells can be looked
// up by id.
class SysCheckHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        // A negative id is caught before the cast, which would turn -1 into a very large unsigned
        // id.
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
    std::string GetServerAddress() override { return "127.0.0.1"; }
    int GetWebPort() override { return webPort; }
    int webPort = 0;
};

// The dialog's hidden owner: runs the next step whenever the modal loop is idle; a script that
// runs out (or a turn limit) ends the dialog, so no test hangs.
class SysCheckScriptOwner : public CWnd {
public:
    // Set by TestSysCheckDlg when its window exists; until then no idle message matches and no
    // step runs.
    HWND m_hDialog = nullptr;
    // A step returns true when it is finished and false to be called again at the next idle turn,
    // which is how a script waits for the worker.
    std::vector<std::function<bool()>> m_steps;
    std::size_t m_next = 0;
    int m_nTurns = 0;

protected:
    // The modal loop sends WM_ENTERIDLE to the dialog's owner when its queue is empty. Steps
    // therefore run on the dialog's own thread, between its messages, and may use its controls
    // directly.
    LRESULT OnEnterIdle(WPARAM reason, LPARAM dialog) {
        // Idle messages from a menu or from another dialog must not advance the script.
        if (reason != MSGF_DIALOGBOX || reinterpret_cast<HWND>(dialog) != m_hDialog) return 0;
        if (++m_nTurns > 400000 || m_next >= m_steps.size()) {
            ::EndDialog(m_hDialog, IDABORT);
            return 0;
        }
        // The empty message posted next gives the loop something to take out, after which it goes
        // idle again. Without it a step that waits might not be called again if nothing else
        // arrived.
        if (m_steps[m_next]()) ++m_next;
        ::PostMessage(m_hDialog, WM_NULL, 0, 0);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Without this entry the idle messages would go to the default handling and no step would run.
BEGIN_MESSAGE_MAP(SysCheckScriptOwner, CWnd)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

class TestSysCheckDlg : public HqSysCheckDlg {
public:
    using HqSysCheckDlg::HqSysCheckDlg;
    // Points to the fixture's pointer and not to the window itself, so clearing that one pointer
    // also cuts the dialog off from an owner that is gone.
    SysCheckScriptOwner** owner = nullptr;
    BOOL OnInitDialog() override {
        if (owner != nullptr && *owner != nullptr) (*owner)->m_hDialog = m_hWnd;
        // The base class runs after the handle is stored, so idle messages from here on already
        // match.
        return HqSysCheckDlg::OnInitDialog();
    }
};

class SysCheckDialogTest : public SkinDialogFixture<::testing::Test> {
protected:
    SysCheckDialogTest() : SkinDialogFixture(800, 600, "artefacts/console/administration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-syscheck-dlg-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        ini_ = (dir_ / "config.ini").string();
        UseLanguage(1033);
        // The host is registered by address, so TearDown has to withdraw it before this fixture
        // and its host_ are destroyed.
        SetDataHost(&host_);
    }
    void TearDown() override {
        SkinDialogFixture::TearDown();
        SetDataHost(nullptr);
        std::filesystem::remove_all(dir_);
    }
    // 1033 is English and selects language 1 in the table; the other locale used here, 2052, is
    // simplified Chinese and selects 0. Call it before a dialog is built so that its texts come in
    // that language.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    std::string Text(unsigned id) { return host_.LoadText(static_cast<int>(id)); }
    // Replaces the whole file. The separator is added only when the list already has text, so {1,
    // 2} becomes "1,2" without the trailing comma that would make the setting invalid.
    void UsePorts(const std::vector<std::uint16_t>& ports) {
        std::string list;
        for (std::uint16_t port : ports) list += (list.empty() ? "" : ",") + std::to_string(port);
        std::ofstream(ini_) << "[COMM]\nCheckPorts=" << list << "\n";
    }
    // Blocks until the dialog ends, by a step or by the script running out, so a test can check
    // captured values right after it. The dialog must not be reused while it is open. A result of
    // -2 means the owner window could not be created and no step ran.
    INT_PTR Run(TestSysCheckDlg& dialog, std::vector<std::function<bool()>> steps) {
        SysCheckScriptOwner owner;
        if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr)) return -2;
        owner.m_steps = std::move(steps);
        // An extra step that does nothing takes the first idle turn, so the test's own first step
        // runs on the second.
        owner.m_steps.insert(owner.m_steps.begin(), [] { return true; });
        // The owner has to be the dialog's parent, because that is the window which receives the
        // idle messages.
        dialog.m_pParentWnd = &owner;
        pendingOwner_ = &owner;
        dialog.owner = &pendingOwner_;
        const INT_PTR result = dialog.DoModal();
        // The owner is a local variable and the dialog lives on in the test, so the pointer must
        // not outlast this call.
        pendingOwner_ = nullptr;
        owner.DestroyWindow();
        return result;
    }
    static std::string Cell(HqSysCheckDlg& dialog, int row, int column) {
        return dialog.GetRowText(row, column).GetString();
    }
    // A missing button counts as disabled, so a check for an enabled button fails cleanly instead
    // of using a null pointer.
    static bool DetailEnabled(HqSysCheckDlg& dialog) {
        CWnd* button = dialog.GetDlgItem(HqSysCheckDlg::kDetailButton);
        return button != nullptr && button->IsWindowEnabled();
    }
    static std::string Status(HqSysCheckDlg& dialog) {
        CString text;
        dialog.GetDlgItemText(HqSysCheckDlg::kStatusText, text);
        return text.GetString();
    }

    SysCheckHost host_;
    SysCheckScriptOwner* pendingOwner_ = nullptr;
    std::filesystem::path dir_;
    std::string ini_;
};

TEST_F(SysCheckDialogTest, RowsFollowTheReplyAndTheDetailShowsTheDecodedError) {
    LoopbackServer web(kMixedReply);
    host_.webPort = web.port();
    // The web server's own port is probed four times: it accepts each connection, so the ports row
    // passes.
    UsePorts({web.port(), web.port(), web.port(), web.port()});
    TestSysCheckDlg dialog(nullptr, ini_);
    std::vector<SysCheckItem> shown;
    // Records the item in place of opening a detail window, which would start a second modal loop
    // inside a step.
    dialog.m_showDetail = [&shown](const SysCheckItem& item) { shown.push_back(item); };
    // Both start with the value the test does not expect, so a script that never ran fails the
    // checks after Run.
    bool enabledAtStart = true, portRowEnables = true;
    Run(dialog, {[&] {
                     enabledAtStart = DetailEnabled(dialog);
                     return true;
                 },
                 [&] { return dialog.IsDone(); },
                 [&] {
                     // Three components from the reply and the ports row.
                     EXPECT_EQ(dialog.GetRowCount(), 4);
                     EXPECT_EQ(Cell(dialog, 0, 0), Text(32850));
                     EXPECT_EQ(Cell(dialog, 0, 1), Text(HqSysCheckDlg::kPassedText));
                     EXPECT_EQ(Cell(dialog, 1, 0), Text(34391));
                     EXPECT_EQ(Cell(dialog, 1, 1), Text(HqSysCheckDlg::kFailedText));
                     EXPECT_EQ(Cell(dialog, 2, 0), "") << "a name the table does not know";
                     EXPECT_EQ(Cell(dialog, 3, 0), Text(sys_check::kPortsItemText));
                     EXPECT_EQ(Cell(dialog, 3, 1), Text(HqSysCheckDlg::kPassedText));
                     EXPECT_EQ(dialog.GetProgress(), 100);
                     EXPECT_EQ(Status(dialog), Text(HqSysCheckDlg::kDoneText));
                     // The open ports' row has no error: the button stays disabled.
                     dialog.OnRowClicked(3);
                     portRowEnables = DetailEnabled(dialog);
                     // Row 1 is the failed component with an error text, so selecting it enables
                     // the button and gives ShowErrorDetail its item.
                     dialog.OnRowClicked(1);
                     EXPECT_TRUE(DetailEnabled(dialog));
                     dialog.ShowErrorDetail();
                     return true;
                 }});
    EXPECT_FALSE(enabledAtStart);
    EXPECT_FALSE(portRowEnables);
    // ASSERT is needed here: with an empty list the next line would read past its end.
    ASSERT_EQ(shown.size(), 1u);
    // The item in a row carries the display text as its name, not the "zqdm" of the reply.
    EXPECT_EQ(shown[0], (SysCheckItem{Text(34391), "down", "db lost"}));
}

TEST_F(SysCheckDialogTest, NoWebServiceGivesOneRowAndTheFailedPortsFollow) {
    const std::uint16_t closed = ClosedPort();
    host_.webPort = closed;
    LoopbackServer open;
    UsePorts({open.port(), closed});
    TestSysCheckDlg dialog(nullptr, ini_);
    Run(dialog, {[&] { return dialog.IsDone(); },
                 [&] {
                     // One row for the web service that did not answer, in place of the component
                     // rows, and one for the ports; a failed web request does not end the check.
                     EXPECT_EQ(dialog.GetRowCount(), 2);
                     EXPECT_EQ(Cell(dialog, 0, 0), Text(sys_check::kWebServiceText));
                     EXPECT_EQ(Cell(dialog, 0, 1), Text(HqSysCheckDlg::kFailedText));
                     EXPECT_EQ(Cell(dialog, 1, 0), Text(sys_check::kPortsItemText));
                     EXPECT_EQ(Cell(dialog, 1, 1), Text(HqSysCheckDlg::kFailedText));
                     const SysCheckItem* ports = dialog.GetRowItem(1);
                     EXPECT_NE(ports, nullptr);
                     // The pointer is tested again because EXPECT_NE goes on after a failure, and
                     // an ASSERT does not compile in a lambda that returns a value.
                     if (ports != nullptr) {
                         EXPECT_EQ(ports->errorInfo, Text(sys_check::kPortText) +
                                                         std::to_string(closed) +
                                                         Text(sys_check::kPortFailedText) +
                                                         Text(sys_check::kPortsAdviceText));
                     }
                     // No component row came: the bar stands at its end only by the finish.
                     EXPECT_EQ(dialog.GetProgress(), 100);
                     return true;
                 }});
}

TEST_F(SysCheckDialogTest, AnUnresolvableServerFailsEveryPortByItsText) {
    // With no web service its failure takes row 0, so the ports are in row 1.
    host_.webPort = ClosedPort();
    TestSysCheckDlg dialog(nullptr, ini_);  // no setting: the four default ports
    std::vector<std::uint16_t> probed;
    // -7 is the code for an address that does not resolve; returning it directly avoids a real
    // name lookup.
    dialog.m_probe = [&probed](const std::string&, std::uint16_t port) {
        probed.push_back(port);
        return -7;
    };
    Run(dialog, {[&] { return dialog.IsDone(); },
                 [&] {
                     const SysCheckItem* ports = dialog.GetRowItem(1);
                     EXPECT_NE(ports, nullptr);
                     const std::string unresolved = Text(sys_check::kUnresolvedText);
                     if (ports != nullptr) {
                         EXPECT_EQ(ports->errorInfo, unresolved + unresolved + unresolved +
                                                         unresolved +
                                                         Text(sys_check::kPortsAdviceText));
                     }
                     return true;
                 }});
    // Each default port is tried once and in order, although the first failure already shows that
    // the name is unknown.
    EXPECT_EQ(probed, (std::vector<std::uint16_t>{2198, 8121, 8122, 8123}));
}

// Closing while the worker is inside a probe: the close joins it (answering what it sends) and
// the dialog goes; repeated with the close at different moments, within a deadline.
TEST_F(SysCheckDialogTest, ClosingMidCheckNeverDeadlocks) {
    LoopbackServer web(kMixedReply);
    host_.webPort = web.port();
    // These ports are never contacted, because the probe is replaced below.
    UsePorts({1, 2, 3, 4});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int round = 0; round < 12; ++round) {
        // Atomic because the worker counts while the script reads. It is declared before the
        // dialog, so it is destroyed after it and the probe's reference stays valid.
        std::atomic<int> probes{0};
        TestSysCheckDlg dialog(nullptr, ini_);
        dialog.m_probe = [&probes, round](const std::string&, std::uint16_t) {
            ++probes;
            // Gives delays of 0, 5, 10 and 15 ms. Together with the three closing moments, the 12
            // rounds meet each pair of delay and moment exactly once.
            std::this_thread::sleep_for(std::chrono::milliseconds(round % 4 * 5));
            return 0;
        };
        const int closeAt = round % 3;  // at once, after a row, after a probe began
        Run(dialog, {[&] {
                if (closeAt == 1 && dialog.GetRowCount() == 0) return false;
                // The IsDone test keeps the script from waiting for a probe once the check has
                // already ended.
                if (closeAt == 2 && probes.load() == 0 && !dialog.IsDone()) return false;
                // The same message as closing from the window's system menu. SendMessage returns
                // after the dialog has handled it, so the close runs inside this step.
                dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
                return true;
            }});
        EXPECT_FALSE(dialog.IsChecking()) << round;
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "round " << round;
    }
}

TEST_F(SysCheckDialogTest, ScreenshotsWithAFailedRowInBothLanguages) {
    LoopbackServer web(kMixedReply);
    host_.webPort = web.port();
    // One open and one closed port, so the ports row fails as well as the component.
    UsePorts({web.port(), ClosedPort()});
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        TestSysCheckDlg dialog(nullptr, ini_);
        Run(dialog, {[&] { return dialog.IsDone(); },
                     [&] {
                         // Selects the failed component, so the picture shows a marked row and the
                         // enabled detail button.
                         dialog.OnRowClicked(1);
                         // Paints the pending areas now; the picture would otherwise be taken
                         // before the selection is drawn.
                         dialog.UpdateWindow();
                         Shot(std::string("sys_check_dialog_") + (locale == 1033 ? "en" : "zh"));
                         return true;
                     }});
    }
}

}  // namespace sys_check_test
