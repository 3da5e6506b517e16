// The cart page of a generic edition: the order wizard starts only when the
// first key account of the edition sells every product in the cart.
#include "CartTestSupport.h"
#include "ETCartNavigation.h"
#include "ETImage.h"
#include "ETKeyAccountManager.h"
#include "ETOrder.h"
#include "ETOrderDisplayController.h"
#include "ETOrderGroup.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include <memory>

namespace {

// Reports an accepted order whenever it is run. The test expects the count to stay 0, so the
// refusal has to come before the wizard is called.
class OrderDisplayGenericAccess : public ETCartNavigation
{
public:
    int runOrderWizard() override
    {
        ++wizards;
        return 1;
    }
    int wizards = 0;
};

} // namespace

// Swaps the key account file for that of a generic edition whose first key account is 7002, then
// puts a product into the order of 7001. Starting the wizard must end in one message box, with the
// cart unchanged.
class TestOrderDisplayGeneric : public QObject
{
    Q_OBJECT

    std::unique_ptr<ETImage> m_picture;
    OrderDisplayGenericAccess m_access;

private slots:
    void initTestCase()
    {
        QVERIFY(CartTest::setUpLineResources());
        const QString keyAccounts = ETPlatformIndependent::instance()->resourceDir() + QStringLiteral("/keyaccount.xml");
        // QFile::copy does not overwrite an existing file, so the old one has to go first.
        QVERIFY(QFile::remove(keyAccounts));
        QVERIFY(QFile::copy(ZelkTest::fixture(QStringLiteral("cart/generic/keyaccount.xml")), keyAccounts));
        // This check and the next prove that the manager works with the swapped file. Otherwise
        // the test below could run against the ordinary edition and mean nothing.
        QVERIFY(ETKeyAccountManager::instance()->isGeneric());
        // value(0) yields 0 for an empty list, so a missing key account fails the comparison
        // instead of reading out of range.
        QCOMPARE(ETKeyAccountManager::instance()->keyAccountNumbers().value(0), 7002);
        const QString photo = CartTest::writePhoto(QStringLiteral("a.jpg"));
        QVERIFY(!photo.isEmpty());
        m_picture = std::make_unique<ETImage>(QFileInfo(photo));
        ETCartNavigation::install(&m_access);
    }

    void cleanupTestCase()
    {
        // Empties the cart while m_picture, whose raw pointer went into addItem, is still alive.
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ETCartNavigation::install(nullptr);
    }

    void productOfAnotherPartnerBlocksTheWizard()
    {
        ETOrder* premium = ETOrderGroup::instance()->orderForKeyAccount(7001);
        QVERIFY(premium);
        QVERIFY(premium->addItem(m_picture.get(), ETProductRegistry::instance()->productById(1130), 1));
        ZelkScriptedRequester scripted;
        // The answer must be queued before startWizard, which opens the message box and waits for
        // it.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ZelkTest::MessageRecorder recorder;
        ETOrderDisplayController::instance()->startWizard();
        QCOMPARE(m_access.wizards, 0);
        // The refused order keeps its line, so the user can still change partner or product.
        QCOMPARE(premium->count(), 1);
        QCOMPARE(recorder.count(QStringLiteral("Produkt wird von diesem Keyaccount nicht unterstuetzt.")), 1);
        QCOMPARE(scripted.requests().size(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Produkt kann nicht bestellt werden"));
        QCOMPARE(scripted.lastRequest().text,
                 QStringLiteral("Es ist ein Fehler aufgetreten. Der gewählte Partner unterstützt eines der Produkte "
                                "nicht.Bitte wählen sie einen anderen Partner."));
    }
};

ZELK_TEST_MAIN(TestOrderDisplayGeneric)
#include "tst_orderdisplaygeneric.moc"
