/*
 * Lets the user choose place, font, colours and outline of page numbers and shows the look on a
 * sample text. The setters load values into the widgets and the getters read them back, so the
 * widgets hold the settings; the colours live in the palettes of their buttons. Changes to font,
 * size, style, colour or outline end in updateTextPreview(), which restyles the whole sample from
 * the current widget values.
 */
#include "ETPageNumberingDialog.h"

#include "ETColorEdit.h"
#include "ETStringListModel.h"

#include <QFont>
#include <QFontInfo>
#include <QPen>
#include <QTextCharFormat>
#include <QTextCursor>

ETPageNumberingDialog::ETPageNumberingDialog(QWidget* parent, Qt::WindowFlags f)
    : QDialog(parent, f)
{
    setupUi(this);
    // Named variables are needed because setButtonColor() takes its colour by reference and may
    // write to it. The signals it emits here do not reach the preview, which is connected further
    // down.
    QColor black(Qt::black);
    QColor outlineBlack(Qt::black);
    QColor white(Qt::white);
    setButtonColor(black, textColorButton);
    setButtonColor(outlineBlack, textOutlineColorButton);
    setButtonColor(white, textBGColorButton);

    m_fontFamilies = new ETStringListModel(this);
    m_fontFamilies->loadFontFamilies();
    fontComboBox->setModel(m_fontFamilies);

    // One slot serves the three buttons and finds out through sender() which was clicked.
    for (QPushButton* button : {textColorButton, textOutlineColorButton, textBGColorButton})
        connect(button, &QPushButton::clicked, this, &ETPageNumberingDialog::displayColorChooser);
    connect(fontComboBox, &QComboBox::currentIndexChanged, this, &ETPageNumberingDialog::updateTextPreview);
    connect(fontSizeBox, &QSpinBox::valueChanged, this, &ETPageNumberingDialog::updateTextPreview);
    connect(outlinePenWidthBox, &QSpinBox::valueChanged, this, &ETPageNumberingDialog::updateTextPreview);
    connect(boldBox, &QCheckBox::toggled, this, &ETPageNumberingDialog::updateTextPreview);
    connect(italicsBox, &QCheckBox::toggled, this, &ETPageNumberingDialog::updateTextPreview);
    connect(textBGColorBox, &QGroupBox::toggled, this, &ETPageNumberingDialog::updateTextPreview);
    connect(outlineGroupBox, &QGroupBox::toggled, this, &ETPageNumberingDialog::updateTextPreview);
    connect(this, &ETPageNumberingDialog::colorChanged, this, &ETPageNumberingDialog::updateTextPreview);
}

ETPageNumberingDialog::~ETPageNumberingDialog() = default;

int ETPageNumberingDialog::position() const
{
    if (!groupBoxNumbering->isChecked())
        return 0;
    // The codes must match the button order in setPosition(): 1 to 3 run from outer to inner at
    // the top, 4 to 6 likewise at the bottom.
    const std::pair<const QRadioButton*, int> places[] = {
        {innerTopBox, 3},    {centeredTopBox, 2},    {outerTopBox, 1},
        {innerBottomBox, 6}, {centeredBottomBox, 5}, {outerBottomBox, 4},
    };
    for (const auto& [button, code] : places) {
        if (button->isChecked())
            return code;
    }
    return 0;
}

void ETPageNumberingDialog::setPosition(int code)
{
    // Indexed by code - 1, so code 5 ticks centeredBottomBox. A code outside 1 to 6 unticks the
    // group, which position() reads back as 0.
    QRadioButton* const buttons[] = {outerTopBox, centeredTopBox, innerTopBox,
                                     outerBottomBox, centeredBottomBox, innerBottomBox};
    if (code >= 1 && code <= 6)
        buttons[code - 1]->setChecked(true);
    else
        groupBoxNumbering->setChecked(false);
}

void ETPageNumberingDialog::setMargin(int margin)
{
    // 125 is passed on as 12.5; dividing by an integer would lose the tenth.
    marginBox->setValue(margin / 10.0);
}

void ETPageNumberingDialog::setFontSize(int size)
{
    // Adding 0.5 before the cut rounds to the nearest whole size: 28 / 2.36 is about 11.86 and
    // gives 12, 24 gives 10.
    fontSizeBox->setValue(static_cast<int>(size / 2.36 + 0.5));
}

void ETPageNumberingDialog::setFontFamily(const QString& family)
{
    const int entry = fontComboBox->findText(family, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0 || family.isEmpty() || !isDrawnByFaceOfItsOwn(family)) {
        // For an empty name, or one drawn only with the fallback face, entry is -1 and the box is
        // left without a selection.
        fontComboBox->setCurrentIndex(entry);
        return;
    }
    // The system's font list leaves out the names it draws with a face of
    // another name ("Arial" with its metric twin), yet the numbers show in
    // that face: the box names the book's family and the sample draws it.
    m_fontFamilies->addFamily(1, family);
    fontComboBox->setCurrentIndex(0);
    // Called directly because setting an index that is already current emits no signal, and the
    // sample would keep the old face.
    updateTextPreview();
}

bool ETPageNumberingDialog::isDrawnByFaceOfItsOwn(const QString& family)
{
    // A family the system does not know at all is drawn with its fallback
    // face, the one a name of no family gets.
    const QString face = QFontInfo(QFont(family)).family();
    // A made-up name shows which face the fallback is. Any family that resolves to that same face
    // gives false.
    const QString fallback = QFontInfo(QFont(QStringLiteral("zelk-no-such-family"))).family();
    return !face.isEmpty() && face != fallback;
}

void ETPageNumberingDialog::setTextColor(const QColor& color)
{
    // A copy, since setButtonColor() replaces an invalid colour by white in its argument.
    QColor colour = color;
    setButtonColor(colour, textColorButton);
}

void ETPageNumberingDialog::setBackgroundColor(const QColor& color)
{
    // Validity doubles as the on/off state: an invalid colour unticks the group, and
    // backgroundColor() then returns an invalid colour again.
    textBGColorBox->setChecked(color.isValid());
    QColor colour = color;
    setButtonColor(colour, textBGColorButton);
}

void ETPageNumberingDialog::setOutline(const ETTextOutline& outline)
{
    outlineGroupBox->setChecked(outline.isEnabled());
    QColor colour = outline.color();
    setButtonColor(colour, textOutlineColorButton);
    outlinePenWidthBox->setValue(outline.width());
}

QFont ETPageNumberingDialog::font() const
{
    // Only the family is carried here; -1 leaves size and weight at Qt's defaults, as both have
    // widgets of their own.
    return QFont(fontComboBox->currentText(), -1, -1, false);
}

QColor ETPageNumberingDialog::buttonColor(const QPushButton* button)
{
    return button->palette().color(QPalette::Button);
}

QColor ETPageNumberingDialog::textColor() const
{
    return buttonColor(textColorButton);
}

QColor ETPageNumberingDialog::backgroundColor() const
{
    return textBGColorBox->isChecked() ? buttonColor(textBGColorButton) : QColor();
}

ETTextOutline ETPageNumberingDialog::outline() const
{
    // Colour and width are returned even when the outline is off, so switching it off does not
    // lose them.
    return ETTextOutline(outlineGroupBox->isChecked(), buttonColor(textOutlineColorButton),
                         outlinePenWidthBox->value());
}

void ETPageNumberingDialog::setButtonColor(QColor& color, QPushButton* button)
{
    if (!button)
        return;
    // The replacement is written back to the caller, so the button, the signal and the caller's
    // variable agree on the colour.
    if (!color.isValid())
        color = Qt::white;
    QPalette palette = button->palette();
    palette.setBrush(QPalette::All, QPalette::Button, QBrush(color));
    button->setPalette(palette);
    emit colorChanged(color);
}

void ETPageNumberingDialog::displayColorChooser()
{
    // Null when the slot is not run by a button's signal; there is then no button to recolour.
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    QColor chosen = ETColorEdit::chooseColor(buttonColor(button), nullptr);
    // An invalid result leaves the button as it was; without this check setButtonColor() would
    // turn it white.
    if (chosen.isValid())
        setButtonColor(chosen, button);
}

void ETPageNumberingDialog::updateTextPreview()
{
    const bool withBackground = textBGColorBox->isChecked();
    textPreview->setAutoFillBackground(withBackground);
    QPalette palette = textPreview->palette();
    // White is named here because backgroundColor() gives an invalid colour while the group is
    // unticked.
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(withBackground ? backgroundColor() : QColor(Qt::white)));
    textPreview->setPalette(palette);

    QTextCursor cursor = textPreview->textCursor();
    // Remembered because selecting the whole document moves the cursor; it is put back after the
    // formatting.
    const int position = cursor.position();
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontFamilies({font().family()});
    format.setFontPointSize(fontSizeBox->value());
    format.setFontWeight(boldBox->isChecked() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(italicsBox->isChecked());
    format.setForeground(QBrush(textColor()));
    const ETTextOutline letters = outline();
    // The pen is set even without an outline: merging changes only the properties the format
    // holds, so leaving it out would keep an earlier outline on the sample.
    format.setTextOutline(letters.isEnabled() ? QPen(letters.color(), letters.width()) : QPen(Qt::NoPen));
    cursor.mergeCharFormat(format);
    cursor.clearSelection();
    cursor.setPosition(position);
    // textCursor() hands out a copy, so the restored position counts only once the cursor is set
    // back.
    textPreview->setTextCursor(cursor);
}
