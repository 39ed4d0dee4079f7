// The template-driven form over the fixture device type (tests/data/form_fields.txt, read into a
// local tree file as the template cache holds it), stacked as the configuration hosts do (ids
// from 15000, the first row at y 20): each row's geometry and ids; the group box moved with its
// link; values per type (round trips, the combo's empty value, free text, the date fields under
// both text languages) and the validity rules; the plug-in fill (reversed entries, skipped ones,
// "error", the size limit, a reply without its end, the host closing during a fetch, 2118); and
// screenshots of the whole form and of the calendar, in English and Chinese.
#include "console/controls/control_wnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/controls/dyn_evt_button.h"
#include "console/controls/monitor_combo_ex.h"
#include "console/controls/window_text_measure.h"
#include "controls_fixture.h"
#include "object_tree_fixture.h"
#include "platform/date_time_ctrl.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_grouop_box.h"
#include "skin/controls/ds_static.h"
#include "skin/controls/ds_sys_link_ctrl.h"
#include "skin/resources/skin_colour.h"
#include "standin_servers.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"
#include "tree_fixture.h"

namespace control_wnd_test {

constexpr char kFieldsKey[] = "Test\\FormFields\\Property\\InputProperty";

// The fixture's key and prop lines written into a local tree file.
void LoadFormFixture(void*& file) {
    controls_test::LoadTreeFixture(
        file, tarvex_test::SourcePath("console/controls/tests/data/form_fields.txt"));
}

struct Row {
    std::string name;
    int y = 0;     // given
    int next = 0;  // returned
    int firstId = 0;
    int lastId = 0;
};

// A form host: the fields of the fixture type, stacked from y 20 with ids from 15000; records
// 2118.
class FormHost : public CWnd {
public:
    int filled = 0;
    // What the host does when a fetch button is clicked (2112, lParam the button).
    std::function<void(CDynEvtButton*)> onFetch;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ERASEBKGND) return EraseAsADialog(reinterpret_cast<HDC>(wParam));
        if (message == CControlWnd::kFilledMessage) ++filled;
        if (message == CDynEvtButton::kClickMessage && onFetch)
            onFetch(reinterpret_cast<CDynEvtButton*>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // The background the configuration dialogs give their forms, so that rows that move leave
    // nothing behind.
    LRESULT EraseAsADialog(HDC dc) {
        const std::uint32_t colour = skin::SkinColour(skin::kDialogBackColour);
        CRect client;
        GetClientRect(&client);
        HBRUSH brush =
            ::CreateSolidBrush(RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
        ::FillRect(dc, &client, brush);
        ::DeleteObject(brush);
        return 1;
    }
};

class ControlWndTest : public controls_test::ControlsTest {
protected:
    int ScreenHeight() const override { return 1000; }
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_EQ(ARB_OpenFile(folder_.File("template.arb").c_str(), file_, 1), 1);
        LoadFormFixture(file_);
        ControlsTest::host_.treeFile = file_;
        ASSERT_TRUE(form_.CreateEx(0, AfxDefaultWndClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 620,
                                   980, parent.m_hWnd, nullptr));
    }
    void TearDown() override {
        fields_.clear();
        if (form_.m_hWnd != nullptr) form_.DestroyWindow();
        ControlsTest::host_.treeFile = reinterpret_cast<void*>(-1);
        ARB_CloseARBFHandle(file_);
        ControlsTest::TearDown();
    }
    std::unique_ptr<CControlWnd> Load(const std::string& name) {
        auto field = std::make_unique<CControlWnd>();
        void* key = reinterpret_cast<void*>(-1);
        field->LoadTemplate(key, (std::string(kFieldsKey) + "\\" + name).c_str(), "EntityTemplate",
                            file_);
        ARB_CloseARBHandle(key);
        field->m_monitorSource = objects_.Source();
        return field;
    }
    // Every field of the type in key order, stacked; one Row each.
    std::vector<Row> Stack() {
        void* key = reinterpret_cast<void*>(-1);
        EXPECT_EQ(ARB_OpenKey(file_, key, "EntityTemplate", kFieldsKey, 8), 1);
        std::list<std::string> names;
        ARB_SelectSubKeys(key, names);
        std::vector<Row> rows;
        int counter = 15000;
        int y = 20;
        for (const std::string& name : names) {
            auto field = std::make_unique<CControlWnd>();
            field->LoadTemplate(key, (std::string(kFieldsKey) + "\\" + name).c_str(),
                                "EntityTemplate", file_);
            field->m_monitorSource = objects_.Source();
            Row row{name, y, 0, counter + 1, 0};
            y = field->CreateControl(&form_, y, counter);
            row.next = y;
            row.lastId = counter;
            field->SetValue(field->m_strDefault.c_str());
            rows.push_back(row);
            byName_[name] = field.get();
            fields_.push_back(std::move(field));
        }
        ARB_CloseARBHandle(key);
        return rows;
    }
    CRect RectOf(CWnd* window) {
        CRect rect;
        window->GetWindowRect(&rect);
        form_.ScreenToClient(&rect);
        return rect;
    }
    CControlWnd& Field(const std::string& name) { return *byName_.at(name); }

public:
    const std::map<std::string, CControlWnd*>& Fields() const { return byName_; }
    CRect RectIn(CWnd* window) { return RectOf(window); }

protected:
    tarvex_test::TempFolder folder_{"tarvex-form"};
    void* file_ = reinterpret_cast<void*>(-1);
    controls_test::ObjectTree objects_;
    FormHost form_;
    std::vector<std::unique_ptr<CControlWnd>> fields_;
    std::map<std::string, CControlWnd*> byName_;
};

TEST_F(ControlWndTest, TemplateAttributesAreRead) {
    auto version = Load("k_version");
    EXPECT_EQ(version->m_strControlType, "combobox");
    EXPECT_EQ(version->m_strName, "k_version");
    ASSERT_EQ(version->m_listChoices.size(), 2u) << "choice 2 has no content";
    EXPECT_EQ(version->m_listChoices.front()->m_strValue, "1");
    EXPECT_EQ(version->m_listChoices.back()->m_strText, "v2c");
    auto many = Load("u_many");
    ASSERT_EQ(many->m_listChoices.size(), 1u) << "a count past the key's choices reads no further";
    auto notes = Load("t_page3_notes");
    EXPECT_EQ(notes->m_strControlType, "MultiEdit") << "a page3 key is always a multi-line edit";
    auto name = Load("d_name");
    EXPECT_EQ(name->m_strSaveName, "zqname");
    EXPECT_EQ(name->m_bMust, 1);
    EXPECT_EQ(name->m_nRows, 1) << "the default row count";
    auto missing = Load("no_such_field");
    EXPECT_TRUE(missing->m_strControlType.empty());
    int counter = 15000;
    EXPECT_EQ(missing->CreateControl(&form_, 40, counter), 40);
    EXPECT_EQ(counter, 15000);
}

TEST_F(ControlWndTest, RowsStackByTheTypeTable) {
    const std::vector<Row> rows = Stack();
    std::map<std::string, Row> at;
    for (const Row& r : rows) at[r.name] = r;
    ASSERT_EQ(rows.front().y, 20);
    struct Expect {
        const char* name;
        int advance;  // next - y
        int ids;      // ids taken
    };
    const Expect expect[] = {
        {"a_hidden", 0, 0},     {"b_untyped", 0, 0},       {"c_group", 0, 3},
        {"d_name", 25, 3},      {"e_port", 0, 2},          {"f_timeout", 25, 1},
        {"g_password", 36, 3},  {"h_community", 24, 2},    {"i_description", 73, 3},
        {"j_enabled", 24, 2},   {"k_version", 24, 2},      {"l_charset", 24, 2},
        {"m_interface", 24, 2}, {"n_disk", 24, 2},         {"o_type", 24, 2},
        {"p_group", 24, 2},     {"q_start", 27, 2},        {"r_at", 27, 2},
        {"s_until", 27, 3},     {"t_page3_notes", 121, 2},
    };
    for (const Expect& e : expect) {
        const Row& r = at.at(e.name);
        EXPECT_EQ(r.next - r.y, e.advance) << e.name;
        EXPECT_EQ(r.lastId - r.firstId + 1, e.ids) << e.name;
    }
    EXPECT_EQ(Field("a_hidden").GetControl(), nullptr);

    const int y = at["d_name"].y;
    EXPECT_EQ(RectOf(Field("d_name").GetLabel()), CRect(10, y + 7, 120, y + 24));
    EXPECT_EQ(RectOf(Field("d_name").GetControl()), CRect(140, y + 5, 540, y + 25));
    EXPECT_EQ(RectOf(Field("d_name").GetMandatoryMark()), CRect(543, y + 7, 560, y + 24));
    // A shared row: the left field ends at 340, the right half starts at 360 without a label.
    const int shared = at["e_port"].y;
    EXPECT_EQ(RectOf(Field("e_port").GetControl()).right, 340);
    EXPECT_EQ(RectOf(Field("f_timeout").GetControl()), CRect(360, shared + 5, 540, shared + 25));
    EXPECT_EQ(Field("f_timeout").GetLabel(), nullptr);
    // A label of one and a half widths: a line taller, the control 5 lower.
    const int tall = at["g_password"].y;
    EXPECT_EQ(GetTextLineOverflow(Field("g_password").GetLabel()), 1);
    EXPECT_EQ(RectOf(Field("g_password").GetLabel()).bottom, tall + 36);
    EXPECT_EQ(RectOf(Field("g_password").GetControl()).top, tall + 10);
    // The plug-in combo is 82 pixels narrower, its button at the counter + 900.
    const int plugin = at["m_interface"].y;
    CWnd* interfaceBox = Field("m_interface").GetControl();
    const CRect box = RectOf(interfaceBox);
    EXPECT_EQ(box.left, 140);
    EXPECT_EQ(box.top, plugin + 4);
    EXPECT_EQ(box.right, 457);
    EXPECT_EQ(RectOf(Field("k_version").GetControl()).right, 539);
    CDynEvtButton* fetch = Field("m_interface").GetFetchButton();
    ASSERT_NE(fetch, nullptr);
    const CRect button = RectOf(fetch);
    EXPECT_EQ(button.left, 459);
    EXPECT_EQ(button.top, plugin + 5);
    EXPECT_EQ(button.right, 539);  // the skinned button keeps its own image's height
    EXPECT_EQ(fetch->GetDlgCtrlID(), interfaceBox->GetDlgCtrlID() + 900);
    EXPECT_EQ(at["m_interface"].lastId, interfaceBox->GetDlgCtrlID());
    auto* disk = static_cast<CDSComboBox*>(Field("n_disk").GetControl());
    ASSERT_EQ(disk->GetCount(), 1);
    EXPECT_EQ(std::string(disk->GetText().GetString()),
              ControlsTest::host_.LoadText(CControlWnd::kTextFetchedLater));
    // The group box and its link; the day-and-time row's two pickers.
    const int group = at["c_group"].y;
    EXPECT_EQ(RectOf(Field("c_group").GetGroupBox()), CRect(10, group + 7, 544, group + 72));
    EXPECT_EQ(Field("c_group").m_nGroupHeight, 65);
    EXPECT_NE(Field("c_group").GetLink(), nullptr);
    const int until = at["s_until"].y;
    EXPECT_EQ(RectOf(Field("s_until").GetControl()), CRect(138, until + 6, 339, until + 27));
    EXPECT_EQ(RectOf(Field("s_until").GetSecondControl()), CRect(345, until + 6, 541, until + 27));
    EXPECT_EQ(RectOf(Field("t_page3_notes").GetControl()),
              CRect(120, at["t_page3_notes"].y + 5, 520, at["t_page3_notes"].y + 121));
}

TEST_F(ControlWndTest, ATemplatesRowCountNeverOverflowsTheBox) {
    struct Case {
        int rows;
        int advance;  // next - y
    };
    // Counts past the longest box (1000 rows) give that box; none of them overflows its bottom.
    const Case cases[] = {{-7, 25},        {0, 25},       {3, 73},
                          {1000, 24001},   {1001, 24001}, {INT_MAX / 24 + 1, 24001},
                          {INT_MAX, 24001}};
    for (const Case& c : cases) {
        auto field = Load("i_description");
        field->m_nRows = c.rows;
        int counter = 15000;
        EXPECT_EQ(field->CreateControl(&form_, 20, counter) - 20, c.advance) << c.rows;
        ASSERT_NE(field->GetControl(), nullptr);
        EXPECT_EQ(RectOf(field->GetControl()).Height(), c.advance - 5) << c.rows;
    }
}

TEST_F(ControlWndTest, AGroupBoxMovesWithItsLinkInItsCorner) {
    Stack();
    CControlWnd& group = Field("c_group");
    const CRect before = RectOf(group.GetGroupBox());
    const CRect textBefore = RectOf(group.GetGroupText());
    group.PlaceAt(400);
    const CRect frame = RectOf(group.GetGroupBox());
    EXPECT_EQ(frame.Height(), before.Height());
    EXPECT_EQ(frame.bottom, 400 - before.Height() / 2 - 14);
    const CRect link = RectOf(group.GetLink());
    const SIZE size = MeasureWindowText(group.GetLink());
    EXPECT_EQ(link, CRect(frame.right - 10 - size.cx, frame.bottom - 10 - size.cy, frame.right - 10,
                          frame.bottom - 10));
    EXPECT_EQ(RectOf(group.GetGroupText()).right, 534 - size.cx);
    EXPECT_EQ(RectOf(group.GetGroupText()).top - textBefore.top, frame.top - before.top);
}

// Every visible window of the form's rows other than the group box's own, in the form's
// coordinates.
std::vector<std::pair<std::string, CRect>> RowWindows(ControlWndTest& test);

TEST_F(ControlWndTest, AGroupBoxTakesItsPlaceBelowTheRowsThatFollowIt) {
    const std::vector<Row> rows = Stack();
    CControlWnd& group = Field("c_group");
    const CRect made = RectOf(group.GetGroupBox());
    display->PumpUntilIdle();
    const CRect frame = RectOf(group.GetGroupBox());
    EXPECT_EQ(frame.Height(), made.Height());
    int lowest = 0;
    for (const auto& [name, rect] : RowWindows(*this)) {
        CRect overlap;
        EXPECT_FALSE(overlap.IntersectRect(rect, frame)) << name << " lies under the group box";
        lowest = std::max(lowest, static_cast<int>(rect.bottom));
    }
    EXPECT_EQ(frame.top, lowest + 7) << "the frame starts under the last row";
    // Its note and link went with it, the link in the frame's lower right corner.
    const CRect note = RectOf(group.GetGroupText());
    EXPECT_EQ(note.top, frame.top + 15);
    const SIZE size = MeasureWindowText(group.GetLink());
    EXPECT_EQ(RectOf(group.GetLink()),
              CRect(frame.right - 10 - size.cx, frame.bottom - 10 - size.cy, frame.right - 10,
                    frame.bottom - 10));
    EXPECT_EQ(note.right, 534 - size.cx);
    // The rows themselves stay where the stack put them.
    EXPECT_EQ(RectOf(Field("d_name").GetControl()).top, rows[3].y + 5);
    // A host that moves the box again gets the place it asks for, the note no narrower.
    group.PlaceAt(900);
    EXPECT_EQ(RectOf(group.GetGroupBox()).bottom, 900 - frame.Height() / 2 - 14);
    EXPECT_EQ(RectOf(group.GetGroupText()).right, 534 - size.cx);
}

TEST_F(ControlWndTest, AGroupBoxTheHostPlacedKeepsItsPlace) {
    Stack();
    CControlWnd& group = Field("c_group");
    group.PlaceAt(700);
    const CRect placed = RectOf(group.GetGroupBox());
    display->PumpUntilIdle();
    EXPECT_EQ(RectOf(group.GetGroupBox()), placed);
    EXPECT_EQ(placed.bottom, 700 - placed.Height() / 2 - 14);
}

std::vector<std::pair<std::string, CRect>> RowWindows(ControlWndTest& test) {
    std::vector<std::pair<std::string, CRect>> out;
    for (const auto& [name, field] : test.Fields()) {
        CWnd* parts[] = {field->GetLabel(), field->GetControl(), field->GetSecondControl(),
                         field->GetMandatoryMark(), field->GetFetchButton()};
        for (CWnd* part : parts)
            if (part != nullptr && part->m_hWnd != nullptr && part->IsWindowVisible())
                out.emplace_back(name, test.RectIn(part));
    }
    return out;
}

TEST_F(ControlWndTest, ValuesRoundTripPerType) {
    Stack();
    struct Case {
        const char* field;
        const char* set;
        const char* got;
    };
    const Case cases[] = {
        {"d_name", "  core-sw1 ", "core-sw1"},
        {"g_password", " s3cret ", " s3cret "},
        {"j_enabled", "1", "1"},
        {"j_enabled", "0", "0"},
        {"j_enabled", "yes", "0"},
        {"k_version", "1", "1"},
        {"l_charset", "gbk", "gbk"},
        {"l_charset", "latin1", "latin1"},  // free text
        {"o_type", "AllMonitor", "AllMonitor"},
        {"p_group", "1.SG.1", "1.SG.1"},
        {"q_start", "2026-12-19 08:30:00", "2026-12-19 08:30:00"},
        {"r_at", "23:05:09", "23:05:09"},
        {"s_until", "2027-01-02 03:04:05", "2027-01-02 03:04:05"},
        {"t_page3_notes", "line one\r\nline two", "line one\r\nline two"},
    };
    for (LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        for (const Case& c : cases) {
            CControlWnd& field = Field(c.field);
            field.SetValue(c.set);
            field.m_strValue = "<unread>";
            field.GetValue();
            EXPECT_EQ(field.m_strValue, c.got) << c.field << " " << c.set << " in " << language;
        }
    }
    // An editable list shows the chosen choice's text.
    Field("l_charset").SetValue("gbk");
    CString edited;
    static_cast<CDSComboBox*>(Field("l_charset").GetControl())->GetEdit()->GetWindowText(edited);
    EXPECT_EQ(edited, CString("GBK"));
    // A combo's empty value selects the first choice and keeps the stored value.
    CControlWnd& version = Field("k_version");
    version.SetValue("2");
    version.SetValue("");
    EXPECT_EQ(version.m_strValue, "2");
    version.GetValue();
    EXPECT_EQ(version.m_strValue, "1");
    // A value that is no date leaves the picker as it was.
    CControlWnd& start = Field("q_start");
    start.SetValue("2026-12-19 08:30:00");
    start.SetValue("19.12.2026");
    start.GetValue();
    EXPECT_EQ(start.m_strValue, "2026-12-19 08:30:00");
    // The group field shows the node's path.
    CControlWnd& group = Field("p_group");
    group.SetValue("1.SG.1");
    EXPECT_EQ(static_cast<CDSComboBox*>(group.GetControl())->GetText(), CString("Core"));
}

TEST_F(ControlWndTest, ValidityFollowsTheTypeRules) {
    Stack();
    struct Case {
        const char* field;
        const char* value;
        int valid;
    };
    const Case cases[] = {
        {"d_name", "", 0},      {"d_name", "x", 1},       {"g_password", "", 0},
        {"h_community", "", 1}, {"l_charset", "", 0},     {"l_charset", "utf8", 1},
        {"p_group", "", 0},     {"p_group", "1.SG.2", 1}, {"j_enabled", "0", 1},
        {"a_hidden", "", 1},    {"b_untyped", "", 1},
    };
    for (const Case& c : cases) {
        CControlWnd& field = Field(c.field);
        field.m_strValue = c.value;
        EXPECT_EQ(field.IsValueValid(), c.valid) << c.field << " '" << c.value << "'";
    }
    // A combo is valid only with a chosen item that carries a choice.
    CControlWnd& version = Field("k_version");
    EXPECT_EQ(version.IsValueValid(), 1);
    static_cast<CDSComboBox*>(version.GetControl())->SetCurSel(-1);
    EXPECT_EQ(version.IsValueValid(), 0);
    EXPECT_EQ(Field("m_interface").IsValueValid(), 0) << "not fetched yet";
}

std::string Reply(std::initializer_list<const char*> entries) {
    std::string reply;
    for (const char* e : entries) {
        reply += e;
        reply.push_back('\0');
    }
    reply.push_back('\0');
    return reply;
}

TEST(ChoiceListTest, EntriesAreTakenLastFirstWithinTheReply) {
    const struct {
        std::string reply;
        std::vector<std::string> choices;  // value=text
    } cases[] = {
        {Reply({"a=A", "b=B", "x"}), {"b=B", "a=A"}},
        {Reply({"=x", "c=C=D", "d="}), {"d=", "c=C=D"}},
        {std::string("a=A\0\0b=B\0", 9), {"a=A"}},     // the empty entry ends the list
        {std::string("a=A\0b=B", 7), {"b=B", "a=A"}},  // no end: the reply's length ends it
        {std::string(), {}},
    };
    for (const auto& c : cases) {
        // An exactly sized copy, so that a read past the reply is caught.
        std::unique_ptr<char[]> exact(new char[c.reply.size()]);
        std::memcpy(exact.get(), c.reply.data(), c.reply.size());
        std::list<std::unique_ptr<CDropData>> out;
        CControlWnd::ParseChoiceList(exact.get(), c.reply.size(), out);
        std::vector<std::string> got;
        for (const auto& d : out) got.push_back(d->m_strValue + "=" + d->m_strText);
        EXPECT_EQ(got, c.choices);
    }
    // An unterminated reply just under the limit.
    std::string big(CControlWnd::kReplyLimit - 1, 'v');
    big[1] = '=';
    std::unique_ptr<char[]> exact(new char[big.size()]);
    std::memcpy(exact.get(), big.data(), big.size());
    std::list<std::unique_ptr<CDropData>> out;
    CControlWnd::ParseChoiceList(exact.get(), big.size(), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.front()->m_strText.size(), big.size() - 2);
    EXPECT_TRUE(CControlWnd::IsUsableReply(big));
    EXPECT_FALSE(CControlWnd::IsUsableReply(std::string(CControlWnd::kReplyLimit, 'v')));
    EXPECT_FALSE(CControlWnd::IsUsableReply(Reply({"a=error text"})));
}

class PluginFillTest : public ControlWndTest {
protected:
    // Waits (bounded) until the host heard 2118 `count` times.
    bool WaitFilled(int count) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (form_.filled < count && std::chrono::steady_clock::now() < until) {
            std::unique_lock<std::mutex> lock(mutex_);
            posted_.wait_for(lock, std::chrono::milliseconds(20));
            lock.unlock();
            display->PumpUntilIdle();
        }
        return form_.filled >= count;
    }
    std::vector<std::string> Items(CControlWnd& field) {
        auto* combo = static_cast<CDSComboBox*>(field.GetControl());
        std::vector<std::string> items;
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            const CDropData* choice = field.GetChoice(i);
            items.push_back(std::string(text.GetString()) + "=" +
                            (choice ? choice->m_strValue : "<none>"));
        }
        return items;
    }
    std::mutex mutex_;
    std::condition_variable posted_;
};

TEST_F(PluginFillTest, TheFetchFillsOnTheWindowThreadAndTellsTheHost) {
    Stack();
    CControlWnd& field = Field("m_interface");
    field.m_pNotifyWnd = &form_;
    field.m_strServerAddress = "localhost";
    ControlsTest::host_.serverAddress = "10.1.2.3";
    ChoiceFetchRequest seen;
    std::string reply = Reply({"a=A", "b=B", "x"});
    field.m_fetcher = [&](const ChoiceFetchRequest& request, const std::atomic<bool>&,
                          std::string& out) {
        seen = request;
        out = reply;
        posted_.notify_all();
        return true;
    };
    ASSERT_TRUE(field.StartRefreshChoices());
    ASSERT_TRUE(WaitFilled(1));
    EXPECT_EQ(Items(field), (std::vector<std::string>{"B=b", "A=a"}));
    EXPECT_EQ(seen.dll, "FormProbe.dll");
    EXPECT_EQ(seen.function, "ListInterfaces");
    EXPECT_EQ(seen.objectId, "1");
    EXPECT_EQ(seen.server, "10.1.2.3") << "localhost is the console's server";
    EXPECT_EQ(seen.consoleServer, "10.1.2.3");
    field.GetValue();
    EXPECT_EQ(field.m_strValue, "b") << "no value yet: the first choice";
    EXPECT_EQ(field.IsValueValid(), 1);

    // An answer with "error", and one at the limit: an empty list, and the host still told.
    for (const std::string& bad :
         {Reply({"error: no SNMP answer"}), std::string(CControlWnd::kReplyLimit, 'a')}) {
        reply = bad;
        const int before = form_.filled;
        ASSERT_TRUE(field.StartRefreshChoices());
        ASSERT_TRUE(WaitFilled(before + 1));
        EXPECT_TRUE(Items(field).empty());
        EXPECT_EQ(field.IsValueValid(), 0);
    }
    // A failed call.
    field.m_fetcher = [](const ChoiceFetchRequest&, const std::atomic<bool>&, std::string&) {
        return false;
    };
    const int before = form_.filled;
    ASSERT_TRUE(field.StartRefreshChoices());
    ASSERT_TRUE(WaitFilled(before + 1));
    EXPECT_TRUE(Items(field).empty());
    EXPECT_FALSE(Field("k_version").StartRefreshChoices()) << "no plug-in list";
    ControlsTest::host_.serverAddress.clear();
}

TEST_F(PluginFillTest, ClosingTheHostDuringFetchesCancelsAndFreesTheirResults) {
    // Stress: several forms close while their fetch waits; each worker is joined and its
    // result freed (the leak checker of the sanitizer build watches the choices).
    for (int round = 0; round < 8; ++round) {
        Stack();
        std::atomic<bool> started{false};
        CControlWnd& field = Field("m_interface");
        field.m_pNotifyWnd = &form_;
        field.m_fetcher = [&](const ChoiceFetchRequest&, const std::atomic<bool>& cancel,
                              std::string& out) {
            started = true;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!cancel && std::chrono::steady_clock::now() < until) std::this_thread::yield();
            out = Reply({"late=Late"});
            return true;
        };
        const int before = form_.filled;
        ASSERT_TRUE(field.StartRefreshChoices());
        EXPECT_FALSE(field.StartRefreshChoices()) << "one fetch at a time";
        while (!started) std::this_thread::yield();
        form_.DestroyWindow();
        display->PumpUntilIdle();
        fields_.clear();  // joins the worker
        byName_.clear();
        EXPECT_EQ(form_.filled, before) << "a closed host hears nothing";
        ASSERT_TRUE(form_.CreateEx(0, AfxDefaultWndClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 620,
                                   980, parent.m_hWnd, nullptr));
    }
}

TEST_F(PluginFillTest, TheFetchButtonFillsTheFormsPluginList) {
    Stack();
    for (auto& field : fields_) {
        field->m_pNotifyWnd = &form_;
        field->m_fetcher = [this](const ChoiceFetchRequest&, const std::atomic<bool>&,
                                  std::string& out) {
            out = Reply({"eth0=Ethernet 0", "eth1=Ethernet 1", "lo=Loopback"});
            posted_.notify_all();
            return true;
        };
    }
    form_.onFetch = [this](CDynEvtButton* button) {
        for (auto& field : fields_)
            if (field->GetFetchButton() == button) field->StartRefreshChoices();
    };
    CControlWnd& field = Field("m_interface");
    field.SetValue("eth1");
    ClickAt(field.GetFetchButton()->m_hWnd, 30, 10);
    ASSERT_TRUE(WaitFilled(1));
    EXPECT_EQ(Items(field),
              (std::vector<std::string>{"Loopback=lo", "Ethernet 1=eth1", "Ethernet 0=eth0"}));
    EXPECT_EQ(static_cast<CDSComboBox*>(field.GetControl())->GetText(), CString("Ethernet 1"))
        << "the stored value is shown once the list is there";
    Shot("form-fetched-en");
}

// The test dialog of the fixture type: its form, and its plug-in list filled by the fetch button
// from the stand-in task server.
TEST_F(PluginFillTest, TheFetchButtonFillsTheListFromTheStandInTaskServer) {
    controls_test::StandinServers servers;
    ASSERT_TRUE(servers.Start(controls_test::kFormProbeFixture));
    Stack();
    CControlWnd& field = Field("m_interface");
    field.m_pNotifyWnd = &form_;
    field.m_strServerAddress = "localhost";
    ControlsTest::host_.serverAddress = "127.0.0.1";
    form_.onFetch = [&field](CDynEvtButton* button) {
        if (field.GetFetchButton() == button) field.StartRefreshChoices();
    };
    field.SetValue("eth0");
    ClickAt(field.GetFetchButton()->m_hWnd, 30, 10);
    ASSERT_TRUE(WaitFilled(1));
    EXPECT_EQ(Items(field), (std::vector<std::string>{"Ethernet 0=eth0"}));
    EXPECT_EQ(static_cast<CDSComboBox*>(field.GetControl())->GetText(), CString("Ethernet 0"));
    Shot("form-fetched-standins-en");
    ControlsTest::host_.serverAddress.clear();
}

TEST_F(ControlWndTest, FormScreenshots) {
    for (LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        Stack();
        Field("d_name").SetValue("core-sw1");
        Field("s_until").SetValue("2026-12-31 18:00:00");
        Field("p_group").SetValue("1.SG.1");
        const char* suffix = language == 1033 ? "en" : "zh";
        Shot(std::string("form-rows-") + suffix);
        // The calendar of the day field, dropped down.
        auto* day = static_cast<CDateTimeCtrl*>(Field("q_start").GetControl());
        day->SetFocus();
        display->PumpUntilIdle();
        display->PressKey(VK_F1 + 3);
        display->PumpUntilIdle();
        EXPECT_NE(day->GetMonthCalCtrl(), nullptr);
        Shot(std::string("form-calendar-") + suffix);
        display->PressKey(VK_ESCAPE);
        display->PumpUntilIdle();
        fields_.clear();
        byName_.clear();
        form_.DestroyWindow();
        ASSERT_TRUE(form_.CreateEx(0, AfxDefaultWndClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 620,
                                   980, parent.m_hWnd, nullptr));
    }
}

}  // namespace control_wnd_test
