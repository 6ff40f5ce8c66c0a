#pragma once

#include <QString>
#include <exception>

// The message of a caught failure as the user sees it: the program's own errors carry a QString, others
// give their what() text.
QString ExceptionText(const std::exception &error);
