/*
 * Runs the program update from the check at start to the finished download. autoUpdate() picks one
 * step and may call exec(), which queries the server, records the date, shows the description and,
 * if accepted, calls performUpdate(). checkForUpdate() fills the list of updates and the new
 * version, and both buildUpdateDescription() and performUpdate() read them, so the check has to
 * come first. Dialogs go through runDialog(), where an installed runner can answer in place of the
 * window.
 */
#include "ETProgramUpdateController.h"

#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETDownloadFileName.h"
#include "ETGenericKeyAccountController.h"
#include "ETKeyAccountManager.h"
#include "ETNetworking.h"
#include "ETNetworkingActionCheckLatestVersion.h"
#include "ETNetworkingController.h"
#include "ETNetworkingCurl.h"
#include "ETNetworkingFactory.h"
#include "ETPlatformIndependent.h"
#include "ETProductUpdateWizard.h"
#include "ETProgramUpdateDescriptionDialog.h"
#include "ETProgramUpdateDialog.h"
#include "ETProgressDialogController.h"
#include "ETRequesterController.h"
#include "ETShowTipOfTheDayDialog.h"
#include "ETVersionConfig.h"

#include <QDate>
#include <QDir>
#include <QUrl>

namespace {

// Holds an empty function until setDialogRunner() is called; runDialog() takes that as the sign to
// use the dialog's own exec().
ETProgramUpdateController::DialogRunner& dialogRunner()
{
    static ETProgramUpdateController::DialogRunner runner;
    return runner;
}

} // namespace

ETProgramUpdateController* ETProgramUpdateController::instance()
{
    static ETProgramUpdateController* controller = new ETProgramUpdateController;
    return controller;
}

void ETProgramUpdateController::setDialogRunner(DialogRunner runner)
{
    dialogRunner() = std::move(runner);
}

int ETProgramUpdateController::runDialog(QDialog* dialog)
{
    if (dialogRunner())
        return dialogRunner()(dialog);
    return dialog->exec();
}

bool ETProgramUpdateController::checkForUpdate()
{
    const int master = ETKeyAccountManager::instance()->masterKeyAccount();
    auto* version = new ETNetworkingActionCheckLatestVersion(master);
    ETNetworkingFactory factory;
    ETNetworkingController networking({factory.createServerChoiceAction(master), version});
    // A failed check returns before the members are touched, so the results of an earlier check
    // stay in place.
    if (!networking.execute())
        return false;
    m_upToDate = !version->updateAvailable();
    m_updates = version->updates();
    m_newVersion = version->latestVersion();
    return true;
}

QString ETProgramUpdateController::buildUpdateDescription() const
{
    QStringList items;
    // The second part of each pair is the text shown to the user; the first is the link that
    // performUpdate() downloads.
    for (const auto& update : m_updates)
        items.append(QStringLiteral("<li>%1</li>").arg(update.second));
    const QString intro = tr("Sie können Ihre aktuelle Version %1 auf die Version %2 aktualisieren.")
                              .arg(ETVersionConfig::instance()->version(), m_newVersion);
    // Both texts go in with one arg() call: with chained calls, a "%2" inside the intro would be
    // taken for a placeholder.
    return QStringLiteral("<qt>%1<p><ul>%2</ul></qt>").arg(intro, items.join(QLatin1Char('\n')));
}

bool ETProgramUpdateController::exec(bool priceUpdateWillFollow)
{
    if (!checkForUpdate())
        return false;
    // The check is done: the start asks again only when the next one is
    // due, and shows the tip of the day in between (when it is wanted).
    ETConfigGeneral* general = ETConfigGeneral::instance();
    // Written after any successful check, even if the user then declines the update; a failed
    // check has returned above and leaves the old date, so an overdue check stays overdue.
    general->setDateOfLastUpdate(QDate::currentDate());
    general->save();
    if (m_upToDate) {
        ETRequesterController::instance()->softwareUpToDate(priceUpdateWillFollow);
        return true;
    }
    ETProgramUpdateDescriptionDialog dialog(nullptr, buildUpdateDescription());
    // The download's outcome does not change the result: true says only that the check was made.
    if (runDialog(&dialog) == QDialog::Accepted)
        performUpdate();
    return true;
}

QString ETProgramUpdateController::downloadFileName(const QString& link)
{
    // Decoding turns a last path part "Setup%20Neu.exe" into "Setup Neu.exe" before it is cleaned.
    // A link that ends in a slash has an empty file name, for which "update.bin" is handed along.
    return ETDownloadFileName::cleanedName(QUrl(link).fileName(QUrl::FullyDecoded),
                                           QStringLiteral("update.bin"));
}

QString ETProgramUpdateController::downloadFolder()
{
    // A retail-partner edition keeps its download under the edition's own
    // number: the master key account there is the partner chosen last.
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
    const int master = accounts->isGeneric() ? ETGenericKeyAccountController::genericMasterNumber()
                                             : accounts->masterKeyAccount();
    return ETPlatformIndependent::instance()->userDataDir().absolutePath() + QStringLiteral("/kvb/")
        + QString::number(master);
}

bool ETProgramUpdateController::performUpdate()
{
    ETProgressDialogController progress;
    progress.start(tr("Aktualisierung des Programms..."), 1, 0);
    progress.setCancelButtonText(tr("Ok"));
    // The list is empty before a check and when the check found nothing; the progress display is
    // already up and has to be finished on this way out too.
    if (m_updates.isEmpty()) {
        progress.finish();
        return false;
    }
    const QString link = m_updates.first().first;
    const QString folder = downloadFolder();
    QDir().mkpath(folder);
    const QString target = folder + QLatin1Char('/') + downloadFileName(link);

    progress.setLabelText(tr("Download Aktualisierung"));
    progress.setProgress(0);
    // The maximum must match the scale given to the connection below, or the bar would not end at
    // its full length.
    progress.setMaximum(100);
    ETNetworkingCurl* connection = ETNetworking::instance()->createCurlConnection(link);
    connection->setProgressScale(100);
    connect(connection, &ETNetworkingCurl::progress, &progress, &ETProgressDialogController::setProgress);
    // The result 0 means success. The connection is used up after this one call and is deleted
    // here on success and on failure alike.
    const bool downloaded = connection->download(target) == 0;
    delete connection;
    progress.finish();
    if (!downloaded) {
        // A failure also forgets the file of an earlier successful download.
        m_downloadedFile.clear();
        return false;
    }
    m_downloadedFile = target;
    // The message contains markup, so the path is escaped: a folder name with "&" or "<" would
    // otherwise be read as HTML.
    ETRequesterController::instance()->information(
        tr("Update download erfolgreich"),
        tr("Die neue Programmversion wurde heruntergeladen:<br>%1").arg(QDir::toNativeSeparators(target).toHtmlEscaped()));
    return true;
}

ETProgramUpdateController::AutoUpdateStep ETProgramUpdateController::autoUpdateStep() const
{
    ETApplicationConfig* config = ETApplicationConfig::instance();
    ETConfigGeneral* general = ETConfigGeneral::instance();
    // The order sets the priority: a forced update hides the question, and an overdue check hides
    // the tip of the day for this start.
    if (config->forceUpdate())
        return ForcedUpdate;
    if (general->isLastUpdateOverdue())
        return AskForUpdate;
    if (config->showTipOfTheDay() && general->showTipOfTheDay())
        return ShowTipOfTheDay;
    return NothingToDo;
}

void ETProgramUpdateController::autoUpdate()
{
    ETApplicationConfig* config = ETApplicationConfig::instance();
    ETConfigGeneral* general = ETConfigGeneral::instance();
    switch (autoUpdateStep()) {
    case ForcedUpdate:
        exec(true);
        // The price update does not depend on the result of exec(); it runs even when the program
        // check failed.
        if (config->forcePriceUpdate())
            ETProductUpdateWizard::instance()->exec();
        break;
    case AskForUpdate: {
        ETProgramUpdateDialog dialog(nullptr);
        if (runDialog(&dialog) == QDialog::Accepted)
            exec(true);
        // Declining the question skips only the program check, not a forced price update.
        if (config->forcePriceUpdate())
            ETProductUpdateWizard::instance()->exec();
        break;
    }
    case ShowTipOfTheDay: {
        ETShowTipOfTheDayDialog dialog(nullptr);
        runDialog(&dialog);
        general->setShowTipOfTheDay(dialog.showAgain());
        general->save();
        break;
    }
    case NothingToDo:
        break;
    }
}
