#include "console/reports/topndevice/topn_alert_reprot_data.h"

#include <algorithm>
#include <utility>

#include "console/data/key_properties.h"
#include "console/reports/topndevice/topn_definition_codecs.h"
#include "numbered_definition_store.h"

namespace {

const numbered_store::Scheme kTopNAlertScheme{CTopNAlertReprotData::kMainKey,
                                              CTopNAlertReprotData::kItemPrefix};

numbered_store::Writes AlertItemWrites(const TopNAlertItem& item) {
    numbered_store::Writes writes;
    writes.emplace_back("title", vorn::VariableData(item.title.c_str()));
    writes.emplace_back("nId", vorn::VariableData(item.nId));
    writes.emplace_back("count", vorn::VariableData(item.count));
    writes.emplace_back("calc", vorn::VariableData(item.calc));
    writes.emplace_back("sort", vorn::VariableData(item.sort));
    writes.emplace_back("deivce", vorn::VariableData(topn_codecs::JoinTexts(item.deivce).c_str()));
    return writes;
}

std::unique_ptr<TopNAlertItem> AlertItemFrom(const PropertyList& properties) {
    auto item = std::make_unique<TopNAlertItem>();
    item->title = FindPropertyString(properties, "title", "");
    item->nId = FindPropertyInt(properties, "nId", -1);
    item->count = FindPropertyInt(properties, "count", 20);
    item->calc = FindPropertyInt(properties, "calc", 2);
    item->sort = FindPropertyInt(properties, "sort", 0);
    item->deivce = topn_codecs::SplitTexts(FindPropertyString(properties, "deivce", ""));
    return item;
}

}  // namespace

CTopNAlertReprotData::~CTopNAlertReprotData() = default;

bool CTopNAlertReprotData::LoadAll(void*& key) {
    return numbered_store::LoadAll(key, kTopNAlertScheme, [this](const PropertyList& properties) {
        m_items.push_back(AlertItemFrom(properties));
    });
}

bool CTopNAlertReprotData::AddNew(std::unique_ptr<TopNAlertItem>& item, void*& key) {
    return numbered_store::AddOwned(m_items, item, key, kTopNAlertScheme, AlertItemWrites);
}

bool CTopNAlertReprotData::Save(const TopNAlertItem* item, void*& key) {
    if (item == nullptr) return false;
    return numbered_store::SaveItem(key, kTopNAlertScheme, item->nId, AlertItemWrites(*item));
}

std::unique_ptr<TopNAlertItem> CTopNAlertReprotData::Delete(const TopNAlertItem* item, void*& key) {
    return numbered_store::DeleteOwned(m_items, item, key, kTopNAlertScheme);
}

TopNAlertItem* CTopNAlertReprotData::Find(int id) const {
    return numbered_store::FindOwned(m_items, id);
}
