// What an area shows and where it lies in the stacking order, through the
// undo manager: setting a picture with the editor's defaults, editing a
// picture in the viewer and a calendar in its dialog (both answered by
// fakes), picture backgrounds, removing areas and background templates with
// their chains, and one step back or forward among overlapping areas.
#include "DocumentDigest.h"
#include "UndoTestSupport.h"

#include "ETBestShowController.h"
#include "ETConfigEditor.h"
#include "ETMacroEditContent.h"
#include "ETMetaData.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunDummy.h"
#include "ETPhotoFunImageBackground.h"
#include "ETShadowConfig.h"

#include <vector>

using namespace UndoTestSupport;

namespace {

// The editor preferences a test changes, put back afterwards.
struct Preferences
{
    // Declared first because members are initialised in order of declaration, and those below read
    // their values through it.
    ETConfigEditor* config = ETConfigEditor::instance();
    const int width = config->defaultBorderWidth();
    const QColor colour = config->defaultBorderColor();
    const ETShadowConfig shadow = config->defaultShadow();
    const bool correction = config->defaultOptimization();
    const bool fotos = config->adjustBoxesToFotosInEditor();
    const bool calendars = config->adjustBoxesToCalendarInEditor();
    const bool gifts = config->adjustBoxesToGiftsInEditor();

    // Runs as well when a failed check leaves the test early, so changed preferences do not reach
    // later tests. The object has to be declared before the first change, since it saves what it
    // finds.
    ~Preferences()
    {
        config->setDefaultBorderWidth(width);
        config->setDefaultBorderColor(colour);
        config->setDefaultShadow(shadow);
        config->setDefaultOptimization(correction);
        config->setAdjustBoxesToFotosInEditor(fotos);
        config->setAdjustBoxesToCalendarInEditor(calendars);
        config->setAdjustBoxesToGiftsInEditor(gifts);
    }
};

// The viewer answers with an edited picture (or none) and counts its sessions.
struct FakeViewer
{
    // Stays a null image unless a test sets it, which stands for a viewer closed without an edit.
    QImage answer;
    int sessions = 0;
    int features = -1;
    QList<ETImage*> images;

    FakeViewer()
    {
        // editContent() then runs this function as the viewer session. It records what the viewer
        // was opened with before it hands over the answer. It captures this, so the fake must stay
        // where it is while installed.
        ETBestShowController::setRunner([this](ETBestShowController* viewer) {
            ++sessions;
            features = viewer->features();
            images = viewer->images();
            viewer->setEditedImage(answer);
        });
    }
    // The installed function points to this object, so it has to be taken out before the object
    // goes.
    ~FakeViewer() { ETBestShowController::setRunner(nullptr); }
};

// The calendar dialog answers as scripted (or is cancelled) and counts its openings.
struct FakeCalendarDialog
{
    bool accept = true;
    ETMacroEditContent::CalendarAnswer answer;
    int openings = 0;

    FakeCalendarDialog()
    {
        // The calendar passed in is ignored. The answer is written only on acceptance, and the
        // returned value tells editContent() whether to use it.
        ETMacroEditContent::setCalendarDialogRunner([this](ETPhotoFunCalendarium*, ETMacroEditContent::CalendarAnswer* out) {
            ++openings;
            if (accept)
                *out = answer;
            return accept;
        });
    }
    ~FakeCalendarDialog() { ETMacroEditContent::setCalendarDialogRunner(nullptr); }
};

// A page of its own, 2000 × 2000, whose history goes before it does.
struct StackPage
{
    PageTestSupport::TestPage page{QSize(2000, 2000)};

    // The stack learns of the page, so that clearing it leaves the page's
    // areas to the page (a page of no document is no page list's).
    StackPage()
    {
        stack()->clear();
        stack()->keepPage(&page);
    }
    ~StackPage() { stack()->clear(); }

    template <typename Area>
    Area* add(const QRect& rect, int z)
    {
        auto* area = new Area(&page, rect, 0, 1);
        page.addArea(area, false);
        // Set after the area is on the page, so that the number wanted by the test stands whatever
        // place adding gave it.
        area->setZPosition(z, false);
        return area;
    }
};

// A chain template of the side, with a file so that backgrounds take it.
std::unique_ptr<ETTemplate> chainTemplate(int side, const QString& name)
{
    auto templ = PageTestSupport::backgroundTemplate(side);
    templ->setName(name);
    return templ;
}

// Templates of one side linked into a chain in the order of their names.
std::vector<std::unique_ptr<ETTemplate>> chainOf(const QStringList& names)
{
    // The vector owns the templates and the links are plain pointers. They stay valid while the
    // vector grows, because each template lives on the heap and only its unique_ptr moves. With
    // three names the second points back to the first and the third to the second; setPrevious()
    // also sets the next link of the template in front.
    std::vector<std::unique_ptr<ETTemplate>> chain;
    for (const QString& name : names) {
        chain.push_back(chainTemplate(1, name));
        if (chain.size() > 1)
            chain.back()->setPrevious(chain.at(chain.size() - 2).get());
    }
    return chain;
}

} // namespace

class TestContentMacros : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!DocumentTestSupport::useDocumentResources().isEmpty()); }
    void cleanup() { stack()->clear(); }

    // ---- Setting a picture

    void pictureResetsTheBorder_data()
    {
        // The preference border is taken only when the frame uses the default border, may be
        // changed and the preferred width is not 0. Otherwise the width becomes 0 and the colour
        // #808080, also for a frame that had a border of its own.
        QTest::addColumn<bool>("defaultBorder");
        QTest::addColumn<bool>("changeable");
        QTest::addColumn<int>("preferenceWidth");
        QTest::addColumn<int>("width");
        QTest::addColumn<QColor>("colour");
        const QColor plain(QStringLiteral("#808080"));
        QTest::addRow("own border") << false << true << 7 << 0 << plain;
        QTest::addRow("default border") << true << true << 7 << 7 << QColor(QStringLiteral("#123456"));
        // A frame the user may not shape keeps no border, and without a
        // default border the frame's border is the plain one.
        QTest::addRow("default border, fixed frame") << true << false << 7 << 0 << plain;
        QTest::addRow("default border of width 0") << true << true << 0 << 0 << plain;
    }
    void pictureResetsTheBorder()
    {
        QFETCH(bool, defaultBorder);
        QFETCH(bool, changeable);
        QFETCH(int, preferenceWidth);
        QFETCH(int, width);
        QFETCH(QColor, colour);
        Preferences preferences;
        preferences.config->setDefaultBorderWidth(preferenceWidth);
        preferences.config->setDefaultBorderColor(QColor(QStringLiteral("#123456")));
        preferences.config->setDefaultShadow(ETShadowConfig(1, 40, 60, 150));
        Book book;
        // Width 5 and blue are neither the plain nor the preferred values, so a border left
        // untouched fails the checks in each row.
        book.pictureArea->setBorderWidth(5);
        book.pictureArea->setBorderColor(QColor(Qt::blue));
        book.pictureArea->setDefaultBorder(defaultBorder);
        book.pictureArea->setChangeable(changeable);
        // Taken after the border and the flags are set: undoing the picture must bring back the
        // width 5 and the blue too.
        const QString before = DocumentDigest::digest(book.model.get());
        ETImage* image = picture(QStringLiteral("foto"));

        QVERIFY(manager()->setETImage(book.pictureArea, image) != 0);

        QCOMPARE(book.pictureArea->image(), image);
        QCOMPARE(book.pictureArea->borderWidth(), width);
        QCOMPARE(book.pictureArea->borderColor(), colour);
        // Photo frames take the preference shadow.
        QCOMPARE(book.pictureArea->shadow(), ETShadowConfig(1, 40, 60, 150));
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Bild setzen"));
        stack()->undo();
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
    }

    // The product kind is that of the controller's document, not of the document the frame lies
    // in: the frame is on a book page in each row, yet the calendar rows follow the calendar
    // preference. Without a controller document the gift preference decides.
    void frameFollowsThePictureByProductKind_data()
    {
        QTest::addColumn<int>("productType");
        QTest::addColumn<bool>("fotos");
        QTest::addColumn<bool>("calendars");
        QTest::addColumn<bool>("gifts");
        QTest::addColumn<bool>("resized");
        QTest::addRow("book, book preference on") << 6 << true << false << false << true;
        QTest::addRow("book, other preferences on") << 6 << false << true << true << false;
        QTest::addRow("calendar, calendar preference on") << 113 << false << true << false << true;
        QTest::addRow("calendar, book preference on") << 113 << true << false << false << false;
        QTest::addRow("no document, gift preference on") << 0 << false << false << true << true;
        QTest::addRow("no document, gift preference off") << 0 << true << true << false << false;
    }
    void frameFollowsThePictureByProductKind()
    {
        QFETCH(int, productType);
        QFETCH(bool, fotos);
        QFETCH(bool, calendars);
        QFETCH(bool, gifts);
        QFETCH(bool, resized);
        Preferences preferences;
        preferences.config->setAdjustBoxesToFotosInEditor(fotos);
        preferences.config->setAdjustBoxesToCalendarInEditor(calendars);
        preferences.config->setAdjustBoxesToGiftsInEditor(gifts);
        ETPhotoFunController* controller = ETPhotoFunController::instance();
        // release() hands the document over to the controller; for 0 the controller is given none.
        // This comes before the book, whose constructor then empties the history of steps that
        // loading this document may have left there.
        if (productType != 0)
            controller->setModel(DocumentTestSupport::document(productType).release());
        Book book;
        // A square frame; the picture is 64 × 48.
        auto* frame = new ETPhotoFunImage(book.page(3), QRect(1000, 100, 600, 600), 0, 1);
        book.page(3)->addArea(frame, true);

        QVERIFY(manager()->setETImage(frame, picture()) != 0);

        const QSize size = frame->position().rect().size();
        // Compares the frame's ratio with the picture's 4 : 3 in whole numbers: 600 × 600 gives
        // 1800 against 2400, so it was not resized; a frame of 600 × 450, for example, would give
        // 1800 on both sides.
        QCOMPARE(size.width() * 3 == size.height() * 4, resized);
        stack()->clear();
        // The rows share the controller, and those without a document rely on it being empty, so
        // it is reset here, after the history is gone.
        controller->setModel(nullptr);
    }

    // The correction is on only when the preference and the picture both allow it; the picture can
    // refuse it but not switch it on by itself.
    void correctionFollowsPreferenceAndPicture_data()
    {
        QTest::addColumn<bool>("preference");
        QTest::addColumn<bool>("pictureAllows");
        QTest::addColumn<bool>("on");
        QTest::addRow("both") << true << true << true;
        QTest::addRow("preference off") << false << true << false;
        QTest::addRow("picture refuses") << true << false << false;
    }
    void correctionFollowsPreferenceAndPicture()
    {
        QFETCH(bool, preference);
        QFETCH(bool, pictureAllows);
        QFETCH(bool, on);
        Preferences preferences;
        preferences.config->setDefaultOptimization(preference);
        Book book;
        ETImage* image = picture(QStringLiteral("abk"));
        image->setUseABK(pictureAllows);
        // Starts at the opposite of the expected value, so that a setETImage() that left the flag
        // alone would fail.
        book.pictureArea->setUseABK(!on);
        QVERIFY(manager()->setETImage(book.pictureArea, image) != 0);
        QCOMPARE(book.pictureArea->useABK(), on);
        // picture() gives the registry's picture for the file, which the other rows ask for too,
        // so its flag does not stay off.
        image->setUseABK(true);
    }

    // ---- Picture backgrounds

    void backgroundReplacesThoseOfTheSpread_data()
    {
        QTest::addColumn<int>("wholeSpread");
        QTest::addColumn<int>("remaining");
        // One background each on the left and the right page before; the
        // new one replaces the left page's, or both.
        QTest::addRow("page") << 0 << 2;
        QTest::addRow("whole spread") << 1 << 1;
    }
    void backgroundReplacesThoseOfTheSpread()
    {
        QFETCH(int, wholeSpread);
        QFETCH(int, remaining);
        Book book;
        ETPhotoFunPage* left = book.page(3);
        ETPhotoFunPage* right = book.page(4);
        const auto backgrounds = [left, right] {
            return left->areas().filterByType(IMAGEBACKGROUNDAREA) + right->areas().filterByType(IMAGEBACKGROUNDAREA);
        };
        QVERIFY(manager()->setImageBackground(left, picture(QStringLiteral("links")), 0) != 0);
        QVERIFY(manager()->setImageBackground(right, picture(QStringLiteral("rechts")), 0) != 0);
        QCOMPARE(backgrounds().size(), 2);
        // Drops the two entries of the preparation, so that the count of 1 and the undo below
        // concern the new background alone.
        stack()->clear();
        const QString before = DocumentDigest::digest(book.model.get());
        ETImage* image = picture(QStringLiteral("neu"));

        QVERIFY(manager()->setImageBackground(left, image, wholeSpread) != 0);

        const QList<ETPhotoFunArea*> after = backgrounds();
        QCOMPARE(int(after.size()), remaining);
        // With one page replaced, the list also holds the right page's old background, so the new
        // picture is searched for instead of expected at a fixed place.
        QVERIFY(std::any_of(after.cbegin(), after.cend(), [image](ETPhotoFunArea* a) { return a->image() == image; }));
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Hintergrundbild setzen"));
        QVERIFY(childTexts(stack()->command(0)).contains(QStringLiteral("Bild setzen")));
        stack()->undo();
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
    }

    void backgroundWithoutPictureIsAnEmptyEntry()
    {
        Book book;
        const QString before = DocumentDigest::digest(book.model.get());
        // A missing picture is not reported as a failure: the result is 1 although no step is made
        // and the document stays as it is.
        QCOMPARE(manager()->setImageBackground(book.page(3), nullptr, 1), 1);
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->command(0)->childCount(), 0);
    }

    // ---- Editing a picture

    void editingRefusesEffects_data()
    {
        // The value 2 in the flags is what blocks editing: 2 and 6 = 4 + 2 are refused, 0 and 4
        // are not. An empty refusal text marks the rows in which the viewer is to open.
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<QString>("refusal");
        QTest::addRow("plain") << 0 << true << QString();
        QTest::addRow("own variant") << 4 << true << QString();
        QTest::addRow("effect 2") << 2 << true << QStringLiteral("Kann kein Bild bearbeiten, auf dem ein Effekt liegt");
        QTest::addRow("effect 6") << 6 << true << QStringLiteral("Kann kein Bild bearbeiten, auf dem ein Effekt liegt");
        QTest::addRow("empty frame") << 0 << false << QStringLiteral("Kein Bild, das verändert werden könnte");
    }
    void editingRefusesEffects()
    {
        QFETCH(int, flags);
        QFETCH(bool, withPicture);
        QFETCH(QString, refusal);
        Book book;
        FakeViewer viewer;
        if (!withPicture)
            book.pictureArea->clearContent();
        book.pictureArea->setFlags(flags);
        ETImage* shown = book.pictureArea->image();
        const QString before = DocumentDigest::digest(book.model.get());
        ZelkTest::MessageRecorder messages;

        // The result is 1 in each row, refused or not, so a caller cannot tell from it whether the
        // viewer ran; the message and the count of sessions show it here.
        QCOMPARE(manager()->editContent(book.pictureArea), 1);

        if (refusal.isEmpty()) {
            QCOMPARE(viewer.sessions, 1);
            // Only the picture-data feature, on the one picture.
            QCOMPARE(viewer.features, 16);
            QCOMPARE(viewer.images, QList<ETImage*>{shown});
        } else {
            QVERIFY(messages.contains(refusal));
            QCOMPARE(viewer.sessions, 0);
        }
        // The viewer changed nothing: the entry is empty.
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Inhalt bearbeiten"));
        QCOMPARE(stack()->command(0)->childCount(), 0);
    }

    void editedPictureBecomesANewPicture()
    {
        Book book;
        FakeViewer viewer;
        QImage edited(300, 200, QImage::Format_RGB32);
        edited.fill(QColor(240, 200, 10));
        viewer.answer = edited;
        ETImage* old = book.pictureArea->image();
        book.pictureArea->setUseABK(1);
        const QString before = DocumentDigest::digest(book.model.get());

        QCOMPARE(manager()->editContent(book.pictureArea), 1);

        ETImage* now = book.pictureArea->image();
        QVERIFY(now && now != old);
        // In EXIF an orientation of 1 means that the pixels are shown as stored, without a turn.
        QCOMPARE(now->metaData()->value(ETMetaData::Orientation).toInt(), 1);
        QCOMPARE(now->size(), QSize(300, 200));
        // An edited picture is not corrected again.
        QVERIFY(!book.pictureArea->useABK());
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Inhalt bearbeiten"));
        QVERIFY(childTexts(stack()->command(0)).contains(QStringLiteral("Bild setzen")));
        stack()->undo();
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
        QCOMPARE(book.pictureArea->image(), old);
    }

    // ---- Editing a calendar

    void calendarDialogChangesCalendarsOfTheSameKind_data()
    {
        QTest::addColumn<bool>("forAll");
        QTest::addColumn<bool>("accept");
        QTest::addRow("this calendar") << false << true;
        QTest::addRow("all of the same type") << true << true;
        // Asks for all calendars as well: even then a cancelled dialog may change nothing.
        QTest::addRow("cancelled") << true << false;
    }
    void calendarDialogChangesCalendarsOfTheSameKind()
    {
        QFETCH(bool, forAll);
        QFETCH(bool, accept);
        Calendar calendar;
        ETPhotoFunPage* cover = calendar.page(0);
        // The cover and the month pages must differ here, because the calendar on the cover is
        // expected to be left out of a change for all.
        QVERIFY(cover->isCalendarCover());
        QVERIFY(!calendar.page(2)->isCalendarCover());
        // Puts a calendar with a given offset month and layout type on a page. The rectangle is
        // the same for each, so the calendars differ in page, offset and type alone.
        const auto addCalendar = [](ETPhotoFunPage* page, int offset, int kind) {
            ETCalendariumParameters parameters;
            parameters.setOffsetMonth(offset);
            parameters.layoutSchema().setType(kind);
            auto* area = new ETPhotoFunCalendarium(page, QRect(100, 1200, 2500, 800), 0, parameters);
            page->addArea(area, true);
            return area;
        };
        ETCalendariumParameters own = calendar.calendarArea->parameters();
        own.setOffsetMonth(0);
        // own is a copy, so changes to it reach the calendar only through setParameters(). The
        // offset 0 tells this calendar from the offsets 1, 2 and 7 used below.
        calendar.calendarArea->setParameters(own, false);
        const int kind = own.type();
        ETPhotoFunCalendarium* sameKind = addCalendar(calendar.page(2), 1, kind);
        ETPhotoFunCalendarium* otherKind = addCalendar(calendar.page(3), 2, kind + 1);
        ETPhotoFunCalendarium* onCover = addCalendar(cover, 0, kind);
        const QDate startBefore = calendar.model->startDate();
        const QString before = DocumentDigest::digest(calendar.model.get());

        FakeCalendarDialog dialog;
        dialog.accept = accept;
        dialog.answer.startDate = QDate(2013, 5, 17);
        dialog.answer.parameters = own;
        dialog.answer.parameters.setFontSizeStep(own.fontSizeStep() + 2);
        dialog.answer.parameters.setOffsetMonth(7);
        dialog.answer.forAllOfSameType = forAll;

        // The result is 1 also for a cancelled dialog, which leaves its entry in the history but
        // no change.
        QCOMPARE(manager()->editContent(calendar.calendarArea), 1);

        QCOMPARE(dialog.openings, 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Inhalt bearbeiten"));
        if (!accept) {
            QCOMPARE(calendar.model->startDate(), startBefore);
            QCOMPARE(DocumentDigest::digest(calendar.model.get()), before);
            return;
        }
        // The date goes through with day 1.
        QCOMPARE(calendar.model->startDate(), QDate(2013, 5, 1));
        const int step = own.fontSizeStep() + 2;
        // Each changed calendar keeps its own offset month.
        QCOMPARE(calendar.calendarArea->parameters().fontSizeStep(), step);
        QCOMPARE(calendar.calendarArea->parameters().offsetMonth(), 0);
        QCOMPARE(sameKind->parameters().fontSizeStep(), forAll ? step : own.fontSizeStep());
        QCOMPARE(sameKind->parameters().offsetMonth(), 1);
        QCOMPARE(otherKind->parameters().fontSizeStep(), own.fontSizeStep());
        // Has the edited type but lies on the cover, so a change for all passes it by.
        QCOMPARE(onCover->parameters().fontSizeStep(), own.fontSizeStep());
        // One undo takes back the start date and the changed calendars together.
        stack()->undo();
        QCOMPARE(DocumentDigest::digest(calendar.model.get()), before);
    }

    // ---- Removing areas and content

    void spineTextsStayUnlessForced_data()
    {
        QTest::addColumn<int>("force");
        QTest::addRow("not forced") << 0;
        QTest::addRow("forced") << 1;
    }
    void spineTextsStayUnlessForced()
    {
        QFETCH(int, force);
        Book book;
        ETPhotoFunPage* spine = book.page(1);
        QVERIFY(spine->isSpine());
        // The two texts differ in their rectangles and in the last constructor argument; an
        // unforced removal holds back the first and takes the second.
        auto* spineText = new ETPhotoFunText(spine, QRect(10, 100, 50, 1500), 90, 1);
        spine->addArea(spineText, true);
        auto* other = new ETPhotoFunText(spine, QRect(10, 1700, 50, 200), 90, 0);
        spine->addArea(other, true);
        const QString before = DocumentDigest::digest(book.model.get());

        QVERIFY(manager()->removeAreas(spine, TEXTAREA, 23, force) != 0);

        QCOMPARE(spine->areas().contains(spineText), force == 0);
        QVERIFY(!spine->areas().contains(other));
        QCOMPARE(stack()->text(0), QStringLiteral("Areas löschen"));
        stack()->undo();
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
    }

    void removeAreasKeepsOtherKinds()
    {
        Book book;
        // The kinds are a mask, so one call takes pictures and cliparts; the text is not in the
        // mask and stays.
        QVERIFY(manager()->removeAreas(book.page(3), IMAGEAREA | CLIPARTAREA, 23, 0) != 0);
        QVERIFY(!book.page(3)->areas().contains(book.pictureArea));
        QVERIFY(book.page(3)->areas().contains(book.text));
        // The right page's clipart does not lie on the left page.
        QVERIFY(book.page(4)->areas().contains(book.clipart));
        // Shows that the clipart can be removed once its own page is given, so it was the page
        // that kept it in the first call.
        QVERIFY(manager()->removeAreas(book.page(4), CLIPARTAREA, 23, 0) != 0);
        QVERIFY(!book.page(4)->areas().contains(book.clipart));
    }

    void contentRemovesTheWholeChain()
    {
        Book book;
        // A background over three pages, from the left page of one spread on.
        const auto chain = chainOf({QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")});
        ETPhotoFunPage* pages[] = {book.page(3), book.page(4), book.page(5)};
        // Each page takes the next part of the chain on side 1, so the walk along the chain goes
        // page by page: eins on page 3, zwei on page 4, drei on page 5.
        for (int i = 0; i < 3; ++i)
            pages[i]->background()->setTemplate(chain.at(i).get());
        // Shares the last page but neither side nor chain, so it must outlast the removal.
        auto unrelated = chainTemplate(4, QStringLiteral("fremd"));
        pages[2]->background()->setTemplate(unrelated.get());
        const QString before = DocumentDigest::digest(book.model.get());

        // Starts at the chain's last page, so the other two are reached only through the links
        // backwards, across the border of the spread.
        QVERIFY(manager()->removeContent(pages[2], 1) != 0);

        for (ETPhotoFunPage* page : pages)
            QCOMPARE(page->background()->backgroundFor(1), nullptr);
        QCOMPARE(pages[2]->background()->backgroundFor(4), unrelated.get());
        // Templates without a layout leave the areas alone.
        QVERIFY(pages[0]->areas().contains(book.pictureArea));
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), QStringLiteral("Inhalt entfernen"));
        stack()->undo();
        QCOMPARE(DocumentDigest::digest(book.model.get()), before);
        // chain and unrelated were declared after book and are destroyed before it, so the history
        // is emptied while they still exist.
        stack()->clear();
    }

    void joinedPairIsFollowedOnTheSamePage()
    {
        Book book;
        auto first = chainTemplate(1, QStringLiteral("links"));
        auto second = chainTemplate(4, QStringLiteral("mitte"));
        // true joins the two: the second template continues on the same page at side 4, whereas
        // the links made by setPrevious() in the chain test lead to the next page.
        first->setNextTemplate(second.get(), true);
        ETPhotoFunPage* page = book.page(5);
        page->background()->setTemplate(first.get());
        page->background()->setTemplate(second.get());
        // The next page holds a template of the same side that must stay.
        auto next = chainTemplate(4, QStringLiteral("weiter"));
        // If the walk went on to the next page for side 4, it would remove this template and leave
        // the joined one.
        book.page(6)->background()->setTemplate(next.get());

        QVERIFY(manager()->removeContent(page, 1) != 0);

        QCOMPARE(page->background()->backgroundFor(1), nullptr);
        QCOMPARE(page->background()->backgroundFor(4), nullptr);
        QCOMPARE(book.page(6)->background()->backgroundFor(4), next.get());
        stack()->clear();
    }

    void templateWithLayoutTakesTheAreas()
    {
        Book book;
        auto layout = chainTemplate(1, QStringLiteral("layout"));
        layout->setSize(QSize(2000, 2000));
        // Checks the precondition: with the size given above the template counts as one with a
        // layout. Without a layout the areas would stay, as in the chain test.
        QVERIFY(layout->joinedGroupHasLayout());
        book.page(3)->background()->removeTemplate(book.firstTemplate.get());
        book.page(3)->background()->setTemplate(layout.get());

        QVERIFY(manager()->removeContent(book.page(3), 1) != 0);

        QCOMPARE(book.page(3)->background()->backgroundFor(1), nullptr);
        QVERIFY(!book.page(3)->areas().contains(book.pictureArea));
        QVERIFY(!book.page(3)->areas().contains(book.text));
        stack()->clear();
    }

    void cyclicChainEnds()
    {
        Book book;
        auto a = chainTemplate(1, QStringLiteral("a"));
        auto b = chainTemplate(1, QStringLiteral("b"));
        // a → b → a forwards: b once followed a, then a was put behind b.
        b->setPrevious(a.get());
        b->setPrevious(nullptr);
        // Clearing b's previous link left a's next link in place. Putting a behind b now gives b a
        // next link as well, so a walk forwards would go round without end unless it stops at a
        // template it has met before.
        a->setPrevious(b.get());
        QCOMPARE(a->nextTemplate(), b.get());
        QCOMPARE(b->nextTemplate(), a.get());
        book.page(5)->background()->setTemplate(a.get());
        book.page(6)->background()->setTemplate(b.get());

        // Ends, and the template the walk started from is gone.
        QVERIFY(manager()->removeContent(book.page(5), 1) != 0);

        QCOMPARE(book.page(5)->background()->backgroundFor(1), nullptr);
        stack()->clear();
        // b is declared last and destroyed first, so a's link to it is cut while both still exist,
        // which also opens the ring.
        a->setNextTemplate(nullptr, false);
    }

    void pageOutsideADocumentLosesOnlyItsOwnTemplate()
    {
        StackPage loose;
        // A chain whose other pages a page of no document cannot reach.
        const auto chain = chainOf({QStringLiteral("davor"), QStringLiteral("lose"), QStringLiteral("danach")});
        auto other = chainTemplate(4, QStringLiteral("andere Seite"));
        // The middle part is used so that there is a link in both directions; the page has no
        // document in which to find neighbours, and the removal ends after its own template.
        loose.page.background()->setTemplate(chain.at(1).get());
        loose.page.background()->setTemplate(other.get());
        QCOMPARE(manager()->removeContent(&loose.page, 1), 1);
        QCOMPARE(loose.page.background()->backgroundFor(1), nullptr);
        QCOMPARE(loose.page.background()->backgroundFor(4), other.get());
    }

    // ---- Stacking order

    void stepRenumbersTheRange_data()
    {
        QTest::addColumn<bool>("down");
        QTest::addColumn<int>("ownZ");
        QTest::addColumn<int>("neighbourZ");
        // The list holds area, neighbour, apart. Back: the area goes from 5 to 3, the neighbour
        // from 3 to 4 and the one apart from 4 to 5. Forward: the area goes from 3 to 5, the
        // neighbour from 5 to 4 and the one apart from 4 to 3. The one apart moves although it
        // overlaps nothing, so the other two keep their order among themselves and no number is
        // used twice.
        QTest::addColumn<QList<int>>("expected");
        // The area, an overlapping neighbour and an area apart at z 4; the
        // range between the two moves by one, then the area takes the
        // neighbour's place.
        QTest::addRow("back") << true << 5 << 3 << QList<int>{3, 4, 5};
        QTest::addRow("forward") << false << 3 << 5 << QList<int>{5, 4, 3};
    }
    void stepRenumbersTheRange()
    {
        QFETCH(bool, down);
        QFETCH(int, ownZ);
        QFETCH(int, neighbourZ);
        QFETCH(QList<int>, expected);
        StackPage stackPage;
        auto* area = stackPage.add<ETPhotoFunImage>(QRect(100, 100, 400, 400), ownZ);
        auto* neighbour = stackPage.add<ETPhotoFunImage>(QRect(300, 300, 400, 400), neighbourZ);
        auto* apart = stackPage.add<ETPhotoFunImage>(QRect(1400, 1400, 300, 300), 4);

        QCOMPARE(down ? manager()->pushDown(area) : manager()->pullUp(area), 1);

        // The extra brackets are needed because QCOMPARE is a macro: without them the commas
        // inside the braces would split the list into several arguments.
        QCOMPARE((QList<int>{area->zPosition(), neighbour->zPosition(), apart->zPosition()}), expected);
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->text(0), down ? QStringLiteral("Bereich weiter nach hinten")
                                        : QStringLiteral("Bereich weiter nach vorne"));
        stack()->undo();
        QCOMPARE((QList<int>{area->zPosition(), neighbour->zPosition(), apart->zPosition()}),
                 (QList<int>{ownZ, neighbourZ, 4}));
    }

    // With nothing beyond it an area cannot move and the result is 0. A tie counts as movable: of
    // two areas at 4 one can still pass the other, so the result is 1.
    void stackingAtTheEnd_data()
    {
        QTest::addColumn<bool>("down");
        QTest::addColumn<int>("ownZ");
        QTest::addColumn<int>("otherZ");
        QTest::addColumn<int>("result");
        QTest::addRow("lowest, down") << true << 2 << 6 << 0;
        QTest::addRow("tied lowest, down") << true << 4 << 4 << 1;
        QTest::addRow("highest, up") << false << 6 << 2 << 0;
        QTest::addRow("tied highest, up") << false << 4 << 4 << 1;
    }
    void stackingAtTheEnd()
    {
        QFETCH(bool, down);
        QFETCH(int, ownZ);
        QFETCH(int, otherZ);
        QFETCH(int, result);
        StackPage stackPage;
        // In a tie the area comes first (down) or last (up) among the two.
        ETPhotoFunImage* area = nullptr;
        ETPhotoFunImage* other = nullptr;
        if (down) {
            area = stackPage.add<ETPhotoFunImage>(QRect(100, 100, 400, 400), ownZ);
            other = stackPage.add<ETPhotoFunImage>(QRect(300, 300, 400, 400), otherZ);
        } else {
            other = stackPage.add<ETPhotoFunImage>(QRect(300, 300, 400, 400), otherZ);
            area = stackPage.add<ETPhotoFunImage>(QRect(100, 100, 400, 400), ownZ);
        }

        QCOMPARE(down ? manager()->pushDown(area) : manager()->pullUp(area), result);

        QCOMPARE(stack()->count(), 1);
        if (result == 0) {
            QCOMPARE(stack()->command(0)->childCount(), 0);
            QCOMPARE(area->zPosition(), ownZ);
            QCOMPARE(other->zPosition(), otherZ);
        } else if (down) {
            // For a tie just the resulting order is checked, not the numbers given.
            QVERIFY(area->zPosition() < other->zPosition());
        } else {
            QVERIFY(area->zPosition() > other->zPosition());
        }
    }

    void stackingKinds_data()
    {
        QTest::addColumn<bool>("clipartBelow");
        QTest::addColumn<int>("result");
        QTest::addRow("clipart counts with pictures") << true << 1;
        QTest::addRow("placeholder does not") << false << 0;
    }
    void stackingKinds()
    {
        QFETCH(bool, clipartBelow);
        QFETCH(int, result);
        StackPage stackPage;
        auto* area = stackPage.add<ETPhotoFunImage>(QRect(100, 100, 400, 400), 5);
        // Both kinds lie at the same place below the area, so their kind alone decides the result.
        // The cast is there because the two branches have different pointer types and need a
        // common one.
        ETPhotoFunArea* below = clipartBelow
            ? static_cast<ETPhotoFunArea*>(stackPage.add<ETPhotoFunClipart>(QRect(300, 300, 400, 400), 3))
            : stackPage.add<ETPhotoFunDummy>(QRect(300, 300, 400, 400), 3);
        QCOMPARE(manager()->pushDown(area), result);
        QCOMPARE(area->zPosition() < below->zPosition(), result == 1);
    }
};

ZELK_TEST_MAIN(TestContentMacros)
#include "tst_contentmacros.moc"
