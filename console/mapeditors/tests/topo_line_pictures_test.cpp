// The sample's maps with live lines, read from the interface monitors the sample gives both ends
// of its IP lines over the stand-in web service: the head office's lines labelled with their
// traffic in the traffic display only, and the core links' map (a map of the group of regional
// offices) with its lines drawn in the widths its rule gives. Pictures
// topo_traffic_labels_{en,zh}.png and topo_widths_by_rule_{en,zh}.png.
#include <map>

#include "console/mapeditors/line_width_rule.h"
#include "console/maps/topo_line.h"
#include "standins/web_service.h"
#include "topo_editor_fixture.h"

namespace topo_line_pictures_test {

using topo_editor_test::TopoEditorFixture;

// The console's texts and its single data server with the web service on `port`.
class WebTextHost : public topo_editor_test::TopoTextHost {
public:
    int port = 0;
    std::string GetServerAddress() override { return "127.0.0.1"; }
    int GetWebPort() override { return port; }
    bool IsSingleServer() override { return true; }
};

class TopoLinePicturesTest : public TopoEditorFixture {
protected:
    void SetUp() override {
        TopoEditorFixture::SetUp();
        if (HasFatalFailure()) return;
        standins::WebServiceOptions options;
        options.data_port = server_->port();
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        app_->m_bSingleDataServer = 1;
        app_->m_nWebPort = web_->port();
        webHost_.port = web_->port();
        webHost_.texts.UseTextModule(textModule_);
        SetDataHost(&webHost_);
        // The interface monitors at the IP lines' ends, in the states of their newest records.
        for (const auto& [device, index, state] :
             {std::tuple<const char*, int, int>{"1.SD.4", 1, 1},
              {"1.SD.4", 2, 2},
              {"1.SD.4", 3, 1},
              {"1.SD.1", 1, 1},
              {"1.SD.1", 2, 1},
              {"1.SD.2", 1, 1}})
            InterfaceMonitor(device, index, state);
    }
    void TearDown() override {
        SetDataHost(&host_);
        TopoEditorFixture::TearDown();
        web_.reset();
    }
    void Language(LCID locale) {
        UseLanguage(locale);
        webHost_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    // The arrow text of each IP line on the chart, by line number.
    std::map<int, std::string> LineTexts() {
        std::map<int, std::string> texts;
        for (CTopoLine* line : view_->ChartLines())
            if (line->m_pIpLine != nullptr && line->m_pSubLine == nullptr)
                texts[line->m_pIpLine->m_nId] = line->m_strArrowText;
        return texts;
    }
    // Each IP line's width and its arrow's pen width on the chart, by line number.
    std::map<int, std::pair<int, long>> LineWidths() {
        std::map<int, std::pair<int, long>> widths;
        for (CTopoLine* line : view_->ChartLines())
            if (line->m_pIpLine != nullptr && line->m_pSubLine == nullptr)
                widths[line->m_pIpLine->m_nId] = {line->m_nWidth,
                                                  ChartLong(line->FindArrow(Chart()), 10)};
        return widths;
    }
    // Spreads the boxes for the picture: those named at their points, the others in a row below;
    // the arrows follow their boxes.
    void Spread(const std::map<std::string, POINT>& at) {
        LONG x = 200;
        for (const auto& box : Model()->Boxes()) {
            const auto named = at.find(box->key);
            const POINT p = named != at.end() ? named->second : POINT{x += 250, 780};
            Model()->SetBounds(&*box, RECT{p.x, p.y, p.x + box->Width(), p.y + box->Height()});
        }
        // Lines of one pair of boxes bend apart again, as the build bent them.
        for (CTopoLine* line : view_->ChartLines())
            view_->SpreadParallelArrows(line->FindArrow(Chart()));
        ::InvalidateRect(view_->ChartWindow(), nullptr, TRUE);
    }
    // The sample's core links map below the group of regional offices, loaded from the server.
    CTopoly& CoreLinksMap() {
        if (coreLinks_ != nullptr) return *coreLinks_;
        CKeyHandleLease lease;
        EXPECT_EQ(AcquireKeyHandle(&lease, "NNM", "127.0.0.1"), 1);
        CServerMapKeys keys(lease.Key());
        auto group = std::make_unique<CTopoTree>();
        group->m_pMap = std::make_unique<CTopoly>();
        EXPECT_EQ(CTopoly::LoadObjects(keys, *group->m_pMap, "Topo.2"), 1);
        auto map = std::make_unique<CTopoTree>();
        map->m_pMap = std::make_unique<CTopoly>();
        EXPECT_EQ(CTopoly::LoadObjects(keys, *map->m_pMap, "Topo.2.ST.1"), 1);
        coreLinks_ = map->m_pMap.get();
        group->m_children.push_back(std::move(map));
        tree_.m_children.push_back(std::move(group));
        return *coreLinks_;
    }

    std::unique_ptr<standins::WebService> web_;
    WebTextHost webHost_;
    CTopoly* coreLinks_ = nullptr;
};

// The sample's records, newest first: the switch's interface 1 receives 52,000 kbit/s and sends
// 13,000, interface 2 91,000 and 15,000, interface 3 412,000 and 160,000; every line begins on
// the switch, so its source end's figures label it.
TEST_F(TopoLinePicturesTest, TrafficLabelsShowOnlyInTheTrafficDisplay) {
    const std::map<int, std::string> traffic = {{1, "in:52.00Mb/s out:13.00Mb/s"},
                                                {2, "in:91.00Mb/s out:15.00Mb/s"},
                                                {3, "in:412.00Mb/s out:160.00Mb/s"}};
    const std::map<int, std::string> none = {{1, ""}, {2, ""}, {3, ""}};
    for (const LCID locale : {1033u, 2052u}) {
        SCOPED_TRACE(locale);
        Language(locale);
        // The sample's main map shows line states (4): no labels.
        view_->ShowTopology(&MainMap());
        ASSERT_EQ(MainMap().m_nShowLineType, 4);
        view_->RefreshTick();
        EXPECT_EQ(LineTexts(), none);
        view_->OnShowTraffic();
        EXPECT_EQ(MainMap().m_nShowLineType, 5);
        EXPECT_EQ(LineTexts(), traffic);
        // A refresh pass in the traffic display labels them again from newer reads.
        view_->RefreshTick();
        EXPECT_EQ(LineTexts(), traffic);
        Spread({{"1.SD.4", {400, 380}}, {"1.SD.1", {1150, 150}}, {"1.SD.2", {1150, 600}}});
        Keep(locale == 1033 ? "topo_traffic_labels_en" : "topo_traffic_labels_zh");
        view_->OnShowState();
        EXPECT_EQ(LineTexts(), none);
        MainMap().m_nShowLineType = 4;
    }
}

// The core links' rule: kind "input", up to 30 per cent width 1, up to 70 width 3, above 5. At
// the source end utilisation counts in 1024s: interface 1's 52,000 kbit/s on 1 Gbit/s is 5.3 per
// cent, interface 3's 412,000 on 1 Gbit/s 42.2, interface 2's 91,000 on 100 Mbit/s 93.2.
TEST_F(TopoLinePicturesTest, TheCoreLinksTakeTheWidthsTheirRuleGives) {
    CTopoly& map = CoreLinksMap();
    ASSERT_EQ(map.m_bLinePerChange, 1);
    for (const LCID locale : {1033u, 2052u}) {
        SCOPED_TRACE(locale);
        Language(locale);
        view_->ShowTopology(&map);
        EXPECT_EQ(view_->WidthRule().m_nKind, LineWidthRule::kInput);
        EXPECT_EQ(view_->WidthRule().m_fThreshold1, 30);
        EXPECT_EQ(view_->WidthRule().m_fThreshold2, 70);
        view_->RefreshTick();
        EXPECT_EQ(LineWidths(),
                  (std::map<int, std::pair<int, long>>{{1, {1, 1}}, {2, {5, 5}}, {3, {3, 3}}}));
        Spread({{"1.SD.4", {400, 380}}, {"1.SD.1", {1150, 150}}, {"1.SD.2", {1150, 600}}});
        Keep(locale == 1033 ? "topo_widths_by_rule_en" : "topo_widths_by_rule_zh");
    }
}

}  // namespace topo_line_pictures_test
