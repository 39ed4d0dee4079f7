/*
 * Builds questions from loaded texts. A single node's name is set between blanks, while the parts
 * for several nodes are joined as they are.
 */
#include "console/common/node_questions.h"

#include "console/data/data_host.h"

std::string OneNodeQuestion(int firstText, const std::string& name, int closingText) {
    CDataHost& host = GetDataHost();
    return host.LoadText(firstText) + " " + name + " " + host.LoadText(closingText);
}

std::string SeveralNodesQuestion(int firstText) {
    CDataHost& host = GetDataHost();
    return host.LoadText(firstText) + host.LoadText(kSeveralNodesText) +
           host.LoadText(kQuestionEndText);
}
