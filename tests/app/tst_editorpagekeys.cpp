// The editor's one-key commands (R, L, Shift+R/L, space, + and −) in the
// main window as a user meets them: with a photo selected on the page, a
// click into the folder tree, onto a picture of the picture list or a drag
// of the zoom slider gives that widget the keyboard, and letters typed then
// search in the tree or the list and change nothing on the page. A click on
// the page gives the keys back to the page; the menu entries act wherever
// the keyboard is.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "ZelkTest.h"
#include "ZelkTestWidgets.h"
#include "../config/PreferenceTestSupport.h"
#include "../editor/DocumentDigest.h"

#include "ETAppearanceConfig.h"
#include "ETConfigGeneral.h"
#include "ETDirModel.h"
#include "ETDirView.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETImageListView.h"
#include "ETLeftSideController.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDoublePage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsItem>
#include <QKeySequence>
#include <QMainWindow>
#include <QSlider>
#include <QTreeView>

#include <algorithm>

namespace {

ETPhotoFunController* pageKeysEditor()
{
    return ETPhotoFunController::instance();
}

ETGraphicsPagesView* pageKeysView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>(QStringLiteral("editorView"));
}

QString pageKeysDocument()
{
    return DocumentDigest::digest(pageKeysEditor()->photoFunModel());
}

int pageKeysHistory()
{
    return ETUndoManager::instance()->undoStack()->index();
}

// Keys typed one by one into the widget that has the keyboard, as the user
// types them (the program's shortcuts see each one first); a capital
// letter with Shift held.
void pageKeysType(const QString& keys)
{
    for (const QChar key : keys) {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = ETRoot::mainWindow();
        if (key.isUpper())
            QTest::keyClick(target, key.toLatin1(), Qt::ShiftModifier);
        else
            QTest::keyClicks(target, QString(key));
    }
    QCoreApplication::processEvents();
}

// The file name of the picture the list shows at the row.
QString pageKeysPictureName(const QModelIndex& index)
{
    auto* model = qobject_cast<ETImageListModel*>(const_cast<QAbstractItemModel*>(index.model()));
    ETImage* image = model ? model->imageAt(index) : nullptr;
    return image ? image->fileInfo().fileName() : QString();
}

} // namespace

class TestEditorPageKeys : public QObject
{
    Q_OBJECT

    QString m_home;
    ETPhotoFunArea* m_photo = nullptr;

    // A click on the photo: selected, and the page has the keyboard.
    bool selectPhoto()
    {
        QGraphicsItem* item = m_photo->graphicsItem();
        ETGraphicsPagesView* view = pageKeysView();
        if (!item || !view)
            return false;
        // The window has the keyboard (a window system may pass it on meanwhile).
        QMainWindow* window = ETRoot::mainWindow();
        if (!window->isActiveWindow()) {
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window))
                return false;
        }
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(item->sceneBoundingRect().center()));
        QCoreApplication::processEvents();
        return item->isSelected() && pageKeysEditor()->selectedAreas() == ETPhotoFunAreaList({m_photo})
               && QApplication::focusWidget() == view;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        ETAppearanceConfig::instance()->load();
        PreferenceTestSupport::askNothingAtStart();
        // The pictures home: three photos and two folders, "labor" and "rom".
        m_home = AppTest::writeHolidayPhotos();
        QVERIFY(!m_home.isEmpty());
        QVERIFY(QDir(m_home).mkpath(QStringLiteral("labor")) && QDir(m_home).mkpath(QStringLiteral("rom")));
        ETConfigGeneral::instance()->setPicturesHome(m_home);
        ETConfigGeneral::instance()->setShowFilenamesInBrowser(true);
        QStringList errors;
        QMainWindow* window = AppTest::startMainWindow(&errors);
        QVERIFY2(window, qPrintable(errors.join(QLatin1Char('\n'))));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));

        // A new book, a photo dropped from the file manager on its first inner spread.
        QVERIFY(AppTest::startBookAtFirstSpread());
        ETPhotoFunPage* left = pageKeysEditor()->currentDoublePage().pages().at(0);
        QVERIFY(AppTest::dropPictureOnMiddle(pageKeysView(), left, m_home + QStringLiteral("/urlaub0.jpg")));
        const ETPhotoFunAreaList photos = left->areas().filterByType(IMAGEAREA);
        QCOMPARE(photos.size(), 1);
        m_photo = photos.first();
        QTRY_VERIFY(ETLeftSideController::instance()->dirView()->isVisible());
    }

    // The keyboard given to a widget beside the page by the mouse; the keys
    // typed then are the widget's.
    void lettersStayInTheWidgetWithTheKeyboard_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("found");
        QTest::newRow("picture list") << QStringLiteral("list") << QStringLiteral("urlaub2") << QStringLiteral("urlaub2.jpg");
        QTest::newRow("folder tree") << QStringLiteral("tree") << QStringLiteral("lab") << QStringLiteral("labor");
        QTest::newRow("zoom slider") << QStringLiteral("slider") << QString() << QString();
    }
    void lettersStayInTheWidgetWithTheKeyboard()
    {
        QFETCH(QString, widget);
        QFETCH(QString, search);
        QFETCH(QString, found);
        QVERIFY(selectPhoto());
        ETLeftSideController* pictures = ETLeftSideController::instance();
        QTreeView* tree = pictures->dirView()->tree();
        ETImageListView* list = pictures->panelView();
        auto* slider = ETRoot::mainWindow()->findChild<QSlider*>(QStringLiteral("editorZoomSlider"));
        QVERIFY(tree && list && slider);

        QWidget* keyboard = nullptr;
        if (widget == QStringLiteral("tree")) {
            // A click on the pictures home, opened with the right arrow key.
            const QModelIndex home = pictures->dirView()->model()->index(m_home);
            QVERIFY(home.isValid());
            tree->scrollTo(home);
            QTRY_VERIFY(tree->visualRect(home).isValid());
            QVERIFY(ZelkTest::clickItem(tree, home));
            QCOMPARE(tree->currentIndex(), home);
            const QString before = pageKeysDocument();
            QTest::keyClick(tree, Qt::Key_Right);
            QVERIFY2(pageKeysDocument() == before, "the arrow key moved the photo");
            QTRY_COMPARE(pictures->dirView()->model()->rowCount(home), 2);
            QVERIFY(tree->isExpanded(home));
            keyboard = tree;
        } else if (widget == QStringLiteral("list")) {
            // A click on the first picture.
            QTRY_COMPARE(list->model()->rowCount(), 3);
            const QModelIndex first = list->model()->index(0, 0);
            list->scrollTo(first);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
            QCOMPARE(pageKeysPictureName(list->currentIndex()), QStringLiteral("urlaub0.jpg"));
            keyboard = list;
        } else {
            // The zoom slider's knob dragged to the right and back.
            QVERIFY(slider->isVisible());
            const QPoint knob(slider->width() * (slider->value() - slider->minimum())
                                  / std::max(1, slider->maximum() - slider->minimum()),
                              slider->height() / 2);
            const QPoint from(std::clamp(knob.x(), 3, slider->width() - 3), knob.y());
            QTest::mousePress(slider, Qt::LeftButton, {}, from);
            QTest::mouseMove(slider, from + QPoint(30, 0));
            QTest::mouseMove(slider, from);
            QTest::mouseRelease(slider, Qt::LeftButton, {}, from);
            keyboard = slider;
        }
        QCOMPARE(QApplication::focusWidget(), keyboard);
        // The photo is still the editor's selection: the page's keys would act on it.
        QCOMPARE(pageKeysEditor()->selectedAreas(), ETPhotoFunAreaList({m_photo}));
        const QString before = pageKeysDocument();
        const int entries = pageKeysHistory();
        const int zoom = slider->value();

        // The search of a tree or list, then the editor's keys.
        pageKeysType(search);
        if (!found.isEmpty()) {
            const QModelIndex current = widget == QStringLiteral("tree") ? tree->currentIndex() : list->currentIndex();
            const QString name = widget == QStringLiteral("tree") ? current.data().toString() : pageKeysPictureName(current);
            QCOMPARE(name, found);
        }
        pageKeysType(QStringLiteral(" Xr lR+-L 2026"));
        QCOMPARE(QApplication::focusWidget(), keyboard);
        QVERIFY2(pageKeysDocument() == before,
                 qPrintable(DocumentDigest::firstDifference(before, pageKeysDocument())));
        QCOMPARE(pageKeysHistory(), entries);
        QCOMPARE(slider->value(), zoom);
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("pagekeys-") + widget);
    }

    // With the page clicked, the same keys act on the selected photo again.
    void keysActOnThePageWithTheKeyboard_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("rotation");
        QTest::newRow("r turns the frame clockwise") << QStringLiteral("r") << 90;
        QTest::newRow("l turns it back") << QStringLiteral("l") << 0;
        QTest::newRow("Shift+R turns the picture") << QStringLiteral("R") << 0;
        QTest::newRow("+ zooms into the picture") << QStringLiteral("+") << 0;
        QTest::newRow("the right arrow moves the frame") << QStringLiteral("→") << 0;
    }
    void keysActOnThePageWithTheKeyboard()
    {
        QFETCH(QString, keys);
        QFETCH(int, rotation);
        QVERIFY(selectPhoto());
        const QString before = pageKeysDocument();
        const QRect rect = m_photo->rect();
        if (keys == QStringLiteral("→"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        else
            pageKeysType(keys);
        QVERIFY(pageKeysDocument() != before);
        QCOMPARE(m_photo->rotation(), rotation);
        QCOMPARE(m_photo->rect() != rect, keys == QStringLiteral("→"));
    }

    // The menu entry of a one-key command shows its key and acts while the
    // folder tree has the keyboard.
    void menuEntriesActWhereverTheKeyboardIs()
    {
        QVERIFY(selectPhoto());
        QTreeView* tree = ETLeftSideController::instance()->dirView()->tree();
        QVERIFY(ZelkTest::clickItem(tree, tree->currentIndex()));
        QCOMPARE(QApplication::focusWidget(), tree);
        QAction* entry = AppTest::menuEntry(QStringLiteral("Bilder"), QStringLiteral("Bild im Rahmen im Uhrzeigersinn drehen"));
        QVERIFY(entry);
        QCOMPARE(entry->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_R));
        const QString before = pageKeysDocument();
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bilder"), QStringLiteral("Bild im Rahmen im Uhrzeigersinn drehen")));
        QVERIFY(pageKeysDocument() != before);
        // Ctrl+R turns the frame from anywhere in the window.
        const int rotation = m_photo->rotation();
        QTest::keyClick(tree, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(m_photo->rotation(), (rotation + 90) % 360);
    }
};

ZELK_TEST_MAIN(TestEditorPageKeys)
#include "tst_editorpagekeys.moc"
