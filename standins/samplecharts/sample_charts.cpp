#include "standins/sample_charts.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "flowchart/flow_chart_file.h"

namespace standins {

namespace {

using flowchart::Arrow;
using flowchart::Box;
using flowchart::FlowChart;

// How the editors make a box of each kind: a picture box of 30 by 30 with its text below, a
// value box showing its text only, a static device with the picture the operator gave it.
enum class BoxKind { kPicture, kValue, kStaticPicture };

struct BoxPlan {
    LONG id;
    const char* key;
    const char* text;
    LONG left, top, width, height;
    BoxKind kind;
    const char* resource;  // a picture of the editors' picture module, or none
};

struct ArrowPlan {
    LONG id;
    const char* tag;  // the line's text tag; none for an arrow known by its id alone
    LONG from, to;    // box ids
    int penStyle;     // the line style the record keeps
    int width;
    int bend;  // 0 straight; otherwise a curve whose control points lie this far aside
};

struct ChartPlan {
    const char* key;
    const char* folder;
    RECT extents;
    std::vector<BoxPlan> boxes;
    std::vector<ArrowPlan> arrows;
};

constexpr const char* kPictureModule = "ardd.dll";
constexpr COLORREF kLineColour = RGB(21, 109, 151);

// The head office: the core switch above, the Windows server, an unknown hub and the floor's map
// below it, the patch panel beside it, all below the top rows, where a rescan places what the
// chart does not show (the other devices, the hubs again). Both IP lines and the map line run
// between the switch and the server (bent apart), the sub-line from the switch into the floor's
// map.
const ChartPlan& HeadOffice() {
    static const ChartPlan plan{
        "Topo.1",
        "maps/topo1",
        {0, 0, 800, 600},
        {
            {1, "1.SD.4", "core-sw01", 360, 200, 30, 30, BoxKind::kPicture, nullptr},
            {2, "1.SD.1", "app-win01", 160, 400, 30, 30, BoxKind::kPicture, nullptr},
            {3, "Hub1", "Unknown device", 360, 400, 30, 30, BoxKind::kPicture, "SWITCH_B_WHITE"},
            {4, "Topo.1.ST.1", "Floor 1", 560, 400, 30, 30, BoxKind::kPicture, "REPOSITORY_GREEN"},
            {5, "Topo.1.prop.static.1", "Patch panel", 560, 200, 30, 30, BoxKind::kStaticPicture,
             nullptr},
        },
        {
            {1, "1", 1, 2, PS_SOLID, 2, 0},
            {2, "2", 1, 2, PS_SOLID, 2, 24},
            {3, "Topo.1.subline.1", 1, 4, PS_SOLID, 2, 0},
            {0, "Topo.1.prop.line.1", 1, 2, PS_SOLID, 2, -24},
        },
    };
    return plan;
}

// The business view: the Windows server and the core switch side by side, each with its value
// box below it, the customers above them and the database tier's map to the right; the line
// from the server to the switch dashed, as its record keeps it.
const ChartPlan& BusinessView() {
    static const ChartPlan plan{
        "Logic.SD.1.prop.TopoFile.1",
        "maps/logic1",
        {0, 0, 1024, 768},
        {
            {1, "1.SD.1", "app-win01", 120, 260, 30, 30, BoxKind::kPicture, nullptr},
            {2, "1.SD.4", "core-sw01", 420, 260, 30, 30, BoxKind::kPicture, nullptr},
            {3, "Logic.SD.1.prop.quota.1", "CPU", 90, 340, 90, 20, BoxKind::kValue, nullptr},
            {4, "Logic.SD.1.prop.quota.2", "", 390, 340, 90, 20, BoxKind::kValue, nullptr},
            {5, "Logic.SD.1.prop.static.1", "Customers", 270, 100, 30, 30, BoxKind::kStaticPicture,
             nullptr},
            {6, "Logic.SD.1.SD.1", "Database tier", 680, 260, 30, 30, BoxKind::kPicture,
             "REPOSITORY_GREEN"},
        },
        {
            {1, nullptr, 1, 2, PS_DASH, 2, 0},
        },
    };
    return plan;
}

const ChartPlan* FindPlan(const std::string& key) {
    for (const ChartPlan* plan : {&HeadOffice(), &BusinessView()})
        if (key == plan->key) return plan;
    return nullptr;
}

void DrawBox(FlowChart& chart, const BoxPlan& plan) {
    Box* box = chart.AddBox(plan.left, plan.top, plan.width, plan.height);
    box->id = plan.id;
    box->key = plan.key;
    box->text = plan.text;
    box->settings.Put(12, 0, COleVariant::Bool(true));
    box->settings.Put(14, 0, COleVariant(plan.text));
    if (plan.kind == BoxKind::kValue) {
        // Text only, on the value box's fill.
        box->settings.Put(9, 0, COleVariant(37));
        box->settings.Put(1, 0, COleVariant(10));
        box->settings.Put(99, 0, COleVariant(1));
        box->settings.Put(85, 0, COleVariant(100));
        box->fillColour = RGB(230, 240, 250);
        box->settings.Put(5, 0, COleVariant(static_cast<int>(RGB(21, 109, 151))));
        return;
    }
    box->settings.Put(9, 0, COleVariant(1000));
    box->settings.Put(47, 0, COleVariant(0));
    box->settings.Put(39, 0, COleVariant(0));
    box->settings.Put(40, 0, COleVariant(0));
    // A picture box keeps its size: handles resize it by at most its frame.
    for (int index : {1, 3}) box->settings.Put(90, index, COleVariant(int(plan.width + 4)));
    for (int index : {2, 4}) box->settings.Put(90, index, COleVariant(int(plan.height + 4)));
    if (plan.resource != nullptr) box->pictureSource = {kPictureModule, plan.resource};
}

void DrawArrow(FlowChart& chart, const ArrowPlan& plan) {
    Arrow* arrow = chart.AddArrow(chart.FindBox(plan.from), chart.FindBox(plan.to));
    arrow->id = plan.id;
    if (plan.tag != nullptr) arrow->tag = COleVariant(plan.tag);
    arrow->penStyle = plan.penStyle;
    arrow->penWidth = plan.width;
    arrow->colour = kLineColour;
    arrow->head = flowchart::kArrowHeadNone;
    arrow->settings.Put(17, 0, COleVariant::Bool(true));
    arrow->settings.Put(30, 0, COleVariant(0));
    arrow->settings.Put(31, 0, COleVariant(0));
    if (plan.bend != 0) {
        arrow->style = flowchart::kArrowStyleCurve;
        chart.Route(arrow);
        // The two control points pushed aside, across the line from its origin to its end.
        const POINT a = arrow->points.front(), b = arrow->points.back();
        const LONG dx = b.x - a.x, dy = b.y - a.y;
        const LONG length = std::max<LONG>(1, std::abs(dx) + std::abs(dy));
        for (std::size_t i = 1; i + 1 < arrow->points.size(); ++i) {
            arrow->points[i].x += -dy * plan.bend / length;
            arrow->points[i].y += dx * plan.bend / length;
        }
    }
}

}  // namespace

const std::vector<SampleChart>& SampleCharts() {
    static const std::vector<SampleChart> charts{
        {HeadOffice().key, HeadOffice().folder},
        {BusinessView().key, BusinessView().folder},
    };
    return charts;
}

bool BuildSampleChart(const std::string& key, FlowChart& chart) {
    const ChartPlan* plan = FindPlan(key);
    if (plan == nullptr) return false;
    const RECT& r = plan->extents;
    chart.SetDocExtents(r.left, r.top, r.right, r.bottom);
    // Both maps keep the font record of Tahoma at 6.5 points, which the editors give the chart.
    chart.font.name = "Tahoma";
    chart.font.size = 6.5;
    for (const BoxPlan& box : plan->boxes) DrawBox(chart, box);
    for (const ArrowPlan& arrow : plan->arrows) DrawArrow(chart, arrow);
    chart.ClearSelection();
    return true;
}

std::string SampleChartText(const std::string& key) {
    FlowChart chart;
    if (!BuildSampleChart(key, chart)) return std::string();
    return flowchart::ChartToXml(chart);
}

bool WriteSampleCharts(const std::string& fixtures, std::string* error) {
    for (const SampleChart& sample : SampleCharts()) {
        const std::filesystem::path path =
            std::filesystem::path(fixtures) / sample.folder / (sample.key + ".fcs");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::string text = SampleChartText(sample.key);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            if (error != nullptr) *error = path.string() + ": cannot be written";
            return false;
        }
    }
    return true;
}

}  // namespace standins
