// The list texts of alert rules and actions: a rule's covered objects (`Scope`) and monitor types
// (`TplId`), an action's states (`ActionStat`) and its e-mail and SMS receivers (`EmailList`,
// `SmsList`) are stored and exchanged as one text, each item followed by ";".
//
// Reading cuts the text at each ";" from the left: every piece in front of a ";" is an item; an
// empty piece (a ";" right at the start of what is left) ends the list, and a last piece with no
// ";" behind it is dropped ("1.SD.1;1.SD.2" gives only "1.SD.1"). Numbers are whole decimal
// numbers ("10;" gives 10); a piece that does not start with one is skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace alerts {

std::vector<std::string> SplitAlertList(std::string_view text);
std::vector<int> SplitAlertNumbers(std::string_view text);
// Each item followed by ";"; an empty list gives the empty text.
std::string JoinAlertList(const std::vector<std::string>& items);
std::string JoinAlertNumbers(const std::vector<int>& numbers);

}  // namespace alerts
