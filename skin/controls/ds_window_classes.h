// The window classes of the skinned controls, registered per module at start-up, and the
// adopting procedure behind each: the first message of a window created by class name alone
// (a dialog template naming "ClassDSButton") makes a control object for it.
#pragma once

#include "platform/wnd.h"

namespace skin {

inline constexpr const char* kClassDSStatic = "ClassDSStatic";
inline constexpr const char* kClassDSButton = "ClassDSButton";
inline constexpr const char* kClassDSSpinButtonCtrl = "ClassDSSpinButtonCtrl";
inline constexpr const char* kClassDSTabCtrl = "ClassDSTabCtrl";
inline constexpr const char* kClassDSSliderCtrl = "ClassDSSliderCtrl";
inline constexpr const char* kClassDSScrollBar = "ClassDSScrollBar";
inline constexpr const char* kClassDSListBox = "ClassDSListBox";
inline constexpr const char* kClassDSListCtrl = "ClassDSListCtrl";
inline constexpr const char* kClassDSCBListBox = "ClassDSCBListBox";
inline constexpr const char* kClassDSComboBox = "ClassDSComboBox";
inline constexpr const char* kClassDSPopUpWnd = "ClassDSPopUpWnd";
// Control bars are bound to their objects by Create: the class has the framework's procedure.
inline constexpr const char* kClassDSControlBar = "ClassDSControlBar";
// Registered by their controls' Create on first use, not at start-up.
inline constexpr const char* kClassDSPropertySheet = "ClassDSPropertySheet";
inline constexpr const char* kClassDSSplitter = "ClassDSSplitter";
// Registered by the pages that use them (RegisterDSStatisticClass ...), not at start-up.
inline constexpr const char* kClassDSStatistic = "ClassDSStatistic";
inline constexpr const char* kClassDSImgListCtrl = "ClassDSImgListCtrl";
inline constexpr const char* kClassDSTreeCtrl = "DS_TREECTRL";
// The edits' classes (copies of the platform's "Edit" class): registered after the table's rows
// and again on first use by the edits.
inline constexpr const char* kClassDSEdit = "ClassDSEdit";
inline constexpr const char* kClassDSNumericEdit = "ClassDSNumericEdit";

// Registers the toolkit's classes for `instance` in order, stopping at the first failure (0).
// A class already registered for the module counts only with the toolkit's own procedure.
// Classes of controls still to come are registered by the areas that bring them.
int RegisterDSWindowClasses(HINSTANCE instance);
// Removes what RegisterDSWindowClasses registered for `instance`, the edits' classes included,
// and the classes registered on first use for it.
void UnregisterDSWindowClasses(HINSTANCE instance);
// The module the classes were registered for (the program until RegisterDSWindowClasses).
HINSTANCE DSWindowClassInstance();
// Registers one class of the tables (start-up or first use) for the current module when it is not
// there yet.
bool EnsureDSWindowClass(const char* className);

// The adopting procedure's work for control type T.
template <typename T>
LRESULT AdoptWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (CWnd::FromHandlePermanent(hwnd) != nullptr)
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    T* control = new T;
    control->AdoptHandle(hwnd);
    if (CWnd::FromHandlePermanent(hwnd) != control) {
        delete control;
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    return AfxWndProc(hwnd, message, wParam, lParam);
}

}  // namespace skin
