// CDevReportBuilder: the device report builds of one generated-report list page. A build sends
// the web service its request (the period, the definition's number, a reply queue named anew for
// it, dev_report_build_rules.h) and, once sent, waits on its own worker thread for the answer
// in that queue on the data server: "build" ("<title>~<file>*<n>") ends the wait and is handed
// to the page, "Exit" (data: a definition number) ends the wait for that definition only,
// "QUIT" for all.
//
// The pending definitions (pointers into the document's collection, not owned) are guarded by
// the build lock; a definition whose build is outstanding is refused (kBusy). A worker gives up
// after `openTries` failed opens or receives in a row (the console's setting), and deletes only
// a queue it opened. Stop (and the destructor) asks every worker to end, wakes it from its wait,
// joins it and deletes its queue, so no worker outlives the page. The answers go to `onAnswer`
// and a given-up build to `onGiveUp`, both called on the worker: the page posts them on.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/reports/devreport/dev_report_build_rules.h"

struct DevReportDefinition;

class CDevReportBuilder {
public:
    enum class Start { kStarted, kBusy, kNotSent, kNoDefinition };

    struct Options {
        std::string server;   // the data server holding the reply queues
        std::string webHost;  // the web service's host and port
        int webPort = 8121;
        int openTries = 30;      // failed opens or receives in a row before a worker gives up
        int openPauseMs = 1000;  // after a failed open
        int pollPauseMs = 3000;  // between looks into an empty queue
        int sendTimeoutSeconds = 60;
    };
    // The tries of `[Client] DevReportQueueTries` in config.ini at `iniPath` (30 when unset or
    // not positive).
    static int ReadOpenTries(const std::string& iniPath);

    explicit CDevReportBuilder(Options options);
    ~CDevReportBuilder();
    CDevReportBuilder(const CDevReportBuilder&) = delete;
    CDevReportBuilder& operator=(const CDevReportBuilder&) = delete;

    // Sends the build request of `definition` for the period holding `day` and starts its
    // worker. The send is replaceable (the console's HTTP client by default: 1 when sent).
    Start Build(DevReportDefinition* definition, vorn::TimeFace day);
    // Ends every worker and deletes the queues they opened; joins them. Idempotent.
    void Stop();

    bool IsPending(const DevReportDefinition* definition);
    std::vector<DevReportDefinition*> Pending();
    // The queue name of the last build.
    std::string LastQueueName();
    // Workers still running.
    int Running();

    std::function<int(const std::string& url, int timeoutSeconds)> m_send;
    std::function<void(const dev_report_build::Answer& answer, DevReportDefinition* definition)>
        onAnswer;
    std::function<void(DevReportDefinition* definition)> onGiveUp;
    dev_report_build::QueueNames* m_names = &dev_report_build::QueueNames::Shared();

private:
    struct Worker;
    void Run(Worker& worker);
    DevReportDefinition* TakePending(int number);
    void Remove(DevReportDefinition* definition);
    // Sleeps up to `ms` unless stopping; false when the worker is to end.
    bool Pause(Worker& worker, int ms);

    Options m_options;
    std::mutex m_lock;  // the build lock
    std::condition_variable m_wake;
    std::vector<DevReportDefinition*> m_pending;
    std::string m_queueName;
    std::vector<std::unique_ptr<Worker>> m_workers;
};
