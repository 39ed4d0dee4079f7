// tarvex-standins: the stand-in servers on one machine. Starts the data server, the HqU and the
// web service on their ports (and takes connections on the agent port, closing them at once, so
// that the console's self-check finds it open), loads the sample data into a new data folder, logs
// one line per listening service and one per answered request, and runs until SIGINT or SIGTERM.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "standins/alert_service.h"
#include "standins/data_server.h"
#include "standins/generated_sample.h"
#include "standins/hqu_server.h"
#include "standins/listener.h"
#include "standins/mail_sink.h"
#include "standins/nnm_service.h"
#include "standins/task_server.h"
#include "standins/web_service.h"

namespace {

// How often the servers the stand-ins play are marked alive (they die after 180 s unseen).
constexpr time_t kKeepAliveSeconds = 60;

void Usage(std::FILE* to) {
    std::fprintf(
        to,
        "usage: tarvex-standins --data-dir DIR [--fixtures DIR]... [--hqu-fixtures DIR]\n"
        "                       [--host 127.0.0.1] [--dataserver-port 8123] [--hqu-port 8122]\n"
        "                       [--web-port 8121] [--smtp-port 2525] [--agent-port 2198]\n"
        "                       [--packages DIR]\n"
        "                       [--request-log FILE]\n"
        "                       [--generate N [--generate-days D] [--generate-tables M]]\n"
        "A port of 0 takes a free one; the log line of the service shows which.\n"
        "--generate adds N generated objects to top group 1 (groups of 100 devices of four\n"
        "Ping monitors from group 1.SG.2 on) and D days of records (default 0) for each of\n"
        "the first M generated monitors (default 1000), after the fixtures, into a new data\n"
        "folder only.\n"
        "--fixtures may be given more than once: each set loads over the ones before it,\n"
        "into a new data folder only.\n"
        "--packages names the folder of client update packages (default DIR/packages).\n"
        "Each answered request is logged as a line to stderr, or appended to FILE.\n"
        "The mail sink keeps every message it accepts as DIR/mail/<n>.eml.\n"
        "The agent port accepts connections and closes them (the self-check's probe).\n");
}

bool ParsePort(const char* text, uint16_t& port) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || v < 0 || v > 65535) return false;
    port = static_cast<uint16_t>(v);
    return true;
}

// A whole number from `low` to `high`.
bool ParseCount(const char* text, long low, long high, long& count) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || errno != 0 || v < low || v > high) return false;
    count = v;
    return true;
}

// A folder counts as new when it does not exist yet or holds nothing.
bool IsNewFolder(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) return true;
    return std::filesystem::is_directory(dir, ec) && std::filesystem::is_empty(dir, ec);
}

// Removes what a failed fixture load left in a folder that was new before.
void EmptyFolder(const std::string& dir) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

// Where the services' request lines go: stderr, or a file opened for appending. The services
// answer on their own threads, so one lock keeps each line whole; each line is flushed so that
// a reader of the file sees it at once.
class RequestLogOutput {
public:
    RequestLogOutput() = default;
    RequestLogOutput(const RequestLogOutput&) = delete;
    RequestLogOutput& operator=(const RequestLogOutput&) = delete;
    ~RequestLogOutput() {
        if (out_ != stderr) std::fclose(out_);
    }

    bool OpenFile(const std::string& path) {
        std::FILE* file = std::fopen(path.c_str(), "a");
        if (!file) return false;
        out_ = file;
        return true;
    }

    // Prints every line `log` adds from now on, after the service's name.
    void Attach(standins::RequestLog& log, const char* service) {
        log.SetSink([this, service](const std::string& line) { Write(service, line); });
    }

private:
    void Write(const char* service, const std::string& line) {
        std::lock_guard lock(mutex_);
        std::fprintf(out_, "%s: %s\n", service, line.c_str());
        std::fflush(out_);
    }

    std::mutex mutex_;
    std::FILE* out_ = stderr;
};

}  // namespace

int main(int argc, char** argv) {
    standins::DataServerOptions options;
    options.port = 8123;
    std::string fixtures;  // the first set: the sample, beside which generated data goes
    std::vector<std::string> fixture_sets;
    std::string hqu_fixtures;
    std::string request_log;
    std::string packages;
    uint16_t hqu_port = 8122, web_port = 8121, smtp_port = 2525, agent_port = 2198;
    long generate = 0, generate_days = 0, generate_tables = 1000;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "tarvex-standins: %s needs a value\n", arg.c_str());
            Usage(stderr);
            return 2;
        }
        const char* value = argv[++i];
        bool ok = true;
        if (arg == "--data-dir")
            options.data_dir = value;
        else if (arg == "--fixtures")
            fixture_sets.emplace_back(value);
        else if (arg == "--hqu-fixtures")
            hqu_fixtures = value;
        else if (arg == "--packages")
            packages = value;
        else if (arg == "--request-log")
            request_log = value;
        else if (arg == "--host")
            options.host = value;
        else if (arg == "--dataserver-port")
            ok = ParsePort(value, options.port);
        else if (arg == "--hqu-port")
            ok = ParsePort(value, hqu_port);
        else if (arg == "--web-port")
            ok = ParsePort(value, web_port);
        else if (arg == "--smtp-port")
            ok = ParsePort(value, smtp_port);
        else if (arg == "--agent-port")
            ok = ParsePort(value, agent_port);
        else if (arg == "--generate" || arg == "--generate-days" || arg == "--generate-tables") {
            const bool objects = arg == "--generate", days = arg == "--generate-days";
            const long low = objects ? 1 : 0, high = days ? 366 : 10000000;
            if (!ParseCount(value, low, high,
                            objects ? generate
                            : days  ? generate_days
                                    : generate_tables)) {
                std::fprintf(stderr, "tarvex-standins: %s takes a number from %ld to %ld, not %s\n",
                             arg.c_str(), low, high, value);
                return 2;
            }
        } else {
            std::fprintf(stderr, "tarvex-standins: unknown option %s\n", arg.c_str());
            Usage(stderr);
            return 2;
        }
        if (!ok) {
            std::fprintf(stderr, "tarvex-standins: %s takes a port from 0 to 65535, not %s\n",
                         arg.c_str(), value);
            return 2;
        }
    }
    if (!fixture_sets.empty()) fixtures = fixture_sets.front();
    if (options.data_dir.empty()) {
        std::fprintf(stderr, "tarvex-standins: --data-dir is required\n");
        Usage(stderr);
        return 2;
    }

    // The service threads inherit this mask, so the two signals reach only the sigwait below.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    // Declared before the services: their threads write to it until they are stopped.
    RequestLogOutput log_output;
    if (!request_log.empty() && !log_output.OpenFile(request_log)) {
        std::fprintf(stderr, "tarvex-standins: cannot open the request log %s: %s\n",
                     request_log.c_str(), std::strerror(errno));
        return 1;
    }

    const bool fresh = IsNewFolder(options.data_dir);
    standins::DataServer data_server(options);
    log_output.Attach(data_server.requests(), "data server");
    for (const std::string& set : fresh ? fixture_sets : std::vector<std::string>{}) {
        std::string error;
        if (!data_server.LoadFixtures(set, &error)) {
            std::fprintf(stderr, "tarvex-standins: the fixtures of %s do not load: %s\n",
                         set.c_str(), error.c_str());
            EmptyFolder(options.data_dir);
            return 1;
        }
        std::printf("tarvex-standins: loaded the fixtures of %s into %s\n", set.c_str(),
                    options.data_dir.c_str());
    }
    if (generate > 0 && !fresh) {
        std::printf("tarvex-standins: %s holds data already: nothing generated\n",
                    options.data_dir.c_str());
    } else if (generate > 0) {
        standins::GeneratedSampleOptions sample;
        sample.objects = static_cast<int>(generate);
        sample.record_days = static_cast<int>(generate_days);
        sample.beside_sample = !fixtures.empty();
        sample.record_monitors = static_cast<int>(generate_tables);
        standins::GeneratedSampleCounts made;
        std::string error;
        if (!standins::WriteGeneratedSample(data_server, options.data_dir, sample, &made, &error)) {
            std::fprintf(stderr, "tarvex-standins: the generated sample is not written: %s\n",
                         error.c_str());
            EmptyFolder(options.data_dir);
            return 1;
        }
        std::printf(
            "tarvex-standins: generated %d objects (%d groups, %d devices, %d monitors) and "
            "%lld records of %d monitors in %s\n",
            made.objects, made.groups, made.devices, made.monitors,
            static_cast<long long>(made.records), made.tables, options.data_dir.c_str());
    }
    std::string error;
    if (!data_server.Start(&error)) {
        std::fprintf(stderr, "tarvex-standins: the data server does not start: %s\n",
                     error.c_str());
        return 1;
    }
    std::printf("tarvex-standins: data server listening on %s:%u (data in %s)\n",
                options.host.c_str(), static_cast<unsigned>(data_server.port()),
                options.data_dir.c_str());
    std::fflush(stdout);

    // The HqU keeps its registry in the data server's tree and loads its sample registry only
    // into an empty one.
    standins::HqUServerOptions hqu_options;
    hqu_options.host = options.host;
    hqu_options.port = hqu_port;
    hqu_options.data_host = options.host == "0.0.0.0" ? "127.0.0.1" : options.host;
    hqu_options.data_port = data_server.port();
    hqu_options.fixtures_dir = hqu_fixtures;
    standins::HqUServer hqu(hqu_options);
    log_output.Attach(hqu.requests(), "HqU");
    if (!hqu.Start(&error)) {
        std::fprintf(stderr, "tarvex-standins: the HqU does not start: %s\n", error.c_str());
        data_server.Stop();
        return 1;
    }
    std::printf("tarvex-standins: HqU listening on %s:%u\n", hqu_options.host.c_str(),
                static_cast<unsigned>(hqu.port()));
    std::fflush(stdout);

    // The agent port: the console's self-check only connects and closes again.
    standins::ListenerSettings agent_settings;
    agent_settings.host = options.host;
    agent_settings.port = agent_port;
    standins::Listener agent_listener(agent_settings, [](standins::Connection&) {});
    if (!agent_listener.Start(&error))
        std::fprintf(stderr, "tarvex-standins: the agent port is not open: %s\n", error.c_str());
    else
        std::printf("tarvex-standins: agent port open on %s:%u (connections closed at once)\n",
                    agent_settings.host.c_str(), static_cast<unsigned>(agent_listener.port()));

    // The web service writes its port to ZQ_INI\Config WebPort, where the login looks for it.
    standins::WebServiceOptions web_options;
    web_options.listener.host = options.host;
    web_options.listener.port = web_port;
    web_options.data_host = hqu_options.data_host;
    web_options.data_port = data_server.port();
    web_options.hqu_port = hqu.port();
    web_options.package_folder = packages.empty() ? options.data_dir + "/packages" : packages;
    web_options.report_folder = options.data_dir + "/DevReportData";
    standins::WebService web(web_options);
    log_output.Attach(web.log(), "web service");
    if (!web.Start(&error)) {
        std::fprintf(stderr, "tarvex-standins: the web service does not start: %s\n",
                     error.c_str());
        hqu.Stop();
        data_server.Stop();
        return 1;
    }
    std::printf("tarvex-standins: web service listening on %s:%u\n",
                web_options.listener.host.c_str(), static_cast<unsigned>(web.port()));

    // The task server serves the queues of every top group the data holds.
    standins::TaskServerOptions task_options;
    task_options.data_host = hqu_options.data_host;
    task_options.data_port = data_server.port();
    standins::TaskServer task_server(task_options);
    log_output.Attach(task_server.requests(), "task server");
    if (!task_server.Start(&error))
        std::fprintf(stderr, "tarvex-standins: the task server serves nothing: %s\n",
                     error.c_str());
    else
        std::printf("tarvex-standins: task server serving %zu queues\n",
                    task_server.queues().size());
    // The alert service records alertmq and answers the e-mail and SMS tests.
    standins::AlertServiceOptions alert_options;
    alert_options.data_host = hqu_options.data_host;
    alert_options.data_port = data_server.port();
    standins::AlertService alert_service(alert_options);
    log_output.Attach(alert_service.requests(), "alert service");
    if (!alert_service.Start(&error))
        std::fprintf(stderr, "tarvex-standins: the alert service serves nothing: %s\n",
                     error.c_str());
    else
        std::printf("tarvex-standins: alert service serving alertmq\n");
    // The mail sink takes the report mails of the senders the notification settings hold.
    standins::MailSinkOptions mail_options;
    mail_options.smtp_port = smtp_port;
    mail_options.folder = (std::filesystem::path(options.data_dir) / "mail").string();
    mail_options.senders = standins::ReadMailSenders(options.host);
    standins::MailSink mail_sink(mail_options);
    if (!mail_sink.Start(&error))
        std::fprintf(stderr, "tarvex-standins: the mail sink serves nothing: %s\n", error.c_str());
    else
        std::printf("tarvex-standins: mail sink listening on 127.0.0.1:%u (mail in %s)\n",
                    static_cast<unsigned>(mail_sink.port()), mail_options.folder.c_str());
    // The network-management service plays its searches from the sample script.
    standins::NnmServiceOptions nnm_options;
    nnm_options.data_host = hqu_options.data_host;
    nnm_options.data_port = data_server.port();
    // The fixtures' script when they have one, else the service only ends each search.
    const std::filesystem::path script =
        std::filesystem::path(fixtures) / "nnm" / "search_script.nnm";
    std::error_code script_error;
    if (!fixtures.empty() && std::filesystem::exists(script, script_error))
        nnm_options.script_path = script.string();
    standins::NnmService nnm_service(nnm_options);
    log_output.Attach(nnm_service.requests(), "network service");
    if (!nnm_service.Start(&error))
        std::fprintf(stderr, "tarvex-standins: the network service serves nothing: %s\n",
                     error.c_str());
    else
        std::printf("tarvex-standins: network service serving nnm_cmd_mq\n");
    // The servers trust whoever reaches them: say so, loudest when that is more than this host.
    const bool loopback =
        options.host == "127.0.0.1" || options.host == "::1" || options.host == "localhost";
    std::printf(
        "tarvex-standins: %s; any client that connects can read and change accounts, "
        "settings and objects without a login\n",
        loopback ? "listening on this host only (loopback)"
                 : "WARNING: listening beyond this host");
    std::fflush(stdout);

    // The task server and the DB server registered at the data server's address are these
    // stand-ins themselves: they stay alive (seen) while the program runs, as their heartbeats
    // would keep them, also in a registry stored by an earlier run.
    const timespec keep_alive_period{kKeepAliveSeconds, 0};
    int signal_number = -1;
    while (signal_number < 0) {
        if (!hqu.KeepAlive(hqu_options.data_host))
            std::fprintf(stderr, "tarvex-standins: the HqU could not mark its servers alive\n");
        signal_number = sigtimedwait(&stop_signals, nullptr, &keep_alive_period);
    }
    std::printf("tarvex-standins: %s received, stopping\n", strsignal(signal_number));
    std::fflush(stdout);
    nnm_service.Stop();
    mail_sink.Stop();
    alert_service.Stop();
    task_server.Stop();
    web.Stop();
    agent_listener.Stop();
    hqu.Stop();
    data_server.Stop();
    return 0;
}
