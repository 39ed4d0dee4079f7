// How the monitor parameter dialog names a monitor: the type's naming rule (property names
// separated by blanks) gives a new monitor its name from the entered values, and an edited
// monitor's name follows the values it was named from. Captions are cut to a number of bytes
// on a character boundary of the process code page, so a double-byte character is never split.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The pieces of a naming rule: split at blanks, empty pieces dropped.
std::vector<std::string> SplitNameRule(std::string_view rule);

// The current value of the first field whose property name is `property`; false when no field
// has that name.
using FieldValueLookup = std::function<bool(const std::string& property, std::string& value)>;

// A new monitor's name: per piece the value of its field, or the piece itself when no field has
// that name, joined by blanks (trailing blanks trimmed). An empty rule gives an empty name.
std::string BuildNameFromRule(std::string_view rule, const FieldValueLookup& field);

// An edited monitor's name after its values changed: for each piece whose stored value
// (`stored`) is not empty and that names a field, every whole occurrence of the stored value in
// the name (one that starts at the name's start or after a blank and ends at its end or before
// a blank) becomes the field's value. A stored "1" thus leaves "Ping 10.1.1.1" alone.
std::string RenameByRule(std::string_view name, std::string_view rule,
                         const FieldValueLookup& stored, const FieldValueLookup& field);

// Replaces the whole blank-bounded occurrences of `from` in `text` by `to`.
std::string ReplaceWholeOccurrences(std::string_view text, std::string_view from,
                                    std::string_view to);

// The longest prefix of `text` of at most `limit` bytes that ends on a character boundary of
// the process code page.
std::string CutOnCharBoundary(std::string_view text, std::size_t limit);

// A caption of `cutFrom` bytes or more: its first `keep` bytes (on a character boundary)
// followed by "..."; a shorter one as it is.
std::string CutCaption(std::string_view caption, std::size_t cutFrom, std::size_t keep);
