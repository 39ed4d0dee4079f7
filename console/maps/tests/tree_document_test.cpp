// The topology tree over the data document's own local copy: a map whose server stamp changed
// is fetched again through the document's export and read from the copy.
#include <gtest/gtest.h>

#include "cache_fixture.h"
#include "console/data/value_conversion.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topo_tree.h"

namespace {

class TopoTreeDocumentTest : public CacheFixture {
protected:
    void SetUp() override {
        CacheFixture::SetUp();
        OpenStores();
    }
};

TEST_F(TopoTreeDocumentTest, ChangedMapIsExportedAgainAndRead) {
    CTopoTree root;
    auto node = std::make_unique<CTopoTree>();
    node->m_pMap = std::make_unique<CTopoly>();
    node->m_pMap->m_strId = "Topo.1";
    auto child = std::make_unique<CTopoTree>();
    child->m_pMap = std::make_unique<CTopoly>();
    child->m_pMap->m_strId = "Topo.1.ST.1";
    node->m_children.push_back(std::move(child));
    CTopoTree* top = node.get();
    root.m_children.push_back(std::move(node));

    // The navigation pane has refreshed the copy of "Topo" before; then the main map changed.
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "NNM", "", key, 8), 1);
    ASSERT_EQ(document_->ExportNnmCache(key, "Topo"), 1);
    ASSERT_EQ(ReopenSubKey(key, "Topo.1", 40), 1);
    vorn::VariableData label("Head office, floor plan");
    ASSERT_EQ(EditProperty(key, "Label", label), 1);
    vorn::VariableData stamp("2026-12-02 09:00:00");
    ASSERT_EQ(EditProperty(key, "zq_updatedatatime", stamp), 1);

    CServerMapKeys keys(key);
    ASSERT_EQ(CTopoTree::LoadWithCache(keys, top, *document_), 1);
    CloseCTHandle(key);
    EXPECT_EQ(top->m_pMap->m_bLoaded, 1);
    EXPECT_EQ(top->m_pMap->m_strLabel, "Head office, floor plan");
    EXPECT_EQ(top->m_children.front()->m_pMap->m_strLabel, "Floor 1");

    // The copy is the document's: it holds the server's new stamp.
    void* local = reinterpret_cast<void*>(-1);
    ASSERT_EQ(ARB_OpenKey(document_->m_hGroupCache, local, "NNM", "Topo.1", 40), 1);
    vorn::VariableData copied;
    EXPECT_EQ(ARB_GetKeyProperty(local, "zq_updatedatatime", copied), 1);
    EXPECT_EQ(VariableDataToString(copied), "2026-12-02 09:00:00");
    ARB_CloseARBHandle(local);
}

}  // namespace
