// The updater's command line, the offer list it checks a package against and its limits.
#include "update/update_arguments.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "testing/temp_folder.h"
#include "update/update_limits.h"
#include "update/update_offer.h"

namespace {

using Words = std::vector<std::string>;

const char kUrl[] = "http://10.0.0.5:8121/download_client_update_file.cud?version=2.1&name=p.zip";

TEST(UpdateArgumentsTest, EveryWordIsCheckedBeforeAnythingHappens) {
    struct Case {
        Words words;
        ArgumentCheck check;
        bool force;
    } cases[] = {
        {{"TarvexEx", "2.1", kUrl, "1024", "Force"}, ArgumentCheck::kAccepted, true},
        {{"TarvexEx", "2.1", kUrl, "1024", "fORCE"}, ArgumentCheck::kAccepted, true},
        {{"TarvexEx", "2.1", kUrl, "1024"}, ArgumentCheck::kAccepted, false},
        {{"TarvexEx", "2.1", kUrl, "1024", "Forced"}, ArgumentCheck::kAccepted, false},
        {{"TarvexEx", "2.1", kUrl}, ArgumentCheck::kEnd, false},
        {{}, ArgumentCheck::kEnd, false},
        {{"../TarvexEx", "2.1", kUrl, "1024"}, ArgumentCheck::kEnd, false},
        {{"bin/TarvexEx", "2.1", kUrl, "1024"}, ArgumentCheck::kEnd, false},
        {{"-rf", "2.1", kUrl, "1024"}, ArgumentCheck::kEnd, false},
        {{"", "2.1", kUrl, "1024"}, ArgumentCheck::kEnd, false},
        {{"TarvexEx", "2.1\nx=1", kUrl, "1024"}, ArgumentCheck::kEnd, false},
        {{"TarvexEx", "2.1b", kUrl, "1024"}, ArgumentCheck::kEnd, false},
        {{"TarvexEx", "...", kUrl, "1024"}, ArgumentCheck::kEnd, false},
        {{"TarvexEx", "2.1", kUrl, "1k"}, ArgumentCheck::kEnd, false},
        {{"TarvexEx", "2.1", kUrl, "-5"}, ArgumentCheck::kEnd, false},
        {{"TarvexEx", "2.1", kUrl, ""}, ArgumentCheck::kEnd, false},
        {{"TarvexEx", "2.1", "ftp://10.0.0.5/p.zip", "1024"}, ArgumentCheck::kNotHttp, false},
        {{"TarvexEx", "2.1", "https://10.0.0.5/p.zip", "1024"}, ArgumentCheck::kNotHttp, false},
        {{"TarvexEx", "2.1", "http://", "1024"}, ArgumentCheck::kNotHttp, false},
        {{"TarvexEx", "2.1", "10.0.0.5/p.zip", "1024"}, ArgumentCheck::kNotHttp, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& w : c.words) shown += "[" + w + "]";
        UpdateArguments arguments;
        EXPECT_EQ(ReadUpdateArguments(c.words, arguments), c.check) << shown;
        if (c.check == ArgumentCheck::kAccepted) {
            EXPECT_EQ(arguments.force, c.force) << shown;
        }
    }
}

TEST(UpdateArgumentsTest, TheUrlSplitsIntoServerPortAndPathWithItsQuery) {
    UpdateArguments a;
    // A long URL no longer pushes the last words out.
    const std::string longUrl = std::string(kUrl) + "&pad=" + std::string(300, 'x');
    ASSERT_EQ(ReadUpdateArguments({"TarvexEx", "2.1.0", longUrl, "1024", "Force"}, a),
              ArgumentCheck::kAccepted);
    EXPECT_EQ(a.server, "10.0.0.5");
    EXPECT_EQ(a.port, 8121);
    EXPECT_EQ(a.objectPath.rfind("/download_client_update_file.cud?version=2.1&name=p.zip", 0), 0u);
    EXPECT_EQ(a.packageSize, 1024);
    EXPECT_TRUE(a.force);
    EXPECT_EQ(QueryValue(a.objectPath, "name"), "p.zip");
    EXPECT_EQ(QueryValue(a.objectPath, "version"), "2.1");
    EXPECT_EQ(QueryValue(a.objectPath, "nam"), "");
    EXPECT_EQ(QueryValue("/x", "name"), "");

    ASSERT_EQ(ReadUpdateArguments({"TarvexEx", "2", "HTTP://host/p", "1"}, a),
              ArgumentCheck::kAccepted);
    EXPECT_EQ(a.port, 80);
    EXPECT_EQ(a.objectPath, "/p");
}

TEST(UpdateOfferTest, OnlyAListedVersionNameAndSizeGiveADigest) {
    const std::string digest = "0123456789ABCDEF0123456789abcdef";
    const std::string list =
        "<?xml version=\"1.0\"?>\n<root><ver_item>"
        "<item version=\"2.0\" name=\"p.zip\" size=\"10\" "
        "md5=\"ffffffffffffffffffffffffffffffff\"/>"
        "<item version=\"2.1\" name=\"p.zip\" size=\"10\" md5=\"" +
        digest +
        "\"/>"
        "<item version=\"2.2\" name=\"p.zip\" size=\"10\"/>"
        "<item version=\"2.3\" name=\"p.zip\" size=\"10\" md5=\"0123\"/>"
        "</ver_item></root>";
    struct Case {
        const char* version;
        const char* name;
        const char* size;
        const char* md5;  // null: none
    } cases[] = {
        {"2.1", "p.zip", "10", "0123456789abcdef0123456789abcdef"},
        {"2.0", "p.zip", "10", "ffffffffffffffffffffffffffffffff"},
        {"2.1", "p.zip", "11", nullptr},
        {"2.1", "q.zip", "10", nullptr},
        {"2.2", "p.zip", "10", nullptr},  // no md5
        {"2.3", "p.zip", "10", nullptr},  // not a digest
        {"9", "p.zip", "10", nullptr},
    };
    for (const Case& c : cases) {
        std::string md5;
        EXPECT_EQ(FindOfferDigest(list.data(), list.size(), c.version, c.name, c.size, md5),
                  c.md5 != nullptr)
            << c.version << " " << c.name << " " << c.size;
        EXPECT_EQ(md5, c.md5 ? c.md5 : "");
    }
    std::string md5;
    for (const std::string& bad :
         {std::string(), std::string("<root><ver_item>"), std::string("<other><ver_item/></other>"),
          std::string("<root/>"), std::string("\0\xff", 2)})
        EXPECT_FALSE(FindOfferDigest(bad.data(), bad.size(), "2.1", "p.zip", "10", md5));
    EXPECT_EQ(PackageDigest("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(UpdateLimitsTest, SettingsOutOfRangeKeepTheDefaults) {
    tarvex_test::TempFolder folder("update-limits");
    const std::string ini = folder.File("config.ini");
    EXPECT_EQ(ReadUpdateLimits(ini).maxEntries, UpdateLimits().maxEntries);
    std::ofstream(ini) << "[Update]\nMaxPackageMB=5\nMaxUnpackedMB=0\nMaxEntries=7\n"
                          "CloseRounds=1000\nHttpTimeout=9\n";
    const UpdateLimits limits = ReadUpdateLimits(ini);
    EXPECT_EQ(limits.maxPackageBytes, 5ll << 20);
    EXPECT_EQ(limits.maxUnpackedBytes, UpdateLimits().maxUnpackedBytes);
    EXPECT_EQ(limits.maxEntries, 7);
    EXPECT_EQ(limits.closeRounds, UpdateLimits().closeRounds);
    EXPECT_EQ(limits.httpTimeoutSeconds, 9);
}

}  // namespace
