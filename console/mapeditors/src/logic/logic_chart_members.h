// The flow-chart control's members the logic map editor's files use (dispatch ids).
#pragma once

#include "platform/dispatch.h"

namespace logic_chart {

constexpr DISPID kBoxes = 15;
constexpr DISPID kArrows = 14;
constexpr DISPID kSelectedBoxes = 53;
constexpr DISPID kSelectedArrows = 52;
constexpr DISPID kFindBox = 24;
constexpr DISPID kFindArrow = 25;
constexpr DISPID kDeleteItem = 58;
constexpr DISPID kSelectItem = 54;
constexpr DISPID kClearSelection = 56;
constexpr DISPID kBoxTag = 11;
constexpr DISPID kBoxObjectId = 61;
constexpr DISPID kBoxNoMenu = 24;
constexpr DISPID kBoxBounds = 26;
constexpr DISPID kArrowTag = 8;
constexpr DISPID kArrowNoMenu = 13;
constexpr DISPID kArrowBounds = 14;

}  // namespace logic_chart
