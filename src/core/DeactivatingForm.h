#pragma once

class QObject;

// A tool window that the main window closes when the whole program loses activation; the main window finds
// it by its object name. The window switches the handler off while it runs a dialog of its own.
class TDeactivatingForm
{
public:
    virtual ~TDeactivatingForm() = default;

    bool DeactivateHandlerInstalled() const { return m_installed; }
    void SetDeactivateHandlerInstalled(bool installed) { m_installed = installed; }
    // Closes the window.
    virtual void FormDeactivate(QObject *sender) = 0;

private:
    bool m_installed = true;
};
