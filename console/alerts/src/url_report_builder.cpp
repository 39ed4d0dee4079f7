/*
 * Keeps one report builder for the whole process, constructed on first use; the getter returns a
 * reference to that same object.
 */
#include "console/alerts/url_report_builder.h"

#include <utility>

namespace alerts {

namespace {

UrlReportBuilder& UrlBuilderSlot() {
    static UrlReportBuilder builder;
    return builder;
}

}  // namespace

void SetUrlReportBuilder(UrlReportBuilder builder) { UrlBuilderSlot() = std::move(builder); }

const UrlReportBuilder& GetUrlReportBuilder() { return UrlBuilderSlot(); }

}  // namespace alerts
