// The base-map generator, run at build time:
//   gis-basemap map <dcw-gmt.nc> <dcw-states.txt> <out.gmd> [tolerance in degrees, 0.005]
//     China ("CN") and its provinces from the Digital Chart of the World, simplified, written as
//     a map document: layer "China" (one feature), layer "Provinces" (one feature a province,
//     named as dcw-states.txt names it).
//   gis-basemap pictures <folder>
//     The points' state pictures Grn.png, Yellow.png, Red.png and Gray.png, 18 x 18.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dcw_reader.h"
#include "gis/map_document.h"
#include "simplify.h"

namespace {

// Returns 1 so that callers can pass it on as the exit code; a usage error in main gives 2.
int Fail(const std::string& message) {
    std::fprintf(stderr, "gis-basemap: %s\n", message.c_str());
    return 1;
}

// Reads one area, simplifies each ring and measures what is left. before is added to, not set, so
// that MakeMap can sum it over all areas.
bool SimplifiedFeature(const gis_basemap::DcwFile& dcw, const std::string& code,
                       const std::string& name, double tolerance, gis::Feature* feature,
                       std::size_t* before, std::string* error) {
    std::vector<std::vector<gis::MapPoint>> rings;
    if (!dcw.ReadArea(code, &rings, error)) return false;
    feature->name = name;
    feature->rings.clear();
    for (const auto& ring : rings) {
        *before += ring.size();
        std::vector<gis::MapPoint> kept = gis_basemap::SimplifyRing(ring, tolerance);
        // A ring smaller than the tolerance, such as a tiny island, comes back empty and is left
        // out; the area fails only if no ring remains.
        if (!kept.empty()) feature->rings.push_back(std::move(kept));
    }
    if (feature->rings.empty()) {
        *error = code + ": nothing left after simplifying";
        return false;
    }
    // Measured once the rings are final; MakeMap takes the document's bounds from country.bounds.
    gis::MeasureFeature(*feature);
    return true;
}

int MakeMap(const std::string& dcwPath, const std::string& statesPath, const std::string& out,
            double tolerance) {
    // isfinite is needed for NaN, which would pass both comparisons: NaN < 0 and NaN > 1 are
    // false.
    if (!std::isfinite(tolerance) || tolerance < 0 || tolerance > 1)
        return Fail("the tolerance must lie within 0..1 degrees");
    std::string error;
    gis_basemap::DcwFile dcw;
    if (!dcw.Open(dcwPath, &error)) return Fail(error);
    std::vector<gis_basemap::StateName> states;
    if (!gis_basemap::ReadStateNames(statesPath, "CN", &states, &error)) return Fail(error);

    std::size_t before = 0;
    gis::Feature country;
    if (!SimplifiedFeature(dcw, "CN", "China", tolerance, &country, &before, &error))
        return Fail(error);
    std::vector<gis::Feature> provinces;
    for (const auto& state : states) {
        gis::Feature province;
        // "CN" + "BJ" asks for area CNBJ. One province that fails ends the run before the map is
        // written.
        if (!SimplifiedFeature(dcw, "CN" + state.code, state.name, tolerance, &province, &before,
                               &error))
            return Fail(error);
        provinces.push_back(std::move(province));
    }
    gis::MapDocument doc;
    // Bounds and point counts are taken before country and provinces are moved into the layers,
    // which may leave them empty.
    doc.bounds = country.bounds;
    std::size_t after = 0;
    for (const auto& ring : country.rings) after += ring.size();
    for (const auto& p : provinces)
        for (const auto& ring : p.rings) after += ring.size();
    doc.layers.push_back(std::make_shared<gis::FeatureLayer>(
        "China", std::vector<gis::Feature>{std::move(country)}));
    doc.layers.push_back(std::make_shared<gis::FeatureLayer>("Provinces", std::move(provinces)));
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    if (!gis::SaveMapDocument(out, doc)) return Fail(out + ": cannot be written");
    // Counts states, not provinces: that vector has been moved away, and each state gave one
    // province.
    std::printf("gis-basemap: %s: %zu provinces, %zu of %zu points kept\n", out.c_str(),
                states.size(), after, before);
    return 0;
}

// A dot of the state's colour with a darker rim and a soft light from the upper left.
bool DrawStatePicture(const std::string& path, double r, double g, double b) {
    constexpr int kSize = 18;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    const double c = kSize / 2.0;
    // With c = 9 the light runs from a circle of radius 1 round (6.5, 6.5) to one of radius 8
    // round (9, 9), which covers the dot of radius 7.5.
    cairo_pattern_t* light = cairo_pattern_create_radial(c - 2.5, c - 2.5, 1, c, c, c - 1);
    // A cairo colour part ends at 1: yellow's red, 242 / 255 = 0.95, would otherwise reach 1.30.
    cairo_pattern_add_color_stop_rgb(light, 0, std::min(1.0, r + 0.35), std::min(1.0, g + 0.35),
                                     std::min(1.0, b + 0.35));
    cairo_pattern_add_color_stop_rgb(light, 1, r, g, b);
    cairo_arc(cr, c, c, c - 1.5, 0, 2 * M_PI);
    cairo_set_source(cr, light);
    // Keeps the path for the rim's stroke. The rim is 1.5 wide, so it reaches 7.5 + 0.75 = 8.25
    // from the centre and stays inside the 18 pixels.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, r * 0.55, g * 0.55, b * 0.55);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_pattern_destroy(light);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

int MakePictures(const std::string& folder) {
    std::error_code ec;
    // The error code keeps a failure here from throwing; a folder that could not be made shows
    // when the first picture cannot be written.
    std::filesystem::create_directories(folder, ec);
    struct Picture {
        const char* file;
        int r, g, b;
    };
    // The links' state colours, and a neutral grey for points without a state.
    const Picture pictures[] = {{"Grn.png", 70, 176, 53},
                                {"Yellow.png", 242, 206, 61},
                                {"Red.png", 215, 45, 41},
                                {"Gray.png", 150, 150, 150}};
    for (const Picture& p : pictures)
        if (!DrawStatePicture(folder + "/" + p.file, p.r / 255.0, p.g / 255.0, p.b / 255.0))
            return Fail(folder + "/" + p.file + ": cannot be written");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    // The argument count is checked along with the mode, so the argv entries used here exist.
    if (mode == "map" && (argc == 5 || argc == 6))
        return MakeMap(argv[2], argv[3], argv[4],
                       argc == 6 ? std::strtod(argv[5], nullptr) : 0.005);
    if (mode == "pictures" && argc == 3) return MakePictures(argv[2]);
    std::fprintf(stderr,
                 "usage: gis-basemap map <dcw-gmt.nc> <dcw-states.txt> <out.gmd> [tolerance]\n"
                 "       gis-basemap pictures <folder>\n");
    return 2;
}
