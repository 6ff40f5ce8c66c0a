/*
 * Picks an exception's display text by trying two program error types first, then reading what()
 * as UTF-8.
 */
#include "core/ExceptionText.h"

#include "core/ConvertError.h"
#include "core/ListIndexError.h"

QString ExceptionText(const std::exception &error)
{
    if (const auto *convert = dynamic_cast<const ConvertError *>(&error))
        return convert->message();
    if (const auto *index = dynamic_cast<const ListIndexError *>(&error))
        return index->message();
    return QString::fromUtf8(error.what());
}
