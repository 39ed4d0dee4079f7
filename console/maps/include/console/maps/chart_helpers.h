// Calls on the flow-chart control a map chart is drawn on, through its automation object (the
// member ids of the control), and the chart helpers both map kinds share: the next free box and
// arrow ids, the chart's extent and its picture export, and the two picture libraries.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "platform/dispatch.h"
#include "platform/win_types.h"

struct CMapFont;

// ---- member calls ----
// Each answers false / 0 / an empty driver when the call fails.
long ChartLong(const COleDispatchDriver& object, DISPID id);
std::string ChartText(const COleDispatchDriver& object, DISPID id);
bool ChartPut(const COleDispatchDriver& object, DISPID id, const COleVariant& value);
// An indexed put (box 90: index, value) and get (arrow 32 / 33: index).
bool ChartPutIndexed(const COleDispatchDriver& object, DISPID id, int index,
                     const COleVariant& value);
long ChartLongAt(const COleDispatchDriver& object, DISPID id, int index);
// A method's object result.
COleDispatchDriver ChartObject(const COleDispatchDriver& object, DISPID id,
                               std::initializer_list<COleVariant> args);
bool ChartCall(const COleDispatchDriver& object, DISPID id,
               std::initializer_list<COleVariant> args);
// Item `index` of the collection in member `list` (15 boxes, 14 arrows, ...), and its count.
long ChartCount(const COleDispatchDriver& chart, DISPID list);
COleDispatchDriver ChartItem(const COleDispatchDriver& chart, DISPID list, long index);
// A box's or arrow's bounds (member 26 / 14).
RECT ChartBounds(const COleDispatchDriver& item, DISPID member);
// The font object the control's font members (-512) take, made from a map font's face, height,
// weight, character set and styles; null when the font cannot be made.
std::shared_ptr<IDispatch> ChartFontOf(const CMapFont& font);
// Puts that font on a box, an arrow or the chart; false when it cannot be made or is refused.
bool ChartPutFont(const COleDispatchDriver& object, const CMapFont& font);
// An arrow's text (member 6), shown (58) and the arrow drawn again (35).
void ChartPutArrowText(const COleDispatchDriver& arrow, const std::string& text);
// The colour of a monitoring state on the maps: 1 green, 2 yellow, 3 red, any other `otherwise`.
COLORREF ChartStateColour(int state, COLORREF otherwise);

// The arguments of a chart event: a 32-bit number (0 when missing or of another kind), an item
// (empty when missing or not an item).
inline LONG ChartEventLong(std::span<const COleVariant> args, std::size_t index) {
    LONG value = 0;
    if (index < args.size()) args[index].ToLong(&value);
    return value;
}
inline COleDispatchDriver ChartEventItem(std::span<const COleVariant> args, std::size_t index) {
    std::shared_ptr<IDispatch> item;
    if (index < args.size()) args[index].ToDispatch(&item);
    return COleDispatchDriver(item);
}

// One more than the largest `Box.Id` of the chart's boxes; 0 for a chart without boxes.
int NextChartBoxId(const COleDispatchDriver& chart);
// One more than the largest `Arrow.Id` of the chart's arrows; 0 without arrows.
int NextChartArrowId(const COleDispatchDriver& chart);

// The region that holds every box and every arrow point, widened by 20 left, 10 up, 10 right
// and 40 down, with left and top kept at 0 or more (a left below 21 becomes 0, a top below 11
// becomes 0). A coordinate of -1 counts as not yet set while widening.
RECT CalcChartExtent(const COleDispatchDriver& chart);
// Writes the picture of CalcChartExtent's region to `path` (member 139); false when the control
// did not write it.
bool ExportChartPicture(const COleDispatchDriver& chart, const std::string& path);

// The picture libraries: "brdd.dll" then "ardd.dll", each loaded once (while its handle is
// empty) by the first node made, kept for the rest of the run; a missing one stays empty.
void LoadChartPictureLibraries();
// The library pictures are taken from: "ardd.dll" when loaded, else "brdd.dll", else null.
HMODULE ChartPictureLibrary();
