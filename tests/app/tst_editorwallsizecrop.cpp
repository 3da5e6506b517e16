// A wall decoration whose product or size is changed in the product panel
// after its photo was placed, as a user does it in the main window on a copy
// of the demo resources: the photo then fills the new size as it would had
// it been dropped there (zoomed in only as far as the user had zoomed), the
// change undone and done again brings back each product's own crop, and the
// lab receives the whole photo at its full pixel size.
#include "CatalogueOrderSupport.h"
#include "EditorProductsSupport.h"

#include "ETPhotoFunImageAbstract.h"

#include <QUndoStack>

#include <cmath>

namespace {

// The first picture of the product's first page; null without one.
ETPhotoFunImageAbstract* placedPicture()
{
    ETPhotoFunModel* model = CatalogueOrder::editor()->photoFunModel();
    ETPhotoFunPage* page = model ? model->pageListModel()->page(0) : nullptr;
    if (!page)
        return nullptr;
    for (ETPhotoFunArea* area : page->areas().filterByType(IMAGEAREA)) {
        if (area->image())
            return qobject_cast<ETPhotoFunImageAbstract*>(area);
    }
    return nullptr;
}

// What differs between the picture's crop and the photo filling its frame,
// zoomed in by the factor beyond that fit, around the centre (photo pixels;
// the photo's middle when null); empty when they agree.
QString cropDifference(const QString& step, double zoom, QPointF centre = QPointF())
{
    ETPhotoFunImageAbstract* picture = placedPicture();
    if (!picture)
        return step + QStringLiteral(": no picture placed");
    const QSizeF photo = QSizeF(picture->imageSize());
    const QSizeF frame = QSizeF(picture->position().size());
    const double fit = std::max(frame.width() / photo.width(), frame.height() / photo.height());
    QRectF wanted(QPointF(0, 0), frame / (fit * zoom));
    wanted.moveCenter(centre.isNull() ? QPointF(photo.width() / 2, photo.height() / 2) : centre);
    const QRectF shown = picture->visibleImageRect();
    const double off = std::max({std::abs(shown.left() - wanted.left()), std::abs(shown.top() - wanted.top()),
                                 std::abs(shown.right() - wanted.right()), std::abs(shown.bottom() - wanted.bottom())});
    if (off <= 1.5)
        return QString();
    const auto text = [](const QRectF& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x(), 0, 'f', 1).arg(r.y(), 0, 'f', 1).arg(r.width(), 0, 'f', 1).arg(r.height(), 0, 'f', 1);
    };
    return QStringLiteral("%1 (%2, frame %3x%4): shows %5 of the photo, not %6")
        .arg(step, CatalogueOrder::editor()->photoFunModel()->productType().name())
        .arg(frame.width())
        .arg(frame.height())
        .arg(text(shown), text(wanted));
}

// The product panel's group or size box set to the entry by keys.
bool choose(ETRole role, const QString& entry)
{
    auto* box = qobject_cast<QComboBox*>(CatalogueOrder::editor()->findWidget(role));
    return box && (box->currentText() == entry || CatalogueOrder::chooseByKeys(box, entry));
}

// A camera photo of 3:2 with four coloured quarters (upright, orientation 1).
CatalogueOrder::Photo widePhoto(const QString& folder)
{
    CatalogueOrder::Photo photo;
    QImage upright(QSize(600, 400), QImage::Format_RGB32);
    QPainter painter(&upright);
    for (int q = 0; q < 4; ++q) {
        photo.quarters << CatalogueOrder::palette().at((q + 5) % 8);
        painter.fillRect((q % 2) * 300, (q / 2) * 200, 300, 200, photo.quarters.last());
    }
    painter.end();
    photo.path = folder + QStringLiteral("/IMG_0815.JPG");
    const QDateTime when(QDate(2026, 7, 4), QTime(10, 30));
    if (!ZelkTest::writeFile(photo.path, CatalogueOrder::cameraJpeg(upright, 1, when)))
        photo.path.clear();
    return photo;
}

} // namespace

class TestEditorWallSizeCrop : public QObject
{
    Q_OBJECT

    CatalogueOrder::Bench m_bench;
    CatalogueOrder::Photo m_photo;

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(m_bench.start(&why), qPrintable(why));
        m_photo = widePhoto(ZelkTest::makeTempDir(QStringLiteral("wide")));
        QVERIFY(!m_photo.path.isEmpty());
    }

    void cleanup() { m_bench.tidyUp(); }

    // The framed picture's tile, a first product chosen, the photo dropped
    // (and zoomed in by the tool bar's zoom), then each change in turn:
    // "group:" a product, else a size.
    void photoFillsEveryNewSize_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("zoomSteps");
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("framed picture into canvas, then 60 x 40")
            << QString() << QString() << 0 << QStringList{QStringLiteral("group:Leinwand"), QStringLiteral("60 x 40 cm")};
        QTest::newRow("canvas 60 x 40 to 30 x 30 and back")
            << QStringLiteral("Leinwand") << QStringLiteral("60 x 40 cm") << 0
            << QStringList{QStringLiteral("30 x 30 cm"), QStringLiteral("60 x 40 cm")};
        QTest::newRow("canvas 60 x 40 into poster, then framed picture")
            << QStringLiteral("Leinwand") << QStringLiteral("60 x 40 cm") << 0
            << QStringList{QStringLiteral("group:Deko-Poster"), QStringLiteral("40 x 60 cm"), QStringLiteral("group:Bild im Rahmen")};
        QTest::newRow("zoomed-in canvas 30 x 30 to 60 x 40")
            << QStringLiteral("Leinwand") << QStringLiteral("30 x 30 cm") << 3 << QStringList{QStringLiteral("60 x 40 cm")};
    }

    void photoFillsEveryNewSize()
    {
        QFETCH(QString, group);
        QFETCH(QString, size);
        QFETCH(int, zoomSteps);
        QFETCH(QStringList, changes);
        QVERIFY(CatalogueOrder::clickTile(QStringLiteral("30x40QV: normal")));
        if (!group.isEmpty())
            QVERIFY2(choose(CatalogueOrder::DecoGroupBoxRole, group), qPrintable(group));
        if (!size.isEmpty())
            QVERIFY2(choose(CatalogueOrder::DecoSizeBoxRole, size), qPrintable(size));
        QVERIFY(EditorProducts::dropPhoto(m_photo.path));
        QVERIFY(placedPicture());
        // The zoom acts once the dropped picture is selected and loaded.
        QAction* zoomIn = ETActionRegistry::instance()->getAction(31);
        if (zoomSteps > 0)
            QTRY_VERIFY_WITH_TIMEOUT(zoomIn->isEnabled(), 10000);
        for (int i = 0; i < zoomSteps; ++i)
            zoomIn->trigger();
        ETPhotoFunImageAbstract* picture = placedPicture();
        const double zoom = picture->photoScale() / picture->minimumScale();
        QCOMPARE(zoomSteps > 0, zoom > 1.1);
        // Zoomed in, the crop's middle moves by a few pixels; it is kept.
        const QPointF centre = zoomSteps > 0 ? picture->visibleImageRect().center() : QPointF();
        const QString placed = cropDifference(QStringLiteral("placed"), zoom, centre);
        QVERIFY2(placed.isEmpty(), qPrintable(placed));
        for (const QString& change : changes) {
            if (change.startsWith(QLatin1String("group:")))
                QVERIFY2(choose(CatalogueOrder::DecoGroupBoxRole, change.mid(6)), qPrintable(change));
            else
                QVERIFY2(choose(CatalogueOrder::DecoSizeBoxRole, change), qPrintable(change));
            QCoreApplication::processEvents();
            const QString fault = cropDifference(change, zoom, centre);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        AppTest::windowShot(QStringLiteral("wall-size-crop-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    }

    // The report's way: a framed picture made a canvas, then given another
    // size, undone and done again, and ordered.
    void labGetsTheWholePhoto()
    {
        QVERIFY(CatalogueOrder::clickTile(QStringLiteral("30x40QV: normal")));
        QVERIFY(EditorProducts::dropPhoto(m_photo.path));
        QVERIFY(choose(CatalogueOrder::DecoGroupBoxRole, QStringLiteral("Leinwand")));
        QCOMPARE(CatalogueOrder::editor()->photoFunModel()->productType().name(), QStringLiteral("DKQ101"));
        QVERIFY(choose(CatalogueOrder::DecoSizeBoxRole, QStringLiteral("60 x 40 cm")));
        QCOMPARE(CatalogueOrder::editor()->photoFunModel()->productType().name(), QStringLiteral("DKQ102"));
        QCOMPARE(placedPicture()->visibleImageRect().size().toSize(), QSize(600, 400));

        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QCOMPARE(CatalogueOrder::editor()->photoFunModel()->productType().name(), QStringLiteral("DKQ101"));
        const QString undone = cropDifference(QStringLiteral("undone"), 1.0);
        QVERIFY2(undone.isEmpty(), qPrintable(undone));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen")));
        QCOMPARE(CatalogueOrder::editor()->photoFunModel()->productType().name(), QStringLiteral("DKQ102"));
        QCOMPARE(placedPicture()->visibleImageRect().size().toSize(), QSize(600, 400));
        AppTest::windowShot(QStringLiteral("wall-size-crop-ordered"));

        QVERIFY(OrderEndToEnd::openBookIntoCart());
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        QList<CatalogueOrder::Received> orders;
        QString why;
        QVERIFY2(m_bench.orderOnline(&orders, &why), qPrintable(why));
        QCOMPARE(orders.size(), 1);
        const QList<CatalogueOrder::ReceivedPage> pages = CatalogueOrder::receivedPages(orders.first(), &why);
        QVERIFY2(pages.size() == 1, qPrintable(why));
        QCOMPARE(pages.first().pictures.size(), 1);
        const QImage sent(orders.first().folder + QLatin1Char('/') + pages.first().pictures.first().second);
        QCOMPARE(sent.size(), QSize(600, 400));
        QCOMPARE(CatalogueOrder::quartersOf(sent), CatalogueOrder::quartersOf(m_photo));
        // Not merely the quarters' middles: the photo's corners are in it.
        QCOMPARE(CatalogueOrder::nearestColour(sent.pixelColor(3, 3)), CatalogueOrder::quartersOf(m_photo).at(0));
        QCOMPARE(CatalogueOrder::nearestColour(sent.pixelColor(596, 396)), CatalogueOrder::quartersOf(m_photo).at(3));
    }
};

ZELK_TEST_MAIN(TestEditorWallSizeCrop)
#include "tst_editorwallsizecrop.moc"
