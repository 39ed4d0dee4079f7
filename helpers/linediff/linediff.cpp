// The exports of the line comparison library.
#include <exception>

#include "compare_context.h"

namespace {

linediff::CompareStatus compare(const char* first, int32_t first_length, const char* second,
                                int32_t second_length, LineLists* lists) {
    const size_t a = first_length > 0 ? static_cast<size_t>(first_length) : 0;
    const size_t b = second_length > 0 ? static_cast<size_t>(second_length) : 0;
    try {
        linediff::CompareContext context(first, a, second, b);
        const uint64_t limit = linediff::MaxTableCells();
        // Texts that differ almost everywhere can cost the linear pairing more than the table;
        // the table then takes over when it fits.
        linediff::CompareStatus status =
            context.Compare(lists, limit, linediff::PairingMethod::kLinear);
        if (status != linediff::CompareStatus::kOk) {
            status = context.Compare(lists, limit, linediff::PairingMethod::kTable);
        }
        return status;
    } catch (const std::exception&) {
        // Out of memory for a table under the limit: reported like a refusal.
        return linediff::CompareStatus::kTooLarge;
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void CompareText(const char* first,
                                                                   int32_t first_length,
                                                                   const char* second,
                                                                   int32_t second_length,
                                                                   LineLists* lists) {
    if (lists == nullptr) return;
    if (compare(first, first_length, second, second_length, lists) !=
        linediff::CompareStatus::kOk) {
        (*lists)[0].clear();
        (*lists)[1].clear();
    }
}

extern "C" __attribute__((visibility("default"))) void GetCompareText(const char* first,
                                                                      int32_t first_length,
                                                                      const char* second,
                                                                      int32_t second_length,
                                                                      std::string* listing) {
    if (listing == nullptr) return;
    LineLists lists;
    if (compare(first, first_length, second, second_length, &lists) !=
        linediff::CompareStatus::kOk) {
        *listing = "Texts too large to compare\n";
        return;
    }
    *listing = linediff::BuildListing(lists);
}
