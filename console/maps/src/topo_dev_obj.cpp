// The topology chart's box objects.
#include "console/maps/topo_dev_obj.h"

#include "console/core/entity_base.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/hub.h"
#include "console/maps/static_dev.h"
#include "console/maps/topoly.h"
#include "platform/critical_section.h"

namespace {

CHqDataDocoment* AppDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

// FindTreeData reports success as 0; a missing document or device becomes null here, which both
// callers test for.
TreeData* TreeDataOf(const CCommObj& device) {
    CHqDataDocoment* document = AppDocument();
    TreeData* node = nullptr;
    if (document == nullptr ||
        document->FindTreeData(std::string(device.m_strId.GetString()), node) != 0)
        return nullptr;
    return node;
}

std::string UiText(UINT id) {
    CString text;
    text.LoadString(id);
    return text.str();
}

}  // namespace

// The search starts at the second character, so a lone leading separator does not make a file
// name: "/icon" counts as a resource name, "/img/icon.jpg" and "img/icon.jpg" as files.
bool IsPictureFileName(const std::string& name) {
    return name.size() > 1 && name.find_first_of("\\/", 1) != std::string::npos;
}

// Turns a stored name into the path handed to the chart: "pics\a.tga" becomes "pics/a.jpg". Only
// the first lower-case ".tga" is replaced, and not one at the very start.
std::string PictureFilePath(const std::string& name) {
    std::string path = name;
    if (const size_t tga = path.find(".tga", 1); tga != std::string::npos)
        path.replace(tga, 4, ".jpg");
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// An empty name, or a resource name without a loaded library, gives false and makes no call on the
// box.
bool SetChartBoxPicture(const COleDispatchDriver& box, const std::string& name) {
    if (name.empty()) return false;
    if (IsPictureFileName(name)) return ChartCall(box, 13, {COleVariant(PictureFilePath(name))});
    HMODULE library = ChartPictureLibrary();
    if (library == nullptr) return false;
    return ChartCall(box, 33,
                     {COleVariant::Int64(reinterpret_cast<std::intptr_t>(library)),
                      COleVariant(name), COleVariant("IMAGE")});
}

CTopoDevObj::CTopoDevObj() { LoadChartPictureLibraries(); }

// State 2 is yellow and 3 is red, as in ColourWord. For other states the two differ in form: the
// colour is 0 while the word is "GREEN".
COLORREF CTopoDevObj::ColourOfState(int state) {
    return state == 2 ? RGB(240, 243, 9) : state == 3 ? RGB(246, 19, 8) : 0;
}

const char* CTopoDevObj::ColourWord(int state) {
    return state == 2 ? "YELLOW" : state == 3 ? "RED" : "GREEN";
}

// The first pointer that is set decides, in the order device, sub map, static device, hub; the
// host name is the fallback. A hub numbered 4 gives "Hub4".
std::string CTopoDevObj::GetKey() const {
    if (m_pDevice != nullptr) return std::string(m_pDevice->m_strId.GetString());
    if (m_pSubTopo != nullptr) return m_pSubTopo->m_strId;
    // The static device's own key: the editor binds boxes back to static devices by it (its
    // text is only the label, and several statics may share one).
    if (m_pStaticDev != nullptr) return m_pStaticDev->m_strKey;
    if (m_pHub != nullptr) return "Hub" + std::to_string(m_pHub->m_nNumber);
    return m_strHost;
}

// The mode matters only for a bound device. Sub maps and static devices have one label each, and
// hubs and hosts get an empty string here because their bind methods pass a label of their own.
std::string CTopoDevObj::MakeLabel(int mode) const {
    if (m_pDevice != nullptr) {
        CCommObj& device = *m_pDevice;
        switch (mode) {
            case 1: {
                TreeData* node = TreeDataOf(device);
                return node != nullptr ? node->GetName().str() : std::string();
            }
            case 2:
                return device.GetVendor().str();
            case 3: {
                // Goes from the most specific name to the least: the SNMP type's text, then the
                // label of the device type's template, then the general text for an unknown
                // device.
                if (!device.GetSnmpDeviceType().IsEmpty())
                    return device.GetSnmpDeviceTypeText().str();
                if (CHqDataDocoment* document = AppDocument())
                    if (CEntityBase* entity =
                            document->GetEntityTemplate(device.GetDeviceType().str()))
                        return entity->m_strLabel.str();
                return UiText(kTextUnknownDevice);
            }
            case 6:
                return device.GetPropByName("zqdescription").str();
            default:
                // Modes without a case of their own, such as 0 or 4, show the target address.
                return device.GetTargetIp().str();
        }
    }
    if (m_pSubTopo != nullptr) return m_pSubTopo->m_strLabel;
    if (m_pStaticDev != nullptr) return m_pStaticDev->m_strText;
    return std::string();
}

// Besides returning the picture, this sets m_colour from the device's state. Without a device or a
// tree node it returns early and leaves the colour unchanged.
std::string CTopoDevObj::GetPictureName(const CTopoly* map) {
    if (m_pDevice == nullptr) return std::string();
    TreeData* node = TreeDataOf(*m_pDevice);
    if (node == nullptr) return std::string();
    const int state = node->m_nState;
    m_colour = ColourOfState(state);
    std::string path;
    // A picture that the map has for this device and state goes before the general icon.
    if (map != nullptr &&
        CTopoly::GetDevImgFile(*map, std::string(m_pDevice->m_strId.GetString()), state, path) != 0)
        return path;
    return GetEntityIconKey(node, true, false, false).str();
}

COleDispatchDriver CTopoDevObj::FindBox(const COleDispatchDriver& chart) const {
    // A negative id means that no box was made yet; the empty driver returned is what callers test
    // with IsAttached.
    if (m_nBoxId < 0) return COleDispatchDriver();
    return ChartObject(chart, 24, {COleVariant(m_nBoxId)});
}

// Reads m_strPicture, so the bind methods set it before they call this. The box gets its id first,
// since the second half finds it again by that id.
void CTopoDevObj::CreateBox(int x, int y, const std::string& key, const std::string& label,
                            const COleDispatchDriver& chart, int boxId) {
    const COleDispatchDriver box =
        ChartObject(chart, 22, {COleVariant(x), COleVariant(y), COleVariant(30), COleVariant(30)});
    if (!box.IsAttached()) return;
    // Any id from 0 up is taken as given; a negative one asks the chart for the next free id.
    m_nBoxId = boxId >= 0 ? boxId : NextChartBoxId(chart);
    ChartPut(box, 11, COleVariant(m_nBoxId));
    // A picture set's file needs no picture module; a resource name is taken only from one.
    SetChartBoxPicture(box, m_strPicture);
    ChartPut(box, 12, COleVariant::Bool(true));
    ChartPut(box, 14, COleVariant(label));
    ChartPut(box, 7, COleVariant(label));
    ChartPut(box, 9, COleVariant(1000));
    // CTopoLine::UpdateArrow compares this property of an arrow's end with the line's source id,
    // so the key must be the id that lines use for the object.
    ChartPut(box, 61, COleVariant(key));
    ChartCall(box, 18, {});
    ChartPut(box, 47, COleVariant(0));
    ChartCall(chart, 56, {});
    ChartCall(chart, 54, {COleVariant(box.m_lpDispatch)});
    const COleDispatchDriver again = FindBox(chart);
    if (!again.IsAttached()) return;
    ChartPut(again, 12, COleVariant::Bool(true));
    const RECT r = ChartBounds(again, 26);
    // Four units are added to each side: a box from 100 to 130 gives 34. The casts below reduce
    // the sizes to 16 bits before they are passed on.
    const int w = r.right - r.left + 4, h = r.bottom - r.top + 4;
    ChartPutIndexed(again, 90, 1, COleVariant(static_cast<int>(static_cast<short>(w))));
    ChartPutIndexed(again, 90, 2, COleVariant(static_cast<int>(static_cast<short>(h))));
    ChartPutIndexed(again, 90, 3, COleVariant(static_cast<int>(static_cast<short>(w))));
    ChartPutIndexed(again, 90, 4, COleVariant(static_cast<int>(static_cast<short>(h))));
    ChartPut(again, 39, COleVariant(0));
    ChartPut(again, 40, COleVariant(0));
}

void CTopoDevObj::BindDevice(CCommObj* device, int x, int y, int mode,
                             const COleDispatchDriver& chart, const CTopoly* map, int boxId) {
    // Refresh and SetBoxText take the same lock, so neither sees the device pointer or the picture
    // half changed by this method.
    CSingleLock lock(&m_lock, TRUE);
    m_pDevice = device;
    // Null only unbinds the device; a box already on the chart is not touched.
    if (device == nullptr) return;
    m_strPicture = GetPictureName(map);
    const std::string label = MakeLabel(mode);
    CreateBox(x, y, std::string(device->m_strId.GetString()), label, chart, boxId);
}

void CTopoDevObj::BindSubTopo(CTopoly* child, int x, int y, const COleDispatchDriver& chart,
                              int boxId) {
    m_pSubTopo = child;
    if (child == nullptr) return;
    m_colour = ColourOfState(child->m_nState);
    // State 3 gives "REPOSITORY_RED", state 2 "REPOSITORY_YELLOW" and the rest "REPOSITORY_GREEN".
    m_strPicture = std::string("REPOSITORY_") + ColourWord(child->m_nState);
    CreateBox(x, y, child->m_strId, MakeLabel(1), chart, boxId);
}

// The key is the caller's and m_pHub is not set here, so GetKey answers with the hub's number only
// once that pointer has been set elsewhere.
void CTopoDevObj::BindHub(int x, int y, const std::string& key, const COleDispatchDriver& chart,
                          int boxId) {
    m_nKind = 0;
    m_strPicture = "SWITCH_B_WHITE";
    CreateBox(x, y, key, UiText(kTextUnknownDevice), chart, boxId);
}

void CTopoDevObj::BindHost(const std::string& host, int x, int y, const COleDispatchDriver& chart,
                           int boxId) {
    m_nKind = 1;
    // GetKey falls back to this name when no pointer is set, which makes it equal to the box key
    // passed below.
    m_strHost = host;
    m_strPicture = "PC_B_GREEN";
    CreateBox(x, y, host, host, chart, boxId);
}

// Uses m_pStaticDev without a test; CreateStaticBox and RefreshStaticBox both return on null
// before they get here.
void CTopoDevObj::ApplyStaticLook(const COleDispatchDriver& box) {
    ChartPut(box, 12, COleVariant::Bool(true));
    if (m_pStaticDev->m_strImgFile.empty()) {
        ChartPut(box, 7, COleVariant(m_pStaticDev->m_strText));
        ChartPut(box, 9, COleVariant(37));
    } else {
        ChartCall(box, 13, {COleVariant(PictureFilePath(m_pStaticDev->m_strImgFile))});
        ChartCall(box, 18, {});
        ChartPut(box, 7, COleVariant(m_pStaticDev->m_strText));
        ChartPut(box, 9, COleVariant(1000));
    }
}

void CTopoDevObj::CreateStaticBox(CStaticDev* device, int x, int y,
                                  const COleDispatchDriver& chart) {
    m_pStaticDev = device;
    if (device == nullptr) return;
    const COleDispatchDriver box =
        ChartObject(chart, 22, {COleVariant(x), COleVariant(y), COleVariant(30), COleVariant(30)});
    if (!box.IsAttached()) return;
    m_nBoxId = NextChartBoxId(chart);
    ChartPut(box, 11, COleVariant(m_nBoxId));
    ApplyStaticLook(box);
    ChartCall(box, 54, {});
    // Static boxes share this one text, so they can't be told apart by it; the box id is what
    // leads back to a single box.
    ChartPut(box, 61, COleVariant("static"));
    ChartCall(chart, 56, {});
    ChartCall(chart, 54, {COleVariant(box.m_lpDispatch)});
}

void CTopoDevObj::RefreshStaticBox(const COleDispatchDriver& chart) {
    if (m_pStaticDev == nullptr) return;
    const COleDispatchDriver box = FindBox(chart);
    if (box.IsAttached()) ApplyStaticLook(box);
}

// Changes an existing box and never creates one. The picture comes from m_strPicture, so Refresh
// and UpdateSubTopoState renew that member first.
void CTopoDevObj::SetBoxPicture(const std::string& label, const COleDispatchDriver& chart) {
    const COleDispatchDriver box = FindBox(chart);
    if (!box.IsAttached()) return;
    SetChartBoxPicture(box, m_strPicture);
    ChartPut(box, 7, COleVariant(label));
    ChartPut(box, 39, COleVariant(0));
    ChartPut(box, 40, COleVariant(0));
    ChartCall(box, 18, {});
    ChartPut(box, 12, COleVariant::Bool(true));
}

// Recomputes picture, colour and label from the device's present state; without a device the chart
// stays as it is.
void CTopoDevObj::Refresh(int mode, const COleDispatchDriver& chart, const CTopoly* map) {
    CSingleLock lock(&m_lock, TRUE);
    if (m_pDevice == nullptr) return;
    m_strPicture = GetPictureName(map);
    SetBoxPicture(MakeLabel(mode), chart);
}

void CTopoDevObj::UpdateSubTopoState(const COleDispatchDriver& chart) {
    if (m_pSubTopo == nullptr) return;
    m_colour = ColourOfState(m_pSubTopo->m_nState);
    m_strPicture = std::string("REPOSITORY_") + ColourWord(m_pSubTopo->m_nState);
    SetBoxPicture(MakeLabel(1), chart);
}

// Changes the text alone and leaves picture and colour, which suits a switch of label mode.
void CTopoDevObj::SetBoxText(int mode, const COleDispatchDriver& chart) {
    CSingleLock lock(&m_lock, TRUE);
    const COleDispatchDriver box = FindBox(chart);
    if (box.IsAttached()) ChartPut(box, 7, COleVariant(MakeLabel(mode)));
}
