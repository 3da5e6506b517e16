/*
 * Checks how a scrambled photo book file becomes a model, in two ways. Whole loads take an XML
 * fixture, fill in names where needed, scramble it, write it to a temporary folder and send it
 * through ETItemFotoBookLoader into a BKQ6 model; pages, pictures, dialogs or log lines are then
 * compared. The mappings for book format, cover colour and label markup are called directly on
 * ETItemFotoBookLoaderPBF with table rows and need no file. An answer for the expected dialog has
 * to be queued before a load, because the dialog comes up during it.
 */
#include "ProjectEntryTestSupport.h"
#include "ZelkScriptedRequester.h"
#include "ZelkTest.h"

#include "ETImage.h"
#include "ETItemFotoBookLoader.h"
#include "ETItemFotoBookLoaderPBF.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETProductType.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QImage>

#include <memory>

using namespace ProjectEntryTestSupport;

namespace {

// Each book starts as BKQ6, whatever the file says. The loader can change the product, as the A5
// check in bookSizeAndSides shows.
std::unique_ptr<ETPhotoFunModel> newBook()
{
    return std::unique_ptr<ETPhotoFunModel>(
        ETPhotoFunModelFactory::instance()->createEmptyModel(ETProductType(QStringLiteral("BKQ6"))));
}

// QDom nodes share their data, so the element and its children stay valid after the local document
// is gone. A parse error is not passed on, so the label strings must be well-formed.
QDomElement element(const QString& xml)
{
    QDomDocument document;
    document.setContent(xml);
    return document.documentElement();
}

// The texts of the page's text areas that came from the book's labels.
QStringList textsOn(ETPhotoFunPage* page)
{
    // Only texts beginning with "S-" count, which leaves out texts that do not come from the
    // fixture's labels. A null page gives an empty list, the same as a page without labels.
    QStringList texts;
    if (!page)
        return texts;
    for (ETPhotoFunArea* area : page->areas()) {
        auto* text = qobject_cast<ETPhotoFunText*>(area);
        if (text && text->toPlainText().startsWith(QStringLiteral("S-")))
            texts.append(text->toPlainText());
    }
    return texts;
}

// The format is named in the save call, so the suffix plays no part. The folder is created first,
// which also makes subfolders such as book-Dateien/sub.
bool writePicture(const QString& path)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && image.save(path, "JPG");
}

} // namespace

class TestPbfReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(ProjectEntryTestSupport::prepare()); }

    void bookSizeAndSides()
    {
        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/book.pbf");
        QVERIFY(writeScrambled(path, ZelkTest::readFile(fixture(QStringLiteral("pbf_book.xml")))));
        auto model = newBook();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        ZelkTest::MessageRecorder recorder;
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get()));

        // The format name of "Photobooks.A5".
        QCOMPARE(model->productType().id(), ETProductType(QStringLiteral("A5")).id());
        // Two, and two for each of the three page_defs tagged "7".
        QCOMPARE(model->numberOfNormalPages(), 8);
        // The page_defs fill the sides 0 and 1, 3 and 4, 5 and 6.
        ETPhotoFunPageListModel* pages = model->pageListModel();
        // The index is the side. Side 2 lies between the first two page_defs (0 and 1, then 3 and
        // 4), so it must carry no label.
        const QStringList expected = {"S-first", "S-second", "", "S-third", "S-fourth", "S-fifth", "S-sixth"};
        for (int side = 0; side < expected.size(); ++side) {
            const QStringList texts = textsOn(pages->page(side));
            if (expected.at(side).isEmpty())
                QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QLatin1Char('|'))));
            else
                QCOMPARE(texts, QStringList(expected.at(side)));
        }
        QVERIFY(recorder.contains(QStringLiteral("unexpected attribute of photobook_def (surplus).")));
        // The labels' texts make the one warning.
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Fotobuch laden"));
    }

    // The title page and the cover colour: read without harm whether or not
    // the catalogue has the templates; a title text area gets the last text.
    void titlePageAndCover()
    {
        const QString dir = ZelkTest::makeTempDir();
        // For a .pbf file the picture folder drops the suffix: book.pbf goes with book-Dateien,
        // where a .qpt project keeps it as in book_qpt-Dateien.
        QVERIFY(writePicture(dir + QStringLiteral("/book-Dateien/titel.jpg")));
        const QString path = dir + QStringLiteral("/book.pbf");
        QVERIFY(writeScrambled(path, ZelkTest::readFile(fixture(QStringLiteral("pbf_cover.xml")))));
        auto model = newBook();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get()));
        ETPhotoFunPage* cover = model->pageListModel()->frontCoverPage();
        QVERIFY(cover);
        for (ETPhotoFunArea* area : cover->areas()) {
            if (auto* text = qobject_cast<ETPhotoFunText*>(area); text && !text->toPlainText().isEmpty())
                QCOMPARE(text->toPlainText(), QStringLiteral("Titel"));
        }
        // The second page_def fills side 3 on: its rotated frame, the angle
        // turned and truncated.
        bool found = false;
        // Without the found flag a side that has no picture frame would pass, since the loop would
        // compare nothing. The rect is expected at its unrotated size, the angle being kept
        // separately.
        for (ETPhotoFunArea* area : model->pageListModel()->page(3)->areas()) {
            if (qobject_cast<ETPhotoFunImage*>(area)) {
                QCOMPARE(area->rotation(), -12);
                QCOMPARE(area->rect().size(), QSize(1000, 800));
                found = true;
            }
        }
        QVERIFY(found);
    }

    // The id is matched with regard to case, and anything without a match becomes A6.
    // Photobooks.A3 is thus read as A6 and not refused, and the A6 of Photobooks.Booklet is the
    // same result as the fallback.
    void bookFormat_data()
    {
        QTest::addColumn<QString>("productId");
        QTest::addColumn<QString>("format");
        QTest::newRow("A5") << "Photobooks.A5" << "A5";
        QTest::newRow("booklet") << "Photobooks.Booklet" << "A6";
        QTest::newRow("square") << "Photobooks.Sqr21" << "21x21cm";
        QTest::newRow("A4") << "Photobooks.A4" << "A4";
        QTest::newRow("case matters") << "photobooks.a5" << "A6";
        QTest::newRow("unknown") << "Photobooks.A3" << "A6";
    }
    void bookFormat()
    {
        QFETCH(QString, productId);
        QFETCH(QString, format);
        QCOMPARE(ETItemFotoBookLoaderPBF::formatName(productId), format);
    }

    // The colour is found by a word inside the file name, with regard to case.
    // Cover\WhiteBlack.jpg holds both White and Black, and black wins; white.jpg and an empty name
    // match nothing and fall back to the same black, clamp-000000.
    void coverColour_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("identifier");
        QTest::newRow("black before white") << "Cover\\WhiteBlack.jpg" << "clamp-000000";
        QTest::newRow("white") << "White.jpg" << "Schwarzer Einband";
        QTest::newRow("small letters match nothing") << "white.jpg" << "clamp-000000";
        QTest::newRow("blue") << "Blue.jpg" << "clamp-0000ff";
        QTest::newRow("bordeaux") << "Bordeaux.jpg" << "clamp-ff0000";
        QTest::newRow("none") << "" << "clamp-000000";
    }
    void coverColour()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, identifier);
        QCOMPARE(ETItemFotoBookLoaderPBF::coverTemplateName(fileName), identifier);
    }

    // What a label makes of the file's text and font.
    void labelMarkup_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("html");
        // Alignment 3 comes out as center, and the colour's outer digit pairs change places:
        // #0000FF is written as #FF0000. The size is multiplied by the factor: 20 * 0.9 = 18pt on
        // a side, 20 * 1.0 = 20pt on the title.
        const QString font = QStringLiteral("<font alignment=\"3\" name=\"Arial\" size=\"20\" color=\"#0000FF\"/>");
        // The doubled backslash puts the two characters \n into the XML, not a line break; the
        // reader turns them into a BR tag. The page marker in braces is taken out.
        QTest::newRow("line break and page marker")
            << "<label_def><text value=\"Hallo\\nWelt{lPageNo}\"/>" + font + "</label_def>" << 0.9 << false
            << "<div align=\"center\"><span style=\"font-family:Arial; font-size:18pt; color:#FF0000\">"
               "Hallo<BR />Welt</span></div>";
        QTest::newRow("title keeps the size")
            << "<label_def><text value=\"Titel\"/>" + font + "</label_def>" << 1.0 << true
            << "<div align=\"center\"><span style=\"font-family:Arial; font-size:20pt; color:#FF0000\">"
               "Titel</span></div>";
        // The last paragraph wins over the text's own value and over the paragraph before it: weg
        // and eins both vanish. Its \n becomes a real line feed here and not a BR tag, and without
        // a font the style stays empty.
        QTest::newRow("paragraphs replace the text")
            << "<label_def><text value=\"weg\"><paragraph value=\"eins\"/><paragraph value=\"zwei\\n{rPageNo}drei\"/>"
               "</text></label_def>"
            << 0.9 << false << "<div><span style=\"\">zwei\ndrei</span></div>";
        // The replace flag decides between this row and the next: a and b add up to ab when it is
        // false, and only b stays when it is true.
        QTest::newRow("texts add up on a side")
            << "<label_def><text value=\"a\"/><text value=\"b\"/></label_def>" << 0.9 << false
            << "<div><span style=\"\">ab</span></div>";
        QTest::newRow("each text replaces on the title")
            << "<label_def><text value=\"a\"/><text value=\"b\"/></label_def>" << 1.0 << true
            << "<div><span style=\"\">b</span></div>";
        // A font alone must not leave an empty div behind, so the result is an empty string.
        QTest::newRow("no text, no markup") << "<label_def>" + font + "</label_def>" << 0.9 << false << "";
    }
    void labelMarkup()
    {
        QFETCH(QString, label);
        QFETCH(double, factor);
        QFETCH(bool, replace);
        QFETCH(QString, html);
        QCOMPARE(ETItemFotoBookLoaderPBF::instance()->labelHtml(element(label), factor, replace), html);
    }

    // Markup in the file's texts and font names stays text.
    void hostileLabelsStayText_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("plain");
        // The XML parser already turns the entities back into angle brackets, so labelHtml
        // receives real markup and has to escape it again.
        QTest::newRow("markup in the text")
            << "<label_def><text value=\"&lt;/span&gt;&lt;img src=/etc/x.png&gt;\"/></label_def>"
            << "</span><img src=/etc/x.png>";
        // Font name and colour end up inside a style attribute. An unescaped quote would close it
        // and let the rest of the name become a tag.
        QTest::newRow("quote in the font name")
            << "<label_def><text value=\"Hallo\"/><font name=\"Arial&quot;&gt;&lt;img src=/etc/x.png&gt;\" "
               "size=\"10\" color=\"#&quot;&lt;img&gt;\"/></label_def>"
            << "Hallo";
    }
    void hostileLabelsStayText()
    {
        QFETCH(QString, label);
        QFETCH(QString, plain);
        const QString html = ETItemFotoBookLoaderPBF::instance()->labelHtml(element(label), 0.9, false);
        QVERIFY2(!html.contains(QStringLiteral("<img")), qPrintable(html));
        // A search in the string finds one spelling only, so the markup also goes through a real
        // text area, whose plain text must equal what the file said.
        ETPhotoFunText text(nullptr, QRect(0, 0, 500, 200), 0, 0);
        text.setHtml(html);
        QCOMPARE(text.toPlainText(), plain);
        QVERIFY(!text.toHtml().contains(QStringLiteral("<img")));
    }

    // Which file a picture comes from: only from inside the picture folder,
    // else from an existing picture where the user had it.
    void pictureFiles_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in the picture folder") << "bild.jpg" << "" << "book-Dateien/bild.jpg";
        QTest::newRow("Windows separators") << "sub\\bild.jpg" << "" << "book-Dateien/sub/bild.jpg";
        QTest::newRow("missing: the original") << "fehlt.jpg" << "ORIGINAL" << "original.jpg";
        QTest::newRow("missing, original missing too") << "fehlt.jpg" << "" << "";
        // outside.jpg is really there, next to the picture folder, so it is its place and not its
        // absence that keeps it out.
        QTest::newRow("leading out of the folder") << "..\\outside.jpg" << "" << "";
        QTest::newRow("far out of the folder") << "..\\..\\..\\..\\..\\..\\..\\..\\etc\\x.jpg" << "" << "";
        QTest::newRow("absolute name") << "OUTSIDE" << "" << "";
        QTest::newRow("outside, the original") << "..\\outside.jpg" << "ORIGINAL" << "original.jpg";
        // The folder is called folder.jpg, so a check of the suffix or of mere existence would
        // accept it.
        QTest::newRow("original is a folder") << "fehlt.jpg" << "FOLDER" << "";
    }
    void pictureFiles()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, original);
        QFETCH(QString, expected);
        const QString dir = ZelkTest::makeTempDir();
        QVERIFY(writePicture(dir + QStringLiteral("/book-Dateien/bild.jpg")));
        QVERIFY(writePicture(dir + QStringLiteral("/book-Dateien/sub/bild.jpg")));
        QVERIFY(writePicture(dir + QStringLiteral("/outside.jpg")));
        QVERIFY(writePicture(dir + QStringLiteral("/original.jpg")));
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/folder.jpg")));
        fileName.replace(QStringLiteral("OUTSIDE"), dir + QStringLiteral("/outside.jpg"));
        original.replace(QStringLiteral("ORIGINAL"), dir + QStringLiteral("/original.jpg"));
        original.replace(QStringLiteral("FOLDER"), dir + QStringLiteral("/folder.jpg"));

        QByteArray xml = ZelkTest::readFile(fixture(QStringLiteral("pbf_pictures.xml")));
        // The names go into XML, so quotes, ampersands and angle brackets in a path have to be
        // escaped first.
        xml.replace("PICTURE", fileName.toHtmlEscaped().toUtf8());
        xml.replace("ORIGINAL", original.toHtmlEscaped().toUtf8());
        const QString path = dir + QStringLiteral("/book.pbf");
        QVERIFY(writeScrambled(path, xml));
        auto model = newBook();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get()));

        ETPhotoFunImage* picture = nullptr;
        for (ETPhotoFunArea* area : model->pageListModel()->page(0)->areas()) {
            if (auto* image = qobject_cast<ETPhotoFunImage*>(area))
                picture = image;
        }
        QVERIFY(picture);
        // In the second case an empty path stands in for a missing picture, so the comparison
        // fails with both paths shown instead of using a null pointer.
        if (expected.isEmpty())
            QVERIFY(!picture->image());
        else
            QCOMPARE(picture->image() ? picture->image()->absoluteFilePath() : QString(),
                     QFileInfo(dir + QLatin1Char('/') + expected).absoluteFilePath());
    }

    // Three kinds of trouble share one box. The whole text is compared, so the kinds, their order
    // and the line breaks all count.
    void warningsGatherInTableOrder()
    {
        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/book.pbf");
        QVERIFY(writeScrambled(path, ZelkTest::readFile(fixture(QStringLiteral("pbf_warnings.xml")))));
        auto model = newBook();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QVERIFY(ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get()));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Fotobuch laden"));
        QCOMPARE(scripted.lastRequest().text,
                 QStringLiteral("Nicht alle Elemente des Fotobuchs konnten korrekt geladen werden.\nBitte prüfen Sie "
                                "\n\n- nicht unterstützte Bilddatei-Typen\n- Bilder, die außerhalb einer Seite "
                                "liegen, oder darüber hinausragen\n- Texte, die aufgrund der Schriftgröße nicht "
                                "vollständig angezeigt werden"));
    }

    // Damaged files are refused with the parse-error box, never read half.
    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QByteArray whole = scrambleXmlBytes(ZelkTest::readFile(fixture(QStringLiteral("pbf_book.xml"))));
        QTest::newRow("four bytes") << whole.left(4);
        // Written unscrambled, and with its only k replaced, so the content holds no k at all.
        QTest::newRow("no start byte") << QByteArray("<photobook_def/>").replace('k', 'x');
        QTest::newRow("truncated") << whole.left(whole.size() / 2);
        // Scrambled like a good file and well-formed, so it is the wrong root name that must lead
        // to the refusal.
        QTest::newRow("another root") << scrambleXmlBytes("<photobook/>");
    }
    void damagedFiles()
    {
        QFETCH(QByteArray, content);
        const QString path = ZelkTest::makeTempDir() + QStringLiteral("/book.pbf");
        QVERIFY(ZelkTest::writeFile(path, content));
        auto model = newBook();
        // Taken before the load, because a refused file must leave the number of pages as it was
        // in the new book.
        const int pagesBefore = model->numberOfPages();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        QVERIFY(!ETItemFotoBookLoader::instance()->loadFotoBook(QFileInfo(path), model.get()));
        QCOMPARE(int(ETItemFotoBookLoader::instance()->lastLoadFailure()), int(ETItemFotoBookLoader::Unreadable));
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Warnung"));
        QVERIFY(scripted.lastRequest().text.startsWith(QStringLiteral("Die Datei ") + QFileInfo(path).absoluteFilePath()));
        QCOMPARE(model->numberOfPages(), pagesBefore);
    }
};

// Q_OBJECT in a .cpp file needs the moc output included after the class, or the test's meta-object
// code would be missing when linking.
ZELK_TEST_MAIN(TestPbfReader)
#include "tst_pbfreader.moc"
