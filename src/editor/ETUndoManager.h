#pragma once

#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPageList.h"
#include "ETUndoCommandFunModelSetPageNumbering.h"
#include "ETUndoStack.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class ETAbstractDecoration;
class ETCalendariumParameters;
class ETFotoBookPageBundle;
class ETImage;
class ETMacro;
class ETMacroListOfCommands;
class ETMementoArea;
class ETPhotoFunArea;
class ETPhotoFunBackground;
class ETPhotoFunDoublePage;
class ETPhotoFunModel;
class ETPhotoFunPage;
class ETPhotoFunPageModification;
class ETPhotoFunPosition;
class ETProductType;
class ETProgressDialogController;
class ETShadowConfig;
class ETTemplate;
class ETTextOutline;
class ETUndoCommand;
class ETUndoManagerPages;
class QUndoView;
class QWidget;

// The one way the editor changes a document undoably. The manager owns the
// process-wide undo stack and offers one operation per user action; each
// builds a macro or a list of prepared commands under its German text, runs
// it and deletes it, so that one action is one entry of the history.
//
// Every editing operation X comes in two forms: createX builds the macro or
// list without running it (the caller owns it; composite operations nest
// these), X builds, runs and deletes it and answers the run's result
// (non-zero = done). An out-parameter for a new area is written only when
// the result is non-zero and the pointer is given.
class ETUndoManager {
public:
    // The manager, created on first use together with its stack; never destroyed.
    static ETUndoManager* instance();

    ETUndoStack* undoStack() const { return myUndoStack; }
    bool canUndo() const;
    bool canRedo() const;
    // Empties the stack and marks it clean.
    void clear();
    // The same as clear() (the older name the application controller uses).
    void clearUndoStack() { clear(); }
    // A new view of the history, child of the parent.
    QUndoView* createUndoView(QWidget* parent) const;

    // ---- Dedicated macros

    // "Bild setzen": the picture into a frame with the editor's default border,
    // shadow, fitting and correction.
    ETMacro* createSetETImage(ETPhotoFunArea* area, ETImage* image);
    int setETImage(ETPhotoFunArea* area, ETImage* image);
    // "Bereich weiter nach vorne" / "Bereich weiter nach hinten": one step in the
    // stacking order among the overlapping areas. A null area builds nothing
    // (create answers null) and the run answers 0.
    ETMacro* createPullUp(ETPhotoFunArea* area);
    int pullUp(ETPhotoFunArea* area);
    ETMacro* createPushDown(ETPhotoFunArea* area);
    int pushDown(ETPhotoFunArea* area);
    // "Areas löschen": the areas of the page's spread that lie on the page by
    // a relation of relationMask and whose kind is in typeMask; spine texts
    // stay unless forced.
    ETMacro* createRemoveAreas(ETPhotoFunPage* page, int typeMask, int relationMask, int force);
    int removeAreas(ETPhotoFunPage* page, int typeMask, int relationMask, int force);
    // "Inhalt entfernen": the background templates of the page's sides in
    // sideMask, each with its whole chain.
    ETMacro* createRemoveContent(ETPhotoFunPage* page, int sideMask);
    int removeContent(ETPhotoFunPage* page, int sideMask);
    // "Bereich hinzufügen": a new empty area of one kind (2, 4, 8, 16, 256).
    ETMacro* createCreateArea(const ETPhotoFunPosition& position, int areaType, ETPhotoFunArea** area = nullptr);
    int createArea(const ETPhotoFunPosition& position, int areaType, ETPhotoFunArea** area = nullptr);
    // "Bildbereich hinzufügen": a new picture frame showing the picture.
    ETMacro* createCreateAndFillImageArea(const ETPhotoFunPosition& position, ETImage* image,
                                          ETPhotoFunArea** area = nullptr);
    int createAndFillImageArea(const ETPhotoFunPosition& position, ETImage* image, ETPhotoFunArea** area = nullptr);
    // "Textbereich hinzufügen": a new text area, centred, size 18, in the colour.
    ETMacro* createCreateAndFillTextArea(const ETPhotoFunPosition& position, const QString& text,
                                         const QColor& colour, ETPhotoFunArea** area = nullptr);
    int createAndFillTextArea(const ETPhotoFunPosition& position, const QString& text, const QColor& colour,
                              ETPhotoFunArea** area = nullptr);
    // "Clipart hinzufügen": a new clipart area showing the decoration.
    ETMacro* createCreateAndFillClipartArea(const ETPhotoFunPosition& position, ETAbstractDecoration* decoration,
                                            ETPhotoFunArea** area = nullptr);
    int createAndFillClipartArea(const ETPhotoFunPosition& position, ETAbstractDecoration* decoration,
                                 ETPhotoFunArea** area = nullptr);
    // "Überschrift erzeugen": frees a band at the top of the page and puts the text there.
    ETMacro* createCreateHeadline(ETPhotoFunPage* page, const QString& text, const QColor& colour);
    int createHeadline(ETPhotoFunPage* page, const QString& text, const QColor& colour);
    // "Inhalt bearbeiten": the picture in the photo viewer, a calendar in its dialog.
    ETMacro* createEditContent(ETPhotoFunArea* area);
    int editContent(ETPhotoFunArea* area);
    // "Hintergrundbild setzen": the picture as the background of the page (or
    // of its whole spread). The out area is always set to null.
    ETMacro* createSetImageBackground(ETPhotoFunPage* page, ETImage* image, int wholeSpread,
                                      ETPhotoFunArea** area = nullptr);
    int setImageBackground(ETPhotoFunPage* page, ETImage* image, int wholeSpread, ETPhotoFunArea** area = nullptr);

    // ---- Lists of one command

    // "Mittelpunkte und Rotationen setzen"
    ETMacroListOfCommands* createSetCentersAndRotations(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres,
                                                        const QList<int>& rotations);
    int setCentersAndRotations(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres,
                               const QList<int>& rotations);
    // "Mittelpunkte setzen"
    ETMacroListOfCommands* createSetCenters(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres);
    int setCenters(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres);
    // "Rotation des Bereichs setzen"
    ETMacroListOfCommands* createSetRotations(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres,
                                              const QList<int>& rotations);
    int setRotations(const ETPhotoFunAreaList& areas, const QList<QPoint>& centres, const QList<int>& rotations);
    // "Bereiche ändern"
    ETMacroListOfCommands* createSetPositions(const ETPhotoFunAreaList& areas,
                                              const QList<ETPhotoFunPosition>& positions);
    int setPositions(const ETPhotoFunAreaList& areas, const QList<ETPhotoFunPosition>& positions);
    // "Bereich rotieren um"
    ETMacroListOfCommands* createRotateBy(ETPhotoFunArea* area, int degrees);
    int rotateBy(ETPhotoFunArea* area, int degrees);
    // "Inhalt verschieben"
    ETMacroListOfCommands* createMoveContent(ETPhotoFunArea* area, const QPoint& offset);
    int moveContent(ETPhotoFunArea* area, const QPoint& offset);
    // "Inhalt drehen"
    ETMacroListOfCommands* createRotateContentCW(ETPhotoFunArea* area);
    int rotateContentCW(ETPhotoFunArea* area);
    ETMacroListOfCommands* createRotateContentCCW(ETPhotoFunArea* area);
    int rotateContentCCW(ETPhotoFunArea* area);
    // "Größe ändern"
    ETMacroListOfCommands* createSetRect(ETPhotoFunArea* area, const QRect& rect);
    int setRect(ETPhotoFunArea* area, const QRect& rect);
    // "Zoom ändern"
    ETMacroListOfCommands* createZoomBy(ETPhotoFunArea* area, double factor);
    int zoomBy(ETPhotoFunArea* area, double factor);
    // "Text ändern"
    ETMacroListOfCommands* createSetText(ETPhotoFunArea* area, const QString& text);
    int setText(ETPhotoFunArea* area, const QString& text);
    // "Text ändern": what was typed into the text area since the snapshot
    // (taken over) was taken when the typing began.
    ETMacroListOfCommands* createTypedText(ETPhotoFunArea* area, ETMementoArea* before);
    int typedText(ETPhotoFunArea* area, ETMementoArea* before);
    // "Hintergrundfarbe ändern"
    ETMacroListOfCommands* createSetBackgroundColor(ETPhotoFunArea* area, const QColor& colour);
    int setBackgroundColor(ETPhotoFunArea* area, const QColor& colour);
    // "Inhalt entfernen" (of one area)
    ETMacroListOfCommands* createClearContent(ETPhotoFunArea* area);
    int clearContent(ETPhotoFunArea* area);
    // "Rahmen entfernen": takes the area off the page.
    ETMacroListOfCommands* createRemoveArea(ETPhotoFunPage* page, ETPhotoFunArea* area);
    int removeArea(ETPhotoFunPage* page, ETPhotoFunArea* area);
    // "Breite des Textrandes ändern"
    ETMacroListOfCommands* createSetTextMargin(ETPhotoFunArea* area, double margin, const ETTextOutline& outline);
    int setTextMargin(ETPhotoFunArea* area, double margin, const ETTextOutline& outline);
    // "Hintergrundtemplate löschen": the template's side of the page background.
    ETMacroListOfCommands* createRemoveBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ);
    int removeBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ);
    // "Hintergrundtemplate setzen"
    ETMacroListOfCommands* createSetBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ);
    int setBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ);
    // "Kalenderparameter festlegen"
    ETMacroListOfCommands* createSetCalendariumParameters(ETPhotoFunArea* area,
                                                          const ETCalendariumParameters& parameters, int flag);
    int setCalendariumParameters(ETPhotoFunArea* area, const ETCalendariumParameters& parameters, int flag);
    // "Rahmen optimal ausfüllen"
    ETMacroListOfCommands* createOptiFillContent(ETPhotoFunArea* area);
    int optiFillContent(ETPhotoFunArea* area);
    // "Inhalt zentrieren"
    ETMacroListOfCommands* createCenterContent(ETPhotoFunArea* area);
    int centerContent(ETPhotoFunArea* area);
    // "Kalenderdatum ändern": the calendar runs a year from the date.
    ETMacroListOfCommands* createSetCalendarDate(ETPhotoFunModel* model, const QDate& date);
    int setCalendarDate(ETPhotoFunModel* model, const QDate& date);
    // The book holds after already; refresh renews what its pages show.
    ETMacroListOfCommands* createSetPageNumbering(ETPhotoFunModelFotoBook* book,
        const ETUndoCommandFunModelSetPageNumbering::Settings& before,
        const ETUndoCommandFunModelSetPageNumbering::Settings& after, std::function<void()> refresh);
    int setPageNumbering(ETPhotoFunModelFotoBook* book, const ETUndoCommandFunModelSetPageNumbering::Settings& before,
        const ETUndoCommandFunModelSetPageNumbering::Settings& after, std::function<void()> refresh);
    // "Produktvariante ändern": the gift takes the variant of the code.
    ETMacroListOfCommands* createSetProductVariant(ETPhotoFunModel* model, const QString& variant);
    int setProductVariant(ETPhotoFunModel* model, const QString& variant);
    // "Produktgröße ändern": the gift of several sizes takes the size of the
    // name (its product parameter).
    ETMacroListOfCommands* createSetProductSize(ETPhotoFunModel* model, const QString& size);
    int setProductSize(ETPhotoFunModel* model, const QString& size);
    // "Produkt ändern": the document converted to the product type, undone
    // as a whole (product, pages and areas together).
    ETMacroListOfCommands* createConvertModel(ETPhotoFunModel* model, const ETProductType& type);
    int convertModel(ETPhotoFunModel* model, const ETProductType& type);
    // "Template für normale Seiten festlegen"
    ETMacroListOfCommands* createSetTemplateForAllNormalPages(ETPhotoFunModel* model, ETTemplate* templ,
                                                              int insertionStrategy);
    int setTemplateForAllNormalPages(ETPhotoFunModel* model, ETTemplate* templ, int insertionStrategy);
    // "Seiten entfernen": the pages leave the document (kept for undo).
    ETMacroListOfCommands* createRemovePages(ETPhotoFunModel* model, const ETPhotoFunPageList& pages);
    int removePages(ETPhotoFunModel* model, const ETPhotoFunPageList& pages);
    // "Seitenstatus ändern": the lock state of the first page of the page's spread.
    ETMacroListOfCommands* createSetPageLocked(ETPhotoFunPage* page, int state);
    int setPageLocked(ETPhotoFunPage* page, int state);
    // "Doppelseite vertauschen": the pages of two spreads change places.
    ETMacroListOfCommands* createSwapSpreads(ETPhotoFunModel* model, ETPhotoFunPage* leftA, ETPhotoFunPage* rightA,
                                             ETPhotoFunPage* leftB, ETPhotoFunPage* rightB);
    int swapSpreads(ETPhotoFunModel* model, ETPhotoFunPage* leftA, ETPhotoFunPage* rightA, ETPhotoFunPage* leftB,
                    ETPhotoFunPage* rightB);
    // "Doppelseite vertauschen": the spread's pages go before the target spread.
    ETMacroListOfCommands* createMovePages(ETPhotoFunModel* model, ETFotoBookPageBundle* bundle,
                                           ETFotoBookPageBundle* target);
    int movePages(ETPhotoFunModel* model, ETFotoBookPageBundle* bundle, ETFotoBookPageBundle* target);

    // ---- Composite lists

    // "Zwei Bilder vertauschen": pictures, shadows and fillings of two frames.
    ETMacroListOfCommands* createSwapImages(ETPhotoFunArea* area1, ETImage* image1, ETPhotoFunArea* area2,
                                            ETImage* image2);
    int swapImages(ETPhotoFunArea* area1, ETImage* image1, ETPhotoFunArea* area2, ETImage* image2);
    // "Inhalt drehen" of every area.
    ETMacroListOfCommands* createRotateContentCW(const ETPhotoFunAreaList& areas);
    int rotateContentCW(const ETPhotoFunAreaList& areas);
    ETMacroListOfCommands* createRotateContentCCW(const ETPhotoFunAreaList& areas);
    int rotateContentCCW(const ETPhotoFunAreaList& areas);
    // "Zoom ändern" of every area that allows the factor.
    ETMacroListOfCommands* createZoomBy(const ETPhotoFunAreaList& areas, double factor);
    int zoomBy(const ETPhotoFunAreaList& areas, double factor);
    // "Rahmen ändern"
    ETMacroListOfCommands* createSetBorder(const ETPhotoFunAreaList& areas, int width, const QColor& colour);
    int setBorder(const ETPhotoFunAreaList& areas, int width, const QColor& colour);
    // "Schatten ändern"
    ETMacroListOfCommands* createSetShadow(const ETPhotoFunAreaList& areas, const ETShadowConfig& shadow);
    int setShadow(const ETPhotoFunAreaList& areas, const ETShadowConfig& shadow);
    // "Rahmen und Schatten ändern"
    ETMacroListOfCommands* createSetBorderAndShadow(const ETPhotoFunAreaList& areas, int width, const QColor& colour,
                                                    const ETShadowConfig& shadow);
    int setBorderAndShadow(const ETPhotoFunAreaList& areas, int width, const QColor& colour,
                           const ETShadowConfig& shadow);
    // "Masken ändern": the fading of every picture frame of the list.
    ETMacroListOfCommands* createSetFading(const ETPhotoFunAreaList& areas, ETAbstractDecoration* fading);
    int setFading(const ETPhotoFunAreaList& areas, ETAbstractDecoration* fading);
    // "ABK einstellen": automatic correction of every picture area of the list.
    ETMacroListOfCommands* createSetABK(const ETPhotoFunAreaList& areas, int on);
    int setABK(const ETPhotoFunAreaList& areas, int on);
    // "Bereiche entfernen": each area off the first page of its spread.
    ETMacroListOfCommands* createRemoveAreas(const ETPhotoFunAreaList& areas);
    int removeAreas(const ETPhotoFunAreaList& areas);

    // The whole-page operations: templates and layouts, page count, spreads
    // and clearing, picture filling. Owned by the manager.
    ETUndoManagerPages* pages() const { return myPages; }

    // The page operations run so far, oldest first ("removePages 3", "setTemplate <name>",
    // "setPageTemplates <n>", "setPageLocked <state>"), for the editor's tests.
    QStringList pageOperations() const { return myPageOperations; }
    void clearPageOperations() { myPageOperations.clear(); }
    // Adds one to that list; the page operations note themselves as they run.
    void notePageOperation(const QString& operation) { myPageOperations.append(operation); }

    // Runs a macro or list that a createX built and deletes it; answers the
    // run's result (0 for no macro).
    static int run(ETMacro* macro);

private:
    ETUndoManager();
    // A list of one command under the translated text.
    ETMacroListOfCommands* singleCommand(const char* text, ETUndoCommand* command);
    // As run(), and writes the created area out when the result is non-zero.
    static int runCreating(ETMacro* macro, ETPhotoFunArea** area);

    ETUndoStack* myUndoStack = nullptr;
    ETUndoManagerPages* myPages = nullptr;
    QStringList myPageOperations;
};
