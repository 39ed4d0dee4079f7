// Every dispatch path of the charts' callers reaches the model; look-only ids are accepted and
// kept; unknown ids, wrong arguments and removed series answer error codes and change nothing.
#include <string>
#include <vector>

#include "chart_fixture.h"

namespace {

using ChartDispatchTest = ChartWindowFixture;

// The steps share one model and run in order, so a later step may overwrite what an earlier one
// set. Both series must exist first: the line takes index 0 and the gauge index 1, and the drivers
// below are bound to those indices.
TEST_F(ChartDispatchTest, EachPathReachesTheModel) {
    ASSERT_EQ(AddSeries(chart::kSeriesLine), 0);
    ASSERT_EQ(AddSeries(chart::kSeriesGauge), 1);
    COleDispatchDriver series = Series(0);
    COleDispatchDriver gauge = Series(1);
    // Under object 2, id 1 reaches the value axis and id 4 the time axis, as the checks below show
    // by the model field that changes.
    COleDispatchDriver value = chart_.Get(2).Get(1);
    COleDispatchDriver time = chart_.Get(2).Get(4);
    // A reference, not a copy: the lambdas below read through it after their call has run, so they
    // see the new state.
    const auto& m = *model_;
    struct Step {
        const char* name;
        HRESULT result;
        bool reached;
    };
    std::vector<Step> steps;
    // The call is an argument, so it has finished before this body runs reached(). A failed call
    // short-circuits the test of the model. Results are stored rather than asserted here, so one
    // broken path does not hide the ones after it, and the loop further down reports them by name.
    auto check = [&](const char* name, HRESULT hr, auto reached) {
        steps.push_back({name, hr, hr == S_OK && reached()});
    };
    check("header 403", chart_.Get(22).SetProperty(403, COleVariant("Load")),
          [&] { return m.header == "Load"; });
    check("header 6 201", chart_.Get(22).Get(6).SetProperty(201, COleVariant("CPU")),
          [&] { return m.header == "CPU"; });
    // Setting a range also turns the automatic axis off. The two steps that switch automatic on
    // and off again leave -5 and 5 in place, which the pixel check near the end relies on when it
    // expects 5.0 at the top edge.
    check("value range", value.InvokeMethod(53, {COleVariant(-5.0), COleVariant(5.0)}), [&] {
        return !m.valueAxis.automatic && m.valueAxis.minimum == -5 && m.valueAxis.maximum == 5;
    });
    check("time range", time.InvokeMethod(53, {COleVariant(46375.0), COleVariant(46378.0)}),
          [&] { return m.timeAxis.minimum == 46375 && m.timeAxis.maximum == 46378; });
    check("automatic", value.SetProperty(1, COleVariant::Bool(true)),
          [&] { return m.valueAxis.automatic; });
    check("automatic off", value.SetProperty(1, COleVariant::Bool(false)),
          [&] { return !m.valueAxis.automatic; });
    check("increment", time.SetProperty(9, COleVariant(0.25)),
          [&] { return m.timeAxis.increment == 0.25; });
    check("title", value.Get(30).SetProperty(2, COleVariant("%")),
          [&] { return m.valueAxis.title == "%"; });
    check("title angle", value.Get(30).SetProperty(1, COleVariant(90)),
          [&] { return m.valueAxis.titleAngle == 90; });
    check("label format", time.Get(11).SetProperty(6, COleVariant("mm-dd hh:nn")),
          [&] { return m.timeAxis.labelFormat == "mm-dd hh:nn"; });
    check("axis label", value.Get(11).InvokeMethod(202, {COleVariant(2.0), COleVariant("two")}),
          [&] {
              // The size is tested first so that element 0 is not read from an empty list.
              return m.valueAxis.customLabels.size() == 1 &&
                     m.valueAxis.customLabels[0].second == "two";
          });
    check("legend", chart_.Get(15).SetProperty(17, COleVariant::Bool(false)),
          [&] { return !m.legendVisible; });
    check("dates", series.Get(43).SetProperty(2, COleVariant::Bool(true)),
          [&] { return m.SeriesAt(0)->xDateTime; });
    check("colour", series.SetProperty(20, COleVariant(0x0000FF)),
          [&] { return m.SeriesAt(0)->colour == 0x0000FFu; });
    COleVariant index;
    check(
        "add point",
        series.InvokeMethod(
            48, {COleVariant(46376.5), COleVariant(3.0), COleVariant(""), COleVariant(0)}, &index),
        [&] { return m.SeriesAt(0)->points.size() == 1 && m.SeriesAt(0)->points[0].x == 46376.5; });
    check("add value",
          series.InvokeMethod(46, {COleVariant(4.0), COleVariant("b"), COleVariant(0xFF)}, &index),
          [&] {
              // Starting at -1 keeps a failed conversion from passing as index 1. This is the
              // second point, after the one added by the step before, and the comparison with 1
              // also guards the read of points[1].
              LONG i = -1;
              index.ToLong(&i);
              return i == 1 && m.SeriesAt(0)->points[1].label == "b";
          });
    check("gauge maximum", gauge.Get(239).SetProperty(304, COleVariant(200.0)),
          [&] { return m.SeriesAt(1)->gauge.maximum == 200; });
    check("gauge angle", gauge.Get(239).SetProperty(408, COleVariant(180.0)),
          [&] { return m.SeriesAt(1)->gauge.totalAngle == 180; });
    check("gauge ticks", gauge.Get(239).Get(420).SetProperty(9, COleVariant(25.0)),
          [&] { return m.SeriesAt(1)->gauge.tickStep == 25; });
    check("gauge value", gauge.Get(239).SetProperty(203, COleVariant(120.0)),
          [&] { return m.SeriesAt(1)->gauge.value == 120; });
    COleVariant step;
    check("step value", chart_.InvokeMethod(33, {COleVariant(14)}, &step), [&] {
        double d = 0;
        step.ToDouble(&d);
        return d == 1.0;
    });
    // Two expectations a step tell a refused call apart from one that answered S_OK without
    // changing the model as expected.
    for (const Step& s : steps) {
        EXPECT_EQ(s.result, S_OK) << s.name;
        EXPECT_TRUE(s.reached) << s.name;
    }
    // Pixels and values: the value under the plot's top edge is the range's maximum.
    const chart::ChartLayout layout = [&] {
        HDC dc = CreateCompatibleDC(nullptr);
        // The window's own client area is measured, so the plot edges and point positions found
        // here are in the same pixels that the calls below hand to the window's chart. A memory
        // context is enough for laying out, and it is deleted before the layout is returned.
        RECT client{};
        GetClientRect(window_, &client);
        chart::ChartLayout l = chart::LayoutChart(*model_, dc, client);
        DeleteDC(dc);
        return l;
    }();
    COleVariant top;
    // Methods 67 and 65 turn a pixel into an axis value: 67 takes a row and answers on the value
    // axis, 65 takes a column and answers on the time axis. The plot's left edge is therefore the
    // time minimum, 46375.
    ASSERT_EQ(series.InvokeMethod(67, {COleVariant(static_cast<int>(layout.plot.top))}, &top),
              S_OK);
    double d = 0;
    ASSERT_TRUE(top.ToDouble(&d));
    EXPECT_NEAR(d, 5.0, 1e-9);
    COleVariant left;
    ASSERT_EQ(series.InvokeMethod(65, {COleVariant(static_cast<int>(layout.plot.left))}, &left),
              S_OK);
    ASSERT_TRUE(left.ToDouble(&d));
    EXPECT_NEAR(d, 46375.0, 1e-9);
    COleVariant hit;
    // Method 57 takes a pixel and answers the index of the point there. The pixel comes from the
    // first point, 46376.5 and 3.0, so the answer is 0; the window's corner lies on no point and
    // answers -1.
    ASSERT_EQ(series.InvokeMethod(57,
                                  {COleVariant(chart::XToScreen(layout, 46376.5)),
                                   COleVariant(chart::YToScreen(layout, 3.0))},
                                  &hit),
              S_OK);
    LONG i = -1;
    ASSERT_TRUE(hit.ToLong(&i));
    EXPECT_EQ(i, 0);
    ASSERT_EQ(series.InvokeMethod(57, {COleVariant(0), COleVariant(0)}, &hit), S_OK);
    ASSERT_TRUE(hit.ToLong(&i));
    EXPECT_EQ(i, -1);

    // Removing and resetting.
    EXPECT_EQ(chart_.InvokeMethod(37, {}), S_OK);
    // Method 37 takes away the series; the header, axes and legend are looked at after method 55,
    // which puts them back to their defaults.
    EXPECT_EQ(model_->SeriesCount(), 0);
    EXPECT_EQ(chart_.InvokeMethod(55, {}), S_OK);
    EXPECT_TRUE(model_->header.empty());
    EXPECT_TRUE(model_->valueAxis.automatic);
    EXPECT_TRUE(model_->legendVisible);
}

TEST_F(ChartDispatchTest, LookOnlySettingsAreKeptAndNothingElseChanges) {
    ASSERT_EQ(AddSeries(chart::kSeriesPie), 0);
    COleDispatchDriver series = Series(0);
    // The calls of the statistics and history pages that only set the look.
    const HRESULT results[] = {
        chart_.Get(1).SetProperty(30, COleVariant(0)),
        chart_.Get(1).Get(204).SetProperty(201, COleVariant(1)),
        chart_.Get(17).Get(10).SetProperty(2, COleVariant(0xFFFFFF)),
        chart_.Get(17).SetProperty(203, COleVariant(8)),
        chart_.Get(22).SetProperty(7, COleVariant(0)),
        chart_.Get(25).SetProperty(1, COleVariant("x")),
        chart_.Get(2).Get(4).SetProperty(7, COleVariant(1)),
        chart_.Get(2).Get(1).SetProperty(211, COleVariant(1)),
        chart_.Get(2).Get(4).SetProperty(212, COleVariant(1)),
        chart_.Get(2).Get(4).Get(11).Get(13).SetProperty(3, COleVariant(9)),
        series.Get(14).SetProperty(307, COleVariant(50)),
        series.Get(14).Get(302).SetProperty(4, COleVariant(1)),
        series.Get(30).SetProperty(2, COleVariant(4)),
        series.Get(13).Get(301).SetProperty(4, COleVariant(0)),
        series.Get(205).SetProperty(1, COleVariant(2.5)),
        series.SetProperty(38, COleVariant::Bool(true)),
        series.SetProperty(246, COleVariant(3)),
    };
    for (size_t i = 0; i < std::size(results); ++i) EXPECT_EQ(results[i], S_OK) << "call " << i;
    // Kept settings are stored as text under the ids of their path joined by dots: 1 then 30 gives
    // "1.30". Colours come out in decimal, so 0xFFFFFF reads 16777215. Paths below a series start
    // with "series" and carry no series index.
    EXPECT_EQ(model_->look.at("1.30"), "0");
    EXPECT_EQ(model_->look.at("17.10.2"), "16777215");
    EXPECT_EQ(model_->look.at("series.14.302.4"), "1");
    EXPECT_EQ(model_->look.at("25.1"), "x");
    EXPECT_EQ(model_->look.at("series.205.1"), "2.5");
    // These are fields that real settings on neighbouring ids do change, so a look id mistaken for
    // one of them would show here.
    EXPECT_TRUE(model_->legendVisible);
    EXPECT_TRUE(model_->header.empty());
    EXPECT_EQ(model_->SeriesCount(), 1);
}

TEST_F(ChartDispatchTest, TheFirstPointsOfASeriesGoFromItsFront) {
    ASSERT_EQ(AddSeries(chart::kSeriesFastLine), 0);
    COleDispatchDriver series = Series(0);
    // The points carry the values 0, 10, 20, 30 and 40, so the value at the front tells how many
    // have gone: after two are removed it is 20.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(series.InvokeMethod(48, {COleVariant(46375.0 + i), COleVariant(10.0 * i),
                                           COleVariant(""), COleVariant(0)}),
                  S_OK);
    struct Case {
        const char* what;
        std::vector<COleVariant> args;
        HRESULT expected;
        int left;            // the answer, and the points left
        double firstValue;   // the value of the first point left
        bool revisionMoves;  // the model changed
    };
    // The rows run in order on the same series and build on each other. The first takes two of
    // five points, leaving three; asking for four is then one too many, and the last row takes
    // exactly the three that are left. A new row must fit the count at its place.
    const Case cases[] = {
        {"two", {COleVariant(2)}, S_OK, 3, 20.0, true},
        {"none", {COleVariant(0)}, S_OK, 3, 20.0, false},
        {"more than there are", {COleVariant(4)}, DISP_E_BADINDEX, 3, 20.0, false},
        {"a negative count", {COleVariant(-1)}, DISP_E_BADINDEX, 3, 20.0, false},
        {"a text", {COleVariant("1")}, DISP_E_TYPEMISMATCH, 3, 20.0, false},
        {"no count", {}, DISP_E_BADPARAMCOUNT, 3, 20.0, false},
        {"all that are left", {COleVariant(3)}, S_OK, 0, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read afresh for each row, because successful removals move it. A removal of zero points
        // succeeds yet must leave it alone, and so must the refused calls.
        const unsigned revision = model_->revision;
        COleVariant answer;
        // A wrong answer ends the test here, since the rows after it count on the number of points
        // this one leaves.
        ASSERT_EQ(series.InvokeMethod(49, c.args, &answer), c.expected);
        const auto& points = model_->SeriesAt(0)->points;
        ASSERT_EQ(static_cast<int>(points.size()), c.left);
        if (c.expected == S_OK) {
            LONG left = -1;
            ASSERT_TRUE(answer.ToLong(&left));
            EXPECT_EQ(left, c.left);
        }
        // The last row empties the series, and front() on an empty vector is undefined.
        if (!points.empty()) {
            EXPECT_EQ(points.front().y, c.firstValue);
        }
        EXPECT_EQ(model_->revision != revision, c.revisionMoves);
    }
}

TEST_F(ChartDispatchTest, UnknownIdsAndBadArgumentsAnswerErrorsAndChangeNothing) {
    ASSERT_EQ(AddSeries(chart::kSeriesLine), 0);
    COleDispatchDriver series = Series(0);
    // Taken after the series is added and before the table below is built. The calls run while the
    // table is initialised, so a single comparison afterwards covers them all: a call that was
    // refused but still touched the model would have moved the revision.
    const unsigned revision = model_->revision;
    const struct {
        const char* name;
        HRESULT got;
        HRESULT expected;
    } cases[] = {
        {"chart get 3", chart_.Get(3).SetProperty(1, COleVariant(0)), DISP_E_MEMBERNOTFOUND},
        {"chart put", chart_.SetProperty(22, COleVariant(0)), DISP_E_MEMBERNOTFOUND},
        {"chart method 99", chart_.InvokeMethod(99, {}), DISP_E_MEMBERNOTFOUND},
        {"axis 2", chart_.Get(2).Get(2).SetProperty(1, COleVariant(0)), DISP_E_MEMBERNOTFOUND},
        {"axis put 8", chart_.Get(2).Get(1).SetProperty(8, COleVariant(0)), DISP_E_MEMBERNOTFOUND},
        {"title put 3", chart_.Get(2).Get(1).Get(30).SetProperty(3, COleVariant(0)),
         DISP_E_MEMBERNOTFOUND},
        {"legend put 1", chart_.Get(15).SetProperty(1, COleVariant(0)), DISP_E_MEMBERNOTFOUND},
        {"export 12", chart_.Get(9).Get(12).InvokeMethod(13, {COleVariant("/tmp/x")}),
         DISP_E_MEMBERNOTFOUND},
        {"series get 99", series.Get(99).SetProperty(1, COleVariant(0)), DISP_E_MEMBERNOTFOUND},
        {"series put 21", series.SetProperty(21, COleVariant(0)), DISP_E_MEMBERNOTFOUND},
        {"x values put 3", series.Get(43).SetProperty(3, COleVariant(0)), DISP_E_MEMBERNOTFOUND},
        {"kind 4", chart_.InvokeMethod(28, {COleVariant(4)}), DISP_E_BADINDEX},
        {"kind as text", chart_.InvokeMethod(28, {COleVariant("0")}), DISP_E_TYPEMISMATCH},
        {"series 5", chart_.InvokeMethod(56, {COleVariant(5)}), DISP_E_BADINDEX},
        {"series -1", chart_.InvokeMethod(56, {COleVariant(-1)}), DISP_E_BADINDEX},
        {"step 25", chart_.InvokeMethod(33, {COleVariant(25)}), DISP_E_BADINDEX},
        {"remove with an argument", chart_.InvokeMethod(37, {COleVariant(1)}),
         DISP_E_BADPARAMCOUNT},
        {"range of one", chart_.Get(2).Get(1).InvokeMethod(53, {COleVariant(1.0)}),
         DISP_E_BADPARAMCOUNT},
        {"range of texts",
         chart_.Get(2).Get(1).InvokeMethod(53, {COleVariant("a"), COleVariant("b")}),
         DISP_E_TYPEMISMATCH},
        {"header number", chart_.Get(22).SetProperty(403, COleVariant(5)), DISP_E_TYPEMISMATCH},
        {"point of three",
         series.InvokeMethod(48, {COleVariant(1.0), COleVariant(2.0), COleVariant("")}),
         DISP_E_BADPARAMCOUNT},
        {"point label number",
         series.InvokeMethod(48,
                             {COleVariant(1.0), COleVariant(2.0), COleVariant(3), COleVariant(0)}),
         DISP_E_TYPEMISMATCH},
        {"colour fraction", series.SetProperty(20, COleVariant(0.5)), DISP_E_TYPEMISMATCH},
        {"omitted colour",
         series.InvokeMethod(46, {COleVariant(1.0), COleVariant(""), COleVariant::Omitted()}),
         DISP_E_TYPEMISMATCH},
        {"dates as text", series.Get(43).SetProperty(2, COleVariant("yes")), DISP_E_TYPEMISMATCH},
        {"look object",
         chart_.Get(1).SetProperty(2, std::shared_ptr<IDispatch>(series.m_lpDispatch)),
         DISP_E_TYPEMISMATCH},
        {"look method", chart_.Get(1).InvokeMethod(1, {}), DISP_E_MEMBERNOTFOUND},
        {"unwritable picture",
         chart_.Get(9).Get(13).InvokeMethod(13, {COleVariant("/nonexistent-folder/x.png")}),
         DISP_E_EXCEPTION},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
    EXPECT_EQ(model_->revision, revision);
    // The refused calls of methods 46 and 48 had some valid arguments, so this shows that no
    // half-read point was added.
    EXPECT_EQ(model_->SeriesAt(0)->points.size(), 0u);

    // A series object outliving its series answers an error instead of touching it.
    ASSERT_EQ(chart_.InvokeMethod(37, {}), S_OK);
    EXPECT_EQ(series.InvokeMethod(46, {COleVariant(1.0), COleVariant(""), COleVariant(0)}),
              DISP_E_EXCEPTION);
    // The child object is reached through the same stale driver, and reports the missing series in
    // the same way as the series itself.
    EXPECT_EQ(series.Get(43).SetProperty(2, COleVariant::Bool(true)), DISP_E_EXCEPTION);
    EXPECT_EQ(model_->SeriesCount(), 0);
    // And an automation object outliving its window still answers, drawing nowhere.
    DestroyWindow(parent_);
    // Cleared so that TearDown does not destroy the window a second time. From here on just the
    // answers are checked, and model_ is not read once its window is gone.
    parent_ = nullptr;
    EXPECT_EQ(chart_.Get(22).SetProperty(403, COleVariant("late")), S_OK);
    EXPECT_EQ(chart_.InvokeMethod(28, {COleVariant(0)}), S_OK);
}

}  // namespace
