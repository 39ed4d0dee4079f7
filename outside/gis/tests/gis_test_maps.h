// Small map documents and elements for the canvas's tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gis/elements.h"
#include "gis/map_document.h"

namespace gis_test {

// A square ring with corners (x0, y0) and (x1, y1), closed (first point repeated).
inline std::vector<gis::MapPoint> Square(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

// "Land" (one square 100..120 E, 20..40 N) and "Regions" (its two halves, west and east) over
// a box of 90..130 E, 10..50 N.
inline gis::MapDocument TwoRegionDocument() {
    gis::MapDocument doc;
    doc.bounds = gis::Extent{90, 10, 130, 50};
    doc.layers.push_back(std::make_shared<gis::FeatureLayer>(
        "Land", std::vector<gis::Feature>{{"Land", {Square(100, 20, 120, 40)}, {}}}));
    doc.layers.push_back(std::make_shared<gis::FeatureLayer>(
        "Regions", std::vector<gis::Feature>{{"West", {Square(100, 20, 110, 40)}, {}},
                                             {"East", {Square(110, 20, 120, 40)}, {}}}));
    return doc;
}

inline std::shared_ptr<gis::MarkerElement> Marker(const std::string& name, double x, double y,
                                                  double pixels = 18) {
    auto marker = std::make_shared<gis::MarkerElement>();
    auto symbol = std::make_shared<gis::PictureMarkerSymbol>();
    symbol->SetWidth(gis::Length(gis::Length::kPixels, 96, pixels));
    symbol->SetHeight(gis::Length(gis::Length::kPixels, 96, pixels));
    marker->SetSymbol(symbol);
    marker->SetGeometry(gis::MapPoint{x, y});
    marker->SetName(name);
    return marker;
}

inline std::shared_ptr<gis::LineElement> Line(const std::string& name,
                                              std::vector<gis::MapPoint> points,
                                              std::uint32_t bgr = 0x0000FF, double width = 2) {
    auto line = std::make_shared<gis::LineElement>();
    auto symbol = std::make_shared<gis::SimpleLineSymbol>();
    symbol->SetColor(gis::Color(bgr));
    symbol->SetStyle(0);
    symbol->SetWidth(gis::Length(gis::Length::kPixels, 96, width));
    line->SetSymbol(symbol);
    gis::LineString geometry;
    for (const auto& p : points) geometry.Append(p.x, p.y);
    line->SetGeometry(geometry);
    line->SetName(name);
    return line;
}

}  // namespace gis_test
