#pragma once

#include <QString>

// The caption of a chart period code: 1 "1", 2 "5", 3 "10", 4 "15", 5 "30", 6 "60", 7 " NAPI", 8 " HETI",
// 9 " HAVI" (the day, week and month labels start with a blank so that they follow the instrument name in a
// chart title); empty for 0 and any other code.
QString PeriodLabel(int period);
