/*
 * Builds and runs the modal about box. The constructor lays out the labels, links and OK button
 * and fixes the size; ShowModal then only positions the dialog and runs it. Both links carry a
 * short key that OpenLink turns into the real target. The global pointer follows the object's
 * lifetime.
 */
#include "shell/Nevjegy.h"

#include "core/AppVersion.h"
#include "core/DialogForm.h"
#include "core/GlassButton.h"
#include "core/QuorvelLogo.h"
#include "core/SupportContact.h"
#include "core/TitleBar.h"
#include "platform/WindowsFont.h"
#include "shell/Form1.h"
#include "shell/ProgramLinks.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, so it has to be checked for null outside
// that span.
TNevjegy *Nevjegy = nullptr;

namespace {

QLabel *textLabel(const QString &text, QWidget *parent, int pointSize = 0, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    // A pointSize of 0 keeps the size of the label's own font.
    if (pointSize > 0)
        font.setPixelSize(WindowsFont::pixelSize(pointSize));
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// A link label: the address shown underlined in blue; the href is only a key, the address is checked
// again when it is opened.
QLabel *linkLabel(const QString &href, const QString &shown, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    // The label is rich text, so the shown string is escaped to keep its characters from being
    // read as markup. Both values go in with one arg call, so a percent sign in the first cannot
    // be taken for a placeholder of the second.
    label->setText(
        QStringLiteral("<a href=\"%1\" style=\"color:#0645AD\">%2</a>").arg(href, shown.toHtmlEscaped()));
    label->setCursor(Qt::PointingHandCursor);
    // QLabel doesn't open links itself by default; it emits linkActivated, which the constructor
    // connects to OpenLink.
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return label;
}

} // namespace

TNevjegy::TNevjegy(QWidget *parent) : QDialog(parent)
{
    Nevjegy = this;
    setObjectName(QStringLiteral("Nevjegy"));
    setWindowTitle(QStringLiteral("Quorvel - Névjegy"));

    auto *icon = new QLabel(this);
    icon->setPixmap(QuorvelLogo::Picture(QSize(64, 64)));
    icon->setAlignment(Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->addWidget(textLabel(QStringLiteral("Quorvel"), this, 16, true));
    texts->addWidget(textLabel(QStringLiteral("tőzsdei grafikonrajzoló"), this));
    texts->addWidget(textLabel(QStringLiteral("és elemző szoftver"), this));
    texts->addSpacing(8);
    VersionLabel = textLabel(QStringLiteral("Verzió: ") + GetAppVersion(), this);
    texts->addWidget(VersionLabel);
    texts->addWidget(textLabel(QStringLiteral("Alpha verzió"), this, 0, true));
    texts->addSpacing(8);
    const QString site = ProgramLinks::WebSite();
    // Shows just the host when the address has one, otherwise the configured text as it stands.
    // The key "web" has to match the comparison in OpenLink.
    WebLabel = linkLabel(QStringLiteral("web"), QUrl(site).host().isEmpty() ? site : QUrl(site).host(), this);
    EmailLabel = linkLabel(QStringLiteral("mail"), SupportEmail(), this);
    texts->addWidget(WebLabel);
    texts->addWidget(EmailLabel);
    connect(WebLabel, &QLabel::linkActivated, this, &TNevjegy::OpenLink);
    connect(EmailLabel, &QLabel::linkActivated, this, &TNevjegy::OpenLink);

    OKButton = new TGlassButton(this);
    OKButton->setText(QStringLiteral("OK"));
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);
    OKButton->setMinimumWidth(75);

    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 12);
    column->addLayout(top);
    column->addSpacing(12);
    column->addLayout(buttons);
    TitleBar::Fit(this);
    // Comes after the layout is filled, because the size hint is measured from it. The width is at
    // least 300, the height whatever the content needs.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

TNevjegy::~TNevjegy()
{
    // Clears the pointer only if it still names this object, so destroying an older box doesn't
    // lose a newer one.
    if (Nevjegy == this)
        Nevjegy = nullptr;
}

int TNevjegy::ShowModal()
{
    if (Form1 && Form1->isVisible())
        move(Form1->frameGeometry().center() - rect().center());
    return exec();
}

void TNevjegy::OpenLink(const QString &link)
{
    // Every key other than "web" goes to the mail link, so a third link would need its own branch
    // here.
    if (link == u"web")
        ProgramLinks::OpenWebAddress(ProgramLinks::WebSite());
    else
        ProgramLinks::OpenMailTo(SupportEmail());
}

void TNevjegy::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        // Esc ends with mrOk too, where QDialog's own handling would reject; the caller of
        // ShowModal gets the same result from all three keys.
        done(mrOk);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
