// The chart members of background tables and the current box, answered apart from the chart's
// other members: 72 CreateTable (left, top, width, height) -> table; 20 the current box (get);
// the look settings 110, 160, 179, 243 (stored and read back).
#pragma once

#include <memory>
#include <span>

#include "flow_chart_host.h"

namespace flowchart {

// True when `id` is one of these members (then *hr holds the call's outcome).
bool InvokeLaneMember(const std::shared_ptr<FlowChartHost>& host, DISPID id, WORD flags,
                      std::span<const COleVariant> args, COleVariant* result, HRESULT* hr);
// The automation object of a table of the host's chart; empty for none.
COleVariant LaneTableObject(const std::shared_ptr<FlowChartHost>& host, const LaneTable* table);

}  // namespace flowchart
