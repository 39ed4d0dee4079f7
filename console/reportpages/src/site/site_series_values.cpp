#include "console/reportpages/site/site_series_values.h"

#include <algorithm>
#include <utility>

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

namespace {

// One series taken row by row: Take for each row with a time and the field, Finish once.
class SeriesTaker {
public:
    SeriesTaker(Scale scale, bool keepOtherTypes) : scale_(scale), keep_(keepOtherTypes) {}

    void Take(const RowHead& head, const vorn::VariableData& value) {
        const Kind kind = KindOf(value);
        const double raw = AsDouble(value);
        if (first_) {
            out_.first = raw;
            first_ = false;
        }
        if (head.status == kDisabledStatus) return;
        if (kind == Kind::kOther) {
            if (keep_) out_.points.push_back({head.time, 0.0, false});
            return;
        }
        if (kind == Kind::kInteger) {
            integerSum_ +=
                value.GetType() == vorn::VariableData::kInt ? value.GetInt() : value.GetInt64();
        } else {
            floatingSum_ += raw;
        }
        if (!out_.hasValue || raw > maximum_) maximum_ = raw;
        out_.hasValue = true;
        out_.points.push_back({head.time, Scaled(raw, scale_), true});
    }
    // `counted`: the rows of another status than 5.
    Series Finish(std::int64_t counted) {
        if (out_.hasValue && counted > 0) {
            const double sum = static_cast<double>(integerSum_) + floatingSum_;
            out_.average = Scaled(sum / static_cast<double>(counted), scale_);
        }
        out_.first = Scaled(out_.first, scale_);
        out_.maximum = Scaled(maximum_, scale_);
        return std::move(out_);
    }
    void Reserve(std::size_t n) { out_.points.reserve(n); }

private:
    Scale scale_;
    bool keep_;
    Series out_;
    std::int64_t integerSum_ = 0;
    double floatingSum_ = 0.0;
    double maximum_ = 0.0;
    bool first_ = true;
};

std::int64_t Counted(const std::vector<RowHead>& heads) {
    std::int64_t counted = 0;
    for (const RowHead& head : heads)
        if (head.status != kDisabledStatus) ++counted;
    return counted;
}

}  // namespace

Series CollectSeries(const std::vector<RowHead>& heads, const std::string& field, Scale scale,
                     bool keepOtherTypes) {
    SeriesTaker taker(scale, keepOtherTypes);
    taker.Reserve(heads.size());
    for (const RowHead& head : heads) {
        if (!head.timed) continue;
        auto value = head.row->find(field);
        if (value != head.row->end()) taker.Take(head, value->second);
    }
    return taker.Finish(Counted(heads));
}

std::vector<Series> CollectSeries(const std::vector<RowHead>& heads,
                                  const std::vector<std::string>& fields,
                                  const std::vector<Scale>& scales, bool keepOtherTypes) {
    std::vector<SeriesTaker> takers;
    takers.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        takers.emplace_back(i < scales.size() ? scales[i] : Scale{}, keepOtherTypes);
        takers.back().Reserve(heads.size());
    }
    // The fields in the rows' own order: each row's fields are walked once beside them.
    std::vector<std::size_t> order(fields.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return fields[a] < fields[b]; });
    for (const RowHead& head : heads) {
        if (!head.timed) continue;
        auto it = head.row->begin();
        std::size_t k = 0;
        while (it != head.row->end() && k < order.size()) {
            const int compared = it->first.compare(fields[order[k]]);
            if (compared < 0) {
                ++it;
            } else if (compared > 0) {
                ++k;
            } else {
                // A field asked for twice fills both series.
                const std::string& name = fields[order[k]];
                for (; k < order.size() && fields[order[k]] == name; ++k)
                    takers[order[k]].Take(head, it->second);
                ++it;
            }
        }
    }
    const std::int64_t counted = Counted(heads);
    std::vector<Series> out;
    out.reserve(takers.size());
    for (SeriesTaker& taker : takers) out.push_back(taker.Finish(counted));
    return out;
}

}  // namespace site_values
