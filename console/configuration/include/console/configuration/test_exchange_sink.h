// Where the test-monitor exchange's reader thread hands what it learns: the dialog posts both to
// its window, so the reader never waits for the user-interface thread (which may itself be
// waiting for the reader to end).
#pragma once

class TestExchangeSink {
public:
    virtual ~TestExchangeSink() = default;
    // One monitor was refreshed: `id` is a new[] copy of its id. True when it was handed on (the
    // receiver frees it); false leaves it to the caller, who frees it.
    virtual bool PostAnswer(char* id) = 0;
    // The exchange ended: `done` when every request was closed by the task server, false when
    // it gave up (silence, a stop). The last call the reader makes.
    virtual void PostEnd(bool done) = 0;
};
