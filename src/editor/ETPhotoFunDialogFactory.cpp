/*
 * Builds the editor's modal dialogs, runs them through the current answer source and hands the
 * user's answers back through pointers or into the photo book. Each public dialog method fills its
 * controls from the values passed in or from defaults, waits for the dialog to end, and returns
 * true only when it was accepted. Apart from the dialog that ends editing, a rejected dialog
 * leaves the caller's values as they were. The widgets are children of a dialog that lives only
 * for the call, so the answers have to be read before the method returns.
 */
#include "ETPhotoFunDialogFactory.h"

#include "ETAppearanceConfig.h"
#include "ETAppearanceFactory.h"
#include "ETColorEdit.h"
#include "ETLineEditWithValidator.h"
#include "ETNetworkingController.h"
#include "ETNetworkingFactory.h"
#include "ETOrderSource.h"
#include "ETPageNumberingDialog.h"
#include "ETPhotoFunModelFotoBook.h"
#include "ETRequesterAnswerSource.h"
#include "ETShadowConfig.h"
#include "ETShadowPreview.h"
#include "ETSunDial.h"
#include "ETTextOutline.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

// Colour keys of the appearance configuration.
constexpr int dialogFactorySurroundKey = 0;
constexpr int dialogFactoryDialogBackgroundKey = 3;

// The range is set before the size is fixed, because a spin box derives its size hint from the
// texts of its limits. Values set later are clamped to the range.
QSpinBox* dialogFactorySpinBox(QWidget* parent, int minimum, int maximum)
{
    auto* box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setSingleStep(1);
    box->setFixedSize(box->sizeHint());
    return box;
}

} // namespace

ETPhotoFunDialogFactory::ETPhotoFunDialogFactory()
    : ETFactory(nullptr)
{
}

ETPhotoFunDialogFactory* ETPhotoFunDialogFactory::instance()
{
    // The static pointer is initialised once, on the first call, and every later call returns the
    // same object. It is not deleted here, so no destructor runs for it when the program's statics
    // are torn down.
    static ETPhotoFunDialogFactory* factory = new ETPhotoFunDialogFactory;
    return factory;
}

// The dialog has no parent, so nothing else deletes it: the caller owns it, and the methods here
// put it into a unique_ptr at once.
QDialog* ETPhotoFunDialogFactory::createDialog(const QString& title)
{
    // Naming a window hint explicitly keeps Qt from adding its default set, so the window asks for
    // a title bar but for no close button or system menu.
    auto* dialog = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint);
    dialog->setWindowTitle(title);
    dialog->setModal(true);
    return dialog;
}

// The palette's Button entry is also where the chosen colour is stored: displayColorChooser and
// textAreaDialog read it back from there. It is set for all colour groups, so a disabled button
// gives the same colour as an active one.
void ETPhotoFunDialogFactory::setButtonColor(QWidget* button, const QColor& colour)
{
    QPalette palette = button->palette();
    palette.setBrush(QPalette::All, QPalette::Button, QBrush(colour));
    button->setPalette(palette);
}

// Only addToCart is read as a starting value; save is purely an answer. With offerSave set,
// alreadySaved plays no part; without it, alreadySaved picks which text explains why there is no
// save box, and save comes back false.
bool ETPhotoFunDialogFactory::endEditingDialog(bool* addToCart, bool* save, bool offerSave, bool alreadySaved)
{
    std::unique_ptr<QDialog> dialog(createDialog(tr("Bearbeitung beenden")));
    applyAppearanceBrush(dialog.get(), dialogFactorySurroundKey);
    auto* grid = new QGridLayout(dialog.get());
    grid->setSpacing(5);
    grid->setContentsMargins(5, 5, 5, 5);

    grid->addWidget(new QLabel(tr("<qt>Sie können das Produkt jetzt</qt>"), dialog.get()), 0, 1, 1, 2);
    grid->setRowStretch(0, 1);
    auto* cartBox = new QCheckBox(tr("in den Warenkorb legen"), dialog.get());
    cartBox->setChecked(*addToCart);
    grid->addWidget(cartBox, 1, 1, 1, 2);
    QCheckBox* saveBox = nullptr;
    if (offerSave) {
        saveBox = new QCheckBox(tr("speichern"), dialog.get());
        // The first state of the tick comes from the appearance configuration, not from what the
        // caller left in save.
        saveBox->setChecked(ETAppearanceConfig::instance()->leaveEditorCheckSave());
        grid->addWidget(saveBox, 2, 1, 1, 2);
    } else {
        const QString text = alreadySaved
            ? tr("<b>Das Produkt ist im aktuellen Zustand bereits gespeichert.</b>")
            : tr("<b>Das Produkt wurde nicht verändert, und braucht deshalb nicht gespeichert zu werden.</b>");
        grid->addWidget(new QLabel(text, dialog.get()), 2, 1, 1, 2);
    }
    auto* hint = new QLabel(tr("Gespeicherte Produkte können Sie über die Schaltfläche \"Öffnen\" wieder laden."),
                            dialog.get());
    hint->setWordWrap(true);
    grid->addWidget(hint, 3, 1, 1, 2);
    grid->setRowStretch(4, 1);
    QPushButton* ok = createOkButton(dialog.get());
    QPushButton* cancel = createCancelButton(dialog.get());
    grid->addWidget(ETAppearanceConfig::okButtonFirst() ? ok : cancel, 5, 1);
    grid->addWidget(ETAppearanceConfig::okButtonFirst() ? cancel : ok, 5, 2);

    ETAppearanceFactory::instance()->applyDialogColors(dialog.get());
    dialog->adjustSize();
    // The 30 extra pixels of height go to rows 0 and 4, the only ones with a stretch, so the text
    // and the boxes gain space around them rather than between them.
    dialog->resize(dialog->width(), dialog->height() + 30);
    const int result = ETRequesterAnswerSource::current()->execDialog(dialog.get());

    // The boxes count even when the user cancelled.
    *addToCart = cartBox->isChecked();
    *save = saveBox ? saveBox->isChecked() : false;
    return result == QDialog::Accepted;
}

// Takes the width in tenths of a millimetre, so 25 means 2.5 mm. The scope is an answer only: the
// dialog opens with the first choice whatever it held before. All four results are written
// together after OK.
bool ETPhotoFunDialogFactory::borderDialog(int* width, QColor* colour, ETShadowConfig* shadow, ETImage* image,
                                           int* scope, bool masked)
{
    std::unique_ptr<QDialog> dialog(createDialog(tr("Rahmen einstellen")));
    auto* outer = new QHBoxLayout(dialog.get());
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(dialog.get());
    outer->addWidget(content);
    applyAppearanceBrush(content, dialogFactoryDialogBackgroundKey);
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setSpacing(10);

    auto* intro = new QLabel(tr("In diesem Dialog können Sie die Breite und die Farbe eines Rahmens definieren. Falls "
                                "die Breite 0mm ist, wird kein Rahmen um den Bereich gezeichnet."),
                             content);
    intro->setWordWrap(true);
    intro->setIndent(5);
    grid->addWidget(intro, 0, 0, 1, 2);

    auto* frameGroup = new QGroupBox(tr("Eigenschaften des Rahmens"), content);
    auto* frameGrid = new QGridLayout(frameGroup);
    frameGrid->setSpacing(5);
    frameGrid->setContentsMargins(10, 10, 10, 10);
    frameGrid->setColumnStretch(2, 1);
    frameGrid->addWidget(new QLabel(tr("Breite in 1/10 mm:"), frameGroup), 0, 0);
    QSpinBox* widthBox = dialogFactorySpinBox(frameGroup, 0, 1000);
    // A width above 1000 is shown as 1000, and that is then what OK writes back.
    widthBox->setValue(*width);
    frameGrid->addWidget(widthBox, 0, 1);
    auto* colourLabel = new QLabel(tr("Farbe:"), frameGroup);
    auto* colourEdit = new ETColorEdit(frameGroup);
    colourEdit->setColor(*colour);
    colourLabel->setBuddy(colourEdit);
    frameGrid->addWidget(colourLabel, 1, 0);
    frameGrid->addWidget(colourEdit, 1, 1);
    // The mask only adds this note. The width, colour and shadow can still be edited and are
    // returned as usual, so the caller gets the same kind of answer with or without a mask.
    if (masked) {
        // The page draws no border round a mask, and the lab gets none.
        auto* maskNote = new QLabel(tr("Dieses Bild hat ein Passepartout. Bilder mit Passepartout erhalten keinen "
                                       "Rahmen, weder auf der Seite noch im Druck."),
                                    frameGroup);
        maskNote->setObjectName(QStringLiteral("maskNote"));
        maskNote->setWordWrap(true);
        frameGrid->addWidget(maskNote, 2, 0, 1, 3);
    }
    grid->addWidget(frameGroup, 1, 0, 1, 2);

    auto* shadowGroup = new QGroupBox(tr("Eigenschaften des Schattens"), content);
    auto* shadowGrid = new QGridLayout(shadowGroup);
    shadowGrid->setContentsMargins(10, 10, 10, 10);
    auto* shadowBox = new QCheckBox(tr("Schatten aktivieren"), shadowGroup);
    shadowGrid->addWidget(shadowBox, 0, 0);
    shadowGrid->addWidget(new QLabel(tr("Abstand in mm:"), shadowGroup), 1, 0);
    QSpinBox* distanceBox = dialogFactorySpinBox(shadowGroup, 1, 20);
    shadowGrid->addWidget(distanceBox, 1, 1);
    shadowGrid->addWidget(new QLabel(tr("Intensität (Prozent):"), shadowGroup), 2, 0);
    QSpinBox* intensityBox = dialogFactorySpinBox(shadowGroup, 1, 100);
    shadowGrid->addWidget(intensityBox, 2, 1);
    shadowGrid->addWidget(new QLabel(tr("Richtung:"), shadowGroup), 4, 0);
    auto* dial = new ETSunDial(shadowGroup);
    dial->setNotchesVisible(true);
    // With wrapping, turning on past 359 continues at 0, so the light can be led round the full
    // circle. 360 is left out because it would be the same direction as 0.
    dial->setRange(0, 359);
    dial->setWrapping(true);
    dial->setToolTip(tr("Ziehen Sie mit der Maus die Sonne um die Richtung des Schattens zu beinflussen."));
    dial->setFixedSize(120, 120);
    shadowGrid->addWidget(dial, 5, 0);
    shadowGrid->addWidget(new QLabel(tr("Voransicht:"), shadowGroup), 4, 1);
    auto* preview = new ETShadowPreview(shadowGroup, image);
    shadowGrid->addWidget(preview, 5, 1);
    grid->addWidget(shadowGroup, 2, 0, 1, 2);

    auto* scopeGroup = new QGroupBox(tr("Änderungen übernehmen für..."), content);
    auto* scopeLayout = new QVBoxLayout(scopeGroup);
    auto* scopeButtons = new QButtonGroup(scopeGroup);
    scopeButtons->setExclusive(true);
    const QString scopeTexts[] = {tr("Nur dieses Bild"), tr("Alle Bilder auf dieser Seite"),
                                  tr("Alle Bilder auf allen Seiten")};
    // The loop index doubles as the button's id, and the checked id is what the caller receives as
    // scope: 0 for this picture, 1 for the page, 2 for all pages. Reordering the texts changes the
    // meaning of these numbers.
    for (int id = 0; id < 3; ++id) {
        auto* button = new QRadioButton(scopeTexts[id], scopeGroup);
        button->setChecked(id == 0);
        scopeButtons->addButton(button, id);
        scopeLayout->addWidget(button);
    }
    grid->addWidget(scopeGroup, 3, 0, 1, 2);
    grid->addWidget(createOkButton(dialog.get()), 4, 0);
    grid->addWidget(createCancelButton(dialog.get()), 4, 1);

    // The preview holds the working copy of the shadow. It gets the caller's configuration first,
    // then the controls are connected to it, and what it holds at the end is the answer.
    preview->setShadowConfig(*shadow);
    // Every turn of the dial reaches the preview, also by keyboard or wheel.
    connect(dial, &QDial::valueChanged, preview, &ETShadowPreview::setAngle);
    connect(distanceBox, &QSpinBox::valueChanged, preview, &ETShadowPreview::setDistanceInMM);
    connect(intensityBox, &QSpinBox::valueChanged, preview, &ETShadowPreview::setIntensityInPercent);
    connect(shadowBox, &QCheckBox::toggled, preview, &ETShadowPreview::setShadowEnabled);
    // The dial and both spin boxes follow the tick for as long as the dialog is open. A toggle is
    // only signalled on a change, so their first state is set separately below.
    for (QWidget* control : {static_cast<QWidget*>(dial), static_cast<QWidget*>(distanceBox),
                             static_cast<QWidget*>(intensityBox)})
        connect(shadowBox, &QCheckBox::toggled, control, &QWidget::setEnabled);

    // Filling the controls from the preview makes its distance whole
    // millimetres and its intensity the value of the shown percentage.
    const ETShadowConfig start = preview->shadowConfig();
    // The stored distance is in tenths of a millimetre and the box counts whole ones: 25 gives 2.
    // Reading from the copy in start matters, since filling a control can already change the
    // preview's own configuration.
    distanceBox->setValue(start.distance() / 10);
    dial->setValue(start.angle());
    // The factor is 100/255, turning an intensity of 0 to 255 into a percentage: 128 gives 50.2,
    // cut to 50. An intensity that comes out as 0 is shown as 1, the lowest value of the box.
    intensityBox->setValue(static_cast<int>(start.intensity() * 0.39215686274509803));
    shadowBox->setChecked(start.enabled() != 0);
    // Needed for a shadow that starts disabled: the tick box is unticked already, so setting it to
    // false emits no toggle and the controls would stay enabled.
    for (QWidget* control : {static_cast<QWidget*>(dial), static_cast<QWidget*>(distanceBox),
                             static_cast<QWidget*>(intensityBox)})
        control->setEnabled(start.enabled() != 0);

    const int result = ETRequesterAnswerSource::current()->execDialog(dialog.get());
    if (result != QDialog::Accepted)
        return false;
    *width = widthBox->value();
    *colour = colourEdit->color();
    // The shadow is taken from the preview rather than from the controls, so the caller gets what
    // was last shown.
    const ETShadowConfig chosen = preview->shadowConfig();
    *shadow = ETShadowConfig(chosen.enabled(), chosen.distance(), chosen.angle(), chosen.intensity());
    *scope = scopeButtons->checkedId();
    return true;
}

// Works on a margin in tenths of a millimetre. The margin and the outline are changed only after
// OK.
bool ETPhotoFunDialogFactory::textAreaDialog(double* margin, ETTextOutline* outline)
{
    std::unique_ptr<QDialog> dialog(createDialog(tr("Eigenschaften des Textfeldes")));
    applyAppearanceBrush(dialog.get(), dialogFactoryDialogBackgroundKey);
    auto* grid = new QGridLayout(dialog.get());
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setSpacing(10);

    auto* intro =
        new QLabel(tr("In diesem Dialog können Sie die Randbreite um das Textfeld definieren."), dialog.get());
    intro->setWordWrap(true);
    intro->setIndent(5);
    grid->addWidget(intro, 0, 0, 1, 2);

    auto* marginGroup = new QGroupBox(tr("Einzug"), dialog.get());
    auto* marginGrid = new QGridLayout(marginGroup);
    marginGrid->setSpacing(5);
    marginGrid->setContentsMargins(10, 10, 10, 10);
    marginGrid->addWidget(new QLabel(tr("Breite in 1/10 mm:"), marginGroup), 0, 0);
    QSpinBox* marginBox = dialogFactorySpinBox(marginGroup, 0, 1000);
    // The box holds whole numbers: a margin of 12.7 opens as 12, and accepting the dialog stores
    // 12.0.
    marginBox->setValue(static_cast<int>(*margin));
    marginGrid->addWidget(marginBox, 0, 1);
    grid->addWidget(marginGroup, 1, 0, 1, 2);

    auto* outlineGroup = new QGroupBox(tr("Farbige Buchstabenränder aktivieren"), dialog.get());
    // The group's own tick is the outline's enabled flag. Unticking it disables the colour and
    // width controls inside, but their values are still read after OK, so they are kept for when
    // the outline is switched on again.
    outlineGroup->setCheckable(true);
    outlineGroup->setChecked(outline->isEnabled());
    auto* outlineGrid = new QGridLayout(outlineGroup);
    outlineGrid->setSpacing(5);
    outlineGrid->setContentsMargins(10, 10, 10, 10);
    outlineGrid->addWidget(new QLabel(tr("Farbe:"), outlineGroup), 0, 0);
    auto* colourButton = new QPushButton(outlineGroup);
    colourButton->setObjectName(QStringLiteral("outlineColorButton"));
    colourButton->setFlat(true);
    // A flat button paints no face of its own while it is not pressed. Filling the background with
    // its Button colour is what makes the chosen colour visible.
    colourButton->setAutoFillBackground(true);
    setButtonColor(colourButton, outline->color());
    connect(colourButton, &QPushButton::clicked, this, &ETPhotoFunDialogFactory::displayColorChooser);
    outlineGrid->addWidget(colourButton, 0, 1);
    outlineGrid->addWidget(new QLabel(tr("Breite in Pixeln:"), outlineGroup), 1, 0);
    QSpinBox* widthBox = dialogFactorySpinBox(outlineGroup, 1, 20);
    widthBox->setValue(outline->width());
    outlineGrid->addWidget(widthBox, 1, 1);
    grid->addWidget(outlineGroup, 2, 0, 1, 2);
    grid->addWidget(createOkButton(dialog.get()), 3, 0);
    grid->addWidget(createCancelButton(dialog.get()), 3, 1);

    const int result = ETRequesterAnswerSource::current()->execDialog(dialog.get());
    if (result != QDialog::Accepted)
        return false;
    *margin = static_cast<double>(marginBox->value());
    outline->setColor(colourButton->palette().color(QPalette::Button));
    outline->setEnabled(outlineGroup->isChecked());
    outline->setWidth(widthBox->value());
    return true;
}

// Finds its button through sender(), so it works only as a slot of a button's signal. Called
// directly it finds no sender and does nothing.
void ETPhotoFunDialogFactory::displayColorChooser()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    // The chooser starts from the button's present colour. An invalid answer leaves that colour in
    // place.
    const QColor chosen = ETColorEdit::chooseColor(button->palette().color(QPalette::Button), nullptr);
    if (chosen.isValid())
        setButtonColor(button, chosen);
}

// There is no cancel button, but the dialog can still be rejected, for example with Escape. Then
// neither the order way nor the newsletter choice is written and no subscription is sent.
bool ETPhotoFunDialogFactory::orderWayDialog(ETOrderSource* source, bool* newsletter)
{
    std::unique_ptr<QDialog> dialog(createDialog(tr("Bitte wählen Sie Ihren Bestellweg")));
    dialog->setFixedSize(500, 235);
    applyAppearanceBrush(dialog.get(), dialogFactorySurroundKey);
    auto* column = new QVBoxLayout(dialog.get());
    column->setSpacing(5);
    column->setContentsMargins(5, 5, 5, 5);
    column->addWidget(new QLabel(tr("Wie möchten Sie bestellen?"), dialog.get()));
    auto* cdButton = new QRadioButton(tr("CD brennen und in Ihrem Geschäft abgeben"), dialog.get());
    cdButton->setChecked(true);
    auto* pickUpButton = new QRadioButton(tr("Online bestellen und Produkte in Ihrem Geschäft abholen"), dialog.get());
    auto* postButton = new QRadioButton(tr("Online bestellen und Produkte per Post erhalten"), dialog.get());
    for (QRadioButton* button : {cdButton, pickUpButton, postButton})
        column->addWidget(button);
    column->addWidget(new QLabel(tr("Tipp: Die Abholung Ihres Produkts im Geschäft ist deutlich günstiger."),
                                 dialog.get()));
    auto* newsletterBox = new QCheckBox(
        tr("Ich möchte den Newsletter abonnieren, um mich über alle Neuigkeiten\nzum ZELK FOTOBUCH zu informieren."),
        dialog.get());
    column->addWidget(newsletterBox);
    auto* mailRow = new QHBoxLayout;
    auto* mailLabel = new QLabel(tr("E-Mail"), dialog.get());
    // The pattern asks for at least one character on each side of an @, so "a@b" passes and "@b"
    // does not.
    auto* mailEdit = new ETLineEditWithValidator(QStringLiteral(".+@.+"), dialog.get());
    mailLabel->setBuddy(mailEdit);
    mailEdit->setEnabled(false);
    mailRow->addWidget(mailLabel);
    mailRow->addWidget(mailEdit);
    column->addLayout(mailRow);
    auto* okRow = new QHBoxLayout;
    okRow->addStretch();
    QPushButton* ok = createOkButton(dialog.get());
    okRow->addWidget(ok);
    column->addLayout(okRow);

    // Qt calls slots in the order they were connected. The edit is therefore already enabled or
    // disabled when emitAcceptable, connected to the same signal further down, runs.
    connect(newsletterBox, &QCheckBox::toggled, mailEdit, &QWidget::setEnabled);
    connect(mailEdit, &ETLineEditWithValidator::acceptableChanged, ok, &QWidget::setEnabled);
    // OK is judged again on every toggle: enabled without the newsletter or
    // with an acceptable address.
    connect(newsletterBox, &QCheckBox::toggled, mailEdit, &ETLineEditWithValidator::emitAcceptable);

    ETAppearanceFactory::instance()->applyDialogColors(dialog.get());
    const int result = ETRequesterAnswerSource::current()->execDialog(dialog.get());
    if (result != QDialog::Accepted)
        return false;

    // The pair is {1, 0} for the CD, {0, 1} for delivery by post and {0, 0} for picking up in the
    // shop, which is the case left when neither of the other buttons is checked.
    if (cdButton->isChecked())
        *source = ETOrderSource{1, 0};
    else if (postButton->isChecked())
        *source = ETOrderSource{0, 1};
    else
        *source = ETOrderSource{0, 0};
    *newsletter = newsletterBox->isChecked();
    // The subscription is sent from here, after OK and only with the box ticked. The caller learns
    // of the choice but need not act on it.
    if (*newsletter) {
        ETNetworkingFactory factory;
        ETNetworkingController networking(factory.createNewsletterAction(true, mailEdit->text()));
        networking.execute();
    }
    return true;
}

// Changes only the book's numbering settings. The number areas on the pages follow once
// ETPhotoFunControllerPageCount::updatePageNumbering has run, so a caller that gets true still has
// to see to that.
bool ETPhotoFunDialogFactory::pageNumberingDialog(ETPhotoFunModelFotoBook* model)
{
    if (!model)
        return false;
    ETPageNumberingDialog dialog(nullptr, Qt::Dialog);
    const int normalPages = model->numberOfNormalPages();
    // The limit is raised to at least 1 for a book without normal pages, and it is set before the
    // value because the box clamps a value to its range.
    dialog.startingPageBox->setMaximum(std::max(1, normalPages));
    dialog.startingPageBox->setValue(model->firstNumberedPage);
    dialog.setMargin(model->pageNumberMargin);
    dialog.pageNumberStringEdit->setText(model->pageNumberTemplate);
    dialog.setPosition(model->pageNumberPosition);
    dialog.pageNumberingFormatBox->setCurrentIndex(model->pageNumberFormat);
    dialog.setFontSize(model->pageNumberFontSize);
    dialog.boldBox->setChecked(model->pageNumberFontFlags[0] != 0);
    dialog.italicsBox->setChecked(model->pageNumberFontFlags[1] != 0);
    dialog.setTextColor(model->pageNumberColor);
    dialog.setBackgroundColor(model->pageNumberBackground);
    dialog.setOutline(
        ETTextOutline(model->pageNumberOutlineEnabled, model->pageNumberOutlineColor, model->pageNumberOutlineWidth));
    dialog.setFontFamily(model->pageNumberFont);
    dialog.setModal(true);

    if (ETRequesterAnswerSource::current()->execDialog(&dialog) != QDialog::Accepted)
        return false;
    model->pageNumberPosition = dialog.position();
    // Position 0 means no numbers. Leaving here keeps the book's other settings as they were, even
    // if they were edited in the dialog, so they are found again when numbering is switched back
    // on.
    if (model->pageNumberPosition == 0)
        return true;
    // The entry's index itself is stored as the format, so the order of the entries in the box is
    // part of what the book's data means.
    model->pageNumberFormat = dialog.pageNumberingFormatBox->currentIndex();
    model->firstNumberedPage = dialog.startingPageBox->value();
    // The box's value is stored tenfold as a whole number: 5.5 becomes 55.
    model->pageNumberMargin = static_cast<int>(dialog.marginBox->value() * 10.0);
    // A family the box does not list (not installed, as often "Arial")
    // shows no choice: the book keeps its family rather than losing it.
    if (!dialog.font().family().isEmpty())
        model->pageNumberFont = dialog.font().family();
    // Converts the shown size to the stored unit and cuts the fraction: 24 gives 56.64, stored as
    // 56. ETPhotoFunControllerTextSettings::shownFontSize turns 56 back into 24.
    // updatePageNumbering also makes the number's box twice the stored size high, here 112.
    model->pageNumberFontSize = static_cast<int>(dialog.fontSizeBox->value() * 2.36);
    // Slot 0 is bold and slot 1 italic; updatePageNumbering reads them by the same positions.
    model->pageNumberFontFlags[0] = dialog.boldBox->isChecked() ? 1 : 0;
    model->pageNumberFontFlags[1] = dialog.italicsBox->isChecked() ? 1 : 0;
    model->pageNumberTemplate = dialog.pageNumberStringEdit->text();
    model->pageNumberColor = dialog.textColor();
    model->pageNumberBackground = dialog.backgroundColor();
    // The book keeps the outline as three separate fields, so it is taken apart here and put
    // together again wherever an ETTextOutline is needed.
    const ETTextOutline letters = dialog.outline();
    model->pageNumberOutlineEnabled = letters.isEnabled();
    model->pageNumberOutlineColor = letters.color();
    model->pageNumberOutlineWidth = letters.width();
    return true;
}
