// CDSGrouopBox (the class is spelled so): the group frame with its caption, replacing a standard
// group box. Never paints over the controls inside it, and lets the pointer through to them.
#pragma once

#include "platform/control_classes.h"

class CDSGrouopBox : public CButton {
    DECLARE_DYNAMIC(CDSGrouopBox)
public:
    ~CDSGrouopBox() override = default;
    // Takes the window over (its former procedure is dropped): 0 when it already belongs to an
    // object of the application.
    virtual int AttachControl(HWND window, int ownerValue);

protected:
    void PostNcDestroy() override;
    void OnNcDestroy() override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()

    int m_nOwner = 0;
    WNDPROC m_pfnOriginal = nullptr;
};
