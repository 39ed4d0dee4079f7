// Records of the maps that need no server: key owners, the stored font, "KeyObj", picture
// choice by state, quota texts and the in-memory searches.
#include <gtest/gtest.h>

#include "console/core/document_slots.h"
#include "console/maps/dev_img.h"
#include "console/maps/ip_line.h"
#include "console/maps/key_owner.h"
#include "console/maps/logic_map.h"
#include "console/maps/logic_topo_tree.h"
#include "console/maps/map_font.h"
#include "console/maps/quota_value_text.h"
#include "console/maps/register.h"
#include "console/maps/static_dev.h"
#include "console/maps/topo_collection.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"
#include "platform/paths.h"

// Checks the map records on values built in memory, mostly by running tables of inputs through
// conversion and search functions and comparing the results. The quota tests form a chain: a
// snapshot is turned into a text and a state, which are then applied to a quota. The tree and
// collection tests also pin down who owns a map, since some members hold it and others only point
// to it. Two tests alter process-wide state, the program folder and the document slot types, and
// reset it at their end.
TEST(KeyOwnerTest, OwnersOfTopologyAndLogicKeys) {
    struct Case {
        bool st;
        const char* path;
        const char* owner;
    };
    // The cut falls before the last ".ST." or ".SD.", and everything behind it goes too:
    // "Logic.SD.17.prop.quota" gives "Logic", the owner of the map and not the map itself. Without
    // such a part the text before the dot is the owner, and with no dot, or nothing before it, the
    // result is empty.
    const Case cases[] = {
        {true, "Topo.5.ST.7", "Topo.5"},
        {true, "Topo.5.ST.7.ST.9", "Topo.5.ST.7"},
        {true, "Topo.5", "Topo"},
        {true, "Topo", ""},
        {true, ".x", ""},
        {false, "Logic.SD.17.SD.4", "Logic.SD.17"},
        {false, "Logic.SD.17", "Logic"},
        {false, "Logic", ""},
        {false, "Logic.SD.17.prop.quota", "Logic"},
        {false, "a.SD.b.SD.c.prop.line", "a.SD.b"},
        {false, ".x", ""},
        {false, "abc.def", "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.st ? KeyOwnerBeforeST(c.path) : KeyOwnerBeforeSD(c.path), c.owner)
            << (c.st ? "ST " : "SD ") << c.path;
    }
}

TEST(MapFontTest, RecordIsWrittenFieldByFieldAndReadsBack) {
    CMapFont font = CMapFont::Tahoma();
    font.italic = 1;
    const std::string bytes = font.ToRecordBytes();
    ASSERT_EQ(bytes.size(), 32u);
    // Comparing with fixed bytes matters because a round trip alone would still pass if the writer
    // and the reader changed their layout together.
    const unsigned char golden[32] = {32,   0,    0, 0, 0, 0, 0, 0, 0xE8, 0xFD, 0, 0, 0, 0, 0, 0,
                                      0x90, 0x01, 1, 0, 1, 0, 0, 0, 0,    0,    0, 0, 0, 0, 0, 0};
    EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(golden), 32));

    CMapFont read;
    // A face set beforehand shows that reading a record leaves it alone. It is then copied by
    // hand, or the comparison of whole fonts below would fail.
    read.face = "Kept";
    ASSERT_TRUE(read.ReadRecord(bytes, false));
    EXPECT_EQ(read.face, "Kept");  // faces travel apart
    read.face = font.face;
    EXPECT_EQ(read, font);

    // A longer blob is no font record for a topology map, but its first 32 bytes count for a
    // chart's font; a shorter one changes only the fields it holds whole.
    CMapFont untouched = CMapFont::Tahoma();
    // With false, 40 bytes are refused outright and no field may change; with true, the same blob
    // is accepted and its tail ignored.
    EXPECT_FALSE(untouched.ReadRecord(bytes + std::string(8, '\x7f'), false));
    EXPECT_EQ(untouched, CMapFont::Tahoma());
    CMapFont first32;
    EXPECT_TRUE(first32.ReadRecord(bytes + std::string(8, '\x7f'), true));
    EXPECT_EQ(first32.height, 65000);
    // None of the trailing 0x7f bytes may end up in a field.
    EXPECT_EQ(first32.strikethrough, 0u);
    CMapFont shortRecord;
    // Seventeen bytes hold the height whole but break off inside the weight, so the height is read
    // and the weight keeps its constructed 0.
    EXPECT_TRUE(shortRecord.ReadRecord(bytes.substr(0, 17), false));
    EXPECT_EQ(shortRecord.height, 65000);
    EXPECT_EQ(shortRecord.weight, 0);
}

TEST(MapFontTest, StoredFaceFitsThirtyTwoBytesWithItsZero) {
    EXPECT_EQ(CMapFont::FaceToStored("Tahoma"), "Tahoma");
    // One of the 32 bytes is kept for the closing zero, so 40 letters are cut to 31.
    EXPECT_EQ(CMapFont::FaceToStored(std::string(40, 'a')).size(), 31u);
    // Ten three-byte characters: cut after the tenth whole one that fits (30 bytes).
    std::string wide;
    // Eleven characters make 33 bytes. A plain cut at 31 would leave the first byte of the
    // eleventh behind, so the cut moves back to 30.
    for (int i = 0; i < 11; ++i) wide += "\xe5\xae\x8b";
    EXPECT_EQ(CMapFont::FaceToStored(wide).size(), 30u);
    // The length 10 is passed because the literal alone would end at its inner zero; the reader
    // must stop there and drop "junk".
    EXPECT_EQ(CMapFont::FaceFromStored(std::string("Arial\0junk", 10)), "Arial");
}

TEST(TopolyRecordTest, KeyObjectsSplitAtSemicolonsUpToTheFirstEmptyEntry) {
    struct Case {
        const char* stored;
        std::list<std::string> objects;
    };
    // An entry counts only with its closing semicolon, so "a;b" yields just "a". An empty entry
    // ends the reading: "a;;b;" never reaches "b", and ";a;" yields nothing.
    const Case cases[] = {
        {"a;b;", {"a", "b"}}, {"a;;b;", {"a"}}, {"a;b", {"a"}}, {"", {}}, {";a;", {}},
    };
    for (const Case& c : cases) {
        std::list<std::string> objects;
        CTopoly::SplitKeyObjects(c.stored, objects);
        EXPECT_EQ(objects, c.objects) << c.stored;
    }
    // Joining closes the last entry as well; without that semicolon, splitting the text again
    // would lose "b".
    EXPECT_EQ(CTopoly::JoinKeyObjects({"a", "b"}), "a;b;");
    EXPECT_EQ(CTopoly::JoinKeyObjects({}), "");
}

TEST(TopolyRecordTest, ConstructionDefaults) {
    CTopoly map;
    EXPECT_EQ(map.m_nShowStyle, 1);
    EXPECT_EQ(map.m_nShowDeviceType, 1);
    EXPECT_EQ(map.m_nShowLineType, 4);
    EXPECT_EQ(map.m_bReScan, 1);
    EXPECT_EQ(map.m_bBackScaleByBox, 1);
    EXPECT_EQ(map.m_font, CMapFont::Tahoma());
    // Unlike the map's main font, the line font starts as a plain CMapFont and not as Tahoma.
    EXPECT_EQ(map.m_lineFont, CMapFont());
}

TEST(DevImgTest, StatePictureByDisplayState) {
    // Picture paths are built below this process-wide folder, so it is set to a known value first
    // and emptied again at the end.
    tarvex::set_program_folder("/prog");
    CDevImg set(3, "1.SD.1", "png", "t1");
    struct Case {
        int state;
        const char* picture;
    };
    // Only 0, 2, 3 and 5 have a picture chosen for them; the other states tried, -1 and 9 among
    // them, fall back to green.
    const Case cases[] = {{0, "gray"},   {5, "gray"},  {1, "green"},  {4, "green"},
                          {-1, "green"}, {9, "green"}, {2, "yellow"}, {3, "red"}};
    for (const Case& c : cases) {
        EXPECT_EQ(set.GetStateImagePath(c.state, "Logic.SD.1"),
                  tarvex::join_path(
                      tarvex::join_path(
                          tarvex::join_path(tarvex::join_path("/prog", "devimg"), "Logic.SD.1"),
                          "1.SD.1"),
                      std::string(c.picture) + ".png"))
            << c.state;
    }
    // Server names stay one component each: "../x" and "a/b" cannot climb out.
    CDevImg evil(3, "../x", "a/b", "t");
    const std::string path = evil.GetStateImagePath(3, "..");
    EXPECT_EQ(path.find("/../"), std::string::npos) << path;
    // Searching backwards from position 0 finds the text only at the very start, so a result of 0
    // means the path still begins with the devimg folder.
    EXPECT_EQ(path.rfind(tarvex::join_path("/prog", "devimg"), 0), 0u) << path;
    CStaticDev device;
    device.m_strKey = "../../x";
    // The text behind the last dot is "a/b", so the extension taken from a picture's name can
    // carry a slash too.
    device.m_strImgFile = "C:\\pictures\\rack.a/b";
    const std::string copy = device.CopyPath("../Logic");
    EXPECT_EQ(copy.find("/../"), std::string::npos) << copy;
    // The slash in the map id is written as %2F, which leaves "..%2FLogic" as one odd folder name
    // instead of a step upwards.
    EXPECT_EQ(copy.rfind(tarvex::join_path(tarvex::join_path("/prog", "devimg"), "..%2FLogic"), 0),
              0u)
        << copy;
    tarvex::set_program_folder("");
}

TEST(LogicMapRecordTest, SearchesSkipDeletedLinesAndStaticsButFindDeletedQuotas) {
    CLogicMap map;
    auto deleted = std::make_unique<CLogicLine>();
    deleted->m_strKey = "k1";
    deleted->m_nEditState = kMapItemDeleted;
    auto byTopo = std::make_unique<CLogicLine>();
    byTopo->m_strKey = "k2";
    byTopo->m_strTopoId = "k1";
    CLogicLine* second = byTopo.get();
    map.m_lines.push_back(std::move(deleted));
    map.m_lines.push_back(std::move(byTopo));
    // "k1" is the key of the deleted line and also the topology id of the second. Skipping the
    // deleted one lets the search go on and match the second by its topology id; "k2" matches the
    // same line by key.
    EXPECT_EQ(FindLogicLine("k1", map.m_lines), second);
    EXPECT_EQ(FindLogicLine("k2", map.m_lines), second);
    EXPECT_EQ(FindLogicLine("zz", map.m_lines), nullptr);

    auto quota = std::make_unique<CMonitorQuota>();
    quota->m_strKey = "q";
    quota->m_bDeleted = 1;
    CMonitorQuota* kept = quota.get();
    map.m_quotas.push_back(std::move(quota));
    // A deleted quota is still found, so callers have to look at m_bDeleted themselves.
    EXPECT_EQ(map.FindQuota("q"), kept);

    auto device = std::make_unique<CStaticDev>();
    device->m_strKey = "s";
    device->m_nEditState = kMapItemDeleted;
    map.m_staticDevs.push_back(std::move(device));
    EXPECT_EQ(map.FindStaticDev("s"), nullptr);

    CLogicLine copy;
    copy.m_dependencies = {"a"};
    second->m_dependencies = {"b"};
    copy.CopyFrom(*second);
    // CopyFrom adds the source's dependencies to those already there, while the key is simply
    // replaced. Copying onto a line that is not fresh therefore lets the list grow.
    EXPECT_EQ(copy.m_dependencies, (std::list<std::string>{"a", "b"}));
    EXPECT_EQ(copy.m_strKey, "k2");
}

TEST(LogicTopoTreeTest, SearchAndDetach) {
    CLogicTopoTree root;
    // The root carries no map, and an empty id must not match it.
    EXPECT_EQ(CLogicTopoTree::FindMap(&root, ""), nullptr);
    CLogicMap top, child;
    top.m_strId = "Logic.SD.1";
    child.m_strId = "Logic.SD.1.SD.2";
    auto topNode = std::make_unique<CLogicTopoTree>();
    // The node only points to the map, which lives in this test; the maps have to outlast the
    // tree.
    topNode->m_pMap = &top;
    auto childNode = std::make_unique<CLogicTopoTree>();
    childNode->m_pMap = &child;
    CLogicTopoTree* childPtr = childNode.get();
    topNode->m_children.push_back(std::move(childNode));
    root.m_children.push_back(std::move(topNode));
    EXPECT_EQ(CLogicTopoTree::FindNode(&root, "Logic.SD.1.SD.2"), childPtr);
    EXPECT_EQ(CLogicTopoTree::FindMap(&root, "Logic.SD.1"), &top);
    // The node is taken out of its parent, Logic.SD.1, while the parent stays in the tree and is
    // detached by itself below.
    EXPECT_NE(CLogicTopoTree::DetachNode(&root, "Logic.SD.1.SD.2"), nullptr);
    EXPECT_EQ(CLogicTopoTree::FindNode(&root, "Logic.SD.1.SD.2"), nullptr);
    // A top-level map's owner "Logic" has no node: it leaves the root's children.
    EXPECT_NE(CLogicTopoTree::DetachNode(&root, "Logic.SD.1"), nullptr);
    EXPECT_TRUE(root.m_children.empty());
    // A second detach finds nothing and gives null.
    EXPECT_EQ(CLogicTopoTree::DetachNode(&root, "Logic.SD.1"), nullptr);
}

TEST(TopoTreeTest, SearchDetachAndCollection) {
    CTopoTree root;
    EXPECT_EQ(CTopoTree::FindNode(&root, ""), nullptr);  // the root has no map
    auto top = std::make_unique<CTopoTree>();
    // Here the node owns its map, in contrast to the logic tree, where it merely points to one.
    top->m_pMap = std::make_unique<CTopoly>();
    top->m_pMap->m_strId = "Topo.1";
    auto child = std::make_unique<CTopoTree>();
    child->m_pMap = std::make_unique<CTopoly>();
    child->m_pMap->m_strId = "Topo.1.ST.1";
    top->m_children.push_back(std::move(child));
    root.m_children.push_back(std::move(top));
    EXPECT_NE(CTopoTree::FindTopoly(&root, "Topo.1.ST.1"), nullptr);
    EXPECT_EQ(CTopoTree::FindTopoly(&root, "Topo.2"), nullptr);
    auto detached = CTopoTree::DetachNode(&root, "Topo.1.ST.1");
    ASSERT_NE(detached, nullptr);
    // The detached node brings its map along, so the map lives on for as long as the caller keeps
    // the node.
    EXPECT_EQ(detached->m_pMap->m_strId, "Topo.1.ST.1");
    EXPECT_EQ(root.m_children.front()->m_children.size(), 0u);
    ASSERT_NE(CTopoTree::DetachNode(&root, "Topo.1"), nullptr);
    EXPECT_TRUE(root.m_children.empty());

    CTopoCollection collection;
    auto loose = std::make_unique<CTopoly>();
    loose->m_strId = "Topo.1";
    // The name index holds a bare pointer to a map that m_maps owns. RemoveAll must empty both, or
    // the index would point to freed maps.
    collection.m_byName["a"] = loose.get();
    collection.m_maps.push_back(std::move(loose));
    auto group = std::make_unique<CTopolyGroup>();
    auto grouped = std::make_unique<CTopoly>();
    grouped->m_strId = "Topo.2";
    group->m_maps.push_back(std::move(grouped));
    collection.m_groups.push_back(std::move(group));
    // The map sits inside a group, so the search has to look through the groups as well as the
    // loose maps.
    EXPECT_EQ(collection.FindTopoly("Topo.2")->m_strId, "Topo.2");
    EXPECT_EQ(collection.FindTopoly("Topo.3"), nullptr);
    collection.RemoveAll();
    EXPECT_TRUE(collection.m_byName.empty());
    EXPECT_EQ(collection.FindTopoly("Topo.1"), nullptr);
}

TEST(QuotaValueTextTest, DataLineTexts) {
    struct Case {
        const char* data;
        const char* param;
        const char* label;
        const char* text;
    };
    // The number in the parameter picks a data line, counted from 0 with empty lines skipped. In
    // "<$Unit$>MB:Memory=512" the unit is MB, the name lies between ":" and "=", and the value is
    // 512. A unit ends at ":" or "<", or else at the end of the text. In the case with the mark
    // behind the value, the value itself runs to the end, so GB appears twice. A number past the
    // last line gives an empty text.
    const Case cases[] = {
        {"<$Unit$>MB:Memory=512", "Data0", "", "Memory :512MB"},
        {"<$data_line$>a:Cpu=5<$data_line$>b:Disk=7", "Data1", "", "Disk :7"},
        {"<$data_line$><$data_line$>a:Cpu=5", "Data0", "", "Cpu :5"},
        {"Cpu=5", "Data0", "", "Cpu :5"},         // no ":": the text before "="
        {"x:Load", "Data0", "", "Load :x:Load"},  // no "=": the whole line is the value
        {"<$Unit$>ms:Delay=3", "Data0", "Ping", "Ping :3ms"},
        {"<$Unit$>KB<x>:Size=9", "Data0", "", "Size :9KB"},          // unit cut at "<"
        {"v:Size=9<$Unit$>GB", "Data0", "", "Size :9<$Unit$>GBGB"},  // unit to the end
        {"  a:Cpu=5  ", "Data0", "", "Cpu :5"},
        {"a:Cpu=5", "Data1", "", ""},
        {"", "Data0", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDataLineQuota(c.data, c.param, c.label), c.text) << c.data;
}

TEST(QuotaValueTextTest, StatesWaysAndDefinitions) {
    QuotaSnapshot snapshot;
    snapshot.textState4 = "T33929";
    snapshot.textState5 = "T32962";
    snapshot.textNoValue = "T33144";
    // Until found is set, the result says that no state was determined.
    EXPECT_FALSE(ComputeQuotaValueText("Data0", "", snapshot).stateSet);  // unknown monitor

    snapshot.found = true;
    // The state handed back is showState, 7 for every code tried; stateCode only chooses the text.
    snapshot.showState = 7;
    struct StateCase {
        int code;
        const char* text;
    };
    // Codes 4 and 5 have texts of their own, while 0 and 6 both take the no-value text.
    for (const StateCase& c : {StateCase{0, "T33144"}, StateCase{4, "T33929"},
                               StateCase{5, "T32962"}, StateCase{6, "T33144"}}) {
        snapshot.stateCode = c.code;
        const QuotaValueText result = ComputeQuotaValueText("Data0", "", snapshot);
        EXPECT_EQ(result.text, c.text) << c.code;
        EXPECT_TRUE(result.stateSet);
        EXPECT_EQ(result.state, 7);
    }

    // Code 1 has no fixed text, so from here on the text is made from the monitor's value.
    snapshot.stateCode = 1;
    snapshot.monitorWay = 1;
    snapshot.wayOneValue = "12";
    // Two definitions share the name "rtt" and the first one wins: "Round trip" with "ms". A label
    // of the quota's own replaces the name but keeps the unit, and "loss", which has no
    // definition, gives an empty text.
    snapshot.definitions = {{"rtt", "Round trip", "ms"}, {"rtt", "Second", "s"}};
    EXPECT_EQ(ComputeQuotaValueText("rtt", "", snapshot).text, "Round trip :12ms");
    EXPECT_EQ(ComputeQuotaValueText("rtt", "Mine", snapshot).text, "Mine :12ms");
    EXPECT_EQ(ComputeQuotaValueText("loss", "", snapshot).text, "");

    // With way 0 the definitions play no part; the text comes from the data line, and the quota's
    // label replaces the name found there.
    snapshot.monitorWay = 0;
    snapshot.dataText = "";  // a record of one value has no data text
    EXPECT_EQ(ComputeQuotaValueText("Data0", "", snapshot).text, "");
    snapshot.dataText = "a:Cpu=5";
    EXPECT_EQ(ComputeQuotaValueText("Data0", "Load", snapshot).text, "Load :5");

    CMonitorQuota quota;
    ApplyQuotaValueText(quota, ComputeQuotaValueText("Data0", "", snapshot));
    EXPECT_EQ(quota.m_strText, "Cpu :5");
    EXPECT_EQ(quota.m_nState, 7);
}

TEST(QuotaValueTextTest, UnknownMonitorLeavesTextEmptyAndStateAlone) {
    const QuotaSnapshot snapshot =
        CollectQuotaSnapshot("9.SD.9.SubMonitor.Ping_1", "Data0", nullptr);
    EXPECT_FALSE(snapshot.found);
    CMonitorQuota quota;
    quota.m_strText = "old";
    quota.m_nState = 2;
    // The snapshot was not found, so the result carries an empty text and no state. Applying it
    // overwrites "old" but has no state to put in place of the 2.
    ApplyQuotaValueText(quota, ComputeQuotaValueText("Data0", "", snapshot));
    EXPECT_EQ(quota.m_strText, "");
    EXPECT_EQ(quota.m_nState, 2);
}

TEST(IpLineTest, SameLinkInEitherDirection) {
    CIpLine ab;
    ab.m_strSrcId = "A";
    ab.m_nSrcIf = 1;
    ab.m_strDestId = "B";
    ab.m_nDestIf = 2;
    CIpLine ba;
    ba.m_strSrcId = "B";
    ba.m_nSrcIf = 2;
    ba.m_strDestId = "A";
    ba.m_nDestIf = 1;
    // The link matches when both ends are swapped together, each with its own interface: A/1 to
    // B/2 equals B/2 to A/1.
    EXPECT_TRUE(ab.IsSameLink(ba));
    // B's interface is now 3 instead of 2, so the ends no longer pair up although both ids still
    // do.
    ba.m_nSrcIf = 3;
    EXPECT_FALSE(ab.IsSameLink(ba));
    CIpLine other = ab;
    // Bandwidth and number are not part of a link's identity, so changing them keeps the match;
    // the destination interface does break it.
    other.m_nBandwidth = 5;
    other.m_nId = 9;
    EXPECT_TRUE(ab.IsSameLink(other));
    other.m_nDestIf = 4;
    EXPECT_FALSE(ab.IsSameLink(other));

    CIpLine target;
    target.m_dependencies = {"d"};
    // The ends are copied, but the target keeps its own dependencies, unlike CopyFrom on a logic
    // line, which adds the source's.
    target.AssignFrom(ab);
    EXPECT_EQ(target.m_strDestId, "B");
    EXPECT_EQ(target.m_dependencies, (std::list<std::string>{"d"}));

    CIpLineList list;
    // The number 3 occurs twice, and each removal takes only one line: three lines, then two, then
    // one, after which a further removal reports 0.
    for (int id : {3, 4, 3}) {
        auto line = std::make_unique<CIpLine>();
        line->m_nId = id;
        list.m_lines.push_back(std::move(line));
    }
    // The removed line is handed over here instead of being destroyed, so the caller owns it
    // afterwards.
    std::unique_ptr<CIpLine> removed;
    EXPECT_EQ(RemoveIpLineById(list, 3, &removed), 1);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(list.m_lines.size(), 2u);
    EXPECT_EQ(list.RemoveByNumber(3), 1);
    EXPECT_EQ(list.RemoveByNumber(3), 0);
    EXPECT_EQ(list.m_lines.size(), 1u);
}

TEST(RegisterMapsTest, TopologyCollectionIsADocumentSlotMadeOnce) {
    // The registrations are process-wide, so any left by another test are cleared before checking
    // that the type is unknown.
    ClearDocumentSlotTypes();
    document_slots::ErasedType erased;
    EXPECT_FALSE(document_slots::Find(typeid(CTopoCollection), erased));
    RegisterMaps();
    ASSERT_TRUE(document_slots::Find(typeid(CTopoCollection), erased));
    // Filled by the pages as they open maps: never reloaded from the configuration tree.
    EXPECT_EQ(erased.reload, DocumentSlotReload::kNone);
    EXPECT_FALSE(erased.load);
    ASSERT_TRUE(erased.make);
    // The slot hands out an untyped pointer that nothing owns, so it must go back through the same
    // slot's free, which knows the real type.
    void* made = erased.make();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(static_cast<CTopoCollection*>(made)->m_maps.empty());
    erased.free(made);
    ClearDocumentSlotTypes();
}
