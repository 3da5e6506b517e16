#include "ETPhotoFunControllerClipboard.h"

#include "ETDecorationClipart.h"
#include "ETDecorationRegistry.h"
#include "ETFontTester.h"
#include "ETFotoBookPageBundle.h"
#include "ETGraphicsItemText.h"
#include "ETHtmlImportLimits.h"
#include "ETImage.h"
#include "ETImageList.h"
#include "ETLeftSideController.h"
#include "ETLogInfo.h"
#include "ETOrderableItemList.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerAreaActions.h"
#include "ETPhotoFunControllerDrops.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPosition.h"
#include "ETPhotoFunText.h"
#include "ETRequesterController.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLatin1Char>
#include <QMimeData>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <algorithm>

ETPhotoFunControllerClipboard::ETPhotoFunControllerClipboard(ETPhotoFunController& editor) : myEditor(editor) {}

namespace {

// The copied frame beside its content, for a paste as a frame of its own:
// its kind, its place on its page and, for a clipart, the clipart's name;
// for a picture shaped by a mask ("Passepartout"), the mask's name.
const QString etClipboardFrameFormat = QStringLiteral("application/x-zelk-frame");

QByteArray etClipboardFrameOf(ETPhotoFunArea* area)
{
    const ETPhotoFunPosition place = ETPhotoFunPosition::boundingPosition(area->position());
    QJsonObject frame;
    frame.insert(QStringLiteral("kind"), int(area->areaType()));
    frame.insert(QStringLiteral("x"), place.rect().x());
    frame.insert(QStringLiteral("y"), place.rect().y());
    frame.insert(QStringLiteral("width"), place.rect().width());
    frame.insert(QStringLiteral("height"), place.rect().height());
    frame.insert(QStringLiteral("rotation"), place.rotation());
    if (auto* clipart = qobject_cast<ETPhotoFunClipart*>(area); clipart && clipart->clipart())
        frame.insert(QStringLiteral("clipart"), clipart->clipart()->uniqueName());
    if (auto* picture = qobject_cast<ETPhotoFunImageAbstract*>(area); picture && picture->fading())
        frame.insert(QStringLiteral("fading"), picture->fadingName());
    return QJsonDocument(frame).toJson(QJsonDocument::Compact);
}

} // namespace

void ETPhotoFunControllerClipboard::copy()
{
    ETPhotoFunArea* current = myEditor.currentArea();
    if (!current || current->isNullArea())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (ETPhotoFunArea* area : myEditor.selectedAreas()) {
        if (!area)
            continue;
        QMimeData* data = nullptr;
        if (area->areaType() == TEXTAREA) {
            auto* text = qobject_cast<ETPhotoFunText*>(area);
            if (!text)
                continue;
            // Letters selected in a text being typed are copied as letters;
            // a text clicked into with nothing selected is copied whole, with
            // its frame.
            const bool letters = ETPhotoFunControllerAreaActions::textHasFocus(text)
                                 && text->textItem()->textCursor().hasSelection();
            data = new QMimeData;
            data->setHtml(letters ? text->textItem()->textCursor().selection().toHtml() : text->toHtml());
            if (!letters)
                data->setData(etClipboardFrameFormat, etClipboardFrameOf(area));
        } else if (area->isAreaType(IMAGEAREA | IMAGEBACKGROUNDAREA) && area->image()) {
            ETImageList images;
            images.append(area->image());
            data = ETImageList::mimeData(images);
            if (area->areaType() == IMAGEAREA)
                data->setData(etClipboardFrameFormat, etClipboardFrameOf(area));
            ETLeftSideController::instance()->addToClipboard(area->image());
        } else if (auto* clipart = qobject_cast<ETPhotoFunClipart*>(area); clipart && clipart->clipart()) {
            data = new QMimeData;
            data->setData(etClipboardFrameFormat, etClipboardFrameOf(area));
        }
        if (data)
            clipboard->setMimeData(data, QClipboard::Clipboard);
    }
}

void ETPhotoFunControllerClipboard::cut()
{
    copy();
    const ETPhotoFunAreaList areas = myEditor.selectedAreas();
    if (areas.size() == 1 && areas.first() && areas.first()->areaType() == TEXTAREA) {
        if (ETPhotoFunControllerAreaActions::textHasFocus(areas.first())) {
            auto* text = qobject_cast<ETPhotoFunText*>(areas.first());
            QTextCursor cursor = text->textItem()->textCursor();
            cursor.removeSelectedText();
            text->textItem()->setTextCursor(cursor);
        }
        return;
    }
    myEditor.areaActions()->clearOrDeleteAreas(areas);
}

void ETPhotoFunControllerClipboard::paste()
{
    qCDebug(zelkLog).noquote() << QStringLiteral("ETPhotoFunController::clipboardPaste()");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data)
        return;
    const ETImageList pictures = ETImageList::fromMimeData(data);
    if (pasteFrame(data, pictures))
        return;
    if (!myEditor.currentArea()) {
        const int kind = pictures.isEmpty() ? TEXTAREA : IMAGEAREA;
        if (kind == TEXTAREA && data->hasHtml()) {
            myEditor.areaActions()->createArea(TEXTAREA, cleanPastedHtml(data->html().simplified()));
            return;
        }
        if (kind == TEXTAREA && data->hasText()) {
            myEditor.areaActions()->createArea(TEXTAREA, data->text().simplified());
            return;
        }
        if (kind == IMAGEAREA) {
            // The new frame and its picture are one paste: one undo takes
            // both away, not the picture first and the empty frame after.
            ETUndoStack* stack = ETUndoManager::instance()->undoStack();
            stack->beginMacro(ETPhotoFunController::tr("Einfügen"));
            myEditor.areaActions()->createArea(IMAGEAREA, QString());
            pastePictures(pictures);
            stack->endMacro();
            return;
        }
        myEditor.areaActions()->createArea(kind, QString());
    }
    ETPhotoFunArea* area = myEditor.currentArea();
    if (!area)
        return;
    if (qobject_cast<ETPhotoFunImage*>(area)) {
        pastePictures(pictures);
    } else if (area->areaType() == TEXTAREA) {
        if (data->hasHtml())
            ETUndoManager::instance()->setText(area, cleanPastedHtml(data->html().simplified()));
        else if (data->hasText())
            ETUndoManager::instance()->setText(area, data->text().simplified());
    }
}

bool ETPhotoFunControllerClipboard::pasteFrame(const QMimeData* data, const ETImageList& pictures)
{
    if (!data->hasFormat(etClipboardFrameFormat))
        return false;
    const QJsonObject frame = QJsonDocument::fromJson(data->data(etClipboardFrameFormat)).object();
    const int kind = frame.value(QStringLiteral("kind")).toInt();
    ETDecorationClipart* clipart = nullptr;
    if (kind == CLIPARTAREA) {
        clipart = dynamic_cast<ETDecorationClipart*>(ETAbstractDecoration::findByUniqueName(
            ETDecorationRegistry::instance()->cliparts(), frame.value(QStringLiteral("clipart")).toString()));
        if (!clipart)
            return false;
    } else if (!(kind == TEXTAREA && data->hasHtml()) && !(kind == IMAGEAREA && !pictures.isEmpty())) {
        return false;
    }
    // A frame that takes the content gets it (a picture into a picture
    // frame, a text into a text); elsewhere the copy becomes a frame of its own.
    if (ETPhotoFunArea* current = myEditor.currentArea()) {
        const bool takes = (kind == IMAGEAREA && qobject_cast<ETPhotoFunImage*>(current))
                           || (kind == TEXTAREA && current->areaType() == TEXTAREA);
        if (takes)
            return false;
    }
    ETFotoBookPageBundle* bundle = myEditor.activeBundle();
    if (!bundle)
        return true;
    ETPhotoFunPage* page = myEditor.currentPage();
    if (!page || !bundle->contains(page) || !page->properties().allowsAreaType(uint(kind)))
        page = bundle->firstPageAllowing(uint(kind));
    if (!page)
        return true;
    // The copy keeps the frame's size and its place on its page; on a page
    // that shows a frame there already it goes 10 mm right and down, and it
    // stays on the page.
    QRect rect(frame.value(QStringLiteral("x")).toInt(), frame.value(QStringLiteral("y")).toInt(),
               frame.value(QStringLiteral("width")).toInt(), frame.value(QStringLiteral("height")).toInt());
    if (rect.width() <= 0 || rect.height() <= 0)
        return false;
    const QSize pageSize = page->fullSize();
    rect.setSize(rect.size().boundedTo(pageSize));
    auto taken = [page](const QRect& place) {
        for (ETPhotoFunArea* area : page->areas()) {
            if (area && ETPhotoFunPosition::boundingPosition(area->position()).rect() == place)
                return true;
        }
        return false;
    };
    for (int step = 0; step < 20 && taken(rect); ++step)
        rect.translate(100, 100);
    rect.moveLeft(std::clamp(rect.left(), 0, std::max(0, pageSize.width() - rect.width())));
    rect.moveTop(std::clamp(rect.top(), 0, std::max(0, pageSize.height() - rect.height())));
    const ETPhotoFunPosition position(page, rect, frame.value(QStringLiteral("rotation")).toInt(), 1);

    if (kind == TEXTAREA) {
        // The copied text's own lines stay as they are (made one line, the
        // blanks between its tags would become a paragraph of their own).
        myEditor.areaActions()->createAreaAt(TEXTAREA, cleanPastedHtml(data->html()), position);
    } else if (kind == CLIPARTAREA) {
        myEditor.areaActions()->createAreaAt(CLIPARTAREA, QString(), position, clipart);
    } else {
        // The new frame and its picture are one paste.
        ETUndoStack* stack = ETUndoManager::instance()->undoStack();
        stack->beginMacro(ETPhotoFunController::tr("Einfügen"));
        myEditor.areaActions()->createAreaAt(IMAGEAREA, QString(), position);
        pastePictures(pictures);
        // The copy keeps the original's shape.
        const QString fadingName = frame.value(QStringLiteral("fading")).toString();
        ETAbstractDecoration* fading = fadingName.isEmpty() ? nullptr
            : ETAbstractDecoration::findByUniqueName(ETDecorationRegistry::instance()->fadings(), fadingName);
        if (fading && qobject_cast<ETPhotoFunImageAbstract*>(myEditor.currentArea()))
            ETUndoManager::instance()->setFading({myEditor.currentArea()}, fading);
        stack->endMacro();
    }
    return true;
}

void ETPhotoFunControllerClipboard::pastePictures(const ETImageList& pictures)
{
    auto* picture = qobject_cast<ETPhotoFunImage*>(myEditor.currentArea());
    if (!picture || pictures.isEmpty())
        return;
    ETOrderableItemList items;
    for (ETImage* image : pictures)
        items.append(image);
    myEditor.drops()->insertImages(picture, items);
    ETLeftSideController::instance()->removeFromClipboard(pictures);
}

QString ETPhotoFunControllerClipboard::cleanPastedHtml(QString html)
{
    // A text beyond the import bounds (a huge table, deep nesting) would keep
    // the editor busy for minutes: only its plain text is pasted.
    bool refused = false;
    const QString bounded = ETHtmlImportLimits::boundedHtml(html, &refused);
    if (refused) {
        ETRequesterController::instance()->information(
            ETPhotoFunController::tr("Hinweis"),
            ETPhotoFunController::tr("Der eingefügte Text ist zu umfangreich oder zu tief verschachtelt: nur der "
                                     "Text ohne Formatierung wurde eingefügt."));
        return bounded;
    }
    // Pictures of the pasted page become spaces: a text area shows no pictures.
    static const QRegularExpression image(QStringLiteral("<img[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    html.replace(image, QStringLiteral("&nbsp;"));
    // Only the heading tags of levels 1 and 6 go (the class holds the
    // characters 1, "." and 6): headings of levels 2 to 5 keep their sizes,
    // as texts pasted into earlier versions kept them.
    static const QRegularExpression heading(QStringLiteral(R"(\<\/?h[1..6]\>)"));
    html.remove(heading);
    // Families the editor knows are dropped, so that the text takes the
    // editor's family; a family name is text, never a pattern.
    QStringList families;
    for (const QString& family : ETFontTester::instance()->goodFonts()) {
        if (!family.isEmpty())
            families.append(QRegularExpression::escape(family));
    }
    if (!families.isEmpty()) {
        const QRegularExpression family(QStringLiteral("(name=\"|font-family:)(") + families.join(QLatin1Char('|'))
                                        + QStringLiteral(")\"?"));
        html.remove(family);
    }
    // Outside files the text would reach for: background pictures and CSS addresses.
    static const QRegularExpression background(QStringLiteral("\\sbackground\\s*=\\s*(\"[^\"]*\"|'[^']*'|[^\\s>]*)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression url(QStringLiteral("url\\s*\\([^)]*\\)"), QRegularExpression::CaseInsensitiveOption);
    html.remove(background);
    html.remove(url);
    return html;
}
