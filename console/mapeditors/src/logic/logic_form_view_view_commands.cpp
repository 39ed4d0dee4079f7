// The logic map editor's view, display and save commands: save (434), full screen (412), the box
// search (413 and its searches, 0x85E), the background picture (416, 418, 417), the device
// labels (422-426), the line direction heads (428), zoom (438, 439), the two layouts (440/578,
// 441/579) and the chart font (453/580).
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/data/data_host.h"
#include "console/frame/full_screen_switch.h"
#include "console/frame/hq_main_frame.h"
#include "console/mapeditors/logic_command_rules.h"
#include "console/mapeditors/logic_form_view.h"
#include "console/mapeditors/logic_topo_line.h"
#include "console/mapeditors/top_find_dialog.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/logic_dev_obj.h"
#include "console/maps/logic_map.h"
#include "console/maps/map_font.h"
#include "console/maps/topo_file.h"
#include "platform/control_factory.h"
#include "platform/file_dialog.h"
#include "platform/font_dialog.h"

namespace {

// Member ids count per object, so one number can mean different things: 8 is the text colour on a
// box but the tag on an arrow, and 11 is the tag on a box but the head on an arrow. Use each
// constant only on the kind of object in its name.
constexpr DISPID kViewCmdBoxes = 15;
constexpr DISPID kViewCmdArrows = 14;
constexpr DISPID kViewCmdBoxTag = 11;
constexpr DISPID kViewCmdBoxText = 7;
constexpr DISPID kViewCmdBoxTextColour = 8;
constexpr DISPID kViewCmdArrowTag = 8;
constexpr DISPID kViewCmdArrowHead = 11;
constexpr DISPID kViewCmdScrollX = 27;
constexpr DISPID kViewCmdScrollY = 28;
constexpr DISPID kViewCmdZoom = 30;
constexpr DISPID kViewCmdZoomIn = 31;
constexpr DISPID kViewCmdZoomOut = 32;
constexpr DISPID kViewCmdFit = 170;
constexpr DISPID kViewCmdSelect = 54;
constexpr DISPID kViewCmdClearSelection = 56;
constexpr DISPID kViewCmdBackground = 33;
constexpr DISPID kViewCmdBackgroundMode = 13;
constexpr DISPID kViewCmdArrange = 187;
constexpr DISPID kViewCmdChartFont = -512;
constexpr DISPID kViewCmdTextColour = 16;
constexpr int kViewCmdStretched = 4098;
constexpr unsigned kViewCmdSavedText = 33018;
constexpr unsigned kViewCmdFindPrompt = 34922;
constexpr unsigned kViewCmdBackgroundFilter = 33989;
// File must exist, hide read-only, overwrite prompt.
constexpr DWORD kViewCmdOpenFlags = 0x1006;
constexpr DWORD kViewCmdFontFlags = 257;
// The compact frame's parent toggles its own full screen.
constexpr UINT kViewCmdCompactCommand = 2045;
constexpr WPARAM kViewCmdCompactFullScreen = 333;

}  // namespace

// ---- Save and full screen --------------------------------------------------------------------

void CLogicFormView::OnSaveMap() {
    // An unmodified map is not written, so a command that changes the map has to set m_modified,
    // or this command would pass the change over.
    if (!m_modified || m_pMap == nullptr) return;
    if (!SaveCurrentMap()) return;  // the failed step is in the status bar already
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    // A null pointer casts to null, so this one test covers no application, no main frame and a
    // frame of another type. The map is already saved by then; only the status text is left out.
    if (auto* frame = dynamic_cast<CHqMainFrame*>(app != nullptr ? app->GetMainFrame() : nullptr))
        frame->SetStatusText(GetDataHost().LoadText(kViewCmdSavedText).c_str());
}

void CLogicFormView::OnFullScreen() {
    // In the compact frame the page switches nothing itself: the request is posted to the frame's
    // parent, and m_fullScreen and the saved zoom stay as they are.
    if (InCompactFrame()) {
        if (CWnd* compact = GetParent(); compact != nullptr && compact->GetParent() != nullptr)
            compact->GetParent()->PostMessage(kViewCmdCompactCommand, kViewCmdCompactFullScreen, 0);
        return;
    }
    CFullScreenSwitch* frame = GetFullScreenSwitch();
    // The flag picks the direction. Entering saves the zoom before fitting the chart, and leaving
    // puts that zoom back, so the two branches have to stay a pair.
    if (m_fullScreen) {
        m_fullScreen = 0;
        if (frame != nullptr) frame->LeaveFullScreen();
        if (m_chartDispatch.IsAttached())
            ChartPut(m_chartDispatch, kViewCmdZoom, COleVariant(static_cast<short>(m_savedZoom)));
    } else {
        m_fullScreen = 1;
        if (frame != nullptr) frame->EnterFullScreen(1, this);
        SaveZoomAndFit();
    }
    UpdateLogicMenu(kChartMenu);
}

void CLogicFormView::SaveZoomAndFit() {
    if (!m_chartDispatch.IsAttached()) return;
    // Read before the fit, which changes the zoom; in the other order the fitted zoom would be the
    // one restored on leaving full screen.
    m_savedZoom = static_cast<short>(ChartLong(m_chartDispatch, kViewCmdZoom));
    ChartCall(m_chartDispatch, kViewCmdFit, {});
}

// ---- Find ------------------------------------------------------------------------------------

void CLogicFormView::OnFind() {
    // -1 stands for no hit yet, so a newly opened search does not go on from the box an earlier
    // one found.
    m_findIndex = -1;
    // Modeless; the dialog deletes itself when its window goes.
    auto* dialog = new CTopFindDialog(this);
    dialog->m_strCaption = CString(GetDataHost().LoadText(kViewCmdFindPrompt).c_str());
    // A failed create leaves no window whose end would delete the dialog, so it is deleted here
    // and m_findDialog keeps its earlier value.
    if (!dialog->CreateModeless()) {
        delete dialog;
        return;
    }
    dialog->ShowWindow(SW_SHOW);
    dialog->CenterWindow(this);
    // Kept as a window handle and not as a pointer, because the object deletes itself and a
    // pointer to it would dangle.
    m_findDialog = dialog->m_hWnd;
}

// lParam is the search text as a plain char pointer, read during this call, so the sender must
// keep it alive until the handler returns. The result is 1 for a hit, a miss and a null text
// alike, so it says nothing about success.
LRESULT CLogicFormView::OnFindNext(WPARAM, LPARAM lParam) {
    const char* search = reinterpret_cast<const char*>(lParam);
    const COleDispatchDriver& chart = m_chartDispatch;
    if (search == nullptr || !chart.IsAttached()) return 1;
    // Collected anew for each search in the chart's box order, so an index into texts is also the
    // position of the box in the control.
    std::vector<std::string> texts;
    for (long i = 0; i < ChartCount(chart, kViewCmdBoxes); ++i)
        texts.push_back(ChartText(ChartItem(chart, kViewCmdBoxes, i), kViewCmdBoxText));
    // The last hit can lie just past the end once a box is gone: with 5 boxes and a hit at 4,
    // deleting one leaves 4 texts, 4 equals 4, and the search starts over from -1.
    if (m_findIndex == static_cast<int>(texts.size())) m_findIndex = -1;
    const std::optional<int> found = LogicFindNextBox(texts, search, m_findIndex);
    // A miss leaves both the selection and m_findIndex alone, so the next search goes on from the
    // same place.
    if (!found) return 1;
    // Cleared first so that the box found does not join an earlier selection.
    ChartCall(chart, kViewCmdClearSelection, {});
    ChartCall(chart, kViewCmdSelect,
              {COleVariant(ChartItem(chart, kViewCmdBoxes, *found).m_lpDispatch)});
    m_findIndex = *found;
    return 1;
}

// ---- Background ------------------------------------------------------------------------------

void CLogicFormView::OnSetBackground() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (!chart.IsAttached()) return;
    const std::string filter = GetDataHost().LoadText(static_cast<int>(kViewCmdBackgroundFilter));
    CFileDialog dialog(TRUE, "gif", nullptr, kViewCmdOpenFlags, filter.c_str(), this);
    // Cancelling, or an empty path below, returns before the chart or m_modified is touched.
    if (RunModal(dialog) != IDOK) return;
    const std::string path = dialog.GetPathName().GetString();
    if (path.empty()) return;
    ChartPut(chart, kViewCmdBackground, COleVariant(path));
    ChartPut(chart, kViewCmdBackgroundMode, COleVariant(kViewCmdStretched));
    m_modified = 1;
}

void CLogicFormView::OnClearBackground() {
    if (!m_chartDispatch.IsAttached()) return;
    ChartPut(m_chartDispatch, kViewCmdBackground, COleVariant(std::string()));
    m_modified = 1;
}

void CLogicFormView::OnToggleBackScale() {
    if (m_pTopoFile == nullptr) return;
    // Any nonzero value becomes 0 and 0 becomes 1. Only the map's record changes here; the menu is
    // updated to match it.
    m_pTopoFile->m_nBackScaleByBox = m_pTopoFile->m_nBackScaleByBox ? 0 : 1;
    m_modified = 1;
    UpdateLogicMenu(kChartMenu);
}

// ---- Labels and direction heads ----------------------------------------------------------------

void CLogicFormView::OnDeviceLabelMode(UINT command) {
    const std::optional<int> mode = LogicDeviceLabelModeOfCommand(command);
    // A command that stands for no label mode gives an empty optional and changes nothing.
    if (!mode || m_pTopoFile == nullptr) return;
    // Stored before the relabelling, because RelabelDeviceNodes takes the mode from the record and
    // not from an argument.
    m_pTopoFile->m_nShowDeviceType = *mode;
    RelabelDeviceNodes();
    m_modified = 1;
}

// The caller must have made sure that m_pTopoFile is set: it is read for each device box without a
// test here.
void CLogicFormView::RelabelDeviceNodes() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (!chart.IsAttached()) return;
    CWaitCursor wait;
    for (long i = 0; i < ChartCount(chart, kViewCmdBoxes); ++i) {
        CLogicDevObj* node = FindNodeByBoxId(
            static_cast<int>(ChartLong(ChartItem(chart, kViewCmdBoxes, i), kViewCmdBoxTag)));
        // Boxes with no node, and nodes without a device such as quotas and child maps, keep their
        // text.
        if (node == nullptr || node->m_pDevice == nullptr) continue;
        node->SetBoxText(m_pTopoFile->m_nShowDeviceType, chart);
    }
}

void CLogicFormView::OnToggleLineLabels() {
    if (m_pTopoFile == nullptr) return;
    m_modified = 1;
    // Switched before heads is read, so the arrows get the new setting: 0 becomes 1, heads is true
    // and the arrow head is set to 2.
    m_pTopoFile->m_nShowLineOrg = m_pTopoFile->m_nShowLineOrg ? 0 : 1;
    const bool heads = m_pTopoFile->m_nShowLineOrg != 0;
    const COleDispatchDriver& chart = m_chartDispatch;
    // Walks the control's arrows and not m_lines, so that arrows no line object stands for change
    // their heads too.
    for (long i = ChartCount(chart, kViewCmdArrows) - 1; i >= 0; --i) {
        const COleDispatchDriver arrow = ChartItem(chart, kViewCmdArrows, i);
        const auto found = m_lines.find(static_cast<int>(ChartLong(arrow, kViewCmdArrowTag)));
        // A known line has its whole style applied again, colour and width included; for an arrow
        // without one there is nothing to take these from, so only its head is set.
        if (found != m_lines.end())
            found->second->ApplyToArrow(chart, heads);
        else
            ChartPut(arrow, kViewCmdArrowHead, COleVariant(heads ? 2 : 0));
    }
    UpdateLogicMenu(kChartMenu);
}

// ---- Zoom and layouts ------------------------------------------------------------------------

void CLogicFormView::ZoomStep(bool in) {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (!chart.IsAttached()) return;
    // Read before the zoom and written back after UpdateChartExtent, so the view keeps its scroll
    // position and not whatever the zoom and the new extent leave behind.
    const long x = ChartLong(chart, kViewCmdScrollX);
    const long y = ChartLong(chart, kViewCmdScrollY);
    ChartCall(chart, in ? kViewCmdZoomIn : kViewCmdZoomOut, {});
    UpdateChartExtent();
    ChartPut(chart, kViewCmdScrollX, COleVariant(static_cast<int>(x)));
    ChartPut(chart, kViewCmdScrollY, COleVariant(static_cast<int>(y)));
    m_modified = 1;
}

void CLogicFormView::OnZoomIn() { ZoomStep(true); }
void CLogicFormView::OnZoomOut() { ZoomStep(false); }

void CLogicFormView::OnSpringLayout() {
    if (!m_chartDispatch.IsAttached()) return;
    const COleDispatchDriver layout(AfxCreateObject("FlowChartPro.SpringLayout"));
    // Without the layout object the chart stays as it is.
    if (!layout.IsAttached()) return;
    ChartPut(layout, 2, COleVariant(100));
    // This value follows the size of the map: 12 nodes give 12.
    ChartPut(layout, 1, COleVariant(static_cast<int>(m_nodes.size())));
    ChartPut(layout, 3, COleVariant::Bool(true));
    ChartCall(m_chartDispatch, kViewCmdArrange, {COleVariant(layout.m_lpDispatch)});
    m_modified = 1;
}

// Unlike the spring layout, this sets no property and runs with the layout object's own defaults.
void CLogicFormView::OnLayeredLayout() {
    if (!m_chartDispatch.IsAttached()) return;
    const COleDispatchDriver layout(AfxCreateObject("FlowChartPro.LayeredLayout"));
    if (!layout.IsAttached()) return;
    ChartCall(m_chartDispatch, kViewCmdArrange, {COleVariant(layout.m_lpDispatch)});
    m_modified = 1;
}

// ---- The chart font --------------------------------------------------------------------------

void CLogicFormView::OnChartFont() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (m_pTopoFile == nullptr || !chart.IsAttached()) return;
    // The dialog is given the address of this record, so it has to live as long as the dialog
    // does.
    LOGFONT shown = LogicLogFontOf(ChartFontNow());
    CFontDialog dialog(&shown, kViewCmdFontFlags, nullptr, this);
    // A LOGFONT holds no colour, so the chart's present text colour is handed to the dialog
    // separately and read back from the same field after OK.
    dialog.m_cf.rgbColors = static_cast<COLORREF>(ChartLong(chart, kViewCmdTextColour));
    if (RunModal(dialog) != IDOK) return;
    const CMapFont chosen = LogicFontOfChoice(dialog.m_lf);
    // A font the control cannot have keeps the chart and the record as they were.
    if (!ChartPutFont(chart, chosen)) return;
    m_pTopoFile->m_font = chosen;
    const COLORREF colour = dialog.m_cf.rgbColors;
    ChartPut(chart, kViewCmdTextColour, COleVariant(static_cast<int>(colour)));
    // Boxes carry a text colour of their own, so it is written to each one besides the chart's.
    // The record above takes only the font.
    for (long i = 0; i < ChartCount(chart, kViewCmdBoxes); ++i)
        ChartPut(ChartItem(chart, kViewCmdBoxes, i), kViewCmdBoxTextColour,
                 COleVariant(static_cast<int>(colour)));
    m_modified = 1;
}
