// The tests of this executable run on two monitors of different heights side by side: 2560 x 1440, the
// primary one, and 1920 x 1080 to its right. The offscreen platform reads that layout from a file named
// before the shared main() creates the application.
#include <QByteArray>

namespace {

[[maybe_unused]] const bool TwoScreens = qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QV_SCREEN_LAYOUT);

} // namespace
