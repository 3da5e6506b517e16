/*
 * Declares the object through which the canvas reaches the editor. It has no fields, so selection,
 * document and history live in the controller and the undo manager, and one shared object is
 * enough. Two pairs of calls have an order: a gesture and a spell of typing are each begun before
 * they are ended.
 */
#pragma once

#include "ETCanvasEditorAccess.h"

// The editor behind the canvas's ETCanvasEditorAccess: every request goes to
// the editor's controller (the one a test put in place, when there is one).
class ETPhotoFunCanvasEditorAccess : public ETCanvasEditorAccess
{
public:
    void setSelectedAreas(const ETPhotoFunAreaList& areas) override;
    void showContextMenu(QWidget* widget) override;
    // The first of the selected areas: with three selected it is the one at index 0, with none it
    // is null.
    ETPhotoFunArea* currentArea() override;
    bool areasAllow(const ETPhotoFunAreaList& areas, int operation) override;
    void clearOrDeleteAreas() override;
    void gotoPage(ETPhotoFunPage* page) override;
    // Ask again rather than keep the pointer: when another document is opened, the controller
    // deletes the old one. Null when the controller holds no document.
    ETPhotoFunModel* currentModel() override;
    ETFotoBookPageBundle* activePageBundle() override;
    void setAreaCenters(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres) override;
    void setAreaCentersAndRotations(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres,
                                    const QList<int>& rotations) override;
    void setAreaPositions(const ETPhotoFunAreaList& areas, const QList<ETPhotoFunPosition>& positions) override;
    void zoomIn(const ETPhotoFunAreaList& areas, double amount) override;
    void zoomOut(const ETPhotoFunAreaList& areas, double amount) override;
    void checkAreaNearEdge(ETPhotoFunArea* area) override;
    void beginGesture() override;
    void endGesture() override;
    bool canDropOnArea(ETPhotoFunArea* area, const QMimeData* data) override;
    // The change is not yet made when this returns, so don't read the area for the result right
    // after the call.
    void dropImagesOnArea(ETPhotoFunArea* area, const ETImageList& images) override;
    void setFading(ETPhotoFunArea* area, ETDecorationFading* fading) override;
    void moveContent(ETPhotoFunArea* area, QPoint offset) override;
    void swapImages(ETPhotoFunImageAbstract* source, ETPhotoFunImageAbstract* target) override;
    ETPhotoFunImageAbstract* swapSourceArea() override;
    bool canDropOnPage(const ETPhotoFunPosition& position, const QMimeData* data) override;
    void dropImagesOnPage(const ETPhotoFunPosition& position, const ETImageList& images) override;
    void dropTemplatesOnPage(const ETPhotoFunPosition& position, const ETTemplateList& templates) override;
    void dropClipartOnPage(const ETPhotoFunPosition& position, ETDecorationClipart* clipart) override;
    void editContent(ETPhotoFunArea* area) override;
    QColor currentTextColor() override;
    QString fontFamily() override;
    QTextBlockFormat currentBlockFormat() override;
    void updateTextControls(const QFont& font, Qt::Alignment alignment, const QColor& color) override;
    QString cleanPastedHtml(const QString& html) override;
    // Before another step enters the history, the controller commits the typing, so typed text can
    // be undone separately from that step.
    void beginTyping(ETPhotoFunArea* area) override;
    void endTyping(ETPhotoFunArea* area) override;
    void undo() override;
    void redo() override;
    bool canUndo() override;
    bool canRedo() override;

    // Installs the editor as the canvas's access (once per process; it is never deleted).
    static void install();
};
