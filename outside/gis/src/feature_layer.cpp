/*
 * Holds a named set of features made of rings, with their bounds, and a registry of drivers by
 * name. Filling a layer at construction and binding it to a source both run Measure, which works
 * out each feature's bounds and unites them into the layer's. Both also take a fresh revision
 * number, which RenderMap compares to tell whether its cached base map still fits.
 */
#include "gis/feature_layer.h"

#include <algorithm>
#include <atomic>

#include "gis/data_source.h"

namespace gis {

// The first non-empty ring seeds the bounds, so the former value of feature.bounds plays no part;
// without points the result is a default Extent.
void MeasureFeature(Feature& feature) {
    bool first = true;
    for (const auto& ring : feature.rings) {
        if (ring.empty()) continue;
        const Extent e = BoundsOf(ring);
        if (first) {
            feature.bounds = e;
            first = false;
            continue;
        }
        feature.bounds.minX = std::min(feature.bounds.minX, e.minX);
        feature.bounds.minY = std::min(feature.bounds.minY, e.minY);
        feature.bounds.maxX = std::max(feature.bounds.maxX, e.maxX);
        feature.bounds.maxY = std::max(feature.bounds.maxY, e.maxY);
    }
    if (first) feature.bounds = Extent{};
}

namespace {

std::uint64_t NextLayerRevision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

FeatureLayer::FeatureLayer() : revision_(NextLayerRevision()) {}

FeatureLayer::FeatureLayer(std::string name, std::vector<Feature> features)
    : name_(std::move(name)), features_(std::move(features)), revision_(NextLayerRevision()) {
    Measure();
}

bool FeatureLayer::Bind(FeatureClassSource& source, const std::string& name) {
    std::optional<std::vector<Feature>> features = source.FeatureClass(name);
    // Returning here leaves the former name, features and revision in place.
    if (!features) return false;
    name_ = name;
    features_ = std::move(*features);
    Measure();
    revision_ = NextLayerRevision();
    return true;
}

void FeatureLayer::Measure() {
    bounds_.reset();
    for (Feature& f : features_) {
        MeasureFeature(f);
        bool hasPoints = false;
        for (const auto& ring : f.rings) hasPoints = hasPoints || !ring.empty();
        // Skipped, or the default extent of a feature without points could stretch the layer's
        // bounds.
        if (!hasPoints) continue;
        if (!bounds_) {
            bounds_ = f.bounds;
            continue;
        }
        bounds_->minX = std::min(bounds_->minX, f.bounds.minX);
        bounds_->minY = std::min(bounds_->minY, f.bounds.minY);
        bounds_->maxX = std::max(bounds_->maxX, f.bounds.maxX);
        bounds_->maxY = std::max(bounds_->maxY, f.bounds.maxY);
    }
}

void DriverManager::Register(const std::string& name, std::shared_ptr<Driver> driver) {
    if (driver == nullptr)
        drivers_.erase(name);
    else
        drivers_[name] = std::move(driver);
}

std::shared_ptr<Driver> DriverManager::FindDriver(const std::string& name) const {
    auto it = drivers_.find(name);
    return it == drivers_.end() ? nullptr : it->second;
}

}  // namespace gis
