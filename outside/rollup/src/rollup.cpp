/*
 * Turns monitor state codes into display states with pure functions, and reads a table's newest
 * state through Datalane.
 */
#include "rollup/rollup.h"

#include <utility>

#include "datalane/datalane.h"

// Keeps these functions exported even when the library is built with hidden visibility.
#define ROLLUP_EXPORT __attribute__((visibility("default")))

extern "C" {

ROLLUP_EXPORT std::int32_t ZqSrcDataToShowStat(std::int32_t state, std::int32_t /*reserved*/) {
    switch (state) {
        case 1:  // normal
        case 2:  // warning
        case 3:  // error
        case 5:  // disabled
            return state;
        default:
            return kRollupShowWhite;
    }
}

ROLLUP_EXPORT std::int32_t ZqSaveDataToSrcStat(std::int32_t stored) { return stored; }

ROLLUP_EXPORT std::int32_t ZqSaveDataToShowStat(std::int32_t stored) {
    return ZqSrcDataToShowStat(ZqSaveDataToSrcStat(stored), 0);
}

ROLLUP_EXPORT int ZqGetSimpleDyn(void*& handle, std::string table, TableDYN& dyn, std::string& text,
                                 std::int32_t& state) {
    // No exception leaves through the C interface; it becomes 0.
    try {
        if (GetSimpleDYN(handle, std::move(table), dyn) != 1) return 0;
        // The text goes first because copying it may throw; state is then still unchanged.
        text = dyn.name;
        state = dyn.firstNumber;
        return 1;
    } catch (...) {
        return 0;
    }
}

}  // extern "C"
