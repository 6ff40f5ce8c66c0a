#pragma once

#include "core/ConvertError.h"

#include <QString>
#include <QStringView>
#include <optional>

// Fixed-column parsers of the data service's timestamps; both return day numbers. The separators at
// characters 5 and 8 (and between the time fields) are not looked at.

// "yyyy.MM.dd h:mm:ss" (18 characters) or "yyyy.MM.dd hh:mm:ss"; a time field that is missing or not a
// number counts as 0, so a date alone gives midnight. Throws ConvertError with the message
// "Hiba a letöltött adatokban!\rMyStrToDateTime: <reason>\r(sor: '<text>')".
double MyStrToDateTime(QStringView text);

// "yyyy.MM.dd" at midnight. Throws ConvertError with the message
// "Hiba a letöltött adatokban!\rMyStrToDate: <reason>\r(sor: '<text>')".
double MyStrToDate(QStringView text);

// The message of a bad line of downloaded data, in the parsers' frame:
// "Hiba a letöltött adatokban!\r<reason>", then "\r(sor: '<line>')" when a line is given.
QString DownloadedDataError(const QString &reason, std::optional<QStringView> line = std::nullopt);
