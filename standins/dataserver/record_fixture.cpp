#include "standins/record_fixture.h"

#include <cstdio>
#include <filesystem>

#include "session.h"
#include "table_store.h"

namespace standins {

namespace {

// Steps of a gap: the last kGapSteps of every kGapCycle steps have no record.
constexpr int64_t kGapCycle = 48;
constexpr int64_t kGapSteps = 12;
// The sample's Ping thresholds.
constexpr double kWarningRoundTrip = 200;
constexpr double kRampFrom = 1;
constexpr double kRampTo = 400;

// A well-mixed 64-bit value of its input (splitmix64's finaliser).
uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A fraction in [0, 1) for one step of one monitor.
double Noise(uint64_t monitor, int64_t step) {
    return static_cast<double>(Mix(monitor ^ Mix(static_cast<uint64_t>(step))) >> 11) /
           static_cast<double>(1ULL << 53);
}

std::string DataLine(double round_trip, int loss) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "<$Float$><$Unit$>ms:Round trip time=%.2f<$data_line$><$Percent$><$Unit$>%%:"
                  "Packet loss=%d",
                  round_trip, loss);
    return text;
}

}  // namespace

std::vector<RecordShape> MixedRecordShapes() {
    return {RecordShape::Steady, RecordShape::Steady, RecordShape::Ramp,   RecordShape::Steady,
            RecordShape::Steady, RecordShape::Gaps,   RecordShape::Steady, RecordShape::Steady,
            RecordShape::Error,  RecordShape::Steady};
}

std::vector<std::pair<std::string, uint8_t>> GeneratedRecordFields() {
    return {{"State", 3}, {"Error", 1}, {"data", 1}};
}

std::vector<std::string> GeneratedMonitorIds(const ObjectFixtureShape& shape) {
    std::vector<std::string> monitors;
    for (std::string& id : GeneratedObjectIds(shape))
        if (GeneratedObjectType(id) == 1) monitors.push_back(std::move(id));
    return monitors;
}

int64_t RecordSetEnd(const RecordSetShape& shape) {
    if (shape.end != 0) return shape.end;
    const int64_t step = shape.step > 0 ? shape.step : 1;
    const int64_t now = NowSeconds();
    return now - now % step;
}

GeneratedRecords::GeneratedRecords(const RecordSetShape& shape, std::size_t monitor)
    : kind_(shape.shapes.empty() ? RecordShape::Steady
                                 : shape.shapes[monitor % shape.shapes.size()]),
      noise_(Mix(shape.seed) ^ Mix(static_cast<uint64_t>(monitor) + 0x51ed2701)),
      end_(RecordSetEnd(shape)),
      step_(shape.step > 0 ? shape.step : 1),
      steps_(shape.step > 0 && shape.span > 0 ? shape.span / shape.step : 0) {}

bool GeneratedRecords::Skipped(int64_t step) const {
    return kind_ == RecordShape::Gaps && step % kGapCycle >= kGapCycle - kGapSteps;
}

int64_t GeneratedRecords::count() const {
    if (kind_ != RecordShape::Gaps) return steps_;
    const int64_t whole = steps_ / kGapCycle, rest = steps_ % kGapCycle;
    return whole * (kGapCycle - kGapSteps) + std::min(rest, kGapCycle - kGapSteps);
}

bool GeneratedRecords::Next(int64_t& time, std::vector<vorn::VariableData>& values) {
    while (next_ < steps_ && Skipped(next_)) ++next_;
    if (next_ >= steps_) return false;
    const int64_t k = next_++;
    time = end_ - (steps_ - 1 - k) * step_;
    const double noise = Noise(noise_, k);
    int state = 1;
    std::string error;
    double round_trip = 0.5 + 2.5 * noise;
    int loss = 0;
    switch (kind_) {
        case RecordShape::Ramp: {
            const double along = steps_ > 1 ? static_cast<double>(k) / (steps_ - 1) : 1;
            round_trip = kRampFrom + (kRampTo - kRampFrom) * along + noise;
            if (round_trip > kWarningRoundTrip) {
                char text[80];
                std::snprintf(text, sizeof text, "Round trip time %.2f > %.0f", round_trip,
                              kWarningRoundTrip);
                state = 2;
                error = text;
            }
            break;
        }
        case RecordShape::Error:
            if (k >= steps_ - steps_ / 4) {
                state = 3;
                error = "Packet loss 100 >= 100";
                round_trip = 0;
                loss = 100;
            }
            break;
        case RecordShape::Steady:
        case RecordShape::Gaps:
            break;
    }
    values.resize(3);
    values[0] = vorn::VariableData(state);
    values[1] = vorn::VariableData(error.c_str());
    values[2] = vorn::VariableData(DataLine(round_trip, loss).c_str());
    return true;
}

int64_t WriteRecordSet(const std::string& data_dir, const RecordSetShape& shape,
                       std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return int64_t{-1};
    };
    if (shape.step <= 0 || shape.span < shape.step)
        return fail("a record set needs a step above 0 and a span of at least one step");
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(data_dir) / "db";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fail(folder.string() + ": " + ec.message());
    TableStore store(folder.string());
    std::shared_ptr<Database> db;
    int32_t status = store.OpenDatabase(shape.database, true, db);
    if (status != 1)
        return fail("database " + shape.database + " cannot be opened (status " +
                    std::to_string(status) + ")");
    db->SkipSyncs();
    std::vector<FieldDef> fields;
    for (const auto& [name, type] : GeneratedRecordFields()) fields.push_back({name, type});
    RecordSetShape resolved = shape;
    resolved.end = RecordSetEnd(shape);
    int64_t total = 0;
    for (std::size_t i = 0; i < resolved.monitors.size(); ++i) {
        const std::string& table = resolved.monitors[i];
        status = db->CreateTable(table, fields, 2, 0, "");
        if (status != 1)
            return fail("table " + table + " cannot be created (status " + std::to_string(status) +
                        ")");
        GeneratedRecords records(resolved, i);
        int64_t written = 0;
        status = db->AppendBulk(
            table,
            [&records](int64_t& time, std::vector<vorn::VariableData>& values) {
                return records.Next(time, values);
            },
            &written);
        if (status != 1)
            return fail("the records of " + table + " cannot be written (status " +
                        std::to_string(status) + ")");
        total += written;
    }
    return total;
}

}  // namespace standins
