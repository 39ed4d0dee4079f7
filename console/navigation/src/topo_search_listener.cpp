/*
 * Listens on a message queue for the reports of a running search and posts them to a window.
 * PrepareQueue must come before Start, because the worker leaves at once if it cannot open the
 * queue. Start launches Run, which pops a report, lets React map its label to at most two posts
 * and hands them to Deliver. An ending report or Stop sets m_stop; the worker then deletes the
 * queue and clears m_running.
 */
#include "console/navigation/topo_search_listener.h"

#include <cstring>

#include "console/data/value_conversion.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "platform/window.h"

namespace {

// The label of the message that only wakes a waiting pop (no report has it).
constexpr const char* kSearchWakeLabel = "0";

// A report's label as its decimal code; -1 when it is not one.
int SearchLabelCode(const std::string& label) {
    // At most four digits keep the code below 10000, so the sum cannot overflow; "14" gives 1,
    // then 14.
    if (label.empty() || label.size() > 4) return -1;
    int code = 0;
    for (char c : label) {
        if (c < '0' || c > '9') return -1;
        code = code * 10 + (c - '0');
    }
    return code;
}

std::int64_t SearchNumber(const std::string& value) {
    std::int64_t number = 0;
    std::size_t at = 0;
    const bool negative = !value.empty() && value[0] == '-';
    if (negative) at = 1;
    for (; at < value.size() && value[at] >= '0' && value[at] <= '9'; ++at) {
        number = number * 10 + (value[at] - '0');
        // Stopping just past the 32-bit range keeps the 64-bit product from overflowing:
        // "99999999999" ends as 9999999999 after ten digits.
        if (number > 0x7fffffff) break;
    }
    return negative ? -number : number;
}

CTopoSearchListener::Post SearchText(UINT message, const std::string& text) {
    CTopoSearchListener::Post post;
    post.message = message;
    post.text = true;
    // One byte is left free, so the copy in Deliver always ends in a NUL.
    post.value = text.substr(0, CTopoSearchListener::kTextBuffer - 1);
    // A text ends at its first NUL, as it would in the buffer.
    post.value = post.value.substr(0, std::strlen(post.value.c_str()));
    return post;
}

CTopoSearchListener::Post SearchNumberPost(UINT message, const std::string& value) {
    CTopoSearchListener::Post post;
    post.message = message;
    post.number = SearchNumber(value);
    return post;
}

}  // namespace

CTopoSearchListener::Reaction CTopoSearchListener::React(const std::string& label,
                                                         const std::string& value,
                                                         const std::string& overText) {
    Reaction reaction;
    // Labels without a case, the wake label among them, leave the reaction as constructed. Codes 1
    // and 15 end the listening and add overText as a status text.
    switch (SearchLabelCode(label)) {
        case 1:
            reaction.first.message = kSearchFinishedMessage;
            reaction.second = SearchText(kStatusTextMessage, overText);
            reaction.ends = true;
            break;
        case 2:
            reaction.first = SearchNumberPost(kNumberMessage, value);
            break;
        case 6:
            reaction.first = SearchText(kDeviceNewMessage, value);
            break;
        case 8:
            reaction.first = SearchText(kDeviceKnownMessage, value);
            break;
        case 9:
            reaction.first = SearchNumberPost(kSearchStateMessage, value);
            break;
        case 14:
            reaction.first = SearchText(kStatusTextMessage, value);
            break;
        case 15:
            reaction.first.message = kSearchAbortedMessage;
            reaction.second = SearchText(kStatusTextMessage, overText);
            reaction.ends = true;
            break;
        default:
            break;
    }
    return reaction;
}

CTopoSearchListener::~CTopoSearchListener() { Stop(); }

bool CTopoSearchListener::PrepareQueue(const std::string& server, const std::string& queue) {
    void* handle = reinterpret_cast<void*>(-1);
    int opened = OpenMQ(server, queue, "", handle, 1, 4);
    // A missing queue is opened again with mode 2, while an existing one is emptied so that old
    // reports do not reach the new search.
    if (opened == kQueueMissing) {
        CloseZQHandle(handle);
        opened = OpenMQ(server, queue, "", handle, 2, 4);
    } else if (opened == 1) {
        ClearMQ(handle);
    }
    CloseZQHandle(handle);
    return opened == 1;
}

bool CTopoSearchListener::Start(const std::string& server, const std::string& queue, HWND target,
                                const std::string& overText) {
    if (m_running.load()) return false;
    // A finished worker must be joined first: assigning to a joinable std::thread terminates the
    // program.
    Reap();
    m_server = server;
    m_queue = queue;
    m_target = target;
    m_overText = overText;
    m_stop = false;
    // Set before the thread exists, since Run may clear it at once; the catch takes it back.
    m_running = true;
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::exception&) {
        m_running = false;
        m_stop = true;
        return false;
    }
    return true;
}

void CTopoSearchListener::Reap() {
    if (m_thread.joinable() && !m_running.load()) m_thread.join();
}

void CTopoSearchListener::Stop() {
    if (!m_thread.joinable()) return;
    // Read before the join, which leaves m_running false. A worker that had already finished needs
    // neither wake nor queue removal.
    const bool waking = m_running.load();
    if (waking) {
        m_stop = true;
        // Wakes a pop that waits for a report.
        void* handle = reinterpret_cast<void*>(-1);
        if (OpenMQ(m_server, m_queue, "", handle, 1, 4) == 1)
            PushMQMessage(handle, vorn::VariableData(""), kSearchWakeLabel, 0);
        CloseZQHandle(handle);
    }
    m_thread.join();
    if (waking) {
        // The wake may have come after the worker deleted the queue: it goes again.
        void* handle = reinterpret_cast<void*>(-1);
        if (OpenMQ(m_server, m_queue, "", handle, 1, 4) == 1) DeleteMQ(handle);
        CloseZQHandle(handle);
    }
}

void CTopoSearchListener::Deliver(const Post& post) {
    if (post.message == 0) return;
    if (!post.text) {
        ::PostMessage(m_target, post.message, 0, static_cast<LPARAM>(post.number));
        return;
    }
    char* buffer = new char[kTextBuffer];
    std::memset(buffer, 0, kTextBuffer);
    std::memcpy(buffer, post.value.data(), post.value.size());
    // A successful post hands the buffer to the receiving window, which has to free it with
    // delete[]; only a failed post frees it here.
    if (!::PostMessage(m_target, post.message, 0, reinterpret_cast<LPARAM>(buffer)))
        delete[] buffer;
}

void CTopoSearchListener::Run() {
    void* handle = reinterpret_cast<void*>(-1);
    if (OpenMQ(m_server, m_queue, "", handle, 1, 4) != 1) {
        CloseZQHandle(handle);
        m_running = false;
        return;
    }
    // The queue was emptied when it was prepared: reports that came since are this search's.
    while (!m_stop.load()) {
        vorn::VariableData message;
        std::string label;
        std::int64_t time = 0;
        const int popped = PopMQMessage(handle, message, label, time, kPopWaitMs);
        // Checked again because the pop may have returned the wake message.
        if (m_stop.load()) break;
        if (popped != 1) {
            // A time-out just waits again; a server that has gone ends the listening.
            if (popped == 236) continue;
            break;
        }
        const Reaction reaction = React(label, VariableDataToString(message), m_overText);
        // The loop ends after this pass, so both closing posts still go out.
        if (reaction.ends) m_stop = true;
        Deliver(reaction.first);
        Deliver(reaction.second);
    }
    DeleteMQ(handle);
    CloseZQHandle(handle);
    m_running = false;
}
