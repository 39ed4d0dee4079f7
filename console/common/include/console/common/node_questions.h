// The Yes/No questions the pages ask before they disable, enable or delete monitored objects:
// one wording for one named node and one for a selection of several. The caller shows the
// question (ShowNoticeBox with type kYesNoQuestion) and compares the answer with kAnswerYes.
#pragma once

#include <string>

inline constexpr int kYesNoQuestion = 4;
inline constexpr unsigned kAnswerYes = 6;
inline constexpr unsigned kAnswerNo = 7;

// The usual closing words of a question, the closing words of a delete question, and the words
// that stand for "the selected objects" in a question about several.
inline constexpr int kQuestionEndText = 33633;
inline constexpr int kDeleteQuestionEndText = 33197;
inline constexpr int kSeveralNodesText = 61261;

// Text `firstText`, a blank, `name`, a blank and text `closingText`.
std::string OneNodeQuestion(int firstText, const std::string& name,
                            int closingText = kQuestionEndText);

// Text `firstText` followed directly by the several-objects words and the usual closing words.
std::string SeveralNodesQuestion(int firstText);
