// A saved photo book opened again after it was ordered, in the same run of
// the program, through the main window against the local lab: the book is
// saved as a project, opened with "Datei > Öffnen", put into the cart and
// ordered; the cart's copy of the book and its pictures are gone then.
// Opened once more, the project shows its own pictures, every frame filled
// from the project's picture folder, and into the cart it goes whole.
// Screenshots of the reopened book are kept when ZELK_SCREENSHOTS names a
// folder.
#include "OrderEndToEndSupport.h"
#include "ZelkTestLab.h"

#include "ETItemFotoBookLoader.h"
#include "ETOrderWizard.h"
#include "ETPhotoFunModel.h"
#include "ETXMLFileReaders.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

namespace {

ETGraphicsPagesView* reopenAfterOrderView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
}

// Opens the project with "Datei > Öffnen"; the questions asked on the way
// are recorded. True when the editor shows it.
bool reopenAfterOrderOpen(const QString& project, QStringList* asked)
{
    ZelkScriptedRequester scripted;
    scripted << ZelkScriptedRequester::Answer::file(project);
    const bool chosen = AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen"));
    for (const ZelkScriptedRequester::Request& request : scripted.requests()) {
        if (request.kind == ZelkScriptedRequester::Request::MessageBox)
            *asked << request.title + QStringLiteral(": ") + request.text;
    }
    ETPhotoFunModel* book = ETPhotoFunController::instance()->photoFunModel();
    return chosen && ETApplicationController::instance()->currentModeID() == ProgramModeEditor && book
        && book->fileInfo().absoluteFilePath() == QFileInfo(project).absoluteFilePath();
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
        QTimer::singleShot(500, ETOrderSaver::instance(), &ETOrderSaver::restoreAll);
        QTRY_VERIFY(ETOrderSaver::instance()->isKeepingCart());
    }

    void theOrderedProjectOpensWithItsPictures()
    {
        // A book of three pictures, saved as a project.
        QVERIFY(AppTest::startProduct(QStringLiteral("BKQ6")));
        ETPhotoFunController* editor = ETPhotoFunController::instance();
        editor->gotoDoublePage(1);
        QCoreApplication::processEvents();
        ETPhotoFunPage* page = nullptr;
        for (ETPhotoFunPage* shown : editor->currentDoublePage().pages())
            page = page ? page : (shown->isNormalPage() ? shown : nullptr);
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
        QVERIFY(OrderEndToEnd::openBookIntoCart());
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
        QVERIFY(OrderEndToEnd::openBookIntoCart());
        QCOMPARE(ETOrderGroup::instance()->count(), 1);
    }

    // While the last page confirms the order, the saved cart no longer
    // holds it: a program ended there is not offered the ordered book at
    // its next start.
    void theConfirmedOrderLeavesTheSavedCart()
    {
        if (ETOrderGroup::instance()->isEmpty())
            QVERIFY(OrderEndToEnd::bookIntoCart(m_pictures));
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        const QString cartFile = ETOrderSaver::lastOrderFile().absoluteFilePath();
        const auto savedLines = [&cartFile] {
            return readXmlFile(QFileInfo(cartFile)).elementsByTagName(QStringLiteral("printfun")).size();
        };
        QTRY_COMPARE(savedLines(), 1);
        int linesAtConfirmation = -1;
        const QString failed = OrderEndToEnd::orderToTheEnd(180000, [&](ETOrderWizard*, const QString& page) {
            if (page == QLatin1String("NetFinal"))
                linesAtConfirmation = QFileInfo::exists(cartFile) ? savedLines() : 0;
        });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QCOMPARE(linesAtConfirmation, 0);
        QVERIFY(ETOrderGroup::instance()->isEmpty());
        QTRY_VERIFY(!QFileInfo::exists(cartFile));
    }
};

ZELK_TEST_MAIN(TestReopenAfterOrder)
#include "tst_reopenafterorder.moc"
