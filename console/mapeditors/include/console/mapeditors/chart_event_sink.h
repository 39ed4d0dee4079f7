// The sink the map editors give their flow-chart control: every event the control raises goes
// to the editor's handler, on the control's (the editor's) thread, with the event's arguments
// and its result for the queries that answer through it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <utility>

#include "console/maps/chart_helpers.h"
#include "platform/dispatch.h"

class CChartEventSink : public IDispatch {
public:
    using Handler =
        std::function<void(DISPID event, std::span<const COleVariant> args, COleVariant* result)>;
    explicit CChartEventSink(Handler handler) : handler_(std::move(handler)) {}
    HRESULT Invoke(DISPID id, WORD, std::span<const COleVariant> args,
                   COleVariant* result) override {
        if (handler_) handler_(id, args, result);
        return S_OK;
    }

private:
    Handler handler_;
};

// The arguments of an event: ChartEventLong and ChartEventItem of console/maps' chart helpers.
