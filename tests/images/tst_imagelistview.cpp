/*
 * Drives the picture list view and its clustered variant through context menus, commands, drag and
 * drop, double click and painting. Five pictures written once in initTestCase() are shared, so
 * init() puts back the mode context, the recorded calls and the book references before each test
 * and data row. A typical test sets a model with chosen flags on a view, selects rows and calls
 * the view directly. What leaves the view is read from signals, from the recording mode controller
 * or from a recording picture access.
 */
#include "ImageListTestSupport.h"

#include "ETActionRegistry.h"
#include "ETBestShowController.h"
#include "ETConfigGeneral.h"
#include "ETFactoryDialogOnlineServices.h"
#include "ETFotoModeController.h"
#include "ETGeonamesAPI.h"
#include "ETImageClusterOwner.h"
#include "ETImageListDelegate.h"
#include "ETImageListModel.h"
#include "ETImageListModelClustered.h"
#include "ETImageListView.h"
#include "ETImageListViewClustered.h"
#include "ETImageLoader.h"
#include "ETPictureAccess.h"
#include "ETPlatformIndependent.h"
#include "ETProgramModeID.h"
#include "ETSearchImageController.h"

#include <QDialog>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>

using namespace ImageListTestSupport;

namespace {

// The clustered model needs an owner to be built, but the tests here set its rows through
// setClusteredPictures(), so these answers can stay empty or null.
class PoolOwner : public ETImageClusterOwner
{
public:
    QWidget* clusterParentWidget() override { return nullptr; }
    ETImageList clusterSourceImages() override { return {}; }
    Clusters compileClusters() override { return {}; }
    ETClusterList* createClusterList(const QVariantMap&, const QList<QList<ClusterItem>>&) override { return nullptr; }
};

// The caller owns the returned data; the tests below put it straight into a unique_ptr.
QMimeData* urlsOf(const ETImageList& images)
{
    return ETImageList::mimeData(images);
}

// Keeps the order of the given ids, so comparing the result with the input proves that each one is
// visible, and comparing it with an empty list proves that none is. Ids of 0 or less have no
// action and are skipped. The action is used without a null check, so an id above 0 must be known
// to the registry.
QList<int> visibleOf(ETActionRegistry* actions, const QList<int>& types)
{
    QList<int> visible;
    for (int type : types) {
        if (type > 0 && actions->getAction(type)->isVisible())
            visible << type;
    }
    return visible;
}

// A picture access that records what the views ask of it.
class ImageListViewRecordingAccess : public ETPictureAccess
{
public:
    QStringList asked;
    QList<ETImage*> shown;

    void showInViewer(int features, const QList<ETImage*>& pictures, ETImage* start) override
    {
        // One line per request, such as "viewer 45 a1.jpg", so a single list comparison checks the
        // kind, the features, the start picture and the order of the calls.
        asked << QStringLiteral("viewer %1 %2").arg(features).arg(RecordingModeController::nameOf(start));
        // Holds the pictures of the latest viewer request; an earlier list is overwritten.
        shown = pictures;
    }
    void openOnlineSearch(ETImage* picture) override
    {
        asked << QStringLiteral("search %1").arg(RecordingModeController::nameOf(picture));
    }
};

// Integer mix of two colours with alpha from 0 to 255, rounding down. Orange (252, 158, 10) under
// blue at alpha 30 gives red 252 * 225 / 255 = 222, green 139 and blue (10 * 225 + 255 * 30) / 255
// = 38.
QColor blended(const QColor& under, const QColor& over, int alpha)
{
    const auto mix = [alpha](int a, int b) { return (a * (255 - alpha) + b * alpha) / 255; };
    return QColor(mix(under.red(), over.red()), mix(under.green(), over.green()), mix(under.blue(), over.blue()));
}

// Allows a difference of up to 3 in each channel, because the painter may round its blending
// differently from blended(). Alpha is not compared.
bool close(QRgb pixel, const QColor& colour)
{
    return qAbs(qRed(pixel) - colour.red()) <= 3 && qAbs(qGreen(pixel) - colour.green()) <= 3
        && qAbs(qBlue(pixel) - colour.blue()) <= 3;
}

// Gives distinct non-null addresses for n from 1 on: 16 for the first page, 32 for the second.
// With n = 0 the result would be a null pointer.
ETPhotoFunPage* fakePage(quintptr n)
{
    // Only compared and handed on, never used.
    return reinterpret_cast<ETPhotoFunPage*>(n * 16);
}

} // namespace

class TestImageListView : public QObject
{
    Q_OBJECT

private:
    QString m_dir;
    QString m_otherDir;
    ETImageList m_pictures; // a0 .. a4
    // Tests write to the mode and controller in here directly to change the program mode; init()
    // undoes that before the next test.
    ModeContext m_context;
    RecordingModeController m_mode;

    // Replaces the selection instead of adding to it. The order of the rows given here does not
    // fix the order in which the view reports them: commandsReachTheModeController() selects {3,
    // 1} and gets a1 before a3.
    void select(ETImageListView& view, const QList<int>& rows)
    {
        view.selectionModel()->clearSelection();
        for (int row : rows)
            view.selectionModel()->select(view.model()->index(row, 0), QItemSelectionModel::Select);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(prepare(&m_context, &m_mode));
        m_dir = ZelkTest::makeTempDir(QStringLiteral("pictures"));
        m_otherDir = ZelkTest::makeTempDir(QStringLiteral("other"));
        for (int i = 0; i < 5; ++i) {
            // Hues of 0, 50, 100, 150 and 200 give the five files different contents, and the
            // names sort in the same order as the rows.
            m_pictures << picture(m_dir, QStringLiteral("a%1.jpg").arg(i), QColor::fromHsv(i * 50, 200, 200));
            QVERIFY(m_pictures.last());
        }
    }

    // The context is a member of this object, so no pointer to it should stay installed when the
    // object goes away.
    void cleanupTestCase() { ETActionContext::install(nullptr); }

    // Qt Test calls this before each test function and each data row. The double click preference
    // and the pages of the recording controller are not put back here: the tests that depend on
    // the preference set it themselves, and the one that sets pages clears them again.
    void init()
    {
        m_context.mode = 5;
        m_context.controller = &m_mode;
        m_mode.calls.clear();
        m_mode.added.clear();
        for (ETImage* image : m_pictures)
            image->clearBookReferences();
    }

    // ----- context menu

    void editorEntriesFollowTheProduct_data()
    {
        // The two lists of each row together hold the ids 78 to 89 exactly once. An entry that
        // should have been hidden is therefore caught as surely as one that is missing, and a new
        // id in this range belongs in one of the lists of every row.
        QTest::addColumn<bool>("hasPageList");
        QTest::addColumn<bool>("book");
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<QList<int>>("hidden");
        QTest::newRow("calendar above each other")
            << true << true << false << QList<int>{78, 80, 85, 88} << QList<int>{79, 81, 82, 86, 87, 89, 83, 84};
        QTest::newRow("book side by side")
            << true << true << true << QList<int>{79, 81, 82, 86, 87, 89} << QList<int>{78, 80, 85, 88, 83, 84};
        QTest::newRow("single page product")
            << true << false << false << QList<int>{83, 84} << QList<int>{78, 79, 80, 81, 82, 85, 86, 87, 88, 89};
    }

    void editorEntriesFollowTheProduct()
    {
        QFETCH(bool, hasPageList);
        QFETCH(bool, book);
        QFETCH(bool, sideBySide);
        QFETCH(QList<int>, shown);
        QFETCH(QList<int>, hidden);
        ETImageListModel model(2);
        model.setImages(m_pictures, true);
        ETImageListView view;
        view.setModel(&model);
        ETImageListMenuFacts facts;
        facts.programMode = 2;
        facts.hasPageList = hasPageList;
        facts.book = book;
        facts.sideBySide = sideBySide;
        // The call does two things: it returns the ids for the menu and it sets the visibility of
        // the actions behind them. It has to come before visibleOf(), which reads that visibility.
        const QList<int> entries = view.contextMenuEntries(facts);
        // Hidden entries stay in the returned list. Whether the user sees one is decided by its
        // action, not by its presence here.
        for (int type : shown + hidden)
            QVERIFY(entries.contains(type));
        QCOMPARE(visibleOf(view.actions(), shown), shown);
        QCOMPARE(visibleOf(view.actions(), hidden), QList<int>());
        // The built menu shows exactly the visible background entries.
        std::unique_ptr<QMenu> menu(view.createContextMenu(facts));
        QVERIFY(menu);
        QStringList texts;
        for (QAction* action : menu->actions()) {
            // The menu also carries the hidden actions, so they are filtered out here along with
            // the separators before the texts are compared.
            if (action->isVisible() && !action->isSeparator())
                texts << action->text();
        }
        // Entries 78 and 79 stand for the two layouts. The first row shows just "oben", the second
        // just "links", and in the single page row both sides of each comparison are false.
        QCOMPARE(texts.contains(QStringLiteral("Bild als Hintergrund oben")), shown.contains(78));
        QCOMPARE(texts.contains(QStringLiteral("Bild als Hintergrund links")), shown.contains(79));
    }

    void dvdModeOffersItsOwnGroup()
    {
        ETImageListView view;
        ETImageListMenuFacts facts;
        facts.programMode = 1;
        // Compares the whole list, so a changed order fails as well. The zeros are places without
        // an action, which visibleOf() passes over.
        QCOMPARE(view.contextMenuEntries(facts), (QList<int>{97, 98, 0, 100, 99, 101, 0, 96}));
        facts.programMode = 4;
        // Asks the same view again with another mode: the entries are worked out afresh from the
        // facts, so 97 from the first call is gone.
        const QList<int> entries = view.contextMenuEntries(facts);
        QCOMPARE(entries.first(), 93);
        QVERIFY(entries.contains(92));
        QVERIFY(!entries.contains(97));
    }

    void assistantAndFileNameEntries_data()
    {
        QTest::addColumn<bool>("whiteLabel");
        QTest::addColumn<bool>("showNames");
        QTest::newRow("plain, names off") << false << false;
        QTest::newRow("white label, names on") << true << true;
    }

    void assistantAndFileNameEntries()
    {
        QFETCH(bool, whiteLabel);
        QFETCH(bool, showNames);
        ETImageListView view;
        ETImageListMenuFacts facts;
        facts.programMode = 4;
        facts.whiteLabelAssistant = whiteLabel;
        facts.showFilenames = showNames;
        const QList<int> entries = view.contextMenuEntries(facts);
        // Entry 41 follows the white label fact in both directions, and when it is there it closes
        // the list.
        QCOMPARE(entries.contains(41), whiteLabel);
        if (whiteLabel)
            QCOMPARE(entries.last(), 41);
        // The file name fact adds and removes nothing here; it shows up as the check mark of
        // action 77.
        QCOMPARE(view.actions()->getAction(77)->isChecked(), showNames);
    }

    // The first selected picture decides. Picture 1 is the one in the book: with {0, 1} selected
    // the entry stays hidden because picture 0 comes first, with {1, 2} it appears. Without a
    // selection it is hidden too.
    void findInBookOnlyForAPictureInTheBook()
    {
        ETImageListModel model(2);
        model.setImages(m_pictures, true);
        ETImageListView view;
        view.setModel(&model);
        ETImageListMenuFacts facts;
        facts.programMode = 2;
        // The returned ids are not needed; the call is made so that the visibility of action 93
        // follows the current selection. It has to be repeated after each change of the selection.
        view.contextMenuEntries(facts);
        QVERIFY(!view.actions()->getAction(93)->isVisible());
        m_pictures[1]->addBookReferences(1);
        select(view, {0, 1});
        view.contextMenuEntries(facts);
        QVERIFY(!view.actions()->getAction(93)->isVisible());
        select(view, {1, 2});
        view.contextMenuEntries(facts);
        QVERIFY(view.actions()->getAction(93)->isVisible());
    }

    void viewFlagsShapeTheMenu_data()
    {
        // Each row sets a single bit of the view flags. Bit 8 alone yields no menu at all, bit 16
        // a menu with one action, and the other four a menu that exists but has no actions. A null
        // menu and an empty one are thus different results.
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<int>("actions");
        QTest::newRow("1") << 1 << true << 0;
        QTest::newRow("2") << 2 << true << 0;
        QTest::newRow("4") << 4 << true << 0;
        QTest::newRow("32") << 32 << true << 0;
        QTest::newRow("8") << 8 << false << 0;
        QTest::newRow("16") << 16 << true << 1;
    }

    void viewFlagsShapeTheMenu()
    {
        QFETCH(int, flags);
        QFETCH(bool, menu);
        QFETCH(int, actions);
        ETImageListModel model(2);
        model.setImages(m_pictures, true);
        ETImageListView view(nullptr, flags);
        view.setModel(&model);
        ETImageListMenuFacts facts;
        facts.programMode = 2;
        // The test deletes the menu itself. Being declared after the view, it is destroyed first,
        // so it can take itself off a parent that still exists.
        std::unique_ptr<QMenu> built(view.createContextMenu(facts));
        QCOMPARE(bool(built), menu);
        if (built)
            QCOMPARE(int(built->actions().size()), actions);
    }

    // Builds the menu twice, before and after selecting a row, and reads the enabled state of its
    // first action each time. The check that the action is enabled must precede trigger(), since
    // Qt ignores trigger() on a disabled action and the signal would then be missing for a less
    // obvious reason.
    void poolMenuAddsTheSelection()
    {
        ETImageListModel model(2);
        model.setImages(m_pictures, true);
        ETImageListView view(nullptr, 16);
        view.setModel(&model);
        QSignalSpy added(&view, &ETImageListView::addSelectedImages);
        std::unique_ptr<QMenu> empty(view.createContextMenu({}));
        QCOMPARE(empty->actions().first()->text(), QStringLiteral("Markierte Bilder zur Auswahl hinzufügen"));
        QVERIFY(!empty->actions().first()->isEnabled());
        select(view, {2});
        std::unique_ptr<QMenu> menu(view.createContextMenu({}));
        QVERIFY(menu->actions().first()->isEnabled());
        menu->actions().first()->trigger();
        QCOMPARE(added.count(), 1);
    }

    void clusteredMenuNeedsASelection()
    {
        PoolOwner owner;
        ETImageListModelClustered model(&owner);
        // The null entry takes row 0 as a header, so row 1, which is selected below, is the first
        // picture.
        model.setClusteredPictures(ETImageList{nullptr, m_pictures[0], m_pictures[1]});
        ETImageListViewClustered view(nullptr, 39);
        view.setModel(&model);
        // The round without a selection must come first, because the selection made in the second
        // round is not taken back.
        for (bool selection : {false, true}) {
            if (selection)
                select(view, {1});
            std::unique_ptr<QMenu> menu(view.createContextMenu({}));
            QStringList texts;
            for (QAction* action : menu->actions()) {
                texts << action->text();
                // Checks every action without skipping separators or hidden ones, since this menu
                // is expected to hold exactly the three texts below. The texts are the same in
                // both rounds; the selection changes nothing but the enabled state.
                QCOMPARE(action->isEnabled(), selection);
            }
            QCOMPARE(texts, (QStringList{QStringLiteral("Markierte Bilder aus Auswahl entfernen"),
                                         QStringLiteral("Markierte im Uhrzeigersinn drehen"),
                                         QStringLiteral("Markierte gegen den Uhrzeigersinn drehen")}));
        }
    }

    // Entries 78 to 94 reach this view's slots, which call the mode's
    // controller with the page and the picture of each command.
    void commandsReachTheModeController()
    {
        ETImageListModel model(2);
        model.setImages(m_pictures, true);
        ETImageListView view;
        view.setModel(&model);
        // Two different pages let the recorded calls show which page a command was meant for, for
        // instance 0 for entry 78 and 1 for entry 81.
        m_mode.pages = {fakePage(1), fakePage(2)};
        select(view, {3, 1});
        for (int type : {78, 81, 82, 85, 87, 89, 93})
            view.actions()->getAction(type)->trigger();
        // Seven triggers give seven records in the same order. The background and find commands
        // take the first selected picture in row order, a1, though row 3 was selected first; the
        // collage commands take both pictures, again in row order.
        QCOMPARE(m_mode.calls, (QStringList{QStringLiteral("background 0 a1.jpg 0"),
                                            QStringLiteral("background 1 a1.jpg 0"),
                                            QStringLiteral("background 0 a1.jpg 1"),
                                            QStringLiteral("collage 0 a1.jpg+a3.jpg 0"),
                                            QStringLiteral("collage 1 a1.jpg+a3.jpg 0"),
                                            QStringLiteral("collage 0 a1.jpg+a3.jpg 1"),
                                            QStringLiteral("find a1.jpg")}));
        // Without pages nothing is asked.
        m_mode.calls.clear();
        m_mode.pages.clear();
        // The selection is still in place here, so it is the empty page list alone that keeps the
        // command from reaching the controller.
        view.actions()->getAction(79)->trigger();
        QVERIFY(m_mode.calls.isEmpty());
    }

    void sortAndReloadReachTheModel()
    {
        ETImageListModel model(2);
        model.setImages(ETImageList{m_pictures[2], m_pictures[0], m_pictures[1]}, true);
        ETImageListView view;
        view.setModel(&model);
        // No row is selected: sorting works on the whole model and turns a2, a0, a1 into name
        // order.
        view.actions()->getAction(90)->trigger();
        QCOMPARE(namesOf(model.images()), (QStringList{"a0.jpg", "a1.jpg", "a2.jpg"}));
    }

    void searchOpensTheSearchWindow()
    {
        // The search needs a service: GeoNames is switched on (whether it
        // answers is no concern here: the dialog does not ask first).
        ETSearchImageController::instance()->setAllServices({ETGeonamesAPI::instance()});
        // Set before the dialog opens, as the name of the setting refers to that moment. Both
        // settings belong to a shared controller and stay in force for the rest of the run.
        ETSearchImageController::instance()->setCheckOnOpen(false);
        ETImageListView view;
        view.searchImage();
        QVERIFY(ETFactoryDialogOnlineServices::searchDialog());
        QVERIFY(ETFactoryDialogOnlineServices::searchDialog()->isVisible());
        // The factory still hands out the dialog after the view is gone, so it is hidden to keep
        // it off the windows of later tests.
        ETFactoryDialogOnlineServices::searchDialog()->hide();
    }

    // ----- drag and drop

    void clipboardDragMovesOut_data()
    {
        // A copy empties the clipboard just like a move: two of five pictures are dragged, which
        // leaves three. A cancelled drag is the one result that keeps all five.
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("left");
        QTest::newRow("moved") << int(Qt::MoveAction) << 3;
        QTest::newRow("copied") << int(Qt::CopyAction) << 3;
        QTest::newRow("cancelled") << int(Qt::IgnoreAction) << 5;
    }

    void clipboardDragMovesOut()
    {
        QFETCH(int, result);
        QFETCH(int, left);
        ETImageListModel clipboard(1 | 2 | 4);
        clipboard.setImages(m_pictures, true);
        ETImageListView view;
        view.setModel(&clipboard);
        // Copy and move are offered, but a clipboard narrows this down to move.
        QCOMPARE(view.dragActions(Qt::CopyAction | Qt::MoveAction), Qt::DropActions(Qt::MoveAction));
        view.dragFinished(ETImageList{m_pictures[0], m_pictures[3]}, Qt::DropAction(result));
        QCOMPARE(int(clipboard.rowCount()), left);
        // A folder list (no flag 4) offers what it is asked and never loses pictures.
        ETImageListModel folder(2 | 8);
        folder.setImages(m_pictures, true);
        // The same view now gets the other kind of model, so its drag rules have to come from the
        // current model and not from anything kept from the clipboard.
        view.setModel(&folder);
        QCOMPARE(view.dragActions(Qt::CopyAction | Qt::MoveAction), Qt::CopyAction | Qt::MoveAction);
        view.dragFinished(ETImageList{m_pictures[0]}, Qt::DropAction(result));
        QCOMPARE(folder.rowCount(), 5);
    }

    void dropFromTheFolderListAppends()
    {
        ETImageListModel clipboard(1 | 2 | 4);
        clipboard.setImages(ETImageList{m_pictures[4]}, true);
        ETImageListView view;
        view.setModel(&clipboard);
        // Needs no model, as it merely serves as the source of the drop. A source other than the
        // target view makes this a drop from outside, in contrast to
        // dragInsideTheClipboardReAdds().
        ETImageListView folderView;
        QSignalSpy folder(&view, &ETImageListView::lastDraggedDirectory);
        std::unique_ptr<QMimeData> data(urlsOf(ETImageList{m_pictures[1], m_pictures[2]}));
        QVERIFY(view.canAcceptDrag(data.get()));
        QVERIFY(view.dropImages(data.get(), QPoint(1, 1), &folderView));
        QCOMPARE(namesOf(clipboard.images()), (QStringList{"a4.jpg", "a1.jpg", "a2.jpg"}));
        // Both pictures come from one directory, and the signal is sent once for the whole drop.
        QCOMPARE(folder.count(), 1);
        QCOMPARE(folder.first().first().toString(), QFileInfo(m_dir).absoluteFilePath());
    }

    void dragInsideTheClipboardReAdds_data()
    {
        // The list starts as a0, a3, a1, a2 and a3 is dropped on the first picture. With view flag
        // 4 it moves in front of a0, without it to the end. Either way the list still has four
        // pictures, so the old place is given up and no duplicate appears.
        QTest::addColumn<int>("viewFlags");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("at the drop position") << 4 << QStringList{"a3.jpg", "a0.jpg", "a1.jpg", "a2.jpg"};
        QTest::newRow("at the end") << 0 << QStringList{"a0.jpg", "a1.jpg", "a2.jpg", "a3.jpg"};
    }

    void dragInsideTheClipboardReAdds()
    {
        QFETCH(int, viewFlags);
        QFETCH(QStringList, order);
        ETImageListModel clipboard(1 | 2 | 4);
        clipboard.setImages(ETImageList{m_pictures[0], m_pictures[3], m_pictures[1], m_pictures[2]}, true);
        ETImageListView view(nullptr, viewFlags);
        view.setModel(&clipboard);
        view.resize(400, 300);
        view.show();
        // The item rectangles used below are taken once the window is exposed, so that they come
        // from a finished layout at the size set above.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy folder(&view, &ETImageListView::lastDraggedDirectory);
        const QPoint onFirst = view.visualRect(clipboard.index(0, 0)).center();
        std::unique_ptr<QMimeData> data(urlsOf(ETImageList{m_pictures[3]}));
        // Passing the view itself as the source makes this an internal move, and the directory
        // signal stays silent.
        QVERIFY(view.dropImages(data.get(), onFirst, &view));
        QCOMPARE(namesOf(clipboard.images()), order);
        QCOMPARE(folder.count(), 0);
    }

    void dropsWithoutPicturesChangeNothing()
    {
        ETImageListModel clipboard(1 | 2 | 4);
        clipboard.setImages(ETImageList{m_pictures[0]}, true);
        ETImageListView view;
        view.setModel(&clipboard);
        QSignalSpy folder(&view, &ETImageListView::lastDraggedDirectory);
        const QString text = m_otherDir + QStringLiteral("/notes.txt");
        // The file really exists, so the drop is refused because the file is no picture and not
        // because it is missing.
        QVERIFY(ZelkTest::writeFile(text, "x"));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(text)});
        QVERIFY(!view.dropImages(&data, QPoint(1, 1), nullptr));
        QCOMPARE(clipboard.rowCount(), 1);
        QCOMPARE(folder.count(), 0);
        // A folder list takes no drops at all.
        ETImageListModel folderList(2 | 8);
        view.setModel(&folderList);
        std::unique_ptr<QMimeData> pictures(urlsOf(ETImageList{m_pictures[1]}));
        QVERIFY(!view.canAcceptDrag(pictures.get()));
        // The return value does not tell whether the list grew: it is true here while the row
        // count stays at 0. The question of whether a drag is welcome is answered by
        // canAcceptDrag().
        QVERIFY(view.dropImages(pictures.get(), QPoint(1, 1), nullptr));
        QCOMPARE(folderList.rowCount(), 0);
    }

    // The view flag sets the start value and the model overrides it in both directions: a view
    // built with drops on loses them with a folder list, and one built without them gains them
    // with a clipboard.
    void dropsFollowTheModelFlag()
    {
        ETImageListModel folder(2 | 8);
        ETImageListModel clipboard(1 | 2 | 4);
        ETImageListView accepting(nullptr, 1);
        QVERIFY(accepting.acceptsDrops());
        QCOMPARE(accepting.dragDropMode(), QAbstractItemView::DragDrop);
        accepting.setModel(&folder);
        QVERIFY(!accepting.acceptsDrops());
        ETImageListView plain;
        QVERIFY(!plain.acceptsDrops());
        QCOMPARE(plain.dragDropMode(), QAbstractItemView::DragOnly);
        plain.setModel(&clipboard);
        QVERIFY(plain.acceptsDrops());
    }

    void dropIndex_data()
    {
        // The names tell where the picture found lies as seen from the drop point. "above" is a
        // point under the last picture of a column, "below" one just over the first picture. For
        // "left" the test works out the row from the layout.
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("row");
        QTest::newRow("on an item") << "on" << 1;
        QTest::newRow("above it") << "above" << 3;
        QTest::newRow("below it") << "below" << 0;
        QTest::newRow("a column to the left") << "left" << 1;
        QTest::newRow("negative point") << "negative" << -1;
        QTest::newRow("empty model") << "empty" << -1;
    }

    void dropIndex()
    {
        QFETCH(QString, where);
        QFETCH(int, row);
        ETImageListModel model(1 | 2);
        ETImageListModel empty(1 | 2);
        model.setImages(m_pictures, true);
        model.resizeIcons(30);
        ETImageListView view;
        view.setModel(where == QLatin1String("empty") ? &empty : &model);
        view.setIconSize(QSize(30, 30));
        view.setFrameShape(QFrame::NoFrame);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(150, 300); // two columns, free space on the right
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QRect first = view.visualRect(model.index(0, 0));
        const QRect second = view.visualRect(model.index(1, 0));
        const QRect fourth = view.visualRect(model.index(3, 0));
        // Guards the layout the expected rows rely on: the second picture must stand beside the
        // first, not under it.
        QVERIFY(where == QLatin1String("empty") || second.left() > first.left());
        QPoint point;
        // With the empty model any point will do, because there is no row to find.
        if (where == QLatin1String("on") || where == QLatin1String("empty"))
            point = second.center();
        else if (where == QLatin1String("above"))
            point = QPoint(fourth.center().x(), fourth.bottom() + 50); // under the last picture of that column
        else if (where == QLatin1String("below"))
            point = QPoint(first.center().x(), first.top() - 1);
        else if (where == QLatin1String("left"))
            point = QPoint(view.viewport()->width() - 1, second.center().y());
        else
            point = QPoint(-1, 10);
        // For "above" and "left" the point must miss every item. Otherwise a plain hit would
        // answer and the search for a nearby picture would go untested.
        QVERIFY(where == QLatin1String("below") || where == QLatin1String("negative") || where == QLatin1String("on")
                || where == QLatin1String("empty") || !view.indexAt(point).isValid());
        if (where == QLatin1String("left")) {
            // The last picture of the first row, the column left of the point.
            int last = 0;
            // Pictures on the first line share the top of row 0, and rows run from left to right,
            // so the highest row with that top is the rightmost one. With two columns this is row
            // 1.
            for (int r = 1; r < model.rowCount(); ++r) {
                if (view.visualRect(model.index(r, 0)).top() == first.top())
                    last = r;
            }
            row = last;
        }
        QCOMPARE(view.dropIndex(point).row(), row);
    }

    void clusteredInternalDropTarget_data()
    {
        // The rows are header, a0, a1, header, a2. A hit on a picture means in front of it; a hit
        // on a header means behind it, which is the start of its cluster; a point below everything
        // means behind the last row, 4.
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("before");
        QTest::newRow("picture row") << "picture" << 1 << true;
        QTest::newRow("header row") << "header" << 0 << false;
        QTest::newRow("below every row") << "below" << 4 << false;
    }

    void clusteredInternalDropTarget()
    {
        QFETCH(QString, where);
        QFETCH(int, row);
        QFETCH(bool, before);
        PoolOwner owner;
        ETImageListModelClustered model(&owner);
        model.setClusteredPictures(ETImageList{nullptr, m_pictures[0], m_pictures[1], nullptr, m_pictures[2]});
        QCOMPARE(model.rowCount(), 5);
        ETImageListViewClustered view(nullptr, 39);
        view.setModel(&model);
        view.resize(300, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QPoint point;
        if (where == QLatin1String("picture"))
            point = view.visualRect(model.index(1, 0)).center();
        else if (where == QLatin1String("header"))
            point = view.visualRect(model.index(0, 0)).center();
        else
            point = QPoint(5, view.visualRect(model.index(4, 0)).bottom() + 40);
        // Starts with the opposite of the expected value, so the test also fails if the call
        // leaves the variable untouched.
        bool isBefore = !before;
        QCOMPARE(view.internalDropTarget(point, &isBefore).row(), row);
        QCOMPARE(isBefore, before);
    }

    // ----- double click, selection log, painting

    void doubleClick_data()
    {
        QTest::addColumn<bool>("showOnDoubleClick");
        QTest::addColumn<bool>("printsMode");
        // 45 is 32 + 8 + 4 + 1; the prints mode adds the bit 2, which makes 47.
        QTest::addColumn<int>("features");
        QTest::newRow("preference off") << false << false << 0;
        QTest::newRow("viewer") << true << false << 45;
        QTest::newRow("viewer in the prints mode") << true << true << 47;
    }

    void doubleClick()
    {
        QFETCH(bool, showOnDoubleClick);
        QFETCH(bool, printsMode);
        QFETCH(int, features);
        ETConfigGeneral::instance()->setDoubleClickActionIsStartBestShow(showOnDoubleClick);
        if (printsMode) {
            m_context.mode = ProgramModeFoto;
            m_context.controller = ETFotoModeController::instance();
        }
        ETImageListModel model(2);
        model.setImages(m_pictures, true);
        ETImageListView view;
        view.setModel(&model);
        // With the preference off, a double click triggers action 73 of the shared registry
        // instead of opening the viewer. The spy shows that exactly one of the two ways is taken.
        QSignalSpy added(ETActionRegistry::instance()->getAction(73), &QAction::triggered);
        ETBestShowController* viewer = ETBestShowController::instance();
        // The viewer is shared and keeps counting through all data rows, so the difference is
        // compared and not the total.
        const int starts = viewer->startCount();
        view.indexDoubleClicked(model.index(2, 0));
        QCOMPARE(added.count(), showOnDoubleClick ? 0 : 1);
        QCOMPARE(viewer->startCount(), starts + (showOnDoubleClick ? 1 : 0));
        if (showOnDoubleClick) {
            QCOMPARE(viewer->features(), features);
            QCOMPARE(viewer->startImage(), m_pictures[2]);
            // The viewer receives the whole list and starts at the clicked picture, so the user
            // can leaf on from there.
            QCOMPARE(viewer->images(), QList<ETImage*>(m_pictures));
        }
    }

    // The view shows its pictures in the viewer and opens the search through
    // the installed picture access; the prints mode adds the cart feature.
    void viewerAndSearchGoThroughThePictureAccess()
    {
        ImageListViewRecordingAccess access;
        // The recording access is a local object, so the access of the program is remembered here
        // and put back before the function ends.
        ETPictureAccess* program = ETPictureAccess::instance();
        ETPictureAccess::install(&access);
        ETConfigGeneral::instance()->setDoubleClickActionIsStartBestShow(true);
        ETImageListModel model(2);
        model.setImages(m_pictures, true);
        ETImageListView view;
        view.setModel(&model);
        view.indexDoubleClicked(model.index(1, 0));
        // Just the mode changes and the recording controller stays, which shows that the extra
        // viewer feature depends on the mode alone.
        m_context.mode = ProgramModeFoto;
        select(view, {3});
        view.startBestShow();
        view.searchImage();
        // Comes before the comparisons because a failing QCOMPARE leaves the function at once, and
        // the installed pointer would then outlive the object.
        ETPictureAccess::install(program);
        QCOMPARE(access.asked, (QStringList {QStringLiteral("viewer 45 a1.jpg"), QStringLiteral("viewer 47 a3.jpg"),
                                             QStringLiteral("search a3.jpg")}));
        QCOMPARE(access.shown, QList<ETImage*>(m_pictures));
    }

    void ctrlClickLogsTheSelection()
    {
        ETImageListModel model(2);
        model.setImages(m_pictures, true);
        ETImageListView view;
        view.setModel(&model);
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy changed(&view, &ETImageListView::itemSelectionChanged);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(model.index(0, 0)).center());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view.visualRect(model.index(2, 0)).center());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view.visualRect(model.index(4, 0)).center());
        QCOMPARE(view.selectionModel()->selectedIndexes().size(), 3);
        // A lower limit, since the test does not depend on how often one click sends the signal.
        QVERIFY(changed.count() >= 3);
        // Written for the third click: one picture added, none removed, three selected in total.
        QVERIFY(programLog().contains(QStringLiteral("ILVSC: +1 -0. T=3")));
    }

    void selectedItemIsFramed_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("selected") << true;
        QTest::newRow("plain") << false;
    }

    void selectedItemIsFramed()
    {
        QFETCH(bool, selected);
        // A plain item without a picture, so that what ends up on the canvas is the frame and the
        // tint of the delegate.
        QStandardItemModel model(1, 1);
        ETImageListView view;
        view.setModel(&model);
        auto* delegate = qobject_cast<ETImageListDelegate*>(view.itemDelegate());
        QVERIFY(delegate);
        QImage canvas(60, 60, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QStyleOptionViewItem option;
        // Covers the pixels 10 to 49 in both directions, as the right edge of a QRect is left +
        // width - 1. The edge pixel on the right is therefore 49 and the orange begins at 48.
        option.rect = QRect(10, 10, 40, 40);
        option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
        {
            // The painter lives in a block of its own, so it has finished with the canvas before
            // the pixels are read.
            QPainter painter(&canvas);
            delegate->paint(&painter, option, model.index(0, 0));
        }
        const QColor orange(QStringLiteral("#fc9e0a"));
        const QColor blue(0, 0, 255);
        const QColor white(Qt::white);
        // Left edge, middle height: white edge, two orange pixels, tint.
        QVERIFY(close(canvas.pixel(10, 30), white));
        QVERIFY(close(canvas.pixel(11, 30), selected ? blended(orange, blue, 30) : white));
        QVERIFY(close(canvas.pixel(12, 30), selected ? blended(orange, blue, 30) : white));
        QVERIFY(close(canvas.pixel(49, 30), white));
        QVERIFY(close(canvas.pixel(48, 30), selected ? blended(orange, blue, 30) : white));
        // A point inside the frame: white under blue at alpha 30 becomes (225, 225, 255) when
        // selected.
        QVERIFY(close(canvas.pixel(30, 25), selected ? blended(white, blue, 30) : white));
        // Outside the item nothing is painted.
        QVERIFY(close(canvas.pixel(8, 30), white));
    }

    void mouseEnterActivatesTheView()
    {
        ETImageListView view;
        QSignalSpy activated(&view, &ETImageListView::listViewActivated);
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        // sendEvent() delivers the event before it returns, so the view need not be shown and no
        // waiting is needed.
        QCoreApplication::sendEvent(&view, &enter);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.first().first().value<ETImageListView*>(), &view);
    }

    // With uniform sizes QListView may take the size of one item for all of them, which does not
    // suit a model that mixes header rows with pictures. The setting has to follow each setModel()
    // call, so one view gets both models in turn.
    void uniformSizesExceptForClusters()
    {
        ETImageListModel plain(2);
        PoolOwner owner;
        ETImageListModelClustered clustered(&owner);
        ETImageListView view;
        view.setModel(&plain);
        QVERIFY(view.uniformItemSizes());
        view.setModel(&clustered);
        QVERIFY(!view.uniformItemSizes());
    }
};

ZELK_TEST_MAIN(TestImageListView)
#include "tst_imagelistview.moc"
