// tarvex-wmic: the WMI command-line tool as InstrumentView calls it, answering from fixture
// files instead of a Windows host.
//
// Command line: [--fixtures DIR] /USER:<user> /PASSWORD:<password or -> /NODE:<node> <alias>
// <verb> ...; with /PASSWORD:- the password is the first line of standard input (its line end
// dropped), so it never appears in an argument list. Aliases: os, cpu, logicaldisk, process,
// service; verbs "get <names>" (names separated by commas or blanks, compared without case)
// and "list brief" (every property of the instances). Output is a table: a header of the names,
// then one row per instance, each column as wide as its widest text plus two blanks.
//
// Fixture file DIR/<node>.txt: "user <name>" and "password <text>" lines, then per instance a
// "[<alias>]" line followed by "Name=value" lines. An unknown node, a wrong account, an unknown
// alias, a property the class lacks or a malformed command give an error text and exit code 1.
#pragma once

#include <string>
#include <vector>

struct WmicResult {
    int exitCode = 0;
    std::string output;  // what the tool prints (errors included)
};

// `arguments` without the program name; `input` the standard input (read only for "-").
WmicResult RunWmic(const std::vector<std::string>& arguments, const std::string& input,
                   const std::string& defaultFixtures);
