#pragma once

#include "ETOfflineTextDocument.h"
#include "ETPhotoFunAbstractTextArea.h"
#include "ETTextDocumentBuilder.h"
#include "ETTextOutline.h"

#include <QColor>
#include <QFont>
#include <QPair>
#include <QTextCharFormat>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <optional>

class ETTextAreaView;

// A free text on a page: a rich-text document with its outline, text box
// colour, spine-text and page-number flags and the range of text sizes the
// editor offers for it. Editing happens in the canvas item, which shows the
// document itself; the formatting slots forward to it.
class ETPhotoFunText : public ETPhotoFunAbstractTextArea
{
    Q_OBJECT

public:
    // A text made by an edit, a template, a spine text or a page number.
    // An empty html makes a new text that takes the editor's text settings.
    ETPhotoFunText(const ETPhotoFunPosition& position, int changeable, const QString& html, int isSpineText);
    // A text read from a project or an SVG page; the whole text starts at size 56.
    // Its document is built when something first needs it (see buildDocument).
    ETPhotoFunText(ETPhotoFunPage* page, const QRect& rect, int rotation, int isSpineText);
    ~ETPhotoFunText() override;

    void clearContent() override;
    // The text fits: the area is at least as tall as the document.
    bool isAcceptable() const override;
    bool isEmpty() const override;
    bool isText() const override { return true; }
    ETMementoArea* createMemento() override;
    // Puts the HTML back as it was stored, without applying the outline again.
    void setMemento(const ETMementoArea* memento) override;
    uint areaType() const override { return TEXTAREA; }
    QString toHtml() const override;
    // The HTML as the text shows: a paragraph that takes its alignment from
    // the text's default (the toolkit's HTML leaves that out) names it. For
    // the project file, which reads a paragraph without one as flush left.
    QString htmlAsShown() const;
    void setHtml(const QString& html) override;
    bool isSpineText() const override { return myIsSpineText != 0; }
    QString toPlainText() const override;
    QTextDocument* document() const override;

    // A text read from a file keeps its stored HTML until its document is
    // first needed: importing and laying out every text of a large book
    // would otherwise take most of its opening time. A text already built
    // takes the HTML at once, as setHtml does.
    void setStoredHtml(const QString& html);
    // False while a read text still waits for its document.
    bool hasDocument() const { return !myDocumentPending; }
    // Builds a read text's document from its stored HTML, as reading it
    // at once would have, and hands it to the canvas item; a resizable
    // text taller than its area grows the area now. Only on the thread
    // that owns the text.
    void buildDocument();
    // Has the builder's worker build the stored HTML's document now, while
    // the rest of the file is read; buildDocument() then takes it (waiting
    // for it if need be), the same document as built here.
    void buildAhead(ETTextDocumentBuilder* builder);

    // The space between the box and the letters (the document's margin,
    // in the document's units); project files keep it, the HTML does not.
    qreal documentMargin() const;
    // Sets that space now, or for a read text waiting for its document,
    // when the document is built.
    void setDocumentMargin(qreal margin);

    virtual bool isPageNumber() const { return myIsPageNumber != 0; }
    // The text is shown centred between the top and the bottom of its box.
    bool isVerticallyCentered() const { return myVerticallyCentered; }
    void setVerticallyCentered(bool on);
    void setPageNumber(bool on) { myIsPageNumber = on ? 1 : 0; }
    // A layout's sample text ("Titel", "Ein Text zum Bild") stands in the box
    // until the user writes his own: the editor shows it, while the text still
    // reads so the area counts as empty and orders print nothing of it.
    QString placeholderText() const { return myPlaceholderText; }
    void setPlaceholderText(const QString& plainText) { myPlaceholderText = plainText; }
    // The text still reads as its layout's sample text.
    bool showsPlaceholder() const;

    ETTextOutline outline() const { return myOutline; }
    void setOutline(const ETTextOutline& outline);
    // Draws the stored outline around every letter (a transparent pen when off).
    void applyOutline();
    QColor backgroundColor() const { return myBackgroundColor; }
    void setBackgroundColor(const QColor& colour);
    QPair<int, int> textSizeRange() const { return qMakePair(myMinimumTextSize, myMaximumTextSize); }
    void setTextSizeRange(int minimum, int maximum);
    // The range the editor offers for several texts: the largest minimum and
    // the smallest maximum, starting from (0, 1000); -1 means no limit.
    static QPair<int, int> combinedTextSizeRange(const QList<ETPhotoFunText*>& texts);

    // Whole-text formats: characters, block character format and the
    // document's default font change together.
    void setWholeTextPointSize(int size);
    void setWholeTextFamily(const QString& family);
    void setWholeTextBold(bool on);
    void setWholeTextItalic(bool on);
    void setWholeTextUnderline(bool on);
    // Colours the characters only and notifies nothing.
    void setWholeTextColor(const QColor& colour);
    // Lays the colour behind every letter (none for an invalid colour); the
    // characters only, notifies nothing.
    void setWholeTextBackground(const QColor& colour);
    // Aligns every block; notifies nothing.
    void setWholeTextAlignment(Qt::Alignment alignment);

    // Font sizes of template and SVG texts in this program's size unit:
    // every "font-size:Npt" with one to three digits becomes trunc(N * 2.65).
    static QString scaleFontSizes(const QString& html);
    // Lays a document out on a 72-dpi device, the resolution stored texts were measured at.
    static void layOutAt72Dpi(QTextDocument* document);

public slots:
    // The document changed: a text taller than its area grows it downward when it may.
    void contentChanged();
    void toggleTextBold(bool on, bool wholeArea);
    void toggleTextBold(bool on) { toggleTextBold(on, false); }
    void toggleTextItalics(bool on, bool wholeArea);
    void toggleTextItalics(bool on) { toggleTextItalics(on, false); }
    void toggleTextUnderlined(bool on, bool wholeArea);
    void toggleTextUnderlined(bool on) { toggleTextUnderlined(on, false); }
    void setTextAlignment(Qt::AlignmentFlag alignment, bool wholeArea);
    void setTextAlignment(Qt::AlignmentFlag alignment) { setTextAlignment(alignment, false); }
    void setTextMargin(qreal width, bool wholeArea);
    void setTextMargin(qreal width) { setTextMargin(width, false); }
    void setTextFamily(QString family, bool wholeArea);
    void setTextFamily(QString family) { setTextFamily(family, false); }
    void setTextSize(uint size, bool wholeArea);
    void setTextSize(uint size) { setTextSize(size, false); }
    void setTextColor(QColor colour, bool wholeArea);
    void setTextColor(QColor colour) { setTextColor(colour, false); }
    void setTextBGColor(QColor colour);
    void spellCheckArea();
    void setDefaultFont(QFont font);

private:
    // The editing side of the canvas item; null without a canvas.
    ETTextAreaView* textView() const;
    void setUpItem();
    ETAreaView* createView() override;
    void takeEditorSettings();
    void limitSizeOnCovers();
    // Texts written by older versions mark bold as weight 600, which now
    // reads as demi-bold: such letters become bold.
    static void makeOldBoldBold(QTextDocument* document);
    // The numbers of the paragraphs whose own alignment is flush left, which
    // the HTML leaves out; and those paragraphs of HTML read back set flush
    // left again.
    static QList<int> leftAlignedBlocks(const QTextDocument* document);
    static void alignBlocksLeft(QTextDocument* document, const QList<int>& blocks);
    static void applyOutline(QTextDocument* document, const ETTextOutline& outline);
    // The steps of importing read HTML, on whichever thread makes the document.
    // A negative margin leaves the document's own.
    static void fillReadDocument(QTextDocument* document, const QString& html, const ETTextOutline& outline,
                                 qreal margin);
    // The width a read text is laid out at: its area's where a canvas shows it.
    qreal readLayoutWidth() const;
    // Takes a document built ahead as its own, as if built here.
    void takeReadDocument(ETOfflineTextDocument* document);
    // Merges the format into every character and the block character format.
    void mergeWholeText(const QTextCharFormat& format);
    // The same, then the document's default font changes alike and a content change is notified.
    void changeWholeText(const QTextCharFormat& change, const std::function<void(QFont&)>& adjustFont);

    int myIsSpineText = 0;
    QColor myBackgroundColor;
    int myIsPageNumber = 0;
    bool myVerticallyCentered = false;
    QString myPlaceholderText;
    ETTextOutline myOutline{false, QColor(), 1};
    int myMinimumTextSize = -1;
    int myMaximumTextSize = -1;
    // None while the document is pending: a read text gets the document
    // built ahead, or its own when it is built here.
    std::unique_ptr<ETOfflineTextDocument> myDocument;
    // The document being built ahead, with the outline it is built with.
    std::shared_ptr<ETTextDocumentBuilder::Ticket> myTicket;
    ETTextOutline myAheadOutline{false, QColor(), 1};
    bool myDocumentPending = false;
    std::optional<QString> myStoredHtml;
    // The margin a read text's document is built with; negative: its own.
    qreal myStoredMargin = -1.0;
};
