// What the file dialogs make of their filter and of the name the operator typed, apart from the
// window: the file types of a filter, the names a type lists, and the outcome of the answer
// button (a file taken, a pattern or a folder to show, or a reason to refuse or to ask).
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace tarvex::file_dialog {

struct FileType {
    std::string text;
    std::vector<std::string> patterns;  // each trimmed; never empty ("*" when none was given)
};

// From NUL-separated pairs ended by an empty text; a pair without its patterns is dropped.
std::vector<FileType> ParseFilter(const char* filter);
// The framework's "text|patterns|text|patterns||" form as NUL-separated pairs ("|" becomes NUL).
std::string FilterFromBars(const char* bars);
// Patterns from a text of them joined by ";".
std::vector<std::string> SplitPatterns(const std::string& text);
bool HasWildcards(const std::string& name);
// A name against one of the patterns, letters case-blind; "*.*" takes names without a dot too.
bool MatchesAny(const std::string& name, const std::vector<std::string>& patterns);

enum class Choice {
    kNothing,        // an empty name: the dialog stays as it is
    kPattern,        // `patterns` become the listing's
    kFolder,         // `path` is a folder to show
    kAccept,         // `path` is the answer
    kAskReplace,     // `path` exists and is to be saved over: ask first
    kMissingFile,    // `path` does not exist and must
    kMissingFolder,  // the folder of `path` does not exist and must
};

struct ChoiceResult {
    Choice choice = Choice::kNothing;
    std::string path;
    std::vector<std::string> patterns;
};

// The answer button with `typed` in the name box while `folder` is shown. `typed` is taken in
// `folder` unless it begins with "/"; the default extension (without its dot) is added to a
// name whose last part has none, unless that name exists as typed when opening.
ChoiceResult ResolveChoice(const std::string& folder, const std::string& typed, bool save,
                           DWORD flags, const char* defaultExtension);

// The offsets the record reports for a path: where its name begins and where its extension
// begins (the length when there is none).
void PathOffsets(const std::string& path, WORD& nameOffset, WORD& extensionOffset);

}  // namespace tarvex::file_dialog
