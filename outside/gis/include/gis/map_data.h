// Opening a map's data from the console's connection setting ("con" of config.ini): "xdb" (the
// default) opens the base map document "china.gmd" of the program folder; any other text is a
// connection to a spatial database, parsed as ";"-separated "name=value" pieces and opened
// through the driver of the name "Oracle". The connection text may hold credentials: nothing
// here writes it, or any value parsed from it, anywhere.
#pragma once

#include <string>
#include <string_view>

#include "gis/data_source.h"
#include "gis/map_control.h"

namespace gis {

// Result codes of OpenMapData.
constexpr int kMapDataOpened = 1;
constexpr int kMapDataNoDriverManager = -1;
constexpr int kMapDataNoProperties = -2;
constexpr int kMapDataBadConnection = -3;  // the only one a host tells its operator about
constexpr int kMapDataNoDriver = -5;
constexpr int kMapDataNoSource = -6;
constexpr int kMapDataNoWorkspace = -7;
constexpr int kMapDataNoFeatureClasses = -8;

constexpr const char* kBaseMapFile = "china.gmd";

// Opens the map data of `connection` on `map` and redraws it on success. "xdb" (compared
// case-sensitively) opens <programFolder>/china.gmd and answers 1 whether or not that file
// could be read (an unreadable one leaves the map empty). Otherwise: the connection text's
// pieces into a property set (refused: -3), "DriverName" set to "Oracle" and that driver
// looked up in `drivers` (none: -5); a driver with a filter of its own fills an empty
// "Filter"; its data source (none: -6) opens a workspace (none: -7) offering feature classes
// (none: -8); every class named binds a feature layer added at its index; 1. A workspace that
// cannot list its classes writes one line to the debugger output and opens no layer.
int OpenMapData(MapControl& map, std::string_view connection, const std::string& programFolder,
                const DriverManager& drivers);

// The same with the canvas's own driver manager, which knows no driver.
int OpenMapData(MapControl& map, std::string_view connection, const std::string& programFolder);

}  // namespace gis
