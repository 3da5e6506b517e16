#include "ETPhotoFunControllerClipboard.h"

#include "ETFontTester.h"
#include "ETGraphicsItemText.h"
#include "ETHtmlImportLimits.h"
#include "ETImage.h"
#include "ETImageList.h"
#include "ETLeftSideController.h"
#include "ETLogInfo.h"
#include "ETOrderableItemList.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerAreaActions.h"
#include "ETPhotoFunControllerDrops.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunText.h"
#include "ETRequesterController.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QLatin1Char>
#include <QMimeData>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocumentFragment>

ETPhotoFunControllerClipboard::ETPhotoFunControllerClipboard(ETPhotoFunController& editor) : myEditor(editor) {}

void ETPhotoFunControllerClipboard::copy()
{
    ETPhotoFunArea* current = myEditor.currentArea();
    if (!current || current->isNullArea())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (ETPhotoFunArea* area : myEditor.selectedAreas()) {
        if (!area)
            continue;
        if (area->areaType() == TEXTAREA) {
            auto* text = qobject_cast<ETPhotoFunText*>(area);
            if (!text)
                continue;
            QString html;
            if (ETPhotoFunControllerAreaActions::textHasFocus(text))
                html = text->textItem()->textCursor().selection().toHtml();
            else
                html = text->toHtml();
            auto* data = new QMimeData;
            data->setHtml(html);
            clipboard->setMimeData(data, QClipboard::Clipboard);
        } else if (area->isAreaType(IMAGEAREA | IMAGEBACKGROUNDAREA) && area->image()) {
            ETImageList images;
            images.append(area->image());
            clipboard->setMimeData(ETImageList::mimeData(images), QClipboard::Clipboard);
            ETLeftSideController::instance()->addToClipboard(area->image());
        }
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
