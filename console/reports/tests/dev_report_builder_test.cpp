// The device report builds against the data server's queues in process: each build sends its
// request and waits in a queue of its own, answers go to the definition they name (the first
// does not end the wait for the second), an outstanding definition is refused, an unsent
// request leaves nothing pending, "Exit" and "QUIT" end the waits without an answer, a refused
// open gives up after the set tries without deleting a queue it never opened, and a stop while
// builds wait joins every worker and deletes their queues, within a deadline (stress).
#include "console/reports/devreport/dev_report_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/reports/devreport/dev_report_definition.h"
#include "data_server_fixture.h"
#include "datalane/datalane.h"

namespace dev_report_builder_test {

using Clock = std::chrono::steady_clock;

class DevReportBuilderTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        for (int n : {4, 7}) {
            definitions_[n == 4 ? 0 : 1].nId = n;
            definitions_[n == 4 ? 0 : 1].type = 0;
        }
    }
    std::unique_ptr<CDevReportBuilder> Builder(int tries = 5) {
        CDevReportBuilder::Options options;
        options.server = server;
        options.webHost = "web.example";
        options.webPort = 8121;
        options.openTries = tries;
        options.openPauseMs = 20;
        options.pollPauseMs = 20;
        auto builder = std::make_unique<CDevReportBuilder>(options);
        builder->m_send = [this](const std::string& url, int timeout) {
            std::lock_guard<std::mutex> hold(lock_);
            urls_.push_back(url);
            timeouts_.push_back(timeout);
            return sendAnswer_;
        };
        builder->onAnswer = [this](const dev_report_build::Answer& a, DevReportDefinition* d) {
            std::lock_guard<std::mutex> hold(lock_);
            answers_.push_back(a.file + "@" + std::to_string(a.definition) + "=" +
                               (d != nullptr ? std::to_string(d->nId) : "null"));
        };
        builder->onGiveUp = [this](DevReportDefinition* d) {
            std::lock_guard<std::mutex> hold(lock_);
            gaveUp_.push_back(d->nId);
        };
        return builder;
    }
    void Push(const std::string& queue, const std::string& label, const std::string& text) {
        void* handle = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenMQ(server, queue, "", handle, 1, 4), 1);
        EXPECT_EQ(PushMQMessage(handle, vorn::VariableData(text.c_str()), label, 0), 1);
        CloseZQHandle(handle);
    }
    std::list<std::string> Queues() {
        std::list<std::string> names;
        GetMQAllNames(server, names);
        return names;
    }
    bool HasQueue(const std::string& name) {
        const std::list<std::string> names = Queues();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // Waits (bounded) until `done`.
    template <class Done>
    bool Within(int ms, Done done) {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
    std::vector<std::string> Answers() {
        std::lock_guard<std::mutex> hold(lock_);
        return answers_;
    }
    // The queue name of a sent URL.
    static std::string QueueOf(const std::string& url) { return url.substr(url.rfind("mq=") + 3); }

    DevReportDefinition definitions_[2];
    std::mutex lock_;
    std::vector<std::string> urls_, answers_;
    std::vector<int> timeouts_, gaveUp_;
    int sendAnswer_ = 1;
};

TEST_F(DevReportBuilderTest, TwoBuildsWaitInTwoQueuesAndEachAnswerEndsItsOwn) {
    auto builder = Builder();
    const vorn::TimeFace day(2024, 5, 1, 10, 0, 0);
    ASSERT_EQ(builder->Build(&definitions_[0], day), CDevReportBuilder::Start::kStarted);
    ASSERT_EQ(builder->Build(&definitions_[1], day), CDevReportBuilder::Start::kStarted);
    EXPECT_EQ(builder->Build(&definitions_[0], day), CDevReportBuilder::Start::kBusy);
    EXPECT_EQ(builder->Build(nullptr, day), CDevReportBuilder::Start::kNoDefinition);
    ASSERT_EQ(urls_.size(), 2u) << "the refused build sent nothing";
    EXPECT_EQ(timeouts_, (std::vector<int>{60, 60}));
    EXPECT_NE(urls_[0].find("subId=4&tmStart="), std::string::npos) << urls_[0];
    const std::string first = QueueOf(urls_[0]);
    const std::string second = QueueOf(urls_[1]);
    EXPECT_NE(first, second);
    EXPECT_EQ(builder->LastQueueName(), second);
    EXPECT_EQ(builder->Pending().size(), 2u);

    // Answer the second first; the first keeps waiting.
    Push(second, "build", "Edge~2024-05-01 00:00:00*7");
    ASSERT_TRUE(Within(5000, [&] { return Answers().size() == 1; }));
    EXPECT_EQ(Answers()[0], "2024-05-01-00-00-00@7=7");
    EXPECT_TRUE(builder->IsPending(&definitions_[0]));
    EXPECT_FALSE(builder->IsPending(&definitions_[1]));
    ASSERT_TRUE(Within(5000, [&] { return builder->Running() == 1; }));
    EXPECT_FALSE(HasQueue(second)) << "its worker deleted it";
    // Another label than the three is passed over.
    Push(first, "note", "x");
    Push(first, "build", "Core~20240501*4");
    ASSERT_TRUE(Within(5000, [&] { return Answers().size() == 2; }));
    EXPECT_EQ(Answers()[1], "20240501@4=4");
    ASSERT_TRUE(Within(5000, [&] { return builder->Running() == 0; }));
    EXPECT_TRUE(builder->Pending().empty());
    EXPECT_TRUE(gaveUp_.empty());
}

TEST_F(DevReportBuilderTest, UnsentRequestsExitAndQuitEndWithoutAnAnswer) {
    auto builder = Builder();
    const vorn::TimeFace day(2024, 5, 1, 10, 0, 0);
    sendAnswer_ = 12;
    EXPECT_EQ(builder->Build(&definitions_[0], day), CDevReportBuilder::Start::kNotSent);
    EXPECT_TRUE(builder->Pending().empty());
    EXPECT_EQ(builder->Running(), 0);
    sendAnswer_ = 1;

    ASSERT_EQ(builder->Build(&definitions_[0], day), CDevReportBuilder::Start::kStarted);
    Push(QueueOf(urls_.back()), "Exit", "4");
    ASSERT_TRUE(Within(5000, [&] { return builder->Running() == 0; }));
    EXPECT_TRUE(builder->Pending().empty());

    ASSERT_EQ(builder->Build(&definitions_[0], day), CDevReportBuilder::Start::kStarted);
    ASSERT_EQ(builder->Build(&definitions_[1], day), CDevReportBuilder::Start::kStarted);
    Push(QueueOf(urls_.back()), "QUIT", "");
    ASSERT_TRUE(Within(5000, [&] { return builder->Running() == 1; }));
    EXPECT_TRUE(builder->Pending().empty()) << "QUIT ends every wait";
    // A "build" answer with nothing pending any more is passed over; the stop ends the rest.
    builder->Stop();
    EXPECT_EQ(builder->Running(), 0);
    EXPECT_TRUE(Answers().empty());
}

TEST_F(DevReportBuilderTest, ARefusedOpenGivesUpAfterTheSetTries) {
    auto builder = Builder(3);
    standins::Fault fault;
    fault.kind = standins::FaultKind::ForceStatus;
    fault.service = 2;
    fault.command = 2;  // OpenMQ
    fault.status = 7;
    fault.count = 0;
    server_->InjectFault(fault);
    ASSERT_EQ(builder->Build(&definitions_[0], vorn::TimeFace(2024, 5, 1, 10, 0, 0)),
              CDevReportBuilder::Start::kStarted);
    ASSERT_TRUE(Within(5000, [&] { return builder->Running() == 0; }));
    EXPECT_EQ(gaveUp_, std::vector<int>{4});
    EXPECT_TRUE(builder->Pending().empty());
    server_->ClearFaults();
    EXPECT_FALSE(HasQueue(QueueOf(urls_.back()))) << "never opened, never made";
}

TEST_F(DevReportBuilderTest, StoppingWhileBuildsWaitJoinsEveryWorkerAndDeletesTheirQueues) {
    // Stress: rounds of builds stopped mid-wait, bounded in count and time.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    std::vector<DevReportDefinition> many(6);
    for (int i = 0; i < 6; ++i) many[i].nId = 20 + i;
    for (int round = 0; round < 8 && Clock::now() < deadline; ++round) {
        auto builder = Builder();
        for (DevReportDefinition& d : many)
            ASSERT_EQ(builder->Build(&d, vorn::TimeFace(2024, 5, 1, 10, 0, 0)),
                      CDevReportBuilder::Start::kStarted);
        ASSERT_TRUE(Within(5000, [&] {
            const std::list<std::string> names = Queues();
            return std::all_of(urls_.end() - 6, urls_.end(), [&](const std::string& url) {
                return std::find(names.begin(), names.end(), QueueOf(url)) != names.end();
            });
        })) << "every worker opened its queue";
        if (round % 2 == 1) {
            builder->Stop();
            EXPECT_EQ(builder->Running(), 0);
        }
        builder.reset();  // the page goes: its destructor stops the rest
        for (auto it = urls_.end() - 6; it != urls_.end(); ++it)
            EXPECT_FALSE(HasQueue(QueueOf(*it))) << round;
    }
    EXPECT_LT(Clock::now(), deadline);
    EXPECT_TRUE(Answers().empty());
}

}  // namespace dev_report_builder_test
