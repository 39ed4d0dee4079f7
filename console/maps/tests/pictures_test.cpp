// Picture sets and static devices between the server, the local copy and the "devimg" folder.
#include "console/maps/dev_img.h"
#include "console/maps/logic_map.h"
#include "console/maps/static_dev.h"
#include "maps_fixture.h"

// Stores picture sets and static devices as map keys, has them copied to disk and compares files
// and stamps. For a set, StoreSet writes the key, Load reads its description, and SyncFiles copies
// the pictures into SetFolder() and notes the stamp in "update.ini". Static devices go through
// DownloadDevImgSet or RenewStaticDevPicture instead. Property calls name no key and act on the
// one opened last, so ReopenSubKey has to come before them.
class PicturesTest : public MapsFixture {
protected:
    // A stored set of map Logic.SD.77 with a blob for each state name but those left out.
    std::string StoreSet(const std::string& stamp, const std::vector<std::string>& missing = {}) {
        const std::string key = "Logic.SD.77.prop.devimg.1";
        MakeKey(zqse_, key);
        // An EXPECT, because ASSERT macros can only be used in functions that return void.
        EXPECT_EQ(zqse_.ReopenSubKey(key, kMapModeDotted), 1);
        PutMapString(zqse_, "id", "1.SD.1");
        PutMapString(zqse_, "updatetime", stamp);
        PutMapString(zqse_, "format", "png");
        // The order matters to the tests below: a set without "yellow" still gets its red picture
        // copied, but not its green one.
        for (const char* state : {"red", "yellow", "green", "disable", "gray"}) {
            bool skip = false;
            for (const std::string& m : missing) skip = skip || m == state;
            if (skip) {
                // Deleted rather than just not written, so that a blob already under this key
                // cannot stand in for the missing one.
                zqse_.DeleteProperty(state);
            } else {
                PutMapBlob(zqse_, state, std::string("picture ") + state);
            }
        }
        return key;
    }
    std::filesystem::path SetFolder() const {
        return Program() / "devimg" / "Logic.SD.77" / "1.SD.1";
    }
};

TEST_F(PicturesTest, SetIsCopiedWhenItsStampDiffers) {
    const std::string stamp(60, '7');  // longer than any fixed buffer a stamp was read into
    const std::string key = StoreSet(stamp);
    CDevImg set;
    ASSERT_TRUE(set.Load(zqse_, key));
    ASSERT_EQ(set.SyncFiles(zqse_, "Logic.SD.77"), 1);
    EXPECT_EQ(ReadFile(SetFolder() / "yellow.png"), "picture yellow");
    EXPECT_EQ(ReadPictureStamp((SetFolder() / "update.ini").string(), "main"), stamp);
    // Equal stamps: nothing is fetched, even with a picture missing.
    std::filesystem::remove(SetFolder() / "red.png");
    EXPECT_EQ(set.SyncFiles(zqse_, "Logic.SD.77"), 0);
    EXPECT_FALSE(std::filesystem::exists(SetFolder() / "red.png"));
    std::string path;
    CLogicMap map;
    map.m_strId = "Logic.SD.77";
    // The map owns its own copy of the set, so marking that copy deleted further down leaves `set`
    // as it was.
    map.m_devImgs["1.SD.1"] = std::make_unique<CDevImg>(set);
    // State 2 is yellow. The lookup succeeds although red.png of the same set is gone.
    EXPECT_TRUE(map.GetDevImgFile("1.SD.1", 2, path));
    EXPECT_EQ(path, (SetFolder() / "yellow.png").string());
    // The file is still on disk; the edit state alone makes the lookup answer false.
    map.m_devImgs["1.SD.1"]->m_nEditState = kMapItemDeleted;
    EXPECT_FALSE(map.GetDevImgFile("1.SD.1", 2, path));
}

TEST_F(PicturesTest, APictureFolderMissingFromTheProgramFolderIsMade) {
    // A fresh program folder has no "devimg" yet: the set's and the static device's pictures
    // still reach it.
    std::filesystem::remove_all(Program() / "devimg");
    const std::string key = StoreSet("first");
    CDevImg set;
    ASSERT_TRUE(set.Load(zqse_, key));
    ASSERT_EQ(set.SyncFiles(zqse_, "Logic.SD.77"), 1);
    EXPECT_EQ(ReadFile(SetFolder() / "green.png"), "picture green");

    // Removed again, because the set's copy has just made the folder and the static device must be
    // shown to make it by itself.
    std::filesystem::remove_all(Program() / "devimg");
    CCacheMapKeys& cache = Cache("ZQSE");
    CStaticDev device;
    device.m_strKey = "Logic.SD.77.prop.static.1";
    device.m_strImgFile = "rack.png";
    MakeKey(cache, device.m_strKey);
    ASSERT_EQ(cache.ReopenSubKey(device.m_strKey, kMapModeDotted), 1);
    PutMapBlob(cache, "img", std::string("rack"));
    PutMapString(cache, "updatetime", "first");
    EXPECT_EQ(DownloadDevImgSet(device, cache, "Logic.SD.77"), 1);
    // Read back through m_strImgFile, so this also checks that the field names a readable file
    // after the download.
    EXPECT_EQ(ReadFile(device.m_strImgFile), "rack");
}

TEST_F(PicturesTest, MissingStatePictureStopsTheCopyAndKeepsTheOldStamp) {
    const std::string key = StoreSet("new", {"yellow"});
    std::filesystem::create_directories(SetFolder());
    // The stored stamp is "new" and this one "old", so the copy starts instead of being passed
    // over as current.
    ASSERT_TRUE(WritePictureStamp((SetFolder() / "update.ini").string(), "main", "old"));
    CDevImg set;
    ASSERT_TRUE(set.Load(zqse_, key));
    // 0 stands for a copy that stopped half-way as well as for one that was not needed, so only
    // the files and the stamp tell the two apart.
    EXPECT_EQ(set.SyncFiles(zqse_, "Logic.SD.77"), 0);
    EXPECT_EQ(ReadFile(SetFolder() / "red.png"), "picture red");
    EXPECT_FALSE(std::filesystem::exists(SetFolder() / "green.png"));
    // The stamp is not moved on after a partial copy. It still differs from "new", so the next
    // sync tries again rather than taking the half-filled folder as current.
    EXPECT_EQ(ReadPictureStamp((SetFolder() / "update.ini").string(), "main"), "old");
}

TEST_F(PicturesTest, PicturesAboveTheBlobLimitAreNotWritten) {
    const std::string key = StoreSet("big");
    CDevImg set;
    ASSERT_TRUE(set.Load(zqse_, key));
    // Lowered only after StoreSet has stored the blobs, so it is the copying to disk that meets
    // the limit.
    SetMapBlobLimit(10);  // "picture red" has 11 bytes
    EXPECT_EQ(set.SyncFiles(zqse_, "Logic.SD.77"), 0);
    EXPECT_FALSE(std::filesystem::exists(SetFolder() / "red.png"));
    // The first picture is already too large, so no stamp is written, and reading a missing stamp
    // gives an empty text.
    EXPECT_EQ(ReadPictureStamp((SetFolder() / "update.ini").string(), "main"), "");

    CCacheMapKeys& cache = Cache("ZQSE");
    CStaticDev device;
    device.m_strKey = "Logic.SD.77.prop.static.1";
    device.m_strImgFile = "rack.png";
    MakeKey(cache, device.m_strKey);
    ASSERT_EQ(cache.ReopenSubKey(device.m_strKey, kMapModeDotted), 1);
    // One byte above the limit of 10, so the static device's picture is refused just as the set's
    // was.
    PutMapBlob(cache, "img", std::string(11, 'x'));
    EXPECT_EQ(DownloadDevImgSet(device, cache, "Logic.SD.77"), 0);
    EXPECT_FALSE(std::filesystem::exists(device.m_strImgFile));
}

TEST_F(PicturesTest, LoadWithoutStampFillsIdAndFormatButAnswersFalse) {
    MakeKey(zqse_, "Logic.SD.77.prop.devimg.2");
    ASSERT_EQ(zqse_.ReopenSubKey("Logic.SD.77.prop.devimg.2", kMapModeDotted), 1);
    PutMapString(zqse_, "id", "1.SD.2");
    PutMapString(zqse_, "format", "gif");
    CDevImg set;
    // No "updatetime" was stored, which is what makes the answer false. The other fields are
    // filled all the same, so filled fields do not prove that a load succeeded.
    EXPECT_FALSE(set.Load(zqse_, "Logic.SD.77.prop.devimg.2"));
    EXPECT_EQ(set.m_strId, "1.SD.2");
    EXPECT_EQ(set.m_strFormat, "gif");
}

TEST_F(PicturesTest, SetSaveStoresThePicturesThatReadWhole) {
    // Only the parent key is made here; Create adds the set's own key below it and leaves its name
    // in m_strKey, which the load then uses.
    MakeKey(zqse_, "Logic.SD.77.prop.devimg");
    CDevImg set(kMapItemUnchanged, "1.SD.1", "png", "s1");
    std::filesystem::create_directories(SetFolder());
    WriteFile(SetFolder() / "red.png", "R");
    WriteFile(SetFolder() / "gray.png", "G");
    ASSERT_EQ(set.Create(zqse_, "Logic.SD.77"), 1);
    CDevImg copy;
    ASSERT_TRUE(copy.Load(zqse_, set.m_strKey));
    vorn::VariableData value;
    // Names no key, so it reads from the set's key, still open here; opening another one in
    // between would change what is checked.
    EXPECT_EQ(zqse_.GetKeyProperty("red", value), 1);
    EXPECT_EQ(MapBlobBytes(value), "R");
    // There was no yellow.png to read. Create still answered 1 and simply left that state without
    // a blob.
    EXPECT_NE(zqse_.GetKeyProperty("yellow", value), 1);
}

TEST_F(PicturesTest, StaticDevicesKeepTheirOwnStampsInOneFile) {
    CCacheMapKeys& cache = Cache("ZQSE");
    std::vector<CStaticDev> devices(2);
    for (int i = 0; i < 2; ++i) {
        CStaticDev& device = devices[i];
        device.m_strKey = "Logic.SD.77.prop.static." + std::to_string(i + 1);
        device.m_strUpdateTime = "stamp" + std::to_string(i);
        // Both devices name the same picture file. Their copies stay apart because each is named
        // after its device's key, with just the extension taken from here: the second becomes
        // "Logic.SD.77.prop.static.2.bmp".
        device.m_strImgFile = "C:\\pictures\\rack.bmp";
        MakeKey(cache, device.m_strKey);
        ASSERT_EQ(cache.ReopenSubKey(device.m_strKey, kMapModeDotted), 1);
        PutMapBlob(cache, "img", "bitmap " + std::to_string(i));
        ASSERT_EQ(DownloadDevImgSet(device, cache, "Logic.SD.77"), 1);
    }
    const auto folder = Program() / "devimg" / "Logic.SD.77";
    const std::string ini = (folder / "update.ini").string();
    // The device's key serves as the section name, where a picture set uses "main", so one file
    // holds a stamp for each device.
    EXPECT_EQ(ReadPictureStamp(ini, devices[0].m_strKey), "stamp0");
    EXPECT_EQ(ReadPictureStamp(ini, devices[1].m_strKey), "stamp1");
    EXPECT_EQ(ReadFile(folder / (devices[1].m_strKey + ".bmp")), "bitmap 1");
    // Current copy: answered from disk without the local copy.
    CStaticDev again = devices[0];
    ASSERT_EQ(cache.ReopenSubKey(again.m_strKey, kMapModeDotted), 1);
    cache.DeleteProperty("img");
    EXPECT_EQ(DownloadDevImgSet(again, cache, "Logic.SD.77"), 1);
    // The stamp on disk is "stamp0", so the copy no longer counts as current, and with "img"
    // deleted there is nothing to fetch.
    again.m_strUpdateTime = "newer";
    EXPECT_EQ(DownloadDevImgSet(again, cache, "Logic.SD.77"), 0);
}

TEST_F(PicturesTest, AShownStaticDeviceFetchesOnlyAStoredUnchangedPicture) {
    // "format" as a console on another machine saved it: a path that means nothing here.
    const std::string saved = "D:\\tarvex\\devimg\\Logic.SD.77\\rack.png";
    // Each row after the first changes a single value of it: haveImg to 0, editState to 2, or
    // storedImg to false. So each condition is shown to prevent the fetch on its own.
    const struct {
        const char* name;
        int haveImg;
        int editState;
        bool storedImg;
        int result;
        bool fetched;
    } cases[] = {
        {"stored picture", 1, 3, true, 1, true},
        {"no picture stored", 0, 3, true, 0, false},
        {"changed, not yet saved", 1, 2, true, 0, false},
        {"blob missing", 1, 3, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one key and one stamp. The copy fetched by the first row would otherwise
        // still be there and could answer for "blob missing".
        std::filesystem::remove_all(Program() / "devimg");
        CStaticDev device;
        device.m_strKey = "Logic.SD.77.prop.static.1";
        device.m_strUpdateTime = "first";
        device.m_strImgFile = saved;
        device.m_bHaveImg = c.haveImg;
        device.m_nEditState = c.editState;
        MakeKey(zqse_, device.m_strKey);
        ASSERT_EQ(zqse_.ReopenSubKey(device.m_strKey, kMapModeDotted), 1);
        if (c.storedImg) {
            PutMapBlob(zqse_, "img", std::string("rack"));
        } else {
            // The key keeps its blob from row to row, so it has to be taken away here. In the
            // second and third rows it is present, and the refusal there comes from the device's
            // own fields.
            zqse_.DeleteProperty("img");
        }
        EXPECT_EQ(RenewStaticDevPicture(device, zqse_, "Logic.SD.77"), c.result);
        const std::string copy = device.CopyPath("Logic.SD.77");
        // Fetched: the box's picture is the copy; otherwise the text stays as it was read.
        EXPECT_EQ(device.m_strImgFile, c.fetched ? copy : saved);
        EXPECT_EQ(std::filesystem::exists(copy), c.fetched);
        if (c.fetched) {
            EXPECT_EQ(ReadFile(copy), "rack");
        }
    }
}
