// The chart control: a child window class ("TarvexChart") that draws a ChartModel and is driven
// through automation by dispatch id, as a hosted control (class id below, platform/
// control_factory.h). Create it with CreateWindowEx, CWnd::CreateControl (by the class id) or
// the console's chart wrapper once RegisterChartWindowClass has run; AfxGetControlDispatch of
// the window gives its automation object.
//
// Dispatch paths (gets down to an object, then a put or a method; ids of the charts' callers):
//   chart  m 28(kind) add a series -> index; m 56(index) -> series; m 37() remove all series;
//          m 33(step code) -> days; m 55() reset to a new chart
//          p 2 axes: p 1 value axis, p 4 time axis; p 22 header: put/get 403 text, p 6 put 201
//          text, put 12 shown, p 13 font; p 23 footer: the same ids as the header;
//          p 15 legend: put 17 shown, put 18 place (0 left, 1 right, 2 top, 3 bottom),
//          m 19(item, text) an item's text; p 9 export: p 13 (PNG) / p 14 (GIF) m 13(path);
//          p 1 aspect: put 40 3D view, put 41 depth (percent); p 17 panel: put 1 colour,
//          put 2 outer bevel, put 3 inner bevel (0 none, 1 raised, 2 lowered), put 4 border
//          shown, put 5 border colour, put 8 rounding, p 11 gradient: put 1 shown, put 2 start,
//          put 3 end colour; p 25 walls: put 3 back wall shown, put 4 its size;
//          p 26 zoom: put 1 mouse zoom on, m 2() undo the zoom
//   font   put 1 face name, put 2 size (points), put 3 colour
//   axis   m 53(min, max) range; put 1 automatic; put 2 / 3 automatic maximum / minimum;
//          put/get 4 maximum, 5 minimum; put 9 increment; p 30 title: put 2 text,
//          put 1 angle; p 11 labels: put 6 format, m 202(value, text) a label of one's own
//   series put 20 colour; put 26 title; put 40 source ("Series" and its index), put 41
//          function (13 trend); p 14 marks: put 9 shown; p 43 x values: put 2 dates;
//          m 48(x, y, label, colour) -> index;
//          m 46(value, label, colour) -> index; m 49(count) removes the first count points
//          -> the number left (ours: a sliding window's oldest points dropped without filling
//          the series again); m 57(x, y) point under a pixel, -1 for none;
//          m 65(x) / m 67(y) pixel -> value; p 239 gauge: put 304 maximum, put 408 angle,
//          put 203 value, p 420 ticks: put 9 step, put 1 length; p 421 minor ticks: put 1
//          length, put 2 count; p 430 / 431 bands: put 1 start, 2 end, 3 colour, 4 shown;
//          p 440 hand / 441 centre: put 1 colour, put 2 outline; put 450 face, 451 frame
//          colour, 452 label size; numeric gauge: put 460 text, p 461 font, m 462(0|1, text)
//          marker texts
// Settings that only change the look are accepted and kept in the model's `look`: any other put
// or get below the chart's objects 1, 17, 25, below the header (22) and the axis labels (11), axis
// puts 7, 211 and 212, series objects 2, 4, 12, 13, 14, 21, 22, 23, 30 and 205, series puts 38
// and 246, and gauge puts other than its own. Any other id answers DISP_E_MEMBERNOTFOUND, a
// wrong argument count DISP_E_BADPARAMCOUNT, a wrong type DISP_E_TYPEMISMATCH, an unknown series
// kind, series index or step code DISP_E_BADINDEX, a call on a series that was removed or a
// picture that could not be written DISP_E_EXCEPTION; nothing changes then. User-interface
// thread only; the window repaints after every change.
#pragma once

#include "chart/chart_model.h"
#include "platform/win_types.h"

namespace chart {

constexpr const char* kChartWindowClassName = "TarvexChart";
constexpr const char* kChartClassId = "{FCB4B50A-E3F1-4174-BD18-54C3B3287258}";

// Registers the window class (global, once per process) and the class id; true when both are.
bool RegisterChartWindowClass();

// The model a chart window draws (null for any other window), for readers in the same thread.
ChartModel* ChartModelOf(HWND chart);

// How a chart window's kept picture took the changes so far: drawn whole, drawn by the columns
// they reach, and how many of those scrolled it after the time axis moved by whole columns
// (tests and benchmarks; zeros for any other window).
struct ChartDrawings {
    int whole = 0;
    int byColumns = 0;
    int scrolled = 0;
};
ChartDrawings ChartDrawingsOf(HWND chart);

}  // namespace chart
