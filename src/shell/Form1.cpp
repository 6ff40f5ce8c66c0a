#include "shell/Form1.h"

#include "core/ProgressPanel.h"
#include "core/QvIniFile.h"
#include "shell/QuorvelDoc.h"
#include "shell/QuorvelLogo.h"
#include "shell/WindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    Form1 = this;
    setWindowTitle(QStringLiteral("Quorvel 4"));

    MainDoc = new TQuorvelDoc(this);

    m_logoImage = new QLabel(this);
    m_logoImage->setObjectName(QStringLiteral("LogoImage"));
    m_logoImage->setPixmap(QuorvelLogo::Picture());
    m_logoImage->setFixedSize(QuorvelLogo::DefaultSize);
    m_logoImage->hide();
}

TForm1::~TForm1()
{
    MainDoc = nullptr;
    Form1 = nullptr;
}

void TForm1::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        PlaceFromSettings();
    QMainWindow::showEvent(event);
}

void TForm1::PlaceFromSettings()
{
    const QString section = QString::fromLatin1(PlacementSection);
    const QRect saved(GlobalIni->readInteger(section, QStringLiteral("Left"), DefaultLeft),
                      GlobalIni->readInteger(section, QStringLiteral("Top"), DefaultTop),
                      GlobalIni->readInteger(section, QStringLiteral("Width"), DefaultWidth),
                      GlobalIni->readInteger(section, QStringLiteral("Height"), DefaultHeight));
    QList<QRect> monitors;
    for (const QScreen *screen : QGuiApplication::screens())
        monitors.append(screen->geometry());
    int monitor = DefaultMonitor;
    if (!monitors.isEmpty())
        monitor = GlobalIni->readInteger(section, QStringLiteral("Monitor"), DefaultMonitor);
    const QRect bounds = WindowPlacement::Place(saved, monitor, monitors);
    resize(bounds.size());
    move(bounds.topLeft());
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    TProgressPanel *overlay = CurrentProgressPanel();
    if (overlay != nullptr && overlay->parentWidget() == this) {
        overlay->resize(size());
        overlay->CenterControls();
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // The program ends with its main window, whatever other windows are still open.
    if (event->isAccepted())
        QCoreApplication::quit();
}
