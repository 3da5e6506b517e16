/*
 * Supplies the access that the canvas uses while no editor is installed, and hands out the current
 * one. Callers fetch it through instance() and can call it without a null check, because
 * ETCanvasWithoutEditor stands in with neutral answers. Both static methods go through the same
 * ETInstalledService pairing, so what install() sets is what instance() returns.
 */
#include "ETCanvasEditorAccess.h"

#include "ETInstalledService.h"

#include <QFont>

namespace {

// Commands do nothing, questions are answered with false, and requests for an object with null.
// Callers must therefore still check returned pointers.
class ETCanvasWithoutEditor : public ETCanvasEditorAccess
{
public:
    void setSelectedAreas(const ETPhotoFunAreaList&) override {}
    void showContextMenu(QWidget*) override {}
    ETPhotoFunArea* currentArea() override { return nullptr; }
    // With a refusal for each operation, the selection adorner hides its handles and sets its move
    // frames inactive.
    bool areasAllow(const ETPhotoFunAreaList&, int) override { return false; }
    void clearOrDeleteAreas() override {}
    void gotoPage(ETPhotoFunPage*) override {}
    ETPhotoFunModel* currentModel() override { return nullptr; }
    ETFotoBookPageBundle* activePageBundle() override { return nullptr; }
    void setAreaCenters(const ETPhotoFunAreaList&, const QList<QPoint>&) override {}
    void setAreaCentersAndRotations(const ETPhotoFunAreaList&, const QList<QPoint>&, const QList<int>&) override {}
    void setAreaPositions(const ETPhotoFunAreaList&, const QList<ETPhotoFunPosition>&) override {}
    void zoomIn(const ETPhotoFunAreaList&, double) override {}
    void zoomOut(const ETPhotoFunAreaList&, double) override {}
    void checkAreaNearEdge(ETPhotoFunArea*) override {}
    void beginGesture() override {}
    void endGesture() override {}
    bool canDropOnArea(ETPhotoFunArea*, const QMimeData*) override { return false; }
    void dropImagesOnArea(ETPhotoFunArea*, const ETImageList&) override {}
    void setFading(ETPhotoFunArea*, ETDecorationFading*) override {}
    void moveContent(ETPhotoFunArea*, QPoint) override {}
    void swapImages(ETPhotoFunImageAbstract*, ETPhotoFunImageAbstract*) override {}
    ETPhotoFunImageAbstract* swapSourceArea() override { return nullptr; }
    bool canDropOnPage(const ETPhotoFunPosition&, const QMimeData*) override { return false; }
    void dropImagesOnPage(const ETPhotoFunPosition&, const ETImageList&) override {}
    void dropTemplatesOnPage(const ETPhotoFunPosition&, const ETTemplateList&) override {}
    void dropClipartOnPage(const ETPhotoFunPosition&, ETDecorationClipart*) override {}
    void editContent(ETPhotoFunArea*) override {}
    // A new text needs usable settings even without an editor: black, the family of the
    // application's default font and an unmodified block format.
    QColor currentTextColor() override { return QColor(Qt::black); }
    QString fontFamily() override { return QFont().family(); }
    QTextBlockFormat currentBlockFormat() override { return QTextBlockFormat(); }
    void updateTextControls(const QFont&, Qt::Alignment, const QColor&) override {}
    // Handed back unchanged, so without an editor no cleaning takes place.
    QString cleanPastedHtml(const QString& html) override { return html; }
    void beginTyping(ETPhotoFunArea*) override {}
    void endTyping(ETPhotoFunArea*) override {}
    void undo() override {}
    void redo() override {}
    bool canUndo() override { return false; }
    bool canRedo() override { return false; }
};

} // namespace

ETCanvasEditorAccess::~ETCanvasEditorAccess() = default;

ETCanvasEditorAccess* ETCanvasEditorAccess::instance()
{
    return ETInstalledService<ETCanvasEditorAccess, ETCanvasWithoutEditor>::instance();
}

// The pointer is not owned here, so the caller must keep the object alive while it is installed.
void ETCanvasEditorAccess::install(ETCanvasEditorAccess* access)
{
    ETInstalledService<ETCanvasEditorAccess, ETCanvasWithoutEditor>::install(access);
}
