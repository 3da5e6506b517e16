#include "ZelkTest.h"

#include "../config/ConfigTestSupport.h"

#include "ETConfigGeneral.h"
#include "ETGenericKeyAccount.h"
#include "ETGenericKeyAccountController.h"
#include "ETKeyAccountManager.h"
#include "ETNetworking.h"
#include "ETPlatformIndependent.h"
#include "zelk.h"

// The start of a generic retail-partner edition: the partner chosen last is
// configured again, without asking the lab.
class TestProgramStartGeneric : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!ConfigTestSupport::useResources(QStringLiteral("genericcontroller")).isEmpty());
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("config/genericcontroller/generic_keyaccounts.xml")),
                            ETPlatformIndependent::instance()->writeableResourceDir()
                                + QStringLiteral("/generic_keyaccounts.xml")));
    }

    void storedPartnerIsRestored()
    {
        QStringList requests;
        ETNetworking::instance()->setTransport([&requests](const QString& name, int, QByteArray*) {
            requests.append(name);
            return 7;
        });
        ETConfigGeneral::instance()->setGenericMasterKeyAccount(7003);
        QVERIFY(ETKeyAccountManager::instance()->isGeneric());
        initStartup();
        ETNetworking::instance()->setTransport({});
        ETGenericKeyAccount* partner = ETGenericKeyAccountController::instance()->currentPartner();
        QVERIFY(partner);
        QCOMPARE(partner->number(), 7003);
        QCOMPARE(ETKeyAccountManager::instance()->masterKeyAccount(), 7003);
        QVERIFY(requests.isEmpty());
    }
};

ZELK_TEST_MAIN(TestProgramStartGeneric)
#include "tst_programstartgeneric.moc"
