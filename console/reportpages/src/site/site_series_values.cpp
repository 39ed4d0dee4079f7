#include "console/reportpages/site/site_series_values.h"

#include "console/data/value_conversion.h"

namespace site_values {

namespace {

constexpr int kDisabledStatus = 5;

enum class Kind { kInteger, kFloating, kOther };

Kind KindOf(const vorn::VariableData& value) {
    switch (value.GetType()) {
        case vorn::VariableData::kInt:
        case vorn::VariableData::kInt64:
            return Kind::kInteger;
        case vorn::VariableData::kDouble:
        case vorn::VariableData::kFloat:
            return Kind::kFloating;
        default:
            return Kind::kOther;
    }
}

double AsDouble(const vorn::VariableData& value) {
    switch (value.GetType()) {
        case vorn::VariableData::kInt:
            return value.GetInt();
        case vorn::VariableData::kInt64:
            return static_cast<double>(value.GetInt64());
        case vorn::VariableData::kDouble:
            return value.GetDouble();
        case vorn::VariableData::kFloat:
            return value.GetFloat();
        default:
            return 0.0;
    }
}

}  // namespace

double Scaled(double value, Scale scale) {
    if (scale.multiply) return value * scale.factor;
    return scale.factor != 0.0 ? value / scale.factor : value;
}

int RowStatus(const RecordRow& row) {
    auto status = row.find("zq_stat");
    return status == row.end() ? 0 : VariableDataToInt(status->second);
}

Series CollectSeries(const RecordRows& rows, const std::string& field, Scale scale,
                     bool keepOtherTypes) {
    Series out;
    std::int64_t counted = 0;
    for (const RecordRow& row : rows)
        if (RowStatus(row) != kDisabledStatus) ++counted;
    std::int64_t integerSum = 0;
    double floatingSum = 0.0;
    double maximum = 0.0;
    bool first = true;
    for (const RecordRow& row : rows) {
        auto time = row.find("zq_monitortime");
        auto value = row.find(field);
        if (time == row.end() || value == row.end()) continue;
        vorn::TimeFace when;
        if (!time->second.GetTimeFace(when)) continue;
        const Kind kind = KindOf(value->second);
        const double raw = AsDouble(value->second);
        if (first) {
            out.first = raw;
            first = false;
        }
        if (RowStatus(row) == kDisabledStatus) continue;
        if (kind == Kind::kOther) {
            if (keepOtherTypes) out.points.push_back({when.GetTime(), 0.0, false});
            continue;
        }
        if (kind == Kind::kInteger) {
            integerSum += value->second.GetType() == vorn::VariableData::kInt
                              ? value->second.GetInt()
                              : value->second.GetInt64();
        } else {
            floatingSum += raw;
        }
        if (!out.hasValue || raw > maximum) maximum = raw;
        out.hasValue = true;
        out.points.push_back({when.GetTime(), Scaled(raw, scale), true});
    }
    if (out.hasValue && counted > 0) {
        const double sum = static_cast<double>(integerSum) + floatingSum;
        out.average = Scaled(sum / static_cast<double>(counted), scale);
    }
    out.first = Scaled(out.first, scale);
    out.maximum = Scaled(maximum, scale);
    return out;
}

}  // namespace site_values
