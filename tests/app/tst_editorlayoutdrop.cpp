// A layout dragged from its panel onto a page, or put on all inner pages
// from its context menu in the panel, moves the page's photos and texts into its frames of their
// kind. A page holding more photos or texts than the layout has frames for
// would lose the rest: the main window asks first, and "No" keeps every
// photo and the title; a layout with frames enough asks nothing. A layout
// double-clicked onto a spread is one step of the history, and so is one
// put on both pages shown through the layout panel's button; declined on
// both, that button leaves the history as it was.
// Screenshots are kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "EditorLayoutPageSupport.h"
#include "EditorWindowSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"

#include "ETGraphicsItemText.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunText.h"
#include "ETTemplate.h"
#include "ETTemplateListModel.h"
#include "ETTemplateListView.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

// The plain texts lying on the page.
QStringList layoutDropTexts(ETPhotoFunPage* page)
{
    QStringList texts;
    for (ETPhotoFunArea* area : page->areasOnPage(30).filterByType(TEXTAREA)) {
        if (auto* text = qobject_cast<ETPhotoFunText*>(area))
            texts << text->toPlainText().trimmed();
    }
    return texts;
}

} // namespace

class TestEditorLayoutDrop : public QObject
{
    Q_OBJECT

    QString m_photos;
    ETPhotoFunPage* m_page = nullptr;

    // A new book at its first inner spread, "Vier Bilder mit Titel"
    // double-clicked in the panel, "Auto-Layout" off, three photos dropped
    // into the left page's frames and "Sommer" typed into its title.
    bool fillLeftPage()
    {
        QStringList files;
        for (int i = 0; i < 3; ++i)
            files << m_photos + QStringLiteral("/urlaub%1.jpg").arg(i);
        m_page = EditorLayoutPage::withLayoutAndPhotos(QStringLiteral("Vier Bilder mit Titel"), files);
        if (!m_page || layoutDropTexts(m_page).size() != 1)
            return false;
        ETGraphicsPagesView* view = EditorWindow::view();
        ETPhotoFunArea* title = m_page->areasOnPage(30).filterByType(TEXTAREA).value(0);
        auto* item = title ? dynamic_cast<ETGraphicsItemText*>(title->graphicsItem()) : nullptr;
        if (!item)
            return false;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(item->sceneBoundingRect().center()));
        QCoreApplication::processEvents();
        AppTest::typeText(QApplication::focusWidget(), QStringLiteral("Sommer "));
        // A click beside the pages ends the typing and takes the selection away.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
        QCoreApplication::processEvents();
        return EditorLayoutPage::photoNames(m_page).size() == 3 && layoutDropTexts(m_page).join(QString()).contains(QStringLiteral("Sommer"));
    }

    // A new book started from the editor (leaving the project shown without
    // saving), turned to its first inner spread: the spread's two pages;
    // fewer where a step failed.
    static ETPhotoFunPageList bookAtFirstInnerSpread()
    {
        {
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            if (!AppTest::startProductFromEditor(QStringLiteral("BKQ6")))
                return {};
        }
        if (!AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln"))
            || !QTest::qWaitFor([] { return ETPhotoFunController::instance()->visiblePages().size() == 2; }))
            return {};
        return ETPhotoFunController::instance()->visiblePages();
    }

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        m_photos = AppTest::writeHolidayPhotos();
        QVERIFY(!m_photos.isEmpty());
    }

    void layoutOnFilledPage_data()
    {
        QTest::addColumn<bool>("allPages");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("photosKept");
        QTest::addColumn<bool>("titleKept");
        const int no = int(QMessageBox::No);
        const int yes = int(QMessageBox::Yes);
        const int none = int(QMessageBox::NoButton);
        QTest::newRow("drag, fewer frames, no") << false << QStringLiteral("Zwei Bilder") << no << 1 << 3 << true;
        QTest::newRow("drag, fewer frames, yes") << false << QStringLiteral("Zwei Bilder") << yes << 1 << 2 << false;
        QTest::newRow("drag, no text frame, no") << false << QStringLiteral("Drei Bilder") << no << 1 << 3 << true;
        QTest::newRow("drag, frames enough") << false << QStringLiteral("Drei Bilder mit Titel") << none << 0 << 3 << true;
        QTest::newRow("all pages, fewer frames, no") << true << QStringLiteral("Zwei Bilder") << no << 1 << 3 << true;
        QTest::newRow("all pages, frames enough") << true << QStringLiteral("Drei Bilder mit Titel") << none << 0 << 3 << true;
    }

    // The layout dragged from the panel onto the middle of the filled left
    // page, or put on all inner pages from its context menu in the panel.
    void layoutOnFilledPage()
    {
        QFETCH(bool, allPages);
        QFETCH(QString, layout);
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(int, photosKept);
        QFETCH(bool, titleKept);
        QVERIFY(fillLeftPage());
        AppTest::windowShot(QStringLiteral("layoutdrop-filled"));

        ZelkScriptedRequester scripted;
        if (answer != QMessageBox::NoButton)
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::StandardButton(answer));
        if (allPages) {
            // The layout's context menu in the panel: "Auf alle Innenseiten".
            ETTemplateListView* list = AppTest::layoutPanelList();
            QVERIFY(list);
            auto* layouts = qobject_cast<ETTemplateListModel*>(list->model());
            QModelIndex named;
            for (int row = 0; row < layouts->rowCount(); ++row) {
                if (layouts->templateAt(layouts->index(row, 0))->name() == layout)
                    named = layouts->index(row, 0);
            }
            QVERIFY(named.isValid());
            list->scrollTo(named);
            const QList<ETTemplateListView::MenuEntry> entries = list->menuEntriesAt(list->visualRect(named).center());
            const auto all = std::find_if(entries.cbegin(), entries.cend(), [](const ETTemplateListView::MenuEntry& entry) {
                return entry.text == QStringLiteral("Auf alle Innenseiten");
            });
            QVERIFY(all != entries.cend());
            ETTemplateListView::applyMenuEntry(layouts->templateAt(named), *all);
        } else {
            std::unique_ptr<QMimeData> dragged(EditorLayoutPage::layoutDragData(layout));
            QVERIFY(dragged);
            ETGraphicsPagesView* view = EditorWindow::view();
            const QRectF page = AppTest::dropTarget(view, m_page)->sceneBoundingRect();
            QVERIFY(ZelkTest::dropOnto(view->viewport(), view->mapFromScene(page.center()), dragged.get()));
        }
        QCoreApplication::processEvents();
        QCOMPARE(scripted.count(), questions);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(EditorLayoutPage::photoNames(m_page).size(), photosKept);
        QCOMPARE(layoutDropTexts(m_page).join(QString()).contains(QStringLiteral("Sommer")), titleKept);
        AppTest::windowShot(QStringLiteral("layoutdrop-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(',')));
    }

    // A photo dropped onto each page of the first inner spread, nothing
    // selected, "Vier Bilder mit Titel" double-clicked and "Ja" answered:
    // both pages take the layout as one step of the history, which
    // "Rückgängig" takes back at once and "Wiederholen" brings back at once.
    void spreadLayoutIsOneStep()
    {
        const ETPhotoFunPageList spread = bookAtFirstInnerSpread();
        QCOMPARE(spread.size(), 2);
        ETGraphicsPagesView* view = EditorWindow::view();
        for (int side = 0; side < 2; ++side) {
            QVERIFY(AppTest::dropPictureOnMiddle(view, spread.at(side), m_photos + QStringLiteral("/urlaub%1.jpg").arg(side)));
            QTRY_COMPARE(EditorLayoutPage::photoNames(spread.at(side)), QStringList {QStringLiteral("urlaub%1.jpg").arg(side)});
        }
        // A click beside the pages: no frame is current, the layout goes
        // onto the whole spread.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(8, view->viewport()->height() / 2));
        QCoreApplication::processEvents();
        QTRY_VERIFY(!ETPhotoFunController::instance()->currentArea());
        const auto frames = [&spread](int side) { return spread.at(side)->areasOnPage(30).filterByType(IMAGEAREA).size(); };
        const qsizetype framesBefore[2] = {frames(0), frames(1)};

        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        QVERIFY(AppTest::doubleClickLayout(QStringLiteral("Vier Bilder mit Titel")));
        QTRY_VERIFY(layoutDropTexts(spread.at(0)).size() == 1 && layoutDropTexts(spread.at(1)).size() == 1);
        QCOMPARE(frames(0), 4);
        QCOMPARE(frames(1), 4);
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));

        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        for (int side = 0; side < 2; ++side) {
            QVERIFY2(layoutDropTexts(spread.at(side)).isEmpty(), qPrintable(QString::number(side)));
            QCOMPARE(frames(side), framesBefore[side]);
            QCOMPARE(EditorLayoutPage::photoNames(spread.at(side)), QStringList {QStringLiteral("urlaub%1.jpg").arg(side)});
        }
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen")));
        for (int side = 0; side < 2; ++side) {
            QCOMPARE(layoutDropTexts(spread.at(side)).size(), 1);
            QCOMPARE(frames(side), 4);
            QCOMPARE(EditorLayoutPage::photoNames(spread.at(side)), QStringList {QStringLiteral("urlaub%1.jpg").arg(side)});
        }
    }

    // "Layout auf beide sichtbaren Seiten legen" of the layout panel on a
    // book's inner spread: one step, which Ctrl+Z takes back from both pages
    // at once and Ctrl+Y puts on both again.
    void bothShownPagesTakeALayoutInOneStep()
    {
        const ETPhotoFunPageList spread = bookAtFirstInnerSpread();
        QCOMPARE(spread.size(), 2);
        const auto areas = [&spread] {
            QStringList all;
            for (ETPhotoFunPage* page : spread) {
                QStringList kinds;
                for (ETPhotoFunArea* area : page->areasOnPage(30))
                    kinds << QStringLiteral("%1@%2,%3").arg(area->areaType()).arg(area->rect().x()).arg(area->rect().y());
                all << kinds.join(QLatin1Char(' '));
            }
            return all;
        };
        const QStringList before = areas();

        // A layout chosen in the panel that changes both pages.
        ETTemplateListView* list = AppTest::layoutPanelList();
        QVERIFY(list);
        auto* layouts = qobject_cast<ETTemplateListModel*>(list->model());
        QTRY_VERIFY(layouts && layouts->rowCount() > 1);
        const QModelIndex chosen = layouts->index(layouts->rowCount() - 1, 0);
        list->scrollTo(chosen);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(chosen).center());
        const ETUndoStack* history = ETUndoManager::instance()->undoStack();
        const int steps = history->index();
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                     << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            QVERIFY(EditorWindow::pressToolButton(54));
        }
        QTRY_VERIFY(areas() != before);
        const QStringList after = areas();
        QVERIFY2(after.at(0) != before.at(0) && after.at(1) != before.at(1), qPrintable(after.join(QLatin1Char('\n'))));
        QCOMPARE(history->index(), steps + 1);

        QTest::keyClick(ETRoot::mainWindow(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(areas(), before);
        QCOMPARE(history->index(), steps);
        QTest::keyClick(ETRoot::mainWindow(), Qt::Key_Y, Qt::ControlModifier);
        QTRY_COMPARE(areas(), after);
    }

    // Both pages of the spread hold three photos in "Vier Bilder mit Titel";
    // "Zwei Bilder" put on both shown pages, "Ja" twice, and taken back with
    // Ctrl+Z. Put on them again with "Nein" twice, it changes nothing: the
    // history gains no step and "Wiederholen" still brings the layout back.
    void bothShownPagesDeclinedKeepTheHistory()
    {
        QStringList files;
        for (int i = 0; i < 3; ++i)
            files << m_photos + QStringLiteral("/urlaub%1.jpg").arg(i);
        ETPhotoFunPage* left = EditorLayoutPage::withLayoutAndPhotos(QStringLiteral("Vier Bilder mit Titel"), files);
        QVERIFY(left);
        const ETPhotoFunPageList spread = ETPhotoFunController::instance()->visiblePages();
        QCOMPARE(spread.size(), 2);
        ETPhotoFunPage* right = spread.last();
        ETPhotoFunArea* frame = right->areasOnPage(30).filterByType(IMAGEAREA).value(0);
        QVERIFY(frame && frame->graphicsItem());
        ETGraphicsPagesView* view = EditorWindow::view();
        QMimeData dropped;
        QList<QUrl> urls;
        for (const QString& file : std::as_const(files))
            urls << QUrl::fromLocalFile(file);
        dropped.setUrls(urls);
        QVERIFY(ZelkTest::dropOnto(view->viewport(), view->mapFromScene(frame->graphicsItem()->sceneBoundingRect().center()),
                                   &dropped));
        QTRY_COMPARE(EditorLayoutPage::photoNames(left).size(), 3);
        QTRY_COMPARE(EditorLayoutPage::photoNames(right).size(), 3);

        ETTemplateListView* list = AppTest::layoutPanelList();
        QVERIFY(list);
        auto* layouts = qobject_cast<ETTemplateListModel*>(list->model());
        QVERIFY(layouts);
        QModelIndex named;
        QTRY_VERIFY([&] {
            for (int row = 0; row < layouts->rowCount(); ++row) {
                if (layouts->templateAt(layouts->index(row, 0))->name() == QStringLiteral("Zwei Bilder"))
                    named = layouts->index(row, 0);
            }
            return named.isValid();
        }());
        list->scrollTo(named);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(named).center());
        const ETUndoStack* history = ETUndoManager::instance()->undoStack();
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes)
                     << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            QVERIFY(EditorWindow::pressToolButton(54));
            QCOMPARE(scripted.count(), 2);
        }
        QTRY_COMPARE(EditorLayoutPage::photoNames(left).size(), 2);
        QCOMPARE(EditorLayoutPage::photoNames(right).size(), 2);
        QTest::keyClick(ETRoot::mainWindow(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(EditorLayoutPage::photoNames(right).size(), 3);
        QCOMPARE(EditorLayoutPage::photoNames(left).size(), 3);
        QVERIFY(history->canRedo());
        const int steps = history->count();
        const int current = history->index();

        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No)
                     << ZelkScriptedRequester::Answer::button(QMessageBox::No);
            QVERIFY(EditorWindow::pressToolButton(54));
            QCOMPARE(scripted.count(), 2);
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(EditorLayoutPage::photoNames(left).size(), 3);
        QCOMPARE(EditorLayoutPage::photoNames(right).size(), 3);
        QCOMPARE(history->count(), steps);
        QCOMPARE(history->index(), current);
        QVERIFY(history->canRedo());
        QTest::keyClick(ETRoot::mainWindow(), Qt::Key_Y, Qt::ControlModifier);
        QTRY_COMPARE(EditorLayoutPage::photoNames(left).size(), 2);
        QCOMPARE(EditorLayoutPage::photoNames(right).size(), 2);
    }
};

ZELK_TEST_MAIN(TestEditorLayoutDrop)
#include "tst_editorlayoutdrop.moc"
