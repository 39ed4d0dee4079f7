// Automatic layouts of a chart's boxes. Both are deterministic: the same chart gives the same
// places every time. Locked boxes stay where they are; arrows are routed again afterwards.
//
// Spring (force-directed): settings 1 the number of rounds (50..300, default 100), 2 the
// preferred arrow length (default 100), 3 keep the result inside the document area (moved to
// its top-left corner plus a margin), 6 start from the boxes' places (else from a fixed circle).
// Boxes end without overlapping.
//
// Layered: longest-path layers from the boxes without incoming arrows (cycles broken where a
// depth-first walk meets them), each layer ordered by the barycentre of its neighbours in the
// layer above (four sweeps down and up), layers top to bottom.
#pragma once

#include <memory>
#include <string>

#include "flowchart/flow_chart.h"

namespace flowchart {

constexpr const char* kSpringLayoutProgId = "FlowChartPro.SpringLayout";
constexpr const char* kLayeredLayoutProgId = "FlowChartPro.LayeredLayout";

class Layout {
public:
    virtual ~Layout() = default;
    virtual void Arrange(FlowChart& chart) const = 0;
    Settings settings;
};

// The layout of a ProgID; null for any other.
std::unique_ptr<Layout> MakeLayout(const std::string& progId);

// True when two boxes' bounds overlap (touching edges do not).
bool BoxesOverlap(const Box& a, const Box& b);

}  // namespace flowchart
