// A logic map read through one sub-tree image of "<map>.prop" against the same map read key by
// key from the data server, and the key access over the image on its own.
#include "console/maps/sub_tree_map_keys.h"

#include <string>
#include <type_traits>
#include <vector>

#include "console/maps/logic_map.h"
#include "maps_fixture.h"

namespace {

std::string FontText(const CMapFont& font) {
    return font.face + "/" + std::to_string(font.height) + "/" + std::to_string(font.weight) + "/" +
           std::to_string(font.charset) + "/" + std::to_string(font.italic) +
           std::to_string(font.underline) + std::to_string(font.strikethrough);
}

template <class Map>
std::string MapText(const Map& map) {
    std::string text;
    for (const auto& [key, value] : map) {
        std::string name;
        if constexpr (std::is_same_v<std::decay_t<decltype(key)>, int>)
            name = std::to_string(key);
        else
            name = key;
        text += "{" + name + "=" + value + "}";
    }
    return text;
}

std::string ListText(const std::list<std::string>& list) {
    std::string text;
    for (const std::string& item : list) text += "[" + item + "]";
    return text;
}

// Every record a full load fills, field by field, in the map's order.
std::vector<std::string> Describe(const CLogicMap& map) {
    std::vector<std::string> lines{"map " + map.m_strId + " [" + map.m_strLabel + "] " +
                                   map.m_strUpdateTime + " ro " + std::to_string(map.m_bReadOnly) +
                                   " stale " + std::to_string(map.m_bStale) + " monitors " +
                                   ListText(map.m_monitorIds)};
    for (const auto& quota : map.m_quotas)
        lines.push_back("quota " + quota->m_strKey + " " + quota->m_strMonitorId + " " +
                        quota->m_strParam + " [" + quota->m_strLabel + "] " +
                        std::to_string(quota->m_nTopoId) + " " + std::to_string(quota->m_bHaveK) +
                        " changed " + std::to_string(quota->IsChanged()));
    for (const auto& line : map.m_lines)
        lines.push_back("line " + line->m_strKey + " " + line->m_strSrcId + " " + line->m_strDesId +
                        " " + line->m_strTopoId + " " + std::to_string(line->m_nLineStyle) + " " +
                        std::to_string(line->m_nLineWidth) + " " + ListText(line->m_dependencies));
    for (const auto& [id, set] : map.m_devImgs)
        lines.push_back("devimg " + id + " " + set->m_strKey + " " + set->m_strId + " " +
                        set->m_strUpdateTime + " " + set->m_strFormat + " " +
                        ListText(set->m_stateNames));
    for (const auto& device : map.m_staticDevs)
        lines.push_back("static " + device->m_strKey + " [" + device->m_strText + "] " +
                        device->m_strUpdateTime + " " + std::to_string(device->m_bHaveImg) + " " +
                        std::to_string(device->m_nEditState));
    for (const auto& [number, file] : map.m_charts)
        lines.push_back(
            "chart " + std::to_string(number) + " " + file->m_strKey + " " +
            std::to_string(file->m_nId) + " " + std::to_string(file->m_nShowStyle) + " " +
            std::to_string(file->m_nShowDeviceType) + " " + std::to_string(file->m_nShowLineType) +
            " " + std::to_string(file->m_nBackScaleByBox) + " " +
            std::to_string(file->m_nShowLineOrg) + " " + std::to_string(file->m_bSetLineFont) +
            " " + std::to_string(file->m_bLinePerChange) + " " + std::to_string(file->m_nWidth) +
            "x" + std::to_string(file->m_nHeight) + " [" + file->m_strRemark + "] " +
            file->m_strTopoFile + " font " + FontText(file->m_font) + " line font " +
            FontText(file->m_lineFont) + " objects " + MapText(file->m_objects) + " lines " +
            MapText(file->m_lines) + " visio " + MapText(file->m_visio));
    return lines;
}

}  // namespace

class SubTreeMapKeysTest : public MapsFixture {
protected:
    void Put(const std::string& key, const std::string& name, const std::string& value) {
        MakeKey(zqse_, key);
        ASSERT_EQ(zqse_.ReopenSubKey(key, kMapModeDotted), 1);
        ASSERT_EQ(PutMapString(zqse_, name, value), 1) << key << " " << name;
    }
    void PutInt(const std::string& key, const std::string& name, int value) {
        MakeKey(zqse_, key);
        ASSERT_EQ(zqse_.ReopenSubKey(key, kMapModeDotted), 1);
        ASSERT_EQ(PutMapInt(zqse_, name, value), 1) << key << " " << name;
    }
    // Export requests (operation 48) refused until ClearFaults: the server gives no image.
    void RefuseImages() {
        standins::Fault fault;
        fault.kind = standins::FaultKind::ForceStatus;
        fault.status = 7;
        fault.count = 0;
        fault.operation = 48;
        server_->InjectFault(fault);
    }
    std::size_t Requests() const { return server_->requests().Entries().size(); }

    // The map as the editor reads it: the map, then chart record 1, through one access.
    CLogicMap Load(const std::string& id, bool& imaged) {
        CSubTreeMapKeys keys(zqse_, "ZQSE");
        imaged = keys.Fetch(id + ".prop");
        CLogicMap map;
        EXPECT_EQ(map.Load(keys, id, false), 1);
        auto file = std::make_unique<CTopoFile>();
        CLogicMap::LoadSettings(keys, *file, id + ".prop.TopoFile.1");
        map.m_charts[1] = std::move(file);
        return map;
    }

    // A map with something odd in every container.
    void StoreOddMap(const std::string& id) {
        Put(id, "zqlabel", "Odd map; 七");
        PutInt(id, "TopoReadOnly", 2);
        const std::string prop = id + ".prop";
        // Lines: whole, without properties, values of the other kind, a dependency list
        // emptied, names with doubled and trailing dots, a Chinese dependency.
        Put(prop + ".line.1", "_srcid", "1.SD.1");
        Put(prop + ".line.1", "_desid", "1.SD.2");
        PutInt(prop + ".line.1", "_lineStyle", 3);
        Put(prop + ".line.1.Depends", "1.SD.1.SubMonitor.Ping_1", "");
        Put(prop + ".line.1.Depends", "网络.1", "");
        MakeKey(zqse_, prop + ".line.2");
        Put(prop + ".line.3", "_lineStyle", "7x");
        PutInt(prop + ".line.3", "_topoid", 12);
        Put(prop + ".line.3", "_lineWidth", "");
        MakeKey(zqse_, prop + ".line.3.Depends");
        Put(prop + ".line..4", "_srcid", "doubled");
        Put(prop + ".line.", "_srcid", "trailing");
        // Quotas: whole, and one with only a stray property; static devices; picture sets of
        // one object (the later wins) and one without a stamp.
        Put(prop + ".quota.1", "_monitorId", "1.SD.1.SubMonitor.Ping_1");
        Put(prop + ".quota.1", "_param", "Data0");
        PutInt(prop + ".quota.1", "_havek", 0);
        PutInt(prop + ".quota.1", "_topoid", 4);
        Put(prop + ".quota.2", "other", "x");
        Put(prop + ".static.1", "text", "Rack");
        PutInt(prop + ".static.1", "haveimg", 1);
        MakeKey(zqse_, prop + ".static.2");
        for (const char* set : {".devimg.1", ".devimg.2"}) {
            Put(prop + set, "id", "1.SD.1");
            Put(prop + set, "updatetime", std::string("stamp") + set);
            Put(prop + set, "format", "png");
        }
        Put(prop + ".devimg.3", "id", "1.SD.3");
        Put(prop + ".monitor", "1.SD.1", "");
        // The chart record with fonts, maps of both kinds and texts for numbers.
        const std::string chart = prop + ".TopoFile.1";
        PutInt(chart, "ShowDeviceType", 4);
        Put(chart, "ShowLineType", "2");
        PutInt(chart, "BackScaleByBox", 2);
        PutInt(chart, "SetLineFont", 5);
        Put(chart, "LineFontName", "SimSun");
        Put(chart, "Remark", "备注");
        PutInt(chart, "Width", 800);
        MakeKey(zqse_, chart);
        ASSERT_EQ(zqse_.ReopenSubKey(chart, kMapModeDotted), 1);
        CMapFont font = CMapFont::Tahoma();
        font.height = -13;
        font.italic = 1;
        ASSERT_EQ(PutMapBlob(zqse_, "FontDesc", font.ToRecordBytes()), 1);
        ASSERT_EQ(PutMapBlob(zqse_, "LineFontDesc", std::string(7, 'x')), 1);
        PutInt(chart + ".topoobj", "1.SD.1", 1);
        Put(chart + ".topoobj", "1.SD.2", "two");
        PutInt(chart + ".topoline", prop + ".line.1", 3);
        Put(chart + ".topo2visio", "a", "b");
        PutInt(chart + ".topo2visio", "n", 9);
        // A child map and a second chart: below the map, but not what the load reads.
        Put(id + ".SD.1", "zqlabel", "child");
        PutInt(prop + ".TopoFile.2", "ShowDeviceType", 1);
    }
};

TEST_F(SubTreeMapKeysTest, OneImageLoadsWhatTheKeyByKeyReadLoads) {
    MakeKey(zqse_, "Logic.SD");
    StoreOddMap("Logic.SD.77");
    // An empty map: only its key and the containers a first save makes.
    MakeKey(zqse_, "Logic.SD.78");
    for (const char* container : {".prop.line", ".prop.quota", ".prop.static", ".prop.devimg"})
        MakeKey(zqse_, std::string("Logic.SD.78") + container);
    // A map without a "prop" key at all: no image, the server is read.
    Put("Logic.SD.79", "zqlabel", "bare");
    for (const char* id : {"Logic.SD.77", "Logic.SD.78", "Logic.SD.79"}) {
        SCOPED_TRACE(id);
        server_->requests().Clear();
        bool imaged = false;
        const std::vector<std::string> copied = Describe(Load(id, imaged));
        const std::size_t imageRequests = Requests();
        EXPECT_EQ(imaged, std::string(id) != "Logic.SD.79");

        RefuseImages();
        server_->requests().Clear();
        const std::vector<std::string> read = Describe(Load(id, imaged));
        const std::size_t keyRequests = Requests();
        server_->ClearFaults();
        EXPECT_FALSE(imaged);
        EXPECT_EQ(copied, read);
        if (std::string(id) == "Logic.SD.77") {
            ASSERT_EQ(read.size(),
                      12u);  // the map, 2 quotas, 4 lines, 2 picture sets, 2 static, chart
            // The map's key and its properties, the prop key and its image, against several
            // requests for every line, quota and picture set.
            EXPECT_LE(imageRequests, 5u);
            EXPECT_GE(keyRequests, 40u);
        }
    }
}

TEST_F(SubTreeMapKeysTest, ReadsOutsideTheImageAndWritesGoToTheServerOnTheRightKey) {
    MakeKey(zqse_, "Logic.SD");
    StoreOddMap("Logic.SD.5");
    CSubTreeMapKeys keys(zqse_, "ZQSE");
    ASSERT_TRUE(keys.Fetch("Logic.SD.5.prop"));
    const std::size_t before = Requests();
    // The same walk on the access and on the server: the same answers and keys reached, and
    // none of it asked of the server through the access.
    struct Step {
        const char* path;
        unsigned mode;
    };
    const Step steps[] = {
        {"Logic.SD.5.prop.line.1", kMapModeDotted},
        {"Logic.SD.5.prop.line.9", kMapModeDotted},  // missing: stays on line 1
        {"Logic.SD.5.prop.line.3.Depends", kMapModeDotted},
        {"Logic.SD.5.prop.line", kMapModeDotted},
        {"Logic.SD.5.prop.line..4", kMapModeOneName},  // a child of "line.", not of "line"
        {"Logic.SD.5.prop.line.", kMapModeOneName},
        {"Logic.SD.5.prop.line..4", kMapModeOneName},
        {"Logic.SD.5.prop.", kMapModeDotted},
        {"Logic.SD.5.prop", kMapModeDotted},
        {"Logic.SD.5.prop.line", kMapModeDotted},
    };
    const auto walk = [&steps](CMapKeys& access) {
        std::vector<std::string> seen;
        for (const Step& step : steps) {
            const int result = access.ReopenSubKey(step.path, step.mode);
            std::list<std::string> names;
            MapPropertyList properties;
            const int listed = access.SelectSubKeys(names);
            const int read = access.SelectKeyPropertys(properties);
            vorn::VariableData value;
            const int got = access.GetKeyProperty("_srcid", value);
            std::string text = std::string(step.path) + " -> " + std::to_string(result) + " " +
                               std::to_string(listed) + ListText(names) + " " +
                               std::to_string(read) + " " + std::to_string(properties.size()) +
                               " " + std::to_string(got);
            if (got == 1) text += std::string(" ") + value.GetString();
            seen.push_back(text);
        }
        return seen;
    };
    const std::vector<std::string> copied = walk(keys);
    EXPECT_EQ(Requests(), before);
    const std::vector<std::string> served = walk(zqse_);
    EXPECT_EQ(copied, served);
    ASSERT_EQ(copied.size(), 10u);
    EXPECT_NE(copied[6].find(" doubled"), std::string::npos) << copied[6];
    EXPECT_NE(copied[9].find("[Logic.SD.5.prop.line.]"), std::string::npos) << copied[9];

    // The map's own key lies outside the image: read from the server, and a failed open there
    // leaves the access on line 1.
    ASSERT_EQ(keys.ReopenSubKey("Logic.SD.5.prop.line.1", kMapModeDotted), 1);
    EXPECT_EQ(keys.ReopenSubKey("Logic.SD.5.nothing", kMapModeDotted), 14);
    EXPECT_EQ(GetMapString(keys, "_srcid", ""), "1.SD.1");
    ASSERT_EQ(keys.ReopenSubKey("Logic.SD.5", kMapModeDotted), 1);
    EXPECT_EQ(GetMapString(keys, "zqlabel", ""), "Odd map; 七");
    ASSERT_EQ(keys.ReopenSubKey("Logic.SD.5.prop.line.3", kMapModeDotted), 1);
    EXPECT_EQ(GetMapString(keys, "_topoid", ""), "12");
    // A write lands on the key the access stands on, and what is read after it is the server's.
    ASSERT_EQ(PutMapString(keys, "_srcid", "written"), 1);
    EXPECT_FALSE(keys.HasImage());
    EXPECT_EQ(Prop(zqse_, "Logic.SD.5.prop.line.3", "_srcid"), "written");
    EXPECT_EQ(Prop(zqse_, "Logic.SD.5.prop.line.1", "_srcid"), "1.SD.1");
    EXPECT_EQ(Prop(keys, "Logic.SD.5.prop.line.3", "_srcid"), "written");
    // Same after a move by one name inside the image.
    ASSERT_TRUE(keys.Fetch("Logic.SD.5.prop"));
    ASSERT_EQ(keys.ReopenSubKey("Logic.SD.5.prop.line", kMapModeDotted), 1);
    ASSERT_EQ(keys.ReopenSubKey("Logic.SD.5.prop.line.2", kMapModeOneName), 1);
    std::string made;
    ASSERT_EQ(AppendNewMapSubKey(keys, made), 1);
    std::list<std::string> below;
    ASSERT_EQ(zqse_.ReopenSubKey("Logic.SD.5.prop.line.2", kMapModeDotted), 1);
    ASSERT_EQ(zqse_.SelectSubKeys(below), 1);
    EXPECT_EQ(below, std::list<std::string>{made});

    // No image of a key that does not open, or when the server refuses: the server is read.
    EXPECT_FALSE(keys.Fetch("Logic.SD.404.prop"));
    EXPECT_FALSE(keys.Fetch(""));  // never the whole table
    RefuseImages();
    EXPECT_FALSE(keys.Fetch("Logic.SD.5.prop"));
    server_->ClearFaults();
    EXPECT_EQ(Prop(keys, "Logic.SD.5.prop.line.1", "_desid"), "1.SD.2");
}
