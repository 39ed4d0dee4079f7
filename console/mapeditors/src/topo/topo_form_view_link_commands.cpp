// The topology editor's link list (command 414) and its commands on links: pen widths (one for
// every link, one for the selected links, or the map's rule by traffic), dash styles, reversing
// IP lines, and deleting a link.
#include <cstdlib>
#include <memory>
#include <string>

#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/mapeditors/logic_line_set_dlg.h"
#include "console/mapeditors/loop_topo_width.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/mapeditors/topo_line_find_dlg.h"
#include "console/mapeditors/topo_set_line_width.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/logic_line.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/sub_line.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topoly.h"

namespace {

constexpr char kLinkLineKey[] = "line";
// The width the fixed-width dialog proposes.
constexpr char kProposedWidth[] = "2";
constexpr DISPID kChartArrows = 14;
constexpr DISPID kChartSelectedArrows = 52;
constexpr DISPID kBoxIncoming = 2;
constexpr DISPID kBoxOutgoing = 3;

// Swaps the two ends of an IP line.
void SwapLineEnds(CIpLine& line) {
    std::swap(line.m_strSrcId, line.m_strDestId);
    std::swap(line.m_nSrcIf, line.m_nDestIf);
}

}  // namespace

// ---- The link list ---------------------------------------------------------------------------

void CTopoFormView::OnFindLine() {
    if (!m_pLineFindDlg) {
        auto dialog = std::make_unique<CTopoLineFindDlg>(this);
        if (!dialog->CreateOver(this)) return;
        dialog->SetEditor(this);
        dialog->CenterWindow(this);
        m_pLineFindDlg = std::move(dialog);
    }
    m_pLineFindDlg->Fill();
    m_pLineFindDlg->ShowWindow(SW_SHOW);
    m_nSearchPos = -1;
}

// ---- Widths and styles -----------------------------------------------------------------------

INT_PTR CTopoFormView::RunWidthDialog(CLogicLineSetDlg& dialog) {
    return m_runWidthDialog ? m_runWidthDialog(dialog) : dialog.DoModal();
}

INT_PTR CTopoFormView::RunWidthRuleDialog(CTopoSetLineWidth& dialog) {
    return m_runWidthRuleDialog ? m_runWidthRuleDialog(dialog) : dialog.DoModal();
}

bool CTopoFormView::AskFixedWidth(int& width) {
    CLogicLineSetDlg dialog(this);
    dialog.m_bShowStyle = 0;
    dialog.m_strWidth = kProposedWidth;
    if (RunWidthDialog(dialog) != IDOK) return false;
    width = std::atoi(dialog.m_strWidth.GetString());
    return true;
}

void CTopoFormView::SetArrowsWidth(DISPID arrows, int width) {
    if (m_pTopoly == nullptr) return;
    const COleDispatchDriver& chart = m_chartDispatch;
    const COleDispatchDriver list = chart.Get(arrows);
    for (long i = ChartLong(list, 1) - 1; i >= 0; --i) {
        CTopoLine* line = LineOfArrow(ChartObject(list, 0, {COleVariant(static_cast<int>(i))}));
        if (line == nullptr) continue;
        line->m_nWidth = width;
        line->UpdateArrow(chart, m_pTopoly->m_bShowLineOrg != 0);
    }
}

void CTopoFormView::ApplyLineStates() {
    if (m_pTopoly == nullptr) return;
    const COleDispatchDriver& chart = m_chartDispatch;
    for (long i = ChartCount(chart, kChartArrows) - 1; i >= 0; --i) {
        CTopoLine* line = LineOfArrow(ChartItem(chart, kChartArrows, i));
        if (line == nullptr) continue;
        if (line->m_pIpLine != nullptr) UpdateLineState(*line);
        line->m_colour = CTopoLine::ColourOfState(line->m_nState);
        line->UpdateArrow(chart, m_pTopoly->m_bShowLineOrg != 0);
    }
}

void CTopoFormView::OnSetLineWidth() {
    if (m_pTopoly == nullptr) return;
    if (m_pTopoly->m_bLinePerChange) {
        CTopoSetLineWidth dialog(this);
        dialog.m_strServer = m_strServer;
        dialog.m_strCurrentMap = m_pTopoly->m_strId;
        dialog.m_pTree = TopoTree();
        if (RunWidthRuleDialog(dialog) != IDOK) return;
        dialog.SaveAndReport();
        {
            CKeyHandleLease lease;
            if (AcquireKeyHandle(&lease, "NNM", m_strServer) == 1) {
                CServerMapKeys keys(lease.Key());
                m_lineWidthRule.Load(keys, m_pTopoly->m_strId);
            }
        }
        if (m_pTopoly != nullptr && m_pTopoly->m_bLinePerChange) ApplyLineStates();
        return;
    }
    int width = 0;
    if (!AskFixedWidth(width)) return;
    SetArrowsWidth(kChartArrows, width);
    m_bModified = 1;
}

void CTopoFormView::OnSetSelectedLineWidth() {
    if (m_pTopoly == nullptr) return;
    int width = 0;
    if (!AskFixedWidth(width)) return;
    SetArrowsWidth(kChartSelectedArrows, width);
    // Marked whether or not a link was selected.
    m_bModified = 1;
}

void CTopoFormView::OnViewLineWidthRule() {
    if (m_pTopoly == nullptr) return;
    if (!m_pTopoly->m_bLinePerChange) {
        Ask(GetDataHost().LoadText(kTextNoWidthRule), 0);
        return;
    }
    if (m_showWidthRule)
        m_showWidthRule(m_pTopoly->m_strId);
    else
        ShowMapWidthRule(this, m_strServer, m_pTopoly->m_strId);
}

void CTopoFormView::SetSelectedDashStyle(int style) {
    if (m_pTopoly == nullptr) return;
    const COleDispatchDriver& chart = m_chartDispatch;
    const COleDispatchDriver list = chart.Get(kChartSelectedArrows);
    for (long i = ChartLong(list, 1) - 1; i >= 0; --i) {
        CTopoLine* line = LineOfArrow(ChartObject(list, 0, {COleVariant(static_cast<int>(i))}));
        if (line == nullptr) continue;
        line->m_nDashStyle = style;
        line->UpdateArrow(chart, m_pTopoly->m_bShowLineOrg != 0);
        m_bModified = 1;
    }
}

void CTopoFormView::OnLineStyleDashed() { SetSelectedDashStyle(1); }
void CTopoFormView::OnLineStyleSolid() { SetSelectedDashStyle(0); }
void CTopoFormView::OnLineStyleDotted() { SetSelectedDashStyle(2); }

// ---- Directions ------------------------------------------------------------------------------

COleDispatchDriver CTopoFormView::ClickedArrow() const {
    const COleDispatchDriver& chart = m_chartDispatch;
    for (long i = ChartCount(chart, kChartArrows) - 1; i >= 0; --i) {
        const COleDispatchDriver arrow = ChartItem(chart, kChartArrows, i);
        if (ChartLong(arrow, 8) == m_nClickedId && ChartText(arrow, 44) == m_strClickedArrowText)
            return arrow;
    }
    return ChartObject(chart, 25, {COleVariant(m_nClickedId)});
}

void CTopoFormView::OnReverseLine() {
    if (m_pTopoly == nullptr) return;
    const COleDispatchDriver& chart = m_chartDispatch;
    // The link clicked last, as the menu was opened on it.
    const COleDispatchDriver arrow = ClickedArrow();
    CTopoLine* line = LineOfArrow(arrow);
    if (line == nullptr || line->m_pIpLine == nullptr) return;
    CIpLine& ipLine = *line->m_pIpLine;
    if (ipLine.m_nSrcIf <= 0) {
        Ask(GetDataHost().LoadText(kTextNoSourcePort), 0);
        return;
    }
    SwapLineEnds(ipLine);
    {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "NNM", m_strServer) == 1) {
            CServerMapKeys keys(lease.Key());
            SaveIpLines(ipLine, kLinkLineKey, ipLine.m_nId, keys);
        }
    }
    // The line now starts where the arrow ended; an arrow drawn the other way round (the line
    // was turned since the chart was drawn) ends at the new destination, and the swap stands.
    const std::string start = ChartText(arrow.Get(4), 61);
    if (!start.empty() && start != ipLine.m_strDestId) ipLine.m_strSrcId = start;
    line->UpdateArrow(chart, m_pTopoly->m_bShowLineOrg != 0);
}

void CTopoFormView::ReverseNodeLines(bool incoming) {
    if (m_pTopoly == nullptr || m_nClickedId < 0 || FindNodeByBoxId(m_nClickedId) == nullptr)
        return;
    const COleDispatchDriver& chart = m_chartDispatch;
    const COleDispatchDriver box = ChartObject(chart, 24, {COleVariant(m_nClickedId)});
    if (!box.IsAttached()) return;
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", m_strServer) != 1) return;
    CServerMapKeys keys(lease.Key());
    const COleDispatchDriver list = box.Get(incoming ? kBoxIncoming : kBoxOutgoing);
    for (long i = ChartLong(list, 1) - 1; i >= 0; --i) {
        const COleDispatchDriver arrow = ChartObject(list, 0, {COleVariant(static_cast<int>(i))});
        CTopoLine* line = LineOfArrow(arrow);
        if (line == nullptr) continue;
        if (ChartLong(arrow.Get(3), 11) != m_nClickedId &&
            ChartLong(arrow.Get(4), 11) != m_nClickedId)
            continue;
        if (CIpLine* ipLine = line->m_pIpLine) {
            SwapLineEnds(*ipLine);
            SaveIpLines(*ipLine, kLinkLineKey, ipLine->m_nId, keys);
        }
        line->UpdateArrow(chart, m_pTopoly->m_bShowLineOrg != 0);
    }
}

void CTopoFormView::OnReverseIncomingLines() {
    ReverseNodeLines(true);
    m_bModified = 1;
}

void CTopoFormView::OnReverseOutgoingLines() {
    ReverseNodeLines(false);
    m_bModified = 1;
}

// ---- Deleting a link -------------------------------------------------------------------------

void CTopoFormView::UnbindIpLine(const CIpLine* ipLine, const CTopoLine* except) {
    for (const TopoLineList* list : {&m_chartLines, &m_mapLineObjects}) {
        for (CTopoLine* line : *list) {
            if (line == except || line->m_pIpLine != ipLine) continue;
            line->m_pIpLine = nullptr;
            line->m_nState = 0;
            line->m_colour = CTopoLine::ColourOfState(0);
            if (m_pTopoly != nullptr)
                line->UpdateArrow(m_chartDispatch, m_pTopoly->m_bShowLineOrg != 0);
        }
    }
}

void CTopoFormView::OnDeleteLine() {
    if (m_pTopoly == nullptr) return;
    if (Ask(GetDataHost().LoadText(kTextDeleteLink), 1) != kAnswerOk) return;
    const COleDispatchDriver& chart = m_chartDispatch;
    const COleDispatchDriver arrow = ClickedArrow();
    CTopoLine* line = LineOfArrow(arrow);
    if (line == nullptr) return;
    // Only this line leaves the lists: another line sharing its arrow id keeps its own arrow.
    m_chartLines.remove(line);
    m_mapLineObjects.remove(line);
    line->RemoveArrow(chart);
    if (line->m_pLogicLine != nullptr) {
        line->m_pLogicLine->m_nEditState = kMapItemDeleted;
    } else if (line->m_pSubLine != nullptr) {
        line->m_pSubLine->m_bDeleted = 1;
    } else if (CIpLine* ipLine = line->m_pIpLine) {
        // Sub-line links through this IP line point at it too: unbound before it is freed.
        UnbindIpLine(ipLine, line);
        {
            CKeyHandleLease lease;
            if (AcquireKeyHandle(&lease, "NNM", m_strServer) == 1) {
                CServerMapKeys keys(lease.Key());
                DeleteIpLineKey(kLinkLineKey, *ipLine, keys);
            }
        }
        m_ipLines.m_lines.remove_if([ipLine](const auto& held) { return held.get() == ipLine; });
        // The index by number is rebuilt at its next use.
        m_ipIndex.clear();
        m_ipIndexSize = static_cast<std::size_t>(-1);
        m_ipIndexFront = nullptr;
        if (m_pLineFindDlg) m_pLineFindDlg->Fill();
    }
    delete line;
}

void CTopoFormView::OnLineWidthByTraffic() {
    if (m_pTopoly == nullptr) return;
    m_bModified = 1;
    m_pTopoly->m_bLinePerChange = 1;
    OnSetLineWidth();
    ApplyLineStates();
    UpdateChartMenu(kChartBar);
}

void CTopoFormView::OnLineWidthFixed() {
    if (m_pTopoly == nullptr) return;
    m_bModified = 1;
    m_pTopoly->m_bLinePerChange = 0;
    OnSetLineWidth();
    UpdateChartMenu(kChartBar);
}

void CTopoFormView::OnToggleLineInfo() {
    if (m_pTopoly == nullptr) return;
    if (m_pTopoly->m_bLinePerChange)
        OnLineWidthFixed();
    else
        OnLineWidthByTraffic();
    UpdateChartMenu(kChartBar);
}
