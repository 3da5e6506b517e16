// A photo book made on the program's editor page and saved, then opened
// again: three photos dropped from the file manager onto a spread, a text
// typed, one photo made the background of both pages, a picture moved by
// keys; the reopened book has the same pages. The commands go through the
// program's actions, wired to the editor as the program wires them.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestShots.h"
#include "../model/DocumentTestSupport.h"

#include "ETActionRegistry.h"
#include "ETApplicationActionContext.h"
#include "ETApplicationController.h"
#include "ETApplicationFactory.h"
#include "ETProgramMode.h"
#include "ETProgramModeID.h"
#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunDoublePageListModel.h"
#include "ETPhotoFunDoublePage.h"
#include "ETGraphicsBackground.h"
#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETItemFotoBookLoader.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerAreaActions.h"
#include "ETPhotoFunFactory.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETProductType.h"
#include "ZelkTestWidgets.h"

#include <QBoxLayout>
#include <QDir>
#include <QGraphicsScene>
#include <QItemSelectionModel>
#include <QListView>
#include <QMimeData>
#include <QTextBlock>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

ETPhotoFunController* editor()
{
    return ETPhotoFunController::instance();
}

QAction* action(int type)
{
    return ETActionRegistry::instance()->getAction(type);
}

// One area as the project file should keep it.
QString describe(ETPhotoFunArea* area)
{
    QStringList parts;
    const QRect rect = area->rect();
    parts << QString::number(area->areaType())
          << QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())
          << QString::number(area->rotation()) << QString::number(area->zPosition());
    if (ETImage* image = area->image())
        parts << image->fileInfo().fileName();
    if (auto* text = qobject_cast<ETPhotoFunText*>(area)) {
        parts << text->toPlainText();
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                parts << QStringLiteral("[%1 %2 %3 %4%5%6]")
                             .arg(it.fragment().text(), format.fontFamilies().toStringList().join(QLatin1Char('/')))
                             .arg(format.fontPointSize())
                             .arg(format.foreground().color().name())
                             .arg(format.fontWeight() > QFont::Normal ? QStringLiteral("b") : QString())
                             .arg(format.fontItalic() ? QStringLiteral("i") : QString());
            }
        }
    }
    return parts.join(QLatin1Char(' '));
}

QStringList describe(ETPhotoFunModel* model)
{
    QStringList pages;
    ETPhotoFunPageListModel* list = model->pageListModel();
    for (int i = 0; i < list->rowCount(); ++i) {
        // In stacking order: the order of the page's list is no property
        // of the book.
        ETPhotoFunAreaList stacked = list->page(i)->areas();
        std::stable_sort(stacked.begin(), stacked.end(),
                         [](ETPhotoFunArea* a, ETPhotoFunArea* b) { return a->zPosition() < b->zPosition(); });
        QStringList areas;
        for (ETPhotoFunArea* area : stacked)
            areas << describe(area);
        pages << QStringLiteral("page %1: %2").arg(i).arg(areas.join(QStringLiteral(" | ")));
    }
    return pages;
}

} // namespace

class TestEditorRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        // The program's wiring of the actions, before the editor page makes them.
        ETApplicationActionContext::install();
    }

    void savedBookOpensWithTheSamePages()
    {
        DocumentTestSupport::ModeControl mode;
        auto window = std::make_unique<QWidget>();
        window->resize(1280, 900);
        auto* column = new QVBoxLayout(window.get());
        ETPhotoFunFactory* factory = ETPhotoFunFactory::instance();
        column->addWidget(factory->createEditorWidget(window.get()), 1);
        column->addWidget(factory->createPageListView(window.get()));
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        const ETProductType type(QStringLiteral("BKQ6"));
        ETPhotoFunModel* book = ETPhotoFunModelFactory::instance()->createEmptyModel(type);
        book->setUp(type, QStringLiteral("normal"));
        editor()->setModel(book);
        // Into the editor mode, as after "Neues Projekt": the picture
        // commands for books side by side come into view.
        ETApplicationFactory::connectModeFollowers();
        ETApplicationController* application = ETApplicationController::instance();
        application->programMode(ProgramModeEditor)->setController(editor());
        QVERIFY(application->changeTo(ProgramModeEditor));
        editor()->gotoDoublePage(1);
        QCoreApplication::processEvents();
        // The canvas shows the spread the Storyboard marks: two normal pages.
        auto* view = window->findChild<ETGraphicsPagesView*>();
        QVERIFY(view && view->scene());
        ETPhotoFunPageList shown;
        for (QGraphicsItem* item : view->scene()->items()) {
            if (auto* background = dynamic_cast<ETGraphicsBackground*>(item); background && background->acceptDrops())
                shown.append(background->background()->page());
        }
        const ETPhotoFunPageList spread = editor()->currentDoublePage().pages();
        QCOMPARE(editor()->doublePageSelectionModel()->currentIndex().row(), 1);
        QCOMPARE(spread.size(), 2);
        QCOMPARE(shown.size(), 2);
        for (ETPhotoFunPage* page : shown)
            QVERIFY(spread.contains(page));
        ETPhotoFunPage* left = spread.at(0);
        ETPhotoFunPage* right = spread.at(1);
        QVERIFY(left->isNormalPage() && right->isNormalPage());
        // Back and front cover come first.
        QCOMPARE(book->pageListModel()->indexOf(left), 2);

        // Three photos dropped from the file manager onto the left page.
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("photos"));
        QList<QUrl> urls;
        for (const QColor& colour : {QColor(40, 120, 200), QColor(200, 120, 40), QColor(60, 160, 60)}) {
            QImage image(600, 400, QImage::Format_RGB32);
            image.fill(colour);
            const QString path = folder + QStringLiteral("/foto-%1.jpg").arg(colour.name().mid(1));
            QVERIFY(image.save(path));
            urls << QUrl::fromLocalFile(path);
        }
        ETGraphicsBackground* target = AppTest::dropTarget(view, left);
        QVERIFY(target);
        const QPointF inside = target->sceneBoundingRect().topLeft() + QPointF(target->sceneBoundingRect().width() / 4,
                                                                               target->sceneBoundingRect().height() / 4);
        auto* data = new QMimeData;
        data->setUrls(urls);
        ZelkTest::dropOnto(view->viewport(), view->mapFromScene(inside), data);
        delete data;
        const ETPhotoFunAreaList photos = left->areas().filterByType(IMAGEAREA);
        QCOMPARE(photos.size(), 3);

        // A new text ("Neuer Text"), typed into.
        QVERIFY(action(27)->isEnabled());
        action(27)->trigger();
        ETPhotoFunAreaList texts = left->areas().filterByType(TEXTAREA) + right->areas().filterByType(TEXTAREA);
        QCOMPARE(texts.size(), 1);
        auto* text = qobject_cast<ETPhotoFunText*>(texts.first());
        ETGraphicsItemText* typing = nullptr;
        for (QGraphicsItem* item : view->scene()->items()) {
            if (auto* candidate = dynamic_cast<ETGraphicsItemText*>(item); candidate && candidate->area() == text)
                typing = candidate;
        }
        QVERIFY(typing);
        typing->setTextInteractionFlags(Qt::TextEditorInteraction);
        view->scene()->setFocusItem(typing);
        QTextCursor cursor = typing->textCursor();
        cursor.select(QTextCursor::Document);
        typing->setTextCursor(cursor);
        QTest::keyClicks(view->viewport(), QStringLiteral("Neuer Text"));
        QTest::keyClick(view->viewport(), Qt::Key_Return);
        QTest::keyClicks(view->viewport(), QStringLiteral("Urlaub am Meer"));
        view->scene()->setFocusItem(nullptr);
        QCOMPARE(text->toPlainText(), QStringLiteral("Neuer Text\nUrlaub am Meer"));

        // The second photo becomes the background of both pages, the first
        // is moved by the arrow keys.
        const QString backgroundFile = photos.at(1)->image()->fileInfo().fileName();
        editor()->areaActions()->selectAreas({photos.at(1)});
        // On books with pages side by side the template panels hide the
        // commands for all pages, "Bild als Hintergrund auf beiden Seiten"
        // among them; the editor offers the same command as "Als
        // Hintergrundbild setzen".
        QTRY_VERIFY(action(83)->isEnabled());
        QVERIFY(action(83)->isVisible());
        QVERIFY(!action(82)->isVisible());
        action(83)->trigger();
        QVERIFY(left->hasImageBackground());
        QVERIFY(right->hasImageBackground());
        // The Storyboard's picture of the spread shows the background once
        // the picture has loaded.
        ETPhotoFunDoublePageListModel* strip = editor()->doublePageListModel();
        auto backgroundShare = [strip] {
            const QImage image = strip->data(strip->index(1), Qt::DecorationRole).value<QImage>();
            int near = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    near += qAbs(c.red() - 200) < 12 && qAbs(c.green() - 120) < 12 && qAbs(c.blue() - 40) < 12;
                }
            }
            return 100 * near / qMax(1, image.width() * image.height());
        };
        QTRY_VERIFY2(backgroundShare() > 40, qPrintable(QString::number(backgroundShare())));
        const QRect before = photos.at(0)->rect();
        editor()->setSelectedAreas({photos.at(0)}, QRectF());
        QTest::keyClick(view->viewport(), Qt::Key_Right);
        QTest::keyClick(view->viewport(), Qt::Key_Down);
        QCOMPARE(photos.at(0)->rect(), before.translated(5, 5));
        // A look at the page with the moved picture selected, kept only when
        // a folder for screenshots is named.
        if (const QString shots = ZelkTest::screenshotFolder(); !shots.isEmpty() && QDir().mkpath(shots)) {
            editor()->areaActions()->selectAreas({photos.at(0)});
            // The Storyboard repaints its changed spreads half a second
            // after the last change; the grab waits for that.
            QTest::qWait(800);
            if (auto* strip = window->findChild<QListView*>())
                strip->viewport()->repaint();
            QVERIFY(window->grab().toImage().save(shots + QStringLiteral("/editorpage-demo.png")));
        }
        editor()->setSelectedAreas({}, QRectF());

        // Saved under a chosen name.
        const QString path = ZelkTest::makeTempDir(QStringLiteral("projects")) + QStringLiteral("/Urlaub.qpt");
        const QStringList saved = describe(book);
        // One background area over the whole spread.
        QCOMPARE(saved.join(QLatin1Char('\n')).count(backgroundFile), 1);
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(path);
            QVERIFY(action(30)->isEnabled());
            action(30)->trigger();
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!book->isDirty());

        // Opened again into a new document.
        std::unique_ptr<ETPhotoFunModel> reopened(ETPhotoFunModelFactory::instance()->createEmptyModel(type));
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), reopened.get()));
        const QStringList loaded = describe(reopened.get());
        QCOMPARE(loaded.size(), saved.size());
        for (int i = 0; i < saved.size(); ++i)
            QCOMPARE(loaded.at(i), saved.at(i));
        ETPhotoFunPageListModel* pages = reopened->pageListModel();
        const int first = book->pageListModel()->indexOf(left);
        QCOMPARE(first, 2);
        QVERIFY(pages->page(first)->hasImageBackground());
        QVERIFY(pages->page(first + 1)->hasImageBackground());

        // Opened once more into the editor: the read text waits for its
        // document until the canvas shows its spread, then shows as typed.
        ETPhotoFunModel* shownAgain = ETPhotoFunModelFactory::instance()->createEmptyModel(type);
        shownAgain->setFile(QFileInfo(path));
        QVERIFY(shownAgain->load());
        QVERIFY(!shownAgain->isDirty());
        ETPhotoFunAreaList readTexts = shownAgain->pageListModel()->page(first)->areas().filterByType(TEXTAREA)
                                       + shownAgain->pageListModel()->page(first + 1)->areas().filterByType(TEXTAREA);
        QCOMPARE(readTexts.size(), 1);
        auto* readText = qobject_cast<ETPhotoFunText*>(readTexts.first());
        QVERIFY(readText && !readText->hasDocument());
        editor()->setModel(shownAgain);
        editor()->gotoDoublePage(1);
        QVERIFY(!shownAgain->isDirty());
        QTRY_VERIFY(readText->hasDocument());
        QCOMPARE(readText->toPlainText(), QStringLiteral("Neuer Text\nUrlaub am Meer"));
        // Showing a book changes nothing in it.
        QCoreApplication::processEvents();
        QVERIFY(!shownAgain->isDirty());
        if (const QString shots = ZelkTest::screenshotFolder(); !shots.isEmpty() && QDir().mkpath(shots)) {
            QTest::qWait(800);
            if (auto* strip = window->findChild<QListView*>())
                strip->viewport()->repaint();
            QVERIFY(window->grab().toImage().save(shots + QStringLiteral("/editorpage-reopened.png")));
        }
        editor()->setModel(nullptr);
        application->programMode(ProgramModeEditor)->setController(nullptr);
    }
};

ZELK_TEST_MAIN(TestEditorRoundTrip)
#include "tst_editorroundtrip.moc"
