// CDSChildWnd: the base of every window a skinned container hosts (and of the frame's views).
// It carries what the container reads of the view: whether the container may be resized while
// it is current, the view's height and width ranges, and the container's floating size saved
// while another view is current. It draws nothing itself and drops the client edge it was
// created with.
#pragma once

#include "platform/wnd.h"

class CDSChildWnd : public CWnd {
    DECLARE_DYNAMIC(CDSChildWnd)
public:
    static constexpr int kMaxExtent = 0xFFFF;

    CDSChildWnd() = default;
    ~CDSChildWnd() override = default;

    virtual void GetHeightRange(int& minimum, int& maximum) const;
    virtual void GetWidthRange(int& minimum, int& maximum) const;
    // A minimum of -1 is stored as 0, a maximum of -1 as 0xFFFF.
    virtual void SetHeightRange(int minimum, int maximum);
    virtual void SetWidthRange(int minimum, int maximum);
    // The first field of every view: the container may be resized by the user while this view
    // is current. The frame's views read and set the same value as their current-tab value.
    virtual void SetResizable(int resizable);
    virtual int IsResizable() const;
    // Hooks a view may override; every view here leaves them without effect.
    virtual void OnContainerEvent() {}
    virtual int QueryContainerValue() { return 0; }
    virtual int QueryContainerState() { return 0; }

    // The container's floating size while another view is current (30 x 30 at first).
    int m_nFloatWidth = 30;
    int m_nFloatHeight = 30;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

    int m_nResizable = 1;
    int m_nMinHeight = 30, m_nMaxHeight = kMaxExtent;
    int m_nMinWidth = 30, m_nMaxWidth = kMaxExtent;
};
