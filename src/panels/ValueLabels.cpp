/*
 * Formats a slider position in brackets, without clamping or scaling it.
 */
#include "panels/ValueLabels.h"

#include "platform/NumberText.h"

std::string PositionLabel(int position) { return "(" + IntText(position) + ")"; }
std::string PercentLabel(int position) { return "(" + IntText(position) + "%)"; }
