// The page-numbering dialog and its exchange with a photo book's numbering
// settings: sizes in points and model units, margins, places, colours,
// outline, the starting page, and Cancel.
#include "ETPageNumberingDialog.h"
#include "ETPhotoFunDialogFactory.h"
#include "ETPhotoFunModelFotoBook.h"
#include "../model/DocumentTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include <QColorDialog>
#include <QTextCharFormat>
#include <QTextCursor>

using namespace DocumentTestSupport;

namespace {

// A book of 24 normal pages with every numbering setting set.
std::unique_ptr<ETPhotoFunModel> numberedBook()
{
    // The cast below gives null for any other kind of document, and the settings would then be
    // written through a null pointer. The document made here must therefore be a photo book.
    auto model = document(6);
    // Only the missing pages are added, at the end of the list: a document with 20 normal pages
    // would get 4 more. One that already has 24 or more is left as it is, and
    // startingPageEndsAtTheNormalPages() checks that the result is exactly 24.
    const int missing = 24 - model->numberOfNormalPages();
    if (missing > 0)
        model->insertPages(newPages(model.get(), missing), model->numberOfPages());
    auto* book = qobject_cast<ETPhotoFunModelFotoBook*>(model.get());
    book->pageNumberPosition = 2;
    book->pageNumberFormat = 1;
    book->firstNumberedPage = 3;
    book->pageNumberMargin = 35;
    book->pageNumberFont = QStringLiteral("DejaVu Sans");
    book->pageNumberFontSize = 23;
    book->pageNumberFontFlags[0] = 1;
    book->pageNumberFontFlags[1] = 0;
    book->pageNumberTemplate = QStringLiteral("- % -");
    book->pageNumberColor = QColor(200, 10, 10);
    book->pageNumberOutlineEnabled = true;
    book->pageNumberOutlineColor = QColor(0, 0, 255);
    book->pageNumberOutlineWidth = 3;
    book->pageNumberBackground = QColor(240, 240, 100);
    return model;
}

// The pointer is borrowed: it is valid only while the unique_ptr holds the model, so the model has
// to stay in a local variable of the test.
ETPhotoFunModelFotoBook* bookOf(const std::unique_ptr<ETPhotoFunModel>& model)
{
    return qobject_cast<ETPhotoFunModelFotoBook*>(model.get());
}

} // namespace

// Two ways of testing are mixed here. Tests of the exchange with a book open the dialog through
// the factory, which fills it, waits for an answer and writes back on OK. A scripted requester
// gives that answer, and its callback looks at the fields or changes them while the dialog is
// open. The other tests build the dialog themselves, without a book, and call its methods
// directly.
class TestPageNumberingDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!useDocumentResources().isEmpty()); }

    void formAsTheUserSeesIt()
    {
        // No book is involved, so these are the values the dialog starts with by itself. Position
        // 4 is the outer bottom place.
        ETPageNumberingDialog dialog(nullptr, Qt::Dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Seitenzahlen"));
        QCOMPARE(dialog.pageNumberingFormatBox->count(), 5);
        QCOMPARE(dialog.pageNumberingFormatBox->itemText(1), QStringLiteral("i, ii, iii, ..."));
        QCOMPARE(dialog.position(), 4);
        QVERIFY(dialog.boldBox->font().bold());
        QVERIFY(dialog.italicsBox->font().italic());
        QCOMPARE(dialog.textColor(), QColor(Qt::black));
        // An invalid colour stands for no background, which is how the dialog starts.
        QVERIFY(!dialog.backgroundColor().isValid());
    }

    // The columns follow a value on its way: what the book holds, what the box shows, what is
    // typed, and what the book holds after OK. The margin is not typed, so its saved value comes
    // from the shown one alone.
    void exchangeWithTheBook_data()
    {
        QTest::addColumn<int>("storedSize");
        QTest::addColumn<int>("shownSize");
        QTest::addColumn<int>("typedSize");
        QTest::addColumn<int>("savedSize");
        QTest::addColumn<int>("storedMargin");
        QTest::addColumn<double>("shownMargin");
        QTest::addColumn<int>("savedMargin");
        // Going to points and back must not shift the stored size, or each OK would change the
        // book a little.
        QTest::newRow("23 units show 10 points and stay 23") << 23 << 10 << 10 << 23 << 35 << 3.5 << 35;
        QTest::newRow("6 points are stored as 14") << 23 << 10 << 6 << 14 << 35 << 3.5 << 35;
        // This is the way back for the row above: 6 points were stored as 14, and 14 has to show 6
        // again.
        QTest::newRow("14 units show 6 points") << 14 << 6 << 6 << 14 << 0 << 0.0 << 0;
        // The model counts tenths of a millimetre, so 35 shows as 3.5. A stored 150 would be 15.0,
        // the box stops at 10.0, and OK then writes 100 even though nobody touched the margin.
        QTest::newRow("margin above 10 mm shows 10 and is stored as 100") << 23 << 10 << 10 << 23 << 150 << 10.0 << 100;
    }
    void exchangeWithTheBook()
    {
        QFETCH(int, storedSize);
        QFETCH(int, shownSize);
        QFETCH(int, typedSize);
        QFETCH(int, savedSize);
        QFETCH(int, storedMargin);
        QFETCH(double, shownMargin);
        QFETCH(int, savedMargin);
        auto model = numberedBook();
        ETPhotoFunModelFotoBook* book = bookOf(model);
        // The row's values replace the 23 and 35 from numberedBook() and must be set before the
        // dialog opens and reads them.
        book->pageNumberFontSize = storedSize;
        book->pageNumberMargin = storedMargin;
        ZelkScriptedRequester scripted;
        // This runs while the factory call below is waiting, after the fields were filled. A
        // failing QVERIFY or QCOMPARE leaves only the lambda, so the failure is recorded but the
        // test function goes on.
        scripted.setOnDialog([&](QDialog* dialog) {
            auto* numbering = qobject_cast<ETPageNumberingDialog*>(dialog);
            QVERIFY(numbering);
            QCOMPARE(numbering->fontSizeBox->value(), shownSize);
            QCOMPARE(numbering->marginBox->value(), shownMargin);
            QCOMPARE(numbering->position(), 2);
            QCOMPARE(numbering->pageNumberingFormatBox->currentIndex(), 1);
            QCOMPARE(numbering->startingPageBox->value(), 3);
            QCOMPARE(numbering->pageNumberStringEdit->text(), QStringLiteral("- % -"));
            QVERIFY(numbering->boldBox->isChecked());
            QVERIFY(numbering->textBGColorBox->isChecked());
            // The new size is set after the checks, so they still see what came from the book.
            numbering->fontSizeBox->setValue(typedSize);
        });
        // The answer has to be queued before the dialog opens, because the factory call does not
        // return until the dialog is closed.
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        QVERIFY(ETPhotoFunDialogFactory::instance()->pageNumberingDialog(book));
        QVERIFY(scripted.errors().isEmpty());
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Seitenzahlen"));
        QCOMPARE(book->pageNumberFontSize, savedSize);
        QCOMPARE(book->pageNumberMargin, savedMargin);
        // Nothing below was changed in the dialog, so these settings show that a plain round trip
        // through the fields loses nothing.
        QCOMPARE(book->pageNumberPosition, 2);
        QCOMPARE(book->pageNumberFormat, 1);
        QCOMPARE(book->firstNumberedPage, 3);
        QCOMPARE(book->pageNumberTemplate, QStringLiteral("- % -"));
        QCOMPARE(book->pageNumberColor, QColor(200, 10, 10));
        QCOMPARE(book->pageNumberBackground, QColor(240, 240, 100));
        QVERIFY(book->pageNumberOutlineEnabled);
        QCOMPARE(book->pageNumberOutlineColor, QColor(0, 0, 255));
        QCOMPARE(book->pageNumberOutlineWidth, 3);
        QCOMPARE(book->pageNumberFontFlags[0], 1);
        QCOMPARE(book->pageNumberFontFlags[1], 0);
    }

    // "Arial", a new book's family, is not in the system's font list, which
    // draws it with its metric twin: the box names it, and OK keeps it.
    void unlistedFamilyStaysWithTheBook()
    {
        auto model = numberedBook();
        ETPhotoFunModelFotoBook* book = bookOf(model);
        book->pageNumberFont = QStringLiteral("Arial");
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([](QDialog* dialog) {
            auto* numbering = qobject_cast<ETPageNumberingDialog*>(dialog);
            QVERIFY(numbering);
            // The text in the box and the family of the resulting font are checked separately,
            // since the box could show the name while the font already carried a substitute.
            QCOMPARE(numbering->fontComboBox->currentText(), QStringLiteral("Arial"));
            QCOMPARE(numbering->font().family(), QStringLiteral("Arial"));
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        QVERIFY(ETPhotoFunDialogFactory::instance()->pageNumberingDialog(book));
        QVERIFY(scripted.errors().isEmpty());
        QCOMPARE(book->pageNumberFont, QStringLiteral("Arial"));
    }

    void switchingOffWritesOnlyThePosition()
    {
        auto model = numberedBook();
        ETPhotoFunModelFotoBook* book = bookOf(model);
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([](QDialog* dialog) {
            auto* numbering = qobject_cast<ETPageNumberingDialog*>(dialog);
            // Unchecking the group disables the fields inside it for the user, but setting them
            // from code still works. The dialog therefore really holds 30 and "anders" when OK is
            // pressed, and the checks below prove that neither reaches the book.
            numbering->groupBoxNumbering->setChecked(false);
            numbering->fontSizeBox->setValue(30);
            numbering->pageNumberStringEdit->setText(QStringLiteral("anders"));
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        // Switching numbering off is still an accepted dialog, so the result is true.
        QVERIFY(ETPhotoFunDialogFactory::instance()->pageNumberingDialog(book));
        QCOMPARE(book->pageNumberPosition, 0);
        QCOMPARE(book->pageNumberFontSize, 23);
        QCOMPARE(book->pageNumberTemplate, QStringLiteral("- % -"));
        // The margin and the other old settings stay, so they are there when numbering is switched
        // on again.
        QCOMPARE(book->pageNumberMargin, 35);
    }

    void cancelWritesNothing()
    {
        auto model = numberedBook();
        ETPhotoFunModelFotoBook* book = bookOf(model);
        ZelkScriptedRequester scripted;
        scripted.setOnDialog([](QDialog* dialog) {
            auto* numbering = qobject_cast<ETPageNumberingDialog*>(dialog);
            // Both a place and a size are changed, so the test would notice if either were written
            // while the dialog is open instead of on OK.
            numbering->outerTopBox->setChecked(true);
            numbering->fontSizeBox->setValue(30);
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("Cancel"));
        // The result is false on Cancel, which lets the caller tell it from an accepted dialog.
        QVERIFY(!ETPhotoFunDialogFactory::instance()->pageNumberingDialog(book));
        QVERIFY(scripted.errors().isEmpty());
        QCOMPARE(book->pageNumberPosition, 2);
        QCOMPARE(book->pageNumberFontSize, 23);
    }

    void startingPageEndsAtTheNormalPages()
    {
        auto model = numberedBook();
        ETPhotoFunModelFotoBook* book = bookOf(model);
        QCOMPARE(book->numberOfNormalPages(), 24);
        // Page 40 does not exist in a book of 24 normal pages. The box ends at 24 and pulls the
        // value down to it, and OK then stores 24 in place of 40.
        book->firstNumberedPage = 40;
        ZelkScriptedRequester scripted;
        // The numbers are copied out of the callback and compared after the call, when the dialog
        // may no longer exist.
        int maximum = 0;
        int value = 0;
        scripted.setOnDialog([&](QDialog* dialog) {
            auto* numbering = qobject_cast<ETPageNumberingDialog*>(dialog);
            maximum = numbering->startingPageBox->maximum();
            value = numbering->startingPageBox->value();
        });
        scripted << ZelkScriptedRequester::Answer::buttonText(QStringLiteral("OK"));
        QVERIFY(ETPhotoFunDialogFactory::instance()->pageNumberingDialog(book));
        QCOMPARE(maximum, 24);
        QCOMPARE(value, 24);
        QCOMPARE(book->firstNumberedPage, 24);
    }

    void placesAndSwitchingOff_data()
    {
        // "code" goes into setPosition() and "position" is what position() must give back. They
        // differ only for a code outside 1 to 6.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("numbering");
        QTest::newRow("outer top") << 1 << 1 << true;
        QTest::newRow("centred top") << 2 << 2 << true;
        QTest::newRow("inner top") << 3 << 3 << true;
        QTest::newRow("outer bottom") << 4 << 4 << true;
        QTest::newRow("centred bottom") << 5 << 5 << true;
        QTest::newRow("inner bottom") << 6 << 6 << true;
        QTest::newRow("0 switches off") << 0 << 0 << false;
        // Just past the last place, 7 is treated like 0: numbering goes off and position() reads
        // 0, not 7.
        QTest::newRow("7 switches off") << 7 << 0 << false;
    }
    void placesAndSwitchingOff()
    {
        QFETCH(int, code);
        QFETCH(int, position);
        QFETCH(bool, numbering);
        ETPageNumberingDialog dialog(nullptr, Qt::Dialog);
        // Place 5 is chosen beforehand, so that the rows that switch numbering off have a known
        // button to keep.
        dialog.centeredBottomBox->setChecked(true);
        dialog.setPosition(code);
        QCOMPARE(dialog.position(), position);
        QCOMPARE(dialog.groupBoxNumbering->isChecked(), numbering);
        if (!numbering) {
            // The place button stays for when numbering is switched on again.
            QVERIFY(dialog.centeredBottomBox->isChecked());
            // While the group was unchecked, position() gave 0 although the button for 5 was still
            // down. Checking the group again is enough to bring 5 back.
            dialog.groupBoxNumbering->setChecked(true);
            QCOMPARE(dialog.position(), 5);
        }
    }

    void invalidBackgroundIsSwitchedOffAndWhite()
    {
        ETPageNumberingDialog dialog(nullptr, Qt::Dialog);
        // A valid colour comes first, so that the invalid one has something to switch off and to
        // replace.
        dialog.setBackgroundColor(QColor(10, 20, 30));
        QVERIFY(dialog.textBGColorBox->isChecked());
        QCOMPARE(dialog.backgroundColor(), QColor(10, 20, 30));
        dialog.setBackgroundColor(QColor());
        QVERIFY(!dialog.textBGColorBox->isChecked());
        // The button shows white while backgroundColor() stays invalid: the check box decides
        // whether there is a background, not the colour of the button.
        QCOMPARE(ETPageNumberingDialog::buttonColor(dialog.textBGColorButton), QColor(Qt::white));
        QVERIFY(!dialog.backgroundColor().isValid());
        // The caller's colour becomes white as well.
        QColor invalid;
        dialog.setButtonColor(invalid, dialog.textColorButton);
        QCOMPARE(invalid, QColor(Qt::white));
    }

    void fontFamilyMatchesExactly()
    {
        ETPageNumberingDialog dialog(nullptr, Qt::Dialog);
        // The name is taken from the box itself, so the test does not depend on particular fonts
        // being installed, only on there being at least one.
        const QString family = dialog.fontComboBox->itemText(0);
        dialog.setFontFamily(family);
        QCOMPARE(dialog.font().family(), family);
        // The added letter makes a name the list does not hold. The selection must then become
        // empty, index -1, and not stay on the family chosen before or jump to a similar one.
        dialog.setFontFamily(family.toUpper() + QStringLiteral("x"));
        QCOMPARE(dialog.fontComboBox->currentIndex(), -1);
        QVERIFY(dialog.font().family().isEmpty());
    }

    void colourButtonsChooseThroughTheColourDialog()
    {
        ETPageNumberingDialog dialog(nullptr, Qt::Dialog);
        ZelkScriptedRequester scripted;
        // The callback receives whatever dialog opens, so the cast makes sure only a colour dialog
        // is changed. The return key then accepts the colour set here.
        scripted.setOnDialog([](QDialog* chooser) {
            if (auto* colours = qobject_cast<QColorDialog*>(chooser))
                colours->setCurrentColor(QColor(0, 128, 0));
        });
        scripted << ZelkScriptedRequester::Answer::returnKey();
        dialog.textColorButton->click();
        QCOMPARE(dialog.textColor(), QColor(0, 128, 0));
        // A cancelled choice changes nothing.
        scripted << ZelkScriptedRequester::Answer::escapeKey();
        dialog.textColorButton->click();
        QCOMPARE(dialog.textColor(), QColor(0, 128, 0));
        QVERIFY(scripted.errors().isEmpty());
    }

    void previewTakesPointsAndOutlineOnlyWhenChecked()
    {
        ETPageNumberingDialog dialog(nullptr, Qt::Dialog);
        // The pen width is set while the outline is still off. It must not show in the preview
        // yet, but has to be used once the outline is checked.
        dialog.outlinePenWidthBox->setValue(4);
        dialog.fontSizeBox->setValue(18);
        QTextCursor cursor(dialog.textPreview->document());
        // charFormat() describes the character before the cursor, so the cursor steps over the
        // first letter to read that letter's format.
        cursor.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(cursor.charFormat().fontPointSize(), 18.0);
        QCOMPARE(cursor.charFormat().textOutline().style(), Qt::NoPen);
        // setButtonColor() may change the colour it is given, so it needs a variable and not a
        // temporary.
        QColor red(Qt::red);
        dialog.setButtonColor(red, dialog.textOutlineColorButton);
        dialog.outlineGroupBox->setChecked(true);
        // A new cursor is taken after every change, so the check does not depend on where an
        // update of the preview left the old one.
        cursor = QTextCursor(dialog.textPreview->document());
        cursor.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(cursor.charFormat().textOutline().style(), Qt::SolidLine);
        QCOMPARE(cursor.charFormat().textOutline().width(), 4);
        QCOMPARE(cursor.charFormat().textOutline().color(), QColor(Qt::red));
        dialog.boldBox->setChecked(true);
        cursor = QTextCursor(dialog.textPreview->document());
        cursor.movePosition(QTextCursor::NextCharacter);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
        // All these changes concern the format only, and the sample text has to come through them
        // unchanged.
        QCOMPARE(dialog.textPreview->toPlainText(), QStringLiteral("Beispieltext"));
    }
};

ZELK_TEST_MAIN(TestPageNumberingDialog)
#include "tst_pagenumberingdialog.moc"
