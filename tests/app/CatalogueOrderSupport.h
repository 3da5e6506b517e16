// The demo catalogue's products taken from their start tile to the lab, the
// way a new user takes them, for the table tests tst_catalogueorder*.cpp:
// one row per product the start page offers (each tile, each product a
// tile's choice offers, each binding, mug colour and size, the framed
// picture in another frame and made into the other wall products, the
// assistants' products) and one per order way. A row makes its product through the
// main window only (tiles, panels, drops, keys, menus), saves it, closes
// it and opens it again from "Zuletzt geöffnet", puts it into the cart and
// orders it through the wizard; then what the lab received is held against
// the product: every page, every frame's picture (by its pixels, the
// photos being camera JPEGs of several EXIF orientations with four
// coloured quarters each), every text, every calendar month with its grid,
// the declared file sizes and the bill. Every check that fails says which
// product and what differs.
#pragma once

#include "AppTestSupport.h"
#include "CartOrdersSupport.h"
#include "OrderEndToEndSupport.h"
#include "OrderWizardTestDriver.h"
#include "ZelkLabXtci.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"
#include "DemoResources.h"
#include "../images/JpegBuilder.h"

#include "ETActionRegistry.h"
#include "ETApplicationController.h"
#include "ETCDBurnerIsoImage.h"
#include "ETConfigEditor.h"
#include "ETDVDModeController.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETImageDiskHandlingPool.h"
#include "ETImageListView.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderListView.h"
#include "ETPDFPrinter.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerPageCount.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPageListView.h"
#include "ETPhotoFunText.h"
#include "ETProductType.h"
#include "ETProgramMode.h"
#include "ETProgramStartHandler.h"
#include "ETRoot.h"
#include "ETStartScreen.h"
#include "ETStartScreenAction.h"
#include "ETStartScreenActionCreate.h"
#include "ETStartScreenButton.h"
#include "ETStartScreenSideWidget.h"
#include "ETStartScreenTabWidget.h"
#include "ETTemplate.h"
#include "ETTemplateFrame.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"
#include "ETTextNoNavigateBrowser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

namespace CatalogueOrder {

// ---- the table

enum class Kind { Book, Calendar, Gift, Prints, Dvd };
enum class Way { Online, CdBurntHere, CdByMail };

// One product of the demo catalogue as a user makes and orders it.
struct Row
{
    // The row's name in the test's output.
    QString name;
    // The start tile's action ("<ids>: <theme>") and, for a tile offering a
    // choice of products, the product chosen in its window.
    QString tile;
    QString choice;
    Kind kind = Kind::Book;
    // The product type in the cart and in the order.
    QString type;
    // Chosen in the product properties: binding, gift size, mug colour,
    // the group and size of a wall decoration.
    QString binding;
    QString size;
    QString variant;
    QString decoGroup;
    QString decoSize;
    // The frame dragged from the "Rahmen" dock onto the decoration's page.
    QString frame;
    // Made by the product's assistant instead of by hand.
    bool assistant = false;
    // The cart line as the catalogue names and prices it (one piece).
    QString cartName;
    int price = 0;
    Way way = Way::Online;
    // What the order file names a book or calendar as ("fotobooksize"):
    // the book's format and binding, the calendar's kind.
    QString identifier;
    // The article code an earlier edition saved the project under: the file
    // is made to say so before it is opened again, and the product opened
    // must still be the row's.
    QString savedAs;
};

inline QList<Row> rows()
{
    const auto row = [](const QString& name, const QString& tile, Kind kind, const QString& type,
                        const QString& cartName, int price) {
        Row made;
        made.name = name;
        made.tile = tile;
        made.kind = kind;
        made.type = type;
        made.cartName = cartName;
        made.price = price;
        return made;
    };
    const QString mugs = QStringLiteral("ZGE001,ZGE011,ZGE012: normal");
    QList<Row> table;
    table << row(QStringLiteral("Fotobuch A4 Hardcover"), QStringLiteral("BKQ6: normal"), Kind::Book,
                 QStringLiteral("BKQ6"), QStringLiteral("Fotobuch A4 Hardcover 24 Seiten"), 2999);
    Row softcover = row(QStringLiteral("Fotobuch A4 Softcover"), QStringLiteral("BKQ6: normal"), Kind::Book,
                        QStringLiteral("BKQ14"), QStringLiteral("Fotobuch A4 Softcover 24 Seiten"), 2499);
    softcover.binding = QStringLiteral("Softcover");
    table << softcover;
    // Earlier demo editions saved the A4 softcover under the A4 hardcover's
    // code.
    Row olderSoftcover = softcover;
    olderSoftcover.name = QStringLiteral("Fotobuch A4 Softcover als BKQ15 gespeichert");
    olderSoftcover.savedAs = QStringLiteral("BKQ15");
    table << olderSoftcover;
    table << row(QStringLiteral("Fotobuch A5 Softcover"), QStringLiteral("BKQ7: normal"), Kind::Book,
                 QStringLiteral("BKQ7"), QStringLiteral("Fotobuch A5 Softcover 24 Seiten"), 1499);
    Row booklet = row(QStringLiteral("Fotoheft A5"), QStringLiteral("BKQ7: normal"), Kind::Book, QStringLiteral("BKQ18"),
                      QStringLiteral("Fotoheft A5 24 Seiten"), 999);
    booklet.binding = QStringLiteral("Heft");
    table << booklet;
    table << row(QStringLiteral("Fotobuch 21x21"), QStringLiteral("BKQ8: normal"), Kind::Book, QStringLiteral("BKQ8"),
                 QStringLiteral("Fotobuch 21x21 Hardcover 24 Seiten"), 2499);
    table << row(QStringLiteral("Themenbuch Hochzeit"), QStringLiteral("BKQ6: hochzeit"), Kind::Book,
                 QStringLiteral("BKQ6"), QStringLiteral("Fotobuch A4 Hardcover 24 Seiten"), 2999);
    table << row(QStringLiteral("Themenbuch Urlaub am Meer"), QStringLiteral("BKQ6: meer"), Kind::Book,
                 QStringLiteral("BKQ6"), QStringLiteral("Fotobuch A4 Hardcover 24 Seiten"), 2999);
    table << row(QStringLiteral("Fotobuch A4 quer"), QStringLiteral("BKQ13: normal"), Kind::Book,
                 QStringLiteral("BKQ13"), QStringLiteral("Fotobuch A4 quer Hardcover 24 Seiten"), 3299);
    Row assistantBook = row(QStringLiteral("Fotobuch A4 vom Assistenten"), QStringLiteral("BKQ6: normal"), Kind::Book,
                            QStringLiteral("BKQ6"), QStringLiteral("Fotobuch A4 Hardcover 24 Seiten"), 2999);
    assistantBook.assistant = true;
    table << assistantBook;

    table << row(QStringLiteral("Wandkalender A4 hoch"), QStringLiteral("YRQ8: normal"), Kind::Calendar,
                 QStringLiteral("YRQ8"), QStringLiteral("Wandkalender A4 hoch"), 1999);
    table << row(QStringLiteral("Tischkalender"), QStringLiteral("YRQ9: normal"), Kind::Calendar,
                 QStringLiteral("YRQ9"), QStringLiteral("Tischkalender"), 1299);
    Row assistantCalendar = row(QStringLiteral("Wandkalender vom Assistenten"), QStringLiteral("YRQ8: normal"),
                                Kind::Calendar, QStringLiteral("YRQ8"), QStringLiteral("Wandkalender A4 hoch"), 1999);
    assistantCalendar.assistant = true;
    table << assistantCalendar;

    Row mug = row(QStringLiteral("Fototasse"), mugs, Kind::Gift, QStringLiteral("ZGE001"), QStringLiteral("Fototasse"), 1299);
    mug.choice = QStringLiteral("Fototasse");
    table << mug;
    Row bigMug = mug;
    bigMug.name = QStringLiteral("Fototasse XL");
    bigMug.size = QStringLiteral("xl");
    bigMug.cartName = QStringLiteral("Fototasse XL");
    bigMug.price = 1599;
    table << bigMug;
    Row colouredMug = row(QStringLiteral("Tasse mit Innenfarbe Grün"), mugs, Kind::Gift, QStringLiteral("ZGE011"),
                          QStringLiteral("Tasse mit Innenfarbe"), 1499);
    colouredMug.choice = QStringLiteral("Tasse mit Innenfarbe");
    colouredMug.variant = QStringLiteral("Grün");
    table << colouredMug;
    Row newMug = row(QStringLiteral("Tasse mit Innenfarbe, neues Modell, Gelb"), mugs, Kind::Gift,
                     QStringLiteral("ZGE012"), QStringLiteral("Tasse mit Innenfarbe, neues Modell"), 1599);
    newMug.choice = QStringLiteral("Tasse mit Innenfarbe, neues Modell");
    newMug.variant = QStringLiteral("Gelb");
    table << newMug;
    table << row(QStringLiteral("Mauspad"), QStringLiteral("ZGE002: normal"), Kind::Gift, QStringLiteral("ZGE002"),
                 QStringLiteral("Mauspad"), 999);
    table << row(QStringLiteral("Bild im Rahmen"), QStringLiteral("30x40QV: normal"), Kind::Gift,
                 QStringLiteral("30x40QV"), QStringLiteral("Bild im Rahmen 30x40"), 1999);
    // Another frame chosen in the "Rahmen" dock: charged as the wooden one
    // is, by the frame article, in the cart and in the bill sent.
    Row silverFrame = table.last();
    silverFrame.name = QStringLiteral("Bild im Rahmen Alu Silber");
    silverFrame.frame = QStringLiteral("Alu Silber");
    table << silverFrame;
    // The framed picture's product panel turns it into a canvas of a size.
    Row squareCanvas = row(QStringLiteral("Leinwand 30x30"), QStringLiteral("30x40QV: normal"), Kind::Gift,
                           QStringLiteral("DKQ101"), QStringLiteral("Leinwand 30x30"), 2999);
    squareCanvas.decoGroup = QStringLiteral("Leinwand");
    squareCanvas.decoSize = QStringLiteral("30 x 30 cm");
    table << squareCanvas;
    Row wideCanvas = squareCanvas;
    wideCanvas.name = QStringLiteral("Leinwand 60x40");
    wideCanvas.type = QStringLiteral("DKQ102");
    wideCanvas.decoSize = QStringLiteral("60 x 40 cm");
    wideCanvas.cartName = QStringLiteral("Leinwand 60x40");
    wideCanvas.price = 4999;
    table << wideCanvas;
    // ... or into a poster, which hangs without the frame.
    Row poster = squareCanvas;
    poster.name = QStringLiteral("Deko-Poster 20x30");
    poster.type = QStringLiteral("20x30QV");
    poster.decoGroup = QStringLiteral("Deko-Poster");
    poster.decoSize = QStringLiteral("20 x 30 cm");
    poster.cartName = QStringLiteral("Poster 20x30");
    poster.price = 499;
    table << poster;

    table << row(QStringLiteral("Premium-Fotos"), QStringLiteral("premiumfoto: normal"), Kind::Prints,
                 QStringLiteral("premiumfoto"), QStringLiteral("10x15 Premium"), 29);
    // Online, picked up at a shop: the price list's cheaper price.
    table << row(QStringLiteral("Standard-Fotos"), QStringLiteral("foto: normal"), Kind::Prints, QStringLiteral("foto"),
                 QStringLiteral("10x15"), 17);
    table << row(QStringLiteral("Poster"), QStringLiteral("poster: normal"), Kind::Prints, QStringLiteral("poster"),
                 QStringLiteral("Poster 20x30"), 499);
    table << row(QStringLiteral("Bilder-DVD"), QStringLiteral("dvd: normal"), Kind::Dvd, QStringLiteral("dvd"),
                 QStringLiteral("Bilder-DVD"), 995);

    // Format and binding of every book, kind of every calendar, one name
    // per product type.
    const QHash<QString, QString> identifiers = {
        {QStringLiteral("BKQ6"), QStringLiteral("A4")},
        {QStringLiteral("BKQ14"), QStringLiteral("A4-SOFTCOVER")},
        {QStringLiteral("BKQ7"), QStringLiteral("A5")},
        {QStringLiteral("BKQ18"), QStringLiteral("A5-HEFT")},
        {QStringLiteral("BKQ8"), QStringLiteral("21x21cm")},
        {QStringLiteral("BKQ13"), QStringLiteral("A4-QUER-HARDCOVER")},
        {QStringLiteral("YRQ8"), QStringLiteral("WANDKALENDER_HOCH")},
        {QStringLiteral("YRQ9"), QStringLiteral("TISCHKALENDER")},
    };
    for (Row& listed : table)
        listed.identifier = identifiers.value(listed.type);

    Row burnt = table.first();
    burnt.name = QStringLiteral("Fotobuch A4 Hardcover auf CD, hier gebrannt");
    burnt.way = Way::CdBurntHere;
    table << burnt;
    Row mailed = table.first();
    mailed.name = QStringLiteral("Fotobuch A4 Hardcover auf CD, per Post");
    mailed.way = Way::CdByMail;
    table << mailed;
    return table;
}

// The rows a class runs, as _data() rows named after the products.
inline void addRows(const std::function<bool(const Row&)>& wanted)
{
    QTest::addColumn<int>("row");
    const QList<Row> table = rows();
    for (int i = 0; i < table.size(); ++i) {
        if (wanted(table.at(i)))
            QTest::newRow(qPrintable(table.at(i).name)) << i;
    }
}

// ---- the photos

// A camera JPEG: stored turned as the camera held it, with the EXIF
// orientation that turns it upright; its upright picture shows four
// coloured quarters.
struct Photo
{
    QString path;
    int orientation = 1;
    // Upright: top left, top right, bottom left, bottom right.
    QList<QColor> quarters;
};

inline const QList<QColor>& palette()
{
    static const QList<QColor> colours{QColor(220, 30, 30),  QColor(30, 170, 40),  QColor(30, 60, 220),
                                       QColor(240, 220, 30), QColor(210, 40, 200), QColor(30, 200, 210),
                                       QColor(245, 245, 245), QColor(20, 20, 20)};
    return colours;
}

// The palette colour nearest to the pixel.
inline int nearestColour(const QColor& pixel)
{
    int best = -1;
    int bestDistance = INT_MAX;
    for (int i = 0; i < palette().size(); ++i) {
        const QColor& c = palette().at(i);
        const int d = (c.red() - pixel.red()) * (c.red() - pixel.red())
            + (c.green() - pixel.green()) * (c.green() - pixel.green())
            + (c.blue() - pixel.blue()) * (c.blue() - pixel.blue());
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// The stored picture of an upright one under the EXIF orientation (1, 3, 6
// or 8): what the camera wrote.
inline QImage storedFor(const QImage& upright, int orientation)
{
    QTransform turn;
    if (orientation == 3)
        turn.rotate(180);
    else if (orientation == 6)
        turn.rotate(-90);
    else if (orientation == 8)
        turn.rotate(90);
    return upright.transformed(turn);
}

inline QByteArray cameraJpeg(const QImage& stored, int orientation, const QDateTime& when)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "JPG", 92);
    JpegBuilder::Tiff tiff(false);
    const int exif = tiff.addIfd();
    tiff.addSubIfd(0, 0x8769, exif);
    tiff.addAscii(0, 0x010F, "Zelkon");
    tiff.addAscii(0, 0x0110, "Zelkon Z10");
    tiff.addShort(0, 0x0112, quint16(orientation));
    tiff.addAscii(exif, 0x9003, when.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toLatin1());
    return bytes.left(2) + JpegBuilder::Jpeg().exif(tiff.build()).bytes() + bytes.mid(2);
}

// Eight small photos of all four orientations, each with its own quarters
// (no photo's quarters are another's turned); the program is not told of
// them. As a camera writes them, the pixels are stored landscape: upright,
// photos of orientation 6 and 8 are portrait.
inline QList<Photo> writePhotos(const QString& folder)
{
    static const int quarters[8][4] = {{0, 1, 2, 3}, {1, 4, 7, 5}, {2, 6, 0, 4}, {3, 5, 1, 7},
                                       {4, 0, 6, 2}, {5, 3, 7, 0}, {6, 2, 3, 1}, {7, 4, 5, 6}};
    static const int orientations[8] = {1, 6, 3, 8, 6, 1, 8, 3};
    QList<Photo> photos;
    for (int i = 0; i < 8; ++i) {
        Photo photo;
        photo.orientation = orientations[i];
        const QSize size = photo.orientation >= 5 ? QSize(160, 224) : QSize(224, 160);
        QImage upright(size, QImage::Format_RGB32);
        QPainter painter(&upright);
        const int w = size.width() / 2;
        const int h = size.height() / 2;
        for (int q = 0; q < 4; ++q) {
            photo.quarters << palette().at(quarters[i][q]);
            painter.fillRect((q % 2) * w, (q / 2) * h, w, h, photo.quarters.last());
        }
        painter.end();
        photo.path = folder + QStringLiteral("/IMG_%1.JPG").arg(4711 + i);
        const QDateTime when(QDate(2026, 6, 20 + i / 3), QTime(9 + i, 15));
        if (!ZelkTest::writeFile(photo.path, cameraJpeg(storedFor(upright, photo.orientation), photo.orientation, when)))
            return {};
        photos << photo;
    }
    return photos;
}

// The quarters a received picture shows, as palette indexes: sampled at the
// middle of each quarter, where a centred cut keeps the photo's quarters.
inline QList<int> quartersOf(const QImage& picture)
{
    QList<int> found;
    if (picture.isNull())
        return found;
    for (int q = 0; q < 4; ++q) {
        const QPoint at(picture.width() * ((q % 2) * 2 + 1) / 4, picture.height() * ((q / 2) * 2 + 1) / 4);
        found << nearestColour(picture.pixelColor(at));
    }
    return found;
}

inline QList<int> quartersOf(const Photo& photo)
{
    QList<int> found;
    for (const QColor& colour : photo.quarters)
        found << nearestColour(colour);
    return found;
}

// The photo whose upright quarters the picture shows; -1 when none.
inline int photoShownBy(const QImage& picture, const QList<Photo>& photos)
{
    const QList<int> shown = quartersOf(picture);
    for (int i = 0; i < photos.size(); ++i) {
        if (quartersOf(photos.at(i)) == shown)
            return i;
    }
    return -1;
}

inline QString quartersText(const QList<int>& quarters)
{
    static const char* names[] = {"rot", "grün", "blau", "gelb", "magenta", "cyan", "weiß", "schwarz"};
    QStringList words;
    for (int q : quarters)
        words << (q >= 0 && q < 8 ? QString::fromUtf8(names[q]) : QStringLiteral("?"));
    return words.join(QLatin1Char('/'));
}

inline QByteArray sha256Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

// ---- the start page

inline ETStartScreen* startScreen()
{
    return ETRoot::mainWindow()->findChild<ETStartScreen*>();
}

// The start page's tiles that make a product: their actions' descriptions.
inline QStringList productTiles()
{
    QStringList tiles;
    ETStartScreen* screen = startScreen();
    for (ETPushButton* button : screen ? screen->startButtons() : QList<ETPushButton*>()) {
        if (auto* create = dynamic_cast<ETStartScreenActionCreate*>(screen->actionOf(button)))
            tiles << create->description();
    }
    return tiles;
}

// Back to the start page by the menu, the product left aside: "Nein" to the
// cart for a product without changes, and a changed one neither saved nor
// put into the cart. True when the start page shows.
inline bool backToStartPage()
{
    ETApplicationController* application = ETApplicationController::instance();
    if (application->currentModeID() == ProgramModeStartPage)
        return true;
    ZelkScriptedRequester scripted;
    ETPhotoFunModel* model = ETPhotoFunController::instance()->photoFunModel();
    if (application->currentModeID() == ProgramModeEditor && model && model->isDirty()) {
        scripted.setOnDialog([](QDialog* dialog) {
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                box->setChecked(false);
        });
        // The window, then the question whether the changes go.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"))
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
    } else {
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
    }
    if (!AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zur Produktauswahl wechseln")))
        application->raiseHomePage();
    return application->currentModeID() == ProgramModeStartPage;
}

// Clicks the tile: the side and the tab that show it first, then the tile
// itself; false when no side and tab show it.
inline bool clickTile(const QString& description)
{
    if (!backToStartPage())
        return false;
    ETStartScreen* screen = startScreen();
    ETPushButton* tile = AppTest::startButton(description);
    if (!screen || !tile)
        return false;
    for (int side = 0; screen->sideColumn()->button(side); ++side) {
        QTest::mouseClick(screen->sideColumn()->button(side), Qt::LeftButton);
        ETStartScreenTabWidget* tabs = screen->tabRows().value(side);
        for (int tab = 0; tabs && tabs->button(tab); ++tab) {
            QTest::mouseClick(tabs->button(tab), Qt::LeftButton);
            QCoreApplication::processEvents();
            if (tile->isVisible()) {
                QTest::mouseClick(tile, Qt::LeftButton);
                QCoreApplication::processEvents();
                return true;
            }
        }
    }
    return false;
}

// ---- the editor

inline ETPhotoFunController* editor()
{
    return ETPhotoFunController::instance();
}

inline ETGraphicsPagesView* canvas()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
}

// Clicks the spread in the storyboard; true when the canvas shows it.
inline bool showSpread(int row)
{
    auto* storyboard = ETRoot::mainWindow()->findChild<ETPhotoFunPageListView*>();
    if (!storyboard || !storyboard->model() || row >= storyboard->model()->rowCount())
        return false;
    // A product of one spread has no storyboard: the editor shows the
    // spread by itself.
    if (storyboard->model()->rowCount() == 1)
        return QTest::qWaitFor([&] { return editor()->doublePageSelectionModel()->currentIndex().row() == row; }, 1000);
    ETDockWidgetManager::instance()->dockWidget(Storyboard)->raise();
    const QModelIndex index = storyboard->model()->index(row, 0);
    // The storyboard lays its spreads out anew after a change of the book:
    // clicked again until the spread is the current one.
    return QTest::qWaitFor([&] {
        storyboard->scrollTo(index);
        QTest::mouseClick(storyboard->viewport(), Qt::LeftButton, Qt::NoModifier, storyboard->visualRect(index).center());
        QCoreApplication::processEvents();
        return editor()->doublePageSelectionModel()->currentIndex().row() == row;
    }, 3000);
}

inline int spreadCount()
{
    auto* storyboard = ETRoot::mainWindow()->findChild<ETPhotoFunPageListView*>();
    return storyboard && storyboard->model() ? storyboard->model()->rowCount() : 0;
}

inline QRect onScreen(ETPhotoFunArea* area)
{
    QGraphicsItem* item = area ? area->graphicsItem() : nullptr;
    if (!canvas() || !item)
        return QRect();
    return canvas()->mapFromScene(item->sceneBoundingRect()).boundingRect();
}

inline void dropFile(const QPoint& at, const QString& file)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    ZelkTest::dropOnto(canvas()->viewport(), at, &data);
    QCoreApplication::processEvents();
}

// The frames of the shown spread (a spread's first page may hold the
// frames of both its pages) and the pictures in them.
inline ETPhotoFunAreaList spreadFrames()
{
    ETPhotoFunAreaList frames;
    for (ETPhotoFunPage* page : editor()->currentDoublePage().pages())
        frames += page->areas().filterByType(IMAGEAREA);
    return frames;
}

inline int spreadPictures()
{
    const ETPhotoFunAreaList frames = spreadFrames();
    return int(std::count_if(frames.cbegin(), frames.cend(), [](ETPhotoFunArea* frame) { return frame->image(); }));
}

// A photo onto the shown page: into the first empty frame lying on it, or
// onto the page where no frame lies on it (the page makes one for the
// photo); a book's cover takes photos only into its layout's frames. False
// with the reason when the photo did not come to lie on the spread.
inline bool dropOntoPage(ETPhotoFunPage* page, const QString& file, bool* dropped, QString* why)
{
    *dropped = false;
    ETGraphicsBackground* target = AppTest::dropTarget(canvas(), page);
    // A desk calendar's back is not printed: it takes no photo.
    if (!target || page->type() == CALENDARBACK)
        return true;
    const QRect pageOnScreen = canvas()->mapFromScene(target->sceneBoundingRect()).boundingRect();
    bool framed = false;
    QPoint at;
    for (ETPhotoFunArea* frame : spreadFrames()) {
        const QRect shown = onScreen(frame);
        if (!pageOnScreen.contains(shown.center()))
            continue;
        framed = true;
        if (!frame->image() && at.isNull())
            at = shown.center();
    }
    if (at.isNull() && (framed || (page->isCover() && page->productType().productKind() == 1)))
        return true;
    if (at.isNull())
        at = pageOnScreen.topLeft() + QPoint(pageOnScreen.width() / 4, pageOnScreen.height() / 4);
    const int before = spreadPictures();
    dropFile(at, file);
    *dropped = true;
    if (spreadPictures() != before + 1) {
        *why = QStringLiteral("page %1 did not take the dropped %2").arg(page->index()).arg(file);
        return false;
    }
    return true;
}

// One photo onto every page of the product that takes one (the photos in
// turn), spread by spread as the storyboard shows them; of a book's many
// inner spreads (the same kind of page over and over) the first and the
// last.
inline bool fillEveryPage(const QList<Photo>& photos, QString* why)
{
    ETPhotoFunModel* model = editor()->photoFunModel();
    const bool book = model->productType().productKind() == 1;
    int next = 0;
    for (int spread = 0; spread < spreadCount(); ++spread) {
        if (book && spread > 1 && spread < spreadCount() - 1)
            continue;
        if (!showSpread(spread)) {
            *why = QStringLiteral("the editor does not show spread %1").arg(spread);
            return false;
        }
        for (ETPhotoFunPage* page : editor()->currentDoublePage().pages()) {
            bool dropped = false;
            if (!dropOntoPage(page, photos.at(next % photos.size()).path, &dropped, why))
                return false;
            next += dropped ? 1 : 0;
        }
    }
    if (model != editor()->photoFunModel()) {
        *why = QStringLiteral("the editor changed its product while the pages were filled");
        return false;
    }
    return next > 0 || (*why = QStringLiteral("no page took a photo"), false);
}

// The frame of that name dragged from the list of the "Rahmen" dock and
// dropped onto the middle of the page; false with the reason when the dock
// does not show, does not offer it or the page does not take it.
inline bool dropFrame(ETPhotoFunPage* page, const QString& name, QString* why)
{
    ETDockWidget* dock = ETDockWidgetManager::instance()->dockWidget(Frame_Selection);
    if (!dock || dock->isHidden())
        return (*why = QStringLiteral("the \"Rahmen\" dock does not show"), false);
    dock->raise();
    auto* list = dock->findChild<ETTemplateListView*>();
    auto* frames = list ? qobject_cast<ETTemplateListModel*>(list->model()) : nullptr;
    QModelIndex named;
    (void)QTest::qWaitFor([&] {
        for (int row = 0; frames && row < frames->rowCount(); ++row) {
            ETTemplate* frame = frames->templateAt(frames->index(row, 0));
            if (frame && frame->name() == name)
                named = frames->index(row, 0);
        }
        return named.isValid();
    }, 3000);
    if (!named.isValid())
        return (*why = QStringLiteral("the \"Rahmen\" dock offers no \"%1\"").arg(name), false);
    ETGraphicsBackground* target = AppTest::dropTarget(canvas(), page);
    if (!target)
        return (*why = QStringLiteral("the canvas shows no page to drop the frame on"), false);
    const std::unique_ptr<QMimeData> dragged(frames->mimeData({named}));
    ZelkTest::dropOnto(canvas()->viewport(), canvas()->mapFromScene(target->sceneBoundingRect().center()),
                       dragged.get());
    QCoreApplication::processEvents();
    if (!page->frame() || page->frame()->name() != name)
        return (*why = QStringLiteral("the page is framed in \"%1\" after \"%2\" was dropped")
                           .arg(page->frame() ? page->frame()->name() : QString(), name),
                false);
    return true;
}

// The list of the "Layout" tab with its dock raised.
inline ETTemplateListView* layoutList()
{
    ETDockWidget* dock = ETDockWidgetManager::instance()->dockWidget(Layout_Selection);
    if (!dock)
        return nullptr;
    dock->raise();
    auto* tabs = dock->findChild<QTabWidget*>();
    if (!tabs)
        return nullptr;
    tabs->setCurrentIndex(0);
    return tabs->widget(0)->findChild<ETTemplateListView*>();
}

inline bool hasTextArea(const ETTemplate* layout)
{
    const ETTemplateAreaList& areas = layout->areas();
    return std::any_of(areas.cbegin(), areas.cend(),
                       [](const ETTemplateAreaDefinition& area) { return area.type() == TEXTAREA; });
}

// Double-clicks the first layout of the "Layout" tab that is wanted
// (applying it to the shown page); false when the tab offers none.
inline bool applyLayout(const std::function<bool(const ETTemplate*)>& wanted)
{
    ETTemplateListView* list = layoutList();
    auto* layouts = list ? qobject_cast<ETTemplateListModel*>(list->model()) : nullptr;
    // The tab fills its list for the shown page as the page changes.
    QTest::qWait(50);
    (void)QTest::qWaitFor([&] { return layouts && layouts->rowCount() > 0; }, 3000);
    for (int row = 0; layouts && row < layouts->rowCount(); ++row) {
        const QModelIndex index = layouts->index(row, 0);
        ETTemplate* layout = layouts->templateAt(index);
        if (!layout || !wanted(layout))
            continue;
        list->scrollTo(index);
        const QPoint at = list->visualRect(index).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        return true;
    }
    return false;
}

inline bool applyLayoutWithText()
{
    return applyLayout(hasTextArea);
}

// Types the text into the text area as a user does: a click into it, all
// of it chosen by keys, the text typed, a click beside the pages.
inline bool typeInto(ETPhotoFunText* text, const QString& typed, QString* why)
{
    const QRect where = onScreen(text);
    if (!where.isValid()) {
        *why = QStringLiteral("the text area is not on the canvas");
        return false;
    }
    QTest::mouseClick(canvas()->viewport(), Qt::LeftButton, Qt::NoModifier, where.center());
    QCoreApplication::processEvents();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : canvas()->viewport();
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    for (const QChar key : typed) {
        target = QApplication::focusWidget() ? QApplication::focusWidget() : canvas()->viewport();
        QTest::keyClicks(target, QString(key));
    }
    QTest::mouseClick(canvas()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(6, canvas()->viewport()->height() / 2));
    QCoreApplication::processEvents();
    if (text->toPlainText() != typed) {
        *why = QStringLiteral("typed \"%1\", the text shows \"%2\"").arg(typed, text->toPlainText());
        return false;
    }
    return true;
}

// The first text area of the product, its spread shown.
inline ETPhotoFunText* firstText()
{
    ETPhotoFunModel* model = editor()->photoFunModel();
    for (int spread = 0; model && spread < spreadCount(); ++spread) {
        for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
            const ETPhotoFunAreaList texts = page->areas().filterByType(TEXTAREA);
            if (texts.isEmpty())
                continue;
            auto* text = qobject_cast<ETPhotoFunText*>(texts.first());
            if (!text || text->isPageNumber())
                continue;
            for (int row = 0; row < spreadCount(); ++row) {
                if (showSpread(row) && editor()->currentDoublePage().pages().contains(page))
                    return text;
            }
        }
    }
    return nullptr;
}

// Chooses the entry of a combo box of the product properties by keys; the
// scripted answer takes the question a binding change asks.
inline bool chooseByKeys(QComboBox* box, const QString& entry)
{
    if (!box || box->findText(entry) < 0)
        return false;
    ETDockWidgetManager::instance()->dockWidget(Product_Properties)->raise();
    QCoreApplication::processEvents();
    box->setFocus();
    const int steps = box->findText(entry) - box->currentIndex();
    for (int i = 0; i < qAbs(steps); ++i)
        QTest::keyClick(box, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    QCoreApplication::processEvents();
    return box->currentText() == entry;
}

// The editor's widget roles of the binding box ("Einband") and of a wall
// decoration's group ("Produkt") and size boxes.
constexpr ETRole BindingBoxRole = 9;
constexpr ETRole DecoGroupBoxRole = 21;
constexpr ETRole DecoSizeBoxRole = 22;

// Starts the assistant from the menu "Fenster" and lets it make the product
// with the photos. Only the program's first assistant finds the pictures
// the program was started with in its pool; a later one starts with an
// empty pool, and the photos are dragged onto it as a user would.
inline bool runAssistant(const QList<Photo>& photos, QString* why)
{
    ZelkScriptedRequester scripted;
    QString dropped;
    scripted.setOnDialog([&photos, &dropped](QDialog* dialog) {
        auto* pool = dialog->findChild<ETImageListView*>(QStringLiteral("pool"));
        if (!pool || !pool->model()) {
            dropped = QStringLiteral("the assistant shows no picture pool");
            return;
        }
        if (pool->model()->rowCount() > 0)
            return;
        QMimeData data;
        QList<QUrl> urls;
        for (const Photo& photo : photos)
            urls << QUrl::fromLocalFile(photo.path);
        data.setUrls(urls);
        if (!ZelkTest::dropOnto(pool->viewport(), pool->viewport()->rect().center(), &data)
            || pool->model()->rowCount() == 0)
            dropped = QStringLiteral("the assistant's empty pool took no photos");
    });
    QAction* assistant = ETActionRegistry::instance()->getAction(41);
    const QString entry = assistant ? assistant->text().remove(QLatin1Char('&')) : QString();
    // Product kind 2: calendars.
    const QString button = editor()->photoFunModel()->productType().productKind() == 2
        ? QStringLiteral("Kalender erstellen")
        : QStringLiteral("Fotobuch erstellen");
    scripted << ZelkScriptedRequester::Answer::buttonText(button);
    if (!AppTest::chooseMenuEntry(QStringLiteral("Fenster"), entry)) {
        *why = QStringLiteral("the menu \"Fenster\" offers no \"%1\"").arg(entry);
        return false;
    }
    if (!scripted.errors().isEmpty()) {
        *why = QStringLiteral("the assistant asked: ") + scripted.errors().join(QLatin1Char('\n'));
        return false;
    }
    if (!dropped.isEmpty())
        return (*why = dropped, false);
    return true;
}

// The months of a new calendar whose pages show no grid, named: the
// calendar's normal pages share its twelve months (one or two pages a
// month, the month's first page naming it), each month wants a grid on one
// of its pages.
inline QStringList monthsWithoutGridInEditor(ETPhotoFunModel* model)
{
    ETPhotoFunPageList normal;
    for (ETPhotoFunPage* page : model->pageListModel()->pages()) {
        if (page->isNormalPage())
            normal << page;
    }
    QStringList missing;
    const QLocale german(QLocale::German, QLocale::Germany);
    const int perMonth = std::max(1, int(normal.size()) / 12);
    for (int m = 0; m < 12; ++m) {
        bool grid = false;
        for (const ETPhotoFunPage* page : normal.mid(m * perMonth, perMonth))
            grid = grid || !page->areas().filterByType(CALENDARIUMAREA).isEmpty();
        const QDate month = normal.value(m * perMonth) ? normal.at(m * perMonth)->calendarMonth()
                                                       : model->startDate().addMonths(m);
        if (!grid)
            missing << QStringLiteral("%1 %2").arg(german.standaloneMonthName(month.month())).arg(month.year());
    }
    return missing;
}

// ---- what the product is

// The saved and reopened product compared page by page: its type, variant
// and size, every page's kind and frame, every area's kind, place, picture
// (by its file's contents), text and the month its calendar grid shows.
inline QStringList describe(ETPhotoFunModel* model)
{
    QStringList lines;
    if (!model)
        return lines;
    lines << QStringLiteral("product %1 variant \"%2\" size \"%3\" start %4")
                 .arg(model->productType().name(), model->productVariant(), model->productParameter(),
                      model->startDate().toString(Qt::ISODate));
    const ETPhotoFunPageList pages = model->pageListModel()->pages();
    for (ETPhotoFunPage* page : pages) {
        QStringList areas;
        ETPhotoFunAreaList stacked = page->areas();
        std::stable_sort(stacked.begin(), stacked.end(),
                         [](ETPhotoFunArea* a, ETPhotoFunArea* b) { return a->zPosition() < b->zPosition(); });
        for (ETPhotoFunArea* area : stacked) {
            const QRect r = area->rect();
            QString text = QStringLiteral("%1 %2,%3 %4x%5 r%6").arg(area->areaType()).arg(r.x()).arg(r.y())
                               .arg(r.width()).arg(r.height()).arg(area->rotation());
            if (area->image())
                text += QStringLiteral(" picture ") + QString::fromLatin1(sha256Of(area->image()->absoluteFilePath()).left(12));
            if (auto* typed = qobject_cast<ETPhotoFunText*>(area))
                text += QStringLiteral(" text \"%1\"").arg(typed->toPlainText());
            if (auto* grid = qobject_cast<ETPhotoFunCalendarium*>(area))
                text += QStringLiteral(" month ") + grid->pageMonth().toString(QStringLiteral("yyyy-MM"));
            areas << text;
        }
        lines << QStringLiteral("page %1 type %2 frame \"%3\": %4")
                     .arg(page->index())
                     .arg(int(page->type()))
                     .arg(page->frame() ? page->frame()->name() : QString())
                     .arg(areas.join(QStringLiteral(" | ")));
    }
    return lines;
}

// The first line where two descriptions differ, for the message.
inline QString firstDifference(const QStringList& saved, const QStringList& opened)
{
    for (qsizetype i = 0; i < std::max(saved.size(), opened.size()); ++i) {
        if (saved.value(i) != opened.value(i))
            return QStringLiteral("saved: %1\nopened: %2").arg(saved.value(i), opened.value(i));
    }
    return QString();
}

// ---- the lab

// An order as the lab received it: its declaration, its folder and files.
struct Received
{
    QDomElement declaration;
    QString folder;
    QMap<QString, OrderEndToEnd::FileSum> files;
};

// The declaration's parts by their files' names (folders left out).
inline QList<QDomElement> declaredParts(const QDomElement& root)
{
    QList<QDomElement> parts;
    const QDomNodeList all = root.elementsByTagName(QStringLiteral("part"));
    for (int i = 0; i < all.size(); ++i) {
        const QDomElement part = all.at(i).toElement();
        if (part.hasAttribute(QStringLiteral("filename"))
            && !part.attribute(QStringLiteral("filename")).startsWith(QLatin1String("$CONTENT/")))
            parts << part;
    }
    return parts;
}

inline QString fileNameOf(const QDomElement& part)
{
    return QFileInfo(part.attribute(QStringLiteral("filename"))).fileName();
}

// Every file the declaration names arrived with the size it declares.
inline QStringList checkDeclaredSizes(const Received& order)
{
    QStringList faults;
    const QList<QDomElement> parts = declaredParts(order.declaration);
    if (parts.isEmpty())
        faults << QStringLiteral("the declaration names no file");
    for (const QDomElement& part : parts) {
        const QString name = fileNameOf(part);
        if (!order.files.contains(name)) {
            faults << QStringLiteral("%1 declared, not received").arg(name);
            continue;
        }
        const qint64 declared = part.attribute(QStringLiteral("filesize")).toLongLong();
        if (declared != order.files.value(name).size)
            faults << QStringLiteral("%1: declared %2 bytes, received %3").arg(name).arg(declared).arg(order.files.value(name).size);
    }
    return faults;
}

// The sum of every price the declaration gives, in cents.
inline int declaredTotal(const QDomElement& element)
{
    int total = element.attribute(QStringLiteral("price")).toInt();
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        total += declaredTotal(child);
    return total;
}

// The plain texts of the declaration's text parts, joined.
inline QString declaredTexts(const QDomElement& root)
{
    QStringList texts;
    const QDomNodeList all = root.elementsByTagName(QStringLiteral("part"));
    for (int i = 0; i < all.size(); ++i) {
        const QDomElement part = all.at(i).toElement();
        if (part.attribute(QStringLiteral("type")) != QLatin1String("text"))
            continue;
        QTextDocument html;
        html.setHtml(part.attribute(QStringLiteral("text")));
        texts << html.toPlainText();
    }
    return texts.join(QLatin1Char('\n'));
}

// The text of a received PDF as laid out (empty when it cannot be read).
inline QString pdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-q"), QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The words of a text, split at white space.
inline QStringList wordsOf(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// What the product's page of a received project copy holds.
struct ReceivedPage
{
    int number = 0;
    QString type;
    // (rectangle, the prepared picture's file) of every filled frame.
    QList<QPair<QRect, QString>> pictures;
    int frames = 0;
    int texts = 0;
    int calendars = 0;
    // The text of the page's PDF.
    QString pdf;
};

inline QRect rectOf(const QDomElement& area)
{
    return QRect(area.attribute(QStringLiteral("left")).toInt(), area.attribute(QStringLiteral("top")).toInt(),
                 area.attribute(QStringLiteral("width")).toInt(), area.attribute(QStringLiteral("height")).toInt());
}

// The pages of the project copy the order sent ("data*.qpt"), each with its
// PDF's text; empty with the reason in *why when there is none.
inline QList<ReceivedPage> receivedPages(const Received& order, QString* why, QDomElement* book = nullptr)
{
    QList<ReceivedPage> pages;
    QString copy;
    for (const QDomElement& part : declaredParts(order.declaration)) {
        if (QRegularExpression(QStringLiteral("^data(_\\d+)?\\.qpt$")).match(fileNameOf(part)).hasMatch())
            copy = fileNameOf(part);
    }
    // An order on CD: the copy beside its files.
    if (order.declaration.isNull()) {
        for (auto it = order.files.cbegin(); it != order.files.cend(); ++it) {
            if (QRegularExpression(QStringLiteral("^data(_\\d+)?\\.qpt$")).match(it.key()).hasMatch())
                copy = it.key();
        }
    }
    if (copy.isEmpty()) {
        *why = QStringLiteral("no project copy declared");
        return pages;
    }
    QDomDocument document;
    if (!document.setContent(ZelkTest::readFile(order.folder + QLatin1Char('/') + copy))) {
        *why = QStringLiteral("the project copy %1 cannot be read").arg(copy);
        return pages;
    }
    const QDomElement root = document.documentElement();
    if (book)
        *book = root;
    QMap<int, QString> pdfs;
    for (const QDomElement& part : declaredParts(order.declaration)) {
        if (part.attribute(QStringLiteral("type")) == QLatin1String("pdf"))
            pdfs[part.attribute(QStringLiteral("position_page")).toInt()] += pdfText(order.folder + QLatin1Char('/') + fileNameOf(part));
    }
    // On CD "order.txt" names the page of each PDF ("ALPDFPAGE<n>=<page>",
    // "ALPDF<n>=<file>").
    if (order.declaration.isNull()) {
        const QString lines = QString::fromUtf8(ZelkTest::readFile(order.folder + QStringLiteral("/order.txt")));
        QMap<QString, int> pageOf;
        static const QRegularExpression pdfPage(QStringLiteral("^ALPDFPAGE(\\d+)=(\\d+)$"), QRegularExpression::MultilineOption);
        for (auto it = pdfPage.globalMatch(lines); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            pageOf.insert(match.captured(1), match.captured(2).toInt());
        }
        static const QRegularExpression pdfFile(QStringLiteral("^ALPDF(\\d+)=(.+)$"), QRegularExpression::MultilineOption);
        for (auto it = pdfFile.globalMatch(lines); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            pdfs[pageOf.value(match.captured(1))] += pdfText(order.folder + QLatin1Char('/') + match.captured(2).trimmed());
        }
    }
    // The copy lists every page in page order, and a PDF is declared at the
    // place of its page in that order ("position_page"), which is not the
    // page's number in the book ("pagenr") where covers come first.
    int place = 0;
    for (QDomElement page = root.firstChildElement(QStringLiteral("page")); !page.isNull();
         page = page.nextSiblingElement(QStringLiteral("page")), ++place) {
        ReceivedPage received;
        received.number = page.attribute(QStringLiteral("pagenr")).toInt();
        received.type = page.attribute(QStringLiteral("type"));
        for (QDomElement area = page.firstChildElement(QStringLiteral("area")); !area.isNull();
             area = area.nextSiblingElement(QStringLiteral("area"))) {
            const QString kind = area.attribute(QStringLiteral("areatype"));
            if (kind == QLatin1String("IMAGEAREA") || kind == QLatin1String("IMAGEBACKGROUNDAREA")) {
                ++received.frames;
                const QString file = area.firstChildElement(kind == QLatin1String("IMAGEAREA") ? QStringLiteral("image")
                                                                                                : QStringLiteral("imagebackground"))
                                         .attribute(QStringLiteral("filename"));
                if (!file.isEmpty())
                    received.pictures << qMakePair(rectOf(area), file);
            } else if (kind == QLatin1String("TEXTAREA")) {
                ++received.texts;
            } else if (kind == QLatin1String("CALENDARIUMAREA")) {
                ++received.calendars;
            }
        }
        received.pdf = pdfs.value(place);
        pages << received;
    }
    return pages;
}

// The twelve months of a calendar from its first month: each must come to
// the lab with its grid, the PDF of a page showing every day of the month
// and the month itself, by its name and year ("Januar 2027", a month sheet)
// or by the weekdays of its first and last day ("1 Freitag", "31 Sonntag", a
// list of days). A grid is printed on the page it lies on, which need not
// be the page that holds it (a desk calendar's upper page holds the areas
// of the lower one). The months without, named.
inline QStringList monthsWithoutGrid(const QDate& start, const QList<ReceivedPage>& pages)
{
    QStringList missing;
    const QLocale german(QLocale::German, QLocale::Germany);
    const auto follows = [](const QStringList& words, const QString& first, const QString& second) {
        for (qsizetype i = 0; i + 1 < words.size(); ++i) {
            if (words.at(i) == first && words.at(i + 1) == second)
                return true;
        }
        return false;
    };
    for (int m = 0; m < 12; ++m) {
        const QDate month = start.addMonths(m);
        const QDate last = month.addDays(month.daysInMonth() - 1);
        const QString name = german.standaloneMonthName(month.month(), QLocale::LongFormat);
        const QString heading = QStringLiteral("%1 %2").arg(name).arg(month.year());
        bool found = false;
        for (const ReceivedPage& page : pages) {
            const QStringList words = wordsOf(page.pdf);
            bool allDays = true;
            for (int day = 1; day <= month.daysInMonth(); ++day)
                allDays = allDays && words.contains(QString::number(day));
            const bool named = page.pdf.simplified().contains(heading)
                || (follows(words, QStringLiteral("1"), german.dayName(month.dayOfWeek()))
                    && follows(words, QString::number(last.day()), german.dayName(last.dayOfWeek())));
            found = found || (allDays && named);
        }
        if (!found)
            missing << heading;
    }
    return missing;
}


// ---- one row from the tile to the lab

// The program of a table class: the lab, the photos it was started with,
// the customer, and the steps of a row. Each step answers false with the
// reason in *why; check() lists every difference it finds.
class Bench
{
public:
    ZelkTestLab labs;
    QString resources;
    QString received;
    QString projects;
    QList<Photo> photos;
    // The customer of every order: registered by the first, logged in after.
    OrderWizardTest::Customer customer;
    bool registered = false;
    // The order folders received before the row's order.
    QStringList foldersBefore;
    // What the row made, saved and showed in the cart.
    QStringList made;
    int cartTotal = -1;
    QStringList wizardPages;

    // The lab, then the program started with the photos as its arguments,
    // as an earlier run left it: no assistant and no help at the editor's
    // start, the PDF printer made, the main window at its size. False with
    // the reason in *why.
    bool start(QString* why)
    {
        resources = DemoResources::useCopy();
        if (resources.isEmpty())
            return (*why = QStringLiteral("no copy of the demo resources"), false);
        AppTest::useDemoAppearance(resources);
        received = ZelkTest::makeTempDir(QStringLiteral("received"));
        projects = ZelkTest::makeTempDir(QStringLiteral("projects"));
        if (!OrderEndToEnd::startOrderLab(labs, resources, received))
            return (*why = QStringLiteral("the lab did not start"), false);
        photos = writePhotos(ZelkTest::makeTempDir(QStringLiteral("camera")));
        if (photos.isEmpty())
            return (*why = QStringLiteral("the photos could not be written"), false);
        QStringList paths;
        for (const Photo& photo : std::as_const(photos))
            paths << photo.path;
        ETProgramStartHandler::instance()->handleArguments(paths);
        ETConfigEditor::instance()->setEnableAssistant(false);
        ETConfigEditor::instance()->setAutoBookWizardStartOnHelp(false);
        ETPDFPrinter::instance();
        QStringList errors;
        if (!AppTest::startMainWindow(&errors))
            return (*why = QStringLiteral("the main window did not start: ") + errors.join(QLatin1Char('\n')), false);
        ETRoot::mainWindow()->resize(1280, 1024);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        return true;
    }

    // After a row, whatever became of it: the start page, an empty cart.
    void tidyUp()
    {
        backToStartPage();
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        made.clear();
        cartTotal = -1;
        wizardPages.clear();
    }

    // ---- making the product

    bool make(const Row& row, QString* why)
    {
        ZelkScriptedRequester scripted;
        if (!row.choice.isEmpty()) {
            // The window that asks which of the tile's products.
            scripted.setOnDialog([&row](QDialog* dialog) {
                for (QRadioButton* choice : dialog->findChildren<QRadioButton*>()) {
                    if (choice->text() == row.choice)
                        choice->click();
                }
            });
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        }
        if (row.kind == Kind::Prints) {
            // The prints mode asks how to choose the pictures: the classic
            // way, the pictures dropped onto its list.
            scripted.setOnDialog([](QDialog* dialog) {
                for (QRadioButton* choice : dialog->findChildren<QRadioButton*>()) {
                    if (choice->text() == QLatin1String("Die klassische Bildauswahl"))
                        QTest::mouseClick(choice, Qt::LeftButton, Qt::NoModifier, QPoint(8, choice->height() / 2));
                }
            });
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ok"));
        }
        if (!clickTile(row.tile))
            return (*why = QStringLiteral("no tile \"%1\" on the start page").arg(row.tile), false);
        if (!scripted.errors().isEmpty())
            return (*why = QStringLiteral("the tile asked: ") + scripted.errors().join(QLatin1Char('\n')), false);
        switch (row.kind) {
        case Kind::Prints:
            return makePrints(row, why);
        case Kind::Dvd:
            return makeDvd(why);
        default:
            return makeInEditor(row, why);
        }
    }

    bool makeInEditor(const Row& row, QString* why)
    {
        ETApplicationController* application = ETApplicationController::instance();
        ETPhotoFunModel* model = editor()->photoFunModel();
        if (application->currentModeID() != ProgramModeEditor || !model)
            return (*why = QStringLiteral("the tile did not open the editor"), false);
        if (!row.binding.isEmpty()) {
            ZelkScriptedRequester scripted;
            // The question before the binding changes: "Ja".
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            auto* box = qobject_cast<QComboBox*>(editor()->findWidget(BindingBoxRole));
            if (!chooseByKeys(box, row.binding))
                return (*why = QStringLiteral("the binding box offers no \"%1\"").arg(row.binding), false);
        }
        if (!row.size.isEmpty() && !chooseByKeys(editor()->pageCount()->productParameterBox(), row.size))
            return (*why = QStringLiteral("the size box offers no \"%1\"").arg(row.size), false);
        if (!row.variant.isEmpty() && !chooseByKeys(editor()->pageCount()->productVariantBox(), row.variant))
            return (*why = QStringLiteral("the colour box offers no \"%1\"").arg(row.variant), false);
        if (!row.decoGroup.isEmpty()
            && !chooseByKeys(qobject_cast<QComboBox*>(editor()->findWidget(DecoGroupBoxRole)), row.decoGroup))
            return (*why = QStringLiteral("the product box offers no \"%1\"").arg(row.decoGroup), false);
        if (!row.decoSize.isEmpty()
            && !chooseByKeys(qobject_cast<QComboBox*>(editor()->findWidget(DecoSizeBoxRole)), row.decoSize))
            return (*why = QStringLiteral("the size box offers no \"%1\"").arg(row.decoSize), false);
        // The decoration's own layout laid anew over its page.
        if (!row.decoGroup.isEmpty() && !applyLayout([](const ETTemplate*) { return true; }))
            return (*why = QStringLiteral("the \"Layout\" tab offers the %1 no layout").arg(row.type), false);
        if (!row.frame.isEmpty() && !dropFrame(editor()->photoFunModel()->pageListModel()->page(0), row.frame, why))
            return false;
        model = editor()->photoFunModel();
        if (row.kind == Kind::Calendar) {
            const QStringList missing = monthsWithoutGridInEditor(model);
            if (!missing.isEmpty())
                return (*why = QStringLiteral("the new calendar shows no grid for ") + missing.join(QStringLiteral(", ")), false);
        }
        if (model->productType().name() != row.type)
            return (*why = QStringLiteral("the editor shows %1, not %2").arg(model->productType().name(), row.type), false);
        if (row.assistant) {
            if (!runAssistant(photos, why))
                return false;
        } else {
            // A book's cover gets a layout with a title where one is
            // offered, else its first inner spread a layout with a text.
            if (row.kind == Kind::Book && !(showSpread(0) && applyLayoutWithText()))
                showSpread(1) && applyLayoutWithText();
            if (!fillEveryPage(photos, why))
                return false;
        }
        if (ETPhotoFunText* text = firstText()) {
            if (!typeInto(text, QStringLiteral("Sommer am Meer %1").arg(row.type), why))
                return false;
        }
        return true;
    }

    bool makePrints(const Row& row, QString* why)
    {
        auto* grid = ETRoot::mainWindow()->findChild<ETOrderListView*>(QStringLiteral("fotomodeLines"));
        if (ETApplicationController::instance()->currentModeID() != ProgramModeFoto || !grid || !grid->isVisible())
            return (*why = QStringLiteral("the tile did not open the prints page"), false);
        QMimeData data;
        QList<QUrl> urls;
        for (const Photo& photo : photos.mid(0, 3))
            urls << QUrl::fromLocalFile(photo.path);
        data.setUrls(urls);
        ZelkTest::dropOnto(grid->viewport(), grid->viewport()->rect().center(), &data);
        QCoreApplication::processEvents();
        if (grid->model()->rowCount() != 3)
            return (*why = QStringLiteral("%1 lines for 3 dropped photos").arg(grid->model()->rowCount()), false);
        Q_UNUSED(row);
        return true;
    }

    bool makeDvd(QString* why)
    {
        auto* list = ETRoot::mainWindow()->findChild<ETImageListView*>(QStringLiteral("dvdmodeImages"));
        if (ETApplicationController::instance()->currentModeID() != ProgramModeDVD || !list || !list->isVisible())
            return (*why = QStringLiteral("the tile did not open the DVD page"), false);
        QMimeData data;
        QList<QUrl> urls;
        for (const Photo& photo : photos.mid(0, 3))
            urls << QUrl::fromLocalFile(photo.path);
        data.setUrls(urls);
        ZelkTest::dropOnto(list->viewport(), list->viewport()->rect().center(), &data);
        QCoreApplication::processEvents();
        if (list->model()->rowCount() != 3)
            return (*why = QStringLiteral("%1 pictures in the show for 3 dropped photos").arg(list->model()->rowCount()), false);
        return true;
    }

    // ---- saved, closed and opened again

    // The saved project file made to name the product as an earlier edition
    // did: by the code, its type number and that type's identifier.
    static bool saveAsEarlierEdition(const QString& file, const QString& code, QString* why)
    {
        QDomDocument project;
        if (!project.setContent(ZelkTest::readFile(file)))
            return (*why = QStringLiteral("%1 is no project file").arg(file), false);
        const ETProductType earlier(code);
        QDomElement root = project.documentElement();
        root.setAttribute(QStringLiteral("productname"), code);
        root.setAttribute(QStringLiteral("producttype"), QString::number(earlier.id()));
        root.setAttribute(QStringLiteral("fotobooksize"), earlier.toString());
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(project.toByteArray()) < 0)
            return (*why = QStringLiteral("%1 could not be rewritten").arg(file), false);
        return true;
    }

    bool saveCloseReopen(const Row& row, QString* why)
    {
        const QString file = projects + QStringLiteral("/%1.qpt").arg(QString(row.name).replace(QLatin1Char(' '), QLatin1Char('_')));
        made = describe(editor()->photoFunModel());
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(file);
            if (!AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")))
                return (*why = QStringLiteral("no \"Datei > Speichern unter...\""), false);
            if (!scripted.errors().isEmpty())
                return (*why = QStringLiteral("saving asked: ") + scripted.errors().join(QLatin1Char('\n')), false);
        }
        if (!QFileInfo(file).isFile())
            return (*why = QStringLiteral("nothing saved as %1").arg(file), false);
        if (!row.savedAs.isEmpty() && !saveAsEarlierEdition(file, row.savedAs, why))
            return false;
        if (!backToStartPage())
            return (*why = QStringLiteral("the saved product could not be left"), false);
        QAction* recent = AppTest::menuEntry(QStringLiteral("Datei"), QStringLiteral("Zuletzt geöffnet"));
        QMenu* menu = recent ? recent->menu() : nullptr;
        if (!menu)
            return (*why = QStringLiteral("no \"Datei > Zuletzt geöffnet\""), false);
        emit menu->aboutToShow();
        QAction* entry = nullptr;
        for (QAction* candidate : menu->actions()) {
            if (candidate->text().endsWith(QLatin1Char(' ') + file))
                entry = candidate;
        }
        if (!entry)
            return (*why = QStringLiteral("\"Zuletzt geöffnet\" does not offer %1").arg(file), false);
        {
            ZelkScriptedRequester scripted;
            entry->trigger();
            QCoreApplication::processEvents();
            if (!scripted.errors().isEmpty())
                return (*why = QStringLiteral("opening asked: ") + scripted.errors().join(QLatin1Char('\n')), false);
        }
        ETPhotoFunModel* opened = editor()->photoFunModel();
        if (ETApplicationController::instance()->currentModeID() != ProgramModeEditor || !opened
            || opened->fileInfo().absoluteFilePath() != QFileInfo(file).absoluteFilePath())
            return (*why = QStringLiteral("%1 did not open in the editor").arg(file), false);
        const QStringList again = describe(opened);
        if (again != made)
            return (*why = QStringLiteral("opened again it differs:\n") + firstDifference(made, again), false);
        return true;
    }

    // ---- the cart

    bool intoCart(const Row& row, QString* why)
    {
        ETOrderGroup* cart = ETOrderGroup::instance();
        const int before = cart->count();
        ZelkScriptedRequester scripted;
        if (row.kind == Kind::Prints) {
            auto* toCart = ETRoot::mainWindow()->findChild<QAbstractButton*>(QStringLiteral("fotomodeToCart"));
            if (!toCart)
                return (*why = QStringLiteral("the prints page has no \"Zur Bestellung\""), false);
            QTest::mouseClick(toCart, Qt::LeftButton);
        } else if (row.kind == Kind::Dvd) {
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Ja, DVD in den Warenkorb legen"));
            auto* toCart = ETRoot::mainWindow()->findChild<QAbstractButton*>(QStringLiteral("dvdmodeToCart"));
            if (!toCart)
                return (*why = QStringLiteral("the DVD page has no \"Zur Bestellung\""), false);
            QTest::mouseClick(toCart, Qt::LeftButton);
        } else {
            // The product was opened and not changed since: "Ja" to the
            // cart as the editor is left for the cart page.
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            if (!AppTest::chooseMenuEntry(QStringLiteral("Gehe zu"), QStringLiteral("Zum Warenkorb wechseln")))
                return (*why = QStringLiteral("no \"Gehe zu > Zum Warenkorb wechseln\""), false);
            if (scripted.count() != 1 || scripted.lastRequest().title != QLatin1String("Verlassen des Editors")) {
                QStringList asked;
                for (const ZelkScriptedRequester::Request& request : scripted.requests())
                    asked << request.title + QStringLiteral(": ") + request.text;
                return (*why = QStringLiteral("leaving the editor did not offer the cart:\n") + asked.join(QLatin1Char('\n')), false);
            }
        }
        QCoreApplication::processEvents();
        if (!scripted.errors().isEmpty())
            return (*why = QStringLiteral("the cart asked: ") + scripted.errors().join(QLatin1Char('\n')), false);
        if (ETApplicationController::instance()->currentModeID() != ProgramModeCart)
            return (*why = QStringLiteral("the cart page does not show"), false);
        if (cart->count() <= before && row.kind != Kind::Prints)
            return (*why = QStringLiteral("no new cart line"), false);
        return true;
    }

    // The cart line names the product as the catalogue does, with its
    // amount and price; the total shown is kept for the bill.
    bool checkCart(const Row& row, QString* why)
    {
        QCoreApplication::processEvents();
        ETTextNoNavigateBrowser* summary = CartOrders::summary();
        if (!summary)
            return (*why = QStringLiteral("the cart page shows no summary"), false);
        const int pieces = row.kind == Kind::Prints ? 3 : 1;
        const QString price = QLocale(QLocale::German, QLocale::Germany).toString(row.price / 100.0, 'f', 2)
            + QStringLiteral(" €");
        const QString total = QLocale(QLocale::German, QLocale::Germany).toString(pieces * row.price / 100.0, 'f', 2)
            + QStringLiteral(" €");
        // Without prices (an order on CD) the line shows the product and
        // its amount.
        const bool priced = ETOrderGroup::instance()->showPrices();
        const QStringList wanted = priced ? QStringList{row.cartName, QStringLiteral("%1 Stück").arg(pieces), price, total}
                                          : QStringList{row.cartName, QStringLiteral("%1 Stück").arg(pieces)};
        QStringList lines;
        (void)QTest::qWaitFor([&] {
            lines = summary->toPlainText().split(QLatin1Char('\n'));
            return lines.contains(row.cartName);
        });
        const qsizetype at = lines.indexOf(row.cartName);
        if (at < 0 || lines.mid(at, wanted.size()) != wanted)
            return (*why = QStringLiteral("the cart shows\n%1\nnot\n%2")
                               .arg(lines.join(QLatin1Char('|')), wanted.join(QLatin1Char('|'))),
                    false);
        if (!priced)
            return true;
        const QList<int> totals = CartOrders::amountsAfter(summary->toPlainText(), QStringLiteral("Gesamtpreis:"));
        if (totals.size() != 1 || totals.first() <= 0)
            return (*why = QStringLiteral("the cart shows no total:\n") + summary->toPlainText(), false);
        // The pay method's fee follows the method the wizard ends with:
        // the bill sent names it by its article alone.
        const QList<int> fees = CartOrders::amountsAfter(summary->toPlainText(), QStringLiteral("Gebühr für Zahlverfahren:"));
        cartTotal = totals.first() - CartOrders::sum(fees);
        return true;
    }

    // ---- the order

    // The online order through the wizard; the orders the lab received.
    bool orderOnline(QList<Received>* orders, QString* why)
    {
        foldersBefore = QDir(received).entryList({QStringLiteral("order-*")}, QDir::Dirs);
        labs.clear();
        ZelkScriptedRequester scripted;
        // The program's update check after an online order.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        customer.newUser = !registered;
        QStringList log;
        wizardPages = OrderEndToEnd::runCartWizard(customer, 60000, {}, &log);
        if (wizardPages.isEmpty())
            return (*why = QStringLiteral("the cart page's start button could not be clicked"), false);
        if (log.contains(QStringLiteral("timed out")) || !wizardPages.endsWith(QStringLiteral("NetFinal")))
            return (*why = QStringLiteral("the wizard did not finish: %1\n%2")
                               .arg(wizardPages.join(QLatin1Char(' ')), log.join(QLatin1Char('\n'))),
                    false);
        QStringList asked;
        for (const ZelkScriptedRequester::Request& request : scripted.requests())
            asked << request.title + QStringLiteral(": ") + request.text;
        if (!scripted.errors().isEmpty() || asked.size() != 1)
            return (*why = QStringLiteral("the order asked:\n") + asked.join(QLatin1Char('\n')) + scripted.errors().join(QLatin1Char('\n')), false);
        registered = true;
        return receivedOrders(orders, why);
    }

    bool receivedOrders(QList<Received>* orders, QString* why)
    {
        QList<QDomElement> declarations;
        for (const ZelkHttpServer::Request& request : labs.lab(0).requests()) {
            QDomDocument declaration;
            if (request.root == "orderdeclaration_request" && declaration.setContent(request.body))
                declarations << declaration.documentElement();
        }
        QStringList folders = QDir(received).entryList({QStringLiteral("order-*")}, QDir::Dirs);
        for (const QString& before : std::as_const(foldersBefore))
            folders.removeAll(before);
        std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) {
            return a.mid(6).toInt() < b.mid(6).toInt();
        });
        if (declarations.isEmpty() || declarations.size() != folders.size())
            return (*why = QStringLiteral("%1 declarations, %2 order folders at the lab")
                               .arg(declarations.size())
                               .arg(folders.size()),
                    false);
        for (qsizetype i = 0; i < folders.size(); ++i) {
            Received order;
            order.declaration = declarations.at(i);
            order.folder = received + QLatin1Char('/') + folders.at(i);
            order.files = OrderEndToEnd::fileSums(order.folder);
            if (!keepsDeclaration(order, why))
                return false;
            *orders << order;
        }
        return true;
    }

    // The order's folder at the lab keeps the declaration that was sent
    // ("orderdeclaration.xml"), all but the session's id.
    static bool keepsDeclaration(const Received& order, QString* why)
    {
        QFile file(order.folder + QStringLiteral("/orderdeclaration.xml"));
        QDomDocument read;
        if (!file.open(QIODevice::ReadOnly) || !read.setContent(file.readAll()))
            return (*why = QStringLiteral("%1 keeps no declaration").arg(QFileInfo(order.folder).fileName()), false);
        // The documents' root elements, without what stands before them.
        QDomDocument kept;
        kept.appendChild(kept.importNode(read.documentElement(), true));
        QDomDocument sent;
        sent.appendChild(sent.importNode(order.declaration, true));
        QDomElement session = sent.documentElement().firstChildElement(QStringLiteral("ocsid"));
        while (session.hasChildNodes())
            session.removeChild(session.firstChild());
        if (kept.toString() != sent.toString())
            return (*why = QStringLiteral("%1 keeps another declaration than the one sent:\n%2")
                               .arg(QFileInfo(order.folder).fileName(), kept.toString()),
                    false);
        return true;
    }

    // ---- what the lab received, held against the product

    QStringList checkProduct(const Row& row, const Received& order)
    {
        QStringList faults;
        if (!order.declaration.isNull()) {
            faults += checkDeclaredSizes(order);
            const int billed = declaredTotal(order.declaration);
            // An order on CD shows no prices in the cart.
            if (cartTotal >= 0 && billed != cartTotal)
                faults << QStringLiteral("the bill sent totals %1 cents, the cart showed %2 without the pay method's fee")
                              .arg(billed)
                              .arg(cartTotal);
        }
        if (row.kind == Kind::Prints || row.kind == Kind::Dvd)
            return faults + checkPictures(order);
        QString why;
        QDomElement book;
        const QList<ReceivedPage> pages = receivedPages(order, &why, &book);
        if (pages.isEmpty())
            return faults << why;
        if (book.attribute(QStringLiteral("productname")) != row.type)
            faults << QStringLiteral("the lab got a %1").arg(book.attribute(QStringLiteral("productname")));
        // Article code, type number and identifier name the same product.
        if (book.attribute(QStringLiteral("producttype")) != QString::number(ETProductType(row.type).id()))
            faults << QStringLiteral("the lab got a %1 of type %2")
                          .arg(row.type, book.attribute(QStringLiteral("producttype")));
        if (book.attribute(QStringLiteral("fotobooksize")) != row.identifier
            && (row.kind == Kind::Book || row.kind == Kind::Calendar))
            faults << QStringLiteral("the lab got a %1 named \"%2\", not \"%3\"")
                          .arg(row.type, book.attribute(QStringLiteral("fotobooksize")), row.identifier);
        const QString sent = QStringLiteral("product %1 variant \"%2\" size \"%3\"")
                                 .arg(book.attribute(QStringLiteral("productname")), book.attribute(QStringLiteral("productvariant")),
                                      book.attribute(QStringLiteral("productparameter")));
        if (!made.value(0).startsWith(sent + QLatin1Char(' ')))
            faults << QStringLiteral("made: %1, the lab got: %2").arg(made.value(0), sent);
        // Every page the product has, with its pictures and texts.
        ETPhotoFunModel* model = editor()->photoFunModel();
        const QStringList product = made;
        if (pages.size() != product.size() - 1)
            faults << QStringLiteral("the product has %1 pages, the lab got %2").arg(product.size() - 1).arg(pages.size());
        for (qsizetype i = 0; i + 1 < product.size() && i < pages.size(); ++i) {
            const ReceivedPage& page = pages.at(i);
            const QString line = product.at(i + 1);
            const int pictures = int(line.count(QStringLiteral(" picture ")));
            if (page.pictures.size() != pictures)
                faults << QStringLiteral("page %1: %2 pictures made, %3 sent").arg(i).arg(pictures).arg(page.pictures.size());
            // Each frame's picture is its photo, upright: the frame made is
            // found by its place, its photo by the file's checksum.
            for (const auto& picture : page.pictures) {
                const QImage sent(order.folder + QLatin1Char('/') + picture.second);
                const QRect r = picture.first;
                const QRegularExpression framed(QStringLiteral("%1 %2,%3 %4x%5 r-?\\d+ picture ([0-9a-f]+)")
                                                    .arg(QStringLiteral("\\d+"))
                                                    .arg(r.x())
                                                    .arg(r.y())
                                                    .arg(r.width())
                                                    .arg(r.height()));
                const QRegularExpressionMatch match = framed.match(line);
                const int wanted = match.hasMatch() ? photoOfChecksum(match.captured(1)) : -1;
                const int shown = photoShownBy(sent, photos);
                if (wanted < 0)
                    faults << QStringLiteral("page %1: %2 sent for no frame made at %3,%4").arg(i).arg(picture.second).arg(r.x()).arg(r.y());
                else if (shown != wanted)
                    faults << QStringLiteral("page %1: %2 shows %3, not %4 upright (%5)")
                                  .arg(i)
                                  .arg(picture.second, quartersText(quartersOf(sent)),
                                       QFileInfo(photos.at(wanted).path).fileName(), quartersText(quartersOf(photos.at(wanted))));
            }
            // A text goes as data (a cover's) or printed into its page's PDF.
            const QRegularExpression typed(QStringLiteral(" text \"([^\"]+)\""));
            for (auto it = typed.globalMatch(line); it.hasNext();) {
                const QString text = it.next().captured(1);
                const QString orderTxt = QString::fromUtf8(ZelkTest::readFile(order.folder + QStringLiteral("/order.txt")));
                if (!text.isEmpty() && !page.pdf.simplified().contains(text) && !declaredTexts(order.declaration).contains(text)
                    && !orderTxt.contains(text))
                    faults << QStringLiteral("page %1: the text \"%2\" was not sent").arg(i).arg(text);
            }
        }
        Q_UNUSED(model);
        if (row.kind == Kind::Calendar) {
            const QDate start = QDate::fromString(book.attribute(QStringLiteral("startdatecalendarium")),
                                                  QStringLiteral("dd.MM.yyyy"));
            // The twelve months from the start month on, every calendar
            // kind alike.
            if (!start.isValid())
                faults << QStringLiteral("the calendar was sent without a start month");
            else
                for (const QString& month : monthsWithoutGrid(start, pages))
                    faults << QStringLiteral("%1 was sent without its grid").arg(month);
        }
        return faults;
    }

    // The photo whose file has the checksum (its first twelve digits as
    // describe() gives them); -1 when none.
    int photoOfChecksum(const QString& checksum) const
    {
        for (int i = 0; i < photos.size(); ++i) {
            if (QString::fromLatin1(sha256Of(photos.at(i).path)).startsWith(checksum))
                return i;
        }
        return -1;
    }

    // Prints and the DVD: every photo arrived upright as a picture of its own.
    QStringList checkPictures(const Received& order)
    {
        QStringList faults;
        QSet<int> arrived;
        for (const QDomElement& part : declaredParts(order.declaration)) {
            const QImage sent(order.folder + QLatin1Char('/') + fileNameOf(part));
            if (sent.isNull())
                continue;
            const int shown = photoShownBy(sent, photos);
            if (shown < 0)
                faults << QStringLiteral("%1 shows %2, no photo upright").arg(fileNameOf(part), quartersText(quartersOf(sent)));
            arrived.insert(shown);
        }
        for (int i = 0; i < 3; ++i) {
            if (!arrived.contains(i))
                faults << QStringLiteral("%1 did not arrive upright").arg(QFileInfo(photos.at(i).path).fileName());
        }
        return faults;
    }

    // ---- the order on CD

    // The names (folders left out) that "xorriso -indev <image> -find" lists.
    static QStringList listImage(const QString& image)
    {
        QProcess xorriso;
        xorriso.start(QStringLiteral("xorriso"), {QStringLiteral("-indev"), image, QStringLiteral("-find")});
        if (!xorriso.waitForFinished(60000) || xorriso.exitCode() != 0)
            return {};
        QStringList names;
        for (const QString& line : QString::fromUtf8(xorriso.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            QString name = line.trimmed();
            if (name.startsWith(QLatin1Char('\'')) && name.endsWith(QLatin1Char('\'')))
                name = name.mid(1, name.size() - 2);
            if (!name.isEmpty() && name != QLatin1String("/"))
                names << name;
        }
        return names;
    }

    // The image's files extracted into a new folder; empty when xorriso failed.
    static QString extractImage(const QString& image)
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("image"));
        QProcess xorriso;
        xorriso.start(QStringLiteral("xorriso"), {QStringLiteral("-osirrox"), QStringLiteral("on"), QStringLiteral("-indev"),
                                                  image, QStringLiteral("-extract"), QStringLiteral("/"), folder});
        if (!xorriso.waitForFinished(60000) || xorriso.exitCode() != 0)
            return QString();
        return folder;
    }

    // Ordered on CD through the wizard: burnt here into an ISO image, or
    // burnt and sent by mail (the lab is told of the order). Every file the
    // image lists is taken out of it and held against the product.
    bool orderOnCd(const Row& row, QString* why)
    {
        const bool byMail = row.way == Way::CdByMail;
        labs.clear();
        const QString image = ZelkTest::makeTempDir(QStringLiteral("iso")) + QStringLiteral("/bestellung.iso");
        ZelkScriptedRequester scripted;
        if (byMail) {
            // The program's update check after an order the lab was told of.
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        }
        customer.newUser = !registered;
        QStringList log;
        wizardPages = OrderEndToEnd::runCartWizard(
            customer, 60000,
            [&image](ETOrderWizard* wizard, const QString& page) {
                if (page != QLatin1String("BurnParameter"))
                    return;
                QWidget* screen = wizard->currentScreen()->widget();
                auto* box = screen->findChild<QComboBox*>(QStringLiteral("burnerCombo"));
                auto* edit = screen->findChild<QLineEdit*>(QStringLiteral("isoTargetEdit"));
                if (!box || !edit)
                    return;
                box->setCurrentIndex(box->findText(ETCDBurnerIsoImage::instance()->externalName()));
                QTest::mouseClick(edit, Qt::LeftButton);
                edit->selectAll();
                QTest::keyClicks(edit, image);
            },
            &log);
        const QString last = byMail ? QStringLiteral("NetFinal") : QStringLiteral("CDFinal");
        if (log.contains(QStringLiteral("timed out")) || !wizardPages.endsWith(last))
            return (*why = QStringLiteral("the wizard did not finish: %1\n%2")
                               .arg(wizardPages.join(QLatin1Char(' ')), log.join(QLatin1Char('\n'))),
                    false);
        if (!scripted.errors().isEmpty())
            return (*why = QStringLiteral("the order asked: ") + scripted.errors().join(QLatin1Char('\n')), false);
        registered = registered || byMail;
        const QStringList listed = listImage(image);
        const QString extracted = extractImage(image);
        if (listed.isEmpty() || extracted.isEmpty())
            return (*why = QStringLiteral("xorriso cannot read the image %1").arg(image), false);
        // Every file the image lists comes out of it whole.
        QStringList faults;
        QString project;
        for (const QString& name : listed) {
            const QFileInfo file(extracted + QLatin1Char('/') + name);
            if (!file.exists())
                faults << QStringLiteral("%1 listed, not in the image").arg(name);
            else if (file.isFile() && QRegularExpression(QStringLiteral("^data(_\\d+)?\\.qpt$")).match(file.fileName()).hasMatch())
                project = file.absoluteFilePath();
        }
        if (project.isEmpty())
            return (*why = QStringLiteral("the image holds no project copy: ") + listed.join(QLatin1Char(' ')), false);
        Received order;
        order.folder = QFileInfo(project).absolutePath();
        order.files = OrderEndToEnd::fileSums(order.folder);
        // Sent by mail, the lab was told of the order: the files its
        // declaration names are those on the CD.
        for (const ZelkHttpServer::Request& request : labs.lab(0).requests()) {
            QDomDocument declaration;
            if (byMail && request.root == "orderdeclaration_request" && declaration.setContent(request.body))
                order.declaration = declaration.documentElement();
        }
        if (byMail && order.declaration.isNull())
            faults << QStringLiteral("the lab was not told of the order");
        faults += checkProduct(row, order);
        if (!faults.isEmpty())
            return (*why = QStringLiteral("on the CD:\n") + faults.join(QLatin1Char('\n')), false);
        return true;
    }

    // ---- the whole row

    // The row from its tile to the lab; false with what differs, the
    // product named.
    bool run(const Row& row, QString* why)
    {
        QString step;
        const auto failed = [&](const QString& reason) {
            *why = row.name + QStringLiteral(": ") + reason;
            return false;
        };
        if (!make(row, &step))
            return failed(step);
        const bool project = row.kind != Kind::Prints && row.kind != Kind::Dvd;
        if (project && !saveCloseReopen(row, &step))
            return failed(step);
        if (!intoCart(row, &step))
            return failed(step);
        // The order way first: the cart shows its prices for it.
        const int input = row.way == Way::Online ? 0 : 1;
        const int delivery = row.way == Way::CdByMail ? 1 : 0;
        if (!OrderEndToEnd::chooseOrderSource(input, delivery))
            return failed(QStringLiteral("the cart offers no order way %1%2").arg(input).arg(delivery));
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("catalogue-%1-cart").arg(QString(row.name).replace(QLatin1Char(' '), QLatin1Char('_'))));
        if (!checkCart(row, &step))
            return failed(step);
        QList<Received> orders;
        if (row.way != Way::Online)
            return orderOnCd(row, &step) || failed(step);
        if (!orderOnline(&orders, &step))
            return failed(step);
        if (orders.size() != 1)
            return failed(QStringLiteral("%1 orders at the lab, not one").arg(orders.size()));
        const QStringList faults = checkProduct(row, orders.first());
        if (!faults.isEmpty())
            return failed(QStringLiteral("at the lab:\n") + faults.join(QLatin1Char('\n')));
        return true;
    }
};

} // namespace CatalogueOrder
