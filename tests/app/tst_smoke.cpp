/*
 * Checks that a test runs with its home folder below the test's temporary root and on Qt's
 * offscreen platform.
 */
#include "ZelkTest.h"
#include "zelk.h"

class TestSmoke : public QObject
{
    Q_OBJECT
private slots:
    void environmentIsPrivate()
    {
        QVERIFY(QDir::homePath().startsWith(ZelkTest::tempRoot()));
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("offscreen"));
    }
};

ZELK_TEST_MAIN(TestSmoke)
#include "tst_smoke.moc"
