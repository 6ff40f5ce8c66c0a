/*
 * Builds and runs the program's message box. ShowDialog hands over to ShowDialogPos, which gets
 * the form from CreateDialogForm, places it and runs it modally. CreateDialogForm measures the
 * message and the captions, has DialogLayout compute the geometry and creates the widgets to fit.
 * The form filters the events of its buttons, so HandleKey decides about a key before the focused
 * button does.
 */
#include "core/DialogForm.h"

#include "core/ApplicationTitle.h"
#include "core/DialogLayout.h"
#include "core/GlassButton.h"
#include "core/LineSpacedLabel.h"
#include "platform/AboveKeptOnTop.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <array>

namespace {

struct ButtonRow
{
    // Becomes the button's object name; the caption is the UTF-8 text shown on it.
    const char *name;
    const char *caption;
    int modalResult;
};

// One row per bit of a button set, in button order.
const std::array<ButtonRow, 11> ButtonTable = {{
    {"Yes", "Igen", mrYes},
    {"No", "Nem", mrNo},
    {"OK", "OK", mrOk},
    {"Cancel", "Mégse", mrCancel},
    {"Abort", "Megszakít", mrAbort},
    {"Retry", "Újra", mrRetry},
    {"Ignore", "Kihagy", mrIgnore},
    {"All", "Mind", mrAll},
    {"NoToAll", "NoToAll", mrNoToAll},
    {"YesToAll", "YesToAll", mrYesToAll},
    {"Help", "Súgó", mrNone},
}};

// Positions in ButtonTable, which are also the bit numbers of TDialogButtonBit, so the table
// cannot be reordered on its own.
constexpr int RowYes = 0, RowNo = 1, RowOK = 2, RowCancel = 3, RowRetry = 5;

// Caption width plus padding per row, measured once per run on first use.
std::array<int, 11> CaptionWidthCache{};

// A width of 0 stands for not yet measured; the 8 pixels of padding keep a measured width from
// being 0.
int CachedCaptionWidth(int row, const QFontMetrics &metrics)
{
    int &width = CaptionWidthCache[row];
    if (width == 0)
        width = metrics.horizontalAdvance(QString::fromUtf8(ButtonTable[row].caption)) + 8;
    return width;
}

bool Selected(int buttons, int row)
{
    return (buttons & (1 << row)) != 0;
}

// OK goes before Yes, and Yes before Retry. The row returned need not be selected: for Abort alone
// it is Retry, and then no button becomes the default.
int DefaultRow(int buttons)
{
    if (Selected(buttons, RowOK))
        return RowOK;
    return Selected(buttons, RowYes) ? RowYes : RowRetry;
}

// Cancel goes before No, and No before OK. A box with only an OK button thus has it as default and
// cancel button at once, and Esc clicks it.
int CancelRow(int buttons)
{
    if (Selected(buttons, RowCancel))
        return RowCancel;
    return Selected(buttons, RowNo) ? RowNo : RowOK;
}

// Relies on the numbering of TDialogType: 0 to 3 have an icon, dtCustom (4) has none.
bool HasIcon(int dlgType)
{
    return dlgType >= dtWarning && dlgType <= dtConfirmation;
}

// The array is indexed by the dialog type, so its order must follow TDialogType. Call it only when
// HasIcon is true, since dtCustom would read past the end.
QPixmap IconOf(int dlgType, const QStyle *style)
{
    static const QStyle::StandardPixmap icons[] = {
        QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxInformation,
        QStyle::SP_MessageBoxQuestion};
    return style->standardIcon(icons[dlgType]).pixmap(DialogLayout::IconSize, DialogLayout::IconSize);
}

// The message keeps "\r" line ends from its sources; shown and measured as line breaks.
QString DisplayText(const QString &msg)
{
    QString text = msg;
    // Pairs go first; replacing single "\r" first would turn each "\r\n" into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

TDialogForm::TDialogForm()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

QList<TGlassButton *> TDialogForm::Buttons() const
{
    return m_buttons;
}

TGlassButton *TDialogForm::DefaultButton() const
{
    for (TGlassButton *button : m_buttons)
        if (button->Default())
            return button;
    return nullptr;
}

TGlassButton *TDialogForm::CancelButton() const
{
    for (TGlassButton *button : m_buttons)
        if (button->Cancel())
            return button;
    return nullptr;
}

QString TDialogForm::ClipboardText() const
{
    const QString crlf = QStringLiteral("\r\n");
    const QString divider = QString(27, QLatin1Char('-')) + crlf;
    QString captions;
    for (const TGlassButton *button : m_buttons)
        captions += QString(button->text()).remove(QLatin1Char('&')) + QLatin1String("   ");
    // Uses the message as it was passed in, with its own line ends, not the text shown in the
    // label.
    return divider + windowTitle() + crlf + divider + m_messageText + crlf + divider + captions + crlf +
           divider;
}

// QDialog would finish with Rejected, which is 0 and equals mrNone here. Callers get mrCancel even
// if the set has no Cancel button.
void TDialogForm::reject()
{
    done(mrCancel);
}

void TDialogForm::showEvent(QShowEvent *event)
{
    // A window of the program kept above the others (a dialog's owner while it runs) would hide the message.
    AboveKeptOnTop::Apply(this);
    QDialog::showEvent(event);
    // The first button takes the focus even when another is the default: with Yes and OK, Enter
    // clicks the focused Yes although OK is the default.
    if (!m_buttons.isEmpty())
        m_buttons.first()->setFocus(Qt::OtherFocusReason);
}

void TDialogForm::keyPressEvent(QKeyEvent *event)
{
    if (!HandleKey(event))
        QDialog::keyPressEvent(event);
}

// Installed on each button by AddButton. Returning true keeps the key from the button, which would
// otherwise act on it first.
bool TDialogForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool TDialogForm::HandleKey(QKeyEvent *event)
{
    // Enter on the numeric keypad carries KeypadModifier; without the mask it would count as a
    // modified key and be refused below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers != Qt::NoModifier)
            return false;
        if (auto *button = qobject_cast<TGlassButton *>(focusWidget()); button && m_buttons.contains(button))
            button->click();
        else if (TGlassButton *fallback = DefaultButton())
            fallback->click();
        // Taken even when there was nothing to click, so the key does not go on to QDialog.
        return true;
    case Qt::Key_Escape:
        if (modifiers != Qt::NoModifier)
            return false;
        // Without a cancel button Esc does nothing but is still taken; passed on, it would make
        // QDialog call reject and close the box.
        if (TGlassButton *button = CancelButton())
            button->click();
        return true;
    case Qt::Key_C:
        if (modifiers != Qt::ControlModifier)
            return false;
        QApplication::beep();
        QGuiApplication::clipboard()->setText(ClipboardText());
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (modifiers != Qt::NoModifier)
            return false;
        // Right and Down move the focus forward, Left and Up backward.
        focusNextPrevChild(event->key() == Qt::Key_Right || event->key() == Qt::Key_Down);
        return true;
    default:
        return false;
    }
}

// The list does not own the button, which is a child of the form; it keeps the creation order for
// lookups and for the clipboard text.
void TDialogForm::AddButton(TGlassButton *button)
{
    button->installEventFilter(this);
    m_buttons.append(button);
}

std::unique_ptr<TDialogForm> CreateDialogForm(const QString &msg, int dlgType, int buttons)
{
    auto form = std::make_unique<TDialogForm>();
    form->setLayoutDirection(QGuiApplication::layoutDirection());
    form->setFont(QApplication::font("QMessageBox"));
    const QFontMetrics metrics(form->font());

    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QString text = DisplayText(msg);
    // The message wraps at half the screen width. The label below gets the same text and font, so
    // the measured size fits it.
    const QSize textSize = LineSpacedLabel::TextSize(text, form->font(), screen.width() / 2);

    DialogLayout::Input input;
    // The average over the 52 letters in whole pixels: a total of 364 gives 7.
    input.charWidth = metrics.horizontalAdvance(letters) / 52;
    input.charHeight = metrics.height();
    input.textSize = textSize;
    input.hasIcon = HasIcon(dlgType);
    input.screen = screen;
    input.rightToLeft = form->layoutDirection() == Qt::RightToLeft;
    // The layout gives all buttons one width, so the widest selected caption must be known before
    // Compute runs.
    for (int row = 0; row < int(ButtonTable.size()); ++row) {
        if (Selected(buttons, row)) {
            ++input.buttonCount;
            input.widestCaption = std::max(input.widestCaption, CachedCaptionWidth(row, metrics));
        }
    }
    const DialogLayout layout = DialogLayout::Compute(input);

    form->setFixedSize(layout.client);
    form->move(layout.formPos);
    form->setWindowTitle(ApplicationTitle());

    if (input.hasIcon) {
        auto *image = new QLabel(form.get());
        image->setObjectName(QStringLiteral("Image"));
        image->setGeometry(layout.image);
        image->setPixmap(IconOf(dlgType, form->style()));
    }

    form->m_messageText = msg;
    form->m_message = new LineSpacedLabel(text, form.get());
    form->m_message->setObjectName(QStringLiteral("Message"));
    form->m_message->setWordWrap(true);
    form->m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->m_message->setGeometry(layout.message);

    const int defaultRow = DefaultRow(buttons);
    const int cancelRow = CancelRow(buttons);
    int position = 0;
    for (int row = 0; row < int(ButtonTable.size()); ++row) {
        if (!Selected(buttons, row))
            continue;
        auto *button = new TGlassButton(form.get());
        button->setObjectName(QString::fromLatin1(ButtonTable[row].name));
        button->setText(QString::fromUtf8(ButtonTable[row].caption));
        button->SetModalResult(ButtonTable[row].modalResult);
        button->SetDefault(row == defaultRow);
        button->SetCancel(row == cancelRow);
        // The position counts selected rows only: Yes and Cancel are rows 0 and 3 but stand at
        // positions 0 and 1.
        button->setGeometry(layout.Button(position++));
        form->AddButton(button);
    }

    // Sounds when the form is built, not when it is shown.
    if (dlgType == dtWarning || dlgType == dtError)
        QApplication::beep();
    return form;
}

int ShowDialogPos(const QString &msg, int dlgType, int buttons, int helpCtx, int x, int y,
                  const QString &helpFileName)
{
    const std::unique_ptr<TDialogForm> form = CreateDialogForm(msg, dlgType, buttons);
    form->SetHelpContext(helpCtx);
    form->SetHelpFile(helpFileName);
    // Each coordinate is judged by itself: x = 100 with y = -1 moves the box across and keeps its
    // centred height. 0 is a real position.
    form->move(x >= 0 ? x : form->x(), y >= 0 ? y : form->y());
    return form->exec();
}

int ShowDialog(const QString &msg, int dlgType, int buttons, int helpCtx)
{
    return ShowDialogPos(msg, dlgType, buttons, helpCtx, -1, -1, QString());
}
