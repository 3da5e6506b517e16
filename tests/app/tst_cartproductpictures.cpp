// The picture of each photo product on the cart page, as a user meets it
// in the program's main window against the local lab: a mug, a photo book
// and a desk calendar made from holiday photos go into the cart through the
// end-of-editing window; the cart page's "Details" row of each shows the
// product's 60 x 60 picture, made of the product as it went into the cart.
// Closed with "Warenkorb speichern", the program's work folder gone, the
// next start restores the cart and the rows show the pictures again.
// Screenshots of the cart page are kept when ZELK_SCREENSHOTS names a
// folder.
#include "CartOrdersSupport.h"
#include "EditorProductsSupport.h"
#include "OrderEndToEndSupport.h"
#include "ZelkTestLab.h"

#include "ETItemPrintFun.h"
#include "ETOrder.h"
#include "ETOrderItem.h"
#include "ETOrderSaver.h"
#include "ETPhotoFunModel.h"
#include "ETProductType.h"
#include "ETTextNoNavigateBrowser.h"
#include "ETXMLFileReaders.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTimer>

namespace {

// The pictures of the photo products' lines, in the cart's order.
QStringList cartPicturesOfLines()
{
    QStringList files;
    for (ETOrder* order : ETOrderGroup::instance()->nonEmptyOrders()) {
        for (ETOrderItem* line : order->orderItems()) {
            if (auto* product = qobject_cast<ETItemPrintFun*>(line->orderableItem()))
                files << product->pictureFile();
        }
    }
    return files;
}

// The picture of the cart's photo product of the type; empty when none.
QString cartPicturesOfProduct(const QString& type)
{
    for (ETOrder* order : ETOrderGroup::instance()->nonEmptyOrders()) {
        for (ETOrderItem* line : order->orderItems()) {
            auto* product = qobject_cast<ETItemPrintFun*>(line->orderableItem());
            if (product && product->model() && product->model()->productType().name() == type)
                return product->pictureFile();
        }
    }
    return QString();
}

// The pixels of the picture within 24 of the colour on each channel.
int cartPicturesNear(const QImage& picture, const QColor& colour)
{
    int near = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            near += qAbs(pixel.red() - colour.red()) <= 24 && qAbs(pixel.green() - colour.green()) <= 24
                    && qAbs(pixel.blue() - colour.blue()) <= 24;
        }
    }
    return near;
}

// What keeps the cart page's summary from showing each of the pictures:
// a file the summary names no picture of, or one the browser does not load
// as a picture of 60 x 60 with more than white in it. Empty when it shows
// them all.
QStringList cartPicturesNotShown(const QStringList& files)
{
    ETTextNoNavigateBrowser* summary = CartOrders::summary();
    if (!summary || !summary->isVisible())
        return {QStringLiteral("no cart summary shows")};
    QTextDocument* document = summary->document();
    QStringList named;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                named << format.toImageFormat().name();
        }
    }
    QStringList faults;
    for (const QString& file : files) {
        const QUrl address = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
        if (file.isEmpty() || !named.contains(address.toString())) {
            faults << QStringLiteral("not named: ") + file;
            continue;
        }
        const QVariant loaded = document->resource(QTextDocument::ImageResource, address);
        QImage image = loaded.value<QImage>();
        if (image.isNull() && loaded.canConvert<QByteArray>())
            image = QImage::fromData(loaded.toByteArray());
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                coloured += image.pixelColor(x, y).lightness() < 235 ? 1 : 0;
        }
        if (image.size() != QSize(60, 60) || coloured < 60 * 60 / 20)
            faults << QStringLiteral("%1: %2 x %3, %4 coloured pixels")
                          .arg(file)
                          .arg(image.width())
                          .arg(image.height())
                          .arg(coloured);
    }
    return faults;
}

} // namespace

class TestCartProductPictures : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QStringList m_pictures;

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        // As the program starts: the saved cart is offered (there is none).
        ZelkScriptedRequester scripted;
        QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
        QCOMPARE(scripted.count(), 0);
    }

    void eachProductShowsItsPicture()
    {
        // A mug with a photo, into the cart.
        QVERIFY(EditorProducts::start(QStringLiteral("ZGE001,ZGE011,ZGE012: normal"), QStringLiteral("Fototasse")));
        QVERIFY(EditorProducts::dropPhoto(m_pictures.at(0)));
        QVERIFY(OrderEndToEnd::openBookIntoCart());
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
        // A photo book and a desk calendar.
        QVERIFY(OrderEndToEnd::productIntoCart(QStringLiteral("BKQ6"), m_pictures.mid(1, 3)));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")));
        QVERIFY(CartOrders::calendarIntoCart(m_pictures.mid(4, 2)));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);

        const QStringList lines = cartPicturesOfLines();
        QCOMPARE(lines.size(), 3);
        for (const QString& file : lines)
            QVERIFY2(!file.isEmpty() && QFileInfo(file).isFile(), qPrintable(file));
        QTRY_VERIFY2(cartPicturesNotShown(lines).isEmpty(), qPrintable(cartPicturesNotShown(lines).join(QLatin1Char('\n'))));
        // The mug's picture shows the mug with the photo on it.
        const QString mug = cartPicturesOfProduct(QStringLiteral("ZGE001"));
        QVERIFY(!mug.isEmpty());
        QVERIFY2(cartPicturesNear(QImage(mug), QImage(m_pictures.at(0)).pixelColor(10, 10)) >= 4, qPrintable(mug));
        AppTest::windowShot(QStringLiteral("cart-product-pictures"));
        if (QScrollBar* scroll = CartOrders::summary()->verticalScrollBar()) {
            scroll->setValue(scroll->maximum());
            AppTest::windowShot(QStringLiteral("cart-product-pictures-gift"));
        }
    }

    void thePicturesComeBackWithTheKeptCart()
    {
        QMainWindow* window = ETRoot::mainWindow();
        const QStringList before = cartPicturesOfLines();
        QCOMPARE(before.size(), 3);
        // The quit empties the cart; the cart file keeps it. The work folder
        // the pictures were made in does not outlive the session.
        QVERIFY(CartOrders::quitSavingTheCart());
        for (const QString& file : before)
            QFile::remove(file);
        const QDomElement saved = readXmlFile(ETOrderSaver::lastOrderFile());
        QCOMPARE(saved.elementsByTagName(QStringLiteral("printfun")).size(), 3);

        // The next start restores it; every row shows its picture again.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        QTimer::singleShot(500, ETOrderSaver::instance(), &ETOrderSaver::restoreAll);
        QTRY_COMPARE(scripted.count(), 1);
        QTRY_COMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeCart);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(ETOrderGroup::instance()->count(), 3);
        const QStringList after = cartPicturesOfLines();
        QCOMPARE(after.size(), 3);
        QTRY_VERIFY2(cartPicturesNotShown(after).isEmpty(), qPrintable(cartPicturesNotShown(after).join(QLatin1Char('\n'))));
        AppTest::windowShot(QStringLiteral("cart-product-pictures-restored"));
    }
};

ZELK_TEST_MAIN(TestCartProductPictures)
#include "tst_cartproductpictures.moc"
