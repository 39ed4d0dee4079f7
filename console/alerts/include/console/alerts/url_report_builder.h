// The builder of a URL device's availability report, which the report definitions' area fills
// in (its Register function); the URL fault report page asks it through this seam and never
// names its class. User-interface thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/values/time_face.h"
#include "platform/win_types.h"

namespace alerts {

struct UrlReportArgs {
    std::string server;
    std::string deviceId;
    std::string deviceName;
    int kind = 3;
    HWND owner = nullptr;  // the parent of the builder's off-screen charts
    int interactive = 1;
    vorn::TimeFace begin;
    vorn::TimeFace end;
};

struct UrlReportResult {
    bool built = false;
    std::string folder;  // the report folder, holding index.html
    vorn::TimeFace begin;
    vorn::TimeFace end;
    std::vector<std::string> charts;  // chart names, without ".png"
};

using UrlReportBuilder = std::function<UrlReportResult(const UrlReportArgs& args)>;

// Replaces the builder (an empty one: none).
void SetUrlReportBuilder(UrlReportBuilder builder);
// The builder; empty until an area sets one.
const UrlReportBuilder& GetUrlReportBuilder();

}  // namespace alerts
