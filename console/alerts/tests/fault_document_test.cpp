// The fault report's files: the folder and its safe names, the page filled from the templates
// (escaped server texts, shares, durations, state images, the report without faults), the
// failures, the deletion that refuses foreign folders, and the pie pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "console/alerts/fault_charts.h"
#include "console/alerts/fault_report_folder.h"
#include "console/alerts/fault_report_html.h"
#include "console/alerts/fault_static_data.h"
#include "console/data/data_host.h"
#include "platform/display.h"
#include "platform/image_codecs.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "testing/test_paths.h"

namespace fault_document_test {

namespace fs = std::filesystem;
using alerts::CFault;
using alerts::CFaultStaticData;

// Texts of the test's own, so the rows can be compared whole.
class FaultTexts : public CDataHost {
public:
    // The constructor makes this object the current text source and the destructor sets none,
    // without putting an earlier one back, so two of these hosts must not overlap in lifetime.
    FaultTexts() { SetDataHost(this); }
    ~FaultTexts() override { SetDataHost(nullptr); }
    std::string LoadText(int id) override {
        // The number of %s and %d fields matters here: the report code fills these texts with its
        // own values, so an entry changed here has to keep the same fields in the same order. The
        // table is static and constant, so all instances share it.
        static const std::map<int, std::string> texts = {{185, "%Y-%M-%D %H:%m:%S"},
                                                         {34696, "%d d %d h %d min"},
                                                         {34215, "%d h %d min"},
                                                         {33078, "%d min"},
                                                         {34850, "%d s"},
                                                         {33673, "From %s to %s"},
                                                         {34480, "Daily"},
                                                         {33052, "All"},
                                                         {33302, "Category total"}};
        auto it = texts.find(id);
        // An id outside the table yields its own number, such as "text 33542", which lets the
        // failure tests name the exact message without knowing its wording.
        return it != texts.end() ? it->second : "text " + std::to_string(id);
    }
};

// Binary mode keeps the \r\n pairs of the templates, which some expectations spell out. A file
// that cannot be opened yields an empty string, so a check that something is absent needs a check
// beside it that something is present.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A program folder of the test's own with the templates and seven stand-in images.
class FaultDocumentTest : public ::testing::Test {
protected:
    // Each test gets a program folder of its own, named after the process and the running test, so
    // that tests running side by side cannot delete or count each other's report folders.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tarvex-fault-document-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run may have left a folder with the same process number, and its old reports
        // would change the folder names that the tests compare.
        fs::remove_all(dir_);
        const fs::path templates = dir_ / "program" / "Report" / "faultreport";
        fs::create_directories(templates);
        const fs::path source = tarvex_test::SourcePath("console/alerts/faultreport");
        // The pages are the real templates from the source tree, so the expectations about cells
        // and white space follow any edit made to them.
        for (const char* page : {"faultreport.htm", "faultcategory.htm"})
            fs::copy_file(source / page, templates / page);
        // Each image file holds only its own name as text. That suffices because these tests check
        // that the files arrive in the report folder, not what they show.
        for (const char* image :
             {"1.jpg", "dot.jpg", "nosum.png", "green2.png", "yellow2.png", "red.png", "org.png"})
            std::ofstream(templates / image) << image;
        tarvex::set_program_folder((dir_ / "program").string() + "/");
    }
    void TearDown() override {
        // The program folder is a global setting, so it is cleared for the tests that follow. The
        // removal takes an error code, because a failed clean-up should not throw out of TearDown.
        tarvex::set_program_folder("");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // A report of one category and device with the given faults (state, seconds) and labels.
    std::unique_ptr<CFaultStaticData> Report(const std::vector<std::pair<int, int>>& faults,
                                             const std::string& label = "Servers",
                                             const std::string& device = "app-win01") {
        // The report is put together in memory, with its records and its totals, so
        // WriteReportFiles can be tested without collecting events first. An empty fault list
        // still gives one category with one device, both with counts of 0.
        auto data = std::make_unique<CFaultStaticData>();
        data->m_nInteractive = 1;
        data->m_pDefinition = std::make_unique<alerts::CFaultData>();
        data->m_pDefinition->m_nFaultId = 3;
        // The label carries markup and something shaped like a placeholder: the first must come
        // out escaped, the second must reach the page untouched.
        data->m_pDefinition->m_strLabel = "Weekly <faults> %%DAY%%";
        data->m_begin = vorn::TimeFace(2026, 12, 1, 9, 0, 0);
        data->m_end = vorn::TimeFace(2026, 12, 1, 12, 0, 0);
        // A fixed build time makes the folder name predictable: 2026-12-30-18-40-05. It is also
        // what makes two reports of one test compete for the same name.
        data->m_builtAt = vorn::TimeFace(2026, 12, 30, 18, 40, 5);
        auto fault = std::make_unique<CFault>();
        fault->m_pCategory = std::make_unique<alerts::CFaultCategory>();
        fault->m_pCategory->m_nCategoryId = 7;
        fault->m_pCategory->m_strLabel = label;
        auto entry = std::make_unique<alerts::CDeviceFault>();
        entry->m_strDeviceName = device;
        entry->m_strTargetAddress = "10.0.0.1";
        for (auto [state, seconds] : faults) {
            alerts::CErrorEvent event;
            event.m_strDeviceName = device;
            event.m_strDeviceTargetAddress = "10.0.0.1";
            event.m_strMonitorName = "Ping";
            event.m_strRemark = "loss > 50% & <rising>";
            event.m_nState = state;
            // All events start together at the beginning of the period; only their lengths differ
            // between tests.
            event.m_start = data->m_begin;
            event.m_duration = vorn::TimeSegment(static_cast<std::int64_t>(seconds));
            fault->m_lstErrorEvents.push_back(event);
            ++entry->m_nFaultCount;
            // Seconds are cut to whole minutes for each fault before adding, so 45 s counts as 0
            // and 3660 s as 61, giving 61 in total. A fault shorter than a minute therefore raises
            // the count but not the minutes.
            entry->m_nFaultMinutes += seconds / 60;
        }
        // With one device in one category the three levels have equal totals, which is why the
        // shares come out as 100.00 whenever the total is not 0. These lines read entry and so
        // must stay before it is moved into the map.
        fault->m_nFaultCount = entry->m_nFaultCount;
        fault->m_nFaultMinutes = entry->m_nFaultMinutes;
        data->m_nFaultCountTotal = fault->m_nFaultCount;
        data->m_nFaultMinutesTotal = fault->m_nFaultMinutes;
        fault->m_devices["1.SD.1"] = std::move(entry);
        data->m_categories.push_back(std::move(fault));
        return data;
    }

    // As a member the text source exists before SetUp and outlives TearDown, so it covers
    // everything a test body does.
    FaultTexts texts_;
    fs::path dir_;
};

TEST(FaultReportHtmlTest, DurationsStateImagesAndEscapes) {
    FaultTexts texts;
    // The values sit on the edges between the forms. Exactly 60 minutes is still written in
    // minutes and exactly 1440 still in hours; the larger unit starts one minute later. The last
    // row is 3005 minutes and 30 s: two days take 2880, the remaining 125 make 2 h 5 min, and the
    // 30 s are dropped.
    const struct {
        std::int64_t seconds;
        const char* text;
    } durations[] = {
        {0, "0 s"},
        {45, "45 s"},
        {59, "59 s"},
        {60, "1 min"},
        {3600, "60 min"},
        {61 * 60, "1 h 1 min"},
        {1440 * 60, "24 h 0 min"},
        {1441 * 60, "1 d 0 h 1 min"},
        {(2 * 1440 + 125) * 60 + 30, "2 d 2 h 5 min"},
    };
    for (const auto& d : durations)
        EXPECT_EQ(alerts::FaultDurationText(d.seconds), d.text) << d.seconds;
    // The report knows four states, each with its own picture; 3 and 4 are easily swapped, as
    // org.png belongs to 3 and red.png to 4.
    EXPECT_EQ(alerts::StateIconTag(1), "<IMG SRC=\"green2.png\">");
    EXPECT_EQ(alerts::StateIconTag(2), "<IMG SRC=\"yellow2.png\">");
    EXPECT_EQ(alerts::StateIconTag(3), "<IMG SRC=\"org.png\">");
    EXPECT_EQ(alerts::StateIconTag(4), "<IMG SRC=\"red.png\">");
    EXPECT_EQ(alerts::EscapeFaultHtml("<b>&\"x'"), "&lt;b&gt;&amp;&quot;x&#39;");
    // A filled value is never filled again, and unknown markers stay.
    EXPECT_EQ(alerts::FillFaultPlaceholders("%%A%% %%B%% 100%% %%C%%",
                                            {{"%%A%%", "%%B%%"}, {"%%B%%", "b"}}),
              "%%B%% b 100%% %%C%%");
    // A total of 0 must give a share of 0 and not a division by zero; the page test with a 10 s
    // fault relies on this.
    EXPECT_EQ(alerts::FaultShare(1, 0), 0.0f);
    EXPECT_FLOAT_EQ(alerts::FaultShare(1, 3), 100.0f / 3.0f);
}

TEST_F(FaultDocumentTest, WritesTheFolderImagesAndPage) {
    // The two faults last 45 s and 61 minutes, so the page has to show both a seconds form and an
    // hours form, and the label and device name both need escaping.
    auto data = Report({{3, 45}, {4, 61 * 60}}, "<b>&", "web \"01\"");
    ASSERT_EQ(data->WriteReportFiles(nullptr), 1) << data->m_strMessage;
    const fs::path folder = data->m_strReportFolder;
    // The path is built from the program folder, tmp, the definition's id 3 and the build time.
    EXPECT_EQ(folder, dir_ / "program" / "tmp" / "3" / "2026-12-30-18-40-05");
    // The page names its images without a folder, so they have to lie beside index.html.
    for (const char* image :
         {"1.jpg", "dot.jpg", "nosum.png", "green2.png", "yellow2.png", "red.png", "org.png"})
        EXPECT_TRUE(fs::exists(folder / image)) << image;
    const std::string page = ReadFile(folder / "index.html");
    // The angle brackets are escaped while %%DAY%% is still there, which shows that a text from
    // the definition is not searched for placeholders.
    EXPECT_NE(page.find("Weekly &lt;faults&gt; %%DAY%%"), std::string::npos);
    EXPECT_NE(page.find("From 2026-12-01 09:00:00 to 2026-12-01 12:00:00"), std::string::npos);
    EXPECT_NE(page.find("&lt;b&gt;&amp;"), std::string::npos);
    // This is the other half of the check above: an escaped copy in one place must not hide a raw
    // copy in another.
    EXPECT_EQ(page.find("<b>&"), std::string::npos);
    EXPECT_NE(page.find("web &quot;01&quot;<br>(10.0.0.1)"), std::string::npos);
    EXPECT_NE(page.find("loss &gt; 50% &amp; &lt;rising&gt;"), std::string::npos);
    EXPECT_NE(page.find("<IMG SRC=\"org.png\">"), std::string::npos);
    EXPECT_NE(page.find("<IMG SRC=\"red.png\">"), std::string::npos);
    // The surrounding > and < tie the match to a whole cell, so that "45 s" inside a longer text
    // would not satisfy it.
    EXPECT_NE(page.find(">45 s<"), std::string::npos);
    EXPECT_NE(page.find(">1 h 1 min<"), std::string::npos);
    // Pictures of a category carry its id in front, here 7, so several categories can share one
    // folder. The second check includes the opening quote, because the bare name is also part of
    // "7-sumcount.png".
    EXPECT_NE(page.find("7-sumcount.png"), std::string::npos);
    EXPECT_NE(page.find("src=\"sumcount.png\""), std::string::npos);
    // The spellings are those looked for in the page and must not be tidied here alone. %%DAY%% is
    // left out of the list since it is meant to survive.
    for (const char* placeholder : {"%%KEEPTIMESPAN%%", "%%SumFaultAllCategory%%",
                                    "%%FaultCategory%%", "%%CategroyTable%%", "%%sumcount%%"})
        EXPECT_EQ(page.find(placeholder), std::string::npos) << placeholder;
    // Shares: the category holds every fault; minutes 0 + 61.
    EXPECT_NE(page.find("</div>2</td> \r\n\t\t\t\t<td width=\"16%\" class=\"unnamed1\"><div "
                        "align=\"right\"></div>100.00</td>"),
              std::string::npos);
    // The comparison covers the order too: the report's own pictures come first, time before
    // count, and then those of the category, count before time.
    EXPECT_EQ(data->m_imageFiles, (std::vector<std::string>{"sumtime.png", "sumcount.png",
                                                            "7-sumcount.png", "7-sumtime.png"}));
}

TEST_F(FaultDocumentTest, AReportWithoutFaultsShowsTheEmptyPicture) {
    // The report still contains the category "Servers", but with a count of 0, so the checks below
    // also cover leaving out a category that has no faults.
    auto data = Report({});
    ASSERT_EQ(data->WriteReportFiles(nullptr), 1);
    const std::string page = ReadFile(fs::path(data->m_strReportFolder) / "index.html");
    EXPECT_EQ(page.find("sumcount.png"), std::string::npos);
    EXPECT_EQ(page.find("sumtime.png"), std::string::npos);
    // One picture stands in for the pies, and it is the only entry left in the image list.
    EXPECT_NE(page.find("src=\"nosum.png\""), std::string::npos);
    EXPECT_EQ(page.find("Servers"), std::string::npos);  // no row, no section
    // The row of totals is written even when there is nothing to add up, and it shows 100.00
    // rather than a share worked out from 0.
    EXPECT_NE(page.find(">All</div>"), std::string::npos);
    EXPECT_NE(page.find("</div>100.00</td>"), std::string::npos);
    EXPECT_EQ(data->m_imageFiles, std::vector<std::string>{"nosum.png"});
}

TEST_F(FaultDocumentTest, ZeroMinutesShareAsZero) {
    auto data = Report({{4, 10}});  // one fault of 10 s: 0 minutes in every total
    ASSERT_EQ(data->WriteReportFiles(nullptr), 1);
    const std::string page = ReadFile(fs::path(data->m_strReportFolder) / "index.html");
    // The count is 1 but the minutes are 0, so the minutes share would be 0 divided by 0; the cell
    // must read 0.00. The text between the two cells, with its \r\n and tabs, is that of the
    // template.
    EXPECT_NE(page.find("<div align=\"right\"></div>0</td> \r\n\t\t\t\t<td width=\"16%\" "
                        "class=\"unnamed1\"><div align=\"right\"></div>0.00</td>"),
              std::string::npos);
    // A division by zero would print as "nan" or "inf". The search covers the whole page, so the
    // template itself must not contain those letters in a row either.
    EXPECT_EQ(page.find("nan"), std::string::npos);
    EXPECT_EQ(page.find("inf"), std::string::npos);
}

TEST_F(FaultDocumentTest, TwoBuildsInOneSecondGetTwoFolders) {
    // Both reports have definition id 3 and the same build time, so they ask for the same folder
    // name. The later one gets "-2" appended instead of writing into the folder of the first.
    auto first = Report({{4, 600}});
    auto second = Report({{4, 600}});
    ASSERT_EQ(first->WriteReportFiles(nullptr), 1);
    ASSERT_EQ(second->WriteReportFiles(nullptr), 1);
    EXPECT_NE(first->m_strReportFolder, second->m_strReportFolder);
    EXPECT_EQ(fs::path(second->m_strReportFolder).filename(), "2026-12-30-18-40-05-2");
    // Replacing the first by the second deletes only the first.
    EXPECT_TRUE(alerts::DeleteReportFolder(first->m_strReportFolder));
    EXPECT_TRUE(fs::exists(fs::path(second->m_strReportFolder) / "index.html"));
}

TEST_F(FaultDocumentTest, FailuresSayWhy) {
    {
        // Only the category template is taken away, so the run gets as far as the main page and
        // fails afterwards. The result is 0 with a message, yet index.html is there and the folder
        // is still named in the report.
        fs::remove(dir_ / "program" / "Report" / "faultreport" / "faultcategory.htm");
        auto data = Report({{4, 600}});
        EXPECT_EQ(data->WriteReportFiles(nullptr), 0);
        EXPECT_EQ(data->m_strMessage, "text 33542");
        EXPECT_TRUE(fs::exists(fs::path(data->m_strReportFolder) / "index.html"));
    }
    {
        fs::remove_all(dir_ / "program" / "tmp");
        // A plain file in the place of tmp makes creating the folder fail for any user, which
        // removed write permission would not do for an administrator. No folder comes into being,
        // so the report must not name one.
        std::ofstream(dir_ / "program" / "tmp") << "a file where the folder goes";
        auto data = Report({{4, 600}});
        EXPECT_EQ(data->WriteReportFiles(nullptr), 0);
        EXPECT_EQ(data->m_strMessage, "text 33053");
        EXPECT_TRUE(data->m_strReportFolder.empty());
    }
}

TEST_F(FaultDocumentTest, DeletionRefusesEverythingButAReportFolder) {
    auto data = Report({{4, 600}});
    ASSERT_EQ(data->WriteReportFiles(nullptr), 1);
    const fs::path program = dir_ / "program";
    // This folder lies as deep as a real report folder, but its names are not those of an id and a
    // build time, so depth alone must not be enough.
    fs::create_directories(program / "tmp" / "abc" / "x");
    fs::create_directories(dir_ / "elsewhere");
    std::ofstream(dir_ / "elsewhere" / "keep.txt") << "keep";
    // The link sits where a report folder would be but leads outside tmp. If deletion followed it,
    // keep.txt would be lost.
    fs::create_symlink(dir_ / "elsewhere", program / "tmp" / "3" / "link");
    // The list covers folders that are too high up, one outside the program folder, the link, and
    // the empty path. The path with two ".." starts inside tmp/3 but ends at Report/faultreport,
    // so comparing only its beginning would let it through.
    for (const fs::path& refused :
         {program, program / "tmp", program / "tmp" / "3", program / "tmp" / "abc" / "x",
          dir_ / "elsewhere", program / "tmp" / "3" / "link",
          program / "tmp" / "3" / ".." / ".." / "Report" / "faultreport", fs::path()}) {
        EXPECT_FALSE(alerts::DeleteReportFolder(refused.string())) << refused;
    }
    // A refusal has to come before anything is removed, so the contents are checked as well as the
    // result.
    EXPECT_TRUE(fs::exists(dir_ / "elsewhere" / "keep.txt"));
    EXPECT_TRUE(fs::exists(program / "Report" / "faultreport" / "faultreport.htm"));
    // A sub-folder keeps the folder (its files go).
    fs::create_directories(fs::path(data->m_strReportFolder) / "inner");
    // The result is false although index.html is already gone: a failed deletion is not undone.
    // Once the inner folder is removed, a second call finishes the job on the now empty folder.
    EXPECT_FALSE(alerts::DeleteReportFolder(data->m_strReportFolder));
    EXPECT_FALSE(fs::exists(fs::path(data->m_strReportFolder) / "index.html"));
    fs::remove(fs::path(data->m_strReportFolder) / "inner");
    EXPECT_TRUE(alerts::DeleteReportFolder(data->m_strReportFolder));
    EXPECT_FALSE(fs::exists(data->m_strReportFolder));
}

// The pies on the headless screen, saved by the chart control.
class FaultChartTest : public ::testing::Test {
protected:
    // The headless screen has to exist before any window is created.
    void SetUp() override {
        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(700, 500);
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        // A window class can be registered only once in a process, and a second attempt fails. The
        // static variable runs the registration for the first test and keeps its result for the
        // later ones.
        static const bool parentClass = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.lpszClassName = "FaultChartParent";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(parentClass);
        parent_ = CreateWindowEx(0, "FaultChartParent", "host", WS_POPUP, 0, 0, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        dir_ = fs::temp_directory_path() / ("tarvex-fault-charts-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The window goes before the screen it was created on.
        DestroyWindow(parent_);
        display_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // How many pixels have exactly the colour (r, g, b).
    static int Count(const tarvex::DecodedImage& image, int r, int g, int b) {
        // The colour is packed as alpha, red, green, blue from the top byte down, with alpha full.
        // The loop fills the alpha of each pixel too, so only the three colour parts decide;
        // blended pixels at the edges of a slice do not count.
        const std::uint32_t want = 0xFF000000u | (r << 16) | (g << 8) | b;
        int n = 0;
        for (std::uint32_t p : image.pixels) n += (p | 0xFF000000u) == want;
        return n;
    }
    // Draws a pie into a file and reads that file back, so the size and colours checked are those
    // that were saved. The checks inside are EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    tarvex::DecodedImage Draw(const std::string& name, int width,
                              const std::vector<double>& values) {
        std::vector<std::string> labels;
        // The labels are d0, d1 and so on, one for each value, keeping the two lists equally long.
        for (std::size_t i = 0; i < values.size(); ++i) labels.push_back("d" + std::to_string(i));
        const std::string path = (dir_ / name).string();
        EXPECT_TRUE(
            alerts::RenderPieChartImage("Fault count", width, 240, labels, values, path, parent_));
        tarvex::DecodedImage image;
        EXPECT_EQ(tarvex::LoadImageFile(path, &image), tarvex::ImageError::None) << name;
        // Kept for a look.
        const fs::path shots = tarvex_test::BuildPath("artefacts/console/alerts");
        // Errors are collected and ignored here: a picture that cannot be kept must not fail the
        // test.
        std::error_code ec;
        fs::create_directories(shots, ec);
        fs::copy_file(path, shots / ("fault_pie_" + name), fs::copy_options::overwrite_existing,
                      ec);
        return image;
    }

    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    HWND parent_ = nullptr;
    fs::path dir_;
};

TEST_F(FaultChartTest, PiesOfTheGivenSizeInTheTableColours) {
    // Values 3 and 1 should colour areas in the ratio 3 to 1. The tolerance of 0.4 allows for
    // blended edges, and the check that the second colour has more than 100 pixels comes first so
    // that the division is meaningful.
    const tarvex::DecodedImage report = Draw("sumcount.png", 261, {3, 1});
    EXPECT_EQ(report.width, 261);
    EXPECT_EQ(report.height, 240);
    const int first = Count(report, 160, 110, 65);
    const int second = Count(report, 64, 67, 165);
    ASSERT_GT(second, 100);
    EXPECT_NEAR(static_cast<double>(first) / second, 3.0, 0.4);

    // A single value fills the whole pie, so the second colour of the table must not appear
    // anywhere.
    const tarvex::DecodedImage category = Draw("7-sumcount.png", 263, {5});
    EXPECT_EQ(category.width, 263);
    EXPECT_GT(Count(category, 160, 110, 65), 1000);
    EXPECT_EQ(Count(category, 64, 67, 165), 0);

    // A slice of 0 draws nothing of its colour and spoils nothing else.
    const tarvex::DecodedImage zero = Draw("zero.png", 261, {2, 0});
    EXPECT_GT(Count(zero, 160, 110, 65), 1000);

    // The 19th slice takes the table's first colour again.
    std::vector<double> nineteen(19, 1.0);
    // With 19 equal slices the index 18 wraps round to 0. The first colour is then used twice,
    // which is why it must reach 40 pixels where the 18th slice, index 17, needs only 20.
    const tarvex::DecodedImage many = Draw("many.png", 263, nineteen);
    EXPECT_EQ(alerts::FaultSliceColour(18), alerts::FaultSliceColour(0));
    EXPECT_GT(Count(many, 0, 191, 255), 20);   // the 18th
    EXPECT_GT(Count(many, 160, 110, 65), 40);  // the 1st and the 19th
}

}  // namespace fault_document_test
