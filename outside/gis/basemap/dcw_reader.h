// Reading outlines from the Digital Chart of the World file of Debian's gmt-dcw ("dcw-gmt.nc",
// netCDF). An area of code XX (a country "CN", a state "CNBJ") is two variables XX_lon and
// XX_lat of unsigned shorts; a value v stands for min + v / scale (attributes of the variable),
// and the value 65535 in XX_lon starts a new polygon.
#pragma once

#include <string>
#include <vector>

#include "gis/map_types.h"

namespace gis_basemap {

class DcwFile {
public:
    DcwFile() = default;
    ~DcwFile();
    DcwFile(const DcwFile&) = delete;
    DcwFile& operator=(const DcwFile&) = delete;

    // False (with a reason in `error`) when the file cannot be opened as netCDF.
    bool Open(const std::string& path, std::string* error);
    // The polygons of area `code`, each closed; false (with a reason) when the variables are
    // missing, differ in length, lack their attributes or hold no polygon.
    bool ReadArea(const std::string& code, std::vector<std::vector<gis::MapPoint>>* rings,
                  std::string* error) const;

private:
    int id_ = -1;
};

struct StateName {
    std::string code;  // two letters, "BJ"
    std::string name;  // "Beijing"
};

// The states of `country` listed in dcw-states.txt ("CN BJ Beijing" lines), in file order.
bool ReadStateNames(const std::string& path, const std::string& country,
                    std::vector<StateName>* states, std::string* error);

}  // namespace gis_basemap
