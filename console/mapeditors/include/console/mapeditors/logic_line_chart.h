// What the logic line dialog needs of the logic map editor: the chart control the map is drawn
// on and the node bound to a box (by its box number). The editor implements it; tests give a
// chart of their own.
#pragma once

#include "platform/dispatch.h"

class CLogicDevObj;

class CLogicLineChart {
public:
    virtual ~CLogicLineChart() = default;
    virtual const COleDispatchDriver& Chart() = 0;
    // The node of the box with that number; null when the box has none.
    virtual CLogicDevObj* FindNodeByBoxId(int boxId) = 0;
};
