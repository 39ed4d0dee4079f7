// The state stream read from one export of each sub-tree and one list of its table states, over
// the sample data server with monitors whose states sit at and past the ends of a byte: the
// records are those of the object-by-object read, byte for byte, in a handful of requests, and
// an export that fails or does not read falls back to that read.
#include "exported_states.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>

#include "command_channel.h"
#include "sub_tree_image.h"
#include "zqse_fixture.h"

namespace standins::web {
namespace {

class ExportedStatesTest : public ZqseFixture {
protected:
    void SetUp() override {
        ZqseFixture::SetUp();
        // Monitors of one more device, their tables' newest states at the ends of a byte and
        // past them (the list clamps those), one with its threshold sets, one without a table.
        Put("1.SD.7", {{"zqname", "edge"}, {"zqtype", "2"}, {"zq_logdbserver", "DB1"}});
        const std::vector<std::pair<std::string, int>> states = {
            {"Ping_1", 0}, {"Ping_2", 255}, {"Ping_3", 300}, {"Ping_4", -2}, {"Ping_5", 4}};
        void* db = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenDB(host_, "zqdb", "", "", db, 1), 1);
        for (const auto& [part, state] : states) {
            const std::string id = "1.SD.7.SubMonitor." + part;
            Put(id, {{"zqname", part}, {"zqpluginname", "Ping"}, {"_important_level", "2"}});
            std::list<std::pair<std::string, unsigned char>> fields{{"State", 3}};
            ASSERT_EQ(CreateTable(db, id, fields, 0, 0), 1) << id;
            std::list<vorn::VariableData> values{vorn::VariableData(state)};
            ASSERT_EQ(AppendRecord(db, id, values), 1) << id;
        }
        CloseDBHandle(db);
        Put("1.SD.7.SubMonitor.Ping_6", {{"zqname", "no table"}, {"zqpluginname", "Ping"}});
        Put("1.SD.7.SubMonitor.Ping_5.Threshold.Error", {{"zqthresholdremark", "state > 3"},
                                                         {"zq_conditioncount", "1"},
                                                         {"zq_paramname1", "State"},
                                                         {"zq_paramvalue1", "3"},
                                                         {"zq_operate1", ">"},
                                                         {"zq_relation1", ""}});
    }
    // Requests the data server answered since the last call.
    std::size_t RequestsSince() {
        const std::size_t now = data_->requests().Entries().size();
        const std::size_t since = now - seen_;
        seen_ = now;
        return since;
    }
    std::size_t seen_ = 0;
};

TEST_F(ExportedStatesTest, RecordsEqualTheObjectByObjectReadInAFewRequests) {
    const std::vector<std::vector<std::string>> cases = {
        {"1"},
        {"1.SD.7"},
        {"1.SD.7.SubMonitor.Ping_3", "1.SD.4"},
        {"1.SD.99", "Group", "1.SD.7.SubMonitor.Ping_6"},
    };
    for (const auto& ids : cases) {
        const std::string label = ids.front() + " and " + std::to_string(ids.size() - 1);
        RequestsSince();
        const std::vector<std::string> byObject = StreamRecordsByObject(host_, false, ids);
        const std::size_t objectRequests = RequestsSince();
        const std::vector<std::string> exported = StreamRecords(host_, false, ids);
        const std::size_t exportRequests = RequestsSince();
        EXPECT_EQ(exported, byObject) << label;
        if (ids.front() == "1") {
            EXPECT_GT(byObject.size(), 20u);
            // Open, export, the state list, a table for each byte at an end (0, 255 and the
            // clamped -2 and 300, and the sample's), against several per object.
            EXPECT_LT(exportRequests, 16u) << label;
            EXPECT_GT(objectRequests, 3 * byObject.size()) << label;
        }
    }
}

TEST_F(ExportedStatesTest, AFailedExportFallsBackToTheObjectByObjectRead) {
    const std::vector<std::string> expected = StreamRecordsByObject(host_, false, {"1"});
    for (FaultKind kind : {FaultKind::ForceStatus, FaultKind::ShortReply}) {
        Fault fault;
        fault.kind = kind;
        fault.service = 3;
        fault.command = 8;
        fault.operation = 48;
        fault.status = 46;
        data_->InjectFault(fault);
        EXPECT_EQ(StreamRecords(host_, false, {"1"}), expected) << FaultName(kind);
    }
}

// Writes the checksum of the body (a whole number of words) into the head.
void Reseal(std::vector<std::uint8_t>& image) {
    std::uint32_t sum = 0;
    for (std::size_t i = 2068; i + 4 <= image.size(); i += 4)
        sum += std::uint32_t(image[i]) | std::uint32_t(image[i + 1]) << 8 |
               std::uint32_t(image[i + 2]) << 16 | std::uint32_t(image[i + 3]) << 24;
    sum = ~sum;
    for (int i = 0; i < 4; ++i) image[2064 + std::size_t(i)] = std::uint8_t(sum >> (8 * i));
}

// A small image in the export's form: the exported key "1" with a property, its child "1.SD".
std::vector<std::uint8_t> SmallImage() {
    std::vector<std::uint8_t> out(2068, 0);
    auto put = [](std::vector<std::uint8_t>& v, std::size_t at, std::int32_t value) {
        for (int i = 0; i < 4; ++i) v[at + i] = std::uint8_t(std::uint32_t(value) >> (8 * i));
    };
    auto append = [&](std::vector<std::uint8_t>& v, std::int32_t value) {
        v.resize(v.size() + 4);
        put(v, v.size() - 4, value);
    };
    put(out, 0, 2068);
    put(out, 4, 0x00080304);
    put(out, 8, 1);
    std::vector<std::uint8_t> body;
    auto record = [&](std::uint32_t flags, std::int32_t seq, std::int32_t parent,
                      const std::string& name, const std::vector<std::uint8_t>& props) {
        append(body, 20);
        append(body, std::int32_t(flags));
        append(body, std::int32_t(props.size()));
        append(body, seq);
        append(body, parent);
        body.insert(body.end(), name.begin(), name.end());
        body.push_back(0);
        body.insert(body.end(), props.begin(), props.end());
    };
    // One text property "zqname" = "top".
    vorn::VariableData value("top");
    std::vector<std::uint8_t> serialised(std::size_t(value.GetSerializedSize()));
    int size = int(serialised.size());
    value.Serialize(serialised.data(), &size);
    std::vector<std::uint8_t> entry;
    append(entry, std::int32_t(4 + 7 + serialised.size()));
    entry.insert(entry.end(), {'z', 'q', 'n', 'a', 'm', 'e', 0});
    entry.insert(entry.end(), serialised.begin(), serialised.end());
    std::vector<std::uint8_t> list;
    append(list, std::int32_t(8 + 4 + entry.size()));
    append(list, 1);
    append(list, std::int32_t(entry.size()));
    list.insert(list.end(), entry.begin(), entry.end());
    record(0x19, 0, 0, "1", list);
    record(0x1E, 1, 0, "1.SD", {});
    append(body, 20);
    append(body, 0x40);
    body.resize(body.size() + 12, 0);
    put(out, 2060, std::int32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    Reseal(out);
    return out;
}

TEST(SubTreeImageTest, ReadsKeysAndRefusesWhatDoesNotReadWhole) {
    const std::vector<std::uint8_t> good = SmallImage();
    SubTreeImage image;
    ASSERT_TRUE(image.Parse(good.data(), good.size()));
    ASSERT_EQ(image.keys().size(), 2u);
    EXPECT_EQ(image.keys()[0].name, "1");
    ASSERT_EQ(image.keys()[0].props.size(), 1u);
    EXPECT_EQ(image.keys()[0].props.front().first, "zqname");
    EXPECT_EQ(ValueText(image.keys()[0].props.front().second), "top");
    EXPECT_EQ(image.Child(0, "1.SD"), 1);
    EXPECT_EQ(image.Child(0, "1.SG"), -1);

    // The second record ("1.SD") starts 20 bytes before its name.
    const std::string second = "1.SD";
    const std::size_t secondAt =
        std::size_t(std::search(good.begin() + 2068, good.end(), second.begin(), second.end()) -
                    good.begin()) -
        20;
    struct Damage {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        bool reseal;  // the checksum made to fit, so that the damage itself is what is refused
    };
    const std::vector<Damage> damages = {
        {"format tag", 4, 0x05, false},
        {"checksum", 2064, 0x00, false},
        {"body length past the end", 2063, 0x7F, false},
        {"record head size", 2068, 21, true},
        {"parent never seen", secondAt + 16, 9, true},
        {"sequence taken twice", secondAt + 12, 0, true},
        {"property list length past the body", 2068 + 8, 0x7F, true},
        {"property count past the list", 2068 + 20 + 2 + 4, 9, true},
    };
    for (const Damage& d : damages) {
        std::vector<std::uint8_t> bad = good;
        bad[d.at] = d.value;
        if (d.reseal) Reseal(bad);
        SubTreeImage damaged;
        EXPECT_FALSE(damaged.Parse(bad.data(), bad.size())) << d.what;
        EXPECT_TRUE(damaged.keys().empty()) << d.what;
    }
    for (std::size_t cut : {std::size_t(0), std::size_t(100), good.size() - 1}) {
        SubTreeImage shortImage;
        EXPECT_FALSE(shortImage.Parse(good.data(), cut)) << cut;
    }
}

}  // namespace
}  // namespace standins::web
