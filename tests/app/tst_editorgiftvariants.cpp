// A gift's sizes and variants as a user meets them in the program's main
// window on a copy of the demo resources: the mug button of the start page
// offers its mugs; "Tasse mit Innenfarbe" shows the "Innenfarbe:" box in
// "Produkteigenschaften" with the colours of its article, a new mug takes
// the first, and a colour chosen by keys becomes the mug's variant (saved
// with the project, shown again when it is opened) and colours the mug's
// inside on the canvas; the colour chosen is a change of the project and one
// step of its history (undone and redone); the
// "Fototasse" of two sizes offers its sizes instead. Screenshots of the
// main window are kept when ZELK_SCREENSHOTS names a folder.
#include "AppTestSupport.h"
#include "DemoResources.h"
#include "EditorProductsSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETDockWidget.h"
#include "ETDockWidgetManager.h"
#include "ETGraphicsPagesView.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerPageCount.h"
#include "ETPhotoFunModel.h"
#include "ETProductType.h"
#include "ETProgramModeID.h"
#include "ETRoot.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

// The editor's widget role of the variant box's label.
constexpr ETRole giftVariantsLabelRole = 26;

ETPhotoFunController* giftVariantsEditor()
{
    return ETPhotoFunController::instance();
}

// The mug of that name chosen at the mug button of the start page; true
// when the editor shows it.
bool giftVariantsStartMug(const QString& name)
{
    return EditorProducts::start(QStringLiteral("ZGE001,ZGE011,ZGE012: normal"), name);
}

QStringList giftVariantsItems(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; box && i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The share of the canvas's pixels within 12 of the colour on each channel.
double giftVariantsShare(const QColor& colour)
{
    auto* view = ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>();
    if (!view)
        return 0;
    const QImage shown = view->viewport()->grab().toImage();
    int near = 0;
    int all = 0;
    for (int y = 0; y < shown.height(); y += 2) {
        for (int x = 0; x < shown.width(); x += 2) {
            const QColor pixel = shown.pixelColor(x, y);
            ++all;
            if (qAbs(pixel.red() - colour.red()) <= 12 && qAbs(pixel.green() - colour.green()) <= 12
                && qAbs(pixel.blue() - colour.blue()) <= 12)
                ++near;
        }
    }
    return all ? double(near) / all : 0;
}

bool giftVariantsTitleMarked()
{
    return ETRoot::mainWindow()->windowTitle().endsWith(QLatin1Char('*'));
}

} // namespace

class TestEditorGiftVariants : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(!DemoResources::useCopy().isEmpty());
        QStringList errors;
        QVERIFY2(AppTest::startMainWindow(&errors), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void mugColourBoxChangesTheMug()
    {
        QVERIFY(giftVariantsStartMug(QStringLiteral("Tasse mit Innenfarbe")));
        ETPhotoFunModel* mug = giftVariantsEditor()->photoFunModel();
        QVERIFY(mug);
        QCOMPARE(mug->productType().name(), QStringLiteral("ZGE011"));
        ETDockWidgetManager::instance()->dockWidget(Product_Properties)->raise();
        auto* label = qobject_cast<QLabel*>(giftVariantsEditor()->findWidget(giftVariantsLabelRole));
        QComboBox* box = giftVariantsEditor()->pageCount()->productVariantBox();
        QVERIFY(label && box);
        QTRY_VERIFY(box->isVisible());
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("<b>Innenfarbe:</b>"));
        QCOMPARE(giftVariantsItems(box), QStringList({QStringLiteral("Schwarz"), QStringLiteral("Blau"),
                                                      QStringLiteral("Grün"), QStringLiteral("Gelb"),
                                                      QStringLiteral("Weinrot")}));
        QVERIFY(!box->itemIcon(0).isNull());
        // A new mug is the first colour.
        QCOMPARE(box->currentText(), QStringLiteral("Schwarz"));
        QCOMPARE(mug->productVariant(), QStringLiteral("11"));
        const QColor green(0, 89, 92);
        const QColor wine(175, 39, 93);
        QTRY_VERIFY(giftVariantsShare(QColor(0, 0, 0)) > 0.01);
        QCOMPARE(giftVariantsShare(green), 0.0);

        // "Grün", two steps down by keys.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentText(), QStringLiteral("Grün"));
        QCOMPARE(mug->productVariant(), QStringLiteral("31"));
        // The mug's inside shows the colour.
        QTRY_VERIFY2(giftVariantsShare(green) > 0.01, qPrintable(QString::number(giftVariantsShare(green))));
        AppTest::windowShot(QStringLiteral("mug-green"));

        // "Weinrot": the inside follows, and the saved project names it.
        QTest::keyClick(box, Qt::Key_End);
        QCOMPARE(box->currentText(), QStringLiteral("Weinrot"));
        QCOMPARE(mug->productVariant(), QStringLiteral("51"));
        QTRY_VERIFY(giftVariantsShare(wine) > 0.01);
        QTRY_COMPARE(giftVariantsShare(green), 0.0);
        AppTest::windowShot(QStringLiteral("mug-wine"));
        const QString file = ZelkTest::makeTempDir(QStringLiteral("saved")) + QStringLiteral("/Tasse.qpt");
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(file);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        const QByteArray saved = ZelkTest::readFile(file);
        QVERIFY2(saved.contains("productvariant=\"51\""), saved.left(600).constData());

        // Opened again ("Datei > Öffnen"), the mug shows its own colour.
        {
            ZelkScriptedRequester scripted;
            // Leaving the mug: "Nein" to the cart; then the file.
            scripted << ZelkScriptedRequester::Answer::button(QMessageBox::No)
                     << ZelkScriptedRequester::Answer::file(file);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QTRY_COMPARE(giftVariantsEditor()->photoFunModel()->fileInfo().absoluteFilePath(),
                     QFileInfo(file).absoluteFilePath());
        QCOMPARE(giftVariantsEditor()->photoFunModel()->productVariant(), QStringLiteral("51"));
        QCOMPARE(box->currentText(), QStringLiteral("Weinrot"));
        QTRY_VERIFY(giftVariantsShare(wine) > 0.01);
    }

    // "Gelb" chosen from the opened "Innenfarbe:" list marks the project
    // changed and is one step of the history: Ctrl+Z gives the mug its black
    // inside back (box and canvas), "Wiederholen" the yellow one. A new mug
    // is unchanged and has nothing to undo.
    void mugColourIsAStepOfTheHistory()
    {
        QVERIFY(giftVariantsStartMug(QStringLiteral("Tasse mit Innenfarbe")));
        ETPhotoFunModel* mug = giftVariantsEditor()->photoFunModel();
        QVERIFY(mug);
        ETDockWidgetManager::instance()->dockWidget(Product_Properties)->raise();
        QComboBox* box = giftVariantsEditor()->pageCount()->productVariantBox();
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        QAction* undo = AppTest::menuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig"));
        QAction* redo = AppTest::menuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen"));
        QVERIFY(undo && redo);
        const QColor black(0, 0, 0);
        const QColor yellow(255, 209, 76);
        QCOMPARE(box->currentText(), QStringLiteral("Schwarz"));
        QTRY_VERIFY(giftVariantsShare(black) > 0.01);
        QVERIFY2(!giftVariantsTitleMarked(), qPrintable(ETRoot::mainWindow()->windowTitle()));
        QVERIFY(!undo->isEnabled());

        QVERIFY(EditorProducts::chooseEntry(box, QStringLiteral("Gelb")));
        QCOMPARE(mug->productVariant(), QStringLiteral("41"));
        QTRY_VERIFY2(giftVariantsShare(yellow) > 0.01, qPrintable(QString::number(giftVariantsShare(yellow))));
        QVERIFY2(giftVariantsTitleMarked(), qPrintable(ETRoot::mainWindow()->windowTitle()));
        QVERIFY(undo->isEnabled());
        AppTest::windowShot(QStringLiteral("mug-yellow"));

        // Ctrl+Z: black again, in the box and on the canvas; it was the
        // only step.
        QTest::keyClick(ETRoot::mainWindow(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(mug->productVariant(), QStringLiteral("11"));
        QCOMPARE(box->currentText(), QStringLiteral("Schwarz"));
        QTRY_COMPARE(giftVariantsShare(yellow), 0.0);
        QVERIFY(giftVariantsShare(black) > 0.01);
        QVERIFY(!undo->isEnabled());
        QVERIFY(redo->isEnabled());
        AppTest::windowShot(QStringLiteral("mug-yellow-undone"));

        // "Wiederholen": yellow once more.
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen")));
        QCOMPARE(mug->productVariant(), QStringLiteral("41"));
        QCOMPARE(box->currentText(), QStringLiteral("Gelb"));
        QTRY_VERIFY(giftVariantsShare(yellow) > 0.01);
        QVERIFY(giftVariantsTitleMarked());
    }

    // A gift of two sizes offers them in the size box, no colours.
    void mugOfTwoSizesOffersItsSizes()
    {
        QVERIFY(giftVariantsStartMug(QStringLiteral("Fototasse")));
        QCOMPARE(giftVariantsEditor()->photoFunModel()->productType().name(), QStringLiteral("ZGE001"));
        ETDockWidgetManager::instance()->dockWidget(Product_Properties)->raise();
        QStackedWidget* stack = giftVariantsEditor()->pageCount()->sizeOrVariantStack();
        QVERIFY(stack);
        QComboBox* sizes = giftVariantsEditor()->pageCount()->productParameterBox();
        QTRY_VERIFY(sizes && sizes->isVisible());
        QVERIFY(!giftVariantsEditor()->pageCount()->productVariantBox()->isVisible());
        QCOMPARE(giftVariantsItems(sizes), QStringList({QStringLiteral("standard"), QStringLiteral("xl")}));
        QCOMPARE(sizes->currentText(), QStringLiteral("standard"));
        // "xl" chosen by keys becomes the mug's size.
        sizes->setFocus();
        QTest::keyClick(sizes, Qt::Key_Down);
        QCOMPARE(giftVariantsEditor()->photoFunModel()->productParameter(), QStringLiteral("xl"));
        AppTest::windowShot(QStringLiteral("mug-sizes"));
    }
};

ZELK_TEST_MAIN(TestEditorGiftVariants)
#include "tst_editorgiftvariants.moc"
