// Data-source drivers: how a connection text becomes layers of a map. A driver manager knows
// the drivers by name; a driver makes a data source, which opens a workspace from a property
// set; a workspace's feature classes bind to feature layers.
//
// No driver ships with the canvas: a manager knows only the drivers registered with it, so a
// map asking for one by name gets none and stays on its base map.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gis/feature_layer.h"
#include "gis/properties.h"

namespace gis {

// What a workspace offers as feature classes.
class FeatureClassSource {
public:
    virtual ~FeatureClassSource() = default;
    // The names of the feature classes; nothing when they cannot be listed.
    virtual std::optional<std::vector<std::string>> FeatureClassNames() = 0;
    // The features of one class; nothing when there is no such class.
    virtual std::optional<std::vector<Feature>> FeatureClass(const std::string& name) = 0;
};

class Workspace {
public:
    virtual ~Workspace() = default;
    // The workspace's feature classes; null when it offers none.
    virtual FeatureClassSource* FeatureClasses() = 0;
};

class DataSource {
public:
    virtual ~DataSource() = default;
    // Opens the source with the connection's properties; null when it cannot be opened.
    virtual std::shared_ptr<Workspace> Open(const Properties& properties) = 0;
};

class Driver {
public:
    virtual ~Driver() = default;
    // Whether the driver has a filter text of its own to offer.
    virtual bool HasFilter() = 0;
    virtual std::string FilterText() = 0;
    // A data source of this driver; null when none can be made.
    virtual std::shared_ptr<DataSource> CreateDataSource() = 0;
};

class DriverManager {
public:
    // Registers (or replaces, or with null removes) the driver of `name`.
    void Register(const std::string& name, std::shared_ptr<Driver> driver);
    // The driver of `name` (case-sensitive); null when none is registered.
    std::shared_ptr<Driver> FindDriver(const std::string& name) const;

private:
    std::map<std::string, std::shared_ptr<Driver>> drivers_;
};

}  // namespace gis
