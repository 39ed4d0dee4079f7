// Numbered sub-keys (View<n>, tailor0<n>) handed out from a counter property of their parent
// key, safely when several consoles add at the same time.
//
// The parent's counter only suggests a number: the sub-key itself is the claim. It is appended
// exclusively (the server answers 16 when the name exists); on 16 the counter is read again and
// the next number tried, a bounded number of times. Once a sub-key is made, the counter is
// written as the larger of what it holds now and what this claim needs, so it never goes back:
// after the write it is read again and moved past every sub-key made above it, since a console
// that read it earlier may have written its smaller value over a larger one.
// The stored forms stay as they were: a counter holds either the last number given or the next
// one to give.
#pragma once

#include <functional>
#include <string>

enum class CounterForm {
    kLastGiven,  // the counter holds the number of the last sub-key made
    kNextToGive  // the counter holds the number the next sub-key gets
};

struct KeyCounter {
    std::string property;  // e.g. "zqMaxId"
    CounterForm form = CounterForm::kLastGiven;
    int missing = -1;  // the counter's value when the property is missing
    // The sub-key's name for a number, e.g. "View7".
    std::function<std::string(int)> name;
};

constexpr int kCounterClaimTries = 64;

struct CounterClaim {
    int status = 0;               // 1 when the sub-key was made, else the failing Datalane code
    int number = -1;              // the number of the sub-key made
    bool counterWritten = false;  // the counter was brought up to the claim
};

// The handle stands at the parent key and stays there. A "next" counter that is missing gives
// the number `missing` and, as before, is not written when that number is negative.
CounterClaim ClaimNumberedSubKey(void*& key, const KeyCounter& counter);
