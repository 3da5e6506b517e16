// After a run of the program that did not end by quitting (killed, crashed,
// the computer switched off), the next start offers the restore copy that
// run kept of the project open in its editor, and opens it when the user
// wants it. A run holds the lock of its restore copy from its first copy
// until it quits (ETSaveInBackground); a lock left beside a copy of the
// background-save list that no running program holds is the mark of such a
// run. The copy offered (or declined) loses its mark and is not asked about
// again; it stays among the background saves of the recent-files menu.
#pragma once

#include <QObject>
#include <QStringList>

class ETRestoreCopyOffer : public QObject
{
    Q_OBJECT

public:
    static ETRestoreCopyOffer* instance();

    // The restore copies among the files that a run left without quitting,
    // in the files' order; their marks are taken away.
    static QStringList takeCopiesLeftByEndedRuns(const QStringList& files);

public slots:
    // Asks about the newest copy left by a run that did not quit (the
    // background-save list, newest first) and opens it on "Öffnen".
    void offer();

private:
    ETRestoreCopyOffer() = default;
};
