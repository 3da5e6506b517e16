// The projects the cart keeps in its folder for its photo products, while
// the cart file follows the cart: a book that leaves the cart (ordered, or
// restored first and then ordered, or thrown away with the cart at the
// close) takes its project, the project's pictures' folder and the cart
// file's backup with it; a book the cart page
// hands to the editor keeps its project (after the editor is done with it),
// and so does a book of an order the user saved as a file elsewhere.
#include "DemoResources.h"
#include "../model/DocumentTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETImageDiskHandling.h"
#include "ETItemPrintFun.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderItem.h"
#include "ETOrderSaver.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETProductType.h"
#include "ETUndoManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QUndoStack>

#include <memory>

namespace {

ETOrder* cartProjectsBooks()
{
    return ETOrderGroup::instance()->orderForProductType(8);
}

// What the cart folder holds, the record of pictures left out; sub-folders
// end with "/".
QStringList cartProjectsFolder()
{
    QStringList names;
    const QDir folder = ETImageDiskHandling::instance()->cartFolder();
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.fileName() != QLatin1String("cartpictures.txt"))
            names << entry.fileName() + (entry.isDir() ? QStringLiteral("/") : QString());
    }
    names.sort();
    return names;
}

// A new book as a line of the cart, its document owned by the line's item
// (as the editor puts a product into the cart).
ETItemPrintFun* cartProjectsAddBook()
{
    const ETProductType type(QStringLiteral("BKQ6"));
    ETPhotoFunModel* book = ETPhotoFunModelFactory::instance()->createEmptyModel(type);
    if (!book)
        return nullptr;
    book->setUp(type, QStringLiteral("normal"));
    ETUndoManager::instance()->undoStack()->clear();
    auto* item = qobject_cast<ETItemPrintFun*>(book->createItem());
    if (!item) {
        delete book;
        return nullptr;
    }
    item->ownModel();
    if (!cartProjectsBooks()->addItem(item, item->product(), 1)) {
        delete item;
        return nullptr;
    }
    ETOrder::adoptItem(item);
    return item;
}

} // namespace

class TestCartProjects : public QObject
{
    Q_OBJECT

    // The program mode the restore switches to.
    DocumentTestSupport::ModeControl m_modes;

private slots:
    void initTestCase() { QVERIFY(!DemoResources::useCopy().isEmpty()); }

    void cleanup()
    {
        ETOrderSaver::instance()->stopKeepingCart(true);
        ETOrderGroup::instance()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ETImageDiskHandling::instance()->cartFolder().removeRecursively();
        ETUndoManager::instance()->undoStack()->clear();
    }

    void aBookTakesItsProjectAlongOrLeavesItWhereItIsStillNeeded_data()
    {
        QTest::addColumn<QString>("way");
        // Whether the project stays in the cart folder.
        QTest::addColumn<bool>("stays");
        QTest::newRow("ordered") << QStringLiteral("ordered") << false;
        QTest::newRow("restored, then ordered") << QStringLiteral("restored") << false;
        QTest::newRow("thrown away at the close") << QStringLiteral("thrown away") << false;
        QTest::newRow("to the editor") << QStringLiteral("editor") << true;
        QTest::newRow("its order saved elsewhere") << QStringLiteral("saved elsewhere") << true;
    }
    void aBookTakesItsProjectAlongOrLeavesItWhereItIsStillNeeded()
    {
        QFETCH(QString, way);
        QFETCH(bool, stays);
        ETOrderSaver* saver = ETOrderSaver::instance();
        ZelkScriptedRequester scripted;
        if (way == QLatin1String("restored")) {
            // The cart an earlier run left, with a book; "Ja" restores it.
            QVERIFY(cartProjectsAddBook());
            QVERIFY(saver->saveLastOrder());
            saver->stopKeepingCart(false);
            ETOrderGroup::instance()->removeAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Yes);
        }
        saver->restoreAll();
        QVERIFY(saver->isKeepingCart());
        if (way != QLatin1String("restored"))
            QVERIFY(cartProjectsAddBook());
        QCOMPARE(cartProjectsBooks()->count(), 1);
        auto* book = qobject_cast<ETItemPrintFun*>(cartProjectsBooks()->orderItems().first()->orderableItem());
        QVERIFY(book && book->model());
        // The cart keeps the book's project, with its pictures' folder, and
        // the cart file (a second write leaves its backup).
        QTRY_VERIFY(QFile::exists(ETOrderSaver::lastOrderFile().absoluteFilePath()));
        cartProjectsBooks()->orderItems().first()->setAmount(2);
        QTRY_VERIFY(QFile::exists(ETOrderSaver::lastOrderFile().absoluteFilePath() + QLatin1Char('~')));
        const QFileInfo project(book->model()->fileInfo());
        QCOMPARE(QDir::cleanPath(project.absolutePath()),
                 QDir::cleanPath(ETImageDiskHandling::instance()->cartFolder().absolutePath()));
        const QString pictures = project.absolutePath() + QLatin1Char('/') + ETPhotoFunModel::imageFolderName(project);
        QVERIFY(QFileInfo(pictures).isDir());

        std::unique_ptr<ETPhotoFunModel> inEditor;
        const QString elsewhere = ZelkTest::makeTempDir(QStringLiteral("saved")) + QStringLiteral("/bestellung.qpt");
        if (way == QLatin1String("editor")) {
            // As the cart page's "(Bearbeiten)": the editor takes the document.
            saver->releaseProject(book->model());
            inEditor.reset(book->releaseModel());
        } else if (way == QLatin1String("saved elsewhere")) {
            QVERIFY(saver->saveOrder(cartProjectsBooks(), QFileInfo(elsewhere)));
        } else if (way == QLatin1String("thrown away")) {
            // "Warenkorb verwerfen": the cart file no longer follows the cart.
            saver->stopKeepingCart(true);
        }
        // The book leaves the cart: ordered (or emptied by the quit).
        cartProjectsBooks()->removeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The editor is done with the document (it may have saved it where
        // it was, which the recent projects then name).
        inEditor.reset();
        QTRY_VERIFY(!QFile::exists(ETOrderSaver::lastOrderFile().absoluteFilePath()));
        if (stays) {
            QTest::qWait(50);
            QVERIFY(project.exists());
            QVERIFY(QFileInfo(pictures).isDir());
        } else {
            QTRY_COMPARE(cartProjectsFolder(), QStringList());
        }
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
    }
};

ZELK_TEST_MAIN(TestCartProjects)
#include "tst_cartprojects.moc"
