#pragma once

#include "ETFileHandler.h"
#include "ETProgressDisplay.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QTimer>

#include <mutex>

class QWidget;

// Drives the modal progress window of a long operation. The owner opens it
// with start(), reports through the setters and slots (worker objects
// connect their signals to the slots), asks wasCanceled() between steps and
// closes it with finish(). Label, maximum and value are kept here; the
// window is brought up to date at once only when 2 seconds have passed since
// the last update or the value reached the maximum, otherwise by a 500 ms
// single-shot timer, so frequent reports cost about two window updates a
// second. finish(0) and reopen() close and reopen the window with the same
// state around a modal question.
//
// The controller belongs to the GUI thread. Setters may be called from any
// thread: off the GUI thread they only store the values and queue the update.
class ETProgressDialogController : public QObject, public ETProgressDisplay
{
    Q_OBJECT

public:
    ETProgressDialogController();
    ~ETProgressDialogController() override;

    // Opens the window over the parent, or, when the parent is null, over
    // the modal or active window of the program, else the main window.
    void start(const QString& label, int maximum, int value = 0, QWidget* parent = nullptr);
    void setMaximum(int maximum) override;
    // Closes the window; with a pause it first shows the full bar for that
    // many seconds. Label, maximum, value and parent stay for reopen().
    void finish(int pauseSeconds = 0);
    // Opens the window again with the stored state; nothing when it is open.
    void reopen();
    // Lets pending events run, then whether the user pressed the cancel
    // button of the open window; false without a window.
    bool wasCanceled() override;

    // The open window; null when none is open.
    QProgressDialog* dialog() const { return m_dialog; }
    int value() const;
    int maximum() const;
    QString labelText() const;

    // The controller as the progress of a folder-tree copy (it must outlive
    // the copy).
    ETFileHandler::CopyProgress copyProgress();

public slots:
    void increaseProgress(int steps) override;
    void increaseProgress();
    void setProgress(int count) override;
    void setLabelText(const QString& text) override;
    // The cancel button's text of the open window only: a reopened window
    // shows "Abbrechen" again.
    void setCancelButtonText(const QString& text);
    // Brings the open window up to date now.
    void fireUpdate();

private:
    void throttledUpdate();
    bool onOwnThread() const;

    mutable std::recursive_mutex m_lock;
    QPointer<QProgressDialog> m_dialog;
    int m_value = 0;
    int m_maximum = 0;
    QString m_labelText;
    QTimer m_updateTimer;
    QDateTime m_lastUpdate;
    QPointer<QWidget> m_parent;
};
