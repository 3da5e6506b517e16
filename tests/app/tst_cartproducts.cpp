// Two products made one after the other in the editor, offscreen, against
// the local lab: a photo book goes into the cart, "Gehe zu > Zur
// Produktauswahl wechseln" leads back to the start page, a desk calendar is
// made and goes into the cart too. The book keeps its pages and pictures
// although the editor went on to the calendar; closing with "Warenkorb
// speichern" keeps both, the next start restores both, and the order wizard
// sends both to the lab, each with all its pages and pictures. Screenshots
// of the cart are kept when ZELK_SCREENSHOTS names a folder.
#include "CartOrdersSupport.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkTestLab.h"

#include "DemoResources.h"
#include "ETAppearanceConfig.h"
#include "ETImageDiskHandlingPool.h"
#include "ETItemPrintFun.h"
#include "ETMainWindow.h"
#include "ETOrder.h"
#include "ETOrderItem.h"
#include "ETOrderSaver.h"
#include "ETTextNoNavigateBrowser.h"
#include "ETXMLFileReaders.h"

#include <QDomDocument>
#include <QMainWindow>
#include <QMap>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include <mutex>

namespace {

// A cart line's photo product: its product type and the pictures lying on
// its pages (by their file names: the cart keeps copies of its own).
struct CartProductsLine
{
    QString type;
    QStringList pictures;
    int pages = 0;
};

QList<CartProductsLine> cartProductsLines()
{
    QList<CartProductsLine> lines;
    for (ETOrder* order : ETOrderGroup::instance()->nonEmptyOrders()) {
        for (ETOrderItem* line : order->orderItems()) {
            auto* product = qobject_cast<ETItemPrintFun*>(line->orderableItem());
            ETPhotoFunModel* document = product ? product->model() : nullptr;
            CartProductsLine found;
            if (document) {
                found.type = document->productType().name();
                found.pages = document->numberOfPages();
                for (ETImage* picture : document->usedImages()) {
                    if (picture && QFileInfo::exists(picture->absoluteFilePath()))
                        found.pictures << picture->fileInfo().fileName();
                }
                found.pictures.sort();
            }
            lines << found;
        }
    }
    return lines;
}

// The file names of pictures as a product's copies name them: a copy may
// carry "_<n>" before its suffix.
QStringList cartProductsNames(const QStringList& pictures)
{
    QStringList names;
    for (const QString& picture : pictures)
        names << QFileInfo(picture).completeBaseName();
    names.sort();
    return names;
}

bool cartProductsSameNames(QStringList found, const QStringList& wanted)
{
    for (QString& name : found) {
        name = QFileInfo(name).completeBaseName();
        const qsizetype underscore = name.lastIndexOf(QLatin1Char('_'));
        if (underscore > 0 && !wanted.contains(name))
            name = name.left(underscore);
    }
    found.sort();
    return found == wanted;
}

} // namespace

class TestCartProducts : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QString m_resources;
    QString m_received;
    QString m_orderFolder;
    QStringList m_pictures;
    std::mutex m_mutex;
    QMap<QString, OrderEndToEnd::FileSum> m_atUpload;

    QStringList bookPictures() const { return m_pictures.mid(0, 6); }
    QStringList calendarPictures() const { return m_pictures.mid(6, 3); }

private slots:
    void initTestCase()
    {
        m_resources = DemoResources::useCopy();
        QVERIFY(!m_resources.isEmpty());
        ETAppearanceConfig::instance()->load();
        m_received = ZelkTest::makeTempDir(QStringLiteral("received"));
        m_orderFolder = ETImageDiskHandlingPool::defaultOrderFolderPath();
        const auto filesAtUpload = [this] {
            const auto sums = OrderEndToEnd::fileSums(m_orderFolder);
            std::scoped_lock lock(m_mutex);
            m_atUpload.insert(sums);
        };
        QVERIFY(OrderEndToEnd::startOrderLab(m_labs, m_resources, m_received, filesAtUpload));
        QStringList errors;
        m_pictures = OrderEndToEnd::startProgramForOrders(QSize(1280, 1024), &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        // As the program starts: the saved cart is offered (there is none).
        ZelkScriptedRequester scripted;
        QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
        QCOMPARE(scripted.count(), 0);
    }

    void bothProductsStayInTheCart()
    {
        QVERIFY(OrderEndToEnd::productIntoCart(QStringLiteral("BKQ6"), bookPictures()));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
        QVERIFY(OrderEndToEnd::productIntoCart(QStringLiteral("YRQ9"), calendarPictures(), 1));
        QCoreApplication::processEvents();
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("cart-two-products"));

        const QList<CartProductsLine> lines = cartProductsLines();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).type, QStringLiteral("BKQ6"));
        QVERIFY2(cartProductsSameNames(lines.at(0).pictures, cartProductsNames(bookPictures())),
                 qPrintable(lines.at(0).pictures.join(QLatin1Char(' '))));
        QCOMPARE(lines.at(1).type, QStringLiteral("YRQ9"));
        QVERIFY2(cartProductsSameNames(lines.at(1).pictures, cartProductsNames(calendarPictures())),
                 qPrintable(lines.at(1).pictures.join(QLatin1Char(' '))));
        // The cart page names both.
        auto* summary = ETRoot::mainWindow()->findChild<ETTextNoNavigateBrowser*>();
        QVERIFY(summary);
        const QString shown = summary->toPlainText();
        QVERIFY2(shown.contains(QStringLiteral("Fotobuch")) && shown.contains(QStringLiteral("Tischkalender")),
                 qPrintable(shown));
    }

    void bothComeBackAtTheNextStart()
    {
        QMainWindow* window = ETRoot::mainWindow();
        // The quit empties the cart; the file keeps it.
        QVERIFY(CartOrders::quitSavingTheCart());
        const QDomElement saved = readXmlFile(ETOrderSaver::lastOrderFile());
        QCOMPARE(saved.elementsByTagName(QStringLiteral("printfun")).size(), 2);

        // The next start offers it.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        QTimer::singleShot(500, ETOrderSaver::instance(), &ETOrderSaver::restoreAll);
        QTRY_COMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().text, QStringLiteral("<qt>Soll der gespeicherte Warenkorb wiederhergestellt werden?</qt>"));
        QTRY_COMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        AppTest::shot(window, QStringLiteral("cart-restored"));
        const QList<CartProductsLine> lines = cartProductsLines();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).type, QStringLiteral("BKQ6"));
        QVERIFY2(cartProductsSameNames(lines.at(0).pictures, cartProductsNames(bookPictures())),
                 qPrintable(lines.at(0).pictures.join(QLatin1Char(' '))));
        QCOMPARE(lines.at(1).type, QStringLiteral("YRQ9"));
        QVERIFY2(cartProductsSameNames(lines.at(1).pictures, cartProductsNames(calendarPictures())),
                 qPrintable(lines.at(1).pictures.join(QLatin1Char(' '))));
    }

    void bothReachTheLab()
    {
        const QList<CartProductsLine> ordered = cartProductsLines();
        QCOMPARE(ordered.size(), 2);
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        m_labs.clear();
        ZelkScriptedRequester scripted;
        // The program's update check after an online order.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        OrderWizardTest::Driver driver;
        driver.timeoutMs = 180000;
        QVERIFY(OrderEndToEnd::clickCartStart());
        QVERIFY2(!driver.timedOut, qPrintable(driver.log.join(QLatin1Char('\n'))));
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QVERIFY2(driver.pages.endsWith(QStringLiteral("NetFinal")), qPrintable(driver.pages.join(QLatin1Char(' '))));

        // One declaration per product, in cart order, each lands in its own
        // folder of the lab with every file it names, intact.
        QList<QDomDocument> declarations;
        for (const ZelkHttpServer::Request& request : m_labs.lab(0).requests()) {
            QDomDocument declaration;
            if (request.root == "orderdeclaration_request" && declaration.setContent(request.body))
                declarations << declaration;
        }
        QCOMPARE(declarations.size(), 2);
        QMap<QString, OrderEndToEnd::FileSum> sent;
        {
            std::scoped_lock lock(m_mutex);
            sent = m_atUpload;
        }
        for (qsizetype i = 0; i < declarations.size(); ++i) {
            const QDomElement root = declarations.at(i).documentElement();
            QCOMPARE(root.elementsByTagName(QStringLiteral("orderposition")).size(), 1);
            QStringList declared;
            OrderEndToEnd::declaredFiles(root, &declared);
            const QString folder = m_received + QStringLiteral("/order-%1").arg(i + 1);
            const auto received = OrderEndToEnd::fileSums(folder);
            for (const QString& name : std::as_const(declared)) {
                QVERIFY2(received.contains(name), qPrintable(name + QStringLiteral(" not in ") + folder));
                bool intact = false;
                for (auto it = sent.cbegin(); it != sent.cend(); ++it)
                    intact = intact || (QFileInfo(it.key()).fileName() == name && it.value() == received.value(name));
                QVERIFY2(intact, qPrintable(name));
            }
            // The product's project copy, "data.qpt" in each order (each
            // product is an order of its own): every page, and every
            // picture lying on them sent beside it.
            const QStringList projects = declared.filter(QRegularExpression(QStringLiteral("^data(_\\d+)?\\.qpt$")));
            QCOMPARE(projects, QStringList{QStringLiteral("data.qpt")});
            QDomDocument project;
            QVERIFY(project.setContent(ZelkTest::readFile(folder + QLatin1Char('/') + projects.first())));
            const QDomElement book = project.documentElement();
            QCOMPARE(book.attribute(QStringLiteral("productname")), ordered.at(i).type);
            QCOMPARE(book.elementsByTagName(QStringLiteral("page")).size(), ordered.at(i).pages);
            // The frames holding a picture (the calendar's empty frames name none).
            const QDomNodeList images = book.elementsByTagName(QStringLiteral("image"));
            QStringList pictureFiles;
            for (int k = 0; k < images.size(); ++k) {
                if (images.at(k).toElement().hasAttribute(QStringLiteral("filename")))
                    pictureFiles << images.at(k).toElement().attribute(QStringLiteral("filename"));
            }
            QCOMPARE(pictureFiles.size(), ordered.at(i).pictures.size());
            for (const QString& name : std::as_const(pictureFiles))
                QVERIFY2(declared.contains(name) && received.contains(name), qPrintable(name));
        }
        // Both lines went with the order.
        QVERIFY(ETOrderGroup::instance()->isEmpty());
    }
};

ZELK_TEST_MAIN(TestCartProducts)
#include "tst_cartproducts.moc"
