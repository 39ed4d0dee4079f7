// The chart record's archive: only its member named after the record's key is taken, in memory,
// bounded, whatever else the archive holds; and on the page, a hostile archive leaves nothing
// but that chart file below "topo".
#include <set>

#include "console/mapeditors/chart_archive_member.h"
#include "console/maps/map_files.h"
#include "console/maps/map_keys.h"
#include "logic_editor_fixture.h"
#include "outside_zip/zip_archive.h"

namespace logic_chart_member_test {

using LogicChartMemberTest = logic_editor_test::LogicEditorFixture;

// An archive made in memory of (name, bytes) entries, in order.
std::string Archive(const std::vector<std::pair<std::string, std::string>>& entries) {
    CZipMemFile file;
    CZipArchive zip;
    zip.Open(file, CZipArchive::zipCreate);
    for (const auto& [name, bytes] : entries) {
        CZipMemFile entry(bytes.data(), bytes.size());
        EXPECT_TRUE(zip.AddNewFile(entry, name.c_str())) << name;
    }
    EXPECT_TRUE(zip.Close());
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetLength());
}

TEST(ChartArchiveMemberTest, OnlyTheExactMemberIsTakenWithinTheLimit) {
    const std::string name = "Logic.SD.1.prop.TopoFile.1.fcs";
    const std::string chart = "<chart boxes=\"2\"/>";
    struct Case {
        const char* what;
        std::string archive;
        std::string entry;
        std::uint64_t limit;
        ChartMemberResult result;
        std::string member;
    };
    const Case cases[] = {
        {"the member alone", Archive({{name, chart}}), name, 1024, ChartMemberResult::kTaken,
         chart},
        {"another chart first, then the member",
         Archive({{"Logic.SD.2.fcs", "other"}, {name, chart}}), name, 1024,
         ChartMemberResult::kTaken, chart},
        {"the member's name below a folder, climbing out, absolute",
         Archive({{"topo/" + name, "a"}, {"../" + name, "b"}, {"/tmp/" + name, "c"}}), name, 1024,
         ChartMemberResult::kNoMember, ""},
        {"names differing in case only", Archive({{"logic.sd.1.prop.topofile.1.fcs", chart}}), name,
         1024, ChartMemberResult::kNoMember, ""},
        {"a member exactly at the limit", Archive({{name, chart}}), name, chart.size(),
         ChartMemberResult::kTaken, chart},
        {"a member one byte above the limit", Archive({{name, chart}}), name, chart.size() - 1,
         ChartMemberResult::kTooLarge, ""},
        {"no archive", std::string("FlowChart sample: not a zip"), name, 1024,
         ChartMemberResult::kNotArchive, ""},
        {"an empty value", std::string(), name, 1024, ChartMemberResult::kNotArchive, ""},
        {"a wanted name with a folder", Archive({{"../x", "x"}}), "../x", 1024,
         ChartMemberResult::kNoMember, ""},
        {"no wanted name", Archive({{name, chart}}), "", 1024, ChartMemberResult::kNoMember, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string member = "untouched";
        EXPECT_EQ(ReadChartArchiveMember(c.archive, c.entry, c.limit, member), c.result);
        EXPECT_EQ(member, c.result == ChartMemberResult::kTaken ? c.member : "untouched");
    }
}

TEST(ChartArchiveMemberTest, DamagedMemberBytesAreRefused) {
    const std::string name = "Logic.SD.1.prop.TopoFile.1.fcs";
    // A chart compressible enough to be deflated, then its compressed bytes spoiled.
    std::string archive = Archive({{name, std::string(4000, 'b')}});
    const std::size_t data = archive.find(name) + name.size();
    ASSERT_LT(data + 8, archive.size());
    for (std::size_t i = data; i < data + 8; ++i) archive[i] = static_cast<char>(0xFF);
    std::string member = "untouched";
    const ChartMemberResult result = ReadChartArchiveMember(archive, name, 1 << 20, member);
    EXPECT_TRUE(result == ChartMemberResult::kUnreadable || result == ChartMemberResult::kTooLarge)
        << static_cast<int>(result);
    EXPECT_EQ(member, "untouched");
}

TEST(ChartArchiveMemberTest, MemberNamesAreOneFileNameComponent) {
    const struct {
        const char* key;
        const char* name;
    } cases[] = {
        {"Logic.SD.1.prop.TopoFile.1", "Logic.SD.1.prop.TopoFile.1.fcs"},
        {"../x", "..%2Fx.fcs"},
        {"..", "%2E%2E.fcs"},
        {"a\\b", "a%5Cb.fcs"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChartMemberName(c.key), c.name) << c.key;
}

TEST_F(LogicChartMemberTest, AHostileArchiveLeavesOnlyTheChartFileBelowTopo) {
    view_->ShowLogicMap(&MainMap());
    ASSERT_TRUE(view_->SaveCurrentMap()) << view_->LastSaveFailure();
    const std::string key = view_->CurrentRecord()->m_strKey;
    const std::filesystem::path topo = dir_ / "program" / "topo";
    std::string chart;
    ASSERT_TRUE(ReadMapFile((topo / (key + ".fcs")).string(), chart, 1 << 24));
    const long boxes = Boxes();
    ASSERT_GT(boxes, 0);

    // Another console's archive: the chart beside entries that would land elsewhere if the
    // archive were unpacked whole.
    {
        CKeyHandleLease lease;
        ASSERT_EQ(AcquireKeyHandle(&lease, "ZQSE", "127.0.0.1"), 1);
        CServerMapKeys keys(lease.Key());
        ASSERT_EQ(keys.ReopenSubKey(key, kMapModeDotted), 1);
        const std::string archive = Archive({{"../escaped.fcs", "x"},
                                             {"sub/" + key + ".fcs", "y"},
                                             {"Logic.SD.9.fcs", "z"},
                                             {key + ".fcs", chart}});
        ASSERT_EQ(PutMapBlob(keys, "fcs", archive), 1);
    }
    std::filesystem::remove_all(topo);
    std::filesystem::create_directories(topo);
    MainMap().m_bStale = 1;
    view_->m_modified = 0;
    view_->ShowLogicMap(&MainMap());
    EXPECT_EQ(Boxes(), boxes);
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_ / "program"))
        if (entry.is_regular_file())
            files.insert(std::filesystem::relative(entry.path(), dir_ / "program").string());
    EXPECT_EQ(files.count("topo/" + key + ".fcs"), 1u);
    // Below "topo" the chart file alone: no archive file, no other member.
    for (const std::string& file : files)
        if (file.rfind("topo/", 0) == 0) {
            EXPECT_EQ(file, "topo/" + key + ".fcs");
        }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "escaped.fcs"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "program" / "escaped.fcs"));
}

}  // namespace logic_chart_member_test
