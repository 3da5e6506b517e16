/*
 * Asks the user questions and shows messages for the whole program, whichever thread calls.
 * Questions run through runMessageBox() or a dialog of their own, hop to the GUI thread with
 * requesterOnGuiThread() and block the caller until the answer is there; plain messages go through
 * notice(), which a worker only queues. The installed ETRequesterAnswerSource runs the windows, so
 * scripted answers take the same path as real ones. Without a widget application a message box
 * answers 0, which is no button code. connectProgramSeams() registers some of these methods as
 * callbacks in other parts of the program.
 */
#include "ETRequesterController.h"

#include "ETAppearanceFactory.h"
#include "ETApplicationConfig.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETCryptoLibrary.h"
#include "ETCurlLibrary.h"
#include "ETDecisionDialog.h"
#include "ETEditImageManipulator.h"
#include "ETEnumRegistryTypes.h"
#include "ETItemUserInterface.h"
#include "ETKeyAccountManager.h"
#include "ETLogger.h"
#include "ETMessageBoxEscapeFilter.h"
#include "ETPlatformIndependent.h"
#include "ETProgressDialogController.h"
#include "ETRequesterAnswerSource.h"
#include "ETTheme.h"
#include "ETThreadSanitizer.h"
#include "ETUserTemplateHandler.h"
#include "ETVersionConfig.h"
#include "ETXMLFileReaders.h"
#include "ETLogInfo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QMetaObject>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QThread>

#include <zlib.h>

#include <sys/statvfs.h>

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <mutex>
#include <type_traits>

#include "zelk_versions.h"

namespace {

// A library's version for the About text; "?" for one that cannot be loaded.
QString etRequesterLibraryVersion(const QString& version)
{
    return version.isEmpty() ? QStringLiteral("?") : version;
}

// Windows can only be made when the process has a widget application.
bool requesterHasWidgets()
{
    // The cast fails for a plain QCoreApplication as well as for no application object at all.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// Without an application object there is no GUI thread to hop to, so the caller counts as being on
// it and the function runs in place.
bool requesterOnGuiThreadNow()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// Runs the function on the GUI thread and waits for its result. The caller's
// thread blocks until the GUI thread has run it, so the GUI thread must not
// wait for the caller meanwhile without letting events run.
template <class Function>
auto requesterOnGuiThread(Function function) -> decltype(function())
{
    using Result = decltype(function());
    // A blocking queued call to the own thread would deadlock, so a caller already on the GUI
    // thread runs the function directly. This also lets requester methods nest: getSaveFileName()
    // calls askReplaceExistingFile() from inside its own hop.
    if (requesterOnGuiThreadNow())
        return function();
    ETThreadSanitizer::HandOver handOver;
    if constexpr (std::is_void_v<Result>) {
        // The function may capture the caller's locals by reference: the caller's stack frame
        // waits in this call until the GUI thread has finished with them.
        QMetaObject::invokeMethod(QCoreApplication::instance(), handOver.task(function), Qt::BlockingQueuedConnection);
        handOver.join();
    } else {
        // The task stores the result itself, so that the store is part of
        // what the hand-over announces.
        Result result {};
        QMetaObject::invokeMethod(QCoreApplication::instance(),
                                  handOver.task([&result, &function] { result = function(); }),
                                  Qt::BlockingQueuedConnection);
        handOver.join();
        return result;
    }
}

// One mutex guards the three replaceable functions below. It is held only while a function is
// copied or replaced, not while one runs, so a replaced function may itself call a setter without
// deadlock.
std::mutex& requesterSeamMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The static inside the function is built on first use, so a setter may be called before this
// file's other statics exist. An empty function means that the real check is used.
ETRequesterController::WriteTest& requesterWriteTest()
{
    static ETRequesterController::WriteTest test;
    return test;
}

ETRequesterController::ReadOnlyMountTest& requesterReadOnlyMountTest()
{
    static ETRequesterController::ReadOnlyMountTest test;
    return test;
}

// Whether the folder lies on a file system mounted read-only.
bool requesterOnReadOnlyMount(const QString& folder)
{
    ETRequesterController::ReadOnlyMountTest test;
    {
        // A copy is taken under the lock and called after its release; a setter on another thread
        // can then replace the function without disturbing this call.
        std::scoped_lock lock(requesterSeamMutex());
        test = requesterReadOnlyMountTest();
    }
    if (test)
        return test(folder);
    struct statvfs mount {};
    // A folder that statvfs() cannot examine counts as not read-only, so isWritable() goes on to
    // its report about owner and rights. encodeName() gives the path in the bytes the system call
    // expects.
    return ::statvfs(QFile::encodeName(folder).constData(), &mount) == 0 && (mount.f_flag & ST_RDONLY) != 0;
}

std::function<QString()>& requesterSpellCheckerName()
{
    static std::function<QString()> name;
    return name;
}

// The flag is or-ed into a button code to make that button the one Return presses. runMessageBox()
// separates the two again.
const int RequesterDefault = QMessageBox::Default;

} // namespace

ETRequesterController* ETRequesterController::instance()
{
    // Created once, by whichever thread asks first, and never deleted, so it can still be used
    // while static objects are being destroyed at program end.
    static ETRequesterController* requester = new ETRequesterController;
    return requester;
}

// The three titles are translated here, once. A translator installed after the first instance()
// call does not change them, unlike the texts that the methods translate on each call.
ETRequesterController::ETRequesterController()
    : m_attentionTitle(tr("Achtung"))
    , m_saveFailedTitle(tr("Speichern fehlgeschlagen"))
    , m_writeErrorTitle(tr("Schreibfehler"))
{
    // The requester belongs to the GUI thread, whichever thread asked first.
    if (QCoreApplication* app = QCoreApplication::instance())
        moveToThread(app->thread());
}

// ---------------------------------------------------------------------------
// Central box and generic boxes

bool ETRequesterController::attentionYesNo(const QString& text, QMessageBox::Icon icon)
{
    // "No" carries the default flag, so Return pressed by habit does not confirm. Every answer
    // other than Yes counts as no, including the 0 of a box that ended without a button.
    return messageBox(m_attentionTitle, text, icon, QMessageBox::Yes, QMessageBox::No | RequesterDefault)
        == QMessageBox::Yes;
}

int ETRequesterController::messageBox(const QString& title, const QString& text, QMessageBox::Icon icon, int button0,
                                      int button1, int button2, QWidget* parent, const QString& text0,
                                      const QString& text1, const QString& text2)
{
    // Logged on the calling thread before the hop, so the log holds the question even while its
    // box is still waiting for an answer. Callers of runMessageBox() that want a log line have to
    // write it themselves.
    logInfo(QStringLiteral("ETRequesterController::messageBox(%1,%2)").arg(title, text));
    return runMessageBox(title, text, icon, {button0, button1, button2}, parent, {text0, text1, text2}, false);
}

// The work behind all boxes with standard buttons. Each of the three slots holds a button code
// with optional Default and Escape flags, and 0 leaves the slot out. The result is the plain code
// of the pressed button without flags, Cancel when escapeCancels is set and the user escaped, or 0
// when the box ended without a button or no window could be made.
int ETRequesterController::runMessageBox(const QString& title, const QString& text, QMessageBox::Icon icon,
                                         const int (&buttons)[3], QWidget* parent, const QString (&texts)[3],
                                         bool alwaysSetTexts, Qt::TextInteractionFlags textFlags,
                                         bool escapeCancels)
{
    return requesterOnGuiThread([&]() -> int {
        // 0 equals no button code, so a caller that compares with Yes or Ok reads it as a refusal.
        // The text goes to the warning output so that the message is not lost.
        if (!requesterHasWidgets()) {
            qWarning().noquote() << QStringLiteral("ETRequesterController: no window for %1: %2").arg(title, text);
            return 0;
        }
        QPointer<QMessageBox> box = new QMessageBox(icon, title, text, QMessageBox::NoButton, parent,
                                                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        for (int i = 0; i < 3; ++i) {
            // Splits the code from its flags: Yes with the default flag is 0x4000 | 0x100 =
            // 0x4100, and clearing the flag bits 0x300 leaves 0x4000, the value addButton() knows.
            // A slot of 0 stays 0 and is skipped.
            const int code = buttons[i] & ~int(QMessageBox::FlagMask);
            if (code == 0)
                continue;
            QPushButton* button = box->addButton(static_cast<QMessageBox::StandardButton>(code));
            if (!button)
                continue;
            if (buttons[i] & QMessageBox::Default)
                box->setDefaultButton(button);
            if (buttons[i] & QMessageBox::Escape)
                box->setEscapeButton(button);
            // An empty text normally keeps the toolkit's own translated label. With alwaysSetTexts
            // the caller's text is used even when it is empty.
            if (alwaysSetTexts || !texts[i].isEmpty())
                button->setText(texts[i]);
        }
        box->setModal(true);
        // No flags means that the box keeps its own default. Passing the empty set on would switch
        // off the interaction the box starts with.
        if (textFlags != Qt::TextInteractionFlags())
            box->setTextInteractionFlags(textFlags);
        ETAppearanceFactory::instance()->applyDialogColors(box);
        // Escape and the close box then end the box without a button.
        ETMessageBoxEscapeFilter* escape = escapeCancels ? new ETMessageBoxEscapeFilter(box) : nullptr;
        ETRequesterAnswerSource::current()->execMessageBox(box);
        // exec() runs a nested event loop in which the box can be deleted, for example together
        // with its parent. The QPointer is then null, the answer stays 0 and the delete below does
        // nothing.
        int answer = 0;
        if (box && box->clickedButton())
            answer = box->standardButton(box->clickedButton());
        else if (box && escape && escape->escaped())
            answer = QMessageBox::Cancel;
        delete box.data();
        return answer;
    });
}

// Shows a message with a single Ok button. On the GUI thread it returns after the user has closed
// the box; on any other thread it returns at once and the box appears later, so a worker must not
// take the return as a sign that the user has read the message.
void ETRequesterController::notice(const QString& title, const QString& text, QMessageBox::Icon icon,
                                   Qt::TextInteractionFlags textFlags)
{
    // Everything is captured by value: when queued, the function runs after the caller has
    // returned and its strings may be gone. The log line is inside as well, so it is written when
    // the box is about to be shown.
    const auto show = [title, text, icon, textFlags] {
        logInfo(QStringLiteral("ETRequesterController::messageBox(%1,%2)").arg(title, text));
        ETRequesterController::instance()->runMessageBox(title, text, icon, {int(QMessageBox::Ok), 0, 0}, nullptr,
                                                         {QString(), QString(), QString()}, false, textFlags);
    };
    if (requesterOnGuiThreadNow()) {
        show();
        return;
    }
    // A notice needs no answer: the worker goes on while the GUI shows it.
    QMetaObject::invokeMethod(QCoreApplication::instance(), show, Qt::QueuedConnection);
}

void ETRequesterController::information(const QString& title, const QString& text)
{
    notice(title, text, QMessageBox::Information);
}

void ETRequesterController::warning(const QString& title, const QString& text)
{
    notice(title, text, QMessageBox::Warning);
}

bool ETRequesterController::question(const QString& title, const QString& text, bool defaultYes)
{
    // Exactly one of the two buttons gets the default flag. With defaultYes false this is the same
    // box as attentionYesNo() shows, with "No" on Return.
    const int yes = QMessageBox::Yes | (defaultYes ? RequesterDefault : 0);
    const int no = QMessageBox::No | (defaultYes ? 0 : RequesterDefault);
    return messageBox(title, text, QMessageBox::Question, yes, no) == QMessageBox::Yes;
}

bool ETRequesterController::informationOkCancel(const QString& title, const QString& text)
{
    // Neither button carries the default flag, so the choice of the Return button is left to
    // QMessageBox. Escape presses Cancel, the only button with a reject role, and gives false.
    return messageBox(title, text, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Cancel) == QMessageBox::Ok;
}

bool ETRequesterController::warningOkCancel(const QString& title, const QString& text)
{
    return messageBox(title, text, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Cancel) == QMessageBox::Ok;
}

bool ETRequesterController::warningRetryCancel(const QString& title, const QString& text)
{
    return messageBox(title, text, QMessageBox::Warning, QMessageBox::Retry, QMessageBox::Cancel)
        == QMessageBox::Retry;
}

// Turns the button into a number: 0 for Ok, 1 for Retry, 2 for Abort. Escape presses Abort, the
// only button with a reject role, and so gives 2.
int ETRequesterController::warningOkRetryAbort(const QString& title, const QString& text)
{
    const int answer
        = messageBox(title, text, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Retry, QMessageBox::Abort);
    if (answer == QMessageBox::Abort)
        return 2;
    if (answer == QMessageBox::Retry)
        return 1;
    return 0;
}

int ETRequesterController::networkingErrorBox(const QString& title, const QString& text, QMessageBox::Icon icon,
                                              const QString& yesText, const QString& noText,
                                              const QString& cancelText, QWidget* parent)
{
    // Returns the button code (Yes, No or Cancel), not a position. The final true makes the three
    // texts replace the standard labels in every case, so the caller must supply a text for each
    // button.
    logInfo(QStringLiteral("ETRequesterController::networkingErrorBox(%1,%2)").arg(title, text));
    return runMessageBox(title, text, icon, {QMessageBox::Yes | RequesterDefault, QMessageBox::No, QMessageBox::Cancel},
                         parent, {yesText, noText, cancelText}, true);
}

int ETRequesterController::networkingErrorBoxRemoteSystem(const QString& title, const QString& text,
                                                          QMessageBox::Icon icon, const QString& retryText,
                                                          const QString& cancelText, QWidget* parent)
{
    // The third slot is 0 and gets no button, so its empty text is never used, although texts are
    // set in every case here. The result is Retry, Cancel or 0.
    logInfo(QStringLiteral("ETRequesterController::networkingErrorBoxRemoteSystem(%1,%2)").arg(title, text));
    return runMessageBox(title, text, icon, {QMessageBox::Retry | RequesterDefault, QMessageBox::Cancel, 0}, parent,
                         {retryText, cancelText, QString()}, true);
}

// ---------------------------------------------------------------------------
// Decisions and dialogs of their own

ETDecision ETRequesterController::askDecision(const QString& text, ETProgressDialogController* progress, ETImage* image)
{
    return requesterOnGuiThread([&]() -> ETDecision {
        // Without a window the caller gets a default-constructed decision, the same as when the
        // dialog is deleted while it runs.
        if (!requesterHasWidgets())
            return {};
        // The modal progress window would hide the question: it is closed
        // meanwhile and shown again afterwards (only when it was open).
        const bool progressWasOpen = progress && progress->dialog();
        // finish(0) closes the window without a pause and keeps its label, maximum and value, from
        // which reopen() below builds it again. Reports that arrive meanwhile are stored and show
        // after the reopening.
        if (progressWasOpen)
            progress->finish(0);
        QPointer<ETDecisionDialog> dialog = new ETDecisionDialog(text, nullptr, image);
        dialog->setModal(true);
        ETRequesterAnswerSource::current()->execDialog(dialog);
        // The dialog is read before it is deleted, and only if it survived its own event loop;
        // otherwise the decision keeps its defaults.
        ETDecision decision;
        if (dialog) {
            decision.answer = dialog->decision();
            decision.remember = dialog->decisionForAll();
        }
        // The question is deleted first and the progress window opened afterwards, so that the two
        // modal windows do not overlap.
        delete dialog.data();
        if (progressWasOpen)
            progress->reopen();
        return decision;
    });
}

// Asks only while nothing is remembered. A stored value other than 0 is itself the answer and is
// returned without a window.
int ETRequesterController::rememberedDecision(const QString& text, ETImage* image,
                                              ETProgressDialogController* progress, int stored,
                                              const std::function<void(int)>& store)
{
    if (stored != 0)
        return stored;
    const ETDecision decision = askDecision(text, progress, image);
    // The dialog yields two separate values: the one to remember goes to store(), the answer for
    // this one case goes to the caller. store() is called after every question, also when the user
    // did not ask to be remembered, so it must cope with the value that stands for asking again.
    store(decision.remember);
    return decision.answer;
}

// A two-button question in a dialog of its own, with the seal picture beside the text. True only
// when the dialog was accepted; the reject button, Escape and a missing widget application all
// give false.
bool ETRequesterController::sealQuestion(const QString& title, const QString& text, const QString& acceptText,
                                         const QString& rejectText)
{
    return requesterOnGuiThread([&]() -> bool {
        if (!requesterHasWidgets())
            return false;
        QPointer<QDialog> dialog = new QDialog;
        dialog->setModal(true);
        dialog->setWindowTitle(title);
        auto* outer = new QGridLayout(dialog);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* content = new QWidget(dialog);
        outer->addWidget(content, 0, 0);
        auto* layout = new QGridLayout(content);
        layout->setContentsMargins(10, 10, 10, 10);
        layout->setSpacing(10);

        auto* seal = new QLabel(content);
        seal->setPixmap(QPixmap(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/quality/seal.png"))));
        auto* textLabel = new QLabel(text, content);
        textLabel->setWordWrap(true);
        layout->addWidget(seal, 0, 0);
        layout->addWidget(textLabel, 0, 1, 1, 2);

        auto* acceptButton = new QPushButton(acceptText, content);
        auto* rejectButton = new QPushButton(rejectText, content);
        connect(acceptButton, &QPushButton::clicked, dialog.data(), &QDialog::accept);
        connect(rejectButton, &QPushButton::clicked, dialog.data(), &QDialog::reject);
        // The grid has three columns. The accept button spans columns 0 and 1 and is aligned
        // right, the reject button sits in column 2 and is aligned left, so the two meet at the
        // border between columns 1 and 2 whatever their texts measure.
        layout->addWidget(acceptButton, 1, 0, 1, 2, Qt::AlignRight);
        layout->addWidget(rejectButton, 1, 2, Qt::AlignLeft);
        layout->setRowStretch(1, 1);

        ETAppearanceFactory::instance()->applyDialogColors(dialog);
        dialog->setFixedWidth(600);
        // The height of a word-wrapped label depends on the width, so the layout is asked what it
        // needs at 600 pixels: a need of 210 gives a dialog 250 high. The layout must be filled
        // completely before this line.
        dialog->setFixedHeight(outer->heightForWidth(600) + 40);
        const int result = ETRequesterAnswerSource::current()->execDialog(dialog);
        delete dialog.data();
        return result == QDialog::Accepted;
    });
}

void ETRequesterController::showText(const QString& title, const QString& text)
{
    // Goes through the waiting hop, not through notice(): a worker that calls this stands still
    // until the user has closed the window. The references captured here rely on that wait.
    requesterOnGuiThread([&] {
        if (!requesterHasWidgets())
            return;
        QPointer<QDialog> dialog = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint);
        dialog->setModal(true);
        dialog->setWindowTitle(title);
        auto* textEdit = new QTextEdit(dialog);
        // Set as plain text, so that angle brackets or entities in the text appear as written and
        // are not read as markup.
        textEdit->setPlainText(text);
        auto* okButton = new QPushButton(tr("OK"), dialog);
        connect(okButton, &QPushButton::clicked, dialog.data(), &QDialog::accept);
        auto* layout = new QGridLayout(dialog);
        layout->setSpacing(10);
        layout->setContentsMargins(10, 10, 10, 10);
        // The text spans all three columns and the button takes the middle one, which keeps it
        // away from the window's edges.
        layout->addWidget(textEdit, 0, 0, 1, 3);
        layout->addWidget(okButton, 1, 1);
        dialog->resize(700, 250);
        ETRequesterAnswerSource::current()->execDialog(dialog);
        delete dialog.data();
    });
}

void ETRequesterController::showFirstStepsDialog()
{
    // Informs only, but blocks a calling worker until the window is closed, like showText().
    requesterOnGuiThread([&] {
        if (!requesterHasWidgets())
            return;
        QPointer<QDialog> dialog = new QDialog;
        dialog->setModal(true);
        dialog->setWindowTitle(tr("Automatisches Layout"));
        auto* outer = new QGridLayout(dialog);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* content = new QWidget(dialog);
        outer->addWidget(content, 0, 0);
        auto* layout = new QGridLayout(content);
        layout->setContentsMargins(10, 10, 10, 10);
        layout->setSpacing(10);

        auto* steps = new QLabel(
            tr("<qt><h2>Erste Schritte zur <nobr>ZELK FOTOBUCH-Erstellung</nobr>:</h2> <ol> <li> Einband auswählen "
               "</li> <br> <li> Fotos auswählen und mit der Maus oder per Doppelklick im Buch platzieren<br> Tipp: "
               "Mit der Layoutfunktion werden Ihre Bilder automatisch angeordnet. </li> <br> <li> Hintergründe "
               "auswählen<br> Tipp: Sie haben die Möglichkeit, eigene Bilder als Hintergrund zu verwenden. </li> "
               "<br> <li> Texte einfügen </li> <br> <li> Bestellen </li> </ol></qt>"),
            content);
        steps->setWordWrap(true);
        steps->setMaximumWidth(300);
        steps->setAlignment(Qt::AlignTop);
        auto* picture = new QLabel(content);
        picture->setPixmap(QPixmap(
            ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/wizard/symb_d03_assi_info_02.png"))));
        layout->addWidget(steps, 0, 0);
        layout->addWidget(picture, 0, 1);
        // The steps are limited to 300 pixels, so the stretch gives the remaining width of the 780
        // pixel dialog to the picture's column.
        layout->setColumnStretch(1, 2);

        auto* okButton = new QPushButton(tr("Ok"), content);
        connect(okButton, &QPushButton::clicked, dialog.data(), &QDialog::accept);
        layout->addWidget(okButton, 1, 0, 1, 2, Qt::AlignCenter);

        ETAppearanceFactory::instance()->applyDialogColors(dialog);
        dialog->setFixedWidth(780);
        // Sized as in sealQuestion(): the wrapped text decides the height once the width is fixed,
        // plus 40 pixels. It has to follow the filling of the layout.
        dialog->setFixedHeight(outer->heightForWidth(780) + 40);
        ETRequesterAnswerSource::current()->execDialog(dialog);
        delete dialog.data();
    });
}

// ---------------------------------------------------------------------------
// File and folder choosers

QString ETRequesterController::lastDirectory(bool isoDirectory) const
{
    // Two folders are remembered independently, one for ISO images and one for all other data, so
    // that saving an image does not move the start folder of the other choosers.
    ETConfigGeneral* general = ETConfigGeneral::instance();
    return isoDirectory ? general->lastIsoDirectory() : general->lastDataDirectory();
}

void ETRequesterController::rememberDirectory(const QString& file, bool isoDirectory)
{
    // Strips the last part of the path: "/home/u/book.abc" remembers "/home/u". A folder passed
    // here would therefore be remembered as its parent, so callers hand over the path of a file.
    const QString folder = QFileInfo(file).absolutePath();
    if (isoDirectory)
        ETConfigGeneral::instance()->setLastIsoDirectory(folder);
    else
        ETConfigGeneral::instance()->setLastDataDirectory(folder);
}

QString ETRequesterController::getOpenFileName(const QString& filter, const QString& caption, bool isoDirectory)
{
    return requesterOnGuiThread([&]() -> QString {
        ETRequesterAnswerSource::FileRequest request;
        request.kind = ETRequesterAnswerSource::FileRequest::OpenFile;
        request.caption = caption;
        request.directory = lastDirectory(isoDirectory);
        request.filter = filter;
        const QString chosen = ETRequesterAnswerSource::current()->execFileDialog(request);
        // A cancelled chooser leaves the remembered folder as it was. The folder is stored even if
        // the caller later fails to open the file.
        if (!chosen.isEmpty())
            rememberDirectory(chosen, isoDirectory);
        return chosen;
    });
}

bool ETRequesterController::askReplaceExistingFile(const QString& file)
{
    // "No" is the default, so that Return does not replace the file. Called from getSaveFileName()
    // on the GUI thread, where the hop inside messageBox() turns into a direct call.
    return messageBox(m_attentionTitle,
                      tr("Die Datei %1 existiert bereits.\nMöchten Sie sie ersetzen?").arg(QDir::toNativeSeparators(file)),
                      QMessageBox::Question, QMessageBox::Yes, QMessageBox::No | RequesterDefault)
        == QMessageBox::Yes;
}

// Returns a path that passed the write check, or an empty text when the user cancels. Every
// refusal, whether by the user's "No" or by the write check, leads back to the chooser, so a
// source that answers by script must eventually cancel or name a writable file. The file itself is
// not created here.
QString ETRequesterController::getSaveFileName(const QString& filter, const QString& caption, const QString& fileName,
                                               bool isoDirectory)
{
    return requesterOnGuiThread([&]() -> QString {
        // No proposal stands for the folder used last.
        QFileInfo proposed(fileName.isEmpty() ? lastDirectory(isoDirectory) : fileName);
        // A bare name is placed in the folder used last: "book.abc" with "/home/u" becomes
        // "/home/u/book.abc". An absolute proposal is left alone.
        if (proposed.isRelative())
            proposed = QFileInfo(QDir(lastDirectory(isoDirectory)), fileName);
        // A folder as the proposal (the folder used last): the chooser opens
        // in it with no name typed, and a filter of one file type gives the
        // suffix. The folder's own name was offered as the file's, and a
        // name typed without suffix was written without one.
        const bool folderOnly = fileName.isEmpty() || proposed.isDir();
        // For a proposed file the suffix is the part after the last dot, so "book.abc" gives
        // "abc". A proposal without a suffix leaves it empty, and nothing is then appended to the
        // chosen name.
        QString suffix = folderOnly ? QString() : proposed.suffix();
        if (folderOnly) {
            // Matches a filter with a single pattern: "Pictures (*.jpg)" gives "jpg". "Pictures
            // (*.jpg *.png)" and lists of filters joined by ";;" do not match, because the wanted
            // type would be ambiguous, and no suffix is added then.
            static const QRegularExpression soleType(QStringLiteral("^[^(;]*\\(\\*\\.([A-Za-z0-9]+)\\)$"));
            const QRegularExpressionMatch match = soleType.match(filter.trimmed());
            if (match.hasMatch())
                suffix = match.captured(1);
        }

        ETRequesterAnswerSource::FileRequest request;
        request.kind = ETRequesterAnswerSource::FileRequest::SaveFile;
        request.caption = caption;
        // A folder proposal is itself the start folder, while a file proposal is divided into its
        // folder and the preselected name.
        request.directory = folderOnly ? proposed.absoluteFilePath() : proposed.absolutePath();
        request.selectedFile = folderOnly ? QString() : proposed.absoluteFilePath();
        request.filter = filter;
        // The chooser itself adds the suffix, so that its question about an
        // existing file sees the final name.
        request.defaultSuffix = suffix;

        // The request is built once and used for each round, so after a refusal the chooser offers
        // the original proposal again and not the refused name.
        for (;;) {
            const QString chosen = ETRequesterAnswerSource::current()->execFileDialog(request);
            if (chosen.isEmpty())
                return QString();
            QString file = chosen;
            // Covers an answer that came back without the suffix. With the suffix "abc",
            // "book.ABC" stays as it is, "book" becomes "book.abc" and "book.txt" becomes
            // "book.txt.abc".
            if (!suffix.isEmpty() && !file.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
                file += QLatin1Char('.') + suffix;
            // A name changed after the chooser was not covered by its question.
            if (file != chosen && QFileInfo::exists(file) && !askReplaceExistingFile(file))
                continue;
            QString message;
            // Comes after the suffix is fixed, so that the check and its report concern the name
            // that will be written.
            if (!isWritable(QFileInfo(file), message)) {
                // A read-only drive is no matter of rights: it is told as the warning it is.
                const bool readOnlyMount = requesterOnReadOnlyMount(QFileInfo(file).absolutePath());
                runMessageBox(tr("Fehler beim Speichern der Datei"), message,
                              readOnlyMount ? QMessageBox::Warning : QMessageBox::Information,
                              {QMessageBox::Ok | RequesterDefault, 0, 0}, nullptr, {}, false);
                continue;
            }
            // Reached only with an accepted file, so a folder that failed the write check is not
            // remembered as the next start.
            rememberDirectory(file, isoDirectory);
            return file;
        }
    });
}

QString ETRequesterController::getExistingDirectory(const QString& startDirectory, bool showDirsOnly,
                                                    const QString& caption, QWidget* parent)
{
    return requesterOnGuiThread([&]() -> QString {
        ETRequesterAnswerSource::FileRequest request;
        request.kind = ETRequesterAnswerSource::FileRequest::ExistingDirectory;
        request.parent = parent;
        // Only a null caption is replaced by the standard one. An empty caption that is not null
        // is passed on as the caller gave it.
        request.caption = caption.isNull() ? tr("Bitte wählen Sie ein Verzeichnis") : caption;
        request.directory = startDirectory;
        // One option or the other is set, not both: without showDirsOnly the chooser may list
        // files too and leaves symbolic links unresolved. The chosen folder is not remembered; the
        // start folder is the caller's business.
        request.options = showDirsOnly ? QFileDialog::ShowDirsOnly : QFileDialog::DontResolveSymlinks;
        return ETRequesterAnswerSource::current()->execFileDialog(request);
    });
}

// Tells whether the file can be written and, if not, fills the message with the first reason that
// applies: the folder is missing, the drive is mounted read-only, or else the folder's owner and
// rights. The order matters, since each later report would mislead in an earlier case. On success
// the message is empty.
bool ETRequesterController::isWritable(const QFileInfo& file, QString& message)
{
    message.clear();
    WriteTest test;
    {
        std::scoped_lock lock(requesterSeamMutex());
        test = requesterWriteTest();
    }
    // An installed test replaces the real check completely. The reports below still look at the
    // real folder, apart from the read-only question, which has a replaceable test of its own.
    const bool writable = test ? test(file) : ETPlatformIndependent::canWriteFile(file);
    if (writable)
        return true;

    // Describes the containing folder, not the file: the file may not exist yet, and then has
    // neither owner nor rights to report.
    const QFileInfo folder(file.absolutePath());
    // A folder that is not there has no owner nor rights to report: the
    // user learns that it is missing.
    if (!folder.isDir()) {
        message = tr("Das Verzeichnis %1 gibt es nicht. Bitte wählen Sie ein vorhandenes Verzeichnis.")
                      .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
        return false;
    }
    // On a drive mounted read-only the rights do not matter (they may all
    // read writable): the report says why no file can be written there.
    if (requesterOnReadOnlyMount(folder.absoluteFilePath())) {
        message = tr("In das Verzeichnis %1 kann nicht geschrieben werden: das Laufwerk, auf dem es liegt, ist "
                     "schreibgeschützt eingebunden.\nBitte wählen Sie ein Verzeichnis auf einem anderen Laufwerk.")
                      .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
        return false;
    }
    const QString tab = QStringLiteral("\t");
    // One line each for owner, group and all others, with tabs between the columns. The rights
    // shown are the folder's permission bits, which is why they can read writable although the
    // write check failed.
    message = tr("In das Verzeichnis ") + folder.absoluteFilePath() + tr(" kann nicht geschrieben werden.\n")
        + tr("Zugriffsinformationen : \n") + tr("Eigentümer\t:\t") + folder.owner() + tab
        + (folder.permission(QFileDevice::WriteOwner) ? tr("Ist schreibberechtigt\n")
                                                        : tr("Ist nicht schreibberechtigt\n"))
        + tr("Gruppe\t:\t") + folder.group() + tab
        + (folder.permission(QFileDevice::WriteGroup) ? tr("Ist schreibberechtigt\n")
                                                        : tr("Ist nicht schreibberechtigt\n"))
        + tr("Alle Nutzer\t:\t")
        + (folder.permission(QFileDevice::WriteOther) ? tr("Sind schreibberechtigt\n")
                                                        : tr("Sind nicht schreibberechtigt\n"));
    return false;
}

// ---------------------------------------------------------------------------
// Application core

void ETRequesterController::operatingSystemTooOld()
{
    notice(tr("Programm kann nicht gestartet werden"), tr("Diese Applikation läuft nur auf Mac OS X 10.5 oder höher."),
           QMessageBox::Warning);
}

bool ETRequesterController::askSwitchToPremium()
{
    // True only for the premium button; "Nein" and Escape both give false. Nothing is converted
    // here, that is left to the caller.
    return sealQuestion(
        tr("Hinweis"),
        tr("<qt><h1><nobr>Zur Premium-Qualität wechseln?</nobr></h1>Herzlichen Glückwunsch! - Sie haben sich für ein "
           "Premium-Produkt entschieden!<p>Allerdings befinden sich im Warenkorb Bilder in Standard-Qualität. Diese "
           "beiden Produktgruppen sind nicht zusammen bestellbar.<p>Wir empfehlen Ihnen jetzt die Bilder automatisch "
           "in Premium-Qualität umzuwandeln:</qt>"),
        tr("Ja zu meiner Premium-Qualität"), tr("Nein"));
}

bool ETRequesterController::askSwitchToStandard()
{
    // The accept button keeps premium quality: the answer is the rejection.
    return !sealQuestion(
        tr("Hinweis"),
        tr("<qt><h1><nobr>Premiumqualität abändern?</nobr></h1>Leider können Bilder in Standardqualität nicht "
           "zusammen mit Bildern in Premiumqualität bestellt werden. <b>Wir empfehlen Ihnen, diese Bestellung erst "
           "abzuschließen.</b><p>Hinweis: Wenn Sie Standardqualität wählen, können in Ihrer Bestellung ausgewählte "
           "Formate verloren gehen."),
        tr("Premiumqualität"), tr("Standardqualität"));
}

void ETRequesterController::priceListUpdateFailed()
{
    notice(tr("Fehler"), tr("Das Programm konnte die Preisliste nicht updaten."), QMessageBox::Warning);
}

bool ETRequesterController::askQuitForUpdate()
{
    // Only asks: ending the program after a yes is the caller's task. Return and Escape keep the
    // program running, so that unsaved work is not put at risk by a stray key.
    return messageBox(tr("Update download erfolgreich"),
                      tr("<qt>Um das Update zu starten, muß das Programm beendet werden.  Der Update-Installer wird "
                         "dann automatisch gestartet.  Wollen Sie das  Programm jetzt beenden?</qt>"),
                      QMessageBox::Question, QMessageBox::Yes, QMessageBox::No | RequesterDefault)
        == QMessageBox::Yes;
}

void ETRequesterController::updatesInstalled()
{
    notice(tr("Fertig"), tr("Alle Aktualisierungen wurden erfolgreich eingespielt."), QMessageBox::Information);
}

void ETRequesterController::softwareUpToDate(bool priceUpdateFollows)
{
    // When orderWays() is 0 the sentence about the price update is left out, even if the caller
    // announces one. The "&&" binds tighter than "?:", so both conditions together choose the
    // longer text.
    const bool onlyCd = ETApplicationConfig::instance()->orderWays() == 0;
    const QString text = priceUpdateFollows && !onlyCd
        ? tr("Die Software befindet sich auf dem neuesten Stand.<br>Es folgt eine Preisaktualisierung.")
        : tr("Die Software befindet sich auf dem neuesten Stand.");
    notice(tr("Fertig"), text, QMessageBox::Information);
}

void ETRequesterController::updateCancelled()
{
    notice(tr("Fertig"), tr("Die Aktualisierung wurde abgebrochen."), QMessageBox::Information);
}

void ETRequesterController::xmlParseError(const QString& file, int line, int column, const QString& message)
{
    // The numbers are turned into strings so that one arg() call can fill all four places in a
    // single pass. With chained calls a "%2" inside the file name or the parser's message would be
    // taken for a placeholder.
    notice(tr("Warnung"),
           tr("Die Datei %1 hat an Zeile %2, Spalte %3 folgenden Fehler: %4")
               .arg(file, QString::number(line), QString::number(column), message),
           QMessageBox::Warning);
}

void ETRequesterController::browserNotStarted(const QString& url, const QString& title, const QString& next)
{
    // The address is put in by a single arg() and all other text is joined with "+", so percent
    // escapes in it, such as "%20", reach the user unchanged.
    QString text = tr("Ihr Internetbrowser konnte nicht gestartet werden.") + QLatin1Char('\n')
        + tr("Bitte starten Sie Ihren Browser und geben Sie folgende Adresse ein:") + QLatin1Char('\n')
        + tr("%1").arg(url);
    // A further hint from the caller follows after an empty line; an empty hint adds nothing.
    if (!next.isEmpty())
        text += QStringLiteral("\n\n") + next;
    // The address is to be copied into a browser.
    notice(title.isEmpty() ? tr("Hinweis") : title, text, QMessageBox::Information,
           Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void ETRequesterController::proxyPasswordForThisRunOnly()
{
    notice(tr("Hinweis"),
           tr("<qt>Das Passwort für den Proxy kann nicht dauerhaft gespeichert werden, weil kein Schlüsselbund "
              "(Passwortspeicher) des Systems erreichbar ist.<p>Die Anmeldung am Proxy gilt deshalb nur, bis Sie "
              "das Programm beenden. Nach dem nächsten Start geben Sie das Passwort bitte unter 'Optionen' auf der "
              "Seite 'Netzwerk' erneut ein.</p></qt>"),
           QMessageBox::Information);
}

void ETRequesterController::noKeyAccounts()
{
    notice(m_attentionTitle,
           tr("<qt>Die Programmkonfiguration enthält keinen Key-Account.<br>Ohne Key-Account können weder Preise "
              "angezeigt noch Bestellungen aufgegeben werden. Bitte installieren Sie das Programm erneut.</qt>"),
           QMessageBox::Warning);
}

// ---------------------------------------------------------------------------
// Application shell, product catalogue, images, document model

void ETRequesterController::cartNotWritten(const QString& file, bool atQuit)
{
    // The path is escaped because it lands in rich text: a folder named "a<b" would otherwise be
    // read as the start of a tag and vanish from the message.
    QString text = tr("Der Warenkorb konnte nicht in %1 gespeichert werden. Bitte prüfen Sie, ob der Datenträger "
                      "voll oder schreibgeschützt ist.")
                       .arg(QDir::toNativeSeparators(file).toHtmlEscaped());
    // This sentence promises that the program stays open, so the caller must pass atQuit only when
    // it really stops the closing.
    if (atQuit)
        text += QStringLiteral("<p>") + tr("Das Programm wird nicht beendet, damit der Warenkorb nicht verloren geht.");
    warning(tr("Warenkorb speichern"), QStringLiteral("<qt>%1</qt>").arg(text));
}

// The result tells whether to quit, and *saveCart whether to keep the cart. Saving gives true with
// true, discarding gives true with false, and cancelling gives false with false. Escape presses
// the cancel button and keeps the program open. saveCart may be null.
bool ETRequesterController::askQuitWithCart(bool* saveCart)
{
    const int answer = messageBox(
        m_attentionTitle,
        tr("<qt>Es befinden sich noch Produkte im Warenkorb... Wenn Sie das Programm jetzt verlassen wollen, können "
           "Sie den aktuellen Warenkorb speichern. Er wird dann beim nächsten Programmstart wieder hergestellt.</qt>"),
        QMessageBox::Question, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel, nullptr,
        tr("Warenkorb speichern"), tr("Warenkorb verwerfen"), tr("Programm nicht beenden"));
    if (saveCart)
        *saveCart = answer == QMessageBox::Yes;
    return answer != QMessageBox::Cancel;
}

bool ETRequesterController::askCoverChange(bool innerPagesAffected, bool bookletNote, int bookletMaxPages)
{
    const QString item = QStringLiteral("<li>%1</li>");
    // All six places are filled by one arg() call. Parts that do not apply are passed as empty
    // texts, so the numbering stays fixed and only an empty paragraph remains. bookletMaxPages is
    // read only when bookletNote is set.
    const QString text = QStringLiteral("<qt>%1<p><ul>%2 %3</ul><p>%4<p>%5<p>%6</qt>")
                             .arg(tr("Die Änderung des Einbandes hat Auswirkungen auf folgende Bereiche Ihres "
                                     "Fotobuches:"),
                                  item.arg(tr("Buchumschlag (Cover)")),
                                  innerPagesAffected ? item.arg(tr("Innenseiten")) : QString(),
                                  tr("Bitte kontrollieren Sie die Größe, Anzahl und Positionierung von Bildern und "
                                     "Texten."),
                                  bookletNote ? tr("Hinweis: Das Fotoheft kann max. %1 Seiten umfassen.").arg(bookletMaxPages)
                                              : QString(),
                                  tr("Möchten Sie fortfahren?"));
    return messageBox(tr("Änderung des Einbandes"), text, QMessageBox::Question, QMessageBox::Yes,
                      QMessageBox::No | RequesterDefault)
        == QMessageBox::Yes;
}

int ETRequesterController::askABKForEditedImage(ETImage* image, ETProgressDialogController* progress)
{
    // Reading the preference, asking and storing the choice all happen inside one hop, so the
    // editor configuration is used here on the GUI thread only. The further hop in askDecision()
    // is then a direct call.
    return requesterOnGuiThread([&]() -> int {
        ETConfigEditor* editor = ETConfigEditor::instance();
        // The remembered choice is kept as the options page shows it ("ABK
        // einschalten" or "ABK ausschalten"); the question asks whether to
        // switch the correction off, so "Ja" is "ABK ausschalten".
        const int choice = editor->switchOfABKForPhotoShop();
        // Translates the options page's value into the terms of the decision dialog. Whatever is
        // neither of the two named choices becomes AskEveryTime.
        const int remembered = choice == ETConfigEditor::EditedPicturesUncorrected ? ETConfigEditor::AlwaysYes
            : choice == ETConfigEditor::EditedPicturesCorrected                   ? ETConfigEditor::AlwaysNo
                                                                                  : ETConfigEditor::AskEveryTime;
        return rememberedDecision(
            tr("Dieses Bild wurde mit einem Bildbearbeitungsprogramm bearbeitet. Falls Sie an Ihren Bildern "
               "Farbanpassungen vorgenommen haben, schalten Sie bitte die automatische Bildkorrektur aus. Möchten Sie "
               "die automatische Bildkorrektur ausschalten?"),
            image, progress, remembered,
            // Kept in memory; saved with the other editor preferences.
            [editor](int answer) {
                // The reverse of the translation above; the two must be changed together. A
                // decision not meant to last is stored as AskEveryTime, so the next edited picture
                // asks again.
                editor->setSwitchOfABKForPhotoShop(answer == ETConfigEditor::AlwaysYes ? ETConfigEditor::EditedPicturesUncorrected
                                                   : answer == ETConfigEditor::AlwaysNo ? ETConfigEditor::EditedPicturesCorrected
                                                                                        : int(ETConfigEditor::AskEveryTime));
            });
    });
}

void ETRequesterController::imagesAlreadyInAlbum(int count)
{
    notice(tr("Bilder vorhanden"),
           tr("<qt>%1 Bilder wurden nicht eingefügt, weil sie im Album vorhanden oder defekt waren.</qt>").arg(count),
           QMessageBox::Information);
}

bool ETRequesterController::askRetrySaveFotoBook()
{
    // The result is true for "Nein", that is, when the user wants no further attempt, and false
    // for "Ja". Callers have to read it in that sense.
    return messageBox(m_attentionTitle,
                      tr("Ihr Fotobuch konnte an der angegebenen Stelle nicht gespeichert werden.\nWollen Sie es "
                         "nocheinmal versuchen?"),
                      QMessageBox::Question, QMessageBox::Yes, QMessageBox::No | RequesterDefault)
        == QMessageBox::No;
}

bool ETRequesterController::askOpenProjectReadOnly(const QString& path)
{
    const QString text =
        tr("<qt>Das Projekt <b>%1</b> ist bereits in einem anderen Fenster dieses Programms geöffnet.<p>Wenn Sie es "
           "auch hier bearbeiten und speichern, gehen die Änderungen verloren, die dort gespeichert werden. Sie können "
           "das Projekt schreibgeschützt öffnen und Ihre Änderungen unter einem anderen Namen speichern.</p></qt>")
            .arg(path.toHtmlEscaped());
    // Return opens the project read-only, which cannot harm the copy open elsewhere. The escape
    // flag names the cancel button outright, so Escape and the close box open nothing.
    return messageBox(tr("Projekt bereits geöffnet"), text, QMessageBox::Warning, QMessageBox::Yes | RequesterDefault,
                      QMessageBox::Cancel | QMessageBox::Escape, 0, nullptr, tr("Schreibgeschützt öffnen"),
                      tr("Abbrechen"))
        == QMessageBox::Yes;
}

void ETRequesterController::projectOpenElsewhere(const QString& path)
{
    notice(tr("Projekt bereits geöffnet"),
           tr("<qt>Das Projekt <b>%1</b> ist in einem anderen Fenster dieses Programms geöffnet und kann hier nicht "
              "gespeichert werden.<p>Bitte speichern Sie Ihre Änderungen unter einem anderen Namen.</p></qt>")
               .arg(path.toHtmlEscaped()),
           QMessageBox::Warning);
}

void ETRequesterController::projectAtRestoreCopy(const QString& path, bool inPictureFolder)
{
    // Both texts contain one %1, which is filled only in the notice() call below, so a further
    // variant needs the same placeholder.
    const QString text =
        inPictureFolder
            ? tr("<qt>Ihr Projekt <b>%1</b> läge im Bilderordner der automatisch gesicherten "
                 "Wiederherstellungskopie des Programms. Die nächste Sicherung würde es dort überschreiben.<p>Bitte "
                 "wählen Sie einen anderen Ordner.</p></qt>")
            : tr("<qt>Unter <b>%1</b> legt das Programm seine automatisch gesicherte Wiederherstellungskopie ab. Die "
                 "nächste Sicherung würde Ihr Projekt dort überschreiben.<p>Bitte wählen Sie einen anderen Namen "
                 "oder einen anderen Ordner.</p></qt>");
    notice(tr("Name der Wiederherstellungskopie"), text.arg(path.toHtmlEscaped()), QMessageBox::Warning);
}

void ETRequesterController::projectFileWriteProtected(const QString& path)
{
    notice(tr("Projekt schreibgeschützt"),
           tr("<qt>Die Projektdatei <b>%1</b> ist schreibgeschützt und kann nicht überschrieben werden.<p>Das "
              "Projekt ist schreibgeschützt geöffnet. Bitte speichern Sie Ihre Änderungen unter einem anderen "
              "Namen.</p></qt>")
               .arg(path.toHtmlEscaped()),
           QMessageBox::Warning);
}

void ETRequesterController::projectFileContentLeftOut(const QString& path)
{
    notice(tr("Projekt unvollständig geladen"),
           tr("<qt>Die Projektdatei <b>%1</b> wurde beim Öffnen nicht vollständig geladen. Beim Speichern unter "
              "ihrem Namen ginge der nicht geladene Inhalt verloren.<p>Bitte speichern Sie das Projekt unter "
              "einem anderen Namen.</p></qt>")
               .arg(path.toHtmlEscaped()),
           QMessageBox::Warning);
}

void ETRequesterController::projectProductReplaced(const QString& path, const QString& fileProduct,
                                                   const QString& openedAs)
{
    // Path and product names may hold any characters, so each is escaped for rich text. They are
    // filled in by one arg() call, which keeps a "%2" inside the path from being replaced by the
    // product.
    notice(tr("Unbekanntes Produkt"),
           tr("<qt>Die Projektdatei <b>%1</b> nennt das Produkt <b>%2</b>, das es in diesem Programm unter seiner "
              "Produktart nicht gibt.<p>Das Projekt wurde als <b>%3</b> geöffnet. Bitte prüfen Sie Produkt und "
              "Seiten, bevor Sie es in den Warenkorb legen oder bestellen.</p></qt>")
               .arg(path.toHtmlEscaped(), fileProduct.toHtmlEscaped(), openedAs.toHtmlEscaped()),
           QMessageBox::Warning);
}

void ETRequesterController::fotoBookNotSaved()
{
    notice(m_saveFailedTitle,
           tr("Das Fotobuch konnte nicht gespeichert werden!<p>Bitte stellen Sie sicher, dass die Datei nicht "
              "schreibgeschützt ist und nicht bereits von einer weiteren Instanz dieses Programms geöffnet "
              "ist.</p><p>Vergewissern Sie sich ferner, dass in dem Verzeichnis bzw. auf dem Medium, wo Sie die Datei "
              "speichern möchten, genügend freier Speicher vorhanden ist und Schreibrechte vorhanden sind.</p>"),
           QMessageBox::Warning);
}

void ETRequesterController::fotoBookNoRoom(const QString& folder)
{
    notice(m_saveFailedTitle,
           tr("<qt>Das Fotobuch konnte nicht gespeichert werden, weil auf dem Datenträger nicht genügend freier "
              "Speicherplatz vorhanden ist.<p>Bitte schaffen Sie Platz auf dem Datenträger des Ordners <b>%1</b> "
              "und speichern Sie noch einmal, oder speichern Sie das Fotobuch mit \"Speichern unter...\" an einer "
              "anderen Stelle.</p></qt>")
               .arg(QDir::toNativeSeparators(folder).toHtmlEscaped()),
           QMessageBox::Warning);
}

// ---------------------------------------------------------------------------
// Project files

void ETRequesterController::fotoBookLoadFailed(const QString& text)
{
    // The text comes ready made from the caller. The box judges by its content whether it is plain
    // or rich text, so a caller that uses markup has to escape file names itself.
    notice(tr("Fotobuch laden"), text, QMessageBox::Warning);
}

// A null theme is allowed: the description of a default-constructed theme then takes its place in
// the text.
void ETRequesterController::themeBookExpired(ETTheme* theme)
{
    // These two texts belong to the translation context of the project readers.
    const QString description = theme ? theme->description() : ETTheme().description();
    notice(QCoreApplication::translate("QObject", "Themenbuch abgelaufen"),
           QCoreApplication::translate("QObject", "Themenbücher \"%1\" können nicht mehr bestellt werden!")
               .arg(description),
           QMessageBox::Warning);
}

void ETRequesterController::olderVersionFotoBook()
{
    notice(tr("Warnung - Bitte Darstellung des Buches im Editor kontrollieren!"),
           tr("Dieses Fotobuch wurde mit einer <b>älteren Version</b> der Software erstellt. Die Darstellung von Texten "
              "kann in der aktuellen Programmversion möglicherweise geringfügig von der Darstellung in der älteren "
              "Version abweichen. Ferner können auch einige Bilder unterschiedlich gedreht sein.<p>Bitte kontrollieren "
              "Sie daher vor der Bestellung des Fotobuches, ob die <b>Darstellung der Textfelder</b> und die "
              "<b>Rotation der Bilder</b> Ihren Wünschen entsprechen!</p>"),
           QMessageBox::Warning);
}

// ---------------------------------------------------------------------------
// Editor control and undo

namespace {

// Writes the outcome of a question to both logs. Only Yes is told apart; "No", Cancel and a box
// without an answer share one wording, so the log alone does not show whether the user stayed or
// discarded.
void requesterLogAnswer(const QString& operation, int answer)
{
    const QString line = QStringLiteral("ETRequesterController::%1() answer=%2")
                             .arg(operation, answer == QMessageBox::Yes ? QStringLiteral("YES")
                                                                        : QStringLiteral("no or Cancel"));
    logInfo(line);
    ETLogger::instance()->log(line);
}

} // namespace

// Two results answer one question with three buttons. "Yes" gives true with *notCancelled true,
// "No" gives false with true, and Cancel gives false with false. A caller that passes null cannot
// tell "No" from Cancel and must not throw work away on false alone.
bool ETRequesterController::askSave(bool* notCancelled)
{
    // Return keeps the user's work: "Nein" throws the changes away.
    const int answer = messageBox(m_attentionTitle, tr("<qt>Wollen Sie Ihre Änderungen speichern?</qt>"),
                                  QMessageBox::Question, QMessageBox::Yes | RequesterDefault, QMessageBox::No,
                                  QMessageBox::Cancel);
    requesterLogAnswer(QStringLiteral("askSave"), answer);
    if (notCancelled)
        *notCancelled = answer != QMessageBox::Cancel;
    return answer == QMessageBox::Yes;
}

bool ETRequesterController::askPutIntoCart(bool* notCancelled)
{
    // Return keeps the product: "Nein" resets the editor's document, and a
    // gift is kept nowhere else.
    const int answer = messageBox(tr("Verlassen des Editors"),
                                  tr("<qt>Wollen Sie das Produkt in den Warenkorb legen?</qt>"), QMessageBox::Question,
                                  QMessageBox::Yes | RequesterDefault, QMessageBox::No, QMessageBox::Cancel);
    requesterLogAnswer(QStringLiteral("askPutIntoCart"), answer);
    // Same convention as askSave(): false here means that the user wants to stay in the editor,
    // and the return value is then false as well.
    if (notCancelled)
        *notCancelled = answer != QMessageBox::Cancel;
    return answer == QMessageBox::Yes;
}

bool ETRequesterController::askDropChangedProduct()
{
    // The reverse of askSave(): here the confirming button destroys work, so Cancel is the default
    // and Return keeps the product. Escape presses Cancel too.
    const int answer = messageBox(m_attentionTitle,
                                  tr("<qt>Das Produkt wird weder gespeichert noch in den Warenkorb gelegt. Ihre "
                                     "Änderungen gehen dabei verloren.<p>Wollen Sie das Produkt wirklich "
                                     "verwerfen?</qt>"),
                                  QMessageBox::Question, QMessageBox::Ok, QMessageBox::Cancel | RequesterDefault);
    const bool dropped = answer == QMessageBox::Ok;
    const QString line = QStringLiteral("ETRequesterController::askDropChangedProduct() answer=%1")
                             .arg(dropped ? QStringLiteral("OK") : QStringLiteral("Cancel"));
    logInfo(line);
    ETLogger::instance()->log(line);
    return dropped;
}

bool ETRequesterController::askOrderIncompleteProduct(int reason)
{
    QString title;
    QString text;
    switch (reason) {
    case 1:
        title = tr("Leere Platzhalter");
        text = tr("Sie haben einige Platzhalter für Bilder nicht gefüllt,\nmöchten Sie das Produkt dennoch bestellen?");
        break;
    case 2:
        title = m_attentionTitle;
        text = tr("Das Deckblatt des Kalenders besitzt einen leeren Rahmen für ein Bild.\nDadurch kann das Deckblatt "
                  "sehr leer erscheinen.\nMöchten Sie das Produkt trotzdem bestellen?");
        break;
    case 3:
        title = tr("Keine Fotos");
        text = tr("Das Produkt enthält keine Fotos.\nMöchten Sie das Produkt dennoch bestellen?");
        break;
    default:
        // An unknown reason is no obstacle: the order goes on without a question. A new reason
        // therefore needs its own case above, or it passes silently.
        return true;
    }
    return messageBox(title, text, QMessageBox::Question, QMessageBox::Yes, QMessageBox::No | RequesterDefault)
        == QMessageBox::Yes;
}

bool ETRequesterController::askOrderMonthsWithoutCalendar(const QStringList& months)
{
    // Nothing is missing, so nothing is asked and the order may go on.
    if (months.isEmpty())
        return true;
    const QString text = tr("Folgende Monate des Kalenders haben kein Kalendarium:\n%1\nMöchten Sie den Kalender "
                            "trotzdem bestellen?")
                             .arg(months.join(QStringLiteral(", ")));
    return messageBox(tr("Monate ohne Kalendarium"), text, QMessageBox::Question, QMessageBox::Yes,
                      QMessageBox::No | RequesterDefault)
        == QMessageBox::Yes;
}

// Returns the remembered choice without a window, or else the answer just given. The type of the
// area changes only the wording; all types share one remembered choice, so an answer kept for a
// text also holds for pictures.
int ETRequesterController::askMoveAreaFromBorder(int areaType)
{
    QString sentence;
    switch (areaType) {
    case TEXTAREA:
        sentence = tr("Bitte schieben Sie den Text nicht so nah an den Rand. Produktionsbedingt können sonst "
                      "ungewollte Ränder entstehen.");
        break;
    case CALENDARIUMAREA:
        sentence = tr("Bitte schieben Sie das Kalendarium nicht so nah an den Rand. Produktionsbedingt können sonst "
                      "ungewollte Ränder entstehen.");
        break;
    case IMAGEAREA:
        sentence = tr("Das Bild könnte durch die Produktion angeschnitten werden, weil es zu nah am Rand liegt. Wenn "
                      "Sie ein Vollbild erzeugen möchten, benutzen Sie bitte die \"Bild in den Hintergrund\"-funktion "
                      "über die rechte Maustaste. Produktionsbedingt können sonst ungewollte Ränder entstehen.");
        break;
    default:
        sentence = tr("Bitte schieben Sie den Bereich nicht so nah an den Rand. Produktionsbedingt können sonst "
                      "ungewollte Ränder entstehen.");
        break;
    }
    // The second sentence begins with a blank of its own inside the translated text, which
    // separates it from the first. A translation has to keep that blank.
    const QString text = QStringLiteral("<qt>") + sentence
        + tr(" Wollen Sie den Bereich automatisch so verschieben lassen, dass keine Ränder entstehen können?")
        + QStringLiteral("</qt>");
    // Keeps reading the option, asking and storing on the GUI thread. There is neither a picture
    // to show nor a progress window to close, hence the two null pointers.
    return requesterOnGuiThread([&]() -> int {
        ETConfigEditor* editor = ETConfigEditor::instance();
        // Read from and written to the settings store at once.
        return rememberedDecision(text, nullptr, nullptr, editor->objectCatcherOption(),
                                  [editor](int answer) { editor->setObjectCatcherOption(answer); });
    });
}

bool ETRequesterController::askOverwritePages(int pageCount)
{
    // A single page has a wording without a number. Any other count, 0 included, uses the text
    // with %1.
    const QString text = pageCount == 1
        ? tr("Der ausgewählte Inhalt überschreibt alle Bilder und Texte\nauf dieser Seite.\n\nMöchten Sie fortfahren?")
        : tr("Der ausgewählte Inhalt überschreibt alle Bilder und Texte\nauf den folgenden %1 Seiten.\n\nMöchten Sie "
             "fortfahren?")
              .arg(pageCount);
    return attentionYesNo(text, QMessageBox::Question);
}

bool ETRequesterController::askDeletePagesWithContent()
{
    return attentionYesNo(tr("<qt>Es werden Seiten gelöscht, auf denen sich Inhalte befinden. Möchten Sie die Seitenzahl "
                         "Ihres Fotobuches wirklich ändern?</qt>"), QMessageBox::Question);
}

bool ETRequesterController::askAddPagesForImages()
{
    return attentionYesNo(tr("<qt>Das Fotobuch hat nicht genügend Seiten, um alle diese Bilder aufzunehmen.  Sollen weitere "
                         "Seiten hinzugefügt werden?</qt>"), QMessageBox::Question);
}

void ETRequesterController::imagesSkipped(int count)
{
    notice(m_attentionTitle,
           tr("<qt>Das Produkt kann nicht alle diese Bilder aufnehmen. Die letzten %1 Bilder werden übergangen.</qt>")
               .arg(count),
           QMessageBox::Information);
}

void ETRequesterController::coverNeedsPictureFrame()
{
    notice(m_attentionTitle,
           tr("<qt>Auf dem Einband werden Bilder nur in leere Bildrahmen gelegt. Bitte wählen Sie im Register "
              "\"Layout\" ein Layout für den Einband oder markieren Sie einen Bildrahmen des Einbands.</qt>"),
           QMessageBox::Information);
}

void ETRequesterController::coverTakesNoClipart()
{
    notice(m_attentionTitle,
           tr("<qt>Auf dem Einband können keine Cliparts platziert werden. Cliparts lassen sich auf die "
              "Innenseiten legen.</qt>"),
           QMessageBox::Information);
}

bool ETRequesterController::askAddMorePages()
{
    return attentionYesNo(tr("<qt>Sollen weitere Seiten hinzugefügt werden?</qt>"), QMessageBox::Question);
}

void ETRequesterController::noMorePages(int maxPages)
{
    notice(m_attentionTitle,
           tr("<qt>Es ist keine leere Doppelseite mehr frei, und das Produkt hat bereits die größte mögliche "
              "Seitenzahl (%1 Seiten). Bitte entfernen Sie zuerst eine Doppelseite.</qt>")
               .arg(maxPages),
           QMessageBox::Information);
}

// ---------------------------------------------------------------------------
// Automatic layout

bool ETRequesterController::askAssistantWithBookContent(bool* overwrite)
{
    // The result tells whether the assistant may start, and *overwrite what happens to the present
    // contents. Overwriting gives true with true, appending gives true with false, and not
    // starting gives false with false. overwrite may be null, but then the first two cases look
    // alike.
    const int answer = messageBox(tr("Frage"), tr("Im aktuellen Buch befinden sich Inhalte. Was wollen Sie tun?"),
                                  QMessageBox::Question, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel, nullptr,
                                  tr("Inhalte überschreiben"), tr("Neue Inhalte anhängen"),
                                  tr("Assistent nicht starten"));
    if (overwrite)
        *overwrite = answer == QMessageBox::Yes;
    return answer != QMessageBox::Cancel;
}

bool ETRequesterController::askAssistantWithCalendarContent(bool* overwrite)
{
    // A calendar offers no appending, so there are only two buttons. Whenever the user presses one
    // of them, *overwrite and the result are equal; both exist so that callers can treat books and
    // calendars alike.
    const int answer = messageBox(tr("Frage"), tr("Im Kalender befinden sich Inhalte. Was wollen Sie tun?"),
                                  QMessageBox::Question, QMessageBox::Yes, QMessageBox::Cancel, 0, nullptr,
                                  tr("Inhalte überschreiben"), tr("Assistent nicht starten"));
    if (overwrite)
        *overwrite = answer == QMessageBox::Yes;
    return answer != QMessageBox::Cancel;
}

// Returns Yes for a collage, Retry for a normal layout that gives up some texts, and Cancel for
// leaving the page alone. The explanation is put together from the same two flags that decide
// which buttons appear, so text and buttons agree.
int ETRequesterController::noMatchingLayout(bool normalLayoutPossible, bool collagePossible, const QString& contents)
{
    QString text = contents.isEmpty()
        ? tr("Es gibt leider kein Layout, auf dem die Inhalte dieser Seite angeordnet werden können.<br>")
        : tr("Es gibt leider kein Layout, auf dem die Inhalte %1 angeordnet werden können.<br>").arg(contents);
    if (collagePossible) {
        text += tr("Sie haben die Möglichkeit, eine Collage der Bilder zu erzeugen.");
        // The loss of the texts is mentioned only where a normal layout is offered as the
        // alternative.
        if (normalLayoutPossible)
            text += tr("In diesem Fall gehen alle Texte verloren<br>");
    }
    if (normalLayoutPossible)
        text += tr("Sie können ein normales Layout verwenden, bei dem einige Texte und eventuell auch Bilder verloren "
                   "gehen. Es wird aber versucht, so viele Texte und Bilder zu retten.");
    const bool both = normalLayoutPossible && collagePossible;
    // A choice that is not possible is passed as 0 and gets no button: with only a collage
    // possible the box has Yes and Cancel. The last button returns Cancel whichever label it
    // shows, "Nichts tun" or "Ok".
    return messageBox(tr("Kein passendes Layout gefunden"), text, QMessageBox::Question,
                      collagePossible ? int(QMessageBox::Yes) : 0, normalLayoutPossible ? int(QMessageBox::Retry) : 0,
                      QMessageBox::Cancel, nullptr, tr("Collage generieren"), tr("Einige Texte opfern"),
                      both ? tr("Nichts tun") : tr("Ok"));
}

bool ETRequesterController::askCreateEmptyFotoBook()
{
    return attentionYesNo(tr("<qt>Es wird ein leeres Fotobuch generiert, weil Sie keine Bilder in das Album gelegt haben. "
                         "Wollen Sie fortfahren?</qt>"), QMessageBox::Question);
}

void ETRequesterController::contentDoesNotFit()
{
    notice(m_attentionTitle,
           tr("Der ausgewählte Inhalt passt nicht in das Buch. Bitte löschen Sie Inhalte aus Ihrer Auswahl."),
           QMessageBox::Warning);
}

void ETRequesterController::picturesLeftOut(const QStringList& damaged, const QStringList& tooLarge,
                                            qint64 megapixels, const QStringList& missing)
{
    // Three empty lists mean that nothing was left out, so callers may report without checking
    // first.
    if (damaged.isEmpty() && tooLarge.isEmpty() && missing.isEmpty())
        return;
    // Damaged pictures alone get a short message. As soon as another kind is present, the message
    // is built from one section per kind below.
    if (tooLarge.isEmpty() && missing.isEmpty()) {
        notice(tr("Hinweis"),
               tr("<qt>Folgende Bilder sind defekt und wurden nicht verwendet:<ul>%1</ul>Wahrscheinlich ist die "
                  "Bildinformation unvollständig.</qt>")
                   .arg(listItems(damaged)),
               QMessageBox::Information);
        return;
    }
    QString text = QStringLiteral("<qt>");
    if (!missing.isEmpty()) {
        // Missing files are grouped by folder before listing, so a removed folder takes one entry
        // and not one per picture. The limit of listItems() then counts folders.
        text += tr("<p>Folgende Bilder sind nicht mehr vorhanden und wurden nicht verwendet:</p><ul>%1</ul>")
                    .arg(listItems(missingByFolder(missing)));
    }
    // The number is filled in first and the list last. In the other order a "%2" in a file name
    // could be replaced by a later arg() call.
    if (!tooLarge.isEmpty())
        text += tr("<p>Folgende Bilder sind zu groß (mehr als %1 Megapixel) und wurden nicht verwendet:</p>"
                   "<ul>%2</ul>")
                    .arg(megapixels)
                    .arg(listItems(tooLarge));
    if (!damaged.isEmpty())
        text += tr("<p>Folgende Bilder sind defekt und wurden nicht verwendet:</p><ul>%1</ul><p>Wahrscheinlich "
                   "ist die Bildinformation unvollständig.</p>")
                    .arg(listItems(damaged));
    text += QStringLiteral("</qt>");
    notice(tr("Hinweis"), text, QMessageBox::Information);
}

// ---------------------------------------------------------------------------
// Cart and order processing

void ETRequesterController::removableMediumRemoved()
{
    notice(tr("Kopieren fehlgeschlagen"),
           tr("<qt>Produkte konnen nicht bestellt werden, weil sie sich auf einem Wechselmedium (CD, "
              "Speicherkarte...) befinden, die entfernt wurde.</qt>"),
           QMessageBox::Warning);
}

bool ETRequesterController::askRemoveAllImagesFromOrder()
{
    return attentionYesNo(tr("<qt>Wollen Sie wirklich alle Bilder aus der Bestellung entfernen?</qt>"), QMessageBox::Question);
}

bool ETRequesterController::askRemoveProductFromOrder()
{
    return attentionYesNo(tr("<qt>Wollen Sie das Produkt wirklich aus der Bestellung entfernen?</qt>"), QMessageBox::Question);
}

bool ETRequesterController::askRemoveMarkedPictures(int count, bool fromDvd)
{
    QString text;
    if (fromDvd)
        text = count == 1 ? tr("<qt>Wollen Sie das markierte Bild wirklich von der DVD entfernen?</qt>")
                          : tr("<qt>Wollen Sie die %1 markierten Bilder wirklich von der DVD entfernen?</qt>").arg(count);
    else
        text = count == 1 ? tr("<qt>Wollen Sie das markierte Bild wirklich aus der Bestellung entfernen?</qt>")
                          : tr("<qt>Wollen Sie die %1 markierten Bilder wirklich aus der Bestellung entfernen?</qt>")
                                .arg(count);
    // Singular and plural are separate sentences in both branches, because more than the number
    // changes in the wording. attentionYesNo() puts "No" on Return, so nothing is removed by
    // accident.
    return attentionYesNo(text, QMessageBox::Question);
}

bool ETRequesterController::askRestoreCart()
{
    // Return brings back the cart the user chose to keep at the last close;
    // one not restored is replaced as soon as the new cart is kept.
    return messageBox(m_attentionTitle, tr("<qt>Soll der gespeicherte Warenkorb wiederhergestellt werden?</qt>"),
                      QMessageBox::Question, QMessageBox::Yes | RequesterDefault, QMessageBox::No)
        == QMessageBox::Yes;
}

void ETRequesterController::cartInOtherCopy()
{
    information(tr("Warenkorb"),
                tr("<qt>Das Programm läuft bereits in einem anderen Fenster. Der gespeicherte Warenkorb gehört zum "
                   "anderen Fenster und wird hier nicht angezeigt; er bleibt erhalten.<p>Was Sie hier in den "
                   "Warenkorb legen, wird zusätzlich gespeichert.</qt>"));
}

void ETRequesterController::directoryNotWritable(const QString& folder)
{
    notice(m_writeErrorTitle,
           QStringLiteral("<qt>")
               + tr("In das Verzeichnis %1 konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(folder))
               + QStringLiteral("</qt>"),
           QMessageBox::Warning);
}

void ETRequesterController::fileNotCreated(const QString& file)
{
    notice(m_writeErrorTitle,
           QStringLiteral("<qt>") + tr("Die Datei %1 konnte nicht angelegt werden").arg(QDir::toNativeSeparators(file))
               + QStringLiteral("</qt>"),
           QMessageBox::Warning);
}

void ETRequesterController::diskWriteFailed()
{
    notice(m_writeErrorTitle,
           tr("<qt>Das Schreiben von Daten auf die Festplatte ist fehlgeschlagen.<br>Bitte prüfen Sie, ob die "
              "Festplatte voll ist!</qt>"),
           QMessageBox::Warning);
}

namespace {

// The files named at the start, in the system's form: the first one alone,
// or all of them a line each.
QString requesterStartFiles(const QStringList& files, bool* one)
{
    // *one becomes true for exactly one file; it must point to a bool, as it is written without a
    // check. An empty list gives an empty text with *one false. The names stay plain text, in
    // which the line breaks between them show; rich text would turn them into blanks.
    QStringList shown;
    for (const QString& file : files)
        shown << QDir::toNativeSeparators(file);
    *one = shown.size() == 1;
    return shown.join(QLatin1Char('\n'));
}

} // namespace

void ETRequesterController::startFilesMissing(const QStringList& files)
{
    bool one = false;
    // The helper fills the flag that picks the sentence, so it has to run before the text is
    // chosen.
    const QString shown = requesterStartFiles(files, &one);
    const QString text = one ? tr("Die Datei %1 wurde nicht gefunden.").arg(shown)
                             : tr("Diese Dateien wurden nicht gefunden:\n%1").arg(shown);
    notice(tr("Warnung"), text, QMessageBox::Warning);
}

void ETRequesterController::startFilesNotOpened(const QStringList& files)
{
    bool one = false;
    const QString shown = requesterStartFiles(files, &one);
    const QString text = one ? tr("Die Datei %1 wurde nicht geöffnet.").arg(shown)
                             : tr("Diese Dateien wurden nicht geöffnet:\n%1").arg(shown);
    // The closing sentence starts on its own line and explains why the files were passed over: at
    // the start only projects are opened.
    notice(tr("Hinweis"),
           text + QLatin1Char('\n')
               + tr("Beim Start öffnet das Programm nur Projekte. Bilder übernimmt der Assistent, wenn Sie ihn "
                    "starten."),
           QMessageBox::Information);
}

void ETRequesterController::imageFileUnreadable(const QString& file)
{
    notice(tr("Warnung"),
           tr("Die Datei %1 konnte nicht gelesen werden.\nWahrscheinlich ist die Bildinformation defekt.").arg(file),
           QMessageBox::Warning);
}

void ETRequesterController::imageFilesDamaged(const QStringList& files)
{
    // Both wordings take the names at %1, so the single arg() below serves either of them. Several
    // names are joined by commas.
    const QString text = files.size() == 1
        ? tr("Die Datei %1 konnte nicht vollständig gelesen werden.\nWahrscheinlich ist die Bildinformation defekt.")
        : tr("Die Dateien %1 konnten nicht vollständig gelesen werden.\nWahrscheinlich ist die Bildinformation "
             "defekt.");
    notice(tr("Warnung"), text.arg(files.join(QStringLiteral(", "))), QMessageBox::Warning);
}

void ETRequesterController::imageFilesTooLarge(const QStringList& files, qint64 megapixels)
{
    const QString text = files.size() == 1
        ? tr("Die Datei %1 ist zu groß (mehr als %2 Megapixel) und wurde nicht eingefügt.")
        : tr("Die Dateien %1 sind zu groß (mehr als %2 Megapixel) und wurden nicht eingefügt.");
    notice(tr("Warnung"), text.arg(files.join(QStringLiteral(", "))).arg(megapixels), QMessageBox::Warning);
}

// Turns file paths into one entry per folder: "/a/1.jpg", "/b/2.jpg", "/a/3.jpg" give an entry for
// "/a" with "1.jpg, 3.jpg" and one for "/b" with "2.jpg". The entries are plain text; listItems()
// does the escaping.
QStringList ETRequesterController::missingByFolder(const QStringList& files)
{
    // In the order they come: a renamed or removed folder is one entry, not
    // one line per picture.
    QStringList folders;
    // The hash has no order of its own, so the list of folders beside it keeps the order of first
    // appearance.
    QHash<QString, QStringList> names;
    for (const QString& file : files) {
        const QFileInfo info(file);
        const QString folder = QDir::toNativeSeparators(info.absolutePath());
        // Has to be asked before names[folder] below, which creates the entry and would make every
        // folder look known.
        if (!names.contains(folder))
            folders << folder;
        names[folder] << info.fileName();
    }
    QStringList entries;
    for (const QString& folder : std::as_const(folders)) {
        // The folder is looked up on disk at this moment: the wording tells a folder that has
        // vanished as a whole from one in which only the pictures are missing.
        const QString named = names.value(folder).join(QStringLiteral(", "));
        entries << (QFileInfo::exists(folder) ? tr("im Ordner %1: %2").arg(folder, named)
                                              : tr("der Ordner %1 ist nicht mehr da: %2").arg(folder, named));
    }
    return entries;
}

// Builds the items of an HTML list and escapes each entry, so callers pass plain text; text
// escaped beforehand would show its entities.
QString ETRequesterController::listItems(const QStringList& entries)
{
    // Keeps the message box on the screen: of 23 entries the first 20 are listed and a last item
    // says that there are 3 more. With 20 or fewer that item is absent.
    constexpr qsizetype listed = 20;
    QString items;
    for (qsizetype i = 0; i < std::min(entries.size(), listed); ++i)
        items += QStringLiteral("<li>%1</li>").arg(entries.at(i).toHtmlEscaped());
    if (entries.size() > listed)
        items += QStringLiteral("<li>%1</li>").arg(tr("… und %1 weitere").arg(entries.size() - listed));
    return items;
}

void ETRequesterController::projectPicturesTooLarge(const QStringList& files, qint64 megapixels)
{
    const QString text = files.size() == 1
        ? tr("Die Datei %1 ist zu groß (mehr als %2 Megapixel) und kann nicht angezeigt werden. Ihr Rahmen bleibt "
             "leer und ist rot markiert.")
        : tr("Die Dateien %1 sind zu groß (mehr als %2 Megapixel) und können nicht angezeigt werden. Ihre Rahmen "
             "bleiben leer und sind rot markiert.");
    notice(tr("Warnung"), text.arg(files.join(QStringLiteral(", "))).arg(megapixels), QMessageBox::Warning);
}

// origins runs parallel to files and tells where each picture came from. It may be shorter or
// empty, in which case the file's own path stands alone.
void ETRequesterController::picturesMissing(const QStringList& files, const QStringList& origins)
{
    QStringList entries;
    for (qsizetype i = 0; i < files.size(); ++i) {
        // value() gives an empty text past the end of the list, where at() would fail. For the
        // file "/p/pics/a.jpg" with the origin "/cam/a.jpg" the entry names "/cam/a.jpg" and says
        // that it belongs in the folder "/p/pics".
        const QString origin = origins.value(i);
        entries << (origin.isEmpty() || origin == files.at(i)
                        ? files.at(i)
                        : tr("%1 (gehört in den Ordner %2)").arg(origin, QFileInfo(files.at(i)).absolutePath()));
    }
    const QString items = listItems(entries);
    notice(tr("Bilder fehlen"),
           tr("<qt><p>Diese Bilder fehlen:</p><ul>%1</ul><p>Ihre Rahmen bleiben leer und sind rot markiert. Legen "
              "Sie die Bilder wieder an ihren Platz und öffnen Sie das Projekt noch einmal, oder füllen oder leeren "
              "Sie die markierten Rahmen: ein Produkt mit markierten Rahmen wird nicht bestellt.</p></qt>")
               .arg(items),
           QMessageBox::Warning);
}

void ETRequesterController::orderPicturesUnusable(const QStringList& missing, const QStringList& damaged,
                                                  const QStringList& missingInProducts)
{
    // The entries for products arrive already worded and come first; the other missing files are
    // grouped by folder behind them. Both share one list, so the limit of 20 items applies to them
    // together.
    const QStringList entries = missingInProducts + missingByFolder(missing);
    QString text = QStringLiteral("<qt>");
    if (!entries.isEmpty())
        text += tr("<p>Diese Bilder der Bestellung fehlen:</p><ul>%1</ul>").arg(listItems(entries));
    if (!damaged.isEmpty()) {
        // The paths are turned into the system's form here and escaped later in listItems().
        QStringList files;
        for (const QString& file : damaged)
            files << QDir::toNativeSeparators(file);
        text += tr("<p>Diese Bilder konnten nicht vollständig gelesen werden, wahrscheinlich ist die "
                   "Bildinformation defekt:</p><ul>%1</ul>")
                    .arg(listItems(files));
    }
    // The advice follows the kind of trouble: with damaged pictures alone only removal helps,
    // while missing ones can also be put back. Each wording ends with the closing tag of the whole
    // text, so nothing may be appended after it.
    text += entries.isEmpty()
        ? tr("<p>Bitte entfernen Sie diese Bilder aus der Bestellung und versuchen Sie es danach noch einmal.</p></qt>")
        : tr("<p>Bitte legen Sie die fehlenden Bilder wieder an ihren Platz oder entfernen Sie die Bilder aus der "
             "Bestellung, und versuchen Sie es danach noch einmal.</p></qt>");
    notice(tr("Vorbereitung fehlgeschlagen."), text, QMessageBox::Warning);
}

void ETRequesterController::picturesNotCopied(const QStringList& files, const QString& pictureFolder)
{
    // A copy the program keeps for itself (the cart's) has no folder to name.
    if (pictureFolder.isEmpty()) {
        notice(tr("Bilder nicht gespeichert"),
               tr("<qt><p>Diese Bilder gibt es nicht mehr:</p><ul>%1</ul><p>Ihre Rahmen bleiben leer und sind rot "
                  "markiert. Legen Sie die Bilder wieder an ihren Platz, oder setzen Sie andere Bilder in die "
                  "Rahmen.</p></qt>")
                   .arg(listItems(files)),
               QMessageBox::Warning);
        return;
    }
    // The list and the folder are filled in by one arg() call, so a "%2" in a picture's name is
    // not replaced by the folder. listItems() has escaped the names; the folder is escaped here.
    notice(tr("Bilder nicht gespeichert"),
           tr("<qt><p>Diese Bilder gibt es nicht mehr, sie konnten nicht in den Bilderordner des Projekts kopiert "
              "werden:</p><ul>%1</ul><p>Das Projekt wurde ohne diese Bilder gespeichert: beim nächsten Öffnen bleiben "
              "ihre Rahmen leer. Legen Sie die Bilder wieder an ihren Platz und speichern Sie noch einmal, oder legen "
              "Sie sie in den Bilderordner %2.</p></qt>")
               .arg(listItems(files), pictureFolder.toHtmlEscaped()),
           QMessageBox::Warning);
}

void ETRequesterController::pictureFolderWasLink(const QString& folder, const QString& target)
{
    // The target is named twice, and arg() replaces every occurrence of %2. The text has no
    // markup, so the two paths go in unescaped.
    notice(tr("Hinweis"),
           tr("Der Bilderordner %1 war eine Verknüpfung auf den Ordner %2. Das Projekt hat nun einen eigenen "
              "Bilderordner mit Kopien seiner Bilder; im Ordner %2 wurde nichts verändert.")
               .arg(folder, target),
           QMessageBox::Information);
}

// ---------------------------------------------------------------------------
// Order wizard

bool ETRequesterController::askRetryPayment()
{
    // A plain warning box of the toolkit's kind: no log line.
    return runMessageBox(tr("Vorgang abbrechen"),
                         tr("Die Zahlung wurde abgebrochen. Wollen Sie es noch einmal versuchen?"),
                         QMessageBox::Warning, {QMessageBox::Retry | RequesterDefault, QMessageBox::Abort, 0}, nullptr,
                         {}, false)
        == QMessageBox::Retry;
}

void ETRequesterController::isoImageFailed(const QString& reason)
{
    // A reason is shown as rich text below the headline. It is escaped first and its line breaks
    // turned into tags afterwards; in the reverse order the new tags would be escaped and shown as
    // text. Without a reason the headline stands alone.
    const QString text = tr("Anlegen des IsoImage fehlgeschlagen");
    notice(tr("CD IsoImage"),
           reason.isEmpty() ? text
                            : QStringLiteral("<qt>") + text + QStringLiteral(":<br>")
                   + reason.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) + QStringLiteral("</qt>"),
           QMessageBox::Warning);
}

bool ETRequesterController::askInsertBlankCd()
{
    // Waits for the user: true after Ok, false after Cancel or Escape. Whether a disc was really
    // inserted is not checked here.
    return informationOkCancel(tr("CD einlegen"), tr("Bitte legen Sie einen CD-Rohling ein"));
}

void ETRequesterController::dataTooLargeForCd()
{
    notice(tr("Zu viele Daten"), tr("Die Daten passen nicht auf eine CD, bitte benutzen Sie einen DVD-Rohling."),
           QMessageBox::Information);
}

void ETRequesterController::pricesUpdated()
{
    notice(tr("Die Preise haben sich geändert"), tr("<qt>Die Preise wurden aktualisiert.</qt>"),
           QMessageBox::Information);
}

// ---------------------------------------------------------------------------
// Photo show, prints and DVD modes

bool ETRequesterController::askCopyImagesToDvd(int count)
{
    // One picture has its own sentence without a placeholder; every other count goes into the
    // plural text below.
    if (count == 1)
        return attentionYesNo(tr("<qt>Es befindet sich 1 Bild in einer anderen Bestellung. Wollen Sie es auf die DVD "
                                 "kopieren?"),
                              QMessageBox::Question);
    return attentionYesNo(tr("<qt>Es befinden sich %1 Bilder in anderen Bestellungen. Wollen Sie diese auf die DVD "
                         "kopieren?")
                          .arg(count), QMessageBox::Question);
}

int ETRequesterController::askOrderDvd()
{
    // Returns the raw button code, because the caller has to tell three outcomes apart: Yes puts
    // the DVD into the cart, No gives up the order, and Cancel, also reached by Escape, goes back
    // to editing. Comparing with Yes alone would mix the last two.
    return messageBox(
        m_attentionTitle,
        tr("<qt>Bitte beachten Sie, dass Ihre Bilder beim Abspielen der DVD genauso erscheinen, wie jetzt auf dem "
           "Bildschirm.<br>Sollten Ihre Bilder noch gedreht werden, dann markieren Sie  bitte Ihr Bild und klicken "
           "hierfür auf \"Drehen\".<br>Für ein optimales Erlebnis empfehlen wir eine Mindestanzahl von 30 "
           "Bildern.<p><b>Meine Bilder sind richtig gedreht und ich möchte mit der Bestellung fortfahren.</b>"),
        QMessageBox::Question, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel, nullptr,
        tr("Ja, DVD in den Warenkorb legen"), tr("Nein, DVD nicht bestellen"), tr("Abbrechen, DVD weiter bearbeiten"));
}

bool ETRequesterController::askDvdPlayingTimeExceeded()
{
    return attentionYesNo(tr("<qt>Die Spielzeit der DVD ist überschritten. Bitte reduzieren Sie die Bilder oder die "
                         "Anzeigedauer pro Bild. Falls sie die Einstellungen beibehalten, kann das Labor die DVD "
                         "gegebenenfalls kürzen, indem die Anzeigezeit pro Bild und/oder die Bilder reduziert "
                         "werden.<br>Möchten Sie mit der Bestellung fortfahren?</qt>"), QMessageBox::Question);
}

bool ETRequesterController::askSaveImageChanges()
{
    return attentionYesNo(tr("<qt>Wollen Sie Ihre Änderungen speichern?</qt>"), QMessageBox::Question);
}

// Like askSaveImageChanges(), but with a third outcome: Yes saves, No drops the changes, and
// Cancel stays with the picture. Cancel has no button; it comes from Escape or the close box.
int ETRequesterController::askSaveImageChangesOrStay()
{
    const QString text = tr("<qt>Wollen Sie Ihre Änderungen speichern?</qt>");
    // runMessageBox() writes no log line, and messageBox(), which does, cannot pass on the escape
    // argument; so the line is written here in the same form.
    logInfo(QStringLiteral("ETRequesterController::messageBox(%1,%2)").arg(m_attentionTitle, text));
    // The last argument turns on the escape filter. Without it QMessageBox would take the "No"
    // button for Escape, and leaving the box would count as dropping the changes.
    const int answer = runMessageBox(m_attentionTitle, text, QMessageBox::Question,
                                     {int(QMessageBox::Yes), int(QMessageBox::No) | RequesterDefault, 0}, nullptr,
                                     {QString(), QString(), QString()}, false, {}, true);
    // Narrows the result to three values: anything that is neither Yes nor Cancel, such as the 0
    // of a process without windows, becomes No.
    return answer == QMessageBox::Yes || answer == QMessageBox::Cancel ? answer : int(QMessageBox::No);
}

bool ETRequesterController::askSaveImageChangesToOriginal()
{
    return requesterOnGuiThread([&]() -> bool {
        // Without a window the answer is "only for this order", so the file on disk is left alone.
        if (!requesterHasWidgets())
            return false;
        // A box with two buttons of its own: no log line.
        QPointer<QMessageBox> box = new QMessageBox(
            QMessageBox::Question, tr("Frage"),
            tr("Sollen die Änderungen an diesem Bild nur für diese Bestellung verwendet werden oder auch im Original "
               "auf Ihrer Festplatte gespeichert werden?"),
            QMessageBox::NoButton, nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        // Buttons with texts of their own have no standard code, so the answer is found by
        // comparing button pointers and not through standardButton().
        QPushButton* onlyThisOrder = box->addButton(tr("Nur für diese Bestellung"), QMessageBox::YesRole);
        QPushButton* original = box->addButton(tr("Auch im Original"), QMessageBox::NoRole);
        box->setDefaultButton(onlyThisOrder);
        // Escape and the close box never write over the original: the box
        // would take the button of the no role, "Auch im Original", for them.
        box->setEscapeButton(onlyThisOrder);
        ETAppearanceFactory::instance()->applyDialogColors(box);
        ETRequesterAnswerSource::current()->execMessageBox(box);
        // Compared while the box still exists, since it owns its buttons and the delete below
        // destroys them. A box that vanished during its event loop counts as "only for this
        // order".
        const bool toOriginal = box && box->clickedButton() == original;
        delete box.data();
        return toOriginal;
    });
}

bool ETRequesterController::askSaveAsJpeg()
{
    // The warning icon marks that the file's format will change. "No" is the default, so Return
    // leaves the picture in its present format.
    return attentionYesNo(tr("Um die Informationen speichern zu können, muss das Bild als JPEG gespeichert werden. Möchten "
                         "Sie fortfahren?"), QMessageBox::Warning);
}

bool ETRequesterController::askSaveUnderOtherName()
{
    return attentionYesNo(tr("Ihre Originaldatei ist schreibgeschützt. Möchten Sie die Datei unter einem anderen Dateinamen "
                         "speichern?"), QMessageBox::Warning);
}

// ---------------------------------------------------------------------------
// About text

QWidget* ETRequesterController::about(QWidget* parent)
{
    QString text = QStringLiteral("<qt>") + tr("Version: ") + ETVersionConfig::instance()->version()
        + tr(" erstellt am ") + QLocale().toString(ETVersionConfig::instance()->buildDate(), QLocale::ShortFormat)
        + QStringLiteral("<br><br>");
    text += ETApplicationConfig::instance()->programName() + tr("<br>FINAL-VERSION<br><br>");
    text += tr("Copyright (C) Zelk Color. Alle Rechte vorbehalten.<br>") + QStringLiteral("<br>");

    // The libraries of this build, with the versions actually linked where
    // the library can tell them at run time.
    text += tr("Qt %1: Copyright (C) The Qt Company Ltd. und andere Mitwirkende; verwendet unter der GNU LGPL "
               "Version 3.<br>")
                .arg(QString::fromLatin1(qVersion()));
    // The version is asked from the library at run time; an empty one, when the library could not
    // be loaded, shows as "?". So the text can be built on a system that lacks the library.
    text += tr("libcurl %1: Copyright (C) Daniel Stenberg und andere Mitwirkende; curl-Lizenz.<br>")
                .arg(etRequesterLibraryVersion(ETCurlLibrary::version()));
    text += tr("OpenSSL %1: Copyright (C) The OpenSSL Project Authors; Apache-Lizenz 2.0.<br>")
                .arg(etRequesterLibraryVersion(ETCryptoLibrary::version()));
    text += tr("zlib %1: Copyright (C) Jean-loup Gailly und Mark Adler; zlib-Lizenz.<br>")
                .arg(QString::fromLatin1(zlibVersion()));
    // QuaZip has no version call: the version is the one found when the
    // program was built.
    text += tr("QuaZip %1: Copyright (C) Sergey A. Tachenov und andere Mitwirkende; GNU LGPL Version 2.1. Enthält "
               "den ZIP-Code von minizip, Copyright (C) Gilles Vollant.<br>")
                .arg(QStringLiteral(ZELK_QUAZIP_VERSION));
    // This version is a constant of the build as well and does not follow a library exchanged
    // afterwards.
    text += tr("QtKeychain %1: Copyright (C) Frank Osterfeld und andere Mitwirkende; BSD-Lizenz.<br>")
                .arg(QStringLiteral(ZELK_QTKEYCHAIN_VERSION));

    // Copied under the lock and called after its release, as with the write tests. The name is
    // asked anew each time the text is built; without a function the line is left out.
    std::function<QString()> spellChecker;
    {
        std::scoped_lock lock(requesterSeamMutex());
        spellChecker = requesterSpellCheckerName();
    }
    if (spellChecker)
        text += spellChecker() + QStringLiteral("<br>");

    ETApplicationConfig* config = ETApplicationConfig::instance();
    const QString supportMail = config->supportMail();
    // An address of fewer than two characters counts as not set and gets no line. The same rule
    // holds for the two addresses below, each of which is judged by itself.
    if (supportMail.length() > 1)
        text += QStringLiteral("<br>") + tr("Support: ") + supportMail;
    const QString supportMailPhotoBook = config->supportMailPhotoBook();
    if (supportMailPhotoBook.length() > 1)
        text += QStringLiteral("<br>") + tr("Support Fotobücher: ") + supportMailPhotoBook;
    const QString supportMailPhotos = config->supportMailPhotos();
    if (supportMailPhotos.length() > 1)
        text += QStringLiteral("<br>") + tr("Support Fotos: ") + supportMailPhotos;
    text += QStringLiteral("</qt>");

    auto* label = new QLabel(parent);
    // Fixed to rich text, so that the label does not have to guess from the content whether it
    // holds markup.
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

// ---------------------------------------------------------------------------
// Seams

void ETRequesterController::setWriteTest(WriteTest test)
{
    // An empty function brings back the real check, ETPlatformIndependent::canWriteFile(). The
    // change applies from the next isWritable() call on; a call that has already copied the old
    // function finishes with it.
    std::scoped_lock lock(requesterSeamMutex());
    requesterWriteTest() = std::move(test);
}

void ETRequesterController::setReadOnlyMountTest(ReadOnlyMountTest test)
{
    // An empty function brings back the statvfs() check. The test is used both for the report in
    // isWritable() and for the choice of the icon in getSaveFileName(), so it may be called twice
    // for one refused file.
    std::scoped_lock lock(requesterSeamMutex());
    requesterReadOnlyMountTest() = std::move(test);
}

void ETRequesterController::setSpellCheckerName(std::function<QString()> name)
{
    // The function is called later, from about(), and may then run long after this setter;
    // whatever it captures must live that long. An empty function removes the line from the text.
    std::scoped_lock lock(requesterSeamMutex());
    requesterSpellCheckerName() = std::move(name);
}

// Hands the requester's messages to parts of the program that only know a callback. It has to run
// before those parts have something to report. Each function fetches the requester through
// instance() when it is called, so none of them holds a pointer that could become stale.
void ETRequesterController::connectProgramSeams()
{
    ETPlatformIndependent::setBrowserFailureHandler(
        [](const QString& url) { ETRequesterController::instance()->browserNotStarted(url); });
    // Parsing may happen on a worker: xmlParseError() ends in notice(), which then queues the box
    // and lets the parsing thread go on.
    setXmlParseErrorHandler([](const QString& path, int line, int column, const QString& message) {
        ETRequesterController::instance()->xmlParseError(path, line, column, message);
    });
    // Unlike the messages here this one returns an answer, so a worker that works on a picture
    // waits in it until the user has decided, or gets the remembered choice at once.
    ETEditImageManipulator::setEditedImageQuestion([](ETImage* image, ETProgressDialogController* progress) {
        return ETRequesterController::instance()->askABKForEditedImage(image, progress);
    });
    // The progress is optional for the caller: a null pointer means that no window accompanies the
    // work, and the step is dropped.
    ETEditImageManipulator::setProgressStep([](ETProgressDialogController* progress, int steps) {
        if (progress)
            progress->increaseProgress(steps);
    });
    ETUserTemplateHandler::setFileNotCreatedHandler(
        [](const QString& path) { ETRequesterController::instance()->fileNotCreated(path); });
    ETKeyAccountManager::setNoKeyAccountsHandler([] { ETRequesterController::instance()->noKeyAccounts(); });
    ETItemUserInterface::setRefusedItemsMessage(
        [](int count) { ETRequesterController::instance()->imagesAlreadyInAlbum(count); });
    ETItemUserInterface::setInformation([](const QString& title, const QString& text) {
        ETRequesterController::instance()->information(title, text);
    });
    // Returns a controller whose window is already open. Nothing here keeps a pointer to it and it
    // gets no parent, so whoever receives it has to delete it.
    ETItemUserInterface::setProgressFactory([](const QString& label, int maximum) -> ETProgressDisplay* {
        auto* progress = new ETProgressDialogController();
        progress->start(label, maximum, 0);
        return progress;
    });
}
