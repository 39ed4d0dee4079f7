/*
 * Keeps one maker function per report kind in a table and calls it on request; a kind with no
 * maker yields null, and registering a kind again replaces its maker.
 */
#include "console/navigation/report_family.h"

#include <array>
#include <utility>

namespace {

std::array<ReportFamilyMaker, kReportFamilyCount>& FamilyMakers() {
    static std::array<ReportFamilyMaker, kReportFamilyCount> makers;
    return makers;
}

}  // namespace

void RegisterReportFamily(ReportFamilyKind kind, ReportFamilyMaker maker) {
    FamilyMakers()[static_cast<std::size_t>(kind)] = std::move(maker);
}

std::unique_ptr<ReportFamily> MakeReportFamily(ReportFamilyKind kind) {
    const ReportFamilyMaker& maker = FamilyMakers()[static_cast<std::size_t>(kind)];
    return maker ? maker() : nullptr;
}
