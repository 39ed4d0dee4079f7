// The client update package page over the sample data server with one stored offer: the
// package of the offer named by version and name, and 404 for everything else.
#include "client_update_page.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "zqse_fixture.h"

namespace standins::web {
namespace {

// The tree gets one offer, version 2.5.1 with client_2.5.1.zip, and the package folder starts
// empty. Each test writes the package files it needs, so offer and file can be present or missing
// independently.
class ClientUpdatePageTest : public ZqseFixture {
protected:
    void SetUp() override {
        ZqseFixture::SetUp();
        // A sibling of dir_, not a folder inside it, so TearDown has to remove it itself.
        packages_ = dir_.string() + "-packages";
        std::filesystem::create_directories(packages_);
        const std::filesystem::path extra = dir_.string() + "-extra";
        std::filesystem::create_directories(extra);
        // The stream is a temporary: it is closed at the end of this statement, so the text is on
        // disk before LoadFixtures reads the folder.
        std::ofstream(extra / "90_offer.txt")
            << "key ZQ_INI ClientUpdate\\offer1\nprop version text 2.5.1\n"
               "prop name text client_2.5.1.zip\nprop size text 6\n"
               "prop md5 text 0123456789abcdef0123456789abcdef\n";
        std::string error;
        ASSERT_TRUE(data_->LoadFixtures(extra.string(), &error)) << error;
        std::filesystem::remove_all(extra);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload does not throw, so the base teardown still runs if the removal
        // fails.
        std::filesystem::remove_all(packages_, ec);
        ZqseFixture::TearDown();
    }
    // Without the folder the context's packageFolder stays empty, which the page must answer with
    // 404.
    HttpReply Ask(const std::string& version, const std::string& name, bool withFolder = true) {
        PageContext context;
        context.dataHost = host_;
        if (withFolder) context.packageFolder = packages_;
        return ClientUpdateFile({{"version", version}, {"name", name}}, context);
    }
    std::string packages_;
};

// Path separators of either kind, blanks, and a leading dot or dash make a name unfit; dots and
// dashes further in are fine.
TEST(ClientUpdatePackageNameTest, OnlyPlainFileNamesArePackages) {
    const std::pair<const char*, bool> cases[] = {
        {"client_2.5.1.zip", true}, {"a-b.zip", true},      {"", false},        {"../x.zip", false},
        {"sub/x.zip", false},       {"/etc/passwd", false}, {".hidden", false}, {"-rf", false},
        {"a b.zip", false},         {"a\\b.zip", false},    {"..", false},
    };
    for (const auto& [name, plain] : cases) EXPECT_EQ(IsPlainPackageName(name), plain) << name;
}

TEST_F(ClientUpdatePageTest, ServesTheOffersPackageBytesAsStored) {
    // The length is given because the data holds a zero byte; without it the string would stop
    // after 4 of the 6 bytes.
    const std::string bytes("PK\x03\x04\0\xff", 6);
    std::ofstream(packages_ + "/client_2.5.1.zip", std::ios::binary) << bytes;
    const HttpReply reply = Ask("2.5.1", "client_2.5.1.zip");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType, "application/octet-stream");
    EXPECT_EQ(reply.body, bytes);

    // The offer list carries the digest the updater checks the package against.
    PageContext context;
    // No package folder is set here: the list takes its data from the tree alone.
    context.dataHost = host_;
    EXPECT_NE(ClientUpdateInfo(context).body.find(" md5=\"0123456789abcdef0123456789abcdef\""),
              std::string::npos);
}

// Version and name must both match the same offer, and the file must exist. other.zip is really in
// the folder, so its 404 comes from the missing offer.
TEST_F(ClientUpdatePageTest, AnythingButAStoredOffersFileIsNotFound) {
    std::ofstream(packages_ + "/client_2.5.1.zip") << "zip";
    std::ofstream(packages_ + "/other.zip") << "zip";
    std::filesystem::create_directories(packages_ + "/folder.zip");
    struct Case {
        const char* version;
        const char* name;
        bool folder;
    } cases[] = {
        {"2.5.0", "client_2.5.1.zip", true},   // another version
        {"2.5.1", "other.zip", true},          // a file without an offer
        {"2.5.1", "client_2.5.1.zip", false},  // no package folder
        {"2.5.1", "../client_2.5.1.zip", true}, {"", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ask(c.version, c.name, c.folder).status, 404) << c.version << " " << c.name;
    // The offer stays in the tree while its file goes, so a matching offer alone is not enough.
    std::filesystem::remove(packages_ + "/client_2.5.1.zip");
    EXPECT_EQ(Ask("2.5.1", "client_2.5.1.zip").status, 404) << "offer without its file";
}

}  // namespace
}  // namespace standins::web
