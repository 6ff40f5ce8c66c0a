#pragma once

#include <QString>

// The keys a drawing's values go by, in the settings file's [DrawObject<i>] sections and in workbook
// elements alike, and the default level percentages.
namespace DrawKeys {

inline const QString PerCentList = QStringLiteral("PerCentList");
inline const QString PenColor = QStringLiteral("PenColor");
inline const QString PenWidth = QStringLiteral("PenWidth");
inline const QString PenStyle = QStringLiteral("PenStyle");
inline const QString FontColor = QStringLiteral("FontColor");
inline const QString FontSize = QStringLiteral("FontSize");
inline const QString FontName = QStringLiteral("FontName");
inline const QString FontStyle = QStringLiteral("FontStyle");
inline const QString ValueTypes = QStringLiteral("ValueTypes");
inline const QString TextSide = QStringLiteral("TextSide");

} // namespace DrawKeys

// The default level percentages.
inline const QString DefaultPercentText = QStringLiteral("23,6 38,2 50,0 61,8 161,8 261,8 423,6");
