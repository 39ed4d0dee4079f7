// The logic map editor's commands on objects: adding devices (391/548), quotas (395 and each
// confirmed quota, 0x855), static devices (402) and lines (392/551); editing the clicked static
// device or device (450), its state pop-up (451), deleting the selected boxes (452), a box's font
// (456); editing (471), deleting (447), styling (473-475) and reversing (476) lines.
#include <memory>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/edit_device_request.h"
#include "console/common/requests/logic_line_request.h"
#include "console/common/requests/pick_objects_request.h"
#include "console/controls/device_pop_wnd.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/mapeditors/logic_command_rules.h"
#include "console/mapeditors/logic_form_rules.h"
#include "console/mapeditors/logic_form_view.h"
#include "console/mapeditors/logic_topo_line.h"
#include "console/mapeditors/quota_add_dialog.h"
#include "console/mapeditors/static_dev_dialog.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/logic_dev_obj.h"
#include "console/maps/logic_line.h"
#include "console/maps/logic_map.h"
#include "console/maps/map_font.h"
#include "console/maps/monitor_quota.h"
#include "console/maps/quota_value_text.h"
#include "console/maps/static_dev.h"
#include "console/maps/topo_file.h"
#include "foundation/values/time_face.h"
#include "platform/font_dialog.h"

namespace {

// Dispatch ids of the chart control. Ids 53, 52, 24 and 58 are used on the chart itself, while 11
// and 8 are read from a single box or arrow and give the tag that m_nodes and m_lines are searched
// with.
constexpr DISPID kObjCmdSelectedBoxes = 53;
constexpr DISPID kObjCmdSelectedArrows = 52;
constexpr DISPID kObjCmdFindBox = 24;
constexpr DISPID kObjCmdDeleteItem = 58;
constexpr DISPID kObjCmdBoxTag = 11;
constexpr DISPID kObjCmdArrowTag = 8;
// -512 is the standard COM id of an object's Font property, so the value read here is itself a
// font object with its own ids.
constexpr DISPID kObjCmdBoxFont = -512;
constexpr DISPID kObjCmdBoxTextColour = 8;
constexpr int kObjCmdTimePatternText = 185;
constexpr int kObjCmdNoNodeText = 33848;
constexpr int kObjCmdDeviceTitleText = 32835;
constexpr int kObjCmdNotSavedText = 33091;
constexpr int kObjCmdDeleteLineText = 34854;
// 4 is the Windows yes/no message box type and 6 is the answer Yes. Both must be changed together
// if the question gets other buttons.
constexpr int kObjCmdYesNo = 4;
constexpr unsigned kObjCmdAnswerYes = 6;
constexpr int kObjCmdStaticBoxSize = 30;
// 257 is 1 + 256: screen fonts plus the effects group of the Windows font dialog. The effects
// group is what offers the colour that OnBoxFont reads back.
constexpr DWORD kObjCmdFontFlags = 257;

// Gives null when no application object exists, so callers test the pointer before using it.
CHqDataDocoment* ObjCmdDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

// FindCommObj reports success with 0. A missing document and an unknown id both come back as null,
// which lets callers treat them alike.
CCommObj* ObjCmdObject(const std::string& id) {
    CHqDataDocoment* document = ObjCmdDocument();
    CCommObj* object = nullptr;
    if (document == nullptr || document->FindCommObj(id, object) != 0) return nullptr;
    return object;
}

// The pattern comes from the host's text table, so the stamp follows whatever text 185 holds.
std::string ObjCmdNow() {
    return vorn::TimeFace::GetNowTime().FormatPattern(
        GetDataHost().LoadText(kObjCmdTimePatternText));
}

// Member 0 of the list is called with the index as a plain int variant; callers count from 0 up to
// the list's property 1.
COleDispatchDriver ObjCmdItem(const COleDispatchDriver& list, long index) {
    return ChartObject(list, 0, {COleVariant(static_cast<int>(index))});
}

}  // namespace

// When m_ask is set it answers in place of the message box, and the caption is then not passed on.
unsigned CLogicFormView::AskCaptioned(const std::string& text, const std::string& caption,
                                      int type) const {
    return m_ask ? m_ask(text, type) : ShowNoticeBox(text, caption, type);
}

// m_makeNode may hand back null, which is why callers test the result before placing a box.
std::unique_ptr<CLogicDevObj> CLogicFormView::MakeNode() {
    return m_makeNode ? m_makeNode() : std::make_unique<CLogicDevObj>();
}

// The message is shown before the close request. m_closeMainWindow, when set, replaces the closing
// of the real main window.
void CLogicFormView::CloseForNoNode() {
    Ask(GetDataHost().LoadText(kObjCmdNoNodeText), 0);
    if (m_closeMainWindow) {
        m_closeMainWindow();
        return;
    }
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    // The close is posted, not sent, so the running command returns before the frame handles it
    // and this view is not destroyed under its own handler.
    if (CWnd* frame = app != nullptr ? app->GetMainFrame() : nullptr)
        frame->PostMessage(WM_CLOSE, 0, 0);
}

// ---- Adding objects --------------------------------------------------------------------------

void CLogicFormView::OnAddDevices() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (m_pMap == nullptr || m_pTopoFile == nullptr || !chart.IsAttached()) return;
    PickObjectsRequest request;
    request.kind = TreeData::kKindDevice;
    // Devices already on the map are left out of the picker, so the same device is not offered for
    // a second box. Quota, static and child map nodes without a device add nothing to the list.
    for (const auto& [tag, node] : m_nodes)
        if (node->m_pDevice != nullptr) request.excludedIds.push_back(node->GetKey());
    // Placement restarts once for the whole batch; AdvancePlacement then moves it on after each
    // added box, so the boxes of one batch do not share a spot.
    StartPlacement();
    if (RunDialog(m_hWnd, request) != IDOK) return;
    for (const std::string& id : request.pickedIds) {
        CCommObj* device = ObjCmdObject(id);
        // An id that no longer finds an object is skipped without using up a place, and the
        // remaining ids are still handled.
        if (device == nullptr) continue;
        std::unique_ptr<CLogicDevObj> node = MakeNode();
        if (node == nullptr) {
            CloseForNoNode();
            return;
        }
        // The node must be bound before the move below: after AddNode takes it, the local pointer
        // is empty.
        node->BindDevice(device, m_placeX, m_placeY, m_pTopoFile->m_nShowDeviceType, chart, m_pMap);
        AddNode(std::move(node));
        AdvancePlacement();
    }
    m_modified = 1;
}

void CLogicFormView::OnAddQuota() {
    if (m_pMap == nullptr || m_pTopoFile == nullptr) return;
    // Placement starts before the dialog because quotas are placed while it is open: OnQuotaAdded
    // runs for a confirmed one and uses the current spot, so several quotas from one session
    // follow one another.
    StartPlacement();
    CQuotaAddDialog dialog(this);
    dialog.m_pOwner = this;
    RunModal(dialog);
}

LRESULT CLogicFormView::OnQuotaAdded(WPARAM, LPARAM lParam) {
    // lParam carries the address of the open dialog. Its fields are copied into a new quota at
    // once, and the pointer is not kept.
    const auto* dialog = reinterpret_cast<const CQuotaAddDialog*>(lParam);
    const COleDispatchDriver& chart = m_chartDispatch;
    if (dialog == nullptr || m_pMap == nullptr || !chart.IsAttached()) return 0;
    auto quota = std::make_unique<CMonitorQuota>();
    quota->m_strMonitorId = dialog->m_strMonitorId;
    quota->m_strParam = dialog->m_strParam;
    quota->m_strLabel = dialog->m_strLabel.GetString();
    quota->m_bHaveK = dialog->m_bHaveK != 0 ? 1 : 0;
    // The value text is prepared first, so the quota is complete when PlaceQuota builds a box from
    // it.
    FormatQuotaValueText(*quota);
    std::unique_ptr<CLogicDevObj> node = MakeNode();
    if (node == nullptr) return 0;
    node->PlaceQuota(quota.get(), m_placeX, m_placeY, chart);
    // The quota is tied to its box by the box id, which is read after PlaceQuota and before the
    // node is moved away.
    quota->m_nTopoId = node->m_nBoxId;
    m_modified = 1;
    // The quota stays owned by this method until its node is accepted. On null it is dropped and
    // neither the map's list nor the placement moves on; on success the map becomes the owner and
    // the node keeps a plain pointer.
    if (AddNode(std::move(node)) == nullptr) return 0;
    m_pMap->m_quotas.push_back(std::move(quota));
    AdvancePlacement();
    return 0;
}

void CLogicFormView::OnAddStaticDevice() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (m_pMap == nullptr || !chart.IsAttached()) return;
    CStaticDevDialog dialog(this);
    // Set for adding; OnEditObject leaves the dialog's default.
    dialog.m_nCaptionFlag = 0;
    if (RunModal(dialog) != IDOK) return;
    auto device = std::make_unique<CStaticDev>();
    // A new record gets the same state as an edited one, so the two are not told apart by it.
    device->m_nEditState = kMapItemChanged;
    device->m_strImgFile = dialog.m_strPicture.GetString();
    device->m_strText = dialog.m_strName.GetString();
    // The flag is derived from the picture name: an empty name gives 0, any other gives 1.
    // OnEditObject derives it the same way, and the two must stay in step.
    device->m_bHaveImg = device->m_strImgFile.empty() ? 0 : 1;
    device->m_strUpdateTime = ObjCmdNow();
    // The plain pointer is taken before the move. It stays good as the list grows, because the
    // list holds owning pointers and the device itself does not move.
    CStaticDev* added = device.get();
    m_pMap->m_staticDevs.push_back(std::move(device));
    std::unique_ptr<CLogicDevObj> node = MakeNode();
    if (node == nullptr) return;
    node->CreateStaticBox(added, m_placeX, m_placeY, chart);
    m_modified = 1;
    AddNode(std::move(node));
}

void CLogicFormView::OnAddLine() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (m_pMap == nullptr || m_pTopoFile == nullptr || !chart.IsAttached()) return;
    LogicLineRequest request;
    request.editor = this;
    // The clicked box is offered as the starting end; it may be null when no box was clicked, and
    // the dialog can then supply both ends.
    request.source = FindNodeByBoxId(m_clickedId);
    if (RunDialog(m_hWnd, request) != IDOK) return;
    auto model = std::make_unique<CLogicLine>();
    model->m_nEditState = kMapItemChanged;
    // The ids are stored when the line joins and both ends are known. Otherwise they stay empty,
    // and an empty source id is what OnEditLine later takes as a line whose ends must not change.
    if (request.joins && request.source != nullptr && request.destination != nullptr) {
        model->m_strSrcId = request.source->GetKey();
        model->m_strDesId = request.destination->GetKey();
    }
    model->m_dependencies.assign(request.dependencies.begin(), request.dependencies.end());
    // The model line belongs to the map from here on; the drawn object keeps a plain pointer to
    // it, so the model must outlive the object.
    CLogicLine* line = model.get();
    m_pMap->m_lines.push_back(std::move(model));
    const bool lineOrg = m_pTopoFile->m_nShowLineOrg != 0;
    auto object = std::make_unique<CLogicTopoLine>();
    const COleDispatchDriver arrow =
        object->Bind(request.joins ? request.source : nullptr,
                     request.joins ? request.destination : nullptr, line, chart, lineOrg);
    m_modified = 1;
    // A line without both ends has no arrow: it is kept in the map's list and stored.
    if (!arrow.IsAttached()) return;
    // The order matches OnEditLine: bind the object to its model line, apply it to the arrow, then
    // write the label.
    BindLineObject(*object, line);
    object->ApplyToArrow(chart, lineOrg);
    if (m_pTopoFile->m_bSetLineFont) object->SetFont(chart, m_pTopoFile->m_lineFont);
    // Show type 4 is the one that puts traffic on the line's label; other types leave the label as
    // ApplyToArrow made it.
    if (m_pTopoFile->m_nShowLineType == 4) UpdateLineTrafficLabel(*object);
    const int tag = object->m_nArrowId;
    // The key is the arrow's id, the same number that OnLineStyle reads from a selected arrow's
    // tag and that m_clickedId holds for a clicked line.
    m_lines[tag] = std::move(object);
    m_modified = 1;
}

// ---- The clicked object ----------------------------------------------------------------------

void CLogicFormView::OnEditObject() {
    CLogicDevObj* node = FindNodeByBoxId(m_clickedId);
    if (node == nullptr || m_pTopoFile == nullptr) return;
    // The static case comes first because such a box has its data in the map, while the path below
    // needs an object of the document. A box whose key finds no such object ends the command
    // silently.
    if (node->m_pStaticDev != nullptr) {
        CStaticDev& still = *node->m_pStaticDev;
        CStaticDevDialog dialog(this);
        dialog.m_strPicture = still.m_strImgFile.c_str();
        dialog.m_strName = still.m_strText.c_str();
        if (RunModal(dialog) != IDOK) return;
        // The record is written after OK, so cancelling leaves it and its edit state untouched.
        // The box is refreshed last, when the new name and picture are in place.
        still.m_nEditState = kMapItemChanged;
        still.m_strImgFile = dialog.m_strPicture.GetString();
        still.m_strText = dialog.m_strName.GetString();
        still.m_bHaveImg = still.m_strImgFile.empty() ? 0 : 1;
        still.m_strUpdateTime = ObjCmdNow();
        node->RefreshStaticBox(m_chartDispatch);
        m_modified = 1;
        return;
    }
    CCommObj* device = ObjCmdObject(node->GetKey());
    if (device == nullptr) return;
    // The device is loaded before the dialog opens, so editing starts from the server's data and
    // not from what the console last held.
    device->LoadFromTree(m_serverAddress.c_str(), device->m_strId.GetString(), 0);
    std::string type;
    device->GetDeviceTypeString(type);
    EditDeviceRequest request;
    request.object = device;
    request.title = GetDataHost().LoadText(kObjCmdDeviceTitleText);
    request.unixServer = IsLogicUnixDeviceType(type);
    request.firstFlag = 0;  // no confirmation question
    request.entityKey = node->GetKey();
    request.templateName = type;
    if (RunDialog(m_hWnd, request) != IDOK) return;
    // The dialog works on the document's own object, so saving goes through the document. The map
    // is not marked modified, since nothing stored in it has changed. A missing document is
    // reported like a failed save.
    CHqDataDocoment* document = ObjCmdDocument();
    if (document == nullptr || document->SaveCommObj(device) != 0)
        Ask(GetDataHost().LoadText(kObjCmdNotSavedText), 0);
}

void CLogicFormView::OnDeviceStatePopup() {
    CLogicDevObj* node = FindNodeByBoxId(m_clickedId);
    CHqDataDocoment* document = ObjCmdDocument();
    if (node == nullptr || document == nullptr || ObjCmdObject(node->GetKey()) == nullptr) return;
    TreeData* tree = nullptr;
    // The pop-up is fed from the tree entry, so finding the object alone is not enough; both
    // lookups must succeed.
    if (document->FindTreeData(node->GetKey(), tree) != 0 || tree == nullptr) return;
    // The window is created on first use and then reused for later devices.
    if (!m_devicePopup) m_devicePopup = std::make_unique<CDevicePopWnd>();
    m_devicePopup->ShowSizable(this, tree, m_popupX, m_popupY);
}

void CLogicFormView::OnDeleteBoxes() {
    const COleDispatchDriver& chart = m_chartDispatch;
    if (!chart.IsAttached()) return;
    const COleDispatchDriver selected = chart.Get(kObjCmdSelectedBoxes);
    std::vector<COleDispatchDriver> boxes;
    std::vector<LogicBoxKind> kinds;
    for (long i = 0; i < ChartLong(selected, 1); ++i) {
        // The box objects are collected before anything is deleted. Deleting changes the control's
        // selection, so walking the live list by index during deletion would skip boxes.
        boxes.push_back(ObjCmdItem(selected, i));
        const CLogicDevObj* node =
            FindNodeByBoxId(static_cast<int>(ChartLong(boxes.back(), kObjCmdBoxTag)));
        // The first matching test decides the kind, and a node with none of the three pointers
        // counts as a device. A box without a node is still entered as kNone, which keeps kinds in
        // step with boxes.
        kinds.push_back(node == nullptr                 ? LogicBoxKind::kNone
                        : node->m_pQuota != nullptr     ? LogicBoxKind::kQuota
                        : node->m_pStaticDev != nullptr ? LogicBoxKind::kStaticDevice
                        : node->m_pChildMap != nullptr  ? LogicBoxKind::kChildMap
                                                        : LogicBoxKind::kDevice);
    }
    const LogicDeleteQuestion question = LogicDeleteQuestionFor(kinds);
    // Text 0 means there is no question to ask for this selection, and nothing is deleted.
    if (question.text == 0) return;
    CDataHost& host = GetDataHost();
    std::string text = host.LoadText(static_cast<int>(question.text));
    // The address comes from the first selected box. If that box is not a device, the placeholder
    // is filled with an empty text.
    if (question.withAddress) {
        const CLogicDevObj* node =
            FindNodeByBoxId(static_cast<int>(ChartLong(boxes.front(), kObjCmdBoxTag)));
        std::string address;
        if (node != nullptr && node->m_pDevice != nullptr)
            address = node->m_pDevice->GetTargetIp().GetString();
        text = FillLogicText(text, {address});
    }
    if (AskCaptioned(text, host.LoadText(static_cast<int>(kTextDeleteCaption)), kObjCmdYesNo) !=
        kObjCmdAnswerYes)
        return;
    // The page deletes these boxes itself: the control's deletion queries are granted meanwhile.
    const int loading = m_loading;
    // The old value is put back afterwards instead of 0, so a loading phase already under way
    // stays in force: 1 before gives 1 after.
    m_loading = 1;
    for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
        // The node is looked up again by tag instead of being kept from the first pass, so a box
        // whose node has gone meanwhile is skipped.
        CLogicDevObj* node = FindNodeByBoxId(static_cast<int>(ChartLong(*box, kObjCmdBoxTag)));
        if (node == nullptr) continue;
        // Quotas and static devices stay in the map's lists with a deleted mark, to be dealt with
        // on saving. The marks are set before the control deletes the box, so the node is not
        // touched afterwards.
        if (node->m_pQuota != nullptr) node->m_pQuota->m_bDeleted = 1;
        if (node->m_pStaticDev != nullptr) node->m_pStaticDev->m_nEditState = kMapItemDeleted;
        ChartCall(chart, kObjCmdDeleteItem, {COleVariant(box->m_lpDispatch)});
    }
    m_loading = loading;
    m_modified = 1;
}

void CLogicFormView::OnBoxFont() {
    const COleDispatchDriver& chart = m_chartDispatch;
    CLogicDevObj* node = FindNodeByBoxId(m_clickedId);
    if (node == nullptr || !chart.IsAttached()) return;
    const COleDispatchDriver box = ChartObject(chart, kObjCmdFindBox, {COleVariant(m_clickedId)});
    if (!box.IsAttached()) return;
    const COleDispatchDriver font = box.Get(kObjCmdBoxFont);
    CMapFont current;
    // Ids 0, 2, 4, 7 and 8 are the name, size, italic, weight and charset of a standard COM font
    // object.
    current.face = ChartText(font, 0);
    COleVariant size;
    long long currency = 0;
    // The size of a COM font is a currency value, so it is read as a variant into 64 bits and not
    // through ChartLong. If the read fails, it stays 0.
    if (font.GetProperty(2, &size) == S_OK) size.ToInt64(&currency);
    current.height = currency;
    current.weight = static_cast<std::uint16_t>(ChartLong(font, 7));
    current.charset = static_cast<std::uint16_t>(ChartLong(font, 8));
    current.italic = ChartLong(font, 4) != 0 ? 1 : 0;
    LOGFONT shown = LogicLogFontOf(current);
    CFontDialog dialog(&shown, kObjCmdFontFlags, nullptr, this);
    if (RunModal(dialog) != IDOK) return;
    CMapFont chosen = LogicFontOfChoice(dialog.m_lf);
    // The dialog's effects group also offers underline and strikeout; both are cleared here, so a
    // box's font does not carry them.
    chosen.underline = 0;
    chosen.strikethrough = 0;
    // The chosen colour is applied to static devices alone; other boxes keep their text colour and
    // take just the font.
    if (node->m_pStaticDev != nullptr)
        ChartPut(box, kObjCmdBoxTextColour, COleVariant(static_cast<int>(dialog.m_cf.rgbColors)));
    if (ChartPutFont(box, chosen)) m_modified = 1;
}

// ---- Lines -----------------------------------------------------------------------------------

void CLogicFormView::OnEditLine() {
    // A negative id means no line is clicked. The iterator is used only after this test has
    // passed.
    const auto found = m_lines.find(m_clickedId);
    if (m_clickedId < 0 || found == m_lines.end() || found->second->m_pLine == nullptr ||
        m_pTopoFile == nullptr)
        return;
    CLogicTopoLine& line = *found->second;
    LogicLineRequest request;
    request.editor = this;
    request.line = &line;
    request.source = line.m_pSource;
    if (RunDialog(m_hWnd, request) != IDOK) return;
    // A line stored without a source id keeps its ends whatever the dialog returns. For other
    // lines the new ends are taken if the user left it joined.
    const bool mayChangeEnds = !line.m_pLine->m_strSrcId.empty();
    if (mayChangeEnds && request.joins) {
        line.m_pSource = request.source;
        line.m_pDestination = request.destination;
    }
    // The dependency list is replaced as a whole, so the dialog must return the kept entries as
    // well as the new ones.
    line.m_pLine->m_dependencies.assign(request.dependencies.begin(), request.dependencies.end());
    m_modified = 1;
    line.m_pLine->m_nEditState = kMapItemChanged;
    // Binding comes after the new ends and dependencies are set, so the arrow and its label are
    // brought up to date from the changed line.
    BindLineObject(line, line.m_pLine);
    line.ApplyToArrow(m_chartDispatch, m_pTopoFile->m_nShowLineOrg != 0);
    if (m_pTopoFile->m_nShowLineType == 4) UpdateLineTrafficLabel(line);
}

void CLogicFormView::OnDeleteLine() {
    const auto found = m_lines.find(m_clickedId);
    if (m_clickedId < 0 || found == m_lines.end()) return;
    if (Ask(GetDataHost().LoadText(kObjCmdDeleteLineText), kAskOkCancel) != kAnswerOk) return;
    // The object leaves m_lines before its arrow is deleted, so a lookup made during the deletion
    // finds no entry. The local pointer keeps it alive for the steps below.
    std::unique_ptr<CLogicTopoLine> line = std::move(found->second);
    m_lines.erase(found);
    const int loading = m_loading;
    m_loading = 1;
    line->DeleteArrow(m_chartDispatch);
    m_loading = loading;
    // The drawn object ends with this method, but the model line stays in the map's list, marked
    // as deleted.
    if (line->m_pLine != nullptr) line->m_pLine->m_nEditState = kMapItemDeleted;
    m_modified = 1;
}

void CLogicFormView::OnLineStyle(UINT command) {
    const std::optional<int> style = LogicLineStyleOfCommand(command);
    const COleDispatchDriver& chart = m_chartDispatch;
    // A command that stands for no style gives an empty value and changes nothing.
    if (!style || m_pTopoFile == nullptr || !chart.IsAttached()) return;
    const COleDispatchDriver selected = chart.Get(kObjCmdSelectedArrows);
    for (long i = 0; i < ChartLong(selected, 1); ++i) {
        const auto found =
            m_lines.find(static_cast<int>(ChartLong(ObjCmdItem(selected, i), kObjCmdArrowTag)));
        // A selected arrow without a line object is passed over. The map is marked modified only
        // when at least one line took the style.
        if (found == m_lines.end()) continue;
        found->second->m_nStyle = *style;
        found->second->ApplyToArrow(chart, m_pTopoFile->m_nShowLineOrg != 0);
        m_modified = 1;
    }
}

void CLogicFormView::OnReverseLine() {
    const auto found = m_lines.find(m_clickedId);
    if (m_clickedId < 0 || found == m_lines.end() || m_pTopoFile == nullptr) return;
    CLogicTopoLine& line = *found->second;
    // The arrow itself turns round and the model line's ends with it: the next bind takes the
    // ends from the arrow, and the next save stores them.
    if (!line.ReverseArrow(m_chartDispatch)) return;
    // Arrow, model line and box pointers must turn together. For a line from A to B, all three run
    // from B to A afterwards; if the arrow refuses, the return above leaves all three as they
    // were.
    if (line.m_pLine != nullptr) ReverseLogicModelLine(*line.m_pLine);
    std::swap(line.m_pSource, line.m_pDestination);
    line.ApplyToArrow(m_chartDispatch, m_pTopoFile->m_nShowLineOrg != 0);
    m_modified = 1;
}
