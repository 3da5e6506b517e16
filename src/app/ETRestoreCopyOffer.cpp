#include "ETRestoreCopyOffer.h"

#include "ETApplicationController.h"
#include "ETProjectFileLock.h"
#include "ETRecentFilesManager.h"
#include "ETRequesterController.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>

ETRestoreCopyOffer* ETRestoreCopyOffer::instance()
{
    // Never deleted: it holds the copies' locks until the program quits.
    static ETRestoreCopyOffer* offer = [] {
        auto* made = new ETRestoreCopyOffer;
        ETQuitHandler::registerHandler(made);
        return made;
    }();
    return offer;
}

ETRestoreCopyOffer::ETRestoreCopyOffer() = default;

ETRestoreCopyOffer::~ETRestoreCopyOffer() = default;

void ETRestoreCopyOffer::quitHook()
{
    m_keptCopies.clear();
}

QStringList ETRestoreCopyOffer::takeCopiesLeftByEndedRuns(const QStringList& files)
{
    QStringList left;
    for (const QString& file : files) {
        const QFileInfo copy(file);
        // A run that quit took its lock away; without a lock file there is
        // nothing to offer.
        if (!copy.isFile() || !QFileInfo::exists(ETProjectFileLock::lockFileName(copy)))
            continue;
        // A lock that a running program holds (another copy at work, this
        // one's own) is no mark; one whose program is gone is taken over.
        // Kept until this run quits, it is no mark for a later offer, and
        // this run's background save leaves the copy alone: it may be all
        // that is left of the killed run's work.
        auto lock = std::make_unique<ETProjectFileLock>(copy);
        if (lock->tryLock() == ETProjectFileLock::Result::Locked) {
            left << file;
            m_keptCopies.push_back(std::move(lock));
        }
    }
    return left;
}

void ETRestoreCopyOffer::offer()
{
    const QStringList left = takeCopiesLeftByEndedRuns(ETRecentFilesManager::instance()->backgroundFiles());
    if (left.isEmpty())
        return;
    const QFileInfo copy(left.constFirst());
    const QString written = QLocale(QLocale::German).toString(copy.lastModified(), QStringLiteral("dd.MM.yyyy HH:mm"));
    const QString text =
        tr("Das Programm wurde beim letzten Mal nicht ordnungsgemäß beendet. Von dem Projekt, an dem Sie gearbeitet "
           "haben, gibt es eine automatisch gesicherte Wiederherstellungskopie vom %1:\n%2\n\nMöchten Sie sie jetzt "
           "öffnen? Sie bleibt auch unter den zuletzt geöffneten Projekten erreichbar.")
            .arg(written, QDir::toNativeSeparators(copy.absoluteFilePath()));
    const int answer = ETRequesterController::instance()->messageBox(
        tr("Wiederherstellung"), text, QMessageBox::Question, QMessageBox::Yes | QMessageBox::Default,
        QMessageBox::No | QMessageBox::Escape, 0, nullptr, tr("Öffnen"), tr("Nicht öffnen"));
    if ((answer & QMessageBox::ButtonMask) == QMessageBox::Yes)
        ETApplicationController::instance()->loadProjectFromFile(copy);
}
