#include "skin/controls/ds_window_classes.h"

#include <cstring>

#include "skin/controls/ds_button.h"
#include "skin/controls/ds_slider_ctrl.h"
#include "skin/controls/ds_spin_button_ctrl.h"
#include "skin/controls/ds_static.h"
#include "skin/controls/ds_tab_ctrl.h"

namespace skin {

namespace {

struct ClassRow {
    const char* name;
    UINT style;
    WNDPROC proc;
};

const ClassRow kRows[] = {
    {kClassDSStatic, CS_HREDRAW | CS_VREDRAW, &CDSStatic::AdoptProc},
    {kClassDSButton, CS_HREDRAW | CS_VREDRAW, &CDSButton::AdoptProc},
    {kClassDSSpinButtonCtrl, CS_HREDRAW | CS_VREDRAW, &CDSSpinButtonCtrl::AdoptProc},
    {kClassDSTabCtrl, CS_HREDRAW | CS_VREDRAW, &CDSTabCtrl::AdoptProc},
    {kClassDSSliderCtrl, CS_HREDRAW | CS_VREDRAW, &CDSSliderCtrl::AdoptProc},
};

HINSTANCE g_instance = nullptr;
bool g_instanceSet = false;

bool RegisterRow(HINSTANCE instance, const ClassRow& row) {
    WNDCLASS existing{};
    if (GetClassInfo(instance, row.name, &existing)) return existing.lpfnWndProc == row.proc;
    WNDCLASS wc{};
    wc.style = row.style;
    wc.lpfnWndProc = row.proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = row.name;
    return RegisterClass(&wc) != 0;
}

}  // namespace

HINSTANCE DSWindowClassInstance() { return g_instanceSet ? g_instance : AfxGetInstanceHandle(); }

int RegisterDSWindowClasses(HINSTANCE instance) {
    g_instance = instance;
    g_instanceSet = true;
    for (const ClassRow& row : kRows)
        if (!RegisterRow(instance, row)) return 0;
    return 1;
}

void UnregisterDSWindowClasses(HINSTANCE instance) {
    for (const ClassRow& row : kRows) UnregisterClass(row.name, instance);
    if (g_instanceSet && g_instance == instance) {
        g_instanceSet = false;
        g_instance = nullptr;
    }
}

bool EnsureDSWindowClass(const char* className) {
    for (const ClassRow& row : kRows)
        if (std::strcmp(row.name, className) == 0) return RegisterRow(DSWindowClassInstance(), row);
    return false;
}

}  // namespace skin
