// Feeds arbitrary bytes to the report pages' readers of server records and values. The first byte
// picks the target (modulo 10):
//   0  a record map of any fields (the names the readers know or any other) with values of every
//      tag: the server panel's readers take exactly the fields they name and change nothing;
//   1  a device id and a monitor id split at the first NUL: the id classes, the candidate ids,
//      the operating system's name and the disk label;
//   2  output definitions and latest-value texts of any shape: the field lines, the ESX items,
//      the vCenter tiles, the network panel's interface cells and usages;
//   3  address texts: the last number and the sort of the PC subnet's items;
//   4  the parts of a PC's tool tip;
//   5  status descriptions of any bytes through the site record list's rewrite;
//   6  unit texts and values of any tag through the scaling of a return definition;
//   7  rows of random tags and statuses through the site chart fill, the list's pages and sort;
//   8  alert event records (any monitor id, any level of any tag, fields missing) through the
//      TopN alert counting and its order by every calculation and direction;
//   9  traffic records (times in any order, any tags and statuses) and a range and granularity
//      of any bytes through the traffic report build's alignment, axis and slot walk.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <algorithm>
#include <map>
#include <memory>

#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/monitor_record.h"
#include "console/data/return.h"
#include "console/reportpages/site/site_list_rules.h"
#include "console/reportpages/site/site_series_values.h"
#include "console/reportpages/topn/topn_alert_counting.h"
#include "console/reportpages/total/esx_host_report.h"
#include "console/reportpages/total/net_device_rules.h"
#include "console/reportpages/total/server_monitor_rules.h"
#include "console/reportpages/total/vcenter_tiles.h"
#include "console/reportpages/total/vlan_subnet_rules.h"
#include "console/reportpages/traffic/traffic_records.h"
#include "console/reportpages/traffic/traffic_slot_averages.h"
#include "console/reportpages/traffic/traffic_time_axis.h"
#include "console/reportpages/traffic/traffic_time_range.h"

namespace {

using namespace server_panel;

// A forward cursor over the fuzzer's bytes, which it points at but does not own, so the buffer
// must outlive it. Reading past the end gives zeros instead of failing, so a reader never has to
// check first; a loop whose length depends on the input must test Empty() itself to stop.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Takes eight bytes, the first as the highest. Missing bytes count as zero at the low end: a
    // lone last byte 01 gives 1 << 56. The sum is built unsigned because shifting into the sign
    // bit is not portable for a signed type.
    int64_t Long() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v = (v << 8) | Byte();
        return static_cast<int64_t>(v);
    }
    // One byte modulo 20 gives the length, so 45 asks for 5 bytes; the text is shorter when the
    // input ends first. It may hold NULs, so passing it on through c_str() cuts it at the first
    // one.
    std::string Text() {
        const size_t n = Byte() % 20;
        std::string t;
        for (size_t i = 0; i < n && !Empty(); ++i) t.push_back(static_cast<char>(Byte()));
        return t;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The field names the checks in Records() count, both spellings of a value side by side, so that
// random records often hold one, the other or both.
constexpr const char* kNames[] = {"responsetime",  "successrate",  "usage",        "usedpercent",
                                  "recivetraffic", "Inbkts",       "rxkillobytes", "sendtraffic",
                                  "Outbkts",       "txkillobytes", "InPks",        "rxpackages",
                                  "OutPks",        "txpackages"};

// The first byte picks the type and the rest of the value is read after it, so the number of bytes
// used differs by type: one for the empty value, nine for a number, up to twenty for a text.
vorn::VariableData Value(Input& in) {
    switch (in.Byte() % 8) {
        case 0:
            return vorn::VariableData(in.Text().c_str());
        case 1:
            return vorn::VariableData(static_cast<int>(in.Long()));
        case 2: {
            // The eight bytes are copied as a bit pattern, not converted, so NaN, infinities and
            // tiny values reach the readers too; a conversion from an integer could not produce
            // them.
            double d = 0;
            const int64_t bits = in.Long();
            std::memcpy(&d, &bits, sizeof d);
            return vorn::VariableData(d);
        }
        case 3:
            return vorn::VariableData(in.Long());
        case 4:
            return vorn::VariableData(static_cast<float>(static_cast<int32_t>(in.Long())));
        case 5: {
            // Handed over with its length, so bytes behind a NUL stay part of the value, unlike
            // the text of case 0, which ends there.
            const std::string bytes = in.Text();
            return vorn::VariableData(bytes.data(), static_cast<int>(bytes.size()));
        }
        case 6:
            return vorn::VariableData(static_cast<short>(in.Long()));
        default:
            return vorn::VariableData();
    }
}

// Traps instead of using assert(), so a broken rule stops the run in builds with NDEBUG as well,
// and the fuzzer keeps the input as a crash.
void Check(bool holds) {
    if (!holds) __builtin_trap();
}

void Records(Input& in) {
    RecordRow record;
    // At most 24 fields are read; a name drawn twice overwrites its earlier value, so the record
    // can end up smaller.
    for (int i = 0; i < 24 && !in.Empty(); ++i) {
        const uint8_t pick = in.Byte();
        // Picks below 200 choose a known name, such as 17 % 14 = 3 for "usedpercent"; the other 56
        // values read a free text, which may be empty.
        const std::string name =
            pick < 200 ? kNames[pick % (sizeof kNames / sizeof kNames[0])] : in.Text();
        record[name] = Value(in);
    }
    // Taken before any reader runs: a lookup with operator[] would insert a missing name, and the
    // last check of this function would see the record grow.
    const size_t before = record.size();
    const PingValues ping = PingValuesOf(record);
    Check(ping.hasTime == (record.count("responsetime") == 1));
    Check(ping.hasRate == (record.count("successrate") == 1));
    // A present field of another type still counts as present but gives no time: an int 12 leads
    // to hasTime with a responseTime of 0.
    if (ping.hasTime && record.at("responsetime").GetType() != vorn::VariableData::kDouble)
        Check(ping.responseTime == 0.0);
    // "usage" serves the three kinds, while "usedpercent" counts for Memory alone: a record with
    // just "usedpercent" must give nothing for Cpu and PhysicalMemory.
    for (MonitorKind kind : {MonitorKind::Cpu, MonitorKind::PhysicalMemory, MonitorKind::Memory}) {
        double usage = -1;
        const bool found = UsageOf(record, kind, &usage);
        Check(found == (record.count("usage") == 1 ||
                        (kind == MonitorKind::Memory && record.count("usedpercent") == 1)));
    }
    const InterfaceValues v = InterfaceValuesOf(record);
    // Either spelling is enough, and having both is no error: the sum is then 2, still above 0.
    Check(v.hasReceivedPackets == (record.count("InPks") + record.count("rxpackages") > 0));
    Check(v.hasSentPackets == (record.count("OutPks") + record.count("txpackages") > 0));
    TwoDecimals(v.received);
    TwoDecimals(v.sentPackets);
    Check(record.size() == before);
}

void Ids(const std::string& rest) {
    // Without a NUL the whole input is the device id and the monitor id is empty. A NUL as the
    // last byte also gives an empty monitor id, since substr() accepts a start equal to the size.
    const size_t nul = rest.find('\0');
    const std::string device = rest.substr(0, nul);
    const std::string id = nul == std::string::npos ? std::string() : rest.substr(nul + 1);
    IsPingMonitorId(device, id);
    const bool cpu = IsCpuMonitorId(id);
    // Holds one way only: an accepted id must contain "CPU", but an id containing it need not be
    // accepted.
    Check(!cpu || id.find("CPU") != std::string::npos);
    Check(!(IsMemoryMonitorId(id) && id.find("Physical") != std::string::npos));
    IsPhysicalMemoryMonitorId(id);
    IsDiskMonitorId(id);
    IsInterfacePlugin(id);
    for (MonitorKind kind :
         {MonitorKind::Ping, MonitorKind::Cpu, MonitorKind::PhysicalMemory, MonitorKind::Memory}) {
        IsCandidateId(device, id, kind);
        // The lookup knows a single id, the one from the input, so the search can answer with that
        // id or with nothing; any other answer would be a candidate it returned without asking.
        const std::string found = FindKindId(
            device, kind, [&id](const std::string& candidate) { return candidate == id; });
        Check(found.empty() || found == id);
    }
    OperatingSystemOf(id);
    // With no first text the label is made from the id and kept to 13 bytes. A given first text
    // wins and comes back unchanged, whatever its length and even when empty.
    const std::string label = DiskLabel(nullptr, &id);
    Check(label.size() <= 13);
    Check(DiskLabel(&device, &id) == device);
}

// Values from the input: every latest value, level and field comes from the bytes.
class InputValues : public ReportValueSource {
public:
    explicit InputValues(Input& in) : in_(in) {}
    void SetLogServer(const std::string&) override {}
    bool SingleServer() override { return in_.Byte() % 2 == 0; }
    void FetchDeviceData(const std::string&) override {}
    void FetchMonitorData(CCommObj&) override {}
    std::vector<ReportField> PluginFields(const std::string&) override { return fields; }
    std::string LatestValue(CCommObj&, const std::string&) override { return in_.Text(); }
    std::string LoginServerValue(CCommObj&, const std::string&) override { return in_.Text(); }
    void ThresholdSets(CCommObj&, LevelMap* error, LevelMap* warning) override {
        // Up to three entries per set. The right side of an assignment is evaluated first in
        // C++17, so the bytes of the threshold text come before those of its name, which matters
        // when an input is read by hand.
        for (int i = in_.Byte() % 4; i > 0; --i) (*error)[Name()] = in_.Text();
        for (int i = in_.Byte() % 4; i > 0; --i) (*warning)[Name()] = in_.Text();
    }
    std::string Name() {
        static const char* const kFieldNames[] = {
            "powerStatus",    "cpu.usage",   "mem.usage", "disk.read",        "net.in",
            "guest.ip",       "config.cpus", "usage",     "summary.capacity", "summary.freeSpace",
            "interfacestate", "ucastpks",    "inbanduse", "senderrorrate"};
        const uint8_t pick = in_.Byte();
        return pick < 200 ? kFieldNames[pick % (sizeof kFieldNames / sizeof kFieldNames[0])]
                          : in_.Text();
    }
    // Filled by the caller before the source is used; PluginFields() hands out a copy whatever
    // plugin is asked for.
    std::vector<ReportField> fields;

private:
    Input& in_;
};

void FieldsAndValues(Input& in) {
    InputValues source(in);
    // Braces fix the order of evaluation from left to right, so name, label and unit take their
    // bytes in that order. About a third of the unit bytes give "%", which random text would
    // rarely hit.
    for (int i = in.Byte() % 12; i > 0 && !in.Empty(); --i)
        source.fields.push_back({source.Name(), in.Text(), in.Byte() % 3 == 0 ? "%" : in.Text()});
    for (const ReportField& f : source.fields) {
        const std::string value = in.Text();
        const std::string line = esx_report::FieldLine(f, value, in.Byte() % 2 == 0);
        // rfind() with position 0 looks at the start alone, so this is a prefix test; an empty
        // label passes too.
        Check(line.rfind(f.label, 0) == 0);
        Check(line.back() == ' ');
        Check(esx_report::ValueAndUnit(value, f.unit).rfind(value, 0) == 0);
    }
    CCommObj monitor("127.0.0.1", 8121, "{g}");
    monitor.m_strId = "1.SD.9.SubMonitor.Fuzz_1";
    TreeData node;
    node.SetId(IdText("1.SD.9.SubMonitor.Fuzz_1"));
    node.SetName(CString(in.Text().c_str()));
    node.m_nState = in.Byte() % 7;
    // MachineItem() adds its machine to these counts and HostItem() reads them below, so the two
    // calls must stay in this order.
    esx_report::MachineCounts counts;
    const esx_report::GridItem item =
        esx_report::MachineItem(monitor, &node, source.fields, source, &counts);
    Check(item.cells.size() == 6 && counts.machines == 1);
    // A machine is running, suspended or neither, but not both, so for one machine the sum is 0 or
    // 1.
    Check(counts.poweredOn + counts.suspended <= counts.machines);
    const esx_report::GridItem host =
        esx_report::HostItem(esx_report::EsxHostValues(), counts, &node);
    Check(host.cells[1].total == counts.machines);
    // The three builders share one signature, which lets a braced list of them be walked. Each
    // must give an image and at least one line even when there are no fields.
    for (auto build :
         {vcenter_report::MachineTile, vcenter_report::HostTile, vcenter_report::DataStoreTile}) {
        const vcenter_report::Tile tile = build(monitor, node, source.fields, source);
        Check(!tile.imageKey.empty() && !tile.lines.empty());
    }
    std::vector<std::string> names, values;
    for (const ReportField& f : source.fields) names.push_back(f.name);
    // The number of values (0 to 15) is drawn apart from the number of names (0 to 11), so the two
    // lists are often of unequal length, and the cells may not exceed the names.
    for (int i = in.Byte() % 16; i > 0; --i) values.push_back(in.Text());
    const auto cells = net_device::InterfaceCells(names, values);
    Check(cells.size() <= names.size());
    for (const auto& [column, text] : cells) Check(column >= 1 && column <= 12);
    RecordRow record;
    for (int i = in.Byte() % 6; i > 0 && !in.Empty(); --i) {
        static const char* const kUsageNames[] = {"usage",       "cpuusage",   "memoryusage",
                                                  "memrealrate", "usedmemory", "availablememory"};
        // As with the thresholds, the value on the right is read first and the byte choosing the
        // name after it.
        record[kUsageNames[in.Byte() % 6]] = Value(in);
    }
    double cpu = 0;
    Check(net_device::CpuUsageOf(record, &cpu) ==
          (record.count("usage") + record.count("cpuusage") > 0));
    net_device::MemoryUsageOf(record);
}

void Addresses(Input& in) {
    std::vector<std::string> addresses;
    for (int i = in.Byte() % 24; i > 0 && !in.Empty(); --i) addresses.push_back(in.Text());
    for (const std::string& a : addresses) {
        const std::string last = vlan_subnet::LastNumberText(a);
        Check(last.find('.') == std::string::npos);
        Check(a.size() >= last.size() && a.compare(a.size() - last.size(), last.size(), last) == 0);
    }
    for (bool ascending : {true, false}) {
        std::vector<std::string> sorted = addresses;
        // The sort needs a consistent order from CompareIp() for texts that are not addresses as
        // well; with a contradictory one its result is undefined. The permutation check then sees
        // items lost or doubled.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [ascending](const std::string& a, const std::string& b) {
                             return vlan_subnet::CompareIp(a, b, ascending, true) < 0;
                         });
        Check(std::is_permutation(sorted.begin(), sorted.end(), addresses.begin()));
    }
}

void ToolTip(Input& in) {
    vlan_subnet::ToolTipParts parts;
    parts.name = in.Text();
    parts.values = in.Text();
    // Read as signed, so states from -128 to 127 reach the tool tip, not just the known ones.
    parts.state = static_cast<int8_t>(in.Byte());
    parts.thresholdLine = in.Text();
    parts.timeLines = in.Text();
    const std::string tip = vlan_subnet::AssembleToolTip(parts);
    // A comma in any of the parts must not survive into the tip, though the tip as a whole may not
    // become shorter than the name.
    Check(tip.find(',') == std::string::npos);
    Check(tip.size() >= parts.name.size());
}

// ---- the site panels ----------------------------------------------------------------------

// Status-5 descriptions through the record list's rewrite: markers anywhere, ids and schedule
// numbers of any bytes; a label is asked only for a number of digits.
void SiteDescriptions(Input& in) {
    // The first callback plays the id lookup: an id under 4 bytes is known and named by itself, a
    // longer one is unknown. The second gives a label for numbers of odd length, so "7" has one
    // and "12" has none, and both outcomes get exercised.
    site_list::DescriptionRewriter rewriter(
        " by ", "Owner: ", "schedule ",
        {[](const std::string& id) { return id.size() < 4 ? id : std::string(); },
         [](const std::string& number) {
             Check(!number.empty());
             for (char c : number) Check(c >= '0' && c <= '9');
             return number.size() % 2 ? std::string("label") : std::string();
         }});
    while (!in.Empty()) {
        // Statuses 1 and 3 show the text as it is, and 0, 2, 4 and 6 show nothing. For 5 the
        // rewritten text is not compared; the checks inside the label callback cover it.
        const int status = in.Byte() % 7;
        const std::string text = in.Text();
        const std::string shown = rewriter.Describe(status, text);
        if (status != 1 && status != 3 && status != 5) Check(shown.empty());
        if (status == 1 || status == 3) Check(shown == text);
    }
}

// Unit texts and maxima through the scaling the trend report asks of the shared definitions.
void SiteScaling(Input& in) {
    CReturn definition;
    definition.m_bNumeric = 1;
    definition.m_strVar = (in.Byte() % 2) ? "2" : "3";
    definition.m_strUnit = in.Text().c_str();
    RecordRows rows;
    // Every turn takes at least the type byte of a value, so the loop ends even without the limit
    // of 32 rows.
    while (!in.Empty() && rows.size() < 32) {
        RecordRow row;
        row["v"] = Value(in);
        rows.push_back(row);
    }
    definition.m_strName = "v";
    std::list<CReturn*> list{&definition};
    ScaleDefinitions(list, rows);
    // The second half is true for NaN alone, which a double of arbitrary bits can bring in.
    // Otherwise the scale is 1 or more; zero, negative and fractional scales below 1 are refused.
    Check(definition.m_dScale >= 1.0 || definition.m_dScale != definition.m_dScale);
}

// Rows of random tags and statuses through the chart fill and the list's pages and sort.
void SiteRows(Input& in) {
    RecordRows rows;
    while (!in.Empty() && rows.size() < 64) {
        RecordRow row;
        // Zero to three fields, and the same one may be drawn twice, so rows without a time, a
        // status or a value are common.
        const int fields = in.Byte() % 4;
        for (int i = 0; i < fields; ++i) {
            switch (in.Byte() % 3) {
                case 0: {
                    vorn::VariableData when;
                    // The mask keeps the time between 0 and 2^32 - 1, so it is not negative.
                    when.SetTimeFace(vorn::TimeFace(in.Long() & 0xFFFFFFFFLL));
                    row["zq_monitortime"] = when;
                    break;
                }
                case 1:
                    row["zq_stat"] = Value(in);
                    break;
                default:
                    row["v"] = Value(in);
                    break;
            }
        }
        rows.push_back(row);
    }
    // The number in the braces runs from 1 to 256 and so cannot be zero.
    const site_values::Series series =
        site_values::CollectSeries(rows, "v", {1.0 + in.Byte(), in.Byte() % 2 == 1}, true);
    Check(series.points.size() <= rows.size());
    const int filter = in.Byte() % 4;
    const int pages = site_list::PageCount(rows, filter);
    // An empty list still has one page, and pages count from 1, so the loop below asks for a page
    // even when there are no rows.
    Check(pages >= 1);
    std::size_t shown = 0;
    for (int page = 1; page <= pages; ++page)
        shown += site_list::PageRows(rows, filter, page).size();
    // Rows repeated on two pages would push the sum above the row count whenever the filter lets
    // everything through.
    Check(shown <= rows.size());
    site_list::SortRows(rows, "v", in.Byte() % 2 ? 1 : -1);
    site_list::SortRows(rows, "zq_stat", 1);
}

// A top group of two devices (two monitors each) and a sub-group of one device (one monitor).
void AlertEvents(Input& in) {
    std::vector<std::unique_ptr<TreeData>> nodes;
    // Nodes are held by unique_ptr, so the raw pointers used as parents stay valid while the
    // vector grows. A parent must be added before its children.
    auto add = [&](const char* id, int kind, TreeData* parent) {
        nodes.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes.back().get();
        node->SetId(IdText(id));
        node->m_nType = kind;
        node->m_pParent = parent;
        if (parent != nullptr) TreeData::AddChild(node, parent);
        return node;
    };
    TreeData* top = add("7", TreeData::kKindTopGroup, nullptr);
    TreeData* d1 = add("7.SD.1", TreeData::kKindDevice, top);
    add("7.SD.1.SubMonitor.A_1", TreeData::kKindMonitor, d1);
    add("7.SD.1.SubMonitor.B_1", TreeData::kKindMonitor, d1);
    TreeData* d2 = add("7.SD.2", TreeData::kKindDevice, top);
    add("7.SD.2.SubMonitor.A_1", TreeData::kKindMonitor, d2);
    add("7.SD.2.SubMonitor.B_1", TreeData::kKindMonitor, d2);
    TreeData* sub = add("7.SG.1", TreeData::kKindGroup, top);
    TreeData* d3 = add("7.SD.3", TreeData::kKindDevice, sub);
    add("7.SD.3.SubMonitor.A_1", TreeData::kKindMonitor, d3);
    // Five monitors, then a device and the top group: ids that exist in the tree but are not
    // monitors.
    const char* known[] = {"7.SD.1.SubMonitor.A_1",
                           "7.SD.1.SubMonitor.B_1",
                           "7.SD.2.SubMonitor.A_1",
                           "7.SD.2.SubMonitor.B_1",
                           "7.SD.3.SubMonitor.A_1",
                           "7.SD.1",
                           "7"};
    TopNAlertCounting counting;
    // Only the top group's id is given; the monitors must be found by walking down from it. The
    // lambda names its return type because one return gives a pointer and the other nullptr.
    counting.CollectMonitors({"7"}, [&](const std::string& id) -> TreeData* {
        for (const auto& node : nodes)
            if (node->GetId().GetString() == id) return node.get();
        return nullptr;
    });
    // Two devices with two monitors each, plus the one monitor below the sub-group: 2 + 2 + 1.
    Check(counting.MonitorCount() == 5);
    int counted = 0;
    while (!in.Empty()) {
        RecordRow row;
        // Bit 1 adds a monitor id, which bit 2 takes from the known ones; bit 4 adds a level,
        // which bit 8 makes a value of any type. Shape 7 is thus a known id with an int level from
        // 0 to 5, and shape 0 an empty record.
        const uint8_t shape = in.Byte();
        if (shape & 1) {
            if (shape & 2)
                row["MonitorId"] = vorn::VariableData(known[in.Byte() % 7]);
            else
                row["MonitorId"] = Value(in);
        }
        if (shape & 4)
            row["EventLevel"] = shape & 8 ? Value(in) : vorn::VariableData(in.Byte() % 6);
        if (counting.CountAlertEvent(row)) ++counted;
    }
    int total = 0;
    for (const auto& count : counting.DeviceCounts()) {
        // Events of other levels raise the total alone, so the two level counts may fall short of
        // it.
        Check(count->level2 + count->level3 <= count->total);
        Check(count->device == d1 || count->device == d2 || count->device == d3);
        total += count->total;
    }
    // Each event reported as counted must land in exactly one device's total, neither dropped nor
    // counted twice.
    Check(total == counted);
    Check(counting.DeviceCounts().size() <= 3);
    // Calculation 3 is sorted too, but just its size is checked; the order is compared for 0 to 2.
    // Sort 1 means largest first, and equal neighbours are allowed.
    for (int calc = 0; calc < 4; ++calc)
        for (int sort = 0; sort < 2; ++sort) {
            counting.SortDeviceCounts(calc, sort);
            const auto& sorted = counting.SortedCounts();
            Check(sorted.size() == counting.DeviceCounts().size());
            for (std::size_t i = 1; i < sorted.size() && calc < 3; ++i) {
                const int a = TopNAlertCounting::RankedValue(*sorted[i - 1], calc);
                const int b = TopNAlertCounting::RankedValue(*sorted[i], calc);
                Check(sort == 1 ? a >= b : a <= b);
            }
        }
}

// Traffic records of any times, tags and statuses, and a range and granularity of any bytes,
// through the build's alignment, axis, record taking and slot walk: the records end newest
// first, the axis rises from begin, and every interface gets exactly one average per slot, the
// closing slot left at 0.
void TrafficBuild(Input& in) {
    const int granularity = in.Byte() % 8;  // 7 is no granularity
    const int64_t base = 1767225600;        // 2026-01-01 UTC
    // The remainder keeps the sign of the number, so each end lies less than 40 days before or
    // after the base, and begin may come after end.
    const vorn::TimeFace begin(base + static_cast<int64_t>(in.Long() % (40 * 86400)));
    const vorn::TimeFace end(base + static_cast<int64_t>(in.Long() % (40 * 86400)));
    vorn::TimeFace alignedBegin = begin, alignedEnd = end;
    const vorn::TimeSegment step =
        AlignTrafficTimeRange(granularity, begin, end, begin, end, alignedBegin, alignedEnd);
    // A step of at least 300 seconds, for the unknown granularity too, bounds the axis: 80 days
    // make about 23,040 slots.
    Check(step.GetTimeSpan() >= 300);
    // An empty or reversed range stops here; the axis is built only for an end after the begin.
    if (alignedEnd <= alignedBegin) return;
    const TrafficTimeAxis axis =
        BuildTrafficTimeAxis(granularity, alignedBegin, alignedEnd, step, "%Y-%M-%D %H:%m:%S");
    Check(axis.SlotCount() >= 1 && axis.labels.size() == axis.slotTimes.size());
    Check(axis.slotTimes.front() <= alignedBegin.GetTime());
    for (int i = 1; i < axis.SlotCount(); ++i) Check(axis.slotTimes[i] > axis.slotTimes[i - 1]);
    RecordRows rows;
    const int count = in.Byte() % 64;
    for (int i = 0; i < count && !in.Empty(); ++i) {
        RecordRow row;
        // Bit 1 adds a time, 2 a status, 4 and 32 the two traffic values; 8 and 16 make the time
        // or status a value of any type. So 0x27 is a record with a proper time, a status from 0
        // to 6 and both values.
        const uint8_t present = in.Byte();
        if (present & 1) {
            if (present & 8)
                row["zq_monitortime"] = Value(in);
            else
                row["zq_monitortime"].SetTimeFace(
                    vorn::TimeFace(alignedBegin.GetTime() - 3600 +
                                   static_cast<int64_t>(in.Long() % (50 * 86400))));
        }
        if (present & 2)
            row["zq_stat"] = (present & 16) ? Value(in) : vorn::VariableData(in.Byte() % 7);
        if (present & 4) row["recivetraffic"] = Value(in);
        if (present & 32) row["sendtraffic"] = Value(in);
        rows.push_back(std::move(row));
    }
    CTrafficMonitor monitor;
    TakeTrafficRecords(rows, monitor);
    // A record without a usable time or value still counts as a sample and keeps its place, so the
    // lists of times and values stay in step.
    Check(monitor.m_nSampleCount == static_cast<int>(rows.size()));
    Check(monitor.m_sampleTimes.size() == rows.size() &&
          monitor.m_sendValues.size() == rows.size());
    Check(std::is_sorted(monitor.m_sampleTimes.begin(), monitor.m_sampleTimes.end(),
                         std::greater<>()));
    // Statuses outside the three groups are counted in none of them, so the sum may stay below the
    // sample count.
    Check(monitor.m_nGoodCount + monitor.m_nWarningCount + monitor.m_nBadCount <=
          monitor.m_nSampleCount);
    // Works on the samples stored above, so it has to follow TakeTrafficRecords().
    ComputeTrafficSlotAverages(axis.slotTimes, monitor);
    Check(monitor.m_receiveAverages.size() == axis.slotTimes.size());
    Check(monitor.m_sendAverages.size() == axis.slotTimes.size());
    // With a single slot the first is also the last, so the rule of the closing zero is checked
    // from two slots on.
    if (axis.SlotCount() >= 2) {
        Check(monitor.m_receiveAverages.back() == 0.0);
        Check(monitor.m_sendAverages.back() == 0.0);
    }
}

}  // namespace

// The first byte modulo 10 picks the target, so 29 reaches TrafficBuild() through the default.
// Ids() gets the raw bytes instead of the cursor because it splits them at a NUL itself. An input
// without that first byte is ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Input in(data + 1, size - 1);
    switch (data[0] % 10) {
        case 0:
            Records(in);
            break;
        case 1:
            Ids(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
            break;
        case 2:
            FieldsAndValues(in);
            break;
        case 3:
            Addresses(in);
            break;
        case 4:
            ToolTip(in);
            break;
        case 5:
            SiteDescriptions(in);
            break;
        case 6:
            SiteScaling(in);
            break;
        case 7:
            SiteRows(in);
            break;
        case 8:
            AlertEvents(in);
            break;
        default:
            TrafficBuild(in);
            break;
    }
    return 0;
}
