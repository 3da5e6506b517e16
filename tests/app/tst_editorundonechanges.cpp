// Products whose changes are all undone, as a user meets them in the
// program's main window: a photo dropped from the file manager onto a
// mouse pad, a mug, a photo book or a calendar, the mug's inner colour and
// its size chosen from the product panel's boxes, every step taken back
// with Ctrl+Z; the product is then as it was made: no "*" in the window
// title, and leaving it asks only whether to put it into the cart. The
// mug's size is a step of the history of its own, undone before the photo.
// A saved book undone back to its saved state is unchanged; undone further
// it is changed again, and redone it is unchanged once more. A binding
// chosen beside the history stays a change when the steps after it are
// undone.
#include "AppTestSupport.h"
#include "EditorProductsSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerPageCount.h"
#include "ETPhotoFunModel.h"
#include "ETProductSet.h"
#include "ETProductType.h"
#include "ETProgramModeID.h"
#include "ETRoot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>

namespace {

// The editor's widget role of the binding box ("Einband").
constexpr ETRole undoneChangesBindingRole = 9;

QAction* undoneChangesUndo()
{
    return AppTest::menuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig"));
}

// Ctrl+Z on the main window.
void undoneChangesPressUndo()
{
    QTest::keyClick(ETRoot::mainWindow(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
}

// The size or the colour box of the product panel, raised and shown.
QComboBox* undoneChangesBox(bool size)
{
    ETDockWidgetManager::instance()->dockWidget(Product_Properties)->raise();
    ETPhotoFunControllerPageCount* panel = ETPhotoFunController::instance()->pageCount();
    QComboBox* box = size ? panel->productParameterBox() : panel->productVariantBox();
    return box && QTest::qWaitFor([box] { return box->isVisible(); }, 2000) ? box : nullptr;
}

// Leaving the editor for the start page: what was asked ("Nein" to a
// question, a window closed without a choice).
ZelkScriptedRequester::Request undoneChangesLeave()
{
    ZelkScriptedRequester scripted;
    scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
    ETApplicationController::instance()->raiseHomePage();
    return scripted.count() == 1 ? scripted.lastRequest() : ZelkScriptedRequester::Request();
}

} // namespace

class TestEditorUndoneChanges : public QObject
{
    Q_OBJECT

    QString m_photos;

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_photos = EditorProducts::startWithPhotos(&errors);
        QVERIFY2(!m_photos.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void everythingUndoneIsUnchanged_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("choice");
        // The entry chosen in the size box ("s:") or the colour box ("c:").
        QTest::addColumn<QString>("setting");
        // The spread the photo is dropped on (books: the first inner one).
        QTest::addColumn<int>("spread");
        const QString mugs = QStringLiteral("ZGE001,ZGE011,ZGE012: normal");
        QTest::newRow("Mauspad") << QStringLiteral("ZGE002: normal") << QString() << QString() << 0;
        QTest::newRow("Fototasse, Größe") << mugs << QStringLiteral("Fototasse") << QStringLiteral("s:xl") << 0;
        QTest::newRow("Tasse mit Innenfarbe") << mugs << QStringLiteral("Tasse mit Innenfarbe")
                                              << QStringLiteral("c:Gelb") << 0;
        QTest::newRow("Fotobuch") << QStringLiteral("BKQ6: normal") << QString() << QString() << 1;
        QTest::newRow("Tischkalender") << QStringLiteral("YRQ9: normal") << QString() << QString() << 0;
    }

    void everythingUndoneIsUnchanged()
    {
        QFETCH(QString, button);
        QFETCH(QString, choice);
        QFETCH(QString, setting);
        QFETCH(int, spread);
        QVERIFY(EditorProducts::start(button, choice));
        ETPhotoFunModel* product = EditorProducts::document();
        QVERIFY(product);
        QVERIFY(!EditorProducts::titleMarked());
        QAction* undo = undoneChangesUndo();
        QVERIFY(undo);
        QTRY_VERIFY(!undo->isEnabled());

        ETPhotoFunController::instance()->gotoDoublePage(spread);
        QCoreApplication::processEvents();
        QVERIFY(EditorProducts::dropPhoto(m_photos + QStringLiteral("/urlaub0.jpg")));
        if (!setting.isEmpty()) {
            QComboBox* box = undoneChangesBox(setting.startsWith(QLatin1String("s:")));
            QVERIFY(box);
            QVERIFY(EditorProducts::chooseEntry(box, setting.mid(2)));
        }
        QTRY_VERIFY2(EditorProducts::titleMarked(), qPrintable(ETRoot::mainWindow()->windowTitle()));
        QVERIFY(product->isDirty());

        for (int step = 0; step < 20 && undo->isEnabled(); ++step)
            undoneChangesPressUndo();
        QVERIFY(!undo->isEnabled());
        QCOMPARE(EditorProducts::shownPhotos(product), 0);
        QVERIFY2(!EditorProducts::titleMarked(), qPrintable(ETRoot::mainWindow()->windowTitle()));
        QVERIFY(!product->isDirty());

        // Leaving it asks only about the cart, as for an untouched product.
        const ZelkScriptedRequester::Request asked = undoneChangesLeave();
        QCOMPARE(asked.text, QStringLiteral("<qt>Wollen Sie das Produkt in den Warenkorb legen?</qt>"));
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeStartPage);
    }

    // "Größe: standard → xl" after a photo: Ctrl+Z gives the mug its
    // standard size back and keeps the photo; "Wiederholen" the xl again.
    void theMugsSizeIsUndoneFirst()
    {
        QVERIFY(EditorProducts::start(QStringLiteral("ZGE001,ZGE011,ZGE012: normal"), QStringLiteral("Fototasse")));
        ETPhotoFunModel* mug = EditorProducts::document();
        QVERIFY(mug);
        QVERIFY(EditorProducts::dropPhoto(m_photos + QStringLiteral("/urlaub1.jpg")));
        QComboBox* sizes = undoneChangesBox(true);
        QVERIFY(sizes);
        QCOMPARE(sizes->currentText(), QStringLiteral("standard"));
        QVERIFY(EditorProducts::chooseEntry(sizes, QStringLiteral("xl")));
        QCOMPARE(mug->productParameter(), QStringLiteral("xl"));
        QCOMPARE(ETProductSet::scaleOf(mug->product()), QStringLiteral("xl"));

        undoneChangesPressUndo();
        QCOMPARE(ETProductSet::scaleOf(mug->product()), QStringLiteral("standard"));
        QCOMPARE(sizes->currentText(), QStringLiteral("standard"));
        QCOMPARE(EditorProducts::shownPhotos(mug), 1);
        QVERIFY(EditorProducts::titleMarked());

        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen")));
        QCOMPARE(mug->productParameter(), QStringLiteral("xl"));
        QCOMPARE(sizes->currentText(), QStringLiteral("xl"));
        QCOMPARE(EditorProducts::shownPhotos(mug), 1);
    }

    // A book saved with one photo, a second one dropped: Ctrl+Z leads back
    // to the saved book (no "*", the file's name in the title); once more
    // and the book differs from its file again.
    void aSavedBookUndoneIsAsSaved()
    {
        QVERIFY(EditorProducts::start(QStringLiteral("BKQ6: normal")));
        ETPhotoFunController::instance()->gotoDoublePage(1);
        QCoreApplication::processEvents();
        ETPhotoFunModel* book = EditorProducts::document();
        QVERIFY(EditorProducts::dropPhoto(m_photos + QStringLiteral("/urlaub0.jpg")));
        const QString file = ZelkTest::makeTempDir(QStringLiteral("saved")) + QStringLiteral("/Urlaub.qpt");
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(file);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QVERIFY(!EditorProducts::titleMarked());
        QVERIFY(EditorProducts::dropPhoto(m_photos + QStringLiteral("/urlaub1.jpg"), 1));

        QTRY_VERIFY(EditorProducts::titleMarked());

        // The drop's steps undone (a drop onto a book page may lay the page
        // out anew: a step of its own).
        QAction* undo = undoneChangesUndo();
        while (undo->isEnabled() && (EditorProducts::shownPhotos(book) > 1 || EditorProducts::titleMarked()))
            undoneChangesPressUndo();
        QCOMPARE(EditorProducts::shownPhotos(book), 1);
        QVERIFY2(!EditorProducts::titleMarked(), qPrintable(ETRoot::mainWindow()->windowTitle()));
        QVERIFY(ETRoot::mainWindow()->windowTitle().endsWith(QStringLiteral("Urlaub.qpt")));
        QVERIFY(!book->isDirty());

        undoneChangesPressUndo();
        QVERIFY(EditorProducts::titleMarked());
        QVERIFY(book->isDirty());

        // "Wiederholen" leads back to the saved book.
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen")));
        QCOMPARE(EditorProducts::shownPhotos(book), 1);
        QVERIFY2(!EditorProducts::titleMarked(), qPrintable(ETRoot::mainWindow()->windowTitle()));
        QVERIFY(!book->isDirty());
    }

    // "Einband: Softcover" cannot be undone: a photo dropped after it and
    // undone leaves the book changed.
    void aBindingChosenStaysAChange()
    {
        QVERIFY(EditorProducts::start(QStringLiteral("BKQ6: normal")));
        ETPhotoFunModel* book = EditorProducts::document();
        auto* bindings = qobject_cast<QComboBox*>(ETPhotoFunController::instance()->findWidget(undoneChangesBindingRole));
        QVERIFY(bindings);
        ETDockWidgetManager::instance()->dockWidget(Product_Properties)->raise();
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            bindings->setFocus();
            QTest::keyClick(bindings, Qt::Key_Down);
            QTRY_COMPARE(book->productType().name(), QStringLiteral("BKQ14"));
        }
        QVERIFY(book->isDirty());
        QVERIFY2(EditorProducts::titleMarked(), qPrintable(ETRoot::mainWindow()->windowTitle()));
        ETPhotoFunController::instance()->gotoDoublePage(1);
        QCoreApplication::processEvents();
        QVERIFY(EditorProducts::dropPhoto(m_photos + QStringLiteral("/urlaub2.jpg")));
        QTRY_VERIFY(EditorProducts::titleMarked());
        QAction* undo = undoneChangesUndo();
        for (int step = 0; step < 20 && undo->isEnabled(); ++step)
            undoneChangesPressUndo();
        QVERIFY(!undo->isEnabled());
        QCOMPARE(EditorProducts::shownPhotos(book), 0);
        QVERIFY(book->isDirty());
        QVERIFY(EditorProducts::titleMarked());
    }
};

ZELK_TEST_MAIN(TestEditorUndoneChanges)
#include "tst_editorundonechanges.moc"
