// A picture with transparent parts, as logos and stickers come (a PNG whose
// palette holds a transparent colour), in a frame of a photo book on a
// coloured background, made in the main window as a user makes it: the
// background chosen in "Design" > "Hintergrund" is dragged onto the page,
// the picture dropped from the file manager into the page's frame. The
// page shows through the transparent parts on the canvas and in the
// storyboard's thumbnail, also after the picture is turned in its frame
// and after the book is saved and opened again; ordered, the picture
// reaches the lab with a stencil mask that is white where the picture
// shows and black where it is transparent, and the project copy names the
// mask. The background lies on both pages of the spread: the order names it
// by its number with the side codes of the spread's halves, 1 for the left
// page and 3 for the right one. A photo given a mask from the
// "Passepartout" panel takes no border: the border dialog says so, the page
// draws none, and the lab gets the masked photo without one. Screenshots
// are kept when ZELK_SCREENSHOTS names a folder.
#include "CatalogueOrderSupport.h"
#include "EditorWindowSupport.h"

#include "ETAbstractDecoration.h"
#include "ETDecorationRegistry.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunPageListView.h"

#include <QDataStream>
#include <QLabel>
#include <QSpinBox>

namespace {

namespace TransparentOrder = CatalogueOrder;

// 600 x 400: the left third opaque red, the rest transparent.
QString transparentPictureWrite(const QString& folder)
{
    QImage picture(600, 400, QImage::Format_Indexed8);
    picture.setColorTable({qRgba(0, 0, 0, 0), qRgba(220, 30, 30, 255)});
    picture.fill(0);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 200; ++x)
            picture.setPixel(x, y, 1);
    }
    const QString path = folder + QStringLiteral("/aufkleber.png");
    return picture.save(path) ? path : QString();
}

bool transparentPictureIsRed(const QColor& colour)
{
    return colour.red() > 170 && colour.green() < 90 && colour.blue() < 90;
}

bool transparentPictureIsNear(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 16 && qAbs(a.green() - b.green()) <= 16 && qAbs(a.blue() - b.blue()) <= 16;
}

// The list of the "Design" panel's "Hintergrund" tab, its tab shown.
ETTemplateListView* transparentPictureBackgrounds()
{
    QWidget* tab = AppTest::designTab(QStringLiteral("Hintergrund"));
    return tab ? tab->findChild<ETTemplateListView*>() : nullptr;
}

// The background of that name dragged from the list onto the page.
bool transparentPictureDragBackground(const QString& name, ETPhotoFunPage* page)
{
    ETTemplateListView* list = transparentPictureBackgrounds();
    auto* model = list ? qobject_cast<ETTemplateListModel*>(list->model()) : nullptr;
    if (!model)
        return false;
    QModelIndex named;
    const bool offered = QTest::qWaitFor([&] {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->templateAt(model->index(row, 0))->name() == name)
                named = model->index(row, 0);
        }
        return named.isValid();
    });
    ETGraphicsBackground* target = AppTest::dropTarget(TransparentOrder::canvas(), page);
    if (!offered || !target)
        return false;
    const std::unique_ptr<QMimeData> data(model->mimeData({named}));
    const QRect pageOnScreen = TransparentOrder::canvas()->mapFromScene(target->sceneBoundingRect()).boundingRect();
    ZelkTest::dropOnto(TransparentOrder::canvas()->viewport(), pageOnScreen.center(), data.get());
    QCoreApplication::processEvents();
    ETTemplate* held = page->background()->backgroundFor(1);
    return held && held->name() == name;
}

// The frame of the shown spread that holds a picture.
ETPhotoFunArea* transparentPictureFrame()
{
    for (ETPhotoFunArea* frame : TransparentOrder::spreadFrames()) {
        if (frame->image())
            return frame;
    }
    return nullptr;
}

// What the canvas and the storyboard's thumbnail of the spread show at the
// fraction of the frame, and on the page between its edge and the frame at
// the same height.
struct TransparentPictureLook
{
    QColor inFrame;
    QColor beside;
    QColor thumbnailInFrame;
    QColor thumbnailBeside;
};

TransparentPictureLook transparentPictureLook(ETPhotoFunArea* frame, double fx, double fy)
{
    TransparentPictureLook look;
    ETGraphicsPagesView* canvas = TransparentOrder::canvas();
    QGraphicsItem* item = frame->graphicsItem();
    ETGraphicsBackground* page = AppTest::dropTarget(canvas, frame->page());
    if (!item || !page)
        return look;
    const QRectF onScene = item->sceneBoundingRect();
    const QPointF inFrame(onScene.left() + onScene.width() * fx, onScene.top() + onScene.height() * fy);
    const QPointF beside((page->sceneBoundingRect().left() + onScene.left()) / 2, inFrame.y());
    const QImage shown = canvas->viewport()->grab().toImage();
    look.inFrame = shown.pixelColor(canvas->mapFromScene(inFrame));
    look.beside = shown.pixelColor(canvas->mapFromScene(beside));

    // The thumbnail shows the whole scene centred, its aspect kept.
    auto* storyboard = ETRoot::mainWindow()->findChild<ETPhotoFunPageListView*>();
    const int row = TransparentOrder::editor()->doublePageSelectionModel()->currentIndex().row();
    const QImage thumbnail =
        storyboard ? qvariant_cast<QImage>(storyboard->model()->index(row, 0).data(Qt::DecorationRole)) : QImage();
    const QRectF source = item->scene()->sceneRect();
    if (thumbnail.isNull() || source.isEmpty())
        return look;
    const double s = std::min(thumbnail.width() / source.width(), thumbnail.height() / source.height());
    QRectF target(0, 0, source.width() * s, source.height() * s);
    target.moveCenter(QRectF(thumbnail.rect()).center());
    const auto toThumbnail = [&](const QPointF& at) { return ((at - source.topLeft()) * s + target.topLeft()).toPoint(); };
    look.thumbnailInFrame = thumbnail.pixelColor(toThumbnail(inFrame));
    look.thumbnailBeside = thumbnail.pixelColor(toThumbnail(beside));
    return look;
}

// The entry of any menu of the menu bar with the text.
QAction* transparentPictureMenuEntry(const QString& text)
{
    for (const QString& menu : {QStringLiteral("Bilder"), QStringLiteral("Rahmen"), QStringLiteral("Bearbeiten")}) {
        if (QAction* entry = AppTest::menuEntry(menu, text))
            return entry;
    }
    return nullptr;
}

} // namespace

class TestEditorTransparentPicture : public QObject
{
    Q_OBJECT

    CatalogueOrder::Bench m_bench;
    QString m_picture;
    QString m_photo;
    QList<CatalogueOrder::Received> m_orders;

    // The canvas shows the page through the picture's transparent part (its
    // colour is the page's beside the frame) and the picture's red where it
    // is opaque; so does the storyboard's thumbnail of the spread (both once
    // the picture has loaded).
    void checkShown(const QString& when, double redX, double redY, double clearX, double clearY)
    {
        ETPhotoFunArea* frame = transparentPictureFrame();
        QVERIFY2(frame, qPrintable(when));
        QVERIFY2(frame->flags() & 4, qPrintable(when + QStringLiteral(": the frame does not keep the alpha channel")));
        TransparentPictureLook clear;
        TransparentPictureLook red;
        const bool shown = QTest::qWaitFor([&] {
            clear = transparentPictureLook(frame, clearX, clearY);
            red = transparentPictureLook(frame, redX, redY);
            return transparentPictureIsNear(clear.inFrame, clear.beside)
                && transparentPictureIsNear(clear.thumbnailInFrame, clear.thumbnailBeside)
                && transparentPictureIsRed(red.inFrame) && transparentPictureIsRed(red.thumbnailInFrame);
        });
        QVERIFY2(shown, qPrintable(QStringLiteral("%1: the transparent part shows %2 on the canvas, %3 in the "
                                                  "thumbnail, the page beside it %4 and %5; the opaque part %6 and %7")
                                       .arg(when, clear.inFrame.name(), clear.thumbnailInFrame.name(),
                                            clear.beside.name(), clear.thumbnailBeside.name(), red.inFrame.name(),
                                            red.thumbnailInFrame.name())));
        QVERIFY2(clear.beside.blue() > 150 && clear.thumbnailBeside.blue() > 150,
                 qPrintable(when + QStringLiteral(": no blue page beside the frame")));
    }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(m_bench.start(&why), qPrintable(why));
        m_picture = transparentPictureWrite(ZelkTest::makeTempDir(QStringLiteral("sticker")));
        QVERIFY(!m_picture.isEmpty());
        m_photo = ZelkTest::makeTempDir(QStringLiteral("photo")) + QStringLiteral("/wiese.jpg");
        QImage meadow(600, 400, QImage::Format_RGB32);
        meadow.fill(QColor(40, 160, 60));
        QVERIFY(meadow.save(m_photo, "JPEG"));
    }

    void cleanupTestCase() { m_bench.tidyUp(); }

    void thePageShowsThrough()
    {
        QVERIFY(CatalogueOrder::clickTile(QStringLiteral("BKQ6: normal")));
        QVERIFY(CatalogueOrder::showSpread(1));
        ETPhotoFunPage* left = CatalogueOrder::editor()->currentDoublePage().pages().value(0);
        QVERIFY(left);
        ETPhotoFunPage* right = CatalogueOrder::editor()->currentDoublePage().pages().value(1);
        QVERIFY(right);
        QVERIFY(transparentPictureDragBackground(QStringLiteral("Himmelblau"), left));
        QVERIFY(transparentPictureDragBackground(QStringLiteral("Himmelblau"), right));
        bool dropped = false;
        QString why;
        QVERIFY2(CatalogueOrder::dropOntoPage(left, m_picture, &dropped, &why), qPrintable(why));
        QVERIFY(dropped);
        // The portrait frame shows the middle of the landscape picture: a
        // red band at its left, transparent right of it.
        checkShown(QStringLiteral("dropped"), 0.05, 0.5, 0.6, 0.5);
        AppTest::windowShot(QStringLiteral("transparent-picture-dropped"));

        // Turned in its frame: the red third on top.
        ETPhotoFunArea* frame = transparentPictureFrame();
        QTest::mouseClick(CatalogueOrder::canvas()->viewport(), Qt::LeftButton, {},
                          CatalogueOrder::onScreen(frame).center());
        QAction* turn = transparentPictureMenuEntry(QStringLiteral("Bild im Rahmen im Uhrzeigersinn drehen"));
        QVERIFY(turn);
        QVERIFY(turn->isEnabled());
        turn->trigger();
        QCoreApplication::processEvents();
        QVERIFY(frame->image());
        QCOMPARE(frame->image()->size(), QSize(400, 600));
        checkShown(QStringLiteral("turned"), 0.5, 0.1, 0.5, 0.7);
        AppTest::windowShot(QStringLiteral("transparent-picture-turned"));

        // Saved, closed and opened again.
        QVERIFY2(m_bench.saveCloseReopen(CatalogueOrder::rows().first(), &why), qPrintable(why));
        QVERIFY(CatalogueOrder::showSpread(1));
        checkShown(QStringLiteral("opened again"), 0.5, 0.1, 0.5, 0.7);
        AppTest::windowShot(QStringLiteral("transparent-picture-reopened"));
    }

    // A photo on the next spread, given a mask from the "Passepartout"
    // panel and a border of 2 mm through the tool bar's "Rahmen" button: the
    // dialog says that a masked photo takes no border, and the page draws
    // none round the mask.
    void aMaskedPhotoTakesNoBorder()
    {
        QVERIFY(CatalogueOrder::showSpread(2));
        ETPhotoFunPage* left = CatalogueOrder::editor()->currentDoublePage().pages().value(0);
        QVERIFY(left);
        bool dropped = false;
        QString dropWhy;
        QVERIFY2(CatalogueOrder::dropOntoPage(left, m_photo, &dropped, &dropWhy), qPrintable(dropWhy));
        QVERIFY(dropped);
        auto* frame = qobject_cast<ETPhotoFunImageAbstract*>(transparentPictureFrame());
        QVERIFY(frame);

        QVERIFY(!ETDecorationRegistry::instance()->fadings().isEmpty());
        QMimeData mask;
        EditorWindow::setDecorationDrag(&mask, ETDecorationRegistry::instance()->fadings().last()->uniqueName());
        QVERIFY(ZelkTest::dropOnto(CatalogueOrder::canvas()->viewport(), CatalogueOrder::onScreen(frame).center(), &mask));
        QCoreApplication::processEvents();
        QVERIFY(frame->fading());

        QTest::mouseClick(CatalogueOrder::canvas()->viewport(), Qt::LeftButton, {},
                          CatalogueOrder::onScreen(frame).center());
        QTRY_COMPARE(CatalogueOrder::editor()->currentArea(), static_cast<ETPhotoFunArea*>(frame));
        QStringList said;
        {
            ZelkScriptedRequester scripted;
            scripted.setOnDialog([&](QDialog* dialog) {
                for (QLabel* label : dialog->findChildren<QLabel*>()) {
                    if (!label->isHidden())
                        said << label->text();
                }
                QList<QSpinBox*> boxes = dialog->findChildren<QSpinBox*>();
                // The width is the dialog's first box.
                if (!boxes.isEmpty())
                    boxes.first()->setValue(20);
            });
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
            // The editor enables its frame actions a moment after a selection.
            QAction* border = ETActionRegistry::instance()->getAction(111);
            QVERIFY(border);
            QTRY_VERIFY(border->isEnabled());
            QVERIFY(EditorWindow::pressToolButton(111));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.lastRequest().title, QStringLiteral("Rahmen einstellen"));
        }
        QCOMPARE(frame->borderWidth(), 20);
        QVERIFY2(said.contains(QStringLiteral("Dieses Bild hat ein Passepartout. Bilder mit Passepartout erhalten "
                                              "keinen Rahmen, weder auf der Seite noch im Druck.")),
                 qPrintable(said.join(QLatin1Char('|'))));
        QVERIFY(!frame->drawsBorder());
        AppTest::windowShot(QStringLiteral("transparent-picture-masked-border"));

        // Saved, closed and opened again: still masked, with the width kept.
        QString why;
        QVERIFY2(m_bench.saveCloseReopen(CatalogueOrder::rows().first(), &why), qPrintable(why));
        QVERIFY(CatalogueOrder::showSpread(2));
        auto* reopened = qobject_cast<ETPhotoFunImageAbstract*>(transparentPictureFrame());
        QVERIFY(reopened && reopened->fading());
        QCOMPARE(reopened->borderWidth(), 20);
        QVERIFY(!reopened->drawsBorder());
    }

    // Ordered online: the picture goes with its stencil mask, which is
    // white where the picture is red and black where it is transparent;
    // the project copy names the mask and the picture's alpha channel.
    void theLabGetsThePictureWithItsMask()
    {
        QString why;
        QVERIFY2(m_bench.intoCart(CatalogueOrder::rows().first(), &why), qPrintable(why));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        QVERIFY2(m_bench.orderOnline(&m_orders, &why), qPrintable(why));
        QCOMPARE(m_orders.size(), 1);
        const CatalogueOrder::Received& order = m_orders.first();

        QDomElement picture;
        QDomElement mask;
        for (const QDomElement& part : CatalogueOrder::declaredParts(order.declaration)) {
            if (part.attribute(QStringLiteral("type")) == QLatin1String("stencilmask"))
                mask = part;
        }
        QVERIFY(!mask.isNull());
        for (const QDomElement& part : CatalogueOrder::declaredParts(order.declaration)) {
            if (part.attribute(QStringLiteral("order_part_id")) == mask.attribute(QStringLiteral("reference_order_part_id")))
                picture = part;
        }
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.attribute(QStringLiteral("type")), QStringLiteral("file"));
        const QImage sent(order.folder + QLatin1Char('/') + CatalogueOrder::fileNameOf(picture));
        const QImage stencil(order.folder + QLatin1Char('/') + CatalogueOrder::fileNameOf(mask));
        QVERIFY(!sent.isNull());
        QCOMPARE(stencil.size(), sent.size());
        int shows = 0;
        int hides = 0;
        for (int y = 2; y < sent.height(); y += 5) {
            for (int x = 2; x < sent.width(); x += 5) {
                const bool white = qGray(stencil.pixel(x, y)) > 128;
                const bool red = transparentPictureIsRed(sent.pixelColor(x, y));
                // Away from the edge of the red band, where the JPEG blurs.
                const bool edge = transparentPictureIsRed(sent.pixelColor(x, qMax(0, y - 3)))
                    != transparentPictureIsRed(sent.pixelColor(x, qMin(sent.height() - 1, y + 3)));
                if (!edge)
                    QVERIFY2(white == red, qPrintable(QStringLiteral("at %1,%2 the mask is %3, the picture %4")
                                                          .arg(x)
                                                          .arg(y)
                                                          .arg(white ? "white" : "black", sent.pixelColor(x, y).name())));
                (white ? shows : hides) += 1;
            }
        }
        QVERIFY(shows > 0);
        QVERIFY(hides > shows);

        QDomDocument copy;
        QVERIFY(copy.setContent(ZelkTest::readFile(order.folder + QStringLiteral("/data.qpt"))));
        const QDomElement image = copy.documentElement().elementsByTagName(QStringLiteral("image")).item(0).toElement();
        QCOMPARE(image.attribute(QStringLiteral("originalImageHasAlpha")), QStringLiteral("1"));
        QCOMPARE(image.attribute(QStringLiteral("alphaFileName")), CatalogueOrder::fileNameOf(mask));
        QCOMPARE(image.attribute(QStringLiteral("filename")), CatalogueOrder::fileNameOf(picture));
    }

    // The masked photo reaches the lab with its mask and without a border,
    // as the page shows it.
    void theMaskedPhotoIsSentWithoutBorder()
    {
        QCOMPARE(m_orders.size(), 1);
        int masks = 0;
        for (const QDomElement& part : CatalogueOrder::declaredParts(m_orders.first().declaration)) {
            const QString type = part.attribute(QStringLiteral("type"));
            if (type == QLatin1String("alphamask") || type == QLatin1String("stencilmask"))
                ++masks;
            QVERIFY2(!part.hasAttribute(QStringLiteral("border_width")),
                     qPrintable(CatalogueOrder::fileNameOf(part) + QStringLiteral(" border_width=")
                                + part.attribute(QStringLiteral("border_width"))));
        }
        // The sticker's and the masked photo's.
        QCOMPARE(masks, 2);
    }

    // The spread's shared background, a plain colour (number 12): "bg"
    // parts of the left page with side code 1 and the right one with 3.
    void theSharedBackgroundIsSentAsItsHalves()
    {
        QCOMPARE(m_orders.size(), 1);
        QStringList sent;
        const QDomNodeList parts = m_orders.first().declaration.elementsByTagName(QStringLiteral("part"));
        for (int i = 0; i < parts.size(); ++i) {
            const QDomElement part = parts.at(i).toElement();
            if (part.attribute(QStringLiteral("type")) == QLatin1String("bg"))
                sent << part.attribute(QStringLiteral("position_page")) + QLatin1Char(':')
                        + part.attribute(QStringLiteral("background_id"));
        }
        QCOMPARE(sent, QStringList({QStringLiteral("2:112"), QStringLiteral("3:312")}));
    }
};

ZELK_TEST_MAIN(TestEditorTransparentPicture)
#include "tst_editortransparentpicture.moc"
