#include "ETPhotoFunController.h"
#include "ETPhotoFunControllerDetail.h"

using namespace ETPhotoFunControllerDetail;

// ---- Clipboard ----

void ETPhotoFunController::clipboardCopy()
{
    ETPhotoFunArea* current = currentArea();
    if (!current || current->isNullArea())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (ETPhotoFunArea* area : selectedAreas()) {
        if (!area)
            continue;
        if (area->areaType() == TEXTAREA) {
            auto* text = qobject_cast<ETPhotoFunText*>(area);
            if (!text)
                continue;
            QString html;
            if (textHasFocus(text))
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

void ETPhotoFunController::clipboardCut()
{
    clipboardCopy();
    const ETPhotoFunAreaList areas = selectedAreas();
    if (areas.size() == 1 && areas.first() && areas.first()->areaType() == TEXTAREA) {
        if (textHasFocus(areas.first())) {
            auto* text = qobject_cast<ETPhotoFunText*>(areas.first());
            QTextCursor cursor = text->textItem()->textCursor();
            cursor.removeSelectedText();
            text->textItem()->setTextCursor(cursor);
        }
        return;
    }
    clearOrDeleteAreas(areas);
}

void ETPhotoFunController::clipboardPaste()
{
    qDebug().noquote() << QStringLiteral("ETPhotoFunController::clipboardPaste()");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data)
        return;
    const ETImageList pictures = ETImageList::fromMimeData(data);
    if (!currentArea()) {
        const int kind = pictures.isEmpty() ? TEXTAREA : IMAGEAREA;
        if (kind == TEXTAREA && data->hasHtml()) {
            createArea(TEXTAREA, cleanPastedHtml(data->html().simplified()));
            return;
        }
        if (kind == TEXTAREA && data->hasText()) {
            createArea(TEXTAREA, data->text().simplified());
            return;
        }
        createArea(kind, QString());
    }
    ETPhotoFunArea* area = currentArea();
    if (!area)
        return;
    if (auto* picture = qobject_cast<ETPhotoFunImage*>(area)) {
        if (pictures.isEmpty())
            return;
        ETOrderableItemList items;
        for (ETImage* image : pictures)
            items.append(image);
        insertImages(picture, items);
        ETLeftSideController::instance()->removeFromClipboard(pictures);
    } else if (area->areaType() == TEXTAREA) {
        if (data->hasHtml())
            ETUndoManager::instance()->setText(area, cleanPastedHtml(data->html().simplified()));
        else if (data->hasText())
            ETUndoManager::instance()->setText(area, data->text().simplified());
    }
}

void ETPhotoFunController::downloadMoreBackgrounds()
{
    emit addOnDownloadRequested(0);
}

void ETPhotoFunController::downloadMoreContent()
{
    qDebug().noquote() << QStringLiteral("ETPhotoFunController::downloadMoreContent()");
    emit addOnDownloadRequested(1);
}
