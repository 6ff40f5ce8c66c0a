/*
 * Installs the Hungarian translation of Qt's own texts, then checks the caption that a standard
 * Cancel button gets.
 */
#include "platform/QtTranslation.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

TEST(QtTranslation, QtsOwnButtonsSpeakHungarian)
{
    ASSERT_TRUE(QtTranslation::InstallHungarian()) << "qtbase_hu.qm is missing (qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Mégse"));
}

} // namespace
