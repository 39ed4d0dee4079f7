// Window objects over the standard controls, one header each: CEdit, CRichEditCtrl, CButton,
// CStatic, CListBox, CComboBox, CHeaderCtrl, CListCtrl, CTabCtrl, CSliderCtrl, CSpinButtonCtrl and
// CProgressCtrl.
//
// Each class is a thin CWnd over one control window class of platform/controls: Create makes a
// child window of that class (WS_CHILD is added), and the members send the control's messages
// and hand back its answers unchanged, so error results (LB_ERR, CB_ERR, FALSE) pass through to
// the caller. An object can equally be bound to an existing control with SubclassWindow,
// SubclassDlgItem or DDX_Control; a class derived from one of these then sees the control's
// messages in its message map first, and what it does not handle goes to the control.
//
// Owner drawing: a parent that reflects WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM or
// WM_DELETEITEM to the control's object (CWnd::ReflectLastMsg; a framework window's default
// handling does) reaches the virtual DrawItem, MeasureItem, CompareItem and DeleteItem members
// through OnChildNotify; the base versions draw nothing, leave the measured size as the control
// proposed it, compare equal and free nothing.
#pragma once

#include "platform/button_ctrl.h"
#include "platform/combo_box_ctrl.h"
#include "platform/edit_ctrl.h"
#include "platform/header_ctrl.h"
#include "platform/list_box_ctrl.h"
#include "platform/list_ctrl.h"
#include "platform/progress_ctrl.h"
#include "platform/rich_edit_ctrl.h"
#include "platform/slider_ctrl.h"
#include "platform/spin_button_ctrl.h"
#include "platform/static_ctrl.h"
#include "platform/tab_ctrl.h"
