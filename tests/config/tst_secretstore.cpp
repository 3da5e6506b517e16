/*
 * Exercises ETSecretStore, which hands secrets to an exchangeable backend and keeps a copy in
 * memory when the backend fails to take one. The memory backend plays a working keyring, and small
 * local classes play one that fails, gives a reason or recovers. The store takes ownership of its
 * backend, so a test that wants to look inside keeps a plain pointer, valid only as long as the
 * store lives. Recorded messages show that failures are reported without giving away the secret.
 */
#include "ETMemorySecretBackend.h"
#include "ETSecretStore.h"
#include "ETThreadSanitizer.h"
#include "ZelkTest.h"

namespace {

// Has to be one of the names in programSecretNames(), or programSecretsAreRemoved() would fail.
const QString Name = QStringLiteral("HttpProxyPassword");
// An unusual text, so that finding it in a recorded message cannot be a coincidence.
const QString StoreSecret = QStringLiteral("T0p-S3cret#");

// A keyring that does not answer, counting what it was asked.
class FailingBackend : public ETSecretBackend
{
public:
    // The counters let a test tell whether an answer came from the backend or from the store's own
    // copy.
    int reads = 0;
    int writes = 0;
    Result read(const QString&, QString*) override
    {
        ++reads;
        // The output string is left alone: a failure says nothing about whether the secret exists.
        return Result::Failed;
    }
    Result write(const QString&, const QString&) override
    {
        ++writes;
        return Result::Failed;
    }
    Result remove(const QString&) override { return Result::Failed; }
    QString description() const override { return QStringLiteral("failing"); }
};

} // namespace

class TestSecretStore : public QObject
{
    Q_OBJECT
private slots:
    // Tests elsewhere use ETSecretStore::instance(), so the default backend has to be the memory
    // one here, or they would work on the keyring of the machine.
    void testsUseTheMemoryBackend()
    {
        QCOMPARE(ETSecretStore::defaultBackendKind(), ETSecretStore::BackendKind::Memory);
        QCOMPARE(ETSecretStore::instance()->backendDescription(), QStringLiteral("memory"));
    }

    void memoryRoundTrip()
    {
        ETSecretStore store(std::make_unique<ETMemorySecretBackend>());
        QCOMPARE(store.password(Name), QString());
        QVERIFY(store.setPassword(Name, StoreSecret));
        QCOMPARE(store.password(Name), StoreSecret);
        QVERIFY(!store.isKeptForThisRunOnly(Name));
        // A second name shows that entries are kept apart: neither writing nor removing one may
        // touch the other.
        QVERIFY(store.setPassword(QStringLiteral("other"), QStringLiteral("x")));
        QCOMPARE(store.password(Name), StoreSecret);
        QVERIFY(store.setPassword(Name, QStringLiteral("ümlaut pässwort")));
        QCOMPARE(store.password(Name), QStringLiteral("ümlaut pässwort"));
        store.removePassword(Name);
        QCOMPARE(store.password(Name), QString());
        QCOMPARE(store.password(QStringLiteral("other")), QStringLiteral("x"));
    }

    void emptySecretRemoves()
    {
        ETSecretStore store(std::make_unique<ETMemorySecretBackend>());
        QVERIFY(store.setPassword(Name, StoreSecret));
        // Storing an empty text counts as a successful removal. Reading then gives the same empty
        // string as a name that was never stored, so a caller cannot tell the two apart.
        QVERIFY(store.setPassword(Name, QString()));
        QCOMPARE(store.password(Name), QString());
    }

    void failingKeyringKeepsTheSecretForThisRun()
    {
        ZelkTest::MessageRecorder recorder;
        auto backend = std::make_unique<FailingBackend>();
        // Taken before the move, since backend is null afterwards. The object itself stays where
        // it is and now belongs to the store.
        FailingBackend* failing = backend.get();
        ETSecretStore store(std::move(backend));
        // False means that the secret was not stored for good; it can still be read from this
        // store.
        QVERIFY(!store.setPassword(Name, StoreSecret));
        QCOMPARE(failing->writes, 1);
        QVERIFY(store.isKeptForThisRunOnly(Name));
        QCOMPARE(store.password(Name), StoreSecret);
        // The copy answers on its own, so a keyring that has just failed is not asked again for
        // this secret.
        QCOMPARE(failing->reads, 0);
        QVERIFY(recorder.contains(QStringLiteral("kept for this run only")));
        for (const QString& line : recorder.messages())
            QVERIFY2(!line.contains(StoreSecret), qPrintable(line));

        // The next run finds nothing and asks again.
        ETSecretStore nextRun(std::make_unique<FailingBackend>());
        // The copy belongs to the store object and not to the process, so a new store knows
        // nothing of it.
        QCOMPARE(nextRun.password(Name), QString());
        QVERIFY(!nextRun.isKeptForThisRunOnly(Name));
    }

    // Without a keyring every start reads and writes its secrets in vain:
    // that is told once, with the keyring's reason, not at every call.
    void aKeyringThatDoesNotAnswerIsToldOnce()
    {
        class Silent : public FailingBackend
        {
        public:
            QString lastError() const override { return QStringLiteral("read: Unknown error"); }
        };
        ZelkTest::MessageRecorder recorder;
        ETSecretStore store(std::make_unique<Silent>());
        QCOMPARE(store.password(Name), QString());
        QCOMPARE(store.password(QStringLiteral("flickrService/token")), QString());
        QVERIFY(!store.setPassword(Name, StoreSecret));
        store.removePassword(QStringLiteral("other"));
        QCOMPARE(store.password(Name), StoreSecret);
        const QStringList told = recorder.warnings();
        // Two reads, a write and a removal have failed by now, and the last read was answered from
        // the copy. Together they may give only one warning.
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(QStringLiteral("kept for this run only"))
                     && told.first().contains(QStringLiteral("Unknown error")),
                 qPrintable(told.first()));
        QVERIFY(!told.first().contains(StoreSecret));
    }

    void keyringThatRecoversTakesTheSecret()
    {
        // Only writing can fail here. Reading goes to the memory base class, so the test can look
        // at what has really arrived.
        class Flaky : public ETMemorySecretBackend
        {
        public:
            bool down = true;
            Result write(const QString& name, const QString& secret) override
            {
                return down ? Result::Failed : ETMemorySecretBackend::write(name, secret);
            }
        };
        auto backend = std::make_unique<Flaky>();
        Flaky* flaky = backend.get();
        ETSecretStore store(std::move(backend));
        QVERIFY(!store.setPassword(Name, StoreSecret));
        flaky->down = false;
        // Setting the secret again has to try the backend again, even though the copy already
        // holds the same text. Success then ends the "this run only" state.
        QVERIFY(store.setPassword(Name, StoreSecret));
        QVERIFY(!store.isKeptForThisRunOnly(Name));
        QString inKeyring;
        // Asks the backend directly, because store.password() could also be answered from the
        // copy.
        QCOMPARE(flaky->read(Name, &inKeyring), ETSecretBackend::Result::Ok);
        QCOMPARE(inKeyring, StoreSecret);
    }

    void removingForgetsTheRunCopy()
    {
        ETSecretStore store(std::make_unique<FailingBackend>());
        store.setPassword(Name, StoreSecret);
        // The backend fails to remove as well, but the copy has to go all the same, or a removed
        // secret would still be handed out.
        store.removePassword(Name);
        QVERIFY(!store.isKeptForThisRunOnly(Name));
        QCOMPARE(store.password(Name), QString());
    }

    void replacingTheBackendStartsAfresh()
    {
        ETSecretStore store(std::make_unique<FailingBackend>());
        store.setPassword(Name, StoreSecret);
        // The copy made for the old backend is not carried over into the new one.
        store.useMemoryBackend();
        QCOMPARE(store.password(Name), QString());
        QCOMPARE(store.backendDescription(), QStringLiteral("memory"));
    }

    void programSecretsAreRemoved()
    {
        ETSecretStore store(std::make_unique<ETMemorySecretBackend>());
        const QString flickrToken = QString::fromLatin1(ETSecretStore::FlickrToken);
        store.setPassword(Name, StoreSecret);
        store.setPassword(flickrToken, QStringLiteral("token"));
        // Not a program secret, so removeProgramSecrets() has to leave it alone; it works by its
        // list of names and does not empty the backend.
        store.setPassword(QStringLiteral("unrelated"), QStringLiteral("kept"));
        QVERIFY(ETSecretStore::programSecretNames().contains(Name));
        store.removeProgramSecrets();
        QCOMPARE(store.password(Name), QString());
        QCOMPARE(store.password(flickrToken), QString());
        QCOMPARE(store.password(QStringLiteral("unrelated")), QStringLiteral("kept"));
    }

    void usableFromSeveralThreads()
    {
        ETSecretStore store(std::make_unique<ETMemorySecretBackend>());
        QList<QThread*> threads;
        for (int t = 0; t < 4; ++t) {
            // The store is captured by reference, so it must outlive the threads. t is copied,
            // because the loop variable changes while the threads run.
            threads << ETThreadSanitizer::createThread([&store, t] {
                for (int i = 0; i < 200; ++i) {
                    const QString name = QStringLiteral("n%1").arg(t);
                    store.setPassword(name, QStringLiteral("v%1").arg(i));
                    store.password(name);
                }
            });
            threads.last()->start();
        }
        for (QThread* thread : threads) {
            QVERIFY(ETThreadSanitizer::wait(thread, 20000));
            delete thread;
        }
        // Each thread writes only its own name, so the result does not depend on timing: the last
        // value of the loop is i = 199.
        QCOMPARE(store.password(QStringLiteral("n3")), QStringLiteral("v199"));
    }
};

ZELK_TEST_MAIN(TestSecretStore)
#include "tst_secretstore.moc"
