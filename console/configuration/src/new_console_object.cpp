#include "console/configuration/new_console_object.h"

#include <string>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"

std::unique_ptr<CCommObj> NewConsoleObject() {
    CDataHost& host = GetDataHost();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    const std::string guid = app != nullptr ? app->GetDataDocument().GetClientGuid() : "";
    return std::make_unique<CCommObj>(SharedText(host.GetServerAddress()), host.GetWebPort(),
                                      SharedText(guid));
}
