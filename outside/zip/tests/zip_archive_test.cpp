/*
 * Exercises the archive classes end to end with GoogleTest, on disk archives in temporary folders
 * and on archives held in memory. A typical test creates an archive, adds entries, closes it so
 * the contents are written, then reopens it read-only and compares names, sizes and bytes. Naming,
 * wildcard and path rules are checked with small tables of cases. One test also edits an archive
 * through libzip directly to produce entry attributes that the memory overload of AddNewFile
 * doesn't set.
 */
#include "outside_zip/zip_archive.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X characters in place, so it needs a writable string and not a
        // literal.
        std::string pattern = (fs::temp_directory_path() / "zipkit-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // caller goes on.
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(ZipArchiveTest, DiskArchiveRoundTrip) {
    TempDir dir;
    // At 100000 bytes this exceeds the 65536-byte buffer that ReadEntry falls back on, so with
    // that buffer the entry takes more than one read.
    std::string big(100000, 'x');
    WriteFile(dir.path() / "src/a.txt", "alpha");
    WriteFile(dir.path() / "src/sub/b.bin", big);
    std::string archivePath = (dir.path() / "out.zip").string();
    {
        CZipArchive zip;
        zip.Open(archivePath.c_str(), CZipArchive::zipCreate);
        // With this root, "src/sub/b.bin" is stored as "sub/b.bin" instead of just "b.bin".
        zip.SetRootPath((dir.path() / "src").c_str());
        EXPECT_TRUE(zip.AddNewFile((dir.path() / "src/a.txt").c_str(), 5, false));
        EXPECT_TRUE(zip.AddNewFile((dir.path() / "src/sub").c_str(), 5, false));
        EXPECT_TRUE(zip.AddNewFile((dir.path() / "src/sub/b.bin").c_str(), 0, false));
        // The path still gets a name, but stat fails, so nothing is added and the count below
        // stays at 3.
        EXPECT_FALSE(zip.AddNewFile((dir.path() / "src/missing").c_str(), 5, false));
        // The explicit Close writes the archive; leaving the scope without it would discard the
        // additions.
        EXPECT_TRUE(zip.Close());
    }
    CZipArchive zip;
    zip.Open(archivePath.c_str(), CZipArchive::zipOpenReadOnly);
    ASSERT_EQ(zip.GetCount(), 3);
    // Indexes follow the order in which the entries were added.
    EXPECT_EQ(zip.GetEntryName(0), "a.txt");
    EXPECT_EQ(zip.GetEntryName(1), "sub/");
    EXPECT_TRUE(zip.IsDirectory(1));
    EXPECT_EQ(zip.GetEntryName(2), "sub/b.bin");
    fs::path to = dir.path() / "to";
    for (int i = 0; i < zip.GetCount(); ++i) EXPECT_TRUE(zip.ExtractFile(i, to.c_str()));
    EXPECT_EQ(ReadFile(to / "a.txt"), "alpha");
    EXPECT_EQ(ReadFile(to / "sub/b.bin"), big);
    // With fullPath false, "sub/b.bin" loses its folder and lands directly in "flat".
    EXPECT_TRUE(zip.ExtractFile(2, (dir.path() / "flat").c_str(), false));
    EXPECT_EQ(ReadFile(dir.path() / "flat/b.bin"), big);
    zip.Close();

    CZipArchive missing;
    EXPECT_THROW(missing.Open((dir.path() / "nope.zip").c_str(), CZipArchive::zipOpen),
                 CZipException);
}

// No archive is opened, since prediction needs just the root path and a look at the disk. The root
// is passed with a trailing slash to show that it is trimmed.
TEST(ZipArchiveTest, NamePrediction) {
    TempDir dir;
    fs::create_directories(dir.path() / "root/folder");
    CZipArchive zip;
    zip.SetRootPath((dir.path() / "root/").c_str());
    std::string root = (dir.path() / "root").string();
    // "folder" exists on disk and so gains a slash, while the missing "x/y.txt" is still named
    // from its text. "/" is stripped to nothing and gives an empty name.
    struct Case {
        std::string path;
        bool fullPath;
        std::string name;
    } cases[] = {
        {root + "/x/y.txt", false, "x/y.txt"},
        {"/elsewhere/z.txt", false, "z.txt"},
        {"/elsewhere/z.txt", true, "elsewhere/z.txt"},
        {"./rel/z.txt", true, "rel/z.txt"},
        {root + "/folder", false, "folder/"},
        {"/", true, ""},
        {"", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zip.PredictFileNameInZip(c.path.c_str(), c.fullPath), c.name) << c.path;
}

TEST(ZipArchiveTest, MemoryArchiveRoundTrip) {
    // Declared before the archives that use it, so it is destroyed after them; they keep a pointer
    // to it while open.
    CZipMemFile archive;
    {
        CZipArchive zip;
        zip.Open(archive, CZipArchive::zipCreate);
        CZipMemFile image("TGA bytes", 9);
        EXPECT_TRUE(zip.AddNewFile(image, "skin/button.tga", 9));
        EXPECT_TRUE(zip.Close());
    }
    ASSERT_GT(archive.GetLength(), 22u);
    // Zip data starts with the letters PK, so this shows that Close copied the finished archive
    // back into the memory file.
    EXPECT_EQ(archive.GetData()[0], 'P');
    EXPECT_EQ(archive.GetData()[1], 'K');
    CZipArchive zip;
    zip.Open(archive, CZipArchive::zipOpenReadOnly);
    ASSERT_EQ(zip.GetCount(), 1);
    CZipMemFile out;
    ASSERT_TRUE(zip.ExtractFile(0, out));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.GetData()), out.GetLength()),
              "TGA bytes");
    zip.Close();

    CZipMemFile garbage("not an archive at all", 21);
    CZipArchive bad;
    EXPECT_THROW(bad.Open(garbage, CZipArchive::zipOpen), CZipException);
}

TEST(ZipArchiveTest, WildcardSearch) {
    CZipMemFile archive;
    CZipArchive zip;
    zip.Open(archive, CZipArchive::zipCreate);
    CZipMemFile one("1", 1);
    for (const char* name : {"a.txt", "docs/B.TXT", "docs/c.png", "x/y/z.txt"})
        zip.AddNewFile(one, name);
    zip.Close();
    // The same object is opened again, which works because Close cleared its handle.
    zip.Open(archive, CZipArchive::zipOpenReadOnly);
    struct Case {
        const char* pattern;
        bool fullPath;
        CZipIndexesArray found;
    } cases[] = {
        {"*.txt", true, {0, 1, 3}}, {"docs/*", true, {1, 2}}, {"?.txt", true, {0}},
        {"z.txt", false, {3}},      {"*.[pP]ng", true, {2}},  {"nothing", true, {}},
    };
    for (const Case& c : cases) {
        CZipIndexesArray found;
        zip.FindMatches(c.pattern, found, c.fullPath);
        EXPECT_EQ(found, c.found) << c.pattern;
    }
}

TEST(ZipArchiveTest, EntriesLeavingTheFolderAreRefused) {
    // Covers both kinds of slash, a drive prefix, and ".." at the start, middle and end of a name.
    // "..a/b" shows that two leading dots within a longer component are allowed.
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"a/b.txt", true}, {"../evil", false},  {"a/../../evil", false},    {"/etc/evil", false},
        {"\\evil", false}, {"C:\\evil", false}, {"a\\..\\..\\evil", false}, {"..a/b", true},
        {"a/..", false},   {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CZipArchive::IsSafeEntryName(c.name), c.safe) << c.name;

    TempDir dir;
    CZipMemFile archive;
    CZipArchive zip;
    zip.Open(archive, CZipArchive::zipCreate);
    CZipMemFile payload("evil", 4);
    // Adding doesn't check the name, so such an entry can be built here; the refusal comes at
    // extraction.
    zip.AddNewFile(payload, "../escaped.txt");
    zip.AddNewFile(payload, "fine.txt");
    zip.Close();
    zip.Open(archive, CZipArchive::zipOpenReadOnly);
    // Extraction aims one level below the temporary folder, so "../escaped.txt" would land in that
    // folder, where the test can look for it.
    fs::path target = dir.path() / "inside";
    EXPECT_FALSE(zip.ExtractFile(0, target.c_str()));
    EXPECT_FALSE(fs::exists(dir.path() / "escaped.txt"));
    EXPECT_TRUE(zip.ExtractFile(1, target.c_str()));
    EXPECT_EQ(ReadFile(target / "fine.txt"), "evil");
}

TEST(ZipArchiveTest, EntryKindsAndDeclaredSizes) {
    TempDir dir;
    const fs::path path = dir.path() / "kinds.zip";
    {
        CZipArchive zip;
        zip.Open(path.c_str(), CZipArchive::zipCreate);
        CZipMemFile payload("0123456789", 10);
        zip.AddNewFile(payload, "file.txt");
        CZipMemFile target("/etc/passwd", 11);
        zip.AddNewFile(target, "link");
        CZipMemFile none;
        // The trailing slash is what makes this empty entry a folder to IsDirectory.
        zip.AddNewFile(none, "folder/");
        ASSERT_TRUE(zip.Close());
    }
    // Mark the second entry a symbolic link, as an archiver on Unix stores one.
    int error = 0;
    zip_t* raw = zip_open(path.c_str(), 0, &error);
    ASSERT_NE(raw, nullptr);
    // The mode goes in the upper 16 bits: 0120777 is a symbolic link with permissions 0777, and
    // 0100644 below is a regular file with 0644.
    ASSERT_EQ(zip_file_set_external_attributes(raw, 1, 0, ZIP_OPSYS_UNIX, (0120777u << 16)), 0);
    ASSERT_EQ(zip_file_set_external_attributes(raw, 0, 0, ZIP_OPSYS_UNIX, (0100644u << 16)), 0);
    // The new attributes reach the file only when this close succeeds.
    ASSERT_EQ(zip_close(raw), 0);

    CZipArchive zip;
    zip.Open(path.c_str(), CZipArchive::zipOpenReadOnly);
    ASSERT_EQ(zip.GetCount(), 3);
    EXPECT_TRUE(zip.IsRegularFile(0));
    EXPECT_FALSE(zip.IsRegularFile(1)) << "a link";
    EXPECT_FALSE(zip.IsRegularFile(2)) << "a folder";
    // Index 7 is past the three entries and gives false instead of an error, as -1 gives size 0
    // below.
    EXPECT_FALSE(zip.IsRegularFile(7));
    EXPECT_EQ(zip.GetEntrySize(0), 10u);
    EXPECT_EQ(zip.GetEntrySize(2), 0u);
    EXPECT_EQ(zip.GetEntrySize(-1), 0u);
    EXPECT_EQ(zip.GetUnixPermissions(0), 0644u);
    // The mask keeps the nine permission bits, so the link type in 0120777 drops out and 0777
    // remains.
    EXPECT_EQ(zip.GetUnixPermissions(1), 0777u);
}
