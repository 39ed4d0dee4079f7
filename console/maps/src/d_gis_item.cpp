/*
 * Loads and saves a map item, a point or a link, as named properties of a server key. Two tables
 * pair property names with members of CDGisItem, one in writing order and one in reading order,
 * and the load, append and save methods loop over them instead of naming fields. A point uses the
 * first eight entries of a table, a link uses the whole of it, and IsLink decides which applies.
 */
#include "console/maps/d_gis_item.h"

#include <string_view>

#include "console/data/data_host.h"
#include "console/data/key_properties.h"
#include "console/maps/gis_pro_set.h"
#include "datalane/datalane.h"
#include "platform/debug_output.h"

namespace {

constexpr unsigned kGisItemMode = 8;

void GisItemDebug(const std::string& line) { OutputDebugString((line + "\r\n").c_str()); }

// One stored field: its property name and where it lives in the item.
enum class GisField { kInt, kText, kDouble };
// Just the member pointer that matches `kind` is set and the other two are null, so `kind` has to
// be checked before one is used.
struct GisProperty {
    const char* name;
    GisField kind;
    int CDGisItem::*number;
    std::string CDGisItem::*text;
    double CDGisItem::*coordinate;
};

// The three builders keep `kind` and pointer in step, so a table entry cannot name one type and
// point to another.
constexpr GisProperty Int(const char* name, int CDGisItem::*field) {
    return {name, GisField::kInt, field, nullptr, nullptr};
}
constexpr GisProperty Text(const char* name, std::string CDGisItem::*field) {
    return {name, GisField::kText, nullptr, field, nullptr};
}
constexpr GisProperty Coordinate(const char* name, double CDGisItem::*field) {
    return {name, GisField::kDouble, nullptr, nullptr, field};
}

// The order in which a key is written (points: the first eight).
constexpr GisProperty kGisWritten[] = {
    Int("zq_id", &CDGisItem::m_nId),
    Int("zq_type", &CDGisItem::m_nType),
    Text("zq_lable", &CDGisItem::m_strLabel),
    Text("zq_TopId", &CDGisItem::m_strTopId),
    Text("zq_EndTopId", &CDGisItem::m_strEndTopId),
    Int("zq_statue", &CDGisItem::m_nState),
    Coordinate("lgi_lt", &CDGisItem::m_dBeginY),
    Coordinate("li_rb", &CDGisItem::m_dBeginX),
    Int("zq_BGisId", &CDGisItem::m_nBGisId),
    Int("zq_EGisId", &CDGisItem::m_nEGisId),
    Text("zq_deviceId", &CDGisItem::m_strDeviceId),
    Text("zq_EnddeviceId", &CDGisItem::m_strEndDeviceId),
    Coordinate("lgie_lt", &CDGisItem::m_dEndY),
    Coordinate("lie_rb", &CDGisItem::m_dEndX),
    Int("zq_bPos", &CDGisItem::m_nBPos),
    Int("zq_ePos", &CDGisItem::m_nEPos),
};
// This one count cuts both tables. Their first eight entries must therefore be the same set of
// properties, though the order differs: "zq_statue" is sixth when written and third when read. A
// new point property has to go into the front part of both, with this number raised.
constexpr std::size_t kGisPointProperties = 8;

// The order in which a key is read (the state before the texts).
constexpr GisProperty kGisRead[] = {
    Int("zq_id", &CDGisItem::m_nId),
    Int("zq_type", &CDGisItem::m_nType),
    Int("zq_statue", &CDGisItem::m_nState),
    Text("zq_lable", &CDGisItem::m_strLabel),
    Text("zq_TopId", &CDGisItem::m_strTopId),
    Text("zq_EndTopId", &CDGisItem::m_strEndTopId),
    Coordinate("lgi_lt", &CDGisItem::m_dBeginY),
    Coordinate("li_rb", &CDGisItem::m_dBeginX),
    Int("zq_BGisId", &CDGisItem::m_nBGisId),
    Int("zq_EGisId", &CDGisItem::m_nEGisId),
    Text("zq_deviceId", &CDGisItem::m_strDeviceId),
    Text("zq_EnddeviceId", &CDGisItem::m_strEndDeviceId),
    Coordinate("lgie_lt", &CDGisItem::m_dEndY),
    Coordinate("lie_rb", &CDGisItem::m_dEndX),
    Int("zq_bPos", &CDGisItem::m_nBPos),
    Int("zq_ePos", &CDGisItem::m_nEPos),
};

bool ReadGisProperty(const PropertyList& properties, const GisProperty& field, CDGisItem& item) {
    switch (field.kind) {
        case GisField::kInt:
            return GetIntFromProSet(properties, field.name, item.*field.number);
        case GisField::kText:
            return GetStringFromProSet(properties, field.name, item.*field.text);
        case GisField::kDouble:
            return GetDoubleFromProSet(properties, field.name, item.*field.coordinate);
    }
    return false;
}

// Wraps one member in the value type that the key functions take. The property is stored as an
// integer, text or double according to `kind`.
vorn::VariableData GisValue(const GisProperty& field, const CDGisItem& item) {
    vorn::VariableData value;
    switch (field.kind) {
        case GisField::kInt:
            value.SetInt(item.*field.number);
            break;
        case GisField::kText:
            value.SetString((item.*field.text).c_str());
            break;
        case GisField::kDouble:
            value.SetDouble(item.*field.coordinate);
            break;
    }
    return value;
}

// A link has 16 properties, a point 8.
std::size_t GisPropertyCount(const CDGisItem& item) {
    return item.IsLink() ? std::size(kGisWritten) : kGisPointProperties;
}

}  // namespace

// The name comes from the id alone, so items under the same parent need different ids: id 7 gives
// "Gis_7".
std::string CDGisItem::KeyName() const { return "Gis_" + std::to_string(m_nId); }

// Moves the caller's handle to `path` and reads the item from there. It returns 1 when the needed
// properties were found and 0 otherwise, with the reason in the debug output.
int CDGisItem::LoadGisItem(void*& key, const std::string& path) {
    if (ReopenSubKey(key, path, kGisItemMode) != kKeyOk) {
        GisItemDebug("LoadGisItem: cannot reach " + path);
        return 0;
    }
    PropertyList properties;
    if (SelectKeyPropertys(key, properties) != kKeyOk) {
        GisItemDebug("LoadGisItem: cannot read the properties of " + path);
        return 0;
    }
    std::string missing;
    if (ReadProperties(properties, missing) == 1) return 1;
    GisItemDebug("LoadGisItem: " + path + " lacks " + missing);
    return 0;
}

// Fields are filled one after another, so when a property is missing the ones before it already
// hold new values. On a 0 the item should not be taken as either the old or the new one.
int CDGisItem::ReadProperties(const PropertyList& properties, std::string& missing) {
    for (std::size_t i = 0; i < std::size(kGisRead); ++i) {
        // The question is put only after the first eight fields are in, so that it is answered
        // from the loaded item, whose type is among them. A point ends here and needs no link
        // properties.
        if (i == kGisPointProperties && !IsLink()) return 1;
        if (!ReadGisProperty(properties, kGisRead[i], *this)) {
            missing = kGisRead[i].name;
            return 0;
        }
    }
    return 1;
}

// Adds the properties to a key the caller has already opened, whereas SaveGisItem finds the item's
// key itself and edits the properties there.
void CDGisItem::AppendProperties(void*& key) const {
    for (std::size_t i = 0; i < GisPropertyCount(*this); ++i) {
        vorn::VariableData value = GisValue(kGisWritten[i], *this);
        AppendProperty(key, kGisWritten[i].name, value);
    }
}

int CDGisItem::SaveGisItem(void*& key) const {
    try {
        // For id 7 this is "GIS\Gis_7", relative to the handle passed in or, on the second try, to
        // "ZQ_INI".
        const std::string path = "GIS\\" + KeyName();
        if (ReopenSubKey(key, path, kGisItemMode) != kKeyOk) {
            // The old handle is closed before OpenKey puts a new one in its place, as it would
            // otherwise be lost. `key` is a reference, so the caller goes on with the new handle
            // and must not keep a copy of the old one.
            CloseCTHandle(key);
            if (OpenKey(GetDataHost().GetServerAddress(), "ZQ_INI", path, key, kGisItemMode) !=
                kKeyOk) {
                GisItemDebug("SaveGisItem: cannot reach " + path);
                return 0;
            }
        }
        for (std::size_t i = 0; i < GisPropertyCount(*this); ++i) {
            vorn::VariableData value = GisValue(kGisWritten[i], *this);
            EditProperty(key, kGisWritten[i].name, value);
        }
        return 1;
    } catch (...) {
        // Exceptions end here and become a 0, so callers have one kind of failure to handle.
        // Properties edited before the exception are not rolled back.
        GisItemDebug("SaveGisItem: the server calls failed");
        return 0;
    }
}
