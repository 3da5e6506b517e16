// Areas whose canvas items record the render flags they are painted with and
// fill their rectangle with a colour (clipped to the bundle's content pages),
// text areas with a text item, pages of a given geometry and an editor access
// that records what the canvas hands the editor and grants the edit
// operations that a test does not refuse.
#pragma once

#include "ETGraphicsItemAbstract.h"
#include "ETGraphicsItemText.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunCanvasEditorAccess.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPosition.h"
#include "ETRenderFlags.h"
#include "ZelkTest.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace CanvasTestSupport {

// The first MediaBox of a PDF file: width and height in points.
inline QSizeF mediaBox(const QString& path)
{
    const QByteArray pdf = ZelkTest::readFile(path);
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[\\s*0 0 ([0-9.]+) ([0-9.]+)\\s*\\]"));
    const QRegularExpressionMatch match = box.match(QString::fromLatin1(pdf));
    if (!match.hasMatch())
        return QSizeF();
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

// Underlines the characters from..to (exclusive) in red, in the given style
// (the spell-check style is how misspelt words are marked).
inline void underlineInRed(QTextDocument* document, int from, int to, QTextCharFormat::UnderlineStyle style)
{
    QTextCursor word(document);
    word.setPosition(from);
    word.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat mark;
    mark.setUnderlineStyle(style);
    mark.setUnderlineColor(Qt::red);
    word.mergeCharFormat(mark);
}

// The PDF writer rounds the page box to whole points.
inline bool near(double a, double b)
{
    return std::abs(a - b) <= 0.6;
}

class ProbeItem : public ETGraphicsItemAbstract
{
public:
    explicit ProbeItem(ETPhotoFunArea* area) : ETGraphicsItemAbstract(area) {}

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        seenFlags = ETRenderFlags::of(painter);
        ++paints;
        // The scene paints whole layers; the painter's clip tells what shows.
        if (!painter->hasClipping() || painter->clipBoundingRect().intersects(boundingRect()))
            ++shown;
        if (!fill.isValid())
            return;
        painter->save();
        clipToBundle(this, painter, bundle(), !(seenFlags & ETRenderFlags::WithBleed));
        painter->fillRect(boundingRect(), fill);
        painter->restore();
    }

    int seenFlags = -1;
    int paints = 0;
    int shown = 0;
    QColor fill;
};

class ProbeArea : public ETPhotoFunArea
{
public:
    ProbeArea(ETPhotoFunPage* page, const QRect& rect, uint type = IMAGEAREA, int rotation = 0)
        : ETPhotoFunArea(page, rect, rotation, 1), myType(type), myItem(new ProbeItem(this))
    {
        refresh();
    }
    ~ProbeArea() override { delete myItem; }

    uint areaType() const override { return myType; }
    bool isEmpty() const override { return myEmpty; }
    QGraphicsItem* graphicsItem() const override { return myItem; }
    ETImage* image() const override { return myImage; }
    bool isAcceptable() const override { return myAcceptable; }
    void positionChangedHook() override { myItem->updatePosition(); }
    void contentChangedHook() override { myItem->updateContent(); }

    void refresh()
    {
        myItem->updateContent();
        myItem->updatePosition();
    }
    ProbeItem* item() const { return myItem; }
    void setEmpty(bool empty) { myEmpty = empty; }
    void setImage(ETImage* image) { myImage = image; }
    void setAcceptable(bool acceptable) { myAcceptable = acceptable; }

private:
    uint myType;
    bool myEmpty = false;
    ETImage* myImage = nullptr;
    bool myAcceptable = true;
    ProbeItem* myItem;
};

class ProbeTextItem : public ETGraphicsItemText
{
public:
    using ETGraphicsItemText::ETGraphicsItemText;
    void showContextMenu(QGraphicsSceneContextMenuEvent*) override { ++menus; }
    int menus = 0;
};

class TextArea : public ETPhotoFunArea
{
public:
    TextArea(ETPhotoFunPage* page, const QRect& rect)
        : ETPhotoFunArea(page, rect, 0, 1), myItem(new ProbeTextItem(this))
    {
        myItem->setPlainText(QStringLiteral("Hallo Welt"));
        const QPoint centre = rect.center();
        myItem->setPos(centre.x() - rect.width() / 2, centre.y() - rect.height() / 2);
        myItem->setTextWidth(rect.width());
        // As a text area's content hook does: the item takes the area's size.
        myItem->updateContent();
    }
    ~TextArea() override { delete myItem; }

    uint areaType() const override { return TEXTAREA; }
    bool isEmpty() const override { return false; }
    bool staysOnTop() const override { return true; }
    QGraphicsItem* graphicsItem() const override { return myItem; }
    ProbeTextItem* item() const { return myItem; }

private:
    ProbeTextItem* myItem;
};

class Page : public ETPhotoFunPage
{
public:
    explicit Page(const QSize& usable, ETPhotoFunPageType type = NORMALPAGE,
                  const ETPhotoFunMargins& bleed = ETPhotoFunMargins(), int clamp = 0)
        : ETPhotoFunPage(nullptr, type), myGeometry(usable, bleed, ETPhotoFunMargins(), 1, clamp)
    {
    }

    ETPhotoFunPageGeometry pageGeometry() const override { return myGeometry; }

private:
    ETPhotoFunPageGeometry myGeometry;
};

// Records what the canvas asks of the editor; installed as the canvas's
// access for one test. What it does not record reaches the editor.
class RecordingController : public ETPhotoFunCanvasEditorAccess
{
public:
    RecordingController() { ETCanvasEditorAccess::install(this); }
    ~RecordingController() override { ETPhotoFunCanvasEditorAccess::install(); }

    void setSelectedAreas(const ETPhotoFunAreaList& areas) override { selections << areas; }
    void showContextMenu(QWidget*) override { ++menus; }
    // Refuses the operation codes of refused; every other one is granted.
    bool areasAllow(const ETPhotoFunAreaList&, int operation) override { return !refused.contains(operation); }
    // The adorner's results are recorded and then applied as the editor does.
    void setAreaCenters(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres) override
    {
        centreCalls << areas;
        ETPhotoFunCanvasEditorAccess::setAreaCenters(areas, centres);
    }
    void setAreaCentersAndRotations(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres,
                                    const QList<int>& rotations) override
    {
        rotationCalls << rotations;
        ETPhotoFunCanvasEditorAccess::setAreaCentersAndRotations(areas, centres, rotations);
    }
    void setAreaPositions(const ETPhotoFunAreaList& areas, const QList<ETPhotoFunPosition>& positions) override
    {
        positionCalls << areas;
        ETPhotoFunCanvasEditorAccess::setAreaPositions(areas, positions);
    }
    void zoomIn(const ETPhotoFunAreaList&, double amount) override { zooms << amount; }
    void zoomOut(const ETPhotoFunAreaList&, double amount) override { zooms << -amount; }
    void checkAreaNearEdge(ETPhotoFunArea* area) override { nearEdgeChecks << area; }
    ETPhotoFunModel* currentModel() override { return model; }
    ETFotoBookPageBundle* activePageBundle() override { return activeBundle; }
    ETPhotoFunImageAbstract* swapSourceArea() override { return swapSource; }
    // The editor's commands the canvas gives, by name.
    void gotoPage(ETPhotoFunPage*) override { commands << QStringLiteral("gotoPage"); }
    void clearOrDeleteAreas() override { commands << QStringLiteral("clearOrDeleteAreas"); }
    void beginTyping(ETPhotoFunArea*) override {}
    void endTyping(ETPhotoFunArea*) override {}
    void undo() override { commands << QStringLiteral("undo"); }
    void redo() override { commands << QStringLiteral("redo"); }
    bool canUndo() override { return false; }
    bool canRedo() override { return false; }

    QStringList receivedCommands() const { return commands; }
    void setSwapArea(ETPhotoFunImageAbstract* area) { swapSource = area; }

    QList<ETPhotoFunAreaList> selections;
    int menus = 0;
    QList<int> refused;
    QList<ETPhotoFunAreaList> centreCalls;
    QList<QList<int>> rotationCalls;
    QList<ETPhotoFunAreaList> positionCalls;
    // Zoom amounts, zooming out negative.
    QList<double> zooms;
    QList<ETPhotoFunArea*> nearEdgeChecks;
    ETPhotoFunModel* model = nullptr;
    ETFotoBookPageBundle* activeBundle = nullptr;
    ETPhotoFunImageAbstract* swapSource = nullptr;
    QStringList commands;
};

} // namespace CanvasTestSupport
