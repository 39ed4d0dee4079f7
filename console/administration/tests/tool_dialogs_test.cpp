// The ping and trace-route dialogs on a headless screen over ICMP functions of the test's own
// (a host that answers, one that is silent, routers on the way, a lost probe, no socket),
// driven from the modal loop's idle turns: what each run prints, how a stop and a new start
// behave, the trace engine's cancel, and pictures of both dialogs in English and Chinese
// (<build>/artefacts/console/administration/).
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "console/administration/hq_ping_dlg.h"
#include "console/administration/hq_trace_rrout_dlg.h"
#include "console/administration/icmp_functions.h"
#include "console/administration/my_trace_route.h"
#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "platform/last_error.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace tool_dialogs_test {

// What the fake ICMP functions answer.
struct FakeNet {
    enum class Mode { kAnswer, kSilent, kRouters };
    Mode mode = Mode::kAnswer;
    bool noHandle = false;
    // Routers: the address answering each TTL below the destination's distance; a probe numbered
    // in `lost` (counted over the whole trace, from 1) gets no answer.
    std::vector<std::string> routers;
    std::vector<int> lost;
    std::atomic<int> sends{0};
    // The send with this number (from 1) waits until `release` is set.
    int holdAt = 0;
    std::mutex lock;
    std::condition_variable wake;
    bool release = false;
};

FakeNet* g_net = nullptr;

HANDLE FakeCreate() {
    return g_net->noHandle ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(0x1C);
}
BOOL FakeClose(HANDLE) { return TRUE; }
DWORD FakeSend(HANDLE, IPAddr destination, void*, WORD requestSize, PIP_OPTION_INFORMATION options,
               void* reply, DWORD replySize, DWORD) {
    const int number = ++g_net->sends;
    // What the library asks of the buffer: the record, the echoed data and 8 bytes.
    if (replySize < sizeof(ICMP_ECHO_REPLY) + requestSize + 8) {
        SetLastError(IP_BUF_TOO_SMALL);
        return 0;
    }
    if (number == g_net->holdAt) {
        std::unique_lock<std::mutex> lock(g_net->lock);
        g_net->wake.wait(lock, [] { return g_net->release; });
    }
    ICMP_ECHO_REPLY answer{};
    answer.Address = destination;
    answer.RoundTripTime = 3;
    answer.Options.Ttl = 64;
    if (g_net->mode == FakeNet::Mode::kSilent) {
        SetLastError(IP_REQ_TIMED_OUT);
        return 0;
    }
    if (g_net->mode == FakeNet::Mode::kRouters) {
        for (int lostNumber : g_net->lost)
            if (lostNumber == number) {
                SetLastError(IP_REQ_TIMED_OUT);
                return 0;
            }
        const int ttl = options != nullptr ? options->Ttl : 128;
        if (ttl <= static_cast<int>(g_net->routers.size())) {
            ::inet_pton(AF_INET, g_net->routers[static_cast<std::size_t>(ttl - 1)].c_str(),
                        &answer.Address);
            answer.Status = IP_TTL_EXPIRED_TRANSIT;
        }
        answer.RoundTripTime = static_cast<ULONG>(ttl);
    }
    if (replySize < sizeof answer) return 0;
    std::memcpy(reply, &answer, sizeof answer);
    return 1;
}

class TextHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

// The dialog's hidden owner: runs the next step whenever the modal loop is idle; a script that
// runs out ends the dialog, so no test hangs.
class ToolScriptOwner : public CWnd {
public:
    HWND m_hDialog = nullptr;
    std::vector<std::function<bool()>> m_steps;  // false: run this step again on the next turn
    std::size_t m_next = 0;
    int m_nTurns = 0;

protected:
    LRESULT OnEnterIdle(WPARAM reason, LPARAM dialog) {
        if (reason != MSGF_DIALOGBOX || reinterpret_cast<HWND>(dialog) != m_hDialog) return 0;
        if (++m_nTurns > 200000 || m_next >= m_steps.size()) {
            ::EndDialog(m_hDialog, IDABORT);
            return 0;
        }
        if (m_steps[m_next]()) ++m_next;
        ::PostMessage(m_hDialog, WM_NULL, 0, 0);  // idle again for the next step
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ToolScriptOwner, CWnd)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

class ToolDialogsTest : public SkinDialogFixture<::testing::Test> {
protected:
    ToolDialogsTest() : SkinDialogFixture(800, 600, "artefacts/console/administration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        g_net = &net_;
        const IcmpFunctions fake{&FakeCreate, &FakeClose, &FakeSend};
        SetIcmpFunctionsForTests(&fake);
        UseLanguage(1033);
        SetDataHost(&host_);
    }
    void TearDown() override {
        SetIcmpFunctionsForTests(nullptr);
        SkinDialogFixture::TearDown();
        SetDataHost(nullptr);
        g_net = nullptr;
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    std::string Text(unsigned id) { return host_.LoadText(static_cast<int>(id)); }

    template <class Dialog>
    INT_PTR Run(Dialog& dialog, std::vector<std::function<bool()>> steps) {
        ToolScriptOwner owner;
        if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr)) return -2;
        owner.m_steps = std::move(steps);
        dialog.m_pParentWnd = &owner;
        // The dialog's window is known once its loop idles for the first time.
        owner.m_steps.insert(owner.m_steps.begin(), [] { return true; });
        pendingOwner_ = &owner;
        INT_PTR result = dialog.DoModal();
        pendingOwner_ = nullptr;
        owner.DestroyWindow();
        return result;
    }
    static std::string OutputOf(CFlatEdit& edit) {
        CString text;
        edit.GetWindowText(text);
        return text.GetString();
    }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + part.size()))
            ++n;
        return n;
    }

    FakeNet net_;
    TextHost host_;
    ToolScriptOwner* pendingOwner_ = nullptr;
};

// The ping dialog with its owner told its window at its start.
class TestPingDlg : public HqPingDlg {
public:
    ToolScriptOwner** owner = nullptr;
    BOOL OnInitDialog() override {
        if (owner != nullptr && *owner != nullptr) (*owner)->m_hDialog = m_hWnd;
        return HqPingDlg::OnInitDialog();
    }
};
class TestTraceDlg : public HqTraceRroutDlg {
public:
    ToolScriptOwner** owner = nullptr;
    BOOL OnInitDialog() override {
        if (owner != nullptr && *owner != nullptr) (*owner)->m_hDialog = m_hWnd;
        return HqTraceRroutDlg::OnInitDialog();
    }
};

TEST_F(ToolDialogsTest, APingPrintsSevenAnswersAndItsEndAndRunsAgain) {
    TestPingDlg dialog;
    dialog.owner = &pendingOwner_;
    dialog.m_strHost = " 127.0.0.1 ";
    dialog.m_bAutoStart = true;
    dialog.m_nPauseMs = 0;
    dialog.m_timeText = [] { return std::string("12:00:00"); };
    std::string first;
    std::string second;
    auto ended = [&dialog] { return dialog.Worker().Finished() && !dialog.IsRunning(); };
    Run(dialog, {[&] { return ended(); },
                 [&] {
                     first = OutputOf(dialog.Output());
                     dialog.OnStartStop();
                     return true;
                 },
                 [&] { return ended(); },
                 [&] {
                     second = OutputOf(dialog.Output());
                     CString caption;
                     dialog.StartButton().GetWindowText(caption);
                     EXPECT_STREQ(caption.GetString(), "Ping");
                     return true;
                 }});
    const std::string answer = "12:00:00          time=3ms        \tTTL=64 \r\n";
    EXPECT_EQ(
        first, "Ping 127.0.0.1......\r\n\r\n" + [&] {
            std::string lines;
            for (int i = 0; i < 7; ++i) lines += answer;
            return lines + Text(HqPingDlg::kDoneText);
        }());
    EXPECT_EQ(second, first);
    EXPECT_EQ(net_.sends.load(), 14);
    EXPECT_EQ(dialog.GetEchoCount(), 0);
}

TEST_F(ToolDialogsTest, ASilentHostANameAndNoSocketEachPrintTheirLines) {
    struct Case {
        const char* host;
        FakeNet::Mode mode;
        bool noHandle;
        int sends;
        std::vector<std::string> lines;  // what the output holds after the header, in order
    };
    const std::string timedOut = "12:00:00          Request timed out.\r\n";
    std::vector<std::string> seven(7, timedOut);
    seven.push_back(Text(HqPingDlg::kDoneText));
    std::vector<std::string> named{"Address: 127.0.0.1\r\n"};
    for (int i = 0; i < 7; ++i) named.push_back("12:00:00          time=3ms        \tTTL=64 \r\n");
    named.push_back(Text(HqPingDlg::kDoneText));
    for (const Case& c :
         {Case{"127.0.0.1", FakeNet::Mode::kSilent, false, 7, seven},
          Case{"localhost", FakeNet::Mode::kAnswer, false, 7, named},
          Case{"127.0.0.1", FakeNet::Mode::kAnswer, true, 0, {Text(HqPingDlg::kNoHandleText)}}}) {
        SCOPED_TRACE(c.host);
        net_.mode = c.mode;
        net_.noHandle = c.noHandle;
        net_.sends = 0;
        TestPingDlg dialog;
        dialog.owner = &pendingOwner_;
        dialog.m_strHost = c.host;
        dialog.m_bAutoStart = true;
        dialog.m_nPauseMs = 0;
        dialog.m_timeText = [] { return std::string("12:00:00"); };
        std::string output;
        Run(dialog, {[&] { return dialog.Worker().Finished() && !dialog.IsRunning(); },
                     [&] {
                         output = OutputOf(dialog.Output());
                         return true;
                     }});
        std::string want = std::string("Ping ") + c.host + "......\r\n\r\n";
        for (const std::string& line : c.lines) want += line;
        EXPECT_EQ(output, want);
        EXPECT_EQ(net_.sends.load(), c.sends);
    }
}

TEST_F(ToolDialogsTest, APingStoppedInItsThirdRequestEndsWithoutItsEndText) {
    net_.holdAt = 3;
    TestPingDlg dialog;
    dialog.owner = &pendingOwner_;
    dialog.m_strHost = "127.0.0.1";
    dialog.m_bAutoStart = true;
    dialog.m_nPauseMs = 0;
    dialog.m_timeText = [] { return std::string("12:00:00"); };
    std::string stopped;
    std::string again;
    Run(dialog, {[&] { return net_.sends.load() == 3; },
                 [&] {
                     dialog.OnStartStop();  // the stop
                     EXPECT_FALSE(dialog.IsRunning());
                     {
                         std::lock_guard<std::mutex> lock(net_.lock);
                         net_.release = true;
                     }
                     net_.wake.notify_all();
                     return true;
                 },
                 [&] { return dialog.Worker().Finished(); },
                 [&] {
                     stopped = OutputOf(dialog.Output());
                     dialog.OnStartStop();
                     return true;
                 },
                 [&] { return dialog.Worker().Finished() && !dialog.IsRunning(); },
                 [&] {
                     again = OutputOf(dialog.Output());
                     return true;
                 }});
    EXPECT_EQ(Count(stopped, "TTL=64"), 3);
    EXPECT_EQ(Count(stopped, Text(HqPingDlg::kDoneText)), 0);
    EXPECT_EQ(Count(again, "TTL=64"), 7);
    EXPECT_EQ(Count(again, Text(HqPingDlg::kDoneText)), 1);
    EXPECT_EQ(net_.sends.load(), 10);
}

TEST_F(ToolDialogsTest, ATracePrintsItsRoutersALostProbeAndTheDestination) {
    struct Case {
        std::vector<std::string> routers;
        std::vector<int> lost;
        FakeNet::Mode mode;
        std::string hops;
    };
    std::string silent;
    for (int hop = 1; hop <= 30; ++hop) silent += std::to_string(hop) + "\t*\t*\t*\t0.0.0.0\r\n";
    for (const Case& c : {Case{{"10.0.0.1", "10.0.0.2"},
                               {5},
                               FakeNet::Mode::kRouters,
                               "1\t1 ms\t1 ms\t1 ms\t10.0.0.1\r\n2\t*\t*\t*\t10.0.0.2\r\n"
                               "3\t3 ms\t3 ms\t3 ms\t127.0.0.1\r\n"},
                          Case{{"10.0.0.1"},
                               {1},
                               FakeNet::Mode::kRouters,
                               "1\t*\t*\t*\t0.0.0.0\r\n2\t2 ms\t2 ms\t2 ms\t127.0.0.1\r\n"},
                          Case{{}, {}, FakeNet::Mode::kSilent, silent}}) {
        net_.routers = c.routers;
        net_.lost = c.lost;
        net_.mode = c.mode;
        net_.sends = 0;
        // The first probe waits until the test has seen the button disabled.
        net_.holdAt = 1;
        net_.release = false;
        TestTraceDlg dialog;
        dialog.owner = &pendingOwner_;
        dialog.m_strHost = "127.0.0.1";
        dialog.m_bAutoStart = true;
        std::string output;
        bool enabledAfter = false;
        Run(dialog, {[&] {
                         EXPECT_FALSE(dialog.StartButton().IsWindowEnabled());
                         {
                             std::lock_guard<std::mutex> lock(net_.lock);
                             net_.release = true;
                         }
                         net_.wake.notify_all();
                         return true;
                     },
                     [&] { return dialog.Worker().Finished() && !dialog.IsRunning(); },
                     [&] {
                         output = OutputOf(dialog.Output());
                         enabledAfter = dialog.StartButton().IsWindowEnabled();
                         return true;
                     }});
        EXPECT_EQ(output, "TraceRoute 127.0.0.1 ......\r\n" + c.hops +
                              Text(HqTraceRroutDlg::kCompletedText));
        EXPECT_TRUE(enabledAfter);
    }
}

TEST_F(ToolDialogsTest, ACancelledTraceFailsWithCancelledAsItsLastError) {
    net_.mode = FakeNet::Mode::kRouters;
    net_.routers = {"10.0.0.1", "10.0.0.2", "10.0.0.3"};
    class Cancelling : public CTraceRoute {
    public:
        std::vector<int> hops;
        bool OnProbe(int, const TraceProbeReply& reply) override {
            return reply.address != ::inet_addr("10.0.0.2");
        }
        bool OnHop(int hop, const CHostTraceMultiReply&) override {
            hops.push_back(hop);
            return true;
        }
    } engine;
    EXPECT_EQ(engine.Trace("127.0.0.1"), 0);
    EXPECT_EQ(GetLastError(), ERROR_CANCELLED);
    EXPECT_EQ(engine.hops, std::vector<int>{1});
    EXPECT_EQ(net_.sends.load(), 4);
    // A host that is no address and no name known here fails before any probe.
    net_.sends = 0;
    EXPECT_EQ(engine.Trace(""), 0);
    EXPECT_EQ(net_.sends.load(), 0);
}

TEST_F(ToolDialogsTest, ScreenshotsOfBothDialogsInBothLanguages) {
    net_.mode = FakeNet::Mode::kRouters;
    net_.routers = {"192.168.1.1", "10.20.0.1"};
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        const std::string suffix = locale == 1033 ? "en" : "zh";
        {
            TestPingDlg dialog;
            dialog.owner = &pendingOwner_;
            dialog.m_strHost = "localhost";
            dialog.m_bAutoStart = true;
            dialog.m_nPauseMs = 0;
            dialog.m_timeText = [] { return std::string("15:42:07"); };
            Run(dialog, {[&] { return dialog.Worker().Finished() && !dialog.IsRunning(); },
                         [&] {
                             Shot("ping_dialog_" + suffix);
                             return true;
                         }});
        }
        {
            TestTraceDlg dialog;
            dialog.owner = &pendingOwner_;
            dialog.m_strHost = "127.0.0.1";
            dialog.m_bAutoStart = true;
            Run(dialog, {[&] { return dialog.Worker().Finished() && !dialog.IsRunning(); },
                         [&] {
                             Shot("trace_route_dialog_" + suffix);
                             return true;
                         }});
        }
    }
}

}  // namespace tool_dialogs_test
