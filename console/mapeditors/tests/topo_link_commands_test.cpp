// The topology editor's commands on links, on the sample main map: widths for every link or the
// selected ones, dash styles, reversing the clicked link's IP line and a node's lines, and
// deleting a link (an IP line's other links are unbound before the line is freed).
#include "console/mapeditors/logic_line_set_dlg.h"
#include "console/mapeditors/topo_logic_line_dialog.h"
#include "console/mapeditors/topo_set_line_width.h"
#include "console/maps/sub_line.h"
#include "topo_editor_fixture.h"

namespace topo_link_commands_test {

using topo_editor_test::TopoEditorFixture;

class TopoLinkCommandsTest : public TopoEditorFixture {
protected:
    void Command(UINT id) { view_->SendMessage(WM_COMMAND, id, 0); }
    CTopoLine* IpLineLink(int number) {
        for (CTopoLine* line : view_->ChartLines())
            if (line->m_pIpLine != nullptr && line->m_pIpLine->m_nId == number &&
                line->m_pSubLine == nullptr)
                return line;
        return nullptr;
    }
    flowchart::Arrow* ArrowOf(const CTopoLine* line) {
        for (const auto& arrow : Model()->Arrows())
            if (arrow->userData == reinterpret_cast<std::intptr_t>(line)) return arrow.get();
        return nullptr;
    }
    // The fixed-width dialog answers `width` with OK (the proposed text is kept in `proposed`).
    void AnswerWidth(const char* width) {
        view_->m_runWidthDialog = [this, width](CLogicLineSetDlg& dialog) {
            proposed_ = dialog.m_strWidth.GetString();
            ++widthDialogs_;
            dialog.m_strWidth = width;
            return static_cast<INT_PTR>(width != nullptr ? IDOK : IDCANCEL);
        };
    }
    bool LineKeyExists(int number) {
        CKeyHandleLease lease;
        EXPECT_EQ(AcquireKeyHandle(&lease, "NNM", "127.0.0.1"), 1);
        CServerMapKeys keys(lease.Key());
        return keys.ReopenSubKey("line\\" + std::to_string(number), kMapModePath) == kMapKeyOk;
    }
    CIpLine StoredLine(int number) {
        CKeyHandleLease lease;
        EXPECT_EQ(AcquireKeyHandle(&lease, "NNM", "127.0.0.1"), 1);
        CServerMapKeys keys(lease.Key());
        CIpLine line;
        EXPECT_EQ(LoadIpLine("line\\" + std::to_string(number), keys, line), 1);
        return line;
    }
    // The test's sub-line: IP line `number` from the switch into the child map's box.
    void SubLineToChildMap(int number) {
        subLine_.m_strKey = "Topo.1.subline.9";
        subLine_.m_strSrcId = "1.SD.4";
        subLine_.m_strDestId = "Topo.1.ST.1";
        subLine_.m_nLineId = number;
    }
    void Select(const CTopoLine* line) { Model()->Select({nullptr, ArrowOf(line)}); }

    std::string proposed_;
    int widthDialogs_ = 0;
    // A sub-line of the test's own (the view's lines point at it until the view goes).
    CSubLine subLine_;
};

TEST_F(TopoLinkCommandsTest, OneWidthForEveryLinkOrTheSelectedOnes) {
    view_->ShowTopology(&MainMap());
    ASSERT_FALSE(MainMap().m_bLinePerChange);
    const struct {
        UINT command;
        const char* width;  // null: cancelled
        std::vector<int> selected;
        std::vector<int> widths;  // of lines 1, 2, 3 after the command
        bool modified;
    } cases[] = {
        {388, "4", {}, {4, 4, 4}, true},
        {388, nullptr, {}, {4, 4, 4}, false},
        {432, "1", {2}, {4, 1, 4}, true},
        {572, "5", {1, 3}, {5, 1, 5}, true},
        // No link selected: nothing changes, yet the map counts as modified.
        {432, "3", {}, {5, 1, 5}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " " << (c.width ? c.width : "cancel"));
        view_->m_bModified = 0;
        Model()->ClearSelection();
        for (int number : c.selected) Select(IpLineLink(number));
        AnswerWidth(c.width);
        Command(c.command);
        EXPECT_EQ(proposed_, "2");
        for (int number = 1; number <= 3; ++number) {
            EXPECT_EQ(IpLineLink(number)->m_nWidth, c.widths[number - 1]) << number;
            EXPECT_EQ(ArrowOf(IpLineLink(number))->penWidth, c.widths[number - 1]) << number;
        }
        EXPECT_EQ(view_->m_bModified != 0, c.modified);
    }
}

TEST_F(TopoLinkCommandsTest, WidthsByTrafficWriteTheRuleAndApplyItToTheLinks) {
    MainMap().m_bLinePerChange = 1;
    view_->ShowTopology(&MainMap());
    view_->m_bModified = 0;
    AnswerWidth("4");
    std::string preselected;
    view_->m_runWidthRuleDialog = [&](CTopoSetLineWidth& dialog) {
        preselected = dialog.m_strCurrentMap;
        // The width kind: links up to 2 Gbit/s get width 5, faster ones 1.
        dialog.m_form.kind = "width";
        dialog.m_form.bandwidth = "2000000000";
        dialog.m_form.bandwidthWidths = {5, 1};
        dialog.m_checkedMaps = {"Topo.1"};
        return static_cast<INT_PTR>(IDOK);
    };
    Command(388);
    EXPECT_EQ(widthDialogs_, 0);
    EXPECT_EQ(preselected, "Topo.1");
    EXPECT_EQ(view_->WidthRule().m_nKind, LineWidthRule::kWidth);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_EQ(IpLineLink(number)->m_nWidth, 5) << number;
        EXPECT_EQ(ArrowOf(IpLineLink(number))->penWidth, 5) << number;
    }
    // Showing the rule goes to the map's rule display; without widths by traffic it is a notice.
    std::vector<std::string> shown;
    view_->m_showWidthRule = [&](const std::string& map) { shown.push_back(map); };
    Command(433);
    EXPECT_EQ(shown, std::vector<std::string>{"Topo.1"});
    MainMap().m_bLinePerChange = 0;
    questions_.clear();
    Command(573);
    EXPECT_EQ(shown.size(), 1u);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].first, host_.LoadText(33455));
}

TEST_F(TopoLinkCommandsTest, DashStylesGoToTheSelectedLinks) {
    view_->ShowTopology(&MainMap());
    const struct {
        UINT command;
        int style;
    } cases[] = {{473, 1}, {474, 0}, {475, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Model()->ClearSelection();
        view_->m_bModified = 0;
        // Nothing selected: nothing changes and nothing is marked.
        Command(c.command);
        EXPECT_FALSE(view_->m_bModified);
        const int before = IpLineLink(1)->m_nDashStyle;
        Select(IpLineLink(2));
        Select(IpLineLink(3));
        Command(c.command);
        EXPECT_TRUE(view_->m_bModified);
        EXPECT_EQ(IpLineLink(1)->m_nDashStyle, before);
        for (int number : {2, 3}) {
            EXPECT_EQ(IpLineLink(number)->m_nDashStyle, c.style);
            EXPECT_EQ(ArrowOf(IpLineLink(number))->penStyle, c.style);
        }
    }
}

TEST_F(TopoLinkCommandsTest, ReversingActsOnTheClickedLinkAndStoresIt) {
    MainMap().m_bShowLineOrg = 1;
    view_->ShowTopology(&MainMap());
    // Line 1 is clicked; line 3 is the chart's last link and stays as it was.
    CTopoLine* clicked = IpLineLink(1);
    view_->m_nClickedId = clicked->m_nArrowId;
    view_->m_bModified = 0;
    Command(476);
    const CIpLine& line = *clicked->m_pIpLine;
    EXPECT_EQ(line.m_strSrcId, "1.SD.1");
    EXPECT_EQ(line.m_nSrcIf, 1);
    EXPECT_EQ(line.m_strDestId, "1.SD.4");
    EXPECT_EQ(StoredLine(1).m_strSrcId, "1.SD.1");
    EXPECT_EQ(StoredLine(1).m_strDestId, "1.SD.4");
    EXPECT_EQ(ArrowOf(clicked)->origin->key, "1.SD.1");
    EXPECT_EQ(IpLineLink(3)->m_pIpLine->m_strSrcId, "1.SD.4");
    EXPECT_EQ(StoredLine(3).m_strSrcId, "1.SD.4");
    // The line is stored already: the map is not marked.
    EXPECT_FALSE(view_->m_bModified);
    // A source interface of 0 or less: message 33035, nothing changes.
    CTopoLine* second = IpLineLink(2);
    second->m_pIpLine->m_nSrcIf = 0;
    view_->m_nClickedId = second->m_nArrowId;
    questions_.clear();
    Command(476);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].first, host_.LoadText(33035));
    EXPECT_EQ(second->m_pIpLine->m_strSrcId, "1.SD.4");
    EXPECT_EQ(StoredLine(2).m_strSrcId, "1.SD.4");
    // Empty ground clicked last: nothing.
    view_->m_nClickedId = -1;
    Command(476);
    EXPECT_EQ(IpLineLink(3)->m_pIpLine->m_strSrcId, "1.SD.4");
}

TEST_F(TopoLinkCommandsTest, ReversingANodesLinksTurnsOnlyThatSide) {
    view_->ShowTopology(&MainMap());
    const int server = view_->FindNodeByKey("1.SD.1")->m_nBoxId;
    const int hub = view_->FindNodeByKey("Hub1")->m_nBoxId;
    // Lines 1 and 2 run from the switch into the Windows server: its incoming links.
    view_->m_nClickedId = server;
    view_->m_bModified = 0;
    Command(461);
    EXPECT_EQ(IpLineLink(1)->m_pIpLine->m_strSrcId, "1.SD.4");
    EXPECT_TRUE(view_->m_bModified);
    Command(460);
    for (int number : {1, 2}) {
        EXPECT_EQ(IpLineLink(number)->m_pIpLine->m_strSrcId, "1.SD.1") << number;
        EXPECT_EQ(StoredLine(number).m_strSrcId, "1.SD.1") << number;
        EXPECT_EQ(StoredLine(number).m_nSrcIf, number) << number;
    }
    EXPECT_EQ(IpLineLink(3)->m_pIpLine->m_strSrcId, "1.SD.4");
    // A hub without links, an id of no node: nothing.
    for (int id : {hub, -1, 999}) {
        SCOPED_TRACE(id);
        view_->m_nClickedId = id;
        Command(460);
        Command(461);
        for (int number : {1, 2}) EXPECT_EQ(StoredLine(number).m_strSrcId, "1.SD.1");
        EXPECT_EQ(StoredLine(3).m_strSrcId, "1.SD.4");
    }
}

TEST_F(TopoLinkCommandsTest, DeletingAnIpLineLinkUnbindsItsOtherLinksBeforeFreeingIt) {
    view_->ShowTopology(&MainMap());
    CTopoLine* direct = IpLineLink(3);
    ASSERT_NE(direct, nullptr);
    CIpLine* ipLine = direct->m_pIpLine;
    // A sub-line link over the same IP line (the database server also sits in the child map).
    SubLineToChildMap(3);
    CTopoLine* through = view_->AddLineArrow(ipLine, &subLine_);
    ASSERT_NE(through, nullptr);
    through->m_nState = 3;
    const long arrows = Arrows();
    // Cancelled: nothing goes.
    answer_ = 2;
    view_->m_nClickedId = direct->m_nArrowId;
    Command(447);
    EXPECT_EQ(Arrows(), arrows);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0].first, host_.LoadText(34854));
    EXPECT_EQ(questions_[0].second, 1);
    answer_ = 1;
    Command(447);
    EXPECT_EQ(Arrows(), arrows - 1);
    EXPECT_EQ(IpLineLink(3), nullptr);
    EXPECT_EQ(view_->FindIpLine(3), nullptr);
    EXPECT_EQ(view_->IpLines().m_lines.size(), 2u);
    EXPECT_FALSE(LineKeyExists(3));
    EXPECT_TRUE(LineKeyExists(1));
    // The sub-line link stays, unbound from the freed line, in the colour of state 0.
    EXPECT_EQ(through->m_pIpLine, nullptr);
    EXPECT_EQ(through->m_nState, 0);
    EXPECT_EQ(ArrowOf(through)->colour, CTopoLine::ColourOfState(0));
    EXPECT_EQ(subLine_.m_bDeleted, 0);
    // Every pass over the lines runs over what is left (a freed line would be read here).
    view_->RefreshLineStates();
    view_->SaveTopology();
    view_->ShowTopology(&MainMap());
    EXPECT_EQ(view_->IpLines().m_lines.size(), 2u);
    EXPECT_EQ(IpLineLink(3), nullptr);
}

TEST_F(TopoLinkCommandsTest, DeletingASubLineOrAMapLineLinkMarksItForTheSave) {
    view_->ShowTopology(&MainMap());
    SubLineToChildMap(2);
    CTopoLine* through = view_->AddLineArrow(view_->FindIpLine(2), &subLine_);
    ASSERT_NE(through, nullptr);
    answer_ = 1;
    view_->m_nClickedId = through->m_nArrowId;
    Command(447);
    EXPECT_EQ(subLine_.m_bDeleted, 1);
    // The IP line stays, with its own link and its key.
    EXPECT_NE(view_->FindIpLine(2), nullptr);
    EXPECT_NE(IpLineLink(2), nullptr);
    EXPECT_TRUE(LineKeyExists(2));
    // No link of that id: nothing.
    const long arrows = Arrows();
    view_->m_nClickedId = 4711;
    Command(447);
    EXPECT_EQ(Arrows(), arrows);
}

}  // namespace topo_link_commands_test

namespace topo_link_commands_test {

TEST_F(TopoLinkCommandsTest, TheClickedLinkIsFoundByItsIdAndTagAndALineTurnedBeforeStaysWhole) {
    view_->ShowTopology(&MainMap());
    // A map line whose link has id 0, as the link of an IP line may have.
    view_->m_runMapLineDialog = [this](CTopoLogicLineDialog& dialog) {
        dialog.m_pSource = view_->FindNodeByKey("Hub1");
        dialog.m_pDestination = view_->FindNodeByKey("1.SD.2");
        return static_cast<INT_PTR>(IDOK);
    };
    Command(CTopoFormView::kCmdAddLogicLine);
    COleDispatchDriver mapLink;
    for (long i = 0; i < Arrows(); ++i)
        if (CTopoLine* line = view_->LineOfArrow(ChartItem(Chart(), 14, i)))
            if (line->m_pLogicLine != nullptr) mapLink = ChartItem(Chart(), 14, i);
    ASSERT_TRUE(mapLink.IsAttached());
    CTopoLine* first = IpLineLink(1);
    // The first IP line's link takes id 0 as well, and comes first in the chart.
    ArrowOf(first)->id = 0;
    first->m_nArrowId = 0;
    ASSERT_EQ(ChartLong(mapLink, 8), 0);
    const struct {
        UINT command;
        unsigned answer;
    } cases[] = {{476, 1}, {447, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        view_->m_nClickedId = 0;
        view_->m_strClickedArrowText = ChartText(mapLink, 44);
        answer_ = c.answer;
        Command(c.command);
        // The IP line with the same link id is neither turned nor deleted.
        ASSERT_EQ(IpLineLink(1), first);
        EXPECT_EQ(first->m_pIpLine->m_strSrcId, "1.SD.4");
        EXPECT_EQ(StoredLine(1).m_strSrcId, "1.SD.4");
    }
    // 447 took the map line's link.
    for (long i = 0; i < Arrows(); ++i)
        if (CTopoLine* line = view_->LineOfArrow(ChartItem(Chart(), 14, i))) {
            EXPECT_EQ(line->m_pLogicLine, nullptr);
        }
    // A line turned since its link was drawn (the link still runs from the switch): the swap
    // stands, never a line from the server to itself.
    CTopoLine* second = IpLineLink(2);
    std::swap(second->m_pIpLine->m_strSrcId, second->m_pIpLine->m_strDestId);
    std::swap(second->m_pIpLine->m_nSrcIf, second->m_pIpLine->m_nDestIf);
    view_->m_nClickedId = second->m_nArrowId;
    view_->m_strClickedArrowText = std::to_string(second->m_pIpLine->m_nId);
    Command(476);
    EXPECT_EQ(second->m_pIpLine->m_strSrcId, "1.SD.4");
    EXPECT_EQ(second->m_pIpLine->m_strDestId, "1.SD.1");
    EXPECT_EQ(StoredLine(2).m_strSrcId, "1.SD.4");
    EXPECT_EQ(StoredLine(2).m_strDestId, "1.SD.1");
    view_->m_bModified = 0;
}

}  // namespace topo_link_commands_test
