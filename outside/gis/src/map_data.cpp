/*
 * Fills a map control from a connection string and redraws it. The word xdb selects the base map
 * file in the program folder; other text is parsed as properties and followed from driver to data
 * source, workspace and feature classes, with a separate code for each step that is missing. Each
 * class that binds is offered to the map as a layer.
 */
#include "gis/map_data.h"

#include <memory>

#include "platform/debug_output.h"

namespace gis {

int OpenMapData(MapControl& map, std::string_view connection, const std::string& programFolder,
                const DriverManager& drivers) {
    if (connection == "xdb") {
        std::string path = programFolder;
        if (!path.empty() && path.back() != '/') path += '/';
        map.OpenDocument(path + kBaseMapFile, "");
        map.Redraw();
        return kMapDataOpened;
    }
    Properties properties;
    if (!properties.Parse(connection, ";")) return kMapDataBadConnection;
    // Set after parsing, so a DriverName in the connection string is overridden.
    properties.Set("DriverName", "Oracle");
    std::shared_ptr<Driver> driver = drivers.FindDriver(properties.Get("DriverName"));
    if (driver == nullptr) return kMapDataNoDriver;
    if (driver->HasFilter() && properties.Get("Filter").empty()) {
        const std::string filter = driver->FilterText();
        if (!filter.empty()) properties.Set("Filter", filter);
    }
    std::shared_ptr<DataSource> source = driver->CreateDataSource();
    if (source == nullptr) return kMapDataNoSource;
    std::shared_ptr<Workspace> workspace = source->Open(properties);
    if (workspace == nullptr) return kMapDataNoWorkspace;
    FeatureClassSource* classes = workspace->FeatureClasses();
    if (classes == nullptr) return kMapDataNoFeatureClasses;
    const auto names = classes->FeatureClassNames();
    if (!names) OutputDebugString("GetFeatureClassNames Failed!");
    if (names) {
        for (std::size_t i = 0; i < names->size(); ++i) {
            auto layer = std::make_shared<FeatureLayer>();
            // AddLayer cuts the position to the layers present, so the order of names survives a
            // failure: on a map without added layers, if name 1 of 0, 1, 2 does not bind, name 2
            // lands at index 1.
            if (layer->Bind(*classes, (*names)[i])) map.AddLayer(layer, static_cast<int>(i));
        }
    }
    map.Redraw();
    return kMapDataOpened;
}

int OpenMapData(MapControl& map, std::string_view connection, const std::string& programFolder) {
    // With an empty registry, xdb is the only connection that can open.
    const DriverManager none;
    return OpenMapData(map, connection, programFolder, none);
}

}  // namespace gis
