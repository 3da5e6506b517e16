/*
 * Keeps the program set to one retail partner: it fetches the partner list, logos and terms, lets
 * the user choose, and carries the choice into the key accounts, cart, products and display. A
 * selection first refreshes the list from the lab, then reads it into records, fills in pictures
 * and terms, and runs the dialog. Every change of partner ends in configureToKeyAccount, which
 * also stores the choice for restoreStoredPartner. The controller owns the records, and
 * m_currentPartner points to the one in force.
 */
#include "ETGenericKeyAccountController.h"

#include "ETConfigGeneral.h"
#include "ETConfigNetwork.h"
#include "ETFileHandler.h"
#include "ETGenericKeyAccountSelectionDialog.h"
#include "ETKeyAccountManager.h"
#include "ETLogInfo.h"
#include "ETNetworking.h"
#include "ETNetworkingController.h"
#include "ETNetworkingCurl.h"
#include "ETNetworkingFactory.h"
#include "ETOrder.h"
#include "ETOrderDisplayController.h"
#include "ETOrderGroup.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ETProductUpdater.h"
#include "ETProgressDialogController.h"
#include "ETRequesterAnswerSource.h"
#include "ETRequesterController.h"
#include "ETXMLFileReaders.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include <atomic>
#include <memory>

namespace {

// One value for the whole process; being atomic, it can be read and set from different threads
// without a lock.
std::atomic<int> g_genericMasterNumber{ETGenericKeyAccountController::InitialGenericMasterNumber};

// A static inside a function is created on first use, so the runner exists however early
// setDialogRunner is called.
ETGenericKeyAccountController::DialogRunner& partnerDialogRunner()
{
    static ETGenericKeyAccountController::DialogRunner runner;
    return runner;
}

// An address on the lab's download server: the network preferences'
// server with the path.
QString downloadAddress(const QString& path)
{
    QUrl url(ETConfigNetwork::instance()->serverURL());
    // Replaces the whole path of the stored server URL. Query and fragment are cleared as well, so
    // only scheme, host, port and any user part carry over.
    url.setPath(path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url.toString();
}

// Returns the transfer's code, where downloadAGBS takes 0 as success. The connection is deleted on
// return.
int download(const QString& path, const QString& file)
{
    std::unique_ptr<ETNetworkingCurl> connection(ETNetworking::instance()->createCurlConnection(downloadAddress(path)));
    return connection->download(file);
}

} // namespace

int ETGenericKeyAccountController::genericMasterNumber()
{
    return g_genericMasterNumber.load();
}

void ETGenericKeyAccountController::setGenericMasterNumber(int number)
{
    g_genericMasterNumber.store(number);
}

ETGenericKeyAccountController* ETGenericKeyAccountController::instance()
{
    // The controller is never deleted, so the partner records it is parent of last until the
    // program ends.
    static ETGenericKeyAccountController* controller = new ETGenericKeyAccountController;
    return controller;
}

ETGenericKeyAccountController::ETGenericKeyAccountController() = default;

void ETGenericKeyAccountController::setDialogRunner(DialogRunner runner)
{
    partnerDialogRunner() = std::move(runner);
}

bool ETGenericKeyAccountController::isGenericEdition() const
{
    return ETKeyAccountManager::instance()->isGeneric();
}

// The default partner normally carries the master number, so being set to it does not count as a
// choice; neither does having no partner at all.
bool ETGenericKeyAccountController::hasPartnerSelected() const
{
    return m_currentPartner && m_currentPartner->number() != genericMasterNumber();
}

ETGenericKeyAccountList ETGenericKeyAccountController::loadPartners()
{
    const QFileInfo file(
        ETPlatformIndependent::instance()->resourcePath(QStringLiteral("generic_keyaccounts.xml"), false));
    // Without the file the root stays null and the list comes out empty.
    QDomElement root;
    if (file.exists())
        root = readXmlFile(file);
    // Records live as long as the controller: dialogs and the current
    // partner keep pointers to them.
    m_partners = ETGenericKeyAccount::readPartners(root, m_currentPartner, this);
    return m_partners;
}

void ETGenericKeyAccountController::downloadLogos(const ETGenericKeyAccountList& partners)
{
    ETProgressDialogController progress;
    progress.start(tr("Logo Download..."), int(partners.size()));
    for (ETGenericKeyAccount* partner : partners) {
        const QString file = ETPlatformIndependent::instance()->resourcePath(
            QStringLiteral("partnerlogo%1.png").arg(partner->number()), true);
        QImage picture(file);
        if (picture.isNull()) {
            // A cached picture is not fetched again; the download replaces
            // the file only when it arrived whole.
            download(QStringLiteral("/download/Data/%1/kvb/partnerlogo.png").arg(partner->number()), file);
            picture = QImage(file);
        }
        // The file's content decides, not the transfer's code. A file that is no readable picture
        // is removed, so the next call tries the download again, and the partner keeps the logo it
        // had.
        if (picture.isNull())
            QFile::remove(file);
        else
            partner->setLogo(picture, QFileInfo(file).absoluteFilePath());
        progress.increaseProgress();
    }
    progress.finish();
}

void ETGenericKeyAccountController::downloadAGBS(const ETGenericKeyAccountList& partners)
{
    // The terms are fetched once per run. Records made later read the stored files in their
    // constructor.
    if (m_termsDownloaded)
        return;
    ETProgressDialogController progress;
    progress.start(tr("AGB Download..."), int(partners.size()));
    for (ETGenericKeyAccount* partner : partners) {
        // The lab's "agb.txt" is stored under the name that ETGenericKeyAccount::loadTerms looks
        // for, and both places read it as plain UTF-8 text.
        const QString file = ETPlatformIndependent::instance()->resourcePath(
            QStringLiteral("partnerAGB%1.xml").arg(partner->number()), true);
        const int code = download(QStringLiteral("/download/Data/%1/kvb/agb.txt").arg(partner->number()), file);
        if (code != 0) {
            // The cached file stays; the partner keeps the terms it has.
            const QString title = tr("Fehler beim herunterladen der AGB's");
            const QString message = tr("Es ist ein Fehler beim herunterladen der AGB's aufgetreten.")
                + QLatin1Char('\n') + tr("Die AGB's für Partner Nr. ") + QString::number(partner->number())
                + tr(" sind ungültig.") + QLatin1Char('\n') + QStringLiteral("Curl Error : ") + QString::number(code);
            qCDebug(zelkLog).noquote()
                << QStringLiteral("ETGenericKeyAccountController::downloadAGBS %1, %2").arg(title, message);
            ETRequesterController::instance()->messageBox(title, message, QMessageBox::Warning, QMessageBox::Ok);
        } else {
            QFile terms(file);
            if (terms.open(QIODevice::ReadOnly)) {
                partner->setTerms(QString::fromUtf8(terms.readAll()));
            } else {
                qCDebug(zelkLog).noquote()
                    << QStringLiteral("ETGenericKeyAccountController::downloadAGBS failed to open file=%1")
                           .arg(QFileInfo(file).absoluteFilePath());
                partner->setTerms(QString());
            }
        }
        progress.increaseProgress();
    }
    progress.finish();
    // Set after failures too, so a partner whose download failed is not asked for again in this
    // run.
    m_termsDownloaded = true;
}

// Makes the partner the current one. The order matters: the old folder and the cart's order are
// looked up before the account numbers change, and products and display follow after. A null
// partner or the current one changes nothing, so no price update runs for them either.
void ETGenericKeyAccountController::configureToKeyAccount(ETGenericKeyAccount* partner, bool runPriceUpdate)
{
    if (!partner || partner == m_currentPartner)
        return;
    ETPlatformIndependent* platform = ETPlatformIndependent::instance();
    // Taken before the account changes, because the copy below compares it with the folder
    // reported afterwards.
    const QString oldAddOnDir = platform->addOnDir();
    const bool hadPartner = m_currentPartner != nullptr;

    m_currentPartner = partner;
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
    accounts->setMasterKeyAccount(partner->number());

    // A partner without a number for photo books gives 0, which is passed on like any other
    // number.
    const int bookNumber = partner->productNumbers().value(ETKeyAccountManager::Books, 0);
    // The cart's photo-book order is found by its key account's line, so
    // before that number changes.
    ETOrder* bookOrder = ETOrderGroup::instance()->findOrderForProductType(ETKeyAccountManager::Books);
    accounts->setNumberForProductType(ETKeyAccountManager::Books, bookNumber, true);
    if (bookOrder)
        bookOrder->setKeyAccount(bookNumber);

    // Without a price update the products are still reloaded, since the key account behind them
    // has changed.
    if (runPriceUpdate)
        ETProductUpdater::instance()->exec();
    else
        ETProductUpdater::instance()->reloadProducts();

    ETOrderDisplayController::instance()->updateContent();
    ETOrderDisplayController::instance()->updatePartnerButtons();

    const QString newAddOnDir = platform->addOnDir();
    // The first partner of a run has no predecessor whose folder could be carried over. Comparing
    // as QDir makes different spellings of one folder count as equal.
    if (hadPartner && QDir(oldAddOnDir) != QDir(newAddOnDir)) {
        qCDebug(zelkLog).noquote() << QStringLiteral(
                                          "ETGenericKeyAccountController::configureToKeyAccount kopiere %1 nach %2")
                                          .arg(QDir(oldAddOnDir).absolutePath(), QDir(newAddOnDir).absolutePath());
        ETFileHandler().copyDirectory(oldAddOnDir, newAddOnDir, QStringList(), ETFileHandler::CopyProgress());
    }
    storeChosenPartner();
}

void ETGenericKeyAccountController::configureToKeyAccountNumber(int number, bool runPriceUpdate)
{
    // 0 stands for "no partner stored" and is ignored.
    if (number == 0)
        return;
    // Reads the list again, but the current partner keeps its record; asking for its number
    // therefore ends in configureToKeyAccount's early return.
    const ETGenericKeyAccountList partners = loadPartners();
    for (ETGenericKeyAccount* partner : partners) {
        if (partner->number() == number) {
            configureToKeyAccount(partner, runPriceUpdate);
            return;
        }
    }
    // The default partner need not be in the lab's list. Until initDefaultPartner has made it the
    // pointer is null, and configureToKeyAccount then does nothing.
    if (number == genericMasterNumber())
        configureToKeyAccount(m_defaultPartner, runPriceUpdate);
    qWarning("Konnte nicht auf Keyaccount %d Konfigurieren", number);
}

// Sets the program to the partner stored last, or to the master number when none was stored.
// Products are reloaded without a price update.
void ETGenericKeyAccountController::restoreStoredPartner()
{
    if (!isGenericEdition())
        return;
    int number = ETConfigGeneral::instance()->genericMasterKeyAccount();
    if (number == 0)
        number = genericMasterNumber();
    configureToKeyAccountNumber(number, false);
}

void ETGenericKeyAccountController::initDefaultPartner()
{
    // The default record copies the key accounts as they stand, so it must be made before a
    // partner has changed them.
    if (m_currentPartner)
        return;
    ETKeyAccountManager* accounts = ETKeyAccountManager::instance();
    if (!m_defaultPartner) {
        m_defaultPartner = new ETGenericKeyAccount(this);
        m_defaultPartner->setNumber(accounts->masterKeyAccount());
        QMap<int, int> numbers;
        // If two key accounts share a product type, the later one in the list is kept.
        for (int number : accounts->keyAccountNumbers())
            numbers.insert(accounts->productType(number), number);
        m_defaultPartner->setProductNumbers(numbers);
        QSet<ETGenericKeyAccount::OrderSource> sources;
        for (const ETOrderSource& source : ETOrderingDetails::instance()->orderSources())
            sources.insert(ETGenericKeyAccount::OrderSource(source.inputSource, source.deliveryType));
        m_defaultPartner->setOrderSources(sources);
    }
    // In a generic edition this also stores the default partner's number. A partner stored earlier
    // must be restored before this method runs, or its number is replaced.
    configureToKeyAccount(m_defaultPartner, false);
}

void ETGenericKeyAccountController::storeChosenPartner()
{
    if (isGenericEdition() && m_currentPartner)
        ETConfigGeneral::instance()->setGenericMasterKeyAccount(m_currentPartner->number());
}

// Runs the network actions for the partner list and returns whether they succeeded. The records
// themselves are read afterwards by loadPartners.
bool ETGenericKeyAccountController::refreshPartnerList()
{
    ETNetworking::instance();
    ETNetworkingFactory factory;
    ETNetworkingController networking(factory.createGenericKeyAccountsActions());
    return networking.execute();
}

// A runner given to setDialogRunner takes the place of the answer source; setting an empty one
// brings the answer source back.
int ETGenericKeyAccountController::runDialog(ETGenericKeyAccountSelectionDialog* dialog)
{
    if (partnerDialogRunner())
        return partnerDialogRunner()(dialog);
    return ETRequesterAnswerSource::current()->execDialog(dialog);
}

// Returns true once the user has accepted a partner, even when the price update then fails. False
// means the list could not be refreshed or the dialog was not accepted, and the partner stays as
// it was.
bool ETGenericKeyAccountController::selectKeyAccount(ETOrderSource orderSource)
{
    if (!refreshPartnerList())
        return false;
    std::unique_ptr<ETGenericKeyAccountSelectionDialog> dialog(new ETGenericKeyAccountSelectionDialog);
    dialog->hideFilterBox();
    const ETGenericKeyAccountList partners = loadPartners();
    downloadLogos(partners);
    downloadAGBS(partners);
    dialog->setPartners(partners);
    // loadPartners puts the current record itself into the list when the numbers match, so the
    // dialog can be given the same pointer.
    if (m_currentPartner)
        dialog->setCurrentKeyaccount(m_currentPartner);
    dialog->filterKeyAccounts(orderSource);
    dialog->hideFilterBox();
    if (runDialog(dialog.get()) != QDialog::Accepted)
        return false;

    configureToKeyAccount(dialog->selectedPartner(), true);
    ETOrderDisplayController::instance()->updateContent();
    ETRequesterController* requester = ETRequesterController::instance();
    // Also runs when the current partner was chosen again, for which configureToKeyAccount returns
    // early. This result picks the message.
    if (ETProductUpdater::instance()->exec())
        requester->information(tr("Preisaktualisierung erfolgreich"),
                               tr("Die Preisaktualisierung wurde erfolgreich ausgeführt."));
    else
        requester->warning(tr("Preisaktualisierung fehlgeschlagen"),
                           tr("Die Preisaktualisierung konnte nicht erfolgreich ausgeführt werden. Eine Bestellung "
                              "ist nicht möglich."));
    return true;
}

// Shows the partners for information only: the terms are not fetched, no partner is preset, and
// the dialog's result is ignored, so the configuration does not change.
void ETGenericKeyAccountController::showPartnerList(ETOrderSource orderSource)
{
    if (!refreshPartnerList())
        return;
    std::unique_ptr<ETGenericKeyAccountSelectionDialog> dialog(new ETGenericKeyAccountSelectionDialog);
    dialog->hideFilterBox();
    const ETGenericKeyAccountList partners = loadPartners();
    downloadLogos(partners);
    dialog->setPartners(partners);
    dialog->filterKeyAccounts(orderSource);
    dialog->hideFilterBox();
    dialog->setIsSelectionDialog(false);
    runDialog(dialog.get());
}

// Filters by input source 1 with delivery type 0, the same kind of pair that readPartner collects
// from a partner's "order_sources".
void ETGenericKeyAccountController::showPartnerListWithCDPOS()
{
    ETOrderSource cdAtShop;
    cdAtShop.inputSource = 1;
    cdAtShop.deliveryType = 0;
    showPartnerList(cdAtShop);
}

// Passes the request on as a signal and keeps no state, so a receiver connected later does not
// learn of it. The same holds for the price list button below.
void ETGenericKeyAccountController::emitShowPartnerListButtonInOrderDisplay(bool show)
{
    emit showPartnerListButtonInOrderDisplay(show);
}

void ETGenericKeyAccountController::emitShowPriceListUpdateButtonInOrderDisplay(bool show)
{
    emit showPriceListUpdateButtonInOrderDisplay(show);
}
