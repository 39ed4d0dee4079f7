// The logic map editor's refresh pass apart from the window: what the page hands its worker (a
// snapshot taken on the user-interface thread), what the worker hands back, and the pass
// itself. The records name the page's lines, quotas and maps only to be checked on the page's
// thread that they are still the ones held: the worker never reads through them.
#pragma once

#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "console/maps/quota_value_text.h"

class CCommObj;
class CLogicLine;
class CLogicMap;
class CMonitorQuota;

struct LogicRefreshSnapshot {
    struct Line {
        int tag = -1;
        const CLogicLine* line = nullptr;
        std::vector<std::string> dependencies;
    };
    struct Quota {
        int tag = -1;
        const CMonitorQuota* quota = nullptr;
        std::string monitorId, param, label;
    };
    // A child map's box and the ids whose states make its state (its own and its child maps').
    struct ChildMap {
        int tag = -1;
        const CLogicMap* map = nullptr;
        std::vector<std::string> ids;
    };
    std::vector<Line> lines;
    std::vector<Quota> quotas;
    std::vector<ChildMap> maps;
};

struct LogicRefreshResults {
    struct Line {
        int tag = -1;
        const CLogicLine* line = nullptr;
        int state = 0;
    };
    struct Quota {
        int tag = -1;
        const CMonitorQuota* quota = nullptr;
        QuotaValueText text;
    };
    struct ChildMap {
        int tag = -1;
        const CLogicMap* map = nullptr;
        int state = 0;
    };
    int pass = 0;
    bool complete = false;  // every item was worked out (no stop came first)
    std::vector<Line> lines;
    std::vector<Quota> quotas;
    std::vector<ChildMap> maps;
};

// Where a worker leaves its results for the page; shared by both, so a worker that outlives
// nothing of the page still has somewhere to write.
struct LogicRefreshMailbox {
    std::mutex mutex;
    LogicRefreshResults ready;
};

// Reads, under the application data lock, the worst state 1..3 of the ids' tree nodes (other
// states count 0; stops at 3).
int LogicWorstTreeState(const std::vector<std::string>& ids);

// The pass: each line's state from its dependencies, each quota's text and state (its monitor's
// data fetched through `fetch`), each child map's state; stops between items when asked.
LogicRefreshResults LogicRefreshPass(const LogicRefreshSnapshot& snapshot, std::stop_token stop,
                                     const std::function<void(CCommObj&)>& fetch);
