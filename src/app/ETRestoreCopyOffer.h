// After a run of the program that did not end by quitting (killed, crashed,
// the computer switched off), the next start offers the restore copy that
// run kept of the project open in its editor, and opens it when the user
// wants it. A run holds the lock of its restore copy from its first copy
// until it quits (ETSaveInBackground); a lock left beside a copy of the
// background-save list that no running program holds is the mark of such a
// run. The copy offered (or declined) is not asked about again; it stays
// among the background saves of the recent-files menu. Its lock passes to
// this run until it quits, so that this run's own background save takes
// another name and never writes over the copy the user may still open.
#pragma once

#include "ETQuitHandler.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class ETProjectFileLock;

class ETRestoreCopyOffer : public QObject, public ETQuitHandler
{
    Q_OBJECT

public:
    static ETRestoreCopyOffer* instance();

    // The restore copies among the files that a run left without quitting,
    // in the files' order. Their locks are taken over and held by this
    // object until the program quits.
    QStringList takeCopiesLeftByEndedRuns(const QStringList& files);

    // The program quits: the copies' locks go, a later run may reuse them.
    void quitHook() override;

public slots:
    // Asks about the newest copy left by a run that did not quit (the
    // background-save list, newest first) and opens it on "Öffnen".
    void offer();

private:
    ETRestoreCopyOffer();
    ~ETRestoreCopyOffer() override;

    std::vector<std::unique_ptr<ETProjectFileLock>> m_keptCopies;
};
