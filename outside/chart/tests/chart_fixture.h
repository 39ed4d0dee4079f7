// A chart window on the headless screen, made by its class id, with its automation object.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "chart/chart.h"
#include "platform/control_factory.h"
#include "platform/display.h"
#include "platform/messages.h"
#include "platform/window.h"

// Tests reach the chart in two ways: chart_ goes through dispatch ids as a caller would, model_
// reads or sets the state directly.
class ChartWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The display comes first, as the windows below are made on it, and goes last in TearDown.
        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(700, 500);
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        // A static local registers the parent class once per process; registering the same name
        // again for the next test would fail.
        static const bool parentClass = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.lpszClassName = "ChartTestParent";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(parentClass);
        parent_ = CreateWindowEx(0, "ChartTestParent", "host", WS_POPUP | WS_VISIBLE, 10, 10, 660,
                                 460, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        CLSID id{};
        ASSERT_TRUE(ClsidFromString(chart::kChartClassId, &id));
        // The rectangle makes the chart 640 by 440, sizes that tests repeat as literals.
        window_ =
            AfxCreateControlWindow(id, nullptr, 0x50000000, RECT{10, 10, 650, 450}, parent_, 400);
        ASSERT_NE(window_, nullptr);
        chart_ = COleDispatchDriver(AfxGetControlDispatch(window_));
        ASSERT_TRUE(chart_.IsAttached());
        model_ = chart::ChartModelOf(window_);
        ASSERT_NE(model_, nullptr);
        display_->PumpUntilIdle();
    }
    // The driver is released before the window goes, and the pump handles what destruction left
    // queued while the display still exists.
    void TearDown() override {
        chart_ = COleDispatchDriver();
        if (parent_ != nullptr) DestroyWindow(parent_);
        display_->PumpUntilIdle();
        display_.reset();
    }
    LONG AddSeries(int kind) {
        COleVariant index;
        EXPECT_EQ(chart_.InvokeMethod(28, {COleVariant(kind)}, &index), S_OK);
        // Stays -1 if the call fails, which no valid index equals.
        LONG i = -1;
        index.ToLong(&i);
        return i;
    }
    COleDispatchDriver Series(int index) {
        COleVariant object;
        std::shared_ptr<IDispatch> series;
        if (chart_.InvokeMethod(56, {COleVariant(index)}, &object) == S_OK)
            object.ToDispatch(&series);
        // A failed lookup gives a driver around a null pointer.
        return COleDispatchDriver(series);
    }

    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    HWND parent_ = nullptr;
    HWND window_ = nullptr;
    COleDispatchDriver chart_;
    chart::ChartModel* model_ = nullptr;
};
