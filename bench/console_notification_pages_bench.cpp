// The notification settings pages on a 1920 x 1080 headless desktop, filled from a store of
// generated records, against the goals an operator notices (there is no peer: no toolkit has
// these pages):
//   first fill   the page's first showing (message 2137): every record's row made and the
//                list painted once; within 1 s for 10k records, 10 s for 100k
//   repaint      the list painted again where it is, within the 16 ms frame budget
//   wheel step   one notch of the mouse wheel and the repaint, within 16 ms
//   page step    one page down (or up) by the scroll bar and the repaint, within 16 ms
// The e-mail senders page (six columns) and the e-mail receivers page, whose every receiver
// names three users: their addresses come from the stand-in data server, which runs in this
// process (each user read once per fill, as the page reads them). Each figure is taken in five
// turns (a new page for each first fill); the line prints the median, the spread and the ratio
// to the goal. Wall time: the work is the user-interface thread's alone, and what a user waits
// for. Run one page with its name as the first argument ("senders", "receivers").
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/notification/communicate.h"
#include "console/notification/hq_email_receive_view.h"
#include "console/notification/hq_email_send_view.h"
#include "console/notification/notification_page_host.h"
#include "datalane/datalane.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin_session.h"
#include "standins/data_server.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kTurns = 5;
constexpr int kUsers = 3;

// The application as the pages see it: the generated store, every right, no boxes.
class BenchPageHost : public NotificationPageHost {
public:
    CCommunicate* Store() override { return &store; }
    std::string ServerAddress() override { return "127.0.0.1"; }
    int WebPort() override { return 1; }
    bool CanOpenSettings() override { return true; }
    bool CanManage(bool, const std::string&) override { return true; }
    int ShowNotice(int, int, int) override { return 1; }
    void EnableBarItems(const char*, const std::vector<int>&, bool) override {}
    std::string Text(int) override { return "Column"; }
    CCommunicate store;
};

// The stand-in data server with the three users' addresses.
struct UserServer {
    UserServer() {
        dir = std::filesystem::temp_directory_path() /
              ("console_notification_pages_bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "fixtures");
        {
            std::ofstream out(dir / "fixtures" / "users.txt");
            for (int u = 1; u <= kUsers; ++u)
                out << "key ZQ_INI USER\\user_" << u << "\nprop Email text user" << u
                    << "@example.org\n";
        }
        standins::DataServerOptions options;
        options.data_dir = (dir / "data").string();
        server = std::make_unique<standins::DataServer>(options);
        ok = server->LoadFixtures((dir / "fixtures").string(), &error) && server->Start(&error);
        if (ok) SetServerPort(server->port());
    }
    ~UserServer() {
        server.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<standins::DataServer> server;
    std::string error;
    bool ok = false;
};

void Generate(CCommunicate& store, int records) {
    store.ClearEmailSenders();
    store.ClearEmailReceivers();
    for (int i = 1; i <= records; ++i) {
        auto sender = std::make_unique<CEmail>();
        sender->m_nId = i;
        sender->m_strAdminNames = "Sender " + std::to_string(i);
        sender->m_strEmailAddr = "s" + std::to_string(i) + "@example.org";
        sender->m_strServerAddr = "smtp.example.org";
        sender->m_strUserName = "user" + std::to_string(i);
        sender->m_strEncrption = i % 2 ? "SSL" : "No";
        sender->m_nPort = i % 2 ? 465 : 25;
        sender->m_strServer = "127.0.0.1";
        store.m_emailSenders.push_back(std::move(sender));
        auto receiver = std::make_unique<CEmailAddr>();
        receiver->m_nId = i;
        receiver->m_strKind = "email";
        receiver->m_strName = "Team " + std::to_string(i);
        receiver->m_strAddresses = "team" + std::to_string(i) + "@example.org";
        receiver->m_bDisabled = i % 7 == 0;
        receiver->m_strSchedule = "Office hours";
        receiver->m_userIds = {1, 2, 3};
        receiver->m_strServer = "127.0.0.1";
        store.m_emailReceivers.push_back(std::move(receiver));
    }
    store.m_strServer = "127.0.0.1";
    store.CheckLoaded(1);
}

void PrintAgainstGoal(const std::string& name, const std::vector<double>& ms, double goalMs) {
    tarvex_bench::SetGoal(name, "goal", 1.0, true);
    tarvex_bench::PrintComparison(name, ms, "ms", "goal", std::vector<double>(ms.size(), goalMs),
                                  "ms");
}

struct PageFigures {
    std::vector<double> fill, repaint, wheel, page;
};

template <class Page>
void MeasureTurn(tarvex_bench::SkinSession& session, PageFigures& figures) {
    CWnd host;
    host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWidth,
                  kHeight, nullptr, nullptr);
    auto page = std::make_unique<Page>();
    page->Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                 CRect(0, 0, kWidth, kHeight), &host, 0xE901);
    session.Pump();
    const auto start = tarvex_bench::SkinClock::now();
    page->SendMessage(CHqNotificationPage::kFirstShowMessage, 0, 0);
    session.Pump();
    figures.fill.push_back(tarvex_bench::MillisecondsSince(start));
    CDSListCtrl& list = page->List();
    figures.repaint.push_back(tarvex_bench::MedianMs(5, [&] {
        list.Invalidate();
        session.Pump();
    }));
    int turn = 0;
    figures.wheel.push_back(tarvex_bench::MedianMs(5, [&] {
        const short delta = static_cast<short>(turn++ % 2 == 0 ? -120 : 120);
        list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
        session.Pump();
    }));
    turn = 0;
    figures.page.push_back(tarvex_bench::MedianMs(5, [&] {
        list.SendMessage(WM_VSCROLL, MAKEWPARAM(turn++ % 2 == 0 ? SB_PAGEDOWN : SB_PAGEUP, 0),
                         reinterpret_cast<LPARAM>(list.VertBar().m_hWnd));
        session.Pump();
    }));
    page.reset();
    host.DestroyWindow();
    session.Pump();
}

template <class Page>
void PagePart(tarvex_bench::SkinSession& session, BenchPageHost& host, const char* name) {
    for (int records : {10000, 100000}) {
        Generate(host.store, records);
        PageFigures figures;
        for (int turn = 0; turn < kTurns; ++turn) MeasureTurn<Page>(session, figures);
        const std::string base = std::string(name) + "_" + std::to_string(records / 1000) + "k_";
        PrintAgainstGoal(base + "first_fill", figures.fill, records > 10000 ? 10000.0 : 1000.0);
        PrintAgainstGoal(base + "repaint", figures.repaint, 16.0);
        PrintAgainstGoal(base + "wheel_step", figures.wheel, 16.0);
        PrintAgainstGoal(base + "page_step", figures.page, 16.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    const std::string only = argc > 1 ? argv[1] : "";
    UserServer server;
    if (!server.ok) {
        std::fprintf(stderr, "console_notification_pages_bench: %s\n", server.error.c_str());
        return 2;
    }
    tarvex_bench::SkinSession session("console_notification_pages_bench", kWidth, kHeight);
    BenchPageHost host;
    SetNotificationPageHost(&host);
    if (only.empty() || only == "senders")
        PagePart<CHqEmailSendView>(session, host, "email_senders");
    if (only.empty() || only == "receivers")
        PagePart<CHqEmailReceiveView>(session, host, "email_receivers");
    SetNotificationPageHost(nullptr);
    return tarvex_bench::CheckStatus(check);
}
