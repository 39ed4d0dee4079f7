// The map canvas on the base map (china.gmd of the program folder) with 10,000 points and
// 10,000 links shown whole at 1920 x 1080:
//  - a full redraw (sea, provinces, links, point pictures; the base map drawn anew each time)
//    against cairo drawing the same polygons, lines and pictures straight onto an image
//    surface, each link and picture on its own, as a program without a canvas would;
// Then the interactive steps, each the median of 21 runs against the 16 ms frame budget: a pan
// step (the extent moved by whole pixels, as a drag moves it, and redrawn), a wheel step (zoomed in
// or out by a notch and redrawn) and a hit test (the elements within two pixels of a point; the
// budget 1 ms).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "bench_timing.h"
#include "gis/map_control.h"
#include "gis/map_document.h"
#include "gis/map_renderer.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kPoints = 10000, kLinks = 10000;

std::string ProgramFolder() {
    if (const char* dir = std::getenv("TARVEX_BINARY_DIR")) return std::string(dir) + "/bin";
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "bin").string();
}

struct Scene {
    gis::MapControl map;
    std::vector<std::shared_ptr<gis::Image>> pictures;
    struct Point {
        double x, y;
        int state;
    };
    std::vector<Point> points;
    std::vector<std::pair<int, int>> links;
    bool ok = false;
};

constexpr std::uint32_t kLinkColors[] = {9923861, 3518534, 4050674, 2698711};  // 0x00BBGGRR

Scene& TheScene() {
    static Scene* scene = [] {
        auto* s = new Scene;
        const std::string folder = ProgramFolder();
        s->map.SetClientSize(kWidth, kHeight);
        if (!s->map.OpenDocument(folder + "/china.gmd")) return s;
        gis::ImageFactory factory;
        for (const char* name : {"Gray.png", "Grn.png", "Yellow.png", "Red.png"})
            s->pictures.push_back(factory.Load(folder + "/topo/img/" + name));
        for (const auto& p : s->pictures)
            if (p == nullptr) return s;
        std::mt19937 random(72);
        std::uniform_real_distribution<double> lon(98, 122), lat(22, 42), unit(0, 1);
        for (int i = 0; i < kPoints; ++i)
            s->points.push_back({lon(random), lat(random), static_cast<int>(unit(random) * 4) % 4});
        // Links join nearby points: in the order of one-degree bands of latitude, then of
        // longitude, a point links to one of the next twenty (a few pixels to a few dozen).
        std::vector<int> order(kPoints);
        for (int i = 0; i < kPoints; ++i) order[static_cast<std::size_t>(i)] = i;
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            const auto& p = s->points[static_cast<std::size_t>(a)];
            const auto& q = s->points[static_cast<std::size_t>(b)];
            return std::floor(p.y) != std::floor(q.y) ? p.y < q.y : p.x < q.x;
        });
        for (int i = 0; i < kLinks; ++i) {
            const int at = i % kPoints;
            const int next = std::min(kPoints - 1, at + 1 + static_cast<int>(unit(random) * 20));
            s->links.push_back(
                {order[static_cast<std::size_t>(at)], order[static_cast<std::size_t>(next)]});
        }
        for (std::size_t i = 0; i < s->links.size(); ++i) {
            const auto& [a, b] = s->links[i];
            auto line = std::make_shared<gis::LineElement>();
            auto symbol = std::make_shared<gis::SimpleLineSymbol>();
            symbol->SetColor(gis::Color(kLinkColors[i % 4]));
            symbol->SetWidth(gis::Length(gis::Length::kPixels, 96, 2));
            line->SetSymbol(symbol);
            gis::LineString geometry;
            geometry.Append(s->points[a].x, s->points[a].y);
            geometry.Append(s->points[b].x, s->points[b].y);
            line->SetGeometry(geometry);
            line->SetName(std::to_string(kPoints + i));
            s->map.Elements().AddElement(line, 1000);
        }
        for (std::size_t i = 0; i < s->points.size(); ++i) {
            auto marker = std::make_shared<gis::MarkerElement>();
            auto symbol = std::make_shared<gis::PictureMarkerSymbol>();
            symbol->SetImage(s->pictures[static_cast<std::size_t>(s->points[i].state)]);
            symbol->SetWidth(gis::Length(gis::Length::kPixels, 96, 18));
            symbol->SetHeight(gis::Length(gis::Length::kPixels, 96, 18));
            marker->SetSymbol(symbol);
            marker->SetGeometry({s->points[i].x, s->points[i].y});
            marker->SetName(std::to_string(i));
            s->map.Elements().AddElement(marker, 10);
        }
        s->ok = true;
        return s;
    }();
    return *scene;
}

void OursRedraw(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.ok) {
        state.SkipWithError("no base map or pictures in the program folder");
        return;
    }
    // Every redraw draws the base map too, as cairo's side does: the extent moves by a third of
    // a pixel each time (a whole-pixel move would reuse the kept picture).
    const gis::Extent home = s.map.GetExtent();
    const double third = s.map.SearchViewport().Scale() / 3;
    int turn = 0;
    for (auto _ : state) {
        const double shift = (turn++ % 2) * third;
        s.map.PutExtent({home.minX + shift, home.minY, home.maxX + shift, home.maxY});
        s.map.Redraw();
    }
    s.map.PutExtent(home);
}

// The same picture drawn with cairo alone: every polygon filled and stroked, every link stroked,
// every point's picture painted.
void CairoRedraw(benchmark::State& state) {
    Scene& s = TheScene();
    if (!s.ok) {
        state.SkipWithError("no base map or pictures in the program folder");
        return;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    const gis::Viewport view = s.map.SearchViewport();
    const auto layers = s.map.Layers();
    auto path = [&](cairo_t* cr, const std::vector<gis::MapPoint>& ring) {
        cairo_move_to(cr, view.ClientX(ring[0].x), view.ClientY(ring[0].y));
        for (std::size_t k = 1; k < ring.size(); ++k)
            cairo_line_to(cr, view.ClientX(ring[k].x), view.ClientY(ring[k].y));
        cairo_close_path(cr);
    };
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0.84, 0.9, 0.96);
        cairo_paint(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        for (const auto& layer : layers)
            for (const gis::Feature& f : layer->Features()) {
                for (const auto& ring : f.rings) path(cr, ring);
                cairo_set_source_rgb(cr, 0.95, 0.94, 0.9);
                cairo_fill(cr);
            }
        for (const auto& layer : layers) {
            for (const gis::Feature& f : layer->Features())
                for (const auto& ring : f.rings) path(cr, ring);
            cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (std::size_t i = 0; i < s.links.size(); ++i) {
            const auto& a = s.points[static_cast<std::size_t>(s.links[i].first)];
            const auto& b = s.points[static_cast<std::size_t>(s.links[i].second)];
            const std::uint32_t c = kLinkColors[i % 4];
            cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                 ((c >> 16) & 0xFF) / 255.0);
            cairo_move_to(cr, view.ClientX(a.x), view.ClientY(a.y));
            cairo_line_to(cr, view.ClientX(b.x), view.ClientY(b.y));
            cairo_stroke(cr);
        }
        for (const auto& p : s.points) {
            const double x = std::round(view.ClientX(p.x) - 9),
                         y = std::round(view.ClientY(p.y) - 9);
            cairo_set_source_surface(cr, s.pictures[static_cast<std::size_t>(p.state)]->Surface(),
                                     x, y);
            cairo_rectangle(cr, x, y, 18, 18);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    cairo_surface_destroy(surface);
}

void PrintSteps() {
    Scene& s = TheScene();
    if (!s.ok) {
        std::printf("gis steps: no base map or pictures in the program folder\n");
        tarvex_bench::Misses().push_back("gis frame budget");
        return;
    }
    const gis::Extent home = s.map.GetExtent();
    int sign = 1;
    const double redraw = tarvex_bench::MedianMs(21, [&] {
        const gis::Extent e = s.map.GetExtent();
        const double third = s.map.SearchViewport().Scale() / 3 * sign;
        sign = -sign;
        s.map.PutExtent({e.minX + third, e.minY, e.maxX + third, e.maxY});
        s.map.Redraw();
    });
    s.map.PutExtent(home);
    s.map.Redraw();
    // The periodic refresh and re-styling redraw over an unchanged extent.
    const double refresh = tarvex_bench::MedianMs(21, [&] { s.map.Redraw(); });
    const double pan = tarvex_bench::MedianMs(21, [&] {
        // A drag step: the map follows the cursor by whole pixels.
        gis::Extent e = s.map.GetExtent();
        const double scale = s.map.SearchViewport().Scale();
        const double dx = 25 * scale * sign, dy = 10 * scale * sign;
        sign = -sign;
        s.map.PutExtent({e.minX - dx, e.minY - dy, e.maxX - dx, e.maxY - dy});
        s.map.Redraw();
    });
    s.map.PutExtent(home);
    const double wheel = tarvex_bench::MedianMs(21, [&] {
        gis::Extent e = s.map.GetExtent();
        const double w = e.Width(), h = e.Height(), k = sign > 0 ? 0.25 : -0.5;
        sign = -sign;
        s.map.PutExtent({e.minX + w * k, e.minY + h * k, e.maxX - w * k, e.maxY - h * k});
        s.map.Redraw();
    });
    s.map.PutExtent(home);
    std::size_t k = 0, found = 0;
    const double hit = tarvex_bench::MedianMs(
                           21,
                           [&] {
                               const gis::Viewport view = s.map.SearchViewport();
                               for (int i = 0; i < 100; ++i) {
                                   const auto& p = s.points[(k++ * 97) % s.points.size()];
                                   found += s.map.Elements()
                                                .SearchWithinDistance({p.x + view.Scale() * 3, p.y},
                                                                      2 * view.Scale(), view)
                                                .size();
                               }
                           }) /
                       100;
    benchmark::DoNotOptimize(found);
    std::printf("gis_full_redraw_1920x1080: %.2f ms (budget 16 ms)%s\n", redraw,
                redraw <= 16 ? "" : " MISSED");
    std::printf("gis_redraw_same_extent: %.2f ms (budget 16 ms)%s\n", refresh,
                refresh <= 16 ? "" : " MISSED");
    std::printf("gis_pan_step: %.2f ms (budget 16 ms)%s\n", pan, pan <= 16 ? "" : " MISSED");
    std::printf("gis_wheel_step: %.2f ms (budget 16 ms)%s\n", wheel, wheel <= 16 ? "" : " MISSED");
    std::printf("gis_hit_test: %.4f ms (budget 1 ms)%s\n", hit, hit <= 1 ? "" : " MISSED");
    if (redraw > 16 || refresh > 16 || pan > 16 || wheel > 16 || hit > 1)
        tarvex_bench::Misses().push_back("gis frame budget");
}

void Register() {
    const auto shape = [](benchmark::internal::Benchmark* b) { b->MinTime(0.2); };
    tarvex_bench::RegisterInTurns("gis_redraw_10k_points_10k_links",
                                  {{"ours", OursRedraw}, {"cairo", CairoRedraw}}, shape, 5);
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    return tarvex_bench::RunComparisons(argc, argv, [] { PrintSteps(); });
}
