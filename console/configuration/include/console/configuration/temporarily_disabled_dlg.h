// CTemporarilyDisabledDlg (template 21005), opened by TimedDisableRequest: disables nodes for a
// time window. The start comes from the picker (the data server's time when the dialog opens),
// the length in minutes from the edit; each object gets `zqdisable` "time" with `zq_starttime`
// and `zq_endtime` and is saved to the server. A saved device also ends the own time windows of
// its monitors ("0"); one disabled outright keeps its "1". A failed save puts the object's
// three properties back as they were and tells the operator (32880).
#pragma once

#include <functional>
#include <string>

#include "console/common/requests/timed_disable_request.h"
#include "platform/date_time_ctrl.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CCommObj;
struct TreeData;
namespace vorn {
class TimeFace;
}

class CTemporarilyDisabledDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21005;
    static constexpr int kPicker = 61225;
    static constexpr int kMinutesEdit = 4259;
    static constexpr int kTextNotAboveZero = 61370;
    static constexpr int kTextTooLong = 61369;
    static constexpr int kTextSaveFailed = 32880;
    static constexpr int kLogDevice = 26;
    static constexpr int kLogOther = 36;
    static constexpr const char* kPickerFormat = "yyyy-MM-dd HH:mm:ss";

    // What the dialog reads and writes, so that a test gives its own objects and server.
    struct Source {
        std::function<CCommObj*(const std::string& id)> find;
        std::function<bool(CCommObj& object)> save;
        std::function<void(int code, const std::string& path)> log;
        // Asks the monitor-tree pane to redraw the node.
        std::function<void(TreeData* node)> redraw;
        // The data server's clock; false when it does not answer.
        std::function<bool(vorn::TimeFace& now)> serverTime;
    };
    static Source DocumentSource();

    explicit CTemporarilyDisabledDlg(TimedDisableRequest& request);
    CTemporarilyDisabledDlg(TimedDisableRequest& request, Source source);
    ~CTemporarilyDisabledDlg() override = default;

    BOOL OnInitDialog() override;

    // The minutes of the edit's text: an optional sign and the leading digits (0 without any).
    static int ReadMinutes(const std::string& text);
    // The six numbers of a picker text "%d-%d-%d %d:%d:%d"; false unless all six are there.
    static bool ParsePickerText(const std::string& text, int fields[6]);
    // The window's start and end texts ("%d-%02d-%02d %02d:%02d:%02d", local time) from a picker
    // text and the minutes; false for a picker text that does not read or a window that ends
    // past the calendar.
    static bool ComputeWindow(const std::string& pickerText, int minutes, std::string& start,
                              std::string& end);
    // The node's path below the document's root: its names joined by "\".
    static std::string NodePath(const TreeData* node);

    CDateTimeCtrl m_picker;
    CDSEdit m_edMinutes;
    std::string m_strStart, m_strEnd, m_strMinutes;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    void DisableObject(TreeData* node);
    void ReleaseMonitorWindows(TreeData* device);

    TimedDisableRequest& m_request;
    Source m_source;
};
