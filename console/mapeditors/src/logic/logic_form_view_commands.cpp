// The logic map editor's command table: the commands of its menus and tool bar, by id, to their
// handlers (the handlers live in logic_form_view_*_commands.cpp and logic_form_view_clipboard.cpp).
#include "console/mapeditors/logic_form_view.h"

// Takes the command id from the low word of wParam, runs the one handler listed for it and returns
// TRUE, which ends the routing of that command. The handlers hand nothing back to the switch, so
// TRUE means the id is known here, not that the map changed. The high word of wParam and lParam
// play no part in the choice, so an id reaches the same handler from a menu, a tool bar or a
// SendMessage call. An id without a case goes to the base class with both parameters untouched.
BOOL CLogicFormView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT command = LOWORD(wParam);
    switch (command) {
        // Objects.
        case 391:
        // Ids 391 and 548 do exactly the same, since the handler is not told which of them came
        // in. The other doubled ids without an argument work alike.
        case 548:
            OnAddDevices();
            return TRUE;
        case 395:
            OnAddQuota();
            return TRUE;
        case 402:
            OnAddStaticDevice();
            return TRUE;
        case 392:
        case 551:
            OnAddLine();
            return TRUE;
        case 450:
            OnEditObject();
            return TRUE;
        case 451:
            OnDeviceStatePopup();
            return TRUE;
        case 452:
            OnDeleteBoxes();
            return TRUE;
        case 456:
            OnBoxFont();
            return TRUE;
        case 471:
            OnEditLine();
            return TRUE;
        case 447:
            OnDeleteLine();
            return TRUE;
        case 473:
        case 474:
        case 475:
            // The three ids share a handler, and the id passed on is all that tells it which of
            // them was chosen.
            OnLineStyle(command);
            return TRUE;
        case 476:
            OnReverseLine();
            return TRUE;
        case 408:
            OnChooseImage();
            return TRUE;
        case 409:
            OnResetImage();
            return TRUE;
        case 410:
            OnLinkVisio();
            return TRUE;
        case 411:
            OnGotoVisio();
            return TRUE;
        // View, display and save.
        case 434:
            OnSaveMap();
            return TRUE;
        case 412:
            OnFullScreen();
            return TRUE;
        case 413:
            OnFind();
            return TRUE;
        case 416:
            OnSetBackground();
            return TRUE;
        case 418:
            OnClearBackground();
            return TRUE;
        case 417:
            OnToggleBackScale();
            return TRUE;
        case 422:
        case 423:
        case 424:
        case 425:
        case 426:
            // As with the line styles, 422 to 426 differ only by the id handed over.
            OnDeviceLabelMode(command);
            return TRUE;
        case 428:
            OnToggleLineLabels();
            return TRUE;
        case 438:
            OnZoomIn();
            return TRUE;
        case 439:
            OnZoomOut();
            return TRUE;
        case 440:
        case 578:
            OnSpringLayout();
            return TRUE;
        case 441:
        case 579:
            OnLayeredLayout();
            return TRUE;
        case 453:
        case 580:
            OnChartFont();
            return TRUE;
        // Containers, copy and paste, moves between maps.
        case 403:
            OnNewContainer();
            return TRUE;
        case 405:
            OnFillContainer();
            return TRUE;
        case 406:
            OnEmptyContainer();
            return TRUE;
        case 404:
            OnDeleteContainer();
            return TRUE;
        case 445:
            OnCollectIntoMap();
            return TRUE;
        case 262:
            OnCopy();
            return TRUE;
        case 263:
            OnPaste();
            return TRUE;
        case 444:
            OnOpenSubMap();
            return TRUE;
        case 437:
            OnGoUp();
            return TRUE;
        case 448:
            OnGotoDevice();
            return TRUE;
        // Lines and display.
        case 449:
            OnQuickAddLine();
            return TRUE;
        case 460:
            OnReverseOutLines();
            return TRUE;
        case 461:
            OnReverseInLines();
            return TRUE;
        case 387:
            // Starts from the clicked line and does nothing without one, while 388 below needs no
            // clicked line and goes through the whole chart.
            OnSelectedLinesStyle();
            return TRUE;
        case 388:
            OnAllLinesStyle();
            return TRUE;
        case 455:
            OnLineFont();
            return TRUE;
        case 479:
            OnShowTraffic();
            return TRUE;
        case 480:
            OnShowTrafficAll();
            return TRUE;
        case 482:
            // The order differs from the traffic pair: 479 is this map and 480 adds the maps below
            // it, but here the higher id, 482, is this map and 481 adds the maps below.
            OnHideLineInfo();
            return TRUE;
        case 481:
            OnHideLineInfoAll();
            return TRUE;
        case 477:
            OnEditMode();
            return TRUE;
        case 478:
            OnViewMode();
            return TRUE;
        case 429:
            OnDocumentSize();
            return TRUE;
        case 419:
            OnBackgroundColour();
            return TRUE;
        case 435:
            OnSaveAsPicture();
            return TRUE;
        default:
            // The base class's answer is returned as it is, so the commands it knows keep working
            // in this view.
            return CHqCenterChildView::OnCommand(wParam, lParam);
    }
}
