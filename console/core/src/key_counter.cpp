#include "console/core/key_counter.h"

#include <algorithm>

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
    int now = GetKeyPropertyInt(counter.property, counter.missing, key);
    int stored = std::max(now, StoredFor(counter, candidate));
    claim.counterWritten = now == stored || PutKeyPropertyInt(counter.property, stored, key);
    return claim;
}
