// Look-ups in a key's property list as SelectKeyPropertys returns it (name and value pairs,
// searched from the front). Each returns false when no entry qualifies and leaves the output
// untouched.
#pragma once

#include <string>

#include "console/data/packed_values.h"

// The first entry of that name, through its text form (VariableDataToInt).
bool GetIntFromProSet(const PropertyList& properties, const std::string& name, int& out);
// The first entry of that name that holds a finite double; entries of other types, and doubles
// that are infinite or not a number, are passed over.
bool GetDoubleFromProSet(const PropertyList& properties, const std::string& name, double& out);
// The text of the first entry of that name (VariableDataToString).
bool GetStringFromProSet(const PropertyList& properties, const std::string& name, std::string& out);
