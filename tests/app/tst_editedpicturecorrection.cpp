// The lab's automatic correction ("ABK") of pictures changed in an image
// editor, as a user sets it: the options page "Bilder" offers "Nachfragen
// bei jedem Bild", "ABK einschalten" and "ABK ausschalten" for such
// pictures. A picture dropped on a photo book follows the choice without a
// question, and the order the lab receives carries the correction as
// chosen ("optimize" 1 on, 0 off). Asked instead, "Ja" to "…Möchten Sie die
// automatische Bildkorrektur ausschalten?" with "Alle weiteren Bilder
// genauso behandeln." ticked shows as "ABK ausschalten" on the options page
// afterwards, "Nein" as "ABK einschalten".
#include "AppTestSupport.h"
#include "OrderEndToEndSupport.h"
#include "PreferencesDialogSupport.h"
#include "ZelkPhotoGenerator.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"
#include "ZelkTestLab.h"

#include "../config/PreferenceTestSupport.h"
#include "ETConfigEditor.h"
#include "ETEnumRegistryTypes.h"
#include "ETGraphicsPagesView.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunPage.h"
#include "ETPreferencesABK.h"

#include <QBuffer>
#include <QComboBox>
#include <QDomDocument>
#include <QDomElement>
#include <QMessageBox>

namespace {

// A JPEG file of a plain picture whose EXIF block names an image editor as
// the software that saved it; its path, empty on failure.
QString editedCorrectionWrite(const QString& folder, const QString& name, const QColor& colour)
{
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 95);
    JpegBuilder::Tiff tiff(false);
    tiff.addAscii(0, 0x0131, "Adobe Photoshop CS5 Windows");
    const QString path = folder + QLatin1Char('/') + name;
    if (!ZelkTest::writeFile(path, bytes.left(2) + JpegBuilder::Jpeg().exif(tiff.build()).bytes() + bytes.mid(2)))
        return QString();
    return path;
}

ETGraphicsPagesView* editedCorrectionView()
{
    return ETRoot::mainWindow()->findChild<ETGraphicsPagesView*>(QStringLiteral("editorView"));
}

// The picture of the page's one picture frame; null when it has none.
ETPhotoFunImageAbstract* editedCorrectionFrame(ETPhotoFunPage* page)
{
    const ETPhotoFunAreaList frames = page->areas().filterByType(IMAGEAREA);
    return frames.size() == 1 ? qobject_cast<ETPhotoFunImageAbstract*>(frames.first()) : nullptr;
}

// The left page of the spread the editor shows after "Ansicht > zur
// nächsten Seite wechseln"; null when it shows no other one.
ETPhotoFunPage* editedCorrectionNextLeftPage()
{
    ETPhotoFunController* editor = ETPhotoFunController::instance();
    ETPhotoFunPage* before = editor->currentDoublePage().pages().value(0);
    if (!AppTest::chooseMenuEntry(QStringLiteral("Ansicht"), QStringLiteral("zur nächsten Seite wechseln")))
        return nullptr;
    ETPhotoFunPage* shown = editor->currentDoublePage().pages().value(0);
    return shown != before ? shown : nullptr;
}

// A new photo book from the start page (the editor's product left out of
// the cart); the left page of its first inner spread, null when it did not
// show.
ETPhotoFunPage* editedCorrectionNewBook()
{
    if (!AppTest::startProductFromEditor(QStringLiteral("BKQ6")))
        return nullptr;
    return editedCorrectionNextLeftPage();
}

// The picture dropped on the page without a question; the frame showing it,
// null when something was asked or no frame shows it.
ETPhotoFunImageAbstract* editedCorrectionDropUnasked(ETPhotoFunPage* page, const QString& file)
{
    ZelkScriptedRequester quiet;
    if (!page || !AppTest::dropPictureOnMiddle(editedCorrectionView(), page, file) || quiet.count() != 0)
        return nullptr;
    ETPhotoFunImageAbstract* frame = editedCorrectionFrame(page);
    return frame && frame->image() ? frame : nullptr;
}

// The entry shown by the options page's choice for edited pictures, read
// from the options dialog opened from the menu (and closed with Cancel).
QString editedCorrectionShownChoice()
{
    QString shown;
    const QString failure = PreferencesDialogTest::run(
        QStringLiteral("Bilder"),
        [&shown](QWidget* widget) {
            if (auto* page = qobject_cast<ETPreferencesABK*>(widget))
                shown = page->editedPictureChoice()->currentText();
        },
        false);
    return failure.isEmpty() ? shown : failure;
}

// Chooses the entry for edited pictures on the options page with the
// keyboard and clicks OK; what went wrong, empty when it was chosen.
QString editedCorrectionChoose(const QString& entry)
{
    const QString failure = PreferencesDialogTest::run(QStringLiteral("Bilder"), [&entry](QWidget* widget) {
        auto* page = qobject_cast<ETPreferencesABK*>(widget);
        if (!page)
            return;
        QComboBox* choice = page->editedPictureChoice();
        choice->setFocus();
        QTest::keyClick(choice, Qt::Key_Home);
        for (int i = 0; i < choice->count() && choice->currentText() != entry; ++i)
            QTest::keyClick(choice, Qt::Key_Down);
    });
    if (!failure.isEmpty())
        return failure;
    const QString shown = editedCorrectionShownChoice();
    return shown == entry ? QString() : QStringLiteral("the options page shows \"%1\"").arg(shown);
}

} // namespace

class TestEditedPictureCorrection : public QObject
{
    Q_OBJECT

    ZelkTestLab m_labs;
    QString m_editedA;
    QString m_editedB;

private slots:
    void initTestCase()
    {
        PreferenceTestSupport::askNothingAtStart();
        QStringList errors;
        QVERIFY2(!OrderEndToEnd::startLabAndProgram(m_labs, &errors).isEmpty(),
                 qPrintable(errors.join(QLatin1Char('\n'))));
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("bearbeitet"));
        m_editedA = editedCorrectionWrite(folder, QStringLiteral("bearbeitet_a.jpg"), Qt::darkCyan);
        m_editedB = editedCorrectionWrite(folder, QStringLiteral("bearbeitet_b.jpg"), Qt::darkYellow);
        QVERIFY(!m_editedA.isEmpty() && !m_editedB.isEmpty());
        ETImage* edited = ETItemRegistry::instance()->imageForFile(QFileInfo(m_editedA));
        QVERIFY(edited && edited->isEditedByPhotoEditor() && edited->useABK());
    }

    // The question asked at adding, answered for all further pictures: the
    // options page then shows that answer.
    void theQuestionAndTheOptionsPageAgree_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("corrected");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Ja: switched off") << "Ja" << false << "ABK ausschalten";
        QTest::newRow("Nein: kept on") << "Nein" << true << "ABK einschalten";
    }
    void theQuestionAndTheOptionsPageAgree()
    {
        QFETCH(QString, answer);
        QFETCH(bool, corrected);
        QFETCH(QString, shown);
        // Pictures of their own: a picture switched off stays so.
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("gefragt"));
        const QString first = editedCorrectionWrite(folder, QStringLiteral("erstes.jpg"), Qt::darkGreen);
        const QString second = editedCorrectionWrite(folder, QStringLiteral("zweites.jpg"), Qt::darkRed);
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        QString failure = editedCorrectionChoose(QStringLiteral("Nachfragen bei jedem Bild"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        ETPhotoFunPage* left = editedCorrectionNewBook();
        QVERIFY(left);
        {
            PreferencesDialogTest::ShownBoxes scripted(QStringLiteral("edited-picture-question"));
            scripted << ZelkScriptedRequester::Answer::buttonText(answer).tick(
                QStringLiteral("Alle weiteren Bilder genauso behandeln."));
            QVERIFY(AppTest::dropPictureOnMiddle(editedCorrectionView(), left, first));
            QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
            QCOMPARE(scripted.count(), 1);
            QVERIFY(scripted.lastRequest().text.contains(
                QStringLiteral("Möchten Sie die automatische Bildkorrektur ausschalten?")));
        }
        ETPhotoFunImageAbstract* frame = editedCorrectionFrame(left);
        QVERIFY(frame && frame->image());
        QCOMPARE(frame->useABK(), corrected);
        QCOMPARE(editedCorrectionShownChoice(), shown);
        // The next edited picture, on the next spread, is not asked about and
        // is treated alike.
        frame = editedCorrectionDropUnasked(editedCorrectionNextLeftPage(), second);
        QVERIFY(frame);
        QCOMPARE(frame->useABK(), corrected);
    }

    // Chosen on the options page: each edited picture is corrected as its
    // entry says, up to the order the lab receives.
    void theChosenCorrectionReachesTheLab()
    {
        QString failure = editedCorrectionChoose(QStringLiteral("ABK ausschalten"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        ETPhotoFunImageAbstract* off = editedCorrectionDropUnasked(editedCorrectionNewBook(), m_editedA);
        QVERIFY(off);
        failure = editedCorrectionChoose(QStringLiteral("ABK einschalten"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        ETPhotoFunImageAbstract* on = editedCorrectionDropUnasked(editedCorrectionNextLeftPage(), m_editedB);
        QVERIFY(on);
        QCOMPARE(off->useABK(), false);
        QCOMPARE(on->useABK(), true);

        QVERIFY(OrderEndToEnd::openBookIntoCart());
        QVERIFY(OrderEndToEnd::chooseOrderSource(0, 0));
        m_labs.clear();
        failure = OrderEndToEnd::orderToTheEnd(120000);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        // The declaration's picture parts of the two pages.
        const QList<QDomDocument> declarations = OrderEndToEnd::receivedDeclarations(m_labs.lab(0));
        QCOMPARE(declarations.size(), 1);
        // By page, in the book's order: the first picture's page comes first.
        QMap<int, QStringList> optimizeByPage;
        const QDomNodeList parts = declarations.first().elementsByTagName(QStringLiteral("part"));
        for (int i = 0; i < parts.size(); ++i) {
            const QDomElement part = parts.at(i).toElement();
            if (part.attribute(QStringLiteral("type")) == QLatin1String("file"))
                optimizeByPage[part.attribute(QStringLiteral("position_page")).toInt()] << part.attribute(QStringLiteral("optimize"));
        }
        QVERIFY2(!optimizeByPage.isEmpty(), qPrintable(declarations.first().toString()));
        QCOMPARE(optimizeByPage.values(),
                 (QList<QStringList>{{QStringLiteral("0")}, {QStringLiteral("1")}}));
    }
};

ZELK_TEST_MAIN(TestEditedPictureCorrection)
#include "tst_editedpicturecorrection.moc"
