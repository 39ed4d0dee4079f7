#include "console/reports/topndevice/topn_deivce_data.h"

#include <algorithm>
#include <utility>

#include "console/data/key_properties.h"
#include "console/reports/topndevice/topn_definition_codecs.h"
#include "numbered_definition_store.h"

namespace {

const numbered_store::Scheme kTopNDeviceScheme{CTopNDeivceData::kMainKey,
                                               CTopNDeivceData::kItemPrefix};

numbered_store::Writes DeviceItemWrites(const TopNDeviceItem& item) {
    numbered_store::Writes writes;
    writes.emplace_back("title", vorn::VariableData(item.title.c_str()));
    writes.emplace_back("nId", vorn::VariableData(item.nId));
    writes.emplace_back("count", vorn::VariableData(item.count));
    writes.emplace_back("calc", vorn::VariableData(item.calc));
    writes.emplace_back("sort", vorn::VariableData(item.sort));
    writes.emplace_back("lstDeivce",
                        vorn::VariableData(topn_codecs::JoinTexts(item.lstDeivce).c_str()));
    writes.emplace_back("lstMonitor",
                        vorn::VariableData(topn_codecs::EncodeIndicators(item.lstMonitor).c_str()));
    writes.emplace_back(
        "sortMonitor",
        vorn::VariableData(topn_codecs::EncodeSortIndicator(*item.sortMonitor).c_str()));
    return writes;
}

std::unique_ptr<TopNDeviceItem> DeviceItemFrom(const PropertyList& properties) {
    auto item = std::make_unique<TopNDeviceItem>();
    item->title = FindPropertyString(properties, "title", "");
    item->nId = FindPropertyInt(properties, "nId", -1);
    item->count = FindPropertyInt(properties, "count", 20);
    item->calc = FindPropertyInt(properties, "calc", 2);
    item->sort = FindPropertyInt(properties, "sort", 0);
    item->lstDeivce = topn_codecs::SplitTexts(FindPropertyString(properties, "lstDeivce", ""));
    topn_codecs::DecodeIndicators(FindPropertyString(properties, "lstMonitor", ""),
                                  item->lstMonitor);
    std::string sort;
    if (FindPropertyText(properties, "sortMonitor", sort))
        topn_codecs::DecodeSortIndicator(sort, *item->sortMonitor);
    return item;
}

}  // namespace

CTopNDeivceData::~CTopNDeivceData() = default;

bool CTopNDeivceData::LoadAll(void*& key) {
    return numbered_store::LoadAll(key, kTopNDeviceScheme, [this](const PropertyList& properties) {
        m_items.push_back(DeviceItemFrom(properties));
    });
}

bool CTopNDeivceData::AddNew(std::unique_ptr<TopNDeviceItem>& item, void*& key) {
    return numbered_store::AddOwned(m_items, item, key, kTopNDeviceScheme, DeviceItemWrites);
}

bool CTopNDeivceData::Save(const TopNDeviceItem* item, void*& key) {
    if (item == nullptr) return false;
    return numbered_store::SaveItem(key, kTopNDeviceScheme, item->nId, DeviceItemWrites(*item));
}

std::unique_ptr<TopNDeviceItem> CTopNDeivceData::Delete(const TopNDeviceItem* item, void*& key) {
    return numbered_store::DeleteOwned(m_items, item, key, kTopNDeviceScheme);
}

TopNDeviceItem* CTopNDeivceData::Find(int id) const {
    return numbered_store::FindOwned(m_items, id);
}
