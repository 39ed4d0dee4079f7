#include "rc_compiler.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using tarvex::rc::CompileError;
using tarvex::rc::Compiler;

// The message of the error the script gives, or "" when it compiles.
std::string error_of(const std::string& script) {
    Compiler c({});
    try {
        c.compile_text(tarvex_test::SourcePath("platform/mfc/tests/data/bad.rc"), script);
    } catch (const CompileError& e) {
        std::string what = e.what();
        // Keep the file's own name only.
        auto slash = what.rfind('/', what.find(": error:"));
        return slash == std::string::npos ? what : what.substr(slash + 1);
    }
    return "";
}

TEST(RcCompilerTest, MalformedScriptsNameFileAndLine) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"STRINGTABLE\nBEGIN\n  1 \"a\"\n  2 \"unterminated\nEND\n",
         "bad.rc:4: error: string not closed on its line"},
        {"STRINGTABLE\nBEGIN\n  1 \"a\"\n", "bad.rc:4: error: STRINGTABLE not closed with END"},
        {"STRINGTABLE\nBEGIN\n  IDS_NOPE \"a\"\nEND\n", "bad.rc:3: error: unknown name 'IDS_NOPE'"},
        {"STRINGTABLE\nBEGIN\n  70000 \"a\"\nEND\n",
         "bad.rc:3: error: string id 70000 is out of range 0..65535"},
        {"STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n",
         "bad.rc:4: error: resource 1 is defined twice in language 0 (first at "},
        {"1 DIALOGEX 0, 0, 10\nBEGIN\nEND\n", "bad.rc:2: error: expected ',' but found 'BEGIN'"},
        {"1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  WIDGET \"x\", 1, 0, 0, 1, 1\nEND\n",
         "bad.rc:3: error: unknown control 'WIDGET'"},
        {"1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  CONTROL \"x\", 1, 7, 0, 0, 0, 1, 1\nEND\n",
         "bad.rc:3: error: expected a window class but found number 7"},
        {"1 DIALOGEX 0, 0, 40000, 10\nBEGIN\nEND\n",
         "bad.rc:1: error: dialog coordinate 40000 is out of range -32768..32767"},
        {"1 MENU\nBEGIN\n  MENUITEM \"a\"\nEND\n", "bad.rc:4: error: expected ',' but found 'END'"},
        {"1 MENU\nBEGIN\n  ITEM \"a\", 1\nEND\n",
         "bad.rc:3: error: expected MENUITEM or POPUP but found 'ITEM'"},
        {"1 ACCELERATORS\nBEGIN\n  \"ab\", 1\nEND\n",
         "bad.rc:3: error: accelerator key \"ab\" must be one character or ^ and a letter"},
        {"1 ACCELERATORS\nBEGIN\n  \"a\", 1, CONTROL\nEND\n",
         "bad.rc:3: error: SHIFT, CONTROL and ALT need VIRTKEY"},
        {"1 ACCELERATORS\nBEGIN\n  \"^1\", 1\nEND\n",
         "bad.rc:3: error: \"^\" must be followed by a letter"},
        {"1 ICON \"payload.bin\"\n", "bad.rc:1: error: \"payload.bin\" is not an icon file"},
        {"\n\n1 ZIP \"missing.zip\"\n", "bad.rc:3: error: cannot read file \"missing.zip\""},
        {"#include \"nowhere.h\"\n", "bad.rc:1: error: cannot find included file \"nowhere.h\""},
        {"1 VERSIONINFO\n", "bad.rc:1: error: VERSIONINFO resources are not supported"},
        {"0 ZIP \"payload.bin\"\n", "bad.rc:1: error: resource id 0 is out of range 1..65535"},
        {"/* open\n\ncomment", "bad.rc:1: error: comment not closed"},
        {"1 ZIP \"payload.bin\" @\n", "bad.rc:1: error: unexpected character '@'"},
        {"LANGUAGE 0x12345\n", "bad.rc:1: error: language 74565 is out of range"},
        {"12abc ZIP \"payload.bin\"\n", "bad.rc:1: error: malformed number '12a'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string got = error_of(c.script);
        EXPECT_EQ(got.substr(0, std::string(c.message).size()), c.message) << got;
    }
}

TEST(RcCompilerTest, DefinesFromHeadersAndExpressions) {
    Compiler c({});
    c.compile_text(tarvex_test::SourcePath("platform/mfc/tests/data/ok.rc"),
                   "#include \"program_ids.h\"\n"
                   "#define LOCAL (IDC_PASSWORD + 10) // comment\n"
                   "#define TEXT_ONLY \"not a number\"\n"
                   "STRINGTABLE BEGIN LOCAL, \"x\" IDS_GREETING | 0x1000 \"y\" -(-5) \"z\" END\n");
    ASSERT_EQ(c.resources().size(), 3u);
    EXPECT_EQ(c.resources()[0].name_id, 2012);
    EXPECT_EQ(c.resources()[1].name_id, 100 | 0x1000);
    EXPECT_EQ(c.resources()[2].name_id, 5);
    EXPECT_EQ(c.defines().count("TEXT_ONLY"), 0u);
    bool header_read = false;
    for (const auto& f : c.inputs())
        header_read = header_read || f.find("program_ids.h") != std::string::npos;
    EXPECT_TRUE(header_read);
}

TEST(RcCompilerTest, GeneratedSourceListsEveryResource) {
    Compiler c({{}, true});
    c.compile_text("x.rc",
                   "LANGUAGE 2052\nSTRINGTABLE BEGIN 7 \"\\x41\\\"\" 8 \"\" END\nNAMED RCDATA "
                   "\"/dev/null\"\n");
    std::string source = c.generate_source();
    EXPECT_NE(source.find("{6, nullptr, 7, nullptr, 2052, kData0, sizeof kData0}"),
              std::string::npos)
        << source;
    EXPECT_NE(source.find("{6, nullptr, 8, nullptr, 2052, nullptr, 0}"), std::string::npos)
        << source;
    EXPECT_NE(source.find("{10, nullptr, 0, \"NAMED\", 2052, nullptr, 0}"), std::string::npos)
        << source;
    EXPECT_NE(source.find("65, 34,"), std::string::npos) << source;
    EXPECT_NE(source.find("kEntries, 3, kEntries, true"), std::string::npos) << source;
}

TEST(RcCompilerTest, ProgramExitsWithTheErrorAndWritesNothing) {
    // A folder of its own: test runs of several checkouts at once share the temporary folder.
    tarvex_test::TempFolder dir("tarvex-rc-bad");
    ASSERT_FALSE(dir.Path().empty());
    std::string script = dir.Write("bad.rc", "STRINGTABLE\nBEGIN\n  1 \"ok\"\n  2 oops\nEND\n");
    std::string output = dir.File("bad.cpp");
    std::string log = dir.File("bad.log");
    std::string command =
        tarvex_test::BuildPath("bin/tarvex-rc") + " -o " + output + " " + script + " 2> " + log;
    int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    std::ifstream in(log);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, script + ":4: error: expected the string in quotes but found 'oops'");
    EXPECT_FALSE(std::ifstream(output).good());
}

}  // namespace
