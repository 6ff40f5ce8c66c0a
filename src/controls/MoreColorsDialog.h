#pragma once

class TQvCustomOfficeColorSelector;

// The colour dialog that a colour picker's "Több szín..." entry opens.
class MoreColorsDialog
{
public:
    // Runs the main window's one colour dialog (one of its own where there is none) from the picker's colour,
    // or from the dialog's last one where the picker has none, above whatever window is kept on top while it
    // is open. On OK the picker takes the colour chosen. The shared dialog is left as it was found. Answers
    // whether a colour was chosen and the picker still lives.
    static bool Run(TQvCustomOfficeColorSelector *picker);
};
