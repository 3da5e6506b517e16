#pragma once

#include "ETAreaView.h"
#include "ETGraphicsItem.h"
#include "ETTextAreaView.h"

#include <QColor>
#include <QFont>
#include <QGraphicsTextItem>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <functional>

class ETPhotoFunText;
class QGraphicsSceneContextMenuEvent;
class QMimeData;
class QTextCursor;

// The editable text item of a text area and of a page number: it shows and
// edits the area's own document in place, paints the area's background, a
// placeholder for empty texts and a warning when the text does not fit,
// applies the editor's formatting to the selection or the whole text, takes
// the editor's keys and the clipboard while it has the focus, and marks
// misspelt words with a correction menu. It is the text area's view and
// editing side.
class ETGraphicsItemText : public QGraphicsTextItem, public ETGraphicsItem, public ETAreaView, public ETTextAreaView
{
    Q_OBJECT

public:
    explicit ETGraphicsItemText(ETPhotoFunArea* area, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override { return myBoundingRect; }
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    ETPhotoFunArea* area() const override;
    QRectF itemRect() const override { return myBoundingRect; }
    virtual QSize size() const { return mySize; }
    // The rectangle from the item's origin: the area's size, at least the
    // document's text width wide.
    virtual void updateBoundingRect();
    // Takes the area's size and text width, renews the too-small tooltip.
    void updateContent() override;
    // Origin on the area's top-left corner, turned about its centre; z = the area's z.
    void updatePosition() override;
    QGraphicsItem* graphicsItem() override { return this; }
    ETTextAreaView* textView() override { return this; }
    void removeFromScene() override;
    void setItemTransform(const QTransform& transform) override;
    // The position hook's older name.
    void updateGeometry() { updatePosition(); }

    // Starts showing the area's document; a text read from a file hands
    // it over when it is built (until then the item keeps its size and
    // position but has no text).
    void takeDocument() override;
    void setTextCursor(const QTextCursor& cursor) override { QGraphicsTextItem::setTextCursor(cursor); }
    // A text read from a file builds its document now (it may still grow its area).
    void needDocument() const;

    // The position of the document shown at the point (item coordinates,
    // fuzzy hit, a vertically centred text's shift taken into account); -1
    // when none.
    int documentPositionAt(const QPointF& point) const;
    // The margin of the frame holding the end of the document.
    double textMargin() const override;
    // Inserts rich text at the cursor; checks the spelling when that is on.
    virtual void insertHtml(const QString& html);
    // Marks every misspelt word of the text. A check that runs longer than a
    // second shows its progress in a modal window ("Rechtschreibprüfung")
    // whose cancel button stops it (the cursor position after each word, at
    // most about a hundred times); the check stops when the item goes.
    void spellCheckArea() override;
    // The older name of the whole-text check.
    void spellCheck() { spellCheckArea(); }
    using ProgressReporter = std::function<bool(int position, int maximum)>;
    // Tests watch the whole-text check's steps and return false to stop it
    // (null: the default, the progress window).
    static void setProgressReporterForTesting(ProgressReporter reporter);
    // Tests choose how long the check runs before its progress window opens
    // (a negative value: the program's own delay).
    static void setProgressWindowDelayForTesting(int milliseconds);
    // Checks and marks up to four words from two words before the cursor.
    void spellCheckAroundCursor();
    // Removes every spell mark.
    void clearSpellMarks();
    // A format without spell marks: wave underline single, spell-check
    // underline none, underline colour the foreground's.
    static QTextCharFormat cleanedFormat(const QTextCharFormat& format);
    // Whether a letter of the selection carries a spell mark.
    static bool carriesMark(const QTextCursor& word);

    // The correction menu of a misspelt word: the suggestions, then a
    // separator when there are any, "add" and "ignore".
    struct SpellMenuEntry
    {
        enum Kind { Suggestion, Learn, Ignore, Separator };
        Kind kind;
        QString text;
    };
    static QList<SpellMenuEntry> spellMenuEntries(const QString& word, const QStringList& suggestions);
    // Applies the chosen entry (null: nothing) to the word under the cursor.
    void applySpellMenuChoice(const SpellMenuEntry* choice, QTextCursor word, const QTextCharFormat& format);

    // Pastes as the editor does: rich text, else HTML, else plain text, each
    // with its white space simplified (line breaks go).
    void insertFromMimeData(const QMimeData* data);
    // Hands the undo and redo actions to the document (true) or back to the editor.
    void connectUndoRedo(bool toDocument);
    // Takes back (or brings back) a step of the text's own history; without
    // one, a step of the editor's history.
    void undoOrRedo(bool undo);

public slots:
    void recalcSize() {}
    void textBold(bool on, bool wholeArea) override;
    void textBold(bool on) { textBold(on, false); }
    void textItalics(bool on, bool wholeArea) override;
    void textItalics(bool on) { textItalics(on, false); }
    void textUnderlined(bool on, bool wholeArea) override;
    void textUnderlined(bool on) { textUnderlined(on, false); }
    void setAlignment(Qt::Alignment alignment, bool wholeArea) override;
    void setAlignment(Qt::Alignment alignment) { setAlignment(alignment, false); }
    void setTextFamily(QString family, bool wholeArea) override;
    void setTextFamily(QString family) { setTextFamily(family, false); }
    void setTextSize(uint size, bool wholeArea) override;
    void setTextSize(uint size) { setTextSize(size, false); }
    void setColor(QColor colour, bool wholeArea) override;
    void setColor(QColor colour) { setColor(colour, false); }
    void setBGColor(QColor colour, bool wholeArea) override;
    void setBGColor(QColor colour) { setBGColor(colour, false); }
    // The older name of setBGColor.
    void setBackgroundColor(const QColor& colour, bool wholeArea) { setBGColor(colour, wholeArea); }
    void setTextMargin(qreal width, bool wholeArea) override;
    void setTextMargin(qreal width) { setTextMargin(width, false); }
    // Drops the selection inside the text, keeping the cursor's format.
    void clearTextSelection();
    // The correction menu on a misspelt word, else the editor's menu; the
    // event position is in item coordinates.
    virtual void showContextMenu(QGraphicsSceneContextMenuEvent* event);
    void selectAll();

protected:
    // Events and input queries reach the text: a read text is built first
    // (every event handler below is reached through sceneEvent).
    bool sceneEvent(QEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ETPhotoFunText* textArea() const;
    // How far down the document is drawn: half the free height of a
    // vertically centred text, else 0.
    double documentShift() const;
    // True while the area is a read text that has not built its document.
    bool waitsForDocument() const;
    void applyEditorDefaults();
    // Runs the change on a copy of the cursor (over the whole text when
    // wholeArea) and sets the cursor back, without selection after a whole-text change.
    void changeAtCursor(bool wholeArea, const std::function<void(QTextCursor&)>& change);
    void markWord(QTextCursor& word);
    void unmarkWord(QTextCursor& word);
    bool checkWord(QTextCursor& word);
    void showCursorFormat();
    // An empty text has no letters to take a size from: the letters typed
    // into it come in the size the text tools show for it, the editor's
    // text size, and the tools show that size once the text is emptied.
    void typeInEditorSize();
    // A step of the editor's history, asked for while the text has the keyboard.
    void takeEditorStep(bool undo);
    // Letters typed where the user clicked into a text take the format of
    // the text there: a format left waiting at the cursor for the letters
    // to come (one set while the text was still empty, when a layout laid
    // it out, or one chosen before the click) is dropped.
    void takeFormatOfClickedText();
    // Selects the whole text while it is still its layout's sample, so that
    // the next letters or a paste replace it.
    void selectUntouchedSample();
    void setEditingInteraction(bool keyboard);

    ETPhotoFunArea* myArea;
    QSize mySize{-1, -1};
    bool mySpellMenuOpen = false;
    bool myEditorMenuOpen = false;
    bool mySpellCheckPending = false;
    // Set while the whole-text check shows its progress window.
    bool myCheckWindowOpen = false;
    QRectF myBoundingRect;
    QFont myPlaceholderFont;
    QColor myTextColor;
    QTextBlockFormat myBlockFormat;
};
