#pragma once

#include <QtGlobal>

// Nearest whole number, a value exactly between two going to the even one. NaN gives 0; values beyond the
// range of qint64 are clamped.
qint64 roundHalfEven(double value);

// number * numerator / denominator with a 64-bit intermediate, rounded half away from zero.
// -1 when the denominator is 0 or the result does not fit into an int (the classic MulDiv contract).
int mulDiv(int number, int numerator, int denominator);
