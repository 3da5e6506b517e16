#pragma once

#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPageList.h"
#include "ETUndoStack.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QPair>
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
class ETProgressDialogController;
class ETShadowConfig;
class ETTemplate;
class ETTextOutline;
class ETUndoCommand;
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

    // ---- Template and layout operations. Flags (passed on unchanged): 2 a
    // template that is no page template brings no texts, 4 keep picture
    // backgrounds, 8 from a drop, 16 even on a locked page, 32 keep the areas
    // for a page template without layout, 64 lay out nothing, 128 keep
    // calendar areas.

    // "Template setzen": the template onto the page with its layout.
    ETMacro* createSetTemplate(ETPhotoFunPage* page, ETTemplate* templ, int flags);
    int setTemplate(ETPhotoFunPage* page, ETTemplate* templ, int flags);
    // "Templates setzen": the templates the page accepts, in order.
    ETMacro* createSetTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int flags);
    int setTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int flags);
    // "Layout setzen": new areas replace the page's layout areas and take
    // over their pictures and texts; page numbers and spine texts stay.
    ETMacro* createSetLayout(ETPhotoFunPage* page, const ETPhotoFunAreaList& areas, int flags);
    int setLayout(ETPhotoFunPage* page, const ETPhotoFunAreaList& areas, int flags);
    // "Templates festlegen": the templates over the pages of the insertion
    // strategy from the page on, following their chains.
    ETMacroListOfCommands* createSetPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates,
                                                  int insertionStrategy, int flags);
    int setPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int insertionStrategy,
                         int flags);
    // "Templates auf Seiten legen": setPageTemplates for each (page, templates) pair.
    ETMacroListOfCommands* createSetTemplatesOnPages(
        const QList<QPair<ETPhotoFunPage*, QList<ETTemplate*>>>& pages, int insertionStrategy, int flags);
    int setTemplatesOnPages(const QList<QPair<ETPhotoFunPage*, QList<ETTemplate*>>>& pages, int insertionStrategy,
                            int flags);
    // "Templates anwenden": templates dropped on the page (asks before
    // overwriting pages with content).
    ETMacroListOfCommands* createDropTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates);
    int dropTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates);

    // ---- Page count, spreads and clearing

    // "Seitenanzahl ändern": the normal pages grown or shrunk to the wanted
    // number (asks before removing pages with content unless doNotAsk).
    ETMacro* createChangePageCount(ETPhotoFunModel* model, int wanted, int doNotAsk);
    int changePageCount(ETPhotoFunModel* model, int wanted, int doNotAsk);
    // The same, one page step more than the normal pages now.
    ETMacro* createAddPageStep(ETPhotoFunModel* model, int doNotAsk);
    int addPageStep(ETPhotoFunModel* model, int doNotAsk);
    // "Leere Doppelseite nach vorne holen": the next empty spread in front of
    // the page's spread (asks to add pages when there is none).
    ETMacroListOfCommands* createMoveEmptyDoublePagesToFront(ETPhotoFunPage* page);
    int moveEmptyDoublePagesToFront(ETPhotoFunPage* page);
    // "Seite löschen": every area (spine texts too) and the page's background
    // templates go; the product's default templates for the page come back.
    ETMacroListOfCommands* createClearPage(ETPhotoFunPage* page);
    int clearPage(ETPhotoFunPage* page);
    // "Doppelseite löschen": clearPage for each page of the spread.
    ETMacroListOfCommands* createClearSpread(const ETPhotoFunDoublePage& spread);
    int clearSpread(const ETPhotoFunDoublePage& spread);

    // ---- Picture filling

    // "Anzahl der Bereiche überprüfen": enough areas of the kind and content
    // from the start area on, else offers to add pages and tells how many
    // pictures are left out. The progress dialog (may be null) closes for
    // the question. Always answers 1.
    ETMacro* createCheckAvailableAreas(ETPhotoFunModel* model, ETPhotoFunArea* startArea, int needed, int typeMask,
                                       int contentMask, ETProgressDialogController* progress);
    int checkAvailableAreas(ETPhotoFunModel* model, ETPhotoFunArea* startArea, int needed, int typeMask,
                            int contentMask, ETProgressDialogController* progress);
    // "Bilder einfügen": the pictures into the empty picture frames from the
    // start area (or the start page's first empty frame) on.
    ETMacro* createFillEmptyImageAreas(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                                       const QList<ETImage*>& pictures, ETProgressDialogController* progress);
    int fillEmptyImageAreas(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                            const QList<ETImage*>& pictures, ETProgressDialogController* progress);

    // "Bilder einfügen": the pictures over the picture frames from the start
    // area (or the start page's first frame) on, in order.
    ETMacro* createOverwriteImageAreas(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                                       const QList<ETImage*>& pictures, ETProgressDialogController* progress);
    int overwriteImageAreas(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                            const QList<ETImage*>& pictures, ETProgressDialogController* progress);
    // "Bilder einfügen": the start area's picture is replaced, the further
    // pictures fill the empty frames from there on. Answers 1.
    ETMacro* createOverwriteFirstImageAreaAndFillEmpty(ETPhotoFunModel* model, int startPage,
                                                       ETPhotoFunArea* startArea, const QList<ETImage*>& pictures,
                                                       ETProgressDialogController* progress);
    int overwriteFirstImageAreaAndFillEmpty(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                                            const QList<ETImage*>& pictures, ETProgressDialogController* progress);
    // "Bilder einfügen": the pictures into the empty frames from the start
    // page's spread on; new frames are made on that spread when it has too
    // few empty ones. The start area is not used.
    ETMacro* createFillEmptyImageAreasOrCreateNew(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                                                  const QList<ETImage*>& pictures,
                                                  ETProgressDialogController* progress);
    int fillEmptyImageAreasOrCreateNew(ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
                                       const QList<ETImage*>& pictures, ETProgressDialogController* progress);
    // "Modifikationen durchführen": the prepared page changes from the start
    // page on (flag value 1 adds page steps where the page type differs; the
    // flags go on to the template operations). The records stay the caller's.
    ETMacroListOfCommands* createDoModifications(ETPhotoFunPage* startPage,
                                                 const QList<ETPhotoFunPageModification*>& modifications, int flags,
                                                 ETProgressDialogController* progress);
    int doModifications(ETPhotoFunPage* startPage, const QList<ETPhotoFunPageModification*>& modifications,
                        int flags, ETProgressDialogController* progress);

    // The page operations run so far, oldest first ("removePages 3", "setTemplate <name>",
    // "setPageTemplates <n>", "setPageLocked <state>"), for the editor's tests.
    QStringList pageOperations() const { return myPageOperations; }
    void clearPageOperations() { myPageOperations.clear(); }

private:
    ETUndoManager();
    // A list of one command under the translated text.
    ETMacroListOfCommands* singleCommand(const char* text, ETUndoCommand* command);
    // Builds, runs and deletes; answers the result (0 for no macro).
    static int run(ETMacro* macro);
    // As run(), and writes the created area out when the result is non-zero.
    static int runCreating(ETMacro* macro, ETPhotoFunArea** area);

    ETUndoStack* myUndoStack = nullptr;
    QStringList myPageOperations;
};
