// The numbering every report definition shares: a missing main key is made by the first add,
// numbers start at 1 (a "next" counter) or 0 (a "last given" counter), only grow and are never
// given twice, also when another console took a number meanwhile; a refused step fails the add;
// property writes by mode, item lists by name filter; scales are kept as text that reads back
// as the same double.
#include "console/common/definition_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <set>
#include <string>

#include "console/common/real_monitor_type_data.h"
#include "console/common/real_report.h"
#include "report_store_fixture.h"

namespace definition_store_test {

using DefinitionStoreTest = ReportStoreFixture;

// One add of each stored kind, as the reports tree makes them.
struct Kind {
    const char* mainKey;
    const char* counter;
    const char* prefix;
};
constexpr Kind kKinds[] = {
    {"avgreport", "RealMax", "RealO"},
    {"analyreport", "RealMax", "RealO"},
    {"RealMonitorType.ini", "RealMonitorTypeMax", "RealMonitorTypeO"},
};

// Adds one definition of `kind`; its number, or -1.
int AddOne(const Kind& kind, const std::string& server) {
    if (std::string(kind.mainKey) == CRealMonitorTypeData::kMainKey) {
        CRealMonitorTypeData type;
        type.m_strLabel = "added";
        return type.AddNew(server) ? type.m_nId : -1;
    }
    CRealReport report(kind.mainKey);
    report.m_strLabel = "added";
    return report.AddNew(server) ? report.m_nId : -1;
}

TEST_F(DefinitionStoreTest, TheFirstAddMakesTheMainKeyAndTakesNumberOne) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.mainKey);
        Drop(kind.mainKey);
        ASSERT_FALSE(Exists(kind.mainKey));
        EXPECT_EQ(AddOne(kind, server), 1);
        EXPECT_EQ(Prop(kind.mainKey, kind.counter), "2");
        std::string item = std::string(kind.mainKey) + "\\" + kind.prefix + "1";
        EXPECT_TRUE(Exists(item));
        EXPECT_EQ(Prop(item, "Label"), "added");
    }
}

TEST_F(DefinitionStoreTest, NumbersAreNeverGivenTwice) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.mainKey);
        Drop(kind.mainKey);
        ASSERT_EQ(AddOne(kind, server), 1);
        ASSERT_EQ(AddOne(kind, server), 2);
        ASSERT_EQ(AddOne(kind, server), 3);
        Drop(std::string(kind.mainKey) + "\\" + kind.prefix + "3");
        EXPECT_EQ(AddOne(kind, server), 4);
        EXPECT_EQ(Prop(kind.mainKey, kind.counter), "5");
    }
    // The sample's analysis reports had number 2 deleted: the counter goes on from 4.
    EXPECT_EQ(AddOne(kKinds[1], server), 5);
}

TEST_F(DefinitionStoreTest, ARefusedStepFailsTheAddAndNoNumberComesBack) {
    struct Case {
        const char* what;
        int operation;
        int firstNumberAfter;  // the number the next add gets once the server takes it again
    };
    // The sample's averaged reports give number 3 next. The item key is the claim: a refused
    // item append spends no number; a refused counter write leaves the item key made, and
    // that number stays spent.
    const Case cases[] = {
        {"counter write", 7, 4},
        {"item append", 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutInt("avgreport", "RealMax", 3);
        Drop("avgreport\\RealO3");
        Refuse(c.operation);
        CRealReport report("avgreport");
        EXPECT_FALSE(report.AddNew(server));
        EXPECT_EQ(report.m_nId, -1);
        server_->ClearFaults();
        EXPECT_EQ(Exists("avgreport\\RealO3"), c.firstNumberAfter == 4);
        EXPECT_EQ(AddOne(kKinds[0], server), c.firstNumberAfter);
    }
}

TEST_F(DefinitionStoreTest, ASpoiltCounterGivesNoNumber) {
    for (const char* counter : {"0", "-4", "2147483647"}) {
        SCOPED_TRACE(counter);
        Put("avgreport", "RealMax", counter);
        CRealReport report("avgreport");
        EXPECT_FALSE(report.AddNew(server));
        EXPECT_EQ(Prop("avgreport", "RealMax"), counter);
    }
}

TEST_F(DefinitionStoreTest, ANumberAnotherConsoleTookIsPassedOver) {
    // The other console made its item key but has not raised the counter yet.
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.mainKey);
        Drop(kind.mainKey);
        ASSERT_EQ(AddOne(kind, server), 1);
        const std::string prefix = std::string(kind.mainKey) + "\\" + kind.prefix;
        Put(prefix + "2", "Label", "theirs");
        Put(prefix + "3", "Label", "theirs");
        EXPECT_EQ(AddOne(kind, server), 4);
        EXPECT_EQ(Prop(kind.mainKey, kind.counter), "5");
        EXPECT_EQ(Prop(prefix + "2", "Label"), "theirs");
        EXPECT_EQ(Prop(prefix + "4", "Label"), "added");
    }
}

// The options of the later kinds: counter form, own or leased handle.
struct SchemeCase {
    const char* what;
    CounterForm form;
    bool leased;
    int first;                 // the number of the add that makes the main key
    const char* counterAfter;  // the counter after two adds
};
constexpr SchemeCase kSchemeCases[] = {
    {"next, own handle", CounterForm::kNextToGive, false, 1, "3"},
    {"next, leased handle", CounterForm::kNextToGive, true, 1, "3"},
    {"last, own handle", CounterForm::kLastGiven, false, 0, "1"},
    {"last, leased handle", CounterForm::kLastGiven, true, 0, "1"},
};

class DefinitionSchemeTest : public ReportStoreFixture {
protected:
    static definition_store::Scheme MakeScheme(CounterForm form) {
        definition_store::Scheme scheme;
        scheme.mainKey = "SchemeProbe";
        scheme.counter = "maxId";
        scheme.prefix = "S_P";
        scheme.form = form;
        return scheme;
    }
    // The claim through the case's handle; a leased one is the test's own on the table's root.
    int Claim(const SchemeCase& c, const definition_store::Scheme& scheme) {
        if (!c.leased) return definition_store::ClaimItem(server, scheme);
        Fresh();
        return definition_store::ClaimItem(key_, scheme);
    }
    // The probe's main key made afresh, holding one property so that it is not bare.
    void MakeMainKey() {
        Drop("SchemeProbe");
        Fresh();
        std::string name = "SchemeProbe";
        ASSERT_EQ(AppendSubKey(key_, name), 1);
        Put("SchemeProbe", "other", "x");
    }
    std::set<std::string> Items(const std::string& path) {
        Fresh();
        std::list<std::string> names;
        if (ReopenSubKey(key_, path, 8) != 1 || SelectSubKeys(key_, names) != 1) return {};
        return {names.begin(), names.end()};
    }
};

TEST_F(DefinitionSchemeTest, EachFormNumbersFromItsStartOnEitherHandle) {
    for (const SchemeCase& c : kSchemeCases) {
        SCOPED_TRACE(c.what);
        Drop("SchemeProbe");
        const auto scheme = MakeScheme(c.form);
        EXPECT_EQ(Claim(c, scheme), c.first);
        EXPECT_EQ(Claim(c, scheme), c.first + 1);
        EXPECT_EQ(Prop("SchemeProbe", "maxId"), c.counterAfter);
        const std::string a = "S_P" + std::to_string(c.first);
        const std::string b = "S_P" + std::to_string(c.first + 1);
        EXPECT_EQ(Items("SchemeProbe"), (std::set<std::string>{a, b}));
        // Another console's item of the next number: passed over, the counter moved past it.
        Put(scheme.ItemPath(c.first + 2), "Label", "theirs");
        EXPECT_EQ(Claim(c, scheme), c.first + 3);
        EXPECT_EQ(Prop("SchemeProbe", "maxId"),
                  std::to_string(c.form == CounterForm::kNextToGive ? c.first + 4 : c.first + 3));
        if (c.leased) {
            // The leased handle is left at the main key.
            std::string counter;
            EXPECT_TRUE(ReadKeyPropertyString("maxId", key_, counter));
        }
    }
}

TEST_F(DefinitionSchemeTest, ACounterThatGivesNoNumberMakesNothing) {
    struct Case {
        CounterForm form;
        const char* counter;  // nullptr: the main key has no counter
    };
    const Case cases[] = {
        {CounterForm::kLastGiven, nullptr},       {CounterForm::kLastGiven, "-2"},
        {CounterForm::kLastGiven, "2147483646"},  {CounterForm::kNextToGive, "0"},
        {CounterForm::kNextToGive, "2147483647"},
    };
    for (const SchemeCase& handle : {kSchemeCases[0], kSchemeCases[1]}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(handle.leased ? "leased " : "own ") +
                         (c.form == CounterForm::kLastGiven ? "last " : "next ") +
                         (c.counter ? c.counter : "none"));
            MakeMainKey();
            if (c.counter != nullptr) Put("SchemeProbe", "maxId", c.counter);
            EXPECT_EQ(Claim(handle, MakeScheme(c.form)), -1);
            EXPECT_TRUE(Items("SchemeProbe").empty());
            EXPECT_EQ(Prop("SchemeProbe", "maxId"), c.counter ? c.counter : "<none>");
        }
    }
}

TEST_F(DefinitionSchemeTest, AMissingMainKeyIsMadeOnlyWhenAllowed) {
    for (const SchemeCase& c : kSchemeCases) {
        SCOPED_TRACE(c.what);
        Drop("SchemeProbe");
        auto scheme = MakeScheme(c.form);
        scheme.makeMainKey = false;
        EXPECT_EQ(Claim(c, scheme), -1);
        EXPECT_FALSE(Exists("SchemeProbe"));
        // A sub-item level: the parent item must exist.
        scheme.mainKey = "SchemeProbe\\S_P1";
        EXPECT_EQ(Claim(c, scheme), -1);
        EXPECT_FALSE(Exists("SchemeProbe"));
    }
}

TEST_F(DefinitionSchemeTest, RefusedStepsFailTheClaim) {
    struct Case {
        const char* what;
        int operation;
        bool itemKept;  // the item key stays, its number spent
    };
    const Case cases[] = {
        {"item append", 6, false},
        {"counter write", 7, true},
    };
    for (const SchemeCase& handle : kSchemeCases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(handle.what) + " " + c.what);
            Drop("SchemeProbe");
            const auto scheme = MakeScheme(handle.form);
            ASSERT_EQ(Claim(handle, scheme), handle.first);
            Refuse(c.operation);
            EXPECT_EQ(Claim(handle, scheme), -1);
            server_->ClearFaults();
            EXPECT_EQ(Exists(scheme.ItemPath(handle.first + 1)), c.itemKept);
            EXPECT_EQ(Claim(handle, scheme), handle.first + (c.itemKept ? 2 : 1));
        }
    }
}

TEST_F(DefinitionSchemeTest, PropertiesAreWrittenAsTheModeSays) {
    using definition_store::WriteMode;
    struct Case {
        const char* what;
        WriteMode mode;
        bool existed;
        bool written;
        const char* after;
    };
    const Case cases[] = {
        {"add or edit, new", WriteMode::kAddOrEdit, false, true, "7"},
        {"add or edit, existing", WriteMode::kAddOrEdit, true, true, "7"},
        {"append, new", WriteMode::kAppend, false, true, "7"},
        {"append, existing", WriteMode::kAppend, true, false, "old"},
        {"edit, existing", WriteMode::kEdit, true, true, "7"},
        {"edit, new", WriteMode::kEdit, false, false, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool text : {false, true}) {
            MakeMainKey();
            if (c.existed) Put("SchemeProbe", "value", "old");
            Fresh();
            ASSERT_EQ(ReopenSubKey(key_, "SchemeProbe", 8), 1);
            const bool written =
                text ? definition_store::WriteTextProperty(key_, "value", "7", c.mode)
                     : definition_store::WriteIntProperty(key_, "value", 7, c.mode);
            EXPECT_EQ(written, c.written) << text;
            EXPECT_EQ(Prop("SchemeProbe", "value"), c.after) << text;
        }
    }
}

TEST_F(DefinitionSchemeTest, ItemsAreListedByNameFilterOrEveryOne) {
    struct Case {
        const char* filter;
        std::set<std::string> items;
    };
    const Case cases[] = {
        {"RealO", {"RealO1", "xRealOy"}},
        {"", {"RealO1", "xRealOy", "Other", "realo2"}},
    };
    MakeMainKey();
    for (const char* name : {"RealO1", "xRealOy", "Other", "realo2"})
        Put(std::string("SchemeProbe\\") + name, "Label", name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        auto scheme = MakeScheme(CounterForm::kNextToGive);
        scheme.itemFilter = c.filter;
        std::list<std::string> own;
        ASSERT_TRUE(definition_store::ListItems(server, scheme, own));
        EXPECT_EQ(std::set<std::string>(own.begin(), own.end()), c.items);
        Fresh();
        std::list<std::string> leased;
        ASSERT_TRUE(definition_store::ListItems(key_, scheme, leased));
        EXPECT_EQ(leased, own);
        std::string label;
        EXPECT_FALSE(ReadKeyPropertyString("Label", key_, label)) << "left at the main key";
    }
    auto missing = MakeScheme(CounterForm::kNextToGive);
    missing.mainKey = "NoSuchKey";
    std::list<std::string> names;
    EXPECT_FALSE(definition_store::ListItems(server, missing, names));
    Fresh();
    EXPECT_FALSE(definition_store::ListItems(key_, missing, names));
    EXPECT_TRUE(names.empty());
}

TEST(DefinitionScaleTextTest, EveryScaleReadsBackAsTheSameValue) {
    const double scales[] = {0.0000001, 10000000.0, 1.0, 2.0, 0.1, 1.0 / 3.0, 123.456, 0.5e-300};
    for (double scale : scales) {
        std::string text = definition_store::ScaleText(scale);
        EXPECT_EQ(definition_store::ReadScaleText(text), scale) << text;
        EXPECT_EQ(std::atof(text.c_str()), scale) << text;
    }
    EXPECT_EQ(definition_store::ScaleText(1.0), "1");
    EXPECT_EQ(definition_store::ScaleText(0.0000001), "1e-07");
}

TEST(DefinitionScaleTextTest, StoredTextsReadAsTheirLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"2.0", 2.0}, {" 2.5", 2.5}, {"+3", 3.0},    {"4x", 4.0},    {"1e-07", 1e-07},
        {"", 0.0},    {"abc", 0.0},  {"-0.5", -0.5}, {"1e999", 0.0},  // out of range: no number
    };
    for (const Case& c : cases)
        EXPECT_EQ(definition_store::ReadScaleText(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace definition_store_test
