#pragma once

#include <QString>

// What the user is told when the secret store did not keep a password to remember, or did not forget one:
// password names it in the sentence ("jelszót", "proxy jelszót"). A store that did not answer in time (late)
// may still do it: it is not said to have refused.
QString SecretNotKeptText(const QString &password, bool remember, bool late);
