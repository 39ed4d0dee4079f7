// The GIS map page's refresh beside a peer in the same run, on the headless screen (1920 x 1080)
// over the generated base map, with the data server and the web service in process:
//   GisRefresh1k  one refresh of the page (its Refresh command) with 1,000 items in view: 500
//                 points on ten topology maps of 50 devices each, every point changing its
//                 state from one refresh to the next (the maps' devices go from state 1 to 2
//                 and back), and 500 links between them, each coloured by the state of its begin
//                 end's interface monitor, fetched from the web service; against a bare
//                 FetchObjectDynamicData loop over the same 500 monitors ("fetch"), and against
//                 the floor of the page's own requests ("requests": for each link the dynamic
//                 data and one read of the newest record, as the page asks them, in a bare loop).
//                 Each side's time and the HTTP requests the web service served in one pass. The
//                 points' new states are saved as the page saves them; these items were never
//                 stored, so each save is one refused key request, as a save of an item another
//                 console deleted. Goals: the page's own work within the fetches' time (ratio
//                 >= 0.5 against the fetch loop) and within a quarter of its requests' time
//                 (>= 0.8 against their floor).
#include <cstdio>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/maps/d_gis_item.h"
#include "console/maps/gis_data_set.h"
#include "console/maps/hq_gis_center_view.h"
#include "console/maps/interface_traffic.h"
#include "console/maps/register.h"
#include "console/maps/topo_map_store.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"
#include "datalane/datalane.h"
#include "gis/map_control.h"
#include "skin_session.h"
#include "web_service_standins.h"

namespace {

constexpr int kMaps = 10;
constexpr int kDevicesPerMap = 50;
constexpr int kPoints = kMaps * kDevicesPerMap;
constexpr int kLinks = kPoints;

std::string DeviceId(int i) { return "1.SD." + std::to_string(i + 1); }
std::string MapId(int m) { return "Topo." + std::to_string(m + 1); }
std::string InterfaceId(int device, int index) {
    return DeviceId(device) + ".SubMonitor.networkinterface_" + std::to_string(index);
}

struct Fixture {
    Fixture() {
        if (!services.Started()) return;
        // The program folder of the bench holds the base map and the points' pictures.
        session = std::make_unique<tarvex_bench::SkinSession>("console_maps_gis_bench", 1920, 1080);
        RegisterMaps();
        app = CHqBaseApp::GetInstance();
        services.PointApp(*app);
        if (!MakeRecords()) return;
        CHqDataDocoment& document = app->GetDataDocument();
        // Devices, each with the interface monitor its link begins on (interface 1) and the one
        // the link before it ends on (interface 2).
        for (int i = 0; i < kPoints; ++i) {
            Object(DeviceId(i), TreeData::kKindDevice, 1, "");
            for (int index : {1, 2})
                Object(InterfaceId(i, index), TreeData::kKindMonitor, 1, DeviceId(i));
        }
        // Ten loaded maps of 50 devices each.
        CTopoTree* root = GetDocumentTopoTree(document);
        if (root == nullptr) return;
        for (int m = 0; m < kMaps; ++m) {
            auto node = std::make_unique<CTopoTree>();
            node->m_pMap = std::make_unique<CTopoly>();
            node->m_pMap->m_strId = MapId(m);
            node->m_pMap->m_strLabel = "Map " + std::to_string(m + 1);
            node->m_pMap->m_bLoaded = 1;
            for (int d = 0; d < kDevicesPerMap; ++d)
                node->m_pMap->m_objects[d + 1] = DeviceId(m * kDevicesPerMap + d);
            root->m_children.push_back(std::move(node));
        }
        // The items, all in view: points on a grid over the country, each link to the next.
        CGisDataSet* set = GetGisDataSet(document);
        if (set == nullptr) return;
        for (int i = 0; i < kPoints; ++i) {
            auto point = std::make_unique<CDGisItem>();
            point->m_nId = i;
            point->m_nType = CDGisItem::kPoint;
            point->m_strTopId = MapId(i % kMaps);
            point->m_dBeginX = 80 + (i % 25) * 2.2;
            point->m_dBeginY = 20 + (i / 25) * 1.5;
            set->m_items[i] = std::move(point);
        }
        for (int i = 0; i < kLinks; ++i) {
            const CDGisItem& from = *set->m_items[i];
            const CDGisItem& to = *set->m_items[(i + 1) % kPoints];
            auto link = std::make_unique<CDGisItem>();
            link->m_nId = kPoints + i;
            link->m_nType = CDGisItem::kLink;
            link->m_nBGisId = from.m_nId;
            link->m_nEGisId = to.m_nId;
            link->m_strTopId = from.m_strTopId;
            link->m_strEndTopId = to.m_strTopId;
            link->m_strDeviceId = DeviceId(i);
            link->m_nBPos = 1;
            link->m_strEndDeviceId = DeviceId((i + 1) % kPoints);
            link->m_nEPos = 2;
            link->m_dBeginX = from.m_dBeginX;
            link->m_dBeginY = from.m_dBeginY;
            link->m_dEndX = to.m_dBeginX;
            link->m_dEndY = to.m_dBeginY;
            set->m_items[link->m_nId] = std::move(link);
            sources.push_back(document.LookupCommObj(InterfaceId(i, 1)));
        }
        if (!parent.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1920, 1080),
                             nullptr, 0))
            return;
        page = std::make_unique<HqGISCenterView>();
        page->m_notice = [](const std::string&, int) { return static_cast<unsigned>(IDOK); };
        if (!page->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1920, 1080), &parent, 51))
            return;
        // The first showing opens the base map and draws every item; the view holds them all.
        page->SendMessage(HqGISCenterView::kRefreshMessage, 0, 0);
        if (page->Map() == nullptr) return;
        page->Map()->PutExtent(gis::Extent{73, 15, 135, 54});
        page->RedrawMap();
        const gis::ElementList inView = page->Map()->Elements().SearchInExtent(
            page->Map()->GetExtent(), page->Map()->SearchViewport());
        if (inView.size() != static_cast<std::size_t>(kPoints + kLinks)) {
            std::fprintf(stderr, "gis bench: %zu items in view\n", inView.size());
            return;
        }
        ok = true;
    }
    ~Fixture() {
        if (page && ::IsWindow(page->m_hWnd)) page->DestroyWindow();
        page.reset();
        if (::IsWindow(parent.m_hWnd)) parent.DestroyWindow();
        if (app != nullptr) {
            for (const auto& object : objects) {
                const std::string id = object->m_strId.GetString();
                app->GetDataDocument().SetCommObj(id, nullptr);
                app->GetDataDocument().SetTreeData(id, nullptr);
            }
        }
        objects.clear();
        nodes.clear();
        session.reset();
    }
    // The begin monitors' tables in zqdb: one record each, state 1, receive and send traffic.
    bool MakeRecords() {
        void* db = reinterpret_cast<void*>(-1);
        if (OpenDB("127.0.0.1", "zqdb", "", "", db, 1) != 1) return false;
        bool made = true;
        for (int i = 0; i < kLinks && made; ++i) {
            std::list<std::pair<std::string, unsigned char>> fields{
                {"State", 3}, {"recivetraffic", 6}, {"sendtraffic", 6}};
            std::list<vorn::VariableData> values{vorn::VariableData(std::int32_t{1}),
                                                 vorn::VariableData(1000.0 + i),
                                                 vorn::VariableData(500.0 + i)};
            made = CreateTable(db, InterfaceId(i, 1), fields, 2, 0) == 1 &&
                   AppendRecord(db, InterfaceId(i, 1), values) == 1;
        }
        CloseDBHandle(db);
        return made;
    }
    void Object(const std::string& id, int type, int state, const std::string& parentId) {
        objects.push_back(std::make_unique<CCommObj>("127.0.0.1", services.WebPort(), ""));
        CCommObj& object = *objects.back();
        object.m_strId = id.c_str();
        object.m_nType = type;
        object.m_nState = state;
        nodes.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes.back().get();
        node->SetId(id.c_str());
        node->m_nType = type;
        node->m_nState = state;
        CHqDataDocoment& document = app->GetDataDocument();
        if (!parentId.empty()) {
            TreeData* up = document.LookupTreeData(parentId.c_str());
            TreeData::AddChild(node, up);
            node->m_pParent = up;
        }
        document.SetCommObj(id, &object);
        document.SetTreeData(id, node);
    }
    // Every device to `state`: each point's map state changes with it.
    void SetDeviceStates(int state) {
        for (int i = 0; i < kPoints; ++i)
            app->GetDataDocument().LookupTreeData(DeviceId(i).c_str())->m_nState = state;
    }
    tarvex_bench::WebServiceStandins services{"tarvex-gis-bench"};
    std::unique_ptr<tarvex_bench::SkinSession> session;
    CHqBaseApp* app = nullptr;
    std::vector<std::unique_ptr<CCommObj>> objects;
    std::vector<std::unique_ptr<TreeData>> nodes;
    std::vector<CCommObj*> sources;  // each link's begin monitor
    CWnd parent;
    std::unique_ptr<HqGISCenterView> page;
    int nextState = 2;
    bool ok = false;
};

std::unique_ptr<Fixture>& FixtureSlot() {
    static std::unique_ptr<Fixture> fixture;
    return fixture;
}

Fixture& TheFixture() {
    if (!FixtureSlot()) FixtureSlot() = std::make_unique<Fixture>();
    return *FixtureSlot();
}

using tarvex_bench::PassRequests;

void RefreshOurs(benchmark::State& state) {
    Fixture& f = TheFixture();
    if (!f.ok) return state.SkipWithError("the page did not start");
    const long requests = f.services.TimedPasses(
        state,
        [&] {
            f.SetDeviceStates(f.nextState);
            f.nextState = f.nextState == 1 ? 2 : 1;
        },
        [&] { f.page->SendMessage(WM_COMMAND, HqGISCenterView::kCmdRefresh, 0); });
    state.counters["requests"] = static_cast<double>(requests);
    PassRequests()["GisRefresh1k/ours"] = requests;
    // Every point changed: each one's picture is the new state's.
    const CDGisItem* first = GetGisDataSet(f.app->GetDataDocument())->Find(0);
    if (first == nullptr || first->m_nState != (f.nextState == 1 ? 2 : 1))
        return state.SkipWithError("the points did not change");
    state.SetItemsProcessed(state.iterations());
}

void RefreshFetchLoop(benchmark::State& state) {
    Fixture& f = TheFixture();
    if (!f.ok) return state.SkipWithError("the page did not start");
    CHqDataDocoment& document = f.app->GetDataDocument();
    const long requests = f.services.TimedPasses(state, [&] {
        for (CCommObj* monitor : f.sources) document.FetchObjectDynamicData(monitor);
    });
    state.counters["requests"] = static_cast<double>(requests);
    PassRequests()["GisRefresh1k/fetch"] = requests;
    if (requests != kLinks) return state.SkipWithError("the loop did not ask once a monitor");
    state.SetItemsProcessed(state.iterations());
}

// The page's requests in a bare loop: each link's begin monitor fetched and its newest record
// read once.
void RefreshRequestLoop(benchmark::State& state) {
    Fixture& f = TheFixture();
    if (!f.ok) return state.SkipWithError("the page did not start");
    CHqDataDocoment& document = f.app->GetDataDocument();
    const long requests = f.services.TimedPasses(state, [&] {
        for (CCommObj* monitor : f.sources) {
            document.FetchObjectDynamicData(monitor);
            std::string receive, send;
            ReadNewestTrafficTexts(*monitor, "127.0.0.1", f.services.WebPort(), receive, send);
        }
    });
    state.counters["requests"] = static_cast<double>(requests);
    PassRequests()["GisRefresh1k/requests"] = requests;
    if (requests != 2 * kLinks) return state.SkipWithError("the loop did not ask twice a link");
    state.SetItemsProcessed(state.iterations());
}

const bool g_registered = [] {
    tarvex_bench::RegisterInTurns(
        "GisRefresh1k",
        {{"ours", RefreshOurs}, {"fetch", RefreshFetchLoop}, {"requests", RefreshRequestLoop}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Iterations(1); });
    tarvex_bench::SetGoal("GisRefresh1k", "fetch", 0.5);
    tarvex_bench::SetGoal("GisRefresh1k", "requests", 0.8);
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    const int result = tarvex_bench::RunComparisons(argc, argv, tarvex_bench::PrintPassRequests);
    FixtureSlot().reset();
    return result;
}
