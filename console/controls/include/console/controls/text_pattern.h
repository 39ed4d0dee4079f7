// Texts of the text table that hold a place for one value ("%s"): the value is put in place of
// the first "%s" (after the text when it has none). The pattern is never used as a format, so a
// translated text with other "%" signs cannot read arguments that are not there.
#pragma once

#include <string>

std::string FillTextPattern(const std::string& pattern, const std::string& value);
