// "Preisliste aktualisieren" in the price list ("Fenster > Preisliste...")
// of the demo edition with its lab: the update runs under the progress
// window "Kommunikation mit dem Server ...", which stays a moment with its
// full bar when the update went through, at once as after a proxy that
// does not answer was put right and the update tried again (also from the
// network settings the failure's question opens).
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "OrderEndToEndSupport.h"
#include "ZelkHttpServer.h"
#include "ZelkLabDemo.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETConfigNetwork.h"
#include "ETHeadlineController.h"
#include "ETPlatformIndependent.h"
#include "ETPreferencesDialog.h"
#include "ETPreferencesProxy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// A port on 127.0.0.1 that nothing listens on.
quint16 priceListUpdateClosedPort()
{
    ZelkHttpServer gone;
    return gone.start() ? gone.port() : 0;
}

// The progress windows shown with a full bar while the program paused
// (the transfer's own pauses between tries come with a bar not yet full).
int priceListUpdateFullBarsAtPause()
{
    int full = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* progress = qobject_cast<QProgressDialog*>(window);
        if (progress && progress->isVisible() && progress->maximum() > 0 && progress->value() == progress->maximum()) {
            AppTest::shot(progress, QStringLiteral("pricelist-update-done"));
            ++full;
        }
    }
    return full;
}

} // namespace

class TestPriceListUpdate : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZelkLabDemo> m_lab;

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        m_lab = OrderEndToEnd::startDemoEdition(resources, ZelkTest::makeTempDir(QStringLiteral("lab-received")));
        if (!m_lab)
            QSKIP("the lab could not start (no openssl command?)");
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        ETHeadlineController::setDialogRunner({});
        ETPlatformIndependent::setSleepOverride({});
        m_lab.reset();
    }

    void updateShowsThatItWentThrough_data()
    {
        QTest::addColumn<QString>("firstAnswer");
        QTest::newRow("at once") << "";
        QTest::newRow("after trying again") << "Noch einmal versuchen";
        QTest::newRow("after the network settings") << "Netzwerkeinstellungen ändern";
    }
    void updateShowsThatItWentThrough()
    {
        QFETCH(QString, firstAnswer);
        ZelkHttpServer& orders = m_lab->orderServer();
        orders.clearRequests();
        ZelkScriptedRequester scripted;
        ETConfigNetwork* network = ETConfigNetwork::instance();
        if (!firstAnswer.isEmpty()) {
            // A proxy that does not answer: the lab is not reached. The user
            // puts it right (elsewhere, or in the network settings the
            // question opens), then the update is tried again.
            network->setProxyChoice(QStringLiteral("my"));
            network->setProxyHost(QStringLiteral("127.0.0.1"));
            network->setProxyPort(QString::number(priceListUpdateClosedPort()));
            scripted << ZelkScriptedRequester::Answer::buttonText(firstAnswer);
            if (firstAnswer == QStringLiteral("Netzwerkeinstellungen ändern")) {
                scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
                scripted.setOnDialog([](QDialog* dialog) {
                    auto* options = qobject_cast<ETPreferencesDialog*>(dialog);
                    auto* page = options ? options->findChild<ETPreferencesProxy*>() : nullptr;
                    if (page)
                        page->choiceGroup()->button(ETPreferencesProxy::NoProxy)->click();
                });
            } else {
                scripted.setOnRequest([network](const ZelkScriptedRequester::Request&) {
                    network->setProxyChoice(QStringLiteral("no"));
                });
            }
        }
        int fullPauses = 0;
        ETPlatformIndependent::setSleepOverride(
            [&fullPauses](unsigned int) { fullPauses += priceListUpdateFullBarsAtPause(); });
        bool clicked = false;
        ETHeadlineController::setDialogRunner([&](QDialog* dialog) {
            dialog->show();
            if (!QTest::qWaitForWindowExposed(dialog))
                return int(QDialog::Rejected);
            auto* update = dialog->findChild<QPushButton*>(QStringLiteral("updatePriceListPushButton"));
            if (!update || !update->isVisible() || update->text() != QLatin1String("Preisliste aktualisieren"))
                return int(QDialog::Rejected);
            clicked = true;
            QTest::mouseClick(update, Qt::LeftButton);
            AppTest::shot(dialog, QStringLiteral("pricelist-updated-") + QString::fromLatin1(QTest::currentDataTag()));
            return int(QDialog::Rejected);
        });
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"), QStringLiteral("Preisliste...")));
        ETPlatformIndependent::setSleepOverride({});
        network->setProxyChoice(QStringLiteral("no"));
        QVERIFY(clicked);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        // The failure's question (and the network settings) only; no
        // "Das Programm konnte die Preisliste nicht updaten.".
        QCOMPARE(scripted.count(), firstAnswer.isEmpty() ? 0 : (firstAnswer.startsWith(QLatin1String("Netzwerk")) ? 2 : 1));
        QVERIFY(!orders.requests().isEmpty());
        if (!firstAnswer.isEmpty())
            QCOMPARE(scripted.requests().first().title, QStringLiteral("Ein Fehler ist aufgetreten"));
        // The window paused once, with its full bar.
        QCOMPARE(fullPauses, 1);
    }

    // A failed update shows no full bar: it says that it failed.
    void failedUpdateSaysSo()
    {
        ZelkHttpServer& orders = m_lab->orderServer();
        orders.setFault(QByteArrayLiteral("/xtci2.1/controller"), ZelkHttpServer::Reply::resetUnanswered(), 1, 100);
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Cancel)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        int fullPauses = 0;
        ETPlatformIndependent::setSleepOverride(
            [&fullPauses](unsigned int) { fullPauses += priceListUpdateFullBarsAtPause(); });
        ETHeadlineController::setDialogRunner([&](QDialog* dialog) {
            dialog->show();
            if (!QTest::qWaitForWindowExposed(dialog))
                return int(QDialog::Rejected);
            if (auto* update = dialog->findChild<QPushButton*>(QStringLiteral("updatePriceListPushButton")))
                QTest::mouseClick(update, Qt::LeftButton);
            return int(QDialog::Rejected);
        });
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"), QStringLiteral("Preisliste...")));
        ETPlatformIndependent::setSleepOverride({});
        orders.clearFaults();
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 2);
        QCOMPARE(scripted.lastRequest().text, QStringLiteral("Das Programm konnte die Preisliste nicht updaten."));
        QCOMPARE(fullPauses, 0);
    }
};

ZELK_TEST_MAIN(TestPriceListUpdate)
#include "tst_pricelistupdate.moc"
