#include "ZelkTest.h"

#include "ETCryptoLibrary.h"
#include "ETCurlLibrary.h"
#include "ETNetworkingCurl.h"
#include "ETRequesterController.h"
#include "ETSslRsa.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QWidget>

// The program loads libcurl and libcrypto for the first transfer or key.
// When they cannot be loaded (here: files of those names that are no
// libraries), transfers and keys fail as such, without a crash, and say
// why: once in the log, in the transfer's error text, and as "?" for the
// versions in the About text. The class runs in a process of its own, so
// nothing has loaded the libraries before initTestCase names the files.
class TestTransferLibrariesMissing : public QObject
{
    Q_OBJECT

    QString m_folder;

    QString fakeLibrary(const char* name) const { return QDir(m_folder).filePath(QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        m_folder = ZelkTest::makeTempDir(QStringLiteral("libraries"));
        QVERIFY(ZelkTest::writeFile(fakeLibrary("libcurl.so.4"), "no library"));
        QVERIFY(ZelkTest::writeFile(fakeLibrary("libcrypto.so.3"), "no library"));
        ETCurlLibrary::setFileName(fakeLibrary("libcurl.so.4"));
        ETCryptoLibrary::setFileName(fakeLibrary("libcrypto.so.3"));
    }

    void transfersFailAndSayWhy()
    {
        ZelkTest::MessageRecorder log;
        const QString target = QDir(m_folder).filePath(QStringLiteral("download.bin"));
        for (int connection = 0; connection < 2; ++connection) {
            ETNetworkingCurl curl(QStringLiteral("http://127.0.0.1:9/update.bin"));
            QCOMPARE(curl.get(), ETNetworkingCurl::InitFailed);
            QCOMPARE(curl.download(target), ETNetworkingCurl::InitFailed);
            QCOMPARE(curl.lastError(), ETNetworkingCurl::InitFailed);
            QVERIFY2(curl.errorText().startsWith(QStringLiteral("libcurl cannot be loaded: ")), qPrintable(curl.errorText()));
            QVERIFY2(curl.errorText().contains(fakeLibrary("libcurl.so.4")), qPrintable(curl.errorText()));
        }
        QVERIFY(!QFileInfo::exists(target));
        // The loader says why once; each connection that could not be made
        // names the reason.
        QCOMPARE(log.count(QStringLiteral("ETCurlLibrary: libcurl cannot be loaded: ")), 1);
        QCOMPARE(log.count(QStringLiteral("curl_easy_init failed: libcurl cannot be loaded")), 2);
        QVERIFY(ETCurlLibrary::version().isEmpty());
    }

    void keysFailAndSayWhy()
    {
        // A real key pair when the openssl command is there; the key files
        // are never read without the library either way.
        const QString key = QDir(m_folder).filePath(QStringLiteral("rsa.key"));
        QProcess generate;
        generate.start(QStringLiteral("openssl"), {QStringLiteral("genpkey"), QStringLiteral("-algorithm"),
                                                   QStringLiteral("RSA"), QStringLiteral("-out"), key});
        if (!generate.waitForFinished(60000) || generate.exitCode() != 0)
            QVERIFY(ZelkTest::writeFile(key, "-----BEGIN PRIVATE KEY-----\n-----END PRIVATE KEY-----\n"));
        ZelkTest::MessageRecorder log;
        ETSslRsa rsa;
        QVERIFY(!rsa.loadPrivateKey(key));
        QVERIFY(!rsa.hasKey(true));
        QByteArray output;
        QVERIFY(!rsa.encrypt(QByteArrayLiteral("geheim"), output, true));
        QString text;
        QVERIFY(!rsa.encryptToBase64(QStringLiteral("geheim"), text, true));
        QVERIFY(!rsa.encryptBlowfish(QStringLiteral("geheim"), text, true));
        QCOMPARE(log.count(QStringLiteral("ETCryptoLibrary: libcrypto cannot be loaded: ")), 1);
        QVERIFY(ETCryptoLibrary::errorString().startsWith(QStringLiteral("libcrypto cannot be loaded: ")));
        QVERIFY(ETCryptoLibrary::errorString().contains(fakeLibrary("libcrypto.so.3")));
    }

    void aboutShowsNoVersionForThem()
    {
        QWidget parent;
        auto* label = qobject_cast<QLabel*>(ETRequesterController::instance()->about(&parent));
        QVERIFY(label);
        QVERIFY2(label->text().contains(QStringLiteral("libcurl ?: ")), qPrintable(label->text()));
        QVERIFY2(label->text().contains(QStringLiteral("OpenSSL ?: ")), qPrintable(label->text()));
        QVERIFY(label->text().contains(QStringLiteral("Qt %1: ").arg(QString::fromLatin1(qVersion()))));
    }
};

ZELK_TEST_MAIN(TestTransferLibrariesMissing)
#include "tst_transferlibrariesmissing.moc"
