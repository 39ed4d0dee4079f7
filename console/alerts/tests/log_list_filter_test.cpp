/*
 * Checks how a log list decides which records to show: each case builds a LogListFilter for the
 * trap list or the syslog list, writes a text and its regex and case flags into one or more
 * fields, and asks Matches about a hand-made record. The filter object holds these values between
 * calls, so a test either starts with a fresh one or changes fields step by step on purpose. A
 * filter only hides a record when it is filled in, its field is present and the search really ran
 * and found nothing.
 */
#include "console/alerts/log_list_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using alerts::kSnmpTrapLogList;
using alerts::kSyslogLogList;
using alerts::LogListFilter;

RecordRow TrapRecord() {
    RecordRow row;
    row["src"] = vorn::VariableData("10.0.0.15");
    row["oid"] = vorn::VariableData("1.3.6.1.6.3.1.1.5.3");
    row["content"] = vorn::VariableData("LinkDown ifIndex=3");
    return row;
}

RecordRow SyslogRecord() {
    RecordRow row;
    row["src"] = vorn::VariableData("Router-A");
    // The facility is stored as a number, so the cases that search for "4" or "^[0-3]$" also show
    // that the value is compared in its text form.
    row["facility"] = vorn::VariableData(4);
    row["level"] = vorn::VariableData("Warning");
    row["content"] = vorn::VariableData("Interface Gi0/1 changed state to down");
    return row;
}

struct FilterCase {
    const char* field;
    const char* text;
    bool regex;
    bool matchCase;
    bool passes;
};

// Runs each case on its own new filter, so a text set for one field can't influence the next case.
// The message repeats the list, field, text and flags, because the EXPECT line alone would not
// tell which row failed.
void ExpectCases(const alerts::LogListKind& kind, const RecordRow& record,
                 std::initializer_list<FilterCase> cases) {
    for (const FilterCase& c : cases) {
        LogListFilter filter(kind);
        alerts::LogFilterValue* value = filter.ForField(c.field);
        // ForField gives null when the list has no filter of that name, so this must stop the run
        // before the pointer is written through.
        ASSERT_NE(value, nullptr) << c.field;
        *value = {c.text, c.regex, c.matchCase};
        EXPECT_EQ(filter.Matches(record), c.passes)
            << kind.commandBar << " " << c.field << " '" << c.text << "' regex " << c.regex
            << " case " << c.matchCase;
    }
}

TEST(LogListFilter, TrapFiltersByFieldRegexAndCase) {
    ExpectCases(kSnmpTrapLogList, TrapRecord(),
                {
                    {"src", "10.0.0", false, false, true},
                    {"src", "10.0.1", false, false, false},
                    // Source and OID have no case flag: a plain search is always exact.
                    {"oid", "1.3.6", false, false, true},
                    {"content", "linkdown", false, false, true},
                    {"content", "linkdown", false, true, false},
                    {"content", "LinkDown", false, true, true},
                    {"src", "^10\\.0\\.0\\.15$", true, false, true},
                    {"src", "^10\\.0\\.0\\.1$", true, false, false},
                    {"oid", "5\\.[34]$", true, false, true},
                    {"content", "^linkdown", true, false, true},
                    {"content", "^linkdown", true, true, false},
                    {"content", "ifIndex=[0-9]+", true, true, true},
                    // A bad pattern keeps the record.
                    {"content", "([", true, false, true},
                    {"content", "", true, true, true},
                });
}

TEST(LogListFilter, SyslogFiltersByFieldRegexAndCase) {
    ExpectCases(kSyslogLogList, SyslogRecord(),
                {
                    {"src", "Router", false, false, true},
                    {"src", "router", false, false, false},
                    {"src", "router", true, false, false},  // source regex never ignores case
                    {"facility", "4", false, false, true},
                    {"facility", "^[0-3]$", true, false, false},
                    {"level", "warning", false, false, true},
                    {"level", "warning", false, true, false},
                    {"level", "^WARN", true, false, true},
                    {"level", "^WARN", true, true, false},
                    {"content", "GI0/1", false, false, true},
                    {"content", "state to (up|down)$", true, true, true},
                    {"content", "([", true, true, true},
                });
}

TEST(LogListFilter, MissingFieldsAndEmptyTextsLetRecordsPass) {
    for (const alerts::LogListKind* kind : {&kSnmpTrapLogList, &kSyslogLogList}) {
        RecordRow bare;
        bare["src"] = vorn::VariableData("10.0.0.9");
        LogListFilter filter(*kind);
        // Fills the other filters with "zz", which would reject a record that had those fields.
        // The bare record has only src, so a pass here means that an absent field is not held
        // against the record.
        for (std::size_t i = 0; i < kind->filterCount; ++i)
            if (std::string(kind->filters[i].field) != "src") *filter.At(i) = {"zz", true, true};
        EXPECT_TRUE(filter.Matches(bare)) << kind->commandBar;
        *filter.ForField("src") = {"10.0.0.1", false, false};
        EXPECT_FALSE(filter.Matches(bare)) << kind->commandBar;
        *filter.ForField("src") = {"", false, false};
        EXPECT_TRUE(filter.Matches(bare)) << kind->commandBar;
        EXPECT_TRUE(filter.Matches(RecordRow{})) << kind->commandBar;
    }
}

TEST(LogListFilter, EveryNonEmptyFilterMustMatch) {
    LogListFilter filter(kSyslogLogList);
    *filter.ForField("src") = {"Router", false, false};
    *filter.ForField("level") = {"warn", false, false};
    EXPECT_TRUE(filter.Matches(SyslogRecord()));
    *filter.ForField("content") = {"state to up", false, false};
    // Source and level still match, but the content ends in "state to down", so one failing filter
    // is enough to hide the record.
    EXPECT_FALSE(filter.Matches(SyslogRecord()));
}

// The value is 102400 letters without a digit, so the pattern can't match and a completed search
// would hide the record. Expecting true pins the rule that a search which can't be carried through
// keeps the record, as a malformed pattern does.
TEST(LogListFilter, BacktrackingPatternOverAHugeValueKeepsTheRecord) {
    RecordRow record = TrapRecord();
    record["content"] = vorn::VariableData(std::string(100 * 1024, 'a').c_str());
    LogListFilter filter(kSnmpTrapLogList);
    *filter.ForField("content") = {"(\\w+)+\\d", true, true};
    EXPECT_TRUE(filter.Matches(record));
}

TEST(LogListFilter, TheTwinsDifferOnlyByTheirRows) {
    EXPECT_EQ(kSnmpTrapLogList.logKind, 2);
    EXPECT_EQ(kSyslogLogList.logKind, 3);
    EXPECT_EQ(kSnmpTrapLogList.windowCode, 77);
    EXPECT_EQ(kSyslogLogList.windowCode, 78);
    LogListFilter trap(kSnmpTrapLogList);
    EXPECT_EQ(trap.ForField("facility"), nullptr);
    // Index 3 is past the trap list's last filter but valid for syslog, which has at least four.
    // At answers null beyond the end.
    EXPECT_EQ(trap.At(3), nullptr);
    LogListFilter syslog(kSyslogLogList);
    EXPECT_EQ(syslog.ForField("oid"), nullptr);
    EXPECT_NE(syslog.At(3), nullptr);
}

}  // namespace
