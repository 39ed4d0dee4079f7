// The users a receiver notifies travel as one text: each user id in decimal followed by ";"
// (3, 7 and 12 give "3;7;12;", no users the empty text).
#pragma once

#include <string>
#include <vector>

std::string FormatUserIds(const std::vector<int>& ids);
// Reads from the front: while the rest holds a ";" after at least one character, the piece
// before it is read as a number (as atoi reads it) and reading goes on after that ";". A last
// piece without ";" is dropped, and an empty piece ends the list ("3;;7;" gives 3).
std::vector<int> ParseUserIds(const std::string& text);
