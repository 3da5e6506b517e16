// The page-number settings of a saved photo book changed in "Seitenzahlen
// konfigurieren..." and accepted with "OK", one setting of the dialog at a
// time: the change is one step of the history. It marks the book changed
// ("*" in the title), "Rückgängig" puts back the former settings and the
// numbers the pages showed and the book is as saved again (no "*", also
// when the first numbered page was lowered, which numbered pages that had
// no number), "Wiederholen" the new ones; saved and opened again, the book keeps the
// change, its numbers shown on the same pages at the same sides. A
// background colour chosen shows behind the numbers on the screen and in
// the pages rendered for the order.
#include "AppTestSupport.h"
#include "EditorWindowSupport.h"
#include "PageNumberingSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETApplicationController.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsScene.h"
#include "ETItemFotoBookLoaderVersion3_0.h"
#include "ETOptimizeJobTextAreas.h"
#include "ETPageNumberingDialog.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunModelFotoBook.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPageNumber.h"
#include "ETProgramModeID.h"
#include "ETRenderFlags.h"
#include "ETRoot.h"

#include <QGraphicsItem>
#include <QImage>
#include <QMainWindow>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

ETPhotoFunModelFotoBook* settingsBook()
{
    return qobject_cast<ETPhotoFunModelFotoBook*>(ETPhotoFunController::instance()->photoFunModel());
}

bool settingsTitleMarked()
{
    return ETRoot::mainWindow()->windowTitle().endsWith(QLatin1Char('*'));
}

// The book's page-number settings as one line. Switched off, a book stores
// and reads only that.
QString settingsOf(const ETPhotoFunModelFotoBook* book)
{
    if (!book)
        return QStringLiteral("no book");
    if (book->pageNumberPosition == 0)
        return QStringLiteral("off");
    return QStringLiteral("place %1 format %2 from %3 margin %4 font %5 size %6 bold %7 italic %8 text \"%9\" "
                          "colour %10 background %11 outline %12 %13 %14")
        .arg(book->pageNumberPosition)
        .arg(book->pageNumberFormat)
        .arg(book->firstNumberedPage)
        .arg(book->pageNumberMargin)
        .arg(book->pageNumberFont)
        .arg(book->pageNumberFontSize)
        .arg(book->pageNumberFontFlags[0])
        .arg(book->pageNumberFontFlags[1])
        .arg(book->pageNumberTemplate)
        .arg(book->pageNumberColor.name(QColor::HexArgb))
        .arg(book->pageNumberBackground.isValid() ? book->pageNumberBackground.name() : QStringLiteral("none"))
        .arg(book->pageNumberOutlineEnabled)
        .arg(book->pageNumberOutlineColor.name())
        .arg(book->pageNumberOutlineWidth);
}

// What the pages of the book show as numbers, page by page: only the shown
// ones, each with its text, place and letters (the height of its box
// follows its letters).
QStringList settingsShown(ETPhotoFunModelFotoBook* book)
{
    QStringList shown;
    if (!book)
        return shown;
    for (ETPhotoFunPage* page : book->pageListModel()->pages()) {
        ETPhotoFunPageNumber* number = PageNumbering::areaOf(page);
        QGraphicsItem* item = number ? number->graphicsItem() : nullptr;
        if (!number || (item && !item->isVisible()))
            continue;
        QTextCursor letters(number->document());
        letters.setPosition(1);
        const QTextCharFormat format = letters.charFormat();
        const QRect box = number->position().toBuddyCoordinates(page).rect();
        shown << QStringLiteral("page %1: \"%2\" at %3,%4 width %5 size %7 weight %8 italic %9 colour %10 "
                                "outline %11 family %12 background %13 alignment %14")
                     .arg(page->numberInBook())
                     .arg(number->toPlainText().trimmed())
                     .arg(box.x())
                     .arg(box.y())
                     .arg(box.width())
                     .arg(format.fontPointSize())
                     .arg(format.fontWeight())
                     .arg(format.fontItalic())
                     .arg(format.foreground().color().name())
                     .arg(format.textOutline().style() == Qt::NoPen ? QStringLiteral("none")
                                                                     : format.textOutline().color().name())
                     .arg(format.font().family())
                     .arg(format.background().style() == Qt::NoBrush ? QStringLiteral("none")
                                                                      : format.background().color().name())
                     .arg(number->numberAlignment);
    }
    return shown;
}

// The yellow pixels of the page rendered by its spread's scene with the
// flags; -1 when it cannot be rendered.
int settingsYellow(ETPhotoFunPage* page, int flags)
{
    ETGraphicsScene* scene = page && page->buddies() ? page->buddies()->scene() : nullptr;
    if (!scene)
        return -1;
    QImage image(420, 594, QImage::Format_ARGB32);
    image.fill(Qt::white);
    if (!scene->renderPageToImage(&image, page, flags))
        return -1;
    int yellow = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            yellow += pixel.red() > 200 && pixel.green() > 200 && pixel.blue() < 100 ? 1 : 0;
        }
    }
    return yellow;
}

// Changes one setting in the open dialog, named as the dialog names it.
bool settingsChange(ETPageNumberingDialog* dialog, const QString& setting)
{
    if (setting == QStringLiteral("Seitenzahlen anzeigen")) {
        dialog->groupBoxNumbering->setChecked(false);
    } else if (setting == QStringLiteral("Anordnung")) {
        dialog->innerTopBox->setChecked(true);
    } else if (setting == QStringLiteral("Beginnen auf Seite")) {
        dialog->startingPageBox->setValue(3);
    } else if (setting == QStringLiteral("Beginnen auf Seite 1")) {
        dialog->startingPageBox->setValue(1);
    } else if (setting == QStringLiteral("Seitenzahlen ab Seite 3")) {
        dialog->groupBoxNumbering->setChecked(true);
        dialog->centeredBottomBox->setChecked(true);
        dialog->marginBox->setValue(2.0);
        dialog->fontSizeBox->setValue(14);
        dialog->startingPageBox->setValue(3);
    } else if (setting == QStringLiteral("Format")) {
        dialog->pageNumberingFormatBox->setCurrentIndex(2);
    } else if (setting == QStringLiteral("Text")) {
        dialog->pageNumberStringEdit->setText(QStringLiteral("S. %"));
    } else if (setting == QStringLiteral("Abstand vom Rand")) {
        dialog->marginBox->setValue(5.0);
    } else if (setting == QStringLiteral("Schriftart")) {
        const int current = dialog->fontComboBox->currentIndex();
        if (dialog->fontComboBox->count() < 2)
            return false;
        dialog->fontComboBox->setCurrentIndex(current == 0 ? 1 : 0);
    } else if (setting == QStringLiteral("Schriftgröße")) {
        dialog->fontSizeBox->setValue(20);
    } else if (setting == QStringLiteral("fett")) {
        dialog->boldBox->setChecked(!dialog->boldBox->isChecked());
    } else if (setting == QStringLiteral("kursiv")) {
        dialog->italicsBox->setChecked(!dialog->italicsBox->isChecked());
    } else if (setting == QStringLiteral("Textfarbe")) {
        QColor red(Qt::red);
        dialog->setButtonColor(red, dialog->textColorButton);
    } else if (setting == QStringLiteral("Buchstabenränder")) {
        dialog->outlineGroupBox->setChecked(true);
        QColor blue(Qt::blue);
        dialog->setButtonColor(blue, dialog->textOutlineColorButton);
        dialog->outlinePenWidthBox->setValue(2);
    } else if (setting == QStringLiteral("Hintergrundfarbe")) {
        dialog->textBGColorBox->setChecked(true);
        QColor yellow(Qt::yellow);
        dialog->setButtonColor(yellow, dialog->textBGColorButton);
    } else {
        return false;
    }
    return true;
}

// Opens the dialog from the menu bar, changes the setting and presses
// "OK"; answers what went wrong, empty when all went through.
QString settingsChangeInDialog(const QString& setting)
{
    QAction* entry = PageNumbering::menuEntry();
    if (!entry || !entry->isEnabled())
        return QStringLiteral("no usable menu entry");
    ZelkScriptedRequester scripted;
    QString problem;
    scripted.setOnDialog([&](QDialog* shown) {
        auto* dialog = qobject_cast<ETPageNumberingDialog*>(shown);
        if (!dialog || !settingsChange(dialog, setting))
            problem = QStringLiteral("could not change ") + setting;
    });
    scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
    entry->trigger();
    QCoreApplication::processEvents();
    if (!scripted.errors().isEmpty())
        return scripted.errors().join(QLatin1Char('\n'));
    return problem;
}

} // namespace

class TestEditorPageNumberSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString started = EditorWindow::start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
    }

    void aChangeIsOneStepAndIsSaved_data()
    {
        QTest::addColumn<QString>("setting");
        // The numbers as the book is saved with them, switched on in the
        // dialog; empty: at the bottom in the middle, from the first page on.
        QTest::addColumn<QString>("savedWith");
        for (const char* setting : {"Seitenzahlen anzeigen", "Anordnung", "Beginnen auf Seite", "Format", "Text",
                                    "Abstand vom Rand", "Schriftart", "Schriftgröße", "fett", "kursiv", "Textfarbe",
                                    "Buchstabenränder", "Hintergrundfarbe"})
            QTest::newRow(setting) << QString::fromUtf8(setting) << QString();
        // Numbers from the third page on, then from the first: the first
        // two pages get numbers, which the undo hides again.
        QTest::newRow("Beginnen auf Seite, früher") << QStringLiteral("Beginnen auf Seite 1")
                                                    << QStringLiteral("Seitenzahlen ab Seite 3");
    }

    void aChangeIsOneStepAndIsSaved()
    {
        QFETCH(QString, setting);
        QFETCH(QString, savedWith);
        // A book with numbers, saved: unchanged, with an empty history.
        QVERIFY(AppTest::startBookAtFirstSpread());
        QString problem = savedWith.isEmpty() ? PageNumbering::switchOn(QStringLiteral("centeredBottomBox"), 2.0, 14)
                                              : settingsChangeInDialog(savedWith);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QString file = ZelkTest::makeTempDir(QStringLiteral("seitenzahlen")) + QStringLiteral("/Buch.qpt");
        {
            ZelkScriptedRequester scripted;
            scripted << ZelkScriptedRequester::Answer::file(file);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern unter...")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        ETPhotoFunModelFotoBook* book = settingsBook();
        QVERIFY(book && !book->isDirty());
        QVERIFY(!settingsTitleMarked());
        const QString savedSettings = settingsOf(book);
        const QStringList savedShown = settingsShown(book);
        QVERIFY(!savedShown.isEmpty());

        problem = settingsChangeInDialog(setting);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QString changedSettings = settingsOf(book);
        const QStringList changedShown = settingsShown(book);
        QVERIFY(changedSettings != savedSettings);
        QVERIFY(book->isDirty());
        QVERIFY2(settingsTitleMarked(), qPrintable(ETRoot::mainWindow()->windowTitle()));
        AppTest::windowShot(QStringLiteral("pagenumbersettings-") + setting);

        // One step: undone, the book is as saved; redone, changed again.
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QCOMPARE(settingsOf(book), savedSettings);
        QCOMPARE(settingsShown(book), savedShown);
        QVERIFY(!book->isDirty());
        QVERIFY2(!settingsTitleMarked(), qPrintable(ETRoot::mainWindow()->windowTitle()));
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Wiederholen")));
        QCOMPARE(settingsOf(book), changedSettings);
        QCOMPARE(settingsShown(book), changedShown);
        QVERIFY(book->isDirty());
        QVERIFY(settingsTitleMarked());

        // Saved and opened again: the change is kept.
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Speichern")));
        QVERIFY(!book->isDirty());
        {
            ZelkScriptedRequester scripted;
            AppTest::scriptLeavingEditor(scripted);
            scripted << ZelkScriptedRequester::Answer::file(file);
            QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Datei"), QStringLiteral("Öffnen")));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        }
        QCOMPARE(ETApplicationController::instance()->currentModeID(), ProgramModeEditor);
        ETPhotoFunModelFotoBook* reopened = settingsBook();
        QVERIFY(reopened && reopened != book);
        QCOMPARE(settingsOf(reopened), changedSettings);
        QCOMPARE(settingsShown(reopened), changedShown);
    }

    // Yellow chosen as the numbers' background in the dialog: it shows
    // behind them on the canvas, and on the page rendered from the copy of
    // the book that an order renders its page PDFs from.
    void backgroundShowsBehindTheNumbers()
    {
        QVERIFY(AppTest::startBookAtFirstSpread());
        QString problem = PageNumbering::switchOn(QStringLiteral("centeredBottomBox"), 2.0, 14);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        ETPhotoFunModelFotoBook* book = settingsBook();
        QVERIFY(book);
        ETPhotoFunPage* page = ETPhotoFunController::instance()->visiblePages().value(0);
        QVERIFY(page && PageNumbering::areaOf(page));
        const int screen = ETRenderFlags::Content | ETRenderFlags::EmptyPlaceholders;
        QCOMPARE(settingsYellow(page, screen), 0);

        problem = settingsChangeInDialog(QStringLiteral("Hintergrundfarbe"));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(book->pageNumberBackground, QColor(Qt::yellow));
        QVERIFY(settingsYellow(page, screen) > 0);
        AppTest::windowShot(QStringLiteral("pagenumbersettings-background"));

        ETItemFotoBookLoaderVersion3_0* loader = ETItemFotoBookLoaderVersion3_0::instance();
        const ETItemFotoBookLoaderVersion3_0::DocumentCopy copy = loader->renderDocumentCopy(book);
        std::unique_ptr<ETPhotoFunModel> ordered(
            ETPhotoFunModelFactory::instance()->createEmptyModel(book->productType()));
        QVERIFY(ordered && loader->loadDocumentCopy(copy, ordered.get()));
        ETPhotoFunPage* orderedPage = ordered->pageListModel()->page(book->pageListModel()->indexOf(page));
        QVERIFY(orderedPage && PageNumbering::areaOf(orderedPage));
        QVERIFY(settingsYellow(orderedPage, ETOptimizeJobTextAreas::PdfRenderFlags) > 0);
    }

    // Numbers switched on in a new book are a step of their own; the dialog
    // accepted again with the same choices adds none: one "Rückgängig"
    // switches them off.
    void okWithoutChangeIsNoStep()
    {
        QVERIFY(AppTest::startBookAtFirstSpread());
        QString problem = PageNumbering::switchOn(QStringLiteral("centeredBottomBox"), 2.0, 14);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QString on = settingsOf(settingsBook());
        QVERIFY(on != QStringLiteral("off"));
        problem = PageNumbering::switchOn(QStringLiteral("centeredBottomBox"), 2.0, 14);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(settingsOf(settingsBook()), on);
        QVERIFY(AppTest::chooseMenuEntry(QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig")));
        QCOMPARE(settingsOf(settingsBook()), QStringLiteral("off"));
        QVERIFY(settingsShown(settingsBook()).isEmpty());
    }
};

ZELK_TEST_MAIN(TestEditorPageNumberSettings)
#include "tst_editorpagenumbersettings.moc"
