#include "ETKeychainSecretBackend.h"
#include "ETSecretStore.h"
#include "ETThreadSanitizer.h"
#include "ZelkTest.h"

#include <QElapsedTimer>

// The keyring backend itself, against a session bus that does not exist: it
// must answer "failed" promptly, and the store then keeps the secret for this
// run. No real keyring is ever reached from here.
class TestSecretStoreKeyring : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Before anything talks to D-Bus: a bus address that leads nowhere.
        qputenv("DBUS_SESSION_BUS_ADDRESS",
                QFile::encodeName(QStringLiteral("unix:path=%1/no-bus").arg(ZelkTest::tempRoot())));
        qunsetenv("DISPLAY");
    }

    void unreachableKeyringFails()
    {
        ETKeychainSecretBackend backend(QStringLiteral("zelk-test"), 5000);
        QElapsedTimer timer;
        timer.start();
        QString secret = QStringLiteral("untouched");
        QCOMPARE(backend.read(QStringLiteral("HttpProxyPassword"), &secret), ETSecretBackend::Result::Failed);
        QCOMPARE(secret, QStringLiteral("untouched"));
        QCOMPARE(backend.write(QStringLiteral("HttpProxyPassword"), QStringLiteral("x")),
                 ETSecretBackend::Result::Failed);
        QVERIFY(timer.elapsed() < 15000);
    }

    void storeFallsBackToThisRun()
    {
        ZelkTest::MessageRecorder recorder;
        const QString secret = QStringLiteral("K3yring-S3cret");
        ETSecretStore store(std::make_unique<ETKeychainSecretBackend>(QStringLiteral("zelk-test"), 5000));
        QVERIFY(!store.setPassword(QStringLiteral("HttpProxyPassword"), secret));
        QVERIFY(store.isKeptForThisRunOnly(QStringLiteral("HttpProxyPassword")));
        QCOMPARE(store.password(QStringLiteral("HttpProxyPassword")), secret);
        for (const QString& line : recorder.messages())
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }

    void otherThreadsDoNotReachTheKeyring()
    {
        ETKeychainSecretBackend backend(QStringLiteral("zelk-test"), 5000);
        ETSecretBackend::Result result = ETSecretBackend::Result::Ok;
        QThread* worker = ETThreadSanitizer::createThread([&] { result = backend.read(QStringLiteral("x"), nullptr); });
        worker->start();
        QVERIFY(ETThreadSanitizer::wait(worker, 10000));
        delete worker;
        QCOMPARE(result, ETSecretBackend::Result::Failed);
    }
};

ZELK_TEST_MAIN(TestSecretStoreKeyring)
#include "tst_secretstorekeyring.moc"
