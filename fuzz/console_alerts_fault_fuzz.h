// The fault reports' targets of the alert area's fuzz program (console_alerts_fuzz.cpp chooses
// them by the input's first byte); each takes the rest of the input.
#pragma once

#include <string>

namespace alerts_fuzz {

// Keys of faultcategory and faultreport written into an in-process data server from the input's
// lines, then every category and definition read back: a category's scope entries never empty,
// what is read saving and reading again the same.
void FuzzFaultKeys(const std::string& text);
// The report's index page from the templates with hostile labels, names, addresses and remarks:
// each '<' starts a tag, every element that needs its end tag is closed in order, the texts
// reach the page escaped.
void FuzzFaultPage(const std::string& text);
// The HTML view over a hostile page (a file or a document from memory, with pictures of any
// bytes beside it): laid out, drawn, resized, scrolled and clicked without a fault.
void FuzzHtmlView(const std::string& text);

}  // namespace alerts_fuzz
