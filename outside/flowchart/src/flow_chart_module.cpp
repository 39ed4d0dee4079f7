// libFlowChart.so's module entry: loading the module registers the window classes "FlowChart"
// and "Overview" with their class ids and the layouts' ProgIDs; unloading takes them back, so
// no class is left pointing into an unloaded module.
#include "flowchart/flow_chart_window.h"
#include "platform/control_factory.h"
#include "platform/modules.h"
#include "platform/window.h"

namespace {

// Whether this module registered the classes (a host that links the control itself has them
// already; the module then leaves them to it).
bool g_ownsClasses = false;

BOOL FlowChartModuleEntry(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        WNDCLASS existing{};
        if (GetClassInfo(nullptr, flowchart::kFlowChartClassName, &existing)) return TRUE;
        g_ownsClasses = flowchart::RegisterFlowChartClasses();
        return g_ownsClasses ? TRUE : FALSE;
    }
    if (g_ownsClasses) flowchart::UnregisterFlowChartClasses();
    g_ownsClasses = false;
    return TRUE;
}

tarvex::ModuleEntryRegistration flowChartEntry(&FlowChartModuleEntry, &flowChartEntry);

}  // namespace

// Registers the classes (the module entry does it already); for hosts that link the module.
extern "C" __attribute__((visibility("default"))) BOOL FlowChartRegisterClasses() {
    return flowchart::RegisterFlowChartClasses() ? TRUE : FALSE;
}
