#pragma once

// Qt's own texts (standard buttons, file dialogs, the calendar, edit fields' context menus) in Hungarian,
// from Qt's translation "qtbase_hu" in Qt's translations folder.
class QtTranslation
{
public:
    // Installs the translation on the running application, which owns it. False, leaving Qt's texts in
    // English, when the translation is not installed on the machine.
    static bool InstallHungarian();
};
