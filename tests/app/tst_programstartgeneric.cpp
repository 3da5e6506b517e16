#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include "../config/ConfigTestSupport.h"

#include "ETConfigGeneral.h"
#include "ETGenericKeyAccount.h"
#include "ETGenericKeyAccountController.h"
#include "ETKeyAccountManager.h"
#include "ETPlatformIndependent.h"
#include "ETProgramUpdateController.h"
#include "zelk.h"

// The start of a generic retail-partner edition: the partner chosen last is
// configured again, without asking the lab.
class TestProgramStartGeneric : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;

private slots:
    void initTestCase()
    {
        const QString resources = ConfigTestSupport::useResources(QStringLiteral("genericcontroller"));
        QVERIFY(!resources.isEmpty());
        // A lab that would see any request.
        QVERIFY(m_labs.start(resources));
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("config/genericcontroller/generic_keyaccounts.xml")),
                            ETPlatformIndependent::instance()->writeableResourceDir()
                                + QStringLiteral("/generic_keyaccounts.xml")));
    }

    void storedPartnerIsRestored()
    {
        ETConfigGeneral::instance()->setGenericMasterKeyAccount(7003);
        QVERIFY(ETKeyAccountManager::instance()->isGeneric());
        initStartup();
        ETGenericKeyAccount* partner = ETGenericKeyAccountController::instance()->currentPartner();
        QVERIFY(partner);
        QCOMPARE(partner->number(), 7003);
        QCOMPARE(ETKeyAccountManager::instance()->masterKeyAccount(), 7003);
        QVERIFY(m_labs.lab(0).requests().isEmpty());
        QVERIFY(m_labs.lab(1).requests().isEmpty());
    }

    // With a partner chosen, a program update still goes to the edition's
    // own folder, not to one named after the partner.
    void programUpdateGoesToTheEditionsFolder()
    {
        const int edition = ETGenericKeyAccountController::genericMasterNumber();
        QCOMPARE(ETKeyAccountManager::instance()->masterKeyAccount(), 7003);
        QVERIFY(edition != 7003);
        QCOMPARE(ETProgramUpdateController::downloadFolder(),
                 ETPlatformIndependent::instance()->userDataDir().absolutePath() + QStringLiteral("/kvb/")
                     + QString::number(edition));
    }
};

ZELK_TEST_MAIN(TestProgramStartGeneric)
#include "tst_programstartgeneric.moc"
