/*
 * Runs the partner choice end to end against a lab server on the local machine. A call such as
 * selectKeyAccount fetches the partner list from the lab, opens the dialog, which the slot's own
 * handler answers in place of a user, then switches the key account and starts a product update
 * that is only counted. The effects are read where they end up: in the server's request log, the
 * files of the writable folder, the stored configuration, the key account manager and the cart's
 * book order. Message boxes are answered from a scripted queue, in the order they are raised.
 */
#include "ConfigTestSupport.h"
#include "ZelkHttpServer.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include "ETConfigGeneral.h"
#include "ETConfigNetwork.h"
#include "ETGenericKeyAccountController.h"
#include "ETGenericKeyAccountListModel.h"
#include "ETGenericKeyAccountSelectionDialog.h"
#include "ETKeyAccountManager.h"
#include "ETOrder.h"
#include "ETOrderDisplayController.h"
#include "ETOrderGroup.h"
#include "ETOrderingDetails.h"
#include "ETPlatformIndependent.h"
#include "ETPriceListDialog.h"
#include "ETPriceListDialogTabWidget.h"
#include "ETProductUpdater.h"

#include <QBuffer>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSettings>

namespace {

// The product update, counted: the controller reaches the real one through
// this seam.
class RecordingUpdater : public ETProductUpdater
{
public:
    // The result decides which message the controller shows after a price update;
    // partnerWithoutBookOffer sets it to false to get the failure text.
    bool exec() override
    {
        ++execs;
        return result;
    }
    void reloadProducts() override { ++reloads; }

    // No slot sets the counters back, so expected values add up over the run: execs is 2 after
    // choosingAPartner and 3 after the next slot.
    int execs = 0;
    int reloads = 0;
    bool result = true;
};

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The partner ids a partner list file names, in order.
QStringList partnerIdsOf(const QByteArray& list)
{
    // A list that cannot be parsed leaves the document empty, and the loop ends at once with no
    // ids. The root element's own name and attributes are not looked at, so the stored list and
    // the fixture compare equal even if their wrapping differs.
    QDomDocument doc;
    doc.setContent(list);
    QStringList ids;
    for (QDomElement partner = doc.documentElement().firstChildElement(); !partner.isNull();
         partner = partner.nextSiblingElement())
        ids << partner.attribute(QStringLiteral("id"));
    return ids;
}

QStringList rowsOf(const ETGenericKeyAccountSelectionDialog* dialog)
{
    QStringList rows;
    for (ETGenericKeyAccount* partner : dialog->model()->partners())
        rows.append(QString::number(partner->number()));
    return rows;
}

} // namespace

// The retail-partner controller of a generic edition: the first start, the
// partner choice through the lab's partner list (a scripted transport) and
// the download server (127.0.0.1), the switch of key accounts, cart and
// add-on folder, and the partner list of the cart page.
//
// The slots run in order: each builds on the partner chosen before.
class TestGenericPartnerController : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    RecordingUpdater m_updater;
    QByteArray m_list;
    // Fetched once, before the first switch, and not deleted here. Later slots ask this same order
    // for its key account to see that a switch reached the cart.
    ETOrder* m_bookOrder = nullptr;
    // Plays the user: it gets the dialog and returns the dialog's result. Some handlers capture
    // locals of their slot by reference and stay set after it ends, so a slot that opens a dialog
    // has to set its own first.
    std::function<int(ETGenericKeyAccountSelectionDialog*)> m_onDialog;
    int m_dialogs = 0;

    ETGenericKeyAccountController* controller() { return ETGenericKeyAccountController::instance(); }

    QString writable(const QString& name) const
    {
        return ETPlatformIndependent::instance()->resourcePath(name, true);
    }

    ZelkHttpServer& server() { return m_labs.lab(0); }

    // The lab requests (not the downloads) the lab got, by root element.
    QStringList labRequests()
    {
        QStringList roots;
        for (const ZelkHttpServer::Request& request : server().requests()) {
            if (!request.root.isEmpty())
                roots << QString::fromLatin1(request.root);
        }
        return roots;
    }

    // Counts since the last clearRequests, so a slot that clears the log first sees only its own
    // downloads.
    int downloadsOf(const QByteArray& path)
    {
        int count = 0;
        for (const ZelkHttpServer::Request& request : server().requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    static int storedPartner()
    {
        // Loading again first makes the number come from the stored configuration, so the checks
        // show that the controller saved its choice and did not just remember it.
        ETConfigGeneral::instance()->load();
        return ETConfigGeneral::instance()->genericMasterKeyAccount();
    }

private slots:
    void initTestCase()
    {
        const QString resources = ConfigTestSupport::useResources(QStringLiteral("genericcontroller"));
        QVERIFY(!resources.isEmpty());
        ETPlatformIndependent::instance()->setUseWriteableResourceDir(true);
        // The lab is the order server the server choice finds and the
        // download server of the partners' files.
        if (!m_labs.start(resources))
            QSKIP("no openssl command or no TLS backend");
        QVERIFY(ETConfigNetwork::instance()->serverURL().startsWith(QStringLiteral("https://127.0.0.1:")));
        // The three partners cover different cases: 7001 has a good logo and terms, 7002 a reply
        // that is no picture and no terms, 7003 terms but no logo.
        server().setRoute("/download/Data/7001/kvb/partnerlogo.png", {200, png(240, 60)});
        server().setRoute("/download/Data/7002/kvb/partnerlogo.png", {200, "no picture"});
        server().setRoute("/download/Data/7001/kvb/agb.txt", {200, QStringLiteral("AGB Kiel – gültig").toUtf8()});
        server().setRoute("/download/Data/7003/kvb/agb.txt", {200, "AGB Hof"});

        m_list = ZelkTest::readFile(ZelkTest::fixture(QStringLiteral("config/genericcontroller/generic_keyaccounts.xml")));
        // The lab sends the list's partners as its content.
        const qsizetype open = m_list.indexOf('>', m_list.indexOf("<generic_keyaccounts"));
        // Together with open this cuts the root element away. The search for '>' starts at the
        // root element, as an XML declaration before it has a '>' of its own. With the '>' at 20
        // and the end tag at 50, mid(21, 29) takes the 29 bytes between them.
        const qsizetype close = m_list.lastIndexOf("</generic_keyaccounts>");
        // The server choice names this same lab, so the session and list requests that follow
        // arrive here too and can be checked.
        server().setXtciRoute("xtci2_request", ZelkLabXtci::serverChoice(m_labs.controllerUrl(0).toUtf8(),
                                                                         "http://127.0.0.1/xtci2.1/dtd"));
        server().setXtciRoute("session_request", ZelkLabXtci::session("G5900"));
        server().setXtciRoute("generickeyaccounts_request",
                              ZelkLabXtci::list("generickeyaccounts_request", m_list.mid(open + 1, close - open - 1),
                                                "2026-02-03T04:05:06"));
        ETProductUpdater::install(&m_updater);
        // Takes the place of the modal run of the dialog, which would wait for a user. Without a
        // handler the dialog is rejected, so one that opens unexpectedly raises the count but
        // chooses nothing.
        ETGenericKeyAccountController::setDialogRunner([this](ETGenericKeyAccountSelectionDialog* dialog) {
            ++m_dialogs;
            return m_onDialog ? m_onDialog(dialog) : int(QDialog::Rejected);
        });

        QVERIFY(ETKeyAccountManager::instance()->isGeneric());
        QCOMPARE(ETGenericKeyAccountController::genericMasterNumber(), 5900);
        // The cart's book order, made from the edition's key accounts.
        m_bookOrder = ETOrderGroup::instance()->orderForKeyAccount(5901);
        QVERIFY(m_bookOrder);
        ETOrderingDetails::instance()->setOrderSources({{1, 0}, {0, 1}});
    }

    void cleanupTestCase()
    {
        // Both hooks lead back to this object, the updater as a member and the runner through its
        // captured this, so they are taken out before it is destroyed.
        ETProductUpdater::install(nullptr);
        ETGenericKeyAccountController::setDialogRunner({});
    }

    void firstStartConfiguresTheDefaultPartner()
    {
        QVERIFY(controller()->isGenericEdition());
        QCOMPARE(storedPartner(), 0);
        ZelkTest::MessageRecorder recorder;
        // With 0 stored, the restore goes for the edition's number 5900, which it cannot configure
        // yet. That gives one message and leaves no current partner.
        controller()->restoreStoredPartner();
        QCOMPARE(recorder.count(QStringLiteral("Konnte nicht auf Keyaccount 5900 Konfigurieren")), 1);
        QVERIFY(!controller()->currentPartner());

        // Builds the partner from the edition's own key accounts, 5901 for type 8 and 5902 for
        // type 128. It becomes current but does not count as a selected partner, which
        // cartPageButtons later relies on.
        controller()->initDefaultPartner();
        ETGenericKeyAccount* current = controller()->currentPartner();
        QVERIFY(current);
        QCOMPARE(current, controller()->defaultPartner());
        QCOMPARE(current->number(), 5900);
        QCOMPARE(current->productNumbers(), (QMap<int, int>{{8, 5901}, {128, 5902}}));
        QCOMPARE(current->orderSources(), (QSet<ETGenericKeyAccount::OrderSource>{{1, 0}, {0, 1}}));
        QVERIFY(!controller()->hasPartnerSelected());
        QCOMPARE(storedPartner(), 5900);
        QCOMPARE(ETKeyAccountManager::instance()->masterKeyAccount(), 5900);
        QCOMPARE(ETKeyAccountManager::instance()->keyAccountForProductType(8), 5901);
        QCOMPARE(m_bookOrder->keyAccount(), 5901);
        // Configured without price update; nothing to carry over yet.
        QCOMPARE(m_updater.reloads, 1);
        QCOMPARE(m_updater.execs, 0);
        QVERIFY(!recorder.contains(QStringLiteral("kopiere")));
        // A second call keeps the partner.
        controller()->initDefaultPartner();
        QCOMPARE(m_updater.reloads, 1);
    }

    void failedSequenceOpensNoDialog()
    {
        // Neither built-in server answers.
        m_labs.clear();
        // Both labs get the fault, so that the server choice cannot succeed by going on to the
        // other one.
        for (int index : {0, 1})
            m_labs.lab(index).setXtciFault("xtci2_request", ZelkHttpServer::Reply{503, "down", 0, "text/plain"}, 1, 100);
        ETOrderSource online;
        online.inputSource = 0;
        {
            // The failed requests are told (and not tried again).
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::escapeKey() << ZelkScriptedRequester::Answer::escapeKey();
            QVERIFY(!controller()->selectKeyAccount(online));
            controller()->showPartnerListWithCDPOS();
            QVERIFY(scripted.count() >= 1);
            for (const ZelkScriptedRequester::Request& request : scripted.requests())
                QCOMPARE(request.title, QStringLiteral("Ein Fehler ist aufgetreten"));
            QVERIFY(scripted.errors().isEmpty());
        }
        QCOMPARE(m_dialogs, 0);
        QCOMPARE(controller()->currentPartner(), controller()->defaultPartner());
        QVERIFY(downloadsOf("/download/Data/7001/kvb/partnerlogo.png") == 0);
        const QStringList roots = labRequests();
        QVERIFY(!roots.isEmpty());
        // Lab requests of the first kind alone show that the sequence stopped there, with no
        // session and no list. The check before it is needed, as 0 would equal 0 for an empty log.
        QCOMPARE(roots.count(QStringLiteral("xtci2_request")), roots.size());
        m_labs.clear();
    }

    void choosingAPartner()
    {
        // The edition's add-ons, to be carried over to the partner.
        const QString oldAddOns = ETPlatformIndependent::instance()->addOnDir();
        // The add-on folder depends on the partner in use, so its path is taken before the switch
        // and asked for again afterwards.
        QVERIFY(ZelkTest::writeFile(oldAddOns + QStringLiteral("cliparts/herz.clp"), "herz"));
        // Terms cached by an earlier run: a failed download keeps them.
        QVERIFY(ZelkTest::writeFile(writable(QStringLiteral("partnerAGB7002.xml")), "Alte AGB Ulm"));

        // The checks below use positions in the log, such as at(1) for the session request, so it
        // must start out empty.
        server().clearRequests();
        QStringList shownRows;
        // QVERIFY cannot be used in here, as it returns without a value from a handler that has to
        // return an int. An unexpected text is turned into a rejection instead; selectKeyAccount
        // then gives false and the check on it fails.
        m_onDialog = [&shownRows](ETGenericKeyAccountSelectionDialog* dialog) {
            shownRows = rowsOf(dialog);
            // The current (default) partner asks for a choice.
            if (!dialog->textLabel()->text().startsWith(QStringLiteral("Bitte wählen Sie einen Handelspartner")))
                return int(QDialog::Rejected);
            dialog->setCurrentKeyaccount(dialog->model()->index(0, 0));
            dialog->okPressed();
            return dialog->result();
        };
        ZelkScriptedRequester scripted;
        // The order counts: the first answer is for the warning about the terms of 7002, the
        // second for the report of the price update.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ZelkTest::MessageRecorder recorder;
        ETOrderSource onlineAtStore;
        onlineAtStore.inputSource = 0;
        onlineAtStore.deliveryType = 0;
        QVERIFY(controller()->selectKeyAccount(onlineAtStore));

        QCOMPARE(labRequests(), (QStringList{QStringLiteral("xtci2_request"), QStringLiteral("session_request"),
                                             QStringLiteral("generickeyaccounts_request"),
                                             QStringLiteral("endsession_request")}));
        // The session is still opened as 5900, because the switch to the chosen partner comes
        // after the list.
        QVERIFY(server().requests().at(1).body.contains("<keyacc_id>5900</keyacc_id>"));
        QCOMPARE(partnerIdsOf(ZelkTest::readFile(writable(QStringLiteral("generic_keyaccounts.xml")))),
                 partnerIdsOf(m_list));
        QCOMPARE(shownRows, QStringList{QStringLiteral("7001")});

        ETGenericKeyAccount* kiel = controller()->currentPartner();
        QVERIFY(kiel);
        QCOMPARE(kiel->number(), 7001);
        QVERIFY(controller()->hasPartnerSelected());
        QCOMPARE(ETKeyAccountManager::instance()->masterKeyAccount(), 7001);
        QCOMPARE(ETKeyAccountManager::instance()->keyAccountForProductType(8), 7101);
        QCOMPARE(m_bookOrder->keyAccount(), 7101);
        QCOMPARE(storedPartner(), 7001);
        // The update with the configuration, then once more and reported.
        QCOMPARE(m_updater.execs, 2);
        QCOMPARE(scripted.requests().size(), 2);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Preisaktualisierung erfolgreich"));
        QCOMPARE(scripted.lastRequest().text, QStringLiteral("Die Preisaktualisierung wurde erfolgreich ausgeführt."));

        // Logos: downloaded, kept fitted; a broken one is deleted.
        QVERIFY(kiel->hasLogo());
        QCOMPARE(kiel->logo().size(), QSize(120, 30));
        // The file keeps the size it was sent with; only the picture held by the record is fitted
        // into 120x60.
        QCOMPARE(QImage(writable(QStringLiteral("partnerlogo7001.png"))).size(), QSize(240, 60));
        QVERIFY(!QFile::exists(writable(QStringLiteral("partnerlogo7002.png"))));
        QVERIFY(!QFile::exists(writable(QStringLiteral("partnerlogo7003.png"))));
        QCOMPARE(downloadsOf("/download/Data/7001/kvb/partnerlogo.png"), 1);

        // Terms: read as UTF-8; a failed download is shown and keeps the cache.
        QCOMPARE(kiel->terms(), QStringLiteral("AGB Kiel – gültig"));
        const ETGenericKeyAccountList partners = controller()->partners();
        // The filter applies to the dialog only: the controller holds all three partners and also
        // has terms for the two that were not shown.
        QCOMPARE(partners.size(), 3);
        QCOMPARE(partners.at(1)->terms(), QStringLiteral("Alte AGB Ulm"));
        QCOMPARE(ZelkTest::readFile(writable(QStringLiteral("partnerAGB7002.xml"))), QByteArray("Alte AGB Ulm"));
        QCOMPARE(partners.at(2)->terms(), QStringLiteral("AGB Hof"));
        const ZelkScriptedRequester::Request failure = scripted.requests().first();
        QCOMPARE(failure.title, QStringLiteral("Fehler beim herunterladen der AGB's"));
        QCOMPARE(failure.icon, QMessageBox::Warning);
        QVERIFY2(failure.text.contains(QStringLiteral("Die AGB's für Partner Nr. 7002 sind ungültig.\nCurl Error : 82")),
                 qPrintable(failure.text));
        QVERIFY(controller()->termsDownloaded());

        // The edition's add-on folder went along.
        QVERIFY(recorder.contains(QStringLiteral("ETGenericKeyAccountController::configureToKeyAccount kopiere")));
        const QString newAddOns = ETPlatformIndependent::instance()->addOnDir();
        // The folder has to differ, or the next check would find the original file rather than a
        // copy.
        QVERIFY(newAddOns != oldAddOns);
        QCOMPARE(ZelkTest::readFile(newAddOns + QStringLiteral("cliparts/herz.clp")), QByteArray("herz"));
        QVERIFY(scripted.errors().isEmpty());

        // The price list names the chosen partner and shows its logo.
        ETPriceListDialog priceList(0);
        const QLabel* logo = priceList.findChild<QLabel*>(QStringLiteral("keyaccountLogoLabel"));
        QVERIFY(logo);
        // isVisible would be false here because the dialog is not shown; isHidden tells whether
        // the label itself was hidden.
        QVERIFY(!logo->isHidden());
        QCOMPARE(logo->pixmap().size(), QSize(120, 30));
        ETPriceListDialogTabWidget page(8, ETAPMPriceKey(0, 0, -1, 7));
        const QLabel* heading = page.findChild<QLabel*>(QStringLiteral("label"));
        QVERIFY(heading);
        QVERIFY2(heading->text().startsWith(QStringLiteral("<h2>") + kiel->shortName() + QStringLiteral(" - ")),
                 qPrintable(heading->text()));
    }

    void choosingTheCurrentPartnerOnlyUpdatesPrices()
    {
        server().clearRequests();
        const int reloads = m_updater.reloads;
        ETGenericKeyAccount* kiel = controller()->currentPartner();
        ETGenericKeyAccount* offered = nullptr;
        m_onDialog = [&offered](ETGenericKeyAccountSelectionDialog* dialog) {
            // The dialog is not shown, so isVisibleTo asks whether the logo would be visible if it
            // were. No row is set before OK, as the current partner is already the selected one
            // when the dialog opens.
            offered = dialog->model()->partner(dialog->model()->index(0, 0));
            // The current partner is shown with its logo.
            if (dialog->selectedPartner() != offered || !dialog->logoLabel()->isVisibleTo(dialog))
                return int(QDialog::Rejected);
            dialog->okPressed();
            return dialog->result();
        };
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETOrderSource onlineAtStore;
        onlineAtStore.inputSource = 0;
        QVERIFY(controller()->selectKeyAccount(onlineAtStore));
        QCOMPARE(offered, kiel);
        QCOMPARE(controller()->currentPartner(), kiel);
        // One more than before: a switch runs the update twice, with the configuration and for the
        // report, while keeping the partner leaves just the reported run.
        QCOMPARE(m_updater.execs, 3);
        QCOMPARE(m_updater.reloads, reloads);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Preisaktualisierung erfolgreich"));
        // Terms once per run; a cached logo is not fetched again.
        QCOMPARE(downloadsOf("/download/Data/7001/kvb/agb.txt"), 0);
        QCOMPARE(downloadsOf("/download/Data/7001/kvb/partnerlogo.png"), 0);
        // The broken logo of 7002 was deleted after the first try, so there is no cached file and
        // it is asked for again.
        QCOMPARE(downloadsOf("/download/Data/7002/kvb/partnerlogo.png"), 1);
        QVERIFY(scripted.errors().isEmpty());
    }

    void partnerWithoutBookOffer()
    {
        const QString kielAddOns = ETPlatformIndependent::instance()->addOnDir();
        QVERIFY(ZelkTest::writeFile(kielAddOns + QStringLiteral("masks/oval.png"), "oval"));
        // The switch does not depend on the update: it fails here, yet 7002 becomes the current
        // partner.
        m_updater.result = false;
        m_onDialog = [](ETGenericKeyAccountSelectionDialog* dialog) {
            const QModelIndex ulm = dialog->model()->index(1, 0);
            if (dialog->model()->partner(ulm)->number() != 7002)
                return int(QDialog::Rejected);
            dialog->setCurrentKeyaccount(ulm);
            dialog->okPressed();
            return dialog->result();
        };
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ETOrderSource cdAtShop;
        QVERIFY(controller()->selectKeyAccount(cdAtShop));
        // The updater is shared by the slots, so the failure is taken back as soon as the choice
        // is made.
        m_updater.result = true;
        QCOMPARE(controller()->currentPartner()->number(), 7002);
        // Ulm has no number for books, so both the lookup and the order go to 0 and do not keep
        // Kiel's 7101.
        QCOMPARE(ETKeyAccountManager::instance()->keyAccountForProductType(8), 0);
        QCOMPARE(m_bookOrder->keyAccount(), 0);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Preisaktualisierung fehlgeschlagen"));
        QCOMPARE(scripted.lastRequest().text,
                 QStringLiteral("Die Preisaktualisierung konnte nicht erfolgreich ausgeführt werden. Eine Bestellung ist "
                                "nicht möglich."));
        // Both partners' add-ons are here now.
        const QString ulmAddOns = ETPlatformIndependent::instance()->addOnDir();
        QCOMPARE(ZelkTest::readFile(ulmAddOns + QStringLiteral("masks/oval.png")), QByteArray("oval"));
        QCOMPARE(ZelkTest::readFile(ulmAddOns + QStringLiteral("cliparts/herz.clp")), QByteArray("herz"));
    }

    void rejectedDialogChangesNothing()
    {
        const int execs = m_updater.execs;
        m_onDialog = [](ETGenericKeyAccountSelectionDialog* dialog) {
            dialog->setCurrentKeyaccount(dialog->model()->index(0, 0));
            dialog->cancelPressed();
            return dialog->result();
        };
        ETOrderSource cdAtShop;
        QVERIFY(!controller()->selectKeyAccount(cdAtShop));
        QCOMPARE(controller()->currentPartner()->number(), 7002);
        QCOMPARE(m_updater.execs, execs);
    }

    void partnerListOfTheCartPage()
    {
        QStringList rows;
        // Each flag starts with the value the checks reject, so they fail if the handler is not
        // called.
        bool clickSelected = true;
        bool doubleClickAccepted = true;
        bool backVisible = true;
        QString text;
        m_onDialog = [&](ETGenericKeyAccountSelectionDialog* dialog) {
            rows = rowsOf(dialog);
            dialog->setCurrentKeyaccount(dialog->model()->index(0, 0));
            clickSelected = dialog->selectedPartner() != nullptr;
            dialog->handleDoubleClick();
            doubleClickAccepted = dialog->result() == QDialog::Accepted;
            backVisible = dialog->backButton()->isVisibleTo(dialog);
            text = dialog->textLabel()->text();
            return int(QDialog::Rejected);
        };
        const int dialogs = m_dialogs;
        controller()->showPartnerListWithCDPOS();
        QCOMPARE(m_dialogs, dialogs + 1);
        QCOMPARE(rows, (QStringList{QStringLiteral("7001"), QStringLiteral("7002")}));
        QVERIFY(!clickSelected);
        QVERIFY(!doubleClickAccepted);
        QVERIFY(!backVisible);
        QCOMPARE(text, QStringLiteral("Das ZELK FOTOBUCH ist erhältlich bei folgenden Handelspartnern.\nBrennen Sie Ihre "
                                      "Bestell-CD und geben Sie diese im Geschäft ab."));
        QCOMPARE(controller()->currentPartner()->number(), 7002);
    }

    void unlistedNumberChangesNothing()
    {
        ZelkTest::MessageRecorder recorder;
        controller()->configureToKeyAccountNumber(9999, false);
        QCOMPARE(recorder.count(QStringLiteral("Konnte nicht auf Keyaccount 9999 Konfigurieren")), 1);
        QCOMPARE(controller()->currentPartner()->number(), 7002);
        // 0 is passed over in silence, unlike the unlisted 9999, so the count over both calls
        // stays at 1.
        controller()->configureToKeyAccountNumber(0, false);
        QCOMPARE(recorder.count(QStringLiteral("Konfigurieren")), 1);
        // A listed number is configured without a dialog.
        controller()->configureToKeyAccountNumber(7003, false);
        QCOMPARE(controller()->currentPartner()->number(), 7003);
        QCOMPARE(ETKeyAccountManager::instance()->keyAccountForProductType(8), 7103);
        QCOMPARE(storedPartner(), 7003);
    }

    void cartPageButtons_data()
    {
        QTest::addColumn<QList<ETOrderSource>>("sources");
        QTest::addColumn<bool>("partnerSelected");
        QTest::addColumn<QString>("expected");
        const ETOrderSource cdAtShop{1, 0};
        const ETOrderSource onlineMail{0, 1};
        // The partner list is offered when CDs at a shop are the only way to order and no partner
        // is chosen; the price update needs an online source and a partner. The text also fixes
        // the order of the two signals, which is reversed in the last row.
        QTest::newRow("CD at a shop only, no partner") << QList<ETOrderSource>{cdAtShop} << false
                                                       << "update 0, partners 1";
        QTest::newRow("CD at a shop only, partner") << QList<ETOrderSource>{cdAtShop} << true << "update 0, partners 0";
        QTest::newRow("online, no partner") << QList<ETOrderSource>{cdAtShop, onlineMail} << false
                                            << "update 0, partners 0";
        QTest::newRow("online, partner") << QList<ETOrderSource>{cdAtShop, onlineMail} << true << "partners 0, update 1";
    }

    void cartPageButtons()
    {
        QFETCH(QList<ETOrderSource>, sources);
        QFETCH(bool, partnerSelected);
        QFETCH(QString, expected);
        // 5900 leads back to the default partner, which does not count as selected. Each row sets
        // its own partner and so does not depend on the row before.
        controller()->configureToKeyAccountNumber(partnerSelected ? 7003 : 5900, false);
        QCOMPARE(controller()->hasPartnerSelected(), partnerSelected);
        ETOrderingDetails::instance()->setOrderSources(sources);
        QStringList emitted;
        // Connected after the configuration, so signals sent by the switch itself do not get into
        // the list.
        QMetaObject::Connection a = connect(controller(), &ETGenericKeyAccountController::showPriceListUpdateButtonInOrderDisplay,
                                            this, [&emitted](bool show) { emitted << QStringLiteral("update %1").arg(show); });
        QMetaObject::Connection b = connect(controller(), &ETGenericKeyAccountController::showPartnerListButtonInOrderDisplay,
                                            this, [&emitted](bool show) { emitted << QStringLiteral("partners %1").arg(show); });
        ETOrderDisplayController::instance()->updatePartnerButtons();
        // The lambdas hold a reference to the local list while their context, this, lives on. They
        // have to go before the comparison, which returns from the slot when it fails.
        disconnect(a);
        disconnect(b);
        QCOMPARE(emitted.join(QStringLiteral(", ")), expected);
    }
};

ZELK_TEST_MAIN(TestGenericPartnerController)
#include "tst_genericpartnercontroller.moc"
