/*
 * Keeps a list of info texts and shows one at a time in a label with rounded corners. The owner
 * fills the list with insertText() and then drives the box with setCurrentText() and clearText();
 * m_shown, set by the first and reset by the second, decides whether a new text may replace the
 * old one. displayText() does the formatting and raises the label above its siblings for a text or
 * lowers it for an empty one.
 */
#include "ETStartScreenInfoLabel.h"

#include <QDebug>
#include <QRegion>
#include <QResizeEvent>

namespace {

// Number of empty texts the label starts with.
constexpr int InitialTexts = 50;
// Radius of the rounded corners.
constexpr int CornerRadius = 15;
} // namespace

ETStartScreenInfoLabel::ETStartScreenInfoLabel(QWidget* parent, const QColor* background)
    : QLabel(parent)
{
    setBackgroundColor(background);
    setFont(QFont(QStringLiteral("Helvetica"), 8));
    setWordWrap(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    setMinimumHeight(100);
    setTextFormat(Qt::RichText);
    setAlignment(Qt::AlignJustify | Qt::AlignTop);
    setText(m_emptyText);
    setAutoFillBackground(true);
    setMargin(5);
    setScaledContents(true);
    // The empty places let the owner insert at a number before all lower numbers have a text.
    // Inserting moves later texts up, so a text stays at its number only when the numbers come in
    // ascending order: 1 after 3 moves the text of 3 to 4.
    for (int i = 0; i < InitialTexts; ++i)
        m_texts.append(QString());
    lower();
}

void ETStartScreenInfoLabel::setBackgroundColor(const QColor* colour)
{
    if (colour)
        m_background = *colour;
    else
        m_background.reset();
}

void ETStartScreenInfoLabel::insertText(int index, const QString& text)
{
    // Nothing turns the filling on again, so a background colour has to be set before the first
    // insertion, even one that is refused below.
    if (!m_background)
        setAutoFillBackground(false);
    if (index < 0 || index > m_texts.size()) {
        qWarning().noquote() << QStringLiteral("ETStartScreenInfoLabel::insertText: Index %1 außerhalb von 0 bis %2")
                                    .arg(index)
                                    .arg(m_texts.size());
        return;
    }
    m_texts.insert(index, text);
}

void ETStartScreenInfoLabel::applyColors()
{
    // Both colours are fully transparent.
    QPalette colours = palette();
    QColor text = m_textColor;
    text.setAlpha(0);
    colours.setColor(QPalette::All, QPalette::Text, text);
    if (m_background) {
        QColor window = *m_background;
        window.setAlpha(0);
        colours.setColor(QPalette::All, QPalette::Window, window);
    }
    setPalette(colours);
}

void ETStartScreenInfoLabel::setCurrentText(int index)
{
    applyColors();
    if (m_shown)
        return;
    m_shown = true;
    displayText(index);
}

void ETStartScreenInfoLabel::displayText(int index)
{
    // An index outside the list gives an empty text, which lowers the label.
    QString text = m_texts.value(index);
    // Line breaks go first, since the split would otherwise cut at their "@" signs:
    // "Open@One@br@two" gives the heading "Open" and a body of two lines.
    text.replace(QStringLiteral("@br@"), QStringLiteral("<br>"));
    const QStringList parts = text.split(QLatin1Char('@'), Qt::KeepEmptyParts);
    if (parts.size() < 2) {
        setText(text);
    } else {
        setText(QStringLiteral("<html><div style=\"vertical-align: top; font-size: large; \">")
                + QStringLiteral("<b>%1</b><br>").arg(parts.at(0)) + parts.at(1) + QStringLiteral("</div></html>"));
    }
    if (text.isEmpty())
        lower();
    else
        raise();
}

void ETStartScreenInfoLabel::clearText()
{
    setText(m_emptyText);
    m_shown = false;
}

void ETStartScreenInfoLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    const QRect area(QPoint(0, 0), event->size());
    const int diameter = 2 * CornerRadius;
    QRegion shape(area);
    // At each corner the part of the corner square outside its inscribed
    // circle is cut away.
    const QPoint corners[] = {area.topLeft(), QPoint(area.right() - diameter + 1, area.top()),
                              QPoint(area.left(), area.bottom() - diameter + 1),
                              QPoint(area.right() - diameter + 1, area.bottom() - diameter + 1)};
    for (const QPoint& corner : corners) {
        const QRect square(corner, QSize(diameter, diameter));
        // The outer quarter of the square: at a width of 200 the right squares start at 199 - 30 +
        // 1 = 170 and their quarters cover 185 to 199.
        const QRect quarter(corner.x() == area.left() ? square.left() : square.left() + CornerRadius,
                            corner.y() == area.top() ? square.top() : square.top() + CornerRadius, CornerRadius,
                            CornerRadius);
        const QRegion outside = QRegion(quarter).subtracted(QRegion(square, QRegion::Ellipse));
        shape = shape.subtracted(outside);
    }
    setMask(shape);
}
