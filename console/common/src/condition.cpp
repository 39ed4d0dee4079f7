/*
 * Fills the operator list, with each longer spelling ahead of the shorter one it contains.
 */
#include "console/common/condition.h"

CCondition::CCondition() : m_operators{"==", "!=", "<=", "<", ">=", ">", "!contains", "contains"} {}
