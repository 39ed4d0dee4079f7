#include "foundation/values/exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ExceptionTest, TooLongTextsAreReplacedNotTruncated) {
    struct Case {
        std::string message;
        std::string name;
        std::string expectedMessage;
        std::string expectedName;
    };
    const std::string m255(255, 'm');
    const std::string n19(19, 'n');
    const std::vector<Case> cases = {
        {m255, n19, m255, n19},
        {std::string(256, 'm'), "Kind", "Exception", "Kind"},
        {"disk full", std::string(20, 'n'), "disk full", "QsException"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        vorn::exception e(c.message.c_str(), c.name.c_str());
        EXPECT_EQ(e.GetMessage(), c.expectedMessage);
        EXPECT_EQ(e.GetName(), c.expectedName);
    }
}

TEST(ExceptionTest, NullTextsGetDefaults) {
    vorn::exception e(nullptr, nullptr);
    EXPECT_STREQ(e.GetMessage(), "Exception");
    EXPECT_STREQ(e.GetName(), "QsException");
}

TEST(ExceptionTest, CopiesAndThrowsByValue) {
    try {
        throw vorn::exception("Create node failed", "Exception");
    } catch (const vorn::exception& caught) {
        vorn::exception copy(caught);
        EXPECT_STREQ(copy.GetMessage(), "Create node failed");
        EXPECT_STREQ(copy.GetName(), "Exception");
        EXPECT_NE(copy.GetMessage(), caught.GetMessage());
    }
}

}  // namespace
