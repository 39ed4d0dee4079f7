/*
 * Turns the output values of an interface monitor into a bandwidth record. TrafficPositions first
 * works out at which index each quantity stands, ReadInterfaceTraffic then fetches the values and
 * spreads them over the record and TrafficInputs, and FinishTraffic derives percentages and means
 * and formats the result. TrafficInputs carries the separate receive and send rates between the
 * last two steps, because the record has a single field for each pair.
 */
#include "console/maps/interface_traffic.h"

#include <cstdlib>
#include <iterator>

#include "arborstore/arborstore.h"
#include "console/core/base_app_helpers.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/record_queries.h"
#include "console/data/record_row.h"
#include "console/data/value_conversion.h"

namespace {

// BandwidthText's fields.
constexpr int kInRate = 0;
constexpr int kOutRate = 1;
constexpr int kUnicast = 2;
constexpr int kErrorRate = 3;
constexpr int kLossRate = 4;
constexpr int kInUse = 5;
constexpr int kOutUse = 6;
constexpr int kBandwidth = 7;
constexpr double kMaxRate = 100.0;

// A mean above 100 counts as unusable and becomes 0: 40 and 60 give 50, while 150 and 90 average
// 120 and give 0. Exactly 100 is kept.
double MeanOrZero(double a, double b) {
    const double mean = (a + b) / 2.0;
    return mean > kMaxRate ? 0.0 : mean;
}

}  // namespace

TrafficPositions TrafficPositions::FromOutputNames(const std::list<std::string>& names,
                                                   std::size_t first) {
    TrafficPositions positions;
    // The names are compared letter for letter with the output names, so a spelling such as
    // "recivetraffic" must stay as it is.
    const struct {
        const char* name;
        std::size_t TrafficPositions::*field;
    } fields[] = {
        {"recivetraffic", &TrafficPositions::receive},
        {"sendtraffic", &TrafficPositions::send},
        {"ucastpks", &TrafficPositions::unicast},
        {"recverrorrate", &TrafficPositions::receiveError},
        {"senderrorrate", &TrafficPositions::sendError},
        {"recvlossrate", &TrafficPositions::receiveLoss},
        {"sendlossrate", &TrafficPositions::sendLoss},
    };
    for (const auto& field : fields) {
        // Counting starts at first, so with first = 2 the third name gets position 4. The first
        // match wins, and a name that is not found leaves its field at the default.
        std::size_t index = first;
        for (const std::string& name : names) {
            if (name == field.name) {
                positions.*field.field = index;
                break;
            }
            ++index;
        }
    }
    return positions;
}

TrafficPositions TrafficPositions::FromLocalTree(void*& treeFile, std::size_t first) {
    if (treeFile == nullptr || treeFile == reinterpret_cast<void*>(-1)) return TrafficPositions();
    // Starting from -1 lets the test below tell whether there is a handle to close. If the open
    // fails, names stays empty and the positions keep their defaults.
    void* key = reinterpret_cast<void*>(-1);
    std::list<std::string> names;
    if (ARB_OpenKey(treeFile, key, "PluginData", "networkinterface\\Output", 8) == 1)
        ARB_SelectSubKeys(key, names);
    if (key != reinterpret_cast<void*>(-1)) ARB_CloseARBHandle(key);
    return FromOutputNames(names, first);
}

void TakeTrafficValues(const std::vector<std::string>& values, const TrafficPositions& positions,
                       BandwidthText& record, TrafficInputs& inputs) {
    // Runs over the values and not over the positions, so a position beyond the end is simply
    // never met. Text that is not a number is read as 0 by atof.
    for (std::size_t at = 0; at < values.size(); ++at) {
        const double value = std::atof(values[at].c_str());
        if (at == positions.receive) record.m_values[kInRate] = value;
        if (at == positions.send) record.m_values[kOutRate] = value;
        if (at == positions.unicast) record.m_values[kUnicast] = value;
        if (at == positions.receiveError) inputs.receiveError = value;
        if (at == positions.sendError) inputs.sendError = value;
        if (at == positions.receiveLoss) inputs.receiveLoss = value;
        if (at == positions.sendLoss) inputs.sendLoss = value;
    }
}

void FinishTraffic(BandwidthText& record, const TrafficInputs& inputs, double bandwidth,
                   double scale) {
    // Without a positive bandwidth the two percentages keep their earlier values. A rate of 500
    // with scale 8 and bandwidth 10000 gives 500 * 8 / 10000 * 100 = 40.
    if (bandwidth > 0) {
        record.m_values[kInUse] = record.m_values[kInRate] * scale / bandwidth * 100.0;
        record.m_values[kOutUse] = record.m_values[kOutRate] * scale / bandwidth * 100.0;
    }
    record.m_values[kErrorRate] = MeanOrZero(inputs.receiveError, inputs.sendError);
    record.m_values[kLossRate] = MeanOrZero(inputs.receiveLoss, inputs.sendLoss);
    record.Format();
}

bool ReadInterfaceTraffic(CCommObj& monitor, const TrafficPositions& positions,
                          BandwidthText& record, TrafficInputs& inputs, const TrafficFetch& fetch,
                          bool fetchAgainWhenEmpty) {
    if (fetch) fetch(monitor);
    // Checked after the fetch, so the state that counts is the one the fetch left. Outside 1 to 4
    // the record and the inputs stay untouched.
    if (monitor.m_nState < 1 || monitor.m_nState > 4) return false;
    if (fetchAgainWhenEmpty && monitor.PartsView().m_values.empty() && fetch) fetch(monitor);
    std::vector<std::string> texts;
    for (const vorn::VariableData& value : monitor.PartsView().m_values.View())
        texts.push_back(VariableDataToString(value));
    TakeTrafficValues(texts, positions, record, inputs);
    return true;
}

void ReadNewestTrafficTexts(const CCommObj& monitor, const std::string& server, int port,
                            std::string& receive, std::string& send) {
    RecordRows rows;
    const vorn::TimeFace now(GetDataHost().Now());
    GetDataRecordThHqU(monitor.m_strId.GetString(), &rows, server, port, 1, now, now, nullptr);
    // Each text is taken from the first row that has it, so the two may come from different rows.
    // A text found in no row leaves the caller's string unchanged.
    bool haveReceive = false, haveSend = false;
    for (const RecordRow& row : rows) {
        if (!haveReceive) {
            const auto value = row.find("recivetraffic");
            if ((haveReceive = value != row.end())) receive = VariableDataToString(value->second);
        }
        if (!haveSend) {
            const auto value = row.find("sendtraffic");
            if ((haveSend = value != row.end())) send = VariableDataToString(value->second);
        }
    }
}

void GetMonitorTraffic(CCommObj& monitor, BandwidthText& record, const TrafficPositions& positions,
                       const TrafficFetch& fetch) {
    TrafficInputs inputs;
    ReadInterfaceTraffic(monitor, positions, record, inputs, fetch, false);
    // Runs even when the read was refused, so the record is formatted in both cases. Bandwidth 0
    // makes it skip the use percentages.
    FinishTraffic(record, inputs, 0, 0);
}
