// The three map list pages on a 1920 x 1080 headless desktop with 10k and 100k rows, against Qt
// 5 on the offscreen platform (console_maps_lists_peer: a two-column QTreeView, the same rows):
//   visio   page 59 filled from a collection of that many drawings (2033)
//   logic   page 112 filled from a logic-map tree root with that many maps (first showing)
//   topo    page 44 filled from that many top-level topology maps (2163)
// each filled (fill), painted again (repaint) and scrolled a page (scroll); the repaint and the
// scroll also within a 16 ms frame. Five turns, the side that starts a turn changing from turn
// to turn; times, so the ratios are ours / Qt's with goals "<=".
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/maps/auto_topo_list_view.h"
#include "console/maps/hq_logic_tp_mng_vw.h"
#include "console/maps/hq_viso_manage_view.h"
#include "console/maps/logic_map.h"
#include "console/maps/logic_topo_tree.h"
#include "console/maps/topo_tree.h"
#include "console/maps/visio_collection.h"
#include "console_maps_lists_peer.h"
#include "skin_session.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kTurns = 5;
using Clock = tarvex_bench::SkinClock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What each page is filled from, `rows` entries of each kind.
struct ListsData {
    explicit ListsData(int rows) {
        for (int r = 0; r < rows; ++r) {
            const std::string name = "drawing " + std::to_string(100000 + r);
            auto topo = std::make_unique<CVisioTopo>();
            topo->m_strName = name + ".zip";
            topo->m_strLabel = name;
            visio.Add(std::move(topo));
            auto map = std::make_unique<CLogicMap>();
            map->m_strId = "Logic.SD." + std::to_string(r);
            map->m_strLabel = "business map " + std::to_string(r);
            auto node = std::make_unique<CLogicTopoTree>();
            node->m_pMap = map.get();
            logicMaps.push_back(std::move(map));
            logicRoot.m_children.push_back(std::move(node));
            auto topoNode = std::make_unique<CTopoTree>();
            topoNode->m_pMap = std::make_unique<CTopoly>();
            topoNode->m_pMap->m_strId = "Topo." + std::to_string(r);
            topoNode->m_pMap->m_strLabel = "network " + std::to_string(r);
            topoNodes.push_back(topoNode.get());
            topoRoot.m_children.push_back(std::move(topoNode));
        }
    }
    CVisioCollection visio;
    std::vector<std::unique_ptr<CLogicMap>> logicMaps;
    CLogicTopoTree logicRoot;
    CTopoTree topoRoot;
    std::vector<CTopoTree*> topoNodes;
};

struct Frames {
    double fill = -1, repaint = -1, scroll = -1;
};

// Times the fill, a repaint and a page scrolled of `page` (made as a child of `host`).
Frames Measure(tarvex_bench::SkinSession& session, CWnd& host, CHqCenterChildView& page,
               CDSListCtrl& list, const std::function<void()>& fill) {
    Frames out;
    page.Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                CRect(0, 0, kWidth, kHeight), &host, 44);
    session.Pump();
    auto start = Clock::now();
    fill();
    list.Redraw();
    out.fill = MillisecondsSince(start);
    start = Clock::now();
    list.Redraw();
    out.repaint = MillisecondsSince(start);
    start = Clock::now();
    list.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    list.Redraw();
    out.scroll = MillisecondsSince(start);
    page.DestroyWindow();
    session.Pump();
    return out;
}

Frames Ours(const std::string& kind, tarvex_bench::SkinSession& session, CWnd& host,
            ListsData& data) {
    if (kind == "visio") {
        HqVisoManageView page;
        return Measure(session, host, page, page.List(), [&] {
            page.SendMessage(HqVisoManageView::kShowCollectionMessage, 0,
                             reinterpret_cast<LPARAM>(&data.visio));
        });
    }
    if (kind == "logic") {
        HqLogicTpMngVw page;
        page.m_root = [&data] { return &data.logicRoot; };
        return Measure(session, host, page, page.List(), [&] { page.ReapplyTab(); });
    }
    CAutoTopoListView page;
    page.m_topLevel = [&data] { return data.topoNodes; };
    return Measure(session, host, page, page.List(),
                   [&] { page.SendMessage(CAutoTopoListView::kShowListMessage, 0, 0); });
}

void Compare(const std::string& name, std::vector<double>& ours, std::vector<double>& qt) {
    tarvex_bench::SetGoal(name, "qt", 1.0, true);
    tarvex_bench::PrintComparison(name, ours, "ms", "qt", qt, "ms");
}

void Budget(const std::string& name, std::vector<double>& ours, double goalMs) {
    const std::string budget = name + " budget";
    tarvex_bench::SetGoal(budget, "goal", 1.0, true);
    tarvex_bench::PrintComparison(budget, ours, "ms", "goal",
                                  std::vector<double>(ours.size(), goalMs), "ms");
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    const std::string part = argc > 1 ? argv[1] : "";
    if (!maps_lists_peer::Start()) {
        std::fprintf(stderr, "console_maps_lists_bench: Qt did not start\n");
        return 2;
    }
    {
        tarvex_bench::SkinSession session("console_maps_lists_bench", kWidth, kHeight);
        CWnd host;
        host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                      nullptr);
        for (int rows : {10000, 100000}) {
            ListsData data(rows);
            for (const std::string kind : {"visio", "logic", "topo"}) {
                if (!part.empty() && part != kind) continue;
                std::vector<double> fill, repaint, scroll, qtFill, qtRepaint, qtScroll;
                auto ours = [&] {
                    const Frames f = Ours(kind, session, host, data);
                    fill.push_back(f.fill);
                    repaint.push_back(f.repaint);
                    scroll.push_back(f.scroll);
                };
                for (int turn = 0; turn < kTurns; ++turn) {
                    if (turn % 2 == 0) ours();
                    const maps_lists_peer::ListFrames q =
                        maps_lists_peer::TwoColumnList(rows, kWidth, kHeight);
                    qtFill.push_back(q.fill);
                    qtRepaint.push_back(q.repaint);
                    qtScroll.push_back(q.scroll);
                    if (turn % 2 == 1) ours();
                }
                const std::string name = kind + " " + std::to_string(rows / 1000) + "k";
                Compare(name + " fill", fill, qtFill);
                Compare(name + " repaint", repaint, qtRepaint);
                Compare(name + " scroll", scroll, qtScroll);
                Budget(name + " repaint", repaint, 16);
                Budget(name + " scroll", scroll, 16);
            }
        }
        host.DestroyWindow();
        session.Pump();
    }
    maps_lists_peer::Stop();
    return tarvex_bench::CheckStatus(check);
}
