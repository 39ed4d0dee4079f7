// A chart window on the headless screen, made by its class id, with its automation object and
// a sink that records every event (and answers queries as a test tells it).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flowchart/flow_chart.h"
#include "flowchart/flow_chart_window.h"
#include "platform/control_factory.h"
#include "platform/display.h"
#include "platform/image_codecs.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "testing/test_paths.h"

// One event as the sink received it, with its own copy of the arguments.
struct RecordedEvent {
    DISPID id;
    std::vector<COleVariant> args;
};

// Stores events in order of arrival, repeats included, until a test clears the list. Queries are
// stored before they are answered, so a refused one is in the list as well.
class RecordingSink : public IDispatch {
public:
    HRESULT Invoke(DISPID id, WORD, std::span<const COleVariant> args,
                   COleVariant* result) override {
        // The span only borrows the caller's arguments, so they are copied to remain readable
        // after the call.
        events.push_back(RecordedEvent{id, std::vector<COleVariant>(args.begin(), args.end())});
        // Only these three ids get an answer, and only if the caller passed somewhere to put it.
        // For other events the result is left untouched. The answer is read from allow at the time
        // of the call, so a test can change it between actions.
        if ((id == 9 || id == 10 || id == 95) && result != nullptr)
            *result = COleVariant::Bool(allow);
        return S_OK;
    }
    std::vector<DISPID> Ids() const {
        std::vector<DISPID> ids;
        for (const auto& e : events) ids.push_back(e.id);
        return ids;
    }
    // Gives the first event with this id, or null if there was none. The pointer leads into events
    // and goes stale once the list grows or is cleared, so read it before causing further events.
    const RecordedEvent* Find(DISPID id) const {
        for (const auto& e : events)
            if (e.id == id) return &e;
        return nullptr;
    }
    std::vector<RecordedEvent> events;
    bool allow = true;
};

// The conversion's result is not checked; if it writes nothing, -999999 comes back and stands out
// in a failed comparison.
inline LONG LongOf(const COleVariant& v) {
    LONG n = -999999;
    v.ToLong(&n);
    return n;
}

// SetUp builds from the outside in: display, window classes, parent, chart window, automation
// object, model, sink. TearDown runs the other way. If an ASSERT in SetUp fails, the test body is
// skipped but TearDown still runs, so it has to cope with a parent that was never made.
class FlowChartFixture : public ::testing::Test {
protected:
    // Screen() adds these to client points. That holds because the parent sits at 0,0 and is a
    // popup without a frame, so its client area starts at the screen's corner.
    static constexpr int kLeft = 10, kTop = 10;  // the chart's client origin on the screen
    void SetUp() override {
        // Comes before any window is made and is released after they are gone. The parent below
        // has the same 820 by 620 size and so fills the screen.
        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(820, 620);
        ASSERT_TRUE(flowchart::RegisterFlowChartClasses());
        // A function static, so the class is registered once per process; registering the same
        // name again for the next test would fail.
        static const bool parentClass = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.lpszClassName = "FlowChartTestParent";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(parentClass);
        parent_ = CreateWindowEx(0, "FlowChartTestParent", "host", WS_POPUP | WS_VISIBLE, 0, 0, 820,
                                 620, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        CLSID id{};
        ASSERT_TRUE(ClsidFromString(flowchart::kFlowChartClassId, &id));
        window_ = AfxCreateControlWindow(id, nullptr, 0x50000000,
                                         RECT{kLeft, kTop, kLeft + 600, kTop + 400}, parent_, 591);
        ASSERT_NE(window_, nullptr);
        // Tests reach the chart in two ways: chart_ calls it by dispatch id as a host would, and
        // model_ looks straight at its state.
        chart_ = COleDispatchDriver(AfxGetControlDispatch(window_));
        ASSERT_TRUE(chart_.IsAttached());
        model_ = flowchart::FlowChartOf(window_);
        ASSERT_NE(model_, nullptr);
        sink_ = std::make_shared<RecordingSink>();
        // The fixture keeps its own reference so tests can read the events. Anything raised before
        // this line is not recorded, while events raised by the pump below are.
        ASSERT_TRUE(AfxConnectControlSink(window_, sink_));
        display_->PumpUntilIdle();
    }
    void TearDown() override {
        // The automation reference is let go while the window still exists. Destroying the parent
        // takes the chart window with it, the pump handles what that leaves queued, and the
        // display goes last. window_ and model_ are not reset and must not be used afterwards.
        chart_ = COleDispatchDriver();
        if (parent_ != nullptr && IsWindow(parent_)) DestroyWindow(parent_);
        display_->PumpUntilIdle();
        display_.reset();
    }
    // A box by automation (document units).
    COleDispatchDriver AddBox(int left, int top, int width, int height, int id = 0) {
        COleVariant object;
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void.
        EXPECT_EQ(
            chart_.InvokeMethod(
                22, {COleVariant(left), COleVariant(top), COleVariant(width), COleVariant(height)},
                &object),
            S_OK);
        std::shared_ptr<IDispatch> box;
        object.ToDispatch(&box);
        COleDispatchDriver driver(box);
        // An id of 0 means the box keeps the one the chart gave it.
        if (id != 0) {
            EXPECT_EQ(driver.SetProperty(11, COleVariant(id)), S_OK);
        }
        return driver;
    }
    // Passes the two boxes' dispatch pointers, so both drivers must hold boxes, as those from
    // AddBox do.
    COleDispatchDriver AddArrow(const COleDispatchDriver& from, const COleDispatchDriver& to) {
        COleVariant object;
        EXPECT_EQ(chart_.InvokeMethod(
                      23, {COleVariant(from.m_lpDispatch), COleVariant(to.m_lpDispatch)}, &object),
                  S_OK);
        std::shared_ptr<IDispatch> arrow;
        object.ToDispatch(&arrow);
        return COleDispatchDriver(arrow);
    }
    LONG GetLong(const COleDispatchDriver& object, DISPID id) {
        COleVariant v;
        EXPECT_EQ(object.GetProperty(id, &v), S_OK) << id;
        return LongOf(v);
    }
    // A screen point of a client point of the chart.
    POINT Screen(int x, int y) const { return POINT{kLeft + x, kTop + y}; }
    // Takes screen points, so client points go through Screen() first. The pointer is moved to the
    // start before the press, so the press lands there.
    void Drag(POINT from, POINT to, int steps = 4) {
        display_->MoveMouse(from.x, from.y);
        display_->Press();
        // Multiplying before dividing makes the last step land exactly on the target. From x 20 to
        // 50 in 4 steps the pointer visits 27, 35, 42 and 50.
        for (int i = 1; i <= steps; ++i)
            display_->MoveMouse(from.x + (to.x - from.x) * i / steps,
                                from.y + (to.y - from.y) * i / steps);
        display_->Release();
        display_->PumpUntilIdle();
    }
    std::string Shot(const std::string& name) {
        // Lets pending painting finish, so the picture shows the chart's final state.
        display_->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/outside-flowchart");
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name + ".png";
        EXPECT_TRUE(display_->Capture(path));
        return path;
    }

    // The screen as `Shot(name)` keeps it, against outside/flowchart/tests/reference/<name>.png
    // (written afresh from this run when TARVEX_UPDATE_REFERENCES is set). Glyph shading may
    // differ between font builds, so a pixel counts as changed beyond a channel difference of
    // 48, and at most one pixel in a thousand may change: a box, an arrow or a frame drawn
    // wrong changes far more.
    void ExpectLikeReference(const std::string& name) {
        const std::string shot = Shot(name);
        const std::string reference =
            tarvex_test::SourcePath("outside/flowchart/tests/reference/" + name + ".png");
        // In update mode the copy happens before the comparison, so the picture is then compared
        // with itself.
        if (std::getenv("TARVEX_UPDATE_REFERENCES") != nullptr)
            std::filesystem::copy_file(shot, reference,
                                       std::filesystem::copy_options::overwrite_existing);
        tarvex::DecodedImage got, want;
        ASSERT_EQ(tarvex::LoadImageFile(shot, &got), tarvex::ImageError::None) << shot;
        ASSERT_EQ(tarvex::LoadImageFile(reference, &want), tarvex::ImageError::None)
            << "no reference " << reference;
        // The sizes must agree before the loop, which uses one index for both pixel arrays.
        ASSERT_EQ(got.width, want.width);
        ASSERT_EQ(got.height, want.height);
        std::size_t differing = 0, first = got.pixels.size();
        for (std::size_t i = 0; i < got.pixels.size(); ++i) {
            int d = 0;
            // Takes the largest difference among the three low bytes; the top byte is ignored. Low
            // bytes 0x40 and 0x71 differ by 49 and count as changed, while 0x40 and 0x70 differ by
            // 48 and do not.
            for (int shift : {0, 8, 16})
                d = std::max(d, std::abs(static_cast<int>((got.pixels[i] >> shift) & 0xFF) -
                                         static_cast<int>((want.pixels[i] >> shift) & 0xFF)));
            // The increment runs only for a changed pixel, and its old value is 0 just once, so
            // first keeps the earliest one.
            if (d > 48 && differing++ == 0) first = i;
        }
        // Whole-number division: a picture of 820 by 620 has 508400 pixels and may differ in 508.
        // The message turns the index into column and row; at width 820, index 1650 is 10,2.
        EXPECT_LE(differing, got.pixels.size() / 1000)
            << name << ": pixels differ from the reference, the first at "
            << (first % static_cast<std::size_t>(got.width)) << ","
            << (first / static_cast<std::size_t>(got.width));
    }

    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    HWND parent_ = nullptr;
    HWND window_ = nullptr;
    COleDispatchDriver chart_;
    // A plain pointer that the fixture does not own and never deletes.
    flowchart::FlowChart* model_ = nullptr;
    std::shared_ptr<RecordingSink> sink_;
};
