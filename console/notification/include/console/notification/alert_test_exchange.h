// One e-mail or SMS test as its dialog runs it, apart from the dialog's windows (the e-mail test
// and the SMS test share it): the request on "alertmq", the private reply queue with its waiter,
// the wait counter of the animation and the texts to show. The dialog calls Begin on send, Tick
// on each tick of its 500 ms timer, and Finish when the waiter's message comes; it owns the
// exchange and frees it (ending a wait) before its windows go.
//
// One reply queue at a time: Begin while a test waits does nothing, and the dialog keeps its
// send button disabled meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/notification/alert_test_waiter.h"

class AlertTestExchange {
public:
    enum class Kind { kEmail, kSms };
    enum class Begun {
        kNothing,       // no server: nothing was done
        kBusy,          // a test is waiting already
        kWaiting,       // the request went out; the answer is awaited
        kNotAwaited,    // e-mail: the request went out, but no reply queue could be opened
        kNoReplyQueue,  // SMS: no reply queue, so no request (text kTextSmsNoQueue)
        kNotSent,       // the request could not be put on alertmq
    };

    static constexpr int kTextWaiting = 34650;
    static constexpr int kTextEmailNoAnswer = 33182;
    static constexpr int kTextSmsNoAnswer = 34572;
    static constexpr int kTextSmsNoQueue = 34816;

    // `notify` runs on the waiter's thread when an answer or the end of the wait is known.
    AlertTestExchange(Kind kind, std::function<void()> notify, AlertTestWaiter::Hooks hooks = {});

    // Sends the test of record `id` to `recipient` (SMS: `deviceKind` "com" or "dll").
    Begun Begin(const std::string& server, int id, const std::string& deviceKind,
                const std::string& recipient, const std::string& clientGuid);
    // One tick of the animation: the waiting text followed by 1, 2, 3, 4, 5, 0, 1, ... dots.
    std::string Tick(const std::string& waitingText);
    // After the waiter's message: true and the text to show (the answer, or `noAnswerText`
    // after a wait that ran out); false while still waiting.
    bool Finish(const std::string& noAnswerText, std::string& shown);
    bool IsWaiting() const { return m_waiter.IsWaiting(); }
    // The text id shown when no answer came.
    int NoAnswerTextId() const;
    const std::string& GetReplyQueueName() const { return m_strReplyQueue; }

private:
    const Kind m_kind;
    AlertTestWaiter m_waiter;
    int m_nWaitCounter = 0;
    bool m_bAnimating = false;
    std::string m_strReplyQueue;
};
