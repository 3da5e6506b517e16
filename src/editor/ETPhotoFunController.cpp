#include "ETPhotoFunController.h"

#include "ETActionRegistry.h"
#include "ETColorSelectionButton.h"
#include "ETConfigEditor.h"
#include "ETFontTester.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunModelFactory.h"
#include "ETPhotoFunPosition.h"
#include "ETThemeFactory.h"
#include "ETUndoManager.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRegularExpression>

namespace {

ETPhotoFunController*& installedForTesting()
{
    static ETPhotoFunController* controller = nullptr;
    return controller;
}

} // namespace

ETPhotoFunController* ETPhotoFunController::instance()
{
    if (ETPhotoFunController* installed = installedForTesting())
        return installed;
    static ETPhotoFunController* controller = new ETPhotoFunController;
    return controller;
}

void ETPhotoFunController::setInstanceForTesting(ETPhotoFunController* controller)
{
    installedForTesting() = controller;
}

ETPhotoFunController::ETPhotoFunController()
    : ETController(OffersAssistant | EditsPages, nullptr, "ETPhotoFunController")
{
    ETQuitHandler::registerHandler(this);
}

void ETPhotoFunController::record(const char* command)
{
    m_received.append(QString::fromLatin1(command));
}

int ETPhotoFunController::currentProductKind() const
{
    return m_model ? m_model->productType().productKind() : 0;
}

ETProductType ETPhotoFunController::currentProductType()
{
    return m_model ? m_model->productType() : ETProductType(0);
}

bool ETPhotoFunController::adjustBoxesInEditor()
{
    const ETConfigEditor* config = ETConfigEditor::instance();
    switch (currentProductType().productKind()) {
    case 1:
        return config->adjustBoxesToFotosInEditor();
    case 2:
        return config->adjustBoxesToCalendarInEditor();
    default:
        return config->adjustBoxesToGiftsInEditor();
    }
}

ETTheme ETPhotoFunController::currentTheme() const
{
    return m_model ? m_model->theme() : ETTheme();
}

void ETPhotoFunController::setModel(ETPhotoFunModel* model)
{
    if (m_model == model)
        return;
    ETPhotoFunModelFactory::instance()->disconnectModel(m_model, this);
    // The undo history names the old document's pages and areas.
    if (m_model)
        ETUndoManager::instance()->clearUndoStack();
    delete m_model;
    m_model = model;
    ETPhotoFunModelFactory::instance()->connectModel(m_model, this);
    m_doublePage = 0;
}

void ETPhotoFunController::setTheme(const QString& themeName)
{
    if (m_model)
        m_model->changeTheme(ETThemeFactory::instance()->themeById(themeName));
}

void ETPhotoFunController::refreshAfterLoad() {}

void ETPhotoFunController::gotoDoublePage(int index)
{
    if (m_model && index >= 0 && index < qMax(1, m_model->numberOfPages() / 2 + 1))
        m_doublePage = index;
}

void ETPhotoFunController::quitHook()
{
    record("quitHook");
}

void ETPhotoFunController::selectAllAreas()
{
    record("selectAllAreas");
}

void ETPhotoFunController::startAssistant()
{
    record("startAssistant");
}

void ETPhotoFunController::setSelectedAreas(ETPhotoFunAreaList, QRectF)
{
    record("setSelectedAreas");
}

void ETPhotoFunController::showContextMenu(QWidget*)
{
    record("showContextMenu");
}

bool ETPhotoFunController::areasAllow(ETPhotoFunAreaList areas, int operation)
{
    for (ETPhotoFunArea* area : areas) {
        if (!area || !area->allows(operation))
            return false;
    }
    return true;
}

void ETPhotoFunController::setAreaCenters(ETPhotoFunAreaList areas, QList<QPoint> centres)
{
    ETUndoManager::instance()->setCenters(areas, centres);
}

void ETPhotoFunController::setAreaCentersAndRotations(ETPhotoFunAreaList areas, QList<QPoint> centres,
                                                      QList<int> rotations)
{
    ETUndoManager::instance()->setCentersAndRotations(areas, centres, rotations);
}

void ETPhotoFunController::setAreaPositions(ETPhotoFunAreaList areas, QList<ETPhotoFunPosition> positions)
{
    ETUndoManager::instance()->setPositions(areas, positions);
}

void ETPhotoFunController::zoomIn(ETPhotoFunAreaList areas, double amount)
{
    ETUndoManager::instance()->zoomBy(areas, 1.0 + amount);
}

void ETPhotoFunController::zoomOut(ETPhotoFunAreaList areas, double amount)
{
    ETUndoManager::instance()->zoomBy(areas, 1.0 - amount);
}

void ETPhotoFunController::checkAreaNearEdge(ETPhotoFunArea*) {}

bool ETPhotoFunController::canDropOnArea(ETPhotoFunArea*, const QMimeData*)
{
    return false;
}

void ETPhotoFunController::dropImagesOnArea(ETPhotoFunArea*, ETImageList) {}

void ETPhotoFunController::setFading(ETPhotoFunArea*, ETDecorationFading*) {}

void ETPhotoFunController::moveContent(ETPhotoFunArea*, QPoint) {}

void ETPhotoFunController::swapImages(ETPhotoFunImageAbstract*, ETPhotoFunImageAbstract*)
{
    m_swapSourceArea = nullptr;
}

bool ETPhotoFunController::canDropOnPage(const ETPhotoFunPosition&, const QMimeData*)
{
    return false;
}

void ETPhotoFunController::dropTemplatesOnPage(const ETPhotoFunPosition&, const ETTemplateList&) {}

void ETPhotoFunController::dropClipartOnPage(const ETPhotoFunPosition&, ETDecorationClipart*) {}

void ETPhotoFunController::handleImageListDropEventOnPage(ETPhotoFunPosition, ETImageList) {}

void ETPhotoFunController::undo()
{
    record("undo");
}

void ETPhotoFunController::redo()
{
    record("redo");
}

void ETPhotoFunController::rotateCW()
{
    record("rotateCW");
}

void ETPhotoFunController::rotateCCW()
{
    record("rotateCCW");
}

void ETPhotoFunController::hardRotateCW()
{
    record("hardRotateCW");
}

void ETPhotoFunController::hardRotateCCW()
{
    record("hardRotateCCW");
}

void ETPhotoFunController::findOnLeftHandSide()
{
    record("findOnLeftHandSide");
}

void ETPhotoFunController::findSimilarImages()
{
    record("findSimilarImages");
}

void ETPhotoFunController::setTextAlignLeft()
{
    record("setTextAlignLeft");
}

void ETPhotoFunController::setTextAlignRight()
{
    record("setTextAlignRight");
}

void ETPhotoFunController::setTextAlignBlock()
{
    record("setTextAlignBlock");
}

void ETPhotoFunController::setTextAlignCentered()
{
    record("setTextAlignCentered");
}

void ETPhotoFunController::alignAreasLeft()
{
    record("alignAreasLeft");
}

void ETPhotoFunController::alignAreasRight()
{
    record("alignAreasRight");
}

void ETPhotoFunController::alignAreasTop()
{
    record("alignAreasTop");
}

void ETPhotoFunController::alignAreasBottom()
{
    record("alignAreasBottom");
}

void ETPhotoFunController::newImageArea()
{
    record("newImageArea");
}

void ETPhotoFunController::newTextArea()
{
    record("newTextArea");
}

void ETPhotoFunController::clearOrDeleteAreas()
{
    record("clearOrDeleteAreas");
}

void ETPhotoFunController::save()
{
    record("save");
}

void ETPhotoFunController::saveAs()
{
    record("saveAs");
}

void ETPhotoFunController::zoomIn()
{
    record("zoomIn");
}

void ETPhotoFunController::zoomOut()
{
    record("zoomOut");
}

void ETPhotoFunController::gotoNextDoublePage()
{
    record("gotoNextDoublePage");
}

void ETPhotoFunController::gotoPreviousDoublePage()
{
    record("gotoPreviousDoublePage");
}

void ETPhotoFunController::rotateDisplayLeft()
{
    record("rotateDisplayLeft");
}

void ETPhotoFunController::rotateDisplayRight()
{
    record("rotateDisplayRight");
}

void ETPhotoFunController::showPreview()
{
    record("showPreview");
}

void ETPhotoFunController::downloadMoreCliparts()
{
    record("downloadMoreCliparts");
}

void ETPhotoFunController::downloadMoreFadings()
{
    record("downloadMoreFadings");
}

void ETPhotoFunController::saveLayout()
{
    record("saveLayout");
}

void ETPhotoFunController::editContent()
{
    record("editContent");
}

void ETPhotoFunController::removeBackgroundTemplateOnVisiblePages()
{
    record("removeBackgroundTemplateOnVisiblePages");
}

void ETPhotoFunController::removeThemeFullPageContentOnVisiblePages()
{
    record("removeThemeFullPageContentOnVisiblePages");
}

void ETPhotoFunController::moveAreaToBack()
{
    record("moveAreaToBack");
}

void ETPhotoFunController::moveAreaToFront()
{
    record("moveAreaToFront");
}

void ETPhotoFunController::searchImage()
{
    record("searchImage");
}

void ETPhotoFunController::triggerAutoLayout()
{
    record("triggerAutoLayout");
}

void ETPhotoFunController::writeCurrentSceneToPdf()
{
    record("writeCurrentSceneToPdf");
}

void ETPhotoFunController::editBorder()
{
    record("editBorder");
}

void ETPhotoFunController::gotoFirstDoublePage()
{
    record("gotoFirstDoublePage");
}

void ETPhotoFunController::gotoLastDoublePage()
{
    record("gotoLastDoublePage");
}

void ETPhotoFunController::printLayoutOnActivePage()
{
    record("printLayoutOnActivePage");
}

void ETPhotoFunController::moveAreaUp()
{
    record("moveAreaUp");
}

void ETPhotoFunController::moveAreaDown()
{
    record("moveAreaDown");
}

void ETPhotoFunController::moveAreaLeft()
{
    record("moveAreaLeft");
}

void ETPhotoFunController::moveAreaRight()
{
    record("moveAreaRight");
}

void ETPhotoFunController::alignAreaRotation()
{
    record("alignAreaRotation");
}

void ETPhotoFunController::matchAreaSizes()
{
    record("matchAreaSizes");
}

void ETPhotoFunController::adjustTextboxMargin()
{
    record("adjustTextboxMargin");
}

void ETPhotoFunController::framePositioningDialog()
{
    record("framePositioningDialog");
}

void ETPhotoFunController::configurePageNumbering()
{
    record("configurePageNumbering");
}

void ETPhotoFunController::snapToGrid()
{
    record("snapToGrid");
}

void ETPhotoFunController::snapToGridLeft()
{
    record("snapToGridLeft");
}

void ETPhotoFunController::snapToGridRight()
{
    record("snapToGridRight");
}

void ETPhotoFunController::snapToGridTop()
{
    record("snapToGridTop");
}

void ETPhotoFunController::snapToGridBottom()
{
    record("snapToGridBottom");
}

void ETPhotoFunController::currentImage2BackgroundLeft()
{
    record("currentImage2BackgroundLeft");
}

void ETPhotoFunController::currentImage2BackgroundRight()
{
    record("currentImage2BackgroundRight");
}

void ETPhotoFunController::currentImage2BackgroundBoth()
{
    record("currentImage2BackgroundBoth");
}

void ETPhotoFunController::textColorButtonTriggered()
{
    record("textColorButtonTriggered");
}

void ETPhotoFunController::textColorButtonTriggered(QColor*)
{
    record("textColorButtonTriggered(QColor*)");
}

void ETPhotoFunController::textBGColorButtonTriggered()
{
    record("textBGColorButtonTriggered");
}

void ETPhotoFunController::textBGColorButtonTriggered(QColor*)
{
    record("textBGColorButtonTriggered(QColor*)");
}

void ETPhotoFunController::textboxColorButtonTriggered()
{
    record("textboxColorButtonTriggered");
}

void ETPhotoFunController::textboxColorButtonTriggered(QColor*)
{
    record("textboxColorButtonTriggered(QColor*)");
}

void ETPhotoFunController::toggleTextBold(bool on)
{
    m_received.append(QStringLiteral("toggleTextBold(%1)").arg(on ? 1 : 0));
}

void ETPhotoFunController::toggleTextItalics(bool on)
{
    m_received.append(QStringLiteral("toggleTextItalics(%1)").arg(on ? 1 : 0));
}

void ETPhotoFunController::toggleTextUnderlined(bool on)
{
    m_received.append(QStringLiteral("toggleTextUnderlined(%1)").arg(on ? 1 : 0));
}

void ETPhotoFunController::setABKOnAreas(bool on)
{
    m_received.append(QStringLiteral("setABKOnAreas(%1)").arg(on ? 1 : 0));
}

void ETPhotoFunController::setProductParameterBox(QComboBox* box)
{
    m_parameterBox = box;
    if (box)
        connect(box, &QComboBox::textActivated, this, &ETPhotoFunController::changeProductParameter);
}

void ETPhotoFunController::setProductVariantBox(QComboBox* box)
{
    m_variantBox = box;
    if (box)
        connect(box, &QComboBox::textActivated, this, &ETPhotoFunController::changeProductVariant);
}

void ETPhotoFunController::setBindingType(const QString&)
{
    record("setBindingType");
}

void ETPhotoFunController::setPagesToComboboxValue(int)
{
    record("setPagesToComboboxValue");
}

void ETPhotoFunController::setStartYear(int)
{
    record("setStartYear");
}

void ETPhotoFunController::setStartMonth(int)
{
    record("setStartMonth");
}

void ETPhotoFunController::changeProductParameter(const QString&)
{
    record("changeProductParameter");
}

void ETPhotoFunController::changeProductVariant(const QString&)
{
    record("changeProductVariant");
}

void ETPhotoFunController::pageDataChanged(const QModelIndex&, const QModelIndex&)
{
    m_notifications.append(QStringLiteral("pageDataChanged"));
}

void ETPhotoFunController::setProductSet(const ETProductSet&)
{
    m_notifications.append(QStringLiteral("setProductSet"));
}

void ETPhotoFunController::initPageAdjustCombobox()
{
    m_notifications.append(QStringLiteral("initPageAdjustCombobox"));
}

void ETPhotoFunController::numOfPagesChanged(unsigned int)
{
    m_notifications.append(QStringLiteral("numOfPagesChanged"));
}

void ETPhotoFunController::pageChanged(ETPhotoFunPage*)
{
    m_notifications.append(QStringLiteral("pageChanged"));
}

QString ETPhotoFunController::fontFamily() const
{
    if (m_fontFamily.isEmpty())
        return QFontInfo(QGuiApplication::font()).family();
    return m_fontFamily;
}

QColor ETPhotoFunController::currentTextColor() const
{
    auto* button = qobject_cast<ETColorSelectionButton*>(ETActionRegistry::instance()->getAction(107));
    return button ? button->currentColor() : QColor(Qt::black);
}

QColor ETPhotoFunController::currentTextboxColor() const
{
    auto* button = qobject_cast<ETColorSelectionButton*>(ETActionRegistry::instance()->getAction(132));
    return button ? button->currentColor() : QColor();
}

QTextBlockFormat ETPhotoFunController::currentBlockFormat() const
{
    QTextBlockFormat format;
    format.setAlignment(Qt::AlignLeft);
    return format;
}

void ETPhotoFunController::updateTextControls(QFont, Qt::Alignment, QColor)
{
    record("updateTextControls");
}

QString ETPhotoFunController::cleanPastedHtml(QString html)
{
    // Pictures of the pasted page become spaces: a text area shows no pictures.
    static const QRegularExpression image(QStringLiteral("<img[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    html.replace(image, QStringLiteral("&nbsp;"));
    // Headings would bring their own sizes.
    static const QRegularExpression heading(QStringLiteral("</?h[1-6]>"));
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

void ETPhotoFunController::gotoPage(ETPhotoFunPage*)
{
    record("gotoPage");
}

ETPhotoFunArea* ETPhotoFunController::currentArea()
{
    return nullptr;
}

// ---- Area operations, text commands, pictures and drops, clipboard ----

int ETPhotoFunController::snappedEdge(int edge, int step, bool back)
{
    if (step <= 0)
        return edge;
    const int line = (edge / step) * step;
    if (back)
        return line != edge ? line : edge - step;
    return step + line;
}

ETPhotoFunPosition ETPhotoFunController::alignedPosition(const ETPhotoFunPosition& position, int mode, double value)
{
    ETPhotoFunPosition aligned = position;
    if (mode == 4 || mode == 5) {
        const QPoint centre = position.center();
        const int target = int(value);
        aligned.translate(mode == 4 ? QPoint(0, target - centre.y()) : QPoint(target - centre.x(), 0));
        return aligned;
    }
    if (mode != 2 && mode != 3 && mode != 6 && mode != 7)
        return aligned;
    // The corners in the order that decides ties.
    const QPointF corners[4] = {position.rotatedTopLeft(), position.rotatedTopRight(), position.rotatedBottomRight(),
                                position.rotatedBottomLeft()};
    const bool horizontal = mode == 2 || mode == 3;
    const bool smallest = mode == 2 || mode == 6;
    int chosen = 0;
    for (int i = 1; i < 4; ++i) {
        const int candidate = int(horizontal ? corners[i].x() : corners[i].y());
        const int best = int(horizontal ? corners[chosen].x() : corners[chosen].y());
        if (smallest ? candidate < best : candidate > best)
            chosen = i;
    }
    QPointF target = corners[chosen];
    if (horizontal)
        target.setX(value);
    else
        target.setY(value);
    switch (chosen) {
    case 0:
        aligned.moveRotatedTopLeft(target);
        break;
    case 1:
        aligned.moveRotatedTopRight(target);
        break;
    case 2:
        aligned.moveRotatedBottomRight(target);
        break;
    default:
        aligned.moveRotatedBottomLeft(target);
        break;
    }
    return aligned;
}

QPoint ETPhotoFunController::nextDropPoint(const QPoint& point, const QSize& placed, const QSize& page,
                                           QPoint* direction)
{
    QPoint steps = direction ? *direction : QPoint(1, 1);
    auto next = [](int at, int extent, int pageExtent, int step, int* sign) {
        int moved = at + *sign * step;
        if (moved + step + extent > pageExtent) {
            moved = pageExtent - extent;
            *sign = -1;
            if (moved < step) {
                moved = 0;
                *sign = 1;
            }
        } else if (moved < 0) {
            moved = 0;
            *sign = 1;
        }
        return moved;
    };
    int signX = steps.x() < 0 ? -1 : 1;
    int signY = steps.y() < 0 ? -1 : 1;
    const QPoint result(next(point.x(), placed.width(), page.width(), placed.width() / 3, &signX),
                        next(point.y(), placed.height(), page.height(), placed.height() / 2, &signY));
    if (direction)
        *direction = QPoint(signX, signY);
    return result;
}

QSize ETPhotoFunController::clipartSize(double ratio, const QSize& pageSize)
{
    QSize size(100, int(ratio * 100));
    if (size.isEmpty())
        return QSize();
    size.scale(pageSize / 3, Qt::KeepAspectRatio);
    return size;
}

int ETPhotoFunController::storedTextSize(const QString& typed)
{
    return int(typed.toUInt() * 2.36);
}

int ETPhotoFunController::shownTextSize(int stored)
{
    return int(stored / 2.36 + 0.5);
}
