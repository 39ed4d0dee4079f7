// Feeds arbitrary bytes to the flow-chart control's readers. The first byte picks the reader
// (modulo 2):
//   0  the rest as a chart file: read into a chart holding a few items; on success the chart is
//      drawn into a small bitmap, hit-tested, laid out and written again, and the text written
//      must read back; on failure the chart must be unchanged;
//   1  a font description: structure size, size, weight, charset and flags from the first bytes,
//      the rest a UTF-16 face name; a font made from it answers every member.
#include <cstdint>
#include <cstring>
#include <string>

#include "flowchart/flow_chart.h"
#include "flowchart/flow_chart_file.h"
#include "flowchart/flow_chart_layout.h"
#include "flowchart/flow_chart_paint.h"
#include "platform/gdi_surface.h"
#include "platform/ole_font.h"

namespace {

void FuzzChartFile(const std::uint8_t* data, size_t size) {
    flowchart::FlowChart chart;
    chart.SetClientSize(200, 150);
    flowchart::Box* a = chart.AddBox(10, 10, 30, 30);
    flowchart::Box* b = chart.AddBox(100, 10, 30, 30);
    chart.AddArrow(a, b);
    const std::string before = flowchart::ChartToXml(chart);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!flowchart::ChartFromXml(text, chart)) {
        if (flowchart::ChartToXml(chart) != before) __builtin_trap();
        return;
    }
    std::uint32_t* bits = nullptr;
    HBITMAP surface = tarvex::gfx::CreateDib32(200, 150, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, surface);
    flowchart::PaintChart(chart, dc, flowchart::ChartView::Of(chart), RECT{0, 0, 200, 150}, true);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(surface);
    chart.HitTest(POINT{50, 50});
    const std::string written = flowchart::ChartToXml(chart);
    flowchart::FlowChart again;
    if (!flowchart::ChartFromXml(written, again)) __builtin_trap();
    if (chart.Boxes().size() <= 200)
        flowchart::MakeLayout(flowchart::kLayeredLayoutProgId)->Arrange(chart);
}

void FuzzFontDesc(const std::uint8_t* data, size_t size) {
    if (size < 16) return;
    FONTDESC desc{};
    std::uint32_t structSize = 0;
    std::memcpy(&structSize, data, 4);
    desc.cbSizeofstruct = (structSize & 1) != 0 ? sizeof(FONTDESC) : structSize;
    std::memcpy(&desc.cySize.int64, data + 4, 8);
    desc.sWeight = static_cast<SHORT>(data[12] | (data[13] << 8));
    desc.sCharset = static_cast<SHORT>(data[14] | ((data[15] & 0x81) << 8));
    desc.fItalic = data[15] & 2;
    desc.fUnderline = data[15] & 4;
    desc.fStrikethrough = data[15] & 8;
    std::u16string name;
    for (size_t i = 16; i + 1 < size; i += 2)
        name.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    desc.lpstrName = (data[15] & 16) != 0 ? nullptr : name.data();
    std::shared_ptr<IDispatch> font;
    if (OleCreateFontIndirect(&desc, &font) != S_OK) return;
    COleDispatchDriver d(font);
    COleVariant v;
    for (DISPID id = 0; id <= 8; ++id) d.GetProperty(id, &v);
    FontHeightFromSize(desc.cySize.int64);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    if (data[0] % 2 == 0)
        FuzzChartFile(data + 1, size - 1);
    else
        FuzzFontDesc(data + 1, size - 1);
    return 0;
}
