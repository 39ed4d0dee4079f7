#include "console/data/value_conversion.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "platform/threads.h"

std::string FormatTimeFace(const vorn::TimeFace& time) {
    return time.FormatPattern(GetThreadLocale() == 1033 ? "%M/%D/%Y %H:%m:%S"
                                                        : "%Y-%M-%D %H:%m:%S");
}

std::string FormatVariableData(const vorn::VariableData& value,
                               std::string (*formatTime)(const vorn::TimeFace&)) {
    char text[64];
    switch (value.GetType()) {
        case vorn::VariableData::kString:
            return value.GetString();
        case vorn::VariableData::kInt:
            std::snprintf(text, sizeof text, "%d", value.GetInt());
            return text;
        case vorn::VariableData::kInt64:
            std::snprintf(text, sizeof text, "%" PRId64, value.GetInt64());
            return text;
        case vorn::VariableData::kDouble:
            std::snprintf(text, sizeof text, "%.2f", value.GetDouble());
            return text;
        case vorn::VariableData::kFloat:
            std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value.GetFloat()));
            return text;
        case vorn::VariableData::kTimeFace: {
            vorn::TimeFace time;
            value.GetTimeFace(time);
            return formatTime(time);
        }
        default:
            return std::string();
    }
}

std::string VariableDataToString(const vorn::VariableData& value) {
    return FormatVariableData(value, FormatTimeFace);
}

int VariableDataToInt(const vorn::VariableData& value) {
    switch (value.GetType()) {
        case vorn::VariableData::kString:
        case vorn::VariableData::kInt:
        case vorn::VariableData::kDouble:
        case vorn::VariableData::kFloat:
        case vorn::VariableData::kTimeFace:
            return std::atoi(VariableDataToString(value).c_str());
        default:
            return 0;
    }
}

std::int64_t VariableDataToInt64(const vorn::VariableData& value) {
    switch (value.GetType()) {
        case vorn::VariableData::kInt:
            return value.GetInt();
        case vorn::VariableData::kInt64:
            return value.GetInt64();
        case vorn::VariableData::kString:
        case vorn::VariableData::kFloat:
        case vorn::VariableData::kTimeFace:
            return std::strtoll(VariableDataToString(value).c_str(), nullptr, 10);
        default:
            return 0;
    }
}
