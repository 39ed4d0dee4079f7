// The logic map editor's line and display commands: quick lines (449), reversing a node's lines
// (460, 461), line style and width (387, 388), the line font (455), what lines
// show on this map or on it and its child maps (479-482), the mode (477, 478), the document
// size (429), the background colour (419), the zoom after full screen (0x81E) and the chart
// saved as a picture (435).
#include <memory>
#include <string>
#include <vector>

#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/mapeditors/doc_size_dialog.h"
#include "console/mapeditors/logic_command_rules.h"
#include "console/mapeditors/logic_form_view.h"
#include "console/mapeditors/logic_line_set_dlg.h"
#include "console/mapeditors/logic_topo_line.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/logic_dev_obj.h"
#include "console/maps/logic_line.h"
#include "console/maps/logic_map.h"
#include "console/maps/logic_topo_tree.h"
#include "console/maps/map_font.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topo_file.h"
#include "platform/color_dialog.h"
#include "platform/file_dialog.h"
#include "platform/font_dialog.h"

namespace {

constexpr DISPID kLineCmdArrows = 14;
constexpr DISPID kLineCmdSelectedBoxes = 53;
constexpr DISPID kLineCmdSelectedArrows = 52;
constexpr DISPID kLineCmdFindBox = 24;
constexpr DISPID kLineCmdFindArrow = 25;
constexpr DISPID kLineCmdBoxTag = 11;
constexpr DISPID kLineCmdArrowTag = 8;
constexpr DISPID kLineCmdArrowText = 6;
// The stock font property that ActiveX controls share, hence the negative number. It returns a
// font object, which ChartFontNow reads.
constexpr DISPID kLineCmdChartFont = -512;
constexpr DISPID kLineCmdTextColour = 16;
constexpr DISPID kLineCmdBackColour = 9;
constexpr DISPID kLineCmdZoom = 30;
constexpr DISPID kLineCmdDocWidth = 207;
constexpr DISPID kLineCmdDocHeight = 208;
constexpr DISPID kLineCmdDocToClient = 57;
constexpr DISPID kLineCmdPixelsToDoc = 111;
constexpr DISPID kLineCmdSetExtent = 47;
// Values of the map's m_nShowLineType. The same number is handed on to the child maps by the "all"
// commands.
constexpr int kLineTypeTraffic = 4;
constexpr int kLineTypeNone = 5;
// The values m_nShowStyle holds. The click handlers test for the same 1 and 2, so the numbers have
// to stay in step.
constexpr int kModeEdit = 1;
constexpr int kModeView = 2;
constexpr unsigned kLineCmdPictureFilterText = 33036;
// Screen fonts with effects; any colour, fully open.
constexpr DWORD kLineCmdFontFlags = 257;
constexpr DWORD kLineCmdColourFlags = 258;

// Member 0 is the default member of a dispatch object, here the list's item by index, counted from
// 0. The callers read the number of items from member 1.
COleDispatchDriver LineCmdItem(const COleDispatchDriver& list, long index) {
    return ChartObject(list, 0, {COleVariant(static_cast<int>(index))});
}

}  // namespace

// The dialogs in these commands run through here, so a set m_runModal can answer them without a
// window. Only IDOK counts as consent; every other result leaves the map unchanged.
INT_PTR CLogicFormView::RunModal(CDialog& dialog) {
    return m_runModal ? m_runModal(dialog) : dialog.DoModal();
}

// ---- Lines -----------------------------------------------------------------------------------

void CLogicFormView::OnQuickAddLine() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (m_pMap == nullptr || m_pTopoFile == nullptr || !chart.IsAttached()) return;
    CLogicDevObj* clicked = FindNodeByBoxId(m_clickedId);
    const COleDispatchDriver selected = chart.Get(kLineCmdSelectedBoxes);
    // Collects the tags of the selected boxes, from which the rule picks the second end of the
    // line. The clicked box is the first end.
    std::vector<int> tags;
    for (long i = 0; i < ChartLong(selected, 1); ++i)
        tags.push_back(static_cast<int>(ChartLong(LineCmdItem(selected, i), kLineCmdBoxTag)));
    const std::optional<int> other = LogicQuickLineOther(tags, m_clickedId);
    CLogicDevObj* otherNode = other ? FindNodeByBoxId(*other) : nullptr;
    // Both ends must be known before anything is created, so a failed choice leaves no half-made
    // line.
    if (clicked == nullptr || otherNode == nullptr) return;
    auto model = std::make_unique<CLogicLine>();
    // The line points at the clicked box: the clicked node is the destination and the other one
    // the source.
    model->m_strDesId = clicked->GetKey();
    model->m_strSrcId = otherNode->GetKey();
    model->m_nEditState = kMapItemChanged;
    // The plain pointer is taken before the move. The map's list then owns the model, and moving
    // the unique_ptr does not move the object itself, so the pointer stays valid.
    CLogicLine* line = model.get();
    m_pMap->m_lines.push_back(std::move(model));
    const bool lineOrg = m_pTopoFile->m_nShowLineOrg != 0;
    auto object = std::make_unique<CLogicTopoLine>();
    // Set before Bind because the model is already in the map by now, so the map has changed even
    // if no arrow comes of it.
    m_modified = 1;
    if (!object->Bind(clicked, otherNode, line, chart, lineOrg).IsAttached()) return;
    BindLineObject(*object, line);
    object->ApplyToArrow(chart, lineOrg);
    if (m_pTopoFile->m_bSetLineFont) object->SetFont(chart, m_pTopoFile->m_lineFont);
    // Read before the move on the next line, after which object is empty and can't be asked for
    // its id.
    const int tag = object->m_nArrowId;
    m_lines[tag] = std::move(object);
    m_modified = 1;
}

void CLogicFormView::OnReverseOutLines() { ReverseNodeLines(2); }
void CLogicFormView::OnReverseInLines() { ReverseNodeLines(3); }

// The argument is the box's member that lists the arrows to turn: 2 for the outgoing ones, 3 for
// the incoming ones.
void CLogicFormView::ReverseNodeLines(DISPID collection) {
    m_modified = 1;
    const COleDispatchDriver& chart = m_chartDispatch;
    CLogicDevObj* node = FindNodeByBoxId(m_clickedId);
    if (node == nullptr || !chart.IsAttached()) return;
    const COleDispatchDriver box = ChartObject(chart, kLineCmdFindBox, {COleVariant(m_clickedId)});
    if (!box.IsAttached()) return;
    const COleDispatchDriver arrows = box.Get(collection);
    // All facts are gathered before the first arrow is turned. Reversing moves an arrow from one
    // of the box's lists to the other, which would upset a walk over the live list.
    std::vector<LogicNodeArrow> facts;
    for (long i = 0; i < ChartLong(arrows, 1); ++i) {
        const COleDispatchDriver arrow = LineCmdItem(arrows, i);
        LogicNodeArrow fact;
        fact.arrowTag = static_cast<int>(ChartLong(arrow, kLineCmdArrowTag));
        fact.originTag = static_cast<int>(ChartLong(arrow.Get(3), kLineCmdBoxTag));
        fact.destinationTag = static_cast<int>(ChartLong(arrow.Get(4), kLineCmdBoxTag));
        const auto found = m_lines.find(fact.arrowTag);
        fact.hasLine = found != m_lines.end();
        fact.hasModel = fact.hasLine && found->second->m_pLine != nullptr;
        facts.push_back(fact);
    }
    for (int tag : LogicArrowsToReverse(facts, m_clickedId)) {
        CLogicTopoLine& line = *m_lines[tag];
        // If the control does not turn the arrow, the model and the end nodes are left alone, so
        // the three still agree. After a success all three must change together.
        if (!line.ReverseArrow(chart)) continue;
        ReverseLogicModelLine(*line.m_pLine);
        std::swap(line.m_pSource, line.m_pDestination);
    }
}

bool CLogicFormView::RunLineStyleDialog(const COleDispatchDriver* preset, int& style, int& width) {
    CLogicLineSetDlg dialog(this);
    // Without a preset the dialog opens with its own initial values. On cancel, style and width
    // are left untouched, so callers use them only after true.
    if (preset != nullptr) {
        dialog.m_nStyleIndex = static_cast<int>(ChartLong(*preset, 9));
        dialog.m_strWidth = CString(std::to_string(ChartLong(*preset, 10)).c_str());
    }
    if (RunModal(dialog) != IDOK) return false;
    style = dialog.m_nStyleIndex;
    // The width is typed text: atoi reads "3" as 3 and gives 0 when the text does not start with a
    // number.
    width = std::atoi(dialog.m_strWidth.GetString());
    return true;
}

// Expects m_pTopoFile to be set, which both callers check first. A line without a model is passed
// over, since there is nothing to record the style in.
void CLogicFormView::RestyleLine(CLogicTopoLine& line, int style, int width) {
    // Style and width only: the ends stay as they are.
    if (line.m_pLine == nullptr) return;
    line.m_pLine->m_nEditState = kMapItemChanged;
    line.m_pLine->m_nLineWidth = width;
    line.m_pLine->m_nLineStyle = style;
    line.ApplyToArrow(m_chartDispatch, m_pTopoFile->m_nShowLineOrg != 0);
}

void CLogicFormView::OnSelectedLinesStyle() {
    const COleDispatchDriver& chart = m_chartDispatch;
    const auto clicked = m_lines.find(m_clickedId);
    if (m_pTopoFile == nullptr || m_clickedId < 0 || clicked == m_lines.end() ||
        clicked->second->m_pLine == nullptr)
        return;
    const COleDispatchDriver arrow =
        ChartObject(chart, kLineCmdFindArrow, {COleVariant(m_clickedId)});
    int style = 0, width = 0;
    // The clicked line only supplies the values the dialog starts with. The result goes to the
    // selected lines, which are read after the dialog has closed.
    if (!RunLineStyleDialog(arrow.IsAttached() ? &arrow : nullptr, style, width)) return;
    const COleDispatchDriver selected = chart.Get(kLineCmdSelectedArrows);
    for (long i = ChartLong(selected, 1) - 1; i >= 0; --i) {
        const auto found =
            m_lines.find(static_cast<int>(ChartLong(LineCmdItem(selected, i), kLineCmdArrowTag)));
        if (found == m_lines.end()) continue;
        RestyleLine(*found->second, style, width);
        m_modified = 1;
    }
}

void CLogicFormView::OnAllLinesStyle() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (m_pTopoFile == nullptr || !chart.IsAttached()) return;
    int style = 0, width = 0;
    // No preset is given, since the lines of a whole chart may differ.
    if (!RunLineStyleDialog(nullptr, style, width)) return;
    for (long i = ChartCount(chart, kLineCmdArrows) - 1; i >= 0; --i) {
        const auto found = m_lines.find(
            static_cast<int>(ChartLong(ChartItem(chart, kLineCmdArrows, i), kLineCmdArrowTag)));
        if (found != m_lines.end()) RestyleLine(*found->second, style, width);
    }
    m_modified = 1;
}

// The member numbers are the standard ones of an OLE font object: 0 name, 2 size, 4 to 6 italic,
// underline and strikethrough, 7 weight and 8 character set.
CMapFont CLogicFormView::ChartFontNow() const {
    const COleDispatchDriver font = m_chartDispatch.Get(kLineCmdChartFont);
    CMapFont current;
    current.face = ChartText(font, 0);
    COleVariant size;
    long long currency = 0;
    // The size is a CURRENCY value, not a plain integer, so it is read as a variant and then taken
    // as 64 bits. If it can't be read, the height stays 0.
    if (font.GetProperty(2, &size) == S_OK) size.ToInt64(&currency);
    current.height = currency;
    current.weight = static_cast<std::uint16_t>(ChartLong(font, 7));
    current.charset = static_cast<std::uint16_t>(ChartLong(font, 8));
    // Automation's true is -1, so the flags are brought to 1 or 0 before they are stored.
    current.italic = ChartLong(font, 4) != 0 ? 1 : 0;
    current.underline = ChartLong(font, 5) != 0 ? 1 : 0;
    current.strikethrough = ChartLong(font, 6) != 0 ? 1 : 0;
    return current;
}

void CLogicFormView::OnLineFont() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (m_pTopoFile == nullptr || !chart.IsAttached()) return;
    // The dialog starts with the line font recorded for the map or, if none has been set, with the
    // chart's own font.
    LOGFONT shown =
        LogicLogFontOf(m_pTopoFile->m_bSetLineFont ? m_pTopoFile->m_lineFont : ChartFontNow());
    CFontDialog dialog(&shown, kLineCmdFontFlags, nullptr, this);
    // The colour is only shown in the dialog. Just the font is taken from the result.
    dialog.m_cf.rgbColors = static_cast<COLORREF>(ChartLong(chart, kLineCmdTextColour));
    if (RunModal(dialog) != IDOK) return;
    const CMapFont chosen = LogicFontOfChoice(dialog.m_lf);
    // A font the control cannot have keeps the lines and the record as they were.
    if (ChartFontOf(chosen) == nullptr) return;
    m_pTopoFile->m_lineFont = chosen;
    for (long i = 0; i < ChartCount(chart, kLineCmdArrows); ++i)
        ChartPutFont(ChartItem(chart, kLineCmdArrows, i), chosen);
    // With this flag set, OnQuickAddLine gives the recorded font to new lines too.
    m_pTopoFile->m_bSetLineFont = 1;
    m_modified = 1;
}

// ---- What lines show -------------------------------------------------------------------------

void CLogicFormView::OnShowTraffic() {
    if (m_pTopoFile == nullptr) return;
    m_modified = 1;
    // Recorded in the topology file before the labels are filled, so the choice belongs to the map
    // and not just to the arrows on screen. Arrows without a line model keep the text they have.
    m_pTopoFile->m_nShowLineType = kLineTypeTraffic;
    const COleDispatchDriver& chart = m_chartDispatch;
    for (long i = ChartCount(chart, kLineCmdArrows) - 1; i >= 0; --i) {
        const auto found = m_lines.find(
            static_cast<int>(ChartLong(ChartItem(chart, kLineCmdArrows, i), kLineCmdArrowTag)));
        if (found != m_lines.end() && found->second->m_pLine != nullptr)
            UpdateLineTrafficLabel(*found->second);
    }
    UpdateLogicMenu(kChartMenu);
}

void CLogicFormView::OnHideLineInfo() {
    if (m_pTopoFile == nullptr) return;
    m_modified = 1;
    m_pTopoFile->m_nShowLineType = kLineTypeNone;
    const COleDispatchDriver& chart = m_chartDispatch;
    // Clears the text of every arrow in the chart, including those without a line in m_lines,
    // which OnShowTraffic passes over.
    for (long i = 0; i < ChartCount(chart, kLineCmdArrows); ++i)
        ChartPutArrowText(ChartItem(chart, kLineCmdArrows, i), "");
    UpdateLogicMenu(kChartMenu);
}

void CLogicFormView::OnShowTrafficAll() {
    // This map is done first and does not depend on the second step, so it shows traffic even when
    // the stored keys of the maps below can't be opened.
    OnShowTraffic();
    ApplyLineTypeBelow(kLineTypeTraffic);
}

void CLogicFormView::OnHideLineInfoAll() {
    OnHideLineInfo();
    ApplyLineTypeBelow(kLineTypeNone);
}

void CLogicFormView::ApplyLineTypeBelow(int lineType) {
    if (m_pMap == nullptr) return;
    // Declared before keys, which is built on its handle, so it is destroyed after it. If the
    // handle or the map's sub-key can't be had, the maps below keep their setting.
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQSE", m_serverAddress) != 1) return;
    CServerMapKeys keys(lease.Key());
    if (keys.ReopenSubKey(m_pMap->m_strId, kMapModeDotted) != kMapKeyOk) return;
    ApplyLineTypeToSubMaps(*m_pMap, keys, lineType);
    UpdateLogicMenu(kChartMenu);
}

void CLogicFormView::ApplyLineTypeToSubMaps(CLogicMap& map, CMapKeys& keys, int lineType) {
    const CLogicTopoTree* node = CLogicTopoTree::FindNode(LogicTree(), map.m_strId);
    if (node == nullptr) return;
    // The maps below are not in this chart, so their setting is changed through the map objects
    // and the keys, with no arrows to redraw.
    for (CLogicMap* below : LogicDescendantMaps(*node)) below->SetShowLineType(lineType, keys);
}

// ---- Chart settings --------------------------------------------------------------------------

void CLogicFormView::OnEditMode() { SetChartMode(kModeEdit); }
void CLogicFormView::OnViewMode() { SetChartMode(kModeView); }

void CLogicFormView::SetChartMode(int mode) {
    // Choosing the mode already in force does nothing, so it does not mark the chart as modified.
    if (m_pTopoFile == nullptr || m_pTopoFile->m_nShowStyle == mode) return;
    m_pTopoFile->m_nShowStyle = mode;
    UpdateLogicMenu(kChartMenu);
    m_modified = 1;
}

void CLogicFormView::OnDocumentSize() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (m_pTopoFile == nullptr || !chart.IsAttached()) return;
    // The control holds the size in document units, while the dialog and the topology file use
    // pixels. The size is turned into pixels here and turned back by member 111 after OK.
    const COleDispatchDriver shown =
        ChartObject(chart, kLineCmdDocToClient,
                    {COleVariant(static_cast<int>(ChartLong(chart, kLineCmdDocWidth))),
                     COleVariant(static_cast<int>(ChartLong(chart, kLineCmdDocHeight)))});
    CDocSizeDialog dialog(this);
    dialog.m_nWidth = static_cast<int>(ChartLong(shown, 1));
    dialog.m_nHeight = static_cast<int>(ChartLong(shown, 2));
    if (RunModal(dialog) != IDOK) return;
    m_pTopoFile->m_nWidth = dialog.m_nWidth;
    m_pTopoFile->m_nHeight = dialog.m_nHeight;
    const COleDispatchDriver size = ChartObject(
        chart, kLineCmdPixelsToDoc, {COleVariant(dialog.m_nWidth), COleVariant(dialog.m_nHeight)});
    // The document always starts at 0, 0, so the converted width and height are also its right and
    // bottom edges.
    ChartCall(chart, kLineCmdSetExtent,
              {COleVariant(0), COleVariant(0), COleVariant(static_cast<int>(ChartLong(size, 1))),
               COleVariant(static_cast<int>(ChartLong(size, 2)))});
    m_modified = 1;
}

void CLogicFormView::OnBackgroundColour() {
    const COleDispatchDriver& chart = m_chartDispatch;
    // Only the control is needed here: the colour is read from it and put back into it, with
    // nothing written to the topology file.
    if (!chart.IsAttached()) return;
    CColorDialog dialog(static_cast<COLORREF>(ChartLong(chart, kLineCmdBackColour)),
                        kLineCmdColourFlags, this);
    if (RunModal(dialog) != IDOK) return;
    ChartPut(chart, kLineCmdBackColour, COleVariant(static_cast<int>(dialog.GetColor())));
    m_modified = 1;
}

// The full-screen flag is cleared even when the chart is gone, so the view can't stay stuck in
// that state. The zoom goes back as a short, from the value kept in m_savedZoom.
LRESULT CLogicFormView::OnRestoreZoom(WPARAM, LPARAM) {
    m_fullScreen = 0;
    if (m_chartDispatch.IsAttached())
        ChartPut(m_chartDispatch, kLineCmdZoom, COleVariant(static_cast<short>(m_savedZoom)));
    UpdateLogicMenu(kChartMenu);
    return 1;
}

void CLogicFormView::OnSaveAsPicture() {
    if (!m_chartDispatch.IsAttached()) return;
    const std::string filter = GetDataHost().LoadText(static_cast<int>(kLineCmdPictureFilterText));
    // The map's name is cleaned first because it becomes the proposed file name. If nothing is
    // left of it, the dialog gets a null pointer and proposes no name. Both strings are locals
    // declared before the dialog, so the pointers it gets stay valid while it runs.
    const std::string proposed = CTopoFormView::CleanPictureName(m_mapName);
    CFileDialog dialog(FALSE, "jpg", proposed.empty() ? nullptr : proposed.c_str(),
                       kLogicPictureDialogFlags, filter.c_str(), this);
    if (RunModal(dialog) != IDOK) return;
    const std::string path = dialog.GetPathName().GetString();
    // Exporting changes nothing on the map, so the modified flag is not touched.
    if (!path.empty()) ExportChartPicture(m_chartDispatch, path);
}
