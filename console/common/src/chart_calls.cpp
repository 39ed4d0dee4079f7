#include "console/common/chart_calls.h"

#include <initializer_list>
#include <memory>

#include "console/frame/t_chart.h"
#include "platform/control_factory.h"
#include "platform/dispatch.h"

namespace chart_calls {

namespace {

COleDispatchDriver Root(CTChart& chart) {
    return COleDispatchDriver(chart.m_hWnd != nullptr ? AfxGetControlDispatch(chart.m_hWnd)
                                                      : std::shared_ptr<IDispatch>());
}

COleDispatchDriver Series(CTChart& chart, int index) {
    COleVariant object;
    std::shared_ptr<IDispatch> series;
    if (index < 0 || Root(chart).InvokeMethod(56, {COleVariant(index)}, &object) != S_OK ||
        !object.ToDispatch(&series))
        return COleDispatchDriver();
    return COleDispatchDriver(series);
}

COleDispatchDriver Axis(CTChart& chart, ChartAxisKind axis) {
    return Root(chart).Get(2).Get(static_cast<DISPID>(axis));
}

COleVariant Colour(COLORREF c) { return COleVariant(static_cast<int>(c & 0xFFFFFF)); }

bool Ok(HRESULT hr) { return hr == S_OK; }

// Every put of a list on one object; true when each was taken.
bool PutAll(const COleDispatchDriver& object,
            std::initializer_list<std::pair<DISPID, COleVariant>> puts) {
    bool ok = object.IsAttached();
    for (const auto& [id, value] : puts) ok = Ok(object.SetProperty(id, value)) && ok;
    return ok;
}

int IndexAnswer(HRESULT hr, const COleVariant& answer) {
    LONG index = -1;
    return hr == S_OK && answer.ToLong(&index) ? index : -1;
}

double NumberAnswer(HRESULT hr, const COleVariant& answer) {
    double value = 0.0;
    return hr == S_OK && answer.ToDouble(&value) ? value : 0.0;
}

}  // namespace

int AddSeries(CTChart& chart, ChartKind kind) {
    COleVariant index;
    const HRESULT hr = Root(chart).InvokeMethod(28, {COleVariant(static_cast<int>(kind))}, &index);
    return IndexAnswer(hr, index);
}

bool RemoveAllSeries(CTChart& chart) { return Ok(Root(chart).InvokeMethod(37, {})); }

bool ResetChart(CTChart& chart) { return Ok(Root(chart).InvokeMethod(55, {})); }

double DateTimeStep(CTChart& chart, int code) {
    COleVariant days;
    const HRESULT hr = Root(chart).InvokeMethod(33, {COleVariant(code)}, &days);
    return NumberAnswer(hr, days);
}

bool ExportPicture(CTChart& chart, const std::string& path, ChartPictureKind kind) {
    return Ok(Root(chart).Get(9).Get(static_cast<DISPID>(kind)).InvokeMethod(13, {path}));
}

bool SetView3D(CTChart& chart, bool on) {
    return Ok(Root(chart).Get(1).SetProperty(40, COleVariant::Bool(on)));
}

bool SetPanel(CTChart& chart, const PanelLook& look) {
    const COleDispatchDriver panel = Root(chart).Get(17);
    const bool own = PutAll(panel, {{1, Colour(look.colour)},
                                    {2, COleVariant(look.bevelOuter)},
                                    {3, COleVariant(look.bevelInner)},
                                    {4, COleVariant::Bool(look.border)},
                                    {5, Colour(look.borderColour)},
                                    {8, COleVariant(look.rounding)}});
    const bool gradient = PutAll(panel.Get(11), {{1, COleVariant::Bool(look.gradient)},
                                                 {2, Colour(look.gradientStart)},
                                                 {3, Colour(look.gradientEnd)}});
    return own && gradient;
}

bool SetBackWall(CTChart& chart, bool shown, int size) {
    return PutAll(Root(chart).Get(25), {{3, COleVariant::Bool(shown)}, {4, COleVariant(size)}});
}

bool SetMouseZoom(CTChart& chart, bool on) {
    return Ok(Root(chart).Get(26).SetProperty(1, COleVariant::Bool(on)));
}

bool SetTitleText(CTChart& chart, ChartTitleBand band, const std::string& text) {
    return Ok(Root(chart).Get(static_cast<DISPID>(band)).SetProperty(403, COleVariant(text)));
}

std::string TitleText(CTChart& chart, ChartTitleBand band) {
    COleVariant answer;
    std::string text;
    if (!Ok(Root(chart).Get(static_cast<DISPID>(band)).GetProperty(403, &answer)) ||
        !answer.ToText(&text))
        return std::string();
    return text;
}

bool SetTitleShown(CTChart& chart, ChartTitleBand band, bool shown) {
    return Ok(Root(chart).Get(static_cast<DISPID>(band)).SetProperty(12, COleVariant::Bool(shown)));
}

bool SetTitleFont(CTChart& chart, ChartTitleBand band, const std::string& face, int size,
                  COLORREF colour) {
    return PutAll(Root(chart).Get(static_cast<DISPID>(band)).Get(13),
                  {{1, COleVariant(face)}, {2, COleVariant(size)}, {3, Colour(colour)}});
}

bool SetLegendShown(CTChart& chart, bool shown) {
    return Ok(Root(chart).Get(15).SetProperty(17, COleVariant::Bool(shown)));
}

bool SetLegendPlace(CTChart& chart, ChartLegendPlace place) {
    return Ok(Root(chart).Get(15).SetProperty(18, COleVariant(static_cast<int>(place))));
}

bool SetLegendText(CTChart& chart, int item, const std::string& text) {
    return Ok(Root(chart).Get(15).InvokeMethod(19, {COleVariant(item), COleVariant(text)}));
}

bool SetAxisRange(CTChart& chart, ChartAxisKind axis, double minimum, double maximum) {
    return Ok(Axis(chart, axis).InvokeMethod(53, {COleVariant(minimum), COleVariant(maximum)}));
}

bool SetAxisAutomatic(CTChart& chart, ChartAxisKind axis, bool on) {
    return Ok(Axis(chart, axis).SetProperty(1, COleVariant::Bool(on)));
}

bool SetAxisMaximum(CTChart& chart, ChartAxisKind axis, double maximum) {
    return PutAll(Axis(chart, axis), {{2, COleVariant::Bool(false)}, {4, COleVariant(maximum)}});
}

bool SetAxisMinimum(CTChart& chart, ChartAxisKind axis, double minimum) {
    return PutAll(Axis(chart, axis), {{3, COleVariant::Bool(false)}, {5, COleVariant(minimum)}});
}

double AxisMaximum(CTChart& chart, ChartAxisKind axis) {
    COleVariant value;
    const HRESULT hr = Axis(chart, axis).GetProperty(4, &value);
    return NumberAnswer(hr, value);
}

double AxisMinimum(CTChart& chart, ChartAxisKind axis) {
    COleVariant value;
    const HRESULT hr = Axis(chart, axis).GetProperty(5, &value);
    return NumberAnswer(hr, value);
}

bool SetAxisIncrement(CTChart& chart, ChartAxisKind axis, double increment) {
    return Ok(Axis(chart, axis).SetProperty(9, COleVariant(increment)));
}

bool SetAxisTitle(CTChart& chart, ChartAxisKind axis, const std::string& text, int angle) {
    return PutAll(Axis(chart, axis).Get(30), {{2, COleVariant(text)}, {1, COleVariant(angle)}});
}

bool SetAxisLabelFormat(CTChart& chart, ChartAxisKind axis, const std::string& format) {
    return Ok(Axis(chart, axis).Get(11).SetProperty(6, COleVariant(format)));
}

bool AddAxisLabel(CTChart& chart, double value, const std::string& text) {
    return Ok(Axis(chart, ChartAxisKind::Value)
                  .Get(11)
                  .InvokeMethod(202, {COleVariant(value), COleVariant(text)}));
}

bool SetSeriesColour(CTChart& chart, int series, COLORREF colour) {
    return Ok(Series(chart, series).SetProperty(20, Colour(colour)));
}

bool SetSeriesTitle(CTChart& chart, int series, const std::string& title) {
    return Ok(Series(chart, series).SetProperty(26, COleVariant(title)));
}

bool SetSeriesDates(CTChart& chart, int series, bool dates) {
    return Ok(Series(chart, series).Get(43).SetProperty(2, COleVariant::Bool(dates)));
}

bool SetSeriesMarks(CTChart& chart, int series, bool shown) {
    return Ok(Series(chart, series).Get(14).SetProperty(9, COleVariant::Bool(shown)));
}

bool SetSeriesFunction(CTChart& chart, int series, int source, int function) {
    return PutAll(Series(chart, series), {{40, COleVariant("Series" + std::to_string(source))},
                                          {41, COleVariant(function)}});
}

int AddValue(CTChart& chart, int series, double value, const std::string& label, COLORREF colour) {
    COleVariant index;
    const HRESULT hr =
        Series(chart, series)
            .InvokeMethod(46, {COleVariant(value), COleVariant(label), Colour(colour)}, &index);
    return IndexAnswer(hr, index);
}

int AddPoint(CTChart& chart, int series, double x, double y, const std::string& label,
             COLORREF colour) {
    COleVariant index;
    const HRESULT hr =
        Series(chart, series)
            .InvokeMethod(48, {COleVariant(x), COleVariant(y), COleVariant(label), Colour(colour)},
                          &index);
    return IndexAnswer(hr, index);
}

int PointAt(CTChart& chart, int series, int x, int y) {
    COleVariant index;
    const HRESULT hr =
        Series(chart, series).InvokeMethod(57, {COleVariant(x), COleVariant(y)}, &index);
    return IndexAnswer(hr, index);
}

double ValueAtX(CTChart& chart, int series, int x) {
    COleVariant value;
    const HRESULT hr = Series(chart, series).InvokeMethod(65, {COleVariant(x)}, &value);
    return NumberAnswer(hr, value);
}

double ValueAtY(CTChart& chart, int series, int y) {
    COleVariant value;
    const HRESULT hr = Series(chart, series).InvokeMethod(67, {COleVariant(y)}, &value);
    return NumberAnswer(hr, value);
}

bool SetGaugeLook(CTChart& chart, int series, const GaugeLook& look) {
    const COleDispatchDriver gauge = Series(chart, series).Get(239);
    const bool own = PutAll(gauge, {{304, COleVariant(look.maximum)},
                                    {408, COleVariant(look.totalAngle)},
                                    {450, Colour(look.face)},
                                    {452, COleVariant(look.labelSize)}});
    const bool ticks = PutAll(gauge.Get(420),
                              {{9, COleVariant(look.tickStep)}, {1, COleVariant(look.tickLength)}});
    const bool minor = PutAll(gauge.Get(421), {{1, COleVariant(look.minorTickLength)}});
    const bool hand =
        PutAll(gauge.Get(440), {{1, Colour(look.hand)}, {2, COleVariant::Bool(look.outlines)}});
    const bool centre =
        PutAll(gauge.Get(441), {{1, Colour(look.centre)}, {2, COleVariant::Bool(look.outlines)}});
    return own && ticks && minor && hand && centre;
}

bool SetGaugeBand(CTChart& chart, int series, int band, const GaugeBand& look) {
    if (band < 0 || band > 1) return false;
    return PutAll(Series(chart, series).Get(239).Get(430 + band),
                  {{1, COleVariant(look.start)},
                   {2, COleVariant(look.end)},
                   {3, Colour(look.colour)},
                   {4, COleVariant::Bool(look.shown)}});
}

bool SetGaugeValue(CTChart& chart, int series, double value) {
    return Ok(Series(chart, series).Get(239).SetProperty(203, COleVariant(value)));
}

bool SetNumericText(CTChart& chart, int series, const std::string& text) {
    return Ok(Series(chart, series).Get(239).SetProperty(460, COleVariant(text)));
}

bool SetNumericFont(CTChart& chart, int series, const std::string& face, int size,
                    COLORREF colour) {
    return PutAll(Series(chart, series).Get(239).Get(461),
                  {{1, COleVariant(face)}, {2, COleVariant(size)}, {3, Colour(colour)}});
}

bool SetNumericMarker(CTChart& chart, int series, int marker, const std::string& text) {
    return Ok(
        Series(chart, series).Get(239).InvokeMethod(462, {COleVariant(marker), COleVariant(text)}));
}

}  // namespace chart_calls
