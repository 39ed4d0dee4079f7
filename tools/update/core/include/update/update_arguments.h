// The updater's command line: console file name, version, download URL, package size and
// "Force" (the console passes all five). Every word is checked before anything happens: the
// name must be a plain file name (it becomes a path in the program folder and the program that
// is started again), the version digits and dots (it goes into config.ini), the size digits.
#pragma once

#include <string>
#include <vector>

struct UpdateArguments {
    std::string programName;  // word 0: the console's file name, without folder
    std::string version;      // word 1
    std::string url;          // word 2
    std::string server;       // the URL's host
    unsigned short port = 80;
    std::string objectPath;  // the URL's path with its query, starting with '/'
    std::string sizeText;    // word 3 as given
    long long packageSize = 0;
    bool force = false;  // word 4 is "Force" in any case
};

enum class ArgumentCheck {
    kEnd,      // too few words or a word that is not acceptable: end without a word
    kNotHttp,  // word 2 is not an http URL: say so, then end
    kAccepted,
};

// All the words after the program name.
ArgumentCheck ReadUpdateArguments(const std::vector<std::string>& words, UpdateArguments& out);

// Letters, digits, '.', '-' and '_', not starting with '.' or '-', at most 255 bytes.
bool IsPlainFileName(const std::string& name);
// Digits and dots with at least one digit, at most 64 bytes: the only version text written.
bool IsVersionText(const std::string& text);
// The value of `key` in the query of an object path ("...?a=1&name=x"), empty when absent.
std::string QueryValue(const std::string& objectPath, const std::string& key);
