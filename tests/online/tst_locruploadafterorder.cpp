#include "../editor/EditorTestSupport.h"
#include "ZelkHttpServer.h"
#include "ZelkLabLocr.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationConfig.h"
#include "ETConfigGeneral.h"
#include "ETImageDiskHandlingPool.h"
#include "ETLocrAPI.h"
#include "ETLocrKeyAccess.h"
#include "ETLocrServiceData.h"
#include "ETLoginDialog.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderableItem.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETSecretStore.h"

#include <QCheckBox>
#include <QDir>
#include <QSettings>

#include <memory>

// What the overview's "upload after the order" box does with the locr login
// and the edited document, and what the ordered item then carries.
class TestLocrUploadAfterOrder : public QObject
{
    Q_OBJECT

    // The routes outlive the server: its thread answers through them until
    // the server has stopped.
    std::unique_ptr<ZelkLabLocr> m_locr;
    // Members are destroyed in reverse order of declaration, so m_server has to stay below m_locr
    // to be torn down first.
    ZelkHttpServer m_server;
    ETPhotoFunModel* m_model = nullptr;

    // An empty user only blanks the stored name; a password saved earlier stays in the secret
    // store and has to be removed separately, as init() does.
    static void storeLogin(const QString& user, const QString& password)
    {
        ETConfigGeneral* general = ETConfigGeneral::instance();
        general->openSettings();
        general->settings()->setValue(QStringLiteral("locrService/username"), user);
        general->closeSettings();
        if (!user.isEmpty())
            ETSecretStore::instance()->setPassword(ETLocrAPI::passwordSecretName(user), password);
    }

private slots:
    void initTestCase()
    {
        const QString resources = DocumentTestSupport::useDocumentResources();
        QVERIFY(!resources.isEmpty());
        QVERIFY(m_server.start());
        m_locr = std::make_unique<ZelkLabLocr>(m_server);
        m_locr->setUser("anna", "geheim");
        m_locr->setSpecialKey("K");
        // The lab's service root goes into the copied configuration.
        const QString config = resources + QStringLiteral("/default.xml");
        QByteArray text = ZelkTest::readFile(config);
        // The last "</" begins the root's closing tag, so the new element becomes the root's last
        // child: in <a><b/></a> the index is 7, just after <b/>. The server must already be
        // running, because its port goes into the text, and load() must come after the file is
        // written.
        const qsizetype end = text.lastIndexOf("</");
        QVERIFY(end > 0);
        text.insert(end, "<locr root=\"http://127.0.0.1:" + QByteArray::number(m_server.port()) + "\"/>");
        QVERIFY(ZelkTest::writeFile(config, text));
        ETApplicationConfig::instance()->load();
        QVERIFY(!ETLocrAPI::serviceRoot().isEmpty());
        ETLocrKeyAccess::install();
        std::unique_ptr<ETPhotoFunModel> book = EditorTestSupport::book(4);
        m_model = book.release();
        ETPhotoFunController::instance()->setModel(m_model);
    }

    // Qt Test runs this before each test function and each data row. The user "alt" is a marker:
    // afterwards a test can tell an untouched document from one that was emptied or given another
    // user.
    void init()
    {
        ETLocrAPI::instance()->logout(false);
        storeLogin(QString(), QString());
        ETSecretStore::instance()->removePassword(ETLocrAPI::passwordSecretName(QStringLiteral("anna")));
        m_model->setLocrServiceData(ETLocrServiceData(QStringLiteral("alt"), QString(), QString()));
    }

    void tickingWithoutLoginAndCancelling()
    {
        QCheckBox box;
        ETLocrAPI::instance()->setUploadCheckBox(&box);
        ZelkScriptedRequester scripted;
        // Answers are queued before the box is ticked, because ticking opens the dialogs: the
        // first cancels the login, the second confirms the notice that follows.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Abbruch"))
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        box.setChecked(true);
        ETLocrAPI::instance()->setUploadCheckBox(nullptr);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 2);
        QCOMPARE(scripted.requests().first().title, QStringLiteral("Anmelden"));
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Hinweis"));
        QCOMPARE(scripted.lastRequest().text, QStringLiteral("Kein einloggen möglich"));
        QVERIFY(!box.isChecked());
        QVERIFY(!ETLocrAPI::instance()->uploadPhotosToService());
        // Empty rather than "alt": the cancelled login also clears what the document held before.
        QVERIFY(m_model->locrServiceData()->isEmpty());
    }

    void tickingWithLoginKeepsOnlyTheUser()
    {
        storeLogin(QStringLiteral("anna"), QStringLiteral("geheim"));
        // init() logged out and blanked the name, so the login just stored has to be read in
        // before the box is ticked.
        ETLocrAPI::instance()->loadSettings();
        QCheckBox box;
        ETLocrAPI::instance()->setUploadCheckBox(&box);
        ZelkScriptedRequester scripted;
        box.setChecked(true);
        // No answers are scripted here; a count of 0 shows that the stored login sufficed without
        // a dialog.
        QCOMPARE(scripted.count(), 0);
        QVERIFY(box.isChecked());
        QCOMPARE(*m_model->locrServiceData(), ETLocrServiceData(QStringLiteral("anna"), QString(), QString()));
        box.setChecked(false);
        ETLocrAPI::instance()->setUploadCheckBox(nullptr);
        QVERIFY(m_model->locrServiceData()->isEmpty());
    }

    void restoringTheBoxLeavesTheDocument()
    {
        QCheckBox box;
        ETLocrAPI::instance()->setUploadCheckBox(&box);
        ZelkScriptedRequester scripted;
        // Unlike setChecked(true) in the tests above, this call ticks the box without asking for a
        // login, although none is stored, and without replacing "alt".
        ETLocrAPI::instance()->setUploadAfterOrderChecked(true);
        ETLocrAPI::instance()->setUploadCheckBox(nullptr);
        QVERIFY(box.isChecked());
        QCOMPARE(scripted.count(), 0);
        QCOMPARE(m_model->locrServiceData()->first(), QStringLiteral("alt"));
    }

    // An empty key means that the item is expected to carry no locr data at all, not even the
    // user.
    void orderedItemCarriesUserAndKey_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("key");
        QTest::newRow("logged in") << QStringLiteral("geheim") << QStringLiteral("K");
        QTest::newRow("password not accepted") << QStringLiteral("falsch") << QString();
        QTest::newRow("no password stored") << QString() << QString();
    }
    void orderedItemCarriesUserAndKey()
    {
        QFETCH(QString, password);
        QFETCH(QString, key);
        if (!password.isEmpty())
            ETSecretStore::instance()->setPassword(ETLocrAPI::passwordSecretName(QStringLiteral("anna")), password);
        // The document names only the user; the key K appears nowhere in it, so it has to be
        // obtained while the order is made.
        m_model->setLocrServiceData(ETLocrServiceData(QStringLiteral("anna"), QString(), QString()));
        DocumentTestSupport::RecordingLoader loader;
        ETOrder* order = ETOrderGroup::instance()->orderForKeyAccount(7102);
        QVERIFY(order);
        QVERIFY(QDir().mkpath(ETImageDiskHandlingPool::instance()->imageFolder()));
        QVERIFY(ETPhotoFunController::instance()->addToCart());
        auto* line = qobject_cast<ETOrderItem*>(order->itemList()->last());
        QVERIFY(line);
        ETOrderableItem* item = line->orderableItem();
        // Copied by value because the item is deleted before the comparison. The cleanup comes
        // first since a failing QCOMPARE returns at once and would leave the line in the order for
        // the next row.
        const ETLocrServiceData carried = item->locrServiceData();
        order->removeAll();
        delete item;
        QCOMPARE(carried, key.isEmpty() ? ETLocrServiceData()
                                        : ETLocrServiceData(QStringLiteral("anna"), QString(), key));
    }
};

ZELK_TEST_MAIN(TestLocrUploadAfterOrder)
#include "tst_locruploadafterorder.moc"
