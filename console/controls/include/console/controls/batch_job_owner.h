// What the batch import box needs of the configuration manager panel that owns it: the stop
// flags (the panel's and its tree view's) and the job record the finished job leaves. Called on
// the user-interface thread.
#pragma once

#include "console/controls/job_stop_owner.h"

class CBatchJobOwner : public CJobStopOwner {
public:
    // Releases what the finished job kept (its texts, list and buffer).
    virtual void ClearJobRecord() = 0;
};
