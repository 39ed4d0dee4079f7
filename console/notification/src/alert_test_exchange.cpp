#include "console/notification/alert_test_exchange.h"

#include "console/notification/alert_test_request.h"
#include "console/notification/push_alert_queue_command.h"
#include "console/notification/reply_queue_name.h"
#include "datalane/datalane.h"

namespace {

constexpr unsigned kReplyQueueOpenFlags = 2;
constexpr int kReplyQueueOpenNumber = 4;

}  // namespace

AlertTestExchange::AlertTestExchange(Kind kind, std::function<void()> notify,
                                     AlertTestWaiter::Hooks hooks)
    : m_kind(kind),
      m_waiter(kind == Kind::kEmail ? AlertTestWaiter::kEmailWaitMs : AlertTestWaiter::kSmsWaitMs,
               std::move(notify), std::move(hooks)) {}

AlertTestExchange::Begun AlertTestExchange::Begin(const std::string& server, int id,
                                                  const std::string& deviceKind,
                                                  const std::string& recipient,
                                                  const std::string& clientGuid) {
    if (server.empty()) return Begun::kNothing;
    if (m_waiter.IsWaiting()) return Begun::kBusy;
    m_strReplyQueue = MakeReplyQueueName(clientGuid);
    const AlertTestRequest request =
        m_kind == Kind::kEmail
            ? AlertTestRequest::ForEmail(id, recipient, m_strReplyQueue)
            : AlertTestRequest::ForSms(id, deviceKind, recipient, m_strReplyQueue);
    m_nWaitCounter = 0;
    m_bAnimating = true;
    void* replyQueue = reinterpret_cast<void*>(-1);
    const bool awaited = OpenMQ(server, m_strReplyQueue, "", replyQueue, kReplyQueueOpenFlags,
                                kReplyQueueOpenNumber) == 1 &&
                         m_waiter.Start(replyQueue);
    CloseZQHandle(replyQueue);  // -1 once the waiter took it
    if (!awaited && m_kind == Kind::kSms) {
        m_bAnimating = false;
        return Begun::kNoReplyQueue;
    }
    if (PushAlertTestRequest(request, m_kind == Kind::kEmail ? "EmailTest" : "SmsSend", server) !=
        1) {
        m_waiter.Stop();
        m_bAnimating = false;
        return Begun::kNotSent;
    }
    // Without a reply queue the e-mail test keeps animating until the dialog closes.
    return awaited ? Begun::kWaiting : Begun::kNotAwaited;
}

std::string AlertTestExchange::Tick(const std::string& waitingText) {
    if (!m_bAnimating) return std::string();
    ++m_nWaitCounter;
    return waitingText + std::string(static_cast<std::size_t>(m_nWaitCounter % 6), '.');
}

bool AlertTestExchange::Finish(const std::string& noAnswerText, std::string& shown) {
    std::string answer;
    const AlertTestWaiter::Outcome outcome = m_waiter.GetOutcome(answer);
    if (outcome != AlertTestWaiter::Outcome::kAnswered &&
        outcome != AlertTestWaiter::Outcome::kTimedOut)
        return false;
    m_bAnimating = false;
    shown = outcome == AlertTestWaiter::Outcome::kAnswered ? answer : noAnswerText;
    return true;
}

int AlertTestExchange::NoAnswerTextId() const {
    return m_kind == Kind::kEmail ? kTextEmailNoAnswer : kTextSmsNoAnswer;
}
