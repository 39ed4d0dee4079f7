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

std::vector<RowHead> RowHeads(const RecordRows& rows) {
    std::vector<RowHead> heads;
    heads.reserve(rows.size());
    for (const RecordRow& row : rows) {
        RowHead head;
        head.row = &row;
        auto time = row.find("zq_monitortime");
        vorn::TimeFace when;
        if (time != row.end() && time->second.GetTimeFace(when)) {
            head.time = when.GetTime();
            head.timed = true;
        }
        head.status = RowStatus(row);
        heads.push_back(head);
    }
    return heads;
}

Series CollectSeries(const RecordRows& rows, const std::string& field, Scale scale,
                     bool keepOtherTypes) {
    return CollectSeries(RowHeads(rows), field, scale, keepOtherTypes);
}

Series CollectSeries(const std::vector<RowHead>& heads, const std::string& field, Scale scale,
                     bool keepOtherTypes) {
    Series out;
    std::int64_t counted = 0;
    for (const RowHead& head : heads)
        if (head.status != kDisabledStatus) ++counted;
    std::int64_t integerSum = 0;
    double floatingSum = 0.0;
    double maximum = 0.0;
    bool first = true;
    out.points.reserve(heads.size());
    for (const RowHead& head : heads) {
        if (!head.timed) continue;
        auto value = head.row->find(field);
        if (value == head.row->end()) continue;
        const Kind kind = KindOf(value->second);
        const double raw = AsDouble(value->second);
        if (first) {
            out.first = raw;
            first = false;
        }
        if (head.status == kDisabledStatus) continue;
        if (kind == Kind::kOther) {
            if (keepOtherTypes) out.points.push_back({head.time, 0.0, false});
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
        out.points.push_back({head.time, Scaled(raw, scale), true});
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
