// The topology editor's commands on the chart as a whole: full screen, the background picture,
// the node label mode, link direction heads, save, picture export, zoom, the layouts, the chart
// font, and the chart's keys.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/data_host.h"
#include "console/frame/full_screen_switch.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topoly.h"
#include "console/pages/view/hq_mini_center_view.h"
#include "platform/codepage.h"
#include "platform/control_factory.h"
#include "platform/file_dialog.h"
#include "platform/font_dialog.h"
#include "platform/ole_font.h"

namespace {

constexpr DISPID kViewChartArrows = 14;
constexpr DISPID kViewChartBoxes = 15;
constexpr DISPID kViewChartSelection = 53;
constexpr DISPID kChartScrollX = 27;
constexpr DISPID kChartScrollY = 28;
constexpr DISPID kChartZoomFactor = 30;
constexpr DISPID kChartZoomIn = 31;
constexpr DISPID kChartZoomOut = 32;
constexpr DISPID kChartBackground = 33;
constexpr DISPID kChartBackgroundMode = 13;
constexpr DISPID kChartArrange = 187;
constexpr DISPID kChartViewRect = 140;
constexpr DISPID kChartSetViewRect = 204;
// The background picture is stretched over the document.
constexpr int kBackgroundStretched = 4098;
// The compact centre's parent is asked to toggle its full screen.
constexpr UINT kCompactCommandMessage = 2045;
constexpr WPARAM kCompactFullScreen = 333;
// File dialogs: hide read-only, overwrite prompt, file must exist.
constexpr DWORD kChartFileFlags = 4102;
// Keys of the chart's key event.
constexpr long kKeyEscape = 27;
constexpr long kKeyLeft = 37;
constexpr long kKeyUp = 38;
constexpr long kKeyRight = 39;
constexpr long kKeyDown = 40;
constexpr long kModifierShift = 1;
constexpr DISPID kChartFont = -512;
constexpr DISPID kChartTextColour = 16;
// Screen fonts with effects (the colour).
constexpr DWORD kChartFontFlags = 257;

}  // namespace

// Turns a map label into a proposed file name by replacing each character Windows forbids, and the
// single quote, with a dash: "LAN:1/2" becomes "LAN-1-2". An empty label stays empty.
std::string CTopoFormView::CleanPictureName(std::string_view label) {
    std::string name(label);
    for (char& c : name)
        if (std::string_view("\\/:*?\"'<>|").find(c) != std::string_view::npos) c = '-';
    // "." and ".." name folders, not a file: a label of dots alone is proposed as dashes. The
    // dialog takes the name as a C string, so what stands before a NUL is what counts.
    const std::size_t shown = std::min(name.find('\0'), name.size());
    // With ".." shown is 2 and no other character is found, so the result is "--"; "..a" has one
    // at index 2, below shown = 3, and is kept. When there is no NUL, shown is the full length.
    if (shown > 0 && name.find_first_not_of('.') >= shown)
        std::fill(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(shown), '-');
    return name;
}

// Path is meaningful only when the result is true. A function set in m_chooseFile replaces the
// dialog entirely, and its result is passed on as it is.
bool CTopoFormView::ChooseChartFile(bool open, const char* extension, const std::string& name,
                                    unsigned filterText, std::string& path) {
    if (m_chooseFile) return m_chooseFile(open, extension, name, filterText, path);
    const std::string filter = GetDataHost().LoadText(static_cast<int>(filterText));
    // An empty name is passed as null, so the dialog gets no proposal at all.
    CFileDialog dialog(open ? TRUE : FALSE, extension, name.empty() ? nullptr : name.c_str(),
                       kChartFileFlags, filter.c_str(), this);
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName().GetString();
    return !path.empty();
}

// ---- Full screen -----------------------------------------------------------------------------

void CTopoFormView::OnFullScreen() {
    if (InCompactFrame()) {
        // The compact frame runs its own full screen, so the request goes to the grandparent
        // window and m_bFullScreen is left alone. The message is posted, so this call does not
        // wait for the switch.
        if (CWnd* centre = GetParent(); centre != nullptr && centre->GetParent() != nullptr)
            centre->GetParent()->PostMessage(kCompactCommandMessage, kCompactFullScreen, 0);
    } else if (m_bFullScreen) {
        LeaveFullScreen();
    } else {
        // Set before the frame is called, so code that runs during the switch already sees the new
        // state.
        m_bFullScreen = 1;
        if (CFullScreenSwitch* frame = GetFullScreenSwitch()) frame->EnterFullScreen(1, this);
        SaveZoomAndFitView();
    }
    UpdateChartMenu(kChartBar);
}

// Clears the flag and tells the frame, but does not touch the zoom: OnRestoreZoom puts that back
// when the frame's message arrives.
void CTopoFormView::LeaveFullScreen() {
    m_bFullScreen = 0;
    if (CFullScreenSwitch* frame = GetFullScreenSwitch()) frame->LeaveFullScreen();
}

void CTopoFormView::SaveZoomAndFitView() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (!chart.IsAttached()) return;
    // A named object, so it lives until the function returns and spans the chart calls below; an
    // unnamed temporary would be gone at the end of this statement.
    const SelfEdit own(*this);
    // Read before the view rectangle is set. Fitting the view can change the zoom, and
    // OnRestoreZoom would then bring back the fitted value instead of the user's.
    m_nZoom = static_cast<short>(ChartLong(chart, kChartZoomFactor));
    const COleDispatchDriver rect = chart.Get(kChartViewRect);
    ChartCall(chart, kChartSetViewRect,
              {COleVariant(static_cast<int>(ChartLong(rect, 1))),
               COleVariant(static_cast<int>(ChartLong(rect, 2))),
               COleVariant(static_cast<int>(ChartLong(rect, 3))),
               COleVariant(static_cast<int>(ChartLong(rect, 4)))});
}

LRESULT CTopoFormView::OnRestoreZoom(WPARAM, LPARAM) {
    // The frame tells the shown window that full screen ended.
    m_bFullScreen = 0;
    if (m_chartDispatch.IsAttached()) {
        const SelfEdit own(*this);
        ChartPut(m_chartDispatch, kChartZoomFactor, COleVariant(static_cast<int>(m_nZoom)));
    }
    UpdateChartMenu(kChartBar);
    return 1;
}

// ---- Background, labels, direction -----------------------------------------------------------

void CTopoFormView::OnLoadBackground() {
    if (m_pTopoly == nullptr) return;
    std::string path;
    // A cancelled dialog ends here, with neither the picture nor the modified flag changed.
    if (!ChooseChartFile(true, "gif", std::string(), kTextBackgroundFilter, path)) return;
    ChartPut(m_chartDispatch, kChartBackground, COleVariant(path));
    ChartPut(m_chartDispatch, kChartBackgroundMode, COleVariant(kBackgroundStretched));
    m_bModified = 1;
}

void CTopoFormView::OnClearBackground() {
    if (m_pTopoly == nullptr) return;
    ChartPut(m_chartDispatch, kChartBackground, COleVariant(std::string()));
}

void CTopoFormView::OnToggleBackScale() {
    if (m_pTopoly == nullptr) return;
    m_pTopoly->m_bBackScaleByBox = m_pTopoly->m_bBackScaleByBox == 0 ? 1 : 0;
    m_bModified = 1;
    UpdateChartMenu(kChartBar);
}

// The mode is stored first because RelabelDeviceNodes takes it from m_pTopoly, not from an
// argument. The modified flag is set there too.
void CTopoFormView::SetDeviceLabelMode(int mode) {
    if (m_pTopoly == nullptr) return;
    m_pTopoly->m_nShowDeviceType = mode;
    RelabelDeviceNodes();
}

// The menu's order is not the modes' order: 425 stores 6 and 426 stores 3.
void CTopoFormView::OnLabelModeName() { SetDeviceLabelMode(0); }
void CTopoFormView::OnLabelModeAddress() { SetDeviceLabelMode(1); }
void CTopoFormView::OnLabelModeBoth() { SetDeviceLabelMode(2); }
void CTopoFormView::OnLabelModeType() { SetDeviceLabelMode(3); }
void CTopoFormView::OnLabelModeNone() { SetDeviceLabelMode(6); }

// Rewrites the label of each box whose node is found in the data document, using the map's current
// mode. Boxes with a negative id or without a node are passed over.
void CTopoFormView::RelabelDeviceNodes() {
    if (m_pTopoly == nullptr) return;
    CWaitCursor wait;
    const COleDispatchDriver& chart = m_chartDispatch;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    const long count = ChartCount(chart, kViewChartBoxes);
    for (long i = 0; i < count; ++i) {
        const COleDispatchDriver box = ChartItem(chart, kViewChartBoxes, i);
        const int id = static_cast<int>(ChartLong(box, 11));
        if (id < 0) continue;
        CTopoDevObj* node = FindNodeByBoxId(id);
        if (node == nullptr) continue;
        // Hubs, child maps and static devices keep their text.
        CCommObj* object = nullptr;
        // A result other than 0 means the key is no known object. With no application at all,
        // every box is passed over in the same way.
        if (app == nullptr || app->GetDataDocument().FindCommObj(node->GetKey(), object) != 0)
            continue;
        // The box in hand takes the text: no second look-up of it by id.
        ChartPut(box, 7, COleVariant(node->MakeLabel(m_pTopoly->m_nShowDeviceType)));
    }
    m_bModified = 1;
}

void CTopoFormView::OnToggleLineDirection() {
    if (m_pTopoly == nullptr) return;
    m_bModified = 1;
    m_pTopoly->m_bShowLineOrg = m_pTopoly->m_bShowLineOrg ? 0 : 1;
    // Taken after the flip, so the loop draws the new setting: a map that had m_bShowLineOrg at 0
    // now gets heads.
    const bool heads = m_pTopoly->m_bShowLineOrg != 0;
    const COleDispatchDriver& chart = m_chartDispatch;
    for (long i = ChartCount(chart, kViewChartArrows) - 1; i >= 0; --i) {
        const COleDispatchDriver arrow = ChartItem(chart, kViewChartArrows, i);
        // An arrow with a line object is redrawn through it, while one without has its head
        // property set directly, to 2 with heads and 0 without.
        if (CTopoLine* line = LineOfArrow(arrow))
            line->UpdateArrow(chart, heads);
        else
            ChartPut(arrow, 11, COleVariant(heads ? 2 : 0));
    }
    UpdateChartMenu(kChartBar);
}

// ---- Save and export -------------------------------------------------------------------------

void CTopoFormView::OnSave() {
    if (m_pTopoly == nullptr) return;
    // The notice appears only after SaveTopology reports success; on false nothing is said here.
    if (SaveTopology()) Ask(GetDataHost().LoadText(kTextSavedNotice), 0);
}

void CTopoFormView::OnExportPicture() {
    if (m_pTopoly == nullptr) return;
    std::string path;
    // The label passes through CleanPictureName first, since a map's label may hold characters
    // that a file name cannot.
    if (!ChooseChartFile(false, "jpg", CleanPictureName(m_pTopoly->m_strLabel), kTextPictureFilter,
                         path))
        return;
    ExportChartPicture(m_chartDispatch, path);
}

// ---- Zoom and layouts ------------------------------------------------------------------------

void CTopoFormView::ZoomStep(bool in) {
    if (m_pTopoly == nullptr) return;
    const COleDispatchDriver& chart = m_chartDispatch;
    // The scroll position is read before zooming, because both the zoom and the new document
    // extents may move it.
    const long x = ChartLong(chart, kChartScrollX);
    const long y = ChartLong(chart, kChartScrollY);
    ChartCall(chart, in ? kChartZoomIn : kChartZoomOut, {});
    UpdateDocExtents();
    // Put back last, once the extents fit the new zoom; written earlier, it could be moved again
    // by UpdateDocExtents.
    ChartPut(chart, kChartScrollX, COleVariant(static_cast<int>(x)));
    ChartPut(chart, kChartScrollY, COleVariant(static_cast<int>(y)));
    m_bModified = 1;
}

void CTopoFormView::OnZoomIn() { ZoomStep(true); }
void CTopoFormView::OnZoomOut() { ZoomStep(false); }

void CTopoFormView::OnSpringLayout() {
    if (m_pTopoly == nullptr) return;
    const COleDispatchDriver layout(AfxCreateObject("FlowChartPro.SpringLayout"));
    if (layout.IsAttached()) {
        ChartPut(layout, 6, COleVariant::Bool(true));
        ChartPut(layout, 2, COleVariant(100));
        // This setting follows the size of the map: 40 nodes give 40, 200 nodes give 200.
        ChartPut(layout, 1, COleVariant(static_cast<int>(m_nodes.size())));
        ChartPut(layout, 3, COleVariant::Bool(true));
    }
    ChartCall(m_chartDispatch, kChartArrange, {COleVariant(layout.m_lpDispatch)});
    RefreshAfterLayout();
}

void CTopoFormView::OnLayeredLayout() {
    if (m_pTopoly == nullptr) return;
    const COleDispatchDriver layout(AfxCreateObject("FlowChartPro.LayeredLayout"));
    ChartCall(m_chartDispatch, kChartArrange, {COleVariant(layout.m_lpDispatch)});
    RefreshAfterLayout();
}

// Expects m_pTopoly to be set; both layout commands test it before they call.
void CTopoFormView::RefreshAfterLayout() {
    const COleDispatchDriver& chart = m_chartDispatch;
    for (long i = ChartCount(chart, kViewChartArrows) - 1; i >= 0; --i) {
        CTopoLine* line = LineOfArrow(ChartItem(chart, kViewChartArrows, i));
        if (line == nullptr) continue;
        line->UpdateArrow(chart, m_pTopoly->m_bShowLineOrg != 0);
        SpreadArrowById(line->m_nArrowId);
        break;
    }
    m_bModified = 1;
}

// ---- The chart font --------------------------------------------------------------------------

LONG CTopoFormView::FontHeightOfSize(long long size) {
    // The size's low 32 bits, in 1/10000 point; 96 pixels an inch, 72 points.
    return static_cast<LONG>(static_cast<std::int64_t>(static_cast<std::uint32_t>(size)) * 96 /
                             720000);
}

// The inverse of FontHeightOfSize for whole pixels, at 7500 units each. A LOGFONT height may be
// negative, so its magnitude counts: -16 and 16 both give 120000. Sizes that were rounded down do
// not come back exactly: 10 points becomes 13 pixels, and 13 pixels is 97500, or 9.75 points.
long long CTopoFormView::FontSizeOfHeight(LONG height) {
    // Widened before the sign is changed, as the lowest LONG has no positive counterpart in 32
    // bits.
    const std::int64_t pixels = height < 0 ? -static_cast<std::int64_t>(height) : height;
    // The high word of the currency stays 0.
    return static_cast<long long>(static_cast<std::uint32_t>(pixels * 720000 / 96));
}

// A function set in m_runFontDialog stands in for the modal dialog; its result is compared with
// IDOK just as the dialog's own is.
INT_PTR CTopoFormView::RunFontDialog(CFontDialog& dialog) {
    return m_runFontDialog ? m_runFontDialog(dialog) : dialog.DoModal();
}

void CTopoFormView::OnChartFont() {
    if (m_pTopoly == nullptr) return;
    const COleDispatchDriver& chart = m_chartDispatch;
    const COleDispatchDriver font = chart.Get(kChartFont);
    // Zeroed, so the fields not filled in below reach the dialog as 0.
    LOGFONT shown{};
    shown.lfStrikeOut = ChartLong(font, 6) != 0 ? 1 : 0;
    shown.lfItalic = ChartLong(font, 4) != 0 ? 1 : 0;
    shown.lfUnderline = ChartLong(font, 5) != 0 ? 1 : 0;
    shown.lfWeight = ChartLong(font, 7);
    shown.lfCharSet = static_cast<BYTE>(ChartLong(font, 8));
    COleVariant size;
    long long currency = 0;
    // If the size cannot be read, currency stays 0 and so does the height given to the dialog.
    if (font.GetProperty(2, &size) == S_OK) size.ToInt64(&currency);
    shown.lfHeight = FontHeightOfSize(currency);
    const std::string face = ChartText(font, 0);
    // The face name buffer is fixed, so a longer name is cut to fit; snprintf still ends it with a
    // NUL.
    std::snprintf(shown.lfFaceName, sizeof shown.lfFaceName, "%s", face.c_str());
    CFontDialog dialog(&shown, kChartFontFlags, nullptr, this);
    dialog.m_cf.rgbColors = static_cast<COLORREF>(ChartLong(chart, kChartTextColour));
    // Cancelling returns before the map's font description or the chart is touched.
    if (RunFontDialog(dialog) != IDOK) return;
    const LOGFONT& chosen = dialog.m_lf;
    CMapFont& description = m_pTopoly->m_font;
    description.face = chosen.lfFaceName;
    // Converted back to 1/10000 points, the unit the size was read in, so the description does not
    // store the dialog's pixels.
    description.height = FontSizeOfHeight(chosen.lfHeight);
    description.weight = static_cast<std::uint16_t>(chosen.lfWeight);
    description.charset = chosen.lfCharSet;
    description.italic = chosen.lfItalic;
    description.underline = chosen.lfUnderline;
    description.strikethrough = chosen.lfStrikeOut;
    const std::shared_ptr<IDispatch> made = ChartFontOf(description);
    // A font the control cannot have keeps the chart as it was.
    if (made == nullptr) return;
    ChartPut(chart, kChartFont, COleVariant(made));
    const COLORREF colour = dialog.m_cf.rgbColors;
    ChartPut(chart, kChartTextColour, COleVariant(static_cast<int>(colour)));
    // Each existing box is given the colour as well, since the chart's text colour was set as a
    // separate property.
    for (long i = 0; i < ChartCount(chart, kViewChartBoxes); ++i)
        ChartPut(ChartItem(chart, kViewChartBoxes, i), 8, COleVariant(static_cast<int>(colour)));
    m_bModified = 1;
}

// ---- Keys ------------------------------------------------------------------------------------

void CTopoFormView::OnChartKeyDown(long key, long modifier) {
    // Escape leaves full screen only when it is on, and the menu is updated either way. There is
    // no return here, so the key also goes on to the selection loop below.
    if (key == kKeyEscape) {
        if (m_bFullScreen) LeaveFullScreen();
        UpdateChartMenu(kChartBar);
    }
    const COleDispatchDriver& chart = m_chartDispatch;
    const COleDispatchDriver selection = chart.Get(kViewChartSelection);
    // Member 1 is the count of selected items; with nothing selected the loop does not run and the
    // modified flag stays as it was.
    for (long i = ChartLong(selection, 1) - 1; i >= 0; --i) {
        const COleDispatchDriver item =
            ChartObject(selection, 0, {COleVariant(static_cast<int>(i))});
        // The modifier must be Shift exactly; the test compares the whole value, so Shift together
        // with another key does not resize.
        if (modifier == kModifierShift &&
            (key == kKeyLeft || key == kKeyUp || key == kKeyRight || key == kKeyDown)) {
            const RECT bounds = ChartBounds(item, 26);
            long width = bounds.right - bounds.left;
            long height = bounds.bottom - bounds.top;
            // One key press changes one dimension by one chart unit: a 60 by 40 item becomes 61 by
            // 40 on Shift+Right and 60 by 39 on Shift+Up.
            if (key == kKeyDown) ++height;
            if (key == kKeyUp) --height;
            if (key == kKeyLeft) --width;
            if (key == kKeyRight) ++width;
            ChartCall(
                item, 63,
                {COleVariant(static_cast<int>(width)), COleVariant(static_cast<int>(height))});
        }
        // Any key on a selection marks the map modified.
        m_bModified = 1;
    }
}
