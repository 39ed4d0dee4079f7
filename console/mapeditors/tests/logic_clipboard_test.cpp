// The logic map editor's copies and the records a paste makes, by tables: what a box copy
// keeps and refers to, a line copy apart from its source, the new quotas, static devices and
// model lines of a paste, the ends of pasted lines and the points of free arrows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/data/comm_obj.h"
#include "console/mapeditors/logic_clipboard.h"
#include "console/mapeditors/logic_topo_line.h"
#include "console/maps/logic_dev_obj.h"
#include "console/maps/logic_line.h"
#include "console/maps/logic_map.h"
#include "console/maps/monitor_quota.h"
#include "console/maps/static_dev.h"
#include "maps_fixture.h"

namespace logic_clipboard_test {

// The rule follows from which pointer of the node is set. A null node, a node with no pointer set
// and a node that holds only a child map all give kSkip; a static device has a rule of its own
// because its picture goes along.
TEST(LogicClipboard, WhatACopyTakesByNodeKind) {
    CCommObj device("127.0.0.1", 8121, "{g}");
    CMonitorQuota quota;
    CStaticDev staticDev;
    CLogicMap child;
    // Each node gets at most one pointer below and emptyNode gets none, so a row's result can come
    // from that one pointer alone.
    CLogicDevObj deviceNode, quotaNode, staticNode, childNode, emptyNode;
    deviceNode.m_pDevice = &device;
    quotaNode.m_pQuota = &quota;
    staticNode.m_pStaticDev = &staticDev;
    childNode.m_pChildMap = &child;
    const struct {
        const CLogicDevObj* node;
        LogicCopyRule rule;
    } cases[] = {
        {nullptr, LogicCopyRule::kSkip},    {&emptyNode, LogicCopyRule::kSkip},
        {&childNode, LogicCopyRule::kSkip}, {&deviceNode, LogicCopyRule::kCopy},
        {&quotaNode, LogicCopyRule::kCopy}, {&staticNode, LogicCopyRule::kCopyWithImage},
    };
    for (const auto& c : cases) EXPECT_EQ(LogicCopyRuleOf(c.node), c.rule);
}

// The copy is shallow: a new node object whose m_pQuota still points at the source's quota. New
// quota records come only with PastedQuota, at the paste.
TEST(LogicClipboard, ABoxCopyRefersToTheSameObjectWithItsRectangle) {
    CMonitorQuota quota;
    CLogicDevObj node;
    node.m_pQuota = &quota;
    node.m_nBoxId = 12;
    node.m_strLabel = "Logic.SD.1.prop.quota.4";
    const auto copy = CopyLogicBox(node, RECT{10, 20, 60, 40});
    ASSERT_NE(copy->m_pNode, nullptr);
    EXPECT_NE(copy->m_pNode.get(), &node);
    // This compares addresses, not contents. The copy does not own the quota, so the quota must
    // outlive the copy.
    EXPECT_EQ(copy->m_pNode->m_pQuota, &quota);
    EXPECT_EQ(copy->m_pNode->m_nBoxId, 12);
    EXPECT_EQ(copy->m_pNode->m_strLabel, node.m_strLabel);
    // The four numbers are edges, not a corner with a size: 10, 20, 60, 40 is a box 50 wide and 20
    // high.
    EXPECT_EQ((std::vector<int>{copy->m_nLeft, copy->m_nTop, copy->m_nRight, copy->m_nBottom}),
              (std::vector<int>{10, 20, 60, 40}));
}

TEST(LogicClipboard, ALineCopyOwnsItsModelAndHasNoArrow) {
    CLogicDevObj from, to;
    CLogicLine model;
    model.m_strSrcId = "1.SD.2";
    model.m_strDesId = "1.SD.3";
    model.m_strTopoId = "7";
    model.m_strKey = "Logic.SD.1.prop.line.4";
    model.m_nLineStyle = 2;
    model.m_nLineWidth = 3;
    // The source is marked changed so that the kMapItemUnchanged expected of the copy below can
    // only come from a reset.
    model.m_nEditState = kMapItemChanged;
    model.m_dependencies = {"1.SD.2.SubMonitor.Ping_1"};
    CLogicTopoLine line;
    line.m_nArrowId = 7;
    line.m_colour = RGB(1, 2, 3);
    // The object's width is 4 and the model's is 3, so the checks below notice if one is filled
    // from the other.
    line.m_nWidth = 4;
    line.m_pSource = &from;
    line.m_pDestination = &to;
    line.m_pLine = &model;
    line.m_nStyle = 2;
    line.m_nState = 3;
    const std::vector<POINT> points = {{1, 2}, {30, 40}, {50, 60}};
    const auto copy = CopyLogicLine(line, points);
    ASSERT_NE(copy, nullptr);
    const CLogicTopoLine& object = *copy->m_pLine;
    // The source has arrow 7. The copy must not keep that id, or two line objects would claim the
    // same arrow.
    EXPECT_EQ(object.m_nArrowId, -1);
    EXPECT_EQ(object.m_colour, RGB(1, 2, 3));
    EXPECT_EQ(object.m_nWidth, 4);
    // The ends are the source's own nodes, not copies of them, so these pointers hold only as long
    // as those nodes exist.
    EXPECT_EQ(object.m_pSource, &from);
    EXPECT_EQ(object.m_pDestination, &to);
    EXPECT_EQ(object.m_nStyle, 2);
    EXPECT_EQ(object.m_nState, 3);
    // The line object points at the model that m_pModel owns. Whoever takes the line object out of
    // the copy must keep the model alive as well.
    ASSERT_EQ(object.m_pLine, copy->m_pModel.get());
    EXPECT_EQ(copy->m_pModel->m_strSrcId, "1.SD.2");
    EXPECT_EQ(copy->m_pModel->m_strDesId, "1.SD.3");
    // Key and topology id belong to the source's record, so they are cleared. The two end ids
    // above stay, since they say which boxes the line joins.
    EXPECT_EQ(copy->m_pModel->m_strKey, "");
    EXPECT_EQ(copy->m_pModel->m_strTopoId, "");
    EXPECT_EQ(copy->m_pModel->m_nEditState, kMapItemUnchanged);
    EXPECT_EQ(copy->m_pModel->m_nLineStyle, 2);
    EXPECT_EQ(copy->m_pModel->m_nLineWidth, 3);
    EXPECT_EQ(copy->m_pModel->m_dependencies, model.m_dependencies);
    ASSERT_EQ(copy->m_points.size(), 3u);
    EXPECT_EQ(copy->m_points[1].x, 30);
    EXPECT_EQ(copy->m_points[1].y, 40);
    // The source's model is untouched.
    EXPECT_EQ(model.m_strKey, "Logic.SD.1.prop.line.4");
    // A line object without a model line is not copied.
    CLogicTopoLine bare;
    EXPECT_EQ(CopyLogicLine(bare, {}), nullptr);
}

// The three Pasted functions work alike: they read the source, return a new record with its
// contents and leave the key empty. The empty key marks the record as new, and saving the map then
// gives it a key, as the store test below shows.
TEST(LogicClipboard, APasteMakesNewRecordsWithEmptyKeys) {
    CStaticDev device;
    device.m_strText = "UPS";
    device.m_strKey = "Logic.SD.1.prop.static.2";
    device.m_strImgFile = "devimg/Logic.SD.1/Logic.SD.1.prop.static.2.png";
    device.m_strUpdateTime = "2026-01-01 00:00:00";
    device.m_nEditState = kMapItemUnchanged;
    const auto pasted = PastedStaticDev(device, "2026-12-31 05:30:00");
    EXPECT_EQ(pasted->m_strText, "UPS");
    // The picture path is carried over as it is and still contains the source's key, static.2, so
    // both records name the same file.
    EXPECT_EQ(pasted->m_strImgFile, device.m_strImgFile);
    EXPECT_EQ(pasted->m_strKey, "");
    // The time is the caller's argument and not read from a clock, which lets the test expect an
    // exact string.
    EXPECT_EQ(pasted->m_strUpdateTime, "2026-12-31 05:30:00");
    EXPECT_EQ(pasted->m_nEditState, kMapItemChanged);
    EXPECT_EQ(device.m_strKey, "Logic.SD.1.prop.static.2");

    CMonitorQuota quota;
    quota.m_strMonitorId = "1.SD.2.SubMonitor.Cpu_1";
    quota.m_strParam = "utilization";
    quota.m_strLabel = "CPU";
    quota.m_strKey = "Logic.SD.1.prop.quota.5";
    // The source is marked deleted to show that the flag is not inherited: 1 here becomes 0 in the
    // pasted quota.
    quota.m_bDeleted = 1;
    const auto copiedQuota = PastedQuota(quota);
    EXPECT_EQ(copiedQuota->m_strMonitorId, quota.m_strMonitorId);
    EXPECT_EQ(copiedQuota->m_strParam, "utilization");
    EXPECT_EQ(copiedQuota->m_strLabel, "CPU");
    EXPECT_EQ(copiedQuota->m_strKey, "");
    EXPECT_EQ(copiedQuota->m_bDeleted, 0);

    CLogicLine line;
    line.m_strSrcId = "a";
    line.m_strDesId = "b";
    line.m_strKey = "Logic.SD.1.prop.line.1";
    line.m_strTopoId = "3";
    line.m_nEditState = kMapItemUnchanged;
    line.m_dependencies = {"m1", "m2"};
    const auto model = PastedModelLine(line);
    EXPECT_EQ(model->m_strKey, "");
    EXPECT_EQ(model->m_strTopoId, "");
    // Unlike the model in a line copy, which starts as kMapItemUnchanged, a pasted model line is
    // marked changed.
    EXPECT_EQ(model->m_nEditState, kMapItemChanged);
    EXPECT_EQ(model->m_dependencies, (std::list<std::string>{"m1", "m2"}));
}

TEST(LogicClipboard, PastedLineEndsAndFreeArrowPoints) {
    CLogicDevObj onMap, pastedNode;
    // "1.SD.2" is in both tables with different nodes, so the first row below shows which lookup
    // wins.
    const std::map<std::string, CLogicDevObj*> map = {{"1.SD.2", &onMap}};
    const std::map<std::string, CLogicDevObj*> pasted = {{"Logic.SD.1.prop.quota.9", &pastedNode},
                                                         {"1.SD.2", &pastedNode}};
    // Null means not found, and only then does PastedLineEnd turn to the pasted nodes.
    const LogicNodeByLabel findOnMap = [&](const std::string& label) -> CLogicDevObj* {
        const auto found = map.find(label);
        return found != map.end() ? found->second : nullptr;
    };
    const LogicNodeByLabel findPasted = [&](const std::string& label) -> CLogicDevObj* {
        const auto found = pasted.find(label);
        return found != pasted.end() ? found->second : nullptr;
    };
    const struct {
        const char* label;
        CLogicDevObj* end;
    } cases[] = {
        {"1.SD.2", &onMap},  // the map's node first
        {"Logic.SD.1.prop.quota.9", &pastedNode},
        {"1.SD.7", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PastedLineEnd(c.label, findOnMap, findPasted), c.end) << c.label;
    // The first lookup is empty here and cannot be called, so PastedLineEnd has to test it first.
    // The label is then searched among the pasted nodes alone.
    EXPECT_EQ(PastedLineEnd("1.SD.2", {}, findPasted), &pastedNode);

    // Copied points are taken only if the line lacks an end and the arrow has exactly as many
    // points as were copied. In the row true, 3, 3 the counts agree, so the ends alone refuse it.
    // Zero and zero agree too, while -1 must not pass as a match for zero.
    const struct {
        bool bothEnds;
        long arrowPoints;
        std::size_t copied;
        bool takes;
    } points[] = {
        {false, 3, 3, true}, {false, 2, 3, false},  {true, 3, 3, false},
        {false, 0, 0, true}, {false, -1, 0, false},
    };
    for (const auto& p : points)
        EXPECT_EQ(PasteTakesCopiedPoints(p.bothEnds, p.arrowPoints, p.copied), p.takes)
            << p.bothEnds << " " << p.arrowPoints << " " << p.copied;
}

// A paste's records stored with the map on the stand-in data server (the sample's Logic.SD.1):
// each becomes a key of its own beside the one it was copied from, which keeps what it had.
class LogicPasteStoreTest : public MapsFixture {};

// The map is loaded, pasted into twice, saved and then loaded again into a second object, so the
// lists compared at the end come from the server and not from memory.
TEST_F(LogicPasteStoreTest, PastedRecordsAreStoredAsNewKeysBesideTheOriginals) {
    CLogicMap map;
    ASSERT_EQ(map.Load(zqse_, "Logic.SD.1", false), 1);
    ASSERT_EQ(map.m_quotas.size(), 2u);
    ASSERT_EQ(map.m_staticDevs.size(), 1u);
    ASSERT_EQ(map.m_lines.size(), 1u);
    // The references are to the records themselves, not to the pointers in the containers, so they
    // stay valid while push_back adds more below.
    CMonitorQuota& quota = *map.m_quotas.front();
    CStaticDev& device = *map.m_staticDevs.front();
    CLogicLine& line = *map.m_lines.front();
    const std::string quotaKey = quota.m_strKey, deviceKey = device.m_strKey,
                      lineKey = line.m_strKey;
    // Twice, as a second paste into the same map does.
    for (int paste = 0; paste < 2; ++paste) {
        map.m_quotas.push_back(PastedQuota(quota));
        // The loop index becomes the last digit of the time, 05:00:00 and then 05:00:01, so the
        // two pasted devices can be told apart after the reload.
        map.m_staticDevs.push_back(
            PastedStaticDev(device, "2026-12-31 05:00:0" + std::to_string(paste)));
        map.m_lines.push_back(PastedModelLine(line));
    }
    EXPECT_EQ(map.SaveObjects(zqse_), 1);
    EXPECT_EQ(map.SaveLines(zqse_), 1);

    CLogicMap stored;
    ASSERT_EQ(stored.Load(zqse_, "Logic.SD.1", false), 1);
    std::vector<std::string> quotas, devices, lines;
    for (const auto& q : stored.m_quotas)
        quotas.push_back(q->m_strKey + " " + q->m_strMonitorId + " " + q->m_strParam);
    for (const auto& d : stored.m_staticDevs)
        devices.push_back(d->m_strKey + " " + d->m_strText + " " + d->m_strUpdateTime);
    for (const auto& l : stored.m_lines)
        lines.push_back(l->m_strKey + " " + l->m_strSrcId + ">" + l->m_strDesId + " " +
                        std::to_string(l->m_dependencies.size()));
    // Quotas 3 and 4 repeat the contents of quota 1, the one pasted from, and quota 2 is as it
    // was.
    EXPECT_EQ(quotas, (std::vector<std::string>{
                          "Logic.SD.1.prop.quota.1 1.SD.1.SubMonitor.Cpu_1 usage",
                          "Logic.SD.1.prop.quota.2 1.SD.4.SubMonitor.Ping_1 roundtrip",
                          "Logic.SD.1.prop.quota.3 1.SD.1.SubMonitor.Cpu_1 usage",
                          "Logic.SD.1.prop.quota.4 1.SD.1.SubMonitor.Cpu_1 usage"}));
    // Keys are given in the order of pasting, and the original keeps its own time of 2026-12-30.
    EXPECT_EQ(devices,
              (std::vector<std::string>{"Logic.SD.1.prop.static.1 Customers 2026-12-30 08:00:00",
                                        "Logic.SD.1.prop.static.2 Customers 2026-12-31 05:00:00",
                                        "Logic.SD.1.prop.static.3 Customers 2026-12-31 05:00:01"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"Logic.SD.1.prop.line.1 1.SD.1>1.SD.4 1",
                                               "Logic.SD.1.prop.line.2 1.SD.1>1.SD.4 1",
                                               "Logic.SD.1.prop.line.3 1.SD.1>1.SD.4 1"}));
    // These strings were taken before the paste and show that front() was record 1 of each kind,
    // which the expected lists above rely on.
    EXPECT_EQ(quotaKey, "Logic.SD.1.prop.quota.1");
    EXPECT_EQ(deviceKey, "Logic.SD.1.prop.static.1");
    EXPECT_EQ(lineKey, "Logic.SD.1.prop.line.1");
}

}  // namespace logic_clipboard_test
