// Documents for the undo tests, built in code: a photo book (back cover,
// spine, front cover and four normal pages) with a picture area showing a
// 64 x 48 PNG, a text, a clipart and two background templates, and a
// 13-page calendar with a calendar area; plus a named decoration. The undo
// stack is the undo manager's, emptied before and after each document.
#pragma once

#include "../model/DocumentTestSupport.h"
#include "DocumentDigest.h"
#include "../model/PageTestSupport.h"
#include "ZelkTestDecoration.h"
#include "ETCalendariumParameters.h"
#include "ETFotoBookPageBundle.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETMementoArea.h"
#include "ETMementoModel.h"
#include "ETMementoPage.h"
#include "ETMementoPageBundle.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunText.h"
#include "ETTemplate.h"
#include "ETUndoCommandRemovePages.h"
#include "ETUndoManager.h"
#include "ETUndoStack.h"
#include "ZelkTest.h"

#include <QImage>

#include <memory>

namespace UndoTestSupport {

inline ETUndoStack* stack()
{
    return ETUndoManager::instance()->undoStack();
}

inline ETUndoManager* manager()
{
    return ETUndoManager::instance();
}

// The texts of the steps inside one history entry.
inline QStringList childTexts(const QUndoCommand* command)
{
    QStringList texts;
    for (int i = 0; command && i < command->childCount(); ++i)
        texts << command->child(i)->text();
    return texts;
}

// Undoes the last entry and redoes it: empty when the document then is as
// before, else where it differs.
inline QString stepComesBack(ETPhotoFunModel* model)
{
    const QString before = DocumentDigest::digest(model);
    stack()->undo();
    stack()->redo();
    return DocumentDigest::firstDifference(before, DocumentDigest::digest(model));
}

// Undoes the whole history, then redoes it: empty when the start and then
// the end come back, else which of them did not and where.
inline QString historyComesBack(ETPhotoFunModel* model, const QString& start, const QString& end)
{
    while (stack()->canUndo())
        stack()->undo();
    QString difference = DocumentDigest::firstDifference(start, DocumentDigest::digest(model));
    if (!difference.isEmpty())
        return QStringLiteral("undo all: ") + difference;
    while (stack()->canRedo())
        stack()->redo();
    difference = DocumentDigest::firstDifference(end, DocumentDigest::digest(model));
    return difference.isEmpty() ? QString() : QStringLiteral("redo all: ") + difference;
}

// A 64 x 48 PNG of the registry, written once per run.
inline ETImage* picture(const QString& name = QStringLiteral("bild"))
{
    const QString path = ZelkTest::tempRoot() + QStringLiteral("/") + name + QStringLiteral(".png");
    if (!QFileInfo::exists(path)) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(20, 120, 200));
        if (!image.save(path, "PNG"))
            return nullptr;
    }
    return ETItemRegistry::instance()->imageForFile(QFileInfo(path));
}

// Puts the area's text through its own snapshot once, so that its formats
// are those a restore gives.
inline void settleText(ETPhotoFunText* text)
{
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<ETMementoArea> memento(text->createMemento());
        text->setMemento(memento.get());
    }
}

struct Book
{
    std::unique_ptr<ETPhotoFunModel> model;
    std::unique_ptr<ETTemplate> firstTemplate = PageTestSupport::backgroundTemplate(1);
    std::unique_ptr<ETTemplate> secondTemplate = PageTestSupport::backgroundTemplate(4);
    std::unique_ptr<ETAbstractDecoration> decoration = std::make_unique<ZelkTestDecoration>(QStringLiteral("herz"));
    ETPhotoFunImage* pictureArea = nullptr;
    ETPhotoFunText* text = nullptr;
    ETPhotoFunClipart* clipart = nullptr;

    Book()
    {
        stack()->clear();
        model = DocumentTestSupport::document(6);
        ETPhotoFunPageListModel* pages = model->pageListModel();
        // Four normal pages are enough; the others leave through the undo stack.
        ETPhotoFunPageList extra;
        for (int i = 7; i < pages->count(); ++i)
            extra.append(pages->page(i));
        if (!extra.isEmpty())
            stack()->push(new ETUndoCommandRemovePages(model.get(), extra));
        stack()->clear();

        ETPhotoFunPage* left = page(3);
        ETPhotoFunPage* right = page(4);
        pictureArea = new ETPhotoFunImage(left, QRect(100, 100, 800, 600), 0, 1);
        pictureArea->setImage(picture());
        // Zoomed in, so that the picture can move inside its frame.
        pictureArea->fitContent();
        pictureArea->zoom(1.5);
        left->addArea(pictureArea, true);
        text = new ETPhotoFunText(left, QRect(100, 1000, 1200, 300), 0, 0);
        text->setHtml(QStringLiteral("<p>Hallo <b>Welt</b></p>"));
        settleText(text);
        left->addArea(text, true);
        clipart = new ETPhotoFunClipart(right, QRect(200, 200, 400, 400), 0, 1);
        clipart->setClipart(decoration.get());
        right->addArea(clipart, true);
        left->background()->setTemplate(firstTemplate.get());
        right->background()->setTemplate(secondTemplate.get());
    }
    ~Book()
    {
        // The history names the document's pages and areas.
        stack()->clear();
    }
    ETPhotoFunPage* page(int index) const { return model->pageListModel()->page(index); }
};

struct Calendar
{
    std::unique_ptr<ETPhotoFunModel> model;
    ETPhotoFunCalendarium* calendarArea = nullptr;

    Calendar()
    {
        stack()->clear();
        model = DocumentTestSupport::document(113);
        ETPhotoFunPage* month = model->pageListModel()->page(1);
        calendarArea = new ETPhotoFunCalendarium(month, QRect(100, 1200, 2500, 800), 0, ETCalendariumParameters());
        month->addArea(calendarArea, true);
        // Setting the document up leaves steps (page locks) in the history.
        stack()->clear();
    }
    ~Calendar() { stack()->clear(); }
    ETPhotoFunPage* page(int index) const { return model->pageListModel()->page(index); }
};

} // namespace UndoTestSupport
