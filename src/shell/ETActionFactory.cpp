/*
 * Turns an action number into a ready QAction by looking up its text, icon, tool tip, shortcuts
 * and command in the constant tables below. createAction(type) gathers these, finds the object
 * that carries the command out (the owner, a preferences object or one from ETActionContext) and
 * passes everything to the longer overload, which builds and connects the action. A receiver that
 * is not there yet is left out at that point; connectWhenTriggered() then has it looked up each
 * time the action is used. The tables are shared by every factory object; the owner is what tells
 * one factory from another.
 */
#include "ETActionFactory.h"

#include "ETAppearanceConfig.h"
#include "ETColorSelectionButton.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETDeferredFileIcon.h"
#include "ETKeyAccountTexts.h"
#include "ETLogger.h"
#include "ETLogInfo.h"
#include "ETPlatformIndependent.h"
#include "ETProductKind.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QMetaMethod>
#include <QSet>
#include <QToolButton>
#include <QWidgetAction>

namespace {

using R = ETActionContext::Receiver;

// One row per action type: text, icon name, receiver and the receiver's slot.
struct ActionRow
{
    // The key of the table. It must be unique: actionRow() files the rows in a hash by it, and a
    // second row with the same number would replace the first.
    int type;
    // German source text, only marked here and translated at lookup in translatedActionText().
    // Null where text() composes the wording itself (41 and 42) and for keyboard commands such as
    // 127.
    const char* text;
    // The middle part of the file name: "cut" becomes icons/editor/icon_cut.png. Null gives an
    // empty icon name and so an empty icon.
    const char* icon;
    R receiver;
    // Signature without the leading mark, which slot() adds. Null in the rows whose receiver is
    // NoReceiver, so nothing is connected for them.
    const char* slot;
};

// Two-letter names for the receivers, used in the rows of actionRows.
constexpr R AC = ETActionContext::ApplicationController;
constexpr R ED = ETActionContext::EditorController;
constexpr R LC = ETActionContext::LayoutChooser;
constexpr R BC = ETActionContext::BackgroundChooser;
constexpr R CE = ETActionContext::EditorPreferences;
constexpr R CG = ETActionContext::GeneralPreferences;
constexpr R LS = ETActionContext::LeftSideController;
constexpr R DV = ETActionContext::DVDModeController;
constexpr R AL = ETActionContext::AutoLayoutController;
constexpr R MW = ETActionContext::MainWindow;
constexpr R PD = ETActionContext::PreferencesDialog;
constexpr R HL = ETActionContext::HeadlineController;
constexpr R OW = ETActionContext::Owner;
constexpr R OE = ETActionContext::OwnerElseEditor;
constexpr R NO = ETActionContext::NoReceiver;

// Looked up by number through actionRow(), so the order of the rows carries no meaning and numbers
// may be left out. Rows can share a slot and differ just in wording and icon: 78 and 79 both call
// currentImage2BackgroundLeft(), one worded for the top and one for the left.
const ActionRow actionRows[] = {
    {2, QT_TRANSLATE_NOOP("ETActionFactory", "Ausschneiden"), "cut", AC, "clipboardCut()"},
    {3, QT_TRANSLATE_NOOP("ETActionFactory", "Kopieren"), "copy", AC, "clipboardCopy()"},
    {4, QT_TRANSLATE_NOOP("ETActionFactory", "Einfügen"), "paste", AC, "clipboardPaste()"},
    {5, QT_TRANSLATE_NOOP("ETActionFactory", "Rückgängig"), "undo", ED, "undo()"},
    {6, QT_TRANSLATE_NOOP("ETActionFactory", "Wiederholen"), "redo", ED, "redo()"},
    {7, QT_TRANSLATE_NOOP("ETActionFactory", "Rahmen im Uhrzeigersinn drehen"), "turnframeright", ED, "rotateCW()"},
    {8, QT_TRANSLATE_NOOP("ETActionFactory", "Rahmen gegen den Uhrzeigersinn drehen"), "turnframeleft", ED, "rotateCCW()"},
    {9, QT_TRANSLATE_NOOP("ETActionFactory", "Bild im Rahmen im Uhrzeigersinn drehen"), "rotateclockwise", ED, "hardRotateCW()"},
    {10, QT_TRANSLATE_NOOP("ETActionFactory", "Bild im Rahmen gegen den Uhrzeigersinn drehen"), "rotateanticlockwise", ED, "hardRotateCCW()"},
    {11, QT_TRANSLATE_NOOP("ETActionFactory", "Bild in Verzeichnisansicht zeigen"), "searchdatatree", ED, "findOnLeftHandSide()"},
    {12, QT_TRANSLATE_NOOP("ETActionFactory", "Ähnliche Bilder finden..."), "searchsimilar_02", ED, "findSimilarImages()"},
    {13, QT_TRANSLATE_NOOP("ETActionFactory", "Linksbündig"), "textalignleft", ED, "setTextAlignLeft()"},
    {14, QT_TRANSLATE_NOOP("ETActionFactory", "Rechtsbündig"), "textalignright", ED, "setTextAlignRight()"},
    {15, QT_TRANSLATE_NOOP("ETActionFactory", "Blocksatz"), "textalignjustify", ED, "setTextAlignBlock()"},
    {16, QT_TRANSLATE_NOOP("ETActionFactory", "Zentriert"), "textaligncenter", ED, "setTextAlignCentered()"},
    {17, QT_TRANSLATE_NOOP("ETActionFactory", "Fett"), "textbold", ED, "toggleTextBold(bool)"},
    {18, QT_TRANSLATE_NOOP("ETActionFactory", "Kursiv"), "textitalic", ED, "toggleTextItalics(bool)"},
    {19, QT_TRANSLATE_NOOP("ETActionFactory", "Unterstrichen"), "textunderlined", ED, "toggleTextUnderlined(bool)"},
    {20, QT_TRANSLATE_NOOP("ETActionFactory", "Markierte Rahmen linksbündig auf eine Linie bringen"), "alignleft", ED, "alignAreasLeft()"},
    {21, QT_TRANSLATE_NOOP("ETActionFactory", "Markierte Rahmen rechtsbündig auf eine Linie bringen"), "alignright", ED, "alignAreasRight()"},
    {22, QT_TRANSLATE_NOOP("ETActionFactory", "Markierte Rahmen oben bündig auf eine Linie bringen"), "aligntop", ED, "alignAreasTop()"},
    {23, QT_TRANSLATE_NOOP("ETActionFactory", "Markierte Rahmen unten bündig auf eine Linie bringen"), "alignbottom", ED, "alignAreasBottom()"},
    {24, QT_TRANSLATE_NOOP("ETActionFactory", "Markierte Rahmen horizontal zentrieren"), "alignmiddle", NO, nullptr},
    {25, QT_TRANSLATE_NOOP("ETActionFactory", "Markierte Rahmen vertikal zentrieren"), "aligncenter", NO, nullptr},
    {26, QT_TRANSLATE_NOOP("ETActionFactory", "Neues Bild"), "newimage", ED, "newImageArea()"},
    {27, QT_TRANSLATE_NOOP("ETActionFactory", "Neuer Text"), "newtext", ED, "newTextArea()"},
    {28, QT_TRANSLATE_NOOP("ETActionFactory", "Löschen"), "deletepicturebin", AC, "clearOrDeleteSelected()"},
    {29, QT_TRANSLATE_NOOP("ETActionFactory", "Speichern"), "save", ED, "save()"},
    {30, QT_TRANSLATE_NOOP("ETActionFactory", "Speichern unter..."), "saveas", ED, "saveAs()"},
    {31, QT_TRANSLATE_NOOP("ETActionFactory", "Ins Bild Zoomen"), "imagezoomin", ED, "zoomIn()"},
    {32, QT_TRANSLATE_NOOP("ETActionFactory", "Aus dem Bild herauszoomen"), "imagezoomout", ED, "zoomOut()"},
    {33, QT_TRANSLATE_NOOP("ETActionFactory", "zur nächsten Seite wechseln"), "forward", ED, "gotoNextDoublePage()"},
    {34, QT_TRANSLATE_NOOP("ETActionFactory", "zur Vorherigen Seite wechseln"), "backward", ED, "gotoPreviousDoublePage()"},
    // 35 and 36 show the wording of their tool tips, which matches icon and slot.
    {35, QT_TRANSLATE_NOOP("ETActionFactory", "Ansicht gegen den Uhrzeigersinn drehen"), "rotateanticlockwise", ED, "rotateDisplayLeft()"},
    {36, QT_TRANSLATE_NOOP("ETActionFactory", "Ansicht im Uhrzeigersinn drehen"), "rotateclockwise", ED, "rotateDisplayRight()"},
    {37, QT_TRANSLATE_NOOP("ETActionFactory", "Vorschau starten"), "expand", ED, "showPreview()"},
    {38, QT_TRANSLATE_NOOP("ETActionFactory", "Zur Produktauswahl wechseln"), "gobacktostart", AC, "raiseHomePage()"},
    {39, QT_TRANSLATE_NOOP("ETActionFactory", "Zum Warenkorb wechseln"), "basket", AC, "raiseOrderFinishScreen()"},
    {40, QT_TRANSLATE_NOOP("ETActionFactory", "Layout speichern"), "savelayout", ED, "saveLayout()"},
    {41, nullptr, "wizard", AC, "startAssistant()"},
    {42, nullptr, "fotoshow", AC, "startBestShow()"},
    {43, QT_TRANSLATE_NOOP("ETActionFactory", "Farbsortierung..."), "imagesorter", NO, nullptr},
    {44, QT_TRANSLATE_NOOP("ETActionFactory", "Bild bearbeiten"), "editimage", ED, "editContent()"},
    {50, QT_TRANSLATE_NOOP("ETActionFactory", "Layout auf die linke Seite legen"), "addbgleft", LC, "setTemplateOnLeftPage()"},
    {51, QT_TRANSLATE_NOOP("ETActionFactory", "Layout auf die rechte Seite legen"), "addbgright", LC, "setTemplateOnRightPage()"},
    {52, QT_TRANSLATE_NOOP("ETActionFactory", "Layout auf die obere Seite legen"), "toallleftpages", LC, "setTemplateOnTopPage()"},
    {53, QT_TRANSLATE_NOOP("ETActionFactory", "Layout auf die untere Seite legen"), "toallrightpages", LC, "setTemplateOnBottomPage()"},
    {54, QT_TRANSLATE_NOOP("ETActionFactory", "Layout auf beide sichtbaren Seiten legen"), "addbgboth", LC, "setTemplateOnBothPages()"},
    {55, QT_TRANSLATE_NOOP("ETActionFactory", "Layout auf alle Seiten legen"), "toallbothpages", LC, "setTemplateOnAllPages()"},
    {56, QT_TRANSLATE_NOOP("ETActionFactory", "Hintergrund auf die linke Seite legen"), "addbgleft", BC, "setTemplateOnLeftPage()"},
    {57, QT_TRANSLATE_NOOP("ETActionFactory", "Hintergrund auf die rechte Seite legen"), "addbgright", BC, "setTemplateOnRightPage()"},
    {58, QT_TRANSLATE_NOOP("ETActionFactory", "Hintergrund auf die obere Seite legen"), "toallleftpages", BC, "setTemplateOnTopPage()"},
    {59, QT_TRANSLATE_NOOP("ETActionFactory", "Hintergrund auf die untere Seite legen"), "toallrightpages", BC, "setTemplateOnBottomPage()"},
    {60, QT_TRANSLATE_NOOP("ETActionFactory", "Hintergrund auf beide sichtbaren Seiten legen"), "addbgboth", BC, "setTemplateOnBothPages()"},
    {61, QT_TRANSLATE_NOOP("ETActionFactory", "Hintergrund auf allen Seiten des Buches legen"), "toallbothpages", BC, "setTemplateOnAllPages()"},
    {63, QT_TRANSLATE_NOOP("ETActionFactory", "Bild als Hintergrund auf aktive Seite legen"), "imgbgonepage", NO, nullptr},
    {64, QT_TRANSLATE_NOOP("ETActionFactory", "Bild als Hintergrund auf beide Seiten legen"), "imggbtwopages", NO, nullptr},
    {65, QT_TRANSLATE_NOOP("ETActionFactory", "Aktuellen Hintergrund löschen (wird weiss)"), "deletepage", ED, "removeBackgroundTemplateOnVisiblePages()"},
    {66, QT_TRANSLATE_NOOP("ETActionFactory", "Inhalt löschen"), "deletebg", ED, "removeThemeFullPageContentOnVisiblePages()"},
    {67, QT_TRANSLATE_NOOP("ETActionFactory", "Hilfsraster"), "showgrid", CE, "setHelplinesInEditor(bool)"},
    {68, QT_TRANSLATE_NOOP("ETActionFactory", "Automatische Bildkorrektur des Labors (empfohlen)"), "abk_off", ED, "setABKOnAreas(bool)"},
    {69, QT_TRANSLATE_NOOP("ETActionFactory", "Rote Augen entfernen"), "removeredeye", NO, nullptr},
    {70, QT_TRANSLATE_NOOP("ETActionFactory", "Aktiven Rahmen weiter nach hinten schieben"), "frametoback", ED, "moveAreaToBack()"},
    {71, QT_TRANSLATE_NOOP("ETActionFactory", "Aktiven Rahmen weiter nach vorne holen"), "frametofront", ED, "moveAreaToFront()"},
    {72, QT_TRANSLATE_NOOP("ETActionFactory", "Alles markieren"), "selectall", AC, "selectAllItemView()"},
    {73, QT_TRANSLATE_NOOP("ETActionFactory", "Markierte hinzufügen"), "addselectedimgs", LS, "addSelectedItems()"},
    {74, QT_TRANSLATE_NOOP("ETActionFactory", "AGB Ausdrucken"), "help_print", NO, nullptr},
    {75, QT_TRANSLATE_NOOP("ETActionFactory", "AGB Speichern"), "save", NO, nullptr},
    {76, QT_TRANSLATE_NOOP("ETActionFactory", "Kassenbon ausdrucken"), "help_print", NO, nullptr},
    {77, QT_TRANSLATE_NOOP("ETActionFactory", "Dateinamen anzeigen"), "showname", CG, "setShowFilenamesInBrowser(bool)"},
    {78, QT_TRANSLATE_NOOP("ETActionFactory", "Bild als Hintergrund oben"), "addbgbottom", OE, "currentImage2BackgroundLeft()"},
    {79, QT_TRANSLATE_NOOP("ETActionFactory", "Bild als Hintergrund links"), "addbgleft", OE, "currentImage2BackgroundLeft()"},
    {80, QT_TRANSLATE_NOOP("ETActionFactory", "Bild als Hintergrund unten"), "addbgtop", OE, "currentImage2BackgroundRight()"},
    {81, QT_TRANSLATE_NOOP("ETActionFactory", "Bild als Hintergrund rechts"), "addbgright", OE, "currentImage2BackgroundRight()"},
    {82, QT_TRANSLATE_NOOP("ETActionFactory", "Bild als Hintergrund auf beiden Seiten"), "addbgboth", OE, "currentImage2BackgroundBoth()"},
    {83, QT_TRANSLATE_NOOP("ETActionFactory", "Als Hintergrundbild setzen"), "addbgboth", OE, "currentImage2BackgroundBoth()"},
    {84, QT_TRANSLATE_NOOP("ETActionFactory", "Markierte Bilder als Collage"), "collageone", OW, "makeCollageBothFromSelected()"},
    {85, QT_TRANSLATE_NOOP("ETActionFactory", "Markierte Bilder als Collage oben"), "collagetop", OW, "makeCollageLeftFromSelected()"},
    {86, QT_TRANSLATE_NOOP("ETActionFactory", "Markierte Bilder als Collage links"), "collageleft", OW, "makeCollageLeftFromSelected()"},
    {87, QT_TRANSLATE_NOOP("ETActionFactory", "Markierte Bilder als Collage rechts"), "collageright", OW, "makeCollageRightFromSelected()"},
    {88, QT_TRANSLATE_NOOP("ETActionFactory", "Markierte Bilder als Collage unten"), "collagebottom", OW, "makeCollageRightFromSelected()"},
    {89, QT_TRANSLATE_NOOP("ETActionFactory", "Markierte Bilder als Collage auf beiden Seiten"), "collageboth", OW, "makeCollageBothFromSelected()"},
    {90, QT_TRANSLATE_NOOP("ETActionFactory", "Sortieren nach Dateiname"), "sortbyname", OW, "sortModelByName()"},
    {91, QT_TRANSLATE_NOOP("ETActionFactory", "Sortieren nach Aufnahmezeitpunkt"), "sortbydate", OW, "sortModelByDate()"},
    {92, QT_TRANSLATE_NOOP("ETActionFactory", "Verzeichnis aktualisieren"), "refresh", OW, "reloadDirectory()"},
    {93, QT_TRANSLATE_NOOP("ETActionFactory", "Verwendung des Bildes im Fotobuch finden"), "findcurrentinbook", OW, "findCurrentInBook()"},
    {94, QT_TRANSLATE_NOOP("ETActionFactory", "Ähnliche finden..."), "searchsimilar_02", OW, "findSimilarForCurrent()"},
    {95, QT_TRANSLATE_NOOP("ETActionFactory", "Bilder und Texte aus dem Internet laden"), "searchweb", ED, "searchImage()"},
    {96, QT_TRANSLATE_NOOP("ETActionFactory", "Markierte Elemente aus der Auswahl entfernen"), "deletepicturebin", AC, "removeRHSCurrentlySelected()"},
    // "Dateiname" sorts by file name and "Aufnahmezeitpunkt" by capture time;
    // tool tip and icon follow the slot.
    {97, QT_TRANSLATE_NOOP("ETActionFactory", "Dateiname"), "sortbyname2", AC, "sortRHSByFilename()"},
    {98, QT_TRANSLATE_NOOP("ETActionFactory", "Aufnahmezeitpunkt"), "sortbydate", AC, "sortRHSByDate()"},
    {99, QT_TRANSLATE_NOOP("ETActionFactory", "Markierte Bilder gegen den UZS drehen"), "rotateanticlockwise", DV, "turnMarkedCCW()"},
    {100, QT_TRANSLATE_NOOP("ETActionFactory", "Markierte Bilder im UZS drehen"), "rotateclockwise", DV, "turnMarkedCW()"},
    {101, QT_TRANSLATE_NOOP("ETActionFactory", "Markiertes Bild auf das Cover"), "dvdcover", DV, "makeMarkedCover()"},
    {102, QT_TRANSLATE_NOOP("ETActionFactory", "Auto-Layout"), "layoutautom", AL, "activateAutoLayout(bool)"},
    {103, QT_TRANSLATE_NOOP("ETActionFactory", "Nächster Layoutvorschlag"), "layoutfire", ED, "triggerAutoLayout()"},
    {104, QT_TRANSLATE_NOOP("ETActionFactory", "Seite für Debugging-Zwecke als C:\\test.pdf abspeichern."), "pdf", ED, "writeCurrentSceneToPdf()"},
    {107, QT_TRANSLATE_NOOP("ETActionFactory", "Textfarbe setzen"), "textcolor", ED, "textColorButtonTriggered()"},
    {111, QT_TRANSLATE_NOOP("ETActionFactory", "Rahmen und Schatten um das Bild bearbeiten..."), "editframe", ED, "editBorder()"},
    {112, QT_TRANSLATE_NOOP("ETActionFactory", "Öffnen"), "open", AC, "loadProjectFromFile()"},
    {123, QT_TRANSLATE_NOOP("ETActionFactory", "zur ersten Seite wechseln"), "firstpage", ED, "gotoFirstDoublePage()"},
    {124, QT_TRANSLATE_NOOP("ETActionFactory", "zur letzten Seite wechseln"), "lastpage", ED, "gotoLastDoublePage()"},
    {125, QT_TRANSLATE_NOOP("ETActionFactory", "Layout der Seite für Debugging-Zwecke anzeigen."), "pdf", ED, "printLayoutOnActivePage()"},
    {127, nullptr, nullptr, ED, "moveAreaUp()"},
    {128, nullptr, nullptr, ED, "moveAreaDown()"},
    {129, nullptr, nullptr, ED, "moveAreaLeft()"},
    {130, nullptr, nullptr, ED, "moveAreaRight()"},
    {131, QT_TRANSLATE_NOOP("ETActionFactory", "Texthintergrundfarbe setzen"), "textbgcolor", ED, "textBGColorButtonTriggered()"},
    {132, QT_TRANSLATE_NOOP("ETActionFactory", "Hintergrundfarbe des Textfeldes setzen"), "textbgcolor", ED, "textboxColorButtonTriggered()"},
    {138, QT_TRANSLATE_NOOP("ETActionFactory", "Rotation der markierte Rahmen angleichen"), "alignrotations", ED, "alignAreaRotation()"},
    {139, QT_TRANSLATE_NOOP("ETActionFactory", "Größe der markierten Rahmen angleichen"), "matchsizes", ED, "matchAreaSizes()"},
    {140, QT_TRANSLATE_NOOP("ETActionFactory", "Eigenschaften des Textfeldes festlegen..."), "textindent", ED, "adjustTextboxMargin()"},
    {142, QT_TRANSLATE_NOOP("ETActionFactory", "Aktiven Rahmen positionieren (Größe, Position und Rotation)"), "turnobjectangle", ED, "framePositioningDialog()"},
    {143, QT_TRANSLATE_NOOP("ETActionFactory", "Seitenzahlen konfigurieren..."), "numberize", ED, "configurePageNumbering()"},
    {144, QT_TRANSLATE_NOOP("ETActionFactory", "Alles markieren"), nullptr, AC, "selectAll()"},
    {145, nullptr, nullptr, ED, "snapToGrid()"},
    {146, QT_TRANSLATE_NOOP("ETActionFactory", "Bearbeiten..."), "combobox_options", NO, nullptr},
    {147, QT_TRANSLATE_NOOP("ETActionFactory", "Weitere Rahmen Einstellungen..."), "combobox_editpicture", NO, nullptr},
    {148, QT_TRANSLATE_NOOP("ETActionFactory", "Weitere Bild Einstellungen..."), "editimage", NO, nullptr},
    {149, QT_TRANSLATE_NOOP("ETActionFactory", "Weitere Text Einstellungen..."), "combobox_textsize", NO, nullptr},
    {150, nullptr, nullptr, ED, "snapToGridLeft()"},
    {151, nullptr, nullptr, ED, "snapToGridRight()"},
    {152, nullptr, nullptr, ED, "snapToGridTop()"},
    {153, nullptr, nullptr, ED, "snapToGridBottom()"},
    {154, QT_TRANSLATE_NOOP("ETActionFactory", "Beenden"), nullptr, MW, "quitRequested()"},
    {156, QT_TRANSLATE_NOOP("ETActionFactory", "Einstellungen..."), nullptr, PD, "exec()"},
    {157, QT_TRANSLATE_NOOP("ETActionFactory", "Programm Update..."), nullptr, HL, "updateEverything()"},
    {158, QT_TRANSLATE_NOOP("ETActionFactory", "Preisliste..."), nullptr, HL, "showPriceList()"},
    {159, QT_TRANSLATE_NOOP("ETActionFactory", "Hilfe..."), nullptr, HL, "showHelp()"},
    {160, QT_TRANSLATE_NOOP("ETActionFactory", "Zum Warenkorb wechseln"), "basket", AC, "raiseOrderFinishScreen()"},
};

// Tool tips that differ from the text.
struct ToolTipRow
{
    int type;
    // Marked for the same context as the action texts, because translatedActionText() translates
    // both; under another context the translation would not be found.
    const char* toolTip;
};

// A type without a row here shows its text as tool tip, see toolTip(). The rows are searched one
// after the other up to the first match, so their order is free and 160 can stand beside 39.
const ToolTipRow toolTipRows[] = {
    {2, QT_TRANSLATE_NOOP("ETActionFactory", "Markierten Bereich ausschneiden")},
    {3, QT_TRANSLATE_NOOP("ETActionFactory", "Markierten Bereich kopieren")},
    {4, QT_TRANSLATE_NOOP("ETActionFactory", "Inhalte aus Zwischenablage einfügen")},
    {5, QT_TRANSLATE_NOOP("ETActionFactory", "Letzte Aktion zurücknehmen")},
    {6, QT_TRANSLATE_NOOP("ETActionFactory", "Letzte zurückgenommene Aktion noch einmal ausführen")},
    {9, QT_TRANSLATE_NOOP("ETActionFactory", "Bild im Uhrzeigersinn drehen")},
    {10, QT_TRANSLATE_NOOP("ETActionFactory", "Bild gegen den Uhrzeigersinn drehen")},
    {11, QT_TRANSLATE_NOOP("ETActionFactory", "Bild im Verzeichnisbaum finden")},
    {12, QT_TRANSLATE_NOOP("ETActionFactory", "Ähnliche finden...")},
    {13, QT_TRANSLATE_NOOP("ETActionFactory", "links ausrichten")},
    {14, QT_TRANSLATE_NOOP("ETActionFactory", "rechts ausrichten")},
    {15, QT_TRANSLATE_NOOP("ETActionFactory", "im Blocksatz ausrichten")},
    {16, QT_TRANSLATE_NOOP("ETActionFactory", "zentriert ausrichten")},
    {17, QT_TRANSLATE_NOOP("ETActionFactory", "Text in Fett")},
    {18, QT_TRANSLATE_NOOP("ETActionFactory", "Text in Schrägschrift")},
    {19, QT_TRANSLATE_NOOP("ETActionFactory", "Text unterstrichen")},
    {20, QT_TRANSLATE_NOOP("ETActionFactory", "Rahmen links ausrichten")},
    {21, QT_TRANSLATE_NOOP("ETActionFactory", "Rahmen rechts ausrichten")},
    {22, QT_TRANSLATE_NOOP("ETActionFactory", "Rahmen oben ausrichten")},
    {23, QT_TRANSLATE_NOOP("ETActionFactory", "Rahmen unten ausrichten")},
    {24, QT_TRANSLATE_NOOP("ETActionFactory", "Rahmen horizontal zentriert ausrichten")},
    {25, QT_TRANSLATE_NOOP("ETActionFactory", "Rahmen vertikal zentriert ausrichten")},
    {31, QT_TRANSLATE_NOOP("ETActionFactory", "Bild vergrößern")},
    {32, QT_TRANSLATE_NOOP("ETActionFactory", "Bild verkleinern")},
    {33, QT_TRANSLATE_NOOP("ETActionFactory", "Zur nächsten Seite wechseln")},
    {34, QT_TRANSLATE_NOOP("ETActionFactory", "Zur vorherigen Seite wechseln")},
    {35, QT_TRANSLATE_NOOP("ETActionFactory", "Ansicht gegen den Uhrzeigersinn drehen")},
    {36, QT_TRANSLATE_NOOP("ETActionFactory", "Ansicht im Uhrzeigersinn drehen")},
    {37, QT_TRANSLATE_NOOP("ETActionFactory", "Vorschau zeigen")},
    {38, QT_TRANSLATE_NOOP("ETActionFactory", "Zurück zur Warenauswahl")},
    {39, QT_TRANSLATE_NOOP("ETActionFactory", "Zur Bestellung")},
    {160, QT_TRANSLATE_NOOP("ETActionFactory", "Zur Bestellung")},
    {55, QT_TRANSLATE_NOOP("ETActionFactory", "Layout auf alle Seiten des Buches legen")},
    {68, QT_TRANSLATE_NOOP("ETActionFactory", "Automatische Bildkorrektur des Labors ein- bzw. ausschalten")},
    {97, QT_TRANSLATE_NOOP("ETActionFactory", "Sortiert die Bilder nach Dateiname")},
    {98, QT_TRANSLATE_NOOP("ETActionFactory", "Sortiert die Bilder nach Aufnahmezeitpunkt")},
    {102, QT_TRANSLATE_NOOP("ETActionFactory", "Automatische Anpassung des Layouts beim Einfügen oder Löschen von Bildern ein- bzw. ausschalten")},
    {103, QT_TRANSLATE_NOOP("ETActionFactory", "Nächsten passenden Layoutvorschlag anwenden")},
    {107, QT_TRANSLATE_NOOP("ETActionFactory", "Textfarbe festlegen")},
    {131, QT_TRANSLATE_NOOP("ETActionFactory", "Texthintergrundfarbe festlegen")},
    {132, QT_TRANSLATE_NOOP("ETActionFactory", "Hintergrundfarbe des Textfeldes festlegen")},
    {138, QT_TRANSLATE_NOOP("ETActionFactory", "Rotation der Rahmen angleichen")},
    {139, QT_TRANSLATE_NOOP("ETActionFactory", "Größe der Rahmen angleichen")},
};

// Key sequences per type: a standard key, or a fixed key combination.
struct ShortcutKey
{
    // UnknownKey means that the combination applies instead; shortcuts() tests this field first.
    QKeySequence::StandardKey standard;
    // Read only when standard is UnknownKey. A default-made combination holds Key_unknown, which
    // stands for no key at all.
    QKeyCombination combination;
};

struct ShortcutRow
{
    int type;
    ShortcutKey first;
    ShortcutKey second; // used where the type has two sequences
    // How many of the two keys shortcuts() takes, counting from first. With 1 the second is
    // ignored, whatever it holds.
    int count = 1;
};

// Which sequence a standard key stands for depends on the platform and is settled in shortcuts(),
// not in the table.
constexpr ShortcutKey standardKey(QKeySequence::StandardKey key)
{
    return {key, QKeyCombination()};
}
constexpr ShortcutKey plainKey(QKeyCombination combination)
{
    return {QKeySequence::UnknownKey, combination};
}
// An entry without any key (72, 112): the unknown key.
constexpr ShortcutKey noKey()
{
    return {QKeySequence::UnknownKey, QKeyCombination()};
}

// 7 and 8 answer to their letter with and without Ctrl. An entry made by noKey() that lies within
// the count becomes an empty sequence: 72 gives a list of one empty sequence, 112 the sequence for
// Open followed by an empty one.
const ShortcutRow shortcutRows[] = {
    {2, standardKey(QKeySequence::Cut), noKey(), 1},
    {3, standardKey(QKeySequence::Copy), noKey(), 1},
    {4, standardKey(QKeySequence::Paste), noKey(), 1},
    {5, standardKey(QKeySequence::Undo), noKey(), 1},
    {6, standardKey(QKeySequence::Redo), noKey(), 1},
    {7, plainKey(Qt::CTRL | Qt::Key_R), plainKey(Qt::Key_R), 2},
    {8, plainKey(Qt::CTRL | Qt::Key_L), plainKey(Qt::Key_L), 2},
    {9, plainKey(Qt::SHIFT | Qt::Key_R), noKey(), 1},
    {10, plainKey(Qt::SHIFT | Qt::Key_L), noKey(), 1},
    {11, plainKey(Qt::CTRL | Qt::SHIFT | Qt::Key_F), noKey(), 1},
    {12, standardKey(QKeySequence::Find), noKey(), 1},
    {17, standardKey(QKeySequence::Bold), noKey(), 1},
    {18, standardKey(QKeySequence::Italic), noKey(), 1},
    {19, standardKey(QKeySequence::Underline), noKey(), 1},
    {28, standardKey(QKeySequence::Delete), noKey(), 1},
    {29, standardKey(QKeySequence::Save), noKey(), 1},
    {31, plainKey(Qt::Key_Plus), noKey(), 1},
    {32, plainKey(Qt::Key_Minus), noKey(), 1},
    {33, standardKey(QKeySequence::MoveToNextPage), noKey(), 1},
    {34, standardKey(QKeySequence::MoveToPreviousPage), noKey(), 1},
    {72, noKey(), noKey(), 1},
    {103, plainKey(Qt::Key_Space), noKey(), 1},
    {111, plainKey(Qt::ALT | Qt::Key_B), noKey(), 1},
    {112, standardKey(QKeySequence::Open), noKey(), 2},
    {127, plainKey(Qt::Key_Up), noKey(), 1},
    {128, plainKey(Qt::Key_Down), noKey(), 1},
    {129, plainKey(Qt::Key_Left), noKey(), 1},
    {130, plainKey(Qt::Key_Right), noKey(), 1},
    {144, standardKey(QKeySequence::SelectAll), noKey(), 1},
    {145, plainKey(Qt::CTRL | Qt::Key_Plus), noKey(), 1},
    {150, plainKey(Qt::CTRL | Qt::Key_Left), noKey(), 1},
    {151, plainKey(Qt::CTRL | Qt::Key_Right), noKey(), 1},
    {152, plainKey(Qt::CTRL | Qt::Key_Up), noKey(), 1},
    {153, plainKey(Qt::CTRL | Qt::Key_Down), noKey(), 1},
    {154, plainKey(Qt::CTRL | Qt::Key_Q), noKey(), 1},
};

// Read by isCheckable() and by the two methods that choose between toggled and triggered. A type
// listed here that is outside the group 13 to 16 is connected by toggled(bool), so its slot can
// take the new state, as setABKOnAreas(bool) does for 68.
const QSet<int> checkableTypes = {13, 14, 15, 16, 17, 18, 19, 67, 68, 69, 77, 102};

// Numbers that stand for no action: asking for one is reported. Every
// other number up to 160 is one the program makes (the cart buttons 39 and
// 160, the colour buttons 131 and 132, the keyboard-only commands, the
// assistant's own picture actions and the group's empty place 62).
bool unknownToCheckableLookup(int type)
{
    static const QSet<int> unknown = {45,  46,  47,  48,  49,  110, 113, 114, 115, 116, 117, 118,
                                      119, 120, 121, 122, 126, 133, 136, 137, 141, 155};
    // The range is tested as well as the set: 161 and -1 are unknown by range, 45 by the set. 62
    // passes, so isCheckable() answers false for it without a line in the log.
    return type > 160 || type < 0 || unknown.contains(type);
}

// Gives null for a number without a row, such as 0, 62 or 105. Callers have to test for it unless
// something else already proves that the row exists.
const ActionRow* actionRow(int type)
{
    // Built on the first call and kept. The hash holds pointers into actionRows, which stay valid
    // because that array lives as long as the program.
    static const QHash<int, const ActionRow*> rows = [] {
        QHash<int, const ActionRow*> byType;
        for (const ActionRow& row : actionRows)
            byType.insert(row.type, &row);
        return byType;
    }();
    return rows.value(type, nullptr);
}

QString translatedActionText(const char* text)
{
    // Rows without a text hold a null pointer, which must not reach translate() as a source text;
    // they give an empty string.
    return text ? QCoreApplication::translate("ETActionFactory", text) : QString();
}

QIcon iconNamed(const QString& name)
{
    // An empty name would otherwise be built into the path icon_.png; an action without an icon
    // name gets an empty icon instead.
    if (name.isEmpty())
        return QIcon();
    // Read when first shown: most actions' icons are not shown at start-up.
    return ETDeferredFileIcon::fromFile(
        ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/editor/icon_%1.png").arg(name)));
}

QString keyAccountText(int key)
{
    return ETKeyAccountTexts::instance()->text(key);
}

} // namespace

// The owner is not made the QObject parent, so deleting it does not delete the factory. It may be
// null: rows for Owner then have no receiver, and rows for OwnerElseEditor go to the editor
// controller.
ETActionFactory::ETActionFactory(QObject* owner)
    : QObject(nullptr)
    , m_owner(owner)
{
}

// 41 and 42 take their wording from elsewhere and are handled before the table. The text is worked
// out anew on each call, but an action already made keeps the wording it was given. A type without
// a row and a row with a null text both give an empty string.
QString ETActionFactory::text(int type) const
{
    if (type == 41) {
        ETActionContext* context = ETActionContext::instance();
        // Outside mode 2, which includes the 5 that stands for no current mode, the fixed wording
        // is used. In mode 2 the text key is 4 with a photo book open in the editor and 14
        // otherwise.
        if (context->currentProgramMode() != 2)
            return tr("Fotoauswahl Assistenten starten ...");
        return keyAccountText(context->editorProductKind() == ProductKindPhotoBook ? 4 : 14) + QStringLiteral("...");
    }
    if (type == 42)
        return keyAccountText(8) + QStringLiteral("...");
    const ActionRow* row = actionRow(type);
    return row ? translatedActionText(row->text) : QString();
}

// Looks at the key account text for 42 first, then the table, then text(). The last step gives 41
// its composed wording as tool tip too.
QString ETActionFactory::toolTip(int type) const
{
    if (type == 42)
        return keyAccountText(9) + QStringLiteral("...");
    for (const ToolTipRow& row : toolTipRows) {
        if (row.type == type)
            return translatedActionText(row.toolTip);
    }
    return text(type);
}

// Gives the bare name and not a path; icon() and iconFileInfo() both build the file name
// icon_<name>.png from it, so a change of that pattern concerns both.
QString ETActionFactory::iconName(int type) const
{
    const ActionRow* row = actionRow(type);
    return row && row->icon ? QString::fromLatin1(row->icon) : QString();
}

QFileInfo ETActionFactory::iconFileInfo(int type) const
{
    return QFileInfo(ETPlatformIndependent::instance()->resourcePath(
        QStringLiteral("icons/editor/icon_%1.png").arg(iconName(type))));
}

QIcon ETActionFactory::icon(int type) const
{
    return iconNamed(iconName(type));
}

// The key sequences in the form setShortcuts() takes, the first being the primary one. 7 has a
// count of 2 and gives Ctrl+R and R; 9 gives Shift+R alone. A type without a row gives an empty
// list.
QList<QKeySequence> ETActionFactory::shortcuts(int type) const
{
    QList<QKeySequence> keys;
    for (const ShortcutRow& row : shortcutRows) {
        if (row.type != type)
            continue;
        for (const ShortcutKey& key : {row.first, row.second}) {
            // Stops once count keys are taken. Without it the types with a single key would get an
            // empty second sequence from the noKey() in their row.
            if (keys.size() == row.count)
                break;
            if (key.standard != QKeySequence::UnknownKey) {
                // A platform may bind several sequences to a standard key, or none. The first is
                // taken; where there is none an empty sequence keeps the place, so the list still
                // has count entries.
                const QList<QKeySequence> standard = QKeySequence::keyBindings(key.standard);
                keys.append(standard.isEmpty() ? QKeySequence() : standard.first());
            } else {
                // Key_unknown is what noKey() leaves in the combination. It is turned into an
                // empty sequence, so that no shortcut is set on an unknown key.
                keys.append(key.combination.key() == Qt::Key_unknown ? QKeySequence() : QKeySequence(key.combination));
            }
        }
    }
    return keys;
}

// Asks with make set, so the context may create the object for this call. createAction(type)
// avoids that by calling receiverOf() with false.
QObject* ETActionFactory::receiver(int type) const
{
    return receiverOf(type, true);
}

// Resolves the receiver named in the type's row. With make unset, null can also mean that the
// object has not been made yet, and the caller has to arrange for a later lookup.
QObject* ETActionFactory::receiverOf(int type, bool make) const
{
    const ActionRow* row = actionRow(type);
    if (!row)
        return nullptr;
    ETActionContext* context = ETActionContext::instance();
    switch (row->receiver) {
    case ETActionContext::NoReceiver:
        return nullptr;
    // The owner is handed out as it is, null included; nothing takes its place for these rows.
    case ETActionContext::Owner:
        return m_owner;
    case ETActionContext::OwnerElseEditor:
        // An owner goes before the editor: 78 to 83 are sent to it, and reach the editor
        // controller only when there is no owner.
        if (m_owner)
            return m_owner.data();
        return make ? context->receiver(ETActionContext::EditorController)
                    : context->existingReceiver(ETActionContext::EditorController);
    // Both preference objects come from their own instance() and not from the context, so make
    // plays no part for them and an installed context is not asked.
    case ETActionContext::EditorPreferences:
        return ETConfigEditor::instance();
    case ETActionContext::GeneralPreferences:
        return ETConfigGeneral::instance();
    default:
        return make ? context->receiver(row->receiver) : context->existingReceiver(row->receiver);
    }
}

// Gives the signature in the form the string-based connect() expects: 29 becomes 1save() and 90
// becomes 2sortModelByName(). Empty when the type has no row or no slot. Callers have to hold the
// returned array for as long as they use its constData().
QByteArray ETActionFactory::slot(int type) const
{
    const ActionRow* row = actionRow(type);
    if (!row || !row->slot)
        return QByteArray();
    // The toolkit's marks: "1" a slot, "2" a signal (what SLOT() and SIGNAL() add).
    const bool isSignal = type >= 90 && type <= 92;
    // 90 to 92 name signals of the owner, so triggering the action emits them there. With the
    // wrong mark connect() would search among the wrong kind of methods and make no connection.
    return QByteArray(isSignal ? "2" : "1") + row->slot;
}

// A number that stands for no action is logged and treated as not checkable, so a wrong number
// shows up in the log without stopping the caller.
bool ETActionFactory::isCheckable(int type) const
{
    if (unknownToCheckableLookup(type)) {
        qCDebug(zelkLog).nospace() << "No such action type: " << type;
        return false;
    }
    return checkableTypes.contains(type);
}

// Asked by createAction(type) for checkable types alone; the types not named here start unchecked.
bool ETActionFactory::isInitiallyChecked(int type) const
{
    switch (type) {
    // Left alignment stands for the whole group 13 to 16, which so begins with exactly one member
    // checked.
    case 13:
        return true;
    // 67 and 77 read the same preferences object that receives their command in the table, so the
    // check mark begins in line with the setting.
    case 67:
        return ETConfigEditor::instance()->helplinesInEditor();
    case 77:
        return ETConfigGeneral::instance()->showFilenamesInBrowser();
    default:
        return false;
    }
}

// The four types have neither receiver nor slot in the table, so triggering them runs no command
// of its own.
bool ETActionFactory::hasMenu(int type) const
{
    return type >= 146 && type <= 149;
}

// 1 for the text alignments 13 to 16, 0 for no group. The answer also decides the signal: members
// are connected by triggered, the other checkable types by toggled.
int ETActionFactory::exclusiveGroup(int type) const
{
    return type >= 13 && type <= 16 ? 1 : 0;
}

int ETActionFactory::menuGroup(int type) const
{
    // 146 to 149 become 28 to 31, so 148 gives 28 + 2 = 30. All other types share 36.
    return hasMenu(type) ? 28 + (type - 146) : 36;
}

// Makes the action for a type with the values of the tables. It comes back without a parent, so
// whoever asks for it has to see to its ownership.
QAction* ETActionFactory::createAction(int type) const
{
    // 0 is the separator. It returns before the lookups and so gets no shortcuts, no object name
    // and no entry in the logger.
    if (type == 0) {
        auto* separator = new QAction(nullptr);
        separator->setSeparator(true);
        return separator;
    }
    // Held in a local because the slot pointer passed on below points into it.
    const QByteArray slotSignature = slot(type);
    // A receiver made on first use is not made for the action: the action
    // finds it when triggered.
    QObject* target = receiverOf(type, false);
    // With a null target the overload leaves the table's command unconnected. That happens both
    // for types without a command and for receivers not made yet; the slot signature tells the two
    // apart at the end.
    QAction* action = createAction(type, text(type), toolTip(type), iconName(type), target,
                                   slotSignature.isEmpty() ? nullptr : slotSignature.constData(),
                                   Qt::DirectConnection);
    if (isCheckable(type)) {
        action->setCheckable(true);
        // A receiver that exists is connected by now, so for a type connected by toggled a check
        // mark set here calls the slot at once. For 67 and 77 this passes on the value just read
        // from the same preferences. 13 is connected by triggered, which setChecked() does not
        // emit.
        action->setChecked(isInitiallyChecked(type));
    }
    // Connected after the initial check state: setting it is no command of
    // the user and does not make the receiver.
    if (!target && !slotSignature.isEmpty())
        connectWhenTriggered(action, type);
    return action;
}

// Connects the action to a function that finds the receiver through the context each time it runs.
// The type must have a row: createAction(type) calls this only with a slot signature that is not
// empty, which proves it.
void ETActionFactory::connectWhenTriggered(QAction* action, int type) const
{
    const ActionRow* row = actionRow(type);
    // The receivers excluded here do not come from the context, so a later lookup there could not
    // find them. A row for Owner in a factory without an owner therefore stays without a command.
    const bool fromContext = row->receiver != ETActionContext::NoReceiver && row->receiver != ETActionContext::Owner
                             && row->receiver != ETActionContext::EditorPreferences
                             && row->receiver != ETActionContext::GeneralPreferences;
    // Where there is an owner, an OwnerElseEditor command belongs to it, and a connection to the
    // editor controller must not be added.
    if (!fromContext || (row->receiver == ETActionContext::OwnerElseEditor && m_owner))
        return;
    // OwnerElseEditor is a rule that receiverOf() resolves, not an object the context is asked
    // for. Without an owner it comes down to the editor controller, and that is the kind looked up
    // later.
    const ETActionContext::Receiver kind =
        row->receiver == ETActionContext::OwnerElseEditor ? ETActionContext::EditorController : row->receiver;
    // The signature without the toolkit's mark of a slot.
    const QByteArray signature = QMetaObject::normalizedSignature(slot(type).constData() + 1);
    // Everything is captured by value and the factory is not captured, so the action goes on
    // working after the factory is gone.
    const auto invoke = [kind, signature, type](bool checked) {
        // receiver() and not existingReceiver(): the command is the moment at which the object may
        // be made. As the lookup is repeated on each run, a context installed after the action was
        // made is used as well.
        QObject* target = ETActionContext::instance()->receiver(kind);
        // Without an object of this kind, as before a context is installed, the command does
        // nothing.
        if (!target)
            return;
        // The lookup compares signatures as text, which is why the signature was normalised
        // beforehand. It finds signals as well as slots.
        const int index = target->metaObject()->indexOfMethod(signature.constData());
        if (index < 0) {
            qWarning().nospace() << "Action " << type << ": " << target->metaObject()->className() << " has no "
                                 << signature.constData();
            return;
        }
        const QMetaMethod method = target->metaObject()->method(index);
        // The arguments have to fit the method: setABKOnAreas(bool) gets the check state, undo()
        // gets nothing. Both run directly, before the action's signal returns.
        if (method.parameterCount() == 1)
            method.invoke(target, Qt::DirectConnection, Q_ARG(bool, checked));
        else
            method.invoke(target, Qt::DirectConnection);
    };
    // A member of an exclusive group reports no toggle when chosen while
    // checked; its command runs on every choice all the same.
    if (checkableTypes.contains(type) && !exclusiveGroup(type))
        connect(action, &QAction::toggled, action, invoke);
    else
        connect(action, &QAction::triggered, action, [invoke](bool checked) { invoke(checked); });
}

// Builds an action from parts the caller chooses, so text, icon, receiver and slot may differ from
// the table; the shortcuts still come from it by type. slot needs its leading mark, as slot()
// gives it. If receiver or slot is null, the passed command is not connected. Each branch makes an
// action, so the result is never null.
QAction* ETActionFactory::createAction(int type, const QString& text, const QString& toolTip,
                                       const QString& iconName, QObject* receiver, const char* slot,
                                       Qt::ConnectionType connection) const
{
    QAction* action = nullptr;
    ETAppearanceConfig* appearance = ETAppearanceConfig::instance();
    // The colour types have two connections: colorButtonTriggered carries a QColor* to the editor
    // controller here, and the shared part at the end connects triggered to the slot passed in,
    // which takes no colour in the table.
    if (type == 107 || type == 131 || type == 132) {
        auto* colorButton = new ETColorSelectionButton(text, QStringLiteral("icon_%1.png").arg(iconName), nullptr,
                                                       type != 107);
        // Asked for through receiver(), so making one of these actions can also make the editor
        // controller, unlike the lookup in createAction(type).
        if (QObject* editor = ETActionContext::instance()->receiver(ETActionContext::EditorController)) {
            const char* colorSlot = type == 107   ? SLOT(textColorButtonTriggered(QColor*))
                                    : type == 131 ? SLOT(textBGColorButtonTriggered(QColor*))
                                                  : SLOT(textboxColorButtonTriggered(QColor*));
            connect(colorButton, SIGNAL(colorButtonTriggered(QColor*)), editor, colorSlot);
        }
        action = colorButton;
    } else if (type == 105) {
        auto* lightAction = new QWidgetAction(nullptr);
        // The context may offer no light; the action is then made all the same, without a default
        // widget.
        if (QWidget* light = ETActionContext::instance()->createQualityLight())
            lightAction->setDefaultWidget(light);
        action = lightAction;
    } else if (type == 160 && appearance->longCartButton()) {
        auto* cartAction = new QWidgetAction(nullptr);
        auto* button = new QToolButton;
        // The icon comes from the row of 160 and not from the iconName passed in, while the text
        // is the caller's.
        button->setIcon(icon(160));
        button->setText(text);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Decides on which side of the text the icon stands.
        button->setLayoutDirection(appearance->cartButtonRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        if (receiver && slot)
            connect(button, SIGNAL(clicked(bool)), receiver, slot, connection);
        // The action takes ownership of the button, which is why the button was made without a
        // parent.
        cartAction->setDefaultWidget(button);
        cartAction->setText(text);
        action = cartAction;
        receiver = nullptr; // the button carries the connection
    } else {
        action = new QAction(text, nullptr);
        action->setIcon(iconNamed(iconName));
    }
    // From here on the special actions and the plain one are treated alike.
    action->setToolTip(toolTip);
    action->setShortcuts(shortcuts(type));
    // The keys work while the window that holds the action is active, without a certain widget
    // having the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setIconVisibleInMenu(false);
    if (receiver && slot) {
        // toggled(bool) hands the new state to the slot and is also emitted when code changes the
        // state. Members of the exclusive group use triggered, which comes with every choice by
        // the user. connectWhenTriggered() makes the same distinction, and the two have to stay in
        // step.
        if (checkableTypes.contains(type) && !exclusiveGroup(type))
            connect(action, SIGNAL(toggled(bool)), receiver, slot, connection);
        else
            connect(action, SIGNAL(triggered()), receiver, slot, connection);
    }
    // The letter A and the number, so the action for saving is A29. The name is set before
    // registering, so the logger is handed an action that already has it.
    action->setObjectName(QStringLiteral("A%1").arg(type));
    ETLogger::instance()->registerAction(action);
    return action;
}

// Makes an action for the keyboard alone: it gets the type's shortcuts and command, but no text,
// icon, tool tip or check state. It carries the same object name as the full action of the type.
QAction* ETActionFactory::createShortcutAction(int type) const
{
    auto* action = new QAction(nullptr);
    action->setShortcuts(shortcuts(type));
    action->setShortcutContext(Qt::WindowShortcut);
    // receiver() may make the object right here. There is no later lookup as in
    // createAction(type): if the object is missing now, the action stays without a command.
    QObject* target = receiver(type);
    const QByteArray slotSignature = slot(type);
    // triggered() is connected without an argument, so this suits types whose slot takes none,
    // such as the arrow keys 127 to 130.
    if (target && !slotSignature.isEmpty())
        connect(action, SIGNAL(triggered()), target, slotSignature.constData());
    action->setObjectName(QStringLiteral("A%1").arg(type));
    ETLogger::instance()->registerAction(action);
    return action;
}
