#include "ZelkTest.h"

#include "ETSslRsa.h"

#include <QDir>
#include <QProcess>

namespace {

// A fresh RSA key pair of that size in the folder: "<bits>.key" (private,
// PKCS#8) and "<bits>.pub" (SubjectPublicKeyInfo). No key is committed.
bool sslRsaTestMakeKeys(const QString& folder, int bits)
{
    if (!QDir().mkpath(folder))
        return false;
    const QString key = QDir(folder).filePath(QStringLiteral("%1.key").arg(bits));
    const QString pub = QDir(folder).filePath(QStringLiteral("%1.pub").arg(bits));
    QProcess generate;
    generate.start(QStringLiteral("openssl"), {QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("RSA"),
                                               QStringLiteral("-pkeyopt"), QStringLiteral("rsa_keygen_bits:%1").arg(bits),
                                               QStringLiteral("-out"), key});
    if (!generate.waitForFinished(60000) || generate.exitCode() != 0)
        return false;
    QProcess extract;
    extract.start(QStringLiteral("openssl"), {QStringLiteral("pkey"), QStringLiteral("-in"), key, QStringLiteral("-pubout"),
                                              QStringLiteral("-out"), pub});
    return extract.waitForFinished(60000) && extract.exitCode() == 0;
}

} // namespace

// RSA with PKCS#1 v1.5 on keys read from PEM files, Base64 texts, and
// Blowfish keyed from the loaded key.
class TestSslRsa : public QObject
{
    Q_OBJECT

    QString m_keys;
    bool m_haveKeys = false;

    QString path(int bits, const char* suffix) const
    {
        return QDir(m_keys).filePath(QStringLiteral("%1.%2").arg(bits).arg(QLatin1String(suffix)));
    }

private slots:
    void initTestCase()
    {
        m_keys = ZelkTest::makeTempDir(QStringLiteral("rsakeys"));
        m_haveKeys = sslRsaTestMakeKeys(m_keys, 2048) && sslRsaTestMakeKeys(m_keys, 1024)
            && sslRsaTestMakeKeys(m_keys + QStringLiteral("/second"), 2048);
    }

    void init()
    {
        if (!m_haveKeys)
            QSKIP("no openssl command");
    }

    // Exactly the bytes RSA made are encoded, and they decrypt back.
    void roundTrip_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("base64Length");
        QTest::addColumn<QString>("text");
        QTest::newRow("2048") << 2048 << 344 << QStringLiteral("R-12345|geheim");
        QTest::newRow("1024") << 1024 << 172 << QStringLiteral("R-12345|geheim");
        QTest::newRow("empty text") << 2048 << 344 << QString();
        QTest::newRow("umlauts") << 2048 << 344 << QStringLiteral("Kennwort|ÄÖÜß");
    }
    void roundTrip()
    {
        QFETCH(int, bits);
        QFETCH(int, base64Length);
        QFETCH(QString, text);
        ETSslRsa rsa;
        QVERIFY(rsa.loadKeys(path(bits, "key"), path(bits, "pub")));
        QString encrypted;
        QVERIFY(rsa.encryptToBase64(text, encrypted, false));
        QCOMPARE(encrypted.size(), base64Length);
        QCOMPARE(QByteArray::fromBase64(encrypted.toLatin1()).size(), bits / 8);
        QString again;
        QVERIFY(rsa.encryptToBase64(text, again, false));
        QVERIFY(again != encrypted); // random padding
        QString decrypted = QStringLiteral("old");
        QVERIFY(rsa.decryptFromBase64(encrypted, decrypted, true));
        QCOMPARE(decrypted, text);
        // The signing direction: the private key encrypts, the public key
        // recovers.
        QVERIFY(rsa.encryptToBase64(text, encrypted, true));
        QVERIFY(rsa.decryptFromBase64(encrypted, decrypted, false));
        QCOMPARE(decrypted, text);
    }

    // Input beyond the key's size is cut off before decryption; input
    // shorter than the key fails.
    void decryptionTakesTheKeySize()
    {
        ETSslRsa rsa;
        QVERIFY(rsa.loadKeys(path(2048, "key"), path(2048, "pub")));
        QByteArray cipher;
        QVERIFY(rsa.encrypt("abc", cipher, false));
        QCOMPARE(cipher.size(), 256);
        QByteArray plain;
        QVERIFY(rsa.decrypt(cipher + QByteArray(44, 'x'), plain, true));
        QCOMPARE(plain, QByteArray("abc"));
        QVERIFY(!rsa.decrypt(cipher.left(200), plain, true));
        QVERIFY(plain.isEmpty());
    }

    void loadingKeys()
    {
        ETSslRsa rsa;
        QVERIFY(!rsa.loadPublicKey(path(2048, "key"))); // a private key is no public key
        QVERIFY(!rsa.hasKey(false));
        QVERIFY(!rsa.loadPublicKey(m_keys + QStringLiteral("/missing.pem")));
        QVERIFY(!rsa.loadPrivateKey(path(2048, "pub")));
        QString result = QStringLiteral("unchanged");
        {
            ZelkTest::MessageRecorder recorder;
            QVERIFY(!rsa.encryptToBase64(QStringLiteral("x"), result, false));
            QVERIFY(recorder.contains(QStringLiteral("no public rsa key has been loaded")));
        }
        QVERIFY(result.isEmpty());

        // A second public key replaces the first: what the first key's pair
        // cannot read, the second's can.
        QVERIFY(rsa.loadPublicKey(path(2048, "pub")));
        QVERIFY(rsa.loadPublicKey(m_keys + QStringLiteral("/second/2048.pub")));
        QVERIFY(rsa.encryptToBase64(QStringLiteral("zweiter"), result, false));
        ETSslRsa first;
        QVERIFY(first.loadPrivateKey(path(2048, "key")));
        QString decrypted;
        const bool firstReads = first.decryptFromBase64(result, decrypted, true);
        QVERIFY(!firstReads || decrypted != QStringLiteral("zweiter"));
        ETSslRsa second;
        QVERIFY(second.loadPrivateKey(m_keys + QStringLiteral("/second/2048.key")));
        QVERIFY(second.decryptFromBase64(result, decrypted, true));
        QCOMPARE(decrypted, QStringLiteral("zweiter"));
    }

    // Blowfish keyed from the public part of the chosen key: the pair's
    // private and public halves read each other's texts, another key not.
    void blowfish()
    {
        ETSslRsa rsa;
        QVERIFY(rsa.loadKeys(path(2048, "key"), path(2048, "pub")));
        QString encrypted = QStringLiteral("unchanged");
        if (!rsa.encryptBlowfish(QStringLiteral("Blowfish-Text"), encrypted, false)) {
            QCOMPARE(encrypted, QStringLiteral("unchanged"));
            QSKIP("no legacy provider");
        }
        QVERIFY(encrypted != QStringLiteral("Blowfish-Text"));
        QCOMPARE(QByteArray::fromBase64(encrypted.toLatin1()).size() % 8, 0);
        QString decrypted;
        QVERIFY(rsa.decryptBlowfish(encrypted, decrypted, true));
        QCOMPARE(decrypted, QStringLiteral("Blowfish-Text"));
        ETSslRsa other;
        QVERIFY(other.loadPublicKey(m_keys + QStringLiteral("/second/2048.pub")));
        decrypted = QStringLiteral("unchanged");
        if (!other.decryptBlowfish(encrypted, decrypted, false))
            QCOMPARE(decrypted, QStringLiteral("unchanged"));
        else
            QVERIFY(decrypted != QStringLiteral("Blowfish-Text"));
    }
};

ZELK_TEST_MAIN(TestSslRsa)
#include "tst_sslrsa.moc"
