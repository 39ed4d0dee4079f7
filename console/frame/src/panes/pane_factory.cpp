#include "console/frame/pane_factory.h"

#include "console/frame/hq_empty_pane.h"
#include "console/frame/multi_pane_layout.h"

namespace {

PaneMaker g_compactMaker = nullptr;
PaneMaker g_chartMaker = nullptr;

PaneMaker& Slot(PaneKind kind) {
    return kind == PaneKind::kChartPane ? g_chartMaker : g_compactMaker;
}

}  // namespace

void RegisterPaneMaker(PaneKind kind, PaneMaker maker) { Slot(kind) = maker; }

bool IsPaneKindOffered(PaneKind kind) {
    return kind == PaneKind::kCompactView || Slot(kind) != nullptr;
}

std::unique_ptr<CWnd> MakePane(PaneKind kind, CWnd* parent, int paneId) {
    if (paneId < 0 || paneId >= kMultiPaneMax) return nullptr;
    if (PaneMaker maker = Slot(kind)) return maker(parent, paneId);
    if (kind != PaneKind::kCompactView) return nullptr;
    auto pane = std::make_unique<CHqEmptyPane>();
    if (!pane->CreatePane(parent, paneId)) return nullptr;
    return pane;
}

void ClearPaneMakers() {
    g_compactMaker = nullptr;
    g_chartMaker = nullptr;
}
