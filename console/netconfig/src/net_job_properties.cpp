#include "console/netconfig/net_job_properties.h"

#include <stdexcept>

namespace {

const vorn::VariableData& FindRequired(const PropertyList& list, const std::string& name) {
    for (const auto& [key, value] : list)
        if (key == name) return value;
    throw std::runtime_error("no find property!");
}

}  // namespace

vorn::VariableData RequireProperty(const PropertyList& list, const std::string& name) {
    return FindRequired(list, name);
}

std::int32_t RequireIntProperty(const PropertyList& list, const std::string& name) {
    const vorn::VariableData& value = FindRequired(list, name);
    if (value.GetType() != vorn::VariableData::kInt)
        throw std::runtime_error("get property type error, des type int!");
    return value.GetInt();
}

std::string RequireTextProperty(const PropertyList& list, const std::string& name) {
    const vorn::VariableData& value = FindRequired(list, name);
    if (value.GetType() != vorn::VariableData::kString || value.GetString() == nullptr)
        throw std::runtime_error("get property type error, des type string!");
    return value.GetString();
}

vorn::TimeFace RequireTimeProperty(const PropertyList& list, const std::string& name) {
    const vorn::VariableData& value = FindRequired(list, name);
    vorn::TimeFace time;
    if (value.GetType() != vorn::VariableData::kTimeFace || !value.GetTimeFace(time))
        throw std::runtime_error("get property type error, des type time!");
    return time;
}

void PushIntProperty(const std::string& name, PropertyList& list, std::int32_t value) {
    vorn::VariableData data;
    data.SetInt(value);
    list.emplace_back(name, std::move(data));
}

void PushTextProperty(const std::string& name, const std::string& text, PropertyList& list) {
    vorn::VariableData data;
    data.SetString(text.c_str());
    list.emplace_back(name, std::move(data));
}

void PushTimeProperty(const std::string& name, PropertyList& list, vorn::TimeFace time) {
    vorn::VariableData data;
    data.SetTimeFace(time);
    list.emplace_back(name, std::move(data));
}
