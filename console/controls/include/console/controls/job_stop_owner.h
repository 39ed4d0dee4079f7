// What a progress box of a network-configuration job needs of its owner to stop the job: the
// owner sets the stop flags its job's worker thread polls. Called on the user-interface thread.
#pragma once

class CJobStopOwner {
public:
    virtual ~CJobStopOwner() = default;
    // Sets the owner's stop flag (and those of its views that the job also polls); the worker
    // notices at its next poll.
    virtual void SetStopFlags() = 0;
};
