#include "console/frame/document_worker_stop.h"

#include <condition_variable>
#include <memory>
#include <mutex>

#include "console/core/hq_data_docoment.h"
#include "platform/threads.h"

namespace {
// Shared by the close and the joiner: the joiner may outlive the close's wait.
struct JoinState {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
};
}  // namespace

bool StopDocumentWorkers(CHqDataDocoment& document, std::chrono::milliseconds bound) {
    auto state = std::make_shared<JoinState>();
    // The document hands its threads over to the joiner at once (StopThreads takes its list
    // before it asks and joins), so after this call the document owns no thread any more.
    tarvex::Thread joiner([&document, state] {
        document.StopThreads();
        std::lock_guard<std::mutex> guard(state->lock);
        state->finished = true;
        state->done.notify_all();
    });
    bool finished = false;
    {
        std::unique_lock<std::mutex> guard(state->lock);
        finished = state->done.wait_for(guard, bound, [&state] { return state->finished; });
    }
    if (finished)
        joiner.join();
    else
        joiner.detach();
    return finished;
}
