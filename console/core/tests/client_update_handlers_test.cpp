// Changes announced by other consoles: the record texts split the way the servers write them,
// each batch handler changes only loaded objects of the listed ids, a bad threshold text changes
// nothing, and setting changes reach the page that shows them with progress on the frame.
#include "console/core/client_update_handlers.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <string>
#include <vector>

#include "console/core/handed_text.h"
#include "console/core/view_event_bus.h"
#include "console/data/threshold_item.h"
#include "notice_fixture.h"
#include "platform/display.h"
#include "platform/wnd.h"

namespace client_update_handlers_test {

using notice_test::NoticeTest;

// The type becomes the record's kind and the ids its key. For the batch handlers the key is an id
// list whose last id needs its own ";", while the template test passes a bare name such as "Ping".
// The operation stays 4 unless given.
ClientUpdateRecord* MakeRecord(int type, const std::string& ids, const std::string& body,
                               int operation = 4) {
    auto* record = new ClientUpdateRecord();
    record->Init();
    record->SetKind(type);
    record->SetKey(ids);
    record->SetBody(body);
    record->SetOperation(operation);
    return record;
}

// Searches the object's parameter pages and answers from the first one with this name. The two
// marker texts keep a missing page and a missing property apart from a property stored as an empty
// text, a difference the frequency test depends on.
std::string PageProp(CCommObj& object, const std::string& page, const std::string& name) {
    for (CObjParam* param : object.Parts().m_params)
        if (param->m_strName == page) {
            const PropertyValue* value = param->Find(name);
            return value != nullptr ? value->m_strValue : "<missing>";
        }
    return "<no page>";
}

// Reads the object's own map, not its pages. It uses find because operator[] would add an empty
// entry for an absent name, and an object with entries in that map can count as loaded.
std::string OwnProp(CCommObj& object, const std::string& name) {
    auto it = object.m_props.find(name);
    return it != object.m_props.end() ? it->second.m_strValue : "<missing>";
}

// Writes each condition as "parameter operator value relation" so that whole lists compare as
// texts, in order. An empty relation still leaves the blank before it, hence expected texts such
// as "cpu > 90 " with a space at the end.
std::vector<std::string> Names(const std::list<CThresholdItem*>& items) {
    std::vector<std::string> names;
    for (const CThresholdItem* item : items)
        names.push_back(std::string(item->m_strParamName.GetString()) + " " +
                        item->m_strOperator.GetString() + " " + item->m_strValue.GetString() + " " +
                        item->m_strRelation.GetString());
    return names;
}

TEST(ClientUpdateTextsTest, IdsCountOnlyWhenFollowedByASemicolon) {
    struct Case {
        const char* field;
        std::list<std::string> ids;
    };
    // Whatever follows the last ";" is dropped, however much it looks like an id: "1.SD.1" alone
    // gives an empty list, and "1.SD.1;1.SD.2;x" gives two ids without the x.
    const Case cases[] = {
        {"a;b", {"a"}},
        {"a;b;", {"a", "b"}},
        {"", {}},
        {"1.SD.1", {}},
        {"1.SD.1;1.SD.2;x", {"1.SD.1", "1.SD.2"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitClientIds(c.field), c.ids) << c.field;
}

// The two splitters follow different rules. SplitNamedValues goes by name and returns a map, while
// SplitCheckErrValues goes by position and hands out the first and second value, whatever their
// names are.
TEST(ClientUpdateTextsTest, NamedValuesAndCheckErrValuesAreSplitAsWritten) {
    using Map = std::map<std::string, std::string>;
    EXPECT_EQ(SplitNamedValues("_frequency_sec:60;_distancetime:5;", ':', ';'),
              (Map{{"_frequency_sec", "60"}, {"_distancetime", "5"}}));
    EXPECT_EQ(SplitNamedValues("a=1,b=2", '=', ','), (Map{{"a", "1"}, {"b", "2"}}));
    // A piece without the middle separator is left out, but "x:" is kept with an empty value, so a
    // name that was not given can be told from one given as empty.
    EXPECT_EQ(SplitNamedValues("novalue;x:;", ':', ';'), (Map{{"x", ""}}));
    EXPECT_EQ(SplitNamedValues("", ':', ';'), Map{});

    struct Case {
        const char* text;
        bool ok;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"zq_updatedatatime=2026-1-2 3:4:5,zq_checkerr=1", true, "2026-1-2 3:4:5", "1"},
        {"t=1,c=a=b,c", true, "1", "a=b,c"},  // the second value runs to the end
        {"t=1", false, "", ""},
        {"t=1,c", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string first, second;
        EXPECT_EQ(SplitCheckErrValues(c.text, first, second), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(second, c.second);
        }
    }
}

// A result of 0 means that no page shows the setting. For some keys the item decides as well: task
// "1" gives 25 and "2" gives 24, but "3" gives 0. ManageView gives 60 even with the item "x".
TEST(ClientUpdateTextsTest, IniKeysChooseThePageThatShowsThem) {
    struct Case {
        const char* key;
        const char* item;
        int code;
    };
    const Case cases[] = {
        {"ManageView", "x", 60},
        {"MonitorView", "", 61},
        {"MyView", "all", 68},
        {"MyView", "sub", 69},
        {"MyView", "other", 0},
        {"task", "1", 25},
        {"task", "2", 24},
        {"task", "3", 0},
        {"EmailTpl", "", 29},
        {"SmsTpl", "", 28},
        {"SMSCommConfig", "comsend", 72},
        {"SMSCommConfig", "dllsend", 73},
        {"SMSCommConfig", "receive", 74},
        {"email", "send", 70},
        {"email", "receive", 71},
        {"Config", "LdapServer", 26},
        {"Config", "Other", 0},
        {"Hand", "all", 66},
        {"Hand", "sub", 67},
        {"USER", "user", 32},
        {"USER", "userGroup", 33},
        {"Unknown", "all", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IniKeyWindowCode(c.key, c.item), c.code) << c.key << " " << c.item;
}

TEST(ClientUpdateTextsTest, ThresholdTextsGiveBothListsOrNothing) {
    BatchThresholdChange change;
    // The parser must turn "&gt;" back into ">" and take conditions by their place under alert or
    // fault, since the element names "c" and "any" differ and both are accepted.
    ASSERT_TRUE(ParseBatchThreshold(
        "<r zq_updatedatatime=\"T1\"><alert/><fault>"
        "<c zq_relation=\"\" zq_paramname=\"cpu\" zq_operate=\"&gt;\" zq_paramvalue=\"90\"/>"
        "<any zq_relation=\"or\" zq_paramname=\"mem\" zq_operate=\"&gt;=\" zq_paramvalue=\"80\"/>"
        "</fault></r>",
        change));
    EXPECT_EQ(change.updateTime, "T1");
    EXPECT_TRUE(change.alert.empty());
    EXPECT_EQ(Names(change.fault), (std::vector<std::string>{"cpu > 90 ", "mem >= 80 or"}));
    FreeBatchThreshold(change);

    // Each text gets a new change, so an item left by an earlier one cannot blur the result. Both
    // lists must be empty after a refusal, which is also why this loop releases nothing.
    for (const char* bad : {"", "not xml", "<r><alert></r>", "<<<", "<r a=\"1></r>"}) {
        BatchThresholdChange none;
        EXPECT_FALSE(ParseBatchThreshold(bad, none)) << bad;
        EXPECT_TRUE(none.alert.empty() && none.fault.empty());
    }
}

class ClientUpdateHandlersTest : public NoticeTest {
protected:
    // A loaded object (its property map filled) and one still in record form.
    CCommObj* Loaded(const std::string& id) {
        CCommObj* object = AddObject(id, 1);
        object->m_props["zqname"] = PropertyValue(id);
        return object;
    }
};

TEST_F(ClientUpdateHandlersTest, FrequencyChangesOnlyLoadedObjectsOfTheListedIds) {
    CCommObj* first = Loaded("1.SD.1.SubMonitor.A_1");
    CCommObj* second = Loaded("1.SD.1.SubMonitor.B_1");
    CCommObj* notLoaded = AddObject("1.SD.1.SubMonitor.C_1", 1);
    // The second id is not followed by ";": only the first changes. No _distancetime given.
    document_->ModifyBatchFrequency(MakeRecord(
        5, "1.SD.1.SubMonitor.A_1;1.SD.1.SubMonitor.B_1",
        "_frequency_sec:300;_distancetime_unit:min;zq_updatedatatime:2026-12-17 10:00:00;"));
    EXPECT_EQ(OwnProp(*first, "_frequency_sec"), "300");
    // The time contains ":" itself and must arrive whole, so the first ":" of a pair alone
    // separates the name from the value.
    EXPECT_EQ(OwnProp(*first, "zq_updatedatatime"), "2026-12-17 10:00:00");
    EXPECT_EQ(PageProp(*first, "page1", "_distancetime_unit"), "min");
    EXPECT_EQ(PageProp(*first, "page1", "_distancetime"), "");  // missing: set empty
    EXPECT_EQ(OwnProp(*second, "_frequency_sec"), "<missing>");

    // Both ids are closed by ";" this time, but C_1 has an empty property map and X_1 was not
    // added by this test. Neither may cause a change, and the attempt must not fill C_1.
    document_->ModifyBatchFrequency(
        MakeRecord(5, "1.SD.1.SubMonitor.C_1;1.SD.9.SubMonitor.X_1;", "_frequency_sec:60;"));
    EXPECT_TRUE(notLoaded->m_props.empty());
}

TEST_F(ClientUpdateHandlersTest, ThresholdChangesReplaceBothListsOrNothingWhenTheTextIsBad) {
    CCommObj* object = Loaded("1.SD.1.SubMonitor.A_1");
    // The constructor takes the value before the operator, so this prints as "old > 1 ". Filling
    // both lists beforehand lets the test tell a replaced list from one that was added to or left
    // alone.
    object->Parts().m_warningThreshold->m_conditions.push_back(
        new CThresholdItem("old", "1", ">", ""));
    object->Parts().m_errorThreshold->m_conditions.push_back(
        new CThresholdItem("old", "2", ">", ""));

    document_->ModifyBatchThreshod(MakeRecord(6, "1.SD.1.SubMonitor.A_1;", "this is not XML"));
    EXPECT_EQ(Names(object->Parts().m_warningThreshold->m_conditions),
              (std::vector<std::string>{"old > 1 "}));
    EXPECT_NE(ClientLog().find("ModifyBatchThreshod Client failed, error id is 1"),
              std::string::npos);

    // An "alert" without conditions empties the warning list.
    document_->ModifyBatchThreshod(
        MakeRecord(6, "1.SD.1.SubMonitor.A_1;",
                   "<t zq_updatedatatime=\"T2\"><alert></alert><fault><e zq_relation=\"\" "
                   "zq_paramname=\"rt\" zq_operate=\"&gt;\" zq_paramvalue=\"5\"/></fault></t>"));
    EXPECT_TRUE(object->Parts().m_warningThreshold->m_conditions.empty());
    EXPECT_EQ(Names(object->Parts().m_errorThreshold->m_conditions),
              (std::vector<std::string>{"rt > 5 "}));
    EXPECT_EQ(OwnProp(*object, "zq_updatedatatime"), "T2");
}

TEST_F(ClientUpdateHandlersTest, TaskServerChangesNeedLoadedDeviceData) {
    CCommObj* withData = AddObject("1.SD.1", 2);
    // The property and the child node fill the device data, on which this handler's answer
    // depends. The test puts nothing in the object's own map, although that is where the new
    // values are written.
    withData->Parts().m_deviceData->m_props["zqname"] = "d1";
    withData->Parts().m_deviceData->m_children.push_back(new EntityTreeNode());
    CCommObj* without = AddObject("1.SD.2", 2);
    document_->ModifyBatchTS(MakeRecord(7, "1.SD.1;1.SD.2;",
                                        "zq_fixtsserver=TS2,zq_canbeloadwhilenofixserver=1,"
                                        "zq_updatedatatime=T3,"));
    EXPECT_EQ(OwnProp(*withData, "zq_fixtsserver"), "TS2");
    EXPECT_EQ(OwnProp(*withData, "zq_canbeloadwhilenofixserver"), "1");
    EXPECT_EQ(OwnProp(*withData, "zq_updatedatatime"), "T3");
    EXPECT_TRUE(without->m_props.empty());
}

TEST_F(ClientUpdateHandlersTest, CheckErrChangesOnlyPagesThatHaveTheFlag) {
    CCommObj* object = Loaded("1.SD.1.SubMonitor.A_1");
    auto* withFlag = new CObjParam("page1");
    withFlag->Set("zq_checkerr", PropertyValue("0"));
    auto* withoutFlag = new CObjParam("page2");
    withoutFlag->Set("other", PropertyValue("x"));
    object->Parts().m_params.push_back(withFlag);
    object->Parts().m_params.push_back(withoutFlag);
    document_->ModifyBatchCheckErr(
        MakeRecord(8, "1.SD.1.SubMonitor.A_1;", "zq_updatedatatime=T4,zq_checkerr=1"));
    EXPECT_EQ(OwnProp(*object, "zq_updatedatatime"), "T4");
    EXPECT_EQ(PageProp(*object, "page1", "zq_checkerr"), "1");
    // The handler updates an existing flag but must not add one, or page2 would start to carry a
    // setting it did not have.
    EXPECT_EQ(PageProp(*object, "page2", "zq_checkerr"), "<missing>");

    // A text without both values changes nothing and is logged.
    document_->ModifyBatchCheckErr(MakeRecord(8, "1.SD.1.SubMonitor.A_1;", "zq_checkerr=0"));
    // Both values must still be those of the first record. If the handler wrote before checking
    // the text, the flag would now be "0" beside the old time.
    EXPECT_EQ(PageProp(*object, "page1", "zq_checkerr"), "1");
    EXPECT_EQ(OwnProp(*object, "zq_updatedatatime"), "T4");
    EXPECT_NE(ClientLog().find("ModifyBatchCheckErr Client failed, error id is 1"),
              std::string::npos);
}

TEST_F(ClientUpdateHandlersTest, TemplateChangesMakeOrDeleteTheLocalCopy) {
    std::vector<std::string> calls;
    // Both callbacks hold a reference to the local list, so they may run only while this test body
    // does.
    document_->m_templateChanges.prepare = [&](const std::string& n) {
        calls.push_back("make " + n);
    };
    document_->m_templateChanges.remove = [&](const std::string& n) {
        calls.push_back("drop " + n);
    };
    for (int operation : {1, 2, 3, 4, 0})
        document_->ModifyMultiPlugin(MakeRecord(0, "Ping", "", operation));
    EXPECT_EQ(calls, (std::vector<std::string>{"make Ping", "make Ping", "drop Ping"}));
}

// The main frame: keeps the progress messages and frees their texts, as its handler does.
class ProgressFrame : public CWnd {
public:
    std::vector<std::pair<std::string, LPARAM>> steps;
    std::vector<UINT> other;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kMsgBatchProgress) {
            char* text = reinterpret_cast<char*>(wParam);
            // The pair copies the text into a std::string, so this has to come before
            // FreeHandedText; afterwards the pointer from wParam is no longer valid.
            steps.emplace_back(text, lParam);
            FreeHandedText(text);
            return 0;
        }
        if (message == kMsgSettingChanged) other.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    bool Make() {
        return CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0) != FALSE;
    }
};

TEST_F(ClientUpdateHandlersTest, IniKeyChangesTellTheirPageAndReportProgressToOneHundred) {
    tarvex::display::HeadlessDisplay display;
    InitViewEventBus();
    ProgressFrame frame, taskPage;
    ASSERT_TRUE(frame.Make());
    ASSERT_TRUE(taskPage.Make());
    // 25 is the code IniKeyWindowCode gives for "task" with item "1", so a change of that item has
    // to arrive at this window.
    RegisterViewWindow(25, taskPage.m_hWnd);

    // Without a main frame no progress is shown; the page still hears of item 1.
    document_->ModifyINIKey(MakeRecord(2, "task", "1"));
    // A posted message reaches WindowProc only when this thread's queue is pumped, so the counts
    // are checked after the loop. PeekMessage does not wait, and the loop ends once the queue is
    // empty.
    MSG msg{};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    EXPECT_EQ(taskPage.other.size(), 1u);
    EXPECT_TRUE(frame.steps.empty());

    // Item 3 has no page: nothing posted, but progress runs to 100.
    document_->GetMainFrameSignal().SetFrame(frame.m_hWnd);
    document_->ModifyINIKey(MakeRecord(2, "task", "3"));
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    EXPECT_EQ(taskPage.other.size(), 1u);
    const std::string thread = std::to_string(GetCurrentThreadId());
    std::vector<LPARAM> values;
    for (const auto& step : frame.steps) values.push_back(step.second);
    // 0 (sent with lParam 1), 10..100, the done text at 100, and 100 once more with its text.
    EXPECT_EQ(values,
              (std::vector<LPARAM>{1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, 100, 100}));
    EXPECT_NE(frame.steps[0].first.find(thread), std::string::npos);
    EXPECT_EQ(frame.steps[1].first, thread);
    frame.DestroyWindow();
    taskPage.DestroyWindow();
    InitViewEventBus();
    // document_ belongs to the fixture and outlives the local frame, so it must let go of the
    // destroyed window's handle.
    document_->GetMainFrameSignal().ClearFrame();
}

}  // namespace client_update_handlers_test
