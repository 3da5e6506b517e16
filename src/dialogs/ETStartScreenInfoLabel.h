#pragma once

#include <QColor>
#include <QLabel>
#include <QStringList>

#include <optional>

// The text box of the start screen that describes the start button under
// the mouse pointer. Each button's info text is stored under the button's
// number; entering a button shows its text (a bold heading over the body),
// leaving it empties the box. Text syntax: "@br@" is a line break, the
// first "@" separates the heading from the body.
class ETStartScreenInfoLabel : public QLabel
{
    Q_OBJECT

public:
    // The start screen passes no background colour.
    ETStartScreenInfoLabel(QWidget* parent, const QColor* background = nullptr);

    // Colours the owner sets before it inserts texts; null: no background.
    void setBackgroundColor(const QColor* colour);
    void setTextColor(const QColor& colour) { m_textColor = colour; }
    std::optional<QColor> backgroundColor() const { return m_background; }
    QColor textColor() const { return m_textColor; }

    // Inserts a text at the index; the texts from there on move up by one.
    // An index outside 0 to the number of texts is refused with a warning.
    void insertText(int index, const QString& text);
    QStringList texts() const { return m_texts; }
    // Whether a button's text is being shown.
    bool isShown() const { return m_shown; }

public slots:
    void displayText(int index);
    void clearText();
    // Shows the text of the button; while a text is shown only the colours
    // are applied again, so the first button's text stays until clearText().
    void setCurrentText(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColors();

    QStringList m_texts;
    QString m_emptyText;
    bool m_shown = false;
    std::optional<QColor> m_background;
    QColor m_textColor = QColor(0, 0, 0);
};
