/*
 * Moves task records between memory and their packed form. UnpackStateRecord and UnpackFullRecord
 * choose the reader by the record's dynamic type; state reads fill the head and a few texts, full
 * reads fill the property map and what the type adds to it. Properties named in the zq_decyitem
 * entry are enciphered in packed form and plain in memory, so unpacking deciphers them after the
 * map is complete and packing enciphers a copy. Fields carry no names, so each reader must follow
 * the order in which they were packed.
 */
#include "console/data/task_record.h"

#include "console/data/console_utilities.h"
#include "console/data/packed_reader.h"
#include "console/data/text_helpers.h"

namespace {

const char* const kDecayItems = "zq_decyitem";
const char* const kNetworkSetPath = "Network\\Networkset";
// Room for one enciphered text in the packed size estimate.
constexpr int kEncipheredRoom = 1024;

// Splits the list entry at semicolons, dropping empty pieces: "user;;pass" gives two names.
// Without the entry there are no names and nothing is enciphered.
std::list<std::string> DecayNames(const ValueMap& props) {
    std::list<std::string> names;
    auto it = props.find(kDecayItems);
    if (it != props.end()) SplitText(FormatVariableValue(it->second), ';', names);
    return names;
}

// A packed map into the record's properties; an empty map read leaves none made.
bool ReadProps(PackedReader& in, OnDemandMap<std::string, vorn::VariableData>& props) {
    const bool read = in.Map(props.Get());
    if (props.empty()) props.clear();
    return read;
}

void DecryptProps(OnDemandMap<std::string, vorn::VariableData>& props) {
    if (!props.empty()) DecryptDecayItems(props.Get());
}

// A text of the head into a holder that keeps its own copy (the id, the name).
template <class Holder>
bool ReadHeld(PackedReader& in, Holder& held) {
    std::string text;
    if (!in.Text(text)) return false;
    held = std::move(text);
    return true;
}

// Reads kind, id, name, state and disable text in that order. Fields read before a failure stay in
// the record.
int ReadHeadInto(TaskRecord& r, PackedReader& in) {
    SharedText disable = r.Disable();
    if (!in.Int(r.m_nKind) || !ReadHeld(in, r.m_strId) || !ReadHeld(in, r.m_strName) ||
        !in.Int(r.m_nState) || !in.Text(disable))
        return kPackValueUnreadable;
    r.SetDisable(disable);
    // Only the disable text "time" is followed by a start and an end time. Reading them in other
    // cases would take the next fields for times.
    if (disable == "time" &&
        (!in.Text(r.m_disableWindow->m_strStartTime) || !in.Text(r.m_disableWindow->m_strEndTime)))
        return kPackValueUnreadable;
    return kPackOk;
}

}  // namespace

bool EncryptDecayItems(ValueMap& props) {
    // Work happens on a copy that is swapped in at the end, so a failed encipherment leaves the
    // caller's map as it was instead of half enciphered.
    ValueMap result = props;
    for (const std::string& name : DecayNames(props)) {
        auto it = result.find(name);
        if (it == result.end()) continue;
        std::string enciphered;
        if (!EncryptText(enciphered, FormatVariableValue(it->second))) return false;
        it->second = vorn::VariableData(enciphered.c_str());
    }
    props.swap(result);
    return true;
}

void DecryptDecayItems(ValueMap& props) {
    for (const std::string& name : DecayNames(props)) {
        auto it = props.find(name);
        if (it == props.end()) continue;
        std::string plain;
        // A value that cannot be deciphered keeps its text and the rest are still tried, whereas
        // enciphering stops at the first failure.
        if (DecryptText(plain, FormatVariableValue(it->second)))
            it->second = vorn::VariableData(plain.c_str());
    }
}

void CopyValueMap(ValueMap& target, const ValueMap& source) {
    // The target is emptied first, so the two arguments must be different maps.
    target.clear();
    for (const auto& [name, value] : source) target[name] = value;
}

TaskRecord::TaskRecord() = default;
TaskRecord::~TaskRecord() = default;

int TaskRecord::UnpackStateHead(const std::uint8_t* data, int available, int& consumed) {
    consumed = 0;
    PackedReader in(data, available);
    int result = ReadHeadInto(*this, in);
    // Set on failure too, so the caller sees how far the reader got; UnpackValues leaves it 0 in
    // that case.
    consumed = in.Used();
    return result;
}

int TaskRecord::UnpackValues(const std::uint8_t* data, int available, int& consumed) {
    consumed = 0;
    PackedReader in(data, available);
    if (!in.Int(m_nKind) || !ReadHeld(in, m_strId) || !ReadProps(in, m_props))
        return kPackValueUnreadable;
    consumed = in.Used();
    // Deciphering waits for the whole map, because the list of names to decipher is itself one of
    // its entries.
    DecryptProps(m_props);
    return kPackOk;
}

// Estimates the buffer before enciphering, when the final lengths are not known. An id of 4
// characters and two listed names give 4 + 2 + 5 + 2 * 1024, plus the size of the map.
int TaskRecord::GetPackedSize() const {
    int size = static_cast<int>(m_strId.size()) + 2 + 5 + PackedValueMapSize(m_props);
    size += kEncipheredRoom * static_cast<int>(DecayNames(m_props).size());
    return size;
}

// Advances the caller's cursor past kind, id and properties, so a derived record can append its
// own part there. Returns 0 when enciphering, the kind or the id fails, otherwise the result of
// packing the map.
int TaskRecord::PackCommon(std::uint8_t*& cursor, int room, int& written) const {
    written = 0;
    ValueMap copy = m_props.View();
    if (!EncryptDecayItems(copy)) return 0;
    int n = PackIntValue(cursor, room, m_nKind);
    if (n < 0) return 0;
    written += n;
    n = PackTextValue(cursor, room - written, m_strId.c_str());
    if (n < 0) return 0;
    written += n;
    int mapBytes = 0;
    int result = PackValueList(cursor, room - written, copy, mapBytes);
    written += mapBytes;
    return result;
}

int TaskRecord::Pack(std::uint8_t* buffer, int room, int& written) const {
    std::uint8_t* cursor = buffer;
    return PackCommon(cursor, room, written);
}

// Returns 1 with the formatted value, or 7 for an unknown name, leaving the text argument
// untouched.
int TaskRecord::GetPropText(const std::string& name, std::string& text) const {
    auto it = m_props.find(name);
    if (it == m_props.end()) return 7;
    text = FormatVariableValue(it->second);
    return 1;
}

void TaskRecord::SetProp(const std::string& name, const vorn::VariableData& value) {
    m_props[name] = value;
}

MonitorTaskRecord::MonitorTaskRecord() { m_nKind = 1; }

int MonitorTaskRecord::UnpackState(const std::uint8_t* data, int available, int& consumed) {
    consumed = 0;
    PackedReader in(data, available);
    // Any failure in the head is reported under this one code, so callers can tell it from a
    // failure in the texts that follow.
    if (ReadHeadInto(*this, in) != kPackOk) return kPackHeadUnreadable;
    // Texts read before a cut are kept, as the head's are.
    auto texts = m_texts.All();
    const bool read = in.Text(texts[kPluginSlot]) && in.Text(texts[kLevelSlot]) &&
                      in.Text(texts[kErrorSlot]) && in.Text(texts[kWarningSlot]);
    m_texts.Assign(texts);
    if (!read) return kPackValueUnreadable;
    consumed = in.Used();
    return kPackOk;
}

int MonitorTaskRecord::UnpackPages(const std::uint8_t* data, int available, int& consumed) {
    consumed = 0;
    // Names are appended further down, so those of an earlier read have to go first.
    if (FullParts* full = m_full.Peek()) full->m_pageNames.clear();
    PackedReader in(data, available);
    int pages = 0;
    if (!in.Int(m_nKind) || !ReadHeld(in, m_strId) || !in.Int(pages)) return kPackValueUnreadable;
    // Entries of all pages end up in the same property map, a later duplicate replacing an earlier
    // one. Page 0 leaves no list of names; entries "a" and "b" on page 1 add "a;b;" to that page's
    // text.
    for (int page = 0; page < pages; ++page) {
        int entries = 0;
        if (!in.Int(entries)) return kPackValueUnreadable;
        for (int i = 0; i < entries; ++i) {
            std::string name;
            vorn::VariableData value;
            if (!in.Text(name) || !in.Next(value)) return kPackValueUnreadable;
            m_props[name] = std::move(value);
            if (page >= 1) m_full->m_pageNames[page] += name + ";";
        }
    }
    // Done after the last page, since the list of names and the values it covers may be on
    // different pages.
    DecryptProps(m_props);
    consumed = in.Used();
    return kPackOk;
}

// Three parts follow one another: pages, error threshold, warning threshold. If the pages take 40
// bytes and the error threshold 12, the warning threshold is read at offset 52. The consumed count
// is written only on full success.
int MonitorTaskRecord::UnpackFull(const std::uint8_t* data, int available, int& consumed) {
    int pagesUsed = 0;
    int result = UnpackPages(data, available, pagesUsed);
    if (result != kPackOk) return result;
    int errorUsed = 0, warningUsed = 0;
    FullParts& full = *m_full;
    if (full.m_errorThreshold.Unpack(data + pagesUsed, available - pagesUsed, errorUsed) != kPackOk)
        return kPackValueUnreadable;
    int at = pagesUsed + errorUsed;
    if (full.m_warningThreshold.Unpack(data + at, available - at, warningUsed) != kPackOk)
        return kPackValueUnreadable;
    consumed = at + warningUsed;
    return kPackOk;
}

int MonitorTaskRecord::GetPackedSize() const {
    return TaskRecord::GetPackedSize() + 5 + m_full->m_errorThreshold.GetPackedSize() +
           m_full->m_warningThreshold.GetPackedSize() + 200;
}

// Writes every property as a single page, hence the constant 1 before the entry count. Read back
// through UnpackPages, they are all on page 0 and m_pageNames gets no entries.
int MonitorTaskRecord::PackPages(std::uint8_t* buffer, int room, int& written) const {
    written = 0;
    ValueMap copy = m_props.View();
    if (!EncryptDecayItems(copy)) return 0;
    std::uint8_t* cursor = buffer;
    // A negative result means the value was not written. Otherwise the count grows before the next
    // call works out its remaining room.
    auto add = [&](int n) {
        if (n < 0) return false;
        written += n;
        return true;
    };
    if (!add(PackIntValue(cursor, room, m_nKind)) ||
        !add(PackTextValue(cursor, room - written, m_strId.c_str())) ||
        !add(PackIntValue(cursor, room - written, 1)) ||
        !add(PackIntValue(cursor, room - written, static_cast<std::int32_t>(copy.size()))))
        return kPackRoomExhausted;
    for (const auto& [name, value] : copy)
        if (!add(PackTextValue(cursor, room - written, name.c_str())) ||
            !add(PackVariableData(room - written, value, cursor)))
            return kPackRoomExhausted;
    return kPackOk;
}

int MonitorTaskRecord::Pack(std::uint8_t* buffer, int room, int& written) const {
    int result = PackPages(buffer, room, written);
    if (result != kPackOk) return result;
    int n = 0;
    // The error threshold goes before the warning threshold, matching the order in UnpackFull.
    result = m_full->m_errorThreshold.Pack(buffer + written, room - written, n);
    if (result != kPackOk) return result;
    written += n;
    result = m_full->m_warningThreshold.Pack(buffer + written, room - written, n);
    if (result != kPackOk) return result;
    written += n;
    return kPackOk;
}

DeviceTaskRecord::DeviceTaskRecord() { m_nKind = 2; }

int DeviceTaskRecord::UnpackState(const std::uint8_t* data, int available, int& consumed) {
    consumed = 0;
    PackedReader in(data, available);
    if (ReadHeadInto(*this, in) != kPackOk) return kPackHeadUnreadable;
    auto texts = m_texts.All();
    const bool read = in.Text(texts[kTypeSlot]) && in.Text(texts[kLogServerSlot]) &&
                      in.Text(texts[kNetConfigSlot]);
    // The texts must be stored before the path test below, which can read the device type from
    // them.
    m_texts.Assign(texts);
    if (!read) return kPackValueUnreadable;
    // The extra text is present only for device types under the network set path, so the type just
    // read decides whether to expect it.
    if (IsNetworkSetPath(*this)) {
        SharedText snmp = SnmpDeviceType();
        if (!in.Text(snmp)) return kPackValueUnreadable;
        SetSnmpDeviceType(snmp);
    }
    consumed = in.Used();
    return kPackOk;
}

int DeviceTaskRecord::UnpackFull(const std::uint8_t* data, int available, int& consumed) {
    int used = 0;
    int result = UnpackValues(data, available, used);
    if (result != kPackOk) return result;
    const std::uint8_t* cursor = data + used;
    const int mapResult = UnpackValueMap(m_deviceData.Get(), cursor, available - used);
    if (m_deviceData.empty()) m_deviceData.clear();  // nothing read: no map kept
    if (mapResult != kPackOk) return kPackValueUnreadable;
    // The map reader moves the cursor, so its distance from the start covers both the properties
    // and the device data.
    consumed = static_cast<int>(cursor - data);
    return kPackOk;
}

int DeviceTaskRecord::GetPackedSize() const {
    return TaskRecord::GetPackedSize() + PackedValueMapSize(m_deviceData);
}

int DeviceTaskRecord::Pack(std::uint8_t* buffer, int room, int& written) const {
    std::uint8_t* cursor = buffer;
    int result = PackCommon(cursor, room, written);
    if (result != kPackOk) return result;
    // Checked before the second map so that a negative room is not passed on.
    if (written > room) return kPackRoomExhausted;
    int mapBytes = 0;
    result = PackValueList(cursor, room - written, m_deviceData, mapBytes);
    written += mapBytes;
    return result;
}

// A zqdevicetype property takes precedence over the type text from the state; that text serves
// while the property is absent.
std::string DeviceTaskRecord::GetDeviceType() const {
    auto it = m_props.find("zqdevicetype");
    return it != m_props.end() ? FormatVariableValue(it->second) : DeviceType().str();
}

std::string DeviceTaskRecord::GetSnmpDeviceType() const {
    auto it = m_props.find("_snmpdevicetype");
    return it != m_props.end() ? FormatVariableValue(it->second) : SnmpDeviceType().str();
}

GroupTaskRecord::GroupTaskRecord() { m_nKind = 3; }

int GroupTaskRecord::UnpackState(const std::uint8_t* data, int available, int& consumed) {
    consumed = 0;
    PackedReader in(data, available);
    if (ReadHeadInto(*this, in) != kPackOk) return kPackHeadUnreadable;
    consumed = in.Used();
    return kPackOk;
}

int GroupTaskRecord::UnpackFull(const std::uint8_t* data, int available, int& consumed) {
    return UnpackValues(data, available, consumed);
}

// Not a pure test: it first stores the effective device type in the record, so a property value
// replaces the state text. The comparison is a case-sensitive prefix match, so longer paths below
// the set also pass.
bool IsNetworkSetPath(DeviceTaskRecord& record) {
    record.SetDeviceType(record.GetDeviceType());
    return record.DeviceType().str().compare(0, std::char_traits<char>::length(kNetworkSetPath),
                                             kNetworkSetPath) == 0;
}

// The caller owns the new object. Kinds 3 and 4 share a class whose constructor sets kind 3, so a
// record made for 4 shows 4 only once unpacking has read it. Other kinds give null.
TaskRecord* CreateTaskRecord(int kind) {
    switch (kind) {
        case 1:
            return new MonitorTaskRecord;
        case 2:
            return new DeviceTaskRecord;
        case 3:
        case 4:
            return new GroupTaskRecord;
        default:
            return nullptr;
    }
}

int UnpackStateRecord(TaskRecord& record, const std::uint8_t* data, int available, int& consumed) {
    if (auto* m = dynamic_cast<MonitorTaskRecord*>(&record))
        return m->UnpackState(data, available, consumed);
    if (auto* d = dynamic_cast<DeviceTaskRecord*>(&record))
        return d->UnpackState(data, available, consumed);
    if (auto* g = dynamic_cast<GroupTaskRecord*>(&record))
        return g->UnpackState(data, available, consumed);
    // A record of no known derived type still gets its head read.
    return record.UnpackStateHead(data, available, consumed);
}

int UnpackFullRecord(TaskRecord& record, const std::uint8_t* data, int available, int& consumed) {
    if (auto* m = dynamic_cast<MonitorTaskRecord*>(&record))
        return m->UnpackFull(data, available, consumed);
    if (auto* d = dynamic_cast<DeviceTaskRecord*>(&record))
        return d->UnpackFull(data, available, consumed);
    if (auto* g = dynamic_cast<GroupTaskRecord*>(&record))
        return g->UnpackFull(data, available, consumed);
    // The fallback reads kind, id and properties only.
    return record.UnpackValues(data, available, consumed);
}
