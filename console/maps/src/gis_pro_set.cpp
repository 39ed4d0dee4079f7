/*
 * Finds a named entry in a property list and converts it to an integer, a double or text, leaving
 * the output untouched when the result is false.
 */
#include "console/maps/gis_pro_set.h"

#include <cmath>

#include "console/data/value_conversion.h"

bool GetIntFromProSet(const PropertyList& properties, const std::string& name, int& out) {
    for (const auto& [entry, value] : properties) {
        if (entry != name) continue;
        out = VariableDataToInt(value);
        return true;
    }
    return false;
}

bool GetDoubleFromProSet(const PropertyList& properties, const std::string& name, double& out) {
    for (const auto& [entry, value] : properties) {
        // A wrong type or a number that is not finite does not end the search: a later entry of
        // the same name can still answer.
        if (entry != name || value.GetType() != vorn::VariableData::kDouble) continue;
        const double number = value.GetDouble();
        if (!std::isfinite(number)) continue;
        out = number;
        return true;
    }
    return false;
}

bool GetStringFromProSet(const PropertyList& properties, const std::string& name,
                         std::string& out) {
    for (const auto& [entry, value] : properties) {
        if (entry != name) continue;
        out = VariableDataToString(value);
        return true;
    }
    return false;
}
