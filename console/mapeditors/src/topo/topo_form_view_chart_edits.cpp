// The topology editor's commands that change what the chart holds or how it looks: static
// devices (402), containers (403-406), map lines (393), box and line fonts (456, 455), the
// background colour (419), picture sets (408, 409), the map style (477, 478) and the way to the
// parent map (437).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console/data/data_host.h"
#include "console/mapeditors/select_dev_img_dialog.h"
#include "console/mapeditors/static_dev_dialog.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/mapeditors/topo_logic_line_dialog.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/dev_img.h"
#include "console/maps/logic_line.h"
#include "console/maps/map_files.h"
#include "console/maps/static_dev.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topoly.h"
#include "foundation/values/time_face.h"
#include "platform/color_dialog.h"
#include "platform/font_dialog.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace {

constexpr int kEditTimePatternText = 185;
constexpr int kEditChanged = 2;
constexpr int kEditDeleted = 1;
constexpr DISPID kEditFont = -512;
constexpr DISPID kEditBoxTextColour = 8;
constexpr DISPID kEditArrowTextColour = 7;
constexpr DISPID kEditChartBack = 9;
constexpr DISPID kEditChartTextColour = 16;
constexpr DWORD kEditFontFlags = 257;  // screen fonts, effects
constexpr const char* kEditContainerKey = "contain";
constexpr int kEditContainerSize = 100;
constexpr COLORREF kEditContainerFill = 0xFFFFFF;
constexpr int kEditTrafficLineType = 5;

std::string EditStamp() {
    return vorn::TimeFace::GetNowTime().FormatPattern(GetDataHost().LoadText(kEditTimePatternText));
}

// A chart font object (or a stored description) as the font dialog's starting font.
LOGFONT LogFontOfChartFont(const COleDispatchDriver& font) {
    LOGFONT shown{};
    shown.lfStrikeOut = ChartLong(font, 6) != 0 ? 1 : 0;
    shown.lfItalic = ChartLong(font, 4) != 0 ? 1 : 0;
    shown.lfUnderline = ChartLong(font, 5) != 0 ? 1 : 0;
    shown.lfWeight = ChartLong(font, 7);
    shown.lfCharSet = static_cast<BYTE>(ChartLong(font, 8));
    COleVariant size;
    long long currency = 0;
    if (font.GetProperty(2, &size) == S_OK) size.ToInt64(&currency);
    shown.lfHeight = CTopoFormView::FontHeightOfSize(currency);
    std::snprintf(shown.lfFaceName, sizeof shown.lfFaceName, "%s", ChartText(font, 0).c_str());
    return shown;
}

LOGFONT LogFontOfDescription(const CMapFont& font) {
    LOGFONT shown{};
    shown.lfStrikeOut = font.strikethrough != 0 ? 1 : 0;
    shown.lfItalic = font.italic != 0 ? 1 : 0;
    shown.lfUnderline = font.underline != 0 ? 1 : 0;
    shown.lfWeight = font.weight;
    shown.lfCharSet = static_cast<BYTE>(font.charset);
    shown.lfHeight = CTopoFormView::FontHeightOfSize(font.height);
    std::snprintf(shown.lfFaceName, sizeof shown.lfFaceName, "%s", font.face.c_str());
    return shown;
}

// The chosen font as a stored description: the face cut to its 32-character field.
CMapFont DescriptionOfLogFont(const LOGFONT& chosen) {
    CMapFont description;
    char face[32]{};
    std::snprintf(face, sizeof face, "%s", chosen.lfFaceName);
    description.face = face;
    description.height = CTopoFormView::FontSizeOfHeight(chosen.lfHeight);
    description.weight = static_cast<std::uint16_t>(chosen.lfWeight);
    description.charset = chosen.lfCharSet;
    description.italic = chosen.lfItalic;
    description.underline = chosen.lfUnderline;
    description.strikethrough = chosen.lfStrikeOut;
    return description;
}

}  // namespace

// ---- Static devices and containers -------------------------------------------------------------

void CTopoFormView::OnAddStaticDevice() {
    if (m_pTopoly == nullptr) return;
    CStaticDevDialog dialog(this);
    dialog.m_nCaptionFlag = 0;
    if (RunStaticDialog(dialog) != IDOK || m_pTopoly == nullptr) return;
    auto device = std::make_unique<CStaticDev>();
    device->m_nEditState = kEditChanged;
    device->m_strText = dialog.m_strName.GetString();
    device->m_strImgFile = dialog.m_strPicture.GetString();
    device->m_bHaveImg = device->m_strImgFile.empty() ? 0 : 1;
    device->m_strUpdateTime = EditStamp();
    CStaticDev* raw = device.get();
    m_pTopoly->m_staticDevs.push_back(std::move(device));
    std::unique_ptr<CTopoDevObj> node = MakeNode();
    if (node == nullptr) return;
    node->CreateStaticBox(raw, m_nPlaceX, m_nPlaceY, m_chartDispatch);
    m_bModified = 1;
    if (node->m_nBoxId >= 0) AddNode(std::move(node));
}

void CTopoFormView::OnAddContainer() {
    if (m_pTopoly == nullptr) return;
    const COleDispatchDriver& chart = m_chartDispatch;
    const int id = NextChartBoxId(chart);
    const COleDispatchDriver box = ChartObject(
        chart, 22,
        {COleVariant(static_cast<int>(m_ptPopup.x)), COleVariant(static_cast<int>(m_ptPopup.y)),
         COleVariant(kEditContainerSize), COleVariant(kEditContainerSize)});
    if (!box.IsAttached()) return;
    ChartPut(box, 61, COleVariant(kEditContainerKey));
    ChartPut(box, 11, COleVariant(id));
    ChartPut(box, 4, COleVariant(static_cast<int>(kEditContainerFill)));
    for (DISPID look : {DISPID(85), DISPID(5), DISPID(39), DISPID(40)})
        ChartPut(box, look, COleVariant(0));
    const COleDispatchDriver group = ChartObject(chart, 78, {COleVariant(box.m_lpDispatch)});
    if (group.IsAttached()) ChartPut(group, 10, COleVariant(id));
    ChartCall(box, 21, {});
}

// The group of the clicked container releases every item but its container; empty when it has
// none.
COleDispatchDriver CTopoFormView::ReleaseContainerItems() {
    const COleDispatchDriver group = ChartObject(m_chartDispatch, 135, {COleVariant(m_nClickedId)});
    if (!group.IsAttached()) return group;
    const long master = ChartLong(group.Get(1), 11);
    const COleDispatchDriver attached = group.Get(8);
    for (long i = ChartLong(attached, 1) - 1; i >= 0; --i) {
        const COleDispatchDriver item =
            ChartObject(attached, 0, {COleVariant(static_cast<int>(i))});
        if (ChartLong(item, 11) != master) ChartCall(group, 6, {COleVariant(item.m_lpDispatch)});
    }
    return group;
}

void CTopoFormView::OnContainerTakeSelection() {
    const COleDispatchDriver group = ReleaseContainerItems();
    if (!group.IsAttached()) return;
    const long master = ChartLong(group.Get(1), 11);
    const COleDispatchDriver& chart = m_chartDispatch;
    for (long i = ChartCount(chart, 53) - 1; i >= 0; --i) {
        const COleDispatchDriver item = ChartItem(chart, 53, i);
        if (ChartLong(item, 11) != master) ChartCall(group, 4, {COleVariant(item.m_lpDispatch)});
    }
}

void CTopoFormView::OnContainerReleaseAll() { ReleaseContainerItems(); }

void CTopoFormView::OnDeleteContainer() {
    const COleDispatchDriver& chart = m_chartDispatch;
    const COleDispatchDriver box = ChartObject(chart, 24, {COleVariant(m_nClickedId)});
    if (!box.IsAttached()) return;
    // Deleting the container ends its group: the items it held stay on the chart, released.
    m_bBinding = 1;
    ChartCall(chart, 58, {COleVariant(box.m_lpDispatch)});
    m_bBinding = 0;
}

// ---- Map lines ---------------------------------------------------------------------------------

void CTopoFormView::OnAddLogicLine() {
    if (m_pTopoly == nullptr) return;
    CTopoLogicLineDialog dialog(this);
    dialog.m_pEditor = this;
    if (m_nClickedId >= 0) dialog.m_pSource = FindNodeByBoxId(m_nClickedId);
    if (RunMapLineDialog(dialog) != IDOK || m_pTopoly == nullptr) return;
    if (dialog.m_pSource == nullptr || dialog.m_pDestination == nullptr) return;
    auto mapLine = std::make_unique<CLogicLine>();
    mapLine->m_strSrcId = dialog.m_pSource->GetKey();
    mapLine->m_strDesId = dialog.m_pDestination->GetKey();
    mapLine->m_dependencies.clear();
    for (const std::string& id : dialog.m_monitors) mapLine->m_dependencies.push_back(id);
    CLogicLine* raw = mapLine.get();
    m_pTopoly->m_lines.push_back(std::move(mapLine));

    const COleDispatchDriver& chart = m_chartDispatch;
    auto* line = new CTopoLine();
    m_mapLineObjects.push_back(line);
    const long before = ChartCount(chart, 14);
    line->BindLogicLine(dialog.m_pSource, dialog.m_pDestination, raw, chart,
                        m_pTopoly->m_bShowLineOrg != 0);
    // Every map-line arrow has arrow id 0: the line takes the arrow just drawn, the chart's last.
    const long after = ChartCount(chart, 14);
    if (after > before) {
        const COleDispatchDriver arrow = ChartItem(chart, 14, after - 1);
        ChartPut(arrow, 43, COleVariant::Int64(reinterpret_cast<std::intptr_t>(line)));
        ChartPut(arrow, 44, COleVariant(line->GetId()));
    }
    BindLogicLineState(*line, raw);
    if (m_pTopoly->m_nShowLineType == kEditTrafficLineType) UpdateLogicLineTrafficText(*line);
    line->UpdateArrow(chart, m_pTopoly->m_bShowLineOrg != 0);
    m_bModified = 1;
}

// ---- Fonts and colours -------------------------------------------------------------------------

void CTopoFormView::OnBoxFont() {
    if (m_pTopoly == nullptr || FindNodeByBoxId(m_nClickedId) == nullptr) return;
    const COleDispatchDriver box = ChartObject(m_chartDispatch, 24, {COleVariant(m_nClickedId)});
    if (!box.IsAttached()) return;
    LOGFONT shown = LogFontOfChartFont(box.Get(kEditFont));
    CFontDialog dialog(&shown, kEditFontFlags, nullptr, this);
    dialog.m_cf.rgbColors = static_cast<COLORREF>(ChartLong(box, kEditBoxTextColour));
    if (RunFontDialog(dialog) != IDOK) return;
    const std::shared_ptr<IDispatch> made = ChartFontOf(DescriptionOfLogFont(dialog.m_lf));
    // A font the control cannot have leaves the box and the modified flag as they were.
    if (made == nullptr) return;
    ChartPut(box, kEditBoxTextColour, COleVariant(static_cast<int>(dialog.m_cf.rgbColors)));
    ChartPut(box, kEditFont, COleVariant(made));
    m_bModified = 1;
}

void CTopoFormView::OnLineFont() {
    if (m_pTopoly == nullptr) return;
    CTopoly& map = *m_pTopoly;
    const COleDispatchDriver& chart = m_chartDispatch;
    LOGFONT shown = map.m_bSetLineFont != 0 ? LogFontOfDescription(map.m_lineFont)
                                            : LogFontOfChartFont(chart.Get(kEditFont));
    CFontDialog dialog(&shown, kEditFontFlags, nullptr, this);
    dialog.m_cf.rgbColors = static_cast<COLORREF>(ChartLong(chart, kEditChartTextColour));
    if (RunFontDialog(dialog) != IDOK || m_pTopoly == nullptr) return;
    map.m_lineFont = DescriptionOfLogFont(dialog.m_lf);
    const std::shared_ptr<IDispatch> made = ChartFontOf(map.m_lineFont);
    if (made == nullptr) return;
    const int colour = static_cast<int>(dialog.m_cf.rgbColors);
    for (long i = ChartCount(chart, 14) - 1; i >= 0; --i) {
        const COleDispatchDriver arrow = ChartItem(chart, 14, i);
        ChartPut(arrow, kEditFont, COleVariant(made));
        ChartPut(arrow, kEditArrowTextColour, COleVariant(colour));
    }
    map.m_bSetLineFont = 1;
    m_bModified = 1;
}

INT_PTR CTopoFormView::RunColourDialog(CColorDialog& dialog) {
    return m_runColourDialog ? m_runColourDialog(dialog) : dialog.DoModal();
}

void CTopoFormView::OnBackgroundColour() {
    if (m_pTopoly == nullptr) return;
    const COleDispatchDriver& chart = m_chartDispatch;
    CColorDialog dialog(static_cast<COLORREF>(ChartLong(chart, kEditChartBack)),
                        CC_FULLOPEN | CC_ANYCOLOR, this);
    if (RunColourDialog(dialog) != IDOK) return;
    ChartPut(chart, kEditChartBack, COleVariant(static_cast<int>(dialog.GetColor())));
    m_bModified = 1;
}

// ---- Picture sets ------------------------------------------------------------------------------

INT_PTR CTopoFormView::RunPictureSetDialog(CSelectDevImgDialog& dialog) {
    return m_runPictureSetDialog ? m_runPictureSetDialog(dialog) : dialog.DoModal();
}

void CTopoFormView::OnSelectDeviceImages() {
    if (m_pTopoly == nullptr) return;
    m_bModified = 1;
    ApplyDeviceImageSet();
}

void CTopoFormView::ApplyDeviceImageSet() {
    if (m_pTopoly == nullptr || FindNodeByBoxId(m_nClickedId) == nullptr) return;
    CTopoly& map = *m_pTopoly;
    const COleDispatchDriver& chart = m_chartDispatch;
    std::vector<CTopoDevObj*> selected;
    for (long i = 0; i < ChartCount(chart, 53); ++i)
        if (CTopoDevObj* node =
                FindNodeByBoxId(static_cast<int>(ChartLong(ChartItem(chart, 53, i), 11))))
            selected.push_back(node);
    CSelectDevImgDialog dialog(this);
    dialog.m_strSetName = map.m_strId.c_str();
    for (CTopoDevObj* node : selected)
        if (node->m_pDevice != nullptr || node->m_pSubTopo != nullptr)
            dialog.m_kindNames.push_back(node->GetKey());
    if (dialog.m_kindNames.empty()) return;
    if (RunPictureSetDialog(dialog) != IDOK || m_pTopoly != &map) return;
    const std::string format = dialog.m_strExtension.GetString();
    for (CTopoDevObj* node : selected) {
        const std::string key = node->GetKey();
        std::unique_ptr<CDevImg>& record = map.m_devImgs[key];
        if (record == nullptr) record = std::make_unique<CDevImg>();
        record->m_nEditState = kEditChanged;
        record->m_strId = key;
        record->m_strFormat = format;
        record->m_strUpdateTime = EditStamp();
        const std::string folder = record->SetFolder(map.m_strId);
        if (MakeMapFolder(MapPictureFolder(map.m_strId)) && MakeMapFolder(folder))
            WritePrivateProfileString("main", "updatetime", record->m_strUpdateTime.c_str(),
                                      tarvex::join_path(folder, "update.ini").c_str());
        node->Refresh(map.m_nShowDeviceType, chart, &map);
    }
}

void CTopoFormView::OnResetDeviceImages() {
    if (m_pTopoly == nullptr) return;
    CTopoly& map = *m_pTopoly;
    const COleDispatchDriver& chart = m_chartDispatch;
    bool dropped = false;
    for (long i = 0; i < ChartCount(chart, 53); ++i) {
        CTopoDevObj* node =
            FindNodeByBoxId(static_cast<int>(ChartLong(ChartItem(chart, 53, i), 11)));
        if (node == nullptr) continue;
        const std::string key = node->GetKey();
        const auto record = map.m_devImgs.find(key);
        if (key.empty() || record == map.m_devImgs.end() || record->second == nullptr) continue;
        record->second->m_nEditState = kEditDeleted;
        if (node->m_pDevice != nullptr) node->Refresh(map.m_nShowDeviceType, chart, &map);
        dropped = true;
    }
    if (dropped) m_bModified = 1;
}

// ---- The map's style and its parent ------------------------------------------------------------

void CTopoFormView::SetShowStyle(int style) {
    if (m_pTopoly == nullptr || m_pTopoly->m_nShowStyle == style) return;
    m_pTopoly->m_nShowStyle = style;
    m_bModified = 1;
    UpdateChartMenu(kChartBar);
}

void CTopoFormView::OnSetShowStyle1() { SetShowStyle(1); }
void CTopoFormView::OnSetShowStyle2() { SetShowStyle(2); }

void CTopoFormView::OnGoToParentMap() {
    if (m_pTopoly == nullptr) return;
    // The id without its last two parts ("<owner>.ST.<n>"); a part not there leaves the id.
    std::string parent = m_pTopoly->m_strId;
    for (int i = 0; i < 2; ++i)
        if (const std::size_t dot = parent.rfind('.'); dot != std::string::npos) parent.erase(dot);
    SelectAndShowMap(parent);
}
