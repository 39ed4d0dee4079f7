// PanelLoader: the loader thread of a total report panel. The job runs on a worker thread and
// builds what it reads privately; it hands each finished piece (a function that takes the piece
// over) to the panel through Post, and the panel runs the pieces on its own thread when the
// loader's message reaches it (TakePieces), so the job draws nothing and writes nothing the
// panel paints. The lock guards only the handover queue.
//
// At most one job runs. A Start while one runs starts nothing and leaves one pending reload
// (however many Starts came), which the panel takes when the job has ended. Stop (and the
// destructor) asks the job to stop, waits for it a bounded time and joins it; a job that does
// not end in time is let go with its own shared state, never with the panel's: pieces not yet
// taken are dropped unrun.
//
// Owned by its panel; Start, TakePieces, Stop on the panel's thread; Post and Stopped on the
// worker.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/win_types.h"

class PanelLoader {
public:
    struct Shared;
    // What a job sees of its loader.
    class Context {
    public:
        explicit Context(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
        // True once the panel asked the job to stop: it returns without posting more.
        bool Stopped() const;
        // Hands a piece over: `take` runs on the panel's thread, pieces in the order posted.
        void Post(std::function<void()> take);

    private:
        std::shared_ptr<Shared> m_shared;
    };
    using Job = std::function<void(Context&)>;

    static constexpr std::chrono::milliseconds kStopBound{10000};

    PanelLoader();
    ~PanelLoader();
    PanelLoader(const PanelLoader&) = delete;
    PanelLoader& operator=(const PanelLoader&) = delete;

    // The window and message the loader posts to when pieces wait or the job has ended.
    void Attach(HWND window, UINT message);
    // Whether a job runs or its end has not been taken yet.
    bool Running() const { return m_thread.joinable(); }
    // Starts `job`: false, and one reload pending, while a job runs.
    bool Start(Job job);
    // Leaves one reload pending for when the running job has ended.
    void DeferReload() { m_bPendingReload = true; }
    // Runs the waiting pieces; true when the job has ended with them (it is then joined).
    bool TakePieces();
    // Whether a reload was asked for while the job ran; clears it.
    bool TakePendingReload();
    // Stops the job, waits for it at most `bound`, drops the pieces not taken.
    void Stop(std::chrono::milliseconds bound = kStopBound);

private:
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
    bool m_bPendingReload = false;
};
