// The files of a Visio drawing: page names, the drawing's folder and archive as one safe name,
// and writing the stored archive of the sample's drawings (stand-in data server) to disk.
#include <filesystem>

#include <gtest/gtest.h>

#include "console/data/key_properties.h"
#include "console/maps/visio_files.h"
#include "datalane/datalane.h"
#include "foundation/files/zip_helper.h"
#include "maps_fixture.h"

namespace {

namespace fs = std::filesystem;

// Checks how a drawing's name becomes paths below the program's vio folder, and how its stored
// archive and text pages reach the disk and are read back. A test first makes the drawing's
// folder, then ExtractVisioZip writes the archive from the data server into it, and CZipHelper
// unpacks that archive as a separate step. DrawingKey serves the tests that need drawings with odd
// or unsuitable archives. The handle and the page limit outlast a single call, so TearDown closes
// the one and resets the other.
class VisioFilesTest : public MapsFixture {
protected:
    void SetUp() override {
        MapsFixture::SetUp();
        // The tests make a drawing's folder with create_directory, which adds one level and fails
        // when vio itself is missing.
        fs::create_directories(Program() / "vio");
    }
    void TearDown() override {
        CloseCTHandle(iniKey_);
        // The limit is process-wide and one test lowers it to 2 bytes, so it goes back to 32 MiB
        // here.
        SetVisioPageLimit(32ull * 1024 * 1024);
        MapsFixture::TearDown();
    }
    // Moves a ZQ_INI handle to "Visio\<name>" (made when missing).
    void*& DrawingKey(const std::string& name) {
        if (iniKey_ == reinterpret_cast<void*>(-1)) {
            EXPECT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "", iniKey_, 8), 1);
        }
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        // Each call moves the same handle, so a reference taken earlier follows to the new
        // drawing.
        EXPECT_EQ(ReopenOrCreateSubKey(iniKey_, "Visio\\" + name, 8), 1) << name;
        return iniKey_;
    }

    void* iniKey_ = reinterpret_cast<void*>(-1);
};

TEST(VisioPageNameTest, NameUpToItsFirstPointAndOnlyPlainComponents) {
    const std::pair<const char*, const char*> names[] = {
        {"net.zip", "net"}, {"net", "net"}, {"a.b.zip", "a"}, {".zip", ".zip"}, {"x.", "x"},
    };
    for (const auto& [name, page] : names) EXPECT_EQ(VisioPageName(name), page) << name;
    // A leading point is allowed, as in ".zip"; just "." and ".." as whole names are refused. The
    // last entry gives its length of 3, since the literal alone would end at the zero byte.
    const std::pair<std::string, bool> pages[] = {
        {"net", true},   {".zip", true},
        {"Net 1", true}, {"", false},
        {".", false},    {"..", false},
        {"../x", false}, {"a/b", false},
        {"a\\b", false}, {std::string("a\0b", 3), false},
    };
    for (const auto& [page, safe] : pages) EXPECT_EQ(IsSafeVisioPageName(page), safe) << page;
}

TEST_F(VisioFilesTest, FolderAndArchiveAreOneComponentBelowVio) {
    for (const std::string name : {"net.zip", "../../evil", "a/b.zip", "..", "x\\y"}) {
        const fs::path folder = VisioDrawingFolder(name);
        EXPECT_EQ(folder.parent_path(), Program() / "vio") << name;
        // The parent check alone would let ".." through, because the parent of "vio/.." is also
        // "vio".
        EXPECT_NE(folder.filename(), "..") << name;
        EXPECT_EQ(fs::path(VisioArchivePath(folder.string(), name)).parent_path(), folder) << name;
    }
    // Shown pages end in .htm and exported ones in .html, so both can lie side by side in the same
    // folder.
    EXPECT_EQ(VisioShownPagePath("/d", "net", 12), "/d/net.files/vml_12.htm");
    EXPECT_EQ(VisioExportedPagePath("/d", "net", 1), "/d/net.files/vml_1.html");
    EXPECT_EQ(VisioDataXmlPath("/d", "net"), "/d/net.files/data.xml");
    EXPECT_EQ(VisioMainPagePath("/d", "net"), "/d/net.htm");
}

TEST_F(VisioFilesTest, TheSampleArchiveIsWrittenAndHoldsTheExport) {
    const std::string folder = VisioDrawingFolder("net.zip");
    ASSERT_TRUE(fs::create_directory(folder));
    ASSERT_EQ(ExtractVisioZip("127.0.0.1", "net.zip", folder), 1);
    ASSERT_TRUE(CZipHelper::ExtractArchive(folder, VisioArchivePath(folder, "net.zip")));
    for (const char* file : {"net.htm", "net.files/vml_1.html", "net.files/vml_2.html",
                             "net.files/data.xml", "net.files/image001.png"})
        EXPECT_TRUE(fs::is_regular_file(fs::path(folder) / file)) << file;
    std::string page;
    ASSERT_EQ(ReadTextFile(VisioExportedPagePath(folder, "net", 1), page), 1);
    EXPECT_NE(page.find("fillcolor=\"1ZQ_IP:%2010.10.1.11%20\""), std::string::npos);
    // These names have no point, so the page name equals the drawing's name and can be passed
    // directly to VisioDataXmlPath.
    for (const char* name : {"core", "a", "b"}) {
        const std::string other = VisioDrawingFolder(name);
        ASSERT_TRUE(fs::create_directory(other));
        ASSERT_EQ(ExtractVisioZip("127.0.0.1", name, other), 1) << name;
        ASSERT_TRUE(CZipHelper::ExtractArchive(other, VisioArchivePath(other, name))) << name;
        EXPECT_TRUE(fs::is_regular_file(VisioDataXmlPath(other, name))) << name;
    }
}

TEST_F(VisioFilesTest, ArchiveCasesAndFailures) {
    const std::string folder = VisioDrawingFolder("cases");
    ASSERT_TRUE(fs::create_directory(folder));
    // A "zip" of 0 bytes: an empty file, 1.
    void*& key = DrawingKey("empty.zip");
    vorn::VariableData empty;
    static const char kNothing = 0;
    // The pointer is valid although the length is 0, so the property exists as a binary value
    // without bytes.
    empty.SetBinary(&kNothing, 0, true);
    ASSERT_EQ(AppendProperty(key, "zip", empty), 1);
    // An empty archive counts as fetched, unlike a missing one: the result is 1 and a file of 0
    // bytes is written.
    ASSERT_EQ(ExtractVisioZip("127.0.0.1", "empty.zip", folder), 1);
    EXPECT_EQ(fs::file_size(VisioArchivePath(folder, "empty.zip")), 0u);
    // A text where the archive should be is refused, as are missing keys and properties.
    ASSERT_TRUE(PutKeyPropertyString("zip", "not a blob", DrawingKey("text.zip")));
    EXPECT_EQ(ExtractVisioZip("127.0.0.1", "text.zip", folder), 0);
    EXPECT_EQ(ExtractVisioZip("127.0.0.1", "plant.b.zip", folder), 0) << "no zip property";
    EXPECT_EQ(ExtractVisioZip("127.0.0.1", "gone.zip", folder), 0) << "no key";
    // A failed fetch must not leave an empty file behind that could pass for an archive.
    EXPECT_FALSE(fs::exists(VisioArchivePath(folder, "gone.zip")));
    // A folder that is not there: 0, and the pool's next lease still works.
    EXPECT_EQ(ExtractVisioZip("127.0.0.1", "net.zip", folder + "/missing"), 0);
    // Same drawing, but a folder that exists: the failure before came from the folder and must not
    // spoil later fetches.
    EXPECT_EQ(ExtractVisioZip("127.0.0.1", "net.zip", folder), 1);
}

TEST_F(VisioFilesTest, TextFilesAreReadWholeWithinTheLimit) {
    const std::string path = (Program() / "vio" / "page.htm").string();
    // A preset text shows that a failed read leaves the caller's string untouched.
    std::string text = "kept";
    EXPECT_EQ(ReadTextFile(path, text), 0);
    EXPECT_EQ(text, "kept");
    // The zero byte in the middle shows that writing and reading go by length: 3 bytes out, 3
    // bytes back.
    ASSERT_EQ(WriteTextFile(path, std::string("a\0b", 3)), 1);
    ASSERT_EQ(ReadTextFile(path, text), 1);
    EXPECT_EQ(text, std::string("a\0b", 3));
    // The file holds 3 bytes, one more than this limit, so the read is refused as a whole instead
    // of being cut to 2.
    SetVisioPageLimit(2);
    EXPECT_EQ(ReadTextFile(path, text), 0) << "above the page limit";
    // One byte is within the limit, so the missing folder is what makes this fail; WriteTextFile
    // does not create it.
    EXPECT_EQ(WriteTextFile((Program() / "nowhere" / "x.htm").string(), "x"), 0);
}

}  // namespace
