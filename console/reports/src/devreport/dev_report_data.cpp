#include "console/reports/devreport/dev_report_data.h"

#include <algorithm>
#include <cstdio>
#include <list>
#include <utility>

#include "../topndevice/numbered_definition_store.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "foundation/values/time_face.h"

namespace {

constexpr unsigned kDevReportReopen = 8;
constexpr const char* kDevReportCounter = "maxId";

const numbered_store::Scheme kDevReportScheme{CDevReportData::kMainKey,
                                              CDevReportData::kDefinitionPrefix};

numbered_store::Writes DevReportWrites(const DevReportDefinition& d) {
    numbered_store::Writes writes;
    writes.emplace_back("title", vorn::VariableData(d.title.c_str()));
    writes.emplace_back("nId", vorn::VariableData(d.nId));
    writes.emplace_back("type", vorn::VariableData(d.type));
    writes.emplace_back("description", vorn::VariableData(d.description.c_str()));
    writes.emplace_back("deivce",
                        vorn::VariableData(CDevReportData::JoinDeviceList(d.devices).c_str()));
    return writes;
}

std::unique_ptr<DevReportDataItem> DevReportItemFrom(const PropertyList& properties) {
    auto item = std::make_unique<DevReportDataItem>();
    item->file = FindPropertyString(properties, "file", "");
    item->nId = FindPropertyInt(properties, "nId", -1);
    item->healthPercentage = FindPropertyString(properties, "healthPercentage", "0.00");
    item->time_des = FindPropertyString(properties, "time_des", "");
    item->type = FindPropertyInt(properties, "type", -1);
    return item;
}

}  // namespace

CDevReportData::~CDevReportData() = default;

std::vector<std::string> CDevReportData::ParseDeviceList(const std::string& text) {
    std::vector<std::string> devices;
    if (text.empty()) return devices;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = text.find(';', start);
        if (cut == std::string::npos) {
            devices.push_back(text.substr(start));
            return devices;
        }
        devices.push_back(text.substr(start, cut - start));
        start = cut + 1;
    }
}

std::string CDevReportData::JoinDeviceList(const std::vector<std::string>& devices) {
    std::string text;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (i > 0) text += ';';
        text += devices[i];
    }
    return text;
}

std::string CDevReportData::DefinitionPath(int number) {
    return std::string(kMainKey) + "\\" + kDefinitionPrefix + std::to_string(number);
}

std::string CDevReportData::ItemPath(int definition, int item) {
    return DefinitionPath(definition) + "\\" + kItemPrefix + std::to_string(item);
}

std::string CDevReportData::MidnightText(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return vorn::TimeFace(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, 0, 0, 0).Format();
}

bool CDevReportData::Holds(const DevReportDefinition* definition) const {
    return definition != nullptr &&
           std::any_of(m_definitions.begin(), m_definitions.end(),
                       [definition](const auto& held) { return held.get() == definition; });
}

DevReportDefinition* CDevReportData::Find(int number) const {
    for (const auto& d : m_definitions)
        if (d->nId == number) return d.get();
    return nullptr;
}

bool CDevReportData::LoadAll(void*& key) {
    if (ReopenSubKey(key, kMainKey, kDevReportReopen) != kKeyOk) return false;
    std::list<std::string> names;
    if (SelectSubKeys(key, names) != kKeyOk) return false;
    for (const std::string& name : names) LoadDefinition(key, std::string(kMainKey) + "\\" + name);
    return true;
}

bool CDevReportData::LoadDefinition(void*& key, const std::string& path) {
    PropertyList properties;
    if (ReopenSubKey(key, path, kDevReportReopen) != kKeyOk ||
        SelectKeyPropertys(key, properties) != kKeyOk)
        return false;
    auto definition = std::make_unique<DevReportDefinition>();
    definition->title = FindPropertyString(properties, "title", "");
    definition->maxId = FindPropertyInt(properties, kDevReportCounter, -1);
    definition->nId = FindPropertyInt(properties, "nId", -1);
    definition->type = FindPropertyInt(properties, "type", -1);
    definition->description = FindPropertyString(properties, "description", "");
    definition->devices = ParseDeviceList(FindPropertyString(properties, "deivce", ""));
    std::string updated;
    if (FindPropertyText(properties, "updatetime", updated))
        definition->updatetime = vorn::VariableData(updated.c_str());
    // The handle still stands at the definition's key; its reports, as far as they read.
    LoadDataItems(*definition, key, path);
    m_definitions.push_back(std::move(definition));
    return true;
}

bool CDevReportData::LoadDataItems(DevReportDefinition& definition, void*& key,
                                   const std::string& path) {
    std::list<std::string> names;
    if (SelectSubKeys(key, names) != kKeyOk) return false;
    for (const std::string& name : names) {
        PropertyList properties;
        if (ReopenSubKey(key, path + "\\" + name, kDevReportReopen) != kKeyOk ||
            SelectKeyPropertys(key, properties) != kKeyOk)
            return false;
        definition.items.push_back(DevReportItemFrom(properties));
    }
    return true;
}

bool CDevReportData::AddDefinition(std::unique_ptr<DevReportDefinition>& definition, void*& key,
                                   std::time_t today) {
    if (definition == nullptr) return false;
    const std::string updated = MidnightText(today);
    DevReportDefinition& adding = *definition;
    const int number = numbered_store::AddItem(key, kDevReportScheme, [&](int n) {
        const std::int32_t before = adding.nId;
        adding.nId = n;
        numbered_store::Writes writes = DevReportWrites(adding);
        adding.nId = before;
        writes.emplace_back(kDevReportCounter, vorn::VariableData(-1));
        writes.emplace_back("updatetime", vorn::VariableData(updated.c_str()));
        return writes;
    });
    if (number < 0) return false;
    definition->nId = number;
    definition->maxId = -1;
    definition->updatetime = vorn::VariableData(updated.c_str());
    m_definitions.push_back(std::move(definition));
    return true;
}

bool CDevReportData::SaveDefinition(void*& key, const DevReportDefinition* definition) {
    if (definition == nullptr) return false;
    return numbered_store::SaveItem(key, kDevReportScheme, definition->nId,
                                    DevReportWrites(*definition));
}

std::unique_ptr<DevReportDefinition> CDevReportData::DeleteDefinition(
    void*& key, const DevReportDefinition* definition) {
    return numbered_store::DeleteOwned(m_definitions, definition, key, kDevReportScheme);
}

std::unique_ptr<DevReportDataItem> CDevReportData::DeleteDataItem(void*& key,
                                                                  const DevReportDataItem* item,
                                                                  DevReportDefinition* definition) {
    if (definition == nullptr || item == nullptr) return nullptr;
    auto& items = definition->items;
    const auto found = std::find_if(items.begin(), items.end(),
                                    [item](const auto& held) { return held.get() == item; });
    if (found == items.end()) return nullptr;
    if (ReopenSubKey(key, kMainKey, kDevReportReopen) != kKeyOk ||
        ReopenSubKey(key, ItemPath(definition->nId, item->nId), kDevReportReopen) != kKeyOk ||
        DeleteKey(key) != kKeyOk)
        return nullptr;
    std::unique_ptr<DevReportDataItem> taken = std::move(*found);
    items.erase(found);
    return taken;
}

bool CDevReportData::RefreshDataList(void*& key, DevReportDefinition* definition) {
    if (definition == nullptr) return false;
    const std::string path = DefinitionPath(definition->nId);
    PropertyList properties;
    if (ReopenSubKey(key, path, kDevReportReopen) != kKeyOk ||
        SelectKeyPropertys(key, properties) != kKeyOk)
        return false;
    const int counter = FindPropertyInt(properties, kDevReportCounter, -1);
    if (counter == definition->maxId) return true;
    definition->maxId = counter;
    definition->items.clear();
    return LoadDataItems(*definition, key, path);
}

bool CDevReportData::ReadMaxId(void*& key, int& value) {
    if (ReopenSubKey(key, kMainKey, kDevReportReopen) != kKeyOk) return false;
    vorn::VariableData counter;
    if (GetKeyProperty(key, kDevReportCounter, counter) != kKeyOk) return false;
    value = FindPropertyInt(PropertyList{{kDevReportCounter, counter}}, kDevReportCounter, -1);
    return true;
}

bool CDevReportData::WriteMaxId(int value, void*& key) {
    if (ReopenSubKey(key, kMainKey, kDevReportReopen) != kKeyOk) return false;
    vorn::VariableData counter(value);
    return EditProperty(key, kDevReportCounter, counter) == kKeyOk;
}
