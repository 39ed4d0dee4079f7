// The chart picture of an export lives in the operator's private folder under a name of its own
// and is gone once the export is done; with the private folder refused, no picture is written.
#include "console/common/chart_picture_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/common/private_temp_folder.h"
#include "testing/env_guard.h"
#include "testing/temp_folder.h"

namespace chart_picture_file_test {

namespace fs = std::filesystem;

TEST(ChartPictureFileTest, ThePictureIsPrivateNamedApartAndRemovedAfterTheExport) {
    tarvex_test::TempFolder temp("chart-picture");
    tarvex_test::EnvGuard tmpdir("TMPDIR", temp.Path());
    const std::string folder = GetPrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    std::string first, second;
    {
        ChartPictureFile picture;
        ChartPictureFile other;
        first = picture.Path();
        second = other.Path();
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first.rfind(folder, 0), 0u) << first;
        EXPECT_NE(first, second);
        EXPECT_EQ(fs::path(first).extension(), ".png");
        EXPECT_EQ(first.find("tmp.png"), std::string::npos);
        std::ofstream(first) << "picture";
        EXPECT_TRUE(fs::exists(first));
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(fs::exists(folder));  // the folder stays for the next export
}

TEST(ChartPictureFileTest, ARefusedPrivateFolderGivesNoPlaceForThePicture) {
    tarvex_test::TempFolder temp("chart-picture");
    tarvex_test::EnvGuard tmpdir("TMPDIR", temp.Path());
    const std::string place = temp.File("tarvex-" + std::to_string(::geteuid()));
    fs::create_directory(place);
    ::chmod(place.c_str(), 0777);  // open to everybody: refused
    ChartPictureFile picture;
    EXPECT_TRUE(picture.Path().empty());
    ::chmod(place.c_str(), 0700);
}

}  // namespace chart_picture_file_test
