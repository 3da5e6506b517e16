/*
 * Collects how frames are to be moved, aligned, turned, resized and zoomed. Radio buttons raise
 * the matching page of four widget stacks, and the two centring boxes compute a line from the page
 * size, the orientation and the page position, which the caller sets beforehand. Rotation, size
 * and position choices stay in the widgets until accept() copies them into the fields that hold
 * the result; zoomMode alone also follows its buttons at once.
 */
#include "ETFramePositionDialog.h"

#include "ETPlatformIndependent.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPixmap>

ETFramePositionDialog::ETFramePositionDialog(QWidget* parent)
    : QDialog(parent)
{
    setupUi(this);

    // The three buttons of each line share one stack page; a switched-off
    // button does nothing, the switched-on one shows its page.
    for (QRadioButton* button : {radioButtonMittelpunktAnEinerHorizontalenAusrichten,
                                 radioButtonObenAnEinerHorizontalenAusrichten,
                                 radioButtonUntenAnEinerHorizontalenAusrichten})
        connect(button, &QRadioButton::toggled, this, &ETFramePositionDialog::setStackedWidgetAlignCenterToHorizontal);
    for (QRadioButton* button : {radioButtonMittelpunktAnEinerVertikalenAusrichten,
                                 radioButtonRechtsAnEinerVertikalenAusrichten,
                                 radioButtonLinksAnEinerVertikalenAusrichten})
        connect(button, &QRadioButton::toggled, this, &ETFramePositionDialog::setStackedWidgetAlignCenterToVertical);
    connect(radioButtonAlleBilderEinheitlichVerschieben, &QRadioButton::toggled, this,
            &ETFramePositionDialog::setStackedWidgetUniformMovement);
    connect(radioButtonPositionBeibehalten, &QRadioButton::toggled, this,
            &ETFramePositionDialog::setStackedWidgetKeepPosition);
    // The horizontal line is a vertical coordinate and the other way round.
    connect(checkBoxMitteHorizontalZentrieren, &QCheckBox::toggled, this,
            &ETFramePositionDialog::centerVerticalPosition);
    connect(checkBoxMitteVertikalZentrieren, &QCheckBox::toggled, this,
            &ETFramePositionDialog::centerHorizontalPosition);
    // Dial and spin box drive each other. The loop ends by itself, because setValue() with the
    // value already held emits no valueChanged().
    connect(dialRotationUm, &QDial::valueChanged, spinBoxRotationUm, &QSpinBox::setValue);
    connect(spinBoxRotationUm, &QSpinBox::valueChanged, dialRotationUm, &QDial::setValue);
    connect(dialRotationAuf, &QDial::valueChanged, spinBoxRotationAuf, &QSpinBox::setValue);
    connect(spinBoxRotationAuf, &QSpinBox::valueChanged, dialRotationAuf, &QDial::setValue);
    keepWholeDegreesOnStep(dialRotationUm);
    keepWholeDegreesOnStep(dialRotationAuf);
    connect(radioButtonBilderRotieren, &QRadioButton::toggled, this, &ETFramePositionDialog::setStackedWidgetRotate);
    connect(radioButtonRotationSetzen, &QRadioButton::toggled, this,
            &ETFramePositionDialog::setStackedWidgetSetRotation);
    connect(radioButtonRotationBeibehalten, &QRadioButton::toggled, this,
            &ETFramePositionDialog::setStackedWidgetKeepRotation);
    connect(radioButtonAbsoluteGroesseEinstellen, &QRadioButton::toggled, this,
            &ETFramePositionDialog::setStackedWidgetSetAbsoluteSize);
    connect(radioButtonBilderSkalieren, &QRadioButton::toggled, this, &ETFramePositionDialog::setStackedWidgetScaleSize);
    connect(radioButtonGroessenBeibehalten, &QRadioButton::toggled, this,
            &ETFramePositionDialog::setStackedWidgetKeepSize);
    connect(radioButtonZoomSetzen, &QRadioButton::toggled, this, &ETFramePositionDialog::setStackedWidgetSetZoom);
    // Two slots hang on each zoom button: one raises the page, the other records zoomMode right
    // away.
    connect(radioButtonZoomSetzen, &QRadioButton::toggled, this, &ETFramePositionDialog::setZoom);
    connect(radioButtonZoomBeibehalten, &QRadioButton::toggled, this, &ETFramePositionDialog::setStackedWidgetKeepZoom);
    connect(radioButtonZoomBeibehalten, &QRadioButton::toggled, this, &ETFramePositionDialog::keepZoom);

    // A zoom below 100 % would leave the frame partly empty.
    doubleSpinBoxZoomFaktor->setMinimum(100);
    radioButtonPositionBeibehalten->setEnabled(true);
    radioButtonRotationBeibehalten->setEnabled(true);
    radioButtonGroessenBeibehalten->setEnabled(true);
    // Called directly, since the connections above act only on a later toggle; this puts all four
    // stacks on their "keep" pages.
    setStackedWidgetKeepPosition(true);
    setStackedWidgetKeepRotation(true);
    setStackedWidgetKeepSize(true);
    setStackedWidgetKeepZoom(true);
    // The number codes that accept() writes as well: rotationMode 0 keeps, 1 sets the angle, 2
    // turns by it; sizeMode 0 keeps, 1 scales, 2 sets an absolute size; zoomMode 0 keeps, 1 sets.
    rotationMode = 0;
    sizeMode = 0;
    positionMode = keepPosition;
    zoomMode = 0;

    showRotationPicture(graphicsViewRotationUm, QStringLiteral("icons/photofun/rotationBy.png"));
    showRotationPicture(graphicsViewRotationAuf, QStringLiteral("icons/photofun/rotationTo.png"));
}

ETFramePositionDialog::~ETFramePositionDialog() = default;

void ETFramePositionDialog::showRotationPicture(QGraphicsView* view, const QString& name)
{
    // The scene belongs to the dialog and goes with it.
    auto* scene = new QGraphicsScene(this);
    const QPixmap picture(ETPlatformIndependent::instance()->resourcePath(name));
    // Without a readable picture the view still gets a scene, just an empty one.
    if (!picture.isNull()) {
        QGraphicsPixmapItem* item = scene->addPixmap(picture);
        scene->setSceneRect(item->boundingRect());
    }
    view->setScene(scene);
}

void ETFramePositionDialog::keepWholeDegreesOnStep(QDial* dial)
{
    // A wrapping dial treats its minimum and maximum as one place, so a
    // single step from 359 would land on 1 and one from 0 on 358; a turn by
    // one degree goes to the neighbouring degree.
    connect(dial, &QAbstractSlider::actionTriggered, this, [dial](int action) {
        // When actionTriggered() arrives, the slider position has already moved but value() is
        // still the old one, so the test sees where the step began. Setting the position here
        // replaces the pending one before it becomes the value: with a range of 0 to 359, a step
        // up from 359 ends on 0 and a step down from 0 on 359.
        if (action == QAbstractSlider::SliderSingleStepAdd && dial->value() == dial->maximum())
            dial->setSliderPosition(dial->minimum());
        else if (action == QAbstractSlider::SliderSingleStepSub && dial->value() == dial->minimum())
            dial->setSliderPosition(dial->maximum());
    });
}

void ETFramePositionDialog::lockLineBox(QDoubleSpinBox* box, bool locked)
{
    box->setReadOnly(locked);
    box->setEnabled(!locked);
}

// Shared by the three buttons of one line direction. Only the centre alignment offers the centring
// check box, so only there can its tick lock the line's box; the edge alignments hide the check
// box without clearing it.
void ETFramePositionDialog::showLinePage(int page, const QRadioButton* centre, QCheckBox* centring,
                                         QDoubleSpinBox* line)
{
    stackedWidgetPosition->setEnabled(true);
    stackedWidgetPosition->setCurrentIndex(page);
    if (!centre->isChecked()) {
        // Edge alignments place the line freely.
        centring->hide();
        lockLineBox(line, false);
    } else {
        centring->show();
        if (centring->isChecked())
            lockLineBox(line, true);
    }
}

// Page indexes of the position stack: 0 uniform movement, 1 horizontal line, 2 vertical line, 3
// keep the position.
void ETFramePositionDialog::setStackedWidgetAlignCenterToHorizontal(bool enabled)
{
    if (enabled)
        showLinePage(1, radioButtonMittelpunktAnEinerHorizontalenAusrichten, checkBoxMitteHorizontalZentrieren,
                     doubleSpinBoxPositionDerHorizontalen);
}

void ETFramePositionDialog::setStackedWidgetAlignCenterToVertical(bool enabled)
{
    if (enabled)
        showLinePage(2, radioButtonMittelpunktAnEinerVertikalenAusrichten, checkBoxMitteVertikalZentrieren,
                     doubleSpinBoxPositionDerVertikalen);
}

void ETFramePositionDialog::setStackedWidgetUniformMovement(bool enabled)
{
    // toggled() also reports the button being switched off; reacting to that could raise the page
    // of the choice just left. The slots below return early for the same reason.
    if (!enabled)
        return;
    stackedWidgetPosition->setEnabled(true);
    stackedWidgetPosition->setCurrentIndex(0);
}

void ETFramePositionDialog::setStackedWidgetKeepPosition(bool enabled)
{
    if (!enabled)
        return;
    stackedWidgetPosition->setEnabled(true);
    stackedWidgetPosition->setCurrentIndex(3);
}

// Stack indexes are not the mode numbers: keeping the rotation is page 2 but rotationMode 0,
// turning by an angle is page 0 but rotationMode 2.
void ETFramePositionDialog::setStackedWidgetKeepRotation(bool enabled)
{
    if (!enabled)
        return;
    stackedWidgetRotation->setEnabled(true);
    stackedWidgetRotation->setCurrentIndex(2);
}

void ETFramePositionDialog::setStackedWidgetKeepSize(bool enabled)
{
    if (!enabled)
        return;
    stackedWidgetSize->setEnabled(true);
    stackedWidgetSize->setCurrentIndex(2);
}

void ETFramePositionDialog::setStackedWidgetSetRotation(bool enabled)
{
    if (!enabled)
        return;
    stackedWidgetRotation->setEnabled(true);
    stackedWidgetRotation->setCurrentIndex(1);
}

void ETFramePositionDialog::setStackedWidgetRotate(bool enabled)
{
    if (!enabled)
        return;
    stackedWidgetRotation->setEnabled(true);
    stackedWidgetRotation->setCurrentIndex(0);
}

// Here too page and mode differ: the absolute size is page 0 but sizeMode 2, while scaling is 1 in
// both.
void ETFramePositionDialog::setStackedWidgetSetAbsoluteSize(bool enabled)
{
    if (!enabled)
        return;
    stackedWidgetSize->setEnabled(true);
    stackedWidgetSize->setCurrentIndex(0);
}

void ETFramePositionDialog::setStackedWidgetScaleSize(bool enabled)
{
    if (!enabled)
        return;
    stackedWidgetSize->setEnabled(true);
    stackedWidgetSize->setCurrentIndex(1);
}

// Setting the zoom is page 0 but zoomMode 1, keeping it page 1 but zoomMode 0.
void ETFramePositionDialog::setStackedWidgetSetZoom(bool enabled)
{
    if (!enabled)
        return;
    stackedWidgetZoom->setEnabled(true);
    stackedWidgetZoom->setCurrentIndex(0);
}

void ETFramePositionDialog::setStackedWidgetKeepZoom(bool enabled)
{
    if (!enabled)
        return;
    stackedWidgetZoom->setEnabled(true);
    stackedWidgetZoom->setCurrentIndex(1);
}

// The boxes work in a unit a hundred times larger than that of the size given. A size of 21000 by
// 29700 lets the shift run from -210 to 210 across and -297 to 297 down, the horizontal line from
// 0 to 297 and the vertical one from 0 to 210, and the labels read "210.00" and "297.00". Call
// this before a centring box is ticked: the centring slots read pageSize at that moment and limit
// their result to these ranges.
void ETFramePositionDialog::setPageSize(QSizeF size)
{
    pageSize = size;
    const double width = size.width() / 100.0;
    const double height = size.height() / 100.0;
    doubleSpinBoxVerschiebungHorizontal->setRange(-width, width);
    doubleSpinBoxVerschiebungVertikal->setRange(-height, height);
    doubleSpinBoxPositionDerHorizontalen->setRange(0.0, height);
    doubleSpinBoxPositionDerVertikalen->setRange(0.0, width);
    const QString widthText = QString::number(width, 'f', 2);
    const QString heightText = QString::number(height, 'f', 2);
    for (QLabel* label : {labelSeitenHoehe, labelSeitenHoehe_2, labelSeitenHoehe_3})
        label->setText(heightText);
    for (QLabel* label : {labelSeitenBreite, labelSeitenBreite_2, labelSeitenBreite_3})
        label->setText(widthText);
}

// True means the pages lie side by side, so the page position matters for the vertical line; false
// means they lie one above the other, and it matters for the horizontal line.
void ETFramePositionDialog::setHasHorizontalOrientation(bool horizontal)
{
    horizontalOrientation = horizontal;
}

// Left, horizontal middle and right count only with horizontal orientation; top, vertical middle
// and bottom only without it.
void ETFramePositionDialog::setPagePosition(ETFramePositionDialog::pagePosition pos)
{
    currentPagePosition = pos;
}

void ETFramePositionDialog::setIsLeftPage()
{
    currentPagePosition = leftPage;
}

void ETFramePositionDialog::setIsRightPage()
{
    currentPagePosition = rightPage;
}

void ETFramePositionDialog::setZoomFactor(double zoom)
{
    // Zero is ignored and the former factor stays. The field holds a ratio, not the percentage
    // shown in the box.
    if (zoom != 0.0)
        zoomFactor = zoom;
}

// Puts the vertical line through the middle of the current page, as a fraction of the whole width.
// With pages side by side and a width of 420, the left page gives 0.25 * 420 = 105, the middle 210
// and the right page 315; with pages one above the other it is 210 for each of them.
void ETFramePositionDialog::centerHorizontalPosition(bool enabled)
{
    lockLineBox(doubleSpinBoxPositionDerVertikalen, enabled);
    if (!enabled)
        return;
    const double width = pageSize.width() / 100.0;
    // A negative fraction marks a page position that does not belong to this orientation; the line
    // then keeps its value.
    double fraction = -1.0;
    if (!horizontalOrientation)
        fraction = 0.5;
    else if (currentPagePosition == leftPage)
        fraction = 0.25;
    else if (currentPagePosition == horizontalMiddlePage)
        fraction = 0.5;
    else if (currentPagePosition == rightPage)
        fraction = 0.75;
    if (fraction >= 0.0)
        doubleSpinBoxPositionDerVertikalen->setValue(fraction * width);
}

// The counterpart for the horizontal line, with the roles of the orientations swapped. For a
// height of 297 and pages one above the other, the top page gives 74.25, the middle 148.5 and the
// bottom page 222.75; with pages side by side it is 148.5 throughout.
void ETFramePositionDialog::centerVerticalPosition(bool enabled)
{
    lockLineBox(doubleSpinBoxPositionDerHorizontalen, enabled);
    // Unticking only unlocks the box; the line stays where centring put it.
    if (!enabled)
        return;
    const double height = pageSize.height() / 100.0;
    double fraction = -1.0;
    if (horizontalOrientation)
        fraction = 0.5;
    else if (currentPagePosition == topPage)
        fraction = 0.25;
    else if (currentPagePosition == verticalMiddlePage)
        fraction = 0.5;
    else if (currentPagePosition == bottomPage)
        fraction = 0.75;
    if (fraction >= 0.0)
        doubleSpinBoxPositionDerHorizontalen->setValue(fraction * height);
}

void ETFramePositionDialog::setZoom(bool enabled)
{
    if (enabled)
        zoomMode = 1;
}

void ETFramePositionDialog::keepZoom(bool enabled)
{
    if (enabled)
        zoomMode = 0;
}

bool ETFramePositionDialog::horizontalLineModeChecked() const
{
    return radioButtonMittelpunktAnEinerHorizontalenAusrichten->isChecked()
        || radioButtonObenAnEinerHorizontalenAusrichten->isChecked()
        || radioButtonUntenAnEinerHorizontalenAusrichten->isChecked();
}

bool ETFramePositionDialog::verticalLineModeChecked() const
{
    return radioButtonMittelpunktAnEinerVertikalenAusrichten->isChecked()
        || radioButtonRechtsAnEinerVertikalenAusrichten->isChecked()
        || radioButtonLinksAnEinerVertikalenAusrichten->isChecked();
}

// Turns the state of the widgets into the result fields. Values that do not belong to the chosen
// mode are mostly left as they were, so a reader must look at the mode first and only then at its
// values.
void ETFramePositionDialog::accept()
{
    if (radioButtonBilderRotieren->isChecked()) {
        rotationMode = 2;
        rotationAngle = spinBoxRotationUm->value();
    } else if (radioButtonRotationSetzen->isChecked()) {
        rotationMode = 1;
        rotationAngle = spinBoxRotationAuf->value();
    } else if (radioButtonRotationBeibehalten->isChecked()) {
        rotationMode = 0;
        rotationAngle = 0;
    }

    if (radioButtonGroessenBeibehalten->isChecked()) {
        sizeMode = 0;
    } else if (radioButtonAbsoluteGroesseEinstellen->isChecked()) {
        sizeMode = 2;
        absoluteWidth = doubleSpinBoxAbsoluteBreite->value();
        absoluteHeight = doubleSpinBoxAbsoluteHoehe->value();
    } else if (radioButtonBilderSkalieren->isChecked()) {
        sizeMode = 1;
        // Percent to ratio: 150 in the box becomes 1.5.
        scaleFactor = doubleSpinBoxFaktor->value() / 100.0;
    }

    // Only the line of the chosen mode is taken.
    if (horizontalLineModeChecked())
        horizontalLinePosition = doubleSpinBoxPositionDerHorizontalen->value();
    if (verticalLineModeChecked())
        verticalLinePosition = doubleSpinBoxPositionDerVertikalen->value();

    // Pairs each position button with its mode. If none is checked, positionMode keeps its former
    // value, at first keepPosition.
    const std::pair<QRadioButton*, positionModeType> modes[] = {
        {radioButtonPositionBeibehalten, keepPosition},
        {radioButtonAlleBilderEinheitlichVerschieben, uniformMovement},
        {radioButtonLinksAnEinerVertikalenAusrichten, alignLeftToVertical},
        {radioButtonRechtsAnEinerVertikalenAusrichten, alignRightToVertical},
        {radioButtonMittelpunktAnEinerHorizontalenAusrichten, alignCenterToHorizontal},
        {radioButtonMittelpunktAnEinerVertikalenAusrichten, alignCenterToVertical},
        {radioButtonObenAnEinerHorizontalenAusrichten, alignTopToHorizontal},
        {radioButtonUntenAnEinerHorizontalenAusrichten, alignBottomToHorizontal},
    };
    for (const auto& [button, mode] : modes) {
        if (button->isChecked())
            positionMode = mode;
    }
    // Tested after the loop, because it needs the mode chosen there. Offsets, like the line
    // positions, stay in the unit of the boxes and are not multiplied back by 100.
    if (positionMode == uniformMovement) {
        offsetX = doubleSpinBoxVerschiebungHorizontal->value();
        offsetY = doubleSpinBoxVerschiebungVertikal->value();
    }

    if (radioButtonZoomSetzen->isChecked()) {
        zoomMode = 1;
        // The box starts at 100, so a factor taken here is at least 1.0; when the zoom is kept,
        // zoomFactor is left untouched.
        zoomFactor = doubleSpinBoxZoomFaktor->value() / 100.0;
    } else {
        zoomMode = 0;
    }

    setResult(QDialog::Accepted);
    // Comes last, since it hides the dialog and emits accepted(), whose receivers may already read
    // the fields.
    QDialog::accept();
}
