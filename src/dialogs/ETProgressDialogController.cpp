#include "ETProgressDialogController.h"

#include "ETAppearanceFactory.h"
#include "ETPlatformIndependent.h"
#include "ETRequesterAnswerSource.h"

#include <QApplication>
#include <QMainWindow>
#include <QMetaObject>
#include <QProgressDialog>
#include <QThread>

#include <mutex>

namespace {

// Immediate updates happen when this many whole seconds have passed.
constexpr int ProgressImmediateUpdateSeconds = 2;
constexpr int ProgressUpdateDelayMs = 500;

// The window a progress window without an owner stands over: the modal
// window the user works in (a dialog, the full-screen photo show), else the
// active window, else the program's main window. A progress window of the
// main window would bring that one to the front, over the window the user
// works in, and leave that one behind it.
QWidget* progressDialogOwnerWindow()
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    // Another progress window goes when its work ends: the window it
    // stands over stays.
    while (qobject_cast<QProgressDialog*>(window))
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (window)
        return window;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* topLevel : windows) {
        if (qobject_cast<QMainWindow*>(topLevel))
            return topLevel;
    }
    return nullptr;
}

} // namespace

ETProgressDialogController::ETProgressDialogController()
    : m_updateTimer(this)
    , m_lastUpdate(QDateTime::currentDateTimeUtc().addDays(-1))
{
    m_updateTimer.setObjectName(QStringLiteral("progressUpdateTimer"));
    m_updateTimer.setSingleShot(true);
    m_updateTimer.setInterval(ProgressUpdateDelayMs);
    connect(&m_updateTimer, &QTimer::timeout, this, &ETProgressDialogController::fireUpdate);
}

ETProgressDialogController::~ETProgressDialogController()
{
    finish(0);
}

bool ETProgressDialogController::onOwnThread() const
{
    return QThread::currentThread() == thread();
}

void ETProgressDialogController::increaseProgress(int steps)
{
    {
        std::scoped_lock lock(m_lock);
        m_value += steps;
    }
    throttledUpdate();
}

void ETProgressDialogController::increaseProgress()
{
    increaseProgress(1);
}

void ETProgressDialogController::setProgress(int count)
{
    {
        std::scoped_lock lock(m_lock);
        m_value = count;
    }
    throttledUpdate();
}

void ETProgressDialogController::setLabelText(const QString& text)
{
    {
        std::scoped_lock lock(m_lock);
        m_labelText = text;
    }
    throttledUpdate();
}

void ETProgressDialogController::setMaximum(int maximum)
{
    {
        std::scoped_lock lock(m_lock);
        m_maximum = maximum;
    }
    throttledUpdate();
}

int ETProgressDialogController::value() const
{
    std::scoped_lock lock(m_lock);
    return m_value;
}

int ETProgressDialogController::maximum() const
{
    std::scoped_lock lock(m_lock);
    return m_maximum;
}

QString ETProgressDialogController::labelText() const
{
    std::scoped_lock lock(m_lock);
    return m_labelText;
}

void ETProgressDialogController::setCancelButtonText(const QString& text)
{
    if (!onOwnThread()) {
        QMetaObject::invokeMethod(this, [this, text] { setCancelButtonText(text); }, Qt::QueuedConnection);
        return;
    }
    if (m_dialog)
        m_dialog->setCancelButtonText(text);
}

void ETProgressDialogController::throttledUpdate()
{
    // The window and the timer belong to the GUI thread: a report from
    // another thread only stores its value and hands the update over.
    if (!onOwnThread()) {
        QMetaObject::invokeMethod(this, &ETProgressDialogController::throttledUpdate, Qt::QueuedConnection);
        return;
    }
    bool now = false;
    {
        std::scoped_lock lock(m_lock);
        const qint64 seconds = m_lastUpdate.secsTo(QDateTime::currentDateTimeUtc());
        now = seconds >= ProgressImmediateUpdateSeconds || m_value == m_maximum;
    }
    if (now)
        fireUpdate();
    else if (!m_updateTimer.isActive())
        m_updateTimer.start();
}

void ETProgressDialogController::fireUpdate()
{
    if (!onOwnThread()) {
        QMetaObject::invokeMethod(this, &ETProgressDialogController::fireUpdate, Qt::QueuedConnection);
        return;
    }
    QString label;
    int maximum = 0;
    int value = 0;
    {
        std::scoped_lock lock(m_lock);
        label = m_labelText;
        maximum = m_maximum;
        value = m_value;
        m_lastUpdate = QDateTime::currentDateTimeUtc();
    }
    // The window is touched outside the lock: a modal progress window lets
    // pending events run while it takes a new value.
    if (m_dialog && m_dialog->labelText() != label)
        m_dialog->setLabelText(label);
    if (m_dialog && m_dialog->maximum() != maximum)
        m_dialog->setMaximum(maximum);
    if (m_dialog && m_dialog->value() != value)
        m_dialog->setValue(value);
}

void ETProgressDialogController::start(const QString& label, int maximum, int value, QWidget* parent)
{
    if (m_dialog)
        delete m_dialog.data();
    QWidget* windowParent = parent ? parent : progressDialogOwnerWindow();
    auto* dialog = new QProgressDialog(label, tr("Abbrechen"), 0, maximum, windowParent,
                                       Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    // The window stays (with its full bar) until the owner finishes it.
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    ETAppearanceFactory::instance()->applyDialogColors(dialog);
    m_parent = parent;
    dialog->setModal(true);
    dialog->setMinimumDuration(1);
    dialog->setWindowTitle(tr("Bitte warten"));
    m_dialog = dialog;
    // The new window starts with the state it is given, which is stored
    // before the first update so that the update cannot show a stale label.
    {
        std::scoped_lock lock(m_lock);
        m_maximum = maximum;
        m_value = value;
        m_labelText = label;
    }
    dialog->setValue(value);
    throttledUpdate();
    if (!m_dialog)
        return;
    m_dialog->setFixedSize(300, 100);
    m_dialog->show();
    QCoreApplication::processEvents();
}

void ETProgressDialogController::finish(int pauseSeconds)
{
    if (!m_dialog)
        return;
    if (pauseSeconds > 0) {
        setProgress(maximum());
        ETPlatformIndependent::sleep(static_cast<unsigned int>(pauseSeconds));
    }
    delete m_dialog.data();
    m_dialog = nullptr;
}

void ETProgressDialogController::reopen()
{
    if (m_dialog)
        return;
    QString label;
    int maximum = 0;
    int value = 0;
    {
        std::scoped_lock lock(m_lock);
        label = m_labelText;
        maximum = m_maximum;
        value = m_value;
    }
    start(label, maximum, value, m_parent);
    throttledUpdate();
}

bool ETProgressDialogController::wasCanceled()
{
    QCoreApplication::processEvents();
    if (!m_dialog)
        return false;
    return ETRequesterAnswerSource::current()->progressCanceled(m_dialog);
}

ETFileHandler::CopyProgress ETProgressDialogController::copyProgress()
{
    ETFileHandler::CopyProgress progress;
    progress.setMaximum = [this](int maximum) { setMaximum(maximum); };
    progress.step = [this] { increaseProgress(); };
    progress.wasCanceled = [this] { return wasCanceled(); };
    return progress;
}
