// Temporary disabling: the window's times (across a year end and a change to summer time, TZ
// set), the minutes read as an optional sign and leading digits, the nodes saved and logged, a
// device's own monitor windows ended, a failed save put back and told; pictures with the picker
// in English and Chinese (<build>/artefacts/console/configuration/).
#include "console/configuration/temporarily_disabled_dlg.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>

#include "batch_dialog_fixture.h"
#include "console/configuration/register.h"
#include "foundation/values/time_face.h"

namespace temporarily_disabled_dlg_test {

using batch_dialog_fixture::BatchDialogFixture;

// Sets the time zone for one scope and puts the old one back at its end. TZ belongs to the whole
// process, so without the restoring a zone would leak into the tests that run later.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // The text is copied before setenv runs, because the pointer getenv returns may not
        // outlive a change of the variable.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        // The C library keeps the zone it last read; tzset makes it take up the new TZ.
        tzset();
    }
    ~TimeZone() {
        // An empty saved_ stands for no TZ at the start, and then the variable is removed instead
        // of being set to nothing.
        if (saved_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", saved_.c_str(), 1);
        tzset();
    }

private:
    std::string saved_;
};

// The end is the start plus elapsed time, not plus clock fields. In Berlin 01:30 and 60 minutes
// would be 02:30, but the clocks jump from 02:00 to 03:00 that night, so the window ends at 03:30.
// One-digit fields are read, and the result is padded to two digits. A missing time, text after
// the time and a month 13 are refused.
TEST(TemporaryDisableWindowTest, StartAndEndInLocalTime) {
    const struct {
        const char* zone;
        const char* picked;
        // The two large rows lie on either side of the limit: 5000000 minutes is 3472 days, 5
        // hours and 20 minutes and still gives a date, while INT_MAX minutes would be more than
        // 4000 years and is refused.
        int minutes;
        bool read;
        const char* start;
        const char* end;
    } cases[] = {
        {"UTC", "2024-12-31 23:30:0", 60, true, "2024-12-31 23:30:00", "2025-01-01 00:30:00"},
        {"Europe/Berlin", "2024-3-31 1:30:0", 60, true, "2024-03-31 01:30:00",
         "2024-03-31 03:30:00"},
        {"Asia/Shanghai", "2026-2-28 23:59:59", 1, true, "2026-02-28 23:59:59",
         "2026-03-01 00:00:59"},
        {"UTC", "2024-12-31", 60, false, "", ""},
        {"UTC", "2024-12-31 23:30:00 x", 60, false, "", ""},
        {"UTC", "2024-13-01 00:00:00", 60, false, "", ""},
        {"UTC", "2024-12-31 23:30:0", 5000000, true, "2024-12-31 23:30:00", "2034-07-05 04:50:00"},
        {"UTC", "2024-12-31 23:30:0", INT_MAX, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked);
        // Lives for one row only, so the old zone is back before the next row sets its own.
        TimeZone zone(c.zone);
        // Empty at the start of each row; a refused row expects them to be empty afterwards too.
        std::string start, end;
        EXPECT_EQ(CTemporarilyDisabledDlg::ComputeWindow(c.picked, c.minutes, start, end), c.read);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

// Leading blanks and a plus sign are accepted, and reading stops at the first character that is
// not a digit, so "12abc" is 12 and "abc" is 0. A number too large for an int becomes INT_MAX
// instead of wrapping round; as a length, ComputeWindow then refuses it.
TEST(TemporaryDisableWindowTest, MinutesAreASignAndTheLeadingDigits) {
    const struct {
        const char* text;
        int minutes;
    } cases[] = {{"60", 60},    {"abc", 0}, {"0", 0},   {"-5", -5},
                 {"12abc", 12}, {"", 0},    {" +7", 7}, {"99999999999", INT_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(CTemporarilyDisabledDlg::ReadMinutes(c.text), c.minutes) << c.text;
}

class TemporarilyDisabledDlgTest : public BatchDialogFixture {
protected:
    // The base class comes first because it fills objects_. Two monitors of device 1.SD.1 then
    // start out disabled in different ways, Ping_1 by a timed window and Cpu_1 outright, which is
    // the difference the test of saved nodes depends on.
    void SetUp() override {
        BatchDialogFixture::SetUp();
        objects_.at("1.SD.1.SubMonitor.Ping_1")
            ->SetProp("", "zqdisable", true, PropertyValue("time"));
        objects_.at("1.SD.1.SubMonitor.Cpu_1")->SetProp("", "zqdisable", true, PropertyValue("1"));
    }
    // Builds the dialog's links to the outside: lookup, saving, logging, redrawing and the
    // server's clock. The lambdas hold this, so a Source must not outlive the test, and what the
    // dialog does through them can be read from saved_, logs_ and redrawn_ after the run.
    CTemporarilyDisabledDlg::Source Own() {
        CTemporarilyDisabledDlg::Source s;
        // An id without an object gives null, and the dialog is expected to skip that node.
        s.find = [this](const std::string& id) -> CCommObj* {
            auto it = objects_.find(id);
            return it == objects_.end() ? nullptr : it->second.get();
        };
        // The dialog passes only the object, so its id is found by comparing addresses. The
        // attempt is recorded before the result is decided, which means a refused save is in
        // saved_ too.
        s.save = [this](CCommObj& object) {
            for (const auto& [id, held] : objects_)
                if (held.get() == &object) saved_.push_back(id);
            return !failSaves_;
        };
        s.log = [this](int code, const std::string& path) {
            logs_.push_back(std::to_string(code) + " " + path);
        };
        s.redraw = [this](TreeData* node) { redrawn_.push_back(node->GetId().GetString()); };
        // The clock is fixed half an hour before the new year, so the expected windows can be
        // written out as constants.
        s.serverTime = [](vorn::TimeFace& now) {
            now = vorn::TimeFace(2024, 12, 31, 23, 30, 0);
            return true;
        };
        return s;
    }
    // The steps act on the open dialog inside its modal loop. The request is passed by reference,
    // and the nodes that were saved are read from it once the dialog has closed.
    INT_PTR Run(TimedDisableRequest& request,
                std::vector<std::function<void(CTemporarilyDisabledDlg&)>> steps) {
        return RunDialogScriptWith<CTemporarilyDisabledDlg>(std::move(steps), [&](CWnd& owner) {
            CTemporarilyDisabledDlg dialog(request, Own());
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // Gives null for an id the fixture has no node for; such a null would go into the request
    // unnoticed.
    TreeData* Node(const std::string& id) {
        for (auto& node : nodes_)
            if (node->GetId().GetString() == id) return node.get();
        return nullptr;
    }

    bool failSaves_ = false;
    std::vector<std::string> saved_, logs_, redrawn_;
};

TEST_F(TemporarilyDisabledDlgTest, MinutesNotAboveZeroAreRefusedAndTheDialogStaysOpen) {
    for (const char* minutes : {"abc", "0", "-5"}) {
        SCOPED_TRACE(minutes);
        TimedDisableRequest request;
        request.node = Node("1.SD.2");
        std::string boxes;
        bool open = false;
        EXPECT_EQ(Run(request, {[&](CTemporarilyDisabledDlg& d) {
                          d.m_edMinutes.SetWindowText(minutes);
                          boxes = Boxes([&] { d.SendMessage(WM_COMMAND, IDOK, 0); });
                          // Looked up inside the step, because after EndDialog the window is gone
                          // whether or not the refusal kept it open.
                          open = ::IsWindowVisible(d.m_hWnd) != FALSE;
                          // A refused OK leaves the modal loop running, so the step has to end it.
                          // The result IDCANCEL then also proves that OK had not already closed
                          // the dialog.
                          d.EndDialog(IDCANCEL);
                      }}),
                  IDCANCEL);
        EXPECT_TRUE(open);
        EXPECT_NE(boxes.find("The time must be greater than zero."), std::string::npos) << boxes;
        EXPECT_TRUE(saved_.empty());
    }
}

TEST_F(TemporarilyDisabledDlgTest, NodesAreSavedLoggedAndADevicesMonitorWindowsEnd) {
    // The window is computed in local time; a fixed zone keeps the expected texts the same on
    // every machine.
    TimeZone zone("UTC");
    TimedDisableRequest request;
    request.nodes = {Node("1.SD.1"), Node("1.SD.3.SubMonitor.Ping_1"),
                     Node("2.SD.1.SubMonitor.If_1")};
    EXPECT_EQ(Run(request, {[&](CTemporarilyDisabledDlg& d) {
                      // Read as 12, so the window runs from 23:30:00 to 23:42:00.
                      d.m_edMinutes.SetWindowText("12abc");
                      d.SendMessage(WM_COMMAND, IDOK, 0);
                  }}),
              IDOK);
    // The monitor without object is skipped: two of three saved.
    EXPECT_EQ(request.savedNodes,
              (std::list<TreeData*>{Node("1.SD.1"), Node("2.SD.1.SubMonitor.If_1")}));
    for (const char* id : {"1.SD.1", "2.SD.1.SubMonitor.If_1"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Prop(id, "zqdisable"), "time");
        EXPECT_EQ(Prop(id, "zq_starttime"), "2024-12-31 23:30:00");
        EXPECT_EQ(Prop(id, "zq_endtime"), "2024-12-31 23:42:00");
    }
    // An entry is the code and the node's path, as joined in Own(). The device and the monitor get
    // different codes, and ending the window of Ping_1 is saved but not logged.
    EXPECT_EQ(logs_, (std::vector<std::string>{"26 Head office\\Core\\Router A",
                                               "36 Branch\\Branch router\\wan"}));
    // The device's monitor with its own window has it ended; the one disabled outright keeps it.
    EXPECT_EQ(Prop("1.SD.1.SubMonitor.Ping_1", "zqdisable"), "0");
    EXPECT_EQ(Prop("1.SD.1.SubMonitor.Cpu_1", "zqdisable"), "1");
    // The device's own monitor is saved right after the device and before the next chosen node.
    EXPECT_EQ(saved_, (std::vector<std::string>{"1.SD.1", "1.SD.1.SubMonitor.Ping_1",
                                                "2.SD.1.SubMonitor.If_1"}));
    // Only the monitor changed along the way is redrawn through the Source. The chosen nodes are
    // handed back in savedNodes instead.
    EXPECT_EQ(redrawn_, std::vector<std::string>{"1.SD.1.SubMonitor.Ping_1"});
}

TEST_F(TemporarilyDisabledDlgTest, AFailedSavePutsTheOldWindowBackAndSaysSo) {
    // An explicit "0" makes the old state one that can be checked: the dialog has to put back this
    // value, while the two times had none before.
    objects_.at("1.SD.2")->SetProp("", "zqdisable", true, PropertyValue("0"));
    failSaves_ = true;
    TimedDisableRequest request;
    request.node = Node("1.SD.2");
    std::string boxes;
    // No minutes are typed, so the value the box opens with is used. The dialog still closes with
    // IDOK although the save failed; the caller learns of it from the empty savedNodes.
    EXPECT_EQ(Run(request, {[&](CTemporarilyDisabledDlg& d) {
                      boxes = Boxes([&] { d.SendMessage(WM_COMMAND, IDOK, 0); });
                  }}),
              IDOK);
    EXPECT_NE(boxes.find(Text(32880)), std::string::npos) << boxes;
    EXPECT_TRUE(request.savedNodes.empty());
    EXPECT_TRUE(logs_.empty());
    EXPECT_EQ(Prop("1.SD.2", "zqdisable"), "0");
    PropertyValue none;
    // The times did not exist before, so putting the old window back means removing them, not
    // leaving them empty.
    EXPECT_FALSE(objects_.at("1.SD.2")->GetPropertyValue("zq_starttime", none));
    EXPECT_FALSE(objects_.at("1.SD.2")->GetPropertyValue("zq_endtime", none));
    // The node is redrawn after the failure, unlike a chosen node whose save went through.
    EXPECT_EQ(redrawn_, std::vector<std::string>{"1.SD.2"});
}

TEST_F(TemporarilyDisabledDlgTest, PicturedInEnglishAndChinese) {
    for (auto [locale, shot] : {std::pair<LCID, const char*>{1033, "temporarily-disabled-en"},
                                {2052, "temporarily-disabled-zh"}}) {
        UseLanguage(locale);
        TimedDisableRequest request;
        request.node = Node("1.SD.2");
        // The init capture is needed because C++17 does not let a lambda capture a structured
        // binding directly.
        Run(request, {[&, shot = shot](CTemporarilyDisabledDlg& d) {
                Shot(shot);
                // Closed by cancelling, so taking the picture changes no object and the same node
                // serves both languages.
                d.EndDialog(IDCANCEL);
            }});
    }
}

TEST_F(TemporarilyDisabledDlgTest, IsOpenedByRequest) {
    RegisterConfiguration();
    EXPECT_TRUE(HasDialog<TimedDisableRequest>());
}

}  // namespace temporarily_disabled_dlg_test
