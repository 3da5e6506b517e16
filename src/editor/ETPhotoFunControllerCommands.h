#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class ETPhotoFunController;
class ETTemplate;
class QColor;

// The editor's commands: what the menus, the tool bar, the keys and the
// side panels' buttons reach by slot name (the action table's receiver of
// the editor's commands). Each command is announced under its name, then
// carried out on the editor's selection, spread or document by the
// controller's collaborators. The editor's controller owns it (a child of
// the controller).
class ETPhotoFunControllerCommands : public QObject
{
    Q_OBJECT

public:
    explicit ETPhotoFunControllerCommands(ETPhotoFunController& editor);

    ETPhotoFunController& editor() const { return myEditor; }

    // Announces a command the editor received (commandReceived()) and what
    // the open document reported to it (notificationReceived()), by slot name.
    void noteCommand(const QString& command) { emit commandReceived(command); }
    void noteNotification(const QString& name) { emit notificationReceived(name); }

signals:
    void commandReceived(const QString& command);
    void notificationReceived(const QString& name);

public slots:
    // The history and the document (carried out by the controller).
    void undo();
    void redo();
    void save();
    void saveAs();
    void showPreview();

    // Areas of the selection.
    void rotateCW();
    void rotateCCW();
    void hardRotateCW();
    void hardRotateCCW();
    void findOnLeftHandSide();
    void findSimilarImages();
    void alignAreasLeft();
    void alignAreasRight();
    void alignAreasTop();
    void alignAreasBottom();
    void newImageArea();
    void newTextArea();
    void clearOrDeleteAreas();
    void zoomIn();
    void zoomOut();
    void saveLayout();
    void editContent();
    void moveAreaToBack();
    void moveAreaToFront();
    void editBorder();
    void moveAreaUp();
    void moveAreaDown();
    void moveAreaLeft();
    void moveAreaRight();
    void alignAreaRotation();
    void matchAreaSizes();
    void framePositioningDialog();
    void snapToGrid();
    void snapToGridLeft();
    void snapToGridRight();
    void snapToGridTop();
    void snapToGridBottom();
    void setABKOnAreas(bool on);
    void deleteArea();
    void clearArea();
    void pullUp();
    void pushDown();
    void centerContent();
    void optiFillContent();

    // Texts of the selection; the colour buttons hand over their colour
    // (null: the button's current one).
    void setTextAlignLeft();
    void setTextAlignRight();
    void setTextAlignBlock();
    void setTextAlignCentered();
    void adjustTextboxMargin();
    void textColorButtonTriggered();
    void textColorButtonTriggered(QColor* color);
    void textBGColorButtonTriggered();
    void textBGColorButtonTriggered(QColor* color);
    void textboxColorButtonTriggered();
    void textboxColorButtonTriggered(QColor* color);
    void toggleTextBold(bool on);
    void toggleTextItalics(bool on);
    void toggleTextUnderlined(bool on);
    void setTextFamily(const QString& family);
    void setTextSize(const QString& size);

    // Spreads and the view.
    void gotoNextDoublePage();
    void gotoPreviousDoublePage();
    void gotoFirstDoublePage();
    void gotoLastDoublePage();
    void rotateDisplayLeft();
    void rotateDisplayRight();

    // Pages, layouts and backgrounds of the spread shown.
    void removeBackgroundTemplateOnVisiblePages();
    void removeThemeFullPageContentOnVisiblePages();
    void removeImageBackgroundOnVisiblePages();
    void currentImage2BackgroundLeft();
    void currentImage2BackgroundRight();
    void currentImage2BackgroundBoth();
    void changeTemplateByDoubleClick(ETTemplate* theTemplate);
    void triggerAutoLayout();
    void configurePageNumbering();
    void printLayoutOnActivePage();
    void writeCurrentSceneToPdf();
    void searchImage();

    // The add-on download dialog on its page (backgrounds, content,
    // cliparts, fadings): the controller asks the program for it.
    void downloadMoreBackgrounds();
    void downloadMoreContent();
    void downloadMoreCliparts();
    void downloadMoreFadings();

private:
    // Moves the selection by one press of an arrow key.
    void moveByArrowKey(QPoint offset);

    ETPhotoFunController& myEditor;
};
