#include "console/controls/device_type_out.h"

#include "console/controls/control_wnd.h"

CDeviceTypeOut::CDeviceTypeOut(std::string typeName) : m_strTypeName(std::move(typeName)) {}

CDeviceTypeOut::~CDeviceTypeOut() {
    for (CControlWnd* input : m_inputs) delete input;
}
