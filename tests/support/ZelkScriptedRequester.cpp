/*
 * Answers message boxes, dialogs and file choosers from a queue and records what each one asked.
 * Each exec method copies the window's state into a Request, takes the next answer, records the
 * request and then clicks a button, sends a key or works out a path. Answers have to be queued
 * before their window opens, as an empty queue is noted as an error. The sources alive share one
 * list under a global mutex. Each source guards its own queue, records and callbacks with a second
 * mutex, which is released before callbacks or widgets run, so these may call back into the
 * source.
 */
#include "ZelkScriptedRequester.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <mutex>

namespace {

QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// False also when no application object exists, since there is then no GUI thread to compare with.
bool scriptedOnGuiThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The names serve answeredWith and the error texts only. A code not listed is written in hex:
// Save, 0x800, gives "button 0x800".
QString standardButtonName(QMessageBox::StandardButton code)
{
    switch (code) {
    case QMessageBox::Ok: return QStringLiteral("Ok");
    case QMessageBox::Cancel: return QStringLiteral("Cancel");
    case QMessageBox::Yes: return QStringLiteral("Yes");
    case QMessageBox::No: return QStringLiteral("No");
    case QMessageBox::Abort: return QStringLiteral("Abort");
    case QMessageBox::Retry: return QStringLiteral("Retry");
    case QMessageBox::Ignore: return QStringLiteral("Ignore");
    default: return QStringLiteral("button 0x%1").arg(int(code), 0, 16);
    }
}

// The first match in list order wins. Both texts lose their "&" for the second comparison, so "Ja"
// finds a button labelled "&Ja".
QAbstractButton* buttonWithText(const QList<QAbstractButton*>& buttons, const QString& text)
{
    for (QAbstractButton* button : buttons) {
        if (button->text() == text || withoutMnemonic(button->text()) == withoutMnemonic(text))
            return button;
    }
    return nullptr;
}

// Ticks the scripted check box; false when there is none to tick.
bool tickScriptedCheckBox(QWidget* window, const ZelkScriptedRequester::Answer& answer)
{
    // An answer that asks for no tick counts as done, so callers note an error only when a wanted
    // check box was not found.
    if (!answer.tickCheckBox)
        return true;
    const QList<QCheckBox*> boxes = window->findChildren<QCheckBox*>();
    for (QCheckBox* box : boxes) {
        if (answer.checkBoxText.isEmpty() || withoutMnemonic(box->text()) == withoutMnemonic(answer.checkBoxText)) {
            box->setChecked(true);
            return true;
        }
    }
    return false;
}

void pressKey(QWidget* window, Qt::Key key)
{
    // The key goes to a shown window, as it would for the user; showing does
    // not block (only exec() would).
    window->show();
    QTest::keyClick(window, key);
}

} // namespace

QString ZelkScriptedRequester::Request::textOf(QMessageBox::StandardButton button) const
{
    // Both lists are filled in step, so a code's index is also that of its text. NoButton finds
    // the first button without a standard code; in a dialog's request every button has that code.
    const qsizetype index = buttons.indexOf(button);
    return index < 0 ? QString() : buttonTexts.value(index);
}

ZelkScriptedRequester::Answer ZelkScriptedRequester::Answer::button(QMessageBox::StandardButton code)
{
    Answer answer;
    answer.kind = Button;
    answer.code = code;
    return answer;
}

ZelkScriptedRequester::Answer ZelkScriptedRequester::Answer::buttonText(const QString& text)
{
    Answer answer;
    answer.kind = ButtonText;
    answer.text = text;
    return answer;
}

ZelkScriptedRequester::Answer ZelkScriptedRequester::Answer::returnKey()
{
    Answer answer;
    answer.kind = ReturnKey;
    return answer;
}

ZelkScriptedRequester::Answer ZelkScriptedRequester::Answer::escapeKey()
{
    Answer answer;
    answer.kind = EscapeKey;
    return answer;
}

ZelkScriptedRequester::Answer ZelkScriptedRequester::Answer::file(const QString& path)
{
    Answer answer;
    answer.kind = File;
    answer.text = path;
    return answer;
}

ZelkScriptedRequester::Answer ZelkScriptedRequester::Answer::cancel()
{
    Answer answer;
    answer.kind = Cancel;
    return answer;
}

// Changes this answer and returns a reference to it, so it can be chained:
// Answer::button(QMessageBox::Yes).tick() goes straight into operator<<, which copies the answer
// into the queue.
ZelkScriptedRequester::Answer& ZelkScriptedRequester::Answer::tick(const QString& checkBoxText)
{
    tickCheckBox = true;
    this->checkBoxText = checkBoxText;
    return *this;
}

namespace {

// The scripted sources alive, the one made last answering; the others wait
// for it to end, whatever order they end in.
std::mutex g_scriptedLiveMutex;
// Built on first use. The constructor and the destructor hold g_scriptedLiveMutex for as long as
// they use the returned reference.
QList<ZelkScriptedRequester*>& scriptedLive()
{
    static QList<ZelkScriptedRequester*> live;
    return live;
}

} // namespace

ZelkScriptedRequester::ZelkScriptedRequester()
{
    // Held over both steps, so that the end of the list and the installed source change together.
    std::scoped_lock lock(g_scriptedLiveMutex);
    scriptedLive().append(this);
    ETRequesterAnswerSource::install(this);
}

ZelkScriptedRequester::~ZelkScriptedRequester()
{
    std::scoped_lock lock(g_scriptedLiveMutex);
    scriptedLive().removeOne(this);
    // Only the installed source hands over; another one just leaves the list. With A, B and C made
    // in turn, B ending changes nothing for C, and when C ends, A is last in the list and is
    // installed. Without a source left, null is installed.
    if (ETRequesterAnswerSource::current() == this)
        ETRequesterAnswerSource::install(scriptedLive().isEmpty() ? nullptr : scriptedLive().constLast());
}

ZelkScriptedRequester& ZelkScriptedRequester::operator<<(const Answer& answer)
{
    enqueue(answer);
    return *this;
}

void ZelkScriptedRequester::enqueue(const Answer& answer)
{
    std::scoped_lock lock(m_mutex);
    m_answers.append(answer);
}

int ZelkScriptedRequester::pendingAnswers() const
{
    std::scoped_lock lock(m_mutex);
    return int(m_answers.size());
}

// The copy is made under the lock, so the caller can walk through it while other threads record
// more windows.
QList<ZelkScriptedRequester::Request> ZelkScriptedRequester::requests() const
{
    std::scoped_lock lock(m_mutex);
    return m_requests;
}

ZelkScriptedRequester::Request ZelkScriptedRequester::lastRequest() const
{
    std::scoped_lock lock(m_mutex);
    // With nothing recorded this is a default Request, whose kind is MessageBox; count() tells the
    // two cases apart.
    return m_requests.isEmpty() ? Request() : m_requests.last();
}

int ZelkScriptedRequester::count() const
{
    std::scoped_lock lock(m_mutex);
    return int(m_requests.size());
}

// The callbacks and the answer set by setProgressCanceled() stay as they are; only the count of
// progress queries goes back to 0.
void ZelkScriptedRequester::clear()
{
    std::scoped_lock lock(m_mutex);
    m_requests.clear();
    m_errors.clear();
    m_answers.clear();
    m_progressQueries = 0;
}

QStringList ZelkScriptedRequester::errors() const
{
    std::scoped_lock lock(m_mutex);
    return m_errors;
}

void ZelkScriptedRequester::setProgressCanceled(bool canceled)
{
    std::scoped_lock lock(m_mutex);
    m_progressCanceled = canceled;
}

int ZelkScriptedRequester::progressQueries() const
{
    std::scoped_lock lock(m_mutex);
    return m_progressQueries;
}

void ZelkScriptedRequester::setOnRequest(std::function<void(const Request&)> callback)
{
    std::scoped_lock lock(m_mutex);
    m_onRequest = std::move(callback);
}

void ZelkScriptedRequester::setOnDialog(std::function<void(QDialog*)> callback)
{
    std::scoped_lock lock(m_mutex);
    m_onDialog = std::move(callback);
}

// Takes the oldest answer out of the queue before anyone knows whether it fits the window, so a
// misfit is used up as well. On an empty queue it notes the error and leaves the caller's answer
// unchanged.
bool ZelkScriptedRequester::takeAnswer(Answer* answer, const QString& what)
{
    std::scoped_lock lock(m_mutex);
    if (m_answers.isEmpty()) {
        m_errors.append(QStringLiteral("no answer scripted for %1").arg(what));
        return false;
    }
    *answer = m_answers.takeFirst();
    return true;
}

void ZelkScriptedRequester::record(const Request& request)
{
    std::function<void(const Request&)> callback;
    {
        std::scoped_lock lock(m_mutex);
        m_requests.append(request);
        // The callback is copied and called after the lock is gone: the mutex is not recursive, so
        // a callback that calls requests() or enqueue() under it would lock it twice.
        callback = m_onRequest;
    }
    if (callback)
        callback(request);
}

void ZelkScriptedRequester::addError(const QString& error)
{
    std::scoped_lock lock(m_mutex);
    m_errors.append(error);
}

// Works on the real box without exec(): its state is recorded first, then the answer is carried
// out on its own buttons, so the box's signals and clickedButton() come about as after a user's
// click.
void ZelkScriptedRequester::execMessageBox(QMessageBox* box)
{
    Request request;
    request.kind = Request::MessageBox;
    request.className = QString::fromLatin1(box->metaObject()->className());
    request.title = box->windowTitle();
    request.text = box->text();
    request.icon = box->icon();
    request.parent = box->parentWidget();
    request.windowFlags = box->windowFlags();
    request.modal = box->isModal();
    request.onGuiThread = scriptedOnGuiThread();

    QList<QAbstractButton*> standard;
    QList<QAbstractButton*> own;
    const QList<QAbstractButton*> buttons = box->buttons();
    for (QAbstractButton* button : buttons)
        (box->standardButton(button) != QMessageBox::NoButton ? standard : own).append(button);
    // Sorting by code makes the recorded order independent of the order in which the box lists its
    // buttons: Cancel (0x400000) and Yes (0x4000) are recorded as Yes, Cancel.
    std::sort(standard.begin(), standard.end(), [box](QAbstractButton* a, QAbstractButton* b) {
        return box->standardButton(a) < box->standardButton(b);
    });
    for (QAbstractButton* button : std::as_const(standard) + own) {
        request.buttons.append(box->standardButton(button));
        request.buttonTexts.append(button->text());
    }
    if (QPushButton* defaultButton = box->defaultButton()) {
        request.defaultButton = box->standardButton(defaultButton);
        request.defaultButtonText = defaultButton->text();
    }
    if (box->checkBox())
        request.checkBoxTexts.append(box->checkBox()->text());
    const QString what = QStringLiteral("box \"%1\"").arg(request.title);

    Answer answer;
    // Without an answer the box is recorded but neither shown nor clicked, and answeredWith stays
    // empty.
    if (!takeAnswer(&answer, what)) {
        record(request);
        return;
    }
    // The request callback and the slots behind a button may delete the box, so the guard is asked
    // after each of them before the box is used again.
    QPointer<QMessageBox> guard(box);
    // Filled in before the request is recorded, so it names what the script wanted, even if the
    // box turns out to have no such button.
    switch (answer.kind) {
    case Answer::Button:
        request.answeredWith = standardButtonName(answer.code);
        break;
    case Answer::ButtonText:
        request.answeredWith = answer.text;
        break;
    case Answer::ReturnKey:
        request.answeredWith = QStringLiteral("Return");
        break;
    case Answer::EscapeKey:
        request.answeredWith = QStringLiteral("Escape");
        break;
    default:
        request.answeredWith = QStringLiteral("file answer");
        break;
    }
    // The answer has already left the queue here, so answers the callback adds serve later
    // windows, not this one.
    record(request);
    if (!guard)
        return;
    if (!tickScriptedCheckBox(box, answer))
        addError(QStringLiteral("%1 has no check box to tick").arg(what));

    // A click runs the connected slots at once. If they open another window, that one takes the
    // next answer from the queue, so nested windows are scripted in the order they open.
    switch (answer.kind) {
    case Answer::Button:
        if (QAbstractButton* button = box->button(answer.code))
            button->click();
        else
            addError(QStringLiteral("%1 has no button %2").arg(what, standardButtonName(answer.code)));
        break;
    case Answer::ButtonText:
        if (QAbstractButton* button = buttonWithText(box->buttons(), answer.text))
            button->click();
        else
            addError(QStringLiteral("%1 has no button \"%2\"").arg(what, answer.text));
        break;
    case Answer::ReturnKey:
        // Return presses the default button (what the box's key handling
        // does once shown).
        if (QPushButton* button = box->defaultButton())
            button->click();
        else
            addError(QStringLiteral("%1 has no default button for Return").arg(what));
        break;
    case Answer::EscapeKey:
        pressKey(box, Qt::Key_Escape);
        break;
    default:
        addError(QStringLiteral("%1 got a file chooser's answer").arg(what));
        break;
    }
    if (!guard)
        return;
    // A box may end itself on Escape without taking a button for it.
    const bool escapedWithoutButton = answer.kind == Answer::EscapeKey && !box->isVisible();
    // An answer that found no button in a fresh box therefore leaves two errors: the missing
    // button and this one.
    if (!box->clickedButton() && !escapedWithoutButton)
        addError(QStringLiteral("%1 was not closed by a button").arg(what));
    // Escape had to show the box to send its key, so a box still open is taken off the screen
    // here.
    box->hide();
}

// Does for a dialog what execMessageBox() does for a box, but reads the contents from the child
// widgets, as a plain dialog has no text or button list of its own.
int ZelkScriptedRequester::execDialog(QDialog* dialog)
{
    Request request;
    request.kind = Request::Dialog;
    request.className = QString::fromLatin1(dialog->metaObject()->className());
    request.title = dialog->windowTitle();
    request.parent = dialog->parentWidget();
    request.windowFlags = dialog->windowFlags();
    request.modal = dialog->isModal();
    request.onGuiThread = scriptedOnGuiThread();
    const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        if (!label->text().isEmpty())
            request.labels.append(label->text());
    }
    // Labels, buttons and check boxes are read before the dialog callback fills anything in, so
    // the request shows the dialog as it was opened.
    request.text = request.labels.join(QLatin1Char('\n'));
    const QList<QPushButton*> pushButtons = dialog->findChildren<QPushButton*>();
    QList<QAbstractButton*> buttons;
    for (QPushButton* button : pushButtons) {
        buttons.append(button);
        // Push buttons found this way carry no standard code. NoButton is added for each one to
        // keep buttons and buttonTexts the same length.
        request.buttons.append(QMessageBox::NoButton);
        request.buttonTexts.append(button->text());
        if (button->isDefault())
            request.defaultButtonText = button->text();
    }
    const QList<QCheckBox*> checkBoxes = dialog->findChildren<QCheckBox*>();
    for (QCheckBox* box : checkBoxes)
        request.checkBoxTexts.append(box->text());
    const QString what = QStringLiteral("dialog \"%1\"").arg(request.title);

    Answer answer;
    // reject() gives the dialog the result Rejected, so the caller sees the same as after a
    // cancel.
    if (!takeAnswer(&answer, what)) {
        record(request);
        dialog->reject();
        return dialog->result();
    }
    request.answeredWith = answer.kind == Answer::ButtonText ? answer.text
        : answer.kind == Answer::ReturnKey                  ? QStringLiteral("Return")
                                                            : QStringLiteral("Escape");
    record(request);
    QPointer<QDialog> guard(dialog);
    std::function<void(QDialog*)> onDialog;
    {
        std::scoped_lock lock(m_mutex);
        // Copied under the lock and called without it, as in record(), so the callback may use
        // this source while it fills in the dialog.
        onDialog = m_onDialog;
    }
    if (onDialog)
        onDialog(dialog);
    // A dialog deleted by the callback can no longer be asked for its result, so it counts as
    // rejected.
    if (!guard)
        return QDialog::Rejected;
    if (!tickScriptedCheckBox(dialog, answer))
        addError(QStringLiteral("%1 has no check box to tick").arg(what));
    // Buttons can be named by their text only. Answers with a standard code or meant for a file
    // chooser end in the default branch, which notes an error and rejects the dialog.
    switch (answer.kind) {
    case Answer::ButtonText:
        if (QAbstractButton* button = buttonWithText(buttons, answer.text))
            button->click();
        else
            addError(QStringLiteral("%1 has no button \"%2\"").arg(what, answer.text));
        break;
    case Answer::ReturnKey:
        pressKey(dialog, Qt::Key_Return);
        // The key goes to the dialog's own handling, so success shows only in its effect: a dialog
        // still visible afterwards was not closed by Return.
        if (guard && dialog->isVisible())
            addError(QStringLiteral("%1 has no default button for Return").arg(what));
        break;
    case Answer::EscapeKey:
        dialog->reject();
        break;
    default:
        addError(QStringLiteral("%1 cannot take this answer").arg(what));
        dialog->reject();
        break;
    }
    if (!guard)
        return QDialog::Rejected;
    // Hiding does not change the result, so the value returned is the one the button, the key or
    // reject() has set.
    dialog->hide();
    return dialog->result();
}

// Opens no chooser at all: the path is worked out from the request and the answer. An empty string
// stands for a cancel, a missing answer and an answer of the wrong kind.
QString ZelkScriptedRequester::execFileDialog(const FileRequest& fileRequest)
{
    Request request;
    switch (fileRequest.kind) {
    case FileRequest::OpenFile:
        request.kind = Request::OpenFile;
        break;
    case FileRequest::SaveFile:
        request.kind = Request::SaveFile;
        break;
    case FileRequest::ExistingDirectory:
        request.kind = Request::ExistingDirectory;
        break;
    }
    // There is no widget to ask here, so the class name and the modal flag are set by hand.
    request.className = QStringLiteral("QFileDialog");
    request.title = fileRequest.caption;
    request.parent = fileRequest.parent;
    request.modal = true;
    request.onGuiThread = scriptedOnGuiThread();
    request.directory = fileRequest.directory;
    request.selectedFile = fileRequest.selectedFile;
    request.filter = fileRequest.filter;
    request.defaultSuffix = fileRequest.defaultSuffix;
    request.options = fileRequest.options;
    const QString what = QStringLiteral("file chooser \"%1\"").arg(request.title);

    Answer answer;
    if (!takeAnswer(&answer, what)) {
        record(request);
        return QString();
    }
    if (answer.kind == Answer::Cancel) {
        request.answeredWith = QStringLiteral("cancel");
        record(request);
        return QString();
    }
    // Button and key answers mean nothing to a chooser. The error is noted before the request is
    // recorded, so the callback can already see it in errors().
    if (answer.kind != Answer::File) {
        addError(QStringLiteral("%1 got a box's answer").arg(what));
        record(request);
        return QString();
    }
    QString path = answer.text;
    // With the folder "/tmp/a", the answer "b.jpg" becomes "/tmp/a/b.jpg"; an absolute path is
    // kept.
    if (QFileInfo(path).isRelative())
        path = QDir(fileRequest.directory).filePath(path);
    // With the default suffix "jpg", "foto" becomes "foto.jpg", while "foto.v2" stays because its
    // name has a dot. An existing folder gets no suffix either.
    if (fileRequest.kind == FileRequest::SaveFile && !fileRequest.defaultSuffix.isEmpty()
        && !QFileInfo(path).isDir() && !QFileInfo(path).fileName().contains(QLatin1Char('.')))
        path += QLatin1Char('.') + fileRequest.defaultSuffix;
    request.answeredWith = path;
    record(request);
    return path;
}

// Asking about the progress window takes no answer from the queue and records no request. Each
// call is only counted, and the answer is the same until setProgressCanceled() changes it.
bool ZelkScriptedRequester::progressCanceled(QProgressDialog*)
{
    std::scoped_lock lock(m_mutex);
    ++m_progressQueries;
    return m_progressCanceled;
}
