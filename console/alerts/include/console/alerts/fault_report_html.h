// The pieces of a fault report page: escaping of the server's texts (labels, names, remarks,
// addresses) before they enter the HTML, the one-pass filling of a template's placeholders, the
// state images and the duration texts.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace alerts {

// The text with &, <, >, " and ' written as character references, safe inside elements and
// quoted attributes.
std::string EscapeFaultHtml(const std::string& text);

// Replaces every placeholder of `values` ("%%DAY%%" -> text) in one pass over the template, so
// that a value holding a placeholder's name is never filled again.
std::string FillFaultPlaceholders(const std::string& text,
                                  const std::map<std::string, std::string>& values);

// Replaces every occurrence of `from` by `to`.
std::string ReplaceFaultText(std::string text, const std::string& from, const std::string& to);

// The state's image tag: 1 green2.png, 2 yellow2.png, 4 red.png, anything else org.png.
std::string StateIconTag(std::int32_t state);

// The duration of a fault as shown: above 1,440 whole minutes days, hours and minutes (text
// 34696); from 61 hours and minutes (34215); from 1 minutes (33078); under a minute its seconds
// (34850). The texts are filled through the checked formatter.
std::string FaultDurationText(std::int64_t seconds);

// The share of `part` in `total` in percent, in single precision; 0 when the total is 0.
float FaultShare(std::int32_t part, std::int32_t total);

}  // namespace alerts
