// A layout's sample texts ("Titel") in the main window: they show in the
// editor, but a page rendered for the order prints nothing of them until the
// user writes his own text, also after saving and opening the book again;
// and with "Auto-Layout" on, deleting a photo of a page whose only text is
// the sample lays the page out for the photos it keeps without asking about
// texts. Screenshots are kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "EditorLayoutPageSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"

#include "ETActionRegistry.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
#include "ETGraphicsScene.h"
#include "ETImage.h"
#include "ETOptimizeJobTextAreas.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETProductType.h"
#include "ETRenderFlags.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMainWindow>
#include <QMimeData>
#include <QUrl>

#include <memory>

namespace {

// The texts lying on the page.
QList<ETPhotoFunText*> sampleTextsOn(ETPhotoFunPage* page)
{
    QList<ETPhotoFunText*> texts;
    for (ETPhotoFunArea* area : page->areasOnPage(30).filterByType(TEXTAREA)) {
        if (auto* text = qobject_cast<ETPhotoFunText*>(area))
            texts << text;
    }
    return texts;
}

// The dark pixels of the page's texts rendered with the flags on white.
int sampleTextInk(ETPhotoFunPage* page, int flags)
{
    ETGraphicsScene* scene = page->buddies() ? page->buddies()->scene() : nullptr;
    if (!scene)
        return -1;
    QImage image(840, 1188, QImage::Format_ARGB32);
    image.fill(Qt::white);
    if (!scene->renderPageToImage(&image, page, flags | ETRenderFlags::TextOnly))
        return -1;
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return ink;
}

// The editor's own flags: the canvas shows placeholders.
constexpr int SampleTextEditorFlags = ETRenderFlags::Content | ETRenderFlags::EmptyPlaceholders;

} // namespace

class TestEditorSampleTexts : public QObject
{
    Q_OBJECT

    QString m_photos;
    ETPhotoFunPage* m_page = nullptr;

    // A new book at its first inner spread, the layout "Drei Bilder mit
    // Titel" double-clicked in its panel, "Auto-Layout" switched off and
    // three photos dropped into the left page's frames.
    bool layOutTitledPage()
    {
        QStringList files;
        for (int i = 0; i < 3; ++i)
            files << m_photos + QStringLiteral("/urlaub%1.jpg").arg(i);
        m_page = EditorLayoutPage::withLayoutAndPhotos(QStringLiteral("Drei Bilder mit Titel"), files);
        if (!m_page || sampleTextsOn(m_page).size() != 1)
            return false;
        return EditorLayoutPage::photoNames(m_page).size() == 3 && m_page->areasOnPage(30).filterByType(IMAGEAREA).size() == 3;
    }

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        m_photos = AppTest::writeHolidayPhotos();
        QVERIFY(!m_photos.isEmpty());
    }

    // The layout's "Titel" shows in the editor and prints nothing; the
    // book saved and opened again keeps it a sample; a text the user
    // typed into it prints.
    void sampleTextPrintsNothing()
    {
        QVERIFY(layOutTitledPage());
        ETPhotoFunText* title = sampleTextsOn(m_page).first();
        QCOMPARE(title->toPlainText(), QStringLiteral("Titel"));
        QVERIFY(sampleTextInk(m_page, SampleTextEditorFlags) > 0);
        QCOMPARE(sampleTextInk(m_page, ETOptimizeJobTextAreas::PdfRenderFlags), 0);
        QVERIFY(title->isEmpty());
        AppTest::windowShot(QStringLiteral("sampletexts-title"));

        // Saved and opened again: still a sample.
        const QString file = ZelkTest::makeTempDir(QStringLiteral("projects")) + QStringLiteral("/Titel.qpt");
        QVERIFY(ETPhotoFunController::instance()->photoFunModel()->save(QFileInfo(file), true));
        const int index = ETPhotoFunController::instance()->photoFunModel()->pageListModel()->indexOf(m_page);
        {
            std::unique_ptr<ETPhotoFunModel> reopened(
                ETPhotoFunModelFactory::instance()->createModel(ETProductType(QStringLiteral("BKQ6")), QFileInfo(file)));
            QVERIFY(reopened);
            ETPhotoFunPage* page = reopened->pageListModel()->page(index);
            QVERIFY(page);
            QCOMPARE(sampleTextsOn(page).size(), 1);
            QCOMPARE(sampleTextsOn(page).first()->toPlainText(), QStringLiteral("Titel"));
            QVERIFY(sampleTextsOn(page).first()->isEmpty());
        }

        // A click into the title and a word typed: the text is the user's.
        auto* item = dynamic_cast<ETGraphicsItemText*>(title->graphicsItem());
        QVERIFY(item);
        ETGraphicsPagesView* view = EditorWindow::view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(item->sceneBoundingRect().center()));
        QCoreApplication::processEvents();
        QVERIFY(item->hasFocus());
        AppTest::typeText(QApplication::focusWidget(), QStringLiteral("Sommer "));
        QVERIFY(title->toPlainText().contains(QStringLiteral("Sommer")));
        QVERIFY(!title->isEmpty());
        QVERIFY(sampleTextInk(m_page, ETOptimizeJobTextAreas::PdfRenderFlags) > 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
    }

    // Words typed or pasted into the untouched "Titel" take its place: the
    // sample is no start of the user's text.
    void userWordsReplaceTheSample_data()
    {
        QTest::addColumn<bool>("pasted");
        QTest::newRow("typed") << false;
        QTest::newRow("pasted") << true;
    }
    void userWordsReplaceTheSample()
    {
        QFETCH(bool, pasted);
        QVERIFY(layOutTitledPage());
        ETPhotoFunText* title = sampleTextsOn(m_page).first();
        QVERIFY(title->showsPlaceholder());
        auto* item = dynamic_cast<ETGraphicsItemText*>(title->graphicsItem());
        QVERIFY(item);
        ETGraphicsPagesView* view = EditorWindow::view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(item->sceneBoundingRect().center()));
        QCoreApplication::processEvents();
        QVERIFY(item->hasFocus());
        if (pasted) {
            QGuiApplication::clipboard()->setText(QStringLiteral("Sommer"));
            QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
        } else {
            AppTest::typeText(QApplication::focusWidget(), QStringLiteral("Sommer"));
        }
        QCoreApplication::processEvents();
        QCOMPARE(title->toPlainText(), QStringLiteral("Sommer"));
        QVERIFY(!title->showsPlaceholder());
        // The user's own text: the next words join it.
        AppTest::typeText(QApplication::focusWidget(), QStringLiteral(" 2026"));
        QCOMPARE(title->toPlainText(), QStringLiteral("Sommer 2026"));
        AppTest::windowShot(QStringLiteral("sampletexts-replaced-%1").arg(pasted ? "pasted" : "typed"));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
    }

    // "Auto-Layout" on, a photo of the titled page deleted: the page takes
    // a layout for the two photos it keeps, and nothing is asked.
    void deletedPhotoAsksNothingAboutTheSample()
    {
        QVERIFY(layOutTitledPage());
        QVERIFY(EditorWindow::switchAutoLayout(true));
        ETPhotoFunArea* doomed = nullptr;
        for (ETPhotoFunArea* frame : m_page->areasOnPage(30).filterByType(IMAGEAREA)) {
            if (frame->image() && frame->image()->fileInfo().fileName() == QLatin1String("urlaub1.jpg"))
                doomed = frame;
        }
        QVERIFY(doomed && doomed->graphicsItem());
        ETGraphicsPagesView* view = EditorWindow::view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(doomed->graphicsItem()->sceneBoundingRect().center()));
        QCoreApplication::processEvents();
        QCOMPARE(ETPhotoFunController::instance()->selectedAreas(), ETPhotoFunAreaList({doomed}));

        ZelkScriptedRequester scripted;
        QTest::keyClick(view->viewport(), Qt::Key_Delete);
        QCoreApplication::processEvents();
        QVERIFY2(scripted.count() == 0, qPrintable(scripted.lastRequest().title));
        QCOMPARE(EditorLayoutPage::photoNames(m_page), QStringList({QStringLiteral("urlaub0.jpg"), QStringLiteral("urlaub2.jpg")}));
        // A layout of two frames took the place of the three.
        QCOMPARE(m_page->areasOnPage(30).filterByType(IMAGEAREA).size(), 2);
        AppTest::windowShot(QStringLiteral("sampletexts-deleted"));
    }
};

ZELK_TEST_MAIN(TestEditorSampleTexts)
#include "tst_editorsampletexts.moc"
