// A saved photo book opened again after it was ordered, in the same run of
// the program, through the main window against the local lab: the book is
// saved as a project, opened with "Datei > Öffnen", put into the cart and
// ordered; the cart's copy of the book and its pictures are gone then.
// Opened once more, the project shows its own pictures, every frame filled
// from the project's picture folder, and into the cart it goes whole. The
// same once a copy saved under another name is thrown away, and once the
// book put into the cart left it unordered: its line deleted with
// "(Löschen)", or the cart thrown away at the close.
// Screenshots of the reopened book are kept when ZELK_SCREENSHOTS names a
// folder.
#include "CartOrdersSupport.h"
#include "OrderEndToEndSupport.h"
#include "ZelkTestLab.h"

#include "ETItemFotoBookLoader.h"
#include "ETOrderSaver.h"
#include "ETPhotoFunModel.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

namespace {

ETGraphicsPagesView* reopenAfterOrderView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
}

// Opens the project with "Datei > Öffnen"; leaving the editor, the book
// shown is not put into the cart. The other questions asked on the way are
// recorded. True when the editor shows it.
bool reopenAfterOrderOpen(const QString& project, QStringList* asked)
{
    ZelkScriptedRequester scripted;
    if (ETApplicationController::instance()->currentModeID() == ProgramModeEditor)
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No);
    scripted << ZelkScriptedRequester::Answer::file(project);
    const bool chosen = AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen"));
    for (const ZelkScriptedRequester::Request& request : scripted.requests()) {
        if (request.kind == ZelkScriptedRequester::Request::MessageBox && request.title != QLatin1String("Verlassen des Editors"))
            *asked << request.title + QStringLiteral(": ") + request.text;
    }
    ETPhotoFunModel* book = ETPhotoFunController::instance()->photoFunModel();
    return chosen && ETApplicationController::instance()->currentModeID() == ProgramModeEditor && book
        && book->fileInfo().absoluteFilePath() == QFileInfo(project).absoluteFilePath();
}

// Leaves the editor for the cart page, answering "Ja" to putting the
// unchanged book into the cart. True when the cart holds it then.
bool reopenAfterOrderIntoCart()
{
    ZelkScriptedRequester scripted;
    scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
    if (!OrderEndToEnd::showCartPage() || !scripted.errors().isEmpty() || scripted.count() != 1)
        return false;
    return ETOrderGroup::instance()->count() > 0;
}

// Opens the project with "Datei > Öffnen" (reopenAfterOrderOpen) and checks
// that it shows its three pictures from its own picture folder, nothing
// asked or missing; empty when so, otherwise what is wrong.
QString reopenAfterOrderShowsOwnPictures(const QString& project)
{
    QStringList asked;
    if (!reopenAfterOrderOpen(project, &asked))
        return QStringLiteral("not opened");
    if (!asked.isEmpty())
        return QStringLiteral("asked: ") + asked.join(QLatin1Char('\n'));
    ETPhotoFunModel* book = ETPhotoFunController::instance()->photoFunModel();
    if (!book->missingPictures().isEmpty())
        return QStringLiteral("missing: ") + book->missingPictures().join(QLatin1Char('\n'));
    const QString folder = ETItemFotoBookLoader::pictureFolderFor(QFileInfo(project)).absolutePath();
    const QSet<QString> shown = OrderEndToEnd::picturesInBook();
    if (shown.size() != 3)
        return QStringLiteral("%1 pictures shown").arg(shown.size());
    for (const QString& file : shown) {
        if (!QFileInfo::exists(file) || QFileInfo(file).absolutePath() != folder)
            return QStringLiteral("shown from elsewhere: ") + file;
    }
    return QString();
}

} // namespace

class TestReopenAfterOrder : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QStringList m_pictures;
    QString m_project;

private slots:
    void initTestCase()
    {
        QStringList errors;
        m_pictures = OrderEndToEnd::startLabAndProgram(m_labs, &errors);
        QVERIFY2(!m_pictures.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        ZelkScriptedRequester scripted;
        QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
    }

    void theOrderedProjectOpensWithItsPictures()
    {
        // A book of three pictures, saved as a project.
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        ETPhotoFunController* editor = ETPhotoFunController::instance();
        editor->gotoDoublePage(1);
        QCoreApplication::processEvents();
        ETPhotoFunPage* page = AppTest::firstNormalPageShown();
        QVERIFY(page);
        QVERIFY(OrderEndToEnd::dropPictures(reopenAfterOrderView(), page, m_pictures.mid(0, 3)));
        m_project = ZelkTest::makeTempDir(QStringLiteral("projekt")) + QStringLiteral("/heft.qpt");
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(m_project);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        const QString folder = ETItemFotoBookLoader::pictureFolderFor(QFileInfo(m_project)).absolutePath();
        QSet<QString> saved;
        for (const QString& file : OrderEndToEnd::picturesInBook())
            saved << QFileInfo(file).fileName();
        QCOMPARE(saved.size(), 3);

        // Opened, into the cart and ordered.
        QStringList asked;
        QVERIFY(reopenAfterOrderOpen(m_project, &asked));
        QVERIFY(reopenAfterOrderIntoCart());
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        const QString failed = OrderEndToEnd::orderToTheEnd(180000);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(ETOrderGroup::instance()->isEmpty());

        // Opened again: its own pictures, nothing missing.
        asked.clear();
        QVERIFY(reopenAfterOrderOpen(m_project, &asked));
        QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QLatin1Char('\n'))));
        ETPhotoFunModel* book = editor->photoFunModel();
        QVERIFY2(book->missingPictures().isEmpty(), qPrintable(book->missingPictures().join(QLatin1Char('\n'))));
        const QSet<QString> shown = OrderEndToEnd::picturesInBook();
        QCOMPARE(shown.size(), 3);
        QSet<QString> names;
        for (const QString& file : shown) {
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
            QCOMPARE(QFileInfo(file).absolutePath(), folder);
            names << QFileInfo(file).fileName();
        }
        QCOMPARE(names, saved);
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("reopened-after-order"));

        // Into the cart once more, whole.
        QVERIFY(reopenAfterOrderIntoCart());
        QCOMPARE(ETOrderGroup::instance()->count(), 1);
    }

    // Saved under another name, the pictures go along to the new project's
    // folder; that project thrown away, the first one opened again still
    // shows the pictures of its own folder.
    void theProjectSavedUnderAnotherNameKeepsItsPictures()
    {
        QVERIFY(!m_project.isEmpty());
        QStringList asked;
        QVERIFY(reopenAfterOrderOpen(m_project, &asked));
        const QString other = ZelkTest::makeTempDir(QStringLiteral("kopie")) + QStringLiteral("/heft2.qpt");
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(other);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        const QString otherFolder = ETItemFotoBookLoader::pictureFolderFor(QFileInfo(other)).absolutePath();
        for (const QString& file : OrderEndToEnd::picturesInBook())
            QCOMPARE(QFileInfo(file).absolutePath(), otherFolder);
        // The copy thrown away by the user.
        QVERIFY(QDir(QFileInfo(other).absolutePath()).removeRecursively());

        const QString failed = reopenAfterOrderShowsOwnPictures(m_project);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    // Put into the cart and out of it again unordered, the project opened
    // again still shows the pictures of its own folder.
    void theProjectOutOfTheEmptiedCartKeepsItsPictures_data()
    {
        QTest::addColumn<bool>("atClose");
        QTest::newRow("(Löschen)") << false;
        QTest::newRow("Warenkorb verwerfen") << true;
    }
    void theProjectOutOfTheEmptiedCartKeepsItsPictures()
    {
        QFETCH(bool, atClose);
        QVERIFY(!m_project.isEmpty());
        // An empty cart to begin with.
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList asked;
        QVERIFY(reopenAfterOrderOpen(m_project, &asked));
        QVERIFY(reopenAfterOrderIntoCart());
        QCOMPARE(ETOrderGroup::instance()->count(), 1);
        ZelkScriptedRequester scripted;
        if (atClose) {
            QMainWindow* window = ETRoot::mainWindow();
            scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Warenkorb verwerfen"));
            QVERIFY(window->close());
            // The quit empties the cart; the next start.
            ETOrderGroup::instance()->removeAll();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QVERIFY(OrderEndToEnd::offerSavedCartAsAtStart());
        } else {
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
            QVERIFY(CartOrders::clickSummaryLink(QStringLiteral("#delete-")));
        }
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        QCOMPARE(scripted.count(), 1);
        QVERIFY(ETOrderGroup::instance()->isEmpty());
        // The cart's copy of the book goes once its document is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(ETOrderSaver::instance()->keptProjects().isEmpty());

        const QString failed = reopenAfterOrderShowsOwnPictures(m_project);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        AppTest::shot(ETRoot::mainWindow(), QStringLiteral("reopened-after-emptied-cart"));
    }
};

ZELK_TEST_MAIN(TestReopenAfterOrder)
#include "tst_reopenafterorder.moc"
