// Chart files: the zipped "fcs" of both map kinds and the chart settings of logic maps.
#include "console/maps/dev_img.h"
#include "console/maps/logic_map.h"
#include "console/maps/map_files.h"
#include "foundation/files/zip_helper.h"
#include "maps_fixture.h"
#include "platform/paths.h"

// Moves chart files between the topo folder and the "fcs" property of a map key, and chart
// settings between CTopoFile and such keys. Storing packs the chart into a .zk archive beside it
// and puts the archive's bytes in the property; loading unpacks only the entry named after the
// chart into the current program folder's topo folder. The handle has to stand on the map's key,
// through ReopenSubKey, before a chart is stored or loaded, whereas LoadSettings is given the key
// itself. The blob limit is shared state, so tests that lower it raise it again.
class ChartsTest : public MapsFixture {
protected:
    // An archive in memory with the named entries, each holding its own name.
    static std::string ZipOf(const std::vector<std::string>& names) {
        CZipMemFile memory;
        {
            // The inner block ends the archive's life before the bytes are taken. Closing writes
            // the zip directory at the end, so bytes detached earlier would not form a whole
            // archive.
            CZipArchive zip;
            zip.Open(memory, CZipArchive::zipCreate);
            for (const std::string& name : names) {
                // With its own name as content, an unpacked file tells which entry it came from.
                CZipMemFile entry(name.data(), name.size());
                EXPECT_TRUE(zip.AddNewFile(entry, name.c_str()));
            }
            zip.Close();
        }
        std::vector<unsigned char> bytes = memory.Detach();
        return std::string(bytes.begin(), bytes.end());
    }
    // Moves the shared handle to the given key, so a caller working on another key has to reopen
    // it afterwards. It uses EXPECT because gtest's ASSERT can't be used in a function that
    // returns a value.
    int FcsCount(CMapKeys& keys, const std::string& key) {
        MapPropertyList list;
        EXPECT_EQ(keys.ReopenSubKey(key, kMapModeDotted), 1);
        EXPECT_EQ(keys.SelectKeyPropertys(list), 1);
        int count = 0;
        for (const auto& entry : list) count += entry.first == "fcs";
        return count;
    }
};

TEST_F(ChartsTest, StoredChartComesBackOnAnotherConsoleFolder) {
    const std::string key = "Logic.SD.77.prop.TopoFile.1";
    MakeKey(zqse_, key);
    std::string chart(70000, '\0');
    // Steps of 7, cut to a byte, run through all 256 values, zero included, so treating the chart
    // as text would damage it.
    for (std::size_t i = 0; i < chart.size(); ++i) chart[i] = static_cast<char>(i * 7);
    WriteFile(Topo() / (key + ".fcs"), chart);
    ASSERT_EQ(zqse_.ReopenSubKey(key, kMapModeDotted), 1);
    ASSERT_EQ(StoreChartFile(zqse_, key, kMapChartFiles), 1);
    ASSERT_EQ(StoreChartFile(zqse_, key, kMapChartFiles), 1);
    EXPECT_EQ(FcsCount(zqse_, key), 1);  // stored twice: still one property

    // The archive holds the chart alone, named without a folder.
    CZipArchive zip;
    zip.Open((Topo() / (key + ".zk")).c_str(), CZipArchive::zipOpenReadOnly);
    ASSERT_EQ(zip.GetCount(), 1);
    EXPECT_EQ(zip.GetEntryName(0), key + ".fcs");
    zip.Close();

    // The new folder holds no chart, so what is read there after loading can only have come from
    // the stored property.
    std::filesystem::path second = dir_ / "second";
    std::filesystem::create_directories(second / "topo");
    tarvex::set_program_folder(second.string());
    ASSERT_EQ(zqse_.ReopenSubKey(key, kMapModeDotted), 1);
    ASSERT_EQ(LoadChartFile(zqse_, key, kMapChartFiles), 1);
    EXPECT_EQ(ReadFile(second / "topo" / (key + ".fcs")), chart);
}

TEST_F(ChartsTest, EmptyArchiveIsStoredAsAnEmptyBlob) {
    MakeKey(nnm_, "Topo.3");
    WriteFile(Topo() / "empty.zk", "");
    ASSERT_EQ(nnm_.ReopenSubKey("Topo.3", kMapModeDotted), 1);
    // A file of no bytes counts as success and leaves a binary value of length 0, which is not the
    // same as having no property.
    ASSERT_EQ(StoreChartArchive(nnm_, (Topo() / "empty.zk").string()), 1);
    vorn::VariableData value;
    ASSERT_EQ(nnm_.GetKeyProperty("fcs", value), 1);
    EXPECT_EQ(value.GetType(), vorn::VariableData::kBinary);
    EXPECT_EQ(value.GetBinaryLength(), 0);
    // A missing archive stores nothing.
    EXPECT_EQ(StoreChartArchive(nnm_, (Topo() / "none.zk").string()), 0);
}

TEST_F(ChartsTest, LoadTakesOnlyTheChartsOwnEntry) {
    MakeKey(nnm_, "Topo.9");
    ASSERT_EQ(nnm_.ReopenSubKey("Topo.9", kMapModeDotted), 1);
    // Only the last entry has exactly the chart's name. The first would climb out of the folder
    // and the second would create one; neither may leave anything on disk.
    ASSERT_EQ(PutMapBlob(nnm_, "fcs", ZipOf({"../x", "a/b.fcs", "Topo.9.fcs"})), 1);
    WriteFile(Topo() / "Topo.9.fcs", "old");
    ASSERT_EQ(LoadChartFile(nnm_, "Topo.9", kMapChartFiles), 1);
    EXPECT_EQ(ReadFile(Topo() / "Topo.9.fcs"), "Topo.9.fcs");
    EXPECT_FALSE(std::filesystem::exists(Program() / "x"));
    EXPECT_FALSE(std::filesystem::exists(Topo() / "a"));

    // An archive without the chart's entry writes no chart and keeps the old one.
    ASSERT_EQ(nnm_.ReopenSubKey("Topo.9", kMapModeDotted), 1);
    ASSERT_EQ(PutMapBlob(nnm_, "fcs", ZipOf({"other.fcs"})), 1);
    EXPECT_EQ(LoadChartFile(nnm_, "Topo.9", kMapChartFiles), 0);
    EXPECT_EQ(ReadFile(Topo() / "Topo.9.fcs"), "Topo.9.fcs");
    // Nor does a damaged archive, a missing "fcs", or one above the blob limit.
    ASSERT_EQ(PutMapBlob(nnm_, "fcs", "PK\x03\x04 broken"), 1);
    EXPECT_EQ(LoadChartFile(nnm_, "Topo.9", kMapChartFiles), 0);
    ASSERT_EQ(PutMapBlob(nnm_, "fcs", ZipOf({"Topo.9.fcs"})), 1);
    SetMapBlobLimit(10);
    EXPECT_EQ(LoadChartFile(nnm_, "Topo.9", kMapChartFiles), 0);
    // Back to 1 MiB, so that the next load fails for want of the property and not because of the
    // limit.
    SetMapBlobLimit(1 << 20);
    ASSERT_EQ(nnm_.DeleteProperty("fcs"), 1);
    EXPECT_EQ(LoadChartFile(nnm_, "Topo.9", kMapChartFiles), 0);
    EXPECT_EQ(ReadFile(Topo() / "Topo.9.fcs"), "Topo.9.fcs");
}

// A small archive whose chart entry unpacks past the blob limit is refused by the entry's
// declared size, and the old chart stays.
TEST_F(ChartsTest, ChartEntryUnpackingPastTheLimitIsRefused) {
    MakeKey(nnm_, "Topo.9");
    ASSERT_EQ(nnm_.ReopenSubKey("Topo.9", kMapModeDotted), 1);
    CZipMemFile memory;
    {
        CZipArchive zip;
        zip.Open(memory, CZipArchive::zipCreate);
        const std::string big(100000, 'a');
        CZipMemFile entry(big.data(), big.size());
        ASSERT_TRUE(zip.AddNewFile(entry, "Topo.9.fcs"));
        zip.Close();
    }
    std::vector<unsigned char> bytes = memory.Detach();
    // The packed archive has to fit below the 4096 set later; only then does the refusal show that
    // the unpacked size of 100000 was measured.
    ASSERT_LT(bytes.size(), 4096u);
    ASSERT_EQ(PutMapBlob(nnm_, "fcs", std::string(bytes.begin(), bytes.end())), 1);
    WriteFile(Topo() / "Topo.9.fcs", "old");
    SetMapBlobLimit(4096);
    EXPECT_EQ(LoadChartFile(nnm_, "Topo.9", kMapChartFiles), 0);
    SetMapBlobLimit(1 << 20);
    EXPECT_EQ(ReadFile(Topo() / "Topo.9.fcs"), "old");
    // The same blob loads once the limit is 1 MiB, which shows that the limit was the sole reason
    // for the refusal.
    EXPECT_EQ(LoadChartFile(nnm_, "Topo.9", kMapChartFiles), 1);
    EXPECT_EQ(ReadFile(Topo() / "Topo.9.fcs").size(), 100000u);
}

TEST_F(ChartsTest, ServerNamesStayBelowTheTopoFolder) {
    MakeKey(nnm_, "Topo.4");
    WriteFile(Topo() / "..%2Fevil.fcs", "evil chart");
    // The slash becomes %2F, so a name holding "../" stays a single file name inside the topo
    // folder.
    EXPECT_EQ(MapTopoFilePath("../evil", ".fcs"), (Topo() / "..%2Fevil.fcs").string());
    EXPECT_EQ(MapTopoFilePath("a/b", ".fcs"), (Topo() / "a%2Fb.fcs").string());
    // A picture set or map without a name gets a folder of its own, not the one above.
    EXPECT_EQ(MapFolderComponent(""), "%");
    EXPECT_EQ(MapFolderComponent("a/b"), "a%2Fb");
    CDevImg unnamed;
    EXPECT_EQ(unnamed.SetFolder("Logic.SD.1"),
              tarvex::join_path(MapPictureFolder("Logic.SD.1"), "%"));
    EXPECT_EQ(MapPictureFolder(""), tarvex::join_path(MapDevImgFolder(), "%"));
    ASSERT_EQ(nnm_.ReopenSubKey("Topo.4", kMapModeDotted), 1);
    ASSERT_EQ(StoreChartFile(nnm_, "../evil", kMapChartFiles), 1);
    // With the file gone, the load has to bring it back from the property under the same encoded
    // name.
    std::filesystem::remove(Topo() / "..%2Fevil.fcs");
    ASSERT_EQ(LoadChartFile(nnm_, "../evil", kMapChartFiles), 1);
    EXPECT_EQ(ReadFile(Topo() / "..%2Fevil.fcs"), "evil chart");
    EXPECT_FALSE(std::filesystem::exists(Program() / "evil.fcs"));
    EXPECT_FALSE(std::filesystem::exists(Program() / "evil.zk"));
}

TEST_F(ChartsTest, SettingsLoadDefaultsAndReadRules) {
    const std::string key = "Logic.SD.2.prop.TopoFile.1";
    MakeKey(zqse_, key);
    CTopoFile defaults;
    ASSERT_EQ(CLogicMap::LoadSettings(zqse_, defaults, key), 1);
    // A key without the setting reads as 0 and overwrites the 1 from the constructor, so a loaded
    // chart can differ from a new one.
    EXPECT_EQ(defaults.m_nShowDeviceType, 0);  // a new chart starts with 1
    EXPECT_EQ(CTopoFile().m_nShowDeviceType, 1);
    EXPECT_EQ(defaults.m_nShowLineType, 5);
    EXPECT_EQ(defaults.m_nId, 1);
    EXPECT_EQ(CLogicMap::LoadSettings(zqse_, defaults, "Logic.SD.404.prop.TopoFile.1"), 0);

    ASSERT_EQ(zqse_.ReopenSubKey(key, kMapModeDotted), 1);
    // Flags are not all read by one rule: 2 here comes back as 0, while the 5 in LinePerChange
    // comes back as 1.
    PutMapInt(zqse_, "BackScaleByBox", 2);
    PutMapInt(zqse_, "ShowLineOrg", 1);
    PutMapInt(zqse_, "LinePerChange", 5);
    PutMapInt(zqse_, "SetLineFont", 0);
    PutMapString(zqse_, "LineFontName", "Ignored");
    CMapFont big = CMapFont::Tahoma();
    big.weight = 700;
    PutMapBlob(zqse_, "FontDesc", big.ToRecordBytes() + std::string(8, '\x01'));
    MakeKey(zqse_, key + ".topoobj");
    ASSERT_EQ(zqse_.ReopenSubKey(key + ".topoobj", kMapModeDotted), 1);
    // Loading turns the pair round: the property's name is the object and its value the number it
    // is filed under, so "1.SD.1" with 4 becomes m_objects[4] = "1.SD.1".
    PutMapInt(zqse_, "1.SD.1", 4);
    PutMapString(zqse_, "text1", "x");
    PutMapString(zqse_, "text2", "y");
    CTopoFile file;
    file.m_lineFont.face = "Mine";
    ASSERT_EQ(CLogicMap::LoadSettings(zqse_, file, key), 1);
    EXPECT_EQ(file.m_nBackScaleByBox, 0);
    EXPECT_EQ(file.m_nShowLineOrg, 1);
    EXPECT_EQ(file.m_bLinePerChange, 1);
    EXPECT_EQ(file.m_lineFont.face, "Mine");  // SetLineFont 0 leaves the line font
    EXPECT_EQ(file.m_font.weight, 700);       // the first 32 bytes of a longer blob
    EXPECT_EQ(file.m_font.face, "Tahoma");
    EXPECT_EQ(file.m_objects.at(4), "1.SD.1");
    EXPECT_EQ(file.m_objects.at(0), "text2");  // non-integers land under 0, the last wins
}

TEST_F(ChartsTest, SettingsRoundTripWithEmptyMapsAndVisioLinks) {
    MakeKey(zqse_, "Logic.SD.5");
    CTopoFile file;
    file.m_nId = 2;
    file.m_nWidth = 800;
    file.m_bSetLineFont = 1;
    file.m_lineFont = CMapFont::Tahoma();
    file.m_lineFont.face = "Courier New";
    file.m_visio = {{"1.SD.1", "Page-1"}, {"1.SD.2", "Page-2"}};
    // The chart has to be on disk under the name the save will build: map key, ".prop.TopoFile.",
    // then m_nId, here 2.
    WriteFile(Topo() / "Logic.SD.5.prop.TopoFile.2.fcs", "chart two");
    ASSERT_EQ(CLogicMap::SaveChartFileKey("Logic.SD.5", file, zqse_), 1);
    EXPECT_EQ(file.m_strKey, "Logic.SD.5.prop.TopoFile.2");
    // Both subkeys are made even though the file has no objects, so a later load finds them empty
    // and not missing.
    EXPECT_TRUE(HasKey(zqse_, file.m_strKey + ".topoobj"));
    EXPECT_TRUE(HasKey(zqse_, file.m_strKey + ".topoline"));

    CTopoFile read;
    ASSERT_EQ(CLogicMap::LoadSettings(zqse_, read, file.m_strKey), 1);
    EXPECT_EQ(read.m_nWidth, 800);
    EXPECT_EQ(read.m_nId, 2);
    EXPECT_EQ(read.m_lineFont, file.m_lineFont);
    EXPECT_EQ(read.m_visio, file.m_visio);
    EXPECT_TRUE(read.m_objects.empty());

    // Without its chart file the save writes the settings, then fails and closes the handle.
    std::filesystem::remove(Topo() / "Logic.SD.5.prop.TopoFile.2.fcs");
    // The archive left by the first save goes as well, so neither the chart nor its packed form is
    // on disk.
    std::filesystem::remove(Topo() / "Logic.SD.5.prop.TopoFile.2.zk");
    RecordingKeys keys(zqse_);
    EXPECT_EQ(CLogicMap::SaveSettings(keys, file), 0);
    EXPECT_EQ(keys.calls.back(), "close");
    // The failed save has closed the handle, so the fixture's copy is overwritten and no longer
    // names it.
    zqseKey_ = reinterpret_cast<void*>(-1);
}
