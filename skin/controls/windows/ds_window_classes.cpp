#include "skin/controls/ds_window_classes.h"

#include <cstring>

#include "skin/controls/ds_button.h"
#include "skin/controls/ds_cb_list_box.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_img_list_ctrl.h"
#include "skin/controls/ds_list_box.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/controls/ds_numeric_edit.h"
#include "skin/controls/ds_property_sheet.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin/controls/ds_slider_ctrl.h"
#include "skin/controls/ds_spin_button_ctrl.h"
#include "skin/controls/ds_splitter.h"
#include "skin/controls/ds_static.h"
#include "skin/controls/ds_statistic_list.h"
#include "skin/controls/ds_tab_ctrl.h"
#include "skin/controls/ds_tree_ctrl.h"

namespace skin {

namespace {

struct ClassRow {
    const char* name;
    UINT style;
    WNDPROC proc;
    LPCSTR cursor = IDC_ARROW;
};

const ClassRow kRows[] = {
    {kClassDSStatic, CS_HREDRAW | CS_VREDRAW, &CDSStatic::AdoptProc},
    {kClassDSButton, CS_HREDRAW | CS_VREDRAW, &CDSButton::AdoptProc},
    {kClassDSSpinButtonCtrl, CS_HREDRAW | CS_VREDRAW, &CDSSpinButtonCtrl::AdoptProc},
    {kClassDSTabCtrl, CS_HREDRAW | CS_VREDRAW, &CDSTabCtrl::AdoptProc},
    {kClassDSSliderCtrl, CS_HREDRAW | CS_VREDRAW, &CDSSliderCtrl::AdoptProc},
    {kClassDSScrollBar, CS_HREDRAW | CS_VREDRAW, &CDSScrollBar::AdoptProc},
    {kClassDSListBox, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, &CDSListBox::AdoptProc},
    {kClassDSListCtrl, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, &CDSListCtrl::AdoptProc},
    {kClassDSCBListBox, CS_HREDRAW | CS_VREDRAW, &CDSCBListBox::AdoptProc},
    {kClassDSComboBox, CS_HREDRAW | CS_VREDRAW, &CDSComboBox::AdoptProc},
    // Pop-ups are bound to their objects by CreateEx: the class needs no adopting procedure.
    {kClassDSPopUpWnd, CS_OWNDC | CS_HREDRAW | CS_VREDRAW, &::DefWindowProc},
    {kClassDSControlBar, CS_HREDRAW | CS_VREDRAW, &AfxWndProc},
};

// Classes a control's Create registers when it first needs them.
const ClassRow kOnFirstUse[] = {
    {kClassDSPropertySheet, CS_HREDRAW | CS_VREDRAW, &CDSPropertySheet::AdoptProc},
    {kClassDSSplitter, CS_HREDRAW | CS_VREDRAW, &CDSSplitter::AdoptProc, IDC_SIZENS},
    {kClassDSStatistic, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, &CDSStatisticList::AdoptProc},
    {kClassDSImgListCtrl, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, &CDSImgListCtrl::AdoptProc},
    {kClassDSTreeCtrl, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, &CDSTreeCtrl::AdoptProc},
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
    wc.hCursor = LoadCursor(nullptr, row.cursor);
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
    // The edits register their classes on first use as well; here they are made at once, so that
    // a template naming "ClassDSEdit" opens before any edit was made in code.
    return CDSEdit::EnsureClass() && CDSNumericEdit::EnsureClass() ? 1 : 0;
}

void UnregisterDSWindowClasses(HINSTANCE instance) {
    for (const ClassRow& row : kRows) UnregisterClass(row.name, instance);
    for (const ClassRow& row : kOnFirstUse) UnregisterClass(row.name, instance);
    for (const char* name : {kClassDSEdit, kClassDSNumericEdit}) UnregisterClass(name, instance);
    if (g_instanceSet && g_instance == instance) {
        g_instanceSet = false;
        g_instance = nullptr;
    }
}

bool EnsureDSWindowClass(const char* className) {
    for (const ClassRow& row : kRows)
        if (std::strcmp(row.name, className) == 0) return RegisterRow(DSWindowClassInstance(), row);
    for (const ClassRow& row : kOnFirstUse)
        if (std::strcmp(row.name, className) == 0) return RegisterRow(DSWindowClassInstance(), row);
    return false;
}

}  // namespace skin
