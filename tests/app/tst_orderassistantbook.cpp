// A photo book that the book assistant made, ordered online through the
// whole program against the demo lab: the pictures the program was started
// with, a new book from the start page, the assistant chosen in the menu
// "Fenster" and "Fotobuch erstellen" pressed in its dialog; the book goes
// into the cart and a new customer orders it through the wizard. The order
// arrives whole: the declaration names the prepared files and the lab's
// print contents by valid content paths only, every prepared file arrives,
// and the wizard ends on its last page without a message. Screenshots are
// kept when ZELK_SCREENSHOTS names a folder.
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETAutoBookDialog.h"
#include "ETImageDiskHandlingPool.h"
#include "ETKeyAccountTexts.h"
#include "ETOrder.h"

#include <QDomDocument>
#include <QMainWindow>
#include <QRegularExpression>

#include <mutex>

namespace {

// The "filename" attributes below the element, as written.
void orderAssistantBookFileNames(const QDomElement& element, QStringList* names)
{
    const QString name = element.attribute(QStringLiteral("filename"));
    if (element.hasAttribute(QStringLiteral("filename")))
        names->append(name);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        orderAssistantBookFileNames(child, names);
}

} // namespace

class TestOrderAssistantBook : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QString m_received;
    QString m_orderFolder;
    QStringList m_pictures;
    std::mutex m_mutex;
    QMap<QString, OrderEndToEnd::FileSum> m_atUpload;

private slots:
    void initTestCase()
    {
        const QString resources = DemoResources::useCopy();
        QVERIFY(!resources.isEmpty());
        ETAppearanceConfig::instance()->load();
        m_received = ZelkTest::makeTempDir(QStringLiteral("received"));
        m_orderFolder = ETImageDiskHandlingPool::defaultOrderFolderPath();
        const auto filesAtUpload = [this] {
            const auto sums = OrderEndToEnd::fileSums(m_orderFolder);
            std::scoped_lock lock(m_mutex);
            m_atUpload = sums;
        };
        QVERIFY(OrderEndToEnd::startOrderLab(m_labs, resources, m_received, filesAtUpload));
        QStringList errors;
        m_pictures = OrderEndToEnd::startProgramForOrders(QSize(1280, 1024), &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void assistantsBookArrivesWhole()
    {
        // A new book, filled by the assistant through its dialog.
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        {
            ZelkScriptedRequester scripted;
            scripted.setOnDialog([](QDialog* window) {
                if (qobject_cast<ETAutoBookDialog*>(window))
                    AppTest::shot(window, QStringLiteral("assistantbook-dialog"));
            });
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Fotobuch erstellen"));
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Fenster"),
                                             ETKeyAccountTexts::instance()->text(4) + QStringLiteral("...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QVERIFY(!OrderEndToEnd::picturesInBook().isEmpty());
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("assistantbook-book"));
        QVERIFY(OrderEndToEnd::openBookIntoCart());
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        ETOrderGroup* cart = ETOrderGroup::instance();
        const QList<ETOrder*> ordered = cart->nonEmptyOrders();
        QCOMPARE(ordered.size(), 1);
        m_labs.clear();

        const QString failed = OrderEndToEnd::orderToTheEnd(120000, [](ETOrderWizard* wizard, const QString& page) {
            AppTest::shot(wizard, QStringLiteral("assistantbook-") + page);
        });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        // Every part of the declaration names a prepared file or a print
        // content by a full content path.
        QStringList declared;
        for (const QDomDocument& declaration : OrderEndToEnd::receivedDeclarations(m_labs.lab(0)))
            orderAssistantBookFileNames(declaration.documentElement(), &declared);
        QVERIFY(!declared.isEmpty());
        static const QRegularExpression contentPath(QStringLiteral("^\\$CONTENT/[^/]+/([^/]+/)*[^/]+$"));
        QStringList prepared;
        for (const QString& name : std::as_const(declared)) {
            if (name.startsWith(QLatin1String("$CONTENT/")))
                QVERIFY2(contentPath.match(name).hasMatch(), qPrintable(name));
            else
                prepared << QFileInfo(name).fileName();
        }
        QVERIFY2(prepared.size() >= 2, qPrintable(declared.join(QLatin1Char(' '))));
        // The prepared files arrived as they lay in the order folder.
        QMap<QString, OrderEndToEnd::FileSum> sent;
        {
            std::scoped_lock lock(m_mutex);
            sent = m_atUpload;
        }
        QMap<QString, OrderEndToEnd::FileSum> sentByName;
        for (auto it = sent.cbegin(); it != sent.cend(); ++it)
            sentByName.insert(QFileInfo(it.key()).fileName(), it.value());
        const auto received = OrderEndToEnd::fileSums(m_received + QStringLiteral("/order-1"));
        for (const QString& name : std::as_const(prepared)) {
            QVERIFY2(received.contains(name), qPrintable(name));
            QVERIFY2(received.value(name) == sentByName.value(name), qPrintable(name));
        }
        QCOMPARE(ordered.first()->count(), 0);
    }
};

ZELK_TEST_MAIN(TestOrderAssistantBook)
#include "tst_orderassistantbook.moc"
