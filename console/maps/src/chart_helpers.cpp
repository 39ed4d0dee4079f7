// Member calls on the flow-chart control and the helpers the map nodes share.
#include "console/maps/chart_helpers.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "console/maps/map_font.h"
#include "platform/codepage.h"
#include "platform/modules.h"
#include "platform/ole_font.h"

long ChartLong(const COleDispatchDriver& object, DISPID id) {
    COleVariant v;
    LONG n = 0;
    bool b = false;
    if (object.GetProperty(id, &v) != S_OK) return 0;
    if (v.vt() == VT_BOOL && v.ToBool(&b)) return b ? 1 : 0;
    return v.ToLong(&n) ? n : 0;
}

std::string ChartText(const COleDispatchDriver& object, DISPID id) {
    COleVariant v;
    std::string text;
    if (object.GetProperty(id, &v) == S_OK) v.ToText(&text);
    return text;
}

bool ChartPut(const COleDispatchDriver& object, DISPID id, const COleVariant& value) {
    return object.SetProperty(id, value) == S_OK;
}

bool ChartPutIndexed(const COleDispatchDriver& object, DISPID id, int index,
                     const COleVariant& value) {
    if (!object.IsAttached()) return false;
    const COleVariant args[] = {COleVariant(index), value};
    return object.m_lpDispatch->Invoke(id, DISPATCH_PROPERTYPUT, args, nullptr) == S_OK;
}

long ChartLongAt(const COleDispatchDriver& object, DISPID id, int index) {
    if (!object.IsAttached()) return 0;
    const COleVariant args[] = {COleVariant(index)};
    COleVariant v;
    LONG n = 0;
    if (object.m_lpDispatch->Invoke(id, DISPATCH_PROPERTYGET, args, &v) != S_OK) return 0;
    return v.ToLong(&n) ? n : 0;
}

COleDispatchDriver ChartObject(const COleDispatchDriver& object, DISPID id,
                               std::initializer_list<COleVariant> args) {
    COleVariant v;
    std::shared_ptr<IDispatch> out;
    if (object.InvokeMethod(id, args, &v) == S_OK) v.ToDispatch(&out);
    return COleDispatchDriver(out);
}

bool ChartCall(const COleDispatchDriver& object, DISPID id,
               std::initializer_list<COleVariant> args) {
    return object.InvokeMethod(id, args) == S_OK;
}

long ChartCount(const COleDispatchDriver& chart, DISPID list) {
    return ChartLong(chart.Get(list), 1);
}

COleDispatchDriver ChartItem(const COleDispatchDriver& chart, DISPID list, long index) {
    return ChartObject(chart.Get(list), 0, {COleVariant(static_cast<int>(index))});
}

RECT ChartBounds(const COleDispatchDriver& item, DISPID member) {
    const COleDispatchDriver r = ChartObject(item, member, {});
    return RECT{static_cast<LONG>(ChartLong(r, 1)), static_cast<LONG>(ChartLong(r, 2)),
                static_cast<LONG>(ChartLong(r, 3)), static_cast<LONG>(ChartLong(r, 4))};
}

std::shared_ptr<IDispatch> ChartFontOf(const CMapFont& font) {
    std::u16string face = tarvex::to_utf16(font.face);
    FONTDESC desc{sizeof(FONTDESC),
                  face.data(),
                  {},
                  static_cast<SHORT>(font.weight),
                  static_cast<SHORT>(font.charset),
                  font.italic != 0,
                  font.underline != 0,
                  font.strikethrough != 0};
    desc.cySize.int64 = font.height;
    std::shared_ptr<IDispatch> made;
    if (OleCreateFontIndirect(&desc, &made) != S_OK) return nullptr;
    return made;
}

bool ChartPutFont(const COleDispatchDriver& object, const CMapFont& font) {
    const std::shared_ptr<IDispatch> made = ChartFontOf(font);
    return made != nullptr && ChartPut(object, -512, COleVariant(made));
}

void ChartPutArrowText(const COleDispatchDriver& arrow, const std::string& text) {
    ChartPut(arrow, 6, COleVariant(text));
    ChartPut(arrow, 58, COleVariant(1));
    ChartCall(arrow, 35, {});
}

COLORREF ChartStateColour(int state, COLORREF otherwise) {
    switch (state) {
        case 1:
            return RGB(70, 176, 53);
        case 2:
            return RGB(242, 206, 61);
        case 3:
            return RGB(215, 45, 41);
        default:
            return otherwise;
    }
}

namespace {

int NextIdOf(const COleDispatchDriver& chart, DISPID list, DISPID idMember) {
    const long count = ChartCount(chart, list);
    if (count <= 0) return 0;
    long largest = 0;
    for (long i = 0; i < count; ++i)
        largest = std::max(largest, ChartLong(ChartItem(chart, list, i), idMember));
    return static_cast<int>(largest + 1);
}

}  // namespace

int NextChartBoxId(const COleDispatchDriver& chart) { return NextIdOf(chart, 15, 11); }
int NextChartArrowId(const COleDispatchDriver& chart) { return NextIdOf(chart, 14, 8); }

RECT CalcChartExtent(const COleDispatchDriver& chart) {
    LONG left = -1, top = -1, right = -1, bottom = -1;
    auto lower = [](LONG& field, LONG v) {
        if (field == -1 || v < field) field = v;
    };
    auto higher = [](LONG& field, LONG v) {
        if (field == -1 || v > field) field = v;
    };
    const long boxes = ChartCount(chart, 15);
    for (long i = 0; i < boxes; ++i) {
        const COleDispatchDriver box = ChartItem(chart, 15, i);
        lower(left, ChartLong(box, 28));
        lower(top, ChartLong(box, 29));
        higher(right, ChartLong(box, 30));
        higher(bottom, ChartLong(box, 31));
    }
    const long arrows = ChartCount(chart, 14);
    for (long i = 0; i < arrows; ++i) {
        const COleDispatchDriver arrow = ChartItem(chart, 14, i);
        const long points = ChartLong(arrow, 34);
        for (int p = 0; p < points; ++p) {
            const LONG x = ChartLongAt(arrow, 32, p), y = ChartLongAt(arrow, 33, p);
            lower(left, x);
            higher(right, x);
            lower(top, y);
            higher(bottom, y);
        }
    }
    return RECT{left < 21 ? 0 : left - 20, top < 11 ? 0 : top - 10, right + 10, bottom + 40};
}

bool ExportChartPicture(const COleDispatchDriver& chart, const std::string& path) {
    const RECT r = CalcChartExtent(chart);
    COleVariant done;
    bool ok = false;
    if (chart.InvokeMethod(
            139,
            {COleVariant(path), COleVariant(static_cast<int>(r.left)),
             COleVariant(static_cast<int>(r.top)), COleVariant(static_cast<int>(r.right)),
             COleVariant(static_cast<int>(r.bottom))},
            &done) != S_OK)
        return false;
    return done.ToBool(&ok) && ok;
}

namespace {

std::mutex& LibrariesLock() {
    static std::mutex lock;
    return lock;
}
HMODULE g_brdd = nullptr;
HMODULE g_ardd = nullptr;

}  // namespace

void LoadChartPictureLibraries() {
    std::lock_guard<std::mutex> guard(LibrariesLock());
    if (g_brdd == nullptr) g_brdd = LoadLibraryA("brdd.dll");
    if (g_ardd == nullptr) g_ardd = LoadLibraryA("ardd.dll");
}

HMODULE ChartPictureLibrary() {
    std::lock_guard<std::mutex> guard(LibrariesLock());
    return g_ardd != nullptr ? g_ardd : g_brdd;
}
