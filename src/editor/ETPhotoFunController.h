#pragma once

#include "ETController.h"
#include "ETPhotoFunAreaList.h"
#include "ETQuitHandler.h"

#include <QRectF>

#include <QStringList>

class ETPhotoFunModel;
class QColor;
class QObject;
class QWidget;

// The editor's controller: the receiver of the editor's commands. Until the
// editor is built its commands are recorded by name (what the actions reach)
// and change nothing else.
class ETPhotoFunController : public ETController, public ETQuitHandler
{
    Q_OBJECT

public:
    static ETPhotoFunController* instance();
    // Tests put a recording controller in place (null gives the real one back);
    // the caller keeps ownership.
    static void setInstanceForTesting(ETPhotoFunController* controller);

    // The commands received so far, by slot name, oldest first.
    QStringList receivedCommands() const { return m_received; }
    void clearReceivedCommands() { m_received.clear(); }

    // Product kind of the open model (1 photo book); 0 without one.
    int currentProductKind() const;

    // The model open in the editor (owned: handing over another deletes it);
    // null when none is open.
    ETPhotoFunModel* currentModel() const { return m_model; }
    virtual void setModel(ETPhotoFunModel* model);
    virtual void setTheme(const QString& themeName);
    virtual void refreshAfterLoad();
    // Shows a spread when the index is valid.
    void gotoDoublePage(int index);
    int currentDoublePage() const { return m_doublePage; }

    void quitHook() override;
    // Selects all areas of the visible pages.
    void selectAllAreas();
    // Starts the book or calendar assistant.
    void startAssistant() override;
    // The canvas hands over a selection, its leading area first.
    virtual void setSelectedAreas(ETPhotoFunAreaList areas, QRectF rect);
    // The editor's menu for the widget.
    virtual void showContextMenu(QWidget* widget);

public slots:
    void undo() override;
    void redo() override;
    void rotateCW();
    void rotateCCW();
    void hardRotateCW();
    void hardRotateCCW();
    void findOnLeftHandSide();
    void findSimilarImages();
    void setTextAlignLeft();
    void setTextAlignRight();
    void setTextAlignBlock();
    void setTextAlignCentered();
    void alignAreasLeft();
    void alignAreasRight();
    void alignAreasTop();
    void alignAreasBottom();
    void newImageArea();
    void newTextArea();
    void clearOrDeleteAreas();
    void save() override;
    void saveAs();
    void zoomIn();
    void zoomOut();
    void gotoNextDoublePage();
    void gotoPreviousDoublePage();
    void rotateDisplayLeft();
    void rotateDisplayRight();
    void showPreview() override;
    void saveLayout();
    void editContent();
    void removeBackgroundTemplateOnVisiblePages();
    void removeThemeFullPageContentOnVisiblePages();
    void moveAreaToBack();
    void moveAreaToFront();
    void searchImage();
    void triggerAutoLayout();
    void writeCurrentSceneToPdf();
    void editBorder();
    void gotoFirstDoublePage();
    void gotoLastDoublePage();
    void printLayoutOnActivePage();
    void moveAreaUp();
    void moveAreaDown();
    void moveAreaLeft();
    void moveAreaRight();
    void alignAreaRotation();
    void matchAreaSizes();
    void adjustTextboxMargin();
    void framePositioningDialog();
    void configurePageNumbering();
    void snapToGrid();
    void snapToGridLeft();
    void snapToGridRight();
    void snapToGridTop();
    void snapToGridBottom();
    void currentImage2BackgroundLeft();
    void currentImage2BackgroundRight();
    void currentImage2BackgroundBoth();
    void textColorButtonTriggered();
    void textColorButtonTriggered(QColor* color);
    void textBGColorButtonTriggered();
    void textBGColorButtonTriggered(QColor* color);
    void textboxColorButtonTriggered();
    void textboxColorButtonTriggered(QColor* color);
    void toggleTextBold(bool on);
    void toggleTextItalics(bool on);
    void toggleTextUnderlined(bool on);
    void setABKOnAreas(bool on);

protected:
    ETPhotoFunController();

private:
    void record(const char* command);

    QStringList m_received;
    ETPhotoFunModel* m_model = nullptr;
    int m_doublePage = 0;
};
