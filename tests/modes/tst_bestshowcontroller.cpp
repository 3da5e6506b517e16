// The photo viewer's controller on twelve generated pictures: starting,
// paging, the information section, rating keys, keywords, putting pictures
// into the prints order, deleting, another folder, zooming and the window
// builder the first show runs.
#include "BestShowTestSupport.h"

#include "ETBestShowControllerEffects.h"
#include "ETCartPrintsAccess.h"
#include "ETConfigGeneral.h"
#include "ETFotoModeController.h"
#include "ETImage.h"
#include "ETImageListModel.h"
#include "ETLeftSideController.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderListModel.h"
#include "ETPlatformIndependent.h"
#include "ETProductRegistry.h"
#include "ZelkScriptedRequester.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>

namespace {

// The prints mode's current product, as the cart asks for it.
class BestShowPrintsAccess : public ETCartPrintsAccess
{
public:
    // Read at call time, so a test can choose the product long after initTestCase has installed
    // the object. It is null until putIntoOrder sets it and keeps that product afterwards, because
    // neither init nor cleanup touches it.
    ETProductAbstract* printsProduct() override { return product; }
    ETProductAbstract* product = nullptr;
};

// A null picture becomes "-" instead of being skipped, so the result has as many entries as the
// list, and a missing picture shows up at its own position when a comparison fails.
QStringList bestShowNames(const QList<ETImage*>& images)
{
    QStringList names;
    for (ETImage* image : images)
        names << (image ? image->fileInfo().fileName() : QStringLiteral("-"));
    return names;
}

} // namespace

// The viewer is a single shared instance that outlives each test, so the fixture splits its state
// in two: resources and the twelve pictures are made once in initTestCase, while the page's
// widgets are built anew by init and taken away by cleanup. A test that gives the viewer or
// another shared instance something of its own must see that it is removed again.
class TestBestShowController : public QObject
{
    Q_OBJECT

    QString m_folder;
    // Made once for the whole run, so a rating, title or keyword set by one test is still there in
    // the next. Tests that check metadata therefore set the starting value themselves first, and
    // the longer ones keep to their own picture: index 6 for the rating keys, 7 for the title, 8
    // and 9 for keywords.
    QList<ETImage*> m_twelve;
    // Installed by address, as is m_prints, so both are members that live as long as the test
    // object, and cleanupTestCase uninstalls them before they go.
    BestShowTest::ModeContext m_context;
    BestShowPrintsAccess m_prints;
    // Its constructor hands the widgets to the viewer and connects them, its destructor undoes
    // both. Tests also use its root as the context of their own connections, which therefore end
    // with the page.
    std::unique_ptr<BestShowTest::Page> m_page;

    ETBestShowController* viewer() { return ETBestShowController::instance(); }

    // Twelve pictures; the third is a 3000 x 2000 photo with a long name.
    QList<ETImage*> writeTwelve(const QString& folder)
    {
        QList<ETImage*> images;
        for (int i = 1; i <= 12; ++i) {
            // i counts from 1, so the large photo sits at index 2 of the list. Its 17 letters
            // before the suffix are long enough to be shortened in the name label, which
            // informationOfThePicture checks.
            const bool large = i == 3;
            const QString name = large ? QStringLiteral("abcdefghijklmnopq.JPG") : QStringLiteral("p%1.JPG").arg(i);
            // A picture that could not be written enters the list as null and keeps its place.
            // This helper reports nothing itself, so the caller has to look for null.
            images << BestShowTest::writePicture(
                folder, name, BestShowTest::plainPicture(large ? QSize(3000, 2000) : QSize(40, 30), Qt::darkCyan));
        }
        return images;
    }

private slots:
    // Runs once before the first test. A failing QVERIFY leaves it at once, and Qt Test then runs
    // none of the test functions, so they may rely on the resources and all twelve pictures being
    // there.
    void initTestCase()
    {
        ETImageLoader::installServices();
        // The cart's key accounts, products and prices.
        const QString resources = ZelkTest::makeTempDir(QStringLiteral("resources"));
        // The fixture is copied to a temporary folder and the writable folder is a temporary one
        // as well, so whatever the program writes during the run does not reach the source tree.
        QVERIFY(ZelkTest::copyTree(ZelkTest::fixture(QStringLiteral("cart/lines")), resources));
        QVERIFY(ETPlatformIndependent::setResourceDir(resources));
        QVERIFY(ETPlatformIndependent::setWriteableResourceDir(ZelkTest::makeTempDir(QStringLiteral("writeable"))));
        ETActionContext::install(&m_context);
        ETCartPrintsAccess::install(&m_prints);
        m_folder = ZelkTest::makeTempDir(QStringLiteral("twelve"));
        m_twelve = writeTwelve(m_folder);
        QVERIFY(!m_twelve.contains(nullptr));
    }

    void cleanupTestCase()
    {
        ETCartPrintsAccess::install(nullptr);
        ETActionContext::install(nullptr);
    }

    void init()
    {
        // No controller means that no mode is current. A test that needs the prints mode sets its
        // controller before calling start, as putIntoOrder does, and this line keeps that choice
        // from reaching the next test.
        m_context.controller = nullptr;
        m_page = std::make_unique<BestShowTest::Page>();
    }

    // Runs after each test, also after one that failed half-way, which is why shared state is
    // reset here and not at the end of the tests. The page goes first, so the resets that follow
    // can no longer reach its widgets.
    void cleanup()
    {
        m_page.reset();
        // The model is a local of putIntoOrder, so the viewer must not carry a pointer to it into
        // the next test.
        viewer()->setPrintsOrderListModel(nullptr);
        ETOrderGroup::instance()->removeAll();
        // Objects released with deleteLater are normally destroyed by an event loop, which these
        // tests do not run between two functions. Sending the pending delete events for all
        // receivers destroys them now, so none of them lives on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void startShowsTheStartPicture_data()
    {
        // startAt is an index or one of two codes: -1 stands for a real picture that is not in the
        // list, -2 for no start picture at all. In both coded cases the viewer has to fall back to
        // index 0.
        QTest::addColumn<int>("startAt");
        QTest::addColumn<int>("shown");
        QTest::newRow("in the list") << 5 << 5;
        QTest::newRow("not in the list") << -1 << 0;
        QTest::newRow("none") << -2 << 0;
    }
    void startShowsTheStartPicture()
    {
        QFETCH(int, startAt);
        QFETCH(int, shown);
        // Leaving out the twelfth picture gives the test a valid picture outside the list. For
        // startAt 5 the next line picks eleven.at(5), for -1 it picks m_twelve.at(11), for -2
        // null.
        const QList<ETImage*> eleven = m_twelve.mid(0, 11);
        ETImage* start = startAt >= 0 ? eleven.at(startAt) : startAt == -1 ? m_twelve.at(11) : nullptr;
        QSignalSpy changed(viewer(), &ETBestShowController::imageChanged);
        viewer()->start(47, eleven, start);
        QCOMPARE(viewer()->currentIndex(), shown);
        QCOMPARE(viewer()->startImage(), eleven.at(shown));
        QCOMPARE(viewer()->images(), eleven);
        // Exactly one change is expected: the start must not show index 0 first and then move on
        // to the start picture.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_page->imageLabel->image().size(), eleven.at(shown)->size());
        QCOMPARE(int(viewer()->editMode()), int(BESTHOW_EFFECTS));
        QVERIFY(!viewer()->pictureChanged());
        QVERIFY(!viewer()->metaDataChanged());
    }

    void anEmptyListStillOpensTheViewer()
    {
        QStringList emitted;
        // The parameter is auto because the recorded signals differ in type and arguments. The
        // connected lambda takes no arguments, which Qt allows for any signal. It writes to a
        // local list by reference, so the connection is tied to the page's root and is cut when
        // the page goes.
        const auto record = [&emitted, this](auto signal, const char* name) {
            connect(viewer(), signal, m_page->root.get(), [&emitted, name] { emitted << QString::fromLatin1(name); });
        };
        record(&ETBestShowController::hasFotoModeController, "hasFotoModeController");
        record(&ETBestShowController::enableFeatureDelete, "delete");
        record(&ETBestShowController::enableFeatureShopcart, "shopcart");
        record(&ETBestShowController::enableFeatureFullscreen, "fullscreen");
        record(&ETBestShowController::enableFeatureChangeDirectory, "changeDirectory");
        record(&ETBestShowController::enableFeatureXMP, "xmp");
        record(&ETBestShowController::enableEffectsFrame, "effects");
        record(&ETBestShowController::showMainWidget, "show");
        // A picture of an earlier run is on display.
        viewer()->start(47, m_twelve, nullptr);
        // Drops what the first start emitted, so the list below holds the signals of the empty
        // start alone.
        emitted.clear();
        ZelkTest::MessageRecorder messages;
        QSignalSpy xmp(viewer(), &ETBestShowController::enableFeatureXMP);
        viewer()->start(47, {}, nullptr);
        QVERIFY(messages.contains(QStringLiteral("ETBestShowController::setImageIndex index out of range: 0")));
        // Keeps the first occurrence of each name. The comparison thus checks the order in which
        // the signals first appear and that none is missing, but not how often each one is sent.
        emitted.removeDuplicates();
        QCOMPARE(emitted, (QStringList{QStringLiteral("hasFotoModeController"), QStringLiteral("xmp"),
                                       QStringLiteral("delete"), QStringLiteral("shopcart"),
                                       QStringLiteral("fullscreen"), QStringLiteral("changeDirectory"),
                                       QStringLiteral("effects"), QStringLiteral("show")}));
        // 47 is 32 + 8 + 4 + 2 + 1 and so contains bit 3 (value 8), which switches the metadata
        // controls on even though there is no picture whose suffix could be asked.
        QCOMPARE(xmp.last().at(0).toBool(), true);
        QCOMPARE(int(viewer()->editMode()), int(BESTHOW_EFFECTS));
        // Nothing of the earlier run stays: a grey display, heading "-".
        QVERIFY(m_page->imageLabel->image().isNull());
        QCOMPARE(m_page->headingLabel->text(), QStringLiteral("-"));
        QVERIFY(m_page->nameLabel->text().isEmpty());
        QVERIFY(!viewer()->currentImage());
        QVERIFY(!viewer()->startImage());
    }

    void informationOfThePicture()
    {
        // The expected date further down is formatted with the default locale, which holds for the
        // whole process. It is set to a known one here and to the C locale at the end, so the
        // result does not depend on the machine's settings.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Created before the start, because the number of copies is reported while the picture is
        // being shown and would otherwise be missed.
        QSignalSpy copies(viewer(), &ETBestShowController::numberOfOrderdCopiesChanged);
        viewer()->start(47, m_twelve, m_twelve.at(2));
        QCOMPARE(m_page->headingLabel->text(), QStringLiteral("3 von 12"));
        // The label keeps the first 15 characters, "a" to "o", and adds three dots. The full name
        // moves to the tool tip.
        QCOMPARE(m_page->nameLabel->text(), QStringLiteral("abcdefghijklmno..."));
        QCOMPARE(m_page->nameLabel->toolTip(), QStringLiteral("abcdefghijklmnopq.JPG"));
        QCOMPARE(m_page->resolutionLabel->text(), QStringLiteral("3000 x 2000 Pixel"));
        const QDateTime taken = m_twelve.at(2)->dateTime();
        QCOMPARE(m_page->dateLabel->text(), QLocale().toString(taken.date(), QLocale::ShortFormat)
                                                + QLatin1Char(' ') + taken.time().toString(Qt::TextDate));
        QVERIFY(!copies.isEmpty());
        QCOMPARE(copies.last().at(0).toInt(), 0);
        QVERIFY(m_page->cartButton->text().isEmpty());
        viewer()->nextImage();
        QCOMPARE(m_page->nameLabel->text(), QStringLiteral("p4.JPG"));
        // A name that fits needs no tool tip. Checking this straight after the long name proves
        // that the old tip is cleared and not left over from the picture before.
        QVERIFY(m_page->nameLabel->toolTip().isEmpty());
        QLocale::setDefault(QLocale::c());
    }

    void paging_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("next") << QByteArray("nextImage") << 4 << 5;
        QTest::newRow("previous") << QByteArray("previousImage") << 4 << 3;
        QTest::newRow("first") << QByteArray("firstImage") << 4 << 0;
        QTest::newRow("last") << QByteArray("lastImage") << 4 << 11;
        // In this row and the next, "from" equals "to", which marks a step beyond the end of the
        // list: the test then expects a refusal instead of a change.
        QTest::newRow("next on the last") << QByteArray("nextImage") << 11 << 11;
        QTest::newRow("previous on the first") << QByteArray("previousImage") << 0 << 0;
    }
    void paging()
    {
        QFETCH(QByteArray, slot);
        QFETCH(int, from);
        QFETCH(int, to);
        viewer()->start(47, m_twelve, m_twelve.at(from));
        // The spies are made after the start, so they see the signals of the paging step and not
        // those of the start itself.
        QSignalSpy back(viewer(), &ETBestShowController::canGoBack);
        QSignalSpy next(viewer(), &ETBestShowController::canGoNext);
        QSignalSpy navigation(viewer(), &ETBestShowController::enableFeatureNavigation);
        ZelkTest::MessageRecorder messages;
        // The slot is found by its name at run time. invokeMethod answers false for an unknown
        // name, so a renamed slot fails here and is not silently skipped.
        QVERIFY(QMetaObject::invokeMethod(viewer(), slot.constData()));
        QCOMPARE(viewer()->currentIndex(), to);
        if (from == to) {
            // The expected text stops before the index, because the two rows that get here leave
            // the list at opposite ends. No signal may follow, since the picture on display stays.
            QVERIFY(messages.contains(QStringLiteral("ETBestShowController::setImageIndex index out of range: ")));
            QVERIFY(back.isEmpty());
            return;
        }
        // Going from 4 to 0 gives back = false and next = true, going from 4 to 11 the reverse,
        // and going to 5 or 3 gives true for both.
        QCOMPARE(back.last().at(0).toBool(), to > 0);
        QCOMPARE(next.last().at(0).toBool(), to < 11);
        QCOMPARE(navigation.last().at(0).toBool(), true);
        QCOMPARE(m_page->headingLabel->text(), QStringLiteral("%1 von 12").arg(to + 1));
    }

    void metadataControlsFollowTheSuffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("features");
        QTest::addColumn<bool>("editable");
        // Editing needs both the suffix .jpg, in either case, and bit 3 of the features. 47
        // contains that bit, 8 is the bit alone, and 39 is 47 - 8, so it lacks it. The .jpeg row
        // is refused although writePicture stores JPEG data there, which shows that the suffix
        // decides and not the content.
        QTest::newRow(".JPG") << QStringLiteral("meta.JPG") << 47 << true;
        QTest::newRow(".jpg") << QStringLiteral("meta.jpg") << 8 << true;
        QTest::newRow(".JPG without bit 3") << QStringLiteral("meta.JPG") << 39 << false;
        QTest::newRow(".jpeg") << QStringLiteral("meta.jpeg") << 47 << false;
        QTest::newRow(".png") << QStringLiteral("meta.png") << 47 << false;
    }
    void metadataControlsFollowTheSuffix()
    {
        QFETCH(QString, name);
        QFETCH(int, features);
        QFETCH(bool, editable);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("meta"));
        ETImage* picture = BestShowTest::writePicture(folder, name, BestShowTest::plainPicture(QSize(20, 10), Qt::red));
        QVERIFY(picture);
        QSignalSpy xmp(viewer(), &ETBestShowController::enableFeatureXMP);
        // The picture under test comes second and the start shows the first, so that it is reached
        // by paging. For meta.png with 47 the last value is true after the start and false after
        // nextImage.
        viewer()->start(features, {m_twelve.at(0), picture}, nullptr);
        // After the start the controls follow bit 3 alone.
        QCOMPARE(xmp.last().at(0).toBool(), bool(features & 8));
        viewer()->nextImage();
        QCOMPARE(xmp.last().at(0).toBool(), editable);
    }

    void ratingKeys_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<int>("rating");
        // Keys count from 1, stored ratings from 0: setRating1 stores 0 and setRating5 stores 4.
        QTest::newRow("1") << QByteArray("setRating1") << 0;
        QTest::newRow("2") << QByteArray("setRating2") << 1;
        QTest::newRow("3") << QByteArray("setRating3") << 2;
        QTest::newRow("4") << QByteArray("setRating4") << 3;
        QTest::newRow("5") << QByteArray("setRating5") << 4;
    }
    void ratingKeys()
    {
        QFETCH(QByteArray, slot);
        QFETCH(int, rating);
        ETImage* picture = m_twelve.at(6);
        // The starting rating has to differ from the one the key sets, or the key would change
        // nothing and metaDataChanged could not turn true. It is 2, except in the row that sets 2,
        // which starts from 3.
        picture->setRating(rating == 2 ? 3 : 2);
        viewer()->start(47, m_twelve, picture);
        QCOMPARE(m_page->ratingEdit->rating(), picture->rating());
        QVERIFY(!viewer()->metaDataChanged());
        QSignalSpy asked(viewer(), &ETBestShowController::setRating);
        QVERIFY(QMetaObject::invokeMethod(viewer(), slot.constData()));
        // The page passes this signal to its rating edit and connects the edit's ratingChanged
        // back to the viewer. A count of one shows that the answer from the edit does not cause a
        // second request.
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0).at(0).toInt(), rating);
        QCOMPARE(picture->rating(), rating);
        QCOMPARE(m_page->ratingEdit->rating(), rating);
        QVERIFY(viewer()->metaDataChanged());
    }

    void showingAPictureAlwaysShowsItsRating()
    {
        m_twelve.at(0)->setRating(4);
        m_twelve.at(1)->setRating(4);
        viewer()->start(47, m_twelve, m_twelve.at(0));
        QSignalSpy reported(m_page->ratingEdit, &ETRatingEdit::ratingChanged);
        viewer()->nextImage();
        // Reported although it equals the last picture's rating; nothing
        // changes.
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.at(0).at(0).toInt(), 4);
        // The edit's report arrives at the slot that also takes a user's rating, so merely showing
        // a picture must not count as a change of its metadata.
        QVERIFY(!viewer()->metaDataChanged());
    }

    void descriptionIsTheTitle()
    {
        ETImage* picture = m_twelve.at(7);
        picture->setTitle(QStringLiteral("Am Strand"));
        viewer()->start(47, m_twelve, picture);
        QCOMPARE(m_page->descriptionEdit->text(), QStringLiteral("Am Strand"));
        // Filling the edit at the start emits textChanged, which the page connects to setTitle.
        // The viewer therefore gets its own text back and must not take it for an edit.
        QVERIFY(!viewer()->metaDataChanged());
        // setText emits textChanged just as typing does, so this stands for the user's input.
        m_page->descriptionEdit->setText(QStringLiteral("Am Meer"));
        QCOMPARE(picture->title(), QStringLiteral("Am Meer"));
        QVERIFY(viewer()->metaDataChanged());
    }

    void addingKeywords()
    {
        ETImage* picture = m_twelve.at(8);
        picture->setKeywords({QStringLiteral("Urlaub")});
        viewer()->start(47, m_twelve, picture);
        QCOMPARE(m_page->keywords->stringList(), QStringList{QStringLiteral("Urlaub")});
        m_page->newKeywordEdit->setText(QStringLiteral("Meer"));
        QVERIFY(m_page->addKeywordButton->isEnabled());
        QSignalSpy cleared(viewer(), &ETBestShowController::clearKeywordLine);
        // The new keyword is taken from the edit itself. Afterwards clearKeywordLine empties the
        // edit, its textChanged reaches toggleKeywordButtons, and the add button is disabled
        // again, as the checks below follow step by step.
        viewer()->returnKeywordPressed();
        QCOMPARE(picture->keywords(), (QStringList{QStringLiteral("Urlaub"), QStringLiteral("Meer")}));
        QCOMPARE(m_page->keywords->stringList(), picture->keywords());
        QCOMPARE(cleared.count(), 1);
        QVERIFY(m_page->newKeywordEdit->text().isEmpty());
        QVERIFY(!m_page->addKeywordButton->isEnabled());
        QVERIFY(viewer()->metaDataChanged());

        // A keyword the picture has is refused with a notice.
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        // A selection is made on purpose, so that the last check can show that the refused keyword
        // also clears the selection.
        m_page->keywordSelection->select(m_page->keywords->index(0), QItemSelectionModel::Select);
        m_page->newKeywordEdit->setText(QStringLiteral("Urlaub"));
        viewer()->returnKeywordPressed();
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Achtung"));
        QCOMPARE(scripted.lastRequest().text, QStringLiteral("Dieses Schlagwort wurde bereits zugeordnet."));
        QCOMPARE(picture->keywords().count(QStringLiteral("Urlaub")), 1);
        // Counted on from the first keyword: the line is emptied after a refusal too, not just
        // after a success.
        QCOMPARE(cleared.count(), 2);
        QVERIFY(!m_page->keywordSelection->hasSelection());
    }

    void removingKeywordsRemovesEveryEqualEntry()
    {
        ETImage* picture = m_twelve.at(9);
        picture->setKeywords({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")});
        viewer()->start(47, m_twelve, picture);
        QSignalSpy selected(viewer(), &ETBestShowController::moreThanOneKeywordSelected);
        // Rows 0 ("a") and 3 ("c") are selected, while the second "a" in row 2 is not. Removal
        // goes by text and not by row, so row 2 disappears as well and "b" is all that is left.
        m_page->keywordSelection->select(m_page->keywords->index(0), QItemSelectionModel::Select);
        m_page->keywordSelection->select(m_page->keywords->index(3), QItemSelectionModel::Select);
        QCOMPARE(selected.last().at(0).toBool(), true);
        viewer()->removeKeywordPressed();
        QCOMPARE(picture->keywords(), QStringList{QStringLiteral("b")});
        QCOMPARE(m_page->keywords->stringList(), QStringList{QStringLiteral("b")});
        QVERIFY(viewer()->metaDataChanged());
        QVERIFY(!m_page->keywordSelection->hasSelection());
    }

    void putIntoOrder_data()
    {
        QTest::addColumn<bool>("printsMode");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("button");
        QTest::newRow("prints mode current") << true << 1 << QStringLiteral("(1)");
        QTest::newRow("another mode") << false << 0 << QString();
    }
    void putIntoOrder()
    {
        QFETCH(bool, printsMode);
        QFETCH(int, lines);
        QFETCH(QString, button);
        ETOrder* order = ETOrderGroup::instance()->orderForKeyAccount(7001);
        QVERIFY(order);
        ETOrderListModel model;
        model.setOrder(order);
        viewer()->setPrintsOrderListModel(&model);
        m_prints.product = ETProductRegistry::instance()->productById(1130);
        QVERIFY(m_prints.product);
        // Has to happen before the start, because the start asks for the current mode and reports
        // the answer through hasFotoModeController. In the other row the controller stays null
        // from init.
        if (printsMode)
            m_context.controller = ETFotoModeController::instance();
        ZelkScriptedRequester scripted;
        QSignalSpy prints(viewer(), &ETBestShowController::hasFotoModeController);
        viewer()->start(47, m_twelve, m_twelve.at(10));
        QCOMPARE(prints.count(), 1);
        QCOMPARE(prints.at(0).at(0).toBool(), printsMode);
        // Made after the start, which may itself report whether the picture is ordered. What it
        // records comes from putIntoOrder alone.
        QSignalSpy inBook(viewer(), &ETBestShowController::imageInBook);
        viewer()->putIntoOrder();
        QCOMPARE(model.rowCount(), lines);
        QCOMPARE(ETOrder::orderCount(m_twelve.at(10)), lines);
        QCOMPARE(m_page->cartButton->text(), button);
        QCOMPARE(inBook.isEmpty(), !printsMode);
        // Without the prints mode the model has no row 0 to ask for.
        if (printsMode)
            QCOMPARE(model.orderItem(model.index(0))->orderableItem(), m_twelve.at(10));
    }

    void putIntoCartButtonShowsTheCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("one") << 1 << QStringLiteral("(1)");
        QTest::newRow("twelve") << 12 << QStringLiteral("(12)");
        QTest::newRow("below zero") << -1 << QString();
    }
    void putIntoCartButtonShowsTheCount()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        ETPutIntoCartButton cartButton;
        // A text is set first, so that the rows expecting an empty one prove that setCount clears
        // it and does not just leave a new button as it was.
        cartButton.setText(QStringLiteral("x"));
        cartButton.setCount(count);
        QCOMPARE(cartButton.text(), text);
    }

    void deleting_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("shown");
        // The columns are the number of pictures, the index deleted, the answer, the names left
        // and the name shown. Deleting index 1 of three moves d2 up to index 1, so it is shown.
        // Deleting index 2 leaves no such index, so the new last picture d1 is shown.
        QTest::newRow("No keeps the file") << 3 << 1 << false
                                           << QStringList{QStringLiteral("d0.JPG"), QStringLiteral("d1.JPG"),
                                                          QStringLiteral("d2.JPG")}
                                           << QStringLiteral("d1.JPG");
        QTest::newRow("OK shows the next")
            << 3 << 1 << true << QStringList{QStringLiteral("d0.JPG"), QStringLiteral("d2.JPG")}
            << QStringLiteral("d2.JPG");
        QTest::newRow("the last: the new last shows")
            << 3 << 2 << true << QStringList{QStringLiteral("d0.JPG"), QStringLiteral("d1.JPG")}
            << QStringLiteral("d1.JPG");
        QTest::newRow("the only one: nothing shows") << 1 << 0 << true << QStringList() << QString();
    }
    void deleting()
    {
        QFETCH(int, count);
        QFETCH(int, at);
        QFETCH(bool, yes);
        QFETCH(QStringList, left);
        QFETCH(QString, shown);
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("delete"));
        QList<ETImage*> pictures;
        for (int i = 0; i < count; ++i)
            pictures << BestShowTest::writePicture(folder, QStringLiteral("d%1.JPG").arg(i),
                                                   BestShowTest::plainPicture(QSize(20, 10), Qt::blue));
        ETImageListModel* browser = ETLeftSideController::instance()->directoryModel();
        // The browser gets the same list as the viewer, because a deletion has to take the picture
        // out of both.
        browser->setImages(pictures, true);
        viewer()->start(47, pictures, pictures.at(at));
        // Taken before the deletion, since the picture must not be asked for its path once it may
        // be gone.
        const QString path = pictures.at(at)->fileInfo().absoluteFilePath();
        // An unsaved edit makes pictureChanged true beforehand. After "No" it must still be true,
        // after "OK" the newly shown picture has to start as unchanged.
        viewer()->effects()->effectSepia();
        ZelkScriptedRequester scripted;
        scripted << ZelkScriptedRequester::Answer::button(yes ? QMessageBox::Ok : QMessageBox::No);
        viewer()->deletePicture();
        // One question in total: the pending sepia edit does not lead to a second one about
        // saving.
        QCOMPARE(scripted.count(), 1);
        const ZelkScriptedRequester::Request asked = scripted.lastRequest();
        QCOMPARE(asked.title, QStringLiteral("Achtung"));
        QCOMPARE(asked.text, QStringLiteral("Möchten Sie das Bild: '%1' löschen ?").arg(path));
        QCOMPARE(asked.icon, QMessageBox::Critical);
        QCOMPARE(asked.buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Ok, QMessageBox::No}));
        QCOMPARE(QFile::exists(path), !yes);
        QCOMPARE(bestShowNames(viewer()->images()), left);
        QCOMPARE(bestShowNames(browser->images()), left);
        if (shown.isEmpty()) {
            QVERIFY(!viewer()->currentImage());
            QVERIFY(m_page->imageLabel->image().isNull());
            QCOMPARE(m_page->headingLabel->text(), QStringLiteral("-"));
            // Picture operations are idle.
            viewer()->effects()->rotateCW();
            viewer()->deletePicture();
            // Still the one request from before: without a current picture, deletePicture returns
            // before it asks anything.
            QCOMPARE(scripted.count(), 1);
            QVERIFY(!viewer()->pictureChanged());
        } else {
            QCOMPARE(viewer()->currentImage()->fileInfo().fileName(), shown);
            QCOMPARE(m_page->headingLabel->text(),
                     QStringLiteral("%1 von %2").arg(viewer()->currentIndex() + 1).arg(left.size()));
            // A newly shown picture is unchanged; a kept one keeps its edit.
            QCOMPARE(viewer()->pictureChanged(), !yes);
        }
        // The browser's model is shared by the whole program, so this test's pictures are taken
        // out again.
        browser->setImages({}, true);
    }

    void anUndeletableFileStays()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("undeletable"));
        QList<ETImage*> pictures;
        for (int i = 0; i < 2; ++i)
            pictures << BestShowTest::writePicture(folder, QStringLiteral("u%1.JPG").arg(i),
                                                   BestShowTest::plainPicture(QSize(20, 10), Qt::blue));
        viewer()->start(47, pictures, pictures.at(0));
        // Gone from under the viewer: it cannot be deleted any more.
        const QString path = pictures.at(0)->fileInfo().absoluteFilePath();
        QVERIFY(QFile::remove(path));
        ZelkScriptedRequester scripted;
        // The first answer confirms the deletion, the second closes the notice that it failed.
        scripted << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                 << ZelkScriptedRequester::Answer::button(QMessageBox::Ok);
        viewer()->deletePicture();
        QCOMPARE(scripted.count(), 2);
        QCOMPARE(scripted.lastRequest().title, QStringLiteral("Achtung"));
        QCOMPARE(scripted.lastRequest().text, QStringLiteral("Das Bild %1 konnte nicht gelöscht werden.").arg(path));
        // The list and the current picture are both kept, so a failed deletion leaves the viewer
        // where it was.
        QCOMPARE(viewer()->images(), pictures);
        QCOMPARE(viewer()->currentImage(), pictures.at(0));
    }

    // A show that does not offer deleting (editing a picture for an order)
    // deletes nothing, even when asked by a key.
    void noDeletingWithoutTheFeature()
    {
        const QString folder = ZelkTest::makeTempDir(QStringLiteral("nodelete"));
        QList<ETImage*> pictures;
        for (int i = 0; i < 2; ++i)
            pictures << BestShowTest::writePicture(folder, QStringLiteral("k%1.JPG").arg(i),
                                                   BestShowTest::plainPicture(QSize(20, 10), Qt::blue));
        // 16 shares no bit with the 47 used elsewhere (32 + 8 + 4 + 2 + 1), so this show lacks the
        // features the other tests work with, deleting among them.
        viewer()->start(16, pictures, pictures.at(0));
        ZelkScriptedRequester scripted;
        viewer()->deletePicture();
        // No answer is queued, and none is needed: the request is dropped before the user is
        // asked.
        QCOMPARE(scripted.count(), 0);
        QVERIFY(QFileInfo::exists(pictures.at(0)->fileInfo().absoluteFilePath()));
        QCOMPARE(viewer()->images(), pictures);
    }

    void anotherFolder()
    {
        const QString empty = ZelkTest::makeTempDir(QStringLiteral("empty"));
        const QString mixed = ZelkTest::makeTempDir(QStringLiteral("mixed"));
        for (const QString& name : {QStringLiteral("a.JPG"), QStringLiteral("b.jpeg"), QStringLiteral("c.png")})
            QVERIFY(BestShowTest::writePicture(mixed, name, BestShowTest::plainPicture(QSize(20, 10), Qt::yellow)));
        ETConfigGeneral::instance()->setPicturesHome(empty);
        viewer()->start(47, m_twelve, m_twelve.at(4));
        QSignalSpy shopcart(viewer(), &ETBestShowController::enableFeatureShopcart);
        ZelkScriptedRequester scripted;
        // The answers are used in the order of the dialogs: the empty folder, OK on the notice
        // that it holds no pictures, then the folder with three. The chooser has to come back
        // after the notice, hence three requests.
        scripted << ZelkScriptedRequester::Answer::file(empty) << ZelkScriptedRequester::Answer::button(QMessageBox::Ok)
                 << ZelkScriptedRequester::Answer::file(mixed);
        viewer()->loadDirectory();
        // Checked before the single requests, so that a dialog out of step with the script is
        // reported in words and not as a puzzling mismatch below.
        QVERIFY2(scripted.errors().isEmpty(), qPrintable(scripted.errors().join(QLatin1Char('\n'))));
        const QList<ZelkScriptedRequester::Request> asked = scripted.requests();
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked.at(0).kind, ZelkScriptedRequester::Request::ExistingDirectory);
        QCOMPARE(asked.at(0).title, QStringLiteral("Wählen Sie einen Ordner"));
        QCOMPARE(asked.at(0).directory, QDir::toNativeSeparators(QDir(empty).absolutePath()));
        QCOMPARE(asked.at(1).title, QStringLiteral("Keine Bilder"));
        QCOMPARE(asked.at(1).text, QStringLiteral("Im aktuellen Ordner befinden sich keine Bilder. Bitte wählen Sie "
                                                  "einen Ordner mit Bildern aus."));
        QStringList names = bestShowNames(viewer()->images());
        // Sorted first, because the test does not rely on the order in which the folder's files
        // are listed.
        names.sort(Qt::CaseInsensitive);
        QCOMPARE(names, (QStringList{QStringLiteral("a.JPG"), QStringLiteral("b.jpeg"), QStringLiteral("c.png")}));
        QCOMPARE(viewer()->currentIndex(), 0);
        QCOMPARE(m_page->headingLabel->text(), QStringLiteral("1 von 3"));
        QCOMPARE(shopcart.count(), 1);
        QCOMPARE(int(viewer()->editMode()), int(BESTHOW_EFFECTS));

        // A cancelled chooser leaves the viewer as it is.
        const QList<ETImage*> before = viewer()->images();
        scripted.clear();
        scripted << ZelkScriptedRequester::Answer::cancel();
        viewer()->loadDirectory();
        QCOMPARE(scripted.count(), 1);
        QCOMPARE(viewer()->images(), before);
        ETLeftSideController::instance()->directoryModel()->setImages({}, true);
    }

    void zoom_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("in");
        QTest::addColumn<int>("passed");
        QTest::addColumn<int>("slider");
        // The viewer passes on the slider's value plus or minus one without limiting it, and the
        // slider keeps to its range of 100 to 400. At 400 the signal therefore carries 401 while
        // the slider stays at 400, and at 100 it carries 99 while the slider stays at 100.
        QTest::newRow("in") << 250 << true << 251 << 251;
        QTest::newRow("in at 400") << 400 << true << 401 << 400;
        QTest::newRow("out") << 250 << false << 249 << 249;
        QTest::newRow("out at 100") << 100 << false << 99 << 100;
    }
    void zoom()
    {
        QFETCH(int, value);
        QFETCH(bool, in);
        QFETCH(int, passed);
        QFETCH(int, slider);
        viewer()->start(47, m_twelve, nullptr);
        QCOMPARE(m_page->zoomSlider->value(), 100);
        m_page->zoomSlider->setValue(value);
        // A cutout is set so that its absence at the end proves that zooming drops it.
        m_page->imageLabel->setCutout(QRect(10, 60, 100, 100));
        QSignalSpy zoomed(viewer(), &ETBestShowController::zoomFactorChanged);
        if (in)
            viewer()->zoomIn();
        else
            viewer()->zoomOut();
        QCOMPARE(zoomed.count(), 1);
        QCOMPARE(zoomed.at(0).at(0).toInt(), passed);
        QCOMPARE(m_page->zoomSlider->value(), slider);
        QVERIFY(m_page->imageLabel->cutout().isNull());
    }

    void theRunnerStandsForTheSession()
    {
        QImage edited(4, 4, QImage::Format_RGB32);
        edited.fill(Qt::magenta);
        // The runner is called during start and works on the running viewer. The start without a
        // picture shows index 0, so its nextImage leads to index 1, which is checked after start
        // has returned.
        ETBestShowController::setRunner([&edited](ETBestShowController* running) {
            running->nextImage();
            running->setEditedImage(edited);
        });
        // A different edited image, 2 x 2, is put in beforehand, so that finding the 4 x 4 one at
        // the end shows that it came from the runner.
        viewer()->setEditedImage(QImage(2, 2, QImage::Format_RGB32));
        const int starts = viewer()->startCount();
        viewer()->start(16, m_twelve, nullptr);
        // The runner belongs to the class and not to one show, and it holds a reference to a local
        // image. It has to be removed before the test ends.
        ETBestShowController::setRunner(nullptr);
        QCOMPARE(viewer()->startCount(), starts + 1);
        QCOMPARE(viewer()->features(), 16);
        QCOMPARE(viewer()->currentIndex(), 1);
        QCOMPARE(viewer()->editedImage(), edited);
    }

    // The program leaves the viewer's windows to the first show: it builds
    // them before it fills them; later shows find them built.
    void theWindowBuilderRunsAtTheFirstStartOnly()
    {
        QStringList steps;
        connect(viewer(), &ETBestShowController::imageChanged, m_page->root.get(),
                [&steps] { steps << QStringLiteral("picture"); });
        connect(viewer(), &ETBestShowController::showMainWidget, m_page->root.get(),
                [&steps] { steps << QStringLiteral("window"); });
        ETBestShowController::setWindowBuilder([&steps] { steps << QStringLiteral("built"); });
        QVERIFY(ETBestShowController::hasWindowBuilder());
        // Setting the builder must not run it; that is left to the first start.
        QVERIFY(steps.isEmpty());
        viewer()->start(0, m_twelve.mid(0, 2), nullptr);
        QVERIFY(!ETBestShowController::hasWindowBuilder());
        viewer()->start(0, m_twelve.mid(0, 2), nullptr);
        // "built" comes once and ahead of the first picture, since the builder is dropped after
        // its run. The second start adds just its picture and window.
        QCOMPARE(steps, QStringList({QStringLiteral("built"), QStringLiteral("picture"), QStringLiteral("window"),
                                     QStringLiteral("picture"), QStringLiteral("window")}));
    }
};

// The test class is declared in a .cpp file, so moc's output for its Q_OBJECT has to be included
// below, after the class.
ZELK_TEST_MAIN(TestBestShowController)
#include "tst_bestshowcontroller.moc"
