#include "console/core/key_counter.h"

#include <algorithm>
#include <list>
#include <set>

#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace {

constexpr int kKeyExists = 16;

int CandidateFrom(const KeyCounter& counter, int stored) {
    return counter.form == CounterForm::kLastGiven ? stored + 1 : stored;
}

int StoredFor(const KeyCounter& counter, int number) {
    return counter.form == CounterForm::kLastGiven ? number : number + 1;
}

// Brings the counter up to `stored` and past every sub-key made above it. Another console that
// read the counter before this write may write its smaller value after ours, so the counter is
// read again after the write; the sub-keys are the truth: while the sub-key of the next number
// exists, the counter moves past it. Every console does this after its own write, so the last
// write is always followed by such a look.
bool RaiseCounter(void*& key, const KeyCounter& counter, int stored) {
    for (int round = 0; round < kCounterClaimTries; ++round) {
        int now = GetKeyPropertyInt(counter.property, counter.missing, key);
        if (now < stored && !PutKeyPropertyInt(counter.property, stored, key)) return false;
        std::list<std::string> names;
        if (SelectSubKeys(key, names) != kKeyOk) return true;  // written; nothing more to see
        const std::set<std::string> made(names.begin(), names.end());
        int next = CandidateFrom(counter, std::max(now, stored));
        if (made.count(counter.name(next)) == 0) return true;
        while (made.count(counter.name(next + 1)) != 0) ++next;
        stored = StoredFor(counter, next);
    }
    return true;
}

}  // namespace

CounterClaim ClaimNumberedSubKey(void*& key, const KeyCounter& counter) {
    CounterClaim claim;
    int candidate =
        CandidateFrom(counter, GetKeyPropertyInt(counter.property, counter.missing, key));
    for (int attempt = 0; attempt < kCounterClaimTries; ++attempt) {
        std::string name = counter.name(candidate);
        claim.status = AppendSubKey(key, name);
        if (claim.status == kKeyOk) break;
        if (claim.status != kKeyExists) return claim;
        // Another console made this number meanwhile: take the next one the counter allows.
        int again =
            CandidateFrom(counter, GetKeyPropertyInt(counter.property, counter.missing, key));
        candidate = std::max(candidate + 1, again);
    }
    if (claim.status != kKeyOk) return claim;
    claim.number = candidate;
    if (counter.form == CounterForm::kNextToGive && candidate < 0) return claim;
    claim.counterWritten = RaiseCounter(key, counter, StoredFor(counter, candidate));
    return claim;
}
