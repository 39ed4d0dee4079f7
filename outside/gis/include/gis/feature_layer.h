// Layers of named polygons under the elements: the base map's country and provinces, or the
// feature classes of a data source bound through a driver.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gis/map_types.h"

namespace gis {

class FeatureClassSource;

// A named area: one or more rings (outer boundaries and islands), each closed by drawing.
struct Feature {
    std::string name;
    std::vector<std::vector<MapPoint>> rings;
    Extent bounds;  // of all its rings
};

class FeatureLayer {
public:
    FeatureLayer();
    FeatureLayer(std::string name, std::vector<Feature> features);

    const std::string& Name() const { return name_; }
    const std::vector<Feature>& Features() const { return features_; }
    // The bounds of every feature; nothing for an empty layer.
    const std::optional<Extent>& Bounds() const { return bounds_; }

    // Binds the layer to the feature class `name` of `source`: the layer takes that class's
    // name and features. False (the layer unchanged) when the source has no such class.
    bool Bind(FeatureClassSource& source, const std::string& name);
    // A number no other layer content in the process has had: new for every layer made and
    // every binding (a drawing cache compares it).
    std::uint64_t Revision() const { return revision_; }

private:
    void Measure();
    std::string name_;
    std::vector<Feature> features_;
    std::optional<Extent> bounds_;
    std::uint64_t revision_;
};

// Computes a feature's bounds from its rings.
void MeasureFeature(Feature& feature);

}  // namespace gis
