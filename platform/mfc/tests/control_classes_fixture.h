// The control classes' test fixture: a framework window on the headless display that hosts the
// controls, reflects their owner-draw messages to their objects and keeps what reaches it; and
// the owner-drawn controls several tests share.
#pragma once

#include "platform/control_classes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/icons.h"
#include "platform/image_list_object.h"
#include "testing/window_clock.h"

namespace {

constexpr UINT kFirstId = 100;

// A framework window that hosts the controls. It reflects the owner-draw messages to the
// controls' objects and keeps what reaches it itself.
class Host : public CWnd {
public:
    std::vector<std::string> log;
    int parent_draws = 0;
    int parent_measures = 0;
    int parent_deletes = 0;

protected:
    LRESULT OnDrawItemMessage(WPARAM wParam, LPARAM lParam) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        LRESULT result = 0;
        if (ReflectLastMsg(dis->hwndItem, WM_DRAWITEM, wParam, lParam, &result)) return result;
        ++parent_draws;
        return TRUE;
    }
    LRESULT OnCompareItemMessage(WPARAM wParam, LPARAM lParam) {
        auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        LRESULT result = 0;
        if (ReflectLastMsg(cis->hwndItem, WM_COMPAREITEM, wParam, lParam, &result)) return result;
        return 0;
    }
    LRESULT OnDeleteItemMessage(WPARAM wParam, LPARAM lParam) {
        auto* dis = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
        LRESULT result = 0;
        if (ReflectLastMsg(dis->hwndItem, WM_DELETEITEM, wParam, lParam, &result)) return result;
        ++parent_deletes;
        return TRUE;
    }
    LRESULT OnMeasureItemMessage(WPARAM wParam, LPARAM lParam) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        LRESULT result = 0;
        HWND child = ::GetDlgItem(m_hWnd, static_cast<int>(mis->CtlID));
        if (child != nullptr && ReflectLastMsg(child, WM_MEASUREITEM, wParam, lParam, &result))
            return result;
        ++parent_measures;
        return TRUE;
    }
    void OnClicked(UINT id) { log.push_back("clicked " + std::to_string(id)); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Host, CWnd)
ON_MESSAGE(WM_DRAWITEM, OnDrawItemMessage)
ON_MESSAGE(WM_MEASUREITEM, OnMeasureItemMessage)
ON_MESSAGE(WM_COMPAREITEM, OnCompareItemMessage)
ON_MESSAGE(WM_DELETEITEM, OnDeleteItemMessage)
ON_CONTROL_RANGE(BN_CLICKED, kFirstId, kFirstId + 50, OnClicked)
END_MESSAGE_MAP()

class ControlClassesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.CreateEx(0, AfxDefaultWndClass(), "host",
                                   WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 600, 400, nullptr,
                                   nullptr));
        Pump();
    }
    void TearDown() override {
        if (host_.m_hWnd != nullptr) host_.DestroyWindow();
        Pump();
        AfxDeleteTempMap();
    }
    void Pump() { display_.PumpUntilIdle(); }

    static CRect Box(int x, int y, int cx, int cy) { return CRect(x, y, x + cx, y + cy); }

    static CString Text(const CWnd& wnd) {
        CString s;
        wnd.GetWindowText(s);
        return s;
    }

    COLORREF PixelOf(const CWnd& wnd, int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(wnd.m_hWnd, &p);
        return display_.ReadPixel(p.x, p.y);
    }

    tarvex::display::HeadlessDisplay display_;
    tarvex_test::WindowClock clock_;
    Host host_;
};

// An owner-drawn list without strings, sorted by its numbers, that keeps the data of the items
// it was told to delete.
template <typename Base>
class NumberList : public Base {
public:
    std::vector<ULONG_PTR> deleted;
    std::vector<UINT> compared_types;
    int CompareItem(LPCOMPAREITEMSTRUCT cis) override {
        compared_types.push_back(cis->CtlType);
        if (cis->itemData1 == cis->itemData2) return 0;
        return cis->itemData1 < cis->itemData2 ? -1 : 1;
    }
    void DeleteItem(LPDELETEITEMSTRUCT dis) override { deleted.push_back(dis->itemData); }
};

inline LPCSTR AsData(ULONG_PTR value) { return reinterpret_cast<LPCSTR>(value); }

template <typename List>
std::vector<ULONG_PTR> DataOf(const List& list) {
    std::vector<ULONG_PTR> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetItemData(i));
    return out;
}

// An owner-drawn button that paints itself green and keeps what it was asked to draw.
class SwatchButton : public CButton {
public:
    std::vector<DRAWITEMSTRUCT> draws;
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        draws.push_back(*dis);
        CDC* dc = CDC::FromHandle(dis->hDC);
        CBrush green(RGB(0, 160, 0));
        dc->FillRect(&dis->rcItem, &green);
    }
};

// An owner-drawn list: items 18 pixels high, each drawn in a colour taken from its data.
class SwatchList : public CListBox {
public:
    std::vector<UINT> measured;
    std::vector<UINT> drawn;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        measured.push_back(mis->CtlType);
        mis->itemHeight = 18;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        if (dis->itemID == static_cast<UINT>(-1)) return;
        drawn.push_back(dis->itemID);
        CDC* dc = CDC::FromHandle(dis->hDC);
        CBrush brush(static_cast<COLORREF>(dis->itemData));
        dc->FillRect(&dis->rcItem, &brush);
    }
};

// An owner-drawn combo box that keeps what it was asked to draw.
class TallyCombo : public NumberList<CComboBox> {
public:
    std::vector<DRAWITEMSTRUCT> draws;
    std::vector<UINT> measured;
    void DrawItem(LPDRAWITEMSTRUCT dis) override { draws.push_back(*dis); }
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        measured.push_back(mis->itemID);
        mis->itemHeight = 20;
    }
};

}  // namespace
