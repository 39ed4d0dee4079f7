/*
 * Keeps TopN definitions in a map keyed by their number and offers them to the reports tree
 * through the family interface. The tree passes definitions as void pointers, which TopNFamily
 * casts back to CTopNData. Load refills the collection from the store, Adopt takes over a
 * definition made elsewhere, and Release takes one out again.
 */
#include "console/reports/topn/topn_collection.h"

#include <utility>

#include "console/navigation/report_family.h"

void CTopNCollection::Add(std::unique_ptr<CTopNData> definition) {
    if (!definition) return;
    // The number is read first because the move below leaves definition empty.
    const int number = definition->m_nId;
    FileDefinition(m_map, number, std::move(definition));
}

// Compares the address as well as the number, so another definition with the same number does not
// count. The pointer is dereferenced for its number and must still be alive.
bool CTopNCollection::Holds(const CTopNData* definition) const {
    if (definition == nullptr) return false;
    const auto it = m_map.find(definition->m_nId);
    return it != m_map.end() && it->second.get() == definition;
}

namespace {

// The reports tree's TopN family: its own collection, loaded from the store.
class TopNFamily : public ReportFamily {
public:
    void* Collection() override { return &m_collection; }
    void Load(const std::string& server, void*& key) override {
        // Clearing destroys the loaded definitions, so pointers handed out by an earlier Walk are
        // invalid from here on.
        m_collection.m_map.clear();
        CTopNData::LoadAll(m_collection, server, key);
    }
    void Walk(const std::function<void(void*)>& visit) override {
        for (auto& [number, definition] : m_collection.m_map) visit(definition.get());
    }
    bool Holds(void* definition) override {
        return m_collection.Holds(static_cast<CTopNData*>(definition));
    }
    std::string Label(void* definition) override {
        return static_cast<CTopNData*>(definition)->m_strLabel;
    }
    std::string Remark(void* definition) override {
        return static_cast<CTopNData*>(definition)->m_strRemark;
    }
    int Id(void* definition) override { return static_cast<CTopNData*>(definition)->m_nId; }
    void* Item(void* definition) override {
        return static_cast<CTopNData*>(definition)->m_pTreeItem;
    }
    void SetItem(void* definition, void* item) override {
        static_cast<CTopNData*>(definition)->m_pTreeItem = item;
    }
    bool Delete(const std::string& server, void* definition) override {
        return static_cast<CTopNData*>(definition)->Delete(server);
    }
    // The page made the definition with new and stored it: the family owns it from here.
    void Adopt(void* definition) override {
        auto* topN = static_cast<CTopNData*>(definition);
        // A second Adopt of the same pointer stops here, or two unique_ptrs would delete it twice.
        if (topN == nullptr || m_collection.Holds(topN)) return;
        m_collection.Add(std::unique_ptr<CTopNData>(topN));
    }
    void Release(void* definition) override {
        auto* topN = static_cast<CTopNData*>(definition);
        if (m_collection.Holds(topN)) m_collection.Take(topN->m_nId);
    }

private:
    CTopNCollection m_collection;
};

}  // namespace

void RegisterTopNFamily() {
    RegisterReportFamily(ReportFamilyKind::kTopN, [] { return std::make_unique<TopNFamily>(); });
}
