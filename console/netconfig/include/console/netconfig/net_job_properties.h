// Typed reads and writes of a key's property list (the (name, value) pairs SelectKeyPropertys
// returns, in the order a writer creates them). The reads throw std::runtime_error when the
// property is missing or carries another type tag; the job model catches them where it reads a
// whole folder, so they never reach a window. The writes append one pair at the end.
#pragma once

#include <cstdint>
#include <string>

#include "console/data/packed_values.h"
#include "foundation/values/time_face.h"
#include "foundation/values/variable_data.h"

// A copy of the first value named `name`; "no find property!" when there is none.
vorn::VariableData RequireProperty(const PropertyList& list, const std::string& name);
// The value when it is an integer (tag 3); "get property type error, des type int!" otherwise.
std::int32_t RequireIntProperty(const PropertyList& list, const std::string& name);
// The value when it is a text (tag 1); "get property type error, des type string!" otherwise.
std::string RequireTextProperty(const PropertyList& list, const std::string& name);
// The value when it is a time (tag 9); "get property type error, des type time!" otherwise.
vorn::TimeFace RequireTimeProperty(const PropertyList& list, const std::string& name);

void PushIntProperty(const std::string& name, PropertyList& list, std::int32_t value);
void PushTextProperty(const std::string& name, const std::string& text, PropertyList& list);
void PushTimeProperty(const std::string& name, PropertyList& list, vorn::TimeFace time);
