// The wizard factory of a retail-partner edition: no order while no
// partner's key account is known.
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "../cart/CartTestSupport.h"
#include "ETKeyAccountManager.h"
#include "ETOrderGroup.h"
#include "ETOrderWizard.h"
#include "ETPlatformIndependent.h"
#include "ETWizardFactoryApplication.h"

#include <QFile>

#include <memory>

// Asks the factory for a CD wizard twice, with the key-account file of a generic edition in place.
// While no master key account is set, it must return null and show one message, which the scripted
// requester answers; after setMasterKeyAccount() it must return the wizard.
class TestWizardFactoryGeneric : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(CartTest::setUpLineResources());
        const QString keyAccounts = ETPlatformIndependent::instance()->resourceDir() + QStringLiteral("/keyaccount.xml");
        // QFile::copy() does not overwrite an existing file, so the old one has to go first.
        QVERIFY(QFile::remove(keyAccounts));
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("cart/generic/keyaccount.xml")), keyAccounts));
        QVERIFY(ETKeyAccountManager::instance()->isGeneric());
    }

    void noPartnerNoWizard()
    {
        ETOrderGroup::instance()->setOrderWay(1, 0);
        ETWizardFactoryApplication factory;
        ZelkScriptedRequester scripted;
        // The answer is queued before createWizard(), because the message is raised inside that
        // call.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QVERIFY(!factory.createWizard());
        QCOMPARE(scripted.requests().size(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Keine Bestellung möglich"));
        QCOMPARE(scripted.lastRequest().text,
                 QStringLiteral("Es ist ein Fehler aufgetreten. Bei diesem Partner sind aktuell keine Bestellungen möglich."));

        // Once the partner's key account is known, the wizard comes.
        ETKeyAccountManager::instance()->setMasterKeyAccount(7002);
        std::unique_ptr<ETOrderWizard> wizard(factory.createWizard());
        QVERIFY(wizard);
        QVERIFY(wizard->isCDOrder());
        // Still 1: the second attempt raised no further message.
        QCOMPARE(scripted.requests().size(), 1);
    }
};

ZELK_TEST_MAIN(TestWizardFactoryGeneric)
#include "tst_wizardfactorygeneric.moc"
