/*
 * Reads area outlines from a netCDF file and state names from a text list. ReadArea looks up an
 * area's two lists through ReadAxis, checks that they match, then turns the stored shorts into
 * degrees and cuts them into closed rings wherever the start marker stands. DcwFile must be opened
 * successfully before ReadArea is called, as both work on the same netCDF id.
 */
#include "dcw_reader.h"

#include <netcdf.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace gis_basemap {

namespace {

constexpr unsigned short kPolygonStart = 65535;

struct Axis {
    int var = -1;
    std::size_t length = 0;
    double min = 0;
    double scale = 0;
};

bool ReadAxis(int nc, const std::string& name, Axis* axis, std::string* error) {
    if (nc_inq_varid(nc, name.c_str(), &axis->var) != NC_NOERR) {
        *error = "no variable " + name;
        return false;
    }
    int dims = 0;
    if (nc_inq_varndims(nc, axis->var, &dims) != NC_NOERR || dims != 1) {
        *error = name + " is not a list";
        return false;
    }
    int dim = 0;
    if (nc_inq_vardimid(nc, axis->var, &dim) != NC_NOERR ||
        nc_inq_dimlen(nc, dim, &axis->length) != NC_NOERR) {
        *error = name + " has no length";
        return false;
    }
    // The attributes must be finite and scale above zero, because ReadArea divides every value by
    // it.
    if (nc_get_att_double(nc, axis->var, "min", &axis->min) != NC_NOERR ||
        nc_get_att_double(nc, axis->var, "scale", &axis->scale) != NC_NOERR ||
        !std::isfinite(axis->min) || !std::isfinite(axis->scale) || axis->scale <= 0) {
        *error = name + " lacks its min and scale";
        return false;
    }
    return true;
}

}  // namespace

DcwFile::~DcwFile() {
    if (id_ >= 0) nc_close(id_);
}

bool DcwFile::Open(const std::string& path, std::string* error) {
    const int status = nc_open(path.c_str(), NC_NOWRITE, &id_);
    if (status != NC_NOERR) {
        // Back to -1, so the destructor does not close an id that was not opened.
        id_ = -1;
        *error = path + ": " + nc_strerror(status);
        return false;
    }
    return true;
}

bool DcwFile::ReadArea(const std::string& code, std::vector<std::vector<gis::MapPoint>>* rings,
                       std::string* error) const {
    Axis lon, lat;
    if (!ReadAxis(id_, code + "_lon", &lon, error) || !ReadAxis(id_, code + "_lat", &lat, error))
        return false;
    // The lists are paired index by index, so they must be equally long; the cap of 2^26 values
    // bounds the memory taken below.
    if (lon.length != lat.length || lon.length == 0 || lon.length > (std::size_t{1} << 26)) {
        *error = code + ": longitudes and latitudes differ in length";
        return false;
    }
    std::vector<unsigned short> xs(lon.length), ys(lat.length);
    if (nc_get_var_ushort(id_, lon.var, xs.data()) != NC_NOERR ||
        nc_get_var_ushort(id_, lat.var, ys.data()) != NC_NOERR) {
        *error = code + ": values cannot be read";
        return false;
    }
    rings->clear();
    std::vector<gis::MapPoint> ring;
    // Ends the current polygon: under three points it is dropped, otherwise its first point is
    // repeated at the end unless already there. The clear is needed after the move as well, since
    // a moved-from vector has no specified content.
    auto finish = [&] {
        if (ring.size() >= 3) {
            if (ring.front().x != ring.back().x || ring.front().y != ring.back().y)
                ring.push_back(ring.front());
            rings->push_back(std::move(ring));
        }
        ring.clear();
    };
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (xs[i] == kPolygonStart) {
            finish();
            continue;
        }
        ring.push_back(gis::MapPoint{lon.min + xs[i] / lon.scale, lat.min + ys[i] / lat.scale});
    }
    // No marker follows the last polygon, so it is ended here.
    finish();
    if (rings->empty()) {
        *error = code + ": no polygon";
        return false;
    }
    return true;
}

bool ReadStateNames(const std::string& path, const std::string& country,
                    std::vector<StateName>* states, std::string* error) {
    std::ifstream file(path);
    if (!file) {
        *error = path + ": cannot be read";
        return false;
    }
    states->clear();
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string c, code;
        if (!(words >> c >> code) || c != country) continue;
        std::string name;
        // Takes the rest of the line, so a name of several words stays whole.
        std::getline(words >> std::ws, name);
        while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
        if (code.size() != 2 || name.empty()) continue;
        states->push_back(StateName{code, name});
    }
    if (states->empty()) {
        *error = path + ": no state of " + country;
        return false;
    }
    return true;
}

}  // namespace gis_basemap
