// The Visio drawings of ZQ_INI "Visio" on the stand-in data server: the list's load (labels,
// a missing or empty container, a lost connection), the document slot RegisterMaps adds and
// the views tree's source, and renaming and deleting a drawing.
#include <gtest/gtest.h>

#include "console/core/document_slots.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/key_properties.h"
#include "console/maps/register.h"
#include "console/maps/visio_collection.h"
#include "console/navigation/topo_map_source.h"
#include "datalane/datalane.h"
#include "maps_fixture.h"

namespace {

// Runs the loading, renaming and deleting of drawings against the in-process data server of the
// base fixture. The tests share one key handle, iniKey_, which IniKey opens on first use and which
// MakeVisio moves from drawing to drawing, so its position depends on what ran before. The sample
// data holds five drawings (a, b, core, net.zip, plant.b.zip), and the expected counts build on
// that number. TearDown clears the process-wide registrations, so a document slot or tree source
// does not reach the next test.
class VisioCollectionTest : public MapsFixture {
protected:
    void TearDown() override {
        CloseCTHandle(iniKey_);
        SetTopoMapSource({});
        ClearDocumentSlotTypes();
        MapsFixture::TearDown();
    }
    // Returns a reference, so a call that moves or reopens the handle changes iniKey_ itself and
    // TearDown closes the current one. The value -1 stands for not yet opened.
    void*& IniKey() {
        if (iniKey_ == reinterpret_cast<void*>(-1)) {
            EXPECT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "", iniKey_, 8), 1);
        }
        return iniKey_;
    }
    // Leaves the shared handle on the new drawing's key, not on the root of ZQ_INI. A failed
    // ASSERT ends this helper alone, and the calling test goes on.
    void MakeVisio(const std::string& name, const char* label) {
        void*& key = IniKey();
        ASSERT_EQ(ReopenOrCreateSubKey(key, "Visio\\" + name, 8), 1) << name;
        // A null label leaves the property out, while "" stores an empty one. The load has to
        // treat both as no label.
        if (label != nullptr) {
            ASSERT_TRUE(PutKeyPropertyString("zqlabel", label, key)) << name;
        }
    }
    // Keeps the collection's own order, so expected rows must be written in it: ".zip" first, "a"
    // before "a.b.zip".
    static std::vector<std::pair<std::string, std::string>> Listed(const CVisioCollection& c) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& [name, topo] : c.m_topos) out.emplace_back(name, topo->m_strLabel);
        return out;
    }

    void* iniKey_ = reinterpret_cast<void*>(-1);
};

TEST(VisioTopoTest, LabelFromTheNameUpToItsFirstPoint) {
    const std::pair<const char*, const char*> cases[] = {
        {"net.zip", "net"}, {".zip", ".zip"}, {"net", "net"},
        {"a.b.zip", "a"},   {"x.", "x"},      {"", ""},
    };
    // A point at position 0 does not cut, so ".zip" stays whole, while "a.b.zip" is cut at its
    // first point and gives "a".
    for (const auto& [name, label] : cases)
        EXPECT_EQ(CVisioTopo::LabelFromName(name), label) << name;
}

TEST_F(VisioCollectionTest, LoadReadsEveryDrawingWithItsLabel) {
    MakeVisio("a.b.zip", nullptr);
    MakeVisio("empty.zip", "");
    MakeVisio(".zip", nullptr);
    CVisioCollection collection;
    // The handle was last moved to "Visio\.zip", and the load must still list the whole container.
    EXPECT_EQ(LoadVisioTopoList(collection, "127.0.0.1", IniKey()), 1);
    using Row = std::pair<std::string, std::string>;
    // Five sample drawings and the three made above. "a.b.zip", ".zip" and "empty.zip" have no
    // usable label, so theirs come from the names.
    EXPECT_EQ(Listed(collection), (std::vector<Row>{{".zip", ".zip"},
                                                    {"a", "a"},
                                                    {"a.b.zip", "a"},
                                                    {"b", "b"},
                                                    {"core", "core"},
                                                    {"empty.zip", "empty"},
                                                    {"net.zip", "Network floor"},
                                                    {"plant.b.zip", "plant"}}));
    // A second load into the same collection replaces entries of the same names.
    EXPECT_EQ(LoadVisioTopoList(collection, "127.0.0.1", IniKey()), 1);
    EXPECT_EQ(collection.m_topos.size(), 8u);
}

TEST_F(VisioCollectionTest, MissingOrEmptyContainerGivesNothingAndStillOne) {
    void*& key = IniKey();
    ASSERT_EQ(DeleteSubKey("Visio", 8, key), 1);
    // Opened anew so that the load starts from a handle at the root, after the container was
    // deleted.
    CloseCTHandle(key);
    ASSERT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "", key, 8), 1);
    CVisioCollection collection;
    EXPECT_EQ(LoadVisioTopoList(collection, "127.0.0.1", key), 1);
    EXPECT_TRUE(collection.m_topos.empty());
    std::list<std::string> names;
    // Asked before AppendSubKey below makes the container, otherwise a key created by the load
    // would go unnoticed.
    EXPECT_FALSE(ListIniSubKeys("127.0.0.1", "Visio", names)) << "the load makes no key";
    std::string container = "Visio";
    ASSERT_EQ(AppendSubKey(key, container), 1);
    EXPECT_EQ(LoadVisioTopoList(collection, "127.0.0.1", key), 1);
    EXPECT_TRUE(collection.m_topos.empty());
}

TEST_F(VisioCollectionTest, AHandleWhoseConnectionWasLostIsOpenedAgain) {
    void*& key = IniKey();
    // The server goes and comes back on the same port: the handle's connection is gone.
    const uint16_t port = server_->port();
    // The old server has to be gone before the new one starts, because both use the same port. The
    // key was opened earlier, so its connection belongs to the old server.
    server_.reset();
    standins::DataServerOptions options;
    options.data_dir = (dir_ / "data").string();
    options.port = port;
    server_ = std::make_unique<standins::DataServer>(options);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
    CVisioCollection collection;
    EXPECT_EQ(LoadVisioTopoList(collection, "127.0.0.1", key), 1);
    EXPECT_EQ(collection.m_topos.size(), 5u);
}

TEST_F(VisioCollectionTest, RenameAndDeleteOnTheServer) {
    CVisioCollection collection;
    LoadVisioTopoList(collection, "127.0.0.1", IniKey());
    CVisioTopo* plant = collection.Find("plant.b.zip");
    ASSERT_NE(plant, nullptr);
    plant->m_strLabel = "Plant room";
    EXPECT_EQ(plant->StoreLabel("127.0.0.1"), 1);
    EXPECT_EQ(plant->RemoveFromServer("127.0.0.1"), 1);
    EXPECT_EQ(plant->RemoveFromServer("127.0.0.1"), 0) << "the key is gone";
    // Storing a label must not bring the deleted key back; the reread below would find it.
    EXPECT_EQ(plant->StoreLabel("127.0.0.1"), 0);
    // Has the name of an existing entry but is another object, so Remove has to compare identity
    // and not names.
    CVisioTopo stranger;
    stranger.m_strName = "net.zip";
    EXPECT_FALSE(collection.Remove(&stranger)) << "only the collection's own entry";
    // The server and the collection change separately: RemoveFromServer deleted the key, but the
    // entry stayed listed until this call. That leaves 5 - 1 = 4.
    EXPECT_TRUE(collection.Remove(plant));
    EXPECT_EQ(collection.m_topos.size(), 4u);
    CVisioCollection reread;
    // A new handle and a new collection show what the server holds, not what the first collection
    // remembers. This handle is not iniKey_, so the test closes it itself.
    void* fresh = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "", fresh, 8), 1);
    LoadVisioTopoList(reread, "127.0.0.1", fresh);
    CloseCTHandle(fresh);
    EXPECT_EQ(reread.Find("plant.b.zip"), nullptr);
    ASSERT_NE(reread.Find("net.zip"), nullptr);
}

TEST_F(VisioCollectionTest, TheDocumentSlotFeedsTheViewsTreeSource) {
    RegisterMaps();
    CHqDataDocoment document;
    void* collection = DocumentVisioCollection(document, false);
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection, document.GetDocumentSlot<CVisioCollection>());
    const std::vector<VisioTopoInfo> topos = ListVisioTopos(collection);
    ASSERT_EQ(topos.size(), 5u);
    // In name order net.zip is the fourth of the five, after a, b and core, hence index 3.
    EXPECT_EQ(topos[3].label, "Network floor");
    EXPECT_EQ(topos[3].keyName, "net.zip");
    EXPECT_EQ(topos[3].topo, static_cast<CVisioCollection*>(collection)->Find("net.zip"));
    EXPECT_EQ(topos[4].label, "plant");
    MakeVisio("yard.zip", "Yard");
    // Passing true asks for a new load, which picks up the drawing made after the first one: 5 + 1
    // = 6. Pointers from the first load are not used past this point.
    void* reloaded = DocumentVisioCollection(document, true);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(ListVisioTopos(reloaded).size(), 6u);
}

}  // namespace
